/*
 * Loads the summon offers and the grade chances, and draws a grade from a chance row. Offers are
 * kept by summon kind; chance rows are sorted into one of six family maps by their "Kind" cell and
 * kept there by level. Problems in a cell are mostly just reported, but an unknown family drops
 * the row. EndLoad compares levels with each other, so it has to run after the last row is in.
 */
#include "Ashenwarden/Table/SummonTables.h"

#include <cmath>

float FSummonChanceRow::GetTotalChance() const
{
	float Total = 0.f;
	for (const float Chance : Level)
	{
		// The test also leaves out NaN, which would otherwise make the whole sum NaN.
		if (Chance > 0.f)
		{
			Total += Chance;
		}
	}
	return Total;
}

int32 FSummonChanceRow::PickGrade(float Roll) const
{
	const float Total = GetTotalChance();
	// An infinite chance passes the test in GetTotalChance, so the sum must be checked for being
	// finite too.
	if (!(Total > 0.f) || !std::isfinite(Total))
	{
		return INDEX_NONE;
	}
	// Clamp cannot be relied on to order a NaN, so a roll that is not finite becomes 0 and picks
	// the first grade with a chance.
	const float Clamped = std::isfinite(Roll) ? FMath::Clamp(Roll, 0.f, 1.f) : 0.f;
	// Scaling by the real total keeps the proportions when the chances do not add up to 100.
	const float Target = Clamped * Total;
	int32 Last = INDEX_NONE;
	float Sum = 0.f;
	for (int32 Index = 0; Index < Level.Num(); ++Index)
	{
		if (!(Level[Index] > 0.f))
		{
			continue;
		}
		Sum += Level[Index];
		Last = Index;
		if (Target < Sum)
		{
			return Index;
		}
	}
	// A roll at the very top (or rounding in the sum) picks the last grade that has a chance.
	return Last;
}

void USummonInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FSummonInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.Kind = GetEnum<ESummonKind>(Row, TEXT("ESummonKind"), TEXT("szSummonKind"));
	NewRow.Count = GetInt(Row, TEXT("nSummonCount"));
	// An empty cell skips the enum lookup and leaves the money kind at None.
	if (!GetString(Row, TEXT("szMoneyKind")).IsEmpty())
	{
		NewRow.MoneyKind = GetEnum<EMoneyKind>(Row, TEXT("EMoneyKind"), TEXT("szMoneyKind"));
	}
	NewRow.Price = GetInt(Row, TEXT("nPrice"));
	// These checks only report; the row is stored with the values as read.
	if (NewRow.Count <= 0)
	{
		ReportCellWarning(TEXT("nSummonCount"), TEXT("a press of this offer draws nothing"));
	}
	if (NewRow.Price < 0)
	{
		ReportCellError(TEXT("nPrice"), TEXT("a price cannot be negative"));
	}
	if (CategoryTables_.Contains(NewRow.Kind))
	{
		ReportCellWarning(TEXT("szSummonKind"), TEXT("an earlier row has the same summon kind; this row replaces it"));
	}
	CategoryTables_.Add(NewRow.Kind, NewRow);
}

const TMap<int32, FSummonChanceRow>* USummonChanceTable::GetSummonChances(ESummonChanceExpState State) const
{
	switch (State)
	{
	case ESummonChanceExpState::Weapon:
		return &SummonChanceWeaponTables_;
	case ESummonChanceExpState::Accessory:
		return &SummonChanceAccessoryTables_;
	case ESummonChanceExpState::Soul:
		return &SummonChanceSoulTables_;
	case ESummonChanceExpState::Class:
		return &SummonChanceClassTables_;
	case ESummonChanceExpState::Glove:
		return &SummonChanceGloveTables_;
	case ESummonChanceExpState::Belt:
		return &SummonChanceBeltTables_;
	default:
		return nullptr;
	}
}

void USummonChanceTable::InitLoad()
{
	SummonChanceWeaponTables_.Empty();
	SummonChanceAccessoryTables_.Empty();
	SummonChanceClassTables_.Empty();
	SummonChanceSoulTables_.Empty();
	SummonChanceGloveTables_.Empty();
	SummonChanceBeltTables_.Empty();
}

void USummonChanceTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	// The order of the columns fixes the grade numbers PickGrade returns, so it must stay in step
	// with them.
	static const TCHAR* const GradeColumns[FSummonChanceRow::NumGrades] = {TEXT("D"), TEXT("C"), TEXT("B"), TEXT("A"), TEXT("S"), TEXT("SS")};
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	const int32 SummonLevel = GetInt(Row, TEXT("Level"));
	FSummonChanceRow NewRow;
	NewRow.SummonCount = GetInt(Row, TEXT("SummonCount"));
	NewRow.Level.Reserve(FSummonChanceRow::NumGrades);
	for (const TCHAR* Column : GradeColumns)
	{
		const float Chance = GetFloat(Row, Column);
		if (Chance < 0.f)
		{
			ReportCellError(Column, FString::Printf(TEXT("a chance cannot be negative (%g); it is never drawn"), Chance));
		}
		// A negative chance is still added, because leaving it out would shift the later grades to
		// wrong indices.
		NewRow.Level.Add(Chance);
	}

	const FString Kind = GetString(Row, TEXT("Kind"));
	TMap<int32, FSummonChanceRow>* Family = nullptr;
	if (Kind.Equals(TEXT("Weapon"), ESearchCase::IgnoreCase))
	{
		Family = &SummonChanceWeaponTables_;
	}
	else if (Kind.Equals(TEXT("Accessory"), ESearchCase::IgnoreCase))
	{
		Family = &SummonChanceAccessoryTables_;
	}
	else if (Kind.Equals(TEXT("Class"), ESearchCase::IgnoreCase))
	{
		Family = &SummonChanceClassTables_;
	}
	else if (Kind.Equals(TEXT("Soul"), ESearchCase::IgnoreCase))
	{
		Family = &SummonChanceSoulTables_;
	}
	else if (Kind.Equals(TEXT("Glove"), ESearchCase::IgnoreCase))
	{
		Family = &SummonChanceGloveTables_;
	}
	else if (Kind.Equals(TEXT("Belt"), ESearchCase::IgnoreCase))
	{
		Family = &SummonChanceBeltTables_;
	}
	if (!Family)
	{
		ReportCellError(TEXT("Kind"), FString::Printf(TEXT("\"%s\" is no summon family (Weapon, Accessory, Class, Soul, Glove, Belt); the row is dropped"), *Kind));
		return;
	}

	const float Total = NewRow.GetTotalChance();
	// The total counts negative chances as 0, so 100 and -5 pass as 100. Three chances of 33.3
	// give 99.9, which is outside the 0.01 tolerance and is warned about.
	if (!(Total > 0.f))
	{
		ReportRowError(TEXT("no grade has a chance above 0; nothing can be drawn at this level"));
	}
	else if (std::fabs(Total - 100.f) > 0.01f)
	{
		ReportRowWarning(FString::Printf(TEXT("the chances add up to %g, not 100"), Total));
	}
	if (SummonLevel <= 0)
	{
		ReportCellError(TEXT("Level"), FString::Printf(TEXT("summon levels start at 1; level %d is never looked up"), SummonLevel));
	}
	// Levels are unique per family only: Weapon 3 and Belt 3 do not clash.
	if (Family->Contains(SummonLevel))
	{
		ReportDuplicateKey(TEXT("Level"), SummonLevel);
	}
	Family->Add(SummonLevel, NewRow);
}

void USummonChanceTable::EndLoad()
{
	const TPair<const TCHAR*, const TMap<int32, FSummonChanceRow>*> Families[] = {
		{TEXT("Weapon"), &SummonChanceWeaponTables_},
		{TEXT("Accessory"), &SummonChanceAccessoryTables_},
		{TEXT("Class"), &SummonChanceClassTables_},
		{TEXT("Soul"), &SummonChanceSoulTables_},
		{TEXT("Glove"), &SummonChanceGloveTables_},
		{TEXT("Belt"), &SummonChanceBeltTables_},
	};
	for (const auto& Family : Families)
	{
		const TMap<int32, FSummonChanceRow>& Rows = *Family.Value;
		int32 PreviousCount = -1;
		// Without gaps the keys are exactly 1 to Num(). Levels 1, 2 and 4 make three rows, so the
		// walk misses level 3 and stops there. An empty family passes without a report.
		for (int32 Level = 1; Level <= Rows.Num(); ++Level)
		{
			const FSummonChanceRow* Row = Rows.Find(Level);
			if (!Row)
			{
				ReportTableWarning(FString::Printf(TEXT("the %s family has %d levels but no level %d; the levels above it are never reached"),
					Family.Key, Rows.Num(), Level));
				break;
			}
			// A higher level with a lower count hides the one below it: if level 2 needs 100
			// summons and level 3 needs 50, level 3 is reached first. Equal counts are not
			// reported.
			if (Row->SummonCount < PreviousCount)
			{
				ReportTableWarning(FString::Printf(TEXT("the %s family's level %d needs fewer summons (%d) than level %d (%d)"),
					Family.Key, Level, Row->SummonCount, Level - 1, PreviousCount));
			}
			PreviousCount = Row->SummonCount;
		}
	}
}

// Counts stored rows, so a replaced duplicate counts once and a dropped row not at all.
int32 USummonChanceTable::GetNumRows() const
{
	return SummonChanceWeaponTables_.Num() + SummonChanceAccessoryTables_.Num() + SummonChanceClassTables_.Num()
		+ SummonChanceSoulTables_.Num() + SummonChanceGloveTables_.Num() + SummonChanceBeltTables_.Num();
}
