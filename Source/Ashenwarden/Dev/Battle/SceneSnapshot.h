// scene.snapshot <file.png>: the battle world from above, painted into a PNG. It shows the level's
// collision shapes (grey), the monster spawn zones (dashed green rings of their spawn range), the
// hero (blue), the other characters by team (the hero's team green, every other team its own warm
// colour) with their health bars, drops (yellow), projectiles (orange), gimmick areas (purple) and
// the camera's view on the ground (a dashed outline from the camera's point), with a scale bar
// and a legend. The picture is fitted to what moves and the camera, not to the whole level.
// Hidden actors (pooled ones waiting in their pool) are left out.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class FSceneDrawing;
class UWorld;

namespace AwSceneSnapshot
{
	using FPrint = TFunction<void(const FString& Line)>;

	constexpr int32 ImageSize = 1024;

	struct FCounts
	{
		int32 LevelShapes = 0;
		int32 SpawnZones = 0;
		int32 Heroes = 0;
		int32 Characters = 0;
		int32 Drops = 0;
		int32 Projectiles = 0;
		int32 Gimmicks = 0;
		bool bCamera = false;
	};

	// Lists the world's things into the drawing; what was found.
	FCounts Collect(UWorld* World, FSceneDrawing& Out);

	// The command: writes the PNG and prints what it holds; false (with the reason) when it cannot.
	bool Snapshot(UWorld* World, const TArray<FString>& Args, const FPrint& Print, const FPrint& PrintError);

	// Registers "scene.snapshot" (once).
	void Register();
}
