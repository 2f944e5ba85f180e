// The item operations over the sample Items table: the dispatch by category, removals that never
// report a removal they did not make, timed buffs stacking by type, uses and crafting.
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Sample ids, one per category the tests touch.
	constexpr int32 Dice = 3001;           // EXPENDABLE, no buff
	constexpr int32 GoldBuff1H = 3007;     // EXPENDABLE, BUFF_GOLD_ADD, 1 hour
	constexpr int32 GoldBuff2H = 3008;     // EXPENDABLE, BUFF_GOLD_ADD, 2 hours
	constexpr int32 ExpBuff1H = 3005;      // EXPENDABLE, BUFF_EXP_ADD, 1 hour
	constexpr int32 HuntGold1H = 3030;     // EXPENDABLE, HUNT_REWARD_GOLD
	constexpr int32 GoldItem = 6002;       // MONEY, GOLD
	constexpr int32 Artifact = 45001;      // ARTIFACT
	constexpr int32 Wing = 14001;          // WING
	constexpr int32 StoreItem = 20001;     // STORE
	// Stands for an id the Items table does not know, to try the path where the row lookup fails.
	constexpr int32 NoRow = 999999;

	class PlayerDataItemTest : public PlayerDataTest
	{
	protected:
		// Ids reported by OnItemChanged, in order and with repeats, so a test can tell one report
		// from several and a refusal from a change.
		TArray<int32> Changed;

		void SetUp() override
		{
			PlayerDataTest::SetUp();
			// GTEST_SKIP returns from SetUp, so without the sample tables nothing is subscribed
			// and the test body does not run.
			if (!UseSampleTables())
			{
				GTEST_SKIP();
			}
			PlayerData->OnItemChanged.AddLambda([this](int32 ID) { Changed.Add(ID); });
		}

		FGameData& Data() { return PlayerData->GetGameData(); }
		// Starts from NoEntry, so an item whose count cannot be read gives NoEntry here and is not
		// mistaken for one held zero times.
		int64 Held(int32 ItemID)
		{
			QVUnitCount Out(NoEntry);
			PlayerData->Item_GetCount(Out, ItemID);
			return Out.ToInt64Saturated();
		}
		double BuffSeconds(EExpendableType Type) { return Data().ExpendableBuffInfo_.GetRemainBuffTime(Type); }
		// Gives 0 when the table has no pet row; a caller has to test for that before using the
		// id.
		int32 FirstPetID()
		{
			const TArray<const FItemRow*> Pets = UTableManager::_Instance->ItemTable_GetListByCategory(EItemCategory::PET);
			return Pets.Num() > 0 ? Pets[0]->ID : 0;
		}
	};

	// ---- Reading counts --------------------------------------------------------------------

	TEST_F(PlayerDataItemTest, GetCountReadsThePlaceOfEachCategory)
	{
		// Three categories, three places: the item entries, the artifact entries and the money. A
		// mix-up in the dispatch would give one of the others' amounts.
		Data().AddItemInfo(Dice, 7);
		PlayerData->Artifact_AddCount(Artifact, 3);
		Money().SetMoney(EMoneyKind::GOLD, QVUnitCount(int64(1234)));

		struct FCase { int32 ItemID; bool bRead; int64 Expected; };
		const FCase Cases[] = {
			{Dice, true, 7},
			{GoldBuff1H, true, 0},           // an inventory item without an entry holds 0
			{GoldItem, true, 1234},
			{Artifact, true, 3},
			{Artifact + 1, true, 0},
			{Wing, false, NoEntry},          // holds no count: the out amount is left as it was
			{StoreItem, false, NoEntry},
			{NoRow, false, NoEntry},
		};
		for (const FCase& Case : Cases)
		{
			// A new amount for each case, so NoEntry is still in it when a category writes
			// nothing.
			QVUnitCount Out(NoEntry);
			EXPECT_EQ(PlayerData->Item_GetCount(Out, Case.ItemID), Case.bRead) << Case.ItemID;
			EXPECT_EQ(Out.ToInt64Saturated(), Case.Expected) << Case.ItemID;
		}
		// Reading an artifact that is not owned adds no entry.
		EXPECT_FALSE(Data().ArtifactInfos_.Contains(Artifact + 1));
	}

	TEST_F(PlayerDataItemTest, CompareCountByCategory)
	{
		Data().AddItemInfo(Dice, 5);
		PlayerData->Artifact_AddCount(Artifact, 2);
		Money().SetMoney(EMoneyKind::GOLD, QVUnitCount(int64(100)));

		// Expected is the sign of held minus asked: with 5 dice, 4 gives 1, 5 gives 0 and 6 gives
		// -1.
		struct FCase { int32 ItemID; int64 Amount; int32 Expected; };
		// A 0 does not prove equality: a wing, a store item and an unknown id hold no count and
		// answer 0 to any amount.
		const FCase Cases[] = {
			{Dice, 4, 1}, {Dice, 5, 0}, {Dice, 6, -1},
			{GoldItem, 99, 1}, {GoldItem, 100, 0}, {GoldItem, 101, -1},
			{Artifact, 1, 1}, {Artifact, 2, 0}, {Artifact, 3, -1},   // the copies Item_GetCount reads
			{Wing, 1, 0}, {StoreItem, 1, 0}, {NoRow, 1, 0},
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(PlayerData->Item_CompareCount(Case.ItemID, QVUnitCount(Case.Amount)), Case.Expected)
				<< Case.ItemID << " against " << Case.Amount;
		}
	}

	TEST_F(PlayerDataItemTest, CompareCountIsNotFooledByAmountsBeyondThirtyTwoBits)
	{
		Data().AddItemInfo(Dice, 5);
		// 2^32 + 1 cut to 32 bits would be 1.
		EXPECT_EQ(PlayerData->Item_CompareCount(Dice, QVUnitCount(int64(4294967297))), -1);
		// With the amount cut to 1, the 5 dice held would seem plenty and the use would be
		// allowed.
		EXPECT_FALSE(PlayerData->Item_CanUse(Dice, QVUnitCount(int64(4294967297))));
	}

	TEST_F(PlayerDataItemTest, CanUseWithoutRowOnlyForNothing)
	{
		// Asking for zero or less needs nothing, so the answer is yes even for an id without a
		// row.
		EXPECT_TRUE(PlayerData->Item_CanUse(NoRow, QVUnitCount(int64(0))));
		EXPECT_TRUE(PlayerData->Item_CanUse(NoRow, QVUnitCount(int64(-1))));
		EXPECT_FALSE(PlayerData->Item_CanUse(NoRow, QVUnitCount(int64(1))));
	}

	// ---- Changing counts -------------------------------------------------------------------

	TEST_F(PlayerDataItemTest, AddSubAndSetOfInventoryItems)
	{
		EXPECT_TRUE(PlayerData->Item_AddCount(Dice, QVUnitCount(int64(4)), TEXT("test")));
		EXPECT_EQ(Held(Dice), 4);
		EXPECT_TRUE(PlayerData->Item_SubCount(Dice, QVUnitCount(int64(3)), TEXT("test")));
		EXPECT_EQ(Held(Dice), 1);
		// More than held: refused, nothing changes (the count never goes below zero).
		EXPECT_FALSE(PlayerData->Item_SubCount(Dice, QVUnitCount(int64(2)), TEXT("test")));
		EXPECT_EQ(Held(Dice), 1);
		EXPECT_TRUE(PlayerData->Item_SetCount(Dice, QVUnitCount(int64(9)), TEXT("test")));
		EXPECT_EQ(Held(Dice), 9);
		// Three reports for the three changes that were made: the addition, the removal and the
		// set. The refused removal reports nothing.
		EXPECT_EQ(Changed, (TArray<int32>{Dice, Dice, Dice}));
	}

	TEST_F(PlayerDataItemTest, NegativeAmountsRemoveOnlyWhatIsHeld)
	{
		Data().AddItemInfo(Dice, 3);
		Money().SetMoney(EMoneyKind::GOLD, QVUnitCount(int64(50)));
		PlayerData->Artifact_AddCount(Artifact, 2);
		Changed.Reset();

		// The cases run in order on the same player. The dice go from 3 to 1, after which the same
		// -2 is refused; the gold goes from 50 to 30, after which 31 is one too many.
		struct FCase { int32 ItemID; int64 Amount; bool bResult; int64 After; };
		const FCase Cases[] = {
			{Dice, -2, true, 1},
			{Dice, -2, false, 1},        // more than held: refused
			{GoldItem, -20, true, 30},
			{GoldItem, -31, false, 30},
			{Artifact, -1, true, 1},
			{Artifact, -5, false, 1},
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(PlayerData->Item_AddCount(Case.ItemID, QVUnitCount(Case.Amount), TEXT("test")), Case.bResult)
				<< Case.ItemID << " by " << Case.Amount;
			EXPECT_EQ(Held(Case.ItemID), Case.After) << Case.ItemID << " by " << Case.Amount;
		}
		// Removing a negative amount never grants.
		EXPECT_FALSE(PlayerData->Item_SubCount(Dice, QVUnitCount(int64(-5)), TEXT("test")));
		EXPECT_FALSE(PlayerData->Item_SubCount(GoldItem, QVUnitCount(int64(-5)), TEXT("test")));
		EXPECT_EQ(Held(Dice), 1);
		EXPECT_EQ(Held(GoldItem), 30);
	}

	TEST_F(PlayerDataItemTest, MoneyItemsGoThroughTheMoneyOperations)
	{
		EXPECT_TRUE(PlayerData->Item_AddCount(GoldItem, QVUnitCount(int64(500)), TEXT("test")));
		EXPECT_TRUE(PlayerData->Item_SubCount(GoldItem, QVUnitCount(int64(200)), TEXT("test")));
		// 500 added and 200 taken leave 300, so 301 is the smallest amount that must be refused.
		EXPECT_FALSE(PlayerData->Item_SubCount(GoldItem, QVUnitCount(int64(301)), TEXT("test")));
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 300);
		EXPECT_TRUE(PlayerData->Item_SetCount(GoldItem, QVUnitCount(int64(7)), TEXT("test")));
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 7);
		EXPECT_FALSE(PlayerData->Item_SetCount(GoldItem, QVUnitCount(int64(-1)), TEXT("test")));
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 7);
		// Three changes went through, and each must be announced at least once as a money event.
		EXPECT_GE(Events.Num(), 3);
		// Money items report through the money events only; the item event stays silent for them.
		EXPECT_TRUE(Changed.IsEmpty());
	}

	TEST_F(PlayerDataItemTest, ArtifactCopiesAreAddedRemovedAndSet)
	{
		EXPECT_TRUE(PlayerData->Item_AddCount(Artifact, QVUnitCount(int64(3)), TEXT("test")));
		EXPECT_EQ(PlayerData->Artifact_GetCount(Artifact), 3);
		// The entry made by the first addition must carry its own id, not only a count.
		EXPECT_EQ(Data().ArtifactInfos_.FindChecked(Artifact).ArtifactID, Artifact);
		EXPECT_TRUE(PlayerData->Item_SubCount(Artifact, QVUnitCount(int64(2)), TEXT("test")));
		EXPECT_EQ(PlayerData->Artifact_GetCount(Artifact), 1);
		EXPECT_FALSE(PlayerData->Item_SubCount(Artifact, QVUnitCount(int64(2)), TEXT("test")));
		EXPECT_TRUE(PlayerData->Item_SetCount(Artifact, QVUnitCount(int64(6)), TEXT("test")));
		EXPECT_EQ(PlayerData->Artifact_GetCount(Artifact), 6);
		// A count beyond the 32-bit copies is refused, not wrapped.
		EXPECT_FALSE(PlayerData->Item_AddCount(Artifact, QVUnitCount(int64(4294967297)), TEXT("test")));
		// This amount fits 32 bits by itself, but added to the 6 copies held it would not, so the
		// sum has to be checked and not just the amount.
		EXPECT_FALSE(PlayerData->Item_AddCount(Artifact, QVUnitCount(int64(2147483647)), TEXT("test")));
		EXPECT_EQ(PlayerData->Artifact_GetCount(Artifact), 6);
	}

	TEST_F(PlayerDataItemTest, PetsAreGrantedOnceAndNeverRemoved)
	{
		const int32 Pet = FirstPetID();
		if (Pet == 0)
		{
			GTEST_SKIP() << "the sample Items table has no pet row";
		}
		// Asking for three gives one pet at level 1, with one report.
		EXPECT_TRUE(PlayerData->Item_AddCount(Pet, QVUnitCount(int64(3)), TEXT("test")));
		ASSERT_TRUE(Data().Pet_Has(Pet));
		EXPECT_EQ(Data().Pet_Get(Pet)->Level, 1);
		EXPECT_EQ(Changed, (TArray<int32>{Pet}));
		// Marks the pet, so a second grant that replaced the entry would show as a level back at
		// 1.
		Data().Pet_Get(Pet)->Level = 9;
		EXPECT_TRUE(PlayerData->Item_AddCount(Pet, QVUnitCount(int64(1)), TEXT("test")));
		EXPECT_EQ(Data().Pet_Get(Pet)->Level, 9);
		EXPECT_FALSE(PlayerData->Item_SubCount(Pet, QVUnitCount(int64(1)), TEXT("test")));
		EXPECT_TRUE(Data().Pet_Has(Pet));
		// A pet has no count to compare, so even 5 gives 0.
		EXPECT_EQ(PlayerData->Item_CompareCount(Pet, QVUnitCount(int64(5))), 0);
	}

	TEST_F(PlayerDataItemTest, EquipmentSoulAndRuneCounts)
	{
		constexpr int32 Weapon = 1003, Glove = 12005, Rune = 40002, Soul = 2101;
		EXPECT_TRUE(PlayerData->Item_AddCount(Weapon, QVUnitCount(int64(4)), TEXT("test")));
		EXPECT_EQ(Held(Weapon), 4);
		EXPECT_EQ(PlayerData->Common_GetLevel(EEquipType::Weapon, Weapon), 1);   // owned from now on
		EXPECT_TRUE(PlayerData->Item_SubCount(Weapon, QVUnitCount(int64(3)), TEXT("test")));
		EXPECT_FALSE(PlayerData->Item_SubCount(Weapon, QVUnitCount(int64(2)), TEXT("test")));
		EXPECT_EQ(Held(Weapon), 1);
		// Set works without an earlier entry: the glove was not added before.
		EXPECT_TRUE(PlayerData->Item_SetCount(Glove, QVUnitCount(int64(5)), TEXT("test")));
		EXPECT_EQ(Held(Glove), 5);
		EXPECT_EQ(PlayerData->Item_CompareCount(Glove, QVUnitCount(int64(5))), 0);
		// 2^32 + 5 would be 5 in 32 bits: refused.
		EXPECT_FALSE(PlayerData->Item_AddCount(Glove, QVUnitCount(int64(4294967301)), TEXT("test")));
		EXPECT_EQ(Held(Glove), 5);

		// A soul not owned is no count; the out amount stays as it was.
		QVUnitCount Out(NoEntry);
		// Out still holds NoEntry from its creation, which the next line relies on.
		EXPECT_FALSE(PlayerData->Item_GetCount(Out, Soul));
		EXPECT_EQ(Out.ToInt64(), NoEntry);
		EXPECT_EQ(PlayerData->Item_CompareCount(Soul, QVUnitCount(int64(0))), 0);

		// A rune: one whatever the amount, never a second, never removed.
		EXPECT_FALSE(PlayerData->Item_GetCount(Out, Rune));
		EXPECT_TRUE(PlayerData->Item_AddCount(Rune, QVUnitCount(int64(7)), TEXT("test")));
		EXPECT_EQ(Held(Rune), 1);
		// Unlike a pet, whose repeated grant answers true, a rune already held makes the addition
		// fail.
		EXPECT_FALSE(PlayerData->Item_AddCount(Rune, QVUnitCount(int64(1)), TEXT("test")));
		EXPECT_FALSE(PlayerData->Item_SubCount(Rune, QVUnitCount(int64(1)), TEXT("test")));
		EXPECT_EQ(Held(Rune), 1);
		EXPECT_EQ(PlayerData->Item_CompareCount(Rune, QVUnitCount(int64(1))), 0);
	}

	TEST_F(PlayerDataItemTest, KindsThatHoldNothing)
	{
		for (int32 ItemID : {Wing, StoreItem})
		{
			// Adding and setting succeed although no count is kept, so a true here does not mean
			// that something can be read back afterwards.
			EXPECT_TRUE(PlayerData->Item_AddCount(ItemID, QVUnitCount(int64(1)), TEXT("test"))) << ItemID;
			EXPECT_TRUE(PlayerData->Item_SetCount(ItemID, QVUnitCount(int64(1)), TEXT("test"))) << ItemID;
			// Nothing was removed, so the removal does not say it was.
			EXPECT_FALSE(PlayerData->Item_SubCount(ItemID, QVUnitCount(int64(1)), TEXT("test"))) << ItemID;
			// Removing nothing is done as soon as it is asked, so zero is the one amount that
			// answers true.
			EXPECT_TRUE(PlayerData->Item_SubCount(ItemID, QVUnitCount(int64(0)), TEXT("test"))) << ItemID;
		}
		// An id without a row fails in all three operations, unlike the known kinds above that
		// merely hold no count.
		EXPECT_FALSE(PlayerData->Item_AddCount(NoRow, QVUnitCount(int64(1)), TEXT("test")));
		EXPECT_FALSE(PlayerData->Item_SubCount(NoRow, QVUnitCount(int64(1)), TEXT("test")));
		EXPECT_FALSE(PlayerData->Item_SetCount(NoRow, QVUnitCount(int64(1)), TEXT("test")));
		EXPECT_TRUE(Changed.IsEmpty());
	}

	// ---- Use and timed buffs ---------------------------------------------------------------

	TEST_F(PlayerDataItemTest, UsingBuffItemsStacksTheirTimeByType)
	{
		Data().AddItemInfo(GoldBuff2H, 2);
		Data().AddItemInfo(GoldBuff1H, 1);
		Data().AddItemInfo(ExpBuff1H, 1);

		// Two items of 2 hours each: 2 * 2 * 3600 = 14400 seconds.
		EXPECT_TRUE(PlayerData->Item_Use(GoldBuff2H, 2, TEXT("item_use")));
		EXPECT_DOUBLE_EQ(BuffSeconds(EExpendableType::BUFF_GOLD_ADD), 14400.0);
		// Another item of the same buff type adds to the running time instead of starting its own:
		// 14400 + 3600 = 18000.
		EXPECT_TRUE(PlayerData->Item_Use(GoldBuff1H, 1, TEXT("item_use")));
		EXPECT_DOUBLE_EQ(BuffSeconds(EExpendableType::BUFF_GOLD_ADD), 18000.0);
		EXPECT_TRUE(PlayerData->Item_Use(ExpBuff1H, 1, TEXT("item_use")));
		EXPECT_DOUBLE_EQ(BuffSeconds(EExpendableType::BUFF_EXP_ADD), 3600.0);
		// The experience buff has its own timer and must leave the gold buff's time as it was.
		EXPECT_DOUBLE_EQ(BuffSeconds(EExpendableType::BUFF_GOLD_ADD), 18000.0);
		EXPECT_EQ(Held(GoldBuff2H), 0);
		EXPECT_EQ(Held(GoldBuff1H), 0);
	}

	TEST_F(PlayerDataItemTest, UseOfAnItemWithoutTimerRemovesAndRemembersTheFirstUse)
	{
		Data().AddItemInfo(HuntGold1H, 5);
		EXPECT_TRUE(PlayerData->Item_Use(HuntGold1H, 2, TEXT("item_use")));
		EXPECT_EQ(Held(HuntGold1H), 3);
		// The item is an expendable, but its type has no timed buff, so using it only lowers the
		// count.
		EXPECT_TRUE(Data().ExpendableBuffInfo_.ActiveBuffs.IsEmpty());
		// The second use takes the remaining 3, yet the day's entry must neither become 3 nor the
		// total of 5.
		EXPECT_TRUE(PlayerData->Item_Use(HuntGold1H, 3, TEXT("item_use")));
		EXPECT_EQ(Held(HuntGold1H), 0);
		// The day's entry keeps the count of the first use.
		EXPECT_EQ(Data().ContentInfo_.Item_UsedToday.FindChecked(HuntGold1H), 2);
	}

	TEST_F(PlayerDataItemTest, UseThatCannotHappenChangesNothing)
	{
		Data().AddItemInfo(GoldBuff1H, 2);
		// A copy of the whole record, so the comparison at the end covers counts, buffs and the
		// day's uses at once.
		const FGameData Before = Data();
		// Using zero or fewer counts as done and answers true, which is why the unchanged record
		// is checked as well as the answers.
		EXPECT_TRUE(PlayerData->Item_Use(GoldBuff1H, 0, TEXT("item_use")));
		EXPECT_TRUE(PlayerData->Item_Use(GoldBuff1H, -4, TEXT("item_use")));
		// Three asked with two held is refused as a whole; the two are not used up.
		EXPECT_FALSE(PlayerData->Item_Use(GoldBuff1H, 3, TEXT("item_use")));
		EXPECT_FALSE(PlayerData->Item_Use(NoRow, 1, TEXT("item_use")));
		EXPECT_FALSE(PlayerData->Item_Use(Wing, 1, TEXT("item_use")));
		EXPECT_TRUE(Data() == Before);
		EXPECT_TRUE(Changed.IsEmpty());
	}

	TEST_F(PlayerDataItemTest, UseOfMoneySpendsIt)
	{
		Money().SetMoney(EMoneyKind::GOLD, QVUnitCount(int64(10)));
		EXPECT_TRUE(PlayerData->Item_Use(GoldItem, 4, TEXT("item_use")));
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 6);
		// 6 are left of the 10, so 7 is the first amount refused.
		EXPECT_FALSE(PlayerData->Item_Use(GoldItem, 7, TEXT("item_use")));
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 6);
	}

	TEST_F(PlayerDataItemTest, UseExpendableIgnoresWhatIsNoTimedBuff)
	{
		// An id of 0, an unknown id, two expendables without a timer and a money item: each must
		// be passed over without starting a buff.
		for (int32 ItemID : {0, NoRow, Dice, HuntGold1H, GoldItem})
		{
			PlayerData->Item_UseExpendable(ItemID, 3);
		}
		// A real buff item, but a count of 0 adds no time and must not leave an empty buff entry
		// behind.
		PlayerData->Item_UseExpendable(GoldBuff1H, 0);
		EXPECT_TRUE(Data().ExpendableBuffInfo_.ActiveBuffs.IsEmpty());
		// Holding is not checked here: Item_Use checks before it calls.
		PlayerData->Item_UseExpendable(GoldBuff1H, 3);
		// No such item is held, yet 3 * 3600 = 10800 seconds are added.
		EXPECT_DOUBLE_EQ(BuffSeconds(EExpendableType::BUFF_GOLD_ADD), 10800.0);
	}

	TEST_F(PlayerDataItemTest, NameComesFromTheItemStrings)
	{
		// Tried with an id that has no row: the name still has to be what the string table gives
		// for it.
		EXPECT_EQ(PlayerData->Item_GetName(NoRow).ToString(), UStringMgr::Get_ItemTable_Name(NoRow).ToString());
	}

	// ---- Crafting --------------------------------------------------------------------------

	// Sample recipes: 201 makes 5 dice from 100 abrasive and 10000 gold; 202 makes 10 awakening
	// stones from 50 growth stones and 200 abrasive; 101 makes rune 40001 from 10 rune-enhance
	// stones and 50000 gold; 204 is disabled (not loaded).
	class PlayerDataCraftTest : public PlayerDataItemTest
	{
	protected:
		// Item and money events in the order they fired: item ids as they are, money kinds as
		// -(kind + 1).
		TArray<int32> Order;

		void SetUp() override
		{
			PlayerDataItemTest::SetUp();
			// GTEST_SKIP in the base SetUp returns only from that function, so this one has to ask
			// for itself before it goes on.
			if (IsSkipped())
			{
				return;
			}
			// A second listener next to the one that fills Changed. Items and money write to the
			// same list here, which is what makes their order to each other visible.
			PlayerData->OnItemChanged.AddLambda([this](int32 ID) { Order.Add(ID); });
			// The + 1 keeps kind 0 negative too, so a money entry can never be taken for an item
			// id, as those are positive.
			PlayerData->OnMoneyChanged.AddLambda([this](EMoneyKind Kind) { Order.Add(-(int32(Kind) + 1)); });
		}
		void Give(EMoneyKind Kind, int64 N) { Money().SetMoney(Kind, QVUnitCount(N)); }
		// Must encode a kind exactly as the money listener above does, or the expected order would
		// not match.
		static int32 M(EMoneyKind Kind) { return -(int32(Kind) + 1); }
	};

	TEST_F(PlayerDataCraftTest, CanCraftNeedsEveryMaterialInFull)
	{
		// Either material short by one is enough to refuse: 99 abrasive with all the gold, or 9999
		// gold with all the abrasive.
		struct FCase { int64 Abrasive; int64 Gold; bool bCan; };
		const FCase Cases[] = {
			{100, 10000, true}, {99, 10000, false}, {100, 9999, false}, {0, 0, false}, {5000, 5000000, true},
		};
		for (const FCase& Case : Cases)
		{
			Give(EMoneyKind::ABRASIVE, Case.Abrasive);
			Give(EMoneyKind::GOLD, Case.Gold);
			EXPECT_EQ(PlayerData->CanCraftItem(201), Case.bCan) << Case.Abrasive << " " << Case.Gold;
		}
		// A disabled recipe is not loaded, so it answers like an id that does not exist.
		EXPECT_FALSE(PlayerData->CanCraftItem(204));
		EXPECT_FALSE(PlayerData->CanCraftItem(NoRow));
	}

	TEST_F(PlayerDataCraftTest, CraftAddsTheResultThenTakesEachMaterialOnce)
	{
		Give(EMoneyKind::ABRASIVE, 250);
		Give(EMoneyKind::GOLD, 10000);
		// Giving the materials fires money events as well; they are dropped so that only the craft
		// is recorded.
		Order.Reset();
		EXPECT_TRUE(PlayerData->CraftItem(201));
		EXPECT_EQ(Held(Dice), 5);
		EXPECT_EQ(Stored(EMoneyKind::ABRASIVE), 150);
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 0);
		// One event for each change: the result first, then the two materials. A material taken
		// twice would show as an extra entry.
		EXPECT_EQ(Order, (TArray<int32>{Dice, M(EMoneyKind::ABRASIVE), M(EMoneyKind::GOLD)}));
		// The gold is gone now: the next craft is refused and changes nothing.
		const FGameData Before = Data();
		// 150 abrasive would do for another craft, so the refusal rests on the gold alone, and the
		// abrasive must not be taken either.
		EXPECT_FALSE(PlayerData->CraftItem(201));
		EXPECT_TRUE(Data() == Before);
	}

	TEST_F(PlayerDataCraftTest, CraftOfAMoneyResult)
	{
		Give(EMoneyKind::GROWTH_STONE, 50);
		Give(EMoneyKind::ABRASIVE, 200);
		// The result is a money here, so it has to arrive in the wallet and not among the items.
		EXPECT_TRUE(PlayerData->CraftItem(202));
		EXPECT_EQ(Stored(EMoneyKind::AWAKENING_STONE), 10);
		EXPECT_EQ(Stored(EMoneyKind::GROWTH_STONE), 0);
		EXPECT_EQ(Stored(EMoneyKind::ABRASIVE), 0);
	}

	TEST_F(PlayerDataCraftTest, ARuneIsCraftedOnlyWhileNoneIsHeld)
	{
		// Enough for two crafts, so the refusal of the second one can only come from the rune
		// already held.
		Give(EMoneyKind::RUNE_ENHANCE_STONE, 20);
		Give(EMoneyKind::GOLD, 100000);
		EXPECT_TRUE(PlayerData->CraftItem(101));
		EXPECT_EQ(Held(40001), 1);
		EXPECT_EQ(Stored(EMoneyKind::RUNE_ENHANCE_STONE), 10);
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 50000);
		// The rune is held now: refused, nothing taken, still one rune.
		EXPECT_FALSE(PlayerData->CanCraftItem(101));
		// The craft refuses by itself and does not rely on the caller having asked CanCraftItem
		// first.
		EXPECT_FALSE(PlayerData->CraftItem(101));
		EXPECT_EQ(Held(40001), 1);
		EXPECT_EQ(Stored(EMoneyKind::RUNE_ENHANCE_STONE), 10);
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 50000);
	}

	TEST_F(PlayerDataCraftTest, EquipmentMadeFromEquipment)
	{
		// Recipe 203: one weapon 1002 from five of weapon 1001.
		PlayerData->Item_SetCount(1001, QVUnitCount(int64(6)), TEXT("test"));
		// Starts the result at 0 copies, so the one found afterwards was made by the craft.
		PlayerData->Item_SetCount(1002, QVUnitCount(int64(0)), TEXT("test"));
		EXPECT_TRUE(PlayerData->CraftItem(203));
		EXPECT_EQ(Held(1001), 1);
		EXPECT_EQ(Held(1002), 1);
		// 6 - 5 leaves one weapon 1001, too few for a second craft, so the result stays at one.
		EXPECT_FALSE(PlayerData->CraftItem(203));
		EXPECT_EQ(Held(1002), 1);
	}
}
