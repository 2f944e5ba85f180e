// Souls: companions equipped in four slots within an equip-cost budget; the equipped souls give
// their equip stats, every levelled soul its collection stats.
//
// Slots are numbered from 1 and stored at slot - 1; a slot outside the list is refused. The reads
// look records up without adding them. The opponent's side (2) writes only the opponent's slot.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <limits>

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	const FSoulInfoRow* FindSoulRow(int32 ID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->SoulsInfo_Find(ID) : nullptr;
	}

	// The collection and equip formulas; products in 64 bits, the division in single precision.
	double SoulStatValue(ESoulStat Stat, int64 Value, int32 Level, bool bEquip)
	{
		const int64 P = Value * int64(Level);
		switch (Stat)
		{
		case ESoulStat::HP:
		case ESoulStat::HPRegen:
		case ESoulStat::AttackPower:
		case ESoulStat::MagicPower:
			return Level + 100 == 0 ? 0.0 : double(float(P) / float(int64(Level) + 100));
		case ESoulStat::CriticalDamage:
			return double(float(P) / 100.0f);
		case ESoulStat::FatalDamage:
			return bEquip ? 0.0 : double(float(P) / 100.0f);
		default:
			return 0.0;
		}
	}
}

const FSoulInfo* UQVPlayerDataManager::Soul_FindInfo(int32 ID) const
{
	return GetGameData().SoulInfos_.Find(ID);
}

int32 UQVPlayerDataManager::Soul_GetEquipID(int32 Side, int32 Slot) const
{
	const TArray<int32>* Slots = Side == 1 ? &GetGameData().EquipInfo_.Equip_SoulIDs : (Side == 2 ? &OpponentPlayer_.SoulIDs : nullptr);
	return Slots && Slots->IsValidIndex(Slot - 1) ? (*Slots)[Slot - 1] : 0;
}

int64 UQVPlayerDataManager::Soul_GetEquipCost_Remain(int32 Slot) const
{
	const FGameData& Record = GetGameData();
	QVUnitCount Held;
	Money_GetCount(Held, EMoneyKind::SOUL_EQUIPCOST);
	// Both terms can be huge in a damaged or grown record: the budget saturates instead of wrapping.
	int64 Remain = FMath::SaturatingAdd<int64>(Record.PlayerInfo_.Money.Level, FMath::Max<int64>(Held.ToInt64Saturated(), 0));
	const TArray<int32>& Slots = Record.EquipInfo_.Equip_SoulIDs;
	for (int32 i = 0; i < Slots.Num(); ++i)
	{
		const FSoulInfoRow* Row = Slots[i] != 0 ? FindSoulRow(Slots[i]) : nullptr;
		if (Row && i + 1 != Slot)
		{
			Remain = FMath::SaturatingAdd<int64>(Remain, -int64(Row->EquipCost));
		}
	}
	return Remain;
}

bool UQVPlayerDataManager::Soul_SetEquipID(int32 Side, int32 Slot, int32 ID)
{
	if (ID != 0 && !Soul_IsOwned(ID))
	{
		return false;
	}
	TArray<int32>* Slots = Side == 1 ? &GetGameData().EquipInfo_.Equip_SoulIDs : (Side == 2 ? &OpponentPlayer_.SoulIDs : nullptr);
	if (!Slots || !Slots->IsValidIndex(Slot - 1) || (*Slots)[Slot - 1] == ID)
	{
		return false;
	}
	if (Side == 2)
	{
		(*Slots)[Slot - 1] = ID;
		return true;
	}
	if (ID != 0)
	{
		const FSoulInfoRow* Row = FindSoulRow(ID);
		if (!Row)
		{
			return false;
		}
		const int64 Remain = Soul_GetEquipCost_Remain(Slot);
		if (Remain < Row->EquipCost)
		{
			// The client's "RemainEquipCost" popup (short by EquipCost - Remain) belongs to the UI.
			return false;
		}
	}
	(*Slots)[Slot - 1] = ID;
	OnMoneyChanged.Broadcast(EMoneyKind::SOUL_EQUIPCOST);
	SetCharacterStats();
	// Guide quest Soul_Equip by 1 when a soul goes on; the id is the value, so that a quest naming one
	// soul counts that soul only (a quest without one counts every soul).
	if (ID != 0)
	{
		GuideQuest_AddComplete(EGuideQuestKind::Soul_Equip, 1, ID);
	}
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->EquipSoulIDs.Add(Slot, ID);
	}
	return true;
}

bool UQVPlayerDataManager::Soul_IsOwned(int32 ID) const
{
	const FSoulInfo* Info = Soul_FindInfo(ID);
	return Info && (Info->Count != 0 || Info->Level != 0);
}

double UQVPlayerDataManager::Soul_GetEquipStat(const FSoulInfoRow* Row, const FSoulInfo* Info, ESoulStat Stat, bool bNextLevel, bool bView) const
{
	if (!Row || !Info || Info->Grade <= 0)
	{
		return 0.0;
	}
	// The soul is told by its row's id: a record entry made from the row keeps its own id 0.
	if (!bView && Soul_GetEquipID(1, Row->Kind) != Row->nID)
	{
		return 0.0;
	}
	return SoulStatValue(Stat, Row->Equip_Stats.FindRef(Stat), Info->Level + (bNextLevel ? 1 : 0), true);
}

double UQVPlayerDataManager::Soul_GetPossessStat(const FSoulInfoRow* Row, const FSoulInfo* Info, ESoulStat Stat, bool bNextLevel, bool bView) const
{
	if (!Row || !Info || Info->Grade <= 0 || (!bView && Info->Level <= 0))
	{
		return 0.0;
	}
	return SoulStatValue(Stat, Row->Possess_Stats.FindRef(Stat), Info->Level + (bNextLevel ? 1 : 0), false);
}

double UQVPlayerDataManager::Soul_GetEquipStat(int32 ID, ESoulStat Stat, bool bNextLevel, bool bView) const
{
	return ID == 0 ? 0.0 : Soul_GetEquipStat(FindSoulRow(ID), Soul_FindInfo(ID), Stat, bNextLevel, bView);
}

double UQVPlayerDataManager::Soul_GetPossessStat(int32 ID, ESoulStat Stat, bool bNextLevel, bool bView) const
{
	return ID == 0 ? 0.0 : Soul_GetPossessStat(FindSoulRow(ID), Soul_FindInfo(ID), Stat, bNextLevel, bView);
}

double UQVPlayerDataManager::Soul_GetEquipStat(ESoulStat Stat) const
{
	double Sum = 0.0;
	for (int32 Slot = 1; Slot <= FEquipInfo::SoulSlotNum; ++Slot)
	{
		Sum += Soul_GetEquipStat(Soul_GetEquipID(1, Slot), Stat, false, false);
	}
	return Sum;
}

double UQVPlayerDataManager::Soul_GetPossessStat(ESoulStat Stat) const
{
	double Sum = 0.0;
	for (int32 Kind = 1; Kind <= FEquipInfo::SoulSlotNum; ++Kind)
	{
		for (int32 Grade = 1; Grade <= SoulRegularGrades; ++Grade)
		{
			Sum += Soul_GetPossessStat(UQVConvert_IDUtil::Soul_GetID(Kind, Grade), Stat, false, false);
		}
	}
	return Sum;
}

double UQVPlayerDataManager::Soul_GetStat(ESoulStat Stat) const
{
	return Soul_GetEquipStat(Stat) + Soul_GetPossessStat(Stat);
}

bool UQVPlayerDataManager::Soul_CheckIndicate() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return false;
	}
	const int64 Budget = Soul_GetEquipCost_Remain(0);
	for (const TPair<int32, FSoulInfoRow>& Pair : Tables->SoulInfo_All())
	{
		const FSoulInfo* Info = Soul_FindInfo(Pair.Value.nID);
		if (Info && Info->Count > 0 && Pair.Value.EquipCost <= Budget && Soul_GetEquipID(1, Pair.Value.Kind) < Pair.Value.nID)
		{
			return true;
		}
	}
	return false;
}

bool UQVPlayerDataManager::SoulBest_CheckIndicate(int32 ID) const
{
	const FSoulInfoRow* Row = FindSoulRow(ID);
	const FSoulInfo* Info = Soul_FindInfo(ID);
	return Row && Info && Info->Count > 0 && Soul_GetEquipID(1, Row->Kind) < ID && Soul_GetEquipCost_Remain(Row->Kind) >= Row->EquipCost;
}

int32 UQVPlayerDataManager::Soul_GetBestGrade(int32 MinCount) const
{
	int32 Best = 0;
	for (const TPair<int32, FSoulInfo>& Pair : GetGameData().SoulInfos_)
	{
		if (Pair.Value.Count >= MinCount)
		{
			Best = FMath::Max(Best, UQVConvert_IDUtil::Soul_ID_To_Grade(Pair.Key));
		}
	}
	return Best;
}

bool UQVPlayerDataManager::Soul_BestEquip(int32 ID) const
{
	const FSoulInfo* Info = Soul_FindInfo(ID);
	return Info && Info->Count > 0 && UQVConvert_IDUtil::Soul_ID_To_Grade(ID) == Soul_GetBestGrade(1);
}

bool UQVPlayerDataManager::Soul_BestAddLevel(int32 ID) const
{
	const FSoulInfo* Info = Soul_FindInfo(ID);
	return Info && Info->Count > 0 && Info->Level < Common_GetMaxLevel(EEquipType::Soul, ID) &&
		   UQVConvert_IDUtil::Soul_ID_To_Grade(ID) == Soul_GetBestGrade(1);
}

// ---- Merging -----------------------------------------------------------------------------------

namespace
{
	// What one merge of a soul takes: its row's list, or, for a row that lists nothing, the four
	// copies of the soul itself that its tile shows as the need (a merge is never free).
	TArray<FUpgradeNeedItem> SoulUpgradeNeeds(const FSoulInfoRow& Row, int32 ID)
	{
		constexpr int64 DefaultCopies = 4;
		return Row.UpgradeNeedItems.IsEmpty() ? TArray<FUpgradeNeedItem>{FUpgradeNeedItem(ID, DefaultCopies)} : Row.UpgradeNeedItems;
	}
}

bool UQVPlayerDataManager::Soul_IsUpgradeable(int32 ID, int32 N) const
{
	const FSoulInfoRow* Row = FindSoulRow(ID);
	// A negative count would take copies of id + 1 away as a "merge": refused.
	if (N < 0 || !Common_CanChange() || !Soul_FindInfo(ID) || !Row || ID == std::numeric_limits<int32>::max() || !FindSoulRow(ID + 1))
	{
		return false;
	}
	TMap<int32, int64> Needs;
	return SumNeeds(SoulUpgradeNeeds(*Row, ID), N, Needs) && HoldsAll(Needs);
}

bool UQVPlayerDataManager::Soul_Upgrade(int32 ID, int32 N)
{
	return Soul_Merge(ID, N, true);
}

bool UQVPlayerDataManager::Soul_Merge(int32 ID, int32 N, bool bSound)
{
	if (!Soul_IsUpgradeable(ID, N))
	{
		return false;
	}
	// The list is copied before the item rules run; the grant first, then the materials, which
	// the holdings test has just covered in full.
	const TArray<FUpgradeNeedItem> Items = SoulUpgradeNeeds(*FindSoulRow(ID), ID);
	TMap<int32, int64> Needs;
	TMap<int32, FBigInteger> Spent;
	if (!SumNeeds(Items, N, Needs) || Common_AddCount(EEquipType::Soul, ID + 1, N) == 0)
	{
		return false;
	}
	TakeAll(Needs, TEXT("soul_upgrade"), Spent);
	LevelUp_Equip(EEquipType::Soul, ID, 0, 0, N, Spent);
	Assignment_AddCount(EAssignmentKind::Soul_Upgrade, N);
	GuideQuest_AddComplete(EGuideQuestKind::Soul_Upgrade, N, 0);
	if (UTableManager* Tables = bSound && !bServer_ ? UTableManager::_Instance.Get() : nullptr)
	{
		Tables->PlaySound2D(FName(TEXT("UI_Upgrade")));
	}
	return true;
}

bool UQVPlayerDataManager::Soul_UpgradeAll(int32 ID)
{
	// The group's first soul; in 64 bits so that no id overflows.
	const int64 First = (int64(ID) - 2000) / 100 * 100 + 2001;
	bool bAny = false;
	for (int64 Soul = First; Soul < ID; ++Soul)
	{
		const int32 Count = Common_GetCount(EEquipType::Soul, int32(Soul));
		if (Count >= 10)
		{
			bAny |= Soul_Merge(int32(Soul), Count / 10, false);
		}
	}
	if (UTableManager* Tables = bAny && !bServer_ ? UTableManager::_Instance.Get() : nullptr)
	{
		Tables->PlaySound2D(FName(TEXT("UI_Upgrade")));
	}
	return bAny;
}

int32 UQVPlayerDataManager::Soul_GetCountUpgradeable(int32 ID) const
{
	const FSoulInfoRow* Row = FindSoulRow(ID);
	if (!Row)
	{
		return 0;
	}
	int64 Best = 9999999;
	for (const FUpgradeNeedItem& Need : SoulUpgradeNeeds(*Row, ID))
	{
		if (Need.Count == 0)
		{
			continue;
		}
		if (Need.Count < 0)
		{
			// A broken row never pays for a merge.
			return 0;
		}
		QVUnitCount Held(int64(0));
		Item_GetCount(Held, Need.ItemID);
		Best = FMath::Min(Best, FMath::Max<int64>(Held.ToInt64Saturated(), 0) / Need.Count);
	}
	return int32(Best);
}
