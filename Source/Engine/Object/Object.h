// The object system: UObject, UClass, NewObject, Cast, weak and tracking pointers.
//
// Every object has an outer (the object it belongs to), a name and a class. Destroying an object
// (MarkAsGarbage / ConditionalBeginDestroy) makes it invalid at once, destroys its inner objects with
// it, and frees the memory at the end of the frame (CollectGarbage). Weak pointers and TObjectPtr
// members read null from the moment an object is destroyed.
//
// Classes declare themselves with AW_CLASS(ThisClass, SuperClass) at the top of their body. A class
// registers its name at static initialisation; it can also be registered under an asset path
// ("/Game/UI/Common/WL_X.WL_X_C") so that code can load it by path.
#pragma once

#include <type_traits>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"

class UClass;
class UObject;
class UWorld;

enum EObjectFlags : uint32
{
	RF_NoFlags = 0,
	RF_ClassDefaultObject = 1u << 0,
	RF_Transient = 1u << 1,
	RF_Garbage = 1u << 2,
	RF_BeginDestroyed = 1u << 3,
	RF_Standalone = 1u << 4,
	RF_ArchetypeObject = 1u << 5,
};
inline EObjectFlags operator|(EObjectFlags A, EObjectFlags B) { return EObjectFlags(uint32(A) | uint32(B)); }

enum EClassFlags : uint32
{
	CLASS_None = 0,
	CLASS_Abstract = 1u << 0,
	CLASS_Native = 1u << 1,
	CLASS_Blueprint = 1u << 2,
};

namespace AwObject
{
	// Creates an object of the class; used by NewObject.
	UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);
	// Counts the changes of any object's outer after its construction (a rename to a new outer, an
	// outer freed before its inner): what a cache of an outer chain compares to stay exact.
	uint64 GetOuterChangeSerial();
	// Counts the renames to a new outer alone: while it stays the same, a live object keeps the
	// outer it had.
	uint64 GetRenameToOuterSerial();
	template <typename T>
	UClass* RegisterNativeClass(const char* Name, UClass* Super);
}

class UObject
{
public:
	using ThisClass = UObject;

	UObject();
	virtual ~UObject();
	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;

	static UClass* StaticClass();

	UClass* GetClass() const { return Class; }
	UObject* GetOuter() const { return Outer; }
	FName GetFName() const { return Name; }
	FString GetName() const { return Name.ToString(); }
	// Outer names from the root down, joined by '.'.
	FString GetPathName() const;
	FString GetFullName() const;
	int32 GetUniqueID() const { return InternalIndex; }

	// The world this object lives in: by default its outer's.
	virtual UWorld* GetWorld() const;

	template <typename T>
	T* GetTypedOuter() const
	{
		for (UObject* O = Outer; O; O = O->Outer)
		{
			if (O->IsA(T::StaticClass()))
			{
				return static_cast<T*>(O);
			}
		}
		return nullptr;
	}
	bool IsIn(const UObject* SomeOuter) const;
	bool IsA(const UClass* SomeBase) const;
	template <typename T>
	bool IsA() const { return IsA(T::StaticClass()); }

	bool HasAnyFlags(EObjectFlags Mask) const { return (Flags & uint32(Mask)) != 0; }
	bool HasAllFlags(EObjectFlags Mask) const { return (Flags & uint32(Mask)) == uint32(Mask); }
	void SetFlags(EObjectFlags Mask)
	{
		Flags |= uint32(Mask);
		if (Mask & RF_Garbage)
		{
			SyncGarbageFlag();
		}
	}
	void ClearFlags(EObjectFlags Mask)
	{
		Flags &= ~uint32(Mask);
		if (Mask & RF_Garbage)
		{
			SyncGarbageFlag();
		}
	}
	bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }

	// Destroyed (or being destroyed) objects are garbage: IsValid() fails for them.
	bool IsGarbage() const { return HasAnyFlags(RF_Garbage); }
	bool IsValidLowLevel() const { return InternalIndex >= 0; }
	bool IsValidLowLevelFast() const { return IsValidLowLevel(); }
	void MarkAsGarbage();
	void ConditionalBeginDestroy() { MarkAsGarbage(); }
	void Rename(FName NewName) { Name = NewName; }
	// The low-level rename: the new name (None keeps it) and a new outer, which then owns the object
	// (it goes when that outer goes). Refused (false) for a null or destroyed outer, or one that lies
	// inside this object.
	bool Rename(FName NewName, UObject* NewOuter);

	// Lifecycle hooks.
	virtual void PostInitProperties() {}
	virtual void PostLoad() {}
	// Called when the object is freed at the end of the frame in which it was destroyed.
	virtual void BeginDestroy() {}

	// The reflected fields of the object (AW_REFLECT in the class body), most-derived last.
	virtual void VisitReflectedFields(FReflectedFieldVisitor& Visitor) {}
	template <typename FVisitor>
	void VisitFields(FVisitor&) {}

	// Objects this one is the outer of, in creation order (not those already destroyed).
	void GetInnerObjects(TArray<UObject*>& Out) const;

private:
	// The object table keeps a copy of the garbage flag beside each entry, so that resolving a weak
	// handle does not read the object itself.
	void SyncGarbageFlag();

	friend UObject* AwObject::StaticConstructObject(UClass*, UObject*, FName, EObjectFlags);
	friend class FUObjectArray;
	friend class FObjectSystem;

	UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	uint32 Flags = 0;
	int32 InternalIndex = -1;
	TArray<UObject*> Inners;
};

// The class of an object: name, super class, factory, default object and registries.
class UClass
{
public:
	using FFactory = UObject* (*)();
	using FDefaultsApplier = TFunction<void(UObject*)>;

	UClass(FName InName, UClass* InSuper, FFactory InFactory, uint32 InClassFlags, FString InCppName);

	FName GetFName() const { return Name; }
	// The class name without its engine prefix letter ("QVGameInstance" for UQVGameInstance).
	FString GetName() const { return Name.ToString(); }
	const FString& GetCppName() const { return CppName; }
	UClass* GetSuperClass() const { return Super; }
	bool IsChildOf(const UClass* Base) const;
	template <typename T>
	bool IsChildOf() const { return IsChildOf(T::StaticClass()); }
	bool HasAnyClassFlags(uint32 Mask) const { return (ClassFlags & Mask) != 0; }
	bool IsAbstract() const { return HasAnyClassFlags(CLASS_Abstract); }
	const FString& GetAssetPath() const { return AssetPath; }

	// The class default object, created on first use with RF_ClassDefaultObject.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true);
	template <typename T>
	T* GetDefaultObject() { return static_cast<T*>(GetDefaultObject(true)); }

	// Creates an object of this class (the factory of the nearest native class, then the defaults of
	// every blueprint class between). Returns null for abstract classes.
	UObject* CreateInstance() const;
	void ApplyDefaults(UObject* Object) const;

	// Registries.
	static UClass* FindClass(const FString& NameOrCppName);
	static UClass* FindClassByAssetPath(const FString& AssetPath);
	// Registers Class under the asset path (the path as written, compared ignoring case and the
	// "Class'...'" / "WidgetBlueprint'...'" wrappers).
	static void RegisterAssetPath(const FString& AssetPath, UClass* Class);
	// A class defined by an asset: a native parent plus default values applied after construction.
	static UClass* CreateBlueprintClass(FName InName, UClass* Parent, const FString& InAssetPath, FDefaultsApplier ApplyDefaults);
	static void GetDerivedClasses(const UClass* Base, TArray<UClass*>& Out, bool bRecursive = true);
	static const TArray<UClass*>& GetAllClasses();
	// Normalises an asset path for lookup: strips a type wrapper and quotes, lower-cases.
	static FString NormalizeAssetPath(const FString& Path);

private:
	friend class FObjectSystem;
	FName Name;
	FString CppName;
	UClass* Super = nullptr;
	FFactory Factory = nullptr;
	uint32 ClassFlags = 0;
	FString AssetPath;
	FDefaultsApplier Defaults;
	UObject* DefaultObject = nullptr;
};

namespace AwObject
{
	UClass* RegisterClass(UClass* Class);
	FString StripClassPrefix(const char* CppName);

	template <typename T>
	UClass* RegisterNativeClass(const char* CppName, UClass* Super)
	{
		UClass::FFactory Factory = nullptr;
		uint32 Flags = CLASS_Native;
		if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
		{
			Flags |= CLASS_Abstract;
		}
		else
		{
			Factory = []() -> UObject* { return new T(); };
		}
		return RegisterClass(new UClass(FName(*StripClassPrefix(CppName)), Super, Factory, Flags, FString(CppName)));
	}
}

#define AW_CLASS_COMMON(ThisClassName, SuperClassName, ExtraFlags) \
public: \
	using Super = SuperClassName; \
	using ThisClass = ThisClassName; \
	static UClass* StaticClass() \
	{ \
		static UClass* AwClass = ::AwObject::RegisterNativeClass<ThisClassName>(#ThisClassName, SuperClassName::StaticClass()); \
		return AwClass; \
	} \
	void VisitReflectedFields(FReflectedFieldVisitor& AwVisitor) override \
	{ \
		::AwReflection::VisitObjectFields(*this, AwVisitor); \
	} \
\
private: \
	static inline const bool AwClassRegistered = (ThisClassName::StaticClass(), true); \
\
public:

// Declares a UObject class: put it first in the class body.
#define AW_CLASS(ThisClassName, SuperClassName) AW_CLASS_COMMON(ThisClassName, SuperClassName, 0)
#define AW_ABSTRACT_CLASS(ThisClassName, SuperClassName) AW_CLASS_COMMON(ThisClassName, SuperClassName, CLASS_Abstract)

// Engine macros that carry no meaning here.
#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define GENERATED_BODY()
#define GENERATED_USTRUCT_BODY()

// One slot of the object table: weak handles hold a slot index and the serial it had.
struct FObjectHandleEntry
{
	UObject* Object = nullptr;
	int32 Serial = 1;
	// The object's RF_Garbage, mirrored (UObject::SyncGarbageFlag).
	bool bGarbage = false;
};

// The object table's slots as weak handles read them, kept current by the table as it grows, so that
// resolving a handle is a few inline loads.
struct FObjectHandleTable
{
	static inline const FObjectHandleEntry* Entries = nullptr;
	static inline size_t Num = 0;
};

inline bool UClass::IsChildOf(const UClass* Base) const
{
	for (const UClass* C = this; C; C = C->Super)
	{
		if (C == Base)
		{
			return true;
		}
	}
	return false;
}

inline bool UObject::IsA(const UClass* SomeBase) const
{
	return Class && Class->IsChildOf(SomeBase);
}

// The object table, garbage collection and the root of unowned objects.
class FObjectSystem
{
public:
	// Frees every object destroyed since the last call (inner objects first). Called at the end of
	// every frame by the engine loop.
	static void CollectGarbage();
	// Destroys and frees every object (program exit, test tear-down).
	static void Shutdown();
	static int32 GetNumObjects();
	static int32 GetNumPendingFree();
	// How many times objects have been destroyed so far (one per MarkAsGarbage of a subtree): while
	// it stays the same, every object that was valid is still valid.
	static uint64 GetDestroyCount();
	// The outer of objects created without one. Never destroyed before Shutdown.
	static UObject* GetTransientPackage();
	// Resolves a weak handle; null if the object is gone or destroyed.
	static UObject* Resolve(int32 Index, int32 Serial, bool bEvenIfGarbage = false)
	{
		// A negative index wraps to a huge one and fails the bound.
		if (size_t(Index) >= FObjectHandleTable::Num)
		{
			return nullptr;
		}
		const FObjectHandleEntry& E = FObjectHandleTable::Entries[size_t(Index)];
		if (E.Serial != Serial || !E.Object || (E.bGarbage && !bEvenIfGarbage))
		{
			return nullptr;
		}
		return E.Object;
	}
	static int32 GetSerial(int32 Index);
	template <typename Fn>
	static void ForEachObject(Fn&& Callback);
	static void GetObjectsOfClass(const UClass* Class, TArray<UObject*>& Out, bool bIncludeDerived = true);
};

inline UObject* GetTransientPackage()
{
	return FObjectSystem::GetTransientPackage();
}

template <typename T = UObject>
T* NewObject(UObject* Outer = nullptr, UClass* Class = nullptr, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
	if (!Class)
	{
		Class = T::StaticClass();
	}
	checkf(Class->IsChildOf(T::StaticClass()), "NewObject: class is not a child of the requested type");
	return static_cast<T*>(AwObject::StaticConstructObject(Class, Outer, Name, Flags));
}

template <typename T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags)
{
	return NewObject<T>(Outer, T::StaticClass(), Name, Flags);
}

// True for a live object that is not being destroyed.
inline bool IsValid(const UObject* Object)
{
	return Object != nullptr && !Object->IsGarbage();
}

template <typename T>
T* Cast(UObject* Object)
{
	if constexpr (std::is_base_of_v<UObject, T>)
	{
		return (Object && Object->IsA(T::StaticClass())) ? static_cast<T*>(Object) : nullptr;
	}
	else
	{
		return dynamic_cast<T*>(Object);
	}
}

template <typename T>
const T* Cast(const UObject* Object)
{
	return Cast<T>(const_cast<UObject*>(Object));
}

template <typename T>
T* CastChecked(UObject* Object)
{
	T* Result = Cast<T>(Object);
	checkf(Result != nullptr || Object == nullptr, "CastChecked failed");
	return Result;
}

template <typename T>
T* GetMutableDefault()
{
	return T::StaticClass()->template GetDefaultObject<T>();
}

template <typename T>
const T* GetDefault()
{
	return GetMutableDefault<T>();
}

// A weak reference: knows when its object is gone.
template <typename T>
class TWeakObjectPtr
{
public:
	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	TWeakObjectPtr(const T* Object) { Reset(Object); }
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other) { Reset(Other.Get()); }

	TWeakObjectPtr& operator=(const T* Object) { Reset(Object); return *this; }
	TWeakObjectPtr& operator=(std::nullptr_t) { Reset(); return *this; }

	T* Get(bool bEvenIfGarbage = false) const
	{
		if (Index < 0)
		{
			return nullptr;
		}
		UObject* O = FObjectSystem::Resolve(Index, Serial, bEvenIfGarbage);
		return static_cast<T*>(O);
	}
	// The object as a UObject: for holders that see only a declaration of T (they find an
	// interface on it with Cast).
	UObject* GetObject(bool bEvenIfGarbage = false) const
	{
		return Index < 0 ? nullptr : FObjectSystem::Resolve(Index, Serial, bEvenIfGarbage);
	}
	bool IsValid() const { return Get() != nullptr; }
	bool IsStale() const { return Index >= 0 && Get() == nullptr; }
	void Reset() { Index = -1; Serial = 0; }
	void Reset(const T* Object)
	{
		const UObject* O = Object;
		if (O && O->GetUniqueID() >= 0)
		{
			Index = O->GetUniqueID();
			Serial = FObjectSystem::GetSerial(Index);
		}
		else
		{
			Reset();
		}
	}
	T* operator->() const { T* O = Get(); check(O != nullptr); return O; }
	T& operator*() const { return *operator->(); }
	explicit operator bool() const { return IsValid(); }
	bool operator==(const TWeakObjectPtr& Other) const { return Index == Other.Index && Serial == Other.Serial; }
	bool operator!=(const TWeakObjectPtr& Other) const { return !(*this == Other); }
	bool operator==(const T* Other) const { return Get() == Other; }
	bool operator==(std::nullptr_t) const { return Get() == nullptr; }
	bool operator!=(std::nullptr_t) const { return Get() != nullptr; }
	bool HasSameIndexAndSerialNumber(const TWeakObjectPtr& Other) const { return *this == Other; }
	friend uint32 GetTypeHash(const TWeakObjectPtr& P) { return HashCombine(uint32(P.Index), uint32(P.Serial)); }

private:
	int32 Index = -1;
	int32 Serial = 0;
};

// A member reference to an object that reads null once that object is destroyed.
template <typename T>
class TObjectPtr
{
public:
	TObjectPtr() = default;
	TObjectPtr(std::nullptr_t) {}
	TObjectPtr(T* Object) : Weak(Object) {}
	TObjectPtr& operator=(T* Object) { Weak = Object; return *this; }
	TObjectPtr& operator=(std::nullptr_t) { Weak.Reset(); return *this; }

	T* Get() const { return Weak.Get(); }
	operator T*() const { return Get(); }
	T* operator->() const { T* O = Get(); check(O != nullptr); return O; }
	T& operator*() const { return *operator->(); }
	explicit operator bool() const { return Get() != nullptr; }
	bool operator==(const TObjectPtr& Other) const { return Get() == Other.Get(); }
	bool operator==(const T* Other) const { return Get() == Other; }
	// The plain pointer form too, so that comparing with a T* is not ambiguous (clang).
	bool operator==(T* Other) const
		requires(!std::is_const_v<T>)
	{
		return Get() == Other;
	}
	bool operator==(std::nullptr_t) const { return Get() == nullptr; }
	bool operator!=(std::nullptr_t) const { return Get() != nullptr; }
	friend uint32 GetTypeHash(const TObjectPtr& P) { return GetTypeHash(P.Get()); }

private:
	TWeakObjectPtr<T> Weak;
};

// A class reference restricted to T and its subclasses.
template <typename T>
class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(std::nullptr_t) {}
	TSubclassOf(UClass* InClass) : Class(InClass && InClass->IsChildOf(T::StaticClass()) ? InClass : nullptr) {}
	TSubclassOf& operator=(UClass* InClass) { *this = TSubclassOf(InClass); return *this; }
	UClass* Get() const { return Class; }
	operator UClass*() const { return Class; }
	UClass* operator*() const { return Class; }
	UClass* operator->() const { return Class; }
	explicit operator bool() const { return Class != nullptr; }
	T* GetDefaultObject() const { return Class ? Class->template GetDefaultObject<T>() : nullptr; }
	bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }

private:
	UClass* Class = nullptr;
};

namespace AwReflection
{
	template <typename T>
	struct TObjectRefTraits<TObjectPtr<T>> : std::true_type
	{
		static UObject* GetObject(const TObjectPtr<T>& P) { return P.Get(); }
		static void SetObject(TObjectPtr<T>& P, UObject* O) { P = Cast<T>(O); }
	};
	template <typename T>
	struct TObjectRefTraits<TWeakObjectPtr<T>> : std::true_type
	{
		static UObject* GetObject(const TWeakObjectPtr<T>& P) { return P.Get(); }
		static void SetObject(TWeakObjectPtr<T>& P, UObject* O) { P = Cast<T>(O); }
	};
}

template <typename Fn>
void FObjectSystem::ForEachObject(Fn&& Callback)
{
	TArray<UObject*> All;
	GetObjectsOfClass(UObject::StaticClass(), All, true);
	for (UObject* O : All)
	{
		Callback(O);
	}
}
