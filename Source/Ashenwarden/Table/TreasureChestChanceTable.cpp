/*
 * Builds a weighted list of entries for each chest and draws from it. LoadTableElement appends a
 * row's entries to its chest, and EndLoad then reports chests that can give nothing.
 * GetTotalChance and PickEntry have to skip the same entries, or a roll below the total could run
 * past the last one.
 */
#include "Ashenwarden/Table/TreasureChestChanceTable.h"

#include <cstdlib>

int64 FTreasureChestChanceRow::GetTotalChance() const
{
	// The sum is 64-bit, as several int32 chances together can exceed the int32 range.
	int64 Total = 0;
	for (const FTreasureChestChanceItemRow& Entry : Chance)
	{
		if (Entry.Chance > 0)
		{
			Total += Entry.Chance;
		}
	}
	return Total;
}

const FTreasureChestChanceItemRow* FTreasureChestChanceRow::PickEntry(int64 Roll) const
{
	const int64 Total = GetTotalChance();
	if (Total <= 0)
	{
		return nullptr;
	}
	// Chances 10, 0 and 30 total 40: a roll of 9 picks the first entry, 10 the third, and 99 is
	// clamped to 39, also the third.
	const int64 Target = FMath::Clamp<int64>(Roll, 0, Total - 1);
	int64 Sum = 0;
	for (const FTreasureChestChanceItemRow& Entry : Chance)
	{
		if (Entry.Chance <= 0)
		{
			continue;
		}
		Sum += Entry.Chance;
		if (Target < Sum)
		{
			return &Entry;
		}
	}
	return nullptr;
}

void UTreasureChestChanceTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	const int32 ChestID = GetInt(Row, TEXT("nID"));
	for (int32 N = 1; N <= FTreasureChestChanceRow::MaxEntries; ++N)
	{
		const FString ChanceKey = NumberedKey(TEXT("Chance"), N);
		// A gap does not end the row: entry 3 is read even when entry 2 has no column.
		if (!Row->HasField(ChanceKey))
		{
			continue;
		}
		FTreasureChestChanceItemRow Entry;
		Entry.Chance = GetInt(Row, ChanceKey);
		if (Entry.Chance < 0)
		{
			ReportCellError(ChanceKey, FString::Printf(TEXT("a chance cannot be negative (%d); the entry is never drawn"), Entry.Chance));
		}
		Entry.Kind = GetEnum<ETreasureChestKind>(Row, TEXT("ETreasureChestKind"), NumberedKey(TEXT("Kind"), N));
		for (const FString& Piece : GetStringSplit(Row, NumberedKey(TEXT("Kind_Param"), N)))
		{
			char* End = nullptr;
			const std::string Text(Piece.GetStd());
			const float Value = std::strtof(Text.c_str(), &End);
			// End stays at the start only when no number leads the piece, so "12x" reads as 12
			// without a report. The 0 added for a bad piece keeps the later parameters at their
			// index.
			if (End == Text.c_str())
			{
				ReportCellError(NumberedKey(TEXT("Kind_Param"), N), FString::Printf(TEXT("\"%s\" is no number; read as 0"), *Piece));
			}
			Entry.Level.Add(double(End == Text.c_str() ? 0.f : Value));
		}
		FTreasureChestChanceRow& Chest = TableMap.FindOrAdd(ChestID);
		Chest.ItemID = ChestID;
		Chest.Name = GetString(Row, TEXT("szNameKor"));
		Chest.Chance.Add(MoveTemp(Entry));
	}
}

void UTreasureChestChanceTable::EndLoad()
{
	for (const TPair<int32, FTreasureChestChanceRow>& Pair : TableMap)
	{
		if (Pair.Value.GetTotalChance() <= 0)
		{
			ReportTableError(FString::Printf(TEXT("chest %d: no entry has a chance above 0; opening it can give nothing"), Pair.Key));
		}
	}
}
