// Materials, as far as a headless engine needs them: a material names its scalar, vector and
// texture parameters (authored in its asset, or set on a dynamic instance); a parameter a material
// does not set is looked up in its parent chain (at most eight deep). Every value a dynamic instance
// is given is one FEngineEventLog entry, so that tests and runs can follow the look of a character:
//   "Material.Scalar"  material  "Dissolve=0.5"
//   "Material.Vector"  material  "HitColor=(R=1,G=0,B=0,A=1)"
//   "Material.Texture" material  "MainTex=T_Hero"
// Asset: { "Class": "MaterialInstanceConstant", "Parent": "/Game/X/M_Base.M_Base",
//   "ScalarParameters": {"Dissolve": 0}, "VectorParameters": {"HitColor": {"R": 1, "G": 0, "B": 0, "A": 1}},
//   "TextureParameters": {"MainTex": "/Game/X/T_Hero.T_Hero"} }
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Texture2D.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

// How a material's surface blends with what lies behind it (the engine's values).
AW_ENUM(EBlendMode, uint8, BLEND_Opaque, BLEND_Masked, BLEND_Translucent, BLEND_Additive, BLEND_Modulate)

class UMaterialInterface : public UObject
{
	AW_CLASS(UMaterialInterface, UObject)

public:
	FString Parent;
	TMap<FName, float> ScalarParameters;
	TMap<FName, FLinearColor> VectorParameters;
	// Texture asset paths by parameter.
	TMap<FName, FString> TextureParameters;
	// Authored on the base material ("BlendMode": "BLEND_Translucent"); instances take their base's.
	EBlendMode BlendMode = EBlendMode::BLEND_Opaque;
	AW_REFLECT(Parent, ScalarParameters, VectorParameters, TextureParameters, BlendMode)

	// The blend mode of the base material at the root of the chain.
	EBlendMode GetBlendMode() const;

	// The value set here or by the nearest parent; false when none sets it.
	bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;
	// The texture (loaded when needed); false when none is set or it does not load.
	bool GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const;
	// The names of every texture parameter of the chain.
	void GetTextureParameterNames(TArray<FName>& OutNames) const;
	UMaterialInterface* GetParentMaterial() const;
	// The base material at the root of the chain (this one when it has no parent).
	UMaterialInterface* GetBaseMaterial();

protected:
	TWeakObjectPtr<UMaterialInterface> ParentObject;
	// Textures set in code (dynamic instances).
	TMap<FName, TWeakObjectPtr<UTexture>> TextureObjects;
};

class UMaterial : public UMaterialInterface
{
	AW_CLASS(UMaterial, UMaterialInterface)
};

class UMaterialInstance : public UMaterialInterface
{
	AW_CLASS(UMaterialInstance, UMaterialInterface)
};

class UMaterialInstanceConstant : public UMaterialInstance
{
	AW_CLASS(UMaterialInstanceConstant, UMaterialInstance)
};

class UMaterialInstanceDynamic : public UMaterialInstance
{
	AW_CLASS(UMaterialInstanceDynamic, UMaterialInstance)

public:
	// A new instance over the parent (null: none), owned by Outer.
	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name = NAME_None);
	void SetScalarParameterValue(FName ParameterName, float Value);
	void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
	void SetTextureParameterValue(FName ParameterName, UTexture* Value);
	float K2_GetScalarParameterValue(FName ParameterName) const;
	FLinearColor K2_GetVectorParameterValue(FName ParameterName) const;
	// Copies the parameters a material sets onto this instance (no log entries).
	void CopyParameterOverrides(UMaterialInterface* Source);
	// The engine's name for copying the interpolatable (scalar and vector) parameters of another
	// instance: copies what Source sets; textures stay.
	void CopyInterpParameters(UMaterialInstance* Source);
};
