// The sweep popup: the kinds it takes (and those that close it), the count held between 0 and the
// tickets by minus, plus, max and typing, the hold-to-repeat and its speed-up, the silent checks of
// the sweep button, the 2720 request and the answer that always closes the wait lock, refreshes the
// opener once and closes the popup.
#include "Ashenwarden/UI/Battle/BattleMenuTestFixture.h"

#include "Ashenwarden/UI/WaitLockWidget.h"

// Opens the sweep popup through the UI manager, drives it by calling its button handlers, and
// checks the count, the two texts and the 2720 requests caught by the recording proxy. Tickets and
// records are set before a popup opens, because the starting count comes from the tickets held.
// Within a test the rows of a table run in order, and a popup is closed and a frame run before
// another one opens, since the popup is looked up by name. The refresh and request counters keep
// adding up over a whole test.
class FSweepPopupTest : public FBattleMenuTest
{
protected:
	// The callback is bound before SetData, which may close the popup at once for a kind it does
	// not take. The pointer returned is non-null even then, so callers ask IsOpen() whether the
	// popup stayed.
	UWL_DungeonSweepPopup* Open(EBattleKind Kind, int32 Stage)
	{
		UWL_DungeonSweepPopup* Popup = Cast<UWL_DungeonSweepPopup>(UI()->MakeDefaultWidget(UWL_DungeonSweepPopup::GetResourcePath(), nullptr, 0));
		if (Popup)
		{
			Popup->OnSweepComplete.BindLambda([this] { ++Refreshes; });
			Popup->SetData(Kind, Stage);
		}
		return Popup;
	}
	static FString CountText(const UWL_DungeonSweepPopup* Popup) { return Popup->txt_Count->GetText().ToString(); }
	static FString BoxText(const UWL_DungeonSweepPopup* Popup) { return Popup->Edittxt_Count->GetText().ToString(); }
	bool IsOpen() const { return UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))) != nullptr; }
	int32 Sent2720() const { return Harness.GetProxy()->CountSent(2720); }

	int32 Refreshes = 0;
};

TEST_F(FSweepPopupTest, EachKindSweepsItsContentAndTheOthersCloseThePopupAtOnce)
{
	const struct
	{
		EBattleKind Kind;
		// The stage handed to SetData. Gold and world boss ignore it: 0 and 123 both end as
		// 400000, and the world boss as 200000. The rows that close leave the fields after bOpen
		// zeroed, and the loop does not read them.
		int32 Passed;
		bool bOpen;
		EMoneyKind Ticket;
		EOpenContent Content;
		int32 Stage;
	} Cases[] = {
		{EBattleKind::RaidStage, 100102, true, EMoneyKind::TICKET_RAID_DUNGEON, EOpenContent::Content_Raid, 100102},
		{EBattleKind::RaidChapter, 100201, true, EMoneyKind::TICKET_RAID_DUNGEON, EOpenContent::Content_Raid, 100201},
		{EBattleKind::DefenceStage, 500002, true, EMoneyKind::TICKET_DEFENSE_DUNGEON, EOpenContent::Content_Defense, 500002},
		{EBattleKind::GoldStage, 0, true, EMoneyKind::TICKET_GOLD_DUNGEON, EOpenContent::Content_GoldDungeon, 400000},
		{EBattleKind::GoldStage, 123, true, EMoneyKind::TICKET_GOLD_DUNGEON, EOpenContent::Content_GoldDungeon, 400000},
		{EBattleKind::WorldBoss, 0, true, EMoneyKind::TICKET_DRAGON_RAID, EOpenContent::Content_DragonRaid, 200000},
		{EBattleKind::AwakenStage, 800002, true, EMoneyKind::TICKET_AWAKEN_DUNGEON, EOpenContent::Content_AwakenStage, 800002},
		{EBattleKind::Treasure, 700000, false},
		{EBattleKind::None, 0, false},
		{EBattleKind::Pvp, 300000, false},
		{EBattleKind::StoryStage, 101, false},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(*EnumToString(Case.Kind));
		UWL_DungeonSweepPopup* Popup = Open(Case.Kind, Case.Passed);
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(IsOpen(), Case.bOpen);
		if (Case.bOpen)
		{
			EXPECT_EQ(Popup->MoneyKind, Case.Ticket);
			EXPECT_EQ(Popup->OpenContent, Case.Content);
			EXPECT_EQ(Popup->StageID, Case.Stage);
			// Compared with a freshly built base widget, so the popup must keep the base class's
			// default layer.
			EXPECT_EQ(Popup->layerZOrder, UBaseUIWidget().layerZOrder);
			Popup->Close(true);
		}
		Harness.RunFrames(1);
	}
}

TEST_F(FSweepPopupTest, TheCountStaysBetweenNothingAndTheTicketsHeld)
{
	SetTickets(EMoneyKind::TICKET_GOLD_DUNGEON, 0);
	UWL_DungeonSweepPopup* Empty = Open(EBattleKind::GoldStage, 0);
	ASSERT_NE(Empty, nullptr);
	EXPECT_EQ(Empty->WantCount, 0);
	EXPECT_EQ(CountText(Empty), FString(TEXT("0/0")));
	EXPECT_FALSE(Empty->Check_ChangeCount(1)) << "plus with no ticket";
	Empty->BtnSweep_Clicked(0);
	EXPECT_EQ(Sent2720(), 0);
	Empty->Close(true);
	Harness.RunFrames(1);

	SetTickets(EMoneyKind::TICKET_GOLD_DUNGEON, 3);
	UWL_DungeonSweepPopup* Popup = Open(EBattleKind::GoldStage, 0);
	ASSERT_NE(Popup, nullptr);
	// With tickets in hand the count starts at 1, while the empty popup above started at 0.
	EXPECT_EQ(CountText(Popup), FString(TEXT("1/3")));
	EXPECT_EQ(BoxText(Popup), FString(TEXT("1")));
	struct FCase
	{
		const char* Action;
		const char* Typed;
		int32 Count;
		const char* Box;
	};
	// Each row starts from the count the row before left. The box is rewritten only when the count
	// changes: "25" typed at 3 is held to 3 and the box keeps "25", but typed at 1 it moves the
	// count to 3 and the box reads "3". Likewise "abc" counts as 0, which the count already was,
	// so the text stays.
	const FCase Cases[] = {
		{"add", "", 2, "2"},
		{"add", "", 3, "3"},
		{"add", "", 3, "3"},
		{"sub", "", 2, "2"},
		{"sub", "", 1, "1"},
		{"sub", "", 0, "0"},
		{"sub", "", 0, "0"},
		{"max", "", 3, "3"},
		{"type", "25", 3, "25"},
		{"type", "1", 1, "1"},
		{"type", "25", 3, "3"},
		{"type", "2.9", 2, "2"},
		{"type", "-4", 0, "0"},
		{"type", "abc", 0, "abc"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*FString::Printf("%s %s", Case.Action, Case.Typed));
		const FString Action(Case.Action);
		if (Action == TEXT("add"))
		{
			Popup->BtnAdd_Clicked(0);
		}
		else if (Action == TEXT("sub"))
		{
			Popup->BtnSub_Clicked(0);
		}
		else if (Action == TEXT("max"))
		{
			Popup->BtnMax_Clicked(0);
		}
		else
		{
			ASSERT_TRUE(Popup->Edittxt_Count->Type(FString(Case.Typed)));
		}
		EXPECT_EQ(Popup->WantCount, Case.Count);
		EXPECT_EQ(BoxText(Popup), FString(Case.Box));
	}
	Popup->BtnSweep_Clicked(0);
	EXPECT_EQ(Sent2720(), 0) << "a count of 0 sends nothing";
}

TEST_F(FSweepPopupTest, HoldingPlusStepsAtOnceThenEveryPeriodAndFasterAfterTwoSeconds)
{
	// Far more tickets than the hold can use up, so the limit cannot hide the step rate.
	SetTickets(EMoneyKind::TICKET_GOLD_DUNGEON, 100000);
	UWL_DungeonSweepPopup* Popup = Open(EBattleKind::GoldStage, 0);
	ASSERT_NE(Popup, nullptr);
	Harness.AdvanceSeconds(0.3);
	ASSERT_EQ(Popup->WantCount, 1);
	Popup->BtnAdd_Press();
	EXPECT_EQ(Popup->WantCount, 1) << "the first step waits for the next timer tick";
	Harness.RunFrames(1);
	EXPECT_EQ(Popup->WantCount, 2);
	Harness.AdvanceSeconds(1.0);
	const int32 AfterOneSecond = Popup->WantCount;
	// 1 at the start, 1 from the first tick and about 10 in one second make 12; the tolerance
	// covers where the frames fall.
	EXPECT_NEAR(AfterOneSecond, 12, 1) << "a step every 0.1 s";
	// Brings the hold to about 2.5 s, so the 0.3 s measured next lies wholly in the fast phase:
	// 0.3 / 0.03 = 10 steps.
	Harness.AdvanceSeconds(1.5);
	const int32 Slow = Popup->WantCount;
	Harness.AdvanceSeconds(0.3);
	EXPECT_NEAR(Popup->WantCount - Slow, 10, 1) << "past 2 s of holding, a step every 0.03 s";
	Popup->Btn_Release();
	const int32 Released = Popup->WantCount;
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(Popup->WantCount, Released);
	// The held time goes back to zero on release, otherwise the next hold would begin at the fast
	// rate.
	EXPECT_EQ(Popup->PressBtn_AccTime, 0.f);

	// At a limit the repeat stops by itself.
	SetTickets(EMoneyKind::TICKET_GOLD_DUNGEON, 2);
	// The hold above left the count far over 2, so it also has to come down to the new ticket
	// number.
	Popup->UpdateData();
	Popup->BtnAdd_Press();
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(Popup->WantCount, 2);
	// Btn_Release is not called here, so the timer can only have been stopped by the limit.
	EXPECT_FALSE(Popup->GetWorld()->GetTimerManager().IsTimerActive(Popup->PressHandler));
}

TEST_F(FSweepPopupTest, TheSweepChecksSilentlySendsOnceAndTheAnswerAlwaysClosesThePopup)
{
	Progress(305, 305);
	SetTickets(EMoneyKind::TICKET_RAID_DUNGEON, 5);
	SetTickets(EMoneyKind::TICKET_DRAGON_RAID, 2);
	Record().ContentInfo_.LastVictoryRaidStageID = 100101;
	// A raid stage above the one won last, a world boss never cleared: nothing is sent.
	UWL_DungeonSweepPopup* Raid = Open(EBattleKind::RaidStage, 100102);
	ASSERT_NE(Raid, nullptr);
	Raid->BtnSweep_Clicked(0);
	EXPECT_EQ(Sent2720(), 0);
	Raid->Close(true);
	Harness.RunFrames(1);
	UWL_DungeonSweepPopup* World = Open(EBattleKind::WorldBoss, 0);
	World->BtnSweep_Clicked(0);
	EXPECT_EQ(Sent2720(), 0);

	// Cleared: one request of the world boss stage with the count; the wait lock is open until the
	// answer, which (a failure as well) closes it, refreshes the opener once and closes the popup.
	Record().ContentInfo_.DragonRaidInfo.ClearGrade = 1;
	// The record changed while this popup was open, so the check must read it at the click. Max
	// raises the count from 1 to the 2 tickets held, the number the request carries.
	World->BtnMax_Clicked(0);
	World->BtnSweep_Clicked(0);
	// An assert, because without a sent 2720 the index looked up below would not be valid.
	ASSERT_EQ(Sent2720(), 1);
	const UQVTestRecordingProxy* Proxy = Harness.GetProxy();
	const FString Body = Proxy->SentJson[Proxy->Sent.IndexOfByKey(2720)];
	EXPECT_TRUE(Body.Contains("\"id\": 200000")) << *Body;
	EXPECT_TRUE(Body.Contains("\"count\": 2")) << *Body;
	EXPECT_TRUE(Body.Contains("\"type\": 4")) << *Body;
	EXPECT_TRUE(UWaitLockWidget::IsOpen());
	// The answer is handed in directly, as a failure with no body.
	World->resp_DungeonSweep(1, nullptr);
	EXPECT_FALSE(UWaitLockWidget::IsOpen());
	EXPECT_EQ(Refreshes, 1);
	Harness.AdvanceSeconds(0.3);
	EXPECT_FALSE(IsOpen());
	// Checked again once the popup is gone: closing must not refresh a second time. The raid popup
	// closed earlier was bound to the same counter and added nothing.
	EXPECT_EQ(Refreshes, 1);
}
