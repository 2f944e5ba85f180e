// Lights placed in a level: the light actor base and point lights. Nothing is lit headless; the
// components hold what a renderer would read (intensity, reach, fall-off, a light-function
// material) so that the game can set them and read them back.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/MaterialInterface.h"

class ULightComponent : public USceneComponent
{
	AW_CLASS(ULightComponent, USceneComponent)

public:
	float Intensity = 5000.0f;
	FLinearColor LightColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
	// A material that shapes the light; cleared where the light cannot carry one.
	TWeakObjectPtr<UMaterialInterface> LightFunctionMaterial;

	void SetIntensity(float NewIntensity) { Intensity = NewIntensity; }
	void SetLightFunctionMaterial(UMaterialInterface* NewMaterial) { LightFunctionMaterial = NewMaterial; }
};

class UPointLightComponent : public ULightComponent
{
	AW_CLASS(UPointLightComponent, ULightComponent)

public:
	float AttenuationRadius = 1000.0f;
	float LightFalloffExponent = 8.0f;

	void SetAttenuationRadius(float NewRadius) { AttenuationRadius = NewRadius; }
	void SetLightFalloffExponent(float NewExponent) { LightFalloffExponent = NewExponent; }
};

// The base of light actors: it owns one light component, "LightComponent0", of the class that
// GetLightComponentClass names (a derived light chooses its kind there), which is the root.
class ALight : public AActor
{
	AW_CLASS(ALight, AActor)

public:
	void PostInitProperties() override;
	ULightComponent* GetLightComponent() const { return LightComponent.Get(); }

protected:
	virtual UClass* GetLightComponentClass() const { return ULightComponent::StaticClass(); }

	TWeakObjectPtr<ULightComponent> LightComponent;
};
