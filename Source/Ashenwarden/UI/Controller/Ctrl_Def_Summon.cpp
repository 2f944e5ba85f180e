/*
 * Keeps the outcome of one summon answer and the chance data beside it. TakeAnswer clears the old
 * bonus money, filters both maps, stores the bonus and hands the surviving results to the virtual
 * resp_MakeSummonEquip; GetBonusMoney later turns the stored map into records. GetRandomID adds a
 * level draw to a grade draw, and the level draw reads the running totals that Init_LevelPercent
 * builds.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Def_Summon.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVMathUtil.h"

// The six percents of each row add up to 100, so a change to one cell has to be balanced within
// its row.
const float UCtrl_Def_Summon::GradePercentRows[7][6] = {
	{70.5f, 24.0f, 5.15f, 0.3f, 0.05f, 0.0f},
	{58.4f, 26.5f, 12.3f, 2.7f, 0.1f, 0.0f},
	{25.8f, 45.65f, 23.0f, 5.4f, 0.15f, 0.0f},
	{9.0f, 40.0f, 34.0f, 16.66f, 0.3f, 0.04f},
	{6.0f, 24.0f, 36.05f, 33.29f, 0.6f, 0.06f},
	{5.0f, 19.0f, 40.02f, 35.2f, 0.7f, 0.08f},
	{4.0f, 4.0f, 47.9f, 42.1f, 1.9f, 0.1f},
};

float UCtrl_Def_Summon::FRand()
{
	return FMath::FRand();
}

int32 UCtrl_Def_Summon::GetRandomLevel()
{
	const float R = FRand() * 100.0f;
	for (int32 i = 0; i < LevelPercents.Num(); ++i)
	{
		// The list holds running totals, so the first one that reaches R wins.
		// Init_LevelPercent(40, 30, 20, 10) stores 40, 70, 90, 100, and R = 75 gives level 2. An
		// empty list, or totals that end below R, gives 0.
		if (LevelPercents[i] >= R)
		{
			return i;
		}
	}
	return 0;
}

int32 UCtrl_Def_Summon::GetRandomGrade()
{
	for (int32 i = 0; i < GradePercents_.Num(); ++i)
	{
		// Entries are tried in order with a separate draw for each, so a later one is reached only
		// after the earlier ones failed. A hit at i = 2 with MinGrade 1 gives 1 + 4 * 2 = 9.
		if (UQVMathUtil::BernoulliDistribution(GradePercents_[i] / 100.0f))
		{
			return MinGrade + 4 * i;
		}
	}
	return MinGrade;
}

int32 UCtrl_Def_Summon::GetRandomID()
{
	const int32 Grade = GetRandomGrade();
	const int32 Level = GetRandomLevel();
	return FMath::Max(MinGrade, FMath::Min(Grade + Level, MaxGrade));
}

void UCtrl_Def_Summon::Init_LevelPercent(float A, float B, float C, float D)
{
	LevelPercents.Reset();
	TotalLevelPercent = A;
	LevelPercents.Add(TotalLevelPercent);
	for (float Step : {B, C, D})
	{
		TotalLevelPercent += Step;
		LevelPercents.Add(TotalLevelPercent);
	}
}

void UCtrl_Def_Summon::Init_GradePercent(ESummonItemKind Kind)
{
	if (Kind != ESummonItemKind::Weapon && Kind != ESummonItemKind::Accessory && Kind != ESummonItemKind::Class &&
		Kind != ESummonItemKind::Glove && Kind != ESummonItemKind::Belt)
	{
		return;
	}
	for (const auto& Row : GradePercentRows)
	{
		GradePercentTable.Add(TArray<float>(Row, 6));
	}
	SummonGradeMax = 6;
}

TArray<UData_ObjItem*> UCtrl_Def_Summon::GetBonusMoney()
{
	const int32 Num = BonusMoney_.Num();
	if (BonusMoneyItems.Num() != Num)
	{
		// A changed number of entries rebuilds the whole list; with an equal number the records
		// are rewritten in place, so pointers handed out earlier then show the new data.
		ReleaseRecords(BonusMoneyItems);
		for (int32 i = 0; i < Num; ++i)
		{
			BonusMoneyItems.Add(NewObject<UData_ObjItem>(this));
		}
	}
	int32 j = 0;
	for (const auto& Pair : BonusMoney_)
	{
		BonusMoneyItems[j++]->SetData(Pair.Key, Pair.Value);
	}
	TArray<UData_ObjItem*> Out;
	for (const TObjectPtr<UData_ObjItem>& Item : BonusMoneyItems)
	{
		Out.Add(Item.Get());
	}
	return Out;
}

void UCtrl_Def_Summon::resp_Reset()
{
	if (BonusMoney_.Num() > 0)
	{
		BonusMoney_.Reset();
	}
}

void UCtrl_Def_Summon::resp_SetBonusMoney(const TMap<int32, int64>& BonusMoney)
{
	if (&BonusMoney != &BonusMoney_)
	{
		BonusMoney_ = BonusMoney;
	}
}

void UCtrl_Def_Summon::TakeAnswer(const TMap<int32, int64>& BonusMoney, const TMap<int32, int32>& Results, int32 Count)
{
	// Cleared before any filtering, so an answer without valid bonus money does not show that of
	// the previous one.
	resp_Reset();
	TMap<int32, int64> Bonus;
	for (const auto& Pair : BonusMoney)
	{
		if (Pair.Key >= 1 && Pair.Value > 0)
		{
			Bonus.Add(Pair.Key, Pair.Value);
		}
		else
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("summon answer: bonus %d x %lld skipped"), Pair.Key, (long long)Pair.Value);
		}
	}
	if (Bonus.Num() > 0)
	{
		resp_SetBonusMoney(Bonus);
	}
	TMap<int32, int32> Known;
	for (const auto& Pair : Results)
	{
		if (Pair.Value >= 1 && IsKnownResultID(Pair.Key))
		{
			Known.Add(Pair.Key, Pair.Value);
		}
		else
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("summon answer: result %d x %d skipped (no such item in the family, or no count)"), Pair.Key, Pair.Value);
		}
	}
	if (Known.Num() > 0)
	{
		resp_MakeSummonEquip(Known, FMath::Max(Count, 0));
	}
}
