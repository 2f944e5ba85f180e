/*
 * Imports the five equipment families through one shared path. Each family's loader lists its stat
 * columns, reads the id and its own extra columns into a fresh row, and lets ReadStats fill the
 * equipped and owned stat maps. FinishRow then reads the columns the families have in common and
 * stores the row, so it has to be the last call. A row without a usable JSON object is skipped
 * before anything is stored.
 */
#include "Ashenwarden/Table/EquipmentInfoTables.h"

namespace
{
	// Ties a column name to the stat it fills, so adding a stat of a family takes one line in its
	// list.
	template <typename Stat>
	struct TStatColumn
	{
		const TCHAR* Column;
		Stat Value;
	};

	// Reads the stat columns in order; a value of 0 adds no entry. Wide reads the values to 64 bits
	// (the armor table), otherwise they are cut to 32 bits.
	template <typename Stat, size_t N>
	void ReadStats(const FJsonObject* Row, const TStatColumn<Stat> (&Columns)[N], bool bWide, TMap<Stat, int64>& Out)
	{
		for (const TStatColumn<Stat>& Column : Columns)
		{
			// Both branches yield int64, so the maps have one value type whichever width was read.
			const int64 Value = bWide ? UQVTableBase::GetNumberInt64(Row, Column.Column) : int64(UQVTableBase::GetInt(Row, Column.Column));
			// Negative values are kept; only 0 is left out.
			if (Value != 0)
			{
				Out.Add(Column.Value, Value);
			}
		}
	}
}

// Completes and stores a row whose id is already set. The map receives a copy, so a field set on
// NewRow after this call would not reach the table.
template <typename Row>
void TEquipmentInfoTable<Row>::FinishRow(const FJsonObject* Json, Row& NewRow)
{
	NewRow.UpgradeNeedItems = GetItemPairs(Json, TEXT("szUpgradeNeedItems"));
	NewRow.AwakeNeedItems = GetItemPairs(Json, TEXT("szAwakeNeedItems"));
	NewRow.AnyAttrSort = GetInt(Json, TEXT("nAnyAttrSort"));
	NewRow.Sprite = GetString(Json, TEXT("szSpritePath"));
	NewRow.ObjectGradeDesc = GetString(Json, TEXT("szObjectGradeDesc"));
	NewRow.AnyAttrSortDesc = GetString(Json, TEXT("szAnyAttrSortDesc"));
	NewRow.TableExplanation = GetString(Json, TEXT("szTableExplanation"));
	if (Tables_.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
	}
	// With a repeated id the later row replaces the earlier one as a whole; their stats are not
	// merged.
	Tables_.Add(NewRow.nID, NewRow);
}

void UWeaponsInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	// The lists are static, so they are built on the first call and reused for every later row.
	static const TStatColumn<EWeaponStat> Equip[] = {
		{TEXT("nEquip_AttackPower"), EWeaponStat::AttackPower},
		{TEXT("nEquip_MagicPower"), EWeaponStat::MagicPower},
		{TEXT("nEquip_CriticalChance"), EWeaponStat::CriticalChance},
		{TEXT("nEquip_CriticalDamage"), EWeaponStat::CriticalDamage},
	};
	// Owning a weapon can give two stats that equipping it does not: AttackPower2 and MagicPower2
	// are entries of their own and are not added to AttackPower and MagicPower.
	static const TStatColumn<EWeaponStat> Possess[] = {
		{TEXT("nPossess_AttackPower"), EWeaponStat::AttackPower},
		{TEXT("nPossess_MagicPower"), EWeaponStat::MagicPower},
		{TEXT("nPossess_CriticalChance"), EWeaponStat::CriticalChance},
		{TEXT("nPossess_CriticalDamage"), EWeaponStat::CriticalDamage},
		{TEXT("nPossess_AttackPower2"), EWeaponStat::AttackPower2},
		{TEXT("nPossess_MagicPower2"), EWeaponStat::MagicPower2},
	};
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FWeaponInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	ReadStats(Row, Equip, false, NewRow.EquipStats);
	ReadStats(Row, Possess, false, NewRow.PossessStats);
	FinishRow(Row, NewRow);
}

void UArmorsInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	// These column names have no leading "n", unlike the weapon and accessory ones; the text must
	// match the table's column exactly.
	static const TStatColumn<EClassStat> Equip[] = {
		{TEXT("Equip_AttackPower"), EClassStat::AttackPower},
		{TEXT("Equip_MagicPower"), EClassStat::MagicPower},
		{TEXT("Equip_HP"), EClassStat::HP},
		{TEXT("Equip_HPRegen"), EClassStat::HPRegen},
	};
	// The order differs from the equipped list without effect, since each column carries its own
	// stat and the results go into a map.
	static const TStatColumn<EClassStat> Possess[] = {
		{TEXT("Possess_HP"), EClassStat::HP},
		{TEXT("Possess_AttackPower"), EClassStat::AttackPower},
		{TEXT("Possess_MagicPower"), EClassStat::MagicPower},
		{TEXT("Possess_HPRegen"), EClassStat::HPRegen},
	};
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FClassInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.Name2 = GetName2(Row, TEXT("szName"));
	NewRow.ItemID = GetInt(Row, TEXT("nItemID"));
	// Armor is the one family read wide, so a stat such as 3000000000, beyond the 32-bit range, is
	// kept in full.
	ReadStats(Row, Equip, true, NewRow.EquipStats);
	ReadStats(Row, Possess, true, NewRow.PossessStats);
	FinishRow(Row, NewRow);
}

void UAccessoriesInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	static const TStatColumn<EAccessoryStat> Equip[] = {
		{TEXT("nEquip_HP"), EAccessoryStat::HP},
		{TEXT("nEquip_HPRegen"), EAccessoryStat::HPRegen},
		{TEXT("nEquip_AttackSpeed"), EAccessoryStat::AttackSpeed},
	};
	// The two accessory lists differ: attack speed comes only from equipping, MPRegen only from
	// owning.
	static const TStatColumn<EAccessoryStat> Possess[] = {
		{TEXT("nPossess_HP"), EAccessoryStat::HP},
		{TEXT("nPossess_HPRegen"), EAccessoryStat::HPRegen},
		{TEXT("nPossess_MPRegen"), EAccessoryStat::MPRegen},
	};
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FAccessoryInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.Name2 = GetName2(Row, TEXT("szName"));
	// The same stat may appear in both maps, as HP can here; the two values stay separate, and
	// combining them is left to the reader of the row.
	ReadStats(Row, Equip, false, NewRow.EquipStats);
	ReadStats(Row, Possess, false, NewRow.PossessStats);
	FinishRow(Row, NewRow);
}

void UGlovesInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	// Gloves give the same four stats equipped and owned, but from separate columns, so the
	// amounts can differ.
	static const TStatColumn<EGloveStat> Equip[] = {
		{TEXT("Equip_AttackPower"), EGloveStat::AttackPower},
		{TEXT("Equip_MagicPower"), EGloveStat::MagicPower},
		{TEXT("Equip_PenetrationArmor"), EGloveStat::PenetrationArmor},
		{TEXT("Equip_PenetrationMagicResist"), EGloveStat::PenetrationMagicResist},
	};
	static const TStatColumn<EGloveStat> Possess[] = {
		{TEXT("Possess_AttackPower"), EGloveStat::AttackPower},
		{TEXT("Possess_MagicPower"), EGloveStat::MagicPower},
		{TEXT("Possess_PenetrationArmor"), EGloveStat::PenetrationArmor},
		{TEXT("Possess_PenetrationMagicResist"), EGloveStat::PenetrationMagicResist},
	};
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FGloveInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	ReadStats(Row, Equip, false, NewRow.EquipStats);
	ReadStats(Row, Possess, false, NewRow.PossessStats);
	FinishRow(Row, NewRow);
}

// Follows the glove loader's steps with the belt stats; like gloves, belts have no columns beyond
// the shared ones and the stats.
void UBeltsInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	static const TStatColumn<EBeltStat> Equip[] = {
		{TEXT("Equip_HP"), EBeltStat::HP},
		{TEXT("Equip_HPRegen"), EBeltStat::HPRegen},
		{TEXT("Equip_Armor"), EBeltStat::Armor},
		{TEXT("Equip_MagicResist"), EBeltStat::MagicResist},
	};
	static const TStatColumn<EBeltStat> Possess[] = {
		{TEXT("Possess_HP"), EBeltStat::HP},
		{TEXT("Possess_HPRegen"), EBeltStat::HPRegen},
		{TEXT("Possess_Armor"), EBeltStat::Armor},
		{TEXT("Possess_MagicResist"), EBeltStat::MagicResist},
	};
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FBeltInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	ReadStats(Row, Equip, false, NewRow.EquipStats);
	ReadStats(Row, Possess, false, NewRow.PossessStats);
	FinishRow(Row, NewRow);
}

// FinishRow is defined in this source and not in the header, so these lines generate the shared
// table code for each row type for other sources to link against. A new family needs its own line
// here if its shared code is used elsewhere.
template class TEquipmentInfoTable<FWeaponInfoRow>;
template class TEquipmentInfoTable<FClassInfoRow>;
template class TEquipmentInfoTable<FAccessoryInfoRow>;
template class TEquipmentInfoTable<FGloveInfoRow>;
template class TEquipmentInfoTable<FBeltInfoRow>;
