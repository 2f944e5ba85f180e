/*
 * Creates the one component of each sky light and fog actor and fills it from the level entry. The
 * sky light keeps its placed values in the actor and pushes them to the component, so later tints
 * can be undone; the fog writes straight to its component and has only the class default to return
 * to.
 */
#include "Engine/Framework/SkyLightAndFog.h"

namespace
{
	bool ReadColor(const FLevelActorProperties& Properties, const TCHAR* Key, FLinearColor& Out)
	{
		const TArray<double>* Values = Properties.FindNumbers(Key);
		// Any other count leaves Out unchanged, so callers keep their earlier colour. Three
		// numbers get alpha 1: [0.5, 0, 0] becomes (0.5, 0, 0, 1).
		if (!Values || (Values->Num() != 3 && Values->Num() != 4))
		{
			return false;
		}
		Out = FLinearColor(float((*Values)[0]), float((*Values)[1]), float((*Values)[2]), Values->Num() == 4 ? float((*Values)[3]) : 1.0f);
		return true;
	}
}

void ASkyLight::PostInitProperties()
{
	Super::PostInitProperties();
	// Templates get no component, and a live one is kept if this runs again.
	if (!IsTemplate() && !LightComponent.IsValid())
	{
		LightComponent = CreateDefaultSubobject<USkyLightComponent>(TEXT("SkyLightComponent"));
		SetRootComponent(LightComponent.Get());
	}
}

void ASkyLight::ApplyLevelProperties(const FLevelActorProperties& Properties)
{
	ReadColor(Properties, TEXT("LightColor"), PlacedColor);
	if (const TArray<double>* Values = Properties.FindNumbers(TEXT("Intensity")); Values && Values->Num() == 1)
	{
		PlacedIntensity = float((*Values)[0]);
	}
	// The fields above only changed the actor; this call brings them to the component.
	ReregisterAllComponents();
}

void ASkyLight::ReregisterAllComponents()
{
	if (USkyLightComponent* Light = LightComponent.Get())
	{
		Light->SetLightColor(PlacedColor);
		Light->SetIntensity(PlacedIntensity);
	}
}

void UExponentialHeightFogComponent::ResetToClassDefaults()
{
	const UExponentialHeightFogComponent* Defaults = Cast<UExponentialHeightFogComponent>(GetClass()->GetDefaultObject());
	// The constant is used only when the default object is not of this component type.
	FogInscatteringColor = Defaults ? Defaults->FogInscatteringColor : DefaultInscatteringColor;
}

void AExponentialHeightFog::PostInitProperties()
{
	Super::PostInitProperties();
	if (!IsTemplate() && !Component.IsValid())
	{
		Component = CreateDefaultSubobject<UExponentialHeightFogComponent>(TEXT("HeightFogComponent"));
		SetRootComponent(Component.Get());
	}
}

void AExponentialHeightFog::ApplyLevelProperties(const FLevelActorProperties& Properties)
{
	if (UExponentialHeightFogComponent* Fog = Component.Get())
	{
		ReadColor(Properties, TEXT("FogInscatteringColor"), Fog->FogInscatteringColor);
	}
}
