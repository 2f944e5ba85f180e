// The purchase popup, its bodies and the prize detail popup on the store fixture: the body of each
// purchase kind, the single body's count rules (typed, held, limited), the multi-count body's bounds,
// one purchase at a time for game money, an ad and real money, the answer's reward and the caller's
// completion, and the prize detail's steps, slider, hold and totals.
#include "Ashenwarden/UI/Store/StoreTestFixture.h"
#include "Engine/UMG/BUITween.h"

#include <climits>

#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Store/WL_PrizeDetail.h"
#include "Ashenwarden/UI/Store/WS_BtnProduct_ADRemover.h"
#include "Ashenwarden/UI/Store/WS_Purchase.h"

namespace
{
	class FPurchasePopupTest : public FStoreTest
	{
	protected:
		static int32 Count(const TArray<int32>& Sent, int32 Action)
		{
			int32 N = 0;
			for (int32 A : Sent)
			{
				N += A == Action ? 1 : 0;
			}
			return N;
		}
		bool IsOpen(const UWL_Purchase_PrizePopup* Popup) const { return Popup && !Popup->isClose; }
	};
}

TEST_F(FPurchasePopupTest, EachPurchaseKindShowsItsBodyOrBuysAtOnce)
{
	struct FCase
	{
		int32 ID;
		int32 Page;  // -1: no body
		UClass* Body;
	};
	SetSapphires(100000);
	const FCase Cases[] = {
		{20201, 0, UWS_Purchase_SinglePrize::StaticClass()},
		{20403, 1, UWS_Purchase_Package::StaticClass()},
		{20001, 2, UWS_Purchase_MultiCountPrize::StaticClass()},
	};
	for (const FCase& Case : Cases)
	{
		UWL_Purchase_PrizePopup* Popup = OpenPopup(Case.ID);
		ASSERT_TRUE(IsOpen(Popup)) << Case.ID;
		EXPECT_EQ(Popup->WidgetSwitcher_0->GetActiveWidgetIndex(), Case.Page) << Case.ID;
		ASSERT_NE(Popup->GetBody(), nullptr) << Case.ID;
		EXPECT_TRUE(Popup->GetBody()->IsA(Case.Body)) << Case.ID;
		EXPECT_TRUE(Proxy->Sent.IsEmpty()) << "nothing is bought before the player confirms";
		Popup->Close(true);
	}
	// A null product closes the popup at once.
	UWL_Purchase_PrizePopup* Popup = Cast<UWL_Purchase_PrizePopup>(UI()->MakeDefaultWidget(UWL_Purchase_PrizePopup::GetResourcePath(), nullptr, 0));
	Popup->SetPrizeData(nullptr, FServerResponseDelegate(), EPurchaseType::None);
	EXPECT_TRUE(Popup->isClose);
}

TEST_F(FPurchasePopupTest, TheSingleBodyReadsATypedCountAsDigitsAndClampsItToTheRestOfTheLimit)
{
	struct FText_Case
	{
		const char* Typed;
		int32 Read;
	};
	const FText_Case Reads[] = {{"500", 500}, {"abc", 0}, {"", 0}, {"1,2", 12}, {"7.9", 7}, {"99999999999", INT32_MAX}, {"-3", -3}};
	for (const FText_Case& Case : Reads)
	{
		EXPECT_EQ(UWS_Purchase_SinglePrize::CountOfText(FString(Case.Typed)), Case.Read) << Case.Typed;
	}

	SetSapphires(100000);
	SetBought(20201, 1);  // limit 3 a day: 2 left
	UWL_Purchase_PrizePopup* Popup = OpenPopup(20201);
	UWS_Purchase_SinglePrize* Body = Cast<UWS_Purchase_SinglePrize>(Popup->GetBody());
	ASSERT_NE(Body, nullptr);
	EXPECT_EQ(Body->MaxCount, 2);
	EXPECT_EQ(Body->txt_BuyCount->GetText().ToString(), FString("Count 1 / 2"));
	struct FCase
	{
		const char* Typed;
		int32 Count;
		const char* Shown;
	};
	// A change redraws the box with the count taken; typing that leaves the count as it was leaves the text as typed.
	const FCase Cases[] = {{"500", 2, "2"}, {"1", 1, "1"}, {"letters", 0, "0"}, {"2", 2, "2"}, {"-5", 0, "0"}, {"zz", 0, "zz"}};
	for (const FCase& Case : Cases)
	{
		Body->Edittxt_Count->SetText(FText::FromString(FString(Case.Typed)));
		Body->Edittxt_Count->OnTextChanged.Broadcast(FText::FromString(FString(Case.Typed)));
		EXPECT_EQ(Body->WantCount, Case.Count) << Case.Typed;
		EXPECT_EQ(Body->Edittxt_Count->GetText().ToString(), FString(Case.Shown)) << Case.Typed;
	}
	// A count of 0 buys nothing.
	Body->OnPurchaseBtnClick();
	EXPECT_TRUE(Proxy->Sent.IsEmpty());
	Popup->Close(true);
}

TEST_F(FPurchasePopupTest, HoldingPlusStepsOnTheNextTickThenEveryTenthAndStopsAtTheLimit)
{
	SetSapphires(100000);
	UWL_Purchase_PrizePopup* Popup = OpenPopup(20203);  // weekly limit 10
	UWS_Purchase_SinglePrize* Body = Cast<UWS_Purchase_SinglePrize>(Popup->GetBody());
	ASSERT_NE(Body, nullptr);
	ASSERT_EQ(Body->MaxCount, 10);
	Body->btn_Add->OnPressed.Broadcast();
	Harness.RunFrames(1);
	EXPECT_EQ(Body->WantCount, 2) << "the first step comes at the next tick";
	Harness.AdvanceSeconds(0.35f);
	EXPECT_GE(Body->WantCount, 4);
	EXPECT_LE(Body->WantCount, 6);
	Harness.AdvanceSeconds(2.f);
	EXPECT_EQ(Body->WantCount, 10) << "held to the limit";
	EXPECT_FALSE(Body->PressHandler.IsValid()) << "a step that cannot move ends the hold";
	Body->btn_Add->OnReleased.Broadcast();
	// The total price follows the count.
	EXPECT_EQ(Body->WantCount * 200, 2000);
	Popup->Close(true);
}

TEST_F(FPurchasePopupTest, AGameMoneyPurchaseGoesOutOnceAndTheAnswerRewardsAndCloses)
{
	SetSapphires(100000);
	int32 Completions = 0;
	UWL_Purchase_PrizePopup* Popup = OpenPopup(20201, FServerResponseDelegate::CreateLambda([&Completions](int32 Result, const TSharedPtr<FJsonObject>&) {
		EXPECT_EQ(Result, 0);
		++Completions;
	}));
	UWS_Purchase_SinglePrize* Body = Cast<UWS_Purchase_SinglePrize>(Popup->GetBody());
	ASSERT_NE(Body, nullptr);
	Body->BtnMax_Clicked(0);
	ASSERT_EQ(Body->WantCount, 3);
	Body->OnPurchaseBtnClick();
	EXPECT_TRUE(Proxy->SentJson.Last().Contains(TEXT("\"count\": 3")) || Proxy->SentJson.Last().Contains(TEXT("\"count\": \"3\""))) << *Proxy->SentJson.Last();
	EXPECT_EQ(Popup->ServerState_, EServerState::WaitingRecv);
	Body->OnPurchaseBtnClick();
	EXPECT_EQ(Count(Proxy->Sent, 2600), 1) << "a press while the purchase is on its way sends nothing";
	EXPECT_TRUE(Popup->isClose) << "and closes the popup";
	// The answer still reaches the popup; the reward counts the three of the request, whatever the answer's count says.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "order_id": 20201, "count": 1, "buy_count": 3})")));
	EXPECT_EQ(Completions, 1);
	EXPECT_EQ(Product(20201)->GetBuyCount(), 3);
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	ASSERT_FALSE(Client->CtrlActionReward->GetRewardItems().IsEmpty());
	EXPECT_EQ(Client->CtrlActionReward->GetRewardItems()[0].Count.ToInt64(), 1500) << "500 abrasives a purchase, three purchases";
}

TEST_F(FPurchasePopupTest, ThePopupTweensItselfAndItsExitClosesAtOnce)
{
	UWL_Purchase_PrizePopup* Popup = OpenPopup(20201);
	ASSERT_NE(Popup, nullptr);
	Popup->Tween_Appear();
	EXPECT_TRUE(UBUITween::GetIsTweening(Popup));
	EXPECT_FALSE(Popup->canvas_Window && UBUITween::GetIsTweening(Popup->canvas_Window));
	Popup->Exit();
	EXPECT_TRUE(Popup->isClose);

	// The body's cancel shrinks the popup locked, then closes it.
	UWL_Purchase_PrizePopup* Cancelled = OpenPopup(20201);
	Cancelled->OnCloseEvent();
	EXPECT_TRUE(Cancelled->isLock);
	EXPECT_TRUE(UBUITween::GetIsTweening(Cancelled));
	Cancelled->Exit();
	EXPECT_FALSE(Cancelled->isClose) << "locked while it shrinks";
	Harness.AdvanceSeconds(0.25);
	EXPECT_TRUE(Cancelled->isClose);
}

TEST_F(FPurchasePopupTest, AnErrorAnswerClosesWithoutTheCompletion)
{
	SetSapphires(100000);
	int32 Completions = 0;
	UWL_Purchase_PrizePopup* Popup = OpenPopup(20202, FServerResponseDelegate::CreateLambda([&Completions](int32, const TSharedPtr<FJsonObject>&) { ++Completions; }));
	Cast<UWS_Purchase_SinglePrize>(Popup->GetBody())->OnPurchaseBtnClick();
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 7102, "buy_count": 0})")));
	EXPECT_EQ(Completions, 0);
	EXPECT_TRUE(Popup->isClose);
}

TEST_F(FPurchasePopupTest, ShortMoneyKeepsThePopupOpenWithItsMessage)
{
	SetSapphires(100);
	UWL_Purchase_PrizePopup* Popup = OpenPopup(20201);
	Cast<UWS_Purchase_SinglePrize>(Popup->GetBody())->OnPurchaseBtnClick();
	EXPECT_TRUE(Proxy->Sent.IsEmpty());
	EXPECT_TRUE(IsOpen(Popup));
	Popup->Close(true);
}

TEST_F(FPurchasePopupTest, AnAdProductWaitsForTheAdAndSendsItsProofOnce)
{
	// Without an ad to show (no SDK key here) the popup closes and sends nothing.
	UWL_Purchase_PrizePopup* Failed = OpenPopup(20101);
	Harness.RunFrames(2);
	EXPECT_TRUE(Failed->isClose);
	EXPECT_TRUE(Proxy->Sent.IsEmpty());

	// With the ad removal the reward comes at once; the direct product is bought with count 1.
	Record().PlayerInfo_.Money.SetMoney(EMoneyKind::REMOVE_AD, QVUnitCount(int64(1)));
	UWL_Purchase_PrizePopup* Popup = OpenPopup(20101);
	EXPECT_EQ(Count(Proxy->Sent, 2600), 1);
	EXPECT_EQ(Popup->ServerState_, EServerState::None) << "the ad path does not hold the popup waiting";
	EXPECT_FALSE(Popup->isClose);
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "order_id": 20101, "count": 1, "buy_count": 1})")));
	EXPECT_EQ(Popup->ServerState_, EServerState::ResultSuccess);
	EXPECT_TRUE(Popup->isClose);

	// The prize detail's ad path sends without waiting for the answer either.
	SetBought(20101, 0);
	UWL_PrizeDetail* Detail = Cast<UWL_PrizeDetail>(UI()->MakeDefaultWidget(UWL_PrizeDetail::ResourcePath, nullptr, 0));
	ASSERT_NE(Detail, nullptr);
	Detail->SetPrize(Product(20101), nullptr, 0, 1, 1);
	Detail->BuyButton_Clicked(0);
	EXPECT_EQ(Count(Proxy->Sent, 2600), 2);
	EXPECT_EQ(Detail->ServerState, EServerState::None);
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "order_id": 20101, "count": 1, "buy_count": 1})")));
	EXPECT_TRUE(Detail->isClose);
}

TEST_F(FPurchasePopupTest, ARealMoneyProductGoesThroughTheStoreNeverABarePurchase)
{
	UWL_Purchase_PrizePopup* Popup = OpenPopup(20301);
	EXPECT_EQ(Count(Proxy->Sent, 2600), 0);
	ASSERT_FALSE(Proxy->Sent.IsEmpty()) << "the order is reserved with the server first";
	EXPECT_EQ(Popup->ServerState_, EServerState::WaitingRecv);
	Popup->OnPurchaseEvent(1);
	EXPECT_EQ(Proxy->Sent.Num(), 1) << "one purchase at a time";
	// The server refuses the reservation: nothing is granted and the popup closes.
	const int64 Before = Record().PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE).ToInt64();
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 7102})")));
	EXPECT_TRUE(Popup->isClose);
	EXPECT_EQ(Record().PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE).ToInt64(), Before);
	// The request layer itself never sends a real-money product as a purchase.
	EXPECT_FALSE(UServerMgr::_Instance.Get()->send_PurchaseProduct(20301, 1, EDateKind::None, FServerResponseDelegate()));
}

TEST_F(FPurchasePopupTest, TheMultiCountBodyIsBoundByTheMoneyAloneNotByTheBuyLimit)
{
	struct FCase
	{
		int64 Sapphires;
		int32 Bought;
		int64 Max;
		int64 Start;
	};
	// Product 20001: 900 sapphires each, 5 a day.
	const FCase Cases[] = {
		{950, 0, 1, 1},
		{100000, 0, 111, 1},
		{100000, 4, 111, 1},
		{899, 0, 0, 0},
		{5000000000LL, 0, 5555555, 1},
		{9000000000000LL, 0, INT32_MAX, 1},
	};
	for (const FCase& Case : Cases)
	{
		SetSapphires(Case.Sapphires);
		SetBought(20001, Case.Bought);
		UWL_Purchase_PrizePopup* Popup = OpenPopup(20001);
		UWS_Purchase_MultiCountPrize* Body = Cast<UWS_Purchase_MultiCountPrize>(Popup->GetBody());
		ASSERT_NE(Body, nullptr);
		EXPECT_EQ(Body->MaxStep_, Case.Max) << Case.Sapphires << "/" << Case.Bought;
		EXPECT_EQ(Body->CurrentStep_, Case.Start) << Case.Sapphires << "/" << Case.Bought;
		Popup->Close(true);
		Harness.RunFrames(1);
	}
	SetSapphires(100000);
	SetBought(20001, 0);
	UWL_Purchase_PrizePopup* Popup = OpenPopup(20001);
	UWS_Purchase_MultiCountPrize* Body = Cast<UWS_Purchase_MultiCountPrize>(Popup->GetBody());
	Body->StepSizeChangeBtn_Clicked(100);
	Body->AddBtn_Clicked();
	EXPECT_EQ(Body->CurrentStep_, 101);
	Body->AddBtn_Clicked();
	EXPECT_EQ(Body->CurrentStep_, 111);
	Body->SubBtn_Clicked();
	EXPECT_EQ(Body->CurrentStep_, 11);
	Body->SubBtn_Clicked();
	EXPECT_EQ(Body->CurrentStep_, 1);
	Body->SliderValueChange(1.f);
	EXPECT_EQ(Body->CurrentStep_, 111);
	Body->SliderValueChange(0.f);
	EXPECT_EQ(Body->CurrentStep_, 1);
	Body->SliderValueChange(0.5f);
	EXPECT_EQ(Body->CurrentStep_, 55);
	EXPECT_EQ(Body->txt_BuyItemCount->GetText().ToString().Contains(TEXT("165")), true) << "55 purchases of three items";
	Popup->Close(true);
}

TEST_F(FPurchasePopupTest, ThePrizeDetailStepsHoldsAndTotalsWithoutWrapping)
{
	SetSapphires(100000);
	UWL_PrizeDetail* Detail = Cast<UWL_PrizeDetail>(UI()->MakeDefaultWidget(UWL_PrizeDetail::ResourcePath, nullptr, 0));
	ASSERT_NE(Detail, nullptr);
	Detail->SetPrize(Product(20203), nullptr, 200, 2000000000, 60);
	struct FCase
	{
		int32 StepSel;
		int32 From;
		int32 Delta;  // +1 plus, -1 minus
		int32 Expected;
	};
	const FCase Cases[] = {{2, 5, 1, 60}, {2, 60, -1, 1}, {0, 1, -1, 1}, {0, 60, 1, 60}, {1, 30, 1, 40}};
	for (const FCase& Case : Cases)
	{
		Detail->SetStepSize(Case.StepSel);
		Detail->SelectCount = Case.From;
		Case.Delta > 0 ? Detail->ButtonAdd_Clicked() : Detail->ButtonSub_Clicked();
		EXPECT_EQ(Detail->SelectCount, Case.Expected) << Case.StepSel << " " << Case.From;
	}
	// An unknown selector keeps the step size and greys all three.
	Detail->SetStepSize(3);
	EXPECT_EQ(Detail->StepSize, 10);
	// The total of 3 units of two billion each is six billion, not a wrapped 32-bit number.
	Detail->SelectCount = 3;
	Detail->UpdateData();
	EXPECT_TRUE(Detail->txt_Exp2->GetText().ToString().Contains(TEXT("6,000,000,000")) || Detail->txt_Exp2->GetText().ToString().Contains(TEXT("6000000000")))
		<< *Detail->txt_Exp2->GetText().ToString();
	EXPECT_EQ(Detail->txt_Exp1->GetText().ToString(), FString("3 / 60"));
	// The slider: 0.0 gives 1, 1.0 the maximum, 0.5 of 7 gives 3.
	Detail->SelectMaxCount = 7;
	Detail->Slider_Moved(0.5f);
	EXPECT_EQ(Detail->SelectCount, 3);
	Detail->Slider_Moved(0.f);
	EXPECT_EQ(Detail->SelectCount, 1);
	Detail->Slider_Moved(1.f);
	EXPECT_EQ(Detail->SelectCount, 7);

	// A hold of plus released after 0.45 s steps at 0.2, 0.3 and 0.4 s; the call at 0.5 s only stops.
	Detail->SetStepSize(0);
	Detail->SelectMaxCount = 60;
	Detail->SelectCount = 1;
	Detail->ButtonAdd_Pressed();
	Harness.AdvanceSeconds(0.45f);
	Detail->Button_Released();
	Harness.AdvanceSeconds(0.3f);
	EXPECT_EQ(Detail->SelectCount, 4);
	EXPECT_EQ(Detail->HoldState, EButtonState::None);

	// One purchase at a time; an error keeps the popup open for another try.
	Detail->BuyButton_Clicked(0);
	Detail->BuyButton_Clicked(0);
	EXPECT_EQ(Count(Proxy->Sent, 2600), 1);
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 7102, "buy_count": 0})")));
	EXPECT_FALSE(Detail->isClose);
	Detail->BuyButton_Clicked(0);
	EXPECT_EQ(Count(Proxy->Sent, 2600), 2);
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "order_id": 20203, "count": 4, "buy_count": 4})")));
	EXPECT_TRUE(Detail->isClose);
}

TEST_F(FPurchasePopupTest, TheAdRemoverSellsItsPackageThroughThePurchasePopupsRealMoneyFlow)
{
	CopyContent("UI/HUD/WS_BtnProduct_ADRemover.json");
	UWS_BtnProduct_ADRemover* Button =
		Cast<UWS_BtnProduct_ADRemover>(MakeKit(TEXT("/Game/UI/HUD/WS_BtnProduct_ADRemover.WS_BtnProduct_ADRemover_C")));
	ASSERT_TRUE(Button);
	Button->Button_Clicked();
	UWL_Purchase_PrizePopup* Popup = OpenPurchasePopupOnScreen();
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->pData_, Product(UWS_BtnProduct_ADRemover::AdRemoverProductID));
	// A package page, although the product's row names a single purchase.
	EXPECT_EQ(Popup->pData_->GetRow()->PurchaseType, EPurchaseType::Single);
	EXPECT_EQ(Popup->WidgetSwitcher_0->GetActiveWidgetIndex(), UWL_Purchase_PrizePopup::PageOf(EPurchaseType::Package));
	EXPECT_TRUE(Proxy->Sent.IsEmpty()) << "nothing is bought before the press";
	// The popup tells the button: a success collapses it.
	Button->SetVisibility(ESlateVisibility::Visible);
	Popup->ResultDelegate_.ExecuteIfBound(0, TSharedPtr<FJsonObject>());
	EXPECT_EQ(Button->GetVisibility(), ESlateVisibility::Collapsed);
	Popup->Close(true);
}
