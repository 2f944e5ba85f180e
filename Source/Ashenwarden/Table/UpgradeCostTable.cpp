/*
 * Imports the upgrade costs by level and answers lookups through an array of row pointers. EndLoad
 * checks the first 500 levels and copies the last row as the fallback; ReloadData builds the array
 * once the rows are in place. Find searches the map when the array is empty.
 */
#include "Ashenwarden/Table/UpgradeCostTable.h"

namespace
{
	// Beyond this many levels the dense index is not built.
	constexpr int32 MaxDenseLevels = 1 << 20;
}

void UUpgradeCostTable::ReloadData()
{
	RowsByLevel_.Reset();
	int32 MaxLevel = -1;
	for (const TPair<int32, FUpgradeCostRow>& Pair : Tables_)
	{
		if (Pair.Key < 0 || Pair.Key >= MaxDenseLevels)
		{
			// One level out of range gives up the whole index; it stays empty and Find turns to
			// the map.
			return;
		}
		MaxLevel = FMath::Max(MaxLevel, Pair.Key);
	}
	// Zeroed slots mark the levels without a row. An empty table leaves MaxLevel at -1 and so asks
	// for 0 slots.
	RowsByLevel_.SetNumZeroed(MaxLevel + 1);
	for (TPair<int32, FUpgradeCostRow>& Pair : Tables_)
	{
		RowsByLevel_[Pair.Key] = &Pair.Value;
	}
}

void* UUpgradeCostTable::Find(int32 Level)
{
	if (!RowsByLevel_.IsEmpty())
	{
		// As unsigned, a negative level becomes a huge number, so one comparison rejects both
		// ends.
		FUpgradeCostRow* Row = uint32(Level) < uint32(RowsByLevel_.Num()) ? RowsByLevel_[Level] : nullptr;
		return Row ? Row : &LastUpgradeCost;
	}
	if (FUpgradeCostRow* Row = Tables_.Find(Level))
	{
		return Row;
	}
	return &LastUpgradeCost;
}

void UUpgradeCostTable::Init_Until500(TMap<int64, FBigInteger>& Out) const
{
	for (int32 Level = 1; Level <= 500; ++Level)
	{
		// A level without a row is left out (the load reported it): the cache never holds a cost
		// that the table does not give.
		if (const FUpgradeCostRow* Row = Tables_.Find(Level))
		{
			Out.Add(int64(Level), Row->Cost);
		}
	}
}

void UUpgradeCostTable::InitLoad()
{
	Tables_.Empty();
	RowsByLevel_.Reset();
	LastID = 0;
}

void UUpgradeCostTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FUpgradeCostRow NewRow;
	NewRow.Cost = GetBigInteger(Row, TEXT("Value"));
	NewRow.Acc = GetBigInteger(Row, TEXT("Acc"));
	NewRow.ID = GetInt(Row, TEXT("nID"));
	if (Tables_.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables_.Add(NewRow.ID, NewRow);
	LastID = NewRow.ID;
}

void UUpgradeCostTable::EndLoad()
{
	int32 NumMissing = 0;
	int32 FirstMissing = 0;
	for (int32 Level = 1; Level <= 500; ++Level)
	{
		// The count rises only for a missing level, because && stops early: with 7 and 9 missing
		// it ends at 2 and FirstMissing stays 7.
		if (!Tables_.Contains(Level) && NumMissing++ == 0)
		{
			FirstMissing = Level;
		}
	}
	if (NumMissing > 0)
	{
		ReportTableError(FString::Printf(TEXT("%d of the levels 1 to 500 have no row (the first is %d); they are left out of the start-up price list"),
			NumMissing, FirstMissing));
	}

	// LastID is the row read last, which need not be the highest level.
	if (const FUpgradeCostRow* Last = Tables_.Find(LastID))
	{
		LastUpgradeCost = *Last;
	}
	else
	{
		LastUpgradeCost = FUpgradeCostRow();
	}
}
