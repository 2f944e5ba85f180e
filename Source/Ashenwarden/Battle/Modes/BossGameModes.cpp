// The raid, treasure and awaken modes: one boss to kill before the time runs out.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleGameModeHost.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/QVAutoGrowUp.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/StagesTable.h"

namespace
{
	AQVCharacter* SpawnStageBoss()
	{
		const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		return Stages ? Stages->BossSpawn(FTransform::Identity) : nullptr;
	}

	bool IsAutoGrowUp()
	{
		const UQVAutoGrowUp* GrowUp = UQVAutoGrowUp::_Instance.Get();
		return GrowUp && GrowUp->IsAutoGrowUp();
	}

	// The automatic growth simulation goes back to the story stage it came from.
	void ReturnToLastStoryStage()
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get(); Stages && Record)
		{
			Stages->SetStage(Record->ContentInfo_.LastPlayStageID, false);
		}
	}

	void StandHero(ABattleGameMode& Mode)
	{
		if (AQVCharacter* Hero = Mode.GetPlayerCharacter())
		{
			Hero->SetStateStand();
		}
	}

	// The automation's next run; when it cannot start (no ticket, the last stage), the repeat ends
	// and the player goes back to the story stage, instead of asking again every frame.
	void NextRun(ABattleGameMode& Mode, bool (UBattleStageManager::*Next)())
	{
		StandHero(Mode);
		UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		const bool bStarted = Stages && (Stages->*Next)();
		Mode.SetBattleGameState(bStarted ? EBattleGameState::ResWait : EBattleGameState::End);
		if (!bStarted)
		{
			ReturnToLastStoryStage();
		}
	}

	void WarnNoBoss(const ABattleGameMode& Mode)
	{
		UE_LOG(LogAshenwarden, Error, TEXT("%s: stage %d spawned no boss (boss id %d); the run is abandoned"), *Mode.GetClass()->GetName(),
			AwContentMode::CurrentStageID(), AwContentMode::BossMonsterID());
	}

	// A boss mode's stage start: the last boss forgotten, the stage's boss spawned (it registers
	// itself through the character create), and an error when none came.
	void StartBossStage(const ABattleGameMode& Mode, TWeakObjectPtr<AQVCharacter>& Boss, bool& bBossRegistered)
	{
		Boss.Reset();
		bBossRegistered = false;
		SpawnStageBoss();
		if (!Boss.IsValid())
		{
			WarnNoBoss(Mode);
		}
	}

	// A boss mode's new character: the hero's death is watched, the first boss is kept.
	void OnBossModeCharacterCreate(ABattleGameMode& Mode, TWeakObjectPtr<AQVCharacter>& Boss, bool& bBossRegistered, AQVCharacter* Character)
	{
		if (AwContentMode::IsPlayerHero(Character))
		{
			AwContentMode::WatchDeath(Mode, Character);
		}
		bBossRegistered = AwContentMode::RegisterBoss(Boss, Character) || bBossRegistered;
	}
}

// ---- Raid and treasure ----------------------------------------------------------------------------

void ASubjugationGameModeBase::OnHUDWidgetCreate(UUserWidget* Widget) { AwContentMode::ShowBoss(BossCharacter_.Get()); }

void ASubjugationGameModeBase::OnUpdate_InitStageInfo()
{
	Super::OnUpdate_InitStageInfo();
	StartBossStage(*this, BossCharacter_, bBossRegistered_);
}

void ASubjugationGameModeBase::OnCharacterCreate(AQVCharacter* Character) { OnBossModeCharacterCreate(*this, BossCharacter_, bBossRegistered_, Character); }

void ASubjugationGameModeBase::ExitGame()
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->SetAutoSubjugation(false);
	}
	Super::ExitGame();
}

void ASubjugationGameModeBase::OnUpdateGameState()
{
	const int32 StageID = AwContentMode::CurrentStageID();
	AQVCharacter* Hero = GetPlayerCharacter();
	AQVCharacter* Boss = BossCharacter_.Get();
	switch (GameState_)
	{
	case EBattleGameState::Playing:
		// Mends a victory the server never heard of: a run whose boss never came was declared won
		// without a leave. Such a run is abandoned with a lost leave.
		if (!Boss && !bBossRegistered_)
		{
			WarnNoBoss(*this);
			ExitGame();
			if (GameState_ == EBattleGameState::Playing)
			{
				SetBattleGameState(EBattleGameState::End);
			}
			break;
		}
		// Mends a run reported twice: a boss death and the end of the time in one tick sent a won
		// and then a lost leave, the second refused. One leave per tick: the first end found decides.
		if (AwContentMode::IsDeadNotEnded(Hero))
		{
			AwContentMode::Leave(*this, StageID, 0, FBigInteger(0));
		}
		else if (!Boss || AwContentMode::IsDeadNotEnded(Boss))
		{
			// The boss view's bar shows the boss dead.
			GetBattleModeHost().BossInfo_SetDeath();
			AwContentMode::Leave(*this, StageID, 1, FBigInteger(0));
		}
		else if (PlayTimeLimit_ < PlayTime_)
		{
			AwContentMode::Leave(*this, StageID, 0, FBigInteger(0));
		}
		break;
	case EBattleGameState::Defeat:
		// A defeat by the time limit waits as it is; a fallen hero is recorded and ends the run.
		if (AwContentMode::IsDeadNotEnded(Hero))
		{
			if (StageID != 0)
			{
				if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
				{
					TMap<FString, FString> Params;
					Params.Add(IsTreasure() ? TEXT("treasure_stage") : TEXT("raid_stage"), FString::FromInt(StageID));
					Analytics->RecordEventGA4(IsTreasure() ? TEXT("treasure_defeat") : TEXT("raid_defeat"), MoveTemp(Params));
				}
			}
			SetBattleGameState(EBattleGameState::End);
			if (IsAutoGrowUp())
			{
				UQVAutoGrowUp::_Instance.Get()->Raid_Defeat();
				ReturnToLastStoryStage();
			}
		}
		break;
	case EBattleGameState::Victory:
		if (FGameData* Record = UClientDataManager::GetGameData(); Record && StageID != 0)
		{
			if (IsTreasure())
			{
				Record->ContentInfo_.LastVictoryTreasureGrade = StageID;
				if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
				{
					Analytics->RecordRaidVictory(StageID);
				}
			}
			else if (StageID > Record->ContentInfo_.LastVictoryRaidStageID)
			{
				Record->ContentInfo_.LastVictoryRaidStageID = StageID;
			}
		}
		AwContentMode::KillRemainingMonsters(*this);
		if (IsAutoGrowUp())
		{
			ReturnToLastStoryStage();
		}
		else
		{
			SetBattleGameState(EBattleGameState::End);
		}
		break;
	case EBattleGameState::AutoNext:
	case EBattleGameState::AutoNextWait:
		NextRun(*this, &UBattleStageManager::AutoSubjugationNext);
		break;
	default:
		break;
	}
}

// ---- Awaken ---------------------------------------------------------------------------------------

void AAwakenGameMode::OnHUDWidgetCreate(UUserWidget* Widget) { AwContentMode::ShowBoss(BossCharacter_.Get()); }

void AAwakenGameMode::OnUpdate_InitStageInfo()
{
	Super::OnUpdate_InitStageInfo();
	StartBossStage(*this, BossCharacter_, bBossRegistered_);
}

void AAwakenGameMode::OnCharacterCreate(AQVCharacter* Character) { OnBossModeCharacterCreate(*this, BossCharacter_, bBossRegistered_, Character); }

void AAwakenGameMode::ExitGame()
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->SetAutoAwaken(false);
	}
	Super::ExitGame();
}

void AAwakenGameMode::OnUpdateGameState()
{
	const int32 StageID = AwContentMode::CurrentStageID();
	switch (GameState_)
	{
	case EBattleGameState::Playing:
	{
		UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		const UTeamManager* Teams = GetTeamManager();
		if (AwContentMode::IsDeadNotEnded(GetPlayerCharacter()) || PlayTimeLimit_ < PlayTime_)
		{
			AwContentMode::Leave(*this, StageID, 0, TotalDamage_);
		}
		else if ((bBossRegistered_ && !BossCharacter_.IsValid()) || AwContentMode::IsDeadNotEnded(BossCharacter_.Get()))
		{
			if (AwContentMode::Leave(*this, StageID, 1, FBigInteger(0)))
			{
				AwContentMode::KillRemainingMonsters(*this);
			}
		}
		else if (Teams && Teams->GetMonsterNum() == 0 && Stages && Stages->SpawnComplete())
		{
			AwContentMode::Leave(*this, StageID, 1, TotalDamage_);
		}
		break;
	}
	case EBattleGameState::Defeat:
	case EBattleGameState::Victory:
		SetBattleGameState(EBattleGameState::End);
		break;
	case EBattleGameState::AutoNext:
	case EBattleGameState::AutoNextWait:
		NextRun(*this, &UBattleStageManager::AutoAwakenNext);
		break;
	default:
		break;
	}
}
