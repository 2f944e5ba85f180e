// The battle game mode: how a run ends (the dungeon leave and its answer) and the occupation war.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleGameModeHost.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/Service_AnalyticsMgr.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonValue.h"

namespace
{
	void CheckLimitedTimeProduct(ELimitedTimeProductKind Kind, int32 StageID)
	{
		if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			PlayerData->LimitedTimeProduct_CheckAfterEnable(Kind, StageID);
		}
	}
}

void ABattleGameMode::SendDungeonLeave(int32 StageID, int32 Victory, const FBigInteger& TotalDamage)
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (StageID == 0 || !Tables || !Tables->StageTable_FindOrAdd(StageID))
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Battle mode: no leave for stage %d, which has no stage row"), StageID);
		return;
	}
	SetBattleGameState(EBattleGameState::ResWait);
	++LeaveCount_;
	LeaveRunSerial_ = RunSerial_;
	LastLeaveDamage_ = TotalDamage;
	UE_LOG(LogAshenwarden, Display, TEXT("Battle mode: leave of stage %d sent (victory %d, total %s)"), StageID, Victory,
		*TotalDamage.ToString());
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		Server->send_DungeonLeave(StageID, Victory, TotalDamage, FServerResponseDelegate::CreateUObject(this, &ABattleGameMode::resp_DungeonLeave));
	}
	if (Victory != 1)
	{
		return;
	}
	switch (GetGameMode())
	{
	case EGameMode::OccupationWar:
		UService_AnalyticsMgr::Stage_Clear(StageID);
		CheckLimitedTimeProduct(ELimitedTimeProductKind::StoryStage, StageID);
		CheckLimitedTimeProduct(ELimitedTimeProductKind::Free, StageID);
		break;
	case EGameMode::Raid:
		CheckLimitedTimeProduct(ELimitedTimeProductKind::RaidStage, StageID);
		break;
	case EGameMode::Defence:
		CheckLimitedTimeProduct(ELimitedTimeProductKind::DefenceStage, StageID);
		break;
	default:
		break;
	}
}

void ABattleGameMode::resp_DungeonLeave(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	LastLeaveResult_ = Result;
	if (Result == 0 && !Answer)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Battle mode: the leave was answered without an answer; the run waits"));
		return;
	}
	if (Result != 0)
	{
		// Mends a refused leave leaving the game waiting for good: a refusal is the server's last word
		// (a failed send is resent by the request layer and never reaches here), and the request layer
		// has shown it. The run ends as lost, and the story goes on from the stage last played.
		UE_LOG(LogAshenwarden, Warning, TEXT("Battle mode: the leave of stage %d was refused (%d); the run ends and the story goes on"),
			CurrentRowID(), Result);
		LastLeaveAnswer_ = EBattleGameState::Defeat;
		++LeaveAnswerCount_;
		if (LeaveRunSerial_ != RunSerial_)
		{
			return;
		}
		SetBattleGameState(EBattleGameState::Defeat);
		RefusedRunSerial_ = RunSerial_;
		if (UWorld* World = GetWorld())
		{
			World->GetTimerManager().SetTimer(RefusalReturnHandle_, this, &ABattleGameMode::ReturnToStoryAfterRefusal, RefusedLeaveReturnSeconds, false);
		}
		else
		{
			ReturnToStoryAfterRefusal();
		}
		return;
	}
	// Only a number "victory" of 1 is a won run.
	double VictoryNumber = 0.0;
	const bool bVictory = Answer->HasTypedField(TEXT("victory"), EJson::Number) && Answer->TryGetNumberField(TEXT("victory"), VictoryNumber)
		&& int64(VictoryNumber) == 1;
	FString DamageText;
	if (Answer->HasTypedField(TEXT("total_damage"), EJson::String) && Answer->TryGetStringField(TEXT("total_damage"), DamageText))
	{
		FBigInteger Damage;
		if (FBigInteger::TryParse(DamageText.View(), Damage))
		{
			TotalDamage_ = Damage;
		}
		else
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Battle mode: the leave's total damage is no decimal number (%d characters); kept %s"),
				DamageText.Len(), *TotalDamage_.ToString());
		}
	}
	LastLeaveAnswer_ = bVictory ? EBattleGameState::Victory : EBattleGameState::Defeat;
	++LeaveAnswerCount_;
	// Mends a run left waiting for good: the answer of a leave whose run is over (the previous
	// result's follow-up started the next run before this answer came) does not decide the next run.
	if (LeaveRunSerial_ != RunSerial_)
	{
		UE_LOG(LogAshenwarden, Display, TEXT("Battle mode: the %s answer of an earlier run's leave; stage %d plays on"),
			*EnumToString(LastLeaveAnswer_), CurrentRowID());
		return;
	}
	SetBattleGameState(LastLeaveAnswer_);
}

void ABattleGameMode::ReturnToStoryAfterRefusal()
{
	// A run started since (the player entered another stage) is left to play.
	if (RefusedRunSerial_ != RunSerial_)
	{
		return;
	}
	const FGameData* Record = UClientDataManager::GetGameData();
	MoveToStage(Record ? Record->ContentInfo_.LastPlayStageID : 0, false);
}

void ABattleGameMode::ExitGame()
{
	if (const int32 StageID = CurrentRowID())
	{
		SendDungeonLeave(StageID, 0, FBigInteger(0));
	}
}

void ABattleGameMode::OccupationWar_OnUpdateGameState()
{
	switch (GameState_)
	{
	case EBattleGameState::Playing:
	{
		// Mends a second defeat report: a hero death and the end of the time in the same frame sent
		// two leaves, and an answer that came at once left the queue free to send the second, which
		// the server refused. One defeat report per run.
		const AQVCharacter* Hero = GetPlayerCharacter();
		if (Hero && Hero->GetState() == ECharState::CS_Death && !Hero->EndCharacter_)
		{
			OccupationWar_SendLeave(0);
		}
		if (GameState_ == EBattleGameState::Playing && PlayTimeLimit_ < PlayTime_)
		{
			OccupationWar_SendLeave(0);
		}
		break;
	}
	case EBattleGameState::Defeat:
	case EBattleGameState::Victory:
		SetBattleGameState(EBattleGameState::End);
		break;
	case EBattleGameState::AutoNext:
		if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			PlayerData->AutoOccupation();
		}
		break;
	default:
		break;
	}
}

void ABattleGameMode::OccupationWar_OnCharacterDeath(AQVCharacter* Character)
{
	if (!Character)
	{
		return;
	}
	if (Character == GetPlayerCharacter())
	{
		if (GameState_ == EBattleGameState::Playing)
		{
			OccupationWar_SendLeave(0);
		}
		return;
	}
	++OccupationKillCount_;
	GetBattleModeHost().BossInfo_OccupationWarEnemyDeath(OccupationKillCount_);
	if (GameState_ == EBattleGameState::Playing && OccupationKillCount_ >= OccupationGoalCount_)
	{
		OccupationWar_SendLeave(1);
	}
}

void ABattleGameMode::OccupationWar_SendLeave(int32 Victory)
{
	const int32 Run = RunSerial_;
	SendDungeonLeave(CurrentRowID(), Victory, FBigInteger(OccupationKillCount_));
	// Mends the next run left waiting for good: a leave answered at once may have started it already.
	if (RunSerial_ == Run)
	{
		SetBattleGameState(EBattleGameState::ResWait);
	}
}
