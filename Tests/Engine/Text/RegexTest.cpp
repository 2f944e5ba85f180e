/*
 * Exercises a compiled pattern and the matcher that walks one text with it. Each FindNext() moves
 * on to the next match, whose positions and groups can then be read; without a match the positions
 * are INDEX_NONE. A false result can mean no match, a pattern that did not compile or a search
 * that ran out of steps, and HasError() and HasTimedOut() tell these apart. No fixture is needed,
 * but the count of compiled patterns is shared by the whole process.
 */
#include <gtest/gtest.h>

#include "Engine/Text/Regex.h"

namespace
{
	// The forbidden-word form: whole words, an optional plural "s", no letter or mark around them.
	const char* const WordPattern = "(?<![\\p{L}\\p{M}])(evil|bad|나쁜말)s?(?![\\p{L}\\p{M}])";

	// Searches anywhere in the text, as FindNext() is not anchored. An error also comes back as
	// false, so callers check IsValid() first where that matters.
	bool Matches(const FRegexPattern& Pattern, const char* Text)
	{
		FRegexMatcher Matcher(Pattern, Text);
		return Matcher.FindNext();
	}
}

TEST(Regex, WholeWordsWithLookbehindAndUnicodeClassesIgnoringCase)
{
	const FRegexPattern Pattern(WordPattern, ERegexPatternFlags::CaseInsensitive);
	ASSERT_TRUE(Pattern.IsValid()) << *Pattern.GetError();
	EXPECT_TRUE(Pattern.GetError().IsEmpty());

	struct FCase
	{
		const char* Text;
		bool bMatch;
	};
	// Only letters and marks block a match, so "12bad34" is found, while a \b boundary would treat
	// the digits as part of the word. In "badly" the "l" fails the lookahead, and in "devil" the
	// "d" fails the lookbehind.
	const FCase Cases[] = {
		{"evil", true},
		{"so EVIL!", true},
		{"Evils everywhere", true},
		{"12bad34", true},
		{"bad,evil", true},
		{"devil", false},
		{"badly", false},
		{"éevil", false},
		{"evilé", false},
		{"evil\xCC\x81", false},      // a combining mark counts as part of the word
		{"\xCC\x81" "evil", false},
		{"이건 나쁜말이야", false},     // inside a longer Korean word
		{"이건 나쁜말 이야", true},
		{"", false},
		{"ba d", false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Matches(Pattern, Case.Text), Case.bMatch) << Case.Text;
	}
	// Without the flag the case must agree.
	const FRegexPattern CaseSensitive(WordPattern);
	EXPECT_FALSE(Matches(CaseSensitive, "EVIL"));
	EXPECT_TRUE(Matches(CaseSensitive, "evil"));
}

TEST(Regex, PositionsAreByteOffsetsAndGroupsAreReported)
{
	const FRegexPattern Pattern("[^\\p{L}\\p{M}\\p{N}]");
	const FString Input("가나a1!b?");
	FRegexMatcher Matcher(Pattern, Input);
	ASSERT_TRUE(Matcher.FindNext());
	// "가" and "나" are three bytes each.
	EXPECT_EQ(Matcher.GetMatchBeginning(), 8);
	// The two syllables and "a1" take 3 + 3 + 1 + 1 = 8 bytes, so "!" covers byte 8 and the end,
	// 9, is exclusive.
	EXPECT_EQ(Matcher.GetMatchEnding(), 9);
	EXPECT_STREQ(*Matcher.GetCaptureGroup(0), "!");
	ASSERT_TRUE(Matcher.FindNext());
	EXPECT_STREQ(*Matcher.GetCaptureGroup(0), "?");
	EXPECT_FALSE(Matcher.FindNext());
	// Running out of matches clears the last position but is not an error.
	EXPECT_EQ(Matcher.GetMatchBeginning(), INDEX_NONE);
	EXPECT_FALSE(Matcher.HasError());

	const FRegexPattern Groups("(\\d+)-(x)?(\\w+)");
	FRegexMatcher GroupMatcher(Groups, "id 42-abc");
	ASSERT_TRUE(GroupMatcher.FindNext());
	EXPECT_STREQ(*GroupMatcher.GetCaptureGroup(1), "42");
	EXPECT_STREQ(*GroupMatcher.GetCaptureGroup(2), "");
	// Group 2 took no part in the match. Its text is empty, just as for a group that matched
	// nothing, so only the position reveals the difference.
	EXPECT_EQ(GroupMatcher.GetCaptureGroupBeginning(2), INDEX_NONE);
	EXPECT_STREQ(*GroupMatcher.GetCaptureGroup(3), "abc");
	EXPECT_EQ(GroupMatcher.GetCaptureGroupBeginning(3), 6);
	EXPECT_EQ(GroupMatcher.GetCaptureGroupEnding(3), 9);
	// The pattern has three groups; a number outside 0 to 3 gives an empty string.
	EXPECT_STREQ(*GroupMatcher.GetCaptureGroup(4), "");
	EXPECT_STREQ(*GroupMatcher.GetCaptureGroup(-1), "");
}

TEST(Regex, LimitsRestrictTheSearch)
{
	const FRegexPattern Pattern("a");
	FRegexMatcher Matcher(Pattern, "a_a_a");
	// The end limit is exclusive: of the "a"s at 0, 2 and 4, only the one at 2 lies in the range
	// from 1 to 4.
	Matcher.SetLimits(1, 4);
	EXPECT_EQ(Matcher.GetBeginLimit(), 1);
	EXPECT_EQ(Matcher.GetEndLimit(), 4);
	ASSERT_TRUE(Matcher.FindNext());
	EXPECT_EQ(Matcher.GetMatchBeginning(), 2);
	EXPECT_FALSE(Matcher.FindNext());
	// Limits are clamped to the text, here 0 and its length of 5.
	Matcher.SetLimits(-5, 100);
	EXPECT_EQ(Matcher.GetBeginLimit(), 0);
	EXPECT_EQ(Matcher.GetEndLimit(), 5);
}

TEST(Regex, APatternThatDoesNotCompileIsReported)
{
	// In order: an open group, an open class, a reversed repeat range, an unknown property, a
	// lookbehind of unbounded length and a repeat with nothing before it.
	for (const char* Bad : {"(unclosed", "[a-", "a{2,1}", "\\p{NoSuchProperty}", "(?<=a+)b", "*"})
	{
		const FRegexPattern Pattern(Bad, ERegexPatternFlags::CaseInsensitive);
		EXPECT_FALSE(Pattern.IsValid()) << Bad;
		EXPECT_FALSE(Pattern.GetError().IsEmpty()) << Bad;
		// A matcher may be built on a pattern that failed; it reports the error even before the
		// first search.
		FRegexMatcher Matcher(Pattern, "anything at all");
		EXPECT_TRUE(Matcher.HasError()) << Bad;
		EXPECT_FALSE(Matcher.FindNext()) << Bad;
		EXPECT_FALSE(Matcher.GetError().IsEmpty()) << Bad;
		EXPECT_EQ(Matcher.GetMatchBeginning(), INDEX_NONE);
	}
}

TEST(Regex, EscapedWordsMatchThemselves)
{
	const FString Word("a.b*(c)|[d]{2}\\e$^+?-#&/ f");
	const FRegexPattern Pattern(FString("^") + FRegexPattern::Escape(Word) + "$");
	ASSERT_TRUE(Pattern.IsValid()) << *Pattern.GetError();
	EXPECT_TRUE(Matches(Pattern, *Word));
	// An unescaped "." would accept the "X" here, and an unescaped "b*" would accept the "bbb" in
	// the next text.
	EXPECT_FALSE(Matches(Pattern, "aXb*(c)|[d]{2}\\e$^+?-#&/ f"));
	EXPECT_FALSE(Matches(Pattern, "a.bbb(c)|[d]{2}\\e$^+?-#&/ f"));

	// Escaped words inside the forbidden-word form.
	const FRegexPattern Wrapped(FString("(?<![\\p{L}\\p{M}])(") + FRegexPattern::Escape("c++") + "|" + FRegexPattern::Escape("a.b")
		+ ")s?(?![\\p{L}\\p{M}])", ERegexPatternFlags::CaseInsensitive);
	ASSERT_TRUE(Wrapped.IsValid());
	EXPECT_TRUE(Matches(Wrapped, "I like C++"));
	EXPECT_FALSE(Matches(Wrapped, "axb"));
	EXPECT_TRUE(Matches(Wrapped, "A.Bs!"));
}

TEST(Regex, CopiesShareTheCompiledPatternAndEveryCompilationIsCounted)
{
	// Other tests in the process raise the same counter, so only the difference from this value
	// means anything.
	const int64 Before = FRegexPattern::GetNumCompiled();
	const FRegexPattern Pattern(WordPattern, ERegexPatternFlags::CaseInsensitive);
	EXPECT_EQ(FRegexPattern::GetNumCompiled(), Before + 1);
	TArray<FRegexPattern> Kept;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		Kept.Add(Pattern);
	}
	FRegexPattern Assigned(FString("x"));
	Assigned = Kept[3];
	// The two compilations are WordPattern and "x"; the four copies and the assignment add none.
	EXPECT_EQ(FRegexPattern::GetNumCompiled(), Before + 2) << "copies compile nothing";
	EXPECT_EQ(Assigned.GetSourceString(), FString(WordPattern));
	EXPECT_EQ(Assigned.GetFlags(), ERegexPatternFlags::CaseInsensitive);
	EXPECT_TRUE(Matches(Assigned, "so EVIL!"));
	EXPECT_FALSE(Matches(Kept[0], "devil"));

	// A copy of a pattern that does not compile carries its error.
	const FRegexPattern Bad("(unclosed");
	const FRegexPattern BadCopy = Bad;
	EXPECT_FALSE(BadCopy.IsValid());
	EXPECT_EQ(BadCopy.GetError(), Bad.GetError());
}

TEST(Regex, TheTimeLimitStopsRunawayBacktracking)
{
	// Nested repetition before an anchor that cannot match: without a limit the engine would try
	// about 2^40 ways of splitting the "a"s.
	const FRegexPattern Runaway("(a+)+$");
	ASSERT_TRUE(Runaway.IsValid());
	// The final "b" keeps "$" from matching after the run of "a"s, which forces the backtracking.
	const FString Text = FString(std::string(40, 'a') + "b");
	FRegexMatcher Matcher(Runaway, Text);
	EXPECT_EQ(Matcher.GetTimeLimit(), FRegexMatcher::DefaultTimeLimitSteps);
	EXPECT_FALSE(Matcher.FindNext());
	EXPECT_TRUE(Matcher.HasTimedOut());
	EXPECT_TRUE(Matcher.HasError());
	EXPECT_TRUE(Matcher.GetError().Contains(TEXT("time limit"))) << *Matcher.GetError();
	EXPECT_EQ(Matcher.GetMatchBeginning(), INDEX_NONE);
	EXPECT_FALSE(Matcher.FindNext()) << "a matcher that failed stays failed";

	// A tighter limit stops it as well; the same pattern on a text it can match is not affected.
	FRegexMatcher Tight(Runaway, Text);
	// The limit counts steps, not time, so the result does not depend on the speed of the machine.
	Tight.SetTimeLimit(1);
	EXPECT_EQ(Tight.GetTimeLimit(), 1);
	EXPECT_FALSE(Tight.FindNext());
	EXPECT_TRUE(Tight.HasTimedOut());
	FRegexMatcher Fine(Runaway, FString(std::string(40, 'a')));
	EXPECT_TRUE(Fine.FindNext());
	EXPECT_FALSE(Fine.HasTimedOut());
	EXPECT_FALSE(Fine.HasError());

	// Other failures are errors, not time-outs; a negative limit means none.
	FRegexMatcher Invalid(FRegexPattern("(unclosed"), Text);
	EXPECT_FALSE(Invalid.FindNext());
	EXPECT_FALSE(Invalid.HasTimedOut());
	// The pattern is a temporary that is gone after this statement, so the matcher must hold on to
	// the compiled form itself.
	FRegexMatcher Unlimited(FRegexPattern("b"), Text);
	Unlimited.SetTimeLimit(-5);
	// The negative value is stored as 0.
	EXPECT_EQ(Unlimited.GetTimeLimit(), 0);
	EXPECT_TRUE(Unlimited.FindNext());
}
