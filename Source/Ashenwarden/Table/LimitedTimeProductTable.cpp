/*
 * Reads offers from JSON and stores them in a map by id and, where the kind has one, in that
 * kind's list, as separate copies. After the rows are read, EndLoad runs four generators that
 * continue the story, advancement, gold and world-boss lists. A generated offer counts its id and
 * target on from the list's last row and takes its menu text, hours and product from the first.
 */
#include "Ashenwarden/Table/LimitedTimeProductTable.h"

#include <limits>

TArray<FLimitedTimeProductRow>* ULimitedTimeProductTable::KindList(ELimitedTimeProductKind Kind)
{
	switch (Kind)
	{
	case ELimitedTimeProductKind::StoryStage:
		return &StoryStages;
	case ELimitedTimeProductKind::RaidStage:
		return &RaidStages;
	case ELimitedTimeProductKind::WorldBoss:
		return &WorldBosses;
	case ELimitedTimeProductKind::GoldStage:
		return &GoldStages;
	case ELimitedTimeProductKind::DefenceStage:
		return &DefenceStages;
	case ELimitedTimeProductKind::Advancement:
		return &Advancements;
	case ELimitedTimeProductKind::Level:
		return &LevelMap;
	case ELimitedTimeProductKind::Free:
		return &Frees;
	default:
		return nullptr;
	}
}

const TArray<FLimitedTimeProductRow>& ULimitedTimeProductTable::GetKindAll(ELimitedTimeProductKind Kind) const
{
	const TArray<FLimitedTimeProductRow>* List = const_cast<ULimitedTimeProductTable*>(this)->KindList(Kind);
	return List ? *List : Null;
}

void ULimitedTimeProductTable::FindMore(TArray<const FLimitedTimeProductRow*>& Out, int32 A, int32 B) const
{
	const FLimitedTimeProductRow* Last = Tables.Find(B);
	if (!Last)
	{
		return;
	}
	// The range leaves A out and takes B in: A = 10 and B = 13 append ids 11, 12 and 13 where B's
	// kind has them. The pointers aim into the kind's list and go stale when it is refilled.
	for (const FLimitedTimeProductRow& Row : GetKindAll(Last->Kind))
	{
		if (Row.ID > A && Row.ID <= B)
		{
			Out.Add(&Row);
		}
	}
}

void ULimitedTimeProductTable::InitLoad()
{
	// The generators count on from each list's last row, so rows left from an earlier import would
	// shift where they start.
	StoryStages.Empty();
	RaidStages.Empty();
	WorldBosses.Empty();
	GoldStages.Empty();
	DefenceStages.Empty();
	Advancements.Empty();
	LevelMap.Empty();
	Frees.Empty();
	// The map by id keeps its rows: a new import replaces those whose ids it brings.
	AuthoredIDs.Empty();
}

void ULimitedTimeProductTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FLimitedTimeProductRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.MenuStringID = GetString(Row, TEXT("MenuStringID"));
	NewRow.Kind = GetEnum<ELimitedTimeProductKind>(Row, TEXT("ELimitedTimeProductKind"), TEXT("Kind"));
	NewRow.Target = GetInt(Row, TEXT("Target"));
	NewRow.Hours = GetInt(Row, TEXT("Hours"));
	NewRow.ProductID = GetInt(Row, TEXT("ProductID"));
	NewRow.IfExist_ItemID = GetInt(Row, TEXT("IfExist_ItemID"));
	NewRow.Then_ProductID = GetInt(Row, TEXT("Then_ProductID"));
	NewRow.Then_MenuStringID = GetString(Row, TEXT("Then_MenuStringID"));
	if (NewRow.Hours <= 0)
	{
		ReportCellWarning(TEXT("Hours"), TEXT("the offer closes as soon as it opens"));
	}
	if (TArray<FLimitedTimeProductRow>* List = KindList(NewRow.Kind))
	{
		// The check comes before Add, while Last is still the previous row. It only warns: a
		// target of 300 after 500 is stored in that order.
		if (List->Num() > 0 && NewRow.Target < List->Last().Target)
		{
			ReportCellWarning(TEXT("Target"), FString::Printf(TEXT("is below the previous %s offer's (%d); the offers are checked in table order"),
				*EnumToString(NewRow.Kind), List->Last().Target));
		}
		List->Add(NewRow);
	}
	else
	{
		ReportCellWarning(TEXT("Kind"), TEXT("names no kind of progress; the offer never opens and is only found by its id"));
	}
	if (Tables.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables.Add(NewRow.ID, NewRow);
	AuthoredIDs.Add(NewRow.ID);
}

// The order matters where id ranges meet: a later generator's row replaces an earlier one's in the
// map.
void ULimitedTimeProductTable::EndLoad()
{
	MakeStoryStage();
	MakeAdvancement();
	MakeGold();
	MakeWorldBoss();
}

bool ULimitedTimeProductTable::AddGenerated(TArray<FLimitedTimeProductRow>& List, ELimitedTimeProductKind Kind,
	const FLimitedTimeProductRow& First, int64& NextID, int32 Target)
{
	// NextID is 64-bit so that it can step one past the int32 maximum; the next call then stops
	// here instead of wrapping round.
	if (NextID > std::numeric_limits<int32>::max())
	{
		ReportTableError(FString::Printf(TEXT("the %s offers reach the largest id; no further offers are generated"), *EnumToString(Kind)));
		return false;
	}
	FLimitedTimeProductRow Row;
	Row.ID = int32(NextID++);
	Row.MenuStringID = First.MenuStringID;
	Row.Hours = First.Hours;
	Row.ProductID = First.ProductID;
	Row.Kind = Kind;
	Row.Target = Target;
	// AuthoredIDs holds the ids read since InitLoad. The map may still hold generated rows from an
	// earlier import, and replacing those is not reported.
	if (AuthoredIDs.Contains(Row.ID))
	{
		const FLimitedTimeProductRow* Old = Tables.Find(Row.ID);
		if (Old && Old->Kind != Kind)
		{
			ReportTableWarning(FString::Printf(TEXT("the generated %s offer %d replaces the authored %s offer of the same id"),
				*EnumToString(Kind), Row.ID, *EnumToString(Old->Kind)));
		}
	}
	// The map takes its copy first, because the move below may leave Row's strings empty.
	Tables.Add(Row.ID, Row);
	List.Add(MoveTemp(Row));
	return true;
}

void ULimitedTimeProductTable::MakeStoryStage()
{
	if (StoryStages.Num() == 0)
	{
		return;
	}
	// This is a copy because adding to the list can reallocate it while First is still in use.
	const FLimitedTimeProductRow First = StoryStages[0];
	if (StoryStages.Last().ID == std::numeric_limits<int32>::max())
	{
		ReportTableError(TEXT("the last StoryStage offer has the largest id; no further offers are generated"));
		return;
	}
	int64 NextID = int64(StoryStages.Last().ID) + 1;
	// Drops to the full hundred and adds 105: a last target of 1250 gives 1200 + 105 = 1305, and
	// the block runs 1305, 1310 and so on to 1350. The 64-bit sum cannot overflow before the check
	// below.
	const int64 FirstBase = int64(StoryStages.Last().Target / 100) * 100 + 105;
	if (FirstBase + 45 > std::numeric_limits<int32>::max())
	{
		ReportTableError(TEXT("the last StoryStage offer's target is too large to generate offers after it"));
		return;
	}
	int32 Base = int32(FirstBase);
	for (int32 Block = 0; Block < MaxStoryBlocks; ++Block)
	{
		for (int32 Step = 0; Step < 10; ++Step)
		{
			if (!AddGenerated(StoryStages, ELimitedTimeProductKind::StoryStage, First, NextID, Base + Step * 5))
			{
				return;
			}
		}
		// Tested after the block, so the ceiling can be passed slightly: Base 9005 still yields
		// 9050, and the loop then ends as 9050 > 9049.
		if (Base + 45 > StoryStageCeiling)
		{
			break;
		}
		Base += 100;
	}
}

void ULimitedTimeProductTable::MakeUpTo(TArray<FLimitedTimeProductRow>& List, ELimitedTimeProductKind Kind, int32 Ceiling)
{
	if (List.Num() == 0 || List.Last().Target > Ceiling - 1)
	{
		return;
	}
	const FLimitedTimeProductRow First = List[0];
	if (List.Last().ID == std::numeric_limits<int32>::max())
	{
		ReportTableError(FString::Printf(TEXT("the last %s offer has the largest id; no further offers are generated"), *EnumToString(Kind)));
		return;
	}
	int64 NextID = int64(List.Last().ID) + 1;
	// A last target of 120 with a ceiling of 1000 gives 121 to 1000, 880 offers. The test at the
	// top keeps the last target below Ceiling, so adding 1 cannot overflow.
	int32 Start = List.Last().Target + 1;
	if (Start < 1)
	{
		// Counting up from a very negative threshold would generate up to billions of offers and
		// exhaust memory: generation starts at 1.
		ReportTableWarning(FString::Printf(TEXT("the last %s offer's target %d is below 0; generated offers start at target 1"),
			*EnumToString(Kind), List.Last().Target));
		Start = 1;
	}
	for (int32 Target = Start; Target <= Ceiling; ++Target)
	{
		if (!AddGenerated(List, Kind, First, NextID, Target))
		{
			return;
		}
	}
}

void ULimitedTimeProductTable::MakeAdvancement()
{
	MakeUpTo(Advancements, ELimitedTimeProductKind::Advancement, AdvancementCeiling);
}

void ULimitedTimeProductTable::MakeGold()
{
	MakeUpTo(GoldStages, ELimitedTimeProductKind::GoldStage, GoldStageCeiling);
}

void ULimitedTimeProductTable::MakeWorldBoss()
{
	MakeUpTo(WorldBosses, ELimitedTimeProductKind::WorldBoss, WorldBossCeiling);
}
