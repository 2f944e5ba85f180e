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

	// Instances made when a class joins the spawn object's shared pool; past them the oldest shown
	// text is taken back.
	constexpr int32 DamageTextPoolSize = 40;
	constexpr int32 StatusTextPoolSize = 10;
	constexpr int32 LevelUpPoolSize = 2;

	// Gives a spawn object the content's damage text, status text and level-up classes where it has
	// none yet (a class that does not load stays unset, with the loader's warning)
	// and adds them to its shared pool.
	void FillSpawnObjectClasses(AQVSpawnObject* SpawnObject);

	// Lines of the dump: live texts by kind, bars and level-up floaters of the world, then the counts
	// since the start of the run.
	TArray<FString> Dump(const UWorld* World);
	void ConsoleDump(const TArray<FString>& Args, UWorld* World);
}
