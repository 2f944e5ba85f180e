// Red dots: the key set of the map, every leaf flag the answer of its feature's check, every parent
// the OR of its children, the keys nobody sets, the dungeon and store checks, and the server
// instance that never recomputes.
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "PlayerDataRowOverride.h"
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	using K = EIndicateMenuKind;
	using AwPlayerDataTest::PlayerDataTest;

	// The map is expected to hold the key values 0 to 88 in ascending order, so K(KeyCount - 1) is
	// its last key. A kind added to the map changes this number.
	constexpr int32 KeyCount = 89;
	// An artifact of the sample table (maximum level 50).
	constexpr int32 SampleArtifact = 45001;

	// Each child and the parent whose flag it feeds.
	const std::vector<std::pair<K, K>> ChildToParent = {
		{K::Character_Growth, K::Character}, {K::Character_Skill, K::Character}, {K::Character_Passive, K::Character},
		{K::Character_Advancement, K::Character}, {K::Character_MyInfo, K::Character},
		{K::Character_Skill_AddAbility, K::Character_Skill},
		{K::Character_Advancement_Class, K::Character_Advancement},
		{K::Character_Advancement_Challenge, K::Character_Advancement},
		{K::Character_Advancement_AddAbility, K::Character_Advancement},
		{K::Bag_Equip, K::Bag}, {K::Bag_Rune, K::Bag}, {K::Bag_Making, K::Bag}, {K::Bag_Expendables, K::Bag},
		{K::Bag_Artifact, K::Bag},
		{K::Bag_Weapon, K::Bag_Equip}, {K::Bag_Accessory, K::Bag_Equip}, {K::Bag_Glove, K::Bag_Equip}, {K::Bag_Belt, K::Bag_Equip},
		{K::Bag_Making_Item, K::Bag_Making}, {K::Bag_Making_Rune, K::Bag_Making},
		{K::Aide_Soul, K::Aide}, {K::Aide_Pet, K::Aide},
		{K::Battle_Story, K::Battle}, {K::Battle_Raid, K::Battle}, {K::Battle_Dungeon, K::Battle},
		{K::Battle_Gold, K::Battle_Dungeon}, {K::Battle_Defence, K::Battle_Dungeon}, {K::Battle_Dragon, K::Battle_Dungeon},
		{K::Battle_PVP, K::Battle_Dungeon},
		{K::Picture_Monster, K::Picture}, {K::Picture_Collection, K::Picture},
		{K::Store_Summon, K::Store}, {K::Store_Item, K::Store}, {K::Store_Package, K::Store}, {K::Store_Money, K::Store},
		{K::Store_Ad, K::Store},
		{K::Store_Summon_WeaponAD, K::Store_Summon}, {K::Store_Summon_AccessoryAD, K::Store_Summon},
		{K::Store_Summon_GloveAD, K::Store_Summon}, {K::Store_Summon_BeltAD, K::Store_Summon},
		{K::Store_Item_PVP, K::Store_Item}, {K::Store_Item_WorldBoss, K::Store_Item}, {K::Store_Item_Awaken, K::Store_Item},
		{K::Store_Package_Limited, K::Store_Package}, {K::Store_Package_Growth, K::Store_Package},
		{K::Store_Package_Best, K::Store_Package},
		{K::Assignment_Daily, K::Assignment}, {K::Assignment_Loop, K::Assignment},
		{K::AssignmentPoint_Weapon, K::AssignmentPoint}, {K::AssignmentPoint_Accessory, K::AssignmentPoint},
		{K::AssignmentPoint_Soul, K::AssignmentPoint},
		{K::MissionPass_Battle, K::MissionPass}, {K::MissionPass_Level, K::MissionPass}, {K::MissionPass_Daily, K::MissionPass},
		{K::MissionPass_Occupation, K::MissionPass},
	};

	// The keys no check sets.
	const std::vector<K> NeverSet = {K::None, K::Character_Growth_LevelUp, K::Character_Skill_New, K::Character_Passive_New,
		K::Character_Passive_LevelUp, K::Character_Advancement_Class_Best, K::Character_Awaken, K::Character_MyInfo,
		K::Bag_Weapon_Best, K::Bag_Accessory_Best, K::Bag_Glove_Best, K::Bag_Belt_Best, K::Bag_Rune, K::Bag_Making_Item,
		K::Bag_Treasure, K::Bag_TreasureRing, K::Bag_TreasureNecklace, K::Bag_TreasureEarring, K::Bag_Wing, K::Bag_Wing_Best,
		K::Aide_Soul_Best, K::Aide_Pet, K::Battle_Story, K::Battle_Treasure, K::Battle_Wings, K::Battle_Awaken,
		K::Picture, K::Picture_Monster, K::Picture_Collection, K::Store_Money, K::Ranking};

	using FCheck = std::function<bool(UQVPlayerDataManager&)>;
	// Each leaf key and the check whose answer it shows.
	const std::vector<std::pair<K, FCheck>> LeafChecks = {
		{K::Character_Growth, [](auto& P) { return P.Enhance_CheckIndicate(); }},
		{K::Character_Skill_AddAbility, [](auto& P) { return P.Skill_AddAbility_CheckIndicate(); }},
		{K::Character_Passive, [](auto& P) { return P.Passive_CheckIndicate(); }},
		{K::Character_Advancement_Class, [](auto& P) { return P.Class_CheckIndicate(); }},
		{K::Character_Advancement_AddAbility, [](auto& P) { return P.Advancement_AddAbility_CheckIndicate(); }},
		{K::Character_Advancement_Challenge, [](auto& P) { return P.Advancement_Challenge_CheckIndicate(); }},
		{K::Bag_Weapon, [](auto& P) { return P.Weapon_CheckIndicate(); }},
		{K::Bag_Accessory, [](auto& P) { return P.Accessory_CheckIndicate(); }},
		{K::Bag_Glove, [](auto& P) { return P.Glove_CheckIndicate(); }},
		{K::Bag_Belt, [](auto& P) { return P.Belt_CheckIndicate(); }},
		{K::Bag_Making_Rune, [](auto& P) { return P.CraftRune_CheckIndicate(); }},
		{K::Bag_Expendables, [](auto& P) { return P.Item_Expendable_CheckIndicate(); }},
		{K::Bag_Artifact, [](auto& P) { return P.Artifact_CheckIndicate(); }},
		{K::Aide_Soul, [](auto& P) { return P.Soul_CheckIndicate(); }},
		{K::Battle_Raid, [](auto& P) { return P.Raid_CheckIndicate(); }},
		{K::Battle_Gold, [](auto& P) { return P.GoldDungeon_CheckIndicate(); }},
		{K::Battle_Defence, [](auto& P) { return P.DefenseDungeon_CheckIndicate(); }},
		{K::Battle_Dragon, [](auto& P) { return P.WorldBossDungeon_CheckIndicate(); }},
		{K::Battle_PVP, [](auto& P) { return P.Pvp_CheckIndicate(); }},
		{K::Store_Summon_WeaponAD, [](auto& P) { return P.Summon_WeaponAD_CheckIndicate(); }},
		{K::Store_Summon_AccessoryAD, [](auto& P) { return P.Summon_AccessoryAD_CheckIndicate(); }},
		{K::Store_Summon_GloveAD, [](auto& P) { return P.Summon_GloveAD_CheckIndicate(); }},
		{K::Store_Summon_BeltAD, [](auto& P) { return P.Summon_BeltAD_CheckIndicate(); }},
		{K::Mail, [](auto& P) { return P.Mail_CheckIndicate(); }},
		{K::Assignment_Daily, [](auto& P) { return P.Assignment_Daily_CheckIndicate(); }},
		{K::Assignment_Loop, [](auto& P) { return P.Assignment_Loop_CheckIndicate(); }},
		{K::AssignmentPoint_Weapon, [](auto& P) { return P.MissionPasses_AchievementsPointWeapon_CheckIndicate(); }},
		{K::AssignmentPoint_Accessory, [](auto& P) { return P.MissionPasses_AchievementsPointAccessory_CheckIndicate(); }},
		{K::AssignmentPoint_Soul, [](auto& P) { return P.MissionPasses_AchievementsPointSoul_CheckIndicate(); }},
		{K::MissionPass_Daily, [](auto& P) { return P.MissionPasses_Daily_CheckIndicate(); }},
		{K::MissionPass_Battle, [](auto& P) { return P.MissionPasses_Battle_CheckIndicate(); }},
		{K::MissionPass_Level, [](auto& P) { return P.MissionPasses_Level_CheckIndicate(); }},
		{K::MissionPass_Occupation, [](auto& P) { return P.MissionPasses_Occupation_CheckIndicate(); }},
		{K::GuideQuest, [](auto& P) { return P.GuideQuest_CheckIndicate(); }},
		{K::Roulette, [](auto& P) { return P.Roulette_CheckIndicate(); }},
	};

	const FString Reason = TEXT("test");

	// Tests change the player's data, let Indicate_CheckAll store the flags and read them back
	// through On. ExpectConsistent asks the feature checks again on the live data, so nothing may
	// change between the recomputation and that call.
	class PlayerDataIndicateTest : public PlayerDataTest
	{
	protected:
		// The sample tables must be in place before a test body runs: several tests edit product
		// rows found through UTableManager::_Instance.
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			UseSampleTables();
		}

		// Asks for the flag the last recomputation stored, so a test that changes data calls
		// Indicate_CheckAll before it asks again.
		bool On(K Kind) const { return PlayerData->Indicate_On(Kind); }
		// Sets the whole amount instead of adding to it, so a case does not depend on what an
		// earlier one left.
		void SetMoney(EMoneyKind Kind, int64 N) { PlayerData->Money_SetCount(Kind, QVUnitCount(N), Reason); }
		// Writes the level field directly; nothing else that may belong to gaining a level is run.
		void SetLevel(int32 Level) { PlayerData->GetGameData().PlayerInfo_.Money.Level = Level; }

		// Far into the game: every content of a level or a stage open and plenty of every money.
		void GrowUp()
		{
			// The level gates named in the tests below are 20 for the gold dungeon and 50 for
			// Making; 500 is past both.
			SetLevel(500);
			// Past stage 301, where the raid opens.
			PlayerData->GetGameData().ContentInfo_.OccupationStageID = 9001;
			// Starts at 1, so the kind of value 0 gets no amount, and stops before MaxCount, which
			// is a bound and not a money.
			for (int32 Kind = 1; Kind < int32(EMoneyKind::MaxCount); ++Kind)
			{
				SetMoney(EMoneyKind(Kind), 1000000);
			}
			for (int32 ID = 1001; ID <= 1031; ++ID)
			{
				// The counts cycle from 0 to 6: 1001 is 143 * 7 and gets 0, 1007 gets 6, 1008 gets
				// 0 again and 1031 gets 2. The family so has entries without a copy next to
				// entries with several.
				PlayerData->Common_SetCount(EEquipType::Weapon, ID, ID % 7);
			}
			PlayerData->GetGameData().AddItemInfo(3002, 5);
			// Adds to the copies held, unlike the money above, so calling GrowUp again on the same
			// player raises the count further.
			PlayerData->Artifact_AddCount(SampleArtifact, 2);
		}

		// What a tick stored must agree with the checks and the parent rules.
		void ExpectConsistent(const char* State)
		{
			SCOPED_TRACE(State);
			// Picture stands in this list although it is a parent: both of its children are never
			// set, so their OR is false as well.
			for (K Kind : NeverSet)
			{
				EXPECT_FALSE(On(Kind)) << uint32(Kind);
			}
			// Each check is run again here and compared with the stored flag, which catches a flag
			// left on as well as one not lit. A check whose key is missing from the map is not
			// run, because Contains comes first in the &&.
			for (const auto& [Kind, Check] : LeafChecks)
			{
				// A key the map lacks is never lit, whatever its check answers.
				EXPECT_EQ(On(Kind), PlayerData->Indicates_.Contains(Kind) && Check(*PlayerData)) << uint32(Kind);
			}
			// A parent appears in ChildToParent once for each child; collecting them first means
			// each is compared once, against the OR of all its children.
			std::vector<K> Parents;
			for (const auto& Pair : ChildToParent)
			{
				if (std::find(Parents.begin(), Parents.end(), Pair.second) == Parents.end())
				{
					Parents.push_back(Pair.second);
				}
			}
			// Middle parents are in this list too, so whole chains are covered: Battle_Gold must
			// light Battle_Dungeon, and Battle_Dungeon must light Battle. Store children such as
			// Store_Item_PVP are in neither list above; here only their effect on the parent
			// counts, and the store tests below check the flags themselves.
			for (K Parent : Parents)
			{
				// The skill menu is its own check as well as the OR of its ability child.
				bool bExpected = Parent == K::Character_Skill && PlayerData->Skill_CheckIndicate();
				for (const auto& [Child, Of] : ChildToParent)
				{
					// Reads the child's stored flag, not its check, so a child missing from the
					// map counts as off here just as it should for the parent.
					bExpected = bExpected || (Of == Parent && On(Child));
				}
				EXPECT_EQ(On(Parent), PlayerData->Indicates_.Contains(Parent) && bExpected) << uint32(Parent);
			}
		}
	};

	// The key set must be complete after one recomputation and unchanged after a second.
	TEST_F(PlayerDataIndicateTest, TheFirstRecomputationFillsExactlyTheKeysNoneToRoulette)
	{
		// Casts every value a byte can hold, whether or not it names a kind. The empty map
		// expected after the loop shows that asking for a flag adds no entry.
		for (int32 Value = 0; Value <= 255; ++Value)
		{
			EXPECT_FALSE(On(K(Value))) << Value;
		}
		EXPECT_EQ(PlayerData->Indicates_.Num(), 0);

		// The first pass fills an empty map; the second runs over a full one and must neither add
		// keys nor change their order.
		for (int32 Pass = 0; Pass < 2; ++Pass)
		{
			PlayerData->Indicate_CheckAll();
			ASSERT_EQ(PlayerData->Indicates_.Num(), KeyCount);
			int32 Expected = 0;
			for (const auto& Pair : PlayerData->Indicates_)
			{
				// The nth entry must have the value n. Together with the asserted size this leaves
				// no gap and no key out of order: 89 entries, numbered 0 to 88.
				EXPECT_EQ(int32(Pair.Key), Expected++);
			}
			EXPECT_FALSE(PlayerData->Indicates_.Contains(K::MaxCount));
		}
		// Values that are no key answer false.
		EXPECT_FALSE(On(K::MaxCount));
		EXPECT_FALSE(On(K(200)));
	}

	// One player goes through three states, so flags lit in one state are still stored when the
	// next is worked out and would show if they were not cleared.
	TEST_F(PlayerDataIndicateTest, LeavesShowTheirChecksAndParentsTheOrOfTheirChildren)
	{
		PlayerData->Indicate_CheckAll();
		ExpectConsistent("new player");

		GrowUp();
		PlayerData->Indicate_CheckAll();
		ExpectConsistent("grown player");
		// The grown state lights whole chains, so the rules above were tried with flags on.
		EXPECT_TRUE(On(K::Battle));
		EXPECT_TRUE(On(K::Store));
		EXPECT_TRUE(On(K::Bag));

		// Taking everything away again leaves no stale flag.
		for (int32 Kind = 1; Kind < int32(EMoneyKind::MaxCount); ++Kind)
		{
			SetMoney(EMoneyKind(Kind), 0);
		}
		// Closes the gold dungeon by level as well; the occupation stage stays at 9001, so for the
		// raid it is the missing ticket that counts.
		SetLevel(1);
		PlayerData->Indicate_CheckAll();
		ExpectConsistent("money spent");
		// Only the battle branch is named as off: the weapons, items and artifact copies from
		// GrowUp are still held, so the bag may still have something to show.
		EXPECT_FALSE(On(K::Battle));
	}

	// Keys taken out of the map stay out and off; the parents read them as off and everything else
	// is worked out as with the full map (a key outside the menu kinds may stand in for one).
	TEST_F(PlayerDataIndicateTest, KeysMissingFromTheMapStayOffAndTheirParentsReadThemOff)
	{
		// With one key removed and one outsider added the map has 89 entries again, so a
		// recomputation that judged completeness by size alone would miss the gap. The second case
		// tries exactly that.
		struct FCase { const char* Name; std::vector<K> Removed; bool bAddOutsider; };
		const FCase Cases[] = {
			{"a lit leaf", {K::Bag_Weapon}, false},
			{"a lit leaf, an outside key in its place", {K::Bag_Weapon}, true},
			{"a parent and a leaf of another branch", {K::Store, K::Battle_Gold}, false},
			{"the first and the last key", {K::None, K(KeyCount - 1)}, true},
		};
		for (const FCase& C : Cases)
		{
			SCOPED_TRACE(C.Name);
			// An empty map is filled with the whole key set again by the next recomputation.
			// Without this the keys removed by the previous case would still be missing.
			PlayerData->Indicates_.Empty();
			GrowUp();
			PlayerData->Indicate_CheckAll();
			// The removed leaf has to be lit beforehand, or its being off afterwards would prove
			// nothing.
			ASSERT_TRUE(On(K::Bag_Weapon));
			for (K Kind : C.Removed)
			{
				PlayerData->Indicates_.Remove(Kind);
			}
			if (C.bAddOutsider)
			{
				// Put in as true, so the false expected of On(K::MaxCount) further down is not
				// simply the value added here.
				PlayerData->Indicates_.Add(K::MaxCount, true);
			}
			// Taken after the removals and the added key: the recomputation must neither refill
			// the map nor drop the outsider.
			const int32 Num = PlayerData->Indicates_.Num();
			PlayerData->Indicate_CheckAll();
			EXPECT_EQ(PlayerData->Indicates_.Num(), Num);
			for (K Kind : C.Removed)
			{
				EXPECT_FALSE(PlayerData->Indicates_.Contains(Kind)) << uint32(Kind);
			}
			EXPECT_FALSE(On(K::MaxCount));
			// Covers the effect on the neighbours too. With Battle_Gold out, Battle_Dungeon may be
			// lit only by its other children; with Store out, the store's children are still
			// expected to show their own answers.
			ExpectConsistent(C.Name);
		}
	}

	// A dungeon's dot needs both a ticket and open content: at level 19 one gold ticket lights
	// nothing, at level 20 it lights the gold dungeon, the dungeon menu and the battle menu.
	TEST_F(PlayerDataIndicateTest, DungeonTicketsShowWhileTheirContentIsOpen)
	{
		struct FCase { int32 Level; int64 GoldTickets; int64 RaidTickets; bool bGold; bool bRaid; };
		// The gold dungeon opens at level 20; the raid at occupation stage 301.
		for (const FCase& C : {FCase{20, 1, 0, true, false}, FCase{19, 1, 0, false, false}, FCase{20, 0, 0, false, false},
				 FCase{20, 1, 1, true, true}})
		{
			SetLevel(C.Level);
			// Exactly the opening stage of the raid, the same in each case, so the raid flag turns
			// on its tickets alone.
			PlayerData->GetGameData().ContentInfo_.OccupationStageID = 301;
			// Both ticket amounts are set each time, zero included, because the cases share one
			// player.
			SetMoney(EMoneyKind::TICKET_GOLD_DUNGEON, C.GoldTickets);
			SetMoney(EMoneyKind::TICKET_RAID_DUNGEON, C.RaidTickets);
			PlayerData->Indicate_CheckAll();
			SCOPED_TRACE(testing::Message() << C.Level << " " << C.GoldTickets << " " << C.RaidTickets);
			EXPECT_EQ(On(K::Battle_Gold), C.bGold);
			EXPECT_EQ(On(K::Battle_Raid), C.bRaid);
			// The raid hangs directly under Battle and does not feed Battle_Dungeon, so the gold
			// dungeon alone decides this flag here.
			EXPECT_EQ(On(K::Battle_Dungeon), C.bGold);
			EXPECT_EQ(On(K::Battle), C.bGold || C.bRaid);
		}
	}

	// A package without a price is judged by its purchases in the current period against BuyMax.
	TEST_F(PlayerDataIndicateTest, AFreePackageShowsUntilItsLimitIsReached)
	{
		constexpr int32 ProductID = 20403;
		// Edits the row of the shared table in place and puts it back when Row goes out of scope,
		// so the edits do not reach later tests.
		TScopedRowOverride<FProductInfoRow> Row(UTableManager::_Instance->ProductInfo_Find(ProductID));
		Row->NeedCoinKind = EMoneyKind::None;
		Row->SubCategory = 1;
		Row->DateKind = EDateKind::Day;
		Row->BuyMax = 1;
		Row->MoneyKind = EMoneyKind::None;

		// One bought of one allowed, so the limit is reached. Starting with this state also shows
		// that no other product lights these two flags, so the change below comes from this row.
		PlayerData->GetGameData().Store_SetBuyCounts(EDateKind::Day, ProductID, 1);
		PlayerData->Indicate_CheckAll();
		EXPECT_FALSE(On(K::Store_Package_Growth));
		EXPECT_FALSE(On(K::Store_Package));

		// None bought of one allowed: the same row now lights its own flag and both levels above
		// it.
		PlayerData->GetGameData().Store_SetBuyCounts(EDateKind::Day, ProductID, 0);
		PlayerData->Indicate_CheckAll();
		EXPECT_TRUE(On(K::Store_Package_Growth));
		EXPECT_TRUE(On(K::Store_Package));
		EXPECT_TRUE(On(K::Store));
		// Sub-category 1 belongs to Growth alone, so its two siblings must stay off.
		EXPECT_FALSE(On(K::Store_Package_Limited));
		EXPECT_FALSE(On(K::Store_Package_Best));

		// A priced package never shows, nor a sub-category beyond the three.
		for (const auto& [Coin, Sub] : {std::pair{EMoneyKind::SAPPHIRE, 1}, std::pair{EMoneyKind::None, 3}})
		{
			// The buy count is still 0 here, so the limit cannot be what turns the package off;
			// only the price or the sub-category can.
			Row->NeedCoinKind = Coin;
			Row->SubCategory = Sub;
			PlayerData->Indicate_CheckAll();
			EXPECT_FALSE(On(K::Store_Package)) << int32(Coin) << " " << Sub;
		}
	}

	TEST_F(PlayerDataIndicateTest, AGameShopItemShowsFromThreeHundredOfItsCurrency)
	{
		constexpr int32 ProductID = 20201;
		TScopedRowOverride<FProductInfoRow> Row(UTableManager::_Instance->ProductInfo_Find(ProductID));
		// The test changes only the currency and the sub-category, so it depends on the sample row
		// being a game-shop product already.
		ASSERT_EQ(Row->StoreKind, EStoreKind::Game);
		Row->NeedCoinKind = EMoneyKind::SAPPHIRE;
		struct FCase { int32 Sub; int64 Held; K Lit; };
		// The threshold is inclusive: 299 held lights nothing in sub-category 1, 300 lights
		// Store_Item_PVP. Sub-categories 2 and 3 light the other two keys, while 0 and 4 light
		// none even with 1000 held.
		for (const FCase& C : {FCase{1, 299, K::None}, FCase{1, 300, K::Store_Item_PVP}, FCase{2, 300, K::Store_Item_WorldBoss},
				 FCase{3, 1000, K::Store_Item_Awaken}, FCase{4, 1000, K::None}, FCase{0, 1000, K::None}})
		{
			Row->SubCategory = C.Sub;
			SetMoney(EMoneyKind::SAPPHIRE, C.Held);
			PlayerData->Indicate_CheckAll();
			SCOPED_TRACE(testing::Message() << C.Sub << " " << C.Held);
			for (K Item : {K::Store_Item_PVP, K::Store_Item_WorldBoss, K::Store_Item_Awaken})
			{
				EXPECT_EQ(On(Item), Item == C.Lit) << uint32(Item);
			}
			EXPECT_EQ(On(K::Store_Item), C.Lit != K::None);
			// Store_Money is one of the NeverSet keys, and holding the shop's currency must not
			// light it.
			EXPECT_FALSE(On(K::Store_Money));
		}
	}

	TEST_F(PlayerDataIndicateTest, TheKeptProductListFollowsEveryEditOfTheRowsItReads)
	{
		// Each edit of a product row in place: the store's answer from the kept list equals the
		// answer worked out again from the rows, and the edit changes the answer.
		constexpr int32 ProductID = 20201;
		// Above the threshold of 300, so the row shows whenever its price is in this currency and
		// its other fields allow it.
		SetMoney(EMoneyKind::SAPPHIRE, 1000);
		// Gathers the returned answer and the eight out flags into one list, so a difference in a
		// single flag makes two answers unequal.
		const auto Ask = [&]
		{
			bool Flags[8];
			const bool bAny =
				PlayerData->Store_CheckIndicate(Flags[0], Flags[1], Flags[2], Flags[3], Flags[4], Flags[5], Flags[6], Flags[7]);
			return std::vector<bool>{bAny, Flags[0], Flags[1], Flags[2], Flags[3], Flags[4], Flags[5], Flags[6], Flags[7]};
		};
		// Asked before the row is touched, so a list is already kept when the first edit is made
		// and has to notice it.
		std::vector<bool> Before = Ask();
		{
			TScopedRowOverride<FProductInfoRow> Row(UTableManager::_Instance->ProductInfo_Find(ProductID));
			ASSERT_EQ(Row->StoreKind, EStoreKind::Game);
			struct FEdit
			{
				const char* Name;
				std::function<void(FProductInfoRow&)> Edit;
			};
			// The edits build on each other and their order matters. The price is set back to the
			// held currency before the content is closed, and the content is opened again before
			// the store kind changes; otherwise the product would be dark already and the later
			// edit could not change the answer.
			const FEdit Edits[] = {
				{"price currency held", [](FProductInfoRow& R) { R.NeedCoinKind = EMoneyKind::SAPPHIRE; R.SubCategory = 1; }},
				{"sub-category", [](FProductInfoRow& R) { R.SubCategory = 3; }},
				{"price currency not held", [](FProductInfoRow& R) { R.NeedCoinKind = EMoneyKind::None; }},
				{"price currency held again", [](FProductInfoRow& R) { R.NeedCoinKind = EMoneyKind::SAPPHIRE; }},
				{"closed content", [](FProductInfoRow& R) { R.OpenContent = EOpenContent::Making; }},
				{"no content", [](FProductInfoRow& R) { R.OpenContent = EOpenContent::None; }},
				{"store kind", [](FProductInfoRow& R) { R.StoreKind = EStoreKind::None; }},
				{"a package of no price", [](FProductInfoRow& R)
					{
						// A package follows other rules than a shop item: no price, and fewer
						// purchases than BuyMax in its period. All the fields those rules read are
						// therefore set together in one edit.
						R.StoreKind = EStoreKind::Package;
						R.NeedCoinKind = EMoneyKind::None;
						R.SubCategory = 2;
						R.DateKind = EDateKind::Day;
						R.BuyMax = 1;
						R.MoneyKind = EMoneyKind::None;
					}},
			};
			for (const FEdit& E : Edits)
			{
				SCOPED_TRACE(E.Name);
				E.Edit(*Row);
				// Asked right after the edit, while the list kept from the previous round is still
				// there.
				const std::vector<bool> Kept = Ask();
				// A fresh, empty list in place of the kept one makes the next Ask work everything
				// out from the rows.
				PlayerData->StoreDot_Products_ = UQVPlayerDataManager::FStoreDotProducts();
				const std::vector<bool> Full = Ask();
				EXPECT_EQ(Kept, Full);
				// Keeps the comparison above meaningful: if an edit changed nothing, a kept list
				// that ignored it would still match.
				EXPECT_NE(Full, Before);
				Before = Full;
			}
		}
		// The row put back.
		const std::vector<bool> Kept = Ask();
		// Putting the row back at the end of the scope is one more edit in place, and the kept
		// list must follow it too.
		PlayerData->StoreDot_Products_ = UQVPlayerDataManager::FStoreDotProducts();
		EXPECT_EQ(Kept, Ask());
	}

	TEST_F(PlayerDataIndicateTest, AnAdProductShowsBelowTodaysLimit)
	{
		bool Flags[8];
		auto Check = [&] {
			return PlayerData->Store_CheckIndicate(Flags[0], Flags[1], Flags[2], Flags[3], Flags[4], Flags[5], Flags[6], Flags[7]);
		};
		// The sample's ad products allow 5, 3 and 2 a day.
		EXPECT_TRUE(Check());
		// Flags[0] is the answer that Store_Ad shows; the end of the test expects both to be off
		// together.
		EXPECT_TRUE(Flags[0]);
		for (const auto& [ID, Max] : {std::pair{20101, 5}, std::pair{20102, 3}, std::pair{20103, 2}})
		{
			// Buying exactly the limit is enough: 5 of 5 is no longer below it. All three products
			// are used up, as one with purchases left could still light the flag.
			PlayerData->GetGameData().Store_SetBuyCounts(EDateKind::Day, ID, Max);
		}
		// Fills Flags again from the new counts; without it the expectations below would read the
		// answers of the first call.
		Check();
		EXPECT_FALSE(Flags[0]);
		EXPECT_FALSE(Flags[1]);
		PlayerData->Indicate_CheckAll();
		EXPECT_FALSE(On(K::Store_Ad));
	}

	// The checks of the bag, the growth menu and the passive menu, each from a fresh record.
	TEST_F(PlayerDataIndicateTest, FeatureChecksAnswerFromTheirData)
	{
		using FSetup = std::function<void()>;
		// Setup is stored and not run while the table is built. The loop calls it after the record
		// has been replaced, so what it writes is not lost.
		struct FCase { const char* Name; FSetup Setup; K Key; bool bOn; };
		const FCase Cases[] = {
			{"an artifact copy below its cap", [this] { PlayerData->Artifact_AddCount(SampleArtifact, 1); }, K::Bag_Artifact, true},
			{"an artifact at its cap", [this] {
				 PlayerData->Artifact_AddCount(SampleArtifact, 1);
				 // A copy is held here as well, so the level at its maximum is the only thing that
				 // keeps the dot off.
				 PlayerData->GetGameData().ArtifactInfos_[SampleArtifact].Level = UQVPlayerDataManager::Artifact_GetMaxLevel(SampleArtifact);
			 }, K::Bag_Artifact, false},
			{"an unknown artifact's copy", [this] { PlayerData->Artifact_SetCount(999999, 1); }, K::Bag_Artifact, true},
			{"no artifact copy", [this] { PlayerData->Artifact_AddCount(SampleArtifact, 0); }, K::Bag_Artifact, false},
			{"an expendable held", [this] { PlayerData->GetGameData().AddItemInfo(3002, 1); }, K::Bag_Expendables, true},
			{"only dice held", [this] { PlayerData->GetGameData().AddItemInfo(3001, 50); }, K::Bag_Expendables, false},
			{"a rune recipe's materials, Making open", [this] {
				 // Level 50 is the first with Making open; the next case holds the same materials
				 // at level 49 and must stay dark.
				 SetLevel(50);
				 PlayerData->Item_AddCount(6037, QVUnitCount(int64(10)), Reason);
				 SetMoney(EMoneyKind::GOLD, 50000);
			 }, K::Bag_Making_Rune, true},
			{"a rune recipe's materials, Making locked", [this] {
				 SetLevel(49);
				 PlayerData->Item_AddCount(6037, QVUnitCount(int64(10)), Reason);
				 SetMoney(EMoneyKind::GOLD, 50000);
			 }, K::Bag_Making_Rune, false},
			{"a stat whose next level the gold pays", [this] {
				 // One affordable stat is enough to light the menu, so only this one is raised.
				 PlayerData->GetGameData().StatLevelInfo_.EnhanceLevel_[int32(EEnhanceLevel::AttackPower)] = 10;
				 SetMoney(EMoneyKind::GOLD, 1000000000);
			 }, K::Character_Growth, true},
			{"stats without the gold", [this] {
				 // Raises the whole array, because any single stat that could be paid for would
				 // light the menu.
				 for (int32& Level : PlayerData->GetGameData().StatLevelInfo_.EnhanceLevel_)
				 {
					 Level = 10;
				 }
				 SetMoney(EMoneyKind::GOLD, 0);
			 }, K::Character_Growth, false},
			{"no skill point", [this] { SetMoney(EMoneyKind::SKILL_POINT, 0); }, K::Character_Passive, false},
		};
		for (const FCase& C : Cases)
		{
			SCOPED_TRACE(C.Name);
			// Replaces the whole record, so nothing carries over from the previous case. The
			// stored flags belong to the manager and not to the record, which is why the
			// recomputation still has to follow.
			PlayerData->GetGameData() = FGameData();
			PlayerData->GetGameData().Init();
			C.Setup();
			PlayerData->Indicate_CheckAll();
			EXPECT_EQ(On(C.Key), C.bOn);
		}
	}

	// An equipment family's dot: a better item than the worn one is held. Each state, in every family,
	// against the best held id and the worn id as they are read apart.
	TEST_F(PlayerDataIndicateTest, AnEquipmentDotShowsWhenABetterItemThanTheWornOneIsHeld)
	{
		// Worn points to the family's field in FEquipInfo and Clear empties its own map, so the
		// same cases run for all five families. The Class family wears its item in
		// Equip_ArmorItemID.
		struct FFamilyCase { EEquipType Type; int32 First; int32 FEquipInfo::*Worn; void (*Clear)(FGameData&); };
		const FFamilyCase Families[] = {
			{EEquipType::Weapon, 1001, &FEquipInfo::Equip_WeaponItemID, [](FGameData& R) { R.WeaponInfos_.Empty(); }},
			{EEquipType::Class, 7001, &FEquipInfo::Equip_ArmorItemID, [](FGameData& R) { R.ClassInfos_.Empty(); }},
			{EEquipType::Accessory, 11001, &FEquipInfo::Equip_AccessoryItemID, [](FGameData& R) { R.AccessoryInfos_.Empty(); }},
			{EEquipType::Belt, 13001, &FEquipInfo::Equip_BeltItemID, [](FGameData& R) { R.BeltInfos_.Empty(); }},
			{EEquipType::Glove, 12001, &FEquipInfo::Equip_GloveItemID, [](FGameData& R) { R.GloveInfos_.Empty(); }},
		};
		// Entries by offset from the family's first id: {offset, count, level}; the worn offset (-1:
		// an id without an entry, -2: id 0).
		struct FEntry { int32 Offset; int32 Count; int32 Level; };
		struct FCase { const char* Name; std::vector<FEntry> Entries; int32 Worn; bool bOn; };
		// With weapons, offset 2 is id 1003 and offset 4 is 1005. Wearing 1005 with neither copy
		// nor level counts as wearing nothing, so 1003 lights the dot; with level 3 it counts as
		// worn and 1003 is no better. A levelled 1007 without a copy is not held and lights
		// nothing.
		const FCase Cases[] = {
			{"nothing held, nothing worn", {}, -2, false},
			{"one held, nothing worn", {{2, 1, 0}}, -2, true},
			{"the best held is worn", {{2, 1, 0}, {1, 3, 0}}, 2, false},
			{"a better one than the worn", {{2, 1, 0}, {4, 1, 0}}, 2, true},
			{"the worn entry is not owned", {{2, 1, 0}, {4, 0, 0}}, 4, true},
			{"the worn entry is owned by its level alone", {{2, 1, 0}, {4, 0, 3}}, 4, false},
			{"the worn id has no entry", {{2, 1, 0}}, -1, true},
			{"a higher id levelled but not held", {{2, 1, 0}, {6, 0, 2}}, 2, false},
		};
		for (const FFamilyCase& F : Families)
		{
			for (const FCase& C : Cases)
			{
				SCOPED_TRACE(testing::Message() << int32(F.Type) << " " << C.Name);
				PlayerData->GetGameData() = FGameData();
				PlayerData->GetGameData().Init();
				// A new record holds starting items: the family starts empty here.
				F.Clear(PlayerData->GetGameData());
				for (const FEntry& E : C.Entries)
				{
					// The count is set first because it creates the entry, also for a count of 0;
					// the next line dereferences that entry to set the level.
					PlayerData->Common_SetCount(F.Type, F.First + E.Offset, E.Count);
					PlayerData->Common_GetInfo(F.Type, F.First + E.Offset)->Level = E.Level;
				}
				// For weapons, -2 gives id 0, -1 gives 1021, which has no entry, and 2 gives 1003.
				PlayerData->GetGameData().EquipInfo_.*(F.Worn) = C.Worn == -2 ? 0 : F.First + (C.Worn == -1 ? 20 : C.Worn);
				// A higher id is the better item, so the dot is a plain comparison of two ids. It
				// is worked out here from its two halves and then expected of the check itself.
				const bool bFull = PlayerData->EquipFamily_GetBest(F.Type, 1) > PlayerData->EquipFamily_PeekEquipItemID(F.Type);
				EXPECT_EQ(bFull, C.bOn);
				EXPECT_EQ(PlayerData->EquipFamily_CheckIndicate(F.Type), C.bOn);
			}
		}
	}

	// The game-shop threshold reads the held amount in place: as the copied amount reads, saturated.
	TEST_F(PlayerDataIndicateTest, TheHeldAmountReadInPlaceMatchesTheCopy)
	{
		// A null Held means the money has no entry at all, which must read as 0.
		struct FCase { EMoneyKind Kind; const char* Held; int64 Expected; };
		const FCase Cases[] = {
			{EMoneyKind::SAPPHIRE, nullptr, 0},
			{EMoneyKind::SAPPHIRE, "299", 299},
			{EMoneyKind::SAPPHIRE, "123456789012345678901234567890", std::numeric_limits<int64>::max()},
			{EMoneyKind::MaxCount, nullptr, 0},
		};
		for (const FCase& C : Cases)
		{
			SCOPED_TRACE(testing::Message() << int32(C.Kind) << " " << (C.Held ? C.Held : "none"));
			// Removes what the record or an earlier case stored, so the cases without an amount
			// really have no entry.
			PlayerData->GetGameData().PlayerInfo_.Money.MoneyKindCount_.Remove(C.Kind);
			if (C.Held)
			{
				// Writes the map directly from text, because the 30-digit amount does not fit the
				// int64 that SetMoney takes.
				PlayerData->GetGameData().PlayerInfo_.Money.MoneyKindCount_.Add(C.Kind, FBigInteger(C.Held));
			}
			// Starts at 0, so a money without an entry compares as 0 even if the call leaves the
			// amount alone.
			QVUnitCount Copy(int64(0));
			PlayerData->Money_GetCount(Copy, C.Kind);
			EXPECT_EQ(PlayerData->Money_GetSaturated(C.Kind), Copy.ToInt64Saturated());
			// Agreement of the two readings is not enough, as both could be wrong alike; the
			// 30-digit amount must give the largest int64 and not a wrapped value.
			EXPECT_EQ(PlayerData->Money_GetSaturated(C.Kind), C.Expected);
		}
	}

	TEST_F(PlayerDataIndicateTest, NothingIsComputedWithoutTablesOrOnTheServerInstance)
	{
		UQVPlayerDataManager* ServerData = NewObject<UQVPlayerDataManager>();
		// True makes this the server instance, the one whose flags are never worked out.
		ServerData->Init(true);
		// Level 500 and five tickets would light the gold dungeon on a player's instance, so the
		// empty map below is not for lack of something to show.
		ServerData->GetGameData().PlayerInfo_.Money.Level = 500;
		ServerData->Money_SetCount(EMoneyKind::TICKET_GOLD_DUNGEON, QVUnitCount(int64(5)), Reason);
		// Both ways to a recomputation are tried, the tick and the direct call.
		ServerData->Process(1.0f, false);
		ServerData->Indicate_CheckAll();
		EXPECT_EQ(ServerData->Indicates_.Num(), 0);
		EXPECT_FALSE(ServerData->Indicate_On(K::Battle_Gold));
		ServerData->MarkAsGarbage();

		// Without tables every check answers false and the keys are still all there.
		UTableManager::_Instance = nullptr;
		// Unlike the server instance, a player's instance without tables still fills its map; only
		// the answers that need rows are missing.
		PlayerData->Indicate_CheckAll();
		EXPECT_EQ(PlayerData->Indicates_.Num(), KeyCount);
		for (const auto& Pair : PlayerData->Indicates_)
		{
			// Looks at the store keys by value, from Store_Item to Store_Ad; a lit key outside
			// that range does not fail here.
			EXPECT_FALSE(Pair.Value && Pair.Key >= K::Store_Item && Pair.Key <= K::Store_Ad) << uint32(Pair.Key);
		}
	}
}
