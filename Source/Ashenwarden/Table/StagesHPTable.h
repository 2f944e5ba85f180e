// The story stage curve: per chapter, the monster health, attack and experience of the chapter's
// first stage (row chapter x 100 + 1) and how they grow per further stage. Health and attack are
// multiplied by their factor once per further stage (the factor taken in hundredths, each step's
// rounding carried into the next); experience grows by a fixed amount.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FStageHPRow : public FRowBase
{
	int32 ID = 0;
	FBigInteger HP;
	float HP_MulStep = 0.0f;
	int64 EXP = 0;
	int32 EXP_AddStep = 0;
	FBigInteger Attack;
	float Attack_MulStep = 0.0f;
};

class UStagesHPTable : public UQVTableBase
{
	AW_CLASS(UStagesHPTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("StagesHP")); }

	void* Find(int32 ID) override { return Tables.Find(ID); }
	const void* Find(int32 ID) const override { return Tables.Find(ID); }

	// Health, attack and experience of story stage StageID; 0 when its chapter has no row.
	FBigInteger GetHP(int32 StageID) const;
	FBigInteger GetAttack(int32 StageID) const;
	int64 GetExp(int32 StageID) const;

	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override { Tables.Empty(); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

	TMap<int32, FStageHPRow> Tables;

private:
	// The chapter row of a stage and the stage's step within the chapter; null when there is none.
	const FStageHPRow* LocateChapter(int32 StageID, int32& OutStep) const;
	static FBigInteger Grow(const FBigInteger& Base, float Factor, int32 Step);
};
