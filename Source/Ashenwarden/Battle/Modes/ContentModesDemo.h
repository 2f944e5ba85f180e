// qv.Dev.Content: enters a content stage through the server's dungeon enter and plays its run in
// the content mode to the dungeon leave, the answer and the follow-up, one report line per step.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwContentModesDemo
{
	extern const TCHAR* const ContentHelp;
	void ContentCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);
}
