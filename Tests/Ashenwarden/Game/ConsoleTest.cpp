/*
 * Types the game's console commands into the console manager of a booted game and checks what they
 * leave behind: a screenshot request, the visibility of the UI layer, a field of the game instance
 * or a static number. Tables of arguments are run in a loop through the fixture's Run, and in some
 * tables a row relies on the state the row before it left. The last test needs no game and
 * compares shared constants with their expected values.
 */
#include <gtest/gtest.h>

#include "Ashenwarden/Game/QVConsole.h"
#include "Ashenwarden/Core/QVDefine.h"
#include "Support/QVGameTestHarness.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/GameViewportClient.h"
#include "Engine/Platform/Screenshot.h"

namespace
{
	class ConsoleTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Harness.BootGame());
			// A static outlives the harness, so it is set back before each test.
			UQVConsole::RagdollTestNum = 1;
		}

		bool Run(const FString& Line) { return IConsoleManager::Get().ProcessUserConsoleInput(*Line, nullptr, Harness.GetWorld()); }
		UGameViewportClient* Viewport() const { return Harness.GetGameInstance()->GetGameViewportClient(); }

		FQVGameTestHarness Harness;
	};
}

TEST_F(ConsoleTest, TheFiveCommandsAreRegisteredWithTheirHelp)
{
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Help;
	};
	const FCase Cases[] = {
		{TEXT("qv.Util.ScreenShot"), TEXT("0 : Only MainCamera Render\n1 : MainCamera Render + UI")},
		{TEXT("qv.Util.UIEnable"), TEXT("0 : UI Draw Disable\n1 : UI Draw Enable")},
		{TEXT("qv.Game.RagdollNum"), TEXT("Value Is RagdollNum")},
		{TEXT("qv.Test.RtTex"), TEXT("Value Is TextureOption")},
		{TEXT("qv.Test.Move"), TEXT("Value Is MovementTestCode\n0 : Default\n2 : ResolveMove Pass\n3 : SlidingPass4 : CustomMove")},
	};
	for (const FCase& Case : Cases)
	{
		const IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(Case.Name);
		// Stops the test on a missing command, as the next line reads through the pointer.
		ASSERT_NE(Object, nullptr) << Case.Name;
		EXPECT_STREQ(Object->GetHelp(), Case.Help);
	}
}

TEST_F(ConsoleTest, ScreenShotTruncatesItsArgument)
{
	struct FCase
	{
		const TCHAR* Argument;
		// -1: no screenshot; 0: without the UI; 1: with it.
		int32 Expected;
	};
	// The fraction is cut off, so 1.9 is 1 and 0.5 is 0, and the negative -1 counts as 0. Text
	// that is no plain number makes no request.
	const FCase Cases[] = {
		{TEXT("1.9"), 1},
		{TEXT("-1"), 0},
		{TEXT("2"), -1},
		{TEXT("0.5"), 0},
		{TEXT("1"), 1},
		{TEXT("abc"), -1},
		{TEXT("1.2.3"), -1},
		// Beyond the unsigned range: the largest value, which is neither 0 nor 1.
		{TEXT("99999999999999999999999999999999999999999"), -1},
		{TEXT(""), -1},
	};
	for (const FCase& Case : Cases)
	{
		// Drops the request of the row before; otherwise the 2 after -1 would still find one.
		FScreenshotRequest::Reset();
		Run(FString(TEXT("qv.Util.ScreenShot ")) + Case.Argument);
		const TArray<FScreenshotRecord> Requests = FScreenshotRequest::GetRequests();
		if (Case.Expected < 0)
		{
			EXPECT_TRUE(Requests.IsEmpty()) << Case.Argument;
		}
		else
		{
			ASSERT_EQ(Requests.Num(), 1) << Case.Argument;
			EXPECT_EQ(Requests[0].bShowUI, Case.Expected == 1) << Case.Argument;
		}
	}
}

TEST_F(ConsoleTest, UIEnableHidesTheLayerOnlyForZero)
{
	struct FCase
	{
		const TCHAR* Line;
		bool bVisibleAfter;
	};
	// The rows share one viewport: 2 shows the layer that 0.5 hid, and 1 0 shows it again after
	// none. The bare command has to leave it visible.
	const FCase Cases[] = {
		{TEXT("qv.Util.UIEnable 0.5"), false},
		{TEXT("qv.Util.UIEnable 2"), true},
		{TEXT("qv.Util.UIEnable -3"), false},
		{TEXT("qv.Util.UIEnable none"), false},
		{TEXT("qv.Util.UIEnable 1 0"), true},
		{TEXT("qv.Util.UIEnable"), true},
	};
	for (const FCase& Case : Cases)
	{
		Run(Case.Line);
		EXPECT_EQ(Viewport()->IsGameLayerManagerVisible(), Case.bVisibleAfter) << Case.Line;
	}
}

TEST_F(ConsoleTest, MoveAndRagdollReadTheWholeNumberPart)
{
	UQVGameInstance* GI = Harness.GetQVGameInstance();
	struct FCase
	{
		const TCHAR* Argument;
		int32 Expected;
	};
	// Order matters: abc expects the 2 left by 2.7, and none expects the -1 before it, so text
	// that is no number keeps the old value.
	const FCase Cases[] = {
		{TEXT("2.7"), 2},
		{TEXT("abc"), 2},
		{TEXT("3"), 3},
		{TEXT("-1"), -1},
		{TEXT("none"), -1},
		{TEXT("+4"), 4},
		{TEXT("1.9"), 1},
	};
	for (const FCase& Case : Cases)
	{
		Run(FString(TEXT("qv.Test.Move ")) + Case.Argument);
		EXPECT_EQ(GI->m_MovementTestID, Case.Expected) << Case.Argument;
		Run(FString(TEXT("qv.Game.RagdollNum ")) + Case.Argument);
		EXPECT_EQ(UQVConsole::RagdollTestNum, Case.Expected) << Case.Argument;
	}
	// No argument changes nothing; RtTex does nothing at all.
	Run(TEXT("qv.Test.Move"));
	Run(TEXT("qv.Test.RtTex 5"));
	// Still the 1 that 1.9 left, not the 5 given to RtTex.
	EXPECT_EQ(GI->m_MovementTestID, 1);
}

TEST_F(ConsoleTest, MoveWithoutAGameInstanceIsIgnored)
{
	Harness.Loop.Shutdown();
	// The console still takes the line, even with the game instance gone.
	EXPECT_TRUE(Run(TEXT("qv.Test.Move 2")));
	Run(TEXT("qv.Util.UIEnable 0"));
}

TEST(SharedConstantsTest, ValuesAreExactAndTextNoneIsNotLookedUp)
{
	EXPECT_EQ(Text_None.ToString(), TEXT("None"));
	EXPECT_FALSE(Text_None.IsFromStringTable());
	EXPECT_TRUE(String_None.Equals(TEXT("None"), ESearchCase::CaseSensitive));
	EXPECT_EQ(CollisionProfile_DropItem, CollisionProfile_DropItem2);
	EXPECT_EQ(StringTable_Format, FName(TEXT("/Game/StringTables_NoLocal/FormatStrings.FormatStrings")));
	EXPECT_EQ(HexColor_5FFF9A, TEXT("#5FFF9AFF"));
	EXPECT_EQ(RichTextColor_60FF9A, TEXT("color=\"#60FF9AFF\""));
	EXPECT_EQ(ZeroTimespan.GetTicks(), 0);
	EXPECT_TRUE(MontageSection_Default.ToString().Equals(TEXT("Default"), ESearchCase::CaseSensitive));
	// The cleared crowd-control record: no state, no causer, the declared defaults.
	EXPECT_EQ(DefaultMesmerizedInfo.MesState, EMesmerizedState::None);
	EXPECT_EQ(DefaultMesmerizedInfo.MesCauser, nullptr);
	// Compared with a fresh record, so the check follows the declared default if that changes.
	EXPECT_EQ(DefaultMesmerizedInfo.Probability, FMesmerizedInfo().Probability);
	EXPECT_TRUE(EmptyPassiveSkills.IsEmpty());
}
