// The scene effects of a battle as the control dump shows them: corpse fragments, see-through
// fading and the material parameter collection values.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace SceneFeedback
{
	// Lines of control.dump: what lives in the world now, then the counts since the start of the run.
	TArray<FString> Dump(const UWorld* World);
}
