// The rules the content modes share: the death test, the boss registration, killing the rest and
// the leave that never leaves a run waiting.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleGameModeHost.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Framework/World.h"

namespace
{
	// The watched characters whose death the modes heard, until their next life.
	TArray<TWeakObjectPtr<AQVCharacter>>& HeardDeaths()
	{
		// One list serves every content mode and outlives any single mode, so it holds weak
		// pointers and never keeps a character alive.
		static TArray<TWeakObjectPtr<AQVCharacter>> Heard;
		return Heard;
	}
}

bool AwContentMode::IsDeadNotEnded(const AQVCharacter* Character)
{
	// Null counts as not dead, so a boss that has already been destroyed has to be detected by the
	// caller, as the raid and awaken modes do.
	if (!Character || !Character->IsDead())
	{
		return false;
	}
	// With EndCharacter_ still false the death state alone is enough; once it is true, only a
	// character found in the heard list counts.
	return !Character->EndCharacter_
		|| HeardDeaths().ContainsByPredicate([Character](const TWeakObjectPtr<AQVCharacter>& Heard) { return Heard.Get() == Character; });
}

void AwContentMode::WatchDeath(ABattleGameMode& Mode, AQVCharacter* Character)
{
	if (!Character)
	{
		return;
	}
	TArray<TWeakObjectPtr<AQVCharacter>>& Heard = HeardDeaths();
	// Drops this character's old entry, without which a reused character's earlier death would
	// still count after its new life ends, and clears entries whose character is gone.
	Heard.RemoveAll([Character](const TWeakObjectPtr<AQVCharacter>& Entry) { return !Entry.IsValid() || Entry.Get() == Character; });
	// Bound weakly to the mode, so the handler does not run once the mode is destroyed. AddUnique
	// keeps a single entry even if several handlers hear the same death.
	Character->OnDeathEvent_.AddWeakLambda(&Mode, [](AQVCharacter* Dead) { HeardDeaths().AddUnique(TWeakObjectPtr<AQVCharacter>(Dead)); });
}

bool AwContentMode::IsPlayerHero(const AQVCharacter* Character)
{
	return Character && Character->GetTeamID() == 1 && Character->GetCharacterCategory() == ECharacterCategory::Player;
}

int32 AwContentMode::CurrentStageID()
{
	const FStageRow* Row = GetBattleStageServices().GetStageRow();
	return Row ? Row->ID : 0;
}

int32 AwContentMode::BossMonsterID()
{
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	return Stages ? Stages->BossMonsterID_ : 0;
}

void AwContentMode::KillRemainingMonsters(ABattleGameMode& Mode)
{
	UTeamManager* Teams = Mode.GetTeamManager();
	if (!Teams)
	{
		return;
	}
	for (AQVCharacter* Monster : Teams->GetCharacters(99))
	{
		// Monsters already dead are skipped, so their death state is not entered a second time.
		if (IsValid(Monster) && !Monster->IsDead())
		{
			Monster->SetState(ECharState::CS_Death, 0);
		}
	}
}

bool AwContentMode::Leave(ABattleGameMode& Mode, int32 StageID, int32 Victory, const FBigInteger& Damage)
{
	// Another content's enter answered while this run went on: the stage is now that content's, and
	// this run's boss and monsters went with the old one. The run was given up (the server takes the
	// later enter for it); a leave now would report the new run before it is fought.
	if (Mode.GetRunStageID() != 0 && StageID != 0 && StageID != Mode.GetRunStageID())
	{
		UE_LOG(LogAshenwarden, Display, TEXT("%s: the run of stage %d was given up for stage %d; no leave is sent"), *Mode.GetClass()->GetName(),
			Mode.GetRunStageID(), StageID);
		Mode.SetBattleGameState(EBattleGameState::End);
		return false;
	}
	// Also reached when either stage id is 0, since the comparison above needs both. The count
	// must be read before the send, because its change is the only sign that a leave went out: 3
	// before and 4 after means sent, 3 and 3 means not.
	const int32 Before = Mode.GetLeaveCount();
	Mode.SendDungeonLeave(StageID, Victory, Damage);
	if (Mode.GetLeaveCount() != Before)
	{
		return true;
	}
	UE_LOG(LogAshenwarden, Error, TEXT("%s: the run of stage %d cannot be reported (no stage row); it ends here"), *Mode.GetClass()->GetName(),
		StageID);
	Mode.SetBattleGameState(EBattleGameState::End);
	return false;
}

void AwContentMode::ShowBoss(AQVCharacter* Character)
{
	if (Character)
	{
		GetBattleModeHost().BossInfo_SetViewTargetCharacter(Character);
	}
}

bool AwContentMode::RegisterBoss(TWeakObjectPtr<AQVCharacter>& Slot, AQVCharacter* Character)
{
	// The 0 test matters without a stage manager: the boss id is then 0 and would match a
	// character whose id is 0.
	if (!Character || Slot.IsValid() || Character->GetCharacterID() != BossMonsterID() || BossMonsterID() == 0)
	{
		return false;
	}
	// Filled while the spawn call is still running, through the character create, so
	// StartBossStage can test the slot right after spawning.
	Slot = Character;
	ShowBoss(Character);
	// If the world runs no battle game mode, the boss is still registered but its death is not
	// watched.
	if (ABattleGameMode* Mode = Cast<ABattleGameMode>(Character->GetWorld() ? Character->GetWorld()->GetAuthGameMode() : nullptr))
	{
		WatchDeath(*Mode, Character);
	}
	UE_LOG(LogAshenwarden, Display, TEXT("Content mode: boss %d registered (%s)"), Character->GetCharacterID(), *Character->GetName());
	return true;
}

bool AwContentMode::SetContentAutoNext(AGameModeBase* Mode, EBattleKind Kind)
{
	ABattleGameMode* Battle = Cast<ABattleGameMode>(Mode);
	UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	if (!Battle || !Stages)
	{
		return false;
	}
	// A treasure run never matches: its class is a sibling of ARaidGameMode, so it takes the
	// switch below.
	const bool bOwnMode = (Kind == EBattleKind::RaidStage && Cast<ARaidGameMode>(Mode)) || (Kind == EBattleKind::AwakenStage && Cast<AAwakenGameMode>(Mode))
		|| (Kind == EBattleKind::Pvp && Cast<APVPGameMode>(Mode)) || (Kind == EBattleKind::Advancement && Cast<AAdvancementGameMode>(Mode));
	if (bOwnMode)
	{
		// True here means only that the state was set; the raid and awaken modes start the run in
		// their next state update.
		Battle->SetBattleGameState(EBattleGameState::AutoNext);
		return true;
	}
	switch (Kind)
	{
	case EBattleKind::OccupationWar: return Stages->AutoOccupationNext();
	case EBattleKind::RaidStage:
	case EBattleKind::Treasure: return Stages->AutoSubjugationNext();
	case EBattleKind::AwakenStage: return Stages->AutoAwakenNext();
	case EBattleKind::Pvp: return Stages->AutoPvpNext();
	case EBattleKind::Advancement: return Stages->AutoAdvancementNext();
	default: return false;
	}
}
