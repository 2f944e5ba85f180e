// The game's own item and shop content: every table loads without a problem, every table is
// populated, and the tables agree with each other (ids that one table names exist in the other).
#include "Support/ContentFixture.h"

#include <string>

#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/DailyRewardTable.h"
#include "Ashenwarden/Table/DropItemsTable.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/Event_BinggoInfoTable.h"
#include "Ashenwarden/Table/ExpendableInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Ashenwarden/Table/MakingsInfoTable.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/RunesInfoTable.h"
#include "Ashenwarden/Table/SummonRouletteTable.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TreasureChestChanceTable.h"
#include "Ashenwarden/Table/TreasuresInfoTable.h"
#include "Ashenwarden/Table/WingInfosTable.h"

namespace
{
	// Adds nothing to FGameContentTest beyond a suite name. The tests read the game's tables
	// through Manager and change nothing in them.
	class FItemContentTest : public FGameContentTest
	{
	};

	// These are asset names, which differ from the class names (Items, not ItemsTable). The load
	// test covers exactly this list, so a new item or shop table has to be added here to be
	// checked.
	const TCHAR* const ItemAssets[] = {TEXT("Items"), TEXT("Expendable"), TEXT("Monies"), TEXT("MakingsInfo"), TEXT("WeaponsInfo"),
		TEXT("ArmorsInfo"), TEXT("AccessoriesInfo"), TEXT("GlovesInfo"), TEXT("BeltsInfo"), TEXT("WingInfos"), TEXT("RunesInfo"),
		TEXT("TreasuresInfo"), TEXT("ArtifactsInfo"), TEXT("Booties"), TEXT("SummonInfo"), TEXT("SummonChance"), TEXT("SummonRoulette"),
		TEXT("TreasureChestChance"), TEXT("DropItems"), TEXT("ProductInfo"), TEXT("LimitedTimeProduct"), TEXT("Event_ProductInfo"),
		TEXT("Event_ShopInfo"), TEXT("Event_BinggoInfo")};
}

TEST_F(FItemContentTest, EveryItemAndShopTableLoadsCleanAndIsPopulated)
{
	// A fatal failure inside a called function ends only that function. The wrapper makes it end
	// this test as well.
	ASSERT_NO_FATAL_FAILURE(ExpectTablesLoadClean(ItemAssets));
}

TEST_F(FItemContentTest, TheTablesAgreeWithEachOther)
{
	// C is used for the four tables that are walked through their own maps below: wings, chest
	// chances, drop groups and the event shop. The others are read through Manager.
	const FTableContainer& C = Manager->GetTableContainer();
	// Uses EXPECT, so an unknown id is reported and the loops go on to find further ones. Where
	// says which row named the id.
	auto ExpectItem = [&](int32 ID, const FString& Where) { EXPECT_NE(Manager->ItemTable_Find(ID), nullptr) << *Where << " names item " << ID; };

	// Every money kind the game keeps has a Monies row and a MONEY item of the same kind.
	for (int32 Kind = 1; Kind < int32(EMoneyKind::MaxCount); ++Kind)
	{
		// The path goes from the kind to its money row, from there by id to the item, and back to
		// the kind through the item's MoneyKind. Kind 0 is passed over and MaxCount only marks the
		// end.
		const FMoneyRow* Money = Manager->MoneyTable_FindCategory(EMoneyKind(Kind));
		ASSERT_NE(Money, nullptr) << *EnumToString(EMoneyKind(Kind));
		const FItemRow* Item = Manager->ItemTable_Find(Money->ID);
		ASSERT_NE(Item, nullptr) << Money->ID;
		EXPECT_EQ(Item->Category, EItemCategory::MONEY) << Money->ID;
		EXPECT_EQ(Item->MoneyKind, EMoneyKind(Kind)) << Money->ID;
	}
	// These ids are pinned as numbers, so renumbering one of these currencies fails here even if
	// the tables still agree with each other.
	for (const TPair<EMoneyKind, int32>& Fixed : TArray<TPair<EMoneyKind, int32>>{{EMoneyKind::SAPPHIRE, 6001}, {EMoneyKind::GOLD, 6002},
			 {EMoneyKind::ABRASIVE, 6003}, {EMoneyKind::GROWTH_STONE, 6020}, {EMoneyKind::AWAKENING_STONE, 6028}, {EMoneyKind::EXPERIENCE_POINT, 6030}})
	{
		EXPECT_EQ(Manager->MoneyTable_GetItemID(Fixed.Key), Fixed.Value);
	}
	EXPECT_EQ(Manager->ItemTable_Find(3001)->ExpendableType, EExpendableType::DICE);
	// The daily rewards of the system tables hand out items of this table.
	for (const FDailyRewardRow& Reward : Manager->DailyReward_All())
	{
		ExpectItem(Reward.ItemID, FString::Printf(TEXT("daily reward %d"), Reward.nID));
	}

	// Expendable items have their expendable rows and the other way round.
	for (const FItemRow* Item : Manager->ItemTable_GetListByCategory(EItemCategory::EXPENDABLE))
	{
		const FExpendableInfoRow* Row = Manager->Expendable_Find(Item->ID);
		ASSERT_NE(Row, nullptr) << Item->ID;
		// Item and expendable row are paired by id, and the name must match too, which catches an
		// id that was reused for something else in one of the tables.
		EXPECT_EQ(Row->ExpendableName, Item->ExpendableName) << Item->ID;
	}

	// Equipment, wings, runes, treasures, artifacts and booties are items; what they cost is too.
	auto CheckNeedItems = [&](const TArray<FUpgradeNeedItem>& Items, const FString& Where) {
		// An empty list passes, so a row may cost nothing. A cost that is listed must name an
		// existing item and have a count above zero.
		for (const FUpgradeNeedItem& Need : Items)
		{
			ExpectItem(Need.ItemID, Where);
			EXPECT_GT(Need.Count, 0) << *Where;
		}
	};
	// The parameter is generic so that five maps with different row types can share the checks.
	// Their rows must offer UpgradeNeedItems, AwakeNeedItems and EquipStats. An ASSERT in here
	// leaves only the lambda: a missing item ends the check of its category, and the calls for the
	// other categories still run.
	auto CheckEquipment = [&](const auto& Rows, EItemCategory Category) {
		// Without a minimum an empty table would pass, because the loop below would have nothing
		// to check.
		EXPECT_GE(Rows.Num(), 8);
		for (const auto& Pair : Rows)
		{
			const FItemRow* Item = Manager->ItemTable_Find(Pair.Key);
			ASSERT_NE(Item, nullptr) << Pair.Key;
			EXPECT_EQ(Item->Category, Category) << Pair.Key;
			// The last three digits of an equipment id are its grade: 11001 % 1000 gives grade 1.
			EXPECT_EQ(Item->Grade, Pair.Key % 1000) << Pair.Key;
			CheckNeedItems(Pair.Value.UpgradeNeedItems, FString::Printf(TEXT("upgrade of %d"), Pair.Key));
			CheckNeedItems(Pair.Value.AwakeNeedItems, FString::Printf(TEXT("awakening of %d"), Pair.Key));
			EXPECT_FALSE(Pair.Value.EquipStats.IsEmpty()) << Pair.Key;
		}
	};
	CheckEquipment(Manager->WeaponInfo_All(), EItemCategory::WEAPON);
	CheckEquipment(Manager->ArmorsInfo_All(), EItemCategory::ARMOR);
	CheckEquipment(Manager->AccessoriesInfo_All(), EItemCategory::ACCESSORY);
	CheckEquipment(Manager->GloveInfo_All(), EItemCategory::GLOVE);
	CheckEquipment(Manager->BeltInfo_All(), EItemCategory::BELT);
	// Pins one known cost: accessory 11001 is upgraded with four of its own kind.
	EXPECT_EQ(Manager->AccessoriesInfo_Find(11001)->UpgradeNeedItems, (TArray<FUpgradeNeedItem>{{11001, 4}}));
	for (const TPair<int32, FWingInfoRow>& Pair : C.WingInfosTable->GetTables())
	{
		EXPECT_EQ(Manager->ItemTable_Find(Pair.Key)->Category, EItemCategory::WING);
		CheckNeedItems(Pair.Value.AwakeNeedItems, TEXT("wing"));
	}
	for (const TPair<int32, FRuneInfoRow>& Pair : Manager->RuneInfo_All())
	{
		EXPECT_EQ(Manager->ItemTable_Find(Pair.Key)->Category, EItemCategory::RUNE);
		CheckNeedItems(Pair.Value.MakingNeedItems, TEXT("rune"));
		EXPECT_FALSE(Pair.Value.Stats.IsEmpty());
	}
	for (const TPair<int32, FTreasureInfoRow>& Pair : Manager->TreasureInfo_All())
	{
		EXPECT_EQ(Manager->ItemTable_Find(Pair.Key)->Category, EItemCategory::TREASURE);
		// The id is split into blocks of a hundred from 50100, one block for each treasure type.
		// For 50203, (50203 - 50100) / 100 is 1 after integer division, so the type is the one
		// right after TreasureRing. This ties the id blocks to the order of the values in
		// EEquipType, and reordering them breaks the check.
		EXPECT_EQ(int32(Pair.Value.Type), (Pair.Key - 50100) / 100 + int32(EEquipType::TreasureRing));
	}
	for (const TPair<int32, FArtifactInfoRow>& Pair : Manager->ArtifactInfo_All())
	{
		EXPECT_EQ(Manager->ItemTable_Find(Pair.Key)->Category, EItemCategory::ARTIFACT);
	}
	for (const TPair<int32, FBootyInfoRow>& Pair : Manager->BootyInfo_All())
	{
		EXPECT_EQ(Manager->ItemTable_Find(Pair.Key)->Category, EItemCategory::BOOTY);
		EXPECT_NE(Pair.Value.Stat, EBootyStat::None);
	}
	for (const TPair<int32, FMakingInfoRow>& Pair : Manager->MakingInfo_All())
	{
		// What a recipe makes must exist as an item, just like what it consumes.
		ExpectItem(Pair.Value.ResultItem.ItemID, TEXT("recipe"));
		CheckNeedItems(Pair.Value.MakingNeedItems, TEXT("recipe"));
	}

	// Every summon button has an offer; every family the summons consult has twenty levels whose
	// chances add up to 100.
	for (int32 Kind = 1; Kind <= int32(ESummonKind::ROULETTE); ++Kind)
	{
		// The loop includes ROULETTE and stops there, so a kind placed after it in the enum would
		// not be checked.
		EXPECT_NE(Manager->Summon_Find(ESummonKind(Kind)), nullptr) << *EnumToString(ESummonKind(Kind));
	}
	for (int32 State = 0; State <= int32(ESummonChanceExpState::Belt); ++State)
	{
		// Unlike the summon kinds, the states count from 0, so the value 0 is a real family here.
		// Belt is the last one checked.
		const TMap<int32, FSummonChanceRow>* Rows = Manager->GetSummonChances(ESummonChanceExpState(State));
		ASSERT_NE(Rows, nullptr);
		// Exactly twenty rows, together with a hit for each level from 1 to 20, leaves room for
		// neither a gap nor an extra level.
		ASSERT_EQ(Rows->Num(), 20) << State;
		for (int32 Level = 1; Level <= 20; ++Level)
		{
			const FSummonChanceRow* Row = Rows->Find(Level);
			ASSERT_NE(Row, nullptr) << State << " " << Level;
			// The chances are floats, so their sum may miss 100 slightly. A difference of up to
			// 0.01 is accepted.
			EXPECT_NEAR(Row->GetTotalChance(), 100.f, 0.01f) << State << " " << Level;
		}
	}
	for (int32 Slot = 1; Slot <= 8; ++Slot)
	{
		// The roulette is looked up by slot number, counted from 1 to 8, and a gap in that range
		// fails.
		const FSummonRouletteRow* Row = Manager->SummonRoulette_Find(Slot);
		ASSERT_NE(Row, nullptr) << Slot;
		ExpectItem(Row->Result.ItemID, TEXT("roulette"));
	}
	for (const TPair<int32, FTreasureChestChanceRow>& Pair : C.TreasureChestChanceTable->GetTableMap())
	{
		// Chest rows are keyed by the id of the chest item, so the key leads straight to the item
		// whose type is checked.
		EXPECT_EQ(Manager->ItemTable_Find(Pair.Key)->ExpendableType, EExpendableType::TREASURE_CHEST);
		EXPECT_GT(Pair.Value.GetTotalChance(), 0);
	}
	for (const TPair<int32, FDropItemRow>& Pair : C.DropItemsTable->GetTables())
	{
		// With a total weight of zero no entry of the group would carry any weight, so a group
		// like that counts as a data error.
		EXPECT_GT(Pair.Value.TotalDropWeight, 0);
		for (const FDropItemData& Entry : Pair.Value.DropItemDataList)
		{
			ExpectItem(Entry.ItemTableID, TEXT("drop group"));
		}
	}

	// Products: every tab has some; each is a store item; what it grants exists; real-money ones
	// carry their store offer.
	TSet<EStoreKind> Tabs;
	// Tabs and Prices collect what occurs while the products are walked. They are compared with
	// the expected values only after the loop, when they are complete.
	TSet<EMoneyKind> Prices;
	for (const FProductInfoRow* Product : Manager->ProductInfo_GetList())
	{
		const FItemRow* Item = Manager->ItemTable_Find(Product->ItemID);
		ASSERT_NE(Item, nullptr) << Product->ItemID;
		EXPECT_EQ(Item->Category, EItemCategory::STORE) << Product->ItemID;
		Tabs.Add(Product->StoreKind);
		Prices.Add(Product->NeedCoinKind);
		for (const FBuyItemID& Buy : Product->BuyItemIDs)
		{
			ExpectItem(Buy.ItemID, FString::Printf(TEXT("product %d"), Product->ItemID));
		}
		for (const FItemCount& Daily : Product->ItemsGivenOutDaily)
		{
			ExpectItem(Daily.ItemID, FString::Printf(TEXT("product %d"), Product->ItemID));
		}
		// The offer id is demanded only when all three conditions hold. A disabled product, one
		// paid in game currency or one with a price of zero may go without.
		if (Product->Enable && Product->IsRealMoney() && Product->NeedCoinCount > 0)
		{
			EXPECT_FALSE(Product->OfferID.IsEmpty()) << Product->ItemID;
		}
	}
	// Only the tabs named here must have a product. A tab added to the enum is not checked until
	// it is listed too.
	for (const EStoreKind Tab : {EStoreKind::Summon, EStoreKind::Ad, EStoreKind::Game, EStoreKind::Coin, EStoreKind::Package, EStoreKind::Event_1})
	{
		EXPECT_TRUE(Tabs.Contains(Tab)) << *EnumToString(Tab);
	}
	for (const EMoneyKind Price : {EMoneyKind::Won, EMoneyKind::SAPPHIRE, EMoneyKind::GOLD, EMoneyKind::AD_VIDEO30})
	{
		EXPECT_TRUE(Prices.Contains(Price)) << *EnumToString(Price);
	}
	// The seven ids from 25010 to 25016 are fixed. Each must name a money kind, last for a
	// positive span and hand out at least one daily item, since a subscription lacking one of
	// these would be incomplete.
	for (int32 ID = 25010; ID <= 25016; ++ID)
	{
		const FProductInfoRow* Subscription = Manager->ProductInfo_Find(ID);
		ASSERT_NE(Subscription, nullptr) << ID;
		EXPECT_NE(Subscription->MoneyKind, EMoneyKind::None) << ID;
		EXPECT_GT(Subscription->ItemsGivenOutDaily_Lifespan, 0) << ID;
		EXPECT_FALSE(Subscription->ItemsGivenOutDaily.IsEmpty()) << ID;
	}
	EXPECT_EQ(Manager->ProductInfo_Find(25012)->MoneyKind, EMoneyKind::REMOVE_AD);

	// Limited-time offers sell products that exist (each level of purchase has its own).
	for (int32 Kind = 1; Kind < int32(ELimitedTimeProductKind::MAX); ++Kind)
	{
		// The kinds run from 1 up to, but not including, MAX, and each must have at least one
		// offer.
		const TArray<FLimitedTimeProductRow>& Offers = Manager->LimitedTimeProduct_GetList(ELimitedTimeProductKind(Kind));
		EXPECT_FALSE(Offers.IsEmpty()) << Kind;
		for (const FLimitedTimeProductRow& Offer : Offers)
		{
			EXPECT_NE(Manager->ProductInfo_Find(Offer.ProductID), nullptr) << Offer.ID;
			// A Then_ProductID of 0 means that no other product follows, so only other values are
			// looked up.
			if (Offer.Then_ProductID)
			{
				EXPECT_NE(Manager->ProductInfo_Find(Offer.Then_ProductID), nullptr) << Offer.ID;
			}
		}
	}

	// The event shop lists event products; the bingo board's line rewards are event products.
	for (const TPair<int32, FEventShopInfoRow>& Pair : C.EventShopInfoTable->GetTables())
	{
		for (const int32 ID : Pair.Value.EventProductIDs)
		{
			EXPECT_NE(Manager->EventProductInfo_Find(ID), nullptr) << ID;
		}
	}
	// The shop categories are pinned by number, because the loop above would also pass with one of
	// them absent.
	for (const int32 Category : {101, 102, 103})
	{
		EXPECT_NE(Manager->EventShopInfo_Find(Category), nullptr) << Category;
	}
	const FEventBingoInfoRow* Bingo = Manager->EventBingoInfo_Find(1);
	ASSERT_NE(Bingo, nullptr);
	// The board must be filled completely: one of 3 rows and 4 columns, for example, needs 12
	// items.
	EXPECT_EQ(Bingo->BinggoItemList.Num(), Bingo->Row * Bingo->Col);
	EXPECT_FALSE(Bingo->LineCompleteItemDatas.IsEmpty());
	// The value of each pair is the id of an event product. The key is not needed for this check.
	for (const TPair<int32, int32>& Line : Bingo->LineCompleteItemDatas)
	{
		const FEventProductInfoRow* Reward = Manager->EventProductInfo_Find(Line.Value);
		// This has to be an ASSERT, since the next line reads through the pointer.
		ASSERT_NE(Reward, nullptr) << Line.Value;
		EXPECT_FALSE(Reward->BuyItemIDs.IsEmpty());
	}
	EXPECT_FALSE(Manager->EventProductInfo_OfferProduct_GetList().IsEmpty());
}
