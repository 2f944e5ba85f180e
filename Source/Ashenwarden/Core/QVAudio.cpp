/*
 * Builds the music actor's two components in PostInitProperties, for instances but not for the
 * template, and attaches the audio component to the root.
 */
#include "Ashenwarden/Core/QVAudio.h"

AQVAudio::AQVAudio()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AQVAudio::PostInitProperties()
{
	Super::PostInitProperties();
	if (IsTemplate())
	{
		return;
	}
	USceneComponent* Root = CreateDefaultSubobject<UDefaultSceneRootComponent>(TEXT("DefaultSceneRoot"));
	UAudioComponent* Component = CreateDefaultSubobject<UAudioComponent>(TEXT("Audio"));
	if (Component && Root)
	{
		Component->SetupAttachment(Root);
	}
	AudioComponent = Component;
}
