// The event shop on the sample shop event 1002 (paid in event money 2; main shop 101, shop sub
// entries 102, 103 and the missing 109) with shop rows of the test's own: 101 lists 70001, 70002
// and 70999 (no such product), 102 lists 70004 and 70001 again, 103 lists nothing. Purchases go
// through the store's tiles and purchase popup; requests are held by the proxy until answered.
#include <gtest/gtest.h>

#include "Ashenwarden/UI/Store/StoreTestFixture.h"
#include "Ashenwarden/UI/MainMenu/EventTestSupport.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/MainMenu/Events/Store/WL_EventShop.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Runtime/TimerManager.h"
#include "Ashenwarden/UI/Store/WS_BtnTab_SubCategory.h"
#include "Ashenwarden/UI/Store/WS_Purchase.h"
#include "Ashenwarden/UI/Store/WS_btnPrize.h"

namespace
{
	constexpr int32 ShopEvent = 1002;

	// Adds the event shop to the store fixture. A test puts the event on the schedule with
	// RunEvent and then calls Open, because SetEventInfo fills the screen from the schedule and
	// the tables. TabNames and PageProducts read the screen's records, while TabEntries and Tile
	// read the widgets on display, so a check can tell a wrong fill from a wrong view. Purchases
	// run on through the store fixture's popup and proxy.
	class FEventShopTest : public FStoreTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"Tavik/Table/jsons/eventinfos.json", "Tavik/Table/jsons/Event_ProductInfo.json", "StringTables/EventStrings.csv",
					 "StringTables/UnitStrings.csv", "UI/MainMenu/Events/Store/WL_EventShop.json", "UI/MainMenu/Events/Store/WS_EventShop_ProductView.json"})
			{
				CopyContent(Path);
			}
			Harness.WriteFile("Content/Tavik/Table/jsons/Event_ShopInfo.json", R"({"Class": "Event_ShopInfoTable", "Rows": [
				{"nID": 101, "CategoryName": "EventShop_Category_Main", "szEventProductIDs": "70001#70002#70999"},
				{"nID": 102, "CategoryName": "EventShop_Category_Rare", "szEventProductIDs": "70004#70001"},
				{"nID": 103, "CategoryName": "EventShop_Category_Coin", "szEventProductIDs": ""}]})");
			// The shop table has to be written before this call, as the base fixture starts the
			// game on these files.
			FStoreTest::SetUp();
		}

		static UClientDataManager* Client() { return UClientDataManager::_Instance.Get(); }
		static FDateTime Now() { return GetGameServices().GetServerTime(); }
		// The event began a day ago and Ends counts from the server clock, so an Ends of 0 gives a
		// running event that ends right now.
		static void RunEvent(int32 EventID, FTimespan Ends = FTimespan::FromDays(7)) { AwEventTest::RunEvent(EventID, Ends); }
		static void SetCoins(int64 Count) { AwEventTest::SetEventMoney(EMoneyKind::EVENT_PAY_2, Count); }
		static int64 Coins() { return AwEventTest::EventMoney(EMoneyKind::EVENT_PAY_2); }

		// Creating the screen does not choose an event; SetEventInfo does. The two frames after it
		// let the list and tile views build their entries. The result is null when the widget is
		// of another class.
		UWL_EventShop* Open(int32 EventID)
		{
			UWL_EventShop* Screen = Cast<UWL_EventShop>(UI()->MakeDefaultWidget(UWL_EventShop::GetResourcePath(), nullptr, 0));
			if (Screen)
			{
				Screen->SetEventInfo(EventID);
				Harness.RunFrames(2);
			}
			return Screen;
		}

		static TArray<FString> TabNames(const UWL_EventShop* Screen)
		{
			TArray<FString> Names;
			for (const UData_SubCategory* Tab : Screen->SubCategoryList)
			{
				Names.Add(Tab->ButtonName.ToString());
			}
			return Names;
		}
		// A page that does not exist and a page without products both give an empty list, so tests
		// that need to tell them apart also check the number of pages.
		static TArray<int32> PageProducts(const UWL_EventShop* Screen, int32 Page)
		{
			TArray<int32> IDs;
			if (const UWS_EventShop_ProductView* View = Screen->GetPage(Page))
			{
				for (const UData_Product* P : View->ProductList)
				{
					IDs.Add(P->GetItemID());
				}
			}
			return IDs;
		}
		static TArray<UWS_BtnTab_SubCategory*> TabEntries(const UWL_EventShop* Screen)
		{
			TArray<UWS_BtnTab_SubCategory*> Tabs;
			for (UUserWidget* Entry : Screen->ListView_SubCategory->GetDisplayedEntryWidgets())
			{
				if (UWS_BtnTab_SubCategory* Tab = Cast<UWS_BtnTab_SubCategory>(Entry))
				{
					Tabs.Add(Tab);
				}
			}
			return Tabs;
		}
		// Null when the page does not exist or displays no tile for the product.
		static UWS_btnPrize* Tile(const UWL_EventShop* Screen, int32 Page, int32 ProductID)
		{
			const UWS_EventShop_ProductView* View = Screen->GetPage(Page);
			// The conditional yields a temporary array, which the range-for keeps alive for the
			// whole loop; without a page it is empty.
			for (UUserWidget* Entry : View ? View->TileView_Product->GetDisplayedEntryWidgets() : TArray<UUserWidget*>())
			{
				UWS_btnPrize* Prize = Cast<UWS_btnPrize>(Entry);
				if (Prize && Prize->DataBuyPrize && Prize->DataBuyPrize->GetItemID() == ProductID)
				{
					return Prize;
				}
			}
			return nullptr;
		}
	};
}

// The event names the shops 101, 102, 103 and 109. The last has no row, which leaves three tabs,
// and the tab index, the page index and the place in SubCategoryList stay the same number.
TEST_F(FEventShopTest, EveryShopOfTheEventIsATabWithItsOwnPageAndARepeatedFillBuildsThemOnce)
{
	RunEvent(ShopEvent);
	UWL_EventShop* Screen = Open(ShopEvent);
	ASSERT_TRUE(Screen);
	EXPECT_EQ(Screen->Payment_MoneyKind, EMoneyKind::EVENT_PAY_2);
	EXPECT_EQ(Screen->WS_CoinCount->CoinKind, EMoneyKind::EVENT_PAY_2);
	EXPECT_EQ(Screen->txt_EventName->GetText().ToString(), TEXT("Harvest Market"));

	// The SetEventInfo at the end of the first round is what the second round checks. A fill that
	// added to the old state would then show six tabs instead of three.
	for (int32 Fill = 0; Fill < 2; ++Fill)
	{
		SCOPED_TRACE(Fill == 0 ? "first fill" : "the screen pointed at the event again");
		EXPECT_EQ(TabNames(Screen), (TArray<FString>{TEXT("Market"), TEXT("Rare Goods"), TEXT("Coins")})) << "the missing shop 109 has no tab";
		for (int32 i = 0; i < Screen->SubCategoryList.Num(); ++i)
		{
			EXPECT_EQ(Screen->SubCategoryList[i]->ButtonIndex, i);
			EXPECT_EQ(Screen->SubCategoryList[i]->StoreKind, EStoreKind::None);
			// The tab records point at the screen's own index, so one write there moves the
			// selection for all tabs. The records must not be used once the screen is gone.
			EXPECT_EQ(Screen->SubCategoryList[i]->pSelectIndex, &Screen->Select_CategoryIndex);
		}
		ASSERT_EQ(Screen->WidgetSwitcher_0->GetNumWidgets(), 3);
		EXPECT_EQ(Screen->GetPage(0), Screen->WS_EventShop_ProductView.Get()) << "the designed page is the first shop's";
		EXPECT_EQ(PageProducts(Screen, 0), (TArray<int32>{70001, 70002})) << "a product without a row is left out";
		EXPECT_EQ(PageProducts(Screen, 1), (TArray<int32>{70004, 70001}));
		EXPECT_TRUE(PageProducts(Screen, 2).IsEmpty()) << "an empty shop has its tab and an empty page";
		// Product 70001 is first on page 0 and second on page 1. The pointers are compared, so a
		// changed buy count shows on both pages.
		EXPECT_EQ(Screen->GetPage(0)->ProductList[0], Screen->GetPage(1)->ProductList[1]) << "one record on both pages";
		EXPECT_EQ(Screen->GetPage(0)->ProductList[0].Get(), Product(70001)) << "the controller's record";
		EXPECT_FALSE(Product(70001)->GetSpriteImage().IsNull()) << "an event product is pictured by its own row";
		EXPECT_EQ(TabEntries(Screen).Num(), 3);
		EXPECT_NE(Tile(Screen, 0, 70002), nullptr) << "the shown page's products are tiles";
		Screen->SetEventInfo(ShopEvent);
		Harness.RunFrames(1);
	}
	EXPECT_EQ(UI()->Ctrl_PopupHistory->GetPopupCount(), 1);
	Screen->Close(true);
}

// Calls ShopsOfEvent on event rows built by hand, without a screen, so that each rule for the shop
// list stands alone.
TEST_F(FEventShopTest, TheShopsOfAnEventFollowItsMainShopAndItsShopSubEntries)
{
	struct FCase
	{
		const char* What;
		int32 Main;
		TArray<EEventType> Types;
		// Runs parallel to Types: entry i gives the value of kind i.
		TArray<int32> Values;
		TArray<int32> Shops;
	};
	// In the bingo case value 102 belongs to a bingo entry and is passed over although a shop 102
	// exists, 103 is taken and 99 has no row, which gives 101 and 103. A kind without a value of
	// its own is dropped. Without a row for the main shop the list is empty, even when a sub entry
	// names a good shop.
	const FCase Cases[] = {
		{"a main shop only", 101, {}, {}, {101}},
		{"bingo, shop and a missing shop", 101, {EEventType::Binggo, EEventType::Store, EEventType::Store}, {102, 103, 99}, {101, 103}},
		{"more kinds than values", 101, {EEventType::Store, EEventType::Store}, {102}, {101, 102}},
		{"a repeated shop is its own tab", 102, {EEventType::Store}, {102}, {102, 102}},
		{"no main shop row", 99, {EEventType::Store}, {102}, {}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		FEventInfoRow Row;
		Row.Main_EventType = EEventType::Store;
		Row.Main_EventVal = Case.Main;
		Row.Sub_EventType_List = Case.Types;
		Row.Sub_EventVal_List = Case.Values;
		TArray<int32> Shops;
		for (const FEventShopInfoRow* Shop : AwEventShop::ShopsOfEvent(*UTableManager::_Instance.Get(), Row))
		{
			Shops.Add(Shop->ID);
		}
		EXPECT_EQ(Shops, Case.Shops);
	}
}

TEST_F(FEventShopTest, ATabClickShowsItsPageAndTheSelectedTabChangesNothing)
{
	RunEvent(ShopEvent);
	UWL_EventShop* Screen = Open(ShopEvent);
	ASSERT_TRUE(Screen);
	TArray<UWS_BtnTab_SubCategory*> Tabs = TabEntries(Screen);
	ASSERT_EQ(Tabs.Num(), 3);
	EXPECT_TRUE(Tabs[0]->IsSelected());

	// One click has to move the shared index, the shown page and the look of every tab together.
	Tabs[2]->OnButtonClicked();
	EXPECT_EQ(Screen->Select_CategoryIndex, 2);
	EXPECT_EQ(Screen->WidgetSwitcher_0->GetActiveWidgetIndex(), 2);
	for (int32 i = 0; i < Tabs.Num(); ++i)
	{
		EXPECT_EQ(Tabs[i]->IsSelected(), i == 2) << i;
	}

	// The selected tab again: no page change (the page set by hand stays).
	Screen->WidgetSwitcher_0->SetActiveWidgetIndex(0);
	// Index 2 and page 0 now disagree on purpose: a click that switched pages would bring page 2
	// back, so a page still at 0 shows that nothing was done.
	Tabs[2]->OnButtonClicked();
	EXPECT_EQ(Screen->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);

	// A refill keeps the selected shop and shows its page.
	Screen->SetEventInfo(ShopEvent);
	// The fill neither resets the selection to the first shop nor trusts the page it finds: it
	// sets page 2 from the kept index.
	EXPECT_EQ(Screen->Select_CategoryIndex, 2);
	EXPECT_EQ(Screen->WidgetSwitcher_0->GetActiveWidgetIndex(), 2);
	Screen->Close(true);
}

TEST_F(FEventShopTest, TheTimeLeftCountsDownToExpirationAlsoAfterTheScreenCloses)
{
	RunEvent(ShopEvent, FTimespan(0));
	UWL_EventShop* Screen = Open(ShopEvent);
	ASSERT_TRUE(Screen);
	EXPECT_EQ(Screen->txt_RemainTime->GetText().ToString(), UStringMgr::GetString_TimeSpan_Remain(FTimespan(0)).ToString())
		<< "an end equal to the clock shows the time left for zero";
	EXPECT_TRUE(Screen->EventTimeHandler.IsValid());
	// An end equal to the clock is not yet over. The clock has to move past it before the
	// countdown writes the expired text and gives up its timer.
	Harness.AdvanceSeconds(1.5);
	EXPECT_EQ(Screen->txt_RemainTime->GetText().ToString(), TEXT("Expired"));
	EXPECT_FALSE(Screen->EventTimeHandler.IsValid());
	EXPECT_EQ(TabNames(Screen).Num(), 3) << "the shop stays open and usable";

	// The same event gets a later end. The next fill must start a new countdown on a screen whose
	// old one has finished.
	RunEvent(ShopEvent, FTimespan::FromHours(2));
	Screen->SetEventInfo(ShopEvent);
	const FString Left = Screen->txt_RemainTime->GetText().ToString();
	EXPECT_TRUE(Left.EndsWith(TEXT("left"))) << *Left;
	EXPECT_TRUE(Screen->EventTimeHandler.IsValid());
	Screen->Close(true);
	EXPECT_TRUE(Screen->EventTimeHandler.IsValid()) << "the countdown ends with the event, not with the screen";
	// IsValid above looks only at the screen's handle; this asks the timer manager whether the
	// timer behind it still runs.
	EXPECT_TRUE(AwUI::GetTimerManager()->IsTimerActive(Screen->EventTimeHandler));
}

// A shop needs a schedule entry, an event row and a main shop row; each case lacks at least one.
// The screen still takes over the event's id but builds nothing from it.
TEST_F(FEventShopTest, AnEventWithoutScheduleRowOrShopBuildsNothing)
{
	struct FCase
	{
		const char* What;
		int32 EventID;
		bool bSchedule;
	};
	const FCase Cases[] = {
		{"an unknown event", 4242, true},
		{"the shop event without a schedule", ShopEvent, false},
		{"a bingo event (no shop row for its main value)", 1004, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// The schedule lives on from case to case, so it is emptied to make sure the second case
		// really has none.
		Client()->EventInfos_.Empty();
		if (Case.bSchedule)
		{
			RunEvent(Case.EventID);
		}
		UWL_EventShop* Screen = Open(Case.EventID);
		ASSERT_TRUE(Screen);
		EXPECT_EQ(Screen->CurEventID, Case.EventID);
		EXPECT_TRUE(Screen->SubCategoryList.IsEmpty());
		// The one widget left is the designed page, which stays in the switcher without products.
		EXPECT_EQ(Screen->WidgetSwitcher_0->GetNumWidgets(), 1);
		EXPECT_TRUE(PageProducts(Screen, 0).IsEmpty());
		EXPECT_TRUE(Screen->txt_EventName->GetText().IsEmpty());
		EXPECT_FALSE(Screen->EventTimeHandler.IsValid());
		Screen->Close(true);
		Harness.RunFrames(1);
	}

	// A shop pointed at an event without shops shows nothing of the last one.
	RunEvent(ShopEvent);
	RunEvent(1004);
	UWL_EventShop* Screen = Open(ShopEvent);
	ASSERT_EQ(TabNames(Screen).Num(), 3);
	// Event 1004 has a schedule and a row but no shop, so this fill must take down three tabs, two
	// added pages and the running countdown.
	Screen->SetEventInfo(1004);
	EXPECT_TRUE(Screen->SubCategoryList.IsEmpty());
	EXPECT_EQ(Screen->WidgetSwitcher_0->GetNumWidgets(), 1);
	EXPECT_TRUE(PageProducts(Screen, 0).IsEmpty());
	EXPECT_FALSE(Screen->EventTimeHandler.IsValid());
	Screen->Close(true);
}

// Follows a purchase from the tile to the popup, the request and the answer, and then tries one
// the money does not cover.
TEST_F(FEventShopTest, ATileBuysItsProductForTheEventMoneyThroughTheStorePurchasePopup)
{
	RunEvent(ShopEvent);
	SetCoins(25);
	UWL_EventShop* Screen = Open(ShopEvent);
	ASSERT_TRUE(Screen);
	UWS_btnPrize* Tile70001 = Tile(Screen, 0, 70001);
	ASSERT_NE(Tile70001, nullptr);
	Tile70001->Button_Clicked();
	UWL_Purchase_PrizePopup* Popup = OpenPurchasePopupOnScreen();
	ASSERT_NE(Popup, nullptr);
	// The popup holds the controller's own record, which is why the buy count can be read from
	// Product afterwards.
	EXPECT_EQ(Popup->pData_, Product(70001));
	UWS_Purchase_SinglePrize* Body = Cast<UWS_Purchase_SinglePrize>(Popup->GetBody());
	ASSERT_NE(Body, nullptr);
	Body->OnPurchaseBtnClick();
	// Stops the test before Last would be called on an empty list.
	ASSERT_FALSE(Proxy->Sent.IsEmpty());
	EXPECT_EQ(Proxy->Sent.Last(), 2600);
	EXPECT_TRUE(Proxy->SentJson.Last().Contains(TEXT("70001"))) << *Proxy->SentJson.Last();
	// The answer carries no price or balance; the client takes the product's 10 off itself, so 25
	// becomes 15.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "order_id": 70001, "count": 1, "buy_count": 1})")));
	EXPECT_EQ(Coins(), 15) << "paid in the event's money";
	EXPECT_EQ(Product(70001)->GetBuyCount(), 1);
	EXPECT_TRUE(Popup->isClose);

	// Too little event money for the next one: no popup, nothing sent.
	const int32 Sent = Proxy->Sent.Num();
	UWS_btnPrize* Tile70002 = Tile(Screen, 0, 70002);
	ASSERT_NE(Tile70002, nullptr);
	SetCoins(19);
	Tile70002->Button_Clicked();
	Harness.RunFrames(1);
	EXPECT_EQ(Proxy->Sent.Num(), Sent);
	const UWL_Purchase_PrizePopup* Second = OpenPurchasePopupOnScreen();
	// The first popup may still be found while it goes away, so one marked isClose passes just as
	// none does.
	EXPECT_TRUE(!Second || Second->isClose);
	Screen->Close(true);
}
