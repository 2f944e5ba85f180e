// qv.Dev.Drops end to end on the sample content: every way a drop ends shows in its lines.
#include "Ashenwarden/Skill/DropTestWorld.h"

#include "Ashenwarden/Dev/Skill/DropItemDemo.h"

using namespace AwDropTest;

// Runs the drops command for monster 103 against the test world and gathers each line it prints
// through a callback. The checks then look for one piece of text per expected outcome, wherever in
// the output it stands, so the order of the lines is left open.
TEST_F(DropWorldTest, TheDropsCommandShowsTheHopsThePickUpsAndTheFlights)
{
	TArray<FString> Lines;
	AwDropDemo::DropsCommand({TEXT("103")}, World, [&Lines](const FString& Line) { Lines.Add(Line); });
	auto Has = [&Lines](const TCHAR* Text) {
		return Lines.ContainsByPredicate([Text](const FString& Line) { return Line.Contains(Text); });
	};
	// Joined only for the failure messages, so that a missing text prints the command's whole
	// output.
	FString All;
	for (const FString& Line : Lines)
	{
		All += Line + TEXT("\n");
	}
	// Non-fatal checks, so one run reports every text that is missing.
	EXPECT_TRUE(Has(TEXT("monster 103 died"))) << *All;
	EXPECT_TRUE(Has(TEXT("hops"))) << *All;
	EXPECT_TRUE(Has(TEXT("picked up by the hero's touch"))) << *All;
	EXPECT_TRUE(Has(TEXT("picked up by the pet"))) << *All;
	EXPECT_TRUE(Has(TEXT("pet back to standing 0.70 s"))) << *All << "the pick-up animation's end notify";
	EXPECT_TRUE(Has(TEXT("acquire effect of item"))) << *All;
	EXPECT_TRUE(Has(TEXT("nobody picked it up; back in its pool after 10.0 s"))) << *All;
	EXPECT_TRUE(Has(TEXT("drops still out: 0"))) << *All;
}
