// The battle stage manager's damage log of a content run and its live drop lists.
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/DamageLogListener.h"

#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/AIModule/Blackboard.h"

namespace
{
	const FName TargetItemKey(TEXT("TargetItem"));

	// The blackboard of the player's pet, when it has an AI controller with one.
	UBlackboardComponent* PetBlackboard()
	{
		// A missing link anywhere from the team manager to the controller ends as null, so callers
		// need just one check.
		const UTeamManager* Teams = UTeamManager::Get();
		const AQVCharacter* Pet = Teams ? Teams->Pet_Get(1) : nullptr;
		const AQVAIController* Controller = Pet ? Cast<AQVAIController>(Pet->GetController()) : nullptr;
		return Controller ? Controller->GetBlackboardComponent() : nullptr;
	}
}

// Sorts one hit into the run's totals: the attacker's category picks a log, and the amount goes
// into both its total and its skill's entry. For a soul's hits of 30 and 20 with skill 7,
// TotalDamage and SkillDamage[7] each grow by 50.
void UBattleStageManager::AddDamageLog(AQVCharacter* Attacker, const FDamageParam& Param, const QVUnitInt& Damage)
{
	GetDamageLogListener().OnDamageLogged(Attacker, Param, Damage);
	switch (StageType_)
	{
	case EBattleKind::None:
	case EBattleKind::StoryChapter:
	case EBattleKind::StoryStage:
	case EBattleKind::OccupationWar:
		return;
	default:
		break;
	}
	if (!Attacker || Param.AttackerStatus.TeamID != 1 || Param.DamageType == EDamageType::Heal)
	{
		return;
	}
	// Amounts above zero alone pass, so a total can't shrink and a hit of 0 makes no entry for a
	// soul or skill.
	if (Damage.GetSign() != 1 || Damage.IsZero())
	{
		return;
	}
	FDamageLogInfo* Log = nullptr;
	switch (Param.AttackerStatus.CharacterCategory)
	{
	case ECharacterCategory::Soul:
	{
		const int32 SoulID = Attacker->GetCharacterID();
		Log = SoulDamageLog.Find(SoulID);
		// A soul that ResetDamageLog made no entry for gets one at its first counted hit. Log
		// points into the map, so nothing may be added to SoulDamageLog between here and the sums
		// below.
		if (!Log)
		{
			FDamageLogInfo Fresh;
			Fresh.CharacterID = SoulID;
			Log = &SoulDamageLog.Add(SoulID, MoveTemp(Fresh));
		}
		break;
	}
	case ECharacterCategory::Player:
		Log = &PlayerDamageLog;
		break;
	default:
		return;
	}
	const FBigInteger Amount(Damage);
	Log->TotalDamage += Amount;
	const FSkillRow* SkillRow = Param.SkillData.CachedSkillRow;
	const int32 SkillKey = SkillRow ? SkillRow->SkillID : Param.SkillData.SkillID;
	Log->SkillDamage.FindOrAdd(SkillKey) += Amount;
}

void UBattleStageManager::ResetDamageLog()
{
	PlayerDamageLog.SkillDamage.Empty();
	PlayerDamageLog.TotalDamage = FBigInteger();
	PlayerDamageLog.CharacterID = 1;
	// Emptied before the managers are checked, so old totals go even when no soul can be entered;
	// AddDamageLog then makes the entries as hits come in.
	SoulDamageLog.Empty();
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!PlayerData || !Tables)
	{
		return;
	}
	for (int32 Slot = 1; Slot <= 4; ++Slot)
	{
		// Keyed by the character the soul fights as, as its hits are.
		const int32 SoulID = PlayerData->Soul_GetEquipID(1, Slot);
		// An empty slot (ID 0) or a soul without a row gets no entry; the others are listed before
		// their first hit.
		const FSoulInfoRow* Row = SoulID != 0 ? Tables->SoulsInfo_Find(SoulID) : nullptr;
		if (Row)
		{
			FDamageLogInfo Entry;
			Entry.CharacterID = Row->CharacterID;
			SoulDamageLog.Add(Row->CharacterID, MoveTemp(Entry));
		}
	}
}

void UBattleStageManager::ClearDropItems()
{
	if (!UTeamManager::Get())
	{
		return;
	}
	bDropItem_AllClear = true;
	// The returning actors leave the lists alone while the flag is up; walk copies all the same.
	const TArray<ADropItem*> Items = MoveTemp(DropItemList_);
	const TArray<ADropAcquireEffect*> Effects = MoveTemp(DropEffectList_);
	DropItemList_.Reset();
	DropEffectList_.Reset();
	for (ADropItem* Item : Items)
	{
		if (Item)
		{
			Item->ReturnToPool();
		}
	}
	for (ADropAcquireEffect* Effect : Effects)
	{
		if (Effect)
		{
			Effect->ReturnToPool();
		}
	}
	bDropItem_AllClear = false;
	// While the flag was up RemoveDropItem left the pet's target alone, so it is cleared once
	// here, whichever item it named.
	if (UBlackboardComponent* Blackboard = PetBlackboard())
	{
		Blackboard->ClearValue(TargetItemKey);
	}
}

void UBattleStageManager::RemoveDropItem(ADropItem* Item)
{
	if (bDropItem_AllClear)
	{
		return;
	}
	DropItemList_.Remove(Item);
	UBlackboardComponent* Blackboard = PetBlackboard();
	// Compared first, so that removing one item does not take away the pet's target when it is
	// another.
	if (Blackboard && Item && Blackboard->GetValueAsObject(TargetItemKey) == Item)
	{
		Blackboard->ClearValue(TargetItemKey);
	}
}

void UBattleStageManager::RemoveDropEffect(ADropAcquireEffect* Effect)
{
	if (bDropItem_AllClear)
	{
		return;
	}
	DropEffectList_.Remove(Effect);
}
