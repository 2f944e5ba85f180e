// Runes (chance, the stat scaling rule), treasures (equip limits, the whole-step multiplier) and the
// equipment collection's multiplier.
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Game/QVLiveRecordServices.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Only the tests that read or change stored records use this fixture; the formula tests in the
	// PlayerDataMultipliers suite call static functions and need no player.
	class PlayerDataRuneTreasureTest : public PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			UseSampleTables();
		}
		// The ID picks the map of its kind, so a ring and a necklace land in separate maps.
		// FindOrAdd makes a second call for the same ID overwrite the level of the same record,
		// which the level loop in the ring test relies on.
		FTreasureInfo& Treasure(int32 ID, int32 Level)
		{
			FTreasureInfo& Info = PlayerData->GetGameData().GetTreasureInfoRef(FGameData::Treasure_GetID2Type(ID)).FindOrAdd(ID);
			Info.ID = ID;
			Info.Level = Level;
			Info.Count = 1;
			return Info;
		}
		// A reference into the player's own record, so assigning to it changes what is equipped
		// without passing the checks of Treasure_SetEquipItemIDs.
		TArray<int32>& Equipped() { return PlayerData->GetGameData().EquipInfo_.Equip_Treasures; }
	};

	TEST(PlayerDataMultipliers, TreasureFactorSteps)
	{
		struct FCase { double Sum; int64 Factor; };
		// The step comes just past a full hundred: a sum of 100 still gives 1 while 101 gives 2,
		// and 250 gives 3. A sum of 0 gives 1, the neutral multiplier, but a negative sum can
		// bring the factor down to 0.
		for (const FCase& C : {FCase{0, 1}, FCase{20, 1}, FCase{99.9, 1}, FCase{100, 1}, FCase{101, 2}, FCase{250, 3}, FCase{-50, 0}})
		{
			EXPECT_EQ(UQVPlayerDataManager::Treasure_FactorOf(C.Sum), QVUnitInt::FromInt64(C.Factor)) << C.Sum;
		}
	}

	TEST(PlayerDataMultipliers, CollectionFactorStepsInSinglePrecision)
	{
		struct FCase { float Sum; int64 Factor; };
		// Here the step falls on the hundred itself, so 100 already gives 2 where
		// Treasure_FactorOf gives 1. The two rules cannot share one helper without changing
		// results at the exact hundreds.
		for (const FCase& C : {FCase{0, 1}, FCase{50, 1}, FCase{100, 2}, FCase{199, 2}, FCase{200, 3}})
		{
			EXPECT_EQ(UQVPlayerDataManager::Collection_Equip_FactorOf(C.Sum), QVUnitInt::FromInt64(C.Factor)) << C.Sum;
		}
	}

	TEST(PlayerDataMultipliers, RuneStatScaling)
	{
		struct FCase { ERuneStat Stat; int32 Level; int32 Value; double Expected; };
		// Stats scale the product of level and value differently: 10 x 100 gives 0.01 for
		// CriticalChance_P, 3 x 5 gives 1.5 for GoldAdd_P, and 12 x 5 stays 60 for AttackPower_P.
		// The HP_P expectation is multiplied in float before widening, because the double 0.03
		// would differ by more than EXPECT_DOUBLE_EQ allows.
		for (const FCase& C : {FCase{ERuneStat::Armor, 7, 3, 7.0}, FCase{ERuneStat::Armor, 7, 0, 0.0},
				 FCase{ERuneStat::CriticalChance_P, 10, 100, 0.01}, FCase{ERuneStat::SuperCriticalDamage_P, 10, 100, 0.0},
				 FCase{ERuneStat::AttackPower_P, 12, 5, 60.0}, FCase{ERuneStat::GoldAdd_P, 3, 5, 1.5},
				 FCase{ERuneStat::HP_P, 3, 1, double(3.0f * 0.01f)}, FCase{ERuneStat::FatalDamage_P, 100, 3, 0.03},
				 FCase{ERuneStat::MP_P, 10, 10, 0.1}, FCase{ERuneStat::Armor_P, 10, 10, 1.0}, FCase{ERuneStat::None, 5, 5, 0.0},
				 // No 32-bit overflow: the product is formed in 64 bits.
				 FCase{ERuneStat::AttackPower, 2147483647, 2, 4294967294.0}})
		{
			EXPECT_DOUBLE_EQ(UQVPlayerDataManager::Rune_GetStatOne(C.Stat, C.Level, C.Value), C.Expected) << int32(C.Stat);
		}
	}

	TEST(PlayerDataMultipliers, RuneChanceByLevel)
	{
		struct FCase { int32 Level; float Chance; };
		// Each level past 150 takes off one hundredth: 200 is 50 levels past, so 0.5. From 249 on
		// the chance stays at 0.01, so even the largest level keeps a chance above zero.
		for (const FCase& C : {FCase{0, 1.0f}, FCase{149, 1.0f}, FCase{150, 1.0f}, FCase{151, 0.99f}, FCase{200, 0.5f},
				 FCase{249, 0.01f}, FCase{300, 0.01f}, FCase{2147483647, 0.01f}})
		{
			EXPECT_FLOAT_EQ(UQVPlayerDataManager::Rune_ChanceAtLevel(C.Level), C.Chance) << C.Level;
		}
	}

	TEST_F(PlayerDataRuneTreasureTest, RuneRecordsAndSums)
	{
		// 40001: AttackPower_P 5 per level.
		EXPECT_EQ(PlayerData->Rune_GetProbabilityOfSuccess(12345), 0.0f);
		FRuneInfo& Rune = PlayerData->GetGameData().RuneInfos_.Add(40001);
		Rune.ID = 40001;
		Rune.Level = 200;
		EXPECT_FLOAT_EQ(PlayerData->Rune_GetProbabilityOfSuccess(40001), 0.5f);
		// A record with a level but no count given to it does not count as an existing rune, yet
		// the sum over all runes below still includes it.
		EXPECT_FALSE(PlayerData->Rune_IsExist(40001));
		// The first flag asks for the next level: (200 + 1) x 5 is 1005, against 200 x 5 for the
		// sum.
		EXPECT_DOUBLE_EQ(PlayerData->Rune_GetStat(40001, ERuneStat::AttackPower_P, true, false), 1005.0);
		EXPECT_DOUBLE_EQ(PlayerData->Rune_GetStat(ERuneStat::AttackPower_P), 1000.0);
		Rune.Level = 0;
		// With the second flag a rune at level 0 is valued as if at level 1, giving 5 instead of
		// 0.
		EXPECT_DOUBLE_EQ(PlayerData->Rune_GetStat(40001, ERuneStat::AttackPower_P, false, true), 5.0);
		// Reading a rune never seen adds no record.
		EXPECT_EQ(PlayerData->Rune_GetStat(40002, ERuneStat::AttackPower_P, false, false), 0.0);
		EXPECT_FALSE(PlayerData->GetGameData().RuneInfos_.Contains(40002));
	}

	TEST_F(PlayerDataRuneTreasureTest, EquipLimitsOfTreasures)
	{
		Equipped().Reset();
		for (const int32 ID : {50201, 50202, 50203, 50204, 50205})
		{
			EXPECT_TRUE(PlayerData->Treasure_SetEquipItemIDs(ID, EEquipType::TreasureNecklace)) << ID;
		}
		// Five necklaces fill their kind, so the sixth is refused, while the ring after it still
		// fits because the limit is counted per kind.
		EXPECT_FALSE(PlayerData->Treasure_SetEquipItemIDs(50206, EEquipType::TreasureNecklace));
		EXPECT_TRUE(PlayerData->Treasure_SetEquipItemIDs(50101, EEquipType::TreasureRing));
		EXPECT_FALSE(PlayerData->Treasure_SetEquipItemIDs(50101, EEquipType::TreasureRing));
		EXPECT_TRUE(PlayerData->Treasure_SetUnequipItemIDs(50202));
		// Taking off a treasure that is not equipped also reports success.
		EXPECT_TRUE(PlayerData->Treasure_SetUnequipItemIDs(50999));
		EXPECT_TRUE(PlayerData->Treasure_SetEquipItemIDs(50206, EEquipType::TreasureNecklace));
		// Removal closes the gap and keeps the order of the rest; the necklace equipped last goes
		// to the end, behind the ring.
		EXPECT_EQ(Equipped(), TArray<int32>({50201, 50203, 50204, 50205, 50101, 50206}));

		// Empty places stay in the whole list and leave the per-kind list.
		Equipped() = {0, 50101, 0, 50301};
		TArray<int32> Out;
		EXPECT_TRUE(PlayerData->Treasure_GetEquipAllItemIDs(Out));
		EXPECT_EQ(Out, TArray<int32>({0, 50101, 0, 50301}));
		EXPECT_TRUE(PlayerData->Treasure_GetEquipItemIDs(Out, EEquipType::TreasureEarring));
		// Out still held four entries from the call before, so this also shows that the list is
		// replaced and not appended to.
		EXPECT_EQ(Out, TArray<int32>({50301}));
		EXPECT_FALSE(PlayerData->Treasure_GetEquipItemIDs(Out, EEquipType::TreasureNecklace));
	}

	TEST_F(PlayerDataRuneTreasureTest, TreasureMultiplierOfTheSampleRings)
	{
		// 50101: equip AttackPower_P 10, possess AttackPower_P 2 per level.
		EXPECT_EQ(PlayerData->Treasure_GetStatAll(ERuneStat::AttackPower_P), QVUnitInt::FromInt64(1));
		Equipped() = {50101};
		struct FCase { int32 Level; int64 Factor; };
		// Equipped and held: 12 per level, so 8 levels make 96, 9 make 108.
		for (const FCase& C : {FCase{1, 1}, FCase{8, 1}, FCase{9, 2}, FCase{21, 3}})
		{
			Treasure(50101, C.Level);
			EXPECT_EQ(PlayerData->Treasure_GetStatAll(ERuneStat::AttackPower_P), QVUnitInt::FromInt64(C.Factor)) << C.Level;
		}
		// Held but not equipped, a necklace adds its possess stats to its own kind only (HP_P here).
		Treasure(50201, 60);
		// Possess stats are 2 per level, so level 60 gives 120, scaled by 0.01 in single
		// precision.
		EXPECT_DOUBLE_EQ(PlayerData->Treasure_GetStatPossessAll(EEquipType::TreasureNecklace, ERuneStat::HP_P), double(120.0f * 0.01f));
		// The ring is still at level 21 from the loop: 12 x 21 is 252, hence 3.
		EXPECT_EQ(PlayerData->Treasure_GetStatAll(ERuneStat::AttackPower_P), QVUnitInt::FromInt64(3));
		// Unequipped, the ring keeps only its possess stats (42 at level 21).
		Equipped().Reset();
		EXPECT_EQ(PlayerData->Treasure_GetStatAll(ERuneStat::AttackPower_P), QVUnitInt::FromInt64(1));
	}

	TEST_F(PlayerDataRuneTreasureTest, TreasureCountsGoToTheirKind)
	{
		EXPECT_EQ(PlayerData->Treasure_AddCount(50301, 3), 3);
		PlayerData->Treasure_SubCount(50301, 1);
		EXPECT_EQ(PlayerData->Treasure_GetCount(50301), 2);
		EXPECT_TRUE(PlayerData->GetGameData().TreasureEarringInfos_.Contains(50301));
		// Taking away the most negative count adds, saturating rather than overflowing.
		PlayerData->Treasure_SubCount(50301, -2147483647 - 1);
		// The count was 2, and taking away -2147483648 would give 2147483650, which does not fit
		// 32 bits.
		EXPECT_EQ(PlayerData->Treasure_GetCount(50301), 2147483647);
		FScopedRecordServices Live{GetLiveRecordServices()};
		FCommonInfo* Info = GetRecordServices().Treasure_GetInfo(50202);
		ASSERT_NE(Info, nullptr);
		// Comparing addresses proves that the service hands out the stored record itself, so a
		// write through it reaches the player's data.
		EXPECT_EQ(Info, PlayerData->GetGameData().TreasureNecklaceInfos_.Find(50202));
	}

	TEST_F(PlayerDataRuneTreasureTest, CollectionWithoutItsControllerIsOne)
	{
		for (const ECollectionEquip_Stat Stat : {ECollectionEquip_Stat::AttackPower_P, ECollectionEquip_Stat::HP_Regen_P})
		{
			// One is the neutral multiplier, so a missing controller leaves the stat it multiplies
			// unchanged.
			EXPECT_EQ(PlayerData->Collection_Equip_GetStat_Percent(Stat), QVUnitInt::FromInt64(1));
		}
	}
}
