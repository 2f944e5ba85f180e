/*
 * Drives the running engine itself through a battle stage, rather than a world of its own. The
 * command lets a pending login finish, enters the stage's level if no battle mode is active, plays
 * for the given time, sends a leave of the stage and waits for its answer. Time advances through
 * RunFrames, and any such call may replace the world, so world and mode are looked up again or
 * held weakly across it.
 */
#include "Ashenwarden/Dev/Battle/BattleGameModeDemo.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/World.h"

const TCHAR* const AwBattleModeDemo::BattleModeHelp = TEXT(
	"qv.Dev.BattleMode [seconds, 6] [victory 0/1, 1]: enters the current stage's level when needed, plays, prints the battle mode's "
	"state, sends a leave of the stage and prints the result");

namespace
{
	constexpr float FrameSeconds = 1.0f / 60.0f;

	// Null without a world and also when the world runs another kind of game mode, so a null
	// result means that a battle level has yet to be entered.
	ABattleGameMode* RunningMode(FEngineLoop& Loop)
	{
		UWorld* World = Loop.GetWorld();
		return World ? World->GetAuthGameMode<ABattleGameMode>() : nullptr;
	}

	// Joins the states the mode has been through, oldest to newest as the history lists them, in
	// the form "A > B > C".
	FString History(const ABattleGameMode& Mode)
	{
		FString Text;
		for (EBattleGameState State : Mode.GetStateHistory())
		{
			Text += (Text.IsEmpty() ? TEXT("") : TEXT(" > ")) + EnumToString(State);
		}
		return Text.IsEmpty() ? FString(TEXT("(none)")) : Text;
	}
}

void AwBattleModeDemo::BattleModeCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report)
{
	FEngineLoop* Loop = FEngineLoop::Get();
	if (!Loop || !Loop->GetWorld())
	{
		Report(TEXT("no engine is running"));
		return;
	}
	const float Seconds = Args.Num() >= 1 && Args[0].IsNumeric() ? FMath::Clamp(FCString::Atof(*Args[0]), 0.0f, 600.0f) : 6.0f;
	// Anything other than exactly "0" counts as a victory, a missing argument included.
	const int32 Victory = Args.Num() >= 2 && Args[1] == TEXT("0") ? 0 : 1;

	// The login goes first: its record names the stage, and the leave needs the server's login.
	int32 LoginFrames = 0;
	// Ends at once when no login mode runs. Otherwise it waits up to 3600 frames, 60 simulated
	// seconds, and looks the mode up anew each time because the login may change the level.
	for (; LoginFrames < 3600; ++LoginFrames)
	{
		const ALoginGameMode* Login = Loop->GetWorld() ? Loop->GetWorld()->GetAuthGameMode<ALoginGameMode>() : nullptr;
		if (!Login || Login->GetLoginModeSate() >= ELoginModeState::UserDataSetting)
		{
			break;
		}
		Loop->RunFrames(1, FrameSeconds);
	}
	if (LoginFrames > 0)
	{
		Report(FString::Printf(TEXT("the login ran %d frames first"), LoginFrames));
	}
	if (!RunningMode(*Loop))
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		const FGameData* Record = UClientDataManager::GetGameData();
		// The client's current stage wins if it is set, then the last stage played from the game
		// record, then 101 when there is no record either.
		int32 StageID = Client && Client->CurStageID_ != 0 ? Client->CurStageID_ : (Record ? Record->ContentInfo_.LastPlayStageID : 101);
		UTableManager* Tables = UTableManager::_Instance.Get();
		const FStageRow* Row = Tables ? Tables->StageTable_FindOrAdd(StageID) : nullptr;
		if (!Row)
		{
			Report(FString::Printf(TEXT("stage %d has no stage row: no battle level to enter"), StageID));
			return;
		}
		Report(FString::Printf(TEXT("%s runs %s: entering stage %d's level %s"), *Loop->GetWorld()->GetName(),
			Loop->GetWorld()->GetAuthGameMode() ? *Loop->GetWorld()->GetAuthGameMode()->GetClass()->GetName() : TEXT("no game mode"), StageID,
			*Row->LevelName.ToString()));
		// OpenLevel only requests the travel; the frame run after it carries the change out, so
		// the mode is fetched after that.
		UGameplayStatics::OpenLevel(Loop->GetWorld(), Row->LevelName, true, FString());
		Loop->RunFrames(1, FrameSeconds);
	}
	ABattleGameMode* Mode = RunningMode(*Loop);
	if (!Mode)
	{
		Report(FString::Printf(TEXT("level %s runs no battle mode (%s)"), Loop->GetWorld() ? *Loop->GetWorld()->GetName() : TEXT("none"),
			*Loop->GetLastTravelError()));
		return;
	}
	// The level can change while frames run, which destroys the mode. The weak pointer shows this,
	// and it is checked after each stretch of frames before it is used.
	TWeakObjectPtr<ABattleGameMode> Weak(Mode);
	Report(FString::Printf(TEXT("level %s, mode %s: %s"), *Loop->GetWorld()->GetName(), *Mode->GetClass()->GetName(), *Mode->Describe()));
	Loop->RunFrames(int32(Seconds / FrameSeconds + 0.5f), FrameSeconds);
	if (!Weak.IsValid())
	{
		Report(FString::Printf(TEXT("the level changed while playing: now %s"), Loop->GetWorld() ? *Loop->GetWorld()->GetName() : TEXT("none")));
		return;
	}
	Report(FString::Printf(TEXT("after %.1f s: %s; states %s"), double(Seconds), *Weak->Describe(), *History(*Weak)));

	const FStageRow* Row = GetBattleStageServices().GetStageRow();
	const int32 StageID = Row ? Row->ID : 0;
	// Both values are read before sending, since the leave and its answer are recognised by
	// comparing with them. An unchanged count means that the mode sent nothing.
	const int32 LeavesBefore = Weak->GetLeaveCount();
	const EBattleGameState AnswerBefore = Weak->GetLastLeaveAnswer();
	// The damage is a sample figure that makes the total in the answer recognisable: 12345 for a
	// victory, 0 for a defeat.
	Weak->SendDungeonLeave(StageID, Victory, FBigInteger(Victory ? 12345 : 0));
	if (Weak->GetLeaveCount() == LeavesBefore)
	{
		Report(FString::Printf(TEXT("no leave sent for stage %d"), StageID));
		return;
	}
	Report(FString::Printf(TEXT("leave of stage %d sent (victory %d): %s"), StageID, Victory, *EnumToString(Weak->GetBattleGameState())));
	// The answer comes back through the request queue within a few frames.
	for (int32 Frame = 0; Frame < 600 && Weak.IsValid() && Weak->GetLastLeaveAnswer() == AnswerBefore; ++Frame)
	{
		Loop->RunFrames(1, FrameSeconds);
	}
	if (!Weak.IsValid())
	{
		Report(TEXT("the level changed while waiting for the answer"));
		return;
	}
	const bool bAnswered = Weak->GetLastLeaveAnswer() != AnswerBefore;
	Report(FString::Printf(TEXT("answer: %s (total damage %s); mode now %s; states %s"),
		bAnswered ? *EnumToString(Weak->GetLastLeaveAnswer()) : TEXT("none yet"), *Weak->GetTotalDamage().ToString(),
		*EnumToString(Weak->GetBattleGameState()), *History(*Weak)));
}
