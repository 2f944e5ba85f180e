// A developer check of the battle AI controller: on the forest stage (a world of its own) a
// character is possessed by an AQVAIController, sent to the far player start with MoveToTarget,
// asked again for the same spot (the debounce keeps the running move) and walked at 1/60 s until it
// arrives; then a point off the navigation is tried (the straight retry starts the failure clock).
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwQVAIDemo
{
	inline const TCHAR* const AiMoveHelp = TEXT("Possesses a character with the battle AI controller on stage_Forest and moves it (no arguments)");
	void AiMoveCommand(const TArray<FString>& Args, UWorld* World);
}
