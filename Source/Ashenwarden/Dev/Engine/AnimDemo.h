// A montage played for show: the developer console's way to see the asset loader and the
// animation clock at work in a running game.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwAnimDemo
{
	// Loads the montage asynchronously (it completes in a later frame's asset-load phase), plays it
	// at the rate on an actor of its own in the world, and reports the load, every notify with the
	// time since the request and the montage position, and the end; the actor goes with the
	// montage. False (with a report) without a world or a path; a path that gives no montage is
	// reported when the load completes.
	bool PlayMontageAsync(UWorld* World, const FString& Path, float Rate, TFunction<void(const FString& Line)> Report);

	// The console's form: [path] [rate] (the hero's attack at 1 without them), on the running world.
	extern const TCHAR* const PlayMontageHelp;
	void PlayMontageCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);
}
