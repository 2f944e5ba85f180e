// The level's sky light and exponential height fog: actors placed in a level, each with its one
// component. Headless they hold the values a renderer would read (the light's colour and
// intensity, the fog's inscattering colour) so that the game can tint them and read them back.
//
// A level sets them with the actor entry's extra fields: a sky light's "Intensity" and
// "LightColor" ([r, g, b] or [r, g, b, a]), a fog's "FogInscatteringColor". Those are the placed
// values: re-initialising the sky light's components brings them back, and resetting the fog's
// component to its class defaults brings back the class's own colour.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/ActorComponent.h"

class USkyLightComponent : public USceneComponent
{
	AW_CLASS(USkyLightComponent, USceneComponent)

public:
	void SetLightColor(const FLinearColor& NewLightColor) { LightColor = NewLightColor; }
	void SetIntensity(float NewIntensity) { Intensity = NewIntensity; }
	const FLinearColor& GetLightColor() const { return LightColor; }
	float GetIntensity() const { return Intensity; }

	FLinearColor LightColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
	float Intensity = 1.0f;
};

class ASkyLight : public AActor
{
	AW_CLASS(ASkyLight, AActor)

public:
	void PostInitProperties() override;
	void ApplyLevelProperties(const FLevelActorProperties& Properties) override;

	USkyLightComponent* GetLightComponent() const { return LightComponent.Get(); }
	// Re-initialises the components: the light goes back to its placed colour and intensity.
	void ReregisterAllComponents();

private:
	TWeakObjectPtr<USkyLightComponent> LightComponent;
	FLinearColor PlacedColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
	float PlacedIntensity = 1.0f;
};

class UExponentialHeightFogComponent : public USceneComponent
{
	AW_CLASS(UExponentialHeightFogComponent, USceneComponent)

public:
	void SetFogInscatteringColor(const FLinearColor& Value) { FogInscatteringColor = Value; }
	// The component's properties go back to those of its class's default object.
	void ResetToClassDefaults();

	static constexpr FLinearColor DefaultInscatteringColor = FLinearColor(0.447f, 0.638f, 1.0f, 1.0f);
	FLinearColor FogInscatteringColor = DefaultInscatteringColor;
};

class AExponentialHeightFog : public AActor
{
	AW_CLASS(AExponentialHeightFog, AActor)

public:
	void PostInitProperties() override;
	void ApplyLevelProperties(const FLevelActorProperties& Properties) override;

	UExponentialHeightFogComponent* GetComponent() const { return Component.Get(); }

private:
	TWeakObjectPtr<UExponentialHeightFogComponent> Component;
};
