// The summon and shop tables: summons and their chances, the roulette, treasure chests, drop groups,
// products, limited-time offers, event products and shops, bingo boards, and the table manager's
// lookups over them.
#include "Support/TableTestFixture.h"

#include <string>

#include "Ashenwarden/Table/DropItemsTable.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/Event_BinggoInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/SummonRouletteTable.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TreasureChestChanceTable.h"

namespace
{
	// Only gives the suite its own name. Import, WriteTable, StartManager and Manager come from
	// FTableTestBase.
	class FShopTablesTest : public FTableTestBase
	{
	};

	// A chance row of a family at a level (the JSON number as written).
	std::string ChanceRow(const char* Kind, const char* Level, const char* Grades)
	{
		// Level is pasted in twice, the second time with a 0 behind it, so "2" gives a SummonCount
		// of 20 and "2.9" gives 2.90. Grades must be finished JSON fields without a trailing
		// comma. The nID is the same in every row, so rows differ by Kind and Level alone.
		return std::string("{\"nID\": 1, \"Kind\": \"") + Kind + "\", \"Level\": " + Level + ", \"SummonCount\": " + Level + "0, " + Grades + "}";
	}
}

TEST_F(FShopTablesTest, SummonOffersAndChancesAreReadAsWeighed)
{
	USummonInfoTable* Offers = Import<USummonInfoTable>(R"(
		{"nID": 1, "szSummonKind": "WEAPON_30", "nSummonCount": 30, "szMoneyKind": "SAPPHIRE", "nPrice": 500},
		{"nID": 2, "szSummonKind": "WEAPON_30", "nSummonCount": 30, "szMoneyKind": "", "nPrice": 600},
		{"nID": 3, "szSummonKind": "Sword", "nSummonCount": 1, "szMoneyKind": "Rubies", "nPrice": 1}
	)");
	ASSERT_NE(Offers, nullptr);
	// Both of the first two offers are for WEAPON_30; the later one replaces the earlier, hence
	// 600 and not 500.
	EXPECT_EQ(Offers->FindKind(ESummonKind::WEAPON_30)->Price, 600);
	EXPECT_EQ(Offers->FindKind(ESummonKind::WEAPON_30)->MoneyKind, EMoneyKind::None);
	// "Sword" is no summon kind, so offer 3 is filed under None and can be found there. Its
	// unknown currency "Rubies" also becomes None.
	EXPECT_EQ(Offers->FindKind(ESummonKind::None)->MoneyKind, EMoneyKind::None);
	EXPECT_EQ(Offers->FindKind(ESummonKind::BELT_AD), nullptr);

	FTableImportReport Report;
	// Eight rows, of which "Armor" and the one without a family are dropped. The rest cover a belt
	// without SS, a fractional level, a soul row with no chances, a negative chance and an
	// accessory row that adds up to 90.
	const std::string Rows = ChanceRow("weapon", "1", R"("D": 50, "C": 30, "B": 12.5, "A": 5, "S": 2, "SS": 0.5)") + ","
		+ ChanceRow("WEAPON", "2", R"("D": 40, "C": 30, "B": 20, "A": 10, "S": 0, "SS": 0)") + ","
		+ ChanceRow("Belt", "2", R"("D": 100, "C": 0, "B": 0, "A": 0, "S": 0)") + ","
		+ ChanceRow("Armor", "1", R"("D": 100)") + ","
		+ ChanceRow("", "1", R"("D": 100)") + ","
		+ ChanceRow("Soul", "2.9", R"("D": 0, "C": 0, "B": 0, "A": 0, "S": 0, "SS": 0)") + ","
		+ ChanceRow("Class", "1", R"("D": -10, "C": 50, "B": 50, "A": 0, "S": 0, "SS": 0)") + ","
		+ ChanceRow("Accessory", "1", R"("D": 60, "C": 30, "B": 0, "A": 0, "S": 0, "SS": 0)");
	USummonChanceTable* Chances = Import<USummonChanceTable>(Rows, &Report);
	ASSERT_NE(Chances, nullptr);
	const TMap<int32, FSummonChanceRow>* Weapon = Chances->GetSummonChances(ESummonChanceExpState::Weapon);
	ASSERT_NE(Weapon, nullptr);
	// "weapon" and "WEAPON" are one family, and its map is keyed by level.
	ASSERT_EQ(Weapon->Num(), 2);
	// The chances are stored in the order D, C, B, A, S, SS, so an index from PickGrade counts up
	// from D at 0.
	EXPECT_EQ(Weapon->Find(1)->Level, (TArray<float>{50.f, 30.f, 12.5f, 5.f, 2.f, 0.5f}));
	EXPECT_EQ(Weapon->Find(2)->SummonCount, 20);
	// The belt row leaves out SS but still gets six entries, the last filled with 0, so code can
	// index by grade for every family tested here.
	EXPECT_EQ(Chances->GetBeltTables().Find(2)->Level.Num(), 6);
	EXPECT_EQ(Chances->GetBeltTables().Find(2)->Level[5], 0.f);
	// Pointer equality proves that the lookup returns the family's own map and not a copy.
	EXPECT_EQ(Chances->GetSummonChances(ESummonChanceExpState::Soul), &Chances->GetSoulTables());
	EXPECT_EQ(Chances->GetSummonChances(ESummonChanceExpState::Class), &Chances->GetClassTables());
	// A value that belongs to no family gives null, so callers have to check before they use the
	// map.
	EXPECT_EQ(Chances->GetSummonChances(ESummonChanceExpState(6)), nullptr);
	// The level is cut to a whole number, so 2.9 is stored under 2.
	EXPECT_TRUE(Chances->GetSoulTables().Contains(2));
	// Two weapon levels plus one row each for belt, soul, class and accessory.
	EXPECT_EQ(Chances->GetNumRows(), 6);
	// Unknown families are dropped without a word; nothing is reported.
	EXPECT_FALSE(Report.HasProblems()) << (Report.Errors.IsEmpty() ? FString() : Report.Errors[0]).GetStd();

	// Picking a grade weighs each by its chance and never loops on a row without any.
	struct FPick
	{
		float Roll;
		int32 Grade;
	};
	// A reference into the table's map, good for as long as the table is not loaded again.
	const FSummonChanceRow& First = *Weapon->Find(1);
	// The roll is scaled by the total of 100 and compared with the running sums 50, 80, 92.5,
	// 97.5, 99.5 and 100. A roll of 0.5 reaches 50, which is no longer below the first sum, so it
	// picks grade 1; 0.996 gives 99.6 and picks 5. Rolls of 1 or more end on the last grade, and
	// negative rolls or NAN on the first.
	for (const FPick& Pick : {FPick{0.f, 0}, FPick{0.4999f, 0}, FPick{0.5f, 1}, FPick{0.9f, 2}, FPick{0.95f, 3}, FPick{0.9949f, 4}, FPick{0.996f, 5},
			 FPick{1.f, 5}, FPick{7.f, 5}, FPick{-1.f, 0}, FPick{NAN, 0}})
	{
		EXPECT_EQ(First.PickGrade(Pick.Roll), Pick.Grade) << Pick.Roll;
	}
	// With no chance above zero there is nothing to pick, and INDEX_NONE has to be handled before
	// the result is used as an index.
	EXPECT_EQ(Chances->GetSoulTables().Find(2)->PickGrade(0.5f), INDEX_NONE);
	const FSummonChanceRow& Negative = *Chances->GetClassTables().Find(1);
	// The -10 counts as 0, so the total is 50 + 50 and not 90.
	EXPECT_EQ(Negative.GetTotalChance(), 100.f);
	// Even the lowest roll skips grade 0, because its negative chance gives it no share.
	EXPECT_EQ(Negative.PickGrade(0.f), 1);
	EXPECT_EQ(Negative.PickGrade(0.99f), 2);
}

TEST_F(FShopTablesTest, RoulettePrizesAndChestAndDropWeights)
{
	FTableImportReport Report;
	// Ids 5 and 3 start with the same prize, then the second row for 5 changes its prize. The
	// lookup by prize must follow that change.
	USummonRouletteTable* Roulette = Import<USummonRouletteTable>(R"(
		{"nID": 5, "Result": "6001#100"}, {"nID": 3, "Result": "6001#100"}, {"nID": 4, "Result": "6001#50#7"},
		{"nID": 6, "Result": "6001"}, {"nID": 5, "Result": "6002#1"}
	)", &Report);
	ASSERT_NE(Roulette, nullptr);
	// Row 5 no longer holds 6001#100 after its replacement, so 3 is the one row left with this
	// prize.
	EXPECT_EQ(Roulette->FindID(6001, 100), 3);
	EXPECT_EQ(Roulette->FindID(6002, 1), 5);
	// Item and count must both match; 0 means not found.
	EXPECT_EQ(Roulette->FindID(6001, 51), 0);
	// The first pair is the prize, and the trailing 7 is ignored.
	EXPECT_EQ(Roulette->GetResult(4)->Result, FUpgradeNeedItem(6001, 50));
	// A result without a count makes no prize, so row 6 is not stored at all.
	EXPECT_EQ(Roulette->GetResult(6), nullptr);
	EXPECT_EQ(Roulette->GetResult(0), nullptr);
	// Results keep the order in which ids first appeared: 5 stays in front of 3 although it was
	// replaced last.
	EXPECT_EQ(Roulette->GetResults().begin()->Key, 5);
	EXPECT_FALSE(Report.HasProblems()) << "the roulette table reports nothing";
	Roulette->InitLoad();
	// InitLoad also clears the search by prize, not just the rows.
	EXPECT_EQ(Roulette->FindID(6001, 100), 0);

	// Each numbered slot joins a ChanceNN, a KindNN and a Kind_ParamNN. Chest 3070 is spread over
	// two rows on purpose.
	UTreasureChestChanceTable* Chests = Import<UTreasureChestChanceTable>(R"(
		{"nID": 3070, "szNameKor": "A", "Chance01": 30, "Kind01": "GOLD", "Kind_Param01": "#1.5##2",
		 "Chance03": 10, "Kind03": "Hat", "Kind_Param03": "0.1", "Chance21": 99},
		{"nID": 3070, "szNameKor": "B", "Chance02": 60, "Kind02": "SAPPHIRE"},
		{"nID": 3071, "szNameKor": "Empty", "Kind01": "GOLD"},
		{"nID": 3072, "szNameKor": "Zero", "Chance01": 0, "Kind01": "GOLD", "Chance02": -5, "Kind02": "GOLD"}
	)", &Report);
	const FTreasureChestChanceRow* Chest = static_cast<const FTreasureChestChanceRow*>(Chests->Find(3070));
	ASSERT_NE(Chest, nullptr);
	EXPECT_EQ(Chest->Name, TEXT("B"));
	// A repeated chest id adds its entries instead of replacing them: slots 01 and 03 of the first
	// row, then 02 of the second. The name is taken from the later row. Chance21 adds nothing.
	ASSERT_EQ(Chest->Chance.Num(), 3);
	// Blank pieces are skipped, so "#1.5##2" gives two levels.
	EXPECT_EQ(Chest->Chance[0].Level, (TArray<double>{1.5, 2.0}));
	// An unknown kind keeps its entry and its weight, with the kind None, so it can still be
	// picked.
	EXPECT_EQ(Chest->Chance[1].Kind, ETreasureChestKind::None);
	// The levels are doubles but are parsed as floats. 0.1 therefore arrives as double(0.1f), and
	// a comparison with plain 0.1 would fail.
	EXPECT_EQ(Chest->Chance[1].Level[0], double(0.1f));
	EXPECT_EQ(Chest->Chance[2].Kind, ETreasureChestKind::SAPPHIRE);
	// A chest with a kind but no chance column gets no row.
	EXPECT_EQ(Chests->Find(3071), nullptr);
	// Through a const pointer another Find overload is called, and it gives null even for a chest
	// that is loaded. Lookups need the non-const table.
	EXPECT_EQ(static_cast<const UTreasureChestChanceTable*>(Chests)->Find(3070), nullptr);
	// The weights 30, 10 and 60 give the running sums 30, 40 and 100. Roll 0 falls in the first
	// share, 39 in the second and 40 in the third. A roll beyond the total, such as 1000, ends on
	// the last entry.
	EXPECT_EQ(Chest->PickEntry(0)->Kind, ETreasureChestKind::GOLD);
	EXPECT_EQ(Chest->PickEntry(39)->Kind, ETreasureChestKind::None);
	EXPECT_EQ(Chest->PickEntry(40)->Kind, ETreasureChestKind::SAPPHIRE);
	EXPECT_EQ(Chest->PickEntry(1000)->Kind, ETreasureChestKind::SAPPHIRE);
	const FTreasureChestChanceRow* Zero = static_cast<const FTreasureChestChanceRow*>(Chests->Find(3072));
	// The chest exists, but chances of 0 and -5 leave nothing to pick, so the result is null.
	EXPECT_EQ(Zero->PickEntry(0), nullptr);
	EXPECT_FALSE(Report.Mentions(TEXT("chest 3072"))) << "the chest table reports nothing";
	EXPECT_FALSE(Report.Mentions(TEXT("Chance02")));
	EXPECT_FALSE(Report.Mentions(TEXT("Kind_Param03")));

	// Group 1 appears again as the last row, this time with szDataName behind the item columns;
	// the position of a key in the row has no effect.
	UDropItemsTable* Drops = Import<UDropItemsTable>(R"(
		{"nID": 1, "szDataName": "0.25", "nItemID_01": 6002, "nDropWeight_01": 10, "nMinCount_01": 1, "nMaxCount_01": 5,
		 "nItemID_02": 0, "nDropWeight_02": 99, "nItemID_03": 6003, "nDropWeight_03": 30, "nItemID_06": 6004, "nDropWeight_06": 5},
		{"nID": 2, "szDataName": "Forest", "nItemID_01": -1, "nDropWeight_01": 10},
		{"nID": 3, "nItemID_01": 6002, "nDropWeight_01": -10, "nItemID_02": 6003, "nDropWeight_02": 0},
		{"nID": 1, "nItemID_01": 6002, "nDropWeight_01": 10, "nItemID_03": 6003, "nDropWeight_03": 30, "szDataName": "0.25"}
	)", &Report);
	const FDropItemRow* Group = static_cast<const FDropItemRow*>(Drops->Find(1));
	ASSERT_NE(Group, nullptr);
	// Unlike a chest, a repeated group starts afresh: two entries, where merging would give more.
	ASSERT_EQ(Group->DropItemDataList.Num(), 2);
	// SumDropWeight is the running sum up to and including the entry: 10, then 10 + 30 = 40. The
	// last one equals TotalDropWeight.
	EXPECT_EQ(Group->DropItemDataList[0].SumDropWeight, 10);
	EXPECT_EQ(Group->DropItemDataList[1].SumDropWeight, 40);
	EXPECT_EQ(Group->TotalDropWeight, 40);
	// The probability is parsed from the text in szDataName.
	EXPECT_EQ(Group->DropProbability, 0.25f);
	EXPECT_EQ(Group->ID, 1);
	// An entry is picked while the roll is below its running sum, so 9 still belongs to 6002 and
	// 10 is the first roll for 6003.
	EXPECT_EQ(Group->PickEntry(9)->ItemTableID, 6002);
	EXPECT_EQ(Group->PickEntry(10)->ItemTableID, 6003);
	const FDropItemRow* Empty = static_cast<const FDropItemRow*>(Drops->Find(2));
	// An item id of -1 is not taken as an item, so its weight of 10 does not reach the total.
	EXPECT_EQ(Empty->TotalDropWeight, 0);
	// A name that is not a number, such as "Forest", gives a probability of 0.
	EXPECT_EQ(Empty->DropProbability, 0.f);
	EXPECT_EQ(Empty->PickEntry(0), nullptr);
	const FDropItemRow* Negative = static_cast<const FDropItemRow*>(Drops->Find(3));
	// A negative weight is raised to 0 and the entry is kept. This way the running sums cannot go
	// down.
	EXPECT_EQ(Negative->DropItemDataList[0].DropWeight, 0);
	EXPECT_EQ(Negative->TotalDropWeight, 0);
	EXPECT_EQ(Negative->PickEntry(0), nullptr);
	EXPECT_FALSE(Report.Mentions(TEXT("add up to 0"))) << "the drop table reports nothing";
}

TEST_F(FShopTablesTest, ProductRowsReadPricesItemsAndTexts)
{
	FTableImportReport Report;
	// Three products: one with most columns filled, one with its own name key, and one sold for
	// Won without an OfferID.
	UProductInfoTable* Table = Import<UProductInfoTable>(R"(
		{"nID": 1001, "Enable": 1, "StoreKind": "Coin", "nSubCategory": 30, "NeedCoinKind": "Won", "NeedCoinCount": 1100, "OfferID": "offer",
		 "BuyItemIDs": "1001", "Display_BuyItemIDs": "1001##5", "ItemsGivenOutDaily": "1#100#2#5", "ExpKor2": "x", "PurchaseType": "Direct",
		 "DateKind": "Day", "BuyMax": 3, "OpenContent": "Summon"},
		{"nID": 1002, "Enable": 1, "NameStringID": "Name", "ExpKor2": "y", "BuyItemIDs": "1001#5#1002#7#9", "ItemsGivenOutDaily": "1#2#3"},
		{"nID": 1003, "NeedCoinKind": "Won", "NeedCoinCount": 100, "Enable": 1, "BuyItemIDs": ""}
	)", &Report);
	ASSERT_NE(Table, nullptr);
	const FProductInfoRow* Coin = static_cast<const FProductInfoRow*>(Table->Find(1001));
	// In BuyItemIDs an id without a count means one piece, so "1001" becomes 1001 times 1.
	EXPECT_EQ(Coin->BuyItemIDs, (TArray<FBuyItemID>{{1001, 1}}));
	EXPECT_EQ(Coin->Display_BuyItemIDs, (TArray<FBuyItemID>{{1001, 5}}));
	ASSERT_EQ(Coin->ItemsGivenOutDaily.Num(), 2);
	EXPECT_EQ(Coin->ItemsGivenOutDaily[1].ItemID, 2);
	// The daily count is not a plain integer type, so it is converted before the comparison.
	EXPECT_EQ(Coin->ItemsGivenOutDaily[1].Count.ToInt64(), 5);
	// Without a NameStringID the id itself, as text, serves as the name key.
	EXPECT_EQ(Coin->NameKor_StringID, TEXT("1001"));
	// The text in ExpKor2 is not stored here. Having one makes Exp2_StringID take over the name
	// key, which is "1001" here and "Name" for product 1002; product 1003 has none and its key
	// stays empty.
	EXPECT_EQ(Coin->Exp2_StringID, TEXT("1001"));
	EXPECT_EQ(Coin->StoreKind, EStoreKind::Coin);
	EXPECT_EQ(Coin->OpenContent, EOpenContent::Summon);
	EXPECT_EQ(Coin->PurchaseType, EPurchaseType::Direct);
	EXPECT_EQ(Coin->DateKind, EDateKind::Day);
	// The price is in Won, which is what makes this a purchase with real money.
	EXPECT_TRUE(Coin->IsRealMoney());
	const FProductInfoRow* Named = static_cast<const FProductInfoRow*>(Table->Find(1002));
	EXPECT_EQ(Named->NameKor_StringID, TEXT("Name"));
	EXPECT_EQ(Named->Exp2_StringID, TEXT("Name"));
	// The 9 at the end has no partner. In a longer list it is dropped and does not become an item
	// with count 1.
	EXPECT_EQ(Named->BuyItemIDs, (TArray<FBuyItemID>{{1001, 5}, {1002, 7}}));
	EXPECT_EQ(Named->ItemsGivenOutDaily.Num(), 1);
	EXPECT_EQ(Named->PurchaseType, EPurchaseType::None);
	EXPECT_EQ(Named->SubCategory, 0);
	EXPECT_TRUE(static_cast<const FProductInfoRow*>(Table->Find(1003))->Exp2_StringID.IsEmpty());
	ASSERT_EQ(Table->GetTableList().Num(), 3);
	// Comes from product 1003, which has a price in Won but no OfferID.
	EXPECT_TRUE(Report.Mentions(TEXT("OfferID")));
	EXPECT_TRUE(Report.Mentions(TEXT("has no count")));
	// Without an items table the products cannot be checked; the check itself issues no message.
	EXPECT_FALSE(Report.Mentions(TEXT("cannot be loaded")));
	EXPECT_TRUE(Report.Mentions(TEXT("data check")));
}

TEST_F(FShopTablesTest, AProductIdBeyondTheIntegerRangeKeepsItsDigitsAsNameKey)
{
	// The id text of a number too large for any integer (the conversion used to be undefined).
	UProductInfoTable* Table = Import<UProductInfoTable>(R"({"nID": 4e20, "Enable": 1}, {"nID": 12.75, "Enable": 1})");
	ASSERT_NE(Table, nullptr);
	bool bBig = false;
	bool bFraction = false;
	// The rows are searched by name key because 4e20 does not fit an int32 id, so there is no id
	// to look it up by.
	for (const FProductInfoRow* Row : Table->GetTableList())
	{
		// 4e20 is written out as a 4 with twenty zeros, not in exponent form.
		bBig |= Row->NameKor_StringID == TEXT("400000000000000000000");
		// The fraction is cut off before the id becomes text, so 12.75 gives "12".
		bFraction |= Row->NameKor_StringID == TEXT("12");
	}
	EXPECT_TRUE(bBig);
	EXPECT_TRUE(bFraction);
}

TEST_F(FShopTablesTest, ProductCheckTestsEnabledProductsAgainstTheItems)
{
	// Has to be written before the imports, since the product check looks the ids up in the items
	// table. The three items are a store item and two currencies.
	WriteTable("Items", "ItemsTable", R"(
		{"nID": 20001, "szCategory": "STORE"}, {"nID": 20002, "szCategory": "MONEY", "szMoneyKind": "GOLD"}, {"nID": 6001, "szCategory": "MONEY", "szMoneyKind": "SAPPHIRE"})");
	struct FCase
	{
		const char* Row;
		bool bValid;
	};
	// An enabled product needs something to buy and an item of category STORE under its own id. So
	// 20009 fails because no item has that id, and 20002 because its item is MONEY. A disabled
	// product is not tested, and REMOVE_AD passes with neither an item nor a buy list.
	const FCase Cases[] = {
		{R"({"nID": 20001, "Enable": 1, "BuyItemIDs": "6001#10"})", true},
		{R"({"nID": 20001, "Enable": 1, "BuyItemIDs": ""})", false},
		{R"({"nID": 20001, "Enable": 0, "BuyItemIDs": ""})", true},
		{R"({"nID": 20009, "Enable": 1, "BuyItemIDs": "6001#10"})", false},
		{R"({"nID": 20002, "Enable": 1, "BuyItemIDs": "6001#10"})", false},
		{R"({"nID": 20009, "Enable": 1, "MoneyKind": "REMOVE_AD", "BuyItemIDs": ""})", true},
	};
	for (const FCase& Case : Cases)
	{
		UProductInfoTable* Table = Import<UProductInfoTable>(Case.Row);
		ASSERT_NE(Table, nullptr);
		EXPECT_EQ(Table->CheckData(), Case.bValid) << Case.Row;
	}
}

TEST_F(FShopTablesTest, LimitedTimeOffersAreGeneratedUpToTheirCeilings)
{
	// StoryStage has two written rows, so the test can tell which one the generated offers copy
	// from and which one they continue from.
	ULimitedTimeProductTable* Table = Import<ULimitedTimeProductTable>(R"(
		{"nID": 1001, "Kind": "StoryStage", "Target": 1005, "Hours": 6, "ProductID": 26001, "MenuStringID": "First", "IfExist_ItemID": 25012, "Then_ProductID": 26101},
		{"nID": 1010, "Kind": "StoryStage", "Target": 1050, "Hours": 9, "ProductID": 26009, "MenuStringID": "Last"},
		{"nID": 5001, "Kind": "Advancement", "Target": 995, "Hours": 24, "ProductID": 26005},
		{"nID": 6001, "Kind": "GoldStage", "Target": 4990, "Hours": 12, "ProductID": 26004},
		{"nID": 7001, "Kind": "WorldBoss", "Target": 5000, "Hours": 12, "ProductID": 26003},
		{"nID": 8001, "Kind": "Level", "Target": 50, "Hours": 6, "ProductID": 26001},
		{"nID": 9001, "Kind": "Sideways", "Target": 1, "Hours": 6}
	)");
	ASSERT_NE(Table, nullptr);
	const TArray<FLimitedTimeProductRow>& Story = Table->GetKindAll(ELimitedTimeProductKind::StoryStage);
	// Two written rows plus 80 blocks of ten. The blocks run from the 1100s to the 9000s in steps
	// of 100.
	ASSERT_EQ(Story.Num(), 2 + 800);
	EXPECT_EQ(Story[2].ID, 1011);
	// Generation starts in the hundred after the last written target, 1050. Within a block the
	// targets rise by 5, from 1105 to 1150, and the next block starts at 1205.
	EXPECT_EQ(Story[2].Target, 1105);
	EXPECT_EQ(Story[11].Target, 1150);
	EXPECT_EQ(Story[12].Target, 1205);
	// Ids continue from the last written one: 1010 + 800 = 1810.
	EXPECT_EQ(Story.Last().ID, 1810);
	EXPECT_EQ(Story.Last().Target, 9050);
	// Text, hours and product are copied from the first row of the kind, not from the last one,
	// which has "Last", 9 and 26009.
	EXPECT_EQ(Story[2].MenuStringID, TEXT("First"));
	EXPECT_EQ(Story[2].Hours, 6);
	EXPECT_EQ(Story[2].ProductID, 26001);
	// The first row's IfExist_ItemID is not copied, so a generated offer has no such condition.
	EXPECT_EQ(Story[2].IfExist_ItemID, 0);
	const TArray<FLimitedTimeProductRow>& Advancement = Table->GetKindAll(ELimitedTimeProductKind::Advancement);
	// Advancement climbs in steps of 1 up to 1000: the written 995, then 996 to 1000.
	ASSERT_EQ(Advancement.Num(), 6);
	EXPECT_EQ(Advancement.Last().Target, 1000);
	// GoldStage climbs in steps of 1 up to 5000, so 4990 is followed by ten more.
	EXPECT_EQ(Table->GetKindAll(ELimitedTimeProductKind::GoldStage).Num(), 11);
	// The written target is 5000 and nothing is added after it.
	EXPECT_EQ(Table->GetKindAll(ELimitedTimeProductKind::WorldBoss).Num(), 1);
	EXPECT_EQ(Table->GetKindAll(ELimitedTimeProductKind::Level).Num(), 1);
	// Kinds without a list, among them a value outside the enum, give an empty list and no
	// out-of-range access.
	for (const ELimitedTimeProductKind Kind : {ELimitedTimeProductKind::None, ELimitedTimeProductKind::MAX, ELimitedTimeProductKind(12)})
	{
		EXPECT_EQ(Table->GetKindAll(Kind).Num(), 0);
	}
	// An unknown kind puts the row in no kind list, but it can still be found by id.
	EXPECT_NE(Table->FindRow(9001), nullptr);
	// Generated offers are in the id map too. 1015 is the fifth one: 1105 + 4 * 5 = 1125.
	EXPECT_EQ(Table->FindRow(1015)->Target, 1125);

	// FindMore walks B's kind only.
	TArray<const FLimitedTimeProductRow*> Out;
	Table->FindMore(Out, 1001, 1012);
	// The start is left out and the end is included: after 1001 come 1010, 1011 and 1012.
	ASSERT_EQ(Out.Num(), 3);
	EXPECT_EQ(Out[0]->ID, 1010);
	Out.Reset();
	Table->FindMore(Out, 1001, 6005);
	// 1001 is a StoryStage offer and 6005 a GoldStage one, so the GoldStage list is walked from
	// its first row, 6001 to 6005.
	ASSERT_EQ(Out.Num(), 5);
	EXPECT_EQ(Out[0]->ID, 6001);
	Out.Reset();
	// Equal ids leave nothing in between, and an unknown end adds nothing. One count after both
	// calls covers the two.
	Table->FindMore(Out, 1012, 1012);
	Table->FindMore(Out, 0, 424242);
	EXPECT_EQ(Out.Num(), 0);

	// A new import's start empties the kind lists and keeps the map by id.
	Table->InitLoad();
	EXPECT_EQ(Table->GetKindAll(ELimitedTimeProductKind::StoryStage).Num(), 0);
	EXPECT_NE(Table->FindRow(1001), nullptr);

	struct FCase
	{
		int32 LastTarget;
		int32 FirstGenerated;
		int32 Blocks;
	};
	// The first block is the hundred after the written target: 1099 leads to 1105 and 80 blocks.
	// When the target is already at or past the ceiling one block is still made, so 9000 gives
	// 9105 to 9150 and 20000 gives 20105 to 20150.
	for (const FCase& Case : {FCase{1099, 1105, 80}, FCase{9000, 9105, 1}, FCase{20000, 20105, 1}})
	{
		ULimitedTimeProductTable* One = Import<ULimitedTimeProductTable>(
			"{\"nID\": 1, \"Kind\": \"StoryStage\", \"Hours\": 1, \"Target\": " + std::to_string(Case.LastTarget) + "}");
		const TArray<FLimitedTimeProductRow>& List = One->GetKindAll(ELimitedTimeProductKind::StoryStage);
		ASSERT_EQ(List.Num(), 1 + 10 * Case.Blocks) << Case.LastTarget;
		EXPECT_EQ(List[1].Target, Case.FirstGenerated) << Case.LastTarget;
	}

	// Ids and targets at the end of their range stop the generation instead of wrapping around; a
	// negative threshold starts the generated offers at 1.
	struct FEdge
	{
		const char* Row;
		ELimitedTimeProductKind Kind;
		// Counts the written row as well as the generated ones.
		int32 Rows;
		const char* Reported;
	};
	// Id 2147483647 has no successor, so nothing is added. From 2147483640 seven more ids fit,
	// which makes eight rows. The hundred after target 2147483600 is 2147483700, beyond an int32.
	// The negative GoldStage target starts at 1 and runs to 5000, which with the written row gives
	// 5001.
	const FEdge Edges[] = {
		{R"({"nID": 2147483647, "Kind": "StoryStage", "Hours": 1, "Target": 5})", ELimitedTimeProductKind::StoryStage, 1, "largest id"},
		{R"({"nID": 2147483640, "Kind": "Advancement", "Hours": 1, "Target": 5})", ELimitedTimeProductKind::Advancement, 8, "largest id"},
		{R"({"nID": 1, "Kind": "StoryStage", "Hours": 1, "Target": 2147483600})", ELimitedTimeProductKind::StoryStage, 1, "too large"},
		{R"({"nID": 1, "Kind": "GoldStage", "Hours": 1, "Target": -2147483648})", ELimitedTimeProductKind::GoldStage, 5001, "below 0"},
	};
	for (const FEdge& Edge : Edges)
	{
		FTableImportReport Report;
		ULimitedTimeProductTable* One = Import<ULimitedTimeProductTable>(Edge.Row, &Report);
		EXPECT_EQ(One->GetKindAll(Edge.Kind).Num(), Edge.Rows) << Edge.Row;
		EXPECT_TRUE(Report.Mentions(FString(Edge.Reported))) << Edge.Row;
	}
}

TEST_F(FShopTablesTest, EventProductsShopsAndBingoBoards)
{
	UEvent_ProductInfoTable* Events = Import<UEvent_ProductInfoTable>(R"(
		{"nID": 70001, "Enable": 1, "NeedCoinKind": "Won", "NeedCoinCount": 100, "OfferID": "a", "BuyItemIDs": "6001#1"},
		{"nID": 70002, "Enable": 1, "NeedCoinKind": "Won", "NeedCoinCount": 100, "OfferID": "", "BuyItemIDs": "6001#1"},
		{"nID": 70003, "Enable": 1, "NeedCoinKind": "SAPPHIRE", "NeedCoinCount": 100, "OfferID": "c", "BuyItemIDs": "6001#1"}
	)");
	ASSERT_NE(Events, nullptr);
	// An offer product needs both a price in Won and an OfferID: 70002 has no OfferID and 70003 is
	// priced in SAPPHIRE.
	ASSERT_EQ(Events->GetOfferProductList().Num(), 1);
	EXPECT_EQ(Events->GetOfferProductList()[0]->ItemID, 70001);

	UEvent_ShopInfoTable* Shop = Import<UEvent_ShopInfoTable>(R"(
		{"nID": 101, "CategoryName": "Main", "szEventProductIDs": "7001#7002##7003"}, {"nID": 102, "CategoryName": "Empty", "szEventProductIDs": ""})");
	EXPECT_EQ(static_cast<const FEventShopInfoRow*>(Shop->Find(101))->EventProductIDs, (TArray<int32>{7001, 7002, 7003}));
	EXPECT_EQ(static_cast<const FEventShopInfoRow*>(Shop->Find(102))->EventProductIDs.Num(), 0);

	struct FCase
	{
		const char* Lines;
		// Pairs in an array and not a map, so that the order of the lines is compared too.
		TArray<TPair<int32, int32>> Expected;
	};
	const FCase Cases[] = {
		{"1#9001#3#9002#5#9003", {{1, 9001}, {3, 9002}, {5, 9003}}},
		{"1#9001#3", {}},
		{"1#9001#1#9002", {{1, 9002}}},
		{"", {}},
	};
	for (const FCase& Case : Cases)
	{
		FTableImportReport Report;
		UEvent_BinggoInfoTable* Bingo = Import<UEvent_BinggoInfoTable>(
			std::string("{\"nID\": 1, \"NeedCoinCount\": 2, \"szBinggoItems\": \"101#102##103\", \"szLineCompleteItems\": \"") + Case.Lines + "\"}", &Report);
		const FEventBingoInfoRow* Row = static_cast<const FEventBingoInfoRow*>(Bingo->Find(1));
		ASSERT_NE(Row, nullptr);
		EXPECT_EQ(Row->BinggoItemList, (TArray<int32>{101, 102, 103}));
		TArray<TPair<int32, int32>> Lines;
		for (const TPair<int32, int32>& Pair : Row->LineCompleteItemDatas)
		{
			Lines.Add(Pair);
		}
		EXPECT_EQ(Lines, Case.Expected) << Case.Lines;
		// The lengths stand for the cases that must be reported: 8 is the unpaired "1#9001#3" and
		// 13 the repeated line "1#9001#1#9002". A new case of either length would be expected to
		// report as well.
		EXPECT_EQ(Report.Mentions(TEXT("szLineCompleteItems")), FString(Case.Lines).Len() == 8 || FString(Case.Lines).Len() == 13) << Case.Lines;
	}
}

TEST_F(FShopTablesTest, ManagerLookupsAnswerFromTheItemAndShopTables)
{
	// Without any table every lookup gives its empty answer.
	StartManager();
	TArray<FUpgradeNeedItem> Out;
	// Lookups of single rows give null, ids give 0 and lists come back empty, so a caller has to
	// null-check only the row and map lookups.
	EXPECT_EQ(Manager->ItemTable_Find(1), nullptr);
	EXPECT_EQ(Manager->ProductInfo_Find(1), nullptr);
	EXPECT_EQ(Manager->MoneyTable_GetItemID(EMoneyKind::GOLD), 0);
	EXPECT_EQ(Manager->GetSummonChances(ESummonChanceExpState::Weapon), nullptr);
	EXPECT_EQ(Manager->LimitedTimeProduct_GetList(ELimitedTimeProductKind::StoryStage).Num(), 0);
	EXPECT_EQ(Manager->WeaponInfo_All().Num(), 0);
	EXPECT_EQ(Manager->ItemTable_GetListByCategory(EItemCategory::All).Num(), 0);
	EXPECT_FALSE(Manager->GetAwakeNeedItems(1001, Out));

	WriteTable("Items", "ItemsTable", R"({"nID": 6002, "szCategory": "MONEY", "szMoneyKind": "GOLD"}, {"nID": 20001, "szCategory": "STORE"})");
	WriteTable("Monies", "MoniesTable", R"({"nID": 6002, "szNameKor": "Gold", "szCategory": "GOLD"})");
	WriteTable("WeaponsInfo", "WeaponsInfoTable", R"({"nID": 1001, "szAwakeNeedItems": "6028#10"})");
	// The ids 50099 and 50100 sit at the top of the belt range, where GetAwakeNeedItems changes
	// its rule.
	WriteTable("BeltsInfo", "BeltsInfoTable", R"({"nID": 13001, "szAwakeNeedItems": "6028#20"}, {"nID": 50099, "szAwakeNeedItems": "6028#30"}, {"nID": 50100, "szAwakeNeedItems": "6028#40"})");
	// Id 7 is in both product tables with a different Enable, which shows which table answered a
	// lookup.
	WriteTable("ProductInfo", "ProductInfoTable", R"({"nID": 20001, "Enable": 1, "BuyItemIDs": "6002#10"}, {"nID": 7, "Enable": 0})");
	WriteTable("Event_ProductInfo", "Event_ProductInfoTable", R"({"nID": 7, "Enable": 1, "BuyItemIDs": "6002#1"}, {"nID": 70001, "Enable": 1, "NeedCoinKind": "Won", "OfferID": "x", "BuyItemIDs": "6002#1"})");
	WriteTable("SummonInfo", "SummonInfoTable", R"({"nID": 1, "szSummonKind": "WEAPON_30", "nSummonCount": 30, "szMoneyKind": "SAPPHIRE", "nPrice": 500})");
	WriteTable("SummonChance", "SummonChanceTable", ChanceRow("Weapon", "1", R"("D": 100, "C": 0, "B": 0, "A": 0, "S": 0, "SS": 0)")
		+ "," + ChanceRow("Soul", "1", R"("D": 100, "C": 0, "B": 0, "A": 0, "S": 0, "SS": 0)"));
	WriteTable("SummonRoulette", "SummonRouletteTable", R"({"nID": 1, "Result": "6002#100"})");
	// A table under another table's name binds nothing.
	WriteTable("RunesInfo", "ItemsTable", R"({"nID": 1})");
	// The manager is started again after the files are written, because the first start found none
	// of them.
	StartManager();

	EXPECT_EQ(Manager->ItemTable_Find(6002)->MoneyKind, EMoneyKind::GOLD);
	EXPECT_EQ(Manager->MoneyTable_GetItemID(EMoneyKind::GOLD), 6002);
	EXPECT_EQ(Manager->MoneyTable_FindCategory(EMoneyKind::SAPPHIRE), nullptr);
	EXPECT_EQ(Manager->ItemTable_GetListByCategory(EItemCategory::STORE).Num(), 1);
	// The ordinary product table comes first, so id 7 gives its row with Enable 0 and not the
	// event row.
	EXPECT_EQ(Manager->ProductInfo_Find(7)->Enable, 0);
	EXPECT_EQ(Manager->EventProductInfo_Find(7)->Enable, 1);
	// An id missing from the ordinary table is then looked up among the event products.
	EXPECT_EQ(Manager->ProductInfo_Find(70001)->ItemID, 70001);
	// The list, unlike the lookup, does not take in event products: two ordinary rows.
	EXPECT_EQ(Manager->ProductInfo_GetList().Num(), 2);
	EXPECT_EQ(Manager->EventProductInfo_OfferProduct_GetList().Num(), 1);
	EXPECT_EQ(Manager->Summon_Find(ESummonKind::WEAPON_30)->Price, 500);
	EXPECT_NE(Manager->SummonChance_FindWeapon(1), nullptr);
	// The chance table is loaded but has no belt row, so the level is not found.
	EXPECT_EQ(Manager->SummonChance_FindBelt(1), nullptr);
	EXPECT_NE(Manager->GetSummonChances(ESummonChanceExpState::Soul)->Find(1), nullptr);
	EXPECT_EQ(Manager->SummonRoulette_FindID(6002, 100), 1);
	EXPECT_EQ(Manager->RuneInfo_Find(1), nullptr);
	EXPECT_EQ(Manager->RuneInfo_All().Num(), 0);

	struct FAwake
	{
		int32 ItemID;
		bool bResult;
		TArray<FUpgradeNeedItem> Expected;
	};
	// Weapons and belts take their materials from their row and replace what the list held. Id
	// 50101, just past the belts, instead adds five of itself behind the existing entry. Ids
	// without a row, 1000 and 1002, and the glove 12001, whose table is not there, return false
	// and leave the list alone.
	const FAwake Cases[] = {
		{1000, false, {{1, 1}}},
		{1001, true, {{6028, 10}}},
		{1002, false, {{1, 1}}},
		{13001, true, {{6028, 20}}},
		{50099, true, {{6028, 30}}},
		{50100, true, {{6028, 40}}}, // the last belt id: the BeltsInfo row, not five copies
		{50101, true, {{1, 1}, {50101, 5}}},
		{12001, false, {{1, 1}}},
	};
	for (const FAwake& Case : Cases)
	{
		// The list starts with one entry so that replacing, appending and leaving it untouched
		// give three different results.
		TArray<FUpgradeNeedItem> Items = {{1, 1}};
		EXPECT_EQ(Manager->GetAwakeNeedItems(Case.ItemID, Items), Case.bResult) << Case.ItemID;
		EXPECT_EQ(Items, Case.Expected) << Case.ItemID;
	}
}
