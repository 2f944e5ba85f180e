/*
 * Serves record and table questions from the live table manager and player data, through one
 * stateless object. Table lookups hand back pointers into the rows or copy a few fields out.
 * Player data lookups come in two strengths: those that read or expose a player's own record also
 * require the instance to be bound, while the others need only the instance. A failed lookup ends
 * in null, false, 0 or an empty list.
 */
#include "Ashenwarden/Game/QVLiveRecordServices.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/AssignmentsTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Answers from the live managers. The skill scripts, the player data's growth operations, the
	// battle stage manager and the characters are not part of the game yet: until they are, their
	// questions get the neutral answers.
	class FLiveRecordServices final : public IQVRecordServices
	{
	public:
		const TMap<int32, int32>* FindSoulSkillAwakenLevels(int32 SoulID) override
		{
			const UTableManager* Tables = UTableManager::_Instance.Get();
			const FSoulInfoRow* Row = Tables ? Tables->SoulsInfo_Find(SoulID) : nullptr;
			// Points into the table's own row and is not a copy, so it must not outlive the loaded
			// tables.
			return Row ? &Row->Skill_ID_AwakenLevel : nullptr;
		}
		bool FindItem(int32 ItemID, FQVItemRowInfo& Out) override
		{
			const UTableManager* Tables = UTableManager::_Instance.Get();
			const FItemRow* Row = Tables ? Tables->ItemTable_Find(ItemID) : nullptr;
			if (!Row)
			{
				return false;
			}
			// These three fields are copied, so Out stays usable on its own. On a failed lookup
			// the method has already returned and Out keeps its earlier contents.
			Out.ID = Row->ID;
			Out.Category = Row->Category;
			Out.MoneyKind = Row->MoneyKind;
			return true;
		}
		void GetLoopAssignmentKinds(TArray<EAssignmentKind>& Out) override
		{
			// Cleared before the table check, so a caller reusing its array gets an empty list,
			// not stale kinds, when there are no tables.
			Out.Reset();
			const UTableManager* Tables = UTableManager::_Instance.Get();
			if (!Tables)
			{
				return;
			}
			for (const auto& Pair : Tables->GetLoopAssignments())
			{
				// One entry is added per assignment, not per kind: two loop assignments of the
				// same kind put that kind in the list twice.
				Out.Add(Pair.Value.Kind);
			}
		}
		const FSkillRow* FindSkillRow(int32 SkillID, int32 AwakenLevel) override
		{
			const UTableManager* Tables = UTableManager::_Instance.Get();
			return Tables ? Tables->SkillTable_Find_BySkillID(SkillID, AwakenLevel) : nullptr;
		}
		bool HasPlayerData() override { return UQVPlayerDataManager::Get() != nullptr; }
		int32 Enhance_GetLevel(EEnhanceLevel Stat) override
		{
			const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			// The conditional binds more loosely than &&, so this reads as (PlayerData && IsBound)
			// ? level : 0. An unbound instance therefore reports level 0.
			return PlayerData && PlayerData->IsBound() ? PlayerData->Enhance_GetLevel(Stat) : 0;
		}
		void RerollAddAbility(FAddAbility& Slot) override
		{
			if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
			{
				PlayerData->AddAbility_Reroll(Slot);
			}
		}
		FCommonInfo* Common_GetInfo(EEquipType Type, int32 ID) override
		{
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			// Null covers three cases alike: no player data, an unbound instance, or whatever
			// Common_GetInfo itself returns as null. The pointer is mutable, so writes through it
			// change the record.
			return PlayerData && PlayerData->IsBound() ? PlayerData->Common_GetInfo(Type, ID) : nullptr;
		}
		FCommonInfo* Treasure_GetInfo(int32 ID) override
		{
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			return PlayerData && PlayerData->IsBound() ? PlayerData->Treasure_GetInfo(ID) : nullptr;
		}
		// Only a bound record: the shared record of an unbound instance belongs to no player.
		FGameData* GetGameData() override
		{
			const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			return PlayerData && PlayerData->IsBound() ? &PlayerData->GetGameData() : nullptr;
		}
		// The client's figures as its player data computes them.
		bool GetPlayerStats(FQVPlayerStats& Out) override
		{
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			if (!PlayerData)
			{
				return false;
			}
			// Existence is enough here, with no bound check. True therefore means that the figures
			// were computed, not that a player's record is bound.
			PlayerData->Calcul_PlayerStats(Out);
			return true;
		}
		bool GetContentSetting(int32 Key, FContentSetting& Out) override
		{
			const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			const FContentSetting* Setting = PlayerData ? PlayerData->FindContentSetting(Key) : nullptr;
			if (!Setting)
			{
				return false;
			}
			// Copied out by value, so later changes to the stored setting do not reach the caller.
			// Out is not written when the key is unknown.
			Out = *Setting;
			return true;
		}

		int32 GetCharacterCacheUID(const AQVCharacter* Character) override { return GetCharacterCacheUIDOf(Character); }
		bool ReadCharacterStatus(AQVCharacter* Character, FSimpleStatus& Out) override { return ReadCharacterSimpleStatus(Character, Out); }
		UObject* GetCharacterObject(AQVCharacter* Character) override { return GetCharacterAsObject(Character); }
		// Gives null when the object is of another class, and also for a null object, so the
		// result needs a check.
		UCharacterStatusComponent* FindStatusComponent(UObject* Object) override { return Cast<UCharacterStatusComponent>(Object); }
	};
}

IQVRecordServices& GetLiveRecordServices()
{
	static FLiveRecordServices Services;
	return Services;
}
