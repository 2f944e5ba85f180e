// Common growth of owned items on the sample content: level-ups with their result codes, costs and
// idle-sync records, maximum levels, counts, awakenings and the guide quests' "nothing left" test.
#include "PlayerDataGrowthFixture.h"

#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Game/QVLiveRecordServices.h"

namespace
{
	using namespace AwPlayerDataTest;
	// Checks how levels, awakenings and counts of owned items change, and what each change spends
	// and records. A test seeds an item with Own and a currency with Hold, calls a Common_ or
	// Equip_ method, then reads back the item, the money left through Stored and the pending
	// idle-sync record through Batch. That record adds up over the calls of a test, so the
	// expected gains and spends are sums. The expected costs come from the sample tables and from
	// C(x), which for the small values used here is x to the power 1.5 rounded down.
	class CommonGrowthTest : public GrowthTest
	{
	};

	// The spend maps in the batch are keyed by item ID, not by EMoneyKind, so abrasive and growth
	// stone spends are looked up under these two IDs.
	constexpr int32 AbrasiveItem = 6003;
	constexpr int32 GrowthStoneItem = 6020;

	// One row seeds a single item and a single currency, asks for N levels and gives the expected
	// code, level and money. A price depends on the level being left, so going from 198 to 200
	// pays for 198 and 199.
	struct FAddLevelCase
	{
		const char* Name;
		EEquipType Type;
		int32 ID;
		// When false, Own is not called and the Level, Awaken and Count of the row are not used.
		bool bOwn;
		int32 Level;
		int32 Awaken;
		int32 Count;
		EMoneyKind Money;
		int64 Held;
		int32 N;
		// In these rows 0 means levels were gained, even if fewer than asked; 1 is a refusal, 3
		// the maximum level and 5 too little money. A treasure that is short of money answers 1,
		// not 5.
		int32 Result;
		int32 LevelAfter;
		// A negative value skips the money check, for a row that only cares about the level
		// reached.
		int64 HeldAfter;
	};

	// Costs: weapon 1001 (factor 1) C(198) + C(199) = 2786 + 2807; soul 2102 (factor 8) at level 10
	// C(80) = 715; rune grade 1 at level 1 10 x C(1); class 7001 (factor 20) C(20) = 89.
	const FAddLevelCase AddLevelCases[] = {
		{"two levels left of five", EEquipType::Weapon, 1001, true, 198, 0, 1, EMoneyKind::ABRASIVE, 10000, 5, 0, 200, 10000 - 5593},
		{"at the maximum", EEquipType::Weapon, 1001, true, 200, 0, 1, EMoneyKind::ABRASIVE, 10000, 1, 3, 200, 10000},
		{"awakening raises the maximum", EEquipType::Weapon, 1001, true, 200, 1, 1, EMoneyKind::ABRASIVE, 1000000, 1, 0, 201, -1},
		{"never obtained", EEquipType::Weapon, 1002, false, 0, 0, 0, EMoneyKind::ABRASIVE, 10000, 1, 1, 0, 10000},
		{"no levels asked", EEquipType::Weapon, 1001, true, 10, 0, 1, EMoneyKind::ABRASIVE, 10000, 0, 1, 10, 10000},
		{"negative levels", EEquipType::Weapon, 1001, true, 10, 0, 1, EMoneyKind::ABRASIVE, 10000, -4, 1, 10, 10000},
		{"money short", EEquipType::Weapon, 1001, true, 198, 0, 1, EMoneyKind::ABRASIVE, 5592, 2, 5, 198, 5592},
		{"exact money", EEquipType::Weapon, 1001, true, 198, 0, 1, EMoneyKind::ABRASIVE, 5593, 2, 0, 200, 0},
		{"awakened only still counts as taken", EEquipType::Class, 7001, true, 0, 1, 0, EMoneyKind::ABRASIVE, 100, 1, 0, 1, 100},
		{"class factor", EEquipType::Class, 7001, true, 1, 0, 1, EMoneyKind::ABRASIVE, 100, 1, 0, 2, 11},
		{"soul in growth stones", EEquipType::Soul, 2102, true, 10, 0, 1, EMoneyKind::GROWTH_STONE, 3000, 1, 0, 11, 2285},
		{"soul at its lower maximum", EEquipType::Soul, 2102, true, 50, 0, 1, EMoneyKind::GROWTH_STONE, 3000, 1, 3, 50, 3000},
		{"rune at ten times the curve", EEquipType::Rune, 40001, true, 1, 0, 1, EMoneyKind::ABRASIVE, 100, 1, 0, 2, 90},
		{"treasure money short refuses", EEquipType::TreasureRing, 50101, true, 100, 0, 1, EMoneyKind::ABRASIVE, 0, 1, 1, 100, 0},
		{"wing has no map", EEquipType::Wing, 1, false, 0, 0, 0, EMoneyKind::ABRASIVE, 100, 1, 1, 0, 100},
		{"skill without a row", EEquipType::Skill, 999999, true, 1, 0, 1, EMoneyKind::AWAKENING_STONE, 100, 1, 1, 1, 100},
		// A new player's first skill is learnt at level 0: its first level costs one stone.
		{"learnt skill's first level", EEquipType::Skill, 1001, true, 0, 1, 0, EMoneyKind::AWAKENING_STONE, 5, 1, 0, 1, 4},
		{"learnt skill's first level, no stone", EEquipType::Skill, 1001, true, 0, 1, 0, EMoneyKind::AWAKENING_STONE, 0, 1, 5, 0, 0},
	};

	TEST_F(CommonGrowthTest, AddLevelResultsCostsAndLevels)
	{
		for (const FAddLevelCase& Case : AddLevelCases)
		{
			SCOPED_TRACE(Case.Name);
			// All rows share one player data object, so it is replaced and initialised again
			// before each row. Otherwise levels and money from an earlier row would leak in:
			// weapon 1001 alone appears with several different starting levels.
			PlayerData->GetGameData() = FGameData();
			PlayerData->GetGameData().Init();
			if (Case.bOwn)
			{
				Own(Case.Type, Case.ID, Case.Level, Case.Awaken, Case.Count);
			}
			Hold(Case.Money, Case.Held);
			// The request must run before the two reads below, which look at the state it leaves
			// behind. For the first row, five levels are asked at 198, two are granted, and 10000
			// - 5593 = 4407 abrasive remains.
			EXPECT_EQ(PlayerData->Common_AddLevel(Case.Type, Case.ID, Case.N), Case.Result);
			EXPECT_EQ(PlayerData->Common_GetLevel(Case.Type, Case.ID), Case.LevelAfter);
			if (Case.HeldAfter >= 0)
			{
				EXPECT_EQ(Stored(Case.Money), Case.HeldAfter);
			}
		}
	}

	// A refused request still has a side effect: the lookup inside it leaves an entry behind. Code
	// that walks the stored items must therefore not take the presence of an entry as ownership.
	TEST_F(CommonGrowthTest, AddLevelOfAnItemNeverObtainedLeavesAZeroedEntry)
	{
		EXPECT_EQ(PlayerData->Common_AddLevel(EEquipType::Weapon, 1005, 1), UQVPlayerDataManager::AddLevel_Refused);
		// The last argument is false here, whereas the server test below passes true to get an
		// entry it can fill in.
		const FCommonInfo* Info = PlayerData->GetGameData().GetCommonInfo(EEquipType::Weapon, 1005, false);
		ASSERT_NE(Info, nullptr);
		EXPECT_EQ(*Info, (FCommonInfo{1005, 0, 0, 0}));
		// Ownership is judged by the contents of the entry, so one with level, awakening and count
		// all zero does not count as owned.
		EXPECT_FALSE(PlayerData->Common_IsEnable(EEquipType::Weapon, 1005));
	}

	TEST_F(CommonGrowthTest, LevelUpsAreRecordedWithTheSpendByItemID)
	{
		Own(EEquipType::Weapon, 1001, 198);
		Own(EEquipType::Soul, 2102, 10);
		Hold(EMoneyKind::ABRASIVE, 100000);
		Hold(EMoneyKind::GROWTH_STONE, 3000);
		ASSERT_EQ(PlayerData->Common_AddLevel(EEquipType::Weapon, 1001, 1), 0);
		// Five levels are asked at 199 but only one is left, so this call adds one level and 2807
		// to the record.
		ASSERT_EQ(PlayerData->Common_AddLevel(EEquipType::Weapon, 1001, 5), 0);
		ASSERT_EQ(PlayerData->Common_AddLevel(EEquipType::Soul, 2102, 1), 0);
		// A refused step records nothing.
		ASSERT_EQ(PlayerData->Common_AddLevel(EEquipType::Weapon, 1001, 1), 3);

		const FLevelUpInfo* Weapon = Batch().LevelUpWeapons.Find(1001);
		ASSERT_NE(Weapon, nullptr);
		// The record holds levels gained, not the level reached: one from each of the two
		// successful calls. The refused third call would have made it 3.
		EXPECT_EQ(Weapon->Level, 2);
		EXPECT_EQ(Weapon->AwakeLevel, 0);
		// The spends of both calls are summed under one item ID: 2786 + 2807 = 5593.
		EXPECT_EQ(Batch().LevelUpWeapons_Spend.FindRef(AbrasiveItem), FBigInteger(5593));
		// Unlike the gain above, this companion map holds the state of the item after the last
		// step, hence 200 and not 2.
		EXPECT_EQ(Batch().LevelUpWeaponsInfo.FindRef(1001).Level, 200);
		ASSERT_NE(Batch().LevelUpSouls.Find(2102), nullptr);
		EXPECT_EQ(Batch().LevelUpSouls_Spend.FindRef(GrowthStoneItem), FBigInteger(715));
	}

	// The same request is made on a client with an idle sync pending and on a server instance.
	// Only the client has to hold still, since a change made during the sync could not be matched
	// to the batch already on its way.
	TEST_F(CommonGrowthTest, ClientRefusesWhileAnIdleSyncIsUnderWayAndTheServerDoesNot)
	{
		Own(EEquipType::Weapon, 1001, 10);
		Own(EEquipType::Rune, 40001, 200);
		Hold(EMoneyKind::ABRASIVE, 100000);
		// Both currencies are plentiful, so the refusals below can only come from the pending sync
		// and not from a lack of money.
		Hold(EMoneyKind::SHINING_STONE, 100000);
		HoldIdleSync();
		// The level-up reports the refusal as code 1, while the awakening below reports it as 0
		// levels added. Callers must not read the two return values alike.
		EXPECT_EQ(PlayerData->Common_AddLevel(EEquipType::Weapon, 1001, 1), 1);
		EXPECT_FALSE(PlayerData->Common_CanAddAwakenLevel(EEquipType::Rune, 40001, 1));
		EXPECT_EQ(PlayerData->Common_AddAwakenLevel(EEquipType::Rune, 40001, 1), 0);
		EXPECT_EQ(PlayerData->Common_GetLevel(EEquipType::Weapon, 1001), 10);
		EXPECT_EQ(PlayerData->Common_GetAwakenLevel(EEquipType::Rune, 40001), 0);
		EXPECT_EQ(Stored(EMoneyKind::ABRASIVE), 100000);
		EXPECT_TRUE(Batch().LevelUpWeapons.IsEmpty());

		UQVPlayerDataManager* ServerData = MakeServerInstance();
		// The server instance gets its own entry and its own money, written directly, because what
		// was seeded above belongs to the client.
		FCommonInfo* Info = ServerData->GetGameData().GetCommonInfo(EEquipType::Weapon, 1001, true);
		Info->Level = 10;
		ServerData->Money_SetCount(EMoneyKind::ABRASIVE, QVUnitCount(100000), TEXT("test"));
		EXPECT_EQ(ServerData->Common_AddLevel(EEquipType::Weapon, 1001, 1), 0);
		EXPECT_EQ(ServerData->Common_GetLevel(EEquipType::Weapon, 1001), 11);
		// The server instance records nothing in the client's batch.
		EXPECT_TRUE(Batch().LevelUpWeapons.IsEmpty());
		EXPECT_TRUE(Batch().LevelUpWeapons_Spend.IsEmpty());
	}

	// The maximum depends on the kind and, for weapons and treasures, on the awakening: weapon
	// 1001 awakened twice reaches 200 + 2 x 50 = 300, and the earring awakened once 200 + 50 =
	// 250. An item that is not owned, or a kind with no map, answers 0.
	TEST_F(CommonGrowthTest, MaximumLevelsByKind)
	{
		Own(EEquipType::Weapon, 1001, 1, 2);
		Own(EEquipType::TreasureEarring, 50301, 1, 1);
		Own(EEquipType::Rune, 40001, 1, 1);
		Own(EEquipType::Soul, 2101, 1, 0);
		// This skill has no table row, yet once owned it still gets the maximum of 50; the missing
		// row only stops its level-up.
		Own(EEquipType::Skill, 999999, 1, 0);
		const struct
		{
			EEquipType Type;
			int32 ID;
			int32 Max;
		} Cases[] = {
			{EEquipType::Weapon, 1001, 300},
			{EEquipType::TreasureEarring, 50301, 250},
			{EEquipType::Rune, 40001, 100},
			{EEquipType::Soul, 2101, 50},
			{EEquipType::Skill, 999999, 50},
			{EEquipType::Weapon, 1002, 0},
			{EEquipType::Wing, 1, 0},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(int32(Case.Type));
			EXPECT_EQ(PlayerData->Common_GetMaxLevel(Case.Type, Case.ID), Case.Max);
		}
		// The awakening maximum is static and needs no owned item. It is 0 for a rune without a
		// row and for wings.
		EXPECT_EQ(UQVPlayerDataManager::Common_GetMaxAwakenLevel(EEquipType::Belt, 13001), 4);
		EXPECT_EQ(UQVPlayerDataManager::Common_GetMaxAwakenLevel(EEquipType::Rune, 40001), 5);
		EXPECT_EQ(UQVPlayerDataManager::Common_GetMaxAwakenLevel(EEquipType::Rune, 1), 0);
		EXPECT_EQ(UQVPlayerDataManager::Common_GetMaxAwakenLevel(EEquipType::Wing, 1), 0);
		EXPECT_FALSE(PlayerData->Common_IsMaxLevel(EEquipType::Weapon, 1001));
		// Weapon 1003 was never obtained, so its level and its maximum are both 0. A bare
		// comparison of the two would call it finished; the answer has to be false.
		EXPECT_FALSE(PlayerData->Common_IsMaxLevel(EEquipType::Weapon, 1003));
	}

	TEST_F(CommonGrowthTest, CountsMakeItemsOwnedAndNeverGoBelowZero)
	{
		// IDs are appended in the order of the broadcasts and repeats are kept, so the final
		// comparison checks both how often and when the event fired.
		TArray<int32> Changed;
		PlayerData->OnItemChanged.AddLambda([&](int32 ID) { Changed.Add(ID); });
		// The call returns the new count. The first copy of an item also lifts it from level 0 to
		// level 1.
		EXPECT_EQ(PlayerData->Common_AddCount(EEquipType::Accessory, 11002, 1), 1);
		EXPECT_EQ(PlayerData->Common_GetLevel(EEquipType::Accessory, 11002), 1);
		EXPECT_TRUE(PlayerData->Common_IsEnable(EEquipType::Accessory, 11002));
		// Taking five from a count of one stops at 0 and returns the count that results, not the
		// amount removed.
		EXPECT_EQ(PlayerData->Common_AddCount(EEquipType::Accessory, 11002, -5), 0);
		// Taking a count below zero from an item never owned does not make it owned.
		EXPECT_EQ(PlayerData->Common_AddCount(EEquipType::Belt, 13002, -1), 0);
		EXPECT_FALSE(PlayerData->Common_IsEnable(EEquipType::Belt, 13002));
		// Wings have no map to store a count in, so the call returns 0 and broadcasts nothing.
		EXPECT_EQ(PlayerData->Common_AddCount(EEquipType::Wing, 1, 3), 0);
		EXPECT_EQ(PlayerData->Common_AddCount(EEquipType::Glove, 12001, std::numeric_limits<int32>::max()), std::numeric_limits<int32>::max());
		// The sum is held at the largest int32 instead of wrapping round to a negative count.
		EXPECT_EQ(PlayerData->Common_AddCount(EEquipType::Glove, 12001, 5), std::numeric_limits<int32>::max());
		PlayerData->Common_SetCount(EEquipType::Class, 7003, 4);
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Class, 7003), 4);
		EXPECT_EQ(PlayerData->Common_GetLevel(EEquipType::Class, 7003), 1);
		PlayerData->Common_SetCount(EEquipType::Class, 7003, -2);
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Class, 7003), 0);
		// The event also fires when the count ends up unchanged: 13002 stayed at 0 and the second
		// 12001 call was already at the limit. Wing 1 is absent because nothing was stored for it.
		EXPECT_EQ(Changed, (TArray<int32>{11002, 11002, 13002, 12001, 12001, 7003, 7003}));
	}

	TEST_F(CommonGrowthTest, RuneAwakeningSpendsShiningStonesAndIsRecorded)
	{
		Own(EEquipType::Rune, 40001, 10, 0);
		// Grade 1: leaving awaken 0 costs 100, leaving 1 costs 200.
		Hold(EMoneyKind::SHINING_STONE, 299);
		// One stone short of 100 + 200 refuses the whole request; the first step is not taken
		// alone although 299 would pay for it. Souls behave differently, as their own test shows.
		EXPECT_FALSE(PlayerData->Common_CanAddAwakenLevel(EEquipType::Rune, 40001, 2));
		EXPECT_EQ(PlayerData->Common_AddAwakenLevel(EEquipType::Rune, 40001, 2), 0);
		Hold(EMoneyKind::SHINING_STONE, 300);
		EXPECT_TRUE(PlayerData->Common_CanAddAwakenLevel(EEquipType::Rune, 40001, 2));
		EXPECT_EQ(PlayerData->Common_AddAwakenLevel(EEquipType::Rune, 40001, 2), 2);
		EXPECT_EQ(Stored(EMoneyKind::SHINING_STONE), 0);
		EXPECT_EQ(PlayerData->Common_GetAwakenLevel(EEquipType::Rune, 40001), 2);
		EXPECT_EQ(Batch().LevelUpRunes.FindRef(40001).AwakeLevel, 2);
		// Shining stones are recorded under item 6005, as the total of both steps.
		EXPECT_EQ(Batch().LevelUpRunes_Spend.FindRef(6005), FBigInteger(300));
		// Asking beyond the maximum adds what is left: 5 - 2.
		Hold(EMoneyKind::SHINING_STONE, 100000);
		EXPECT_EQ(PlayerData->Common_AddAwakenLevel(EEquipType::Rune, 40001, 10), 3);
		// At awakening 5 nothing is left, so the answer is 0 although plenty of stones remain.
		EXPECT_EQ(PlayerData->Common_AddAwakenLevel(EEquipType::Rune, 40001, 1), 0);
	}

	TEST_F(CommonGrowthTest, EquipmentAwakeningNeedsTheMaximumLevel)
	{
		// Weapon 1001 has a maximum of 200 without awakening, so 199 is the closest level that
		// must still be refused.
		Own(EEquipType::Weapon, 1001, 199);
		Hold(EMoneyKind::SHINING_STONE, 100000);
		EXPECT_FALSE(PlayerData->Common_CanAddAwakenLevel(EEquipType::Weapon, 1001, 1));
		EXPECT_EQ(PlayerData->Common_AddAwakenLevel(EEquipType::Weapon, 1001, 1), 0);
		// Equip_AddAwakenLevel answers with a bool while Common_AddAwakenLevel returns the levels
		// added; both have to apply the same level condition.
		EXPECT_FALSE(PlayerData->Equip_AddAwakenLevel(EEquipType::Weapon, 1001, 1));
		EXPECT_EQ(Stored(EMoneyKind::SHINING_STONE), 100000);
		EXPECT_TRUE(Batch().LevelUpWeapons.IsEmpty());
	}

	TEST_F(CommonGrowthTest, EquipmentAwakeningTakesItsMaterialsAndShiningStonesOnce)
	{
		// Weapon 1001 awakens with 10 awakening stones and 1000 gold a level; leaving awaken 0
		// costs C(1 x 2) = 2 shining stones.
		Own(EEquipType::Weapon, 1001, 200);
		Hold(EMoneyKind::AWAKENING_STONE, 25);
		Hold(EMoneyKind::GOLD, 5000);
		Hold(EMoneyKind::SHINING_STONE, 1);
		EXPECT_FALSE(PlayerData->Common_CanAddAwakenLevel(EEquipType::Weapon, 1001, 1)) << "shining stones short";
		EXPECT_EQ(PlayerData->Common_AddAwakenLevel(EEquipType::Weapon, 1001, 1), 0);
		// The materials were sufficient, so this shows that no part of the price is taken when
		// another part is short.
		EXPECT_EQ(Stored(EMoneyKind::AWAKENING_STONE), 25);
		Hold(EMoneyKind::SHINING_STONE, 2);
		// Three levels need 30 awakening stones and 25 are held; two need 20, which is why the
		// next check passes.
		EXPECT_FALSE(PlayerData->Common_CanAddAwakenLevel(EEquipType::Weapon, 1001, 3)) << "materials for two";
		EXPECT_TRUE(PlayerData->Common_CanAddAwakenLevel(EEquipType::Weapon, 1001, 2));
		EXPECT_TRUE(PlayerData->Equip_AddAwakenLevel(EEquipType::Weapon, 1001, 2));
		EXPECT_EQ(PlayerData->Common_GetAwakenLevel(EEquipType::Weapon, 1001), 2);
		EXPECT_EQ(Stored(EMoneyKind::AWAKENING_STONE), 5);
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 3000);
		// The shining stones are charged once per call at the price of leaving awakening 0. Two
		// levels therefore cost 2 stones, while materials and gold are charged per level.
		EXPECT_EQ(Stored(EMoneyKind::SHINING_STONE), 0);
		// One record for the step, whatever the number of materials.
		EXPECT_EQ(Batch().LevelUpWeapons.FindRef(1001).AwakeLevel, 2);
		// Awakening stones are recorded under item 6028 and gold under 6002, each with the total
		// for two levels.
		EXPECT_EQ(Batch().LevelUpWeapons_Spend.FindRef(6028), FBigInteger(20));
		EXPECT_EQ(Batch().LevelUpWeapons_Spend.FindRef(6002), FBigInteger(2000));
		// Below the new maximum level (300) it cannot awaken again.
		EXPECT_FALSE(PlayerData->Common_CanAddAwakenLevel(EEquipType::Weapon, 1001, 1));
	}

	TEST_F(CommonGrowthTest, SoulAwakeningStopsAtTheFirstShortStep)
	{
		// Soul 2101 takes 20 soul pieces a step and awakens up to 5.
		Own(EEquipType::Soul, 2101, 10);
		Hold(EMoneyKind::SOUL_PIECE, 19);
		EXPECT_FALSE(PlayerData->Common_CanAddAwakenLevel(EEquipType::Soul, 2101, 1));
		Hold(EMoneyKind::SOUL_PIECE, 45);
		// Three steps would need 60 pieces and only 45 are held, yet the answer is true: for souls
		// it means that at least one step can be paid.
		EXPECT_TRUE(PlayerData->Common_CanAddAwakenLevel(EEquipType::Soul, 2101, 3));
		// Each step is paid in turn until one cannot be: 45 - 20 - 20 leaves 5, so two of the
		// three steps are made. Level 10 is enough, as souls need not be at their maximum level.
		EXPECT_EQ(PlayerData->Common_AddAwakenLevel(EEquipType::Soul, 2101, 3), 2);
		EXPECT_EQ(PlayerData->Common_GetAwakenLevel(EEquipType::Soul, 2101), 2);
		EXPECT_EQ(Stored(EMoneyKind::SOUL_PIECE), 5);
		EXPECT_EQ(Batch().LevelUpSouls.FindRef(2101).AwakeLevel, 2);
		EXPECT_EQ(Batch().LevelUpSouls_Spend.FindRef(6006), FBigInteger(40));
		EXPECT_EQ(PlayerData->Common_AddAwakenLevel(EEquipType::Soul, 2101, 1), 0);
	}

	TEST_F(CommonGrowthTest, NothingLeftToLevelOnlyWhenEveryRegularItemIsAtItsMaximum)
	{
		for (int32 ID = 1001; ID <= 1026; ++ID)
		{
			Own(EEquipType::Weapon, ID, 200);
		}
		// True means that something can still be levelled, whatever the name suggests. Weapons
		// 1001 to 1026 are at their maximum, but 1027 is not yet owned and keeps the answer true.
		EXPECT_TRUE(PlayerData->Common_NoItemToLevelUp(EEquipType::Weapon));
		// With one awakening the maximum is 250, so level 249 leaves exactly one level to gain.
		Own(EEquipType::Weapon, 1027, 249, 1);
		EXPECT_TRUE(PlayerData->Common_NoItemToLevelUp(EEquipType::Weapon));
		Own(EEquipType::Weapon, 1027, 250, 1);
		EXPECT_FALSE(PlayerData->Common_NoItemToLevelUp(EEquipType::Weapon));
		// The sample has no souls of grade 3, so souls always have something left.
		EXPECT_TRUE(PlayerData->Common_NoItemToLevelUp(EEquipType::Soul));
		EXPECT_FALSE(PlayerData->Common_NoItemToLevelUp(EEquipType::Rune));
		// The value returned is an item ID, here the highest weapon owned, and not a small grade
		// number.
		EXPECT_EQ(PlayerData->Common_GetMaxGrade(EEquipType::Weapon), 1027);
	}

	TEST_F(CommonGrowthTest, LiveRecordServicesAnswerTheClientsEntry)
	{
		Own(EEquipType::Belt, 13003, 7);
		// The service hands out a pointer to the entry, which is null for a kind without a map, so
		// callers have to test it first.
		FCommonInfo* Info = GetLiveRecordServices().Common_GetInfo(EEquipType::Belt, 13003);
		ASSERT_NE(Info, nullptr);
		EXPECT_EQ(Info->Level, 7);
		EXPECT_EQ(GetLiveRecordServices().Common_GetInfo(EEquipType::Wing, 1), nullptr);
	}
}
