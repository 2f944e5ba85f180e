/*
 * Runs one scripted move of a possessed character from the "Pre" start to the "Next" start of a
 * level and prints what the controller answers. The level is loaded into a separate world, which
 * is ticked by hand inside the call, so the command returns only when the trial is over. The order
 * matters: possess, let the character settle, listen for completion, ask for the move, ask again
 * nearby, walk, then try an unreachable point. The later requests rely on the state the earlier
 * ones left in the same controller.
 */
#include "Ashenwarden/Dev/Character/QVAIControllerDemo.h"

#include <cstdio>

#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/World.h"

namespace
{
	FString VectorText(const FVector& V)
	{
		return FString::Printf(TEXT("(%.1f, %.1f, %.1f)"), V.X, V.Y, V.Z);
	}

	// Any code other than the two named ones reads as Failed.
	const TCHAR* CodeText(EPathFollowingRequestResult::Type Code)
	{
		return Code == EPathFollowingRequestResult::RequestSuccessful ? TEXT("RequestSuccessful")
			: Code == EPathFollowingRequestResult::AlreadyAtGoal	   ? TEXT("AlreadyAtGoal")
																	   : TEXT("Failed");
	}
}

void AwQVAIDemo::AiMoveCommand(const TArray<FString>& Args, UWorld* RunningWorld)
{
	const FString LevelName(TEXT("stage_Forest"));
	const FString File = FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName);
	FString Text, Error;
	FLevelDesc Level;
	if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
	{
		std::printf("ai move: %s does not load %s\n", *LevelName, *Error);
		return;
	}
	UObject* Outer = RunningWorld && RunningWorld->GetGameInstance() ? static_cast<UObject*>(RunningWorld->GetGameInstance())
																	 : static_cast<UObject*>(RunningWorld);
	UWorld* World = NewObject<UWorld>(Outer, UWorld::StaticClass(), FName(TEXT("AiMoveTrial")));
	// When the outer is the running world or null, the cast gives null and the trial world has no
	// game instance.
	World->SetGameInstance(Cast<UGameInstance>(Outer));
	FLevelLoader::SpawnActors(World, Level);
	World->BeginPlayOfActors();
	APlayerStart* From = nullptr;
	APlayerStart* To = nullptr;
	// Both tags are needed. If several starts carry the same tag, the last one visited is used.
	for (TActorIterator<APlayerStart> It(World); It; ++It)
	{
		From = It->PlayerStartTag == FName(TEXT("Pre")) ? *It : From;
		To = It->PlayerStartTag == FName(TEXT("Next")) ? *It : To;
	}
	if (From && To)
	{
		AQVCharacter* Character = World->SpawnActor<AQVCharacter>(From->GetActorLocation(), From->GetActorRotation());
		AQVAIController* Controller = World->SpawnActor<AQVAIController>();
		Controller->Possess(Character);
		std::printf("ai move: %s possessed by %s, ticking %s\n", *Character->GetName(), *Controller->GetName(),
			Controller->IsActorTickEnabled() ? TEXT("on") : TEXT("off"));
		constexpr float Delta = 1.0f / 60.0f;
		// Half a second of ticks lets the character settle before its first move.
		for (int32 Frame = 0; Frame < 30; ++Frame)
		{
			World->Tick(LEVELTICK_All, Delta);
		}
		bool bDone = false;
		// Bound before the move is asked for, so a completion during the request itself is not
		// missed. The lambda refers to the local bDone, which has to live as long as the
		// controller can still report.
		Controller->ReceiveMoveCompleted.AddLambda([&bDone](FAIRequestID, EPathFollowingResult::Type) { bDone = true; });
		const FVector Goal = To->GetActorLocation();
		std::printf("ai move: MoveToTarget %s -> %s\n", *VectorText(Goal), CodeText(Controller->MoveToTarget(Goal)));
		// The id is kept so that the second request can be compared with it: an equal id means the
		// first move is still running.
		const FAIRequestID Running = Controller->GetCurrentMoveRequestID();
		const EPathFollowingRequestResult::Type Again = Controller->MoveToTarget(Goal + FVector(5.0, 0.0, 0.0));
		std::printf("ai move: again 5 units off -> %s, same move %s\n", CodeText(Again),
			Controller->GetCurrentMoveRequestID() == Running ? TEXT("yes") : TEXT("no"));
		double Seconds = 0.0;
		// Gives up after 1800 frames, 30 simulated seconds.
		for (int32 Frame = 0; Frame < 60 * 30 && !bDone; ++Frame)
		{
			World->Tick(LEVELTICK_All, Delta);
			Seconds += Delta;
		}
		std::printf("ai move: %s after %.2f s at %s\n", bDone ? TEXT("arrived") : TEXT("did not arrive"), Seconds,
			*VectorText(Character->GetActorLocation()));
		const FVector OffNav(0.0, 0.0, -5000.0);
		const EPathFollowingRequestResult::Type OffCode = Controller->MoveToTarget(OffNav);
		std::printf("ai move: off the navigation -> %s, failing moves since %s\n", CodeText(OffCode),
			Controller->IsMoveFailed() ? *FString::Printf(TEXT("%.2f s"), Controller->GetMoveFailedTime()) : TEXT("never"));
		Controller->UnPossess();
		std::printf("ai move: unpossessed, ticking %s\n", Controller->IsActorTickEnabled() ? TEXT("on") : TEXT("off"));
	}
	else
	{
		std::printf("ai move: %s has no Pre and Next starts\n", *LevelName);
	}
	// Runs with or without the two starts, so the world is ended on both paths.
	World->EndPlayOfActors(EEndPlayReason::Quit);
	World->MarkAsGarbage();
}
