// Subsystems: objects whose life is tied to an owner (here the game instance). The owner's
// collection creates one instance of every non-abstract subsystem class, runs its Initialize, and
// on Deinitialize runs every Deinitialize and destroys the instances.
//
// Creation order is explicit: the game declares it once as a list of class names
// (FSubsystemCollectionBase::SetCreationOrder). Classes on the list come first, in list order;
// any other subsystem class follows in class-name order, so the order never depends on how the
// program happened to be linked.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class FSubsystemCollectionBase;
class UGameInstance;

class USubsystem : public UObject
{
	AW_ABSTRACT_CLASS(USubsystem, UObject)

public:
	// Asked of the class default object before an instance is made; false skips the class.
	virtual bool ShouldCreateSubsystem(UObject* Outer) const { return true; }
	virtual void Initialize(FSubsystemCollectionBase& Collection) {}
	virtual void Deinitialize() {}
};

class UGameInstanceSubsystem : public USubsystem
{
	AW_ABSTRACT_CLASS(UGameInstanceSubsystem, USubsystem)

public:
	UGameInstance* GetGameInstance() const;
};

class FSubsystemCollectionBase
{
public:
	virtual ~FSubsystemCollectionBase();

	// Creates every subsystem class derived from the collection's base type (see the order above)
	// with NewOuter as outer, each followed at once by its Initialize. Does nothing when the
	// collection is already initialised.
	void Initialize(UObject* NewOuter);
	// Runs every subsystem's Deinitialize, newest first, then destroys them all.
	void Deinitialize();
	bool IsInitialized() const { return Outer != nullptr; }
	UObject* GetOuter() const { return Outer; }

	// Called from a subsystem's Initialize: makes sure the subsystem of that class exists (creating
	// and initialising it now when it has not been made yet) and returns it.
	USubsystem* InitializeDependency(UClass* SubsystemClass);
	template <typename T>
	T* InitializeDependency()
	{
		return Cast<T>(InitializeDependency(T::StaticClass()));
	}

	// The subsystem of exactly this class, else the first one derived from it; null when none.
	USubsystem* GetSubsystemInternal(UClass* SubsystemClass) const;
	// Every subsystem that is a SubsystemClass, in creation order.
	TArray<USubsystem*> GetSubsystemArrayInternal(UClass* SubsystemClass) const;
	// Every subsystem, in creation order.
	const TArray<USubsystem*>& GetAll() const { return Subsystems; }

	// The game's creation order, by class name ("ManagerBase" or "UManagerBase" both match the class
	// UManagerBase). A name with no class registered is skipped.
	static void SetCreationOrder(const TArray<FString>& ClassNames);
	static const TArray<FString>& GetCreationOrder();

	// The classes that Initialize would create for this base type, in creation order.
	static TArray<UClass*> GetClassesInCreationOrder(UClass* BaseType);

protected:
	explicit FSubsystemCollectionBase(UClass* InBaseType) : BaseType(InBaseType) {}

private:
	USubsystem* AddAndInitialize(UClass* SubsystemClass);

	UClass* BaseType = nullptr;
	UObject* Outer = nullptr;
	bool bPopulating = false;
	TArray<USubsystem*> Subsystems;
	// Classes whose Initialize is running, to stop a dependency cycle.
	TArray<UClass*> Initializing;
};

template <typename TBaseType>
class FSubsystemCollection : public FSubsystemCollectionBase
{
public:
	FSubsystemCollection() : FSubsystemCollectionBase(TBaseType::StaticClass()) {}

	template <typename T>
	T* GetSubsystem() const
	{
		return Cast<T>(GetSubsystemInternal(T::StaticClass()));
	}
	template <typename T>
	T* GetSubsystem(UClass* SubsystemClass) const
	{
		return Cast<T>(GetSubsystemInternal(SubsystemClass));
	}

	template <typename T>
	TArray<T*> GetSubsystemArray() const
	{
		return GetSubsystemArray<T>(T::StaticClass());
	}
	template <typename T>
	TArray<T*> GetSubsystemArray(UClass* SubsystemClass) const
	{
		TArray<T*> Result;
		for (USubsystem* Subsystem : GetSubsystemArrayInternal(SubsystemClass))
		{
			if (T* Typed = Cast<T>(Subsystem))
			{
				Result.Add(Typed);
			}
		}
		return Result;
	}
};
