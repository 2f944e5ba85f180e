// The event screens: the event base, the bingo board, both bingo screens and the main screen's
// event button, on the sample events (1004: the first bingo, price 2 of event money 1; 1001: the
// second bingo, price 1, line rewards at 1, 3 and 5 lines; 1002: a shop, its screen tested in
// EventShopTest; 1003: an achievement event). Requests are held by the proxy until the test
// answers them; the server layer applies the answers to the event's progress as in play.
#include <gtest/gtest.h>

#include "Ashenwarden/UI/Summon/SummonTestFixture.h"
#include "Ashenwarden/UI/MainMenu/EventTestSupport.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Table/Event_BinggoInfoTable.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/MainMenu/Events/Binggo/WL_BinggoEvent.h"
#include "Ashenwarden/UI/MainMenu/Events/Binggo/WS_Binggo.h"
#include "Ashenwarden/UI/MainMenu/Events/WS_BtnEvent.h"
#include "Ashenwarden/UI/SimpleMessageBoxWidget.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	constexpr int32 FirstBingo = 1004;
	constexpr int32 LineBingo = 1001;

	// Adds events with bingo progress to the summon fixture. A bingo screen draws on two client
	// records: the schedule entry, and the detail holding the cards and the line rewards taken.
	// RunEvent writes both and has to come before Progress, FillProgress and Open for that event.
	// After a tap the test reads the request with LastBox, then lets the proxy answer, and only
	// then expects changed cards and money.
	class EventsTest : public FSummonTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"Tavik/Table/jsons/eventinfos.json", "Tavik/Table/jsons/Event_BinggoInfo.json",
					 "Tavik/Table/jsons/Event_ProductInfo.json", "StringTables/EventStrings.csv", "StringTables/UnitStrings.csv",
					 "UI/HUD/WS_BtnEvent.json", "Tavik/Table/jsons/Event_ShopInfo.json", "UI/MainMenu/Events/Store/WL_EventShop.json",
					 "UI/MainMenu/Events/Store/WS_EventShop_ProductView.json", "UI/MainMenu/Store/WS_btnPrize.json",
					 "UI/MainMenu/Store/WS_BtnTab_SubCategory.json"})
			{
				CopyContent(Path);
			}
			for (const char* File : {"WL_BinggoEvent", "WL_BinggoEvent_V2", "WS_Binggo", "WS_BinggoItem", "WS_Bingo_CompleteLineReward_ListBar"})
			{
				CopyContent(std::string("UI/MainMenu/Events/Binggo/") + File + ".json");
			}
			// Last, so that the base fixture starts with every table and layout already copied.
			FSummonTest::SetUp();
		}

		static UClientDataManager* Client() { return UClientDataManager::_Instance.Get(); }
		static FDateTime Now() { return GetGameServices().GetServerTime(); }
		// The event running from yesterday for a week, with a board of 25 closed cards.
		static void RunEvent(int32 EventID, FTimespan Ends = FTimespan::FromDays(7))
		{
			AwEventTest::RunEvent(EventID, Ends);
			FEventInfo_Detail Detail;
			Detail.EventID = EventID;
			// A closed card is an entry with item 0 and count 0; an item with a count, as
			// FillProgress writes it, is an open one.
			Detail.EventProgress.Init(FItemCount(0, QVUnitCount(0)), 25);
			Client()->SetEventInfo_Detail(Detail);
		}
		// Gives the live record, not a copy, and needs a RunEvent for the same event first, as the
		// pointer is not checked.
		static FEventInfo_Detail& Progress(int32 EventID) { return *Client()->GetEventInfo_DetailPtr(EventID); }
		// Both bingos are paid in this one money, so a balance set here serves either screen.
		static void SetCoins(int64 Count) { AwEventTest::SetEventMoney(EMoneyKind::EVENT_PAY_1, Count); }
		static int64 Coins() { return AwEventTest::EventMoney(EMoneyKind::EVENT_PAY_1); }

		template <class T>
		T* Open(int32 EventID)
		{
			T* Screen = Cast<T>(UI()->MakeDefaultWidget(T::GetResourcePath(), nullptr, 0));
			if (Screen)
			{
				Screen->SetEventInfo(EventID);
				Harness.RunFrames(1);
			}
			return Screen;
		}

		// Gives an empty object when nothing was sent or the text does not parse, so callers can
		// use the result without a null check.
		TSharedPtr<FJsonObject> LastRequest() const
		{
			TSharedPtr<FJsonObject> Json;
			if (!Proxy->SentJson.IsEmpty())
			{
				FJsonSerializer::DeserializeObject(Proxy->SentJson.Last(), Json);
			}
			return Json ? Json : MakeShared<FJsonObject>();
		}
		// "Board_Reset:Board_Index:Complete_Reward" of the last request.
		FString LastBox() const
		{
			const TSharedPtr<FJsonObject> J = LastRequest();
			// "0:7:0" opens card 7, "1:0:0" resets the first bingo, and "0:-1:1" claims the reward
			// for one line on the second.
			return FString::Printf(TEXT("%d:%d:%d"), int32(J->GetNumberField(TEXT("Board_Reset"))), int32(J->GetNumberField(TEXT("Board_Index"))),
				int32(J->GetNumberField(TEXT("Complete_Reward"))));
		}
		// Collects every message box in the viewport, older ones included, so tests look at the
		// last entry.
		static TArray<FString> Toasts()
		{
			TArray<FString> Found;
			for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntries())
			{
				if (const USimpleMessageBoxWidget* Box = Cast<USimpleMessageBoxWidget>(Entry.Widget.Get()))
				{
					Found.Add(Box->txt_Message->GetText().ToString());
				}
			}
			return Found;
		}
		// FindRef gives null for an unknown key and the callers use the result at once, so keys
		// must lie on the board, 0 to 24.
		static UWS_BinggoItem* Card(UWL_BinggoEvent* Screen, int32 Key) { return Screen->WS_Bingo->BingoItem_Map.FindRef(Key).Get(); }
		static int32 OpenCards(UWL_BinggoEvent* Screen)
		{
			int32 Open = 0;
			for (const auto& Pair : Screen->WS_Bingo->BingoItem_Map)
			{
				Open += Pair.Value->OpenState ? 1 : 0;
			}
			return Open;
		}
		// Opens the keys on the screen's board as stored progress would (no effect).
		static void FillProgress(int32 EventID, std::initializer_list<int32> Keys)
		{
			for (const int32 Key : Keys)
			{
				// Only the stored record changes. A screen that is already open shows these cards
				// after its next SetEventInfo.
				Progress(EventID).EventProgress[Key] = FItemCount(6001, QVUnitCount(1));
			}
		}
	};
}

// Points one screen at four events in turn, so that whatever a fill fails to replace shows up as a
// value of the event before.
TEST_F(EventsTest, TheBasePointsAScreenOnlyAtAnEventWithScheduleAndRowAndResetsAMissingMoney)
{
	RunEvent(FirstBingo);
	UWL_BinggoEvent* Screen = Open<UWL_BinggoEvent>(FirstBingo);
	ASSERT_TRUE(Screen);
	EXPECT_EQ(Screen->Payment_MoneyKind, EMoneyKind::EVENT_PAY_1);
	EXPECT_EQ(Screen->CardOpenCost, 2);

	// A row without a schedule keeps the id and fills nothing.
	Screen->SetEventInfo(LineBingo);
	// The id moves even though nothing else is filled, so CurEventID and pBingoInfoRow may belong
	// to different events.
	EXPECT_EQ(Screen->CurEventID, LineBingo);
	EXPECT_EQ(Screen->pBingoInfoRow->ID, 2) << "still the first event's board";

	// The achievement event's money item has no row: its prices are in no money, not the last event's.
	RunEvent(1003);
	Screen->SetEventInfo(1003);
	EXPECT_EQ(Screen->Payment_MoneyKind, EMoneyKind::None);
	// Code that reads the board row has to allow for null after the screen was pointed at an event
	// that is no bingo.
	EXPECT_EQ(Screen->pBingoInfoRow, nullptr);

	// Pointed again at a bingo, the reused screen is filled for it.
	RunEvent(LineBingo);
	Screen->SetEventInfo(LineBingo);
	EXPECT_EQ(Screen->Payment_MoneyKind, EMoneyKind::EVENT_PAY_1);
	EXPECT_EQ(Screen->CardOpenCost, 1);
}

// The line count follows each opened card at once, while the drawing waits for the effects, so the
// two are checked at different times.
TEST_F(EventsTest, TheBoardCountsLinesAtOnceAndDrawsThemOnceTheOpenEffectsEnd)
{
	RunEvent(LineBingo);
	UWL_BinggoEvent_V2* Screen = Open<UWL_BinggoEvent_V2>(LineBingo);
	ASSERT_TRUE(Screen);
	UWS_Binggo* Board = Screen->WS_Bingo;
	// The board is five by five, with key = row * 5 + column; 0, 5, 10, 15 and 20 are the first
	// column.
	ASSERT_EQ(Board->BingoItem_Map.Num(), 25);
	EXPECT_TRUE(Board->Use_DrawCompleteLine);

	struct FCase
	{
		const char* What;
		TArray<int32> Keys;
		int32 Lines;
	};
	// Nine cards make two lines in the crossing case because row and column share card 0. One
	// diagonal goes up in steps of 6, the other in steps of 4. The full board has 5 rows, 5
	// columns and 2 diagonals, which makes 12.
	const FCase Cases[] = {
		{"nothing open", {}, 0},
		{"four of a row", {0, 1, 2, 3}, 0},
		{"a row and a column that cross", {0, 1, 2, 3, 4, 5, 10, 15, 20}, 2},
		{"the main diagonal", {0, 6, 12, 18, 24}, 1},
		{"the other diagonal", {4, 8, 12, 16, 20}, 1},
		{"the full board", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, 12},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// The board is shared by the cases; cards left open by the last one would add lines to the
		// next.
		Board->Reset_BingoState();
		for (const int32 Key : Case.Keys)
		{
			Board->OpenCard(Key, FItemCount(6001, QVUnitCount(1)));
		}
		EXPECT_EQ(Board->GetCompleteLineCount(), Case.Lines) << "counted while the effects play";
		FPaintContext Playing;
		Board->DrawCompleteLine(Playing);
		EXPECT_EQ(Playing.Lines.Num(), 0) << "not drawn while the effects play";
		// A second is enough for the opening effects to end, after which the same call draws.
		Harness.AdvanceSeconds(1.0);
		// A new context, so that it holds only the lines of this one call.
		FPaintContext Settled;
		Board->DrawCompleteLine(Settled);
		EXPECT_EQ(Settled.Lines.Num(), Case.Lines);
		for (const FPaintContext::FLine& Line : Settled.Lines)
		{
			EXPECT_EQ(Line.Tint, FLinearColor(1.f, 0.f, 0.f, 1.f));
			EXPECT_FLOAT_EQ(Line.Thickness, 5.f);
		}
	}

	// The first row's line runs from 0.3 of its first card to 0.7 of its last, at half height.
	Board->Reset_BingoState();
	for (const int32 Key : {0, 1, 2, 3, 4})
	{
		Board->OpenCard(Key, FItemCount(6001, QVUnitCount(1)));
	}
	Harness.AdvanceSeconds(1.0);
	FPaintContext Row;
	Board->DrawCompleteLine(Row);
	ASSERT_EQ(Row.Lines.Num(), 1);
	const FGeometry& First = Card(Screen, 0)->GetPaintSpaceGeometry();
	const FGeometry& Last = Card(Screen, 4)->GetPaintSpaceGeometry();
	// Lines are given in the board's own space, so the absolute corners of the cards are converted
	// to it first. With cards 100 wide standing side by side from 0, the line would run from 30 to
	// 470.
	const FGeometry& Whole = Board->GetPaintSpaceGeometry();
	const FVector2D From = Whole.AbsoluteToLocal(First.GetAbsolutePosition());
	const FVector2D To = Whole.AbsoluteToLocal(Last.GetAbsolutePosition());
	EXPECT_NEAR(Row.Lines[0].Points[0].X, From.X + First.LocalSize.X * 0.3, 0.01);
	EXPECT_NEAR(Row.Lines[0].Points[0].Y, From.Y + First.LocalSize.Y * 0.5, 0.01);
	EXPECT_NEAR(Row.Lines[0].Points.Last().X, To.X + Last.LocalSize.X * 0.7, 0.01);

	// An item without a row leaves its card closed; a reset stops the drawing.
	Board->OpenCard(7, FItemCount(424242, QVUnitCount(1)));
	EXPECT_FALSE(Card(Screen, 7)->OpenState);
	Board->Reset_BingoState();
	FPaintContext After;
	Board->DrawCompleteLine(After);
	EXPECT_EQ(After.Lines.Num(), 0);
}

// Follows the money through the taps: 3 pays for one card at 2 and leaves 1, which is too little
// for the next. Later 10 becomes 8.
TEST_F(EventsTest, TheFirstBingoOpensTheTappedCardForItsPriceAndResetsAFullBoard)
{
	RunEvent(FirstBingo);
	FillProgress(FirstBingo, {3});
	SetCoins(3);
	UWL_BinggoEvent* Screen = Open<UWL_BinggoEvent>(FirstBingo);
	ASSERT_TRUE(Screen);
	EXPECT_TRUE(Card(Screen, 3)->OpenState);
	EXPECT_FALSE(Card(Screen, 3)->FxPlaying) << "stored progress opens without its effect";
	EXPECT_FALSE(Screen->WS_BtnTypeA_Reset->bEnabled);

	// An open card and a card the money does not cover send nothing.
	Card(Screen, 3)->Button_Clicked();
	EXPECT_TRUE(Proxy->Sent.IsEmpty());
	// The tap on an open card still gives the click sound, although no request follows.
	EXPECT_EQ(CountSounds("UI_BtnClick"), 1);
	Card(Screen, 7)->Button_Clicked();
	ASSERT_EQ(Proxy->Sent.Num(), 1);
	EXPECT_EQ(LastBox(), TEXT("0:7:0"));
	EXPECT_EQ(Coins(), 3) << "nothing is spent before the answer";
	// The answer names the card to open, and the price is taken with it: 3 - 2 = 1.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "Reward": "6002:1", "OpenIndex": 7})")));
	EXPECT_TRUE(Card(Screen, 7)->OpenState);
	EXPECT_TRUE(Card(Screen, 7)->FxPlaying);
	EXPECT_EQ(Coins(), 1);
	Card(Screen, 8)->Button_Clicked();
	// The request count stays at one: the price is checked on the client before anything is sent.
	EXPECT_EQ(Proxy->Sent.Num(), 1);
	ASSERT_FALSE(Toasts().IsEmpty());
	EXPECT_EQ(Toasts().Last(), TEXT("Not enough currency."));

	// A success without an item opens nothing, but the server has charged the price.
	SetCoins(10);
	Card(Screen, 9)->Button_Clicked();
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "Reward": ""})")));
	EXPECT_FALSE(Card(Screen, 9)->OpenState);
	EXPECT_EQ(Coins(), 8);

	// The last card enables the reset; the reset's answer closes every card and greys it again.
	for (int32 Key = 0; Key < 25; ++Key)
	{
		// Writes every card but the last as open. The test does not fill the screen again, so it
		// is the stored record that makes card 24 the last one.
		Progress(FirstBingo).EventProgress[Key] = Key == 24 ? FItemCount(0, QVUnitCount(0)) : FItemCount(6001, QVUnitCount(1));
	}
	Card(Screen, 24)->Button_Clicked();
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "Reward": "6003:1", "OpenIndex": 24})")));
	EXPECT_TRUE(Screen->WS_BtnTypeA_Reset->bEnabled);
	// Calls the handler directly; the first bingo sends its reset with board index 0.
	Screen->ButtonReset_Click(0);
	EXPECT_EQ(LastBox(), TEXT("1:0:0"));
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "Reward": ""})")));
	EXPECT_EQ(OpenCards(Screen), 0);
	EXPECT_FALSE(Screen->WS_BtnTypeA_Reset->bEnabled);
}

TEST_F(EventsTest, AShortBoardCollapsesItsMissingCardsAndALongerOneShowsThemAgain)
{
	RunEvent(FirstBingo);
	// Twenty entries cover the keys 0 to 19. Card 19 is the last with an entry and stays, while 22
	// lies beyond the list and collapses.
	Progress(FirstBingo).EventProgress.SetNum(20);
	UWL_BinggoEvent* Screen = Open<UWL_BinggoEvent>(FirstBingo);
	ASSERT_TRUE(Screen);
	EXPECT_EQ(Card(Screen, 22)->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_NE(Card(Screen, 19)->GetVisibility(), ESlateVisibility::Collapsed);
	Progress(FirstBingo).EventProgress.SetNum(25);
	// A longer record alone changes nothing on the screen; the fill has to bring back the cards it
	// collapsed earlier.
	Screen->SetEventInfo(FirstBingo);
	EXPECT_NE(Card(Screen, 22)->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(EventsTest, TheCountdownEndsInExpirationWithTheButtonsDisabledAndGoesOnAfterTheScreenCloses)
{
	RunEvent(FirstBingo, FTimespan::FromSeconds(3));
	// Every card is open so that the reset would be allowed. Otherwise the disabled button after
	// expiry could be put down to an unfinished board.
	FillProgress(FirstBingo, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
	UWL_BinggoEvent* Screen = Open<UWL_BinggoEvent>(FirstBingo);
	ASSERT_TRUE(Screen);
	const FString Before = Screen->txt_EventDate->GetText().ToString();
	EXPECT_TRUE(Before.EndsWith(TEXT("left"))) << *Before;
	// Asks the widget's GetIsEnabled, which expiry turns off, and not the button's bEnabled, which
	// follows whether the board is full.
	EXPECT_TRUE(Screen->WS_BtnTypeA_Reset->GetIsEnabled());
	Harness.AdvanceSeconds(4.5);
	EXPECT_EQ(Screen->txt_EventDate->GetText().ToString(), TEXT("Expired"));
	EXPECT_FALSE(Screen->WS_BtnTypeA_Reset->GetIsEnabled()) << "even with every card open";
	EXPECT_FALSE(Screen->EventTimeHandler.IsValid());

	// Closing the screen does not stop the countdown; only the end date does.
	RunEvent(FirstBingo);
	Screen->SetEventInfo(FirstBingo);
	// The countdown had ended and cleared its handle, so a valid one shows that the fill with the
	// later end started it anew.
	ASSERT_TRUE(Screen->EventTimeHandler.IsValid());
	Screen->Close(true);
	EXPECT_TRUE(Screen->EventTimeHandler.IsValid());
	EXPECT_TRUE(AwUI::GetTimerManager()->IsTimerActive(Screen->EventTimeHandler));
}

TEST_F(EventsTest, TheSecondBingoPlaysClaimsEachLineRewardOnceAndResetsOnlyWhenAllAreTaken)
{
	RunEvent(LineBingo);
	SetCoins(5);
	UWL_BinggoEvent_V2* Screen = Open<UWL_BinggoEvent_V2>(LineBingo);
	ASSERT_TRUE(Screen);
	ASSERT_EQ(Screen->LineReward_Datas.Num(), 3);
	EXPECT_EQ(Screen->LineReward_Datas[0]->TargetLine, 1) << "in the table's order";
	EXPECT_EQ(Screen->LineReward_Datas[0]->Rewards, (TArray<FItemCount>{FItemCount(6001, QVUnitCount(300))}));
	EXPECT_EQ(Screen->WidgetSwitcher_PlayBtn->GetActiveWidgetIndex(), 0);

	// Cards take no taps here; the play button lets the server pick.
	Card(Screen, 0)->Button_Clicked();
	EXPECT_TRUE(Proxy->Sent.IsEmpty());
	// Goes through the button's delegate and so also checks that the screen bound its handler; the
	// later presses call the handler directly.
	Screen->WS_BtnTypeA_Play->OnClickDelegate.Execute(0);
	// Index -1 names no card. The answer does, with 12 here, and one coin of the five is spent.
	EXPECT_EQ(LastBox(), TEXT("0:-1:0"));
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "Reward": "6001:1", "OpenIndex": 12})")));
	EXPECT_TRUE(Card(Screen, 12)->OpenState);
	EXPECT_EQ(Coins(), 4);
	// An answer whose index is off the board spends nothing.
	Screen->ButtonPlay_Click(0);
	// Keys end at 24, so 40 is refused as a whole, without a card or a charge, although the answer
	// reports no error.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "Reward": "6001:1", "OpenIndex": 40})")));
	EXPECT_EQ(Coins(), 4);

	// A line reward the board has not reached, or one taken, sends nothing.
	const int32 Sent = Proxy->Sent.Num();
	// The argument is the number of lines a reward asks for, not its place in the list. One open
	// card makes no line yet.
	Screen->CompleteLine_RewardReceive_Click(1);
	EXPECT_EQ(Proxy->Sent.Num(), Sent);
	// Card 12 is already in the record from the first answer, so these four complete the middle
	// row, 10 to 14.
	FillProgress(LineBingo, {10, 11, 13, 14});
	Screen->SetEventInfo(LineBingo);
	Harness.RunFrames(2);
	EXPECT_EQ(Screen->WS_Bingo->GetCompleteLineCount(), 1);
	EXPECT_EQ(Screen->LineReward_Datas[0]->CurCompleteLineCount, 1);
	// Asks for three lines where one is complete, so it is held back on the client.
	Screen->CompleteLine_RewardReceive_Click(3);
	EXPECT_EQ(Proxy->Sent.Num(), Sent);
	Screen->CompleteLine_RewardReceive_Click(1);
	EXPECT_EQ(LastBox(), TEXT("0:-1:1"));
	// The claim is taken even when it pays nothing.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "Reward": ""})")));
	// Complete_Count lists the line targets already taken and is not a counter: after the claim
	// for one line it holds the single entry 1.
	EXPECT_EQ(Progress(LineBingo).Complete_Count, TArray<int32>{1});
	EXPECT_TRUE(Screen->LineReward_Datas[0]->bReceiveComplete);
	Screen->CompleteLine_RewardReceive_Click(1);
	EXPECT_EQ(Proxy->Sent.Num(), Sent + 1);

	// The reset waits for every line reward, then closes the board and every reward is pending again.
	Screen->ButtonReset_Click(0);
	// Only target 1 is taken while 3 and 5 are pending, so the press gives a message and no
	// request.
	EXPECT_EQ(Proxy->Sent.Num(), Sent + 1);
	ASSERT_FALSE(Toasts().IsEmpty());
	EXPECT_EQ(Toasts().Last(), TEXT("Take every line reward before the board is reset."));
	// Written straight to the record without a new fill; the reset goes by the record at the
	// moment of the press.
	Progress(LineBingo).Complete_Count = {1, 3, 5};
	Screen->ButtonReset_Click(0);
	// The reset sends index -1 on this screen, where the first bingo sends 0.
	EXPECT_EQ(LastBox(), TEXT("1:-1:0"));
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "Reward": ""})")));
	EXPECT_EQ(OpenCards(Screen), 0);
	EXPECT_EQ(Screen->WS_Bingo->GetCompleteLineCount(), 0);
	for (const UData_Bingo_CompleteLineReward* Record : Screen->LineReward_Datas)
	{
		// The reset clears the claims along with the cards, so the same three rewards can be
		// earned again on the new board.
		EXPECT_FALSE(Record->bReceiveComplete);
		EXPECT_EQ(Record->CurCompleteLineCount, 0);
	}
}

TEST_F(EventsTest, TheEventButtonOpensTheScreenOfTheFirstRunningEvent)
{
	struct FCase
	{
		const char* What;
		int32 EventID;
		// Counted from now: a negative span has begun, a positive one lies ahead.
		FTimespan Starts;
		const char* Screen; // "" for none
	};
	const FCase Cases[] = {
		{"the second bingo", LineBingo, FTimespan::FromDays(-1), "WL_BinggoEvent_V2"},
		{"the first bingo", FirstBingo, FTimespan::FromDays(-1), "WL_BinggoEvent"},
		{"a shop event", 1002, FTimespan::FromDays(-1), "WL_EventShop"},
		{"an achievement event", 1003, FTimespan::FromDays(-1), ""},
		{"a bingo that has not begun", LineBingo, FTimespan::FromDays(1), ""},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// Leaves the case's event as the only one on the schedule, so the first running event is
		// either this one or none.
		Client()->EventInfos_.Empty();
		FEventInfo Info;
		Info.EventID = Case.EventID;
		Info.StartDate = Now() + Case.Starts;
		Info.EndDate = Now() + FTimespan::FromDays(3);
		Client()->SetEventInfo(Info);
		FEventInfo_Detail Detail;
		Detail.EventID = Case.EventID;
		Detail.EventProgress.Init(FItemCount(0, QVUnitCount(0)), 25);
		Client()->SetEventInfo_Detail(Detail);

		UWS_BtnEvent* Button = Cast<UWS_BtnEvent>(CreateWidget(GI(), FWidgetLayouts::LoadWidgetClass(
			TEXT("WidgetBlueprint'/Game/UI/HUD/WS_BtnEvent.WS_BtnEvent_C'"))));
		ASSERT_TRUE(Button);
		Button->AddToViewport(0);
		// The button is put on the screen twice. If that bound the click a second time, the single
		// tap below would open two screens and the popup count would not be 1.
		Button->RemoveFromParent();
		Button->AddToViewport(0);
		Button->btn_Button->OnClicked.Broadcast();
		// Looks for all three screens in each case, so a wrong one is noticed too; an empty name
		// matches none and requires that nothing opened.
		for (const char* Name : {"WL_BinggoEvent", "WL_BinggoEvent_V2", "WL_EventShop"})
		{
			UWL_EventBase* Open = Cast<UWL_EventBase>(UI()->GetPopupWidgetByName(FName(Name)));
			EXPECT_EQ(Open != nullptr, FString(Name) == FString(Case.Screen)) << Name;
			if (Open)
			{
				EXPECT_EQ(Open->CurEventID, Case.EventID);
				EXPECT_EQ(UI()->Ctrl_PopupHistory->GetPopupCount(), 1) << "one tap opens one screen";
				// Closed before the next case, whose popup count starts from an empty history.
				Open->Close(true);
			}
		}
		Button->RemoveFromParent();
	}
}
