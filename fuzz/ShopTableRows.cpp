// Fuzzes the rows of the item and shop tables: the first byte picks one of their table classes, the
// rest is the text of the file's row list. Any text must import without a crash, the generated
// offers must stay within their ceilings, and every pick from a chance or weight table must land on
// an entry (or on none when nothing has a weight) without looping.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/DropItemsTable.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/Event_BinggoInfoTable.h"
#include "Ashenwarden/Table/ExpendableInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Ashenwarden/Table/MakingsInfoTable.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/RunesInfoTable.h"
#include "Ashenwarden/Table/SummonRouletteTable.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableAssetLoader.h"
#include "Ashenwarden/Table/TreasureChestChanceTable.h"
#include "Ashenwarden/Table/TreasuresInfoTable.h"
#include "Ashenwarden/Table/WingInfosTable.h"

namespace
{
	// The class at position N answers selector bytes whose remainder is N, so inserting or
	// reordering entries changes which table a saved input reaches; append new classes at the end.
	// Even then the remainder shifts for bytes at or above the old count.
	const TArray<UClass*>& TableClasses()
	{
		// Built on the first call and kept for the process, so later inputs reuse the same array.
		static const TArray<UClass*> Classes = {UItemsTable::StaticClass(), UExpendableInfoTable::StaticClass(), UMoniesTable::StaticClass(),
			UMakingsInfoTable::StaticClass(), UWeaponsInfoTable::StaticClass(), UArmorsInfoTable::StaticClass(), UAccessoriesInfoTable::StaticClass(),
			UGlovesInfoTable::StaticClass(), UBeltsInfoTable::StaticClass(), UWingInfosTable::StaticClass(), URunesInfoTable::StaticClass(),
			UTreasuresInfoTable::StaticClass(), UArtifactsInfoTable::StaticClass(), UBootiesTable::StaticClass(), USummonInfoTable::StaticClass(),
			USummonChanceTable::StaticClass(), USummonRouletteTable::StaticClass(), UTreasureChestChanceTable::StaticClass(),
			UDropItemsTable::StaticClass(), UProductInfoTable::StaticClass(), ULimitedTimeProductTable::StaticClass(),
			UEvent_ProductInfoTable::StaticClass(), UEvent_ShopInfoTable::StaticClass(), UEvent_BinggoInfoTable::StaticClass()};
		return Classes;
	}

	// Traps in place of returning an error, so a broken rule ends the process on the input that
	// caused it.
	void Check(bool bCondition)
	{
		if (!bCondition)
		{
			__builtin_trap();
		}
	}

	void Touch(UQVTableBase& Table)
	{
		// Mixes ids at and below zero with ordinary ones, through both the mutable and the const
		// Find. The results are dropped because a miss is a valid answer for any of them.
		for (const int32 ID : {0, 1, 2, 1001, 3001, -1})
		{
			(void)Table.Find(ID);
			(void)static_cast<const UQVTableBase&>(Table).Find(ID);
		}
		(void)Table.GetNumRows();
		// A class without a branch in this chain gets only the lookups above.
		if (const UItemsTable* Items = Cast<UItemsTable>(&Table))
		{
			Check(Items->GetTableList_ByCategory(EItemCategory::All).Num() == Items->GetTableMap().Num());
		}
		else if (const USummonChanceTable* Chances = Cast<USummonChanceTable>(&Table))
		{
			for (int32 State = 0; State <= 6; ++State)
			{
				const TMap<int32, FSummonChanceRow>* Rows = Chances->GetSummonChances(ESummonChanceExpState(State));
				// States 0 to 5 must have a map, even an empty one, and 6 must have none.
				Check((Rows == nullptr) == (State == 6));
				// The conditional yields a temporary map that lives as long as the loop, so state
				// 6 simply runs no rounds.
				for (const TPair<int32, FSummonChanceRow>& Pair : Rows ? *Rows : TMap<int32, FSummonChanceRow>())
				{
					Check(Pair.Value.Level.Num() == FSummonChanceRow::NumGrades);
					// Covers both ends of the range: a roll of exactly 1 must still land on a
					// grade.
					for (const float Roll : {0.f, 0.5f, 0.999999f, 1.f})
					{
						const int32 Grade = Pair.Value.PickGrade(Roll);
						// No grade is accepted only when the total is not above zero; the negated
						// comparison also admits a NaN total. Otherwise the grade must be a valid
						// index with a chance of its own.
						Check(Grade == INDEX_NONE ? !(Pair.Value.GetTotalChance() > 0.f) : Pair.Value.Level.IsValidIndex(Grade) && Pair.Value.Level[Grade] > 0.f);
					}
				}
			}
		}
		else if (const UDropItemsTable* Drops = Cast<UDropItemsTable>(&Table))
		{
			for (const TPair<int32, FDropItemRow>& Pair : Drops->GetTables())
			{
				int32 Sum = 0;
				for (const FDropItemData& Entry : Pair.Value.DropItemDataList)
				{
					// The running sums may stand still but never fall: sums of 3, 3 and 8 pass,
					// and the total must then be 8, with the pick made at 4.
					Check(Entry.DropWeight >= 0 && Entry.SumDropWeight >= Sum);
					Sum = Entry.SumDropWeight;
				}
				Check(Pair.Value.TotalDropWeight == Sum);
				const FDropItemData* Picked = Pair.Value.PickEntry(Sum / 2);
				Check((Picked == nullptr) == (Sum <= 0));
			}
		}
		else if (const UTreasureChestChanceTable* Chests = Cast<UTreasureChestChanceTable>(&Table))
		{
			for (const TPair<int32, FTreasureChestChanceRow>& Pair : Chests->GetTableMap())
			{
				const int64 Total = Pair.Value.GetTotalChance();
				const FTreasureChestChanceItemRow* Picked = Pair.Value.PickEntry(Total / 2);
				Check((Picked == nullptr) == (Total <= 0));
				// An entry without a chance must not be picked, even when others give the table a
				// total.
				Check(!Picked || Picked->Chance > 0);
			}
		}
		else if (const ULimitedTimeProductTable* Offers = Cast<ULimitedTimeProductTable>(&Table))
		{
			for (int32 Kind = 0; Kind <= 10; ++Kind)
			{
				const TArray<FLimitedTimeProductRow>& List = Offers->GetKindAll(ELimitedTimeProductKind(Kind));
				// Generated offers may exceed the table's own rows only by a fixed amount, 10 *
				// MaxStoryBlocks + 30000, whatever the rows say.
				Check(List.Num() <= Offers->GetTables().Num() + 10 * ULimitedTimeProductTable::MaxStoryBlocks + 10 * 1000 + 5000 * 4);
				if (List.Num() > 0)
				{
					TArray<const FLimitedTimeProductRow*> Out;
					// The lower bound is exclusive and the upper inclusive, so one less than the
					// first id keeps that row in range: ids 1001 to 1004 are asked for as 1000 and
					// 1004.
					Offers->FindMore(Out, List[0].ID - 1, List.Last().ID);
					// FindMore walks the list of the kind of the table's row for B. With an id used
					// twice (reported at import) that row can be of another kind than this list's.
					const FLimitedTimeProductRow* Last = Offers->FindRow(List.Last().ID);
					// When the last id finds no row, the result must be empty.
					Check(Out.Num() <= (Last ? Offers->GetKindAll(Last->Kind).Num() : 0));
					for (const FLimitedTimeProductRow* Row : Out)
					{
						Check(Row && Last && Row->Kind == Last->Kind && Row->ID > List[0].ID - 1 && Row->ID <= List.Last().ID);
					}
				}
			}
		}
		else if (const UEvent_ProductInfoTable* Events = Cast<UEvent_ProductInfoTable>(&Table))
		{
			for (const FEventProductInfoRow* Row : Events->GetOfferProductList())
			{
				Check(Row && Row->NeedCoinKind == EMoneyKind::Won && !Row->OfferID.IsEmpty());
			}
		}
		else if (const USummonRouletteTable* Roulette = Cast<USummonRouletteTable>(&Table))
		{
			for (const TPair<int32, FSummonRouletteRow>& Pair : Roulette->GetResults())
			{
				// Looks a result up by item and count and back by id. Only some result has to come
				// back, so rows sharing both values may share an id.
				Check(Roulette->GetResult(Roulette->FindID(Pair.Value.Result.ItemID, int32(Pair.Value.Result.Count))) != nullptr);
			}
		}
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	// Malformed rows are the normal case here, and logging them would slow each run.
	LogTable.SetVerbosity(ELogVerbosity::NoLogging);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// The selector needs one byte; an input of exactly one byte goes on with an empty row list.
	if (Size < 1)
	{
		return 0;
	}
	const TArray<UClass*>& Classes = TableClasses();
	UClass* Class = Classes[int32(Data[0]) % Classes.Num()];
	const std::string Rows(reinterpret_cast<const char*>(Data + 1), Size - 1);
	// The bytes are spliced in unescaped, so they may also close the list early or break the JSON.
	// A first byte of 0 followed by {"ID": 1} gives the first class a list of one row.
	const FString Text(std::string("{ \"Class\": \"") + Class->GetName().GetStd() + "\", \"Rows\": [" + Rows + "] }");
	FTableImportReport Report;
	// Null is an accepted outcome for text that gives no table.
	if (UQVTableBase* Table = FTableAssetLoader::ImportText(Text, TEXT("fuzz.json"), FName(TEXT("fuzz")), Report))
	{
		Touch(*Table);
		Table->MarkAsGarbage();
	}
	// Runs for each input, since one process handles many and the marked tables would otherwise
	// pile up.
	FObjectSystem::CollectGarbage();
	return 0;
}
