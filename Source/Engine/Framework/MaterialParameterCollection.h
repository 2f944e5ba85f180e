// Material parameter collections: an asset of named scalar and vector parameters that many
// materials read, and per world one instance of each collection holding the values set while the
// game plays (the asset's defaults until then). The asset itself never changes.
//
// Asset: { "Class": "MaterialParameterCollection",
//   "ScalarParameters": [{"ParameterName": "Wind", "DefaultValue": 0.5}],
//   "VectorParameters": [{"ParameterName": "Tint", "DefaultValue": {"R": 1, "G": 1, "B": 1, "A": 1}}] }
//
// Every value set is one FEngineEventLog entry:
//   "MaterialCollection.Scalar"  collection  "Wind=0.75"
//   "MaterialCollection.Vector"  collection  "Tint=(R=1,G=0,B=0,A=1)"
// A name the collection does not define is not set (false, and a warning).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

class UWorld;

struct FCollectionParameterBase
{
	FName ParameterName;
	// The identifier a material keeps for the parameter (unused headless: names decide).
	int32 Id = 0;
};

struct FCollectionScalarParameter : FCollectionParameterBase
{
	float DefaultValue = 0.0f;
	AW_REFLECT(ParameterName, Id, DefaultValue)
};

struct FCollectionVectorParameter : FCollectionParameterBase
{
	FLinearColor DefaultValue = FLinearColor(0.0f, 0.0f, 0.0f, 0.0f);
	AW_REFLECT(ParameterName, Id, DefaultValue)
};

class UMaterialParameterCollection : public UObject
{
	AW_CLASS(UMaterialParameterCollection, UObject)

public:
	TArray<FCollectionScalarParameter> ScalarParameters;
	TArray<FCollectionVectorParameter> VectorParameters;
	AW_REFLECT(ScalarParameters, VectorParameters)

	const FCollectionScalarParameter* GetScalarParameterByName(FName ParameterName) const;
	const FCollectionVectorParameter* GetVectorParameterByName(FName ParameterName) const;
};

// The world's values of one collection.
class UMaterialParameterCollectionInstance : public UObject
{
	AW_CLASS(UMaterialParameterCollectionInstance, UObject)

public:
	UMaterialParameterCollection* GetCollection() const { return Collection.Get(); }
	bool SetScalarParameterValue(FName ParameterName, float ParameterValue);
	bool SetVectorParameterValue(FName ParameterName, const FLinearColor& ParameterValue);
	// The value set in this world, else the collection's default; false for a name it lacks.
	bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;

	TWeakObjectPtr<UMaterialParameterCollection> Collection;
	TMap<FName, float> ScalarValues;
	TMap<FName, FLinearColor> VectorValues;
};

// The instances of every collection used in one world (a world service).
class UMaterialParameterCollectionSet : public UObject
{
	AW_CLASS(UMaterialParameterCollectionSet, UObject)

public:
	// The world's instance of the collection, made on first use; null without a world or collection.
	static UMaterialParameterCollectionInstance* GetParameterCollectionInstance(UWorld* World, UMaterialParameterCollection* Collection);
	// Read-only: the instance when one was made.
	static UMaterialParameterCollectionInstance* FindParameterCollectionInstance(const UWorld* World, const UMaterialParameterCollection* Collection);

	TArray<UMaterialParameterCollectionInstance*> Instances;
};

// The material library's collection setters, on the world of the context object.
class UKismetMaterialLibrary
{
public:
	static void SetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName, float ParameterValue);
	static void SetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName,
		const FLinearColor& ParameterValue);
	static float GetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName);
	static FLinearColor GetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName);
};
