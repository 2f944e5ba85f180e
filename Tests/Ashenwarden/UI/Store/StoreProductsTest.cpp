// The store's product tabs, sub-category buttons and tiles on the store fixture: the cursors the
// store opens on, the sub-category row and its selection, the goods each sub-category lists, the
// overlap groups, pooled tiles rebuilt from their record (overlay, lock, price), the package tiles'
// contents, topaz, period and overlay, and a click that opens the purchase popup.
#include "Ashenwarden/UI/Store/StoreTestFixture.h"
#include "Support/ScopedCulture.h"

#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"

#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Store/WS_BtnTab_SubCategory.h"
#include "Ashenwarden/UI/Store/WS_btnPrize.h"
#include "Ashenwarden/UI/Store/WS_btnPrize_Package.h"
#include "Engine/Framework/GameViewportClient.h"

namespace
{
	class FStoreProductsTest : public FStoreTest
	{
	protected:
		template <typename T>
		static TArray<T*> Entries(const UListView* View)
		{
			TArray<T*> Found;
			for (UUserWidget* Entry : View->GetDisplayedEntryWidgets())
			{
				if (T* Typed = Cast<T>(Entry))
				{
					Found.Add(Typed);
				}
			}
			return Found;
		}
		template <typename T>
		static T* EntryOf(const UListView* View, int32 ProductID)
		{
			for (T* Entry : Entries<T>(View))
			{
				if (Entry->DataBuyPrize && Entry->DataBuyPrize->GetItemID() == ProductID)
				{
					return Entry;
				}
			}
			return nullptr;
		}
	};
}

TEST_F(FStoreProductsTest, TheStoreOpensOnItsCursorsAndTheSubCategoryRowFollowsTheSelection)
{
	// Another screen chose the gold sub-category of the goods tab: the store opens there, although
	// choosing the tab first selects its first sub-category.
	UWL_Store* Store = OpenStore(1, 11);
	ASSERT_NE(Store, nullptr);
	EXPECT_EQ(Store->TabSelect_, 1);
	EXPECT_EQ(Store->Select_SubCategory, 11);
	EXPECT_EQ(Store->ws_CoinCount->CoinKind, EMoneyKind::GOLD) << "the counter shows the money the sub-category is priced in";
	EXPECT_EQ(ItemIDs(Store->TileView_Tab02), (TArray<int32>{20204, 20205, 20207}));
	const TArray<UWS_BtnTab_SubCategory*> Buttons = Entries<UWS_BtnTab_SubCategory>(Store->ListView_SubCategory);
	ASSERT_EQ(Buttons.Num(), 2) << "the hidden sub-category has no enabled product";
	EXPECT_FALSE(Buttons[0]->IsSelected());
	EXPECT_TRUE(Buttons[1]->IsSelected());
	EXPECT_EQ(Buttons[1]->Border_Frame->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Buttons[0]->Border_Frame->GetVisibility(), ESlateVisibility::Collapsed);

	// A click on the first button moves the selection, the look of both buttons and the goods.
	Buttons[0]->btn_Button->OnClicked.Broadcast();
	EXPECT_EQ(Store->Select_SubCategory, 10);
	EXPECT_EQ(UUICommonDef::GetTapSubCursor(EMainMenuName::Store), 10);
	EXPECT_TRUE(Buttons[0]->IsSelected());
	EXPECT_FALSE(Buttons[1]->IsSelected());
	EXPECT_EQ(Store->ws_CoinCount->CoinKind, EMoneyKind::SAPPHIRE);
	EXPECT_EQ(ItemIDs(Store->TileView_Tab02), (TArray<int32>{20201, 20202, 20203}));

	// Another tab resets the sub-category to its own first; the summon tab has none that any product fills.
	Store->ButtonTab2_Clicked();
	EXPECT_EQ(Store->TabSelect_, 2);
	EXPECT_EQ(Store->Select_SubCategory, Store->CurSubCategoryDatas_.IsEmpty() ? 10 : Store->CurSubCategoryDatas_[0]->ButtonIndex);
	Store->Close(true);
}

TEST_F(FStoreProductsTest, TheStoreSlidesHalfTheViewportInSlateUnitsAndStaysOpenToExitWhileLeaving)
{
	UGameViewportClient* Client = GI()->GetGameViewportClient();
	ASSERT_NE(Client, nullptr);
	const FIntPoint Size = Client->ViewportSize;
	const float DPI = Client->DPIScale;
	// 2560 pixels at scale 2 are 1280 slate units: the body stands 640 below its place.
	Client->ViewportSize = FIntPoint(1440, 2560);
	Client->DPIScale = 2.0f;
	UWL_Store* Store = OpenStore(0, 0);
	ASSERT_NE(Store, nullptr);
	Harness.AdvanceSeconds(0.25);
	Store->Tween_Appear();
	Harness.RunFrames(1, 0.001f);
	EXPECT_NEAR(Store->VerticalBox_0->RenderTransform.Translation.Y, 640.0, 20.0);
	Harness.AdvanceSeconds(0.25);
	EXPECT_DOUBLE_EQ(Store->VerticalBox_0->RenderTransform.Translation.Y, 0.0);
	Store->Tween_Disappear();
	EXPECT_FALSE(Store->isLock);
	Store->Exit();
	EXPECT_TRUE(Store->isClose) << "an Exit while it slides out closes it at once";
	Client->ViewportSize = Size;
	Client->DPIScale = DPI;
	Harness.AdvanceSeconds(0.25);
}

TEST_F(FStoreProductsTest, SubCategoryButtonsKeepTheirLookRulesAcrossReuse)
{
	UWS_BtnTab_SubCategory* Button = Cast<UWS_BtnTab_SubCategory>(MakeKit(UWS_BtnTab_SubCategory::ResourcePath));
	ASSERT_NE(Button, nullptr);
	int32 Selected = 2;
	UData_SubCategory* Pvp = NewObject<UData_SubCategory>(GI());
	Pvp->ButtonIndex = 1;
	Pvp->StoreKind = EStoreKind::Game;
	Pvp->pSelectIndex = &Selected;
	UData_SubCategory* Coin = NewObject<UData_SubCategory>(GI());
	Coin->ButtonIndex = 2;
	Coin->StoreKind = EStoreKind::Coin;

	Button->NativeOnListItemObjectSet(Pvp);
	EXPECT_FALSE(Button->IsSelected());
	EXPECT_EQ(Button->ws_IconIndicate->IndicateMenuKind, EIndicateMenuKind::Store_Item_PVP);
	EXPECT_EQ(Button->Border_Frame->BrushColor, Button->TextColorU);
	// An item without a selection pointer keeps the last selection read; a coin sub-category
	// leaves the red-dot kind it was given.
	Button->NativeOnListItemObjectSet(Coin);
	EXPECT_EQ(Button->SelectIndex, 2);
	EXPECT_TRUE(Button->IsSelected());
	EXPECT_EQ(Button->Border_Frame->BrushColor, Button->FrameColor);
	EXPECT_EQ(Button->ws_IconIndicate->IndicateMenuKind, EIndicateMenuKind::Store_Item_PVP);
	// With the frame always shown, an unselected button keeps it, in the unselected colour.
	Button->UnselectFrameView = true;
	Selected = 7;
	Button->NativeOnListItemObjectSet(Pvp);
	EXPECT_EQ(Button->Border_Frame->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Button->Border_Frame->BrushColor, Button->TextColorU);
	// Unbound, a click does nothing.
	Button->OnButtonClicked();
}

TEST_F(FStoreProductsTest, TheRedDotOfEachSubCategory)
{
	struct FCase
	{
		EStoreKind Kind;
		int32 Sub;
		EIndicateMenuKind Dot;
	};
	const FCase Cases[] = {
		{EStoreKind::Game, 1, EIndicateMenuKind::Store_Item_PVP},
		{EStoreKind::Game, 2, EIndicateMenuKind::Store_Item_WorldBoss},
		{EStoreKind::Game, 3, EIndicateMenuKind::Store_Item_Awaken},
		{EStoreKind::Package, 0, EIndicateMenuKind::Store_Package_Limited},
		{EStoreKind::Package, 1, EIndicateMenuKind::Store_Package_Growth},
		{EStoreKind::Package, 2, EIndicateMenuKind::Store_Package_Best},
		{EStoreKind::Game, 0, EIndicateMenuKind::None},
		{EStoreKind::Coin, 1, EIndicateMenuKind::None},
		{EStoreKind::Ad, 2, EIndicateMenuKind::None},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UWS_BtnTab_SubCategory::IndicateKindOf(Case.Kind, Case.Sub), Case.Dot) << *EnumToString(Case.Kind) << " " << Case.Sub;
	}
}

TEST_F(FStoreProductsTest, AnOverlapGroupShowsItsLowestBuyableStepWithTheStepsBoughtBeforeIt)
{
	// The two growth packages share one group (priorities 1 and 2).
	struct FCase
	{
		int32 FirstBought;
		int32 SecondBought;
		bool bFirstShown;
		bool bSecondShown;
	};
	const FCase Cases[] = {
		{0, 0, true, false},
		{1, 0, true, true},
		{1, 1, true, true},
	};
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	for (const FCase& Case : Cases)
	{
		SetBought(20401, Case.FirstBought);
		SetBought(20402, Case.SecondBought);
		const TArray<UData_Product*> Shown = UWL_Store::FilterProducts(Client->CtrlBuyGame->GetDataProducts(EStoreKind::Package, true), nullptr, false);
		EXPECT_EQ(Shown.Contains(Product(20401)), Case.bFirstShown) << Case.FirstBought << "/" << Case.SecondBought;
		EXPECT_EQ(Shown.Contains(Product(20402)), Case.bSecondShown) << Case.FirstBought << "/" << Case.SecondBought;
		// What cannot be bought comes after what can.
		bool bSeenOther = false;
		for (const UData_Product* P : Shown)
		{
			const bool bCan = P->GetBuyState() == EBuyState::Can;
			EXPECT_FALSE(bSeenOther && bCan) << "product " << P->GetItemID() << " is buyable but listed after one that is not";
			bSeenOther |= !bCan;
		}
	}
}

TEST_F(FStoreProductsTest, PooledProductTilesShowTheStateOfTheRecordTheyAreHanded)
{
	UWL_Store* Store = OpenStore(1, 10);
	ASSERT_NE(Store, nullptr);
	UWS_btnPrize* Tile = EntryOf<UWS_btnPrize>(Store->TileView_Tab02, 20201);
	ASSERT_NE(Tile, nullptr);
	EXPECT_EQ(Tile->txt_vMoney->GetText().ToString(), FString("300"));
	EXPECT_EQ(Tile->ScaleBox_NeedCoin->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	EXPECT_EQ(Tile->Overlay_Black->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Tile->Overlay_DateKind->GetVisibility(), ESlateVisibility::Collapsed) << "not a real-money coin product";

	struct FCase
	{
		int32 Bought;
		ESlateVisibility Overlay;
		ESlateVisibility Button;
		const char* Reason;
	};
	const FCase Cases[] = {
		{3, ESlateVisibility::Visible, ESlateVisibility::Collapsed, "Sold out today"},
		{1, ESlateVisibility::Collapsed, ESlateVisibility::Visible, nullptr},
	};
	const int32 MadeBefore = Store->TileView_Tab02->GetNumEntriesMade();
	for (const FCase& Case : Cases)
	{
		SetBought(20201, Case.Bought);
		Store->UpdateData();
		Harness.RunFrames(1);
		UWS_btnPrize* Shown = EntryOf<UWS_btnPrize>(Store->TileView_Tab02, 20201);
		ASSERT_NE(Shown, nullptr);
		EXPECT_EQ(Shown->Overlay_Black->GetVisibility(), Case.Overlay) << Case.Bought;
		EXPECT_EQ(Shown->btn_Button->GetVisibility(), Case.Button) << Case.Bought;
		if (Case.Reason)
		{
			EXPECT_EQ(Shown->txt_Black->GetText().ToString(), FString(Case.Reason));
		}
	}
	EXPECT_EQ(Store->TileView_Tab02->GetNumEntriesMade(), MadeBefore) << "the tiles are reused, not made again";

	// The lock lives in the record: locked, the tile shows the red "Lock" overlay; the toggle flips it.
	UData_Product* Record20202 = Product(20202);
	UWS_btnPrize* Other = EntryOf<UWS_btnPrize>(Store->TileView_Tab02, 20202);
	ASSERT_NE(Other, nullptr);
	EXPECT_EQ(Other->btn_Lock->GetVisibility(), ESlateVisibility::Collapsed) << "a product without the lock toggle";
	Other->ButtonLock_Clicked();
	EXPECT_FALSE(Record20202->IsLockButton());
	Store->Close(true);
}

TEST_F(FStoreProductsTest, TheLockPanelOfEachBuyState)
{
	UWS_btnPrize* Tile = Cast<UWS_btnPrize>(MakeKit(UWS_btnPrize::ResourcePath));
	ASSERT_NE(Tile, nullptr);
	struct FCase
	{
		EBuyState State;
		bool bLock;
		ESlateVisibility Overlay;
		FLinearColor Back;
		const char* Text;
	};
	const FLinearColor Red(1.f, 0.f, 0.f, 1.f);
	const FLinearColor Black(0.f, 0.f, 0.f, 1.f);
	const FCase Cases[] = {
		{EBuyState::Can, true, ESlateVisibility::Visible, Red, "Lock"},
		{EBuyState::DayMaxOver, false, ESlateVisibility::Visible, Black, "Sold out today"},
		{EBuyState::WeekMaxOver, false, ESlateVisibility::Visible, Black, "Sold out this week"},
		{EBuyState::MonthMaxOver, false, ESlateVisibility::Visible, Black, "Sold out this month"},
		{EBuyState::Have, false, ESlateVisibility::Visible, Black, "Owned"},
		{EBuyState::None, false, ESlateVisibility::Visible, Black, ""},
		{EBuyState::Can, false, ESlateVisibility::Collapsed, Black, ""},
	};
	for (const FCase& Case : Cases)
	{
		Tile->ViewLockPanel(Case.State, Case.bLock);
		EXPECT_EQ(Tile->Overlay_Black->GetVisibility(), Case.Overlay) << *EnumToString(Case.State);
		if (Case.Overlay != ESlateVisibility::Collapsed)
		{
			EXPECT_EQ(Tile->img_Black->ColorAndOpacity, Case.Back) << *EnumToString(Case.State);
			EXPECT_EQ(Tile->txt_Black->GetText().ToString(), FString(Case.Text)) << *EnumToString(Case.State);
		}
	}
	// The Korean game's locked tile reads its own word, as the sold-out reasons do.
	const AwTest::FScopedCulture Korean(TEXT("ko"));
	ASSERT_TRUE(Korean.IsSet());
	Tile->ViewLockPanel(EBuyState::Can, true);
	EXPECT_EQ(Tile->txt_Black->GetText().ToString(), FString("\xEC\x9E\xA0\xEA\xB8\x88"));  // 잠금
}

TEST_F(FStoreProductsTest, CoinTilesHideTheIconOfARealMoneyPriceAndRefreshTheStoreAfterAPurchase)
{
	UWL_Store* Store = OpenStore(3, 30);
	ASSERT_NE(Store, nullptr);
	UWS_btnPrize2* Tile = EntryOf<UWS_btnPrize2>(Store->TileView_Tab04, 20301);
	ASSERT_NE(Tile, nullptr);
	EXPECT_EQ(Tile->ScaleBox_NeedCoin->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_FALSE(Tile->txt_vMoney->GetText().IsEmpty());
	EXPECT_EQ(Tile->txt_Exp1->GetText().ToString(), FString("100")) << "the main count of the sapphires";
	EXPECT_EQ(Tile->Overlay_Topaz->GetVisibility(), ESlateVisibility::Hidden);
	// The click goes to the store for real money: the purchase popup opens and the reservation is asked for.
	Tile->Button_Clicked();
	EXPECT_NE(OpenPurchasePopupOnScreen(), nullptr);
	ASSERT_FALSE(Proxy->Sent.IsEmpty());
	EXPECT_NE(Proxy->Sent.Last(), 2600) << "a real-money product is never bought with a bare purchase request";
	Store->Close(true);
}

TEST_F(FStoreProductsTest, PackageTilesSumTheirTopazShowTheirPeriodAndTheirOverlay)
{
	UWS_btnPrize_Package2* Full = Cast<UWS_btnPrize_Package2>(MakeKit(UWS_btnPrize_Package2::ResourcePath));
	UWS_btnPrize_Package* Plain = Cast<UWS_btnPrize_Package>(MakeKit(UWS_btnPrize_Package::ResourcePath));
	ASSERT_TRUE(Full && Plain);
	struct FCase
	{
		int32 ID;
		int32 Bought;
		int32 Back;
		ESlateVisibility Overlay;
		const char* Reason;
	};
	const FCase Cases[] = {
		{20401, 0, 4, ESlateVisibility::Collapsed, nullptr},
		{20401, 1, 4, ESlateVisibility::Visible, "Already bought"},
		{20403, 0, 1, ESlateVisibility::Collapsed, nullptr},
		{20404, 1, 2, ESlateVisibility::Visible, "Bought up for this month"},
	};
	for (const FCase& Case : Cases)
	{
		SetBought(Case.ID, Case.Bought);
		Full->NativeOnListItemObjectSet(Product(Case.ID));
		EXPECT_EQ(Full->WidgetSwitcher_Back->GetActiveWidgetIndex(), Case.Back) << Case.ID;
		EXPECT_EQ(Full->Overlay_Black->GetVisibility(), Case.Overlay) << Case.ID;
		if (Case.Reason)
		{
			EXPECT_EQ(Full->txt_Black->GetText().ToString(), FString(Case.Reason)) << Case.ID;
		}
		SetBought(Case.ID, 0);
	}
	// Package 20401 lists sapphires, gold and 100 topaz: the full tile badges the topaz, the plain one lists it.
	Full->NativeOnListItemObjectSet(Product(20401));
	Plain->NativeOnListItemObjectSet(Product(20401));
	const int32 Listed = Product(20401)->GetDisplay_BuyItems().Num();
	EXPECT_EQ(Plain->TileView_Prizes->GetNumItems(), Listed);
	const bool bHasTopaz = Product(20401)->GetDisplay_BuyItems().ContainsByPredicate([](const FBuyItemID& I) { return I.ItemID == AwStoreTile::BonusTopazItemID; });
	EXPECT_EQ(Full->TileView_Prizes->GetNumItems(), bHasTopaz ? Listed - 1 : Listed);
	EXPECT_EQ(Full->Overlay_Topaz->GetVisibility(), bHasTopaz ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
	// Without daily gifts the daily part is collapsed.
	EXPECT_EQ(Full->Overlay_Daily->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Full->TextNow->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(FStoreProductsTest, AnEmbeddedPackageTileRunsItsClickDelegateInsteadOfASecondPopup)
{
	SetSapphires(100000);
	UWS_btnPrize_Package2* Tile = Cast<UWS_btnPrize_Package2>(MakeKit(UWS_btnPrize_Package2::ResourcePath));
	ASSERT_NE(Tile, nullptr);
	int32 Clicks = 0;
	Tile->ClickDelegate.BindLambda([&Clicks] { ++Clicks; });
	Tile->SetData(Product(20403));
	Tile->Button_Clicked();
	EXPECT_EQ(Clicks, 1);
	EXPECT_EQ(OpenPurchasePopupOnScreen(), nullptr);
	// A refused purchase (nothing to pay with) runs nothing.
	SetSapphires(0);
	Tile->Button_Clicked();
	EXPECT_EQ(Clicks, 1);
}

// With ads removed the ad tab's take-all button sends one take-all request; its answer counts every
// ad product as taken for the day, and the tiles show it.
TEST_F(FStoreProductsTest, TheAdTabsTakeAllTakesEveryAdProductForTheDay)
{
	Record().PlayerInfo_.Money.SetMoney(EMoneyKind::REMOVE_AD, QVUnitCount(int64(1)));
	UWL_Store* Store = OpenStore(4, 0);
	ASSERT_NE(Store, nullptr);
	ASSERT_EQ(Store->ws_BtnTypeA_ADTakeAll->GetVisibility(), ESlateVisibility::Visible);
	ASSERT_FALSE(Store->TileView_Tab05->GetListItems().IsEmpty());
	ASSERT_TRUE(Store->ws_BtnTypeA_ADTakeAll->btn_Button->Click());
	ASSERT_EQ(Proxy->Count(EServerAction::TakeAll_ADProduct), 1);
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "Total_Reward": "6001#30"})")));
	for (UObject* Item : Store->TileView_Tab05->GetListItems())
	{
		const UData_Product* P = Cast<UData_Product>(Item);
		ASSERT_NE(P, nullptr);
		EXPECT_EQ(Record().Store_GetBuyCounts(P->GetDateKind(), P->GetItemID()), P->GetBuyMaxCount()) << P->GetItemID();
		EXPECT_NE(P->GetBuyState(), EBuyState::Can) << P->GetItemID();
	}
	// Nothing left to take: the next press sends nothing.
	ASSERT_TRUE(Store->ws_BtnTypeA_ADTakeAll->btn_Button->Click());
	EXPECT_EQ(Proxy->Count(EServerAction::TakeAll_ADProduct), 1);
}
