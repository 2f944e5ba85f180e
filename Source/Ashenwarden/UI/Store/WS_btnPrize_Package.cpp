/*
 * Fills a package tile from one product record and turns a click on it into a purchase. The record
 * arrives through the list or through SetData and is kept in DataBuyPrize_; UpdateData then
 * rebuilds the views from it and finishes with ViewLock for the blocking overlay. Form, set in
 * each subclass constructor, decides which widgets get bound, so later code has to test it before
 * touching the optional ones. A click that passes the buy check runs the bound delegate or opens
 * the popup, whose completion refreshes the tile and then the store.
 */
#include "Ashenwarden/UI/Store/WS_btnPrize_Package.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Store/WS_PrizeBox.h"
#include "Ashenwarden/UI/Store/WS_btnPrize.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UITypes.h"

void UWS_btnPrize_PackageBase::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	// True for NoText as well as Full; only Plain gives false. UpdateData computes the same flag,
	// and the two must stay in step, because a widget skipped here has nothing behind its pointer
	// there.
	const bool bFull = Form != EForm::Plain;
	const bool bTexts = Form != EForm::NoText;
	B.Bind(img_Prize, "img_Prize");
	B.Bind(txt_Name, "txt_Name");
	if (bTexts)
	{
		B.Bind(txt_Exp1, "txt_Exp1");
		B.Bind(txt_Exp2, "txt_Exp2");
	}
	B.Bind(btn_Button, "btn_Button");
	B.Bind(ScaleBox_NeedCoin, "ScaleBox_NeedCoin");
	B.Bind(ws_IconCoin, "ws_IconCoin");
	B.Bind(txt_vMoney, "txt_vMoney");
	B.Bind(Overlay_Black, "Overlay_Black");
	B.Bind(txt_Black, "txt_Black");
	B.Bind(TileView_Prizes, "TileView_Prizes");
	B.Bind(TileView_Prizes_Daily, "TileView_Prizes_Daily");
	B.Bind(txt_PurchaseKind, "txt_PurchaseKind");
	B.Bind(txt_PurchaseBuyCount, "txt_PurchaseBuyCount");
	B.Bind(TextNow, "TextNow");
	B.Bind(Overlay_Daily, "Overlay_Daily");
	B.Bind(Overlay_Event, "Overlay_Event");
	if (bFull)
	{
		B.Bind(WidgetSwitcher_Back, "WidgetSwitcher_Back");
		B.Bind(TextBlock_Topaz, "TextBlock_Topaz");
		B.Bind(Overlay_Topaz, "Overlay_Topaz");
		B.Bind(Overlay_PurchaseKind, "Overlay_PurchaseKind");
		B.Bind(TextBlock_Event, "TextBlock_Event");
		B.Bind(WS_IconIndicate, "WS_IconIndicate");
	}
	else
	{
		B.Bind(txt_Event, "txt_Event");
		B.Bind(txt_EventExp, "txt_EventExp");
	}
}

void UWS_btnPrize_PackageBase::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// AddUnique keeps one registration per handler, so a repeated initialisation cannot make one
	// click act twice.
	btn_Button->OnClicked.AddUnique(this, &UWS_btnPrize_PackageBase::Button_Clicked);
	btn_Button->OnReleased.AddUnique(this, &UWS_btnPrize_PackageBase::Button_Sound_Released);
}

void UWS_btnPrize_PackageBase::ClearRedDot()
{
	// Plain tiles do not bind the indicator, so a null pointer is normal here.
	if (WS_IconIndicate)
	{
		WS_IconIndicate->SetIndicateMenuKind(EIndicateMenuKind::None);
		WS_IconIndicate->SetView(false);
	}
}

void UWS_btnPrize_PackageBase::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	// Done before the null check, so that a reused entry drops the dot of its former product even
	// when it is handed nothing. UpdateData only sets a dot kind and relies on this call to have
	// cleared the old one.
	ClearRedDot();
	if (!ListItemObject)
	{
		return;
	}
	// An object of another class casts to null; UpdateData, ViewLock and Button_Clicked each
	// return early on that.
	DataBuyPrize_ = Cast<UData_Product>(ListItemObject);
	UpdateData();
}

// The same steps as for a list entry, for a tile that is embedded instead of pooled. A null
// product clears the dot but leaves the earlier record in place.
void UWS_btnPrize_Package2::SetData(UData_Product* Product)
{
	ClearRedDot();
	if (!Product)
	{
		return;
	}
	DataBuyPrize_ = Product;
	UpdateData();
}

// Day shares page 0 with products that have no period. The pages are not consecutive: Month gives
// 2 and Forever gives 4, so the switcher's page order must not be changed without this table.
int32 UWS_btnPrize_PackageBase::BackIndexOf(EDateKind Kind)
{
	switch (Kind)
	{
	case EDateKind::Week: return 1;
	case EDateKind::Month: return 2;
	case EDateKind::Forever: return 4;
	default: return 0;
	}
}

const TCHAR* UWS_btnPrize_PackageBase::PurchaseKindKeyOf(EDateKind Kind)
{
	switch (Kind)
	{
	case EDateKind::Day: return TEXT("PurchaseDaily");
	case EDateKind::Week: return TEXT("PurchaseWeek");
	case EDateKind::Month: return TEXT("PurchaseMonth");
	case EDateKind::Forever: return TEXT("PurchaseAccount");
	default: return TEXT("");
	}
}

EIndicateMenuKind UWS_btnPrize_PackageBase::IndicateKindOf(int32 SubCategory)
{
	switch (SubCategory)
	{
	case 0: return EIndicateMenuKind::Store_Package_Limited;
	case 1: return EIndicateMenuKind::Store_Package_Growth;
	case 2: return EIndicateMenuKind::Store_Package_Best;
	default: return EIndicateMenuKind::None;
	}
}

void UWS_btnPrize_PackageBase::UpdateData()
{
	UData_Product* Product = DataBuyPrize_.Get();
	if (!Product)
	{
		return;
	}
	const bool bFull = Form != EForm::Plain;
	const TArray<FItemCount> Daily = Product->GetItemsGivenOutDaily();
	TextNow->SetVisibility(Daily.Num() >= 1 ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	Overlay_Daily->SetVisibility(Daily.Num() >= 1 ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	UUICommonDef::SetBrushFromAtlasInterface(img_Prize.Get(), Product->GetSpriteImage(), true);
	if (Form != EForm::NoText)
	{
		// An empty first line leaves the name as it was (the layout's, or a reused entry's).
		const FText Exp1 = Product->GetFTextExp1();
		if (Exp1.IsEmpty())
		{
			txt_Exp1->SetVisibility(ESlateVisibility::Collapsed);
		}
		else
		{
			txt_Exp1->SetVisibility(ESlateVisibility::Visible);
			txt_Name->SetText(Product->GetFTextName());
			txt_Exp1->SetText(Exp1);
		}
		// The second line on the tile is the record's fourth text, not its second. When it is
		// empty the widget collapses, which also hides whatever a former product wrote there.
		const FText Exp4 = Product->GetFTextExp4();
		txt_Exp2->SetVisibility(Exp4.IsEmpty() ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
		if (!Exp4.IsEmpty())
		{
			txt_Exp2->SetText(Exp4);
		}
	}
	const EMoneyKind Kind = Product->GetNeedCoinKind();
	// Depends on the order of EMoneyKind: a kind placed outside this range loses its icon, while
	// the price text below is still written.
	if (Kind >= EMoneyKind::SAPPHIRE && Kind <= EMoneyKind::AD_VIDEO30)
	{
		ScaleBox_NeedCoin->SetVisibility(ESlateVisibility::Visible);
		ws_IconCoin->SetCoinKind(Kind, 0);
	}
	else
	{
		ScaleBox_NeedCoin->SetVisibility(ESlateVisibility::Collapsed);
	}
	txt_vMoney->SetText(Product->GetFTextNeedCoinCount());

	// Contents; the full tiles sum the bonus topaz into their badge (64 bits: large counts do not wrap).
	int64 TopazSum = 0;
	TArray<UData_PrizePackageItem*> Contents;
	for (const FBuyItemID& Item : Product->GetDisplay_BuyItems())
	{
		// Entries without an item or a count produce no tile.
		if (Item.ItemID < 1 || Item.Count < 1)
		{
			continue;
		}
		// With 6019 x 500 and another item x 1, the Full and NoText tiles list one entry and pass
		// 500 to the badge, while Plain lists both. Several topaz entries add up to one sum.
		if (bFull && Item.ItemID == AwStoreTile::BonusTopazItemID)
		{
			TopazSum += Item.Count;
			continue;
		}
		Contents.Add(UData_PrizePackageItem::Make(this, Item.ItemID, FBigInteger(Item.Count)));
	}
	TileView_Prizes->SetListItems(Contents);
	// A package that grants a feature and no items (the ad remover) showed an empty contents box
	// with nothing in it or to explain it, so an empty list gives up its row.
	TileView_Prizes->SetVisibility(Contents.IsEmpty() ? ESlateVisibility::Collapsed : ESlateVisibility::SelfHitTestInvisible);
	if (bFull)
	{
		// Hidden, unlike Collapsed, keeps the badge's space, so the layout does not shift between
		// products.
		Overlay_Topaz->SetVisibility(TopazSum != 0 ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
		TextBlock_Topaz->SetText(TopazSum != 0 ? FText::Format(UStringMgr::GetStringFormats(TEXT("+{0}")), TopazSum) : FText::FromString(TEXT("0")));
		const int32 Event = Product->GetEventKind();
		Overlay_Event->SetVisibility(Event != 0 ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
		TextBlock_Event->SetText(Event != 0 ? FText::Format(UStringMgr::GetStringFormats(TEXT("{0}%")), Event) : FText::FromString(TEXT("0")));
	}
	if (Daily.Num() > 0)
	{
		TArray<UData_PrizePackageItem*> Gifts;
		for (const FItemCount& Gift : Daily)
		{
			// Both kinds of count end as the FBigInteger that the content entry takes: one in unit
			// form hands over its big number, the others go through 64 bits.
			if (Gift.ItemID >= 1 && Gift.Count > QVUnitCount(0))
			{
				Gifts.Add(UData_PrizePackageItem::Make(this, Gift.ItemID, Gift.Count.IsUnit() ? Gift.Count.GetBigCount() : FBigInteger(Gift.Count.ToInt64())));
			}
		}
		TileView_Prizes_Daily->SetListItems(Gifts);
	}

	const EDateKind DateKind = Product->GetDateKind();
	// Relies on the enum order: the range from Day to Forever has to match the periods
	// PurchaseKindKeyOf has keys for.
	const bool bLimited = DateKind >= EDateKind::Day && DateKind <= EDateKind::Forever;
	const ESlateVisibility LimitLook = bLimited ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden;
	if (bFull)
	{
		Overlay_PurchaseKind->SetVisibility(LimitLook);
	}
	txt_PurchaseKind->SetVisibility(LimitLook);
	txt_PurchaseBuyCount->SetVisibility(LimitLook);
	txt_PurchaseKind->SetText(bLimited ? UStringMgr::GetStringMenu(PurchaseKindKeyOf(DateKind)) : FText::GetEmpty());
	// Written for unlimited products too, which does no harm because the widget was hidden above.
	// With 3 of 5 bought, the format receives 3 and 5.
	txt_PurchaseBuyCount->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("Purchase_{0}/{1}")), Product->GetBuyCount(), Product->GetBuyMaxCount()));
	if (bFull)
	{
		WidgetSwitcher_Back->SetActiveWidgetIndex(BackIndexOf(DateKind));
		const FProductInfoRow* Row = Product->GetRow();
		const FGameData* Record = UClientDataManager::GetGameData();
		// The dot marks packages whose price kind is None and whose count under Forever is still
		// below BuyMax: with BuyMax 1, a count of 0 passes and a count of 1 does not. A missing
		// row or game record skips the test.
		if (Row && Row->NeedCoinKind == EMoneyKind::None && Record && Record->Store_GetBuyCounts(EDateKind::Forever, Row->ItemID) < Row->BuyMax)
		{
			WS_IconIndicate->SetIndicateMenuKind(IndicateKindOf(Row->SubCategory));
		}
	}
	ViewLock();
}

// Needs only the record and the overlay widgets, which are bound in all three forms, so it has no
// test of Form.
void UWS_btnPrize_PackageBase::ViewLock()
{
	const UData_Product* Product = DataBuyPrize_.Get();
	if (!Product)
	{
		return;
	}
	const EBuyState State = Product->GetBuyState();
	if (State == EBuyState::Can)
	{
		Overlay_Black->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	Overlay_Black->SetVisibility(ESlateVisibility::Visible);
	// Other blocking states still darken the tile but have no wording. The text is emptied so that
	// a reused entry does not show the reason of its former product.
	if (State < EBuyState::DayMaxOver || State > EBuyState::Have)
	{
		txt_Black->SetText(FText::GetEmpty());
		return;
	}
	// The account wording is the fallback, used for Forever and for products without a period; a
	// Week product replaces it with the weekly key.
	const TCHAR* Key = TEXT("NotAvailableForPurchase_Account");
	switch (Product->GetDateKind())
	{
	case EDateKind::Day: Key = TEXT("NotAvailableForPurchase_Daily"); break;
	case EDateKind::Week: Key = TEXT("NotAvailableForPurchase_Week"); break;
	case EDateKind::Month: Key = TEXT("NotAvailableForPurchase_Month"); break;
	default: break;
	}
	txt_Black->SetText(UStringMgr::GetStringMenu(Key));
}

// NoText and Plain get null and so go to the popup. For Full the pointer is set even when nothing
// is bound, which is why the caller checks both.
FSimpleDelegate* UWS_btnPrize_PackageBase::ClickDelegateOf()
{
	return Form == EForm::Full ? &OwnClickDelegate_ : nullptr;
}

void UWS_btnPrize_PackageBase::Button_Clicked()
{
	UData_Product* Product = DataBuyPrize_.Get();
	if (!Product)
	{
		return;
	}
	// A real-money package is paid in the platform store: only its buy state is checked here. The
	// record's check alone compares a Dollar price with the Dollars held, which nobody holds, so a
	// Dollar package could never be bought.
	const EMoneyKind Kind = Product->GetNeedCoinKind();
	const bool bRealMoney = Kind == EMoneyKind::Won || Kind == EMoneyKind::Dollar;
	// For example, a Dollar package that fails BuyIfPossible goes on if its state is Can, while a
	// sapphire package that fails it stops here.
	if (!Product->BuyIfPossible(1) && !(bRealMoney && Product->GetBuyState() == EBuyState::Can))
	{
		return;
	}
	FSimpleDelegate* Click = ClickDelegateOf();
	if (Click && Click->IsBound())
	{
		Click->Execute();
	}
	else
	{
		Call_StoreTypeGame();
	}
	// Runs straight after either branch, without waiting for a purchase result; for the popup that
	// comes through OnPurchaseCompleted.
	UpdateData();
}

void UWS_btnPrize_PackageBase::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

void UWS_btnPrize_PackageBase::Call_StoreTypeGame()
{
	// The returned popup may be null and is not kept, so the delegate is the tile's only way to
	// learn of the purchase.
	AwStoreTile::OpenPurchasePopup(DataBuyPrize_.Get(), FServerResponseDelegate::CreateUObject(this, &UWS_btnPrize_PackageBase::OnPurchaseCompleted));
}

// Both arguments are ignored, since the popup calls this only after a successful purchase and the
// new counts are read from the record.
void UWS_btnPrize_PackageBase::OnPurchaseCompleted(int32, const TSharedPtr<FJsonObject>&)
{
	UpdateData();
	AwStoreTile::RefreshOpenStore();
}

FString UWS_btnPrize_PackageBase::DescribeForDump() const
{
	const UData_Product* Product = DataBuyPrize_.Get();
	if (!Product)
	{
		return TEXT("no package");
	}
	FString Text = FString::Printf(TEXT("package %d \"%s\" price %s %s, bought %d/%d, %d contents, %s"), Product->GetItemID(),
		*Product->GetFTextName().ToString(), *EnumToString(Product->GetNeedCoinKind()), *Product->GetFTextNeedCoinCount().ToString(),
		Product->GetBuyCount(), Product->GetBuyMaxCount(), TileView_Prizes->GetNumItems(), *EnumToString(Product->GetBuyState()));
	// Read from the widgets and not from the record, so the dump shows what ViewLock last applied.
	if (Overlay_Black->GetVisibility() != ESlateVisibility::Collapsed)
	{
		Text += FString::Printf(TEXT(", overlay \"%s\""), *txt_Black->GetText().ToString());
	}
	return Text;
}
