// Grade colours from DT_StandardGrade and the stage titles from the game's string tables.
#include "Support/ContentFixture.h"

#include "Ashenwarden/Manager/QVGameLookups.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"

namespace
{
	// Adds nothing to the content fixture and only gives these tests their own suite name. Both
	// tests call static lookups directly and reach the tables through the base class.
	class FGameLookupsTest : public FGameContentTest
	{
	};
}

TEST_F(FGameLookupsTest, GradeColoursGoByTheirIndex)
{
	// The weapon, armour, glove, accessory and belt rows share bands of four grades, (Grade - 1) /
	// 4: 4 gives 0, 5 and 8 give 1, 17 gives 4 and 28 gives 6. Grade 29 would be band 7 and falls
	// back to 0. Souls have one index per grade, so 5 gives 4, while pets and wings stay at 0 even
	// at grade 20.
	const struct
	{
		int32 Grade;
		EItemCategory Category;
		int32 Index;
	} Cases[] = {
		{1, EItemCategory::WEAPON, 0}, {4, EItemCategory::ARMOR, 0}, {5, EItemCategory::WEAPON, 1}, {6, EItemCategory::WEAPON, 1},
		{8, EItemCategory::GLOVE, 1}, {9, EItemCategory::ACCESSORY, 2}, {16, EItemCategory::BELT, 3}, {17, EItemCategory::BELT, 4},
		{24, EItemCategory::WEAPON, 5}, {28, EItemCategory::WEAPON, 6}, {29, EItemCategory::WEAPON, 0}, {30, EItemCategory::BELT, 0},
		{5, EItemCategory::SOUL, 4}, {1, EItemCategory::SOUL, 0}, {20, EItemCategory::PET, 0}, {20, EItemCategory::WING, 0},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(UQVGameLookups::GetGradeColorIndex(Case.Grade, Case.Category), Case.Index) << "grade " << Case.Grade;
	}
	// Grade 6 lies in band 1, so its colour must be that of row 1.
	const FGradeDTRow* One = Manager->StandardGradeDataTable_Find(1);
	ASSERT_NE(One, nullptr);
	EXPECT_EQ(UQVGameLookups::GetGradeColor(6, EItemCategory::WEAPON), One->BaseColor);
	EXPECT_EQ(UQVGameLookups::GetGradeColor(60, EItemCategory::SOUL), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)) << "no row: white";
}

TEST_F(FGameLookupsTest, StageTitles)
{
	// The suffix needs both the flag and a hard stage id: 110305 gets it with true only, and
	// 100305 does not get it even with true.
	EXPECT_EQ(UQVGameLookups::GetText_RaidStageName(3, 110305, true).ToString(), FString(TEXT("Sunken Ruins 5(Hard)"))) << "by name and step";
	EXPECT_EQ(UQVGameLookups::GetText_RaidStageName(3, 110305, false).ToString(), FString(TEXT("Sunken Ruins 5")));
	EXPECT_EQ(UQVGameLookups::GetText_RaidStageName(3, 100305, true).ToString(), FString(TEXT("Sunken Ruins 5"))) << "a normal stage";
	EXPECT_EQ(UQVGameLookups::GetText_RaidStageName(1, 100050, false).ToString(), FString(TEXT("Chapter 1 Ashen Forest"))) << "by chapter";
	// The id splits as chapter * 100 + step: 1207 is 12 and 7.
	EXPECT_EQ(UQVGameLookups::GetText_StoryStageName(1207).ToString(), FString(TEXT("12-7")));
	// Id 0 gives an empty text, not "0-0".
	EXPECT_TRUE(UQVGameLookups::GetText_StoryStageName(0).IsEmpty());
}
