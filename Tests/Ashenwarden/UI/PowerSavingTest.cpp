// The power-saving screen, driven as the player drives it: opened through the kept screen at layer
// 43, its clock, minute and item texts on their timers, the unlock slider taken, dragged and let go.
#include "UITestFixture.h"
#include "UILogCapture.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/WL_PowerSaving.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/Platform/PlatformMisc.h"

namespace
{
	// Opens the power-saving screen on its real layouts with the clock, battery level and last
	// played stage fixed, so the texts have known values. The tests then advance time, feed the
	// player data's tallies and move the slider.
	class FPowerSavingTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/PowerSaving/WL_PowerSaving.json", "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json"})
			{
				CopyContent(Path);
			}
			FUITest::SetUp();
			// Opened at 10:15:42 local time on a battery at 57 %, last played stage 12-3.
			FPlatformClock::Get().SetLocalOffsetTicks(0);
			// With a zero local offset, UTC is also local time. The text changes 60 - 42 = 18
			// whole seconds after opening; the extra 500 ms are not taken off.
			FPlatformClock::Get().SetUtcNow(FDateTime(2027, 1, 1, 10, 15, 42, 500));
			FPlatformMisc::SetBatteryLevel(57);
			Data()->GetGameData().ContentInfo_.LastPlayStageID = 1203;
		}

		void TearDown() override
		{
			// The battery level is set on the platform class and not on the fixture, so it is put
			// back to 100 for later tests.
			FPlatformMisc::SetBatteryLevel(100);
			FUITest::TearDown();
		}

		UQVPlayerDataManager* Data() const { return UQVPlayerDataManager::Get(); }
		static FString Text(const UTextBlock* Block) { return Block->GetText().ToString(); }

		// Opens the screen, or shows the kept one again, and runs one frame before the caller
		// reads it.
		UWL_PowerSaving* Open()
		{
			UWL_PowerSaving* Screen = UWL_PowerSaving::OpenInViewport();
			Harness.RunFrames(1);
			return Screen;
		}

		// The finger takes the handle, drags it to the value and lets go.
		static void Release(UWL_PowerSaving* Screen, float Value)
		{
			// Capture comes first, as taking the handle is what switches the mode off. The value
			// at EndCapture then decides between locking again and closing.
			ASSERT_TRUE(Screen->Slider_Lock->BeginCapture());
			Screen->Slider_Lock->Drag(Value);
			ASSERT_TRUE(Screen->Slider_Lock->EndCapture());
		}
	};
}

TEST_F(FPowerSavingTest, OpensAtLayer43WithTheModeOnAndEveryCounterAtZero)
{
	// Switched off beforehand so that the mode found on further down must come from opening the
	// screen.
	Data()->SetPowerSavingMode(false);
	UWL_PowerSaving* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(UI()->PowerSavingUI_.Get(), Screen) << "kept in the UI manager";
	EXPECT_TRUE(ViewportNames().Contains(FString::Printf("43:%s", *Screen->GetClass()->GetName())));
	EXPECT_EQ(History()->GetPopupCount(), 0) << "not on the popup history";
	EXPECT_TRUE(Data()->IsPowerSavingMode());
	EXPECT_EQ(Screen->GetOuter(), GI()) << "the screen belongs to the game instance, not the level";
	EXPECT_FLOAT_EQ(Screen->img_Bg->ColorAndOpacity.A, 1.f);

	EXPECT_EQ(Text(Screen->txt_Time), "10:15");
	// Formatted by the same text function as a percentage, so the check holds for whichever number
	// format is in force.
	EXPECT_EQ(Text(Screen->txt_Battery), FText::AsPercent(0.57).ToString());
	// Stage 1203 splits into chapter 1203 / 100 = 12 and stage 1203 % 100 = 3.
	EXPECT_EQ(Text(Screen->txt_StageName), "12-3");
	for (const UTextBlock* Counter : {Screen->TextPowerSavingMinute.Get(), Screen->TextKillCount.Get(), Screen->TextGold.Get(),
			 Screen->TextAbrasive.Get(), Screen->TextGrowthStone.Get(), Screen->TextExp.Get()})
	{
		EXPECT_EQ(Text(Counter), "0") << *Counter->GetName();
	}
	EXPECT_EQ(Screen->GetDurationMinutes(), 0);
	EXPECT_EQ(Screen->TileView_Items->GetNumItems(), 0);

	// A second request shows the same screen once.
	EXPECT_EQ(UWL_PowerSaving::OpenInViewport(), Screen);
	EXPECT_EQ(FWidgetViewport::Get().GetEntries().Num(), ViewportNames().Num());
	int32 Shown = 0;
	for (const FString& Name : ViewportNames())
	{
		// Entry names start with their layer, so this counts the widgets at layer 43; a second one
		// would mean the screen had been added twice.
		Shown += Name.StartsWith(TEXT("43:")) ? 1 : 0;
	}
	EXPECT_EQ(Shown, 1);
}

TEST_F(FPowerSavingTest, TheClockMinuteAndItemTextsFollowTheirTimers)
{
	UWL_PowerSaving* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	for (int32 Kill = 0; Kill < 7; ++Kill)
	{
		Data()->PowerSavingMode_AddDeath();
	}
	Data()->PowerSavingMode_AddItem(6002, 1500);
	Data()->PowerSavingMode_AddItem(1001, 3);
	// An item added with a count of zero. Of the three items added, 1001 alone gets a tile: 6002
	// goes to the gold text and 1002 has nothing to show.
	Data()->PowerSavingMode_AddItem(1002, 0);

	// The item texts every 5 seconds; money items show only in the money texts.
	Harness.AdvanceSeconds(4.9);
	EXPECT_EQ(Text(Screen->TextGold), "0");
	Harness.AdvanceSeconds(0.2);
	EXPECT_EQ(Text(Screen->TextGold), QVUnitInt(FBigInteger(1500)).ToStringEng());
	EXPECT_EQ(Text(Screen->TextExp), QVUnitInt(FBigInteger(0)).ToStringEng());
	ASSERT_EQ(Screen->TileView_Items->GetNumItems(), 1);
	const UData_RewardItem* Record = Cast<UData_RewardItem>(Screen->TileView_Items->GetItemAt(0));
	ASSERT_NE(Record, nullptr);
	EXPECT_EQ(Record->ItemID, 1001);
	EXPECT_EQ(Record->Count, FBigInteger(3));
	const UWS_RewardItem* Entry = Cast<UWS_RewardItem>(Screen->TileView_Items->GetEntryWidgetFromItem(Record));
	ASSERT_NE(Entry, nullptr) << "the entry widget shows the record";
	EXPECT_EQ(Entry->GetItemID(), 1001);

	// The clock changes with the wall-clock minute: 18 seconds after 10:15:42, then every minute.
	Harness.AdvanceSeconds(17.8 - 5.1);
	EXPECT_EQ(Text(Screen->txt_Time), "10:15");
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(Text(Screen->txt_Time), "10:16");

	// Minutes and kills per minute (integer division).
	Harness.AdvanceSeconds(60.0 - 18.1 + 0.1);
	EXPECT_EQ(Text(Screen->TextPowerSavingMinute), "1");
	EXPECT_EQ(Text(Screen->TextKillCount), "7");
	Data()->PowerSavingMode_AddDeath();
	Data()->PowerSavingMode_AddDeath();
	Harness.AdvanceSeconds(60.0);
	EXPECT_EQ(Text(Screen->TextPowerSavingMinute), "2");
	// After 120.1 s the nine kills are divided by two minutes, and 4.5 is cut to 4.
	EXPECT_EQ(Text(Screen->TextKillCount), "4") << "9 kills in 2 minutes";
	EXPECT_EQ(Text(Screen->txt_Time), "10:17");
}

TEST_F(FPowerSavingTest, TheBackgroundFadesAlongTheSlider)
{
	UWL_PowerSaving* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	// Full up to 0.3 and 0.1 from 0.8 on, with a straight line between: at 0.55, halfway, the
	// opacity is 1 - 0.9 / 2 = 0.55.
	const struct
	{
		float Value;
		float Opacity;
	} Cases[] = {{0.2f, 1.f}, {0.3f, 1.f}, {0.55f, 0.55f}, {0.8f, 0.1f}, {0.85f, 0.1f}, {1.f, 0.1f}};
	for (const auto& Case : Cases)
	{
		Screen->Slider_Lock->SetValue(Case.Value);
		EXPECT_NEAR(Screen->img_Bg->ColorAndOpacity.A, Case.Opacity, 1e-5f) << Case.Value;
	}
}

TEST_F(FPowerSavingTest, ALetGoBelowNinetyPercentLocksAgainAndAtNinetyTheScreenClosesAndTheModeEnds)
{
	// The limit itself counts as unlocking: 0.89 locks again and 0.9 closes. Each case ends with
	// the screen closed, so the next can open the same kept object.
	const struct
	{
		float Value;
		bool bClosed;
	} Cases[] = {{0.89f, false}, {0.5f, false}, {0.9f, true}, {1.f, true}};
	for (const auto& Case : Cases)
	{
		UWL_PowerSaving* Screen = Open();
		ASSERT_NE(Screen, nullptr) << Case.Value;
		// Runs past one minute and adds a kill and an item, so that a restart to zero after the
		// release is visible.
		Harness.AdvanceSeconds(60.1);
		Data()->PowerSavingMode_AddDeath();
		Data()->PowerSavingMode_AddItem(1001, 2);
		FAudioRecorder::Get().Reset();

		ASSERT_TRUE(Screen->Slider_Lock->BeginCapture());
		EXPECT_FALSE(Data()->IsPowerSavingMode()) << "the world is drawn again while the player drags";
		Screen->Slider_Lock->Drag(Case.Value);
		ASSERT_TRUE(Screen->Slider_Lock->EndCapture());

		EXPECT_EQ(Screen->IsInViewport(), !Case.bClosed) << Case.Value;
		EXPECT_EQ(Data()->IsPowerSavingMode(), !Case.bClosed) << Case.Value;
		EXPECT_EQ(CountSounds("UI_Close"), Case.bClosed ? 1 : 0) << Case.Value;
		if (!Case.bClosed)
		{
			// A failed release sends the handle back to 0, and the background follows because the
			// slider reports that change too.
			EXPECT_FLOAT_EQ(Screen->Slider_Lock->GetValue(), 0.f);
			EXPECT_FLOAT_EQ(Screen->img_Bg->ColorAndOpacity.A, 1.f) << "the slider reports its return";
			EXPECT_EQ(Data()->PowerSavingMode_GetDeath(), 0) << "the tallies start again";
			EXPECT_EQ(Data()->PowerSavingMode_GetItem().Num(), 0);
			// Kills per minute are counted from the new start, not over the minutes before it.
			EXPECT_EQ(Screen->GetDurationMinutes(), 0);
			EXPECT_EQ(Text(Screen->TextPowerSavingMinute), "0");
			// The screen is still open in this case, so it is closed here before the timers are
			// checked.
			Release(Screen, 1.f);
			ASSERT_FALSE(Screen->IsInViewport());
		}
		// Closed: its timers are gone with it.
		const FString Minute = Text(Screen->TextPowerSavingMinute);
		// More than a minute passes, so a minute timer still running would change the text.
		Harness.AdvanceSeconds(61.0);
		EXPECT_EQ(Text(Screen->TextPowerSavingMinute), Minute) << Case.Value;
		EXPECT_FALSE(Data()->IsPowerSavingMode());
	}
}

TEST_F(FPowerSavingTest, TheKeptScreenOpensAgainWithNewTimersAndRefusesOutsideRemovalEveryTime)
{
	UWL_PowerSaving* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	Harness.AdvanceSeconds(130.0);
	EXPECT_EQ(Text(Screen->TextPowerSavingMinute), "2");
	Release(Screen, 0.95f);
	ASSERT_FALSE(Screen->IsInViewport());

	for (int32 Opening = 0; Opening < 2; ++Opening)
	{
		EXPECT_EQ(Open(), Screen) << "the same object again";
		EXPECT_TRUE(Data()->IsPowerSavingMode());
		EXPECT_EQ(Screen->GetDurationMinutes(), 0);
		Harness.AdvanceSeconds(60.1);
		// Counted from this opening, 60.1 s give 1; counted from the first one, the 130 s already
		// spent would make it at least 3.
		EXPECT_EQ(Text(Screen->TextPowerSavingMinute), "1") << "one set of timers, started again";

		// A viewport clean-up (level travel, a stray removal) does not take the open screen away.
		Screen->RemoveFromParent();
		EXPECT_TRUE(Screen->IsInViewport()) << Opening;
		EXPECT_TRUE(Data()->IsPowerSavingMode());
		Release(Screen, 0.9f);
		EXPECT_FALSE(Screen->IsInViewport());
	}
}

TEST_F(FPowerSavingTest, ALevelTravelKeepsTheOpenScreenAndItsMode)
{
	UWL_PowerSaving* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	GI()->OpenLevel(FName(TEXT("Battle_Test")), true, FString());
	Harness.RunFrames(2);
	// The screen's outer is the game instance, so it does not go with the old level's world. Two
	// frames have run by now to let the travel take place.
	ASSERT_TRUE(IsValid(Screen));
	EXPECT_TRUE(Screen->IsInViewport());
	EXPECT_TRUE(Data()->IsPowerSavingMode());
	Release(Screen, 1.f);
	EXPECT_FALSE(Data()->IsPowerSavingMode());
}

TEST_F(FPowerSavingTest, ALayoutWithoutAChildIsReportedWithItsPathAndNothingOpens)
{
	// Clears the layouts held so far, so the short layout written next is the one read. It has a
	// background and a slider but no txt_Time.
	FWidgetLayouts::Reset();
	Harness.WriteFile("Content/UI/PowerSaving/WL_PowerSaving.json",
		R"({"Class": "WL_PowerSaving", "Root": {"Type": "CanvasPanel", "Name": "Root", "Children": [
			{"Type": "Image", "Name": "img_Bg"}, {"Type": "Slider", "Name": "Slider_Lock"}]}})");
	FUILogCapture Log;
	EXPECT_EQ(UWL_PowerSaving::OpenInViewport(), nullptr);
	EXPECT_TRUE(Log.All.Contains(TEXT("/Game/UI/PowerSaving/WL_PowerSaving"))) << *Log.All;
	EXPECT_TRUE(Log.All.Contains(TEXT("txt_Time"))) << *Log.All;
	EXPECT_FALSE(Data()->IsPowerSavingMode());
	// Frames run on after the failed opening, so anything it had left active would get its turn
	// here.
	Harness.RunFrames(2);
}
