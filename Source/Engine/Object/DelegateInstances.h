// The bindings a delegate can hold. Each kind knows whether it is still safe to run (its owner is
// alive), which object it belongs to, and whether it calls the same function on the same object as
// another binding. Instances are immutable once made and shared between copies of a delegate.
// Include "Engine/Object/Delegate.h" rather than this file.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

// Identifies one binding; the value a multicast Add returns and Remove takes. Zero is "no binding".
class FDelegateHandle
{
public:
	enum EGenerateNewHandleType
	{
		GenerateNewHandle
	};

	FDelegateHandle() = default;
	explicit FDelegateHandle(EGenerateNewHandleType) : ID(GenerateNewID()) {}

	bool IsValid() const { return ID != 0; }
	void Reset() { ID = 0; }

	bool operator==(const FDelegateHandle& Other) const { return ID == Other.ID; }
	bool operator!=(const FDelegateHandle& Other) const { return ID != Other.ID; }

	friend uint32 GetTypeHash(const FDelegateHandle& Handle) { return GetTypeHash(Handle.ID); }

private:
	static uint64 GenerateNewID();

	uint64 ID = 0;
};

namespace AwDelegate
{
	// Calls a callable with the call's arguments followed by the stored payload values. A delegate
	// without a return value may call a function that returns one; the value is dropped.
	template <typename R, typename Callable, typename PayloadTuple, typename... Args>
	inline R InvokeWithPayload(Callable&& Fn, PayloadTuple& Payload, Args&&... InArgs)
	{
		return std::apply(
			[&](auto&... Vars) -> R
			{
				if constexpr (std::is_void_v<R>)
				{
					std::invoke(std::forward<Callable>(Fn), std::forward<Args>(InArgs)..., Vars...);
				}
				else
				{
					return std::invoke(std::forward<Callable>(Fn), std::forward<Args>(InArgs)..., Vars...);
				}
			},
			Payload);
	}

	template <typename R, typename Fn, typename... CallArgs>
	inline constexpr bool IsCallableAs = std::is_void_v<R> ? std::is_invocable_v<Fn, CallArgs...> : std::is_invocable_r_v<R, Fn, CallArgs...>;
}

// What every binding offers, whatever its signature.
class IDelegateInstance
{
public:
	virtual ~IDelegateInstance() = default;

	// False once the owner (an object or a shared pointer) is gone; such a binding is never called.
	virtual bool IsSafeToExecute() const = 0;
	// The object whose function this binding calls (null for plain functions and lambdas). Used by
	// RemoveAll and by the timer manager to clear every timer of an object.
	virtual const void* GetObjectForTimerManager() const { return nullptr; }
	// The owning UObject when the binding is to one, null once it is destroyed.
	virtual UObject* GetUObject() const { return nullptr; }
	// True when the binding belongs to this object (also when that object is already destroyed).
	virtual bool HasSameObject(const void* /*UserObject*/) const { return false; }
	// True when both bindings call the same member function on the same object (lambdas never match).
	virtual bool IsSameFunction(const IDelegateInstance& /*Other*/) const { return false; }

	FDelegateHandle GetHandle() const { return Handle; }

protected:
	FDelegateHandle Handle{FDelegateHandle::GenerateNewHandle};
};

template <typename FuncType>
class IBaseDelegateInstance;

template <typename R, typename... Args>
class IBaseDelegateInstance<R(Args...)> : public IDelegateInstance
{
public:
	// The caller checks IsSafeToExecute first.
	virtual R Execute(Args... InArgs) const = 0;
};

// A member function of a UObject, held weakly: once the object is destroyed the binding is dead.
template <typename UserClass, typename MethodType, typename FuncType, typename... VarTypes>
class TUObjectMethodDelegateInstance;

template <typename UserClass, typename MethodType, typename R, typename... Args, typename... VarTypes>
class TUObjectMethodDelegateInstance<UserClass, MethodType, R(Args...), VarTypes...> final : public IBaseDelegateInstance<R(Args...)>
{
public:
	TUObjectMethodDelegateInstance(UserClass* InObject, MethodType InMethod, VarTypes... InVars)
		: Weak(static_cast<const UObject*>(InObject)), Object(InObject), Method(InMethod), Payload(std::move(InVars)...)
	{
	}

	bool IsSafeToExecute() const override { return Weak.IsValid(); }
	const void* GetObjectForTimerManager() const override { return static_cast<const UObject*>(Object); }
	UObject* GetUObject() const override { return Weak.Get(); }
	bool HasSameObject(const void* UserObject) const override
	{
		return UserObject != nullptr && (UserObject == static_cast<const void*>(Object) || UserObject == static_cast<const void*>(static_cast<const UObject*>(Object)));
	}
	bool IsSameFunction(const IDelegateInstance& Other) const override
	{
		const auto* Same = dynamic_cast<const TUObjectMethodDelegateInstance*>(&Other);
		return Same != nullptr && Same->Object == Object && Same->Method == Method;
	}
	R Execute(Args... InArgs) const override
	{
		return AwDelegate::InvokeWithPayload<R>(Method, Payload, Object, std::forward<Args>(InArgs)...);
	}

private:
	TWeakObjectPtr<UObject> Weak;
	UserClass* Object;
	MethodType Method;
	mutable std::tuple<VarTypes...> Payload;
};

// A member function of an object the caller keeps alive (no check at call time).
template <typename UserClass, typename MethodType, typename FuncType, typename... VarTypes>
class TRawMethodDelegateInstance;

template <typename UserClass, typename MethodType, typename R, typename... Args, typename... VarTypes>
class TRawMethodDelegateInstance<UserClass, MethodType, R(Args...), VarTypes...> final : public IBaseDelegateInstance<R(Args...)>
{
public:
	TRawMethodDelegateInstance(UserClass* InObject, MethodType InMethod, VarTypes... InVars)
		: Object(InObject), Method(InMethod), Payload(std::move(InVars)...)
	{
	}

	bool IsSafeToExecute() const override { return true; }
	const void* GetObjectForTimerManager() const override { return Object; }
	bool HasSameObject(const void* UserObject) const override { return UserObject != nullptr && UserObject == static_cast<const void*>(Object); }
	bool IsSameFunction(const IDelegateInstance& Other) const override
	{
		const auto* Same = dynamic_cast<const TRawMethodDelegateInstance*>(&Other);
		return Same != nullptr && Same->Object == Object && Same->Method == Method;
	}
	R Execute(Args... InArgs) const override
	{
		return AwDelegate::InvokeWithPayload<R>(Method, Payload, Object, std::forward<Args>(InArgs)...);
	}

private:
	UserClass* Object;
	MethodType Method;
	mutable std::tuple<VarTypes...> Payload;
};

// A member function of an object owned by a shared pointer, held weakly.
template <typename UserClass, typename MethodType, typename FuncType, typename... VarTypes>
class TSPMethodDelegateInstance;

template <typename UserClass, typename MethodType, typename R, typename... Args, typename... VarTypes>
class TSPMethodDelegateInstance<UserClass, MethodType, R(Args...), VarTypes...> final : public IBaseDelegateInstance<R(Args...)>
{
public:
	TSPMethodDelegateInstance(const std::shared_ptr<UserClass>& InObject, MethodType InMethod, VarTypes... InVars)
		: Weak(InObject), Object(InObject.get()), Method(InMethod), Payload(std::move(InVars)...)
	{
	}

	bool IsSafeToExecute() const override { return !Weak.expired(); }
	const void* GetObjectForTimerManager() const override { return Object; }
	bool HasSameObject(const void* UserObject) const override { return UserObject != nullptr && UserObject == static_cast<const void*>(Object); }
	bool IsSameFunction(const IDelegateInstance& Other) const override
	{
		const auto* Same = dynamic_cast<const TSPMethodDelegateInstance*>(&Other);
		return Same != nullptr && Same->Object == Object && Same->Method == Method;
	}
	R Execute(Args... InArgs) const override
	{
		// Keeps the object alive for the length of the call.
		const std::shared_ptr<UserClass> Pinned = Weak.lock();
		check(Pinned != nullptr);
		return AwDelegate::InvokeWithPayload<R>(Method, Payload, Pinned.get(), std::forward<Args>(InArgs)...);
	}

private:
	std::weak_ptr<UserClass> Weak;
	UserClass* Object;
	MethodType Method;
	mutable std::tuple<VarTypes...> Payload;
};

// A plain function.
template <typename FunctionType, typename FuncType, typename... VarTypes>
class TStaticDelegateInstance;

template <typename FunctionType, typename R, typename... Args, typename... VarTypes>
class TStaticDelegateInstance<FunctionType, R(Args...), VarTypes...> final : public IBaseDelegateInstance<R(Args...)>
{
public:
	explicit TStaticDelegateInstance(FunctionType InFunction, VarTypes... InVars)
		: Function(InFunction), Payload(std::move(InVars)...)
	{
	}

	bool IsSafeToExecute() const override { return true; }
	bool IsSameFunction(const IDelegateInstance& Other) const override
	{
		const auto* Same = dynamic_cast<const TStaticDelegateInstance*>(&Other);
		return Same != nullptr && Same->Function == Function;
	}
	R Execute(Args... InArgs) const override
	{
		return AwDelegate::InvokeWithPayload<R>(Function, Payload, std::forward<Args>(InArgs)...);
	}

private:
	FunctionType Function;
	mutable std::tuple<VarTypes...> Payload;
};

// A lambda or other function object, owned by the binding.
template <typename FunctorType, typename FuncType, typename... VarTypes>
class TFunctorDelegateInstance;

template <typename FunctorType, typename R, typename... Args, typename... VarTypes>
class TFunctorDelegateInstance<FunctorType, R(Args...), VarTypes...> final : public IBaseDelegateInstance<R(Args...)>
{
public:
	template <typename InFunctorType>
	explicit TFunctorDelegateInstance(InFunctorType&& InFunctor, VarTypes... InVars)
		: Functor(std::forward<InFunctorType>(InFunctor)), Payload(std::move(InVars)...)
	{
	}

	bool IsSafeToExecute() const override { return true; }
	R Execute(Args... InArgs) const override
	{
		return AwDelegate::InvokeWithPayload<R>(Functor, Payload, std::forward<Args>(InArgs)...);
	}

private:
	mutable FunctorType Functor;
	mutable std::tuple<VarTypes...> Payload;
};

// A lambda that belongs to a UObject: dead (never called) once that object is destroyed.
template <typename FunctorType, typename FuncType, typename... VarTypes>
class TWeakFunctorDelegateInstance;

template <typename FunctorType, typename R, typename... Args, typename... VarTypes>
class TWeakFunctorDelegateInstance<FunctorType, R(Args...), VarTypes...> final : public IBaseDelegateInstance<R(Args...)>
{
public:
	template <typename InFunctorType>
	TWeakFunctorDelegateInstance(const UObject* InObject, InFunctorType&& InFunctor, VarTypes... InVars)
		: Weak(InObject), Object(InObject), Functor(std::forward<InFunctorType>(InFunctor)), Payload(std::move(InVars)...)
	{
	}

	bool IsSafeToExecute() const override { return Weak.IsValid(); }
	const void* GetObjectForTimerManager() const override { return Object; }
	UObject* GetUObject() const override { return Weak.Get(); }
	bool HasSameObject(const void* UserObject) const override { return UserObject != nullptr && UserObject == static_cast<const void*>(Object); }
	R Execute(Args... InArgs) const override
	{
		return AwDelegate::InvokeWithPayload<R>(Functor, Payload, std::forward<Args>(InArgs)...);
	}

private:
	TWeakObjectPtr<UObject> Weak;
	const UObject* Object;
	mutable FunctorType Functor;
	mutable std::tuple<VarTypes...> Payload;
};
