// Delegates: single-cast TDelegate<R(Args...)> and multicast TMulticastDelegate<void(Args...)>, plus
// the engine's DECLARE_*DELEGATE* macros.
//
// Bindings to a UObject (BindUObject, BindWeakLambda, AddUObject, AddWeakLambda) hold the object
// weakly: once it is destroyed the binding reads as unbound and is never called (an object that
// NewObject did not create has no weak identity, so a binding to it is never called either).
// Bindings to shared pointers (BindSP) are weak the same way. Raw bindings (BindRaw) trust the caller.
//
// A multicast broadcast calls the bindings in the order they were added, over the list as it stood
// when the broadcast began: a binding added during the broadcast waits for the next one, a binding
// removed during it (Remove, RemoveAll, Clear, also from inside a handler) is not called any more,
// and bindings whose owner is gone are skipped. A handler may destroy the object that owns the
// delegate; the running broadcast finishes safely.
//
// "Dynamic" delegates are the same classes; the AddDynamic/BindDynamic family binds a UObject's
// member function weakly.
//
// Delegates belong to the thread that uses them (the game thread). A copy of a delegate shares its
// binding, the state a lambda captured included; rebinding or unbinding either leaves the other as
// it was. A call keeps its binding alive, so a handler may unbind or rebind the delegate running it.
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Object/DelegateInstances.h"

template <typename FuncType>
class TDelegate;

template <typename FuncType>
class TMulticastDelegate;

template <typename R, typename... Args>
class TDelegate<R(Args...)>
{
public:
	using FuncType = R(Args...);
	using RetValType = R;
	using InstanceType = IBaseDelegateInstance<R(Args...)>;

	// Member function pointer types of this signature, as the engine names them.
	template <typename UserClass, typename... VarTypes>
	using TMethodPtr = R (UserClass::*)(Args..., VarTypes...);
	template <typename UserClass, typename... VarTypes>
	using TConstMethodPtr = R (UserClass::*)(Args..., VarTypes...) const;

	TDelegate() = default;
	TDelegate(std::nullptr_t) {}

	// ---- Creation ------------------------------------------------------------------------------

	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(UserClass* InObject, MethodType InMethod, VarTypes... Vars)
	{
		static_assert(std::is_base_of_v<UObject, std::remove_const_t<UserClass>>, "CreateUObject needs a UObject; use CreateRaw or CreateSP for other objects");
		static_assert(std::is_member_function_pointer_v<MethodType>, "CreateUObject needs a member function");
		static_assert(AwDelegate::IsCallableAs<R, MethodType, UserClass*, Args..., VarTypes&...>, "the member function does not match the delegate's signature");
		if (InObject == nullptr)
		{
			return TDelegate();
		}
		return TDelegate(std::make_shared<TUObjectMethodDelegateInstance<UserClass, MethodType, R(Args...), VarTypes...>>(InObject, InMethod, std::move(Vars)...));
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateRaw(UserClass* InObject, MethodType InMethod, VarTypes... Vars)
	{
		static_assert(std::is_member_function_pointer_v<MethodType>, "CreateRaw needs a member function");
		static_assert(AwDelegate::IsCallableAs<R, MethodType, UserClass*, Args..., VarTypes&...>, "the member function does not match the delegate's signature");
		if (InObject == nullptr)
		{
			return TDelegate();
		}
		return TDelegate(std::make_shared<TRawMethodDelegateInstance<UserClass, MethodType, R(Args...), VarTypes...>>(InObject, InMethod, std::move(Vars)...));
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const std::shared_ptr<UserClass>& InObject, MethodType InMethod, VarTypes... Vars)
	{
		static_assert(std::is_member_function_pointer_v<MethodType>, "CreateSP needs a member function");
		static_assert(AwDelegate::IsCallableAs<R, MethodType, UserClass*, Args..., VarTypes&...>, "the member function does not match the delegate's signature");
		if (InObject == nullptr)
		{
			return TDelegate();
		}
		return TDelegate(std::make_shared<TSPMethodDelegateInstance<UserClass, MethodType, R(Args...), VarTypes...>>(InObject, InMethod, std::move(Vars)...));
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateThreadSafeSP(const std::shared_ptr<UserClass>& InObject, MethodType InMethod, VarTypes... Vars)
	{
		return CreateSP(InObject, InMethod, std::move(Vars)...);
	}

	template <typename FunctionType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateStatic(FunctionType InFunction, VarTypes... Vars)
	{
		static_assert(AwDelegate::IsCallableAs<R, FunctionType, Args..., VarTypes&...>, "the function does not match the delegate's signature");
		if constexpr (std::is_pointer_v<FunctionType>)
		{
			if (InFunction == nullptr)
			{
				return TDelegate();
			}
		}
		return TDelegate(std::make_shared<TStaticDelegateInstance<FunctionType, R(Args...), VarTypes...>>(InFunction, std::move(Vars)...));
	}

	template <typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateLambda(FunctorType&& InFunctor, VarTypes... Vars)
	{
		using StoredType = std::decay_t<FunctorType>;
		static_assert(AwDelegate::IsCallableAs<R, StoredType&, Args..., VarTypes&...>, "the lambda does not match the delegate's signature");
		return TDelegate(std::make_shared<TFunctorDelegateInstance<StoredType, R(Args...), VarTypes...>>(std::forward<FunctorType>(InFunctor), std::move(Vars)...));
	}

	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateWeakLambda(UserClass* InObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		static_assert(std::is_base_of_v<UObject, std::remove_const_t<UserClass>>, "CreateWeakLambda needs a UObject");
		using StoredType = std::decay_t<FunctorType>;
		static_assert(AwDelegate::IsCallableAs<R, StoredType&, Args..., VarTypes&...>, "the lambda does not match the delegate's signature");
		if (InObject == nullptr)
		{
			return TDelegate();
		}
		return TDelegate(std::make_shared<TWeakFunctorDelegateInstance<StoredType, R(Args...), VarTypes...>>(static_cast<const UObject*>(InObject), std::forward<FunctorType>(InFunctor), std::move(Vars)...));
	}

	// ---- Binding (replaces any earlier binding) ------------------------------------------------

	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindUObject(UserClass* InObject, MethodType InMethod, VarTypes... Vars)
	{
		*this = CreateUObject(InObject, InMethod, std::move(Vars)...);
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindRaw(UserClass* InObject, MethodType InMethod, VarTypes... Vars)
	{
		*this = CreateRaw(InObject, InMethod, std::move(Vars)...);
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindSP(const std::shared_ptr<UserClass>& InObject, MethodType InMethod, VarTypes... Vars)
	{
		*this = CreateSP(InObject, InMethod, std::move(Vars)...);
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindThreadSafeSP(const std::shared_ptr<UserClass>& InObject, MethodType InMethod, VarTypes... Vars)
	{
		*this = CreateSP(InObject, InMethod, std::move(Vars)...);
	}

	template <typename FunctionType, typename... VarTypes>
	void BindStatic(FunctionType InFunction, VarTypes... Vars)
	{
		*this = CreateStatic(InFunction, std::move(Vars)...);
	}

	template <typename FunctorType, typename... VarTypes>
	void BindLambda(FunctorType&& InFunctor, VarTypes... Vars)
	{
		*this = CreateLambda(std::forward<FunctorType>(InFunctor), std::move(Vars)...);
	}

	template <typename UserClass, typename FunctorType, typename... VarTypes>
	void BindWeakLambda(UserClass* InObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		*this = CreateWeakLambda(InObject, std::forward<FunctorType>(InFunctor), std::move(Vars)...);
	}

	// The target of BindDynamic.
	template <typename UserClass, typename MethodType>
	void Internal_BindDynamic(UserClass* InObject, MethodType InMethod)
	{
		BindUObject(InObject, InMethod);
	}

	void Unbind() { Instance.reset(); }

	// ---- Queries -------------------------------------------------------------------------------

	// True when a binding is present and its owner (if any) is still alive.
	bool IsBound() const { return Instance != nullptr && Instance->IsSafeToExecute(); }

	// True when the binding belongs to this object, alive or not.
	bool IsBoundToObject(const void* InUserObject) const { return Instance != nullptr && Instance->HasSameObject(InUserObject); }

	// The UObject the binding calls, null when there is none or it is destroyed.
	UObject* GetUObject() const { return Instance != nullptr ? Instance->GetUObject() : nullptr; }

	// The object timers bound through this delegate are filed under (see FTimerManager).
	const void* GetObjectForTimerManager() const { return Instance != nullptr ? Instance->GetObjectForTimerManager() : nullptr; }

	FDelegateHandle GetHandle() const { return Instance != nullptr ? Instance->GetHandle() : FDelegateHandle(); }

	// ---- Calls ---------------------------------------------------------------------------------

	// Calls the binding; it must be bound (see IsBound).
	R Execute(Args... InArgs) const
	{
		// A local reference keeps the binding alive when the call unbinds or rebinds this delegate.
		const std::shared_ptr<const InstanceType> Local = Instance;
		checkf(Local != nullptr && Local->IsSafeToExecute(), "Execute on an unbound delegate or one whose object is destroyed");
		return Local->Execute(std::forward<Args>(InArgs)...);
	}

	// Calls the binding when it is bound and its owner alive; returns whether it ran.
	bool ExecuteIfBound(Args... InArgs) const
		requires std::is_void_v<R>
	{
		const std::shared_ptr<const InstanceType> Local = Instance;
		if (Local == nullptr || !Local->IsSafeToExecute())
		{
			return false;
		}
		Local->Execute(std::forward<Args>(InArgs)...);
		return true;
	}

	// ---- For the engine's containers of delegates ---------------------------------------------

	const std::shared_ptr<const InstanceType>& GetDelegateInstance() const { return Instance; }

	// Same object and same member function (lambdas never compare equal).
	bool IsSameFunction(const TDelegate& Other) const { return IsSameFunction(Other.Instance); }
	bool IsSameFunction(const std::shared_ptr<const InstanceType>& Other) const
	{
		return Instance != nullptr && Other != nullptr && Instance->IsSameFunction(*Other);
	}

private:
	explicit TDelegate(std::shared_ptr<const InstanceType> InInstance) : Instance(std::move(InInstance)) {}

	std::shared_ptr<const InstanceType> Instance;
};

template <typename... Args>
class TMulticastDelegate<void(Args...)>
{
public:
	using FDelegate = TDelegate<void(Args...)>;
	using InstanceType = IBaseDelegateInstance<void(Args...)>;

	TMulticastDelegate() = default;

	TMulticastDelegate(const TMulticastDelegate& Other) { CopyFrom(Other); }
	TMulticastDelegate& operator=(const TMulticastDelegate& Other)
	{
		if (this != &Other)
		{
			// Leave a running broadcast over the old list untouched.
			List.reset();
			CopyFrom(Other);
		}
		return *this;
	}
	TMulticastDelegate(TMulticastDelegate&& Other) noexcept = default;
	TMulticastDelegate& operator=(TMulticastDelegate&& Other) noexcept = default;

	// ---- Adding --------------------------------------------------------------------------------

	// Adds the binding (even when an equal one is present) and returns its handle; an unbound
	// delegate adds nothing and gives an invalid handle.
	FDelegateHandle Add(const FDelegate& InDelegate)
	{
		const std::shared_ptr<const InstanceType>& Inst = InDelegate.GetDelegateInstance();
		if (Inst == nullptr)
		{
			return FDelegateHandle();
		}
		FList& L = GetOrCreateList();
		if (L.BroadcastDepth == 0 && L.Entries.size() >= L.CompactionThreshold)
		{
			// Drop the bindings of dead owners now and then (each time the list has doubled), so
			// they do not pile up in a delegate that is added to often but seldom broadcast.
			CompactDead(L);
			L.CompactionThreshold = std::max<size_t>(4, L.Entries.size() * 2);
		}
		L.Entries.push_back(FEntry{Inst, false});
		return Inst->GetHandle();
	}

	// Adds the binding unless one calling the same member function on the same object is already
	// present; returns the handle of the binding that is in the list. Lambdas are always added.
	FDelegateHandle AddUnique(const FDelegate& InDelegate)
	{
		if (const FEntry* Existing = FindSameFunction(InDelegate))
		{
			return Existing->Instance->GetHandle();
		}
		return Add(InDelegate);
	}

	template <typename UserClass, typename MethodType>
	FDelegateHandle AddUnique(UserClass* InObject, MethodType InMethod)
	{
		return AddUnique(FDelegate::CreateUObject(InObject, InMethod));
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddUObject(UserClass* InObject, MethodType InMethod, VarTypes... Vars)
	{
		return Add(FDelegate::CreateUObject(InObject, InMethod, std::move(Vars)...));
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddRaw(UserClass* InObject, MethodType InMethod, VarTypes... Vars)
	{
		return Add(FDelegate::CreateRaw(InObject, InMethod, std::move(Vars)...));
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddSP(const std::shared_ptr<UserClass>& InObject, MethodType InMethod, VarTypes... Vars)
	{
		return Add(FDelegate::CreateSP(InObject, InMethod, std::move(Vars)...));
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddThreadSafeSP(const std::shared_ptr<UserClass>& InObject, MethodType InMethod, VarTypes... Vars)
	{
		return Add(FDelegate::CreateSP(InObject, InMethod, std::move(Vars)...));
	}

	template <typename FunctionType, typename... VarTypes>
	FDelegateHandle AddStatic(FunctionType InFunction, VarTypes... Vars)
	{
		return Add(FDelegate::CreateStatic(InFunction, std::move(Vars)...));
	}

	template <typename FunctorType, typename... VarTypes>
	FDelegateHandle AddLambda(FunctorType&& InFunctor, VarTypes... Vars)
	{
		return Add(FDelegate::CreateLambda(std::forward<FunctorType>(InFunctor), std::move(Vars)...));
	}

	template <typename UserClass, typename FunctorType, typename... VarTypes>
	FDelegateHandle AddWeakLambda(UserClass* InObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		return Add(FDelegate::CreateWeakLambda(InObject, std::forward<FunctorType>(InFunctor), std::move(Vars)...));
	}

	// Targets of AddDynamic, AddUniqueDynamic, RemoveDynamic and IsAlreadyBound.
	template <typename UserClass, typename MethodType>
	void Internal_AddDynamic(UserClass* InObject, MethodType InMethod)
	{
		Add(FDelegate::CreateUObject(InObject, InMethod));
	}

	template <typename UserClass, typename MethodType>
	void Internal_AddUniqueDynamic(UserClass* InObject, MethodType InMethod)
	{
		AddUnique(FDelegate::CreateUObject(InObject, InMethod));
	}

	template <typename UserClass, typename MethodType>
	void Internal_RemoveDynamic(UserClass* InObject, MethodType InMethod)
	{
		Remove(InObject, InMethod);
	}

	template <typename UserClass, typename MethodType>
	bool Internal_IsAlreadyBound(UserClass* InObject, MethodType InMethod) const
	{
		return FindSameFunction(FDelegate::CreateUObject(InObject, InMethod)) != nullptr;
	}

	// ---- Removing ------------------------------------------------------------------------------

	// Removes the binding with this handle; returns whether one was found.
	bool Remove(FDelegateHandle Handle)
	{
		if (!Handle.IsValid() || List == nullptr)
		{
			return false;
		}
		FList& L = *List;
		for (size_t Index = 0; Index < L.Entries.size(); ++Index)
		{
			if (!L.Entries[Index].bRemoved && L.Entries[Index].Instance->GetHandle() == Handle)
			{
				RemoveAt(L, Index);
				return true;
			}
		}
		return false;
	}

	// Removes the first binding that calls this member function on this object.
	template <typename UserClass, typename MethodType>
	bool Remove(UserClass* InObject, MethodType InMethod)
	{
		if (List == nullptr || InObject == nullptr)
		{
			return false;
		}
		// Probes of both kinds of member binding; a binding compares equal only to its own kind.
		const FDelegate RawProbe = FDelegate::CreateRaw(InObject, InMethod);
		FDelegate ObjectProbe;
		if constexpr (std::is_base_of_v<UObject, std::remove_const_t<UserClass>>)
		{
			ObjectProbe = FDelegate::CreateUObject(InObject, InMethod);
		}
		FList& L = *List;
		for (size_t Index = 0; Index < L.Entries.size(); ++Index)
		{
			const FEntry& Entry = L.Entries[Index];
			if (!Entry.bRemoved && (RawProbe.IsSameFunction(Entry.Instance) || ObjectProbe.IsSameFunction(Entry.Instance)))
			{
				RemoveAt(L, Index);
				return true;
			}
		}
		return false;
	}

	// Removes every binding that belongs to this object (also one already destroyed); returns how many.
	int32 RemoveAll(const void* InUserObject)
	{
		if (List == nullptr || InUserObject == nullptr)
		{
			return 0;
		}
		FList& L = *List;
		int32 Removed = 0;
		for (size_t Index = 0; Index < L.Entries.size();)
		{
			if (!L.Entries[Index].bRemoved && L.Entries[Index].Instance->HasSameObject(InUserObject))
			{
				++Removed;
				if (RemoveAt(L, Index))
				{
					continue;
				}
			}
			++Index;
		}
		return Removed;
	}

	// Removes every binding.
	void Clear()
	{
		if (List == nullptr)
		{
			return;
		}
		FList& L = *List;
		if (L.BroadcastDepth > 0)
		{
			for (FEntry& Entry : L.Entries)
			{
				Entry.bRemoved = true;
			}
			L.bNeedsCompaction = true;
		}
		else
		{
			L.Entries.clear();
		}
	}

	// ---- Queries -------------------------------------------------------------------------------

	// True when at least one binding is present whose owner is alive.
	bool IsBound() const
	{
		if (List == nullptr)
		{
			return false;
		}
		for (const FEntry& Entry : List->Entries)
		{
			if (!Entry.bRemoved && Entry.Instance->IsSafeToExecute())
			{
				return true;
			}
		}
		return false;
	}

	bool IsBoundToObject(const void* InUserObject) const
	{
		if (List == nullptr || InUserObject == nullptr)
		{
			return false;
		}
		for (const FEntry& Entry : List->Entries)
		{
			if (!Entry.bRemoved && Entry.Instance->HasSameObject(InUserObject))
			{
				return true;
			}
		}
		return false;
	}

	// The number of bindings in the list, dead owners included until they are dropped.
	int32 Num() const
	{
		if (List == nullptr)
		{
			return 0;
		}
		int32 Count = 0;
		for (const FEntry& Entry : List->Entries)
		{
			Count += Entry.bRemoved ? 0 : 1;
		}
		return Count;
	}

	// ---- Broadcast -----------------------------------------------------------------------------

	void Broadcast(Args... InArgs) const
	{
		if (List == nullptr)
		{
			return;
		}
		// A handler may clear, reassign or destroy this delegate: the list lets go of itself
		// (FListRelease) only once its last broadcast has ended, so L stays valid to the end.
		FList& L = *List;
		const size_t Count = L.Entries.size();
		++L.BroadcastDepth;
		for (size_t Index = 0; Index < Count; ++Index)
		{
			// The vector may grow while a handler runs; read the entry afresh each time. Entries
			// are never erased while a broadcast runs, so the instance stays alive during its call.
			const FEntry& Entry = L.Entries[Index];
			if (Entry.bRemoved)
			{
				continue;
			}
			const InstanceType* Inst = Entry.Instance.get();
			if (!Inst->IsSafeToExecute())
			{
				L.bNeedsCompaction = true;
				continue;
			}
			Inst->Execute(InArgs...);
		}
		--L.BroadcastDepth;
		if (L.bReleased)
		{
			// The delegate let go of this list meanwhile; the outermost broadcast frees it.
			if (L.BroadcastDepth == 0)
			{
				FreeList(&L);
			}
			return;
		}
		if (L.BroadcastDepth == 0 && L.bNeedsCompaction)
		{
			L.bNeedsCompaction = false;
			std::erase_if(L.Entries, [](const FEntry& Entry) { return Entry.bRemoved || !Entry.Instance->IsSafeToExecute(); });
		}
	}

private:
	struct FEntry
	{
		std::shared_ptr<const InstanceType> Instance;
		bool bRemoved = false;
	};

	struct FList
	{
		std::vector<FEntry> Entries;
		size_t CompactionThreshold = 4;
		int32 BroadcastDepth = 0;
		bool bNeedsCompaction = false;
		// Set when the delegate let go of the list while a broadcast over it was running.
		bool bReleased = false;
	};

	// A list is owned by one delegate alone (a copy makes its own), so a running broadcast needs
	// no counted reference of its own: a list let go of mid-broadcast is freed by that broadcast.
	struct FListRelease
	{
		void operator()(FList* L) const
		{
			if (L->BroadcastDepth > 0)
			{
				L->bReleased = true;
			}
			else
			{
				FreeList(L);
			}
		}
	};
	// Out of line: where a broadcast is inlined into its caller, the compiler cannot tell that a
	// list freed at the broadcast's end is no longer the delegate's own, and warns of a use after
	// free on a path that cannot run.
	[[gnu::noinline]] static void FreeList(FList* L) { delete L; }

	FList& GetOrCreateList()
	{
		if (List == nullptr)
		{
			List.reset(new FList());
		}
		return *List;
	}

	void CopyFrom(const TMulticastDelegate& Other)
	{
		if (Other.List == nullptr)
		{
			return;
		}
		FList& L = GetOrCreateList();
		for (const FEntry& Entry : Other.List->Entries)
		{
			if (!Entry.bRemoved)
			{
				L.Entries.push_back(FEntry{Entry.Instance, false});
			}
		}
	}

	// Returns true when the entry was erased at once (no broadcast running), false when only marked.
	static bool RemoveAt(FList& L, size_t Index)
	{
		if (L.BroadcastDepth > 0)
		{
			L.Entries[Index].bRemoved = true;
			L.bNeedsCompaction = true;
			return false;
		}
		L.Entries.erase(L.Entries.begin() + static_cast<std::ptrdiff_t>(Index));
		return true;
	}

	static void CompactDead(FList& L)
	{
		std::erase_if(L.Entries, [](const FEntry& Entry) { return Entry.bRemoved || !Entry.Instance->IsSafeToExecute(); });
		L.bNeedsCompaction = false;
	}

	const FEntry* FindSameFunction(const FDelegate& InDelegate) const
	{
		const std::shared_ptr<const InstanceType>& Inst = InDelegate.GetDelegateInstance();
		if (List == nullptr || Inst == nullptr)
		{
			return nullptr;
		}
		for (const FEntry& Entry : List->Entries)
		{
			if (!Entry.bRemoved && Entry.Instance->IsSafeToExecute() && Entry.Instance->IsSameFunction(*Inst))
			{
				return &Entry;
			}
		}
		return nullptr;
	}

	std::unique_ptr<FList, FListRelease> List;
};

#include "Engine/Object/DelegateMacros.h"
