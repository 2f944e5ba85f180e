// The advancement opponent table ("AdvancementPlayersTable"): one ready-made player profile per
// advancement step (name, level, stage, equipment, pet, souls, combat stats, up to nine skills).
// Step n is the row under n. The import keeps the authored steps and grows further steps, each
// stronger than the one before, from the step under the row count less one up to step MaxStep.
#pragma once

#include "Ashenwarden/Table/OpponentPlayerProfile.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FAdvancementPlayerRow : public FOpponentPlayerProfile
{
	// ID is the step (the key); StageID is read from the table files.
	int64 HP_Regen = 0;
	// Not in the table files.
	float MinDamage = 0.8f;
	float MaxDamage = 1.2f;
};

class UAdvancementPlayersTable : public UQVTableBase
{
	AW_CLASS(UAdvancementPlayersTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("AdvancementPlayersTable")); }
	// The step at which the growth ends (a base at or past it grows MaxGrownSteps steps).
	static constexpr int32 MaxStep = 1500;
	// At most this many steps are grown in one import.
	static constexpr int32 MaxGrownSteps = 10000;

	using UQVTableBase::Find;
	void* Find(int32 Step) override { return TableMap.Find(Step); }
	const FAdvancementPlayerRow* FindRow(int32 Step) const { return TableMap.Find(Step); }
	const TMap<int32, FAdvancementPlayerRow>& GetTables() const { return TableMap; }

	// The step after Previous: level +30, health x1.9, mana +555 (its regeneration a hundredth of
	// the new mana), attack x1.18 (magic power follows attack), accuracy x1.01 and dodge x1.02.
	static FAdvancementPlayerRow MakeNextStep(const FAdvancementPlayerRow& Previous);

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	// Grows the steps after the row under the row count less one up to MaxStep.
	void EndLoad() override;
	int32 GetNumRows() const override { return TableMap.Num(); }

private:
	TMap<int32, FAdvancementPlayerRow> TableMap;
};
