/*
 * Takes a level name and two player-start tags from the arguments, lets the engine's walk trial
 * run between them and prints its report line by line.
 */
#include "Ashenwarden/Dev/Engine/WalkStageDemo.h"

#include <cstdio>

#include "Engine/Character/CharacterWalkTrial.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/World.h"

const TCHAR* const AwWalkStageDemo::WalkStageHelp =
	TEXT("Walks a character on a level between two player starts and prints its path (level, from tag, to tag)");

void AwWalkStageDemo::WalkStageCommand(const TArray<FString>& Args, UWorld* World)
{
	const FString LevelName = Args.Num() >= 1 ? Args[0] : FString(TEXT("stage_Forest"));
	const FName From(Args.Num() >= 2 ? *Args[1] : TEXT("Pre"));
	const FName To(Args.Num() >= 3 ? *Args[2] : TEXT("Next"));
	// The game instance is preferred as outer, then the world; without a world, null is passed.
	// The casts give both branches one type.
	UObject* Outer = World && World->GetGameInstance() ? static_cast<UObject*>(World->GetGameInstance()) : static_cast<UObject*>(World);
	const FCharacterWalkReport Report = FCharacterWalkTrial::Run(Outer, LevelName, From, To);
	for (const FString& Line : Report.Describe(LevelName))
	{
		std::printf("%s\n", *Line);
	}
}
