// Automatic content runs: the switches of each content and the ladders the runs climb.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// The content switches of the option save; null without an option manager.
	FContentsOptions* ContentsOptions()
	{
		UOptionManager* Options = UOptionManager::_Instance.Get();
		return Options ? &Options->GetContentsOption() : nullptr;
	}

	// The member pointer picks which switch to write, so one function serves all the contents. The
	// options are saved on each call, even when the value does not change.
	void SetSwitch(int32 FContentsOptions::*Switch, bool bOn)
	{
		UOptionManager* Options = UOptionManager::_Instance.Get();
		if (!Options)
		{
			UE_LOG(LogTemp, Warning, TEXT("Auto content: no option manager; the switch is not stored"));
			return;
		}
		Options->GetContentsOption().*Switch = bOn ? 1 : 0;
		Options->SaveOptionData();
	}

	bool IsSwitchOn(int32 FContentsOptions::*Switch)
	{
		const FContentsOptions* Options = ContentsOptions();
		// Any value other than 0 counts as on; without an option manager each switch reads as off.
		return Options && Options->*Switch != 0;
	}

	// The next stage of a stage row, 0 without a row.
	int32 NextStageOf(int32 StageID)
	{
		UTableManager* Tables = UTableManager::_Instance.Get();
		const FStageRow* Row = Tables ? Tables->StageTable_FindOrAdd(StageID) : nullptr;
		return Row ? Row->NextStageID : 0;
	}
}

// Each setter and getter pair must name the same field of FContentsOptions, as nothing else ties
// the two together.
void UQVPlayerDataManager::SetAutoOccupation(bool bOn) { SetSwitch(&FContentsOptions::AutoOccupation, bOn); }
void UQVPlayerDataManager::SetAutoSubjugation(bool bOn) { SetSwitch(&FContentsOptions::AutoSubjugation, bOn); }
void UQVPlayerDataManager::SetAutoPvp(bool bOn) { SetSwitch(&FContentsOptions::AutoPvp, bOn); }
void UQVPlayerDataManager::SetAutoAdvancement(bool bOn) { SetSwitch(&FContentsOptions::AutoAdvancement, bOn); }
void UQVPlayerDataManager::SetAutoAwaken(bool bOn) { SetSwitch(&FContentsOptions::AutoAwaken, bOn); }
bool UQVPlayerDataManager::IsAutoOccupation() const { return IsSwitchOn(&FContentsOptions::AutoOccupation); }
bool UQVPlayerDataManager::IsAutoSubjugation() const { return IsSwitchOn(&FContentsOptions::AutoSubjugation); }
bool UQVPlayerDataManager::IsAutoPvp() const { return IsSwitchOn(&FContentsOptions::AutoPvp); }
bool UQVPlayerDataManager::IsAutoAdvancement() const { return IsSwitchOn(&FContentsOptions::AutoAdvancement); }
bool UQVPlayerDataManager::IsAutoAwaken() const { return IsSwitchOn(&FContentsOptions::AutoAwaken); }

// The raid stage to show or replay: the last one won, or the first stage while none has been won.
int32 UQVPlayerDataManager::Subjugation_GetCurrentStageID() const
{
	const int32 Last = GetGameData().ContentInfo_.LastVictoryRaidStageID;
	return Last < FirstRaidStageID + 1 ? FirstRaidStageID : Last;
}

// The first raid stage is next only until it is won. Once Last equals FirstRaidStageID, the row's
// NextStageID decides, and the result is 0 if the stage has no row.
int32 UQVPlayerDataManager::Subjugation_GetNextStageID() const
{
	const int32 Last = GetGameData().ContentInfo_.LastVictoryRaidStageID;
	return Last < FirstRaidStageID ? FirstRaidStageID : NextStageOf(Last);
}

int32 UQVPlayerDataManager::Awaken_GetCurrentStageID() const
{
	const int32 Grade = GetGameData().ContentInfo_.AwakenStageInfo.ClearGrade;
	// Stage IDs are the base plus the grade: grade 0 gives base + 1, which is also what grade 1
	// gives, and grade 3 gives base + 3.
	return Grade < 1 ? AwakenStageBase + 1 : AwakenStageBase + Grade;
}

int32 UQVPlayerDataManager::Awaken_GetNextStageID() const
{
	const int32 Grade = GetGameData().ContentInfo_.AwakenStageInfo.ClearGrade;
	// The step up comes from the table rather than from Grade + 1, so the ladder follows
	// NextStageID even if the IDs have gaps.
	return Grade < 1 ? AwakenStageBase + 1 : NextStageOf(AwakenStageBase + Grade);
}

// A stage is locked when it has no row, when the player's occupation stage is below the row's
// RequiredStage, or when it lies beyond the next stage of the ladder. Stages already won stay open
// as long as the first two tests pass.
bool UQVPlayerDataManager::Subjugation_IsLock(int32 StageID) const
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FStageRow* Row = Tables ? Tables->StageTable_FindOrAdd(StageID) : nullptr;
	if (!Row || GetOccupationStageID() < Row->RequiredStage)
	{
		return true;
	}
	const int32 Next = Subjugation_GetNextStageID();
	// A Next of 0 means that no next stage was found, so it must not lock anything. Otherwise the
	// next stage itself is open and higher IDs are locked.
	return Next > 0 && Next < StageID;
}

namespace
{
	// Only compares the balance with one ticket; nothing is spent.
	bool HoldsOne(const UQVPlayerDataManager& Self, EMoneyKind Ticket)
	{
		return Self.Money_Compare(Ticket, QVUnitCount(int64(1))) >= 0;
	}
}

bool UQVPlayerDataManager::Subjugation_CanAutoNext() const
{
	// The stage passed in is the ladder's own next stage, so the lock test comes down to its row
	// and its RequiredStage.
	return IsAutoSubjugation() && HoldsOne(*this, EMoneyKind::TICKET_RAID_DUNGEON) && !Subjugation_IsLock(Subjugation_GetNextStageID());
}

bool UQVPlayerDataManager::Awaken_CanAutoNext() const
{
	if (!IsAutoAwaken() || !HoldsOne(*this, EMoneyKind::TICKET_AWAKEN_DUNGEON))
	{
		return false;
	}
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FStageRow* Row = Tables ? Tables->StageTable_FindOrAdd(Awaken_GetNextStageID()) : nullptr;
	// Awakening measures RequiredStage against GetAwakenStageID, where the raid lock uses the
	// occupation stage.
	return Row && GetAwakenStageID() >= Row->RequiredStage;
}

// Needs the switch, a row for the next advancement level and an occupation stage that has reached
// its OpenStage. No ticket is involved.
bool UQVPlayerDataManager::Advancement_CanAutoNext() const
{
	if (!IsAutoAdvancement())
	{
		return false;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// The saturating add keeps a level at the int32 maximum from wrapping to a negative key.
	const FAdvancementInfoRow* Row = Tables ? Tables->AdvancementsInfo_Find(FMath::SaturatingAdd<int32>(Advancement_GetLevel(), 1)) : nullptr;
	const UQVPlayerDataManager* Client = UQVPlayerDataManager::Get();
	return Row && Client && Client->GetOccupationStageID() >= Row->OpenStage;
}

// PvP has no ladder here, so the switch and one ticket are enough.
bool UQVPlayerDataManager::Pvp_CanAutoNext() const
{
	return IsAutoPvp() && HoldsOne(*this, EMoneyKind::TICKET_PVP);
}

// The battle player controller's auto-play switch, asked through the game instance's seam (the
// controller is above the player data); off without a battle level.
bool UQVPlayerDataManager::IsAutoSkill() const { return GetGameServices().IsBattleAutoPlay(); }

void UQVPlayerDataManager::SetAutoSkill(bool bOn)
{
	IQVGameServices& Game = GetGameServices();
	// The record follows the controller's switch only where there is a controller to switch.
	if (!Game.SetBattleAutoPlay(bOn))
	{
		return;
	}
	GetGameData().ContentInfo_.AutoSkillOn = bOn ? 1 : 0;
}

bool UQVPlayerDataManager::AutoOccupation()
{
	// The order matters: the stage services are asked to move on only after the switch is found on
	// and no reward popup is open.
	return IsAutoOccupation() && !HaveRewardPopup() && GetBattleStageServices().AutoOccupationNext();
}

// This and the three below test only their switch before handing over to the stage services; the
// ticket and stage conditions live in the CanAutoNext methods.
bool UQVPlayerDataManager::AutoSubjugation() { return IsAutoSubjugation() && GetBattleStageServices().AutoSubjugationNext(); }
bool UQVPlayerDataManager::AutoPvp() { return IsAutoPvp() && GetBattleStageServices().AutoPvpNext(); }
bool UQVPlayerDataManager::AutoAdvancement() { return IsAutoAdvancement() && GetBattleStageServices().AutoAdvancementNext(); }
bool UQVPlayerDataManager::AutoAwaken() { return IsAutoAwaken() && GetBattleStageServices().AutoAwakenNext(); }
