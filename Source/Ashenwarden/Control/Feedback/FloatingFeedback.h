// The battle's world feedback as a whole: the pooled classes the spawn object hands out for it, and
// the dump of what is shown (control.dump).
#pragma once

#include "Engine/Core/CoreMinimal.h"

class AQVSpawnObject;
class UWorld;

namespace FloatingFeedback
{
	// The feedback classes of the content, by asset path.
	extern const TCHAR* const DamageTextClassPath;
	extern const TCHAR* const StatusTextClassPath;
	extern const TCHAR* const LevelUpClassPath;

	// Gives a spawn object the content's damage text, status text and level-up classes where it has
	// none yet (a class that does not load stays unset, with the loader's warning).
	void FillSpawnObjectClasses(AQVSpawnObject* SpawnObject);

	// Lines of the dump: live texts by kind, bars and level-up floaters of the world, then the counts
	// since the start of the run.
	TArray<FString> Dump(const UWorld* World);
	void ConsoleDump(const TArray<FString>& Args, UWorld* World);
}
