/*
 * Turns JSON skill rows into FSkillRow records and derives lookups and balancing totals from them.
 * InitLoad has to come first, LoadTableElement then takes one row at a time, and EndLoad runs once
 * the rows are in. Each row is stored in Tables by its ID and copied into the awaken group of its
 * skill; EndLoad and CheckData read only those groups. The awakening stone total grows while rows
 * load, whereas the level-up totals are computed in EndLoad from the cost factors.
 */
#include "Ashenwarden/Table/SkillsTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
	// A level range beyond this is not costed while importing (a broken row would keep the import
	// busy for minutes).
	constexpr int64 MaxCostedLevels = 1000000;

	// Empty pieces are culled, so "a##b" gives two pieces. The dropped-entry check in
	// LoadTableElement counts on this: a doubled or trailing delimiter is not an entry.
	TArray<FString> SplitCulled(const FString& Text, const char* Delim)
	{
		TArray<FString> Pieces;
		Text.ParseIntoArray(Pieces, Delim, true);
		return Pieces;
	}
}


// The 28 listed factors are extended to NumCostFacts entries, each 1.5 times the one before with
// the fraction cut: 2000 is followed by 3000, 4500, 6750, 10125 and 15187. Once the int32 limit is
// reached, the remaining entries stay at it.
TArray<int32> USkillsTable::MakeCostFacts()
{
	TArray<int32> Facts = {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 20, 25, 30, 35, 50, 70, 80, 90, 150, 300, 450, 600, 1000, 1200, 1500, 2000};
	while (Facts.Num() < NumCostFacts)
	{
		// Single precision, as the factors were always computed; the product is held at the
		// int32 limit before it is converted.
		const float Product = float(Facts.Last()) * 1.5f;
		// Converting a float of 2^31 or more to int32 is undefined, so the limit is tested on the
		// float before the cast.
		Facts.Add(Product >= 2147483648.0f ? MAX_int32 : int32(Product));
	}
	return Facts;
}

float USkillsTable::Sqrt2(int32 X)
{
	return Sqrt2Wide(X);
}

// The root is scaled by 1000, truncated and scaled back, so it is cut rather than rounded: X = 2
// gives 1.41421, then 1414, then 1.414. Even the largest int64 has a root near 3.04e9, so the
// scaled value fits in 64 bits.
float USkillsTable::Sqrt2Wide(int64 X)
{
	if (X < 0)
	{
		return 0.0f;
	}
	const double Root = std::sqrt(double(X));
	const int64 Milli = int64(Root * 1000.0);
	return float(double(Milli) / 1000.0);
}

// Awaken level 3 at rarity 4 gives 12, then 10 x 144 = 1440 stones. The multiplication is unsigned
// because signed overflow is undefined; the result goes back through int32 before it is widened.
int64 USkillsTable::AwakenStoneCount(int32 AwakenLevel, int32 Rarity)
{
	const uint32 Product = uint32(AwakenLevel) * uint32(Rarity);
	return int64(int32(10u * Product * Product));
}

int32 USkillsTable::CostFactOf(int32 Position, int32 SkillID) const
{
	if (Position < 1 || Position > CostFacts.Num())
	{
		ReportTableWarning(FString::Printf(TEXT("skill %d: grade or rarity %d is outside 1 to %d; its level costs count as 0"), SkillID, Position, CostFacts.Num()));
		return 0;
	}
	// Positions count from 1 while the array counts from 0, so grade 1 reads the first factor.
	return CostFacts[Position - 1];
}

void USkillsTable::InitLoad()
{
	Tables.Empty();
	SkillAwakenGroupTables.Empty();
	PassiveSkillIDs.Empty();
	// Rows add to AWAKE_STONE_AWAKE_UP as they load, so it has to be zeroed here, before the first
	// one; EndLoad leaves it alone.
	All_ABRASIVE = 0;
	AWAKE_STONE_LEVELUP = 0;
	AWAKE_STONE_AWAKE_UP = 0;
	CostFacts = MakeCostFacts();
}

void USkillsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FSkillRow R;
	R.ID = GetInt(Row, TEXT("nID"));
	R.SkillID = GetInt(Row, TEXT("nSkillID"));
	R.OpenLevel = GetInt(Row, TEXT("OpenLevel"));
	R.DescStringID = FString::Printf(TEXT("%d"), R.SkillID);
	R.GroupID = GetInt(Row, TEXT("nGroupID"));
	R.AwakenLevel = GetInt(Row, TEXT("nAwakenLv"));
	R.DataName = GetName2(Row, TEXT("szDataName"));
	R.Rarity = GetInt(Row, TEXT("nRarity"));
	R.Grade = GetInt(Row, TEXT("Grade"));
	R.MinUseMP = GetInt(Row, TEXT("nMinUseMP"));
	R.UseMP = GetInt(Row, TEXT("nUseMP"));
	R.Probability = GetInt(Row, TEXT("nProbability"));
	R.Range = GetFloat(Row, TEXT("fRange"));
	R.CoolTime = GetFloat(Row, TEXT("fCoolTime"));
	R.MaxLevel = GetInt(Row, TEXT("nMaxLevel"));
	// A kind the enumeration does not name reads as None without a word.
	constexpr EUnknownEnumName Quiet = EUnknownEnumName::Quiet;
	R.SkillType = GetEnum<ESkillType>(Row, TEXT("ESkillType"), TEXT("szSkillType"), Quiet);
	R.PassiveSkillType = GetEnum<EPassiveSkill>(Row, TEXT("EPassiveSkill"), TEXT("szPassiveSkill"), Quiet);
	R.SkillTarget = GetEnum<ESkillTarget>(Row, TEXT("ESkillTarget"), TEXT("szSkillTarget"), Quiet);
	R.SkillActionType = GetEnum<ESkillActionType>(Row, TEXT("ESkillActionType"), TEXT("szSkillActionType"), Quiet);
	R.DamageType = GetEnum<EDamageType>(Row, TEXT("EDamageType"), TEXT("szDamageType"), Quiet);
	R.DeathActionType = GetEnum<EDeathActionType>(Row, TEXT("EDeathActionType"), TEXT("szDeathActionType"), Quiet);
	R.AwakenDescStringID = GetString(Row, TEXT("AwakenDescription_StringID"));

	const TArray<int32> Items = GetIntSplit(Row, TEXT("szAwakenItems"));
	if (Items.Num() % 2 != 0)
	{
		ReportCellWarning(TEXT("szAwakenItems"), TEXT("an odd number of values; the last one has no count and is dropped"));
	}
	// Values are read as item and count pairs. Five values give two items, and the bound Index + 1
	// keeps the unpaired fifth from being read past the end.
	for (int32 Index = 0; Index + 1 < Items.Num(); Index += 2)
	{
		R.AwakenItems.Add(FUpgradeNeedItem(Items[Index], int64(Items[Index + 1])));
	}
	const int64 Stones = AwakenStoneCount(R.AwakenLevel, R.Rarity);
	R.AwakenItems.Add(FUpgradeNeedItem(AwakenStoneItemID, Stones));
	AWAKE_STONE_AWAKE_UP += Stones;

	R.szScriptList.Reserve(NumScripts);
	for (int32 Index = 1; Index <= NumScripts; ++Index)
	{
		const FString Script = GetString(Row, NumberedKey(TEXT("szScript"), Index));
		// Empty columns are added too, so column N stays at index N - 1. ScriptData is keyed by
		// the column number instead and skips the empty ones.
		R.szScriptList.Add(Script);
		if (Script.IsEmpty())
		{
			continue;
		}
		FSkillScriptData Data;
		TArray<FString> Dropped;
		for (const FString& Entry : SplitCulled(Script, "#"))
		{
			// The entries of one column build up in the same Data. An entry counts as dropped when
			// parsing fails or when it succeeds but leaves Data as it was, which is why a copy is
			// taken before each parse.
			const FSkillScriptData Before = Data;
			if (!UQVSkillScript::Parse_Type(Data, Entry) || Data == Before)
			{
				Dropped.Add(Entry);
			}
		}
		if (Dropped.Num() > 0)
		{
			// One warning per column: the script language keeps nothing of these entries.
			ReportCellWarning(NumberedKey(TEXT("szScript"), Index),
				FString::Printf(TEXT("row %d: the script keeps nothing of \"%s\""), R.ID, *FString::Join(Dropped, TEXT("#"))));
		}
		R.ScriptData.Add(Index, MoveTemp(Data));
	}

	R.szEquipEffect = GetString(Row, TEXT("szEquipEffect"));
	R.szAdditionalEffect = GetString(Row, TEXT("szAdditionalEffect"));
	R.szDescParser = GetString(Row, TEXT("szDescription_Parser"));
	R.EquipEffectData = UQVSkillScript::CreateEquipEffectData(R.szEquipEffect);
	R.AdditionalEffectData = UQVSkillScript::CreateAdditionalEffectData(R.szAdditionalEffect);
	// Compares the number of non-empty entries in the text with the number the parser kept;
	// "a#b#c" with two kept effects gives a warning. The row is stored either way.
	const auto WarnDropped = [&](const FString& Column, const FString& Text, int32 Kept)
	{
		if (SplitCulled(Text, "#").Num() != Kept)
		{
			ReportCellWarning(Column, FString::Printf(TEXT("row %d: entries naming no stat are dropped from \"%s\""), R.ID, *Text));
		}
	};
	WarnDropped(TEXT("szEquipEffect"), R.szEquipEffect, R.EquipEffectData.Num());
	WarnDropped(TEXT("szAdditionalEffect"), R.szAdditionalEffect, R.AdditionalEffectData.Num());
	R.TextParserDatas = UQVSkillScript::CreateTextParserData(R.szDescParser);
	const TArray<FString> DescProblems = UQVSkillScript::FindTextParserProblems(R.szDescParser);
	if (DescProblems.Num() > 0)
	{
		ReportCellWarning(TEXT("szDescription_Parser"), FString::Printf(TEXT("row %d: description arguments dropped or naming nothing: \"%s\""),
			R.ID, *FString::Join(DescProblems, TEXT("#"))));
	}

	if (Tables.Contains(R.ID))
	{
		ReportDuplicateKey(TEXT("nID"), R.ID);
	}
	// Stored as a copy, not moved, because R is still read below for the awaken group, the highest
	// level and the passive lookup. A repeated ID replaces the earlier row.
	Tables.Add(R.ID, R);
	LoadTable_SkillAwakenGroupTable(R);

	int32& MaxAwaken = SkillAwakenMaxLevel.FindOrAdd(R.SkillID);
	MaxAwaken = FMath::Max(MaxAwaken, R.AwakenLevel);
	// The first row of a passive kind decides its skill; later rows of that kind change nothing.
	if (R.PassiveSkillType != EPassiveSkill::None && !PassiveSkillIDs.Contains(R.PassiveSkillType))
	{
		PassiveSkillIDs.Add(R.PassiveSkillType, R.SkillID);
	}
}

// Files a copy of the row under its skill, then under its awaken level, creating the group on
// first use. A second row with the same skill and awaken level takes the place of the first, even
// when their IDs differ.
void USkillsTable::LoadTable_SkillAwakenGroupTable(const FSkillRow& Row)
{
	FSkillAwakenGroup* Group = SkillAwakenGroupTables.Find(Row.SkillID);
	if (!Group)
	{
		FSkillAwakenGroup NewGroup;
		NewGroup.SkillID = Row.SkillID;
		NewGroup.TableMap.Add(Row.AwakenLevel, Row);
		SkillAwakenGroupTables.Add(Row.SkillID, MoveTemp(NewGroup));
		return;
	}
	Group->TableMap.Add(Row.AwakenLevel, Row);
}

// Walks each group in map order and charges every row only for the levels it adds above the row
// before it. With maximum levels 20, 40 and 60 the rows cover levels 1 to 20, 21 to 40 and 41 to
// 60, so the totals depend on the order of the rows in the group. The sums are zeroed first, so a
// second call does not add to them twice.
void USkillsTable::EndLoad()
{
	AWAKE_STONE_LEVELUP = 0;
	AWAKE_STONE_LEVELUP_TEST = 0;
	SKILL_POINT = 0;
	ActiveSkillAllLevel_ = 0;
	if (CostFacts.Num() == 0)
	{
		CostFacts = MakeCostFacts();
	}
	auto LevelCost = [](int32 Factor, int32 Level) -> int64
	{
		// A 32-bit product that wraps, then the single-precision cost.
		const int32 X = int32(uint32(Factor) * uint32(Level));
		// Factor 4 at level 9 gives X = 36, a root of 6 and a cost of 6 x 36 + 1 = 217. The
		// fraction is cut before the 1 is added.
		return int64(USkillsTable::Sqrt2(X) * float(X)) + 1;
	};
	for (const TPair<int32, FSkillAwakenGroup>& GroupPair : SkillAwakenGroupTables)
	{
		const FSkillAwakenGroup& Group = GroupPair.Value;
		int32 A = 0;
		int32 H = 0;
		for (const TPair<int32, FSkillRow>& RowPair : Group.TableMap)
		{
			const FSkillRow& Row = RowPair.Value;
			const int32 C = Row.MaxLevel;
			H = FMath::Max(H, C);
			const int32 Diff = int32(uint32(C) - uint32(A));
			if (Group.SkillID >= 1000)
			{
				// Skills with an ID from 1000 up count points instead of stones: each added level
				// weighs as much as its awaken level. Maximum levels 20 and 40 at awaken levels 1
				// and 2 give 1 x 20 + 2 x 20 = 60.
				SKILL_POINT += int64(Row.AwakenLevel) * int64(Diff);
			}
			else if (Diff >= 1)
			{
				if (int64(C) - int64(A) > MaxCostedLevels)
				{
					ReportTableWarning(FString::Printf(TEXT("skill %d: %d levels at awaken level %d are too many to cost; they are left out of the totals"),
						Group.SkillID, Diff, Row.AwakenLevel));
				}
				else
				{
					const int32 GradeFactor = CostFactOf(Row.Grade, Group.SkillID);
					const int32 RarityFactor = CostFactOf(Row.Rarity, Group.SkillID);
					// The counter is 64-bit so that the loop still ends when C is the largest
					// int32; a 32-bit counter would overflow on the last step.
					for (int64 L = int64(A) + 1; L <= int64(C); ++L)
					{
						AWAKE_STONE_LEVELUP += LevelCost(GradeFactor, int32(L));
						AWAKE_STONE_LEVELUP_TEST += LevelCost(RarityFactor, int32(L));
					}
				}
			}
			A = C;
		}
		ActiveSkillAllLevel_ += H;
	}
}

bool USkillsTable::CheckData()
{
	for (const TPair<int32, FSkillAwakenGroup>& GroupPair : SkillAwakenGroupTables)
	{
		TArray<int32> Levels;
		for (const TPair<int32, FSkillRow>& RowPair : GroupPair.Value.TableMap)
		{
			Levels.Add(RowPair.Key);
		}
		// Map order says nothing about level order, so the levels are sorted before each is
		// compared with its position. Levels 1, 2, 4 fail at the third place, and a skill starting
		// at 0 fails at once.
		std::sort(Levels.begin(), Levels.end());
		for (int32 Index = 0; Index < Levels.Num(); ++Index)
		{
			if (Levels[Index] != Index + 1)
			{
				// The check reports nothing itself; the loader tells that it failed.
				UE_LOG(LogTable, Verbose, TEXT("skill %d: its awaken levels do not run from 1 without a gap"), GroupPair.Key);
				return false;
			}
		}
	}
	return true;
}

// Copies every group together with its rows; SKillAwakenGroup_GetAll gives the same data by
// reference.
void USkillsTable::GetSKillAwakenGroupList(TArray<FSkillAwakenGroup>& Out) const
{
	Out.Empty();
	for (const TPair<int32, FSkillAwakenGroup>& Pair : SkillAwakenGroupTables)
	{
		Out.Add(Pair.Value);
	}
}
