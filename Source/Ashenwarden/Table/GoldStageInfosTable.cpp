#include "Ashenwarden/Table/GoldStageInfosTable.h"

void UGoldStageInfosTable::InitLoad()
{
	Tables.Empty();
	TableList_.Empty();
	AccHp_ = FBigInteger();
}

void UGoldStageInfosTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FGoldStageInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.szRank = GetString(Row, TEXT("szRank"));
	NewRow.TargetHp = GetBigInteger(Row, TEXT("szTargetHp"));
	NewRow.PrevAccHp = AccHp_;
	AccHp_.add(AccHp_, NewRow.TargetHp);
	NewRow.AccHp = AccHp_;
	NewRow.RewardGold = GetBigInteger(Row, TEXT("szRewardGold"));
	Tables.Add(NewRow.ID, MoveTemp(NewRow));
}

void UGoldStageInfosTable::EndLoad()
{
	// The ranks grow from the largest authored rank, so no authored rank (its label, sums and reward)
	// is replaced. The added ranks carry no running sums: a run's reward is found by the sums, and
	// pays nothing past the authored ranks.
	const FGoldStageInfoRow* Seed = nullptr;
	for (const TPair<int32, FGoldStageInfoRow>& Pair : Tables)
	{
		if (!Seed || Pair.Key > Seed->ID)
		{
			Seed = &Pair.Value;
		}
	}
	if (!Seed || Seed->ID >= MaxRank)
	{
		return;
	}
	int32 Next = Seed->ID;
	FBigInteger Hp = Seed->TargetHp;
	// At most MaxRank ranks are added, whatever the seed's rank.
	const int32 NumAdded = int32(FMath::Min<int64>(int64(MaxRank) - Next, MaxRank));
	Tables.Reserve(Tables.Num() + NumAdded);
	for (int32 Added = 0; Added < NumAdded; ++Added)
	{
		++Next;
		Hp = Hp * TargetHpGrowth;
		FGoldStageInfoRow NewRow;
		NewRow.ID = Next;
		NewRow.TargetHp = Hp;
		NewRow.RewardGold = Hp * RewardGoldPerHp;
		Tables.Add(Next, MoveTemp(NewRow));
	}
}

void UGoldStageInfosTable::ReloadData()
{
	TableList_.Empty();
	TableList_.Reserve(Tables.Num());
	for (const TPair<int32, FGoldStageInfoRow>& Pair : Tables)
	{
		TableList_.Add(&Pair.Value);
	}
}
