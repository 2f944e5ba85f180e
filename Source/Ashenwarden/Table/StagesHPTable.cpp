/*
 * Loads one growth row per chapter and computes a stage's health, attack and experience from it on
 * request. The three getters share LocateChapter, which splits a stage ID into its chapter row and
 * its step; health and attack then go through Grow, while experience is a linear sum. Nothing is
 * cached, so a getter reflects whatever row the table holds at that moment.
 */
#include "Ashenwarden/Table/StagesHPTable.h"

#include <cmath>

namespace
{
	// A decimal text cell ("HP", "Attack"): plain digits, no E-notation expansion.
	FBigInteger ReadDecimal(const FJsonObject* Row, const FString& Key)
	{
		const FString Text = UQVTableBase::GetString(Row, Key);
		FBigInteger Value;
		// An empty cell gives the default value without a report; only text that fails to parse is
		// reported. The message quotes at most 40 characters, since these numbers can be very
		// long.
		if (!Text.IsEmpty() && !FBigInteger::TryParse(Text.View(), Value))
		{
			UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("\"%s\" is not decimal digits; read as 0"), *Text.Left(40)));
			return FBigInteger();
		}
		return Value;
	}

	// The 64-bit try-read: a number within the int64 range rounded to the nearest integer, halves
	// away from zero; anything else gives 0.
	int64 ReadRoundedInt64(const FJsonObject* Row, const FString& Key)
	{
		double Number = 0.0;
		if (!Row || !Row->TryGetNumberField(Key, Number))
		{
			return 0;
		}
		const double Rounded = std::round(Number);
		// The upper bound is exclusive because the largest int64 has no exact double and 2^63
		// itself does not fit. Writing the test as a negated range also sends NaN, which fails
		// every comparison, to the error branch.
		if (!(Rounded >= -9223372036854775808.0 && Rounded < 9223372036854775808.0))
		{
			UQVTableBase::ReportCellError(Key, TEXT("the number is beyond the 64-bit range; read as 0"));
			return 0;
		}
		return int64(Rounded);
	}
}

void UStagesHPTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FStageHPRow R;
	R.ID = GetInt(Row, TEXT("nID"));
	R.HP = ReadDecimal(Row, TEXT("HP"));
	R.HP_MulStep = GetFloat(Row, TEXT("HP_MulStep"));
	R.EXP = ReadRoundedInt64(Row, TEXT("EXP"));
	R.EXP_AddStep = GetInt(Row, TEXT("EXP_AddStep"));
	R.Attack = ReadDecimal(Row, TEXT("Attack"));
	R.Attack_MulStep = GetFloat(Row, TEXT("Attack_MulStep"));
	// Row 301 opens chapter 3. A row such as 305 is reported but still stored, though
	// LocateChapter looks up only IDs ending in 01.
	if (R.ID % 100 != 1)
	{
		ReportCellWarning(TEXT("nID"), FString::Printf(TEXT("%d is not the first stage of a chapter (chapter x 100 + 1); no stage reads this row"), R.ID));
	}
	if (Tables.Contains(R.ID))
	{
		ReportDuplicateKey(TEXT("nID"), R.ID);
	}
	Tables.Add(R.ID, MoveTemp(R));
}

// Stage 305 splits into chapter 3 and step 5 and finds row 301. OutStep is not written when the
// table is empty, so callers start it at 0.
const FStageHPRow* UStagesHPTable::LocateChapter(int32 StageID, int32& OutStep) const
{
	if (Tables.Num() == 0)
	{
		return nullptr;
	}
	const int32 Chapter = StageID / 100;
	OutStep = StageID - Chapter * 100;
	return Tables.Find(Chapter * 100 + 1);
}

FBigInteger UStagesHPTable::Grow(const FBigInteger& Base, float Factor, int32 Step)
{
	FBigInteger Result = Base;
	// The factor is used as a double (a float just below 1.15 multiplies by 1.14).
	const double Wide = double(Factor);
	// Counting from 1 leaves the first stage at the base value: step 3 multiplies twice, taking
	// 1000 at factor 1.5 to 2250. Each product feeds the next, so a single multiplication by a
	// power could round differently.
	for (int32 Index = 1; Index < Step; ++Index)
	{
		Result *= Wide;
	}
	return Result;
}

FBigInteger UStagesHPTable::GetHP(int32 StageID) const
{
	int32 Step = 0;
	const FStageHPRow* Row = LocateChapter(StageID, Step);
	return Row ? Grow(Row->HP, Row->HP_MulStep, Step) : FBigInteger();
}

FBigInteger UStagesHPTable::GetAttack(int32 StageID) const
{
	int32 Step = 0;
	const FStageHPRow* Row = LocateChapter(StageID, Step);
	return Row ? Grow(Row->Attack, Row->Attack_MulStep, Step) : FBigInteger();
}

int64 UStagesHPTable::GetExp(int32 StageID) const
{
	int32 Step = 0;
	const FStageHPRow* Row = LocateChapter(StageID, Step);
	if (!Row)
	{
		return 0;
	}
	if (Step < 2)
	{
		return Row->EXP;
	}
	// Wraps like the 64-bit sum it is, without signed overflow.
	return int64(uint64(Row->EXP) + uint64(int64(Row->EXP_AddStep) * int64(Step - 1)));
}
