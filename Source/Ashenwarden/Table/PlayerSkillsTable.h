// The player skill table ("playerskills"): the skills the hero can own, sorted into battle skills and
// passive skills. Rows are keyed by their skill id; a row with "bEnable" 0 (or none) is left out.
#pragma once

#include "Ashenwarden/Table/BattleContentEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FPlayerSkillRow : public FRowBase
{
	int32 ID = 0;
	// The skill of the skill table; also the key of the table.
	int32 SkillID = 0;
	EPlayerSkillCategory SkillCategory = EPlayerSkillCategory::None;
	FText SkillName;
};

class UPlayerSkillsTable : public UQVTableBase
{
	AW_CLASS(UPlayerSkillsTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("playerskills")); }

	using UQVTableBase::Find;
	// The row of a skill id (not of its "nID"), or null.
	void* Find(int32 SkillID) override { return Tables.Find(SkillID); }
	const FPlayerSkillRow* FindRow(int32 SkillID) const { return Tables.Find(SkillID); }
	const TMap<int32, FPlayerSkillRow>& GetTables() const { return Tables; }

	// The battle and the passive skills in table order, as the last ReloadData built them.
	const TArray<const FPlayerSkillRow*>& GetBattleSkillList() const { return BattleSkillList; }
	const TArray<const FPlayerSkillRow*>& GetPassiveSkillList() const { return PassiveSkillList; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	// True when no two rows share a skill id.
	bool CheckData() override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	TMap<int32, FPlayerSkillRow> Tables;
	// Point into Tables; rebuilt by ReloadData.
	TArray<const FPlayerSkillRow*> BattleSkillList;
	TArray<const FPlayerSkillRow*> PassiveSkillList;
};
