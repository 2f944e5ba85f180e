#include "Ashenwarden/Table/AdvancementPlayersTable.h"

#include <limits>

namespace
{
	int64 SaturatingAdd(int64 A, int64 B)
	{
		int64 Sum = 0;
		if (__builtin_add_overflow(A, B, &Sum))
		{
			return B > 0 ? std::numeric_limits<int64>::max() : std::numeric_limits<int64>::min();
		}
		return Sum;
	}

	// Value x Percent / 100, rounded down.
	FBigInteger ScalePercent(const FBigInteger& Value, int32 Percent)
	{
		FBigInteger Product;
		Product.multiply(Value, FBigInteger(Percent));
		FBigInteger Quotient;
		Product.divideWithRemainder(FBigInteger(100), Quotient);
		return Quotient;
	}
}

FAdvancementPlayerRow UAdvancementPlayersTable::MakeNextStep(const FAdvancementPlayerRow& Previous)
{
	FAdvancementPlayerRow Next = Previous;
	Next.ID = Previous.ID + 1;
	// Level, MP, Accuracy and Dodge saturate: over up to 10,000 steps a large authored value would
	// overflow int64 (undefined behaviour, a wrapped negative stat).
	Next.Level = SaturatingAdd(Previous.Level, 30);
	Next.HP = ScalePercent(Previous.HP, 190);
	Next.MP = SaturatingAdd(Previous.MP, 555);
	Next.MP_Regen = float(double(Next.MP) * 0.01);
	Next.AttackPower = ScalePercent(Previous.AttackPower, 118);
	Next.MagicPower = Next.AttackPower;
	Next.Accuracy = FMath::TruncToInt64(double(Previous.Accuracy) * 1.01);
	Next.Dodge = FMath::TruncToInt64(double(Previous.Dodge) * 1.02);
	return Next;
}

void UAdvancementPlayersTable::InitLoad()
{
	TableMap.Empty();
}

void UAdvancementPlayersTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FAdvancementPlayerRow NewRow;
	AwOpponentPlayers::ReadProfile(Row, 0, NewRow);
	NewRow.StageID = GetInt(Row, TEXT("StageID"));
	NewRow.HP_Regen = GetInt64(Row, TEXT("HP_Regen"));
	if (TableMap.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	TableMap.Add(NewRow.ID, MoveTemp(NewRow));
}

void UAdvancementPlayersTable::EndLoad()
{
	// The steps grow from the row under the row count less one, whatever the authored ids are, and
	// overwrite any authored step they reach; the growth stops on reaching MaxStep exactly.
	const int32 NumRows = TableMap.Num();
	if (NumRows == 0)
	{
		return;
	}
	// Ids that leave no row under the count less one give no base: growing from it read a missing row.
	const FAdvancementPlayerRow* Base = TableMap.Find(NumRows - 1);
	if (!Base)
	{
		return;
	}
	FAdvancementPlayerRow Previous = *Base;
	for (int32 Step = 0; Step < MaxGrownSteps; ++Step)
	{
		FAdvancementPlayerRow Next = MakeNextStep(Previous);
		TableMap.Add(Next.ID, Next);
		if (Next.ID == MaxStep)
		{
			return;
		}
		Previous = MoveTemp(Next);
	}
}
