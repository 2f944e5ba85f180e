// The idle sync: the countdown, the batch of local changes and the operations that fill it.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <cmath>
#include <limits>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/QVAutoGrowUp.h"
#include "Ashenwarden/Server/ServerMgr.h"

namespace
{
	// Seconds left on the countdown once a burst of stat level-ups is released.
	constexpr float StatReleaseCountdown = 5.0f;
	// The shorter wait for equipment, soul and skill bursts; RecordUsedItem also uses it as the
	// longest wait after an item use.
	constexpr float EquipReleaseCountdown = 3.0f;

	// Brings a 64-bit count into the 32-bit range instead of letting the cast cut off its high
	// bits: 3,000,000,000 becomes 2,147,483,647.
	int32 ClampToInt32(int64 Value)
	{
		return int32(FMath::Clamp<int64>(Value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
	}
}

// ---- The batch and the send --------------------------------------------------------------------

UCharacterStatusComponent* UQVPlayerDataManager::HeldStatusComponent() const
{
	// The status component is a class of the world layer: the live record services tell it from the
	// held object (null outside the game, where the batch keeps its figures).
	return GetRecordServices().FindStatusComponent(CharacterStatus_.GetObject());
}

// Null on the offline server's instance, so the recording methods below do nothing there. Callers
// look the batch up afresh on each call and test it before writing.
FBattleSyncData* UQVPlayerDataManager::FindIdleSyncBatch() const
{
	return bServer_ ? nullptr : UClientDataManager::FindBattleSyncData();
}

// Asks the server manager alone and does not look at bServer_. Callers that need both answers also
// test the batch, which is null when bServer_ is set.
bool UQVPlayerDataManager::CanSendIdleSync() const
{
	const UServerMgr* Server = UServerMgr::_Instance.Get();
	return Server && Server->CanSendIdleSync();
}

// Common exit for the timed sync and for the records that send at once. A refusal by the first
// test leaves the batch, the countdown and the elapsed time untouched, so whatever was recorded
// waits for a later call. True means the server manager took the request; the server's answer
// comes through the callback.
bool UQVPlayerDataManager::SendIdleSync(const FServerResponseDelegate& Callback)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (bServer_ || !Server || !Server->CanSendIdleSync())
	{
		return false;
	}
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		// These figures are filled in as late as possible, so the sync carries the state at the
		// moment of sending and not that of the first record in the batch. They must be written
		// before send_IdleSync, which is handed nothing but the callback.
		Batch->PlayerStatus_Change(HeldStatusComponent());
		Batch->GuideQuestComplete = GetGameData().GuideQuest_.CompleteCount;
		// Whole seconds gathered by IdleSyncProcess since the elapsed time was last cleared; the
		// fraction is dropped, so 12.9 is reported as 12.
		Batch->StepSeconds = int64(std::trunc(double(LastIdleSyncSendTime_)));
		// While the growth simulation runs, everything it gathered (its hours of kills among it)
		// goes as a developer's batch, whichever step or screen sends it.
		const UQVAutoGrowUp* GrowUp = UQVAutoGrowUp::_Instance.Get();
		// The OR keeps a mark that is already set: a batch marked earlier stays marked even if the
		// simulation has stopped by now.
		Batch->bDeveloper = Batch->bDeveloper || (GrowUp && GrowUp->IsAutoGrowUp());
	}
	const bool bSent = Server->send_IdleSync(Callback);
	IdleSyncSendCount += bSent ? 1 : 0;
	// The countdown restarts even when send_IdleSync answered false, so the next timed try comes a
	// full interval later. The early return above differs: it leaves the countdown where it was.
	NextIdleSyncTime_ = IdleSyncInterval;
	LastIdleSyncSendTime_ = 0.0f;
	return bSent;
}

// Expects the time since its previous call. When the countdown has run out but sending is refused,
// it stays at or below zero, so the following calls try again until one gets through and restarts
// it.
void UQVPlayerDataManager::IdleSyncProcess(float DeltaTime)
{
	LastIdleSyncSendTime_ += DeltaTime;
	NextIdleSyncTime_ -= DeltaTime;
	if (NextIdleSyncTime_ <= 0.0f)
	{
		SendIdleSync(FServerResponseDelegate());
	}
}

// Refreshes the status figures in the batch without sending. SendIdleSync does the same just
// before a send, so this matters for whoever reads the batch in between.
void UQVPlayerDataManager::PlayerStatus_Change()
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->PlayerStatus_Change(HeldStatusComponent());
	}
}

// Checks that a sync can go out before it runs Record, so a refused request leaves no trace in the
// batch and is not sent later by surprise. On that path the callback is not called, and false is
// the caller's one signal. Record runs before this returns, which is why the callers' lambdas may
// capture their arguments by reference.
template <typename TRecord>
bool UQVPlayerDataManager::RecordAndSend(TRecord&& Record, const FServerResponseDelegate& Callback)
{
	FBattleSyncData* Batch = FindIdleSyncBatch();
	if (!Batch || !CanSendIdleSync())
	{
		return false;
	}
	Record(*Batch);
	// Can still answer false if the server manager turns the request down; what was recorded is
	// not taken out again here.
	return SendIdleSync(Callback);
}

// ---- Level-up records ----------------------------------------------------------------------------

void UQVPlayerDataManager::HoldIdleSyncForBurst()
{
	// Pushes the sync back while level-ups keep coming, so that a burst gathers in one batch. The
	// test caps the delay: the countdown can be raised to less than one second above
	// IdleSyncBurstHold, however many steps follow. An overdue countdown of -0.3 becomes 0.7.
	if (NextIdleSyncTime_ < IdleSyncBurstHold)
	{
		NextIdleSyncTime_ += 1.0f;
	}
}

// A call with no levels is dropped whole: its spend is not recorded and the countdown is not held
// back.
void UQVPlayerDataManager::LevelUp_Stat(EEnhanceLevel Stat, int32 Levels, const TMap<int32, FBigInteger>& Spend)
{
	FBattleSyncData* Batch = FindIdleSyncBatch();
	if (!Batch || Levels < 1)
	{
		return;
	}
	Batch->LevelUp_Stat(Stat, Levels, Spend);
	HoldIdleSyncForBurst();
}

// Routes a level-up to the batch's record for its kind of equipment. The Add values are gains, not
// new totals, and a call in which none of them is positive records nothing, its spend included.
// Kinds without a case are ignored.
void UQVPlayerDataManager::LevelUp_Equip(EEquipType Type, int32 ID, int32 AddLevel, int32 AddAwakenLevel, int32 AddUpgrade,
	const TMap<int32, FBigInteger>& Spend)
{
	FBattleSyncData* Batch = FindIdleSyncBatch();
	if (!Batch)
	{
		return;
	}
	HoldIdleSyncForBurst();
	const bool bSteps = AddLevel > 0 || AddAwakenLevel > 0;
	// Kinds that can be upgraded are recorded for an upgrade alone. With AddLevel 0,
	// AddAwakenLevel 0 and AddUpgrade 2, a weapon is recorded but a rune is not.
	const bool bStepsOrUpgrade = bSteps || AddUpgrade > 0;
	switch (Type)
	{
	case EEquipType::Weapon:
		if (bStepsOrUpgrade) Batch->LevelUp_Weapon(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend);
		break;
	case EEquipType::Accessory:
		if (bStepsOrUpgrade) Batch->LevelUp_Accessory(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend);
		break;
	case EEquipType::Class:
		if (bStepsOrUpgrade) Batch->LevelUp_Class(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend);
		break;
	case EEquipType::Soul:
		if (bStepsOrUpgrade) Batch->LevelUp_Soul(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend);
		break;
	case EEquipType::Belt:
		if (bStepsOrUpgrade) Batch->LevelUp_Belt(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend);
		break;
	case EEquipType::Glove:
		if (bStepsOrUpgrade) Batch->LevelUp_Glove(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend);
		break;
	case EEquipType::Rune:
		// The records for runes, skills and treasures take no upgrade count, so AddUpgrade is left
		// out of the test as well.
		if (bSteps) Batch->LevelUp_Rune(ID, AddLevel, AddAwakenLevel, Spend);
		break;
	case EEquipType::Skill:
	case EEquipType::Passive:
		// Active and passive skills share one record, and SendLevelUp_Skill releases both.
		if (bSteps) Batch->LevelUp_Skill(ID, AddLevel, AddAwakenLevel, Spend);
		break;
	case EEquipType::TreasureRing:
	case EEquipType::TreasureNecklace:
	case EEquipType::TreasureEarring:
		// Ring, necklace and earring go into one treasure record, told apart by ID alone.
		if (bSteps) Batch->LevelUp_Treasure(ID, AddLevel, AddAwakenLevel, Spend);
		break;
	default:
		break;
	}
}

// Unlike the equipment kinds, the gains are not tested here: a call with zero gains is still
// passed on with its spend.
void UQVPlayerDataManager::LevelUp_Pet(int32 ID, int32 AddLevel, int32 AddAwakenLevel, const TMap<int32, FBigInteger>& Spend)
{
	FBattleSyncData* Batch = FindIdleSyncBatch();
	if (!Batch)
	{
		return;
	}
	Batch->LevelUp_Pet(ID, AddLevel, AddAwakenLevel, Spend);
	HoldIdleSyncForBurst();
}

// ---- Releasing a burst ---------------------------------------------------------------------------

void UQVPlayerDataManager::ReleaseLevelUp(bool bHasKind, float Countdown)
{
	if (bHasKind)
	{
		// Sets the countdown outright, ending the hold that the burst built up. This can shorten
		// or lengthen the wait: with 3 seconds given, 9 becomes 3 and 1 also becomes 3. With
		// nothing of the kind in the batch the countdown is left alone.
		NextIdleSyncTime_ = Countdown;
	}
}

// Called when a burst of stat level-ups ends. The status in the batch is refreshed at once, while
// the sync itself follows when the countdown runs out, so further level-ups can still join it.
void UQVPlayerDataManager::SendLevelUp_Stat()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	if (Batch && Batch->LevelUpStats.Num() > 0)
	{
		PlayerStatus_Change();
		NextIdleSyncTime_ = StatReleaseCountdown;
	}
}

// This and the releases for the other equipment, souls and skills shorten or reset the wait but
// send nothing themselves; IdleSyncProcess does that. Each looks at its own list, so a burst of
// belts does not release on a call for weapons.
void UQVPlayerDataManager::SendLevelUp_Weapon()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	ReleaseLevelUp(Batch && Batch->LevelUpWeapons.Num() > 0, EquipReleaseCountdown);
}

void UQVPlayerDataManager::SendLevelUp_Accessory()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	ReleaseLevelUp(Batch && Batch->LevelUpAccessories.Num() > 0, EquipReleaseCountdown);
}

void UQVPlayerDataManager::SendLevelUp_Belt()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	ReleaseLevelUp(Batch && Batch->LevelUpBelts.Num() > 0, EquipReleaseCountdown);
}

void UQVPlayerDataManager::SendLevelUp_Glove()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	ReleaseLevelUp(Batch && Batch->LevelUpGloves.Num() > 0, EquipReleaseCountdown);
}

void UQVPlayerDataManager::SendLevelUp_Class()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	ReleaseLevelUp(Batch && Batch->LevelUpClasses.Num() > 0, EquipReleaseCountdown);
}

void UQVPlayerDataManager::SendLevelUp_Soul()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	ReleaseLevelUp(Batch && Batch->LevelUpSouls.Num() > 0, EquipReleaseCountdown);
}

void UQVPlayerDataManager::SendLevelUp_Skill()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	ReleaseLevelUp(Batch && Batch->LevelUpSkills.Num() > 0, EquipReleaseCountdown);
}

// Runes go out at once instead of on a short countdown. A recorded spend is enough to send, even
// with no rune in the level-up list.
void UQVPlayerDataManager::SendLevelUp_Rune()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	if (Batch && (Batch->LevelUpRunes.Num() > 0 || Batch->LevelUpRunes_Spend.Num() > 0))
	{
		SendIdleSync(FServerResponseDelegate());
	}
}

// Sends when the batch holds at least one awakening level or a spend for one.
void UQVPlayerDataManager::SendLevelUp_Awaken()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	if (Batch && (Batch->Awaken_AddLevelUp >= 1 || Batch->Awaken_LevelUp_Spend.Num() > 0))
	{
		SendIdleSync(FServerResponseDelegate());
	}
}

void UQVPlayerDataManager::SendLevelUp_Treasure()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	if (Batch && (Batch->LevelUpTreasures.Num() > 0 || Batch->LevelUpTreasures_Spend.Num() > 0))
	{
		// If sending is refused just now, SendIdleSync leaves this zero in place, so the next
		// IdleSyncProcess tries again instead of waiting out the old countdown. When the send goes
		// ahead, the zero is replaced by the full interval.
		NextIdleSyncTime_ = 0.0f;
		SendIdleSync(FServerResponseDelegate());
	}
}

// Sends at once like the rune release; a refusal leaves the records in the batch and the countdown
// as it was.
void UQVPlayerDataManager::SendLevelUp_Pet()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	if (Batch && (Batch->LevelUpPets.Num() > 0 || Batch->LevelUpPets_Spend.Num() > 0))
	{
		SendIdleSync(FServerResponseDelegate());
	}
}

// ---- Records that ride with the next idle sync ----------------------------------------------------
// The worn ids are read from the record's equipment, which is what the equipment features answer.

bool UQVPlayerDataManager::SendEquipWeapon()
{
	// The record must already hold the new weapon when this is called, because the id is read from
	// there and not passed in. A second change before the sync overwrites the first, so the last
	// one worn is reported. The countdown is not touched, and the answer is true even without a
	// batch. The accessory, class, belt and glove versions work the same way.
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->EquipWeaponItemID = GetGameData().EquipInfo_.Equip_WeaponItemID;
	}
	return true;
}

bool UQVPlayerDataManager::SendEquipAccessory()
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->EquipAccessoryItemID = GetGameData().EquipInfo_.Equip_AccessoryItemID;
	}
	return true;
}

bool UQVPlayerDataManager::SendEquipClass()
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		// The class is taken from the armor field of the record's equipment.
		Batch->EquipClassGrade = GetGameData().EquipInfo_.Equip_ArmorItemID;
	}
	return true;
}

bool UQVPlayerDataManager::SendEquipBelt()
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->EquipBeltItemID = GetGameData().EquipInfo_.Equip_BeltItemID;
	}
	return true;
}

bool UQVPlayerDataManager::SendEquipGlove()
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->EquipGloveItemID = GetGameData().EquipInfo_.Equip_GloveItemID;
	}
	return true;
}

// Keeps one entry per slot, so putting on another soul in the same slot before the sync replaces
// the earlier one.
bool UQVPlayerDataManager::SendEquipSoul(int32 Slot)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		// Slots count from 1.
		const TArray<int32>& Souls = GetGameData().EquipInfo_.Equip_SoulIDs;
		// Slot 1 reads index 0. A slot beyond the list reports 0, the same value SendUnequipSoul
		// writes: with two souls in the list, slot 3 gives 0.
		Batch->EquipSoulIDs.FindOrAdd(Slot) = Souls.IsValidIndex(Slot - 1) ? Souls[Slot - 1] : 0;
	}
	return true;
}

bool UQVPlayerDataManager::SendUnequipSoul(int32 Slot)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->EquipSoulIDs.FindOrAdd(Slot) = 0;
	}
	// Announced whether or not there is a batch, so listeners on this instance hear of it in both
	// cases.
	OnMoneyChanged.Broadcast(EMoneyKind::SOUL_EQUIPCOST);
	return true;
}

// Takes the id from the caller and does not read the record, so the order of this call and the
// record's change does not matter here.
bool UQVPlayerDataManager::SendEquipPet(int32 PetID)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->EquipPetID = PetID;
	}
	return true;
}

bool UQVPlayerDataManager::SendUnequipPet()
{
	// A pet id of 0 stands for no pet.
	return SendEquipPet(0);
}

bool UQVPlayerDataManager::SendEquipTreasures()
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		// The list describes the whole worn set, so it is rebuilt from scratch; without the reset,
		// treasures taken off since the last call would stay in it. Empty places are skipped: 7,
		// 0, 9 becomes 7, 9.
		Batch->EquipTreasureItemIDs.Reset();
		for (const int32 ID : GetGameData().EquipInfo_.Equip_Treasures)
		{
			if (ID != 0)
			{
				Batch->EquipTreasureItemIDs.Add(ID);
			}
		}
	}
	return true;
}

// The two forms differ in reach: this one passes on the skills of a single slot set, the other a
// map of several sets in one call.
void UQVPlayerDataManager::SendEquipSkill(int32 SlotSet, const TArray<int32>& SkillIDs)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->EquipSkill(SlotSet, SkillIDs);
	}
}

void UQVPlayerDataManager::SendEquipSkill(const TMap<int32, TArray<int32>>& SlotSkills)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->EquipSkill(SlotSkills);
	}
}

void UQVPlayerDataManager::SendSelectSkillSlot(int32 Slot)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->SelectSkillSlot = Slot;
	}
}

// Adds the claim to the batch and leaves the sending to SendMissionPass or the next timed sync.
// True does not mean that a batch was there to take it.
bool UQVPlayerDataManager::MissionPass_TakeItem(int32 StepID, bool bFree, EMissionState State)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->MissionPass_TakeItem(StepID, bFree, State);
	}
	return true;
}

void UQVPlayerDataManager::MissionPasses_Achievements_TakeAll()
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->MissionPass_Achievements_TakeAll();
	}
}

void UQVPlayerDataManager::Skill_AddAbility_SelectGroup(int32 Group)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->Skill_AddAbility_SelectGroup(Group);
	}
}

void UQVPlayerDataManager::Advancement_AddAbility_SelectGroup(int32 Group)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->Advancement_AddAbility_SelectGroup(Group);
	}
}

// Copies the ability's fields into the batch, so later changes to Ability do not reach this
// record.
void UQVPlayerDataManager::Skill_AddAbility_Reset(int32 Group, int32 Slot, const FAddAbility& Ability)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->Skill_AddAbility_Reset(Group, Slot, Ability.Kind, Ability.Value, Ability.GradeIndex, Ability.Lock);
	}
}

void UQVPlayerDataManager::Advancement_AddAbility_Reset(int32 Group, int32 Slot, const FAddAbility& Ability)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->Advancement_AddAbility_Reset(Group, Slot, Ability.Kind, Ability.Value, Ability.GradeIndex, Ability.Lock);
	}
}

// Counts below 1 are ignored, and larger ones are limited to the 32-bit range the batch takes.
void UQVPlayerDataManager::Skill_AddAbility_UsedDice(int64 Dice)
{
	FBattleSyncData* Batch = FindIdleSyncBatch();
	if (Batch && Dice >= 1)
	{
		Batch->Skill_AddAbility_UsedDice(ClampToInt32(Dice));
	}
}

void UQVPlayerDataManager::Advancement_AddAbility_UsedDice(int64 Dice)
{
	FBattleSyncData* Batch = FindIdleSyncBatch();
	if (Batch && Dice >= 1)
	{
		Batch->Advancement_AddAbility_UsedDice(ClampToInt32(Dice));
	}
}

// Rides with the next sync, yet is recorded only while a sync could be sent; otherwise the value
// in the batch stays as it was.
void UQVPlayerDataManager::SendAutoSkillOn(bool bOn)
{
	FBattleSyncData* Batch = FindIdleSyncBatch();
	if (Batch && CanSendIdleSync())
	{
		Batch->AutoSkillOn = bOn ? 1 : 0;
	}
}

// ---- Records that send at once -------------------------------------------------------------------

void UQVPlayerDataManager::SendGuideQuestID(int32 ID)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		// Written before the send is tried, so if sending is refused the id stays in the batch and
		// goes with a later sync. The stage, rating and sapphire records below behave alike, in
		// contrast to those that use RecordAndSend.
		Batch->GuideQuestID = ID;
		SendIdleSync(FServerResponseDelegate());
	}
}

void UQVPlayerDataManager::SendStageID(int32 StageID)
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		// Both stage fields get the same id, so the open offline stage follows the stage reported
		// here.
		Batch->StageID = StageID;
		Batch->OpenOfflineStageID = StageID;
		SendIdleSync(FServerResponseDelegate());
	}
}

void UQVPlayerDataManager::SendAssignmentsReq(const TArray<int32>& IDs)
{
	// Without this an empty request would still trigger a sync.
	if (IDs.IsEmpty())
	{
		return;
	}
	RecordAndSend([&IDs](FBattleSyncData& Batch)
		{
			for (const int32 ID : IDs)
			{
				// An id already waiting in the batch is not added twice: 4, 4, 6 leaves one 4 and
				// one 6.
				Batch.AssignmentsReq.AddUnique(ID);
			}
		});
}

// Sends the claims that MissionPass_TakeItem gathered; with none recorded no sync is spent.
void UQVPlayerDataManager::SendMissionPass()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	if (Batch && CanSendIdleSync() && Batch->MissionPassInfos.Num() > 0)
	{
		SendIdleSync(FServerResponseDelegate());
	}
}

// Expects the reset to be in the batch already and just sends it. The caller may count on an
// answer when sending is not possible: the callback then runs before this returns, with -1 and a
// null object.
void UQVPlayerDataManager::Send_AchievementsMissionPass_Reset(const FServerResponseDelegate& Callback)
{
	FBattleSyncData* Batch = FindIdleSyncBatch();
	if (!Batch || !CanSendIdleSync())
	{
		// Answered "not sent": the reset mark comes out of the batch again, or it would reach the
		// server with a later sync while the client never resets.
		if (Batch)
		{
			Batch->Achievements_TakeAll = false;
		}
		Callback.ExecuteIfBound(-1, TSharedPtr<FJsonObject>());
		return;
	}
	SendIdleSync(Callback);
}

// The status is refreshed along with the recipe, so the batch shows the figures as they stand when
// the craft is recorded.
void UQVPlayerDataManager::SendCraft(int32 RecipeID)
{
	RecordAndSend([this, RecipeID](FBattleSyncData& Batch)
		{
			Batch.CraftIDs.Add(RecipeID);
			Batch.PlayerStatus_Change(HeldStatusComponent());
		});
}

// Refuses amounts below 1 before touching the batch. If no sync can be sent, the use is dropped
// and not kept for later, unlike in RecordUsedItem.
void UQVPlayerDataManager::SendUseItem(int32 ItemID, const QVUnitCount& Amount)
{
	if (Amount < QVUnitCount(1))
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Idle sync: use of item %d refused: the amount is below 1"), ItemID);
		return;
	}
	RecordAndSend([ItemID, &Amount](FBattleSyncData& Batch) { Batch.ItemUse.Add(FItemCount(ItemID, Amount)); });
}

// For an item already spent on the client, so the use is recorded even when no sync can go out
// now. The countdown is lowered to 3 seconds at most and never raised: 20 becomes 3, while 1 stays
// 1.
void UQVPlayerDataManager::RecordUsedItem(int32 ItemID, int64 Count)
{
	FBattleSyncData* Batch = FindIdleSyncBatch();
	if (!Batch || Count < 1)
	{
		return;
	}
	Batch->UsedItems.Add(FItemCount(ItemID, QVUnitCount(Count)));
	// Uses tapped in a row go out together, and soon: the item is already spent here.
	NextIdleSyncTime_ = FMath::Min(NextIdleSyncTime_, EquipReleaseCountdown);
}

void UQVPlayerDataManager::SendBooty_ChangeMoney(int32 BootyID)
{
	RecordAndSend([BootyID](FBattleSyncData& Batch) { Batch.BootyChangeMoney.Add(BootyID); });
}

void UQVPlayerDataManager::SendBooty_Reg(int32 BootyID)
{
	RecordAndSend([BootyID](FBattleSyncData& Batch) { Batch.BootyRegs.Add(BootyID); });
}

// The result tells the caller whether the request went out. When it is refused before recording,
// the callback is not run, so a caller waiting on it must look at the result too.
bool UQVPlayerDataManager::SendBooty_AllReg(const FServerResponseDelegate& Callback)
{
	return RecordAndSend([](FBattleSyncData& Batch) { Batch.BootyRegAll = true; }, Callback);
}

bool UQVPlayerDataManager::SendBooty_ChangeMoneyAll()
{
	return RecordAndSend([](FBattleSyncData& Batch) { Batch.BootyChangeMoneyAll = true; });
}

void UQVPlayerDataManager::SendSkill_AddAbility()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	// Unchanged marks that no group was picked since the batch was started. Either a picked group
	// or at least one changed ability is enough to send; with neither, nothing goes out.
	if (Batch && (Batch->SkillAddAbility.SelectGroup != FGroupAddAbilityInfo::Unchanged || Batch->SkillAddAbility.AddAbilityInfos.Num() > 0))
	{
		SendIdleSync(FServerResponseDelegate());
	}
}

void UQVPlayerDataManager::SendAdvancement_AddAbility()
{
	const FBattleSyncData* Batch = FindIdleSyncBatch();
	if (Batch &&
		(Batch->AdvancementAddAbility.SelectGroup != FGroupAddAbilityInfo::Unchanged || Batch->AdvancementAddAbility.AddAbilityInfos.Num() > 0))
	{
		SendIdleSync(FServerResponseDelegate());
	}
}

void UQVPlayerDataManager::SendLimitedTimeProductOpen()
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		const FContentInfo& Content = GetGameData().ContentInfo_;
		// The four values are read from the record in one go, so the record must be up to date
		// before this is called.
		Batch->LimitedTimeProductShowing_Set(Content.LimitedTimeProductOpen, Content.LimitedTimeProductIndex,
			Content.LimitedTimeProductReserved, Content.LimitedTimeLastPurchaseLevel);
		SendIdleSync(FServerResponseDelegate());
	}
}

void UQVPlayerDataManager::SendRatingComplete()
{
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->RatingComplete = 1;
		SendIdleSync(FServerResponseDelegate());
	}
}

// Purchases of one booty add up under its id until the batch goes out: 300 and then 200 are
// reported as 500. A negative amount is refused because it would lower that sum; zero passes.
void UQVPlayerDataManager::BootyWithSapphire_Buy(int32 BootyID, int64 Amount)
{
	if (Amount < 0)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Idle sync: sapphire purchase of booty %d refused: negative amount"), BootyID);
		return;
	}
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		// Two purchases before the batch goes out are both paid for: both are reported.
		Batch->BoughtBootyWithSapphire.FindOrAdd(BootyID) += Amount;
		SendIdleSync(FServerResponseDelegate());
	}
}
