// A developer check of the character stack on a level: the level is loaded into a world of its own
// (beside the running one, which it leaves alone), a character is put at one player start and sent
// by an AI controller to another, and that world is ticked at 1/60 s until the move ends or the
// time runs out. The report gives the path, the time and where the character ended; the trial
// world is torn down before Run returns.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UObject;
class UWorld;

struct FCharacterWalkReport
{
	bool bLoaded = false;
	bool bPathFound = false;
	bool bArrived = false;
	FString Error;
	FVector Start = FVector::ZeroVector;
	FVector Goal = FVector::ZeroVector;
	FVector Final = FVector::ZeroVector;
	TArray<FVector> PathPoints;
	double PathLength = 0.0;
	// Simulated seconds walked, and the distance the feet covered.
	double Seconds = 0.0;
	double Walked = 0.0;
	int32 Polygons = 0;

	// Readable lines, for the console.
	TArray<FString> Describe(const FString& LevelName) const;
};

struct FCharacterWalkTrial
{
	// Outer: what the trial world belongs to while it lives (the game instance). The level name
	// follows the level loader's rules; the tags name player starts.
	static FCharacterWalkReport Run(UObject* Outer, const FString& LevelName, FName FromStartTag, FName ToStartTag, double MaxSeconds = 30.0);
};
