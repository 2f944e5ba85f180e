#include "Ashenwarden/PlayerData/QVDeveloperGrants.h"

#include <limits>

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	constexpr int32 EntriesPerKind = 31;

	void GrantItems(UQVPlayerDataManager& PlayerData, const FSkillRow& Row, const TCHAR* Reason)
	{
		for (const FUpgradeNeedItem& Item : Row.AwakenItems)
		{
			if (Item.ItemID != 0 && Item.Count > 0)
			{
				PlayerData.Item_AddCount(Item.ItemID, QVUnitCount(Item.Count), Reason);
			}
		}
	}

	bool FitsKind(ESkillType Type, bool bPassive)
	{
		if (bPassive)
		{
			return Type == ESkillType::Passive;
		}
		return Type == ESkillType::DefaultAttack || Type == ESkillType::Active || Type == ESkillType::Active_Passive
			|| Type == ESkillType::Toggle_Active_Passive;
	}

	// Four of the item, then one level at a time to its maximum, each level's cost granted in the
	// given money first; a refused level ends the climb.
	int32 GrantAndLevel(UQVPlayerDataManager& PlayerData, EEquipType Type, int32 ItemID, EMoneyKind Money)
	{
		if (!PlayerData.Item_AddCount(ItemID, QVUnitCount(int64(4)), TEXT("cheat")) || !PlayerData.Common_GetInfo(Type, ItemID))
		{
			return 0;
		}
		int32 Raised = 0;
		for (int32 Level = PlayerData.Common_GetLevel(Type, ItemID); Level < PlayerData.Common_GetMaxLevel(Type, ItemID);
			 Level = PlayerData.Common_GetLevel(Type, ItemID))
		{
			const int64 Cost = PlayerData.Equip_GetLevelUpCost(Type, ItemID, Level);
			if (Cost > 0)
			{
				PlayerData.Money_AddCount(Money, QVUnitCount(Cost), TEXT("all_set_equip"));
			}
			if (PlayerData.Common_AddLevel(Type, ItemID, 1) != UQVPlayerDataManager::AddLevel_Done)
			{
				break;
			}
			++Raised;
		}
		return Raised;
	}
}

int32 AwDeveloperGrants::AllSetSkillType(UQVPlayerDataManager& PlayerData, bool bPassive)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return 0;
	}
	int32 Raised = 0;
	for (const auto& Entry : Tables->SKillAwakenGroup_GetAll())
	{
		const int32 SkillID = Entry.Key;
		const FSkillAwakenGroup& Group = Entry.Value;
		for (int32 Step = 0; Step < 100; ++Step)
		{
			// A skill not yet awakened reads its first awaken row.
			const int32 Held = PlayerData.Common_GetAwakenLevel(EEquipType::Skill, SkillID);
			const int32 Awaken = FMath::Max(Held, 1);
			const FSkillRow* Row = Group.TableMap.Find(Awaken);
			if (!Row)
			{
				break;
			}
			GrantItems(PlayerData, *Row, TEXT("all_set_skill"));
			const int32 Level = PlayerData.Common_GetLevel(EEquipType::Skill, SkillID);
			if (Row->MaxLevel > Level)
			{
				// The climb's price in awakening stones first: the raise spends them, and without them it
				// is refused and the skill stays at its level.
				int64 Cost = 0;
				for (int32 From = Level; From < Row->MaxLevel; ++From)
				{
					Cost += FMath::Max<int64>(PlayerData.Skill_GetLevelUpCost(SkillID, From), 0);
				}
				if (Cost > 0)
				{
					PlayerData.Money_AddCount(EMoneyKind::AWAKENING_STONE, QVUnitCount(Cost), TEXT("all_set_skill"));
				}
				PlayerData.Common_AddLevel(EEquipType::Skill, SkillID, Row->MaxLevel - Level);
			}
			const FSkillRow* Next = Group.TableMap.Find(Awaken + 1);
			if (!Next)
			{
				break;
			}
			// A next row of another kind ends only this step: the next one grants the row's items again.
			if (!FitsKind(Next->SkillType, bPassive))
			{
				continue;
			}
			GrantItems(PlayerData, *Next, TEXT("all_set_skill"));
			PlayerData.Common_AddAwakenLevel(EEquipType::Skill, SkillID, 1);
			if (PlayerData.Common_GetAwakenLevel(EEquipType::Skill, SkillID) != Held)
			{
				++Raised;
			}
		}
	}
	return Raised;
}

int32 AwDeveloperGrants::AllSetEquip(UQVPlayerDataManager& PlayerData)
{
	struct FKind
	{
		int32 FirstID;
		EEquipType Type;
	};
	constexpr FKind Kinds[] = {{1001, EEquipType::Weapon}, {11001, EEquipType::Accessory}, {7001, EEquipType::Class}};
	int32 Raised = 0;
	for (const FKind& Kind : Kinds)
	{
		for (int32 Entry = 0; Entry < EntriesPerKind; ++Entry)
		{
			Raised += GrantAndLevel(PlayerData, Kind.Type, Kind.FirstID + Entry, EMoneyKind::ABRASIVE);
		}
	}
	PlayerData.Weapon_SetEquipItemID(1001 + EntriesPerKind - 1);
	PlayerData.Accessory_SetEquipItemID(11001 + EntriesPerKind - 1);
	PlayerData.Class_SetEquipItemID(7001 + EntriesPerKind - 1);
	for (int32 Group = 1; Group <= 4; ++Group)
	{
		for (int32 Grade = 1; Grade <= 7; ++Grade)
		{
			Raised += GrantAndLevel(PlayerData, EEquipType::Soul, 2000 + 100 * Group + Grade, EMoneyKind::GROWTH_STONE);
		}
		// The group's seventh soul (2107 to 2407) in the group's slot: 1007 + 100 x group names no
		// soul of the souls table, so the equip would be refused and the slot left empty.
		PlayerData.Soul_SetEquipID(1, Group, 2007 + 100 * Group);
	}
	return Raised;
}

void AwDeveloperGrants::FullSet(UQVPlayerDataManager& PlayerData)
{
	auto GrantRange = [&](int32 First, int32 Last)
	{
		for (int32 ItemID = First; ItemID <= Last; ++ItemID)
		{
			// Copy counts are 32-bit: the largest 64-bit amount was refused and the full set gave no equipment.
			QVUnitCount Held;
			PlayerData.Item_GetCount(Held, ItemID);
			PlayerData.Item_AddCount(ItemID, QVUnitCount(int64(std::numeric_limits<int32>::max()) - Held.ToInt64Saturated()), TEXT("cheat"));
		}
	};
	GrantRange(1001, 1028);
	GrantRange(7001, 7028);
	GrantRange(11001, 11028);
	for (int32 Group = 1; Group <= 4; ++Group)
	{
		GrantRange(2001 + Group * 100, 2007 + Group * 100);
	}
	const QVUnitCount Big(FBigInteger("1999999999999999999999999"));
	for (const int32 ItemID : {6002, 6003, 6020, 6028})
	{
		PlayerData.Item_AddCount(ItemID, Big, TEXT("cheat"));
	}
}

bool AwDeveloperGrants::AdvanceOnce(UQVPlayerDataManager& PlayerData)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FAdvancementInfoRow* Next = Tables ? Tables->AdvancementsInfo_Find(PlayerData.Advancement_GetLevel() + 1) : nullptr;
	if (!Next || PlayerData.GetLevel() < Next->OpenLevel)
	{
		return false;
	}
	PlayerData.Advancement_SetLevel(Next->nID);
	PlayerData.SetCharacterStats();
	return true;
}

bool AwDeveloperGrants::Run(UQVPlayerDataManager& PlayerData, EDeveloperGrant Grant)
{
	switch (Grant)
	{
	case EDeveloperGrant::AllSetSkill: AllSetSkillType(PlayerData, false); return true;
	case EDeveloperGrant::AllSetPassive: AllSetSkillType(PlayerData, true); return true;
	case EDeveloperGrant::AllSetEquip: AllSetEquip(PlayerData); return true;
	case EDeveloperGrant::Advancement: AdvanceOnce(PlayerData); return true;
	}
	return false;
}
