// The kit's price buttons and money counters against the live player data: affordability and its
// once-a-second check, "ShortOfMoney" for an unaffordable tap, a hold that runs the money out, the
// cool-time countdown, the purchase button's price kinds, and the counters following the money.
#include "KitTestFixture.h"

#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Kit/WS_CostButton.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	class FKitMoneyTest : public FKitTest
	{
	protected:
		UQVPlayerDataManager* Player() const { return UQVPlayerDataManager::Get(); }
		void SetMoney(EMoneyKind Kind, int64 Amount) { ASSERT_TRUE(Player()->Money_SetCount(Kind, QVUnitCount(Amount), TEXT("test"))); }
		FString Text(const UTextBlock* Block) const { return Block->GetText().ToString(); }
	};
}

TEST_F(FKitMoneyTest, TheCostButtonIsActiveWhileThePriceIsCovered)
{
	const struct
	{
		const char* Name;
		EMoneyKind Kind;
		int64 Held;
		int64 Price;
		int64 Custom;
		bool bCool;
		bool bAbsolute;
		bool bActive;
	} Cases[] = {
		{"covered", EMoneyKind::GOLD, 100, 100, 0, false, true, true},
		{"one short", EMoneyKind::GOLD, 99, 100, 0, false, true, false},
		// Never held at all: nothing is owed for a free price.
		{"free in a money never held", EMoneyKind::TOPAZ, -1, 0, 0, false, true, true},
		{"never held", EMoneyKind::TOPAZ, -1, 1, 0, false, true, false},
		{"custom count", EMoneyKind::GOLD, 0, 1000, 5, false, true, true},
		{"custom count cooling", EMoneyKind::GOLD, 0, 1000, 5, true, true, false},
		{"switched off", EMoneyKind::GOLD, 100, 1, 0, false, false, false},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		if (Case.Held >= 0)
		{
			SetMoney(Case.Kind, Case.Held);
		}
		UWS_BtnTypeB* B = Cast<UWS_BtnTypeB>(MakeKit(KitPath("WS_BtnTypeB")));
		ASSERT_NE(B, nullptr);
		B->AbsoluteActivation = Case.bAbsolute;
		B->SetCoolTimeState(Case.bCool);
		B->SetData(3, FText::GetEmpty(), Case.Price, Case.Kind, 0);
		if (Case.Custom > 0)
		{
			B->SetCustomCount(QVUnitCount(Case.Custom));
		}
		EXPECT_EQ(B->bActivation, Case.bActive);
		EXPECT_EQ(B->img_Back->ColorAndOpacity, UUICommonDef::GetMenuColor(Case.bActive ? B->SelectColor : EMenuColor::Gray));

		UKitTestOwner* Owner = NewOwner();
		B->OnClickDelegate.BindUObject(Owner, &UKitTestOwner::OnReport);
		UI()->ClearRecords();
		B->btn_Button->Click();
		EXPECT_EQ(Owner->Reports.Num(), Case.bActive ? 1 : 0);
		// An unaffordable tap tells the player instead (a switched-off button says nothing).
		const bool bShort = !Case.bActive && Case.bAbsolute;
		ASSERT_EQ(UI()->GetToasts().Num(), bShort ? 1 : 0);
		if (bShort)
		{
			EXPECT_EQ(UI()->GetToasts()[0].Text, UStringMgr::GetStringShort(TEXT("ShortOfMoney")).ToString());
		}
		B->RemoveFromParent();
	}
}

TEST_F(FKitMoneyTest, TheCostButtonRechecksEverySecondAndAHoldEndsWhenTheMoneyRunsOut)
{
	SetMoney(EMoneyKind::GOLD, 0);
	UWS_BtnTypeB* B = Cast<UWS_BtnTypeB>(MakeKit(KitPath("WS_BtnTypeB"), [](UUserWidget* W) { SetBoolField(W, "usePressButton", true); }));
	ASSERT_NE(B, nullptr);
	B->SetData(1, FText::FromString("Train"), 100, EMoneyKind::GOLD, 0);
	ASSERT_FALSE(B->bActivation);

	// The money arrives; the button sees it at its next check, which comes only after a full second.
	SetMoney(EMoneyKind::GOLD, 450);
	Harness.AdvanceSeconds(0.9);
	EXPECT_FALSE(B->bActivation);
	Harness.AdvanceSeconds(0.2);
	EXPECT_TRUE(B->bActivation);

	// Each report pays and re-prices; the fourth leaves less than the price, and the hold ends as a
	// release, once.
	UKitTestOwner* Clicks = NewOwner();
	UKitTestOwner* Releases = NewOwner();
	B->OnClickDelegate.BindUObject(Clicks, &UKitTestOwner::OnReport);
	B->OnReleaseDelegate.BindUObject(Releases, &UKitTestOwner::OnReport);
	Clicks->OnReportDo = [B]() {
		B->SpendItemOrMoney(TEXT("test"));
		B->SetNeedCoin(B->NeedCoinCount);
	};
	ASSERT_TRUE(B->btn_Button->Press());
	Harness.AdvanceSeconds(1.0);
	B->btn_Button->Release();
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(Clicks->Reports.Num(), 4);
	EXPECT_EQ(Releases->Reports.Num(), 1);
	EXPECT_EQ(Player()->Money_GetSaturated(EMoneyKind::GOLD), 50);
	EXPECT_FALSE(B->bActivation);
	EXPECT_EQ(B->BtnState_, EButtonState::None);
}

TEST_F(FKitMoneyTest, TheCoolTimeCountsDownInHoursFromAnHourAndEndsOnlyAtZero)
{
	const struct
	{
		double Seconds;
		const char* Text;
		bool bCooling;
	} Cases[] = {
		{59.5, "00:59", true},
		{0.4, "00:00", false},
		{-5.0, "00:00", false},
		{3599.0, "59:59", true},
		{3600.0, "1:00:00", true},
		{3725.0, "1:02:05", true},
		{90000.0, "25:00:00", true},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Seconds);
		FString Text;
		EXPECT_EQ(UWS_BtnTypeB::CoolTimeText(FTimespan::FromSeconds(Case.Seconds), Text), Case.bCooling);
		EXPECT_EQ(Text, Case.Text);
	}

	// On the button: the countdown replaces the price while it runs, and the button is inactive.
	SetMoney(EMoneyKind::GOLD, 1000);
	UWS_BtnTypeB* B = Cast<UWS_BtnTypeB>(MakeKit(KitPath("WS_BtnTypeB")));
	ASSERT_NE(B, nullptr);
	double Remaining = 3600.0;
	B->OnRemainCoolTimeDelegate.BindLambda([&Remaining](FTimespan& Out) { Out = FTimespan::FromSeconds(Remaining); });
	B->SetData(0, FText::GetEmpty(), 10, EMoneyKind::GOLD, 0);
	B->SetCoolTimeState(true);
	B->SetCurrentCoin(true);
	EXPECT_FALSE(B->CheckByCoinCount(QVUnitCount(-1)));
	EXPECT_EQ(Text(B->txt_vNeedCoinCount), "1:00:00");
	// Nothing left: the countdown shows its end and the button is active; the price comes back.
	Remaining = 0.0;
	EXPECT_TRUE(B->CheckByCoinCount(QVUnitCount(-1)));
	EXPECT_EQ(Text(B->txt_vNeedCoinCount), "00:00");
	B->CheckByCoinCount(QVUnitCount(-1));
	EXPECT_EQ(Text(B->txt_vNeedCoinCount), UCtrl_StringData::GetNumberEng(1000) + " / 10");
}

TEST_F(FKitMoneyTest, ThePriceButtonsWriteTheirPrices)
{
	UWS_CostButton* Cost = Cast<UWS_CostButton>(MakeKit(KitPath("WS_CostButton")));
	ASSERT_NE(Cost, nullptr);
	for (const auto& [Price, Expected] : {std::pair{1234567, "1234567"}, std::pair{0, "0"}, std::pair{-5, "-5"}})
	{
		Cost->SetData(2, FText::FromString("Buy"), Price, EMoneyKind::GOLD);
		EXPECT_EQ(Text(Cost->txt_NeedCoin), Expected);
	}
	EXPECT_EQ(Cost->ButtonIndex, 2);

	SetMoney(EMoneyKind::GOLD, 50);
	UWS_BtnPurchaseType* P = Cast<UWS_BtnPurchaseType>(MakeKit(KitPath("WS_BtnPurchaseType")));
	ASSERT_NE(P, nullptr);
	const FLinearColor Saved = P->SaveColor_NeedCoinCount;
	const FLinearColor Red(1.f, 0.f, 0.f, 1.f);
	const struct
	{
		EMoneyKind Kind;
		int64 Price;
		const char* Text;
		FLinearColor Color;
	} Cases[] = {
		{EMoneyKind::AD_VIDEO30, 10, "Watch Ad", Saved},
		{EMoneyKind::GOLD, 50, "50", Saved},
		{EMoneyKind::GOLD, 51, "51", Red},
		// A free price in a money never held is not short.
		{EMoneyKind::TOPAZ, 0, "0", Saved},
		{EMoneyKind::TOPAZ, 1, "1", Red},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << int(Case.Kind) << " " << Case.Price);
		P->txt_NeedCoinCount->SetColorAndOpacity(Saved);
		P->SetData(Case.Kind, Case.Price, 0);
		EXPECT_EQ(Text(P->txt_NeedCoinCount), Case.Text);
		EXPECT_EQ(P->txt_NeedCoinCount->ColorAndOpacity, Case.Color);
	}
	// None writes the number and leaves the colour alone.
	P->txt_NeedCoinCount->SetColorAndOpacity(Red);
	P->SetData(EMoneyKind::None, 7, 0);
	EXPECT_EQ(P->txt_NeedCoinCount->ColorAndOpacity, Red);
}

TEST_F(FKitMoneyTest, TheCounterFollowsItsOwnMoneyWhileOnScreen)
{
	SetMoney(EMoneyKind::GOLD, 10);
	UWS_CoinCount* Gold = Cast<UWS_CoinCount>(MakeKit(KitPath("WS_CoinCount")));
	ASSERT_NE(Gold, nullptr);
	EXPECT_EQ(Text(Gold->txt_Count), "10");

	// Another kind changes nothing; its own kind shows after the UI manager's next merge.
	SetMoney(EMoneyKind::SAPPHIRE, 5);
	Harness.RunFrames(2);
	EXPECT_EQ(Text(Gold->txt_Count), "10");
	Player()->Money_AddCount(EMoneyKind::GOLD, QVUnitCount(2000), TEXT("test"));
	Harness.RunFrames(2);
	EXPECT_EQ(Text(Gold->txt_Count), UCtrl_StringData::GetNumberEng(2010));

	// Off the screen it hears nothing; a construct does not read again.
	Gold->RemoveFromParent();
	Player()->Money_AddCount(EMoneyKind::GOLD, QVUnitCount(5), TEXT("test"));
	Harness.RunFrames(2);
	EXPECT_EQ(Text(Gold->txt_Count), UCtrl_StringData::GetNumberEng(2010));
	Gold->AddToViewport(5);
	Player()->Money_AddCount(EMoneyKind::GOLD, QVUnitCount(5), TEXT("test"));
	Harness.RunFrames(2);
	EXPECT_EQ(Text(Gold->txt_Count), UCtrl_StringData::GetNumberEng(2020));

	// The grouped kinds, also for an item counted under such a kind; Won hides the icon.
	SetMoney(EMoneyKind::SAPPHIRE, 1234567);
	Gold->SetMoneyKind(EMoneyKind::SAPPHIRE, 0);
	EXPECT_EQ(Text(Gold->txt_Count), "1,234,567");
	Gold->SetViewType(ENumberViewType::None);
	Gold->SetMoneyKind(EMoneyKind::GOLD, 0);
	EXPECT_EQ(Text(Gold->txt_Count), "2020");
	Gold->SetMoneyKind(EMoneyKind::Won, 0);
	EXPECT_EQ(Gold->ws_IconCoin->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Text(Gold->txt_Count), "0");
}

TEST_F(FKitMoneyTest, TheSecondCounterPollsAboutOnceASecond)
{
	SetMoney(EMoneyKind::GOLD, 10);
	UWS_CoinCountA* A = Cast<UWS_CoinCountA>(MakeKit(KitPath("WS_CoinCountA")));
	ASSERT_NE(A, nullptr);
	EXPECT_EQ(A->SizeBox_Name->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Text(A->txt_Count_My), "10");
	// Frames of 0.3 s: the poll runs on the fourth.
	SetMoney(EMoneyKind::GOLD, 20);
	Harness.RunFrames(3, 0.3f);
	EXPECT_EQ(Text(A->txt_Count_My), "10");
	Harness.RunFrames(1, 0.3f);
	EXPECT_EQ(Text(A->txt_Count_My), "20");
	EXPECT_EQ(A->txt_Count_My->ColorAndOpacity, FLinearColor(1.f, 1.f, 0.f, 1.f));

	UWS_CoinCountA* None = Cast<UWS_CoinCountA>(MakeKit(KitPath("WS_CoinCountA"), [](UUserWidget* W) { Cast<UWS_CoinCountA>(W)->CoinKind = EMoneyKind::None; }));
	ASSERT_NE(None, nullptr);
	EXPECT_EQ(None->GetVisibility(), ESlateVisibility::Collapsed);
}
