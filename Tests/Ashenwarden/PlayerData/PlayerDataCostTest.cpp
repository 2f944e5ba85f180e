// The equipment cost factors, the cost curve, each kind's factor and the stat-training cost cache
// with its block rule, on the sample tables.
#include "PlayerDataGrowthFixture.h"

#include <limits>

namespace
{
	using namespace AwPlayerDataTest;
	// Checks the prices of growth from the bottom up: the factor tables, the curve that turns
	// factor times level into a cost, the price of each kind of item, and the separate block rule
	// for stat training. An item's ID or grade selects a factor, and the product with the level
	// goes through CostCurve. Out-of-range input gives 0, or no row for training, while values too
	// large for int64 stay at its maximum.
	class CostTablesTest : public GrowthTest
	{
	};

	constexpr int64 Saturated = std::numeric_limits<int64>::max();

	TEST_F(CostTablesTest, CostFactorTablesAtTheirEdges)
	{
		// These are references into the player data, so the count read after the second
		// InitCostFacts is that of the live table; appending again would make it 456.
		const TArray<int64>& Equip = PlayerData->EquipCostFacts_;
		const TArray<int64>& Class = PlayerData->ClassCostFacts_;
		ASSERT_EQ(Equip.Num(), 228);
		ASSERT_EQ(Class.Num(), 228);
		EXPECT_EQ(Equip[0], 1);
		EXPECT_EQ(Equip[27], 2000);
		EXPECT_EQ(Equip[28], 3000);
		EXPECT_EQ(Equip[33], 22780);
		EXPECT_EQ(Equip[53], 75748552);
		EXPECT_EQ(Equip[115], 6266603300590714880);
		EXPECT_EQ(Class[0], 20);
		EXPECT_EQ(Class[28], 13200);
		EXPECT_EQ(Class[112], 8170235610515111936);
		for (int32 Index = 0; Index < 228; ++Index)
		{
			// Once a factor no longer fits in int64 it and its successors hold the maximum. The
			// class table starts at 20 instead of 1 and so gets there three entries earlier.
			EXPECT_EQ(Equip[Index] == Saturated, Index >= 116) << Index;
			EXPECT_EQ(Class[Index] == Saturated, Index >= 113) << Index;
		}
		// A second initialisation leaves the tables as they are.
		PlayerData->InitCostFacts();
		EXPECT_EQ(Equip.Num(), 228);
	}

	TEST_F(CostTablesTest, CostCurve)
	{
		// Inputs of 0 or less cost nothing, and the rest follow x to the power 1.5 rounded down:
		// 160 gives 2023. Large results carry the rounding of the calculation; the one for
		// 2147483647 is about 1.6 million below the exact power, so a more precise formula would
		// change prices.
		const struct
		{
			int64 X;
			int64 Cost;
		} Cases[] = {
			{-5, 0}, {0, 0}, {1, 1}, {2, 2}, {100, 1000}, {160, 2023},
			{2147483647, 99516430680064},
			// From 2^31 the whole value is rooted: a grade-7 treasure at level 29 is not free.
			{75748552LL * 29, 102957622231040},
			{Saturated, Saturated},
		};
		for (const auto& Case : Cases)
		{
			EXPECT_EQ(UQVPlayerDataManager::CostCurve(Case.X), Case.Cost) << Case.X;
		}
	}

	// For most kinds the price is C(factor x level): soul 2103 at level 10 gives C(160) = 2023.
	// Runes multiply afterwards instead, so level 2 costs 10 x C(2) = 20 and not C(20) = 89.
	TEST_F(CostTablesTest, LevelUpCostOfEachKind)
	{
		const struct
		{
			const char* Name;
			EEquipType Type;
			int32 ID;
			int64 Level;
			int64 Cost;
		} Cases[] = {
			{"weapon 1001", EEquipType::Weapon, 1001, 100, 1000},
			{"weapon below the first id", EEquipType::Weapon, 1000, 100, 0},
			{"weapon beyond the table", EEquipType::Weapon, 1001 + 228, 100, 0},
			{"weapon with a saturated factor", EEquipType::Weapon, 1001 + 227, 2, Saturated},
			{"accessory 11002 (factor 2)", EEquipType::Accessory, 11002, 1, 2},
			{"class 7001 (factor 20)", EEquipType::Class, 7001, 5, 1000},
			{"soul 2103 (factor 16)", EEquipType::Soul, 2103, 10, 2023},
			{"soul grade 0", EEquipType::Soul, 2100, 10, 0},
			{"belt 13001 (index 8, factor 10)", EEquipType::Belt, 13001, 10, 1000},
			{"glove 12001 (index 8, factor 10)", EEquipType::Glove, 12001, 10, 1000},
			{"rune grade 1", EEquipType::Rune, 40001, 2, 20},
			{"rune without a row", EEquipType::Rune, 1, 2, 0},
			{"treasure grade 2 (index 8, factor 10)", EEquipType::TreasureNecklace, 50202, 10, 1000},
			{"treasure without a row", EEquipType::TreasureRing, 50199, 10, 0},
			{"negative level", EEquipType::Weapon, 1001, -1, 0},
			{"skill has no curve", EEquipType::Skill, 1001, 10, 0},
			{"wing has no curve", EEquipType::Wing, 1, 10, 0},
		};
		for (const auto& Case : Cases)
		{
			EXPECT_EQ(PlayerData->Equip_GetLevelUpCost(Case.Type, Case.ID, Case.Level), Case.Cost) << Case.Name;
		}
		// The first argument is a position counted from 1, so 1 reads the first factor, and both 0
		// and 229 fall outside the 228 entries.
		EXPECT_EQ(PlayerData->Common_GetLevelUpCost(1, 100), 1000);
		EXPECT_EQ(PlayerData->Common_GetLevelUpCost(0, 100), 0);
		EXPECT_EQ(PlayerData->Common_GetLevelUpCost(229, 100), 0);
		EXPECT_EQ(PlayerData->Rune_GetAwakenLevelUpCost(40001, 0), 100);
		EXPECT_EQ(PlayerData->Rune_GetAwakenLevelUpCost(40001, 3), 400);
		EXPECT_EQ(PlayerData->Treasure_GetAwakenLevelUpCost(50305, 1), 1000);
		EXPECT_EQ(PlayerData->Treasure_GetAwakenLevelUpCost(50305, -1), 0);
		EXPECT_EQ(PlayerData->Treasure_GetAwakenLevelUpCost(1, 1), 0);
	}

	TEST_F(CostTablesTest, StatTrainingCostBlocks)
	{
		// Starting from an empty cache makes sure the first answers are worked out from the rows.
		PlayerData->EnhanceLevel_UpgradeCost_.Empty();
		// Rows: 1 (100, +20), 500 (10080), 501 (12000, +60), 1001 (50000, +200); the last is 5001.
		const struct
		{
			int64 Level;
			int64 Cost;
		} Cases[] = {
			{1, 100}, {499, 100 + 498 * 20}, {500, 12000 - 60}, {501, 12000}, {750, 12000 + 249 * 60},
			{1000, 50000 - 200}, {1001, 50000},
		};
		for (const auto& Case : Cases)
		{
			// The row used is level / 500 x 500 + 1, and the step is applied from there, even
			// backwards. Level 500 thus uses row 501 and costs 12000 - 60 = 11940, not the 10080
			// of its own row.
			const FBigInteger* Cost = PlayerData->UpgradeCost_FindOrAdd(Case.Level);
			ASSERT_NE(Cost, nullptr) << Case.Level;
			EXPECT_EQ(*Cost, FBigInteger(Case.Cost)) << Case.Level;
			EXPECT_EQ(PlayerData->EnhanceLevel_UpgradeCost_.FindRef(Case.Level), FBigInteger(Case.Cost));
		}
		// Beyond the last block and below level 1 there is no row, and nothing is cached.
		for (const int64 Level : {int64(5501), int64(0), int64(-500), Saturated})
		{
			// Level 0 needs its own refusal: the block rule would lead it to row 1 and a price of
			// 100 - 20 = 80.
			EXPECT_EQ(PlayerData->UpgradeCost_FindOrAdd(Level), nullptr) << Level;
			EXPECT_FALSE(PlayerData->EnhanceLevel_UpgradeCost_.Contains(Level));
		}
		// A cached level is answered from the cache.
		PlayerData->EnhanceLevel_UpgradeCost_.Add(42, FBigInteger(7));
		// The rows would give 100 + 41 x 20 = 920, so getting 7 proves that the cached value wins.
		EXPECT_EQ(*PlayerData->UpgradeCost_FindOrAdd(42), FBigInteger(7));
	}
}
