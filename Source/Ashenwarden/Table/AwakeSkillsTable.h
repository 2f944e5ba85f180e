// The awake skill table: per id the items an awakening needs (up to five). It has no asset name: the
// table manager does not bind it; the game's skill awakening reads the skill rows' own items.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

struct FAwakeSkillRow : public FRowBase
{
	int32 ID = 0;
	// The filled slots in slot order; a slot with item id 0 is left out.
	TArray<FUpgradeNeedItem> AwakeNeededItems;
};

class UAwakeSkillsTable : public UQVTableBase
{
	AW_CLASS(UAwakeSkillsTable, UQVTableBase)

public:
	static constexpr int32 NumItemSlots = 5;

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Find(ID); }
	const FAwakeSkillRow* FindRow(int32 ID) const { return Tables.Find(ID); }
	const TMap<int32, FAwakeSkillRow>& GetTables() const { return Tables; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	TMap<int32, FAwakeSkillRow> Tables;
};
