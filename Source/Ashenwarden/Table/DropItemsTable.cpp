/*
 * Turns each drop row's numbered item columns into a list of entries carrying running weight sums,
 * which a weighted pick then searches. The import builds the sums in list order and stores the
 * last one as the row's total, so the entries must not be reordered or reweighted afterwards
 * without rebuilding both.
 */
#include "Ashenwarden/Table/DropItemsTable.h"

#include <cstdlib>
#include <limits>

const FDropItemData* FDropItemRow::PickEntry(int32 Roll) const
{
	if (TotalDropWeight <= 0 || DropItemDataList.Num() == 0)
	{
		return nullptr;
	}
	// With a total of 40 the valid rolls are 0 to 39, so 55 counts as 39 and -3 as 0.
	const int32 Target = FMath::Clamp(Roll, 0, TotalDropWeight - 1);
	for (const FDropItemData& Entry : DropItemDataList)
	{
		// The strict comparison gives each entry as many rolls as its weight. Weights 10, 0 and 30
		// have sums 10, 10 and 40: rolls 0 to 9 pick the first, 10 to 39 the third, and the second
		// is never picked.
		if (Target < Entry.SumDropWeight)
		{
			return &Entry;
		}
	}
	return &DropItemDataList.Last();
}

void UDropItemsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FDropItemRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	// Summed in 64 bits so that going past the 32-bit range can be detected before the narrowing
	// below.
	int64 Sum = 0;
	for (int32 N = 1; N <= DropItemColumnCount; ++N)
	{
		FDropItemData Entry;
		Entry.ItemTableID = GetInt(Row, FString::Printf(TEXT("nItemID_%02d"), N));
		// An empty slot is skipped, not taken as the end, so later columns still count.
		if (Entry.ItemTableID < 1)
		{
			continue;
		}
		const FString WeightKey = FString::Printf(TEXT("nDropWeight_%02d"), N);
		Entry.DropWeight = GetInt(Row, WeightKey);
		if (Entry.DropWeight < 0)
		{
			// A negative weight would make the running sums fall and a pick land on the wrong item.
			ReportCellError(WeightKey, FString::Printf(TEXT("a drop weight cannot be negative (%d); read as 0"), Entry.DropWeight));
			Entry.DropWeight = 0;
		}
		Entry.MinCount = GetInt(Row, FString::Printf(TEXT("nMinCount_%02d"), N));
		Entry.MaxCount = GetInt(Row, FString::Printf(TEXT("nMaxCount_%02d"), N));
		if (Entry.MaxCount < Entry.MinCount)
		{
			ReportCellWarning(FString::Printf(TEXT("nMaxCount_%02d"), N),
				FString::Printf(TEXT("the largest count %d is below the smallest %d"), Entry.MaxCount, Entry.MinCount));
		}
		Sum += Entry.DropWeight;
		if (Sum > std::numeric_limits<int32>::max())
		{
			ReportCellError(WeightKey, TEXT("the drop weights add up beyond the 32-bit range; the sum is capped"));
			// The entry that crosses the limit gets only the rolls still left; entries after it
			// repeat the same sum and cannot be picked.
			Sum = std::numeric_limits<int32>::max();
		}
		Entry.SumDropWeight = int32(Sum);
		NewRow.DropItemDataList.Add(Entry);
	}
	NewRow.TotalDropWeight = int32(Sum);
	if (NewRow.DropItemDataList.Num() > 0 && NewRow.TotalDropWeight <= 0)
	{
		ReportRowError(TEXT("the drop weights add up to 0; no item of the group can be picked"));
	}
	// The probability comes from "szDataName" when it holds a number; a name gives 0.
	const FString Probability = GetString(Row, TEXT("szDataName"));
	if (!Probability.IsEmpty())
	{
		const std::string Text(Probability.GetStd());
		char* End = nullptr;
		const float Value = std::strtof(Text.c_str(), &End);
		// When strtof reads no number it leaves End at the start of the text.
		NewRow.DropProbability = End == Text.c_str() ? 0.f : Value;
	}
	if (Tables.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables.Add(NewRow.ID, NewRow);
}
