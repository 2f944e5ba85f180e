// AQVAudio: the actor whose audio component plays the background music. The game instance owns
// one (see UQVGameInstance::BGM_Play) and spawns it in the current world when first needed.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/Sound.h"

class AQVAudio : public AActor
{
	AW_CLASS(AQVAudio, AActor)

public:
	AQVAudio();
	void PostInitProperties() override;

	// The default subobject "Audio", attached to the root component.
	TObjectPtr<UAudioComponent> AudioComponent;
	// Never set or read.
	TObjectPtr<AActor> AudioActor;
};
