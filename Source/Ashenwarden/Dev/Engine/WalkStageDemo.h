// qv.Dev.WalkStage: the engine's walk trial from the console. A level is loaded into a world of its
// own, a character walks from one player start to another and the report (path, time, where it
// ended) is printed.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwWalkStageDemo
{
	// [level [from-tag [to-tag]]]: by default stage_Forest from "Pre" to "Next".
	extern const TCHAR* const WalkStageHelp;
	void WalkStageCommand(const TArray<FString>& Args, UWorld* World);
}
