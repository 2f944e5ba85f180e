/*
 * Creates the actor's light component from a virtually chosen class and makes it the root.
 */
#include "Engine/Framework/Light.h"

void ALight::PostInitProperties()
{
	Super::PostInitProperties();
	LightComponent = Cast<ULightComponent>(CreateComponent(GetLightComponentClass(), FName(TEXT("LightComponent0"))));
	if (ULightComponent* Light = LightComponent.Get())
	{
		SetRootComponent(Light);
	}
}
