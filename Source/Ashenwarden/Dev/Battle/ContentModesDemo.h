// qv.Dev.Content: enters a content stage through the server's dungeon enter and plays its run in
// the content mode to the dungeon leave, the answer and the follow-up, one report line per step.
#pragma once

#include "Engine/Core/CoreMinimal.h"

#include "Ashenwarden/Battle/BattleGameMode.h"

namespace AwContentModesDemo
{
	// What one content run came to.
	struct FContentRunResult
	{
		int32 StageID = 0;
		// The content mode's class when it opened, else empty.
		FString ModeClass;
		int32 Leaves = 0;
		// Victory or Defeat as answered; Waiting when no answer came.
		EBattleGameState Answer = EBattleGameState::Waiting;
		TArray<EBattleGameState> States;
		// Where the player is after the answer's follow-up.
		FString FollowUpLevel;
		int32 FollowUpStage = 0;
		// What the leave claimed, and the result code its answer came with (not 0: refused).
		FBigInteger Claimed;
		int32 LeaveResult = 0;
	};

	extern const TCHAR* const ContentHelp;
	// Runs one content ("raid", "gold", ...) for at most Seconds of play (0: its time limit + 30).
	// With a Claim, the run's leave is sent with it as soon as the run plays.
	FContentRunResult RunContent(const FString& Name, float Seconds, const TFunction<void(const FString& Line)>& Report, const FBigInteger* Claim = nullptr);
	void ContentCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);

	// qv.Dev.Reach: plays runs of the gold dungeon or the world boss and holds each run's claim
	// beside the reach the offline server holds it to ("past": each claims one more than it).
	extern const TCHAR* const ReachHelp;
	void ReachCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);
}
