// The gold dungeon and the world boss: damage races against one boss, its bar shown in phases.
#include <algorithm>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Character/QVBossCharacter.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/WorldBossStageInfosTable.h"
#include "Engine/Framework/World.h"

// ---- The phase ladder -----------------------------------------------------------------------------

void FPhaseLadder::Reset(TArray<FBigInteger> Thresholds, TArray<int32> PhaseIDs)
{
	Thresholds_ = MoveTemp(Thresholds);
	PhaseIDs_ = MoveTemp(PhaseIDs);
	Cur_Phase_ = 1;
	PrevIndex_ = INDEX_NONE;
	// Mends a bar of negative size: without rows the first phase started at 10000, above its end of
	// 1000. The bar of the first phase starts at 0, also without rows.
	StartHp_ = FBigInteger(0);
	if (Thresholds_.IsEmpty())
	{
		CurIndex_ = INDEX_NONE;
		EndHp_ = FBigInteger(EmptyEndHp);
		bAscending_ = true;
		return;
	}
	CurIndex_ = 0;
	EndHp_ = Thresholds_[0];
	bAscending_ = std::is_sorted(Thresholds_.begin(), Thresholds_.end());
}

int32 FPhaseLadder::FirstAbove(const FBigInteger& Damage) const
{
	if (bAscending_)
	{
		const auto It = std::upper_bound(Thresholds_.begin(), Thresholds_.end(), Damage);
		return It == Thresholds_.end() ? INDEX_NONE : int32(It - Thresholds_.begin());
	}
	for (int32 Index = 0; Index < Thresholds_.Num(); ++Index)
	{
		if (Thresholds_[Index] > Damage)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

bool FPhaseLadder::PassesEnd(const FBigInteger& Damage) const { return EndHp_ < Damage; }

bool FPhaseLadder::Update(const FBigInteger& Damage)
{
	if (!PassesEnd(Damage))
	{
		return false;
	}
	const int32 Index = FirstAbove(Damage);
	// Past the last row the last phase stays; a first row above the damage (a table out of order)
	// has no row before it and keeps the phase as it is.
	if (Index == INDEX_NONE || Index == 0 || Index == CurIndex_)
	{
		return false;
	}
	CurIndex_ = Index;
	PrevIndex_ = Index - 1;
	Cur_Phase_ = PhaseIDs_[Index];
	StartHp_ = Thresholds_[PrevIndex_];
	EndHp_ = Thresholds_[Index];
	return true;
}

namespace
{
	void SubtractClamped(FBigInteger& Value, const FBigInteger& Amount)
	{
		Value -= Amount;
		if (Value < FBigInteger(0))
		{
			Value = FBigInteger(0);
		}
	}
}

// ---- What the damage races share -----------------------------------------------------------------

void APhaseGameModeBase::OnHUDWidgetCreate(UUserWidget* Widget)
{
	Super::OnHUDWidgetCreate(Widget);
	AwContentMode::ShowBoss(GetBossCharacter());
}

void APhaseGameModeBase::OnBossDamage(AQVCharacter* Character, QVUnitInt Damage)
{
	if (GetBattleGameState() != EBattleGameState::Playing)
	{
		return;
	}
	const FBigInteger Amount(Damage);
	TotalDamage_ += Amount;
	LadderDamage() += Amount;
	AdvanceLadder();
}

void APhaseGameModeBase::AdvanceLadder()
{
	const FBigInteger& Damage = LadderDamage();
	if (!Ladder_.PassesEnd(Damage))
	{
		return;
	}
	// Mends damage that shrank as it grew: past the last phase every further hit took the phase's
	// start off the damage again. The start comes off once, when a new phase begins.
	if (Ladder_.Update(Damage))
	{
		SubtractClamped(RestartedDamage(), Ladder_.StartHp_);
	}
	// One announcement on the next tick, however many steps the frame takes.
	if (UWorld* World = GetWorld(); World && !PhaseTickHandler.IsValid())
	{
		PhaseTickHandler = World->GetTimerManager().SetTimerForNextTick(this, &APhaseGameModeBase::PhaseChange);
	}
}

void APhaseGameModeBase::PhaseChange()
{
	OnPhaseChange.Broadcast(Ladder_.Cur_Phase_);
	if (UWorld* World = GetWorld(); World && PhaseTickHandler.IsValid())
	{
		World->GetTimerManager().ClearTimer(PhaseTickHandler);
	}
	PhaseTickHandler.Invalidate();
}

void APhaseGameModeBase::ResetRun(TArray<FBigInteger> Thresholds, TArray<int32> PhaseIDs)
{
	TotalDamage_ = FBigInteger(0);
	LadderDamage() = FBigInteger(0);
	bGuideQuestDone_ = false;
	Ladder_.Reset(MoveTemp(Thresholds), MoveTemp(PhaseIDs));
}

void APhaseGameModeBase::SpawnBoss(const TCHAR* ModeName) const
{
	if (const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->BossSpawn(FTransform::Identity);
	}
	if (!GetBossCharacter())
	{
		UE_LOG(LogAshenwarden, Error, TEXT("%s: stage %d spawned no boss; the run ends by its time limit"), ModeName, AwContentMode::CurrentStageID());
	}
}

void APhaseGameModeBase::UpdateRunState(bool bRunEnds, const FBigInteger& Damage, EGuideQuestKind GuideQuest)
{
	switch (GameState_)
	{
	case EBattleGameState::Playing:
		if (bRunEnds)
		{
			AwContentMode::Leave(*this, AwContentMode::CurrentStageID(), 1, Damage);
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			if (!bGuideQuestDone_ && PlayerData)
			{
				PlayerData->GuideQuest_AddComplete(GuideQuest, 1, 0);
				bGuideQuestDone_ = true;
			}
		}
		break;
	case EBattleGameState::Defeat:
	case EBattleGameState::Victory:
		SetBattleGameState(EBattleGameState::End);
		break;
	case EBattleGameState::AutoNext:
		SetBattleGameState(EBattleGameState::Playing);
		break;
	default:
		break;
	}
}

// ---- Gold -----------------------------------------------------------------------------------------

void AGoldGameMode::OnUpdate_InitStageInfo()
{
	TArray<FBigInteger> Thresholds;
	TArray<int32> IDs;
	if (const UTableManager* Tables = UTableManager::_Instance.Get())
	{
		const TArray<const FGoldStageInfoRow*>& Rows = Tables->GoldStageInfo_GetList();
		Thresholds.Reserve(Rows.Num());
		IDs.Reserve(Rows.Num());
		for (const FGoldStageInfoRow* Row : Rows)
		{
			if (Row)
			{
				Thresholds.Add(Row->TargetHp);
				IDs.Add(Row->ID);
			}
		}
	}
	LastTargetDmg_ = Thresholds.IsEmpty() ? FBigInteger(FPhaseLadder::EmptyEndHp) : Thresholds.Last();
	ResetRun(MoveTemp(Thresholds), MoveTemp(IDs));
	BossCharacter_.Reset();
	SpawnBoss(TEXT("Gold mode"));
}

void AGoldGameMode::OnCharacterCreate(AQVCharacter* Character)
{
	if (AwContentMode::RegisterBoss(BossCharacter_, Character))
	{
		Character->OnDamageEvent_.AddUObject(static_cast<APhaseGameModeBase*>(this), &APhaseGameModeBase::OnBossDamage);
	}
}

// The hero's death does not end a gold run: the time or the last phase's damage does.
void AGoldGameMode::OnUpdateGameState()
{
	UpdateRunState(PlayTimeLimit_ < PlayTime_ || LastTargetDmg_ < AccTotalDamage_, AccTotalDamage_, EGuideQuestKind::Gold_PlayTo);
}

// ---- World boss -----------------------------------------------------------------------------------

AQVCharacter* AWorldBossGameMode::GetBossCharacter() const { return BossCharacter_.Get(); }

const FWorldBossStageInfoRow* AWorldBossGameMode::GetCurPhaseRow() const
{
	return PhaseRows_.IsValidIndex(Ladder_.CurIndex_) ? PhaseRows_[Ladder_.CurIndex_] : nullptr;
}

void AWorldBossGameMode::OnUpdate_InitStageInfo()
{
	Super::OnUpdate_InitStageInfo();
	PhaseRows_.Reset();
	TArray<FBigInteger> Thresholds;
	TArray<int32> IDs;
	if (const UTableManager* Tables = UTableManager::_Instance.Get())
	{
		for (const FWorldBossStageInfoRow* Row : Tables->WorldBossStageInfo_GetList())
		{
			if (Row)
			{
				PhaseRows_.Add(Row);
				Thresholds.Add(Row->HP);
				IDs.Add(Row->ID);
			}
		}
	}
	ResetRun(MoveTemp(Thresholds), MoveTemp(IDs));
	BossCharacter_.Reset();
	SpawnBoss(TEXT("World boss mode"));
}

void AWorldBossGameMode::OnCharacterCreate(AQVCharacter* Character)
{
	if (AwContentMode::IsPlayerHero(Character))
	{
		AwContentMode::WatchDeath(*this, Character);
	}
	AQVRaidWorldBossCharacter* Boss = Cast<AQVRaidWorldBossCharacter>(Character);
	TWeakObjectPtr<AQVCharacter> Slot(BossCharacter_.Get());
	if (Boss && AwContentMode::RegisterBoss(Slot, Boss))
	{
		BossCharacter_ = Boss;
		Boss->OnDamageEvent_.AddUObject(static_cast<APhaseGameModeBase*>(this), &APhaseGameModeBase::OnBossDamage);
	}
}

// A world boss run always reports a victory with its damage.
void AWorldBossGameMode::OnUpdateGameState()
{
	UpdateRunState(AwContentMode::IsDeadNotEnded(GetPlayerCharacter()) || PlayTimeLimit_ < PlayTime_, TotalDamage_, EGuideQuestKind::WorldBoss_PlayTo);
}
