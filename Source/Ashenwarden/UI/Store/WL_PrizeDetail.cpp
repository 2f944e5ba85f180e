/*
 * Lets the player set how many of one product to buy, then buys that many. SetPrize brings the
 * product, unit price, unit amount and limit; the step buttons, their hold timer and the slider
 * all change SelectCount, from which UpdateData redraws everything. The buy button sends the
 * purchase directly, or after an ad when the product is paid with one. ServerState blocks another
 * press while a direct purchase awaits its answer.
 */
#include "Ashenwarden/UI/Store/WL_PrizeDetail.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Store/WS_btnPrize.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UITypes.h"

void UWL_PrizeDetail::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Item, "img_Item");
	B.Bind(img_progFront, "img_progFront");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Exp1, "txt_Exp1");
	B.Bind(txt_Exp2, "txt_Exp2");
	B.Bind(btn_XBack, "btn_XBack");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(btn_Sub, "btn_Sub");
	B.Bind(btn_Add, "btn_Add");
	B.Bind(ws_BtnTypeA_x1, "ws_BtnTypeA_x1");
	B.Bind(ws_BtnTypeA_x10, "ws_BtnTypeA_x10");
	B.Bind(ws_BtnTypeA_x100, "ws_BtnTypeA_x100");
	B.Bind(ws_BtnTypeB_Ok, "ws_BtnTypeB_Ok");
	B.Bind(Slider_0, "Slider_0");
}

void UWL_PrizeDetail::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_XBack->OnClicked.AddUnique(this, &UWL_PrizeDetail::ButtonBack_Clicked);
	btn_Back->OnClicked.AddUnique(this, &UWL_PrizeDetail::ButtonBack_Clicked);
	btn_Sub->OnClicked.AddUnique(this, &UWL_PrizeDetail::ButtonSub_Clicked);
	btn_Sub->OnPressed.AddUnique(this, &UWL_PrizeDetail::ButtonSub_Pressed);
	btn_Sub->OnReleased.AddUnique(this, &UWL_PrizeDetail::Button_Released);
	btn_Add->OnClicked.AddUnique(this, &UWL_PrizeDetail::ButtonAdd_Clicked);
	btn_Add->OnPressed.AddUnique(this, &UWL_PrizeDetail::ButtonAdd_Pressed);
	btn_Add->OnReleased.AddUnique(this, &UWL_PrizeDetail::Button_Released);
	UWS_BtnTypeA* const Steps[] = {ws_BtnTypeA_x1.Get(), ws_BtnTypeA_x10.Get(), ws_BtnTypeA_x100.Get()};
	for (int32 i = 0; i < 3; ++i)
	{
		Steps[i]->OnClickDelegate.BindUObject(this, &UWL_PrizeDetail::SetStepSize);
		// The index picks the entry of Sizes in SetStepSize, so this array has to keep the same
		// order: 0 is x1, 1 is x10 and 2 is x100.
		Steps[i]->ButtonIndex = i;
	}
	for (UButton* Button : {btn_XBack.Get(), btn_Back.Get(), btn_Add.Get(), btn_Sub.Get()})
	{
		Button->OnReleased.AddUnique(this, &UWL_PrizeDetail::Button_Sound_Released);
	}
	Slider_0->OnValueChanged.AddUnique(this, &UWL_PrizeDetail::Slider_Moved);
	ws_BtnTypeB_Ok->OnClickDelegate.BindUObject(this, &UWL_PrizeDetail::BuyButton_Clicked);
	StepSel = 0;
	StepSize = 1;
	ws_BtnTypeA_x1->SetDefaultColor(true);
	ws_BtnTypeA_x10->SetDefaultColor(false);
	ws_BtnTypeA_x100->SetDefaultColor(false);
}

void UWL_PrizeDetail::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateData();
}

void UWL_PrizeDetail::OnClose()
{
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		// The hold timer repeats, so without this a popup closed during a press would go on
		// stepping its count.
		Timers->ClearTimer(TimerHandle);
	}
	TimerHandle.Invalidate();
}

void UWL_PrizeDetail::SetPrize(UData_Product* Product, UWS_btnPrize* Tile, int32 InUnitPrice, int32 InUnitAmount, int32 InMaxCount)
{
	DataBuyPrize = Product;
	pWS_btnPrize = Tile;
	UnitPrice = InUnitPrice;
	UnitAmount = InUnitAmount;
	SelectMaxCount = InMaxCount;
	// The count chosen earlier is kept where it fits: 30 with a new limit of 20 becomes 20. The
	// inner Max keeps the range valid for a limit of 0, which gives a count of 1.
	SelectCount = FMath::Clamp(SelectCount, 1, FMath::Max(1, SelectMaxCount));
	if (Product)
	{
		txt_Name->SetText(Product->GetFTextName());
		// The product's picture, in the popup's own box.
		UUICommonDef::SetBrushFromAtlasInterface(img_Item.Get(), Product->GetSprite(), false);
		// Sets the coin kind and the price of one unit. UpdateData below has to follow, as it
		// replaces that price with the price of the whole count.
		ws_BtnTypeB_Ok->SetData(0, FText::GetEmpty(), int64(UnitPrice), Product->GetNeedCoinKind(), 0);
	}
	UpdateData();
}

void UWL_PrizeDetail::UpdateData()
{
	txt_Exp1->SetText(FText::FromString(FString::Printf(TEXT("%d / %d"), SelectCount, SelectMaxCount)));
	// The total in 64 bits: a large unit amount times the count does not wrap.
	txt_Exp2->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("TotalCount_{0}")), int64(SelectCount) * int64(UnitAmount)));
	// Also multiplied in 64 bits: 30 units at 250 ask for 7500.
	ws_BtnTypeB_Ok->SetNeedCoin(QVUnitCount(int64(SelectCount) * int64(UnitPrice)));
	// 5 of 20 gives 0.25. A limit of 0 is used as the ratio itself, which avoids dividing by zero.
	const float Ratio = SelectMaxCount >= 1 ? float(SelectCount) / float(SelectMaxCount) : float(SelectMaxCount);
	// While this is set, Slider_Moved ignores the change made here. Otherwise it would work the
	// count out again from the ratio, where cutting off the fraction could lose one, and call back
	// into UpdateData.
	bDrawingSlider_ = true;
	Slider_0->SetValue(Ratio);
	bDrawingSlider_ = false;
	img_progFront->SetRenderScale(FVector2D(Ratio, 1.0));
}

void UWL_PrizeDetail::Step(int64 Delta)
{
	// Held in 64 bits so that the sum cannot wrap before it is limited. With a limit of 100, 95
	// plus 10 stops at 100, and 5 less 10 stops at 1.
	const int64 Next = int64(SelectCount) + Delta;
	const int32 Count = Next < 1 ? 1 : (Next > SelectMaxCount ? SelectMaxCount : int32(Next));
	if (Count != SelectCount)
	{
		SelectCount = Count;
		UpdateData();
	}
}

void UWL_PrizeDetail::ButtonSub_Clicked() { Step(-int64(StepSize)); }
void UWL_PrizeDetail::ButtonAdd_Clicked() { Step(int64(StepSize)); }

void UWL_PrizeDetail::ButtonSub_Pressed()
{
	HoldStep = -int64(StepSize);
	SetActionButtonPress();
}

void UWL_PrizeDetail::ButtonAdd_Pressed()
{
	HoldStep = int64(StepSize);
	SetActionButtonPress();
}

// A held button first steps after HoldFirstDelay and then at every HoldRate. A short click gets
// its single step from the click handler instead.
void UWL_PrizeDetail::SetActionButtonPress()
{
	HoldState = EButtonState::Pressed;
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		Timers->SetTimer(TimerHandle, this, &UWL_PrizeDetail::RunActionButtonPress, HoldRate, true, HoldFirstDelay);
	}
}

void UWL_PrizeDetail::Button_Released()
{
	// Only marks the release; the next timer run sees the mark and clears the timer. If the button
	// is pressed again before that, the state returns to Pressed and the same handle is restarted.
	HoldState = EButtonState::Released;
	HoldStep = int64(StepSize);
}

void UWL_PrizeDetail::RunActionButtonPress()
{
	if (HoldState == EButtonState::Released)
	{
		HoldState = EButtonState::None;
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			Timers->ClearTimer(TimerHandle);
		}
		TimerHandle.Invalidate();
		return;
	}
	Step(HoldStep);
}

void UWL_PrizeDetail::SetStepSize(int32 Sel)
{
	StepSel = Sel;
	static constexpr int32 Sizes[] = {1, 10, 100};
	// A selection outside the three keeps the former step size.
	if (Sel >= 0 && Sel < 3)
	{
		StepSize = Sizes[Sel];
	}
	ws_BtnTypeA_x1->SetDefaultColor(Sel == 0);
	ws_BtnTypeA_x10->SetDefaultColor(Sel == 1);
	ws_BtnTypeA_x100->SetDefaultColor(Sel == 2);
}

void UWL_PrizeDetail::Slider_Moved(float Value)
{
	if (bDrawingSlider_)
	{
		return;
	}
	// The fraction is cut off: with a limit of 50, 0.515 gives 25.75 and so 25. UpdateData then
	// moves the slider back to 0.5, the place of that whole count. At the far left, 0 is raised to
	// 1.
	const int32 Count = int32(float(SelectMaxCount) * Value);
	SelectCount = Count < 1 ? 1 : (Count > SelectMaxCount ? SelectMaxCount : Count);
	UpdateData();
}

void UWL_PrizeDetail::Slider_Clicked() { Slider_Moved(Slider_0->GetValue()); }

void UWL_PrizeDetail::BuyButton_Clicked(int32)
{
	// The order matters: the product is tested for null before BuyIfPossible is called on it.
	if (ServerState == EServerState::WaitingRecv || !DataBuyPrize || !DataBuyPrize->BuyIfPossible(SelectCount))
	{
		return;
	}
	if (DataBuyPrize->GetNeedCoinKind() == EMoneyKind::AD_VIDEO30)
	{
		USDKManager* SDK = USDKManager::_Instance.Get();
		if (!SDK)
		{
			Close(true);
			return;
		}
		// Nothing is sent yet; OnAdShown sends the purchase once the ad has reported its result.
		SDK->ShowAds(TDelegate<void(int32)>::CreateUObject(this, &UWL_PrizeDetail::OnAdShown));
		return;
	}
	SendPurchase(false);
}

void UWL_PrizeDetail::OnAdShown(int32 Result)
{
	// A negative result closes the popup without a purchase; zero and above go on to the send.
	if (Result < 0)
	{
		Close(true);
		return;
	}
	SendPurchase(true);
}

void UWL_PrizeDetail::SendPurchase(bool bAdPath)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	const bool bSent = Server && DataBuyPrize &&
		Server->send_PurchaseProduct(DataBuyPrize->GetItemID(), SelectCount, DataBuyPrize->GetDateKind(),
			FServerResponseDelegate::CreateUObject(this, &UWL_PrizeDetail::resp_PurchaseProduct));
	// The ad path sends without waiting for the answer.
	if (bSent && !bAdPath)
	{
		ServerState = EServerState::WaitingRecv;
	}
	else if (!bSent && bAdPath)
	{
		Close(true);
	}
}

void UWL_PrizeDetail::resp_PurchaseProduct(int32 Result, const TSharedPtr<FJsonObject>&)
{
	// Set before the result is tested, so the early return leaves the error state. Both outcomes
	// end WaitingRecv, which frees the buy button.
	ServerState = EServerState::ResultError;
	if (Result != 0)
	{
		return;
	}
	ServerState = EServerState::ResultSuccess;
	if (UWS_btnPrize* Tile = pWS_btnPrize.Get())
	{
		Tile->UpdateData();
	}
	UpdateData();
	Close(true);
}

void UWL_PrizeDetail::ButtonBack_Clicked() { Close(true); }

void UWL_PrizeDetail::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

FString UWL_PrizeDetail::DescribeForDump() const
{
	return FString::Printf(TEXT("prize detail: product %d count %d / %d, step %d, unit price %d amount %d, server %s"),
		DataBuyPrize ? DataBuyPrize->GetItemID() : 0, SelectCount, SelectMaxCount, StepSize, UnitPrice, UnitAmount, *EnumToString(ServerState));
}
