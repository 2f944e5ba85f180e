// The defence mode: the hero guards the symbol while the stage manager sends the waves.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleGameModeHost.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVCharacter.h"

void ADefenceGameMode::OnHUDWidgetCreate(UUserWidget* Widget) { AwContentMode::ShowBoss(SymbolCharacter_.Get()); }

void ADefenceGameMode::OnUpdate_InitStageInfo()
{
	Super::OnUpdate_InitStageInfo();
	if (SymbolCharacter_.IsValid())
	{
		return;
	}
	if (const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->DefenceSymbolSpawn(FTransform::Identity);
	}
	if (!SymbolCharacter_.IsValid())
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Defence mode: stage %d has no symbol; the run ends by the hero, the time or the last wave"),
			AwContentMode::CurrentStageID());
	}
}

void ADefenceGameMode::OnCharacterCreate(AQVCharacter* Character)
{
	if (AwContentMode::IsPlayerHero(Character))
	{
		AwContentMode::WatchDeath(*this, Character);
	}
	if (!AwContentMode::RegisterBoss(SymbolCharacter_, Character))
	{
		return;
	}
	GetBattleModeHost().SetForceTargetCharacter(Character);
	// The monsters already on the field choose their target again.
	if (const UTeamManager* Teams = GetTeamManager())
	{
		for (AQVCharacter* Monster : Teams->GetCharacters(99))
		{
			if (AQVAIController* Controller = Monster ? Monster->AIController_.Get() : nullptr)
			{
				Controller->ResetEnemyPresent();
			}
		}
	}
}

void ADefenceGameMode::OnUpdateGameState()
{
	const int32 StageID = AwContentMode::CurrentStageID();
	switch (GameState_)
	{
	case EBattleGameState::Defeat:
	case EBattleGameState::Victory:
		SetBattleGameState(EBattleGameState::End);
		break;
	case EBattleGameState::AutoNext:
		SetBattleGameState(EBattleGameState::Playing);
		break;
	case EBattleGameState::Playing:
	{
		// Mends a run reported twice: the hero's and the symbol's death, or a death and the end of
		// the time, in one tick sent two leaves (a lost run reported and then won). One leave per tick.
		const UTeamManager* Teams = GetTeamManager();
		const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		if (AwContentMode::IsDeadNotEnded(GetPlayerCharacter()) || AwContentMode::IsDeadNotEnded(SymbolCharacter_.Get()))
		{
			AwContentMode::Leave(*this, StageID, 0, TotalDamage_);
		}
		else if (PlayTimeLimit_ < PlayTime_)
		{
			AwContentMode::Leave(*this, StageID, 1, TotalDamage_);
		}
		else if (Teams && Teams->GetMonsterNum() == 0 && Stages && Stages->SpawnComplete())
		{
			// The last wave cleared is a victory at once, before the answer; an answer already in
			// decides by itself.
			if (AwContentMode::Leave(*this, StageID, 1, TotalDamage_) && GameState_ == EBattleGameState::ResWait)
			{
				SetBattleGameState(EBattleGameState::Victory);
			}
		}
		break;
	}
	default:
		break;
	}
}

void ADefenceGameMode::OnRestartGameStage()
{
	Super::OnRestartGameStage();
	if (AQVCharacter* Symbol = SymbolCharacter_.Get())
	{
		GetBattleModeHost().SetForceTargetCharacter(nullptr);
		// Pooled: it goes back to its pool rather than being destroyed during the battle.
		Symbol->ReturnToPool();
	}
	SymbolCharacter_.Reset();
}
