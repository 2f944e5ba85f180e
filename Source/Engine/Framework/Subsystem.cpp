/*
 * Creates one instance of each eligible subsystem class for an owner, starts them in a fixed order
 * and stops them in reverse. Initialize asks GetClassesInCreationOrder for the classes and passes
 * each to AddAndInitialize, which InitializeDependency also uses, so a subsystem can pull another
 * forward from its own Initialize. The creation order is one list shared by all collections and
 * has to be set before Initialize to count. A non-null Outer is what marks a collection as
 * initialised.
 */
#include "Engine/Framework/Subsystem.h"

#include <algorithm>

#include "Engine/Framework/GameInstance.h"

DEFINE_LOG_CATEGORY_STATIC(LogSubsystemCollection, Log, All);

namespace
{
	TArray<FString>& CreationOrder()
	{
		static TArray<FString> Order;
		return Order;
	}
}

UGameInstance* UGameInstanceSubsystem::GetGameInstance() const
{
	return Cast<UGameInstance>(GetOuter());
}

FSubsystemCollectionBase::~FSubsystemCollectionBase()
{
	// The owner deinitialises its collection itself; a collection dropped while initialised (a test
	// that forgot) must not leave subsystems pointing at a dead collection.
	if (IsInitialized())
	{
		Deinitialize();
	}
}

void FSubsystemCollectionBase::SetCreationOrder(const TArray<FString>& ClassNames)
{
	CreationOrder() = ClassNames;
}

const TArray<FString>& FSubsystemCollectionBase::GetCreationOrder()
{
	return CreationOrder();
}

TArray<UClass*> FSubsystemCollectionBase::GetClassesInCreationOrder(UClass* BaseType)
{
	TArray<UClass*> Candidates;
	for (UClass* Class : UClass::GetAllClasses())
	{
		// The base type itself and abstract classes are never made.
		if (Class && Class != BaseType && Class->IsChildOf(BaseType) && !Class->IsAbstract())
		{
			Candidates.Add(Class);
		}
	}

	TArray<UClass*> Ordered;
	for (const FString& Name : CreationOrder())
	{
		UClass* Found = nullptr;
		for (UClass* Class : Candidates)
		{
			if (Class->GetName().Equals(Name, ESearchCase::IgnoreCase) || Class->GetCppName().Equals(Name, ESearchCase::IgnoreCase))
			{
				Found = Class;
				break;
			}
		}
		if (Found)
		{
			// Both "ManagerBase" and "UManagerBase" may stand in the list for one class; it then
			// keeps its first place.
			Ordered.AddUnique(Found);
		}
	}

	// Whatever the list does not name follows, by class name.
	TArray<UClass*> Rest;
	for (UClass* Class : Candidates)
	{
		if (!Ordered.Contains(Class))
		{
			Rest.Add(Class);
		}
	}
	std::stable_sort(Rest.begin(), Rest.end(), [](const UClass* A, const UClass* B)
		{ return A->GetName().Compare(B->GetName(), ESearchCase::CaseSensitive) < 0; });
	Ordered.Append(Rest);
	return Ordered;
}

void FSubsystemCollectionBase::Initialize(UObject* NewOuter)
{
	if (IsInitialized() || !NewOuter)
	{
		return;
	}
	// Set before the first subsystem is made, because InitializeDependency refuses while the
	// collection has no outer.
	Outer = NewOuter;
	bPopulating = true;
	for (UClass* Class : GetClassesInCreationOrder(BaseType))
	{
		AddAndInitialize(Class);
	}
	bPopulating = false;
}

USubsystem* FSubsystemCollectionBase::AddAndInitialize(UClass* SubsystemClass)
{
	if (USubsystem* Existing = GetSubsystemInternal(SubsystemClass))
	{
		// The lookup may answer with a derived subsystem; that does not stand in for the class
		// itself, which still gets its own instance.
		if (Existing->GetClass() == SubsystemClass)
		{
			return Existing;
		}
	}
	if (Initializing.Contains(SubsystemClass))
	{
		UE_LOG(LogSubsystemCollection, Error, TEXT("Subsystem %s depends on itself through InitializeDependency"),
			*SubsystemClass->GetName());
		return nullptr;
	}
	const USubsystem* Default = Cast<USubsystem>(SubsystemClass->GetDefaultObject());
	if (!Default || !Default->ShouldCreateSubsystem(Outer))
	{
		return nullptr;
	}
	USubsystem* Subsystem = NewObject<USubsystem>(Outer, SubsystemClass, SubsystemClass->GetFName());
	if (!Subsystem)
	{
		return nullptr;
	}
	// Listed before its Initialize runs: when it pulls in another subsystem that asks for it in
	// turn, that one gets this instance, whose Initialize has not finished.
	Subsystems.Add(Subsystem);
	Initializing.Add(SubsystemClass);
	Subsystem->Initialize(*this);
	Initializing.RemoveSingle(SubsystemClass);
	return Subsystem;
}

USubsystem* FSubsystemCollectionBase::InitializeDependency(UClass* SubsystemClass)
{
	if (!SubsystemClass || !IsInitialized() || !SubsystemClass->IsChildOf(BaseType) || SubsystemClass->IsAbstract())
	{
		return nullptr;
	}
	for (USubsystem* Subsystem : Subsystems)
	{
		if (Subsystem && Subsystem->GetClass() == SubsystemClass)
		{
			return Subsystem;
		}
	}
	return AddAndInitialize(SubsystemClass);
}

void FSubsystemCollectionBase::Deinitialize()
{
	if (!IsInitialized())
	{
		return;
	}
	// Newest first, so that a subsystem can still reach the ones made before it.
	TArray<USubsystem*> ToRelease = Subsystems;
	for (int32 Index = ToRelease.Num() - 1; Index >= 0; --Index)
	{
		if (IsValid(ToRelease[Index]))
		{
			ToRelease[Index]->Deinitialize();
		}
	}
	// A second pass, so that no instance is marked as garbage while another's Deinitialize may
	// still use it.
	for (USubsystem* Subsystem : ToRelease)
	{
		if (IsValid(Subsystem))
		{
			Subsystem->MarkAsGarbage();
		}
	}
	Subsystems.Empty();
	Initializing.Empty();
	// Cleared last: the subsystems can still reach the outer from their Deinitialize, and
	// afterwards Initialize can fill the collection again.
	Outer = nullptr;
}

USubsystem* FSubsystemCollectionBase::GetSubsystemInternal(UClass* SubsystemClass) const
{
	if (!SubsystemClass)
	{
		return nullptr;
	}
	USubsystem* Derived = nullptr;
	for (USubsystem* Subsystem : Subsystems)
	{
		if (!IsValid(Subsystem))
		{
			continue;
		}
		if (Subsystem->GetClass() == SubsystemClass)
		{
			return Subsystem;
		}
		if (!Derived && Subsystem->IsA(SubsystemClass))
		{
			Derived = Subsystem;
		}
	}
	return Derived;
}

TArray<USubsystem*> FSubsystemCollectionBase::GetSubsystemArrayInternal(UClass* SubsystemClass) const
{
	TArray<USubsystem*> Result;
	for (USubsystem* Subsystem : Subsystems)
	{
		// Here a null class means no filter, whereas GetSubsystemInternal answers a null class
		// with null.
		if (IsValid(Subsystem) && (!SubsystemClass || Subsystem->IsA(SubsystemClass)))
		{
			Result.Add(Subsystem);
		}
	}
	return Result;
}
