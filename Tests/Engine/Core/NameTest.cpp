/*
 * Checks that a name is the same whether it comes from a whole text, from a base text with a
 * number, or from a base name with a number. The tests start with texts that split into base and
 * number, go on to texts that must not split, and end with spelling, order and use as map and set
 * keys. The spelling first used for a text is remembered for later names, so the order in which a
 * test makes its names matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/CoreMinimal.h"

// The texts here are the tests' own (a "Nt" prefix), so that no other name fixes their first
// spelling.

namespace
{
	// Compares case-sensitively because names themselves compare without case; EXPECT_EQ on two
	// names would not notice a wrong spelling.
	bool SameText(const FName& Name, const std::string& Text)
	{
		return Name.ToString().Equals(FString(Text), ESearchCase::CaseSensitive);
	}
}

TEST(FNameNumberTest, ATextAndItsBaseWithNumberAreOneName)
{
	// With its suffix this makes a text of 202 characters, so splitting and joining are also tried
	// on a long base.
	const std::string LongBase(200, 'L');
	struct FCase
	{
		std::string Text;
		std::string Base;
		int32 Number;
	};
	// A number of -1 stands for no number at all, while 0 is a real number that shows as "_0".
	// Only the last underscore splits: "NtRow_2_5" is "NtRow_2" with 5. The two NtBig rows sit at
	// the top of int32.
	const FCase Cases[] = {
		{"NtButton_12", "NtButton", 12},
		{"NtItem_0", "NtItem", 0},
		{"NtRow_2_5", "NtRow_2", 5},
		{LongBase + "_7", LongBase, 7},
		{"NtBig_2147483646", "NtBig", 2147483646},
		{"NtBig_2147483647", "NtBig", 2147483647},
		{"None_3", "None", 3},
		{"NtOwn", "NtOwn", -1},
	};
	for (const FCase& Case : Cases)
	{
		const FName FromText(Case.Text.c_str());
		const FName FromBase(Case.Base.c_str(), Case.Number);
		const FName FromName(FName(Case.Base.c_str()), Case.Number);
		EXPECT_EQ(FromText, FromBase) << Case.Text;
		EXPECT_EQ(FromText, FromName) << Case.Text;
		// Equal names must hash alike, or a map filled with one form would miss the other.
		EXPECT_EQ(GetTypeHash(FromText), GetTypeHash(FromName)) << Case.Text;
		EXPECT_EQ(FromText.Compare(FromName), 0) << Case.Text;
		EXPECT_TRUE(SameText(FromBase, Case.Text)) << Case.Text;
		EXPECT_TRUE(SameText(FromName, Case.Text)) << *FromName.ToString();
		EXPECT_FALSE(FromName.IsNone()) << Case.Text;
	}
	EXPECT_NE(FName("NtItem_0"), FName("NtItem"));
	EXPECT_NE(FName("NtItem", 0), FName("NtItem", 1));
	EXPECT_TRUE(FName(FName(), 2).ToString().Equals("None_2", ESearchCase::CaseSensitive));
	EXPECT_TRUE(FString(FName(FName("NtBase"), 4).GetPlainText()).Equals("NtBase", ESearchCase::CaseSensitive));
}

TEST(FNameNumberTest, TextsThatCarryNoNumberStayWhole)
{
	struct FCase
	{
		const char* Text;
		const char* Base;
		// The number a careless parser would read: 4294967296 is 2^32, which wraps to 0 in 32
		// bits, and "007" would lose its zeros when printed back as 7.
		int32 Number;
	};
	// Each text against the numbered name it resembles.
	const FCase Cases[] = {
		{"NtSlot_007", "NtSlot", 7},
		{"NtSlot_00", "NtSlot", 0},
		{"NtFoo_", "NtFoo", 0},
		{"NtNeg_-1", "NtNeg", 1},
		{"NtHuge_4294967296", "NtHuge", 0},
		{"NtMixed_1a", "NtMixed", 1},
		{"_5", "None", 5},
	};
	for (const FCase& Case : Cases)
	{
		const FName Name(Case.Text);
		EXPECT_TRUE(SameText(Name, Case.Text)) << Case.Text;
		EXPECT_NE(Name, FName(Case.Base, Case.Number)) << Case.Text;
		EXPECT_NE(Name, FName(Case.Base)) << Case.Text;
		// A text kept whole still ignores case.
		EXPECT_EQ(Name, FName(FString(Case.Text).ToLower())) << Case.Text;
	}
	EXPECT_EQ(FName("NtSlot_007_2"), FName(FName("NtSlot_007"), 2)) << "a base that is a whole text itself";
	EXPECT_FALSE(FName("_5").IsNone());
}

TEST(FNameNumberTest, CaseIsIgnoredAndTheFirstSpellingKept)
{
	// Must come first: it sets the spelling of the whole text and of the base "NtPanel", on which
	// the last check relies although "ntpanel" and "NTPANEL" are used in between.
	const FName First("NtPanel_3");
	const FName Shouted("NTPANEL_3");
	EXPECT_EQ(First, Shouted);
	EXPECT_EQ(Shouted, FName(FName("ntpanel"), 3));
	EXPECT_TRUE(SameText(Shouted, "NtPanel_3")) << "the whole text's first spelling";
	// A text whose base was first spelled otherwise keeps its own spelling.
	const FName Lower("ntpanel_4");
	EXPECT_TRUE(SameText(Lower, "ntpanel_4"));
	EXPECT_EQ(Lower, FName(FName("NtPanel"), 4));
	// Made of a base and a number, a name is spelled as its base.
	EXPECT_TRUE(SameText(FName(FName("NTPANEL"), 9), "NtPanel_9"));
}

TEST(FNameNumberTest, OrderIsThatOfTheWholeTexts)
{
	struct FCase
	{
		FName A;
		FName B;
		int32 Sign;
	};
	// Numbers order as text, so "NtOrd_10" comes before "NtOrd_9" because '1' is below '9'.
	// Letters compare as lower case: '_' (95) is below 'a' (97), which puts "NtOrd_2" before
	// "NtOrdA"; against a capital 'A' (65) it would come after.
	const FCase Cases[] = {
		{FName("NtOrd", 10), FName("NtOrd_9"), -1},
		{FName("NtOrd_10"), FName(FName("NtOrd"), 9), -1},
		{FName("NtOrd"), FName(FName("NtOrd"), 0), -1},
		{FName("NtOrd_1a"), FName(FName("NtOrd"), 1), 1},
		{FName("ntord_2"), FName(FName("NtOrd"), 2), 0},
		{FName(FName("NtOrd"), 2), FName("NtOrdA"), -1},
		{FName("NtOrd_"), FName(FName("NtOrd"), 0), -1},
	};
	for (const FCase& Case : Cases)
	{
		const int32 Result = Case.A.Compare(Case.B);
		// Only the sign of Compare matters, so it is reduced to -1, 0 or 1 first.
		EXPECT_EQ((Result > 0) - (Result < 0), Case.Sign) << *Case.A.ToString() << " vs " << *Case.B.ToString();
		// Asked in both directions, so an equal pair must answer false twice.
		EXPECT_EQ(Case.A.LexicalLess(Case.B), Case.Sign < 0) << *Case.A.ToString();
		EXPECT_EQ(Case.B.LexicalLess(Case.A), Case.Sign > 0) << *Case.A.ToString();
	}
}

TEST(FNameNumberTest, KeysMadeEitherWayFindEachOther)
{
	TMap<FName, int32> ByName;
	TSet<FName> Set;
	const FName Base("NtKey");
	for (int32 Number = 0; Number < 100; ++Number)
	{
		// The map gets base and number, the set gets whole texts; each is then searched with the
		// other form.
		ByName.Add(FName(Base, Number), Number);
		Set.Add(FName(FString::Printf("NtKey_%d", Number)));
	}
	ByName.Add(Base, -1);
	EXPECT_EQ(ByName.Num(), 101);
	for (int32 Number = 0; Number < 100; ++Number)
	{
		const int32* Found = ByName.Find(FName(FString::Printf("ntkey_%d", Number)));
		ASSERT_NE(Found, nullptr) << Number;
		EXPECT_EQ(*Found, Number);
		EXPECT_TRUE(Set.Contains(FName(Base, Number))) << Number;
	}
	// No numbered key holds -1, so this value can only come from the bare name.
	EXPECT_EQ(ByName.FindRef(FName("NtKey")), -1);
	EXPECT_EQ(ByName.Find(FName("NtKey_007")), nullptr);
}
