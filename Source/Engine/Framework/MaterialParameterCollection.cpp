/*
 * Keeps per-world values over a shared collection asset whose own parameters are only read here. A
 * library call goes from the context object to its world, then to the instance that
 * UMaterialParameterCollectionSet holds for the collection, which is created if missing. Setting
 * first checks that the asset defines the name, then stores the value in the instance and logs it;
 * reading tries the stored values first and falls back to the asset's default. With no world or
 * collection, the library setters do nothing and the getters return zeros.
 */
#include "Engine/Framework/MaterialParameterCollection.h"

#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

DEFINE_LOG_CATEGORY_STATIC(LogMaterialParameterCollection, Log, All);

// Searches in order, so the first of two entries with the same name wins. The pointer refers into
// ScalarParameters and must not be kept across changes to that array.
const FCollectionScalarParameter* UMaterialParameterCollection::GetScalarParameterByName(FName ParameterName) const
{
	for (const FCollectionScalarParameter& Parameter : ScalarParameters)
	{
		if (Parameter.ParameterName == ParameterName)
		{
			return &Parameter;
		}
	}
	return nullptr;
}

const FCollectionVectorParameter* UMaterialParameterCollection::GetVectorParameterByName(FName ParameterName) const
{
	for (const FCollectionVectorParameter& Parameter : VectorParameters)
	{
		if (Parameter.ParameterName == ParameterName)
		{
			return &Parameter;
		}
	}
	return nullptr;
}

bool UMaterialParameterCollectionInstance::SetScalarParameterValue(FName ParameterName, float ParameterValue)
{
	const UMaterialParameterCollection* Owner = Collection.Get();
	// Collection is weak, so Owner is null once the asset is gone. That is refused like an unknown
	// name, and the warning then prints None for the collection.
	if (!Owner || !Owner->GetScalarParameterByName(ParameterName))
	{
		UE_LOG(LogMaterialParameterCollection, Warning, TEXT("%s has no scalar parameter %s; not set"), Owner ? *Owner->GetName() : TEXT("None"),
			*ParameterName.ToString());
		return false;
	}
	// Add replaces an earlier value, so the map holds one value per name, but each successful call
	// logs, even when the value is unchanged.
	ScalarValues.Add(ParameterName, ParameterValue);
	FEngineEventLog::Get().Add(TEXT("MaterialCollection.Scalar"), Owner->GetName(),
		FString::Printf(TEXT("%s=%g"), *ParameterName.ToString(), double(ParameterValue)));
	return true;
}

bool UMaterialParameterCollectionInstance::SetVectorParameterValue(FName ParameterName, const FLinearColor& C)
{
	const UMaterialParameterCollection* Owner = Collection.Get();
	// Scalar and vector names are checked apart: a name defined only as a scalar is refused here.
	if (!Owner || !Owner->GetVectorParameterByName(ParameterName))
	{
		UE_LOG(LogMaterialParameterCollection, Warning, TEXT("%s has no vector parameter %s; not set"), Owner ? *Owner->GetName() : TEXT("None"),
			*ParameterName.ToString());
		return false;
	}
	VectorValues.Add(ParameterName, C);
	FEngineEventLog::Get().Add(TEXT("MaterialCollection.Vector"), Owner->GetName(),
		FString::Printf(TEXT("%s=(R=%g,G=%g,B=%g,A=%g)"), *ParameterName.ToString(), double(C.R), double(C.G), double(C.B), double(C.A)));
	return true;
}

bool UMaterialParameterCollectionInstance::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
	// Stored values are read without touching the asset, so they stay readable after it is gone;
	// only the default needs it. With a default of 0.5 and a stored 0.75 this gives 0.75.
	if (const float* Value = ScalarValues.Find(ParameterName))
	{
		OutValue = *Value;
		return true;
	}
	const UMaterialParameterCollection* Owner = Collection.Get();
	const FCollectionScalarParameter* Parameter = Owner ? Owner->GetScalarParameterByName(ParameterName) : nullptr;
	if (Parameter)
	{
		OutValue = Parameter->DefaultValue;
	}
	return Parameter != nullptr;
}

bool UMaterialParameterCollectionInstance::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
	if (const FLinearColor* Value = VectorValues.Find(ParameterName))
	{
		OutValue = *Value;
		return true;
	}
	const UMaterialParameterCollection* Owner = Collection.Get();
	const FCollectionVectorParameter* Parameter = Owner ? Owner->GetVectorParameterByName(ParameterName) : nullptr;
	// An unknown name leaves OutValue as the caller passed it; UKismetMaterialLibrary relies on
	// this to return zeros.
	if (Parameter)
	{
		OutValue = Parameter->DefaultValue;
	}
	return Parameter != nullptr;
}

UMaterialParameterCollectionInstance* UMaterialParameterCollectionSet::FindParameterCollectionInstance(const UWorld* World,
	const UMaterialParameterCollection* Collection)
{
	// Looks the set up without adding one, which lets this work on a const world.
	const UMaterialParameterCollectionSet* Set = World ? World->GetWorldService<UMaterialParameterCollectionSet>() : nullptr;
	if (!Set || !Collection)
	{
		return nullptr;
	}
	for (UMaterialParameterCollectionInstance* Instance : Set->Instances)
	{
		if (IsValid(Instance) && Instance->Collection.Get() == Collection)
		{
			return Instance;
		}
	}
	return nullptr;
}

UMaterialParameterCollectionInstance* UMaterialParameterCollectionSet::GetParameterCollectionInstance(UWorld* World, UMaterialParameterCollection* Collection)
{
	if (!World || !Collection)
	{
		return nullptr;
	}
	if (UMaterialParameterCollectionInstance* Found = FindParameterCollectionInstance(World, Collection))
	{
		return Found;
	}
	UMaterialParameterCollectionSet* Set = World->FindOrAddWorldService<UMaterialParameterCollectionSet>();
	UMaterialParameterCollectionInstance* Instance = NewObject<UMaterialParameterCollectionInstance>(Set);
	// The search matches on Collection, so without this line each call would make another instance
	// and the values stored earlier would not be found.
	Instance->Collection = Collection;
	Set->Instances.Add(Instance);
	return Instance;
}

namespace
{
	UMaterialParameterCollectionInstance* InstanceFor(UObject* WorldContextObject, UMaterialParameterCollection* Collection)
	{
		UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
		return UMaterialParameterCollectionSet::GetParameterCollectionInstance(World, Collection);
	}
}

void UKismetMaterialLibrary::SetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName,
	float ParameterValue)
{
	if (UMaterialParameterCollectionInstance* Instance = InstanceFor(WorldContextObject, Collection))
	{
		Instance->SetScalarParameterValue(ParameterName, ParameterValue);
	}
}

void UKismetMaterialLibrary::SetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName,
	const FLinearColor& ParameterValue)
{
	if (UMaterialParameterCollectionInstance* Instance = InstanceFor(WorldContextObject, Collection))
	{
		Instance->SetVectorParameterValue(ParameterName, ParameterValue);
	}
}

float UKismetMaterialLibrary::GetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName)
{
	float Value = 0.0f;
	// Reading goes through InstanceFor too, so even the first read of a collection in a world
	// creates its instance.
	if (UMaterialParameterCollectionInstance* Instance = InstanceFor(WorldContextObject, Collection))
	{
		Instance->GetScalarParameterValue(ParameterName, Value);
	}
	return Value;
}

FLinearColor UKismetMaterialLibrary::GetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName)
{
	FLinearColor Value(0.0f, 0.0f, 0.0f, 0.0f);
	if (UMaterialParameterCollectionInstance* Instance = InstanceFor(WorldContextObject, Collection))
	{
		Instance->GetVectorParameterValue(ParameterName, Value);
	}
	return Value;
}
