// The soul table ("SoulsInfo"): the souls the player collects, merges, levels, awakens and equips.
// A soul's id is 2000 + 100 x its slot kind + its grade. Each row carries the stats the soul gives
// while equipped and merely by being owned (up to four of each), its skills with their starting
// awaken levels and the items its merge and awakening take.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FSoulInfoRow : public FRowBase
{
	int32 nID = 0;
	// The soul slot (from 1) the soul equips into.
	int32 Kind = 0;
	int32 Grade = 0;
	FName DataName;
	FString NameKor;
	int32 ItemID = 0;
	// The character spawned for the soul.
	int32 CharacterID = 0;
	int32 MaxLevel = 0;
	// What the soul takes from the equip allowance.
	int32 EquipCost = 0;
	int32 FollowType = 0;
	int32 FollowRange = 0;
	int32 AttackRange = 0;
	FString Desc;
	int32 MainSkillID = 0;
	// Skill id -> the awaken level the soul's skill starts with.
	TMap<int32, int32> Skill_ID_AwakenLevel;
	int32 MaxAwakeLevel = 0;
	TArray<FUpgradeNeedItem> UpgradeNeedItems;
	TArray<FUpgradeNeedItem> AwakeNeedItems;
	// The icon: the sprite's object path.
	FString Sprite;
	TMap<ESoulStat, int64> Equip_Stats;
	TMap<ESoulStat, int64> Possess_Stats;
};

class USoulsInfoTable : public UQVTableBase
{
	AW_CLASS(USoulsInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("SoulsInfo")); }
	static constexpr int32 NumStatSlots = 4;

	// The id of the soul of a slot kind and grade.

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }
	const FSoulInfoRow* FindRow(int32 ID) const { return Tables_.Find(ID); }
	const TMap<int32, FSoulInfoRow>& GetTables() const { return Tables_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FSoulInfoRow> Tables_;
};
