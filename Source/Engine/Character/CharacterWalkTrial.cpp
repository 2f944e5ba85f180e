/*
 * Runs a walk in stages that each fill more of one report: parse the level text, spawn it into a
 * new world, request a move, then tick until the move ends. Failures before the world exists
 * return at once, while later ones fall through to the shared teardown at the end of Run. Describe
 * tests the report's flags in the same order and stops at the first stage that did not succeed,
 * printing Error as the reason.
 */
#include "Engine/Character/CharacterWalkTrial.h"

#include "Engine/Character/AIController.h"
#include "Engine/Character/Character.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavigationSystem.h"

namespace
{
	// Returns the first start the iterator reaches, so with duplicate tags the iteration order
	// decides; null when no start carries the tag.
	APlayerStart* FindStart(UWorld* World, FName Tag)
	{
		for (TActorIterator<APlayerStart> It(World); It; ++It)
		{
			if (It->PlayerStartTag == Tag)
			{
				return *It;
			}
		}
		return nullptr;
	}

	FString VectorText(const FVector& V)
	{
		return FString::Printf(TEXT("(%.1f, %.1f, %.1f)"), V.X, V.Y, V.Z);
	}
}

TArray<FString> FCharacterWalkReport::Describe(const FString& LevelName) const
{
	TArray<FString> Lines;
	// Also false when the level did load but a player start was missing, so Error explains either
	// case.
	if (!bLoaded)
	{
		Lines.Add(FString::Printf(TEXT("walk on %s: %s"), *LevelName, *Error));
		return Lines;
	}
	Lines.Add(FString::Printf(TEXT("walk on %s: %d nav polygons, from %s to %s"), *LevelName, Polygons, *VectorText(Start), *VectorText(Goal)));
	if (!bPathFound)
	{
		Lines.Add(FString::Printf(TEXT("  no path: %s"), *Error));
		return Lines;
	}
	Lines.Add(FString::Printf(TEXT("  path: %d points, %.1f units"), PathPoints.Num(), PathLength));
	for (int32 Index = 0; Index < PathPoints.Num(); ++Index)
	{
		Lines.Add(FString::Printf(TEXT("    %d %s"), Index, *VectorText(PathPoints[Index])));
	}
	Lines.Add(FString::Printf(TEXT("  %s after %.2f s, walked %.1f units, feet at %s"), bArrived ? TEXT("arrived") : TEXT("did not arrive"),
		Seconds, Walked, *VectorText(Final)));
	return Lines;
}

FCharacterWalkReport FCharacterWalkTrial::Run(UObject* Outer, const FString& LevelName, FName FromStartTag, FName ToStartTag, double MaxSeconds)
{
	FCharacterWalkReport Report;
	// The name is checked before it is used to look up a file.
	if (!Outer || !FLevelLoader::IsValidLevelName(LevelName))
	{
		Report.Error = TEXT("not a level name");
		return Report;
	}
	const FString File = FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName);
	FString Text;
	FLevelDesc Level;
	// The order matters: each test needs the result of the one before. Parse can write its own
	// message to Report.Error; a missing or unreadable file leaves it empty, which selects the
	// general text below.
	if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Report.Error))
	{
		if (Report.Error.IsEmpty())
		{
			Report.Error = TEXT("no such level");
		}
		return Report;
	}

	UWorld* World = NewObject<UWorld>(Outer, UWorld::StaticClass(), FName(*(FString(TEXT("WalkTrial_")) + LevelName)));
	World->SetGameInstance(Cast<UGameInstance>(Outer));
	FLevelLoader::SpawnActors(World, Level);
	World->BeginPlayOfActors();
	Report.bLoaded = true;
	Report.Polygons = UNavigationSystemV1::GetCurrent(World)->GetNumPolygons();

	APlayerStart* From = FindStart(World, FromStartTag);
	APlayerStart* To = FindStart(World, ToStartTag);
	if (!From || !To)
	{
		// The world exists by now, but clearing the flag makes Describe print the error instead of
		// a path. When both starts are missing, the message names the from tag.
		Report.bLoaded = false;
		Report.Error = FString::Printf(TEXT("no player start %s"), From ? *ToStartTag.ToString() : *FromStartTag.ToString());
	}
	else
	{
		ACharacter* Character = World->SpawnActor<ACharacter>(From->GetActorLocation(), From->GetActorRotation());
		AAIController* Controller = World->SpawnActor<AAIController>();
		Controller->Possess(Character);
		constexpr float Delta = 1.0f / 60.0f;
		// Settle on the floor first.
		for (int32 Frame = 0; Frame < 60 && !Character->GetCharacterMovement()->IsMovingOnGround(); ++Frame)
		{
			// At most 60 ticks, one simulated second; a character still in the air after that is
			// sent off anyway. These ticks are not added to Seconds or Walked.
			World->Tick(LEVELTICK_All, Delta);
		}
		// Read after settling, so the drop from the spawn point is not part of the walk.
		Report.Start = Character->GetNavAgentLocation();
		Report.Goal = To->GetActorLocation();
		TSharedPtr<FNavigationPath> Path;
		const FPathFollowingRequestResult Result =
			Controller->MoveTo(FAIMoveRequest(Report.Goal).SetAcceptanceRadius(0.5f).SetAllowPartialPath(false), &Path);
		if (Result.Code == EPathFollowingRequestResult::RequestSuccessful && Path)
		{
			Report.bPathFound = true;
			Report.PathLength = Path->GetLength();
			for (const FNavPathPoint& Point : Path->PathPoints)
			{
				Report.PathPoints.Add(Point.Location);
			}
			bool bDone = false;
			EPathFollowingResult::Type Outcome = EPathFollowingResult::Invalid;
			Controller->ReceiveMoveCompleted.AddLambda([&bDone, &Outcome](FAIRequestID, EPathFollowingResult::Type Code) {
				bDone = true;
				Outcome = Code;
			});
			FVector Last = Report.Start;
			// The cast truncates. 1/60 held as a float is slightly more than 1/60, so 30 s gives
			// 1799 frames.
			const int32 MaxFrames = int32(MaxSeconds / double(Delta));
			for (int32 Frame = 0; Frame < MaxFrames && !bDone; ++Frame)
			{
				World->Tick(LEVELTICK_All, Delta);
				const FVector Feet = Character->GetNavAgentLocation();
				// Sums the movement of the feet frame by frame, vertical part included, so the
				// total can differ from PathLength.
				Report.Walked += FVector::Dist(Feet, Last);
				Last = Feet;
				Report.Seconds += double(Delta);
			}
			// Running out of frames leaves bDone false, and a move that ended with another code
			// than Success does not count as arrived either.
			Report.bArrived = bDone && Outcome == EPathFollowingResult::Success;
		}
		else
		{
			// bPathFound stays false here, so Describe prints this text after "no path", even for
			// a character that was already at the goal.
			Report.Error = Result.Code == EPathFollowingRequestResult::AlreadyAtGoal ? TEXT("already there") : TEXT("the move was refused");
		}
		Report.Final = Character->GetNavAgentLocation();
	}
	World->EndPlayOfActors(EEndPlayReason::Quit);
	World->MarkAsGarbage();
	return Report;
}
