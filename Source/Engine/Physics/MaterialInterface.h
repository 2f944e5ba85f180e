// Materials, as far as a headless engine needs them: a material names its texture parameters, and
// a dynamic instance keeps the scalar, vector and texture values the game sets (each set is also
// recorded in FEngineEventLog, category "Material", so that tests can follow the look of a
// character). Nothing is drawn.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UTexture;

class UMaterialInterface : public UObject
{
	AW_CLASS(UMaterialInterface, UObject)

public:
	// The material's texture parameters and their defaults (authored in its asset).
	TMap<FName, TWeakObjectPtr<UObject>> TextureParameterDefaults;
	TMap<FName, float> ScalarParameterDefaults;
	TMap<FName, FLinearColor> VectorParameterDefaults;

	virtual UMaterialInterface* GetBaseMaterial() { return this; }
	bool GetTextureParameterValue(FName ParameterName, UObject*& OutValue) const;
	bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;
	// The names of the texture parameters, in authoring order.
	void GetAllTextureParameterNames(TArray<FName>& OutNames) const;
};

class UMaterialInstanceDynamic : public UMaterialInterface
{
	AW_CLASS(UMaterialInstanceDynamic, UMaterialInterface)

public:
	// A dynamic instance of Parent, outer'd to Outer (null parent: an instance of nothing).
	static UMaterialInstanceDynamic* Create(UMaterialInterface* Parent, UObject* Outer, FName Name = NAME_None);

	UMaterialInterface* GetBaseMaterial() override;
	UMaterialInterface* Parent() const { return ParentMaterial.Get(); }
	void SetScalarParameterValue(FName ParameterName, float Value);
	void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
	void SetTextureParameterValue(FName ParameterName, UObject* Value);
	float K2_GetScalarParameterValue(FName ParameterName) const;
	FLinearColor K2_GetVectorParameterValue(FName ParameterName) const;
	void ClearParameterValues();

private:
	TWeakObjectPtr<UMaterialInterface> ParentMaterial;
};
