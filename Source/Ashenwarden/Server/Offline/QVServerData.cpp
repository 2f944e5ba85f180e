/*
 * Rolls batches of summoned items and keeps the bonus progress they earn. The first use builds the
 * chance tables. For a family with bonus goals, a batch turns the total summons into a level and
 * that level into cumulative grade chances, draws its items, then counts the batch size towards
 * the goals. Counts live in the bound record, with BonusItems as a copy that the setters keep in
 * step, so InitData must come before the first summon call.
 */
#include "Ashenwarden/Server/Offline/QVServerData.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	constexpr int32 NumLevels = 6;
	constexpr int32 NumBonus = 4;

	const FSummonChanceRow* ChanceRow(const UTableManager& Tables, ESummonItemKind Kind, int32 Key)
	{
		switch (Kind)
		{
		case ESummonItemKind::Weapon: return Tables.SummonChance_FindWeapon(Key);
		case ESummonItemKind::Accessory: return Tables.SummonChance_FindAccessory(Key);
		case ESummonItemKind::Class: return Tables.SummonChance_FindClass(Key);
		case ESummonItemKind::Glove: return Tables.SummonChance_FindGlove(Key);
		case ESummonItemKind::Belt: return Tables.SummonChance_FindBelt(Key);
		default: return nullptr;
		}
	}

	int32 BaseID(ESummonItemKind Kind)
	{
		switch (Kind)
		{
		case ESummonItemKind::Weapon: return 1000;
		case ESummonItemKind::Accessory: return 11000;
		case ESummonItemKind::Class: return 7000;
		case ESummonItemKind::Glove: return 12000;
		case ESummonItemKind::Belt: return 13000;
		default: return 0;
		}
	}

	// The index of the first cumulative chance above Draw (at least Draw when bInclusive);
	// Fallback when none is.
	int32 PickCumulative(const TArray<float>& Cumulative, float Draw, int32 Fallback, bool bInclusive = false)
	{
		// With the strict test an entry of zero chance is never picked: in {60, 60, 100} a draw of
		// 60 passes index 1 and gives 2. The inclusive test lets a draw of exactly 100 reach an
		// entry that ends at 100 instead of the fallback.
		for (int32 I = 0; I < Cumulative.Num(); ++I)
		{
			if (Draw < Cumulative[I] || (bInclusive && Draw == Cumulative[I]))
			{
				return I;
			}
		}
		return Fallback;
	}
}

void UQVServerData::InitData(FGameData* Record)
{
	UQVPlayerDataManager* Manager = NewObject<UQVPlayerDataManager>(this, UQVPlayerDataManager::StaticClass(), FName(TEXT("PlayerDataManager")));
	Manager->InitWithRecord(Record);
	PlayerDataManager_ = Manager;
}

void UQVServerData::BeginDestroy()
{
	if (UQVPlayerDataManager* Manager = PlayerDataManager_.Get())
	{
		Manager->MarkAsGarbage();
	}
	PlayerDataManager_ = nullptr;
	UObject::BeginDestroy();
}

FGameData& UQVServerData::Record() const
{
	return PlayerDataManager_->GetGameData();
}

// The divisor is 24 set bits, so both ends can come up: 0 gives 0 and 16777215 gives 100. Each
// call takes one number from the stream, so adding or reordering draws changes what a given seed
// rolls.
float UQVServerData::DrawPercent()
{
	FRandomStream& Stream = Stream_ ? *Stream_ : OwnStream;
	// The stream's top 24 bits, the best of a linear congruential output.
	return float((Stream.GetUnsignedInt() >> 8) & 0xFFFFFF) / 16777215.0f * 100.0f;
}

void UQVServerData::InitSummon()
{
	// A filled LevelPercent marks the tables as built, so repeated calls neither reload the
	// chances nor overwrite BonusItems.
	if (!LevelPercent.IsEmpty())
	{
		return;
	}
	Init_LevelPercent(ESummonItemKind::Weapon, 40.0f, 30.0f, 20.0f, 10.0f);
	Init_LevelPercent(ESummonItemKind::Accessory, 40.0f, 30.0f, 20.0f, 10.0f);
	Init_LevelPercent(ESummonItemKind::Class, 40.0f, 30.0f, 20.0f, 10.0f);
	Init_LevelPercent(ESummonItemKind::Soul, 25.0f, 25.0f, 25.0f, 25.0f);
	Init_LevelPercent(ESummonItemKind::Glove, 40.0f, 30.0f, 20.0f, 10.0f);
	Init_LevelPercent(ESummonItemKind::Belt, 40.0f, 30.0f, 20.0f, 10.0f);
	Init_GradePercent(ESummonItemKind::Weapon);
	Init_GradePercent(ESummonItemKind::Glove);
	Init_GradePercent(ESummonItemKind::Belt);
	Init_GradePercent(ESummonItemKind::Class);
	Init_GradePercent(ESummonItemKind::Accessory);
	Init_GradePercent(ESummonItemKind::Soul);
	Read_BonusItems();
}

void UQVServerData::Init_LevelPercent(ESummonItemKind Kind, float A, float B, float C, float D)
{
	if (LevelPercent.IsEmpty())
	{
		for (int32 I = 0; I < int32(ESummonItemKind::MaxCount); ++I)
		{
			LevelPercent.Add({0.0f, 0.0f, 0.0f, 0.0f});
		}
	}
	const int32 Row = int32(Kind);
	if (Row >= 0 && Row < LevelPercent.Num())
	{
		// Kept as running totals: 40, 30, 20, 10 becomes 40, 70, 90, 100, which PickCumulative can
		// search with one draw.
		LevelPercent[Row] = {A, A + B, A + B + C, A + B + C + D};
	}
}

void UQVServerData::Init_GradePercent(ESummonItemKind Kind)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	if (Kind == ESummonItemKind::Soul)
	{
		// Soul rolls do not depend on a summon level: they use the class family's first row.
		const FSummonChanceRow* Row = Tables->SummonChance_FindClass(1);
		GradePercents_SoulOnly = Row ? Row->Level : TArray<float>();
		return;
	}
	if (!HasBonus(Kind))
	{
		return;
	}
	TArray<TArray<float>>& Rows = GradePercent.FindOrAdd(Kind);
	Rows.Empty();
	// Key K is stored at index K - 1, the number GetCurrentSummonLevel gives, as long as no key
	// before it is missing from the table.
	for (int32 Key = 1; Key <= NumLevels; ++Key)
	{
		if (const FSummonChanceRow* Row = ChanceRow(*Tables, Kind, Key))
		{
			Rows.Add(Row->Level);
		}
	}
}

void UQVServerData::Read_BonusItems()
{
	UQVPlayerDataManager* Manager = PlayerDataManager_.Get();
	for (const ESummonItemKind Kind : {ESummonItemKind::Weapon, ESummonItemKind::Accessory, ESummonItemKind::Class, ESummonItemKind::Glove,
			 ESummonItemKind::Belt})
	{
		TArray<FSummonBonusItem> List;
		for (int32 I = 0; I < NumBonus; ++I)
		{
			FSummonBonusItem Item;
			Item.ItemID = Manager ? Manager->Summon_GetBonusItemID(Kind, I) : 0;
			Item.Count = Record().ContentInfo_.GetBonusItemCount(Kind, I);
			Item.MaxSummon = 3000 * (I + 1);
			Item.CurrSummon = Record().ContentInfo_.GetBonusSummonCount(Kind, I);
			List.Add(Item);
		}
		BonusItems.Add(Kind, MoveTemp(List));
	}
}

int32 UQVServerData::GetCurrentSummonLevel(const FGameData& Record, ESummonItemKind Kind)
{
	int64 Total = 0;
	switch (Kind)
	{
	case ESummonItemKind::Weapon: Total = Record.ContentInfo_.WeaponSummonCount; break;
	case ESummonItemKind::Accessory: Total = Record.ContentInfo_.AccessorySummonCount; break;
	case ESummonItemKind::Class: Total = Record.ContentInfo_.ArmorSummonCount; break;
	case ESummonItemKind::Glove: Total = Record.ContentInfo_.GloveSummonCount; break;
	case ESummonItemKind::Belt: Total = Record.ContentInfo_.BeltSummonCount; break;
	default: return 0;
	}
	const uint64 T = uint64(Total);
	// A threshold belongs to the level it opens: 2399 summons give level 2 and 2400 give level 3.
	return T >= 10800 ? 5 : T >= 6800 ? 4 : T >= 2400 ? 3 : T >= 1200 ? 2 : T >= 600 ? 1 : 0;
}

void UQVServerData::SetSummonLevel(ESummonItemKind Kind)
{
	InitSummon();
	if (!HasBonus(Kind))
	{
		return;
	}
	// Cleared before the row is looked up, so the last batch's grades cannot leak into this one.
	// Without a row the list stays empty and GetRandomID falls back to grade 0.
	GradePercents.Empty();
	const TArray<TArray<float>>* Rows = GradePercent.Find(Kind);
	const int32 Level = GetCurrentSummonLevel(Record(), Kind);
	if (!Rows || Level >= Rows->Num())
	{
		return;
	}
	float Sum = 0.0f;
	const TArray<float>& Row = (*Rows)[Level];
	for (int32 I = 0; I < Row.Num() && I < NumLevels; ++I)
	{
		// The first zero ends the grades: 60, 30, 10, 0 gives 60, 90, 100.
		if (Row[I] == 0.0f)
		{
			break;
		}
		Sum += Row[I];
		GradePercents.Add(Sum);
	}
}

int32 UQVServerData::GetRandomID(ESummonItemKind Kind)
{
	switch (Kind)
	{
	case ESummonItemKind::Weapon:
	case ESummonItemKind::Accessory:
	case ESummonItemKind::Class:
	case ESummonItemKind::Glove:
	case ESummonItemKind::Belt:
	{
		// Mends odds other than the table's: one Bernoulli trial per grade, lowest first, each with its
		// cumulative chance, made the high grades far rarer than their published chances. One draw.
		const int32 Grade = PickCumulative(GradePercents, DrawPercent(), 0);
		const int32 Step = PickCumulative(LevelPercent[int32(Kind)], DrawPercent(), 0, true);
		// Each grade spans four ids, one per step: grade 2 and step 3 give 1 + 8 + 3 = 12, so a
		// weapon is 1012. The highest grade, 5, with step 3 reaches 24.
		const int32 Offset = FMath::Clamp(1 + 4 * Grade + Step, 1, 24);
		return BaseID(Kind) + Offset;
	}
	case ESummonItemKind::Soul:
	{
		TArray<float> Cumulative;
		float Sum = 0.0f;
		for (const float Chance : GradePercents_SoulOnly)
		{
			// Zero chances stay in the list here, so an index still names its grade. A negative
			// one counts as zero and cannot make the totals fall.
			Sum += FMath::Max(Chance, 0.0f);
			Cumulative.Add(Sum);
		}
		const int32 Grade = PickCumulative(Cumulative, DrawPercent(), 0) + 1;
		const int32 Step = PickCumulative(LevelPercent[int32(ESummonItemKind::Soul)], DrawPercent(), 0, true);
		// Grade counts from 1 and the step moves the id by a hundred: grade 2 and step 2 give
		// 2302.
		return 2100 + Grade + 100 * Step;
	}
	case ESummonItemKind::Artifact:
	{
		const TArray<int32> Enables = PlayerDataManager_->Artifact_GetEnables();
		if (Enables.IsEmpty())
		{
			return 0;
		}
		FRandomStream& Stream = Stream_ ? *Stream_ : OwnStream;
		return Enables[UQVPlayerDataManager::Artifact_PickIndex(int32(Stream.GetUnsignedInt() >> 1), Enables.Num())];
	}
	default:
		return 0;
	}
}

const TMap<int32, int32>& UQVServerData::MakeSummonItems(ESummonItemKind Kind, int32 Count)
{
	// The level is read once, before the first roll, so the whole batch uses the same odds
	// whatever its size.
	SetSummonLevel(Kind);
	ItemIDs.Empty();
	for (int32 I = 0; I < Count; ++I)
	{
		const int32 ID = GetRandomID(Kind);
		if (ID != 0)
		{
			ItemIDs.FindOrAdd(ID) += 1;
		}
	}
	AddBonusItemsCount(Kind, Count);
	return ItemIDs;
}

void UQVServerData::AddBonusItemsCount(ESummonItemKind Kind, int32 Count)
{
	InitSummon();
	const TArray<FSummonBonusItem>* Found = BonusItems.Find(Kind);
	const TArray<FSummonBonusItem> List = Found ? *Found : TArray<FSummonBonusItem>();
	for (int32 I = 0; I < List.Num(); ++I)
	{
		const int32 Max = List[I].MaxSummon;
		if (Max <= 0)
		{
			continue;
		}
		const int32 Progress = AddBonusSummonCount(Kind, I, Count);
		if (Progress >= Max)
		{
			// Progress 2995 plus a batch of 10 is 3005: one item is added and 5 carries over. A
			// large batch can earn several at once, so 6005 gives two.
			AddBonusItemCount(Kind, I, Progress / Max);
			SetBonusSummonCount(Kind, I, Progress % Max);
		}
	}
}

int32 UQVServerData::AddBonusSummonCount(ESummonItemKind Kind, int32 Index, int32 N)
{
	if (!HasBonus(Kind) || Index < 0 || Index >= NumBonus)
	{
		return 0;
	}
	FContentInfo& C = Record().ContentInfo_;
	// Summed in 64 bits and clamped, so a large N stops at MAX_int32 instead of wrapping. The
	// value returned still contains the completed goals, which AddBonusItemsCount divides out.
	const int32 Value = int32(FMath::Clamp<int64>(int64(C.GetBonusSummonCount(Kind, Index)) + N, 0, MAX_int32));
	SetBonusSummonCount(Kind, Index, Value);
	return Value;
}

int32 UQVServerData::AddBonusItemCount(ESummonItemKind Kind, int32 Index, int32 N)
{
	if (!HasBonus(Kind) || Index < 0 || Index >= NumBonus)
	{
		return 0;
	}
	FContentInfo& C = Record().ContentInfo_;
	const int32 Value = int32(FMath::Clamp<int64>(int64(C.GetBonusItemCount(Kind, Index)) + N, 0, MAX_int32));
	C.SetBonusItemCount(Kind, Index, Value);
	// InitSummon does not read the record a second time, so the list has to follow each write.
	if (TArray<FSummonBonusItem>* List = BonusItems.Find(Kind); List && Index < List->Num())
	{
		(*List)[Index].Count = Value;
	}
	return Value;
}

void UQVServerData::SetBonusSummonCount(ESummonItemKind Kind, int32 Index, int32 Value)
{
	if (!HasBonus(Kind) || Index < 0 || Index >= NumBonus)
	{
		return;
	}
	Record().ContentInfo_.SetBonusSummonCount(Kind, Index, Value);
	if (TArray<FSummonBonusItem>* List = BonusItems.Find(Kind); List && Index < List->Num())
	{
		(*List)[Index].CurrSummon = Value;
	}
}
