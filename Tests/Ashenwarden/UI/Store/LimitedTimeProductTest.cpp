// The limited-time offers: the main screen's list and its buttons (countdown, expiry, reuse of an
// entry, a refresh asked for inside a refresh) and the offer popup (page and text of each kind, its
// countdown, the free purchase and the hand-over to the purchase popup, the reward-popup mark).
#include <gtest/gtest.h>

#include "Ashenwarden/UI/Store/StoreTestFixture.h"
#include "Ashenwarden/UI/Controller/Data_LimitedTimeProduct.h"
#include "Ashenwarden/UI/Store/WL_LimitedTimeProduct.h"
#include "Ashenwarden/UI/Store/WS_BtnLimitedTimeProduct.h"
#include "Ashenwarden/UI/Store/WS_LimitedTimeProductList.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Fixture for the offer widgets over the game content. OpenOffer sets up the player's side,
	// MakeList and OpenPopup build the widgets, and the tests then advance Harness time or answer
	// the requests that Proxy has recorded, and read the widgets and the content record back.
	class LimitedTimeProductTest : public FStoreTest
	{
	protected:
		void SetUp() override
		{
			// Skipping here leaves SetUp before the base has run and drops the test body, but
			// TearDown is still called.
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			// The tables and layouts are copied before the base SetUp, so that they are in place
			// when it runs.
			for (const char* Path : {"Tavik/Table/jsons/LimitedTimeProduct.json", "Tavik/Table/jsons/RaidPortals.json", "Tavik/Table/jsons/Stages.json",
					 "UI/UIComponent/LimitedTimeProduct/WS_LimitedTimeProductList.json",
					 "UI/UIComponent/LimitedTimeProduct/WL_LimitedTimeProduct.json",
					 "UI/UIComponent/LimitedTimeProduct/WS_BtnLimitedTimeProduct.json",
					 "UI/UIComponent/LimitedTimeProduct/WS_LimitedTimeProductItem.json"})
			{
				CopyContent(Path);
			}
			FStoreTest::SetUp();
		}
		void TearDown() override
		{
			// UI() may be null after a skipped SetUp. Otherwise the pointers to this test's list
			// and menu are cleared before the base takes the rest down.
			if (UI())
			{
				UI()->SetWS_LimitedTimeProductList(nullptr);
				UI()->pMainMenuC_ = nullptr;
			}
			FStoreTest::TearDown();
		}

		static UQVPlayerDataManager* PlayerData() { return UQVPlayerDataManager::Get(); }
		static FContentInfo& Content() { return Record().ContentInfo_; }
		// The server's clock, from which the tests work out the end times they give to offers.
		static FDateTime Now() { return GetGameServices().GetServerTime(); }

		// Opens the offer with its time left (its end moved), and makes its view record.
		static UData_LimitedTimeProduct* OpenOffer(int32 ID, FTimespan Left = FTimespan::FromHours(5.0))
		{
			// Enabled only if it is not open yet, so a second call for the same offer just moves
			// its end.
			if (!Content().LimitedTimeProductOpen.Contains(ID))
			{
				PlayerData()->LimitedTimeProduct_Enable(ID);
			}
			// Looked up again rather than assumed, since enabling need not open the offer, for
			// example when another of its kind is already open.
			if (FLimitedTimeProductInfo* Open = Content().LimitedTimeProductOpen.Find(ID))
			{
				Open->EndTime = Now() + Left;
			}
			// Removed and added again so that the view record is made from the end time just set.
			// The order matters: a record made before the move would carry the old time left.
			PlayerData()->LimitedTimeProduct_DataRemove(ID);
			PlayerData()->LimitedTimeProduct_DataAdd(ID);
			return OfferRecord(ID);
		}
		// Ids and records are parallel arrays, so the index of the id picks the record. An unknown
		// id gives -1, which IsValidIndex turns down, and the result is null.
		static UData_LimitedTimeProduct* OfferRecord(int32 ID)
		{
			const int32 Index = PlayerData()->LimitedTimeProduct_DataGetIDs().Find(ID);
			const auto& Records = PlayerData()->LimitedTimeProduct_DataGetAll();
			return Records.IsValidIndex(Index) ? Cast<UData_LimitedTimeProduct>(Records[Index].Get()) : nullptr;
		}

		// Returns null if the widget could not be made, so callers assert on it. The frame run at
		// the end lets the list settle before a test reads it.
		UWS_LimitedTimeProductList* MakeList()
		{
			UWS_LimitedTimeProductList* List = CreateWidget<UWS_LimitedTimeProductList>(
				GI(), FWidgetLayouts::LoadWidgetClass(TEXT("/Game/UI/UIComponent/LimitedTimeProduct/WS_LimitedTimeProductList.WS_LimitedTimeProductList_C")));
			if (List)
			{
				List->AddToViewport(0);
				// As the main screen does with its own.
				UI()->SetWS_LimitedTimeProductList(List);
				Harness.RunFrames(1);
			}
			return List;
		}
		// An item that is no offer is listed as 0, so it shows up as a mismatch instead of
		// vanishing from the comparison.
		static TArray<int32> Listed(const UWS_LimitedTimeProductList* List)
		{
			TArray<int32> IDs;
			for (UObject* Item : List->ListViewButtons->GetListItems())
			{
				const UData_LimitedTimeProduct* Offer = Cast<UData_LimitedTimeProduct>(Item);
				IDs.Add(Offer ? Offer->GetID() : 0);
			}
			return IDs;
		}
		// Searches only the entries on display, so a frame has to run after UpdateData before a
		// new offer's button can be found. Entries without an offer are passed over.
		static UWS_BtnLimitedTimeProduct* ButtonOf(const UWS_LimitedTimeProductList* List, int32 ID)
		{
			for (UUserWidget* Entry : List->ListViewButtons->GetDisplayedEntryWidgets())
			{
				UWS_BtnLimitedTimeProduct* Button = Cast<UWS_BtnLimitedTimeProduct>(Entry);
				if (Button && Button->Data_LimitedTimeProduct && Button->Data_LimitedTimeProduct->GetID() == ID)
				{
					return Button;
				}
			}
			return nullptr;
		}

		// The popup is made through the UI manager, which is why PopupOnScreen can find it by name
		// afterwards. Its data is set before the first frame.
		UWL_LimitedTimeProduct* OpenPopup(const UData_LimitedTimeProduct* Offer)
		{
			UWL_LimitedTimeProduct* Popup =
				Cast<UWL_LimitedTimeProduct>(UI()->MakeDefaultWidget(UWL_LimitedTimeProduct::GetResourcePath(), nullptr, 0));
			if (Popup)
			{
				Popup->SetData(Offer);
				Harness.RunFrames(1);
			}
			return Popup;
		}
		// Null once the popup has left the screen, which the tests use as the sign that it closed.
		UWL_LimitedTimeProduct* PopupOnScreen() const
		{
			return Cast<UWL_LimitedTimeProduct>(UI()->GetPopupWidgetByName(FName(TEXT("WL_LimitedTimeProduct"))));
		}
	};
}

TEST(LimitedTimeFormat, TimeLeftReadsTheSpansDayOfTheMonthThenHoursMinutesAndSeconds)
{
	// The day of the month of the span as a date-time: 01 under a day, 02 from one day on; 40 days
	// fall on 10 February.
	const struct
	{
		int64 Seconds;
		const char* Text;
	} Cases[] = {{5 * 3600 + 3 * 60 + 2, "01 05:03:02"}, {26 * 3600, "02 02:00:00"}, {3, "01 00:00:03"}, {0, "01 00:00:00"},
		{-5, "01 00:00:00"}, {40 * 86400 + 59, "10 00:00:59"}, {86400 - 1, "01 23:59:59"}};
	for (const auto& C : Cases)
	{
		// StepTicks is one second in ticks. A span of 26 hours is one day and two hours, so it
		// reads 02 02:00:00, while 86399 seconds still falls on day 01. A negative span reads the
		// same as zero.
		EXPECT_EQ(AwLimitedTime::FormatTimeLeft(FTimespan(C.Seconds * AwLimitedTime::StepTicks)), FString(C.Text)) << C.Seconds;
	}
	// Part of a second left reads as the whole seconds below it.
	EXPECT_EQ(AwLimitedTime::FormatTimeLeft(FTimespan(AwLimitedTime::StepTicks - 1)), FString("01 00:00:00"));
}

TEST_F(LimitedTimeProductTest, ThePopupShowsEachKindsPageAndTarget)
{
	const struct
	{
		int32 Offer;
		// The page does not follow the order of the ids: 21001 is on page 3 and 11001 on page 1.
		int32 Page;
		// Only a part of the text; the check searches for it inside the whole description.
		const char* Desc;
	} Cases[] = {
		{1001, 0, "Stage 10-5 cleared"},        // story 1005: chapter 10, step 5
		{21001, 3, "World boss level 4,990"},
		{31001, 4, "Gold dungeon level 4,990"},
		{11001, 1, "cleared: a raid offer"},    // raid stage 100102
		{41001, 2, "Defense wave 2"},           // defence stage 500002
		{51001, 6, "Advancement"},
		{61001, 5, "Level 50 reached"},
		{71001, 7, "Free Gift"},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Offer);
		UData_LimitedTimeProduct* Offer = OpenOffer(C.Offer);
		ASSERT_NE(Offer, nullptr);
		UWL_LimitedTimeProduct* Popup = OpenPopup(Offer);
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(Popup->WidgetSwitcher_Image->GetActiveWidgetIndex(), C.Page);
		EXPECT_NE(Popup->TextDesc->GetText().ToString().Find(C.Desc), INDEX_NONE) << *Popup->TextDesc->GetText().ToString();
		EXPECT_EQ(Popup->TextPrice->GetText().ToString(), Offer->GetPriceText().ToString());
		TArray<FBuyItemID> Items;
		// The tile count is compared with what the offer itself says it contains, so the case
		// table needs no counts.
		Offer->GetBuyItemIDs(Items);
		EXPECT_EQ(Popup->TileView_Item->GetNumItems(), Items.Num());
		// Closed at the end of each pass so that the next offer starts with a popup of its own.
		Popup->ButtonClose_Clicked();
	}
	// The sample's raid offers name raid stages it has.
	for (const int32 Offer : {11001, 11002})
	{
		// For a raid offer the row's Target is a raid stage id, and it must resolve in the raid
		// table.
		const FLimitedTimeProductRow* Row = UTableManager::_Instance->LimitedTimeProduct_Find(Offer);
		ASSERT_NE(Row, nullptr);
		EXPECT_NE(UTableManager::_Instance->BattleRaid_FindByStageID(Row->Target), nullptr) << Offer;
	}
	// A popup already filled by a real offer, so that a SetData that changes nothing can be told
	// from one that clears the text.
	UWL_LimitedTimeProduct* Popup = OpenPopup(OpenOffer(61001));
	ASSERT_NE(Popup, nullptr);
	// Null and an offer without a row change nothing.
	const FString Before = Popup->TextDesc->GetText().ToString();
	Popup->SetData(nullptr);
	UData_LimitedTimeProduct* Unknown = NewObject<UData_LimitedTimeProduct>(PlayerData());
	Unknown->SetData(999999);
	Popup->SetData(Unknown);
	EXPECT_EQ(Popup->TextDesc->GetText().ToString(), Before);
	Popup->ButtonClose_Clicked();
}

TEST_F(LimitedTimeProductTest, ThePopupCountsItsOwnCopyDownOnceASecondAndClosesWhenItRunsOut)
{
	UData_LimitedTimeProduct* Offer = OpenOffer(61001, FTimespan::FromSeconds(3.0));
	ASSERT_NE(Offer, nullptr);
	UWL_LimitedTimeProduct* Popup = OpenPopup(Offer);
	ASSERT_NE(Popup, nullptr);
	// The popup shows its time as soon as the data is set, whereas a list button waits for its
	// first tick.
	EXPECT_EQ(Popup->TextTime->GetText().ToString(), FString("01 00:00:03"));
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(Popup->TextTime->GetText().ToString(), FString("01 00:00:02"));
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(Popup->TextTime->GetText().ToString(), FString("01 00:00:01"));
	EXPECT_EQ(PopupOnScreen(), Popup);
	// The offer's own time is the button's to count.
	EXPECT_EQ(Offer->GetLifespan().GetTicks(), FTimespan::FromSeconds(3.0).GetTicks());
	// The third tick takes the last second off, and the popup closes in that same tick without
	// showing zero first.
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(PopupOnScreen(), nullptr);
	EXPECT_TRUE(Popup->isClose);
}

TEST_F(LimitedTimeProductTest, AFreeOfferIsBoughtOnceThroughThePurchaseRequestAndLeavesTheList)
{
	UWS_LimitedTimeProductList* List = MakeList();
	ASSERT_NE(List, nullptr);
	UData_LimitedTimeProduct* Offer = OpenOffer(71001);
	// OpenOffer remakes the view record after enabling the offer, so the list is updated once more
	// to take up the current one.
	List->UpdateData();
	ASSERT_EQ(Listed(List), (TArray<int32>{71001}));

	// Refused: nothing changes and the popup stays.
	UWL_LimitedTimeProduct* Popup = OpenPopup(Offer);
	ASSERT_NE(Popup, nullptr);
	Popup->ButtonPurchase_Clicked();
	Popup->ButtonPurchase_Clicked();
	EXPECT_EQ(Proxy->Sent, (TArray<int32>{2600})) << "a second press while the first is on its way sends nothing";
	// Any answer ends the wait that blocked the second press, even a refusal; without that the
	// next press below could send nothing.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 7102})")));
	Harness.RunFrames(1);
	EXPECT_EQ(PopupOnScreen(), Popup);
	EXPECT_TRUE(Content().LimitedTimeProductOpen.Contains(71001));

	// Bought: the offer closes, the list drops it, the reward popup opens and the popup closes.
	Popup->ButtonPurchase_Clicked();
	// The count is 2 and not 3: the blocked press was dropped, not kept for later.
	ASSERT_EQ(Proxy->Sent.Num(), 2);
	// An error code of 0 means success, and only then is the offer closed on the player's side.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "order_id": 26201, "count": 1, "buy_count": 1})")));
	Harness.RunFrames(1);
	EXPECT_FALSE(Content().LimitedTimeProductOpen.Contains(71001));
	EXPECT_TRUE(Listed(List).IsEmpty());
	EXPECT_TRUE(Popup->isClose);
	EXPECT_NE(UI()->GetPopupWidgetByName(FName(TEXT("WL_CommonReward"))), nullptr);
}

TEST_F(LimitedTimeProductTest, APaidOfferGoesToThePurchasePopupAndIsRemovedOnlyWhenItsPurchaseSucceeds)
{
	UWS_LimitedTimeProductList* List = MakeList();
	ASSERT_NE(List, nullptr);
	UData_LimitedTimeProduct* Offer = OpenOffer(61001);
	List->UpdateData();
	UWL_LimitedTimeProduct* Popup = OpenPopup(Offer);
	ASSERT_NE(Popup, nullptr);
	Popup->ButtonPurchase_Clicked();
	UWL_Purchase_PrizePopup* Purchase = OpenPurchasePopupOnScreen();
	ASSERT_NE(Purchase, nullptr);
	ASSERT_NE(Purchase->pData_, nullptr);
	// The purchase popup is given the offer's product id, which is not the offer's own id.
	EXPECT_EQ(Purchase->pData_->GetItemID(), Offer->GetProductID());
	EXPECT_TRUE(Proxy->Sent.IsEmpty()) << "a real-money product is never bought by a bare request";

	// The purchase popup's completion: a failure keeps the offer, a success removes it.
	Purchase->ResultDelegate_.ExecuteIfBound(3, TSharedPtr<FJsonObject>());
	EXPECT_TRUE(Content().LimitedTimeProductOpen.Contains(61001));
	EXPECT_FALSE(Popup->isClose);
	// The delegate is still bound after the failure, so the same popup can report a later success.
	// That one call removes the offer, refreshes the list and closes the offer popup.
	Purchase->ResultDelegate_.ExecuteIfBound(0, TSharedPtr<FJsonObject>());
	EXPECT_FALSE(Content().LimitedTimeProductOpen.Contains(61001));
	EXPECT_EQ(Content().LimitedTimeLastPurchaseLevel, 1);
	EXPECT_TRUE(Listed(List).IsEmpty());
	EXPECT_TRUE(Popup->isClose);
}

TEST_F(LimitedTimeProductTest, ButtonsCountTheirOfferDownAndAnExpiryRefreshesTheList)
{
	UWS_LimitedTimeProductList* List = MakeList();
	ASSERT_NE(List, nullptr);
	EXPECT_TRUE(Listed(List).IsEmpty()) << "no open offer, no button";

	// An enabling pass that opens an offer refreshes the list, bound when it was initialised.
	EXPECT_EQ(PlayerData()->WS_LimitedTimeProductList_.Get(), List);
	// Enabled directly and not through OpenOffer, with no UpdateData call, so the list can only
	// have changed through its own binding.
	PlayerData()->LimitedTimeProduct_Enable(21001);
	EXPECT_EQ(Listed(List), (TArray<int32>{21001}));

	OpenOffer(61001, FTimespan::FromSeconds(3.0));
	List->UpdateData();
	ASSERT_EQ(Listed(List), (TArray<int32>{21001, 61001}));
	Harness.RunFrames(1);
	UWS_BtnLimitedTimeProduct* Button = ButtonOf(List, 61001);
	ASSERT_NE(Button, nullptr);
	// The text as it stands before any tick, kept to show that a few frames, well under a second,
	// leave it alone.
	const FString Layout = Button->TextTimeRemaining->GetText().ToString();
	Harness.RunFrames(2);
	EXPECT_EQ(Button->TextTimeRemaining->GetText().ToString(), Layout) << "the time shows from the first tick on";
	// A button shows the time and then takes a second off. With 3 seconds left the first tick
	// shows 03 and leaves 2, the second shows 02 and leaves 1, and the third leaves 0.
	for (const char* Text : {"01 00:00:03", "01 00:00:02"})
	{
		Harness.AdvanceSeconds(1.0);
		EXPECT_EQ(Button->TextTimeRemaining->GetText().ToString(), FString(Text));
	}
	// The third tick reaches zero: the list refreshes and the expired offer leaves it.
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(Listed(List), (TArray<int32>{21001}));
	// The expiry also removes the offer from the player's open offers, not just from the screen.
	EXPECT_FALSE(Content().LimitedTimeProductOpen.Contains(61001));
}

TEST_F(LimitedTimeProductTest, AReusedButtonCountsItsNewOfferDown)
{
	UWS_LimitedTimeProductList* List = MakeList();
	ASSERT_NE(List, nullptr);
	OpenOffer(21001, FTimespan::FromSeconds(100.0));
	List->UpdateData();
	Harness.RunFrames(1);
	UWS_BtnLimitedTimeProduct* First = ButtonOf(List, 21001);
	ASSERT_NE(First, nullptr);

	// The offer is bought elsewhere and another opens: the pooled entry takes the new offer.
	PlayerData()->LimitedTimeProduct_RemoveAfterCheck(21001);
	// Its time differs clearly from the first offer's 100 seconds, so a count carried over from
	// the old offer would show in the text.
	OpenOffer(31001, FTimespan::FromSeconds(50.0));
	List->UpdateData();
	Harness.RunFrames(1);
	UWS_BtnLimitedTimeProduct* Second = ButtonOf(List, 31001);
	ASSERT_NE(Second, nullptr);
	// Confirms that the pooled entry really was taken again; with a second entry the checks below
	// would say nothing about reuse.
	EXPECT_EQ(List->ListViewButtons->GetNumEntriesMade(), 1) << "the entry is reused";
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(Second->TextTimeRemaining->GetText().ToString(), FString("01 00:00:50"));
	Harness.AdvanceSeconds(1.0);
	// Down by exactly one from 50. If the count of the first offer were still running beside the
	// new one, two seconds would go in each tick and this would read 48.
	EXPECT_EQ(Second->TextTimeRemaining->GetText().ToString(), FString("01 00:00:49"));
}

TEST_F(LimitedTimeProductTest, AnExpiryThatOpensAWaitingOfferIsListedInOneRefresh)
{
	UWS_LimitedTimeProductList* List = MakeList();
	ASSERT_NE(List, nullptr);
	OpenOffer(61001);
	// 61002 waits behind 61001 (one open offer of a kind).
	EXPECT_TRUE(PlayerData()->LimitedTimeProduct_CheckOrAddReserved(61002));
	// Only the end time is moved, into the past. Nothing notices until the next refresh, so the
	// expiry is handled inside UpdateData itself.
	Content().LimitedTimeProductOpen.FindChecked(61001).EndTime = Now() - FTimespan::FromSeconds(1.0);
	// The refresh drops 61001, which opens 61002, whose enabling asks the same list to refresh.
	List->UpdateData();
	// The inner refresh must neither list 61002 twice nor bring 61001 back, whichever of the two
	// passes finishes last.
	EXPECT_EQ(Listed(List), (TArray<int32>{61002}));
	// The opened offer leaves the waiting list, whose entry it held is empty (0) again.
	EXPECT_FALSE(Content().LimitedTimeProductReserved.Contains(61002));
	EXPECT_FALSE(Content().LimitedTimeProductReserved.ContainsByPredicate([](int32 ID) { return ID != 0; }));
}

TEST_F(LimitedTimeProductTest, AButtonOpensItsOffersPopupAndASecondClickClosesIt)
{
	// Set before the list and its button are used; TearDown clears the pointer again.
	UWS_MainMenuC* Menu = NewObject<UWS_MainMenuC>(UI());
	UI()->pMainMenuC_ = Menu;
	UWS_LimitedTimeProductList* List = MakeList();
	ASSERT_NE(List, nullptr);
	OpenOffer(61001, FTimespan::FromSeconds(100.0));
	List->UpdateData();
	Harness.RunFrames(1);
	UWS_BtnLimitedTimeProduct* Button = ButtonOf(List, 61001);
	ASSERT_NE(Button, nullptr);
	// Two ticks bring the offer from 100 to 98 seconds, so the comparison below would fail if the
	// popup started again from the full time.
	Harness.AdvanceSeconds(2.0);
	Button->Button_Clicked();
	UWL_LimitedTimeProduct* Popup = PopupOnScreen();
	ASSERT_NE(Popup, nullptr);
	// The popup starts from the time the button has counted down to.
	EXPECT_EQ(Popup->Time_.GetTicks(), OfferRecord(61001)->GetLifespan().GetTicks());
	EXPECT_EQ(Popup->Data_.Get(), OfferRecord(61001));
	Button->Button_Clicked();
	// The popup is only locked at this point and still on screen; half a second later its
	// animation has ended and it is gone.
	EXPECT_TRUE(Popup->isLock) << "the second click plays the popup's disappear";
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(PopupOnScreen(), nullptr);

	// Without an offer the button does nothing.
	Button->Data_LimitedTimeProduct = nullptr;
	Button->Button_Clicked();
	EXPECT_EQ(PopupOnScreen(), nullptr);
}

TEST_F(LimitedTimeProductTest, TheRewardPopupStepShowsTheOfferAndClosingReleasesOnlyItsOwnMark)
{
	OpenOffer(21001);
	// One pass with the mark that belongs to this popup and one with another popup's: closing
	// resets the first to None and must leave Daily standing.
	for (const ERewardPopup Open : {ERewardPopup::LimitedTimeProduct, ERewardPopup::Daily})
	{
		SCOPED_TRACE(int32(Open));
		IQVRewardPopup* Made = UI()->CreatePopupByClass(UWL_LimitedTimeProduct::GetResourcePath());
		ASSERT_NE(Made, nullptr);
		// Only the id is handed over here, so the popup has to find the offer's view record
		// itself, and it must be the same one the list uses.
		Made->SetLimitedTimeProduct(21001);
		UWL_LimitedTimeProduct* Popup = PopupOnScreen();
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(Popup->Data_.Get(), OfferRecord(21001));
		PlayerData()->RewardOpenPopup_ = Open;
		Popup->ButtonClose_Clicked();
		EXPECT_EQ(PlayerData()->RewardOpenPopup_, Open == ERewardPopup::LimitedTimeProduct ? ERewardPopup::None : Open);
	}
	// The Daily pass leaves its mark in place, so it is cleared by hand before the fixture goes
	// down.
	PlayerData()->RewardOpenPopup_ = ERewardPopup::None;
}
