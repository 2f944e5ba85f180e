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
	// The bar of the first phase starts at 0, also without rows (where it would otherwise start
	// above its end).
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

	// One announcement on the next tick, however many steps the frame takes.
	template <typename TMode>
	void SchedulePhaseChange(TMode& Mode, FTimerHandle& Handle)
	{
		UWorld* World = Mode.GetWorld();
		if (!World || Handle.IsValid())
		{
			return;
		}
		Handle = World->GetTimerManager().SetTimerForNextTick(&Mode, &TMode::PhaseChange);
	}

	// A phase mode's boss damage while its run plays: the run's total and the damage its ladder reads
	// grow by it. False (nothing counted) once the run no longer plays.
	bool CountBossDamage(const ABattleGameMode& Mode, QVUnitInt Damage, FBigInteger& Total, FBigInteger& LadderDamage)
	{
		if (Mode.GetBattleGameState() != EBattleGameState::Playing)
		{
			return false;
		}
		const FBigInteger Amount(Damage);
		Total += Amount;
		LadderDamage += Amount;
		return true;
	}

	// Once the ladder's damage passes the phase's end the ladder moves on; when the phase changed,
	// Restarted goes back by the new phase's start, and the change is announced on the next tick.
	template <typename TMode>
	void AdvanceLadder(TMode& Mode, FPhaseLadder& Ladder, FTimerHandle& Handle, const FBigInteger& LadderDamage, FBigInteger& Restarted)
	{
		if (!Ladder.PassesEnd(LadderDamage))
		{
			return;
		}
		if (Ladder.Update(LadderDamage))
		{
			SubtractClamped(Restarted, Ladder.StartHp_);
		}
		SchedulePhaseChange(Mode, Handle);
	}

	template <typename TMode>
	void AnnouncePhase(TMode& Mode, FTimerHandle& Handle, FOnPhaseChange& Event, int32 Phase)
	{
		Event.Broadcast(Phase);
		if (UWorld* World = Mode.GetWorld(); World && Handle.IsValid())
		{
			World->GetTimerManager().ClearTimer(Handle);
		}
		Handle.Invalidate();
	}

	void CompleteGuideQuest(EGuideQuestKind Kind, bool& bDone)
	{
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (!bDone && PlayerData)
		{
			PlayerData->GuideQuest_AddComplete(Kind, 1, 0);
			bDone = true;
		}
	}
}

// ---- Gold -----------------------------------------------------------------------------------------

void AGoldGameMode::OnHUDWidgetCreate(UUserWidget* Widget)
{
	Super::OnHUDWidgetCreate(Widget);
	AwContentMode::ShowBoss(BossCharacter_.Get());
}

void AGoldGameMode::OnUpdate_InitStageInfo()
{
	AccTotalDamage_ = FBigInteger(0);
	TotalDamage_ = FBigInteger(0);
	bGuideQuestDone_ = false;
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
	Ladder_.Reset(MoveTemp(Thresholds), MoveTemp(IDs));
	BossCharacter_.Reset();
	if (const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->BossSpawn(FTransform::Identity);
	}
	if (!BossCharacter_.IsValid())
	{
		UE_LOG(LogAshenwarden, Error, TEXT("Gold mode: stage %d spawned no boss; the run ends by its time limit"), AwContentMode::CurrentStageID());
	}
}

void AGoldGameMode::OnCharacterCreate(AQVCharacter* Character)
{
	if (AwContentMode::RegisterBoss(BossCharacter_, Character))
	{
		Character->OnDamageEvent_.AddUObject(this, &AGoldGameMode::OnBossDamage);
	}
}

void AGoldGameMode::OnBossDamage(AQVCharacter* Character, QVUnitInt Damage)
{
	if (CountBossDamage(*this, Damage, TotalDamage_, AccTotalDamage_))
	{
		Update_PhaseInfo();
	}
}

// The shown damage restarts from the phase's start only when the phase changes.
void AGoldGameMode::Update_PhaseInfo() { AdvanceLadder(*this, Ladder_, PhaseTickHandler, AccTotalDamage_, TotalDamage_); }

void AGoldGameMode::PhaseChange() { AnnouncePhase(*this, PhaseTickHandler, OnPhaseChange, Ladder_.Cur_Phase_); }

void AGoldGameMode::OnUpdateGameState()
{
	switch (GameState_)
	{
	case EBattleGameState::Playing:
		// The hero's death does not end a gold run: the time or the last phase's damage does.
		if (PlayTimeLimit_ < PlayTime_ || LastTargetDmg_ < AccTotalDamage_)
		{
			AwContentMode::Leave(*this, AwContentMode::CurrentStageID(), 1, AccTotalDamage_);
			CompleteGuideQuest(EGuideQuestKind::Gold_PlayTo, bGuideQuestDone_);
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

// ---- World boss -----------------------------------------------------------------------------------

AQVCharacter* AWorldBossGameMode::GetBossCharacter() const { return BossCharacter_.Get(); }

const FWorldBossStageInfoRow* AWorldBossGameMode::GetCurPhaseRow() const
{
	return PhaseRows_.IsValidIndex(Ladder_.CurIndex_) ? PhaseRows_[Ladder_.CurIndex_] : nullptr;
}

void AWorldBossGameMode::OnHUDWidgetCreate(UUserWidget* Widget)
{
	Super::OnHUDWidgetCreate(Widget);
	AwContentMode::ShowBoss(BossCharacter_.Get());
}

void AWorldBossGameMode::OnUpdate_InitStageInfo()
{
	Super::OnUpdate_InitStageInfo();
	TotalDamage_ = FBigInteger(0);
	StepTotalDamage_ = FBigInteger(0);
	bGuideQuestDone_ = false;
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
	Ladder_.Reset(MoveTemp(Thresholds), MoveTemp(IDs));
	BossCharacter_.Reset();
	if (const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->BossSpawn(FTransform::Identity);
	}
	if (!BossCharacter_.IsValid())
	{
		UE_LOG(LogAshenwarden, Error, TEXT("World boss mode: stage %d spawned no world boss; the run ends by its time limit"),
			AwContentMode::CurrentStageID());
	}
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
		Boss->OnDamageEvent_.AddUObject(this, &AWorldBossGameMode::OnBossDamage);
	}
}

void AWorldBossGameMode::OnBossDamage(AQVCharacter* Character, QVUnitInt Damage)
{
	if (CountBossDamage(*this, Damage, TotalDamage_, StepTotalDamage_))
	{
		Update_WorldBossPhase();
	}
}

// The phase run's damage restarts only when the phase changes, so the last phase's bar empties
// instead of refilling on every hit.
void AWorldBossGameMode::Update_WorldBossPhase() { AdvanceLadder(*this, Ladder_, PhaseTickHandler, StepTotalDamage_, StepTotalDamage_); }

void AWorldBossGameMode::PhaseChange() { AnnouncePhase(*this, PhaseTickHandler, OnPhaseChange, Ladder_.Cur_Phase_); }

void AWorldBossGameMode::OnUpdateGameState()
{
	switch (GameState_)
	{
	case EBattleGameState::Playing:
		// A world boss run always reports a victory with its damage.
		if (AwContentMode::IsDeadNotEnded(GetPlayerCharacter()) || PlayTimeLimit_ < PlayTime_)
		{
			AwContentMode::Leave(*this, AwContentMode::CurrentStageID(), 1, TotalDamage_);
			CompleteGuideQuest(EGuideQuestKind::WorldBoss_PlayTo, bGuideQuestDone_);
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
