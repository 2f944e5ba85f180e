// Commands at simulated times: the script lines, their errors, and the order they are handed out.
#include <gtest/gtest.h>

#include "Engine/Config/CommandScript.h"

// Feeds script text to FCommandScript, then takes the commands out again as simulated time moves
// on. A bad line is reported and skipped while the good lines around it are still added. The
// second test checks the time syntax and the refusal of a blank command on their own.
TEST(CommandScriptTest, LinesAreReadInTimeOrderAndBadLinesAreReportedWithTheirNumber)
{
	FCommandScript Script;
	TArray<FString> Errors;
	const int32 Added = Script.AddScriptText(TEXT("# a comment\n11 input.stick 0.5 0.5\n\n10 control.autoplay 0\r\n10 control.dump\n"
												  "abc oops\n-1 neg\n1e3 exp\n5\n  12.5\tinput.key Escape"),
		Errors);
	// Ten lines: a comment and a blank one pass silently, four are added, and four are errors, the
	// last being "5", which has a time but no command.
	EXPECT_EQ(Added, 4);
	ASSERT_EQ(Errors.Num(), 4);
	EXPECT_TRUE(Errors[0].StartsWith(TEXT("line 6:")));
	EXPECT_TRUE(Errors[3].StartsWith(TEXT("line 9:"))) << *Errors[3];
	ASSERT_EQ(Script.Num(), 4);
	EXPECT_EQ(Script.GetEntries()[0].Command, FString(TEXT("control.autoplay 0")));
	EXPECT_EQ(Script.GetEntries()[1].Command, FString(TEXT("control.dump"))) << "equal times keep their order";
	EXPECT_EQ(Script.GetEntries()[3].Seconds, 12.5);
	EXPECT_EQ(Script.TakeDue(9.99).Num(), 0);
	// A command is due at exactly its own time, so 10.0 releases both entries that 9.99 held back.
	EXPECT_EQ(Script.TakeDue(10.0).Num(), 2);
	EXPECT_EQ(Script.GetNextTime(), 11.0);
	EXPECT_EQ(Script.TakeDue(100.0).Num(), 2);
	// A negative result means that nothing is left.
	EXPECT_LT(Script.GetNextTime(), 0.0);
	EXPECT_EQ(Script.TakeDue(1000.0).Num(), 0) << "each command is handed out once";
}

TEST(CommandScriptTest, TimesMustBePlainNumbersWithinAYear)
{
	double Seconds = 0.0;
	for (const TCHAR* Bad : {TEXT(""), TEXT("nan"), TEXT("inf"), TEXT("0x10"), TEXT("+1"), TEXT("1e2"), TEXT("99999999999"), TEXT("1..2")})
	{
		EXPECT_FALSE(FCommandScript::ParseSeconds(FString(Bad), Seconds)) << Bad;
	}
	EXPECT_TRUE(FCommandScript::ParseSeconds(TEXT(" 0.25 "), Seconds));
	EXPECT_EQ(Seconds, 0.25);
	FCommandScript Script;
	FString Error;
	EXPECT_FALSE(Script.Add(1.0, TEXT("   "), &Error));
	EXPECT_FALSE(Error.IsEmpty());
}
