// The offline reward: the whole list in its order with the single-precision counts, the bonuses
// above 1, the stage without a range, the dice threshold, and no stage.
#include "PlayerDataStageFake.h"

namespace AwPlayerDataTest
{
	class PlayerDataOfflineRewardTest : public PlayerDataStageTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataStageTest::SetUp();
			if (HasFatalFailure())
			{
				return;
			}
			Stage.Row.Reward_ExpPerMonster = 10;
			Stage.Row.Reward_GoldPerMonster = FBigInteger(50);
			Stage.Row.Reward_AbrasivePerMonster = {10, 20};
			Stage.Row.Reward_GrowthStonePerMonster = 0;
			Status->F.AddExp = 1.5;
			Status->F.AddGold = 2.0;
			Status->F.AddAbrasive = 1.0;
		}
		int32 Item(EMoneyKind Kind) const { return Tables->MoneyTable_GetItemID(Kind); }
		static int64 Count(const FItemCount& Line) { return Line.Count.ToInt64Saturated(); }
	};

	TEST_F(PlayerDataOfflineRewardTest, TheWholeListInOrder)
	{
		TArray<FItemCount> Items;
		Items.Add(FItemCount(1, QVUnitCount(int64(1))));
		ASSERT_TRUE(PlayerData->GetOfflineRewardItem(10, Items));
		const FStageRow& Row = Stage.Row;
		// 10 minutes are 1000 kills; the range average is trunc(10 + 10 x 0.5) = 15.
		const TArray<TPair<int32, int64>> Expected = {
			{1, 1},                                         // kept: the list is appended to
			{Item(EMoneyKind::EXPERIENCE_POINT), 15000},    // 10 x 10 x 100, x1.5
			{Row.Reward_WeaponItemID, 50},                  // 0.05 x 1000
			{Row.Reward_AccessoryItemID, 30},
			{Row.Reward_ArmorItemID, 20},
			{Item(EMoneyKind::AWAKENING_STONE), 7500},      // 15 x 0.5 x 1000
			{Item(EMoneyKind::GROWTH_STONE), 1500},         // 1000 x 15 x 0.1
			{0, 10},                                        // souls, checked below
			{Row.Reward_BootyItemID, 100},
			{UQVPlayerDataManager::OfflineDiceItemID, 10},
			{Item(EMoneyKind::GOLD), 100000},               // 50 x 1000, x2
			{Item(EMoneyKind::ABRASIVE), 15000},            // 10 x 15 x 100; a bonus of 1 leaves it
		};
		ASSERT_EQ(Items.Num(), Expected.Num());
		for (int32 I = 0; I < Expected.Num(); ++I)
		{
			SCOPED_TRACE(I);
			if (Expected[I].Key != 0)
			{
				EXPECT_EQ(Items[I].ItemID, Expected[I].Key);
			}
			EXPECT_EQ(Count(Items[I]), Expected[I].Value);
		}
		const int32 SoulKind = (Items[7].ItemID - 2100 - Row.Reward_SoulGrade) / 100;
		EXPECT_TRUE(SoulKind >= 0 && SoulKind <= 3);
		EXPECT_EQ(Items[7].ItemID, Row.Reward_SoulGrade + 100 * SoulKind + 2100);
	}

	TEST_F(PlayerDataOfflineRewardTest, EdgesOfTheCounts)
	{
		TArray<FItemCount> Items;
		// One minute: 1 die is not given; 1 x 10 x 100 experience.
		ASSERT_TRUE(PlayerData->GetOfflineRewardItem(1, Items));
		for (const FItemCount& Line : Items)
		{
			EXPECT_NE(Line.ItemID, UQVPlayerDataManager::OfflineDiceItemID);
		}
		// Without a range: no awakening stones, no abrasive, growth stones only when fixed.
		Stage.Row.Reward_AbrasivePerMonster = {7};
		for (int64 Fixed : {int64(0), int64(3)})
		{
			Stage.Row.Reward_GrowthStonePerMonster = Fixed;
			Items.Reset();
			EXPECT_TRUE(PlayerData->OfflineRewardItem_GetAwakeningStone(10, Items));
			EXPECT_TRUE(PlayerData->OfflineRewardItem_GetAbrasive(10, Items));
			EXPECT_TRUE(PlayerData->OfflineRewardItem_GetGrowthStone(10, Items));
			ASSERT_EQ(Items.Num(), Fixed == 0 ? 0 : 1);
			if (Fixed != 0)
			{
				EXPECT_EQ(Items[0].ItemID, Item(EMoneyKind::GROWTH_STONE));
				EXPECT_EQ(Count(Items[0]), 3000);
			}
		}
		// Bonuses of at most 1 (here none: no status component) leave the counts.
		PlayerData->CharacterStatus_ = nullptr;
		Items.Reset();
		EXPECT_TRUE(PlayerData->OfflineRewardItem_GetExp(2, Items));
		EXPECT_TRUE(PlayerData->OfflineRewardItem_GetGold(2, Items));
		ASSERT_EQ(Items.Num(), 2);
		EXPECT_EQ(Count(Items[0]), 2000);
		EXPECT_EQ(Count(Items[1]), 10000);
		// Zero or negative minutes give nothing.
		Stage.Row.Reward_GrowthStonePerMonster = 0;
		Items.Reset();
		EXPECT_TRUE(PlayerData->GetOfflineRewardItem(-5, Items));
		EXPECT_TRUE(PlayerData->GetOfflineRewardItem(0, Items));
		EXPECT_EQ(Items.Num(), 0);
	}

	TEST_F(PlayerDataOfflineRewardTest, NoOfflineStageAppendsNothing)
	{
		Stage.bHasRow = false;
		using FOp = bool (UQVPlayerDataManager::*)(int64, TArray<FItemCount>&) const;
		const FOp Ops[] = {&UQVPlayerDataManager::GetOfflineRewardItem, &UQVPlayerDataManager::OfflineRewardItem_GetExp,
			&UQVPlayerDataManager::OfflineRewardItem_GetAwakeningStone, &UQVPlayerDataManager::OfflineRewardItem_GetGrowthStone,
			&UQVPlayerDataManager::OfflineRewardItem_GetBooty, &UQVPlayerDataManager::OfflineRewardItem_GetGold,
			&UQVPlayerDataManager::OfflineRewardItem_GetAbrasive};
		for (FOp Op : Ops)
		{
			TArray<FItemCount> Items;
			EXPECT_FALSE((PlayerData->*Op)(10, Items));
			EXPECT_EQ(Items.Num(), 0);
		}
	}
}
