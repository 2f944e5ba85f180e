// The attendance popups on the booted game: which table rows become days and how they are
// numbered, the marks of a day, a fill that grants nothing (the record already holds what the
// server granted), tiles of unknown or empty rewards, the closing with its stamp, and the headless
// player closing the popup the reward queue opened once it has read it.
#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/MainMenu/DailyReward/WL_DailyReward.h"
#include "Ashenwarden/UI/MainMenu/DailyReward/WS_IconDaily.h"
#include "Ashenwarden/UI/Login/LoginHeadlessPlayer.h"

// Opens the attendance popups in the game, fills them with a day and checks what they show, how
// they close and what they leave in the player's record. SetUp puts a hand-written reward table
// beside copied layouts and only then starts the base fixture. A test opens a popup, calls
// SetDailyData, runs frames so that the tile view builds its entries, then reads records through
// Marks and widgets through TileOf. Delays are measured on the UI timer manager's clock while the
// harness runs frames.
class FDailyRewardTest : public FPopupTest
{
protected:
	void SetUp() override
	{
		// GTEST_SKIP returns from here before the base SetUp has run; gtest then leaves out the
		// test body but still calls TearDown.
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		for (const char* Path : {"UI/MainMenu/DailyReward/WL_DailyReward.json", "UI/MainMenu/DailyReward/WL_NewMemberRewards.json",
				 "UI/MainMenu/DailyReward/WS_IconDaily.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json", "Tavik/Table/jsons/Items.json"})
		{
			CopyContent(Path);
		}
		// Days 1 to 4 (day 3 pays nothing, day 4 an item the item table lacks) and three new-member rows.
		Harness.WriteFile("Content/Tavik/Table/jsons/DailyReward.json", R"({"Class": "DailyRewardTable", "Rows": [
			{"nID": 1, "ItemID": 6002, "ItemCount": 20000}, {"nID": 2, "ItemID": 6001, "ItemCount": 100},
			{"nID": 100, "ItemID": 6001, "ItemCount": 300}, {"nID": 3, "ItemID": 6002, "ItemCount": 0},
			{"nID": 101, "ItemID": 6002, "ItemCount": 5000}, {"nID": 4, "ItemID": 999999, "ItemCount": 7},
			{"nID": 105, "ItemID": 6003, "ItemCount": 50}]})");
		// Comes last so that the table and layouts are in place when the base fixture starts.
		FPopupTest::SetUp();
	}

	// A failed cast is only reported here, because ASSERT_NE cannot be used in a function that
	// returns a value. The null goes back to the caller, which has to assert before using the
	// popup.
	template <typename TPopup>
	TPopup* Open()
	{
		TPopup* Popup = Cast<TPopup>(UI()->MakeDefaultWidget(TPopup::GetResourcePath(), nullptr, 0));
		EXPECT_NE(Popup, nullptr);
		return Popup;
	}

	// Each day's number and mark as "1:rewarded", "2:today", "3:coming".
	static TArray<FString> Marks(const UWL_DailyReward* Popup)
	{
		TArray<FString> Out;
		for (const UData_Reward* Day : Popup->RewardList_)
		{
			// Any state other than Take and ING reads as "coming".
			const TCHAR* Mark = Day->RewardState == ERewardState::Take ? TEXT("rewarded") : Day->RewardState == ERewardState::ING ? TEXT("today") : TEXT("coming");
			Out.Add(FString::Printf(TEXT("%d:%s"), Day->RewardID, Mark));
		}
		return Out;
	}
	// Finds the day's record first and then asks the view for the widget showing it. Null for a
	// day without a record, so callers check the result.
	UWS_IconDaily* TileOf(UWL_DailyReward* Popup, int32 Day)
	{
		for (UData_Reward* Record : Popup->RewardList_)
		{
			if (Record->RewardID == Day)
			{
				return Popup->TileView_Reward->GetEntryWidgetFromItem<UWS_IconDaily>(Record);
			}
		}
		return nullptr;
	}
	static QVUnitCount Gold()
	{
		QVUnitCount Count;
		UQVPlayerDataManager::Get()->Money_GetCount(Count, EMoneyKind::GOLD);
		return Count;
	}
	static double Now()
	{
		const FTimerManager* Timers = AwUI::GetTimerManager();
		return Timers ? Timers->GetTime() : 0.0;
	}
	// Looks the popup up by name, so it can be asked after the popup has closed.
	bool IsOpen(const char* Name) const { return History()->GetWidgetByName(FName(Name)) != nullptr; }
};

// Days below the given one are rewarded, that day is today, later ones are coming: day 3 of 4
// gives two rewarded, one today, one coming. Day 9 lies past the table and leaves no today.
TEST_F(FDailyRewardTest, EachPopupTakesItsOwnRowsAndMarksTheDay)
{
	struct FCase
	{
		const char* What;
		bool bNewMember;
		int32 Day;
		TArray<FString> Marks;
		// The text shows the day as passed, so 9 for a table of four days, and stays empty for day
		// 0.
		const char* Count;
	};
	const FCase Cases[] = {
		{"the first day", false, 1, {"1:today", "2:coming", "3:coming", "4:coming"}, "1"},
		{"a day in the middle", false, 3, {"1:rewarded", "2:rewarded", "3:today", "4:coming"}, "3"},
		{"past the last day", false, 9, {"1:rewarded", "2:rewarded", "3:rewarded", "4:rewarded"}, "9"},
		{"no day", false, 0, {"1:coming", "2:coming", "3:coming", "4:coming"}, ""},
		{"new-member rows are numbered in table order", true, 3, {"1:rewarded", "2:rewarded", "3:today"}, "3"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		UWL_DailyReward* Popup = Case.bNewMember ? Open<UWL_NewMemberRewards>() : Open<UWL_DailyReward>();
		ASSERT_NE(Popup, nullptr);
		// Every case passes the same item, so differences between the cases come from the day and
		// the popup's class.
		Popup->SetDailyData(Case.Day, FItemCount(6002, QVUnitCount(int64(20000))));
		Harness.RunFrames(2);
		EXPECT_EQ(Marks(Popup), Case.Marks);
		EXPECT_EQ(Popup->txt_vAttendanceCount->GetText().ToString(), FString(Case.Count));
		// Records exist before any fill, as the four marks of day 0 show, but tiles do not. Day 4
		// still counts as a displayed entry although its unknown item collapses the tile.
		EXPECT_EQ(Popup->TileView_Reward->GetDisplayedEntryWidgets().Num(), Case.Day < 1 ? 0 : Case.Marks.Num())
			<< "an unfilled popup shows no tiles";
		if (Case.Day >= 1 && Case.Day <= Case.Marks.Num())
		{
			UWS_IconDaily* Today = TileOf(Popup, Case.Day);
			ASSERT_NE(Today, nullptr);
			EXPECT_EQ(Today->Overlay_Select->GetVisibility(), ESlateVisibility::Visible);
			EXPECT_EQ(Today->Overlay_Complete->GetVisibility(), ESlateVisibility::Collapsed);
		}
		Popup->Close(true);
	}
	// The new-member popup's third day is the row 105.
	UWL_NewMemberRewards* NewMember = Open<UWL_NewMemberRewards>();
	// This popup is not filled: its records are made by opening it.
	ASSERT_NE(NewMember, nullptr);
	ASSERT_EQ(NewMember->RewardList_.Num(), 3);
	EXPECT_EQ(NewMember->RewardList_[2]->RewardItems[0].ItemID, 6003);
}

// Repeated fills and a fill with day 0 must all leave the held gold alone, so opening the popup
// again cannot pay twice.
TEST_F(FDailyRewardTest, FillingShowsTheRewardAndGrantsNothing)
{
	UWL_DailyReward* Popup = Open<UWL_DailyReward>();
	ASSERT_NE(Popup, nullptr);
	const QVUnitCount Before = Gold();
	Popup->SetDailyData(1, FItemCount(6002, QVUnitCount(int64(20000))));
	Popup->SetDailyData(1, FItemCount(6002, QVUnitCount(int64(20000))));
	Popup->SetDailyData(0, FItemCount(6002, QVUnitCount(int64(20000))));
	EXPECT_EQ(Gold(), Before) << "the record got the day's gold with the server's answer, once";
	EXPECT_EQ(Popup->RewardItem_.ItemID, 6002);
}

TEST_F(FDailyRewardTest, TilesOfEmptyOrUnknownRewards)
{
	UWL_DailyReward* Popup = Open<UWL_DailyReward>();
	ASSERT_NE(Popup, nullptr);
	Popup->SetDailyData(2, FItemCount(6001, QVUnitCount(int64(100))));
	Harness.RunFrames(2);
	UWS_IconDaily* Paid = TileOf(Popup, 2);
	UWS_IconDaily* Empty = TileOf(Popup, 3);
	UWS_IconDaily* Unknown = TileOf(Popup, 4);
	// A collapsed tile is still an entry of the view, so the one for day 4 is found here and only
	// its visibility differs.
	ASSERT_TRUE(Paid && Empty && Unknown);
	EXPECT_EQ(Paid->txt_Count->GetText().ToString(), TEXT("100"));
	EXPECT_EQ(Paid->img_ItemIcon->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_TRUE(Empty->Data_->RewardItems.IsEmpty()) << "an amount of 0 gives no item";
	EXPECT_EQ(Empty->txt_Day->GetText().ToString(), TEXT("3"));
	EXPECT_EQ(Empty->Overlay_Select->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Unknown->GetVisibility(), ESlateVisibility::Collapsed) << "an item without a row collapses its tile";
}

TEST_F(FDailyRewardTest, BackStampsTodayAndClosesASecondLater)
{
	UWL_DailyReward* Popup = Open<UWL_DailyReward>();
	ASSERT_NE(Popup, nullptr);
	Popup->SetDailyData(2, FItemCount(6001, QVUnitCount(int64(100))));
	Harness.RunFrames(15);
	UWS_IconDaily* Today = TileOf(Popup, 2);
	ASSERT_NE(Today, nullptr);
	// Taken before the press, so that the difference at the end counts only the sounds of this
	// closing.
	const int32 RewardSounds = CountSounds("UI_Reward");
	const double Pressed = Now();
	Popup->btn_Back->OnClicked.Broadcast();
	EXPECT_EQ(Today->Overlay_Complete->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Today->Overlay_Select->GetVisibility(), ESlateVisibility::Collapsed);
	// The second press falls into the delay: it must neither play the stamp's sound again nor put
	// off the closing, which is timed from the first press.
	Popup->btn_Back->OnClicked.Broadcast();
	Harness.RunFrames(1);
	EXPECT_NEAR(Today->wg_Complete_Check->RenderTransform.Scale.X, UWS_IconDaily::StampScale, 1e-3) << "the check is large during the delay";
	// The limit of 3 seconds lets a popup that stays open fail the check below instead of hanging
	// the test.
	while (IsOpen("WL_DailyReward") && Now() - Pressed < 3.0)
	{
		Harness.RunFrames(1);
	}
	EXPECT_FALSE(IsOpen("WL_DailyReward"));
	EXPECT_NEAR(Now() - Pressed, UWL_DailyReward::CloseDelay, 0.05);
	EXPECT_EQ(CountSounds("UI_Reward") - RewardSounds, 1) << "the stamp's sound, once";
}

TEST_F(FDailyRewardTest, WithoutTodaysTileBackShrinksThePopupAway)
{
	UWL_DailyReward* Popup = Open<UWL_DailyReward>();
	ASSERT_NE(Popup, nullptr);
	// Day 9 has no tile to stamp, so Back goes straight to the shrinking, which lasts TweenTime
	// instead of CloseDelay.
	Popup->SetDailyData(9, FItemCount(6001, QVUnitCount(int64(100))));
	Harness.RunFrames(15);
	const double Pressed = Now();
	Popup->btn_Back->OnClicked.Broadcast();
	// The lock is set within the click itself, before any frame runs, so the Exit on the next line
	// already finds it.
	EXPECT_TRUE(Popup->isLock);
	Popup->Exit();
	EXPECT_TRUE(IsOpen("WL_DailyReward")) << "the back key does nothing while it shrinks";
	while (IsOpen("WL_DailyReward") && Now() - Pressed < 3.0)
	{
		Harness.RunFrames(1);
	}
	EXPECT_NEAR(Now() - Pressed, UBaseUIWidget::TweenTime, 0.05);
}

// The back key closes at once: on an open popup, and during the stamp of today's tile.
TEST_F(FDailyRewardTest, TheBackKeyClosesAtOnce)
{
	for (const bool bStamped : {false, true})
	{
		SCOPED_TRACE(bStamped ? "during the stamp" : "open");
		UWL_DailyReward* Popup = Open<UWL_DailyReward>();
		ASSERT_NE(Popup, nullptr);
		Popup->SetDailyData(2, FItemCount(6001, QVUnitCount(int64(100))));
		Harness.RunFrames(15);
		if (bStamped)
		{
			Popup->btn_Back->OnClicked.Broadcast();
			Harness.RunFrames(1);
		}
		// No frame runs between Exit and the check, so the popup has to leave the history within
		// the call.
		Popup->Exit();
		EXPECT_FALSE(IsOpen("WL_DailyReward"));
		// Runs past the close delay of about a second, so that a closing still pending from the
		// stamp would fall due while the test is running.
		Harness.AdvanceSeconds(1.5);
	}
}

TEST_F(FDailyRewardTest, TheHeadlessPlayerClosesTheQueuesPopupOnceReadAndNoOtherOne)
{
	struct FCase
	{
		// What the reward queue marks open while the popup shows.
		ERewardPopup Open;
		bool bClosed;
	};
	const FCase Cases[] = {
		{ERewardPopup::Daily, true},
		// Opened by something else than the queue (a command): left to whoever opened it.
		{ERewardPopup::None, false},
	};
	for (const FCase& Case : Cases)
	{
		// Set by hand in place of the queue; this mark is the only difference between the two
		// cases.
		UQVPlayerDataManager::Get()->RewardOpenPopup_ = Case.Open;
		UWL_DailyReward* Popup = Open<UWL_DailyReward>();
		ASSERT_NE(Popup, nullptr);
		Popup->SetDailyData(2, FItemCount(6001, QVUnitCount(int64(100))));
		FLoginHeadlessPlayer Player;
		const double Shown = Now();
		// Stops half a second before the reading time is up, when the player must not have pressed
		// anything yet.
		while (Now() - Shown < FLoginHeadlessPlayer::RewardPopupReadSeconds - 0.5)
		{
			Harness.RunFrames(1);
		}
		EXPECT_TRUE(IsOpen("WL_DailyReward")) << "still read";
		EXPECT_TRUE(Player.GetPresses().IsEmpty());
		// For the popup the player leaves alone, this loop runs to its time limit.
		while (IsOpen("WL_DailyReward") && Now() - Shown < FLoginHeadlessPlayer::RewardPopupReadSeconds + 3.0)
		{
			Harness.RunFrames(1);
		}
		EXPECT_EQ(IsOpen("WL_DailyReward"), !Case.bClosed) << *EnumToString(Case.Open);
		EXPECT_EQ(Player.GetPresses().Contains(TEXT("daily:Back")), Case.bClosed) << *EnumToString(Case.Open);
		// In the Daily case the closing has to clear the mark; in the other it was None from the
		// start.
		EXPECT_EQ(UQVPlayerDataManager::Get()->RewardOpenPopup_, ERewardPopup::None) << "the queue may open the next one";
		if (IsOpen("WL_DailyReward"))
		{
			Popup->Close(true);
		}
	}
}
