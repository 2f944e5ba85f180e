// The money popup (tabs, rows and the held amounts they show) and the main screen's ad remover
// button (when a click does nothing, and what a purchase's result does to it).
#include <gtest/gtest.h>

#include "Ashenwarden/UI/Summon/SummonTestFixture.h"
#include "Ashenwarden/UI/Controller/Ctrl_Money.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Store/WL_MoneyPopup.h"
#include "Ashenwarden/UI/Store/WS_BtnProduct_ADRemover.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Battle/WS_RewardBox.h"
#include "Engine/UMG/BUITween.h"

namespace
{
	// The fixture copies the game files the popup and the button need, then hands over to the base
	// fixture. Its helpers read the popup in two ways: RowKinds reads the records in the list,
	// RowOf reads the row widgets drawn from them.
	class MoneyPopupTest : public FSummonTest
	{
	protected:
		void SetUp() override
		{
			// GTEST_SKIP returns from SetUp, so without the content neither the copies nor the
			// base setup run, and gtest does not enter the test body.
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/MainMenu/Popup/WL_MoneyPopup.json", "UI/MainMenu/Popup/WS_MoneyPopup_ListBar.json",
					 "UI/MainMenu/Battle/WS_RewardBox.json", "UI/HUD/WS_BtnProduct_ADRemover.json", "Tavik/Table/jsons/Monies.json",
					 "Tavik/Table/jsons/ProductInfo.json", "StringTables/ItemNameStrings.csv", "StringTables/ItemDescStrings.csv",
					 "StringTables/ShortStrings.csv", "StringTables/MenuStrings.csv"})
			{
				CopyContent(Path);
			}
			// The base setup runs last, so the tables, strings and widget files are already in
			// place when it starts.
			FSummonTest::SetUp();
		}

		// Returns null when the widget cannot be made or is of another class, so callers assert on
		// it. The frame run here gives the list time to build its row widgets before a test looks
		// for them.
		UWL_MoneyPopup* Open()
		{
			UWL_MoneyPopup* Popup = Cast<UWL_MoneyPopup>(UI()->MakeDefaultWidget(UWL_MoneyPopup::GetResourcePath(), nullptr, 0));
			Harness.RunFrames(1);
			return Popup;
		}
		// Keeps the list's order and length: an item that is not a money record becomes None
		// instead of being dropped, so a comparison with the controller's kinds fails on it.
		static TArray<EMoneyKind> RowKinds(const UWL_MoneyPopup* Popup)
		{
			TArray<EMoneyKind> Kinds;
			for (UObject* Item : Popup->ListView_Money->GetListItems())
			{
				const UData_Money* Money = Cast<UData_Money>(Item);
				Kinds.Add(Money ? Money->MoneyKind_ : EMoneyKind::None);
			}
			return Kinds;
		}
		// Searches the displayed entry widgets, not the list items. Null can therefore mean that
		// the kind is not on this tab or that its row is not displayed at the moment.
		static const UWS_MoneyPopup_ListBar* RowOf(const UWL_MoneyPopup* Popup, EMoneyKind Kind)
		{
			for (UUserWidget* Entry : Popup->ListView_Money->GetDisplayedEntryWidgets())
			{
				const UWS_MoneyPopup_ListBar* Row = Cast<UWS_MoneyPopup_ListBar>(Entry);
				if (Row && Row->pData_Money && Row->pData_Money->MoneyKind_ == Kind)
				{
					return Row;
				}
			}
			return nullptr;
		}
	};
}

TEST_F(MoneyPopupTest, TabsListTheControllersKindsAndAlwaysOpenOnTheMonies)
{
	const UCtrl_Money* Money = UClientDataManager::_Instance.Get()->Ctrl_Money.Get();
	ASSERT_TRUE(Money);
	// Reduces the controller's records to their kinds in order, so the comparisons below check the
	// order of the rows as well as their presence.
	auto Kinds = [](const TArray<TObjectPtr<UData_Money>>& Records)
	{
		TArray<EMoneyKind> Out;
		for (const UData_Money* Data : Records)
		{
			Out.Add(Data->MoneyKind_);
		}
		return Out;
	};
	UWL_MoneyPopup* Popup = Open();
	ASSERT_TRUE(Popup);
	EXPECT_EQ(RowKinds(Popup), Kinds(Money->Array_MoneyType_Datas_));

	Popup->TicketTab_Clicked();
	EXPECT_EQ(Popup->Select_TabIndex_, 1);
	EXPECT_EQ(RowKinds(Popup), Kinds(Money->Array_TicketType_Datas_));
	// The selected tab clicked again refills nothing: a row handed a new record would show it.
	Popup->ListView_Money->SetListItems(TArray<UObject*>());
	Popup->TicketTab_Clicked();
	// Zero shows that the second click returned early; a refill would have put the ticket records
	// back into the emptied list.
	EXPECT_EQ(Popup->ListView_Money->GetNumItems(), 0);

	// The first popup is closed while on the ticket tab, so index 0 in the next one shows that the
	// selection is not carried over.
	Popup->Close(true);
	Harness.RunFrames(1);
	UWL_MoneyPopup* Again = Open();
	ASSERT_TRUE(Again);
	EXPECT_EQ(Again->Select_TabIndex_, 0);
	EXPECT_EQ(RowKinds(Again), Kinds(Money->Array_MoneyType_Datas_));
}

TEST_F(MoneyPopupTest, EveryRowShowsItsHeldAmountInTheUnitViewAndNeverTheAcquireArea)
{
	// The amounts are set before the popup opens because a row takes its text when it is given its
	// record, not when the money changes.
	SetSapphires(1234567);
	Record().PlayerInfo_.Money.SetMoney(EMoneyKind::GOLD, QVUnitCount(int64(50020000)));
	Record().PlayerInfo_.Money.SetMoney(EMoneyKind::TOPAZ, QVUnitCount(int64(999)));
	UWL_MoneyPopup* Popup = Open();
	ASSERT_TRUE(Popup);
	// Every row in the unit view, sapphires and topazes too (the top bar groups their digits; this
	// popup does not).
	const struct
	{
		EMoneyKind Kind;
		// The unit text cuts to three decimals and does not round: 1234567 is 1.234567 million and
		// shows 1.234b, where rounding would give 1.235b. 50020000 keeps its trailing zero as
		// 50.020b, and 999, below a thousand, has no unit.
		const char* Shown;
	} Cases[] = {{EMoneyKind::SAPPHIRE, "Owned 1.234b"}, {EMoneyKind::GOLD, "Owned 50.020b"}, {EMoneyKind::TOPAZ, "Owned 999"}};
	for (const auto& Case : Cases)
	{
		const UWS_MoneyPopup_ListBar* Held = RowOf(Popup, Case.Kind);
		ASSERT_TRUE(Held) << EnumToString(Case.Kind).GetStd();
		EXPECT_EQ(Held->txt_HaveNum->GetText().ToString().GetStd(), Case.Shown) << EnumToString(Case.Kind).GetStd();
	}
	const UWS_MoneyPopup_ListBar* Row = RowOf(Popup, EMoneyKind::SAPPHIRE);
	// Kept as the baseline for both comparisons after the change to 5 sapphires.
	const FString Shown = Row->txt_HaveNum->GetText().ToString();
	EXPECT_FALSE(Row->txt_Title->GetText().IsEmpty());
	EXPECT_EQ(Row->WS_RewardBox->GetItemID(), Row->pData_Money->MoneyRow_->ID);
	EXPECT_EQ(Row->txt_AcquireArea->GetVisibility(), ESlateVisibility::Collapsed);

	// The popup does not follow money changes; a row given its record again does.
	SetSapphires(5);
	EXPECT_EQ(RowOf(Popup, EMoneyKind::SAPPHIRE)->txt_HaveNum->GetText().ToString(), Shown);
	// Going to the tickets and back is what refills the rows, since a click on the tab already
	// selected does nothing. The frame after each click lets the row widgets catch up before RowOf
	// reads them.
	Popup->TicketTab_Clicked();
	Harness.RunFrames(1);
	Popup->MoneyTab_Clicked();
	Harness.RunFrames(1);
	EXPECT_NE(RowOf(Popup, EMoneyKind::SAPPHIRE)->txt_HaveNum->GetText().ToString(), Shown);
}

TEST_F(MoneyPopupTest, ThePopupTweensItselfAndItsExitClosesAtOnce)
{
	UWL_MoneyPopup* Popup = Open();
	ASSERT_TRUE(Popup);
	EXPECT_TRUE(UBUITween::GetIsTweening(Popup)) << "the appear tween scales the popup itself";
	// Passes when the window canvas is absent as well as when it is present but still.
	EXPECT_FALSE(Popup->canvas_Window && UBUITween::GetIsTweening(Popup->canvas_Window));
	// The appear tween does not lock the popup, so Exit takes effect in the same call, with no
	// frame run in between.
	Popup->Exit();
	EXPECT_TRUE(Popup->isClose);
}

TEST_F(MoneyPopupTest, BackClosesOnceWhenTheLeavingTweenEnds)
{
	UWL_MoneyPopup* Popup = Open();
	ASSERT_TRUE(Popup);
	// Gives the appear tween time to end, so the tween seen after the click is the leaving one.
	Harness.RunFrames(30);
	Popup->BackButton_Clicked();
	EXPECT_TRUE(Popup->isLock);
	EXPECT_TRUE(UBUITween::GetIsTweening(Popup));
	Popup->Exit();
	EXPECT_FALSE(Popup->isClose) << "locked while it shrinks";
	EXPECT_FALSE(Popup->isClose);
	// Three frames leave the popup still shrinking, so the second back click lands in the middle
	// of the leaving tween and must not keep it from closing.
	Harness.RunFrames(3);
	Popup->BackButton_Clicked();
	Harness.RunFrames(30);
	EXPECT_TRUE(Popup->isClose);
	EXPECT_FALSE(Popup->IsInViewport());
}

TEST_F(MoneyPopupTest, AdRemoverDoesNothingWithoutItsProductOrWhileAdsAreRemovedAndHidesAfterAPurchase)
{
	UWS_BtnProduct_ADRemover* Button = Cast<UWS_BtnProduct_ADRemover>(MakeKit(TEXT("/Game/UI/HUD/WS_BtnProduct_ADRemover.WS_BtnProduct_ADRemover_C")));
	ASSERT_TRUE(Button);
	UCtrl_Product* Shop = UClientDataManager::_Instance.Get()->CtrlBuyGame.Get();
	ASSERT_TRUE(Shop);
	// The sample's ad-removal package is on sale.
	UData_Product* Product = Shop->FindDataProduct(UWS_BtnProduct_ADRemover::AdRemoverProductID);
	ASSERT_TRUE(Product);
	EXPECT_EQ(Product->GetRow()->MoneyKind, EMoneyKind::REMOVE_AD);
	EXPECT_EQ(UWS_BtnProduct_ADRemover::FindSellableProduct(), Product);

	// Without the product nothing is on sale and the click opens nothing.
	TObjectPtr<UData_Product> Held = Shop->Products.FindChecked(UWS_BtnProduct_ADRemover::AdRemoverProductID);
	Shop->Products.Remove(UWS_BtnProduct_ADRemover::AdRemoverProductID);
	EXPECT_FALSE(UWS_BtnProduct_ADRemover::FindSellableProduct());
	Button->Button_Clicked();
	EXPECT_FALSE(UI()->GetPopupWidgetByName(FName(TEXT("WL_Purchase_Popup"))));
	// Must come before the loop below: with the product still absent, the lookup would be null for
	// that reason and the held ad removals would go untested.
	Shop->Products.Add(UWS_BtnProduct_ADRemover::AdRemoverProductID, Held);

	// On sale, unless either ad removal is held (the day's one counts too).
	for (const EMoneyKind Kind : {EMoneyKind::REMOVE_AD_DAY, EMoneyKind::REMOVE_AD})
	{
		SCOPED_TRACE(*EnumToString(Kind));
		Record().PlayerInfo_.Money.SetMoney(Kind, QVUnitCount(int64(1)));
		EXPECT_FALSE(UWS_BtnProduct_ADRemover::FindSellableProduct());
		// Back to zero, so each kind is tried alone; a day's removal left in place would hide
		// whether the permanent one counts.
		Record().PlayerInfo_.Money.SetMoney(Kind, QVUnitCount(int64(0)));
	}

	// A failed purchase keeps the button, a successful one collapses it.
	Button->SetVisibility(ESlateVisibility::Visible);
	// The result is passed in directly, with no request sent. Any visible change comes from the
	// code alone, as the body is null both times: 701 stands for a failure and 0 for success.
	Button->OnPurchaseCompleted(701, nullptr);
	EXPECT_EQ(Button->GetVisibility(), ESlateVisibility::Visible);
	Button->OnPurchaseCompleted(0, nullptr);
	EXPECT_EQ(Button->GetVisibility(), ESlateVisibility::Collapsed);
}
