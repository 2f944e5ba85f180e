// The passive skill table: per id a passive kind, the condition that fires it, a cool time and a
// linked id. It has no asset name: the table manager does not bind it and nothing looks it up.
#pragma once

#include "Ashenwarden/Table/BattleContentEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FPassiveSkillRow : public FRowBase
{
	EPassiveType PassiveType = EPassiveType::Buff;
	EPassiveActiveConditionType ActiveConditionType = EPassiveActiveConditionType::Always;
	float CoolTime = 0.f;
	int32 LinkTableID = 0;
};

class UPassiveSkillTable : public UQVTableBase
{
	AW_CLASS(UPassiveSkillTable, UQVTableBase)

public:
	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Find(ID); }
	const FPassiveSkillRow* FindRow(int32 ID) const { return Tables.Find(ID); }
	const TMap<int32, FPassiveSkillRow>& GetTables() const { return Tables; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	// Keyed by "nID"; the row itself holds no id.
	TMap<int32, FPassiveSkillRow> Tables;
};
