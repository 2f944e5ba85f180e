/*
 * Checks how FText builds strings: patterns whose brace placeholders are filled by position or by
 * name, numbers written the way the current culture writes them, and the comparison and case rules
 * of plain texts. A formatted text is read through ToString, and several tests read the same text
 * again after SetCurrentCulture to show that it is rebuilt from its pattern and arguments instead
 * of keeping its first string. String-table patterns come from CSV files the tests write into the
 * temporary content folder. The culture and the table registry are shared by the whole process, so
 * the tests rely on the fixture to reset both.
 */
#include "TextTestFixture.h"

#include "Engine/Text/Text.h"
#include "Engine/Text/TextFormat.h"

namespace
{
	class TextFormatTest : public FTextTestBase
	{
	};

	// Each call makes a new text, so two calls with the same characters give texts that are equal
	// but not identical.
	FText T(const char* S)
	{
		return FText::FromString(S);
	}
}

TEST_F(TextFormatTest, OrderedPlaceholders)
{
	struct FCase
	{
		const char* Pattern;
		const char* Expected;
	};
	// Malformed input is kept, not rejected. In "{{0}}" the outer braces are literal and only the
	// inner {0} is replaced, giving "{A}". A backtick escapes a brace or another backtick and is
	// dropped, but before any other character it stays, as in "` `x". The index is read as a
	// number, so {00} is argument 0, while a negative or huge index matches no argument.
	const FCase Cases[] = {
		{"{0} and {1}", "A and B"},
		{"{1}{0}{1}", "BAB"},
		{"{0}:{2}", "A:{2}"},          // a placeholder without an argument stays
		{"{name} {0}", "{name} A"},    // named placeholders are unmatched by ordered arguments
		{"{}", "{}"},
		{"{0", "{0"},
		{"{{0}}", "{A}"},
		{"}{0}{", "}A{"},
		{"`{0`} ``{0}", "{0} `A"},
		{"` `x", "` `x"},
		{"{00}", "A"},
		{"{-1}{9999999999}", "{-1}{9999999999}"},
		{"", ""},
		{"이름 {0}님", "이름 A님"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_STREQ(*FText::Format(T(Case.Pattern), T("A"), T("B")).ToString(), Case.Expected) << Case.Pattern;
	}
	// With one argument the second placeholder stays in the text.
	EXPECT_STREQ(*FText::FormatOrdered(T("{0} / {1}"), T("x")).ToString(), "x / {1}");
	// An empty argument list is valid and leaves the pattern as it was.
	EXPECT_STREQ(*FText::Format(T("{0}"), FFormatOrderedArguments()).ToString(), "{0}");

	FFormatOrderedArguments Arguments;
	Arguments.Add(T("first"));
	Arguments.Add(2);
	EXPECT_STREQ(*FText::Format(T("{0}-{1}"), Arguments).ToString(), "first-2");
}

TEST_F(TextFormatTest, NamedPlaceholders)
{
	FFormatNamedArguments Arguments;
	Arguments.Add("time", T("5 minutes"));
	Arguments.Add("Count", 3);
	// Names match without regard to case: {count} finds the argument added as "Count".
	EXPECT_STREQ(*FText::Format(T("{time} ago, {count} times, {missing}"), Arguments).ToString(), "5 minutes ago, 3 times, {missing}");
	EXPECT_STREQ(*FText::FormatNamed(T("{a}{b}{a}"), "a", T("x"), "b", 7).ToString(), "x7x");
	// A named argument may be called "0".
	EXPECT_STREQ(*FText::FormatNamed(T("{0}{1}"), "0", T("zero")).ToString(), "zero{1}");
}

TEST_F(TextFormatTest, NumberArgumentsFollowTheCulture)
{
	// Built once under the starting culture and read three times below, so the later strings can
	// only come from formatting the stored numbers again. The last argument does not fit in 32
	// bits.
	const FText Text = FText::Format(T("{0} / {1} / {2}"), 1500, 1234567.125, int64(-9876543210));
	EXPECT_STREQ(*Text.ToString(), "1,500 / 1,234,567.125 / -9,876,543,210");
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("de"));
	EXPECT_STREQ(*Text.ToString(), "1.500 / 1.234.567,125 / -9.876.543.210");
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("ko"));
	EXPECT_STREQ(*Text.ToString(), "1,500 / 1,234,567.125 / -9,876,543,210");

	// Floating-point arguments show at most three fraction digits, rounded half to even.
	EXPECT_STREQ(*FText::Format(T("{0}|{1}|{2}"), 0.0005, 2.5f, 1.0).ToString(), "0|2.5|1");
	// The largest uint64 would come out negative if the argument were stored as a signed number.
	EXPECT_STREQ(*FText::Format(T("{0}"), uint64(18446744073709551615ull)).ToString(), "18,446,744,073,709,551,615");
}

TEST_F(TextFormatTest, FormattedTextsRebuildFromTheirParts)
{
	// The key itself contains {0}, and it is looked up literally; only the source string found
	// under it is used as a pattern.
	WriteContent("StringTables/Units.csv", "Key,SourceString\n{0}_Day,{0} days\nName,Hero\n");
	WriteContent("Localization/ko/StringTables/Units.csv", "Key,SourceString\n{0}_Day,{0}일\nName,영웅\n");
	const FName Table("/Game/StringTables/Units.Units");
	const FText Days = FText::Format(FText::FromStringTable(Table, "{0}_Day"), 1234);
	// Days is itself a formatted text, so the culture switch has to reach through two levels: the
	// outer name and the inner pattern both change to Korean.
	const FText Nested = FText::Format(T("[{0}] {1}"), FText::FromStringTable(Table, "Name"), Days);
	EXPECT_STREQ(*Nested.ToString(), "[Hero] 1,234 days");
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("ko"));
	EXPECT_STREQ(*Nested.ToString(), "[영웅] 1,234일");
	// A pattern that is a missing entry formats as the placeholder text.
	EXPECT_STREQ(*FText::Format(FText::FromStringTable(Table, "Nope"), 1).ToString(), "<MISSING STRING TABLE ENTRY>");
}

TEST_F(TextFormatTest, TextBasics)
{
	EXPECT_TRUE(FText().IsEmpty());
	EXPECT_TRUE(FText::GetEmpty().IsEmpty());
	EXPECT_TRUE(FText::GetEmpty().IdenticalTo(FText()));
	EXPECT_TRUE(FText::FromString("").IsEmpty());
	EXPECT_FALSE(FText::FromString(" ").IsEmpty());
	EXPECT_TRUE(FText::FromString(" \t").IsEmptyOrWhitespace());
	// Emptiness is judged on the formatted result, not on the pattern, which has three characters.
	EXPECT_TRUE(FText::Format(T("{0}"), FText()).IsEmpty());
	EXPECT_STREQ(*FText::FromName(FName("Hero")).ToString(), "Hero");
	EXPECT_TRUE(FText::AsCultureInvariant("x").IsCultureInvariant());
	EXPECT_FALSE(FText::FromString("x").IsCultureInvariant());
	EXPECT_FALSE(FText::FromString("x").IsFromStringTable());

	const FText A = T("Straße");
	const FText Copy = A;
	EXPECT_TRUE(Copy.IdenticalTo(A));
	// Identity means sharing the same text, as a copy does; equal characters are not enough.
	EXPECT_FALSE(T("Straße").IdenticalTo(A));
	EXPECT_TRUE(T("Straße").EqualTo(A));
	EXPECT_FALSE(T("STRASSE").EqualTo(A));
	// Ignoring case, ß folds to "ss", so the two spellings match although their lengths differ.
	EXPECT_TRUE(T("STRASSE").EqualToCaseIgnored(A));
	// The secondary level of Unicode collation ignores case, which is a tertiary difference.
	EXPECT_TRUE(T("strasse").EqualTo(A, ETextComparisonLevel::Secondary));
	EXPECT_STREQ(*A.ToUpper().ToString(), "STRASSE");
	EXPECT_STREQ(*T("ÀB").ToLower().ToString(), "àb");

	// Case changes follow the culture: Turkish dotted and dotless i.
	const FText Upper = T("istanbul").ToUpper();
	EXPECT_STREQ(*Upper.ToString(), "ISTANBUL");
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("tr"));
	// Upper keeps its source text, so reading it again applies the Turkish mapping of i to İ.
	EXPECT_STREQ(*Upper.ToString(), "İSTANBUL");
	EXPECT_STREQ(*LexToString(T("plain")), "plain");
}

TEST_F(TextFormatTest, CompiledPatternsListTheirArgumentNames)
{
	struct FCase
	{
		const char* Pattern;
		TArray<FString> Names;
	};
	// Names come in order of first appearance and in their first spelling, so {Dmg} and {dmg} give
	// one entry. Escaped braces, empty braces and an opening brace that is never closed give none,
	// and the scan still finds {B} after "{Open ".
	const FCase Cases[] = {
		{"Deals {Dmg}% for {Sec} s, then {dmg} again", {"Dmg", "Sec"}},
		{"`{Esc`} {A}{0}", {"A", "0"}},
		{"{} {Open {B}", {"B"}},
		{"no placeholders", {}},
		{"", {}},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FString> Names;
		FTextFormat(T(Case.Pattern)).GetFormatArgumentNames(Names);
		EXPECT_EQ(Names, Case.Names) << Case.Pattern;
	}

	// Formatting through the compiled pattern is the plain named format; a name given no argument
	// stays as written.
	const FTextFormat Pattern(T("{Dmg}% / {Sec}"));
	FFormatNamedArguments Arguments;
	Arguments.Add(TEXT("dmg"), FFormatArgumentValue(FText::FromString("180")));
	EXPECT_STREQ(*FText::Format(Pattern.GetSourceText(), Arguments).ToString(), "180% / {Sec}");
	// The names are added to what the caller's list holds, without repeats.
	TArray<FString> Names{TEXT("sec")};
	// "sec" is already in the list and matches {Sec} without regard to case, so only "Dmg" is
	// appended.
	Pattern.GetFormatArgumentNames(Names);
	EXPECT_EQ(Names, (TArray<FString>{TEXT("sec"), TEXT("Dmg")}));
}
