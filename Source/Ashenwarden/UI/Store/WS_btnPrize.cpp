/*
 * Draws store tiles for products in two layouts and opens the purchase popup from them. A list
 * hands a tile its product, which is kept in DataBuyPrize, and UpdateData redraws icon, texts,
 * price, event label and lock overlay from it. Tiles are reused for other products, so a redraw
 * has to hide what an earlier product showed as well as show what is new. A click passes through
 * CanBuyOne to the popup, together with a callback that redraws the tile when the purchase is
 * answered; the AwStoreTile functions hold steps both layouts share.
 */
#include "Ashenwarden/UI/Store/WS_btnPrize.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/Store/WL_Purchase_PrizePopup.h"
#include "Ashenwarden/UI/Store/WL_Store.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"

namespace
{
	const FLinearColor LockRed(1.f, 0.f, 0.f, 1.f);
	const FLinearColor Black(0.f, 0.f, 0.f, 1.f);

	// HitTestInvisible is the default for a shown widget, so texts laid over a tile's button do
	// not take its clicks; a widget not shown is collapsed and gives up its space.
	void Show(UWidget* Widget, bool bShow, ESlateVisibility Shown = ESlateVisibility::HitTestInvisible)
	{
		Widget->SetVisibility(bShow ? Shown : ESlateVisibility::Collapsed);
	}

	// The price icon of a tile: none for a free product or a real-money price.
	void ViewPrice(const UData_Product& Product, UScaleBox* Holder, UWS_IconCoin* Icon, UTextBlock* Price)
	{
		const EMoneyKind Kind = Product.GetNeedCoinKind();
		if (Kind == EMoneyKind::None || Kind == EMoneyKind::Won)
		{
			Holder->SetVisibility(ESlateVisibility::Collapsed);
		}
		else
		{
			Holder->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
			Icon->SetCoinKind(Kind, 0);
		}
		// Set in both cases, because a product without an icon still shows its price text.
		Price->SetText(Product.GetFTextNeedCoinCount());
	}

	// The effect is switched off explicitly, or a reused tile would go on playing the effect of
	// the product it showed before.
	void ViewEffect(const UData_Product& Product, UNiagaraSystemWidget* Effect)
	{
		if (Product.GetFxLevel() != 0)
		{
			Effect->ActivateSystem(true);
		}
		else
		{
			Effect->DeactivateSystem();
		}
	}

	bool IsRealMoney(EMoneyKind Kind) { return Kind == EMoneyKind::Won || Kind == EMoneyKind::Dollar; }

	// Whether one may be bought now: the record's check, and for a real-money price (the store and
	// the server take the payment) only its buy state. The record's check alone compares a Dollar
	// price with the Dollars held, which nobody holds, so a Dollar product could never be bought.
	bool CanBuyOne(const UData_Product& Product)
	{
		return Product.BuyIfPossible(1) || (IsRealMoney(Product.GetNeedCoinKind()) && Product.GetBuyState() == EBuyState::Can);
	}

	// Inside this function the parameter Black hides the colour constant of the same name. The
	// overlay's text is added whenever the overlay is not collapsed, so the line also tells why a
	// tile is blocked.
	FString DescribeTile(const UData_Product* Product, const UOverlay* Black, const UTextBlock* Reason)
	{
		if (!Product)
		{
			return TEXT("no product");
		}
		const int32 Max = Product->GetBuyMaxCount();
		FString Text = FString::Printf(TEXT("product %d \"%s\" price %s %s, bought %d/%d, %s"), Product->GetItemID(), *Product->GetFTextName().ToString(),
			*EnumToString(Product->GetNeedCoinKind()), *Product->GetFTextNeedCoinCount().ToString(), Product->GetBuyCount(), Max,
			*EnumToString(Product->GetBuyState()));
		if (Black->GetVisibility() != ESlateVisibility::Collapsed)
		{
			Text += FString::Printf(TEXT(", overlay \"%s\""), *Reason->GetText().ToString());
		}
		return Text;
	}
}

// ---- Shared steps ---------------------------------------------------------------------------------

bool AwStoreTile::UsesRewardIcon(const UData_Product& Product, int32& OutItemID)
{
	// An item's icon needs display mode 1 and something to display. The empty check must come
	// before GetDisplay_BuyItem(0) asks for the first entry.
	if (Product.GetBuyItemDisplay() != 1 || Product.GetDisplay_BuyItems().IsEmpty())
	{
		return false;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// Written before the row is looked up, so the id can be set although the result is false;
	// callers use it only after true.
	OutItemID = Product.GetDisplay_BuyItem(0);
	const FItemRow* Item = Tables ? Tables->ItemTable_Find(OutItemID) : nullptr;
	if (!Item)
	{
		return false;
	}
	// Categories outside this list fall back to the product's own sprite, which the caller draws
	// on false.
	switch (Item->Category)
	{
	case EItemCategory::WEAPON:
	case EItemCategory::SOUL:
	case EItemCategory::EXPENDABLE:
	case EItemCategory::ARMOR:
	case EItemCategory::PET:
	case EItemCategory::ACCESSORY:
	case EItemCategory::GLOVE:
	case EItemCategory::BELT:
		return true;
	default:
		return false;
	}
}

// The buy state goes before the lock: DayMaxOver with bLock true shows the black panel with the
// daily text, not the red one. With State Can, bLock alone decides between no overlay and the red
// one.
void AwStoreTile::ViewLockPanel(UOverlay* Overlay, UImage* Back, UTextBlock* Text, EBuyState State, bool bLock)
{
	if (State == EBuyState::Can && !bLock)
	{
		Overlay->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	Overlay->SetVisibility(ESlateVisibility::Visible);
	if (State == EBuyState::Can)
	{
		Back->SetColorAndOpacity(LockRed);
		// A literal showed the English "Lock" in the Korean game; the short strings hold it in every culture.
		Text->SetText(UStringMgr::GetStringShort(TEXT("Lock")));
		return;
	}
	Back->SetColorAndOpacity(Black);
	const TCHAR* Key = nullptr;
	switch (State)
	{
	case EBuyState::DayMaxOver: Key = TEXT("CompleteDailyPurchase"); break;
	case EBuyState::WeekMaxOver: Key = TEXT("CompleteWeeklyPurchase"); break;
	case EBuyState::MonthMaxOver: Key = TEXT("CompleteMonthlyPurchase"); break;
	case EBuyState::Have: Key = TEXT("Holding"); break;
	// A state without a text here still gets the black panel, with an empty label.
	default: break;
	}
	Text->SetText(Key ? UStringMgr::GetStringShort(Key) : FText::GetEmpty());
}

// Null comes back without a UI manager or when the widget made is not this popup; SetPrizeData is
// then skipped and OnCompleted is not handed on.
UWL_Purchase_PrizePopup* AwStoreTile::OpenPurchasePopup(UData_Product* Product, const FServerResponseDelegate& OnCompleted)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return nullptr;
	}
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	UWL_Purchase_PrizePopup* Popup = Cast<UWL_Purchase_PrizePopup>(UI->MakeDefaultWidget(UWL_Purchase_PrizePopup::GetResourcePath(), Opener, 0));
	if (Popup)
	{
		Popup->SetPrizeData(Product, OnCompleted, EPurchaseType::None);
	}
	return Popup;
}

// Does nothing unless a store popup is found under this name, so a tile can call it without
// knowing whether the store is open.
void AwStoreTile::RefreshOpenStore()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UWL_Store* Store = UI ? Cast<UWL_Store>(UI->GetPopupWidgetByName(FName(TEXT("WL_Store")))) : nullptr)
	{
		Store->UpdateData();
	}
}

// ---- UWS_btnPrize -----------------------------------------------------------------------------------

void UWS_btnPrize::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Prize, "img_Prize");
	B.Bind(WS_RewardItem, "WS_RewardItem");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Exp1, "txt_Exp1");
	B.Bind(txt_Exp2, "txt_Exp2");
	B.Bind(txt_Exp3, "txt_Exp3");
	B.Bind(txt_Topaz, "txt_Topaz");
	B.Bind(btn_Button, "btn_Button");
	B.Bind(ScaleBox_NeedCoin, "ScaleBox_NeedCoin");
	B.Bind(ws_IconCoin, "ws_IconCoin");
	B.Bind(txt_vMoney, "txt_vMoney");
	B.Bind(Overlay_Event, "Overlay_Event");
	B.Bind(txt_Event, "txt_Event");
	B.Bind(txt_EventExp, "txt_EventExp");
	B.Bind(Overlay_Black, "Overlay_Black");
	B.Bind(img_Black, "img_Black");
	B.Bind(txt_Black, "txt_Black");
	B.Bind(btn_Lock, "btn_Lock");
	B.Bind(img_lock, "img_lock");
	B.Bind(img_unlock, "img_unlock");
	B.Bind(fx_Item, "fx_Item");
	B.Bind(Overlay_DateKind, "Overlay_DateKind");
	B.Bind(TextBlock_DateKind, "TextBlock_DateKind");
	B.Bind(TextBlock_DateKind_Value, "TextBlock_DateKind_Value");
	B.Bind(SizeBox_Event, "SizeBox_Event");
}

void UWS_btnPrize::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUnique(this, &UWS_btnPrize::Button_Clicked);
	btn_Lock->OnClicked.AddUnique(this, &UWS_btnPrize::ButtonLock_Clicked);
	btn_Button->OnReleased.AddUnique(this, &UWS_btnPrize::Button_Sound_Released);
	btn_Lock->OnReleased.AddUnique(this, &UWS_btnPrize::Button_Sound_Released);
}

// A null item leaves the tile on the product it had. An object of another class becomes null in
// the cast, and UpdateData then returns without drawing.
void UWS_btnPrize::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	if (!ListItemObject)
	{
		return;
	}
	DataBuyPrize = Cast<UData_Product>(ListItemObject);
	UpdateData();
}

void UWS_btnPrize::UpdateData()
{
	UData_Product* Product = DataBuyPrize.Get();
	if (!Product)
	{
		return;
	}
	// Comes before the reads of HasExp3 and GetFTextExp3 below, so that those work on the
	// refreshed text.
	Product->UpdateFTextExp3();
	// True means the item icon was drawn; on false the two visibilities are set the other way
	// round here, so sprite and icon do not show together.
	if (!UpdateIcon())
	{
		img_Prize->SetVisibility(ESlateVisibility::HitTestInvisible);
		WS_RewardItem->SetVisibility(ESlateVisibility::Collapsed);
		UUICommonDef::SetBrushFromAtlasInterface(img_Prize.Get(), Product->GetSpriteImage(), true);
	}
	txt_Name->SetText(Product->GetFTextName());
	Show(txt_Exp1.Get(), Product->HasExp1());
	if (Product->HasExp1())
	{
		txt_Exp1->SetText(Product->GetFTextExp1());
	}
	Show(txt_Exp2.Get(), Product->HasExp2());
	if (Product->HasExp2())
	{
		txt_Exp2->SetText(Product->GetFTextExp2());
	}
	Show(txt_Exp3.Get(), Product->HasExp3());
	if (Product->HasExp3())
	{
		txt_Exp3->SetText(Product->GetFTextExp3());
	}
	ViewPrice(*Product, ScaleBox_NeedCoin.Get(), ws_IconCoin.Get(), txt_vMoney.Get());
	ViewEffect(*Product, fx_Item.Get());
	// Collapsed first and shown again on a match, which covers products without topaz. The loop
	// ends at the first such entry: with 50 and then 30, the text gets 50.
	txt_Topaz->SetVisibility(ESlateVisibility::Collapsed);
	for (const FBuyItemID& Item : Product->GetDisplay_BuyItems())
	{
		if (Item.ItemID == AwStoreTile::BonusTopazItemID)
		{
			txt_Topaz->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
			txt_Topaz->SetText(FText::Format(UStringMgr::GetStringMenu(TEXT("Topaz{0}")), Item.Count));
			break;
		}
	}
	ViewEvent();
	ViewLock();
}

bool UWS_btnPrize::UpdateIcon()
{
	int32 ItemID = 0;
	if (!DataBuyPrize || !AwStoreTile::UsesRewardIcon(*DataBuyPrize, ItemID))
	{
		return false;
	}
	img_Prize->SetVisibility(ESlateVisibility::Collapsed);
	WS_RewardItem->SetVisibility(ESlateVisibility::HitTestInvisible);
	WS_RewardItem->SetItemID(FItemCount(ItemID, QVUnitCount(0)), 0);
	return true;
}

void UWS_btnPrize::ViewEvent()
{
	const UData_Product* Product = DataBuyPrize.Get();
	if (!Product || !Product->GetRow())
	{
		return;
	}
	// Period and event labels are for real-money products of the Coin store. For others both boxes
	// are collapsed, which also clears what a reused tile showed.
	if (!IsRealMoney(Product->GetNeedCoinKind()) || Product->GetStoreKind() != EStoreKind::Coin)
	{
		Overlay_DateKind->SetVisibility(ESlateVisibility::Collapsed);
		SizeBox_Event->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	const int32 Event = Product->GetEventKind();
	const EDateKind DateKind = Product->GetDateKind();
	// This range test also protects the PeriodKeys index below. Without a period, an event value
	// of 20 is shown as "20%".
	if (DateKind < EDateKind::Day || DateKind > EDateKind::Forever)
	{
		Overlay_DateKind->SetVisibility(ESlateVisibility::Collapsed);
		SizeBox_Event->SetVisibility(ESlateVisibility::HitTestInvisible);
		Overlay_Event->SetVisibility(Event != 0 ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		if (Event != 0)
		{
			txt_Event->SetText(FText::FromString(TEXT("Event")));
			txt_EventExp->SetText(FText::FromString(FString::Printf(TEXT("%d%%"), Event)));
		}
		return;
	}
	static const TCHAR* const PeriodKeys[] = {TEXT("Daily"), TEXT("Weekly"), TEXT("Monthly"), TEXT("Forever")};
	Overlay_DateKind->SetVisibility(ESlateVisibility::HitTestInvisible);
	SizeBox_Event->SetVisibility(ESlateVisibility::Collapsed);
	// The index relies on Day, Week, Month and Forever being consecutive and in the order of the
	// keys: Day gives 0, Week gives 1.
	TextBlock_DateKind->SetText(UStringMgr::GetStringMenu(PeriodKeys[int32(DateKind) - int32(EDateKind::Day)]));
	Overlay_Event->SetVisibility(Event != 0 ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	if (Event != 0)
	{
		TextBlock_DateKind_Value->SetText(FText::Format(UStringMgr::GetStringMenu(TEXT("Value_{0}")), Event));
	}
}

void UWS_btnPrize::ViewLock()
{
	const UData_Product* Product = DataBuyPrize.Get();
	if (!Product)
	{
		return;
	}
	const EBuyState State = Product->GetBuyState();
	// A product that cannot be bought loses both buttons, so neither a purchase nor a lock change
	// can start from a click on them.
	if (State != EBuyState::Can)
	{
		btn_Button->SetVisibility(ESlateVisibility::Collapsed);
		btn_Lock->SetVisibility(ESlateVisibility::Collapsed);
		ViewLockPanel(State, false);
		return;
	}
	// Shown again explicitly, because an earlier draw may have collapsed it for another product or
	// another buy state.
	btn_Button->SetVisibility(ESlateVisibility::Visible);
	if (!Product->UsesLockButton())
	{
		btn_Lock->SetVisibility(ESlateVisibility::Collapsed);
		ViewLockPanel(EBuyState::Can, false);
		return;
	}
	btn_Lock->SetVisibility(ESlateVisibility::Visible);
	// One of the two images shows at a time, and the same flag goes to the overlay, so image and
	// red panel agree.
	const bool bLocked = Product->IsLockButton();
	img_lock->SetVisibility(bLocked ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	img_unlock->SetVisibility(bLocked ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	ViewLockPanel(EBuyState::Can, bLocked);
}

void UWS_btnPrize::ViewLockPanel(EBuyState State, bool bLock)
{
	AwStoreTile::ViewLockPanel(Overlay_Black.Get(), img_Black.Get(), txt_Black.Get(), State, bLock);
}

void UWS_btnPrize::Button_Clicked()
{
	// A refused click does nothing here, unlike in UWS_btnPrize2, which answers it with a message.
	if (DataBuyPrize && CanBuyOne(*DataBuyPrize))
	{
		Call_StoreTypeGame();
		UpdateData();
	}
}

void UWS_btnPrize::ButtonLock_Clicked()
{
	if (DataBuyPrize && DataBuyPrize->UsesLockButton())
	{
		DataBuyPrize->LockButtonToggle();
		// ViewLock is enough after the toggle: it reads IsLockButton again and sets both images
		// and the overlay.
		ViewLock();
	}
}

void UWS_btnPrize::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

void UWS_btnPrize::Call_StoreTypeGame()
{
	AwStoreTile::OpenPurchasePopup(DataBuyPrize.Get(), FServerResponseDelegate::CreateUObject(this, &UWS_btnPrize::OnPurchaseCompleted));
}

// The result and the body are ignored: on success or failure, the tile is redrawn from whatever
// product it holds by then, which can be another one if the list has reused it.
void UWS_btnPrize::OnPurchaseCompleted(int32, const TSharedPtr<FJsonObject>&)
{
	UpdateData();
}

FString UWS_btnPrize::DescribeForDump() const
{
	return DescribeTile(DataBuyPrize.Get(), Overlay_Black.Get(), txt_Black.Get());
}

// ---- UWS_btnPrize2 ----------------------------------------------------------------------------------

void UWS_btnPrize2::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Prize, "img_Prize");
	B.Bind(WS_RewardItem, "WS_RewardItem");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Exp1, "txt_Exp1");
	B.Bind(txt_Exp3, "txt_Exp3");
	B.Bind(txt_Topaz, "txt_Topaz");
	B.Bind(btn_BuyButton, "btn_BuyButton");
	B.Bind(ScaleBox_NeedCoin, "ScaleBox_NeedCoin");
	B.Bind(ws_IconCoin, "ws_IconCoin");
	B.Bind(txt_vMoney, "txt_vMoney");
	B.Bind(Overlay_Event, "Overlay_Event");
	B.Bind(txt_Event, "txt_Event");
	B.Bind(Overlay_Black, "Overlay_Black");
	B.Bind(img_Black, "img_Black");
	B.Bind(txt_Black, "txt_Black");
	B.Bind(fx_Item, "fx_Item");
	B.Bind(txt_Strike, "txt_Strike");
	B.Bind(Overlay_Topaz, "Overlay_Topaz");
}

void UWS_btnPrize2::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_BuyButton->OnClicked.AddUnique(this, &UWS_btnPrize2::Button_Clicked);
	btn_BuyButton->OnReleased.AddUnique(this, &UWS_btnPrize2::Button_Sound_Released);
}

void UWS_btnPrize2::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	if (!ListItemObject)
	{
		return;
	}
	DataBuyPrize = Cast<UData_Product>(ListItemObject);
	UpdateData();
}

void UWS_btnPrize2::UpdateData()
{
	UData_Product* Product = DataBuyPrize.Get();
	if (!Product)
	{
		return;
	}
	Product->UpdateFTextExp3();
	// One pass: the topaz sum (held in 64 bits: a sum of large counts does not wrap) and the main count.
	int64 TopazSum = 0;
	// With entries of 50 topaz, 300 of another item and 20 topaz, TopazSum ends at 70 and
	// MainCount at 300. An entry with count 0 does not become the main one; if none qualifies,
	// MainCount stays 0.
	int64 MainCount = 0;
	bool bMainFound = false;
	for (const FBuyItemID& Item : Product->GetDisplay_BuyItems())
	{
		if (Item.ItemID == AwStoreTile::BonusTopazItemID)
		{
			TopazSum += Item.Count;
		}
		else if (!bMainFound && Item.Count != 0)
		{
			MainCount = Item.Count;
			bMainFound = true;
		}
	}
	if (!UpdateIcon())
	{
		img_Prize->SetVisibility(ESlateVisibility::HitTestInvisible);
		WS_RewardItem->SetVisibility(ESlateVisibility::Collapsed);
		UUICommonDef::SetBrushFromAtlasInterface2(img_Prize.Get(), Product->GetSpriteImage(), FVector2D(128.0, 128.0));
	}
	txt_Name->SetText(Product->GetFTextName());
	// This layout puts the main item's count into txt_Exp1; the product's own first text goes to
	// txt_Strike below, for Coin products.
	txt_Exp1->SetText(FText::AsNumber(MainCount));
	if (Product->GetStoreKind() == EStoreKind::Coin && Product->HasExp1())
	{
		txt_Exp1->SetVisibility(ESlateVisibility::HitTestInvisible);
		// Shown again here: a pooled tile collapsed for an earlier product never showed a coin
		// product's strike line.
		txt_Strike->SetVisibility(ESlateVisibility::HitTestInvisible);
		txt_Strike->SetText(Product->GetFTextExp1());
	}
	else
	{
		txt_Strike->SetVisibility(ESlateVisibility::Collapsed);
	}
	Show(txt_Exp3.Get(), Product->HasExp3());
	if (Product->HasExp3())
	{
		txt_Exp3->SetText(Product->GetFTextExp3());
	}
	ViewPrice(*Product, ScaleBox_NeedCoin.Get(), ws_IconCoin.Get(), txt_vMoney.Get());
	ViewEffect(*Product, fx_Item.Get());
	// Without topaz the overlay is hidden, not collapsed, so it keeps its space and the rest of
	// the tile does not move.
	if (TopazSum != 0)
	{
		Overlay_Topaz->SetVisibility(ESlateVisibility::HitTestInvisible);
		txt_Topaz->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("+{0}")), TopazSum));
	}
	else
	{
		Overlay_Topaz->SetVisibility(ESlateVisibility::Hidden);
		txt_Topaz->SetText(FText::FromString(TEXT("0")));
	}
	ViewEvent();
	// The lock argument is fixed at false, so the red panel does not occur in this layout; the buy
	// state alone decides.
	AwStoreTile::ViewLockPanel(Overlay_Black.Get(), img_Black.Get(), txt_Black.Get(), Product->GetBuyState(), false);
}

bool UWS_btnPrize2::UpdateIcon()
{
	int32 ItemID = 0;
	if (!DataBuyPrize || !AwStoreTile::UsesRewardIcon(*DataBuyPrize, ItemID))
	{
		return false;
	}
	img_Prize->SetVisibility(ESlateVisibility::Collapsed);
	WS_RewardItem->SetVisibility(ESlateVisibility::HitTestInvisible);
	WS_RewardItem->SetItemID(FItemCount(ItemID, QVUnitCount(0)), 0);
	return true;
}

void UWS_btnPrize2::ViewEvent()
{
	const UData_Product* Product = DataBuyPrize.Get();
	const int32 Event = Product ? Product->GetEventKind() : 0;
	const EDateKind DateKind = Product ? Product->GetDateKind() : EDateKind::None;
	// A label needs a Coin product, an event value and one of the four periods. The period test
	// also keeps the EventKeys index below within the table, where Forever picks the
	// first-purchase text.
	if (!Product || Product->GetStoreKind() != EStoreKind::Coin || Event == 0 || DateKind < EDateKind::Day || DateKind > EDateKind::Forever)
	{
		Overlay_Event->SetVisibility(ESlateVisibility::Hidden);
		return;
	}
	static const TCHAR* const EventKeys[] = {TEXT("DailyPurchase{0}"), TEXT("WeeklyPurchase{0}"), TEXT("MonthlyPurchase{0}"), TEXT("FirstPurchase{0}")};
	Overlay_Event->SetVisibility(ESlateVisibility::HitTestInvisible);
	txt_Event->SetText(FText::Format(UStringMgr::GetStringMenu(EventKeys[int32(DateKind) - int32(EDateKind::Day)]), Event));
}

void UWS_btnPrize2::Button_Clicked()
{
	if (!DataBuyPrize)
	{
		return;
	}
	if (!CanBuyOne(*DataBuyPrize))
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenPopupMessage(ECommonErrCode::LackMoney);
		}
		return;
	}
	Call_StoreTypeGame();
	// Runs as soon as the popup call returns; the answer to the purchase is drawn later by
	// OnPurchaseCompleted.
	UpdateData();
}

void UWS_btnPrize2::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

void UWS_btnPrize2::Call_StoreTypeGame()
{
	AwStoreTile::OpenPurchasePopup(DataBuyPrize.Get(), FServerResponseDelegate::CreateUObject(this, &UWS_btnPrize2::OnPurchaseCompleted));
}

void UWS_btnPrize2::OnPurchaseCompleted(int32, const TSharedPtr<FJsonObject>&)
{
	UpdateData();
	// The tile is redrawn first, so that happens even if no store popup is found. A Coin product
	// then refreshes the store as well, which UWS_btnPrize does not do.
	if (DataBuyPrize && DataBuyPrize->GetStoreKind() == EStoreKind::Coin)
	{
		AwStoreTile::RefreshOpenStore();
	}
}

FString UWS_btnPrize2::DescribeForDump() const
{
	return DescribeTile(DataBuyPrize.Get(), Overlay_Black.Get(), txt_Black.Get());
}
