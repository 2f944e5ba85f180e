// The content tables: advancement opponents and levels, test opponents, the gold ladder, world boss
// phases and ranking rewards, and treasure stages.
#include "Support/TableTestFixture.h"

#include <string>

#include "Ashenwarden/Table/AdvancementPlayersTable.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/RankingWorldBossTable.h"
#include "Ashenwarden/Table/TestOpponentPlayersTable.h"
#include "Ashenwarden/Table/TreasureStagesTable.h"
#include "Ashenwarden/Table/WorldBossStageInfosTable.h"
#include "Ashenwarden/Table/Data_RankingReward.h"

namespace
{
	// Imports small JSON tables and compares the finished rows with values worked out by hand.
	// Import runs a table class over the row text and returns the table, and some tests pass a
	// report to see what was complained about. The cases centre on what happens after the columns
	// are read: ladders that grow from a base row, running sums, rows that share a key, and names
	// resolved through the characters table. RowsOf supplies long runs of rows, and Big the
	// expected numbers too large for an integer type.
	class FContentTablesTest : public FTableTestBase
	{
	};

	FBigInteger Big(const char* Text)
	{
		return FBigInteger(Text);
	}

	// Rows with the ids First..Last ({"nID": n, <Extra of n>}).
	template <typename F>
	std::string RowsOf(int32 First, int32 Last, F Extra)
	{
		// Starts empty and stays empty when First is greater than Last, so no stray comma appears.
		// The result has no enclosing brackets, like the row text written by hand in the other
		// tests.
		std::string Out;
		for (int32 ID = First; ID <= Last; ++ID)
		{
			// Appended piece by piece: GCC's -Wrestrict misreads a prepend to a temporary string.
			Out += Out.empty() ? "{\"nID\": " : ",{\"nID\": ";
			Out += std::to_string(ID);
			// Extra must begin its text with a comma, because the nID column has just been written
			// in front of it.
			Out += Extra(ID);
			Out += "}";
		}
		return Out;
	}
}

// Fixes the growth of a single step apart from any import. From the base, level 100 gains 30,
// health 1000 is multiplied by 1.9, attack power 1000 by 1.18, accuracy 100 by 1.01 and dodge 100
// by 1.02. The name is carried over unchanged.
TEST_F(FContentTablesTest, AdvancementOpponentStepGrowsAsStated)
{
	FAdvancementPlayerRow Base;
	Base.ID = 9;
	Base.Level = 100;
	Base.HP = 1000;
	Base.AttackPower = 1000;
	Base.MagicPower = 5;
	Base.MP = 100;
	Base.Accuracy = 100;
	Base.Dodge = 100;
	Base.PlayerName = TEXT("Knight");
	const FAdvancementPlayerRow Next = UAdvancementPlayersTable::MakeNextStep(Base);
	EXPECT_EQ(Next.ID, 10);
	EXPECT_EQ(Next.Level, 130);
	EXPECT_EQ(Next.HP, Big("1900"));
	EXPECT_EQ(Next.AttackPower, Big("1180"));
	// Magic power does not grow from its own value: the base has 5, yet the step gets 1180, the
	// same as the grown attack power.
	EXPECT_EQ(Next.MagicPower, Big("1180"));
	EXPECT_EQ(Next.MP, 655);
	// Mana regeneration is one hundredth of the new mana, 6.55 here, not of the base's 100. The
	// product is formed in double and then narrowed, so the expected value takes the same route to
	// match exactly.
	EXPECT_EQ(Next.MP_Regen, float(655 * 0.01));
	EXPECT_EQ(Next.Accuracy, 101);
	EXPECT_EQ(Next.Dodge, 102);
	EXPECT_EQ(Next.PlayerName, Base.PlayerName);

	struct FCase
	{
		const char* HP;
		int64 Accuracy;
		int64 Dodge;
		const char* ExpectedHP;
		int64 ExpectedAccuracy;
		int64 ExpectedDodge;
	};
	// Fractions are dropped: health 5 * 1.9 = 9.5 gives 9, and accuracy 50 * 1.01 = 50.5 stays at
	// 50, while dodge 50 * 1.02 reaches 51. Zero stays zero. The 30-digit health must come out
	// exact to the last digit, which floating point could not deliver, and accuracy and dodge
	// already at INT64_MAX stay there instead of wrapping round.
	for (const FCase& Case : {FCase{"5", 50, 50, "9", 50, 51}, FCase{"0", 0, 0, "0", 0, 0},
			 FCase{"123456789012345678901234567890", INT64_MAX, INT64_MAX, "234567899123456789912345678991", INT64_MAX, INT64_MAX}})
	{
		FAdvancementPlayerRow Row;
		Row.HP = Big(Case.HP);
		Row.Accuracy = Case.Accuracy;
		Row.Dodge = Case.Dodge;
		const FAdvancementPlayerRow Grown = UAdvancementPlayersTable::MakeNextStep(Row);
		EXPECT_EQ(Grown.HP, Big(Case.ExpectedHP)) << Case.HP;
		EXPECT_EQ(Grown.Accuracy, Case.ExpectedAccuracy) << Case.HP;
		EXPECT_EQ(Grown.Dodge, Case.ExpectedDodge) << Case.HP;
	}

	FAdvancementPlayerRow Top;
	// Only 10 below the limit, so adding 30 would overflow. Level and mana must both stop at
	// INT64_MAX.
	Top.Level = INT64_MAX - 10;
	Top.MP = INT64_MAX - 100;
	const FAdvancementPlayerRow Capped = UAdvancementPlayersTable::MakeNextStep(Top);
	EXPECT_EQ(Capped.Level, INT64_MAX);
	EXPECT_EQ(Capped.MP, INT64_MAX);
}

// The base of the growth is the row whose id equals the row count less one, not the largest id.
// The four imports below show what follows when the ids start at 0, start at 1, reach 1500
// already, or leave that id without a row.
TEST_F(FContentTablesTest, AdvancementOpponentsGrowFromTheRowUnderTheCountLessOneToStep1500)
{
	// The level is ten times the id and the name carries the id, so a grown row reveals which
	// authored row it came from.
	const auto Columns = [](int32 ID) {
		return ", \"PlayerName\": \"P" + std::to_string(ID) + "\", \"Level\": " + std::to_string(10 * ID) +
			", \"HP\": \"1E3\", \"AttackPower\": \"100\", \"MP\": \"10\", \"SkillID01\": 11, \"SkillLevel01\": 3, \"SkillAwakeLevel01\": 1" +
			", \"SkillID03\": 0, \"SkillLevel03\": 9, \"SkillID04\": 1001, \"SkillLevel04\": 2, \"SkillAwakeLevel04\": 4";
	};
	UAdvancementPlayersTable* FromZero = Import<UAdvancementPlayersTable>(RowsOf(0, 9, Columns));
	ASSERT_NE(FromZero, nullptr);
	// Ten authored rows, 0 to 9, plus the grown steps 10 to 1500, which are 1491 more.
	EXPECT_EQ(FromZero->GetTables().Num(), 1501);
	const FAdvancementPlayerRow* Last = FromZero->FindRow(1500);
	ASSERT_NE(Last, nullptr);
	// Row 9 has level 90, and 1491 steps of 30 add 44,730, which gives 44,820.
	EXPECT_EQ(Last->Level, 90 + 30 * 1491);
	EXPECT_EQ(Last->PlayerName, FString(TEXT("P9")));
	EXPECT_EQ(FromZero->FindRow(1501), nullptr);
	// Skills: nine entries, the empty third slot kept, Count never set.
	const FAdvancementPlayerRow* Nine = FromZero->FindRow(9);
	ASSERT_EQ(Nine->Skills.Num(), 9);
	EXPECT_EQ(Nine->Skills[0], (FSkillInfoRow{11, 3, 1, 0}));
	// The third slot has id 0 but a level of 9 in the data. An id of 0 empties the whole slot, so
	// the level is discarded too.
	EXPECT_EQ(Nine->Skills[2], FSkillInfoRow());
	EXPECT_EQ(Nine->Skills[3], (FSkillInfoRow{1001, 2, 4, 0}));
	// The rows have no damage columns, so 0.8 and 1.2 are what each opponent gets without them.
	EXPECT_EQ(Nine->MinDamage, 0.8f);
	EXPECT_EQ(Nine->MaxDamage, 1.2f);
	EXPECT_EQ(Last->Skills, Nine->Skills);

	// Steps authored from 1 to 10: the base is the row under 9, and step 10 is grown over.
	UAdvancementPlayersTable* FromOne = Import<UAdvancementPlayersTable>(RowsOf(1, 10, Columns));
	ASSERT_NE(FromOne, nullptr);
	EXPECT_EQ(FromOne->FindRow(10)->PlayerName, FString(TEXT("P9")));
	// Proof that step 10 was replaced: the authored row had level 100, the one grown from row 9
	// has 90 + 30 = 120.
	EXPECT_EQ(FromOne->FindRow(10)->Level, 90 + 30);
	EXPECT_EQ(FromOne->FindRow(1500)->Level, 90 + 30 * 1491);
	// Ids 1 to 1500 without a row 0, hence one row fewer than in the import from zero.
	EXPECT_EQ(FromOne->GetTables().Num(), 1500);

	// A base at 1500 never meets step 1500 again: it grows its 10,000 steps.
	UAdvancementPlayersTable* Past = Import<UAdvancementPlayersTable>(RowsOf(0, 1500, Columns));
	ASSERT_NE(Past, nullptr);
	// The rows 0 to 1500 are 1501, and growth then runs on to its limit of 10,000 steps, so the
	// last id is 1500 + 10,000 = 11,500.
	EXPECT_EQ(Past->GetTables().Num(), 1501 + 10000);
	EXPECT_EQ(Past->FindRow(1500)->PlayerName, FString(TEXT("P1500")));
	ASSERT_NE(Past->FindRow(11500), nullptr);
	EXPECT_EQ(Past->FindRow(11500)->Level, 15000 + 30 * 10000);
	EXPECT_EQ(Past->FindRow(11501), nullptr);

	// No row under the count less one: nothing to grow from.
	EXPECT_EQ(Import<UAdvancementPlayersTable>(RowsOf(5, 6, Columns))->GetTables().Num(), 2);
	// An import without rows still returns a table, and its lookups answer null.
	EXPECT_EQ(Import<UAdvancementPlayersTable>("")->Find(1), nullptr);
}

// Feeds one and the same row to both tables and compares them through their common base type, so
// that a column read differently in one of them shows up.
TEST_F(FContentTablesTest, BothOpponentTablesReadTheProfileColumnsAlike)
{
	// The fractions are exact in binary, such as 1.25 and 0.125, so the float comparisons below
	// need no tolerance. The health, 12E20, is beyond the range of a 64-bit integer.
	const std::string Columns = "\"nID\": 1500, \"PlayerName\": \"Rival\", \"Level\": 77, \"StageID\": 3105, \"WeaponID\": 1011, "
		"\"ArmorID\": 7003, \"PetID\": 4, \"SoulID01\": 301, \"SoulID02\": 302, \"SoulID03\": 303, \"SoulID04\": 304, "
		"\"HP\": \"12E20\", \"MP\": 900, \"HP_Regen\": 2.5, \"MP_Regen\": 1.25, \"AttackPower\": \"7E15\", "
		"\"MagicPower\": \"3E15\", \"AttackSpeed\": 1.5, \"CriticalChance\": 0.25, \"CriticalDamage\": 1.75, "
		"\"FatalChance\": 0.125, \"FatalDamage\": 2.5, \"Accuracy\": 640, \"Dodge\": 320, \"Armor\": 9, "
		"\"SkillID01\": 11, \"SkillLevel01\": 4, \"SkillAwakeLevel01\": 2";
	// Growth cannot touch this row: with one row the base would be id 0, which does not exist, so
	// step 1500 is the authored one.
	const FAdvancementPlayerRow* Step = Import<UAdvancementPlayersTable>("{" + Columns + "}")->FindRow(1500);
	UTestOpponentPlayersTable* Ladder = Import<UTestOpponentPlayersTable>("{" + Columns + "}");
	ASSERT_NE(Step, nullptr);
	ASSERT_NE(Ladder, nullptr);
	// The lone row has rank 1 on the ladder although its nID is 1500, because rank comes from the
	// position among the rows.
	const FTestOpponentPlayerRow* Rival = Ladder->FindNearRank(1);
	ASSERT_NE(Rival, nullptr);
	for (const FOpponentPlayerProfile* P : {static_cast<const FOpponentPlayerProfile*>(Step), static_cast<const FOpponentPlayerProfile*>(Rival)})
	{
		EXPECT_EQ(P->PlayerName, FString(TEXT("Rival")));
		EXPECT_EQ(P->Level, 77);
		EXPECT_EQ((TArray<int32>{P->WeaponID, P->ArmorID, P->PetID, P->SoulID01, P->SoulID02, P->SoulID03, P->SoulID04}),
			(TArray<int32>{1011, 7003, 4, 301, 302, 303, 304}));
		EXPECT_EQ(P->HP, Big("1200000000000000000000"));
		EXPECT_EQ(P->MP, 900);
		EXPECT_EQ(P->MP_Regen, 1.25f);
		EXPECT_EQ(P->AttackPower, Big("7000000000000000"));
		EXPECT_EQ(P->MagicPower, Big("3000000000000000"));
		EXPECT_EQ((TArray<float>{P->AttackSpeed, P->CriticalChance, P->CriticalDamage, P->FatalChance, P->FatalDamage}),
			(TArray<float>{1.5f, 0.25f, 1.75f, 0.125f, 2.5f}));
		EXPECT_EQ(P->Accuracy, 640);
		EXPECT_EQ(P->Dodge, 320);
		// The data says 9, but neither table takes the armor column over, so the field keeps 0.
		EXPECT_EQ(P->Armor, 0);
		ASSERT_EQ(P->Skills.Num(), 9);
	}
	// Where the tables differ: the stage, the health regeneration's type and the skill count.
	EXPECT_EQ(Step->StageID, 3105);
	EXPECT_EQ(Rival->StageID, 0);
	// The advancement table holds this value as a whole number, so 2.5 is cut to 2, while the
	// opponent ladder keeps the fraction.
	EXPECT_EQ(Step->HP_Regen, 2);
	EXPECT_EQ(Rival->HP_Regen, 2.5f);
	EXPECT_EQ(Step->Skills[0], (FSkillInfoRow{11, 4, 2, 0}));
	// The last field is the skill count: the ladder sets it to 1 for a filled slot, the
	// advancement table leaves it at 0.
	EXPECT_EQ(Rival->Skills[0], (FSkillInfoRow{11, 4, 2, 1}));
}

// After the authored levels, each group of ten added levels moves one chapter on and opens at its
// stages 5, 10 and so on up to 50. Value rises by one per level.
TEST_F(FContentTablesTest, AdvancementLevelsAddTenPerChapter)
{
	const auto Columns = [](int32 ID) {
		// Level 9, the base of the growth, opens at 1250, which puts the base chapter at 12.
		const int32 Stage = ID == 9 ? 1250 : 1200 + ID;
		return ", \"Name\": \"L" + std::to_string(ID) + "\", \"nOpenLevel\": 1, \"OpenStage\": " + std::to_string(Stage) +
			", \"Value\": " + std::to_string(ID + 1) + ", \"szSpritePath\": \"/Game/S" + std::to_string(ID) + ".S\", \"RewardItems\": \"5001#100#5002#3\"";
	};
	UAdvancementsInfoTable* Table = Import<UAdvancementsInfoTable>(RowsOf(0, 9, Columns));
	ASSERT_NE(Table, nullptr);
	EXPECT_EQ(Table->GetTables().Num(), 1501);
	struct FCase
	{
		int32 Level;
		int32 OpenStage;
		int32 Value;
	};
	// Level 1500 is the 1491st added level: pass 150 (chapter 12 + 150), step 5.
	for (const FCase& Case : {FCase{10, 1305, 11}, FCase{19, 1350, 20}, FCase{20, 1405, 21}, FCase{1500, (12 + 150) * 100 + 5, 1501}})
	{
		// Level 10 is the first added one: chapter 13, stage 5, so 1305. Level 19 is the tenth and
		// closes the chapter at 1350, and level 20 starts the next at 1405. Level 1500 comes to
		// 16,205.
		const FAdvancementInfoRow* Row = Table->FindRow(Case.Level);
		ASSERT_NE(Row, nullptr) << Case.Level;
		EXPECT_EQ(Row->OpenStage, Case.OpenStage) << Case.Level;
		EXPECT_EQ(Row->Value, Case.Value) << Case.Level;
		// An added level's OpenLevel equals its Value. The authored nOpenLevel of 1 is not carried
		// on.
		EXPECT_EQ(Row->OpenLevel, Case.Value) << Case.Level;
		EXPECT_TRUE(Row->Name.IsEmpty()) << Case.Level;
		EXPECT_TRUE(Row->RewardItems.IsEmpty()) << Case.Level;
		// Of the base's display data only the sprite is inherited; name and rewards stay empty on
		// added levels, as the two checks above show.
		EXPECT_EQ(Row->Sprite, FString(TEXT("/Game/S9.S"))) << Case.Level;
	}
	EXPECT_EQ(Table->FindRow(1501), nullptr);
	const FAdvancementInfoRow* Nine = Table->FindRow(9);
	ASSERT_EQ(Nine->RewardItems.Num(), 2);
	// The reward text is read as pairs of item id and count, so 5001#100#5002#3 makes two items
	// and the second is three of 5002.
	EXPECT_EQ(Nine->RewardItems[1].ItemID, 5002);
	EXPECT_EQ(Nine->RewardItems[1].ItemCount, 3);

	// Authored from 1: the last authored level keeps its name and rewards.
	UAdvancementsInfoTable* FromOne = Import<UAdvancementsInfoTable>(RowsOf(1, 10, Columns));
	// Differs from the opponents' table, where step 10 is grown over in the same layout: here the
	// growth starts after the largest id, so level 10 survives and level 11 is the first added.
	EXPECT_EQ(FromOne->FindRow(10)->Name, FString(TEXT("L10")));
	EXPECT_EQ(FromOne->FindRow(10)->RewardItems.Num(), 2);
	EXPECT_EQ(FromOne->FindRow(11)->OpenStage, 1305);

	// The base chapter is the base's stage / 100; an odd reward list gives none.
	struct FSeed
	{
		int32 OpenStage;
		int32 FirstAdded;
	};
	// Integer division ignores the stage within the chapter: 1299 / 100 = 12 leads to 1305, and 40
	// / 100 = 0 leads to 105.
	for (const FSeed& Seed : {FSeed{1299, 1305}, FSeed{40, 105}})
	{
		UAdvancementsInfoTable* One = Import<UAdvancementsInfoTable>(
			"{\"nID\": 3, \"OpenStage\": " + std::to_string(Seed.OpenStage) + ", \"Value\": 4, \"RewardItems\": \"5001#100#5002\"}");
		EXPECT_EQ(One->FindRow(4)->OpenStage, Seed.FirstAdded) << Seed.OpenStage;
		EXPECT_EQ(One->FindRow(4)->Value, 5);
		EXPECT_TRUE(One->FindRow(3)->RewardItems.IsEmpty());
	}
	// Ids with gaps (no row under the row count - 1): the levels still grow from the largest id.
	UAdvancementsInfoTable* Gaps = Import<UAdvancementsInfoTable>(R"({"nID": 0, "OpenStage": 0}, {"nID": 5, "OpenStage": 150, "Value": 6}, {"nID": 20, "OpenStage": 410, "Value": 21, "Name": "Top"})");
	EXPECT_EQ(Gaps->FindRow(20)->Name, FString(TEXT("Top")));
	ASSERT_NE(Gaps->FindRow(21), nullptr);
	// Level 20 opens at 410, chapter 4, so level 21 opens at stage 5 of chapter 5.
	EXPECT_EQ(Gaps->FindRow(21)->OpenStage, 505);
	EXPECT_EQ(Gaps->FindRow(21)->Value, 22);
	// Levels 21 to 1500 are 1480 additions to the three authored rows. The gaps between 0, 5 and
	// 20 are not filled.
	EXPECT_EQ(Gaps->GetTables().Num(), 3 + 1480);
	// The largest id is already the final level, so nothing is added.
	EXPECT_EQ(Import<UAdvancementsInfoTable>("{\"nID\": 1500}")->GetTables().Num(), 1);
	EXPECT_EQ(Import<UAdvancementsInfoTable>("")->Find(1), nullptr);
}

// Rank is the row count less the row's position: of five rows the first gets 5 and the last gets
// 1. The file therefore lists opponents from the weakest rank up.
TEST_F(FContentTablesTest, TestOpponentsAreRankedFromTheBottom)
{
	UTestOpponentPlayersTable* Table = Import<UTestOpponentPlayersTable>(RowsOf(11, 15, [](int32 ID) {
		return ", \"PlayerName\": \"O" + std::to_string(ID) + "\", \"Level\": 42.7, \"MP\": \"1.5E3\", \"HP\": \"2E4\", \"StageID\": 7, \"Armor\": 9" +
			", \"SkillID01\": 11, \"SkillLevel01\": 4, \"SkillAwakeLevel01\": 2, \"SkillID02\": 0, \"SkillLevel02\": 5, \"SkillID03\": 501, \"SkillLevel03\": 6, \"SkillAwakeLevel03\": 1";
	}));
	ASSERT_NE(Table, nullptr);
	const FTestOpponentPlayerRow* Bottom = Table->GetRankMap().Find(5);
	ASSERT_NE(Bottom, nullptr);
	EXPECT_EQ(Bottom->PlayerName, FString(TEXT("O11")));
	// The import overwrites the row's ID with its rank. FindRow still goes by the authored id, so
	// FindRow(11) returns a row whose ID reads 5.
	EXPECT_EQ(Bottom->ID, 5);
	EXPECT_EQ(Table->FindRow(11)->ID, 5);
	EXPECT_EQ(Table->FindRow(15)->ID, 1);
	// Whole-number columns drop the fraction, 42.7 to 42, and also accept text with an exponent,
	// as the mana 1.5E3 shows.
	EXPECT_EQ(Bottom->Level, 42);
	EXPECT_EQ(Bottom->MP, 1500);
	EXPECT_EQ(Bottom->HP, Big("20000"));
	EXPECT_EQ(Bottom->StageID, 0);
	EXPECT_EQ(Bottom->Armor, 0);
	ASSERT_EQ(Bottom->Skills.Num(), 9);
	EXPECT_EQ(Bottom->Skills[0], (FSkillInfoRow{11, 4, 2, 1}));
	// The slot has a level of 5 but the id 0, so it becomes an empty entry. It keeps its place,
	// and skill 501 stays in the third slot.
	EXPECT_EQ(Bottom->Skills[1], FSkillInfoRow());
	EXPECT_EQ(Bottom->Skills[2], (FSkillInfoRow{501, 6, 1, 1}));

	struct FCase
	{
		int32 Rank;
		int32 Expected;
	};
	// A rank the ladder lacks meets rank 4 (the row count less one), so a new player starts one above
	// the bottom.
	for (const FCase& Case : {FCase{3, 3}, FCase{1, 1}, FCase{5, 5}, FCase{100000000, 4}, FCase{0, 4}, FCase{-4, 4}})
	{
		// Zero, negative and far too large ranks take the same fallback, so a caller need not
		// check the range beforehand.
		const FTestOpponentPlayerRow* Row = Table->FindNearRank(Case.Rank);
		ASSERT_NE(Row, nullptr) << Case.Rank;
		EXPECT_EQ(Row->ID, Case.Expected) << Case.Rank;
	}
	// A one-row ladder answers rank 1 only; an empty one answers nothing.
	UTestOpponentPlayersTable* One = Import<UTestOpponentPlayersTable>("{\"nID\": 7, \"PlayerName\": \"Solo\"}");
	ASSERT_NE(One->FindNearRank(1), nullptr);
	EXPECT_EQ(One->FindNearRank(1)->PlayerName, FString(TEXT("Solo")));
	// With one row the fallback is rank 1 - 1 = 0, which no row has, so a caller must be ready for
	// null even though the ladder is not empty.
	for (const int32 Rank : {100000000, 0, 2})
	{
		EXPECT_EQ(One->FindNearRank(Rank), nullptr) << Rank;
	}
	EXPECT_EQ(Import<UTestOpponentPlayersTable>("")->FindNearRank(1), nullptr);
}

// Authored rows get running sums in file order: AccHp includes the row's own threshold and
// PrevAccHp stops short of it. The added ranks are filled in up to 5000 without sums.
TEST_F(FContentTablesTest, GoldLadderSumsThresholdsAndGrowsTo5000)
{
	UGoldStageInfosTable* Table = Import<UGoldStageInfosTable>(R"(
		{"nID": 1, "szRank": "A", "szTargetHp": "100", "szRewardGold": "5"},
		{"nID": 2, "szRank": "B", "szTargetHp": "200", "szRewardGold": "2.5E4"},
		{"nID": 10, "szRank": "C", "szTargetHp": "1000", "szRewardGold": "9"},
		{"nID": 7.9, "szRank": "D", "szTargetHp": "1"})");
	ASSERT_NE(Table, nullptr);
	const FGoldStageInfoRow* One = Table->FindRow(1);
	const FGoldStageInfoRow* Two = Table->FindRow(2);
	ASSERT_TRUE(One && Two);
	EXPECT_EQ(One->PrevAccHp, Big("0"));
	EXPECT_EQ(One->AccHp, Big("100"));
	EXPECT_EQ(Two->PrevAccHp, Big("100"));
	EXPECT_EQ(Two->AccHp, Big("300"));
	EXPECT_EQ(Two->RewardGold, Big("25000"));
	// An nID of 7.9 is cut to 7.
	ASSERT_NE(Table->FindRow(7), nullptr);

	// Ranks grow from the largest authored rank (10), which keeps its label and reward.
	EXPECT_EQ(Table->FindRow(10)->szRank, FString(TEXT("C")));
	EXPECT_EQ(Table->FindRow(10)->RewardGold, Big("9"));
	const FGoldStageInfoRow* Eleven = Table->FindRow(11);
	const FGoldStageInfoRow* Twelve = Table->FindRow(12);
	ASSERT_TRUE(Eleven && Twelve);
	// Each threshold is the previous one times 1.05 with the fraction dropped: 1000, 1050, then
	// 1102.5 cut to 1102. The gold is the new threshold times 1000 and has nothing to do with the
	// base's reward of 9.
	EXPECT_EQ(Eleven->TargetHp, Big("1050"));
	EXPECT_EQ(Eleven->RewardGold, Big("1050000"));
	EXPECT_EQ(Twelve->TargetHp, Big("1102"));
	EXPECT_EQ(Twelve->RewardGold, Big("1102000"));
	EXPECT_TRUE(Eleven->szRank.IsEmpty());
	// The added ranks carry no running sums.
	EXPECT_EQ(Eleven->PrevAccHp, Big("0"));
	EXPECT_EQ(Eleven->AccHp, Big("0"));
	EXPECT_EQ(Twelve->PrevAccHp, Big("0"));
	EXPECT_EQ(Twelve->AccHp, Big("0"));
	ASSERT_NE(Table->FindRow(5000), nullptr);
	EXPECT_EQ(Table->FindRow(5001), nullptr);
	// Ranks 11 to 5000 are 4990 additions. Ranks 3 to 6, 8 and 9 stay absent.
	EXPECT_EQ(Table->GetTables().Num(), 4 + 4990);
	// The list follows the table order: authored rows first, then the added ranks.
	const TArray<const FGoldStageInfoRow*>& List = Table->GetTableList();
	ASSERT_EQ(List.Num(), Table->GetTables().Num());
	EXPECT_EQ(List[2]->ID, 10);
	// Rank 7 comes after rank 10, as in the file, so code that walks this list cannot assume
	// ascending ranks.
	EXPECT_EQ(List[3]->ID, 7);
	EXPECT_EQ(List[4]->ID, 11);
	EXPECT_EQ(List.Last()->ID, 5000);
	EXPECT_EQ(List.Last()->AccHp, Big("0"));

	// A duplicate id keeps one row at the first place; the running sum holds both thresholds.
	// Nothing is reported for it.
	FTableImportReport DupReport;
	// The row with id 5000 already ends the ladder, which keeps growth out of the count of three
	// rows.
	UGoldStageInfosTable* Dup = Import<UGoldStageInfosTable>(R"(
		{"nID": 1, "szTargetHp": "100"}, {"nID": 2, "szTargetHp": "200"}, {"nID": 1, "szTargetHp": "50"}, {"nID": 5000, "szTargetHp": "10"})",
		&DupReport);
	EXPECT_FALSE(DupReport.HasProblems());
	EXPECT_EQ(Dup->GetTables().Num(), 3);
	EXPECT_EQ(Dup->GetTableList()[0]->TargetHp, Big("50"));
	// The sum runs over every row read: 100 + 200 + 50 = 350 at the repeated id, and 10 more make
	// 360 at rank 5000. The replaced threshold of 100 is still in it.
	EXPECT_EQ(Dup->FindRow(1)->AccHp, Big("350"));
	EXPECT_EQ(Dup->FindRow(5000)->AccHp, Big("360"));
	EXPECT_EQ(Import<UGoldStageInfosTable>("")->Find(1), nullptr);
}

TEST_F(FContentTablesTest, WorldBossPhasesSumHealthAndReadRewards)
{
	FTableImportReport Report;
	// The rows carry one irregularity each: a doubled separator and a number beyond 32 bits, an
	// odd reward list, and a repeated id.
	UWorldBossStageInfosTable* Table = Import<UWorldBossStageInfosTable>(R"(
		{"nID": 1, "szActiveSkillIDs": "11##12", "HP": "1000", "Armor": 3000000000, "nDodge": 12.7, "szReward_ClearItems": "5001#100#5002#3"},
		{"nID": 2, "HP": "5000", "szReward_ClearItems": "5001#100#5002"},
		{"nID": 3, "HP": "1.2E10", "fCriticalPower": 1.5, "AttackDamage": "2E3"},
		{"nID": 3, "HP": "1.2E10", "fCriticalPower": 1.5, "AttackDamage": "2E3"})", &Report);
	ASSERT_NE(Table, nullptr);
	// Nothing is reported: not the odd reward list, the missing columns nor the repeated id.
	EXPECT_FALSE(Report.HasProblems()) << *FString::Join(Report.Warnings, TEXT("\n"));
	const FWorldBossStageInfoRow* One = Table->FindRow(1);
	ASSERT_NE(One, nullptr);
	// The empty piece between the two separators is skipped instead of becoming a skill with id 0.
	EXPECT_EQ(One->ActiveSkillIDs, (TArray<int32>{11, 12}));
	// 3,000,000,000 does not fit a 32-bit integer and is held at its maximum.
	EXPECT_EQ(One->Armor, 2147483647);
	EXPECT_EQ(One->Dodge, 12);
	ASSERT_EQ(One->RewardItems.Num(), 2);
	EXPECT_EQ(One->RewardItems[0], (FInventoryItemInfo{5001, 100}));
	EXPECT_EQ(One->RewardItems[1], (FInventoryItemInfo{5002, 3}));
	EXPECT_EQ(One->PrevAccHp, Big("0"));
	EXPECT_EQ(One->AccHp, Big("1000"));
	const FWorldBossStageInfoRow* Two = Table->FindRow(2);
	// A phase begins where the one before it ended: phase 2 covers the health from 1000 to 6000.
	EXPECT_EQ(Two->PrevAccHp, Big("1000"));
	EXPECT_EQ(Two->AccHp, Big("6000"));
	// With three parts the last id has no count, and the whole list is dropped, including the
	// complete pair 5001#100.
	EXPECT_TRUE(Two->RewardItems.IsEmpty());
	// Goes through the base class's Find, whose result has to be cast back to the row type. The
	// typed and the untyped lookup must both work, and both give null for a missing id further
	// down.
	const FWorldBossStageInfoRow* Three = static_cast<const FWorldBossStageInfoRow*>(static_cast<const UQVTableBase*>(Table)->Find(3));
	ASSERT_NE(Three, nullptr);
	EXPECT_EQ(Three->HP, Big("12000000000"));
	EXPECT_EQ(Three->AttackDamage, Big("2000"));
	EXPECT_EQ(Table->GetTableList().Num(), 3);
	EXPECT_EQ(Table->Find(4), nullptr);
	EXPECT_EQ(static_cast<const UQVTableBase*>(Table)->Find(4), nullptr);
}

TEST_F(FContentTablesTest, WorldBossRankingTiersAreKeyedByRank)
{
	FTableImportReport Report;
	URankingWorldBossTable* Table = Import<URankingWorldBossTable>(R"(
		{"nID": 1, "Rank": 1, "Name": "Tier1", "Level": 9, "RankingCut": 1, "RewardItems": "3001#50#3002#7", "SpritePath": "/Game/T1.T1"},
		{"nID": 2, "Rank": 2, "Name": "Tier2", "Level": 8, "RankingCut": 10, "RewardItems": "3001"},
		{"nID": 9, "Rank": 2, "Name": "Tier2b", "Level": 7, "RankingCut": 20, "RewardItems": "3001#60"})", &Report);
	ASSERT_NE(Table, nullptr);
	const FRankingRow* One = Table->FindRow(1);
	ASSERT_NE(One, nullptr);
	EXPECT_EQ(One->Kind, ERankKind::WEEKLY);
	EXPECT_EQ(One->RankType, ERankContent::WORLD_BOSS);
	EXPECT_EQ(One->RequiredScore, 0);
	// The text holds two pairs, but a tier takes just the first, 50 of item 3001. This differs
	// from the world boss phases, where each pair becomes an item.
	ASSERT_EQ(One->RewardItems.Num(), 1);
	EXPECT_EQ(One->RewardItems[0].ItemID, 3001);
	EXPECT_EQ(One->RewardItems[0].Count.GetCount(), 50);
	EXPECT_FALSE(One->RewardItems[0].Count.IsUnit());
	EXPECT_EQ(One->Sprite, FString(TEXT("/Game/T1.T1")));
	// Two rows of one Rank: one tier with the later values, two view records.
	EXPECT_EQ(Table->GetTableList().Num(), 2);
	// The later row wins: rank 2 now holds the row whose nID is 9.
	EXPECT_EQ(Table->FindRow(2)->nID, 9);
	EXPECT_EQ(Table->FindRow(2)->RewardItems.Num(), 1);
	// A view record is made for each row read and not for each tier, so three rows give three
	// records while the tier list has two entries. The third record therefore also shows rank 2.
	ASSERT_EQ(Table->GetDataRankingRewards().Num(), 3);
	EXPECT_EQ(Table->GetDataRankingRewards()[2]->Rank_, 2);
	EXPECT_EQ(Table->GetDataRankingRewards()[2]->RankContent_, ERankContent::WORLD_BOSS);
	const UData_RankingReward* Tier = Table->GetDataRankingRewards()[0];
	EXPECT_EQ(Tier->GetTextLevel().ToString(), FString("9"));
	EXPECT_EQ(Tier->GetPaperSprite().ToSoftObjectPath().ToString(), FString(TEXT("/Game/T1.T1")));
	ASSERT_EQ(Tier->GetRewardItems().Num(), 1);
	// Below level 1 the level reads as nothing.
	UData_RankingReward* Unranked = NewObject<UData_RankingReward>();
	// A null row is accepted: content and rank are set, and the level stays below 1, which leaves
	// its text empty.
	Unranked->SetRanking(ERankContent::WORLD_BOSS, 3, nullptr);
	EXPECT_EQ(Unranked->GetRankContent(), ERankContent::WORLD_BOSS);
	EXPECT_TRUE(Unranked->GetTextLevel().IsEmpty());
	// The test created this record itself, outside any table, and marks it for the garbage
	// collector when done.
	Unranked->MarkAsGarbage();
	// The tier's key is Rank: an nID that is no Rank finds nothing. Nothing is reported, neither the
	// mismatch, the short and long reward lists nor the repeated Rank.
	EXPECT_EQ(Table->FindRow(9), nullptr);
	EXPECT_FALSE(Report.HasProblems()) << *FString::Join(Report.Warnings, TEXT("\n"));
}

TEST_F(FContentTablesTest, TreasureStagesResolveMonsterNames)
{
	// The characters must be written before the stages are imported, because the import turns
	// monster names into character ids.
	WriteTable("characters", "CharactersTable", R"(
		{"nID": 201, "szName": "Goblin"}, {"nID": 202, "szName": "Slime"}, {"nID": 203, "szName": "Bat"}, {"nID": 901, "szName": "GoblinKing"})");
	UTreasureStagesTable* Table = Import<UTreasureStagesTable>(R"(
		{"nID": 0, "nTimeLimit": 90.7, "HuntCount": 30, "HP": "3E6", "AttackDamage": "500", "MagicDamage": "300", "Armor": 10, "nAccuracy": 100,
		 "fAttackSpeed": 1.2, "szReward_ClearItems": "6002#1000",
		 "szMonster01": "goblin", "nSpawnChance01": 50, "nSpawnCount01": 3, "nMonsterFactor01": 150,
		 "szMonster02": "SLIME", "nSpawnChance02": 30, "nSpawnCount02": 2, "nMonsterFactor02": 99.9,
		 "szMonster03": "Dragon", "nSpawnChance03": 10, "nSpawnCount03": 1, "nMonsterFactor03": 100,
		 "szMonster04": "Bat", "nSpawnChance04": 10, "nSpawnCount04": 1, "nMonsterFactor04": 100,
		 "szMonster05": "Goblin", "szBossName": "GoblinKing", "StageRank": 4, "AttackDamageString": "x"},
		{"nID": 1, "szBossName": "Nobody"})");
	ASSERT_NE(Table, nullptr);
	EXPECT_NE(Table->GetCharactersTable(), nullptr);
	const FTreasureStageInfoRow* Row = Table->FindRow(0);
	ASSERT_NE(Row, nullptr);
	// The time limit is a float field, yet 90.7 arrives as 90: the value is cut to a whole number
	// first.
	EXPECT_EQ(Row->TimeLimit, 90.0f);
	EXPECT_EQ(Row->HuntCount, 30.0f);
	EXPECT_EQ(Row->HP, Big("3000000"));
	// StageRank and AttackDamageString are present in the row but not taken over, so both fields
	// keep their defaults.
	EXPECT_EQ(Row->StageRank, 0);
	EXPECT_TRUE(Row->AttackDamageString.IsEmpty());
	EXPECT_TRUE(Row->Defeat_RewardItems.IsEmpty());
	ASSERT_EQ(Row->Clear_RewardItems.Num(), 1);
	// Five names lead to three monsters: Dragon matches no character and the fifth slot adds
	// nothing. The others move up without a gap, so Bat from slot 4 sits at index 2.
	ASSERT_EQ(Row->StageMonsters.Num(), 3);
	// Names match regardless of case: the data says goblin and SLIME, the characters Goblin and
	// Slime.
	EXPECT_EQ(Row->StageMonsters[0].MonsterID, 201);
	EXPECT_EQ(Row->StageMonsters[0].Factor, 1.5f);
	EXPECT_EQ(Row->StageMonsters[0].Count, 3);
	EXPECT_EQ(Row->StageMonsters[1].MonsterID, 202);
	// The factor is a percentage cut to a whole number before the division: 99.9 becomes 99 and
	// then 0.99, where 150 gives 1.5.
	EXPECT_EQ(Row->StageMonsters[1].Factor, 99.0f / 100.0f);
	EXPECT_EQ(Row->StageMonsters[2].MonsterID, 203);
	EXPECT_EQ(Row->BossMonster.MonsterID, 901);

	const FTreasureStageInfoRow* NoBoss = Table->FindRow(1);
	ASSERT_NE(NoBoss, nullptr);
	// Unlike an ordinary slot, an unknown boss is not dropped: it keeps its name with id 0, so
	// code has to test the id before it uses the boss. FName compares without regard to case,
	// hence the lower-case text.
	EXPECT_EQ(NoBoss->BossMonster.MonsterName, FName(TEXT("nobody")));
	EXPECT_EQ(NoBoss->BossMonster.MonsterID, 0);
	EXPECT_EQ(NoBoss->BossMonster.Chance, 1);
	EXPECT_EQ(NoBoss->BossMonster.Count, 1);
	EXPECT_EQ(NoBoss->BossMonster.Factor, 1.0f);
	EXPECT_EQ(Table->GetTableList().Num(), 2);
	EXPECT_EQ(Table->Find(2), nullptr);
}

// The same import with no characters table at all. The stage row is still created, its monster
// list is empty and the boss keeps id 0, and the import report stays silent about it.
TEST_F(FContentTablesTest, TreasureStagesWithoutCharactersSkipEverySlot)
{
	FTableImportReport Report;
	UTreasureStagesTable* Table = Import<UTreasureStagesTable>(R"({"nID": 0, "szMonster01": "Goblin", "szBossName": "GoblinKing"})", &Report);
	ASSERT_NE(Table, nullptr);
	EXPECT_EQ(Table->GetCharactersTable(), nullptr);
	EXPECT_TRUE(Table->FindRow(0)->StageMonsters.IsEmpty());
	EXPECT_EQ(Table->FindRow(0)->BossMonster.MonsterID, 0);
	EXPECT_FALSE(Report.HasProblems()) << "nothing is reported";
}
