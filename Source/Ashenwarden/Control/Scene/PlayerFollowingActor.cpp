/*
 * Sets up an actor with a movable root and configurable attachment rules, and a point light with a
 * movable component. The light's setters use the pointer cached in PostInitProperties and do
 * nothing while it is null.
 */
#include "Ashenwarden/Control/Scene/PlayerFollowingActor.h"

void APlayerFollowingActor::PostInitProperties()
{
	Super::PostInitProperties();
	RootComp = CreateDefaultSubobject<USceneComponent>(FName(TEXT("RootComp")));
	if (RootComp)
	{
		// A root that is not movable could not follow anything at run time.
		RootComp->SetMobility(EComponentMobility::Movable);
		SetRootComponent(RootComp);
	}
}

FAttachmentTransformRules APlayerFollowingActor::GetAttachmentRules() const
{
	FAttachmentTransformRules Rules;
	Rules.LocationRule = LocationRule;
	Rules.RotationRule = RotationRule;
	Rules.ScaleRule = ScaleRule;
	return Rules;
}

void APlayerFollowingPointLight::PostInitProperties()
{
	Super::PostInitProperties();
	PointLightComponent = Cast<UPointLightComponent>(GetLightComponent());
	if (PointLightComponent)
	{
		PointLightComponent->SetMobility(EComponentMobility::Movable);
	}
}

void APlayerFollowingPointLight::PostLoad()
{
	Super::PostLoad();
	ULightComponent* Light = GetLightComponent();
	// Loaded data can replace the mobility set in PostInitProperties, so it is checked again here.
	// A static light is baked and cannot use a light function, so the material is dropped.
	if (Light && Light->Mobility == EComponentMobility::Static)
	{
		Light->SetLightFunctionMaterial(nullptr);
	}
}

void APlayerFollowingPointLight::SetRadius(float Radius)
{
	if (PointLightComponent)
	{
		PointLightComponent->SetAttenuationRadius(Radius);
	}
}

void APlayerFollowingPointLight::SetLightFalloffExponent(float Exponent)
{
	if (PointLightComponent)
	{
		PointLightComponent->SetLightFalloffExponent(Exponent);
	}
}
