// The item tables: items, expendables, monies, crafting, the equipment family, wings, runes,
// treasures, artifacts and booties.
#include "Support/TableTestFixture.h"

#include <string>

#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/Table/ExpendableInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/MakingsInfoTable.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Table/RunesInfoTable.h"
#include "Ashenwarden/Table/TreasuresInfoTable.h"
#include "Ashenwarden/Table/WingInfosTable.h"

namespace
{
	// Adds nothing to FTableTestBase; the separate class gives these cases their own suite name,
	// and Import comes in by inheritance.
	class FItemTablesTest : public FTableTestBase
	{
	};

	// Finds a row through the table's generic Find and casts it down to the row type the caller
	// names. Row has to be spelled out, while Table is deduced from the argument.
	template <typename Row, typename Table>
	const Row* RowOf(Table* T, int32 ID)
	{
		// The static_cast is unchecked, so Row must be the type this table really stores. A null
		// table yields null instead of being dereferenced, and callers have to test the result
		// before they read from it.
		return T ? static_cast<const Row*>(T->Find(ID)) : nullptr;
	}
}

TEST_F(FItemTablesTest, ItemRowsReadCategoryMoneyGradeAndExpendableByCategory)
{
	FTableImportReport Report;
	// Eleven rows with ten distinct ids, since 1021 comes first and last. That repeat drives the
	// replacement, order and count checks below.
	UItemsTable* Table = Import<UItemsTable>(R"(
		{"nID": 1021, "szName": "Blade", "szCategory": "WEAPON", "szRowName": "35_Blade", "szDropItemRowName": "Weapon_Drop", "szType": "DICE", "nValue": 3},
		{"nID": 2135, "szName": "Soul", "szCategory": "soul", "szRowName": "35_soul"},
		{"nID": 2136, "szName": "Soul-", "szCategory": "SOUL", "szRowName": "-35_soul"},
		{"nID": 40001, "szName": "Rune", "szCategory": "RUNE", "szRowName": "35_rune"},
		{"nID": 1022, "szName": "Lettered", "szCategory": "WEAPON", "szRowName": "Blade_35"},
		{"nID": 6002, "szName": "Gold", "szCategory": "MONEY", "szMoneyKind": "GOLD", "szRowName": "GOLD"},
		{"nID": 6099, "szName": "Odd", "szCategory": "MONEY", "szMoneyKind": "GOLDEN", "szRowName": "x"},
		{"nID": 3001, "szName": "Dice", "szCategory": "EXPENDABLE", "szRowName": "Dice", "szType": "DICE", "Desc_Params": "a##b"},
		{"nID": 3002, "szName": "Bad", "szCategory": "EXPENDABLE", "szRowName": "Nothing", "szType": "Sword"},
		{"nID": 9999, "szName": "Unknown", "szCategory": "Sword"},
		{"nID": 1021, "szName": "Blade2", "szCategory": "WEAPON", "szRowName": "12_Blade"}
	)", &Report);
	ASSERT_NE(Table, nullptr);

	struct FCase
	{
		int32 ID;
		EItemCategory Category;
		int32 Grade;
	};
	// The grade is the number in front of the underscore in szRowName: the second 1021 row has
	// "12_Blade" and gives 12, while "Blade_35" does not start with a number and gives 0. Souls
	// keep the last digit and the sign, so 35 becomes 5 and -35 becomes -5. The rune has a leading
	// 35 too, yet its category gets 0.
	for (const FCase& Case : {FCase{1021, EItemCategory::WEAPON, 12}, FCase{2135, EItemCategory::SOUL, 5}, FCase{2136, EItemCategory::SOUL, -5},
			 FCase{40001, EItemCategory::RUNE, 0}, FCase{1022, EItemCategory::WEAPON, 0}, FCase{9999, EItemCategory::None, 0}})
	{
		const FItemRow* Row = Table->FindRow(Case.ID);
		ASSERT_NE(Row, nullptr) << Case.ID;
		EXPECT_EQ(Row->Category, Case.Category) << Case.ID;
		EXPECT_EQ(Row->Grade, Case.Grade) << Case.ID;
	}
	// The lookup returns the second row given for 1021, so the checks below read that row's
	// columns.
	const FItemRow* Blade = Table->FindRow(1021);
	EXPECT_EQ(Blade->NameKor, TEXT("Blade2"));
	// DataName is made from the id, not from szName or szRowName.
	EXPECT_EQ(Blade->DataName, FName(TEXT("1021")));
	EXPECT_EQ(Blade->RowName.ToString(), TEXT("12_blade"));
	// The first 1021 row had the type DICE. None here shows that the later row replaces the
	// earlier one as a whole and does not inherit columns it leaves out.
	EXPECT_EQ(Blade->ExpendableType, EExpendableType::None);
	EXPECT_EQ(Table->FindRow(6002)->MoneyKind, EMoneyKind::GOLD);
	// A longer word that begins with a valid kind is not a match: GOLDEN gives None, and the row
	// itself is still kept.
	EXPECT_EQ(Table->FindRow(6099)->MoneyKind, EMoneyKind::None);
	const FItemRow* Dice = Table->FindRow(3001);
	// For an expendable, szRowName supplies the name and szType the type. "Dice" finds DICE, so
	// case does not matter here.
	EXPECT_EQ(Dice->ExpendableName, EExpendableName::DICE);
	EXPECT_EQ(Dice->ExpendableType, EExpendableType::DICE);
	// The text is split at each "#" and blank pieces are dropped, so "a##b" gives two parameters,
	// not three.
	EXPECT_EQ(Dice->Desc_Params, (TArray<FString>{TEXT("a"), TEXT("b")}));
	// An unknown type does not reject the row; it stays in the table with type None.
	EXPECT_EQ(Table->FindRow(3002)->ExpendableType, EExpendableType::None);
	EXPECT_EQ(Table->Find(5), nullptr);

	// The later row keeps the earlier one's place; All lists every row, None only the unnamed ones.
	const TArray<const FItemRow*> All = Table->GetTableList_ByCategory(EItemCategory::All);
	// Eleven rows were read and one of them replaced another, which leaves ten.
	ASSERT_EQ(All.Num(), 10);
	EXPECT_EQ(All[0]->ID, 1021);
	EXPECT_EQ(Table->GetTableList_ByCategory(EItemCategory::None).Num(), 1);
	EXPECT_EQ(Table->GetTableList_ByCategory(EItemCategory::SOUL).Num(), 2);
	// A category without rows gives an empty list, so callers can loop over it without a special
	// case.
	EXPECT_EQ(Table->GetTableList_ByCategory(EItemCategory::PET).Num(), 0);
	// Unknown names, a money item without a kind and the twice-given id are reported.
	EXPECT_TRUE(Report.Mentions(TEXT("GOLDEN")));
	// Two rows use "Sword", 3002 as a type and 9999 as a category, so a message about either one
	// satisfies this check.
	EXPECT_TRUE(Report.Mentions(TEXT("Sword")));
	EXPECT_TRUE(Report.Mentions(TEXT("szMoneyKind")));
	EXPECT_TRUE(Report.Mentions(TEXT("replaces")));

	// Before ReloadData the imported rows are not listed.
	Table->InitLoad();
	// One element is fed in by hand because Import would run the whole sequence, and the state
	// between LoadTableElement and ReloadData could not be seen.
	const TSharedPtr<FJsonObject> Row = MakeShared<FJsonObject>();
	Row->SetNumberField(TEXT("nID"), 1);
	Table->LoadTableElement(&Row);
	// Zero also shows that InitLoad dropped the ten rows listed before.
	EXPECT_EQ(Table->GetTableList_ByCategory(EItemCategory::All).Num(), 0);
	Table->ReloadData();
	// ReloadData is the step that makes loaded rows visible to the category lists. One row, not
	// eleven, means nothing from the first import came back.
	EXPECT_EQ(Table->GetTableList_ByCategory(EItemCategory::All).Num(), 1);
}

TEST(FItemRowTest, GradeCountsFourStepsPerSoulGradeAndNothingOutsideEquipment)
{
	struct FCase
	{
		EItemCategory Category;
		int32 Grade;
		// The expected value has the 8-bit width of a grade, which is why large grades in the
		// cases wrap around.
		uint8 Want;
	};
	// Souls multiply by four: 3 gives 12, and 70 gives 280, which wraps at 256 to 24. The other
	// equipment categories here pass the grade through, so a belt's 300 wraps to 44. Pets,
	// treasures and runes give 0 whatever their stored grade.
	const FCase Cases[] = {
		{EItemCategory::SOUL, 3, 12},
		{EItemCategory::PET, 3, 0},
		{EItemCategory::WEAPON, 35, 35},
		{EItemCategory::ARMOR, 2, 2},
		{EItemCategory::ACCESSORY, 7, 7},
		{EItemCategory::GLOVE, 9, 9},
		{EItemCategory::BELT, 300, 44},
		{EItemCategory::SOUL, 70, 24},
		{EItemCategory::TREASURE, 4, 0},
		{EItemCategory::RUNE, 5, 0},
	};
	for (const FCase& Case : Cases)
	{
		FItemRow Row;
		Row.Category = Case.Category;
		Row.Grade = Case.Grade;
		EXPECT_EQ(Row.GetGrade(), Case.Want) << int32(Case.Category) << " grade " << Case.Grade;
	}
}

TEST_F(FItemTablesTest, ExpendablesAndMoniesKeepTheLaterRowOfAKind)
{
	// Two ids share one expendable name, so the lookup by id and the lookup by name have to give
	// different answers.
	UExpendableInfoTable* Expendables = Import<UExpendableInfoTable>(R"(
		{"nID": 3010, "szExpendableName": "BUFF_GOLD_ADD_1H", "szExpendableType": "BUFF_GOLD_ADD", "nValue": 1, "szSprite": "/Game/a"},
		{"nID": 3011, "szExpendableName": "BUFF_GOLD_ADD_1H", "szExpendableType": "Sword", "nValue": 2, "szSprite": "/Game/b"}
	)");
	ASSERT_NE(Expendables, nullptr);
	// The map by id keeps both rows; the later one takes over only the name lookup.
	EXPECT_EQ(Expendables->FindRow(3010)->Value, 1);
	EXPECT_EQ(Expendables->FindRow(3011)->ExpendableType, EExpendableType::None);
	EXPECT_EQ(Expendables->FindByName(EExpendableName::BUFF_GOLD_ADD_1H)->ItemID, 3011);

	// "GOLD" and "gold" name the same kind, which makes 6102 the later row of GOLD.
	UMoniesTable* Monies = Import<UMoniesTable>(R"(
		{"nID": 6002, "szNameKor": "Gold", "szCategory": "GOLD", "szSpritePath": "/Game/g"},
		{"nID": 6102, "szNameKor": "Gold2", "szCategory": "gold", "szSpritePath": "/Game/g2"},
		{"nID": 6200, "szNameKor": "A", "szCategory": "Nothing"},
		{"nID": 6201, "szNameKor": "B", "szCategory": ""}
	)");
	ASSERT_NE(Monies, nullptr);
	EXPECT_EQ(Monies->FindRow(6002)->NameKor, TEXT("Gold"));
	EXPECT_EQ(Monies->FindCategory(EMoneyKind::GOLD)->ID, 6102);
	// A category that names no kind is filed under None instead of being dropped. Rows 6200 and
	// 6201 both land there, and the later one holds the place.
	EXPECT_EQ(Monies->FindCategory(EMoneyKind::None)->ID, 6201);
	EXPECT_EQ(Monies->FindCategory(EMoneyKind::SAPPHIRE), nullptr);
}

TEST_F(FItemTablesTest, RecipesNeedAResultAndAreLeftOutWhenDisabled)
{
	FTableImportReport Report;
	// Five recipes, of which 1 and 4 survive. The others fail through Enable or through a result
	// without a count.
	UMakingsInfoTable* Table = Import<UMakingsInfoTable>(R"(
		{"Enable": 1, "nID": 1, "CraftKind": "Rune", "ResultItems": "40001#1#9", "MakingNeedItems": "1#2#3#4#5#6"},
		{"Enable": 0, "nID": 2, "CraftKind": "Item", "ResultItems": "3001#5", "MakingNeedItems": "1#2"},
		{"Enable": 1, "nID": 3, "CraftKind": "Item", "ResultItems": "3001", "MakingNeedItems": "1#2"},
		{"Enable": 1, "nID": 4, "CraftKind": "Forge", "ResultItems": "3001#2", "MakingNeedItems": "1#2#3"},
		{"Enable": 0.5, "nID": 5, "CraftKind": "Item", "ResultItems": "3001#2"}
	)", &Report);
	ASSERT_NE(Table, nullptr);
	const FMakingInfoRow* Rune = RowOf<FMakingInfoRow>(Table, 1);
	ASSERT_NE(Rune, nullptr);
	EXPECT_EQ(Rune->CraftKind, ECraftKind::Rune);
	// The result is the first id and count pair; the trailing 9 is ignored.
	EXPECT_EQ(Rune->ResultItem, FUpgradeNeedItem(40001, 1));
	EXPECT_EQ(Rune->MakingNeedItems, (TArray<FUpgradeNeedItem>{{1, 2}, {3, 4}, {5, 6}}));
	EXPECT_EQ(Table->Find(2), nullptr);
	// "3001" has an id but no count, which does not make a result, so the whole recipe is left
	// out.
	EXPECT_EQ(Table->Find(3), nullptr);
	// Its result is valid, so Enable is what excludes it: 0.5 does not count as enabled.
	EXPECT_EQ(Table->Find(5), nullptr);
	const FMakingInfoRow* Unnamed = RowOf<FMakingInfoRow>(Table, 4);
	ASSERT_NE(Unnamed, nullptr);
	// An unknown craft kind does not remove the recipe. It is stored with kind None.
	EXPECT_EQ(Unnamed->CraftKind, ECraftKind::None);
	// Materials are read in pairs, so the 3 at the end of "1#2#3" has no partner and is dropped.
	EXPECT_EQ(Unnamed->MakingNeedItems, (TArray<FUpgradeNeedItem>{{1, 2}}));
	// Disabled rows and rows without a result are left out without a message.
	EXPECT_FALSE(Report.HasProblems()) << (Report.Errors.IsEmpty() ? FString() : Report.Errors[0]).GetStd();
}

TEST_F(FItemTablesTest, EquipmentRowsReadTheirFamilysColumnsAndWidths)
{
	// The first 1001 row is fully filled in and the last one is nearly bare, so any column
	// surviving from the first would show up in the checks below.
	UWeaponsInfoTable* Weapons = Import<UWeaponsInfoTable>(R"(
		{"nID": 1001, "nEquip_AttackPower": 150, "nEquip_MagicPower": 0, "nPossess_AttackPower2": 12.9, "nPossess_MagicPower2": -12.9,
		 "szUpgradeNeedItems": "5001#4#5002#2", "szAwakeNeedItems": "5001##4", "nAnyAttrSort": 2, "szSpritePath": "", "szObjectGradeDesc": "G"},
		{"nID": 1002, "nEquip_AttackPower": 3000000000, "szUpgradeNeedItems": "5001#4#5002"},
		{"nID": 1001, "nEquip_AttackPower": 7}
	)");
	ASSERT_NE(Weapons, nullptr);
	ASSERT_EQ(Weapons->GetTables().Num(), 2);
	const FWeaponInfoRow* First = Weapons->FindRow(1001);
	// One entry is left because the replacing row names a single stat. The possess columns of the
	// first row do not matter here.
	EXPECT_EQ(First->EquipStats.Num(), 1);
	EXPECT_EQ(First->EquipStats.FindRef(EWeaponStat::AttackPower), 7);
	const FWeaponInfoRow* Wide = Weapons->FindRow(1002);
	// Weapon stats are 32 bits wide. 3000000000 is held at the largest int32 instead of wrapping
	// to a negative number.
	EXPECT_EQ(Wide->EquipStats.FindRef(EWeaponStat::AttackPower), 2147483647);
	EXPECT_EQ(Wide->UpgradeNeedItems, (TArray<FUpgradeNeedItem>{{5001, 4}}));
	// Iteration still starts with 1001: a replaced row keeps the position where its id first
	// appeared.
	EXPECT_EQ(Weapons->GetTables().begin()->Key, 1001);

	// Imports the columns of the first 1001 row on their own, because the repeated id above had
	// overwritten them before they could be checked.
	UWeaponsInfoTable* Again = Import<UWeaponsInfoTable>(R"({"nID": 1001, "nPossess_AttackPower2": 12.9, "nPossess_MagicPower2": -12.9,
		"szUpgradeNeedItems": "5001#4#5002#2", "szAwakeNeedItems": "5001##4", "nAnyAttrSort": 2, "szObjectGradeDesc": "G"})");
	const FWeaponInfoRow* Row = Again->FindRow(1001);
	EXPECT_EQ(Row->EquipStats.Num(), 0);
	// Fractions are cut toward zero, so 12.9 gives 12 and, in the next check, -12.9 gives -12 and
	// not -13.
	EXPECT_EQ(Row->PossessStats.FindRef(EWeaponStat::AttackPower2), 12);
	EXPECT_EQ(Row->PossessStats.FindRef(EWeaponStat::MagicPower2), -12);
	EXPECT_EQ(Row->UpgradeNeedItems, (TArray<FUpgradeNeedItem>{{5001, 4}, {5002, 2}}));
	// The blank piece in "5001##4" is skipped before pairing, so 5001 still meets its count 4.
	EXPECT_EQ(Row->AwakeNeedItems, (TArray<FUpgradeNeedItem>{{5001, 4}}));
	EXPECT_EQ(Row->AnyAttrSort, 2);
	EXPECT_TRUE(Row->Sprite.IsEmpty());

	UArmorsInfoTable* Armors = Import<UArmorsInfoTable>(R"({"nID": 7001, "szName": "Class_Knight", "nItemID": 7001,
		"Equip_HP": 3000000000, "Possess_HP": 5, "Possess_AttackPower": 0})");
	const FClassInfoRow* Armor = Armors->FindRow(7001);
	EXPECT_EQ(Armor->Name2.ToString(), TEXT("class_knight"));
	EXPECT_EQ(Armor->ItemID, 7001);
	// Class stats are wider than weapon stats: the same 3000000000 that a weapon caps is kept in
	// full here.
	EXPECT_EQ(Armor->EquipStats.FindRef(EClassStat::HP), 3000000000LL);
	// A stat of 0 is not stored, so Possess_AttackPower adds no entry and HP is the single one.
	EXPECT_EQ(Armor->PossessStats.Num(), 1);

	// The accessory's AttackSpeed is only equipped, its MPRegen only owned; gloves and belts read
	// their columns without the "n" prefix.
	UAccessoriesInfoTable* Accessories = Import<UAccessoriesInfoTable>(R"({"nID": 11001, "szName": "Ring",
		"nEquip_AttackSpeed": 3, "nPossess_MPRegen": 4, "nEquip_MP": 9})");
	const FAccessoryInfoRow* Accessory = Accessories->FindRow(11001);
	EXPECT_EQ(Accessory->EquipStats.FindRef(EAccessoryStat::AttackSpeed), 3);
	EXPECT_EQ(Accessory->PossessStats.FindRef(EAccessoryStat::MPRegen), 4);
	// Accessories have no equipped MP column, so the 9 is ignored. Contains is used because
	// FindRef would give 0 for a missing entry and could not tell it from a stored 0.
	EXPECT_FALSE(Accessory->EquipStats.Contains(EAccessoryStat::MP));
	UGlovesInfoTable* Gloves = Import<UGlovesInfoTable>(R"({"nID": 12001, "Equip_PenetrationArmor": 6, "nEquip_AttackPower": 5})");
	EXPECT_EQ(Gloves->FindRow(12001)->EquipStats.FindRef(EGloveStat::PenetrationArmor), 6);
	// The glove's attack power is written with the "n" prefix, a key this table does not read.
	EXPECT_FALSE(Gloves->FindRow(12001)->EquipStats.Contains(EGloveStat::AttackPower));
	UBeltsInfoTable* Belts = Import<UBeltsInfoTable>(R"({"nID": 13001, "Possess_MagicResist": 8})");
	EXPECT_EQ(Belts->FindRow(13001)->PossessStats.FindRef(EBeltStat::MagicResist), 8);

	Weapons->InitLoad();
	// InitLoad empties the map by id as well, so a row pointer taken before it must not be used
	// afterwards.
	EXPECT_EQ(Weapons->Find(1001), nullptr);
}

TEST_F(FItemTablesTest, WingsReadTheirEffectColumnsInOrder)
{
	FTableImportReport Report;
	// The effect keys are spelled with three s in "Asssset"-like fashion, exactly as in the rows
	// below; the table looks them up under that spelling, so correcting it in the data alone would
	// lose the paths.
	UWingInfosTable* Table = Import<UWingInfosTable>(R"(
		{"nID": 14001, "szUpgradeNeedItems": "3001#10#3002", "szSpritePath": "/Game/s", "szWingMeshPath": "/Game/m",
		 "szEffectDataAsssetPath01": "/Game/e1", "szEffectDataAsssetPath02": "", "szEffectDataAsssetPath03": "/Game/e3", "nEquip_AttackPower": 5, "nAnyAttrSort": 3},
		{"nID": 14001, "szUpgradeNeedItems": "3001#10#3002", "szSpritePath": "/Game/s", "szWingMeshPath": "/Game/m",
		 "szEffectDataAsssetPath01": "/Game/e1", "szEffectDataAsssetPath02": "", "szEffectDataAsssetPath03": "/Game/e3", "nEquip_AttackPower": 5, "nAnyAttrSort": 3}
	)", &Report);
	// An unpaired material and a repeated id: the wings table reports nothing.
	EXPECT_FALSE(Report.HasProblems()) << (Report.Warnings.IsEmpty() ? FString() : Report.Warnings[0]).GetStd();
	const FWingInfoRow* Row = RowOf<FWingInfoRow>(Table, 14001);
	ASSERT_NE(Row, nullptr);
	// The paths follow the column numbers and close the gap: 01 and 03 end up at index 0 and 1, so
	// an index in this list is not a column number.
	EXPECT_EQ(Row->EffectDataAssetList, (TArray<FString>{TEXT("/Game/e1"), TEXT("/Game/e3")}));
	EXPECT_EQ(Row->UpgradeNeedItems, (TArray<FUpgradeNeedItem>{{3001, 10}}));
	EXPECT_EQ(Row->WingMesh, TEXT("/Game/m"));
	// The wings table does not read the weapon style columns. nEquip_AttackPower 5 and
	// nAnyAttrSort 3 are in the data to prove that they leave no trace.
	EXPECT_EQ(Row->EquipStats.Num(), 0);
	EXPECT_EQ(Row->AnyAttrSort, 0);
}

TEST_F(FItemTablesTest, NumberedStatsOfRunesTreasuresAndArtifacts)
{
	FTableImportReport Report;
	// Stats come as numbered pairs of nValueNN and szTypeNN. The rows cover a zero value, a stat
	// given twice and names that are not rune stats.
	URunesInfoTable* Runes = Import<URunesInfoTable>(R"(
		{"nID": 1, "Grade": 3.9, "nValue01": 5, "szType01": "AttackPower", "nValue02": 0, "szType02": "HP", "MakingNeedItems": "1001#5#1002"},
		{"nID": 2, "Grade": -1.5, "nValue01": 5, "szType01": "HP", "nValue02": 7, "szType02": "HP"},
		{"nID": 3, "nValue01": 5, "szType01": "Strength", "nValue02": 6, "szType02": "Max"},
		{"nID": 4, "nValue01": 5, "szType01": ""}
	)", &Report);
	ASSERT_NE(Runes, nullptr);
	const FRuneInfoRow* One = RowOf<FRuneInfoRow>(Runes, 1);
	EXPECT_EQ(One->Grade, 3);
	// The HP pair has the value 0 and is skipped, which leaves AttackPower alone.
	EXPECT_EQ(One->Stats.Num(), 1);
	EXPECT_EQ(One->Stats.FindRef(ERuneStat::AttackPower), 5);
	EXPECT_EQ(One->MakingNeedItems, (TArray<FUpgradeNeedItem>{{1001, 5}}));
	const FRuneInfoRow* Two = RowOf<FRuneInfoRow>(Runes, 2);
	// The grade is cut toward zero, so -1.5 gives -1.
	EXPECT_EQ(Two->Grade, -1);
	EXPECT_EQ(Two->Stats.Num(), 1);
	// When a stat is named twice the later value wins; 5 and 7 are not added up to 12.
	EXPECT_EQ(Two->Stats.FindRef(ERuneStat::HP), 7);
	const FRuneInfoRow* Three = RowOf<FRuneInfoRow>(Runes, 3);
	EXPECT_EQ(Three->Stats.Num(), 1);
	// "Max" is accepted because it is a name in the enum, while "Strength" is not and is dropped.
	EXPECT_TRUE(Three->Stats.Contains(ERuneStat::Max));
	EXPECT_EQ(Three->Grade, 0);
	EXPECT_EQ(RowOf<FRuneInfoRow>(Runes, 4)->Stats.Num(), 0);
	// An unknown stat name is dropped without a word.
	EXPECT_FALSE(Report.HasProblems()) << (Report.Warnings.IsEmpty() ? FString() : Report.Warnings[0]).GetStd();

	UTreasuresInfoTable* Treasures = Import<UTreasuresInfoTable>(R"(
		{"nID": 50201, "Category": "TreasureNecklace", "Grade": 2, "Equip_Value01": 120, "Equip_Stat01": "HP_P", "Equip_Value02": 0,
		 "Possess_Value01": 3000000000, "Possess_Stat01": "HP_P", "szSpritePath": "/Game/t"},
		{"nID": 50202, "Category": "Necklace", "Equip_Value01": 1, "Equip_Stat01": "HP_P", "Equip_Value02": 2, "Equip_Stat02": "HP_P"}
	)", &Report);
	const FTreasureInfoRow* Necklace = RowOf<FTreasureInfoRow>(Treasures, 50201);
	EXPECT_EQ(Necklace->Type, EEquipType::TreasureNecklace);
	EXPECT_EQ(Necklace->EquipStats.FindRef(ERuneStat::HP_P), 120);
	// Treasure stats are capped at the largest int32, as weapon stats are.
	EXPECT_EQ(Necklace->PossessStats.FindRef(ERuneStat::HP_P), 2147483647);
	const FTreasureInfoRow* Unkinded = RowOf<FTreasureInfoRow>(Treasures, 50202);
	// The category has to be the full name: "Necklace" does not match TreasureNecklace, and the
	// row stays with type None.
	EXPECT_EQ(Unkinded->Type, EEquipType::None);
	EXPECT_EQ(Unkinded->Grade, 0);
	EXPECT_EQ(Unkinded->EquipStats.FindRef(ERuneStat::HP_P), 2);
	// Comparing the two addresses shows that the getter hands out the table's own container and
	// not a fresh copy.
	EXPECT_EQ(&Treasures->GetTreasureInfos(), &Treasures->GetTreasureInfos());

	UArtifactsInfoTable* Artifacts = Import<UArtifactsInfoTable>(R"(
		{"nID": 45001, "Enable": 0, "nMaxLevel": 0, "nValue01": 15, "szType01": "CriticalChance_P", "nValue02": 0},
		{"nID": 45002, "nValue01": 15, "szType01": "AttackPower"}
	)");
	const FArtifactInfoRow* Hidden = RowOf<FArtifactInfoRow>(Artifacts, 45001);
	// Unlike a recipe, an artifact with Enable 0 is still loaded. Code that reads this table has
	// to look at Enable itself.
	ASSERT_NE(Hidden, nullptr);
	EXPECT_EQ(Hidden->Enable, 0);
	EXPECT_EQ(Hidden->Stats.FindRef(EArtifactStat::CriticalChance_P), 15);
	const FArtifactInfoRow* NoEnable = RowOf<FArtifactInfoRow>(Artifacts, 45002);
	// A missing Enable column reads as 0, the same as one that is written as 0.
	EXPECT_EQ(NoEnable->Enable, 0);
	// AttackPower is a rune stat but not an artifact stat, so the pair is dropped.
	EXPECT_EQ(NoEnable->Stats.Num(), 0);
}

TEST_F(FItemTablesTest, BootiesKeepEveryDigitOfTheirNeedCount)
{
	FTableImportReport Report;
	// The counts are JSON strings, since a number would lose digits on its way through a double.
	// Row 60003 has no check of its own value; it takes part in the report check at the end.
	UBootiesTable* Table = Import<UBootiesTable>(R"(
		{"nID": 60001, "szStat": "MagicPower_P", "nNeedCount": "1234567890123456789012345"},
		{"nID": 60002, "szStat": "MagicPower", "nNeedCount": "1.5E3"},
		{"nID": 60003, "szStat": "AttackPower_P", "nNeedCount": "-5"},
		{"nID": 60004, "szStat": "AttackPower_P"}
	)", &Report);
	ASSERT_NE(Table, nullptr);
	const FBootyInfoRow* Big = RowOf<FBootyInfoRow>(Table, 60001);
	EXPECT_EQ(Big->Stat, EBootyStat::MagicPower_P);
	// Twenty-five digits are beyond any 64-bit integer, so the comparison is made in FBigInteger.
	EXPECT_EQ(Big->NeedCount, FBigInteger("1234567890123456789012345"));
	const FBootyInfoRow* Named = RowOf<FBootyInfoRow>(Table, 60002);
	// The name has to match in full: without its "_P", MagicPower is not a booty stat.
	EXPECT_EQ(Named->Stat, EBootyStat::None);
	// Exponent notation is understood: 1.5E3 is 1.5 times 1000, stored as 1500.
	EXPECT_EQ(Named->NeedCount, FBigInteger("1500"));
	// A row without a count is kept with a count of zero.
	EXPECT_TRUE(RowOf<FBootyInfoRow>(Table, 60004)->NeedCount.isZero());
	EXPECT_FALSE(Report.HasProblems()) << "the booties table reports nothing";
}
