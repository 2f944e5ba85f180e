/*
 * Looks up material parameters by name and lets a dynamic instance carry its own set of them. An
 * instance starts with copies of its parent's three maps, so the setters write to the same maps
 * the getters read and leave the parent untouched. The parent is held weakly and is asked again
 * for the base material and on a clear. The setters also write the new value to the event log.
 */
#include "Engine/Physics/MaterialInterface.h"

#include "Engine/Platform/EngineEventLog.h"

// True means the name is listed, not that a texture is there: OutValue is null when the weak
// reference no longer resolves. An unlisted name leaves OutValue as it was.
bool UMaterialInterface::GetTextureParameterValue(FName ParameterName, UObject*& OutValue) const
{
	if (const TWeakObjectPtr<UObject>* Found = TextureParameterDefaults.Find(ParameterName))
	{
		OutValue = Found->Get();
		return true;
	}
	return false;
}

bool UMaterialInterface::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
	if (const float* Found = ScalarParameterDefaults.Find(ParameterName))
	{
		OutValue = *Found;
		return true;
	}
	return false;
}

bool UMaterialInterface::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
	if (const FLinearColor* Found = VectorParameterDefaults.Find(ParameterName))
	{
		OutValue = *Found;
		return true;
	}
	return false;
}

void UMaterialInterface::GetAllTextureParameterNames(TArray<FName>& OutNames) const
{
	OutNames.Reset();
	for (const auto& Entry : TextureParameterDefaults)
	{
		OutNames.Add(Entry.Key);
	}
}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* Parent, UObject* Outer, FName Name)
{
	UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(Outer, UMaterialInstanceDynamic::StaticClass(), Name);
	Instance->ParentMaterial = Parent;
	if (Parent)
	{
		// A snapshot: later changes to the parent's maps reach this instance only through
		// ClearParameterValues.
		Instance->TextureParameterDefaults = Parent->TextureParameterDefaults;
		Instance->ScalarParameterDefaults = Parent->ScalarParameterDefaults;
		Instance->VectorParameterDefaults = Parent->VectorParameterDefaults;
	}
	return Instance;
}

UMaterialInterface* UMaterialInstanceDynamic::GetBaseMaterial()
{
	UMaterialInterface* P = ParentMaterial.Get();
	// Climbs through nested instances to the root material; an instance with no live parent is its
	// own base.
	return P ? P->GetBaseMaterial() : this;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
	ScalarParameterDefaults.Add(ParameterName, Value);
	FEngineEventLog::Get().Add(TEXT("Material"), GetName(), FString::Printf(TEXT("%s=%g"), *ParameterName.ToString(), double(Value)));
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
	VectorParameterDefaults.Add(ParameterName, Value);
	FEngineEventLog::Get().Add(TEXT("Material"), GetName(), FString::Printf(TEXT("%s=%s"), *ParameterName.ToString(), *Value.ToString()));
}

void UMaterialInstanceDynamic::SetTextureParameterValue(FName ParameterName, UObject* Value)
{
	TextureParameterDefaults.Add(ParameterName, TWeakObjectPtr<UObject>(Value));
	FEngineEventLog::Get().Add(TEXT("Material"), GetName(),
		FString::Printf(TEXT("%s=%s"), *ParameterName.ToString(), Value ? *Value->GetName() : TEXT("None")));
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
	// The lookup leaves this untouched for an unknown name, so the caller reads 0.
	float Value = 0.0f;
	GetScalarParameterValue(ParameterName, Value);
	return Value;
}

FLinearColor UMaterialInstanceDynamic::K2_GetVectorParameterValue(FName ParameterName) const
{
	FLinearColor Value;
	GetVectorParameterValue(ParameterName, Value);
	return Value;
}

// Returns to the parent's current values, not those copied at creation; without a live parent the
// maps stay empty.
void UMaterialInstanceDynamic::ClearParameterValues()
{
	ScalarParameterDefaults.Reset();
	VectorParameterDefaults.Reset();
	TextureParameterDefaults.Reset();
	if (UMaterialInterface* P = ParentMaterial.Get())
	{
		TextureParameterDefaults = P->TextureParameterDefaults;
		ScalarParameterDefaults = P->ScalarParameterDefaults;
		VectorParameterDefaults = P->VectorParameterDefaults;
	}
}
