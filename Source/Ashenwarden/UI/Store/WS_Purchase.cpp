/*
 * Runs four purchase pages that show a product and turn the player's choice into a count. The
 * owner calls SetData, which stores the product and has it drawn; button, slider or text events
 * then change the count and draw again. Two of the pages repeat a step while a button is held,
 * with one timer handle per page, so a new press, a release or the widget's destruction must clear
 * that handle. Purchase and close clicks just fire the base class's delegates, and the owner acts
 * on them.
 */
#include "Ashenwarden/UI/Store/WS_Purchase.h"

#include <climits>

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/Store/WS_PrizeBox.h"
#include "Ashenwarden/UI/Store/WS_btnPrize_Package.h"
#include "Ashenwarden/UI/UITypes.h"

namespace
{
	FTimerManager* Timers() { return AwUI::GetTimerManager(); }

	// The handle is invalidated even without a timer manager, so IsValid() is false after this
	// call and Btn_Release can tell that no hold is running.
	void ClearTimer(FTimerHandle& Handle)
	{
		if (FTimerManager* T = Timers())
		{
			T->ClearTimer(Handle);
		}
		Handle.Invalidate();
	}
}

// ---- UWS_Purchase_SinglePrize ---------------------------------------------------------------------

void UWS_Purchase_SinglePrize::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_RewardItem, "WS_RewardItem");
	B.Bind(txt_ItemTitle, "txt_ItemTitle");
	B.Bind(txt_ItemDesc, "txt_ItemDesc");
	B.Bind(btn_Purchase, "btn_Purchase");
	B.Bind(btn_Cancel, "btn_Cancel");
	B.Bind(btn_Close, "btn_Close");
	B.Bind(btn_Sub, "btn_Sub");
	B.Bind(btn_Add, "btn_Add");
	B.Bind(WS_BtnTypeA_Max, "WS_BtnTypeA_Max");
	B.Bind(Edittxt_Count, "Edittxt_Count");
	B.Bind(txt_BuyCount, "txt_BuyCount");
}

// The minus and plus buttons are bound by press and release, not by click: the press starts a
// repeating timer whose first tick is the first step, and the release stops it.
void UWS_Purchase_SinglePrize::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Purchase->ClickEvent.BindUObject(this, &UWS_Purchase_SinglePrize::OnPurchaseBtnClick);
	btn_Cancel->OnClickDelegate.BindUObject(this, &UWS_Purchase_SinglePrize::OnCancelBtnClick);
	btn_Close->OnMouseButtonDownEvent.BindUObject(this, &UWS_Purchase_SinglePrize::OnCloseBtnClick);
	btn_Sub->OnPressed.AddUnique(this, &UWS_Purchase_SinglePrize::BtnSub_Press);
	btn_Add->OnPressed.AddUnique(this, &UWS_Purchase_SinglePrize::BtnAdd_Press);
	btn_Sub->OnReleased.AddUnique(this, &UWS_Purchase_SinglePrize::Btn_Release);
	btn_Add->OnReleased.AddUnique(this, &UWS_Purchase_SinglePrize::Btn_Release);
	WS_BtnTypeA_Max->OnClickDelegate.BindUObject(this, &UWS_Purchase_SinglePrize::BtnMax_Clicked);
	Edittxt_Count->OnTextChanged.AddUObject(this, &UWS_Purchase_SinglePrize::OnEditableTextChangedEvent);
	WS_RewardItem->UseTooltip = false;
}

void UWS_Purchase_SinglePrize::NativeDestruct()
{
	ClearTimer(PressHandler);
	Super::NativeDestruct();
}

void UWS_Purchase_SinglePrize::SetData(UData_Product* Product)
{
	pData_ = Product;
	MaxCount = DefaultMaxCount;
	// With a buy limit of 10 and 3 bought, MaxCount is 7; with 12 bought, the subtraction gives -2
	// and is raised to 0. A limit of 0 or less means unlimited and keeps DefaultMaxCount.
	if (Product && Product->GetBuyMaxCount() > 0)
	{
		MaxCount = FMath::Max(0, Product->GetBuyMaxCount() - Product->GetBuyCount());
	}
	UpdateData();
}

void UWS_Purchase_SinglePrize::UpdateData()
{
	if (!pData_)
	{
		WS_RewardItem->SetVisibility(ESlateVisibility::Hidden);
		txt_ItemDesc->SetText(FText::GetEmpty());
		txt_ItemTitle->SetText(FText::GetEmpty());
		return;
	}
	WS_RewardItem->SetVisibility(ESlateVisibility::Visible);
	WS_RewardItem->SetItemID(FItemCount(pData_->GetDisplay_BuyItem(0), QVUnitCount(0)), 0);
	txt_ItemTitle->SetText(pData_->GetFTextName());
	txt_ItemDesc->SetText(pData_->GetFTextExp3());
	// Both factors are widened before they are multiplied: 99 times a price of 50,000,000 is
	// 4,950,000,000, which 32 bits cannot hold.
	btn_Purchase->SetData(pData_->GetNeedCoinKind(), int64(WantCount) * int64(pData_->GetNeedCoinCount()), 0);
	txt_BuyCount->SetText(FText::Format(UStringMgr::GetStringShop(TEXT("PurchaseCount")), WantCount, MaxCount));
	Edittxt_Count->SetText(FText::AsNumber(WantCount));
}

// Single entry for count changes from the step buttons, the maximum button and the typed text. The
// step methods take the false result for an unchanged count as the end of the range and stop the
// hold.
bool UWS_Purchase_SinglePrize::ApplyCount(int64 Candidate)
{
	if (!pData_)
	{
		return false;
	}
	const int32 Clamped = ClampCount(Candidate, MaxCount);
	if (Clamped == WantCount)
	{
		return false;
	}
	WantCount = Clamped;
	UpdateData();
	return true;
}

// Phase tells which timer called: 1 for the slow repeat, 2 for the fast one. The sum is made in 64
// bits, so it cannot wrap before it is clamped. At MaxCount the step changes nothing and
// Btn_Release ends the hold.
void UWS_Purchase_SinglePrize::BtnAdd_Clicked(int32 Phase)
{
	if (!ApplyCount(int64(WantCount) + 1))
	{
		Btn_Release();
		return;
	}
	OnHoldTick(true, Phase);
}

// From 1 this reaches 0, a legal count here; from 0 the candidate -1 is clamped back to 0, nothing
// changes and the hold ends.
void UWS_Purchase_SinglePrize::BtnSub_Clicked(int32 Phase)
{
	if (!ApplyCount(int64(WantCount) - 1))
	{
		Btn_Release();
		return;
	}
	OnHoldTick(false, Phase);
}

void UWS_Purchase_SinglePrize::BtnMax_Clicked(int32)
{
	ApplyCount(MaxCount);
}

// With Max 99, 150 becomes 99 and -1 becomes 0; with Max 0, 5 becomes 0. The narrowing cast loses
// nothing, because the value lies between 1 and Max by then.
int32 UWS_Purchase_SinglePrize::ClampCount(int64 Candidate, int32 Max)
{
	const int64 Clamped = FMath::Min<int64>(Candidate, Max);
	return Clamped < 1 ? 0 : int32(Clamped);
}

int32 UWS_Purchase_SinglePrize::CountOfText(const FString& Text)
{
	return QVUnitInt::FromString(Text).GetInt32();
}

void UWS_Purchase_SinglePrize::OnEditableTextChangedEvent(const FText& Text)
{
	ApplyCount(CountOfText(Text.ToString()));
}

// One handle serves both buttons, so an earlier hold is ended before the new one starts. The time
// held is reset too, or a second press could turn fast too early.
void UWS_Purchase_SinglePrize::StartHold(bool bAdd)
{
	ClearTimer(PressHandler);
	PressBtn_AccTime = 0.f;
	if (FTimerManager* T = Timers())
	{
		TWeakObjectPtr<UWS_Purchase_SinglePrize> Weak(this);
		// The lambda holds the widget weakly and does nothing once it is gone. The first delay of
		// 0 lets the first step come without waiting PressBtnDelay; later steps follow at that
		// interval.
		T->SetTimer(PressHandler, [Weak, bAdd]() {
			if (UWS_Purchase_SinglePrize* Self = Weak.Get())
			{
				bAdd ? Self->BtnAdd_Clicked(1) : Self->BtnSub_Clicked(1);
			}
		}, PressBtnDelay, true, 0.f);
	}
}

// Runs after a step that changed the count, still inside the timer's callback. A phase 2 step
// leaves at once, so the fast timer is not set up again on its own ticks.
void UWS_Purchase_SinglePrize::OnHoldTick(bool bAdd, int32 Phase)
{
	FTimerManager* T = Timers();
	if (Phase != 1 || !T || !T->IsTimerActive(PressHandler))
	{
		return;
	}
	// A slow tick adds about its own interval: at 0.1 s a tick, the sum passes 2 s after some
	// twenty steps.
	PressBtn_AccTime += T->GetTimerElapsed(PressHandler);
	if (PressBtn_AccTime > PressBtn_AccCoolTime)
	{
		ClearTimer(PressHandler);
		TWeakObjectPtr<UWS_Purchase_SinglePrize> Weak(this);
		// The fast timer goes in under the same handle, so Btn_Release and NativeDestruct still
		// find it. Without a first delay, its first step comes one PressBtnDelay_V2 later.
		T->SetTimer(PressHandler, [Weak, bAdd]() {
			if (UWS_Purchase_SinglePrize* Self = Weak.Get())
			{
				bAdd ? Self->BtnAdd_Clicked(2) : Self->BtnSub_Clicked(2);
			}
		}, PressBtnDelay_V2, true);
	}
}

void UWS_Purchase_SinglePrize::BtnAdd_Press() { StartHold(true); }
void UWS_Purchase_SinglePrize::BtnSub_Press() { StartHold(false); }

void UWS_Purchase_SinglePrize::Btn_Release()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	if (PressHandler.IsValid())
	{
		PressBtn_AccTime = 0.f;
		ClearTimer(PressHandler);
	}
}

void UWS_Purchase_SinglePrize::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

// The close control is an image, so the mouse press itself closes the page; Handled keeps that
// press from being passed on to other widgets.
FEventReply UWS_Purchase_SinglePrize::OnCloseBtnClick(FGeometry, const FPointerEvent&)
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	FireClose();
	return FEventReply::Handled();
}

void UWS_Purchase_SinglePrize::OnPurchaseBtnClick() { FirePurchase(WantCount); }
void UWS_Purchase_SinglePrize::OnCancelBtnClick(int32) { FireClose(); }

FString UWS_Purchase_SinglePrize::DescribeForDump() const
{
	return pData_ ? FString::Printf(TEXT("single body: product %d count %d of %d"), pData_->GetItemID(), WantCount, MaxCount) : FString(TEXT("single body: no product"));
}

// ---- UWS_Purchase_MultiCountPrize -----------------------------------------------------------------

void UWS_Purchase_MultiCountPrize::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_PurchaseCount, "txt_PurchaseCount");
	B.Bind(txt_BuyItemCount, "txt_BuyItemCount");
	B.Bind(WS_RewardItem, "WS_RewardItem");
	B.Bind(Slider_0, "Slider_0");
	B.Bind(ws_BtnTypeA_1, "ws_BtnTypeA_1");
	B.Bind(ws_BtnTypeA_10, "ws_BtnTypeA_10");
	B.Bind(ws_BtnTypeA_100, "ws_BtnTypeA_100");
	B.Bind(btn_Sub, "btn_Sub");
	B.Bind(btn_Add, "btn_Add");
	B.Bind(WS_BtnPurchaseType, "WS_BtnPurchaseType");
	B.Bind(btn_Close, "btn_Close");
}

void UWS_Purchase_MultiCountPrize::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WS_RewardItem->UseTooltip = false;
	btn_Close->OnClicked.AddUnique(this, &UWS_Purchase_MultiCountPrize::CloseBtn_Clicked);
	WS_BtnPurchaseType->ClickEvent.BindUObject(this, &UWS_Purchase_MultiCountPrize::PurchaseBtn_Clicked);
	const int32 Steps[] = {1, 10, 100};
	UWS_BtnTypeA* const Buttons[] = {ws_BtnTypeA_1.Get(), ws_BtnTypeA_10.Get(), ws_BtnTypeA_100.Get()};
	for (int32 i = 0; i < 3; ++i)
	{
		// The step size itself serves as the button's index, so StepSizeChangeBtn_Clicked can take
		// the index it receives as the new StepSize_ without a table.
		Buttons[i]->ButtonIndex = Steps[i];
		Buttons[i]->OnClickDelegate.BindUObject(this, &UWS_Purchase_MultiCountPrize::StepSizeChangeBtn_Clicked);
	}
	btn_Sub->OnPressed.AddUnique(this, &UWS_Purchase_MultiCountPrize::SubBtn_Press);
	btn_Add->OnPressed.AddUnique(this, &UWS_Purchase_MultiCountPrize::AddBtn_Press);
	btn_Sub->OnReleased.AddUnique(this, &UWS_Purchase_MultiCountPrize::Btn_Release);
	btn_Add->OnReleased.AddUnique(this, &UWS_Purchase_MultiCountPrize::Btn_Release);
	Slider_0->OnValueChanged.AddUnique(this, &UWS_Purchase_MultiCountPrize::SliderValueChange);
}

void UWS_Purchase_MultiCountPrize::NativeDestruct()
{
	ClearTimer(PressHandler);
	Super::NativeDestruct();
}

void UWS_Purchase_MultiCountPrize::SetData(UData_Product* Product)
{
	pData_ = Product;
	// A new product starts again at steps of 1. The highlight is set here as well, since
	// StepSizeChangeBtn_Clicked is not involved in this reset.
	StepSize_ = 1;
	CurrentStep_ = 1;
	ws_BtnTypeA_1->SetDefaultColor(true);
	ws_BtnTypeA_10->SetDefaultColor(false);
	ws_BtnTypeA_100->SetDefaultColor(false);
	MaxStep_ = 0;
	NeedCost_ = 0;
	if (Product)
	{
		NeedCost_ = int64(Product->GetNeedCoinCount());
		QVUnitCount Held(0);
		if (const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			PlayerData->Money_GetCount(Held, Product->GetNeedCoinKind());
		}
		// A price of 0 or less skips the division. Otherwise it rounds down: 1,050 held at a price
		// of 100 gives 10.
		if (NeedCost_ > 0)
		{
			// As many as the money pays for, but never past what a purchase request can carry:
			// a larger count went out cut to its low 32 bits.
			MaxStep_ = FMath::Min(Held.ToInt64Saturated() / NeedCost_, int64(INT32_MAX));
		}
		// Nothing can be bought, so the count drops from 1 to 0 as well; the step and slider
		// methods take a MaxStep_ of 0 as the sign to change nothing.
		if (NeedCost_ <= 0 || MaxStep_ <= 0)
		{
			MaxStep_ = 0;
			CurrentStep_ = 0;
		}
	}
	Update_StaticData();
}

// Draws what depends on the product alone, then lets UpdateData draw what changes with the count.
// Steps and slider moves call just UpdateData.
void UWS_Purchase_MultiCountPrize::Update_StaticData()
{
	if (!pData_)
	{
		txt_Name->SetText(FText::GetEmpty());
		WS_RewardItem->SetVisibility(ESlateVisibility::Hidden);
		WS_BtnPurchaseType->SetData(EMoneyKind::None, NeedCost_, 0);
		txt_PurchaseCount->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("{0}/{1}")), 0, 0));
		txt_BuyItemCount->SetText(FText::GetEmpty());
		return;
	}
	WS_RewardItem->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	WS_RewardItem->SetItemID(FItemCount(pData_->GetDisplay_BuyItem(0), QVUnitCount(0)), 0);
	txt_Name->SetText(pData_->GetFTextName());
	WS_BtnPurchaseType->SetData(pData_->GetNeedCoinKind(), NeedCost_, 0);
	UpdateData();
}

void UWS_Purchase_MultiCountPrize::UpdateData()
{
	if (!pData_)
	{
		return;
	}
	// The multiplication stays within 64 bits: CurrentStep_ is at most the held money divided by
	// NeedCost_, so the total is at most the held money.
	WS_BtnPurchaseType->SetNeedCoin(NeedCost_ * CurrentStep_);
	txt_PurchaseCount->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("{0}/{1}")), CurrentStep_, MaxStep_));
	// The whole total, exact whatever its size.
	FBigInteger Total(CurrentStep_);
	Total *= FBigInteger(pData_->GetBuyItem_DefaultCount());
	const FString TotalText = QVUnitInt(Total).ToString(ENumberViewType::Unit);
	txt_BuyItemCount->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("TotalCount_{0}")), FText::FromString(TotalText)));
}

// Holds a candidate to 1..MaxStep_. With MaxStep_ 25, 21 plus 10 gives 31 and then 25; 5 minus 10
// gives -5 and then 1. With MaxStep_ 0 it would still return 1, so callers must leave before they
// reach it.
int64 UWS_Purchase_MultiCountPrize::Clamp(int64 Candidate) const
{
	const int64 Value = FMath::Min(Candidate, MaxStep_);
	return Value < 2 ? 1 : Value;
}

void UWS_Purchase_MultiCountPrize::AddBtn_Clicked()
{
	if (MaxStep_ == 0 || CurrentStep_ == MaxStep_)
	{
		Btn_Release();
		return;
	}
	CurrentStep_ = Clamp(CurrentStep_ + StepSize_);
	UpdateData();
}

void UWS_Purchase_MultiCountPrize::SubBtn_Clicked()
{
	if (MaxStep_ == 0 || CurrentStep_ == 0)
	{
		Btn_Release();
		return;
	}
	CurrentStep_ = Clamp(CurrentStep_ - StepSize_);
	UpdateData();
}

void UWS_Purchase_MultiCountPrize::SliderValueChange(float Value)
{
	if (MaxStep_ == 0)
	{
		return;
	}
	// The fraction is cut, not rounded: 0.25 of 30 gives 7. At INT32_MAX the float rounds up to
	// 2,147,483,648, which 64 bits hold and Clamp brings back to MaxStep_.
	CurrentStep_ = Clamp(int64(float(MaxStep_) * Value));
	UpdateData();
}

void UWS_Purchase_MultiCountPrize::StepSizeChangeBtn_Clicked(int32 Index)
{
	if (Index == StepSize_)
	{
		return;
	}
	StepSize_ = Index;
	ws_BtnTypeA_1->SetDefaultColor_CompareButtonIndex(Index);
	ws_BtnTypeA_10->SetDefaultColor_CompareButtonIndex(Index);
	ws_BtnTypeA_100->SetDefaultColor_CompareButtonIndex(Index);
}

void UWS_Purchase_MultiCountPrize::SubBtn_Press()
{
	ClearTimer(PressHandler);
	if (FTimerManager* T = Timers())
	{
		T->SetTimer(PressHandler, this, &UWS_Purchase_MultiCountPrize::SubBtn_Clicked, PressBtnDelay, true, 0.f);
	}
}

void UWS_Purchase_MultiCountPrize::AddBtn_Press()
{
	ClearTimer(PressHandler);
	if (FTimerManager* T = Timers())
	{
		T->SetTimer(PressHandler, this, &UWS_Purchase_MultiCountPrize::AddBtn_Clicked, PressBtnDelay, true, 0.f);
	}
}

void UWS_Purchase_MultiCountPrize::Btn_Release()
{
	if (PressHandler.IsValid())
	{
		ClearTimer(PressHandler);
	}
}

void UWS_Purchase_MultiCountPrize::CloseBtn_Clicked() { FireClose(); }

void UWS_Purchase_MultiCountPrize::PurchaseBtn_Clicked()
{
	// The count never exceeds 32 bits (MaxStep_ is held within them).
	FirePurchase(int32(FMath::Min<int64>(CurrentStep_, INT32_MAX)));
}

FString UWS_Purchase_MultiCountPrize::DescribeForDump() const
{
	return pData_ ? FString::Printf(TEXT("multi-count body: product %d count %lld of %lld, step %d"), pData_->GetItemID(), static_cast<long long>(CurrentStep_),
						static_cast<long long>(MaxStep_), StepSize_)
				  : FString(TEXT("multi-count body: no product"));
}

// ---- UWS_Purchase_MultiPrize ----------------------------------------------------------------------

void UWS_Purchase_MultiPrize::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_PrizeBox, "ws_PrizeBox");
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_Desc, "txt_Desc");
	B.Bind(TileView_Prizes, "TileView_Prizes");
	B.Bind(wg_PurchaseLimit, "wg_PurchaseLimit");
	B.Bind(txt_PurchaseKind, "txt_PurchaseKind");
	B.Bind(txt_LimitCount, "txt_LimitCount");
	B.Bind(btn_Close, "btn_Close");
	B.Bind(btn_Purchase, "btn_Purchase");
}

void UWS_Purchase_MultiPrize::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Close->OnMouseButtonDownEvent.BindUObject(this, &UWS_Purchase_MultiPrize::CloseBtn_Clicked);
	btn_Purchase->ClickEvent.BindUObject(this, &UWS_Purchase_MultiPrize::PurchaseBtn_Clicked);
}

void UWS_Purchase_MultiPrize::SetData(UData_Product* Product)
{
	pData_ = Product;
	UpdateData();
}

void UWS_Purchase_MultiPrize::UpdateData()
{
	if (!pData_)
	{
		ws_PrizeBox->SetVisibility(ESlateVisibility::Hidden);
		return;
	}
	ws_PrizeBox->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	ws_PrizeBox->SetPrizeData(pData_);
	txt_Title->SetText(pData_->GetFTextName());
	txt_Desc->SetText(pData_->GetFTextExp1());
	TArray<UData_PrizePackageItem*> Contents;
	for (const FBuyItemID& Item : pData_->GetDisplay_BuyItems())
	{
		// Entries without a positive id and count are dropped; the rest are wrapped in objects,
		// because the tile view takes objects as its items.
		if (Item.ItemID >= 1 && Item.Count >= 1)
		{
			Contents.Add(UData_PrizePackageItem::Make(this, Item.ItemID, FBigInteger(Item.Count)));
		}
	}
	TileView_Prizes->SetListItems(Contents);
	// PeriodKey doubles as the flag for a limit: a date kind outside these four leaves it null,
	// and the limit group is collapsed.
	const TCHAR* PeriodKey = nullptr;
	switch (pData_->GetDateKind())
	{
	case EDateKind::Day: PeriodKey = TEXT("DailyPurchase"); break;
	case EDateKind::Week: PeriodKey = TEXT("WeeklyPurchase"); break;
	case EDateKind::Month: PeriodKey = TEXT("MonthlyPurchase"); break;
	case EDateKind::Forever: PeriodKey = TEXT("ForeverPurchase"); break;
	default: break;
	}
	if (PeriodKey)
	{
		wg_PurchaseLimit->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		txt_PurchaseKind->SetText(UStringMgr::GetStringShort(PeriodKey));
		txt_LimitCount->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("Purchase_{0}/{1}")), pData_->GetBuyCount(), pData_->GetBuyMaxCount()));
	}
	else
	{
		wg_PurchaseLimit->SetVisibility(ESlateVisibility::Collapsed);
	}
	btn_Purchase->SetData(pData_->GetNeedCoinKind(), int64(pData_->GetNeedCoinCount()), 0);
}

FEventReply UWS_Purchase_MultiPrize::CloseBtn_Clicked(FGeometry, const FPointerEvent&)
{
	FireClose();
	return FEventReply::Handled();
}

void UWS_Purchase_MultiPrize::PurchaseBtn_Clicked() { FirePurchase(1); }

FString UWS_Purchase_MultiPrize::DescribeForDump() const
{
	return pData_ ? FString::Printf(TEXT("multi-prize body: product %d, %d contents"), pData_->GetItemID(), TileView_Prizes->GetNumItems())
				  : FString(TEXT("multi-prize body: no product"));
}

// ---- UWS_Purchase_Package -------------------------------------------------------------------------

void UWS_Purchase_Package::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_btnPrize_Package, "WS_btnPrize_Package");
	B.Bind(btn_Close, "btn_Close");
}

void UWS_Purchase_Package::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Close->OnMouseButtonDownEvent.BindUObject(this, &UWS_Purchase_Package::CloseBtn_Clicked);
	WS_btnPrize_Package->ClickDelegate.BindUObject(this, &UWS_Purchase_Package::PurchaseBtn_Clicked);
}

void UWS_Purchase_Package::SetData(UData_Product* Product)
{
	pData_ = Product;
	// The embedded tile draws the product; this class has no UpdateData of its own, so the call
	// below reaches the base's empty one.
	WS_btnPrize_Package->SetData(Product);
	UpdateData();
}

FEventReply UWS_Purchase_Package::CloseBtn_Clicked(FGeometry, const FPointerEvent&)
{
	FireClose();
	return FEventReply::Handled();
}

void UWS_Purchase_Package::PurchaseBtn_Clicked() { FirePurchase(1); }

FString UWS_Purchase_Package::DescribeForDump() const
{
	return pData_ ? FString::Printf(TEXT("package body: product %d"), pData_->GetItemID()) : FString(TEXT("package body: no product"));
}
