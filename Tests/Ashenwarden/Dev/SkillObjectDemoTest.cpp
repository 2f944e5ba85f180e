// The sample content's basic attack, end to end: skill 11's DataTable row names a skill object
// class and a montage whose skill notify lands one hit on a monster through the object.
#include "Support/ContentFixture.h"

#include "Ashenwarden/Skill/SkillTestWorld.h"

#include "Ashenwarden/Dev/Skill/SkillObjectDemo.h"

namespace
{
	class FSkillObjectContentTest : public FGameContentTest
	{
	protected:
		AwSkillTest::FCharacterRecords Records;
		FScopedRecordServices ScopedRecords{Records};
	};
}

TEST_F(FSkillObjectContentTest, BasicAttackMontageLandsOneHitOnAMonster)
{
	TArray<FString> Lines;
	AwSkillObjectDemo::SkillObjectCommand({}, nullptr, [&Lines](const FString& Line) { Lines.Add(Line); });
	int32 Hits = 0;
	for (const FString& Line : Lines)
	{
		Hits += Line.Contains(TEXT(": skill 11 action 1 level 1 weight 1.00")) && Line.Contains(TEXT("(team 99)")) ? 1 : 0;
	}
	EXPECT_EQ(Hits, 1) << *FString::Join(Lines, TEXT("\n"));
	ASSERT_FALSE(Lines.IsEmpty());
	EXPECT_TRUE(Lines.Last().Contains(TEXT("montage over"))) << *Lines.Last();
	EXPECT_FALSE(Lines.Last().Contains(TEXT("has 600 of 600"))) << "the hit took health";
}
