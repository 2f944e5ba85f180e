// The summon tables: the offer of each summon button (how many items one press draws, which money
// pays and how much), and for six item families the grade chances at each summon level.
//
// A family's level is the highest level whose SummonCount the player's number of summons in that
// family has reached; the controllers look levels 20 down to 1 up, so a family they consult needs
// every level from 1 to 20.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FSummonInfoRow : public FRowBase
{
	int32 ID = 0;
	ESummonKind Kind = ESummonKind::None;
	// Items drawn by one press.
	int32 Count = 0;
	EMoneyKind MoneyKind = EMoneyKind::None;
	// The amount of MoneyKind one press costs.
	int32 Price = 0;
};

struct FSummonChanceRow : public FRowBase
{
	static constexpr int32 NumGrades = 6;

	// The number of summons of the family at which this level is reached.
	int32 SummonCount = 0;
	// The chances in percent of the grades D, C, B, A, S and SS, in that order; always six entries.
	TArray<float> Level;

	// The sum of the chances, negative ones counted as 0.
	float GetTotalChance() const;
	// The grade (0 = D .. 5 = SS) that a roll in [0, 1) picks, weighing each grade by its chance;
	// negative chances count as 0 and a roll outside [0, 1) is clamped. INDEX_NONE when no grade
	// has a chance above 0, so a caller can never loop on a row that gives nothing.
	int32 PickGrade(float Roll) const;
};

class USummonInfoTable : public UQVTableBase
{
	AW_CLASS(USummonInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("SummonInfo")); }

	const FSummonInfoRow* FindKind(ESummonKind Kind) const { return CategoryTables_.Find(Kind); }
	const TMap<ESummonKind, FSummonInfoRow>& GetCategoryTables() const { return CategoryTables_; }

	void InitLoad() override { CategoryTables_.Empty(); }
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return CategoryTables_.Num(); }

private:
	TMap<ESummonKind, FSummonInfoRow> CategoryTables_;
};

class USummonChanceTable : public UQVTableBase
{
	AW_CLASS(USummonChanceTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("SummonChance")); }

	// The rows of a family by summon level; null for a state outside 0 to 5.
	const TMap<int32, FSummonChanceRow>* GetSummonChances(ESummonChanceExpState State) const;

	const TMap<int32, FSummonChanceRow>& GetWeaponTables() const { return SummonChanceWeaponTables_; }
	const TMap<int32, FSummonChanceRow>& GetAccessoryTables() const { return SummonChanceAccessoryTables_; }
	const TMap<int32, FSummonChanceRow>& GetClassTables() const { return SummonChanceClassTables_; }
	const TMap<int32, FSummonChanceRow>& GetSoulTables() const { return SummonChanceSoulTables_; }
	const TMap<int32, FSummonChanceRow>& GetGloveTables() const { return SummonChanceGloveTables_; }
	const TMap<int32, FSummonChanceRow>& GetBeltTables() const { return SummonChanceBeltTables_; }

	// Empties all six families.
	void InitLoad() override;
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	// Reports a family whose levels do not run from 1 without gaps.
	void EndLoad() override;
	int32 GetNumRows() const override;

private:
	TMap<int32, FSummonChanceRow> SummonChanceWeaponTables_;
	TMap<int32, FSummonChanceRow> SummonChanceAccessoryTables_;
	TMap<int32, FSummonChanceRow> SummonChanceClassTables_;
	TMap<int32, FSummonChanceRow> SummonChanceSoulTables_;
	TMap<int32, FSummonChanceRow> SummonChanceGloveTables_;
	TMap<int32, FSummonChanceRow> SummonChanceBeltTables_;
};
