/*
 * Fills the level map row by row while MaxLevel follows the largest ID, which FindRow uses to cap
 * lookups. EndLoad then changes the row under MaxLevel, so it must run after the last row is in.
 * InitLoad resets both, because a MaxLevel left from a longer table would send lookups to a level
 * that has no row.
 */
#include "Ashenwarden/Table/AwakenInfosTable.h"

#include <limits>

namespace
{
	// A 64-bit value cell kept in a 32-bit list entry: values beyond the range are clamped (and said).
	int32 NarrowValue(int64 Value, const FString& Key)
	{
		// The limits are widened to int64 so that the test comes before any narrowing: 3000000000
		// becomes 2147483647.
		if (Value > int64(std::numeric_limits<int32>::max()) || Value < int64(std::numeric_limits<int32>::min()))
		{
			const int32 Clamped = Value > 0 ? std::numeric_limits<int32>::max() : std::numeric_limits<int32>::min();
			UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("the value %lld is beyond the 32-bit range; read as %d"),
				static_cast<long long>(Value), Clamped));
			return Clamped;
		}
		return int32(Value);
	}
}

void UAwakenInfosTable::InitLoad()
{
	Tables_.Empty();
	MaxLevel = 0;
}

void UAwakenInfosTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FAwakenInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.AwakenLv = GetInt(Row, TEXT("nAwakenLv"));
	NewRow.AwakenStep = GetInt(Row, TEXT("nAwakenStep"));
	NewRow.NeedItemID = GetInt(Row, TEXT("NeedItemID"));
	NewRow.NeedCount = GetInt64(Row, TEXT("NeedCount"));
	for (int32 Slot = 1; Slot <= NumStatSlots; ++Slot)
	{
		const EAwaken_Stat Stat = GetEnum<EAwaken_Stat>(Row, TEXT("EAwaken_Stat"), NumberedKey(TEXT("StatType"), Slot));
		// A slot without a stat adds to none of the three lists, which keeps their indexes
		// aligned.
		if (Stat == EAwaken_Stat::None)
		{
			continue;
		}
		const FString ValueKey = NumberedKey(TEXT("StatValue"), Slot);
		const FString NextKey = NumberedKey(TEXT("NextAddValue"), Slot);
		NewRow.StatTypeList.Add(Stat);
		NewRow.StatValueList.Add(NarrowValue(GetInt64(Row, ValueKey), ValueKey));
		NewRow.StatNextAddValueList.Add(NarrowValue(GetInt64(Row, NextKey), NextKey));
	}
	if (Tables_.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	MaxLevel = FMath::Max(MaxLevel, NewRow.ID);
	Tables_.Add(NewRow.ID, MoveTemp(NewRow));
}

void UAwakenInfosTable::EndLoad()
{
	// With no rows MaxLevel is 0 and nothing is found, so an empty table passes through unchanged.
	if (FAwakenInfoRow* Last = Tables_.Find(MaxLevel))
	{
		Last->NeedCount = 0;
		for (int32& Value : Last->StatNextAddValueList)
		{
			Value = 0;
		}
	}
}
