/*
 * Opens the store's purchase popup, or its prize detail, for a product id given on the console,
 * and logs the popup's own description. Run finds the product first and prints the help when there
 * is none; the word "detail" as first argument then picks the prize detail, and all else goes to
 * the purchase popup. The popup may close itself while it takes its data, so its isClose flag is
 * asked before it is driven further or described.
 */
#include "Ashenwarden/Dev/UI/StorePurchaseDemo.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Store/WL_PrizeDetail.h"
#include "Ashenwarden/UI/Store/WL_Purchase_PrizePopup.h"
#include "Ashenwarden/UI/Store/WS_Purchase.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConsoleManager.h"

namespace AwStorePurchaseDemo
{
	const TCHAR* const Help = TEXT(
		"qv.UI.Purchase <product> [single|package|multicount|multiprize] | detail <product> <max>: the purchase popup for a product "
		"(with the body its row names, or the one given), or the prize detail with a maximum count");

	void Run(const TArray<FString>& Args)
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		const bool bDetail = Args.Num() >= 1 && Args[0] == TEXT("detail");
		// "detail" takes the first place, so the product id moves to the second: "detail 12 5"
		// reads 12 from index 1, plain "12" from index 0.
		const int32 ProductIndex = bDetail ? 1 : 0;
		UData_Product* Product = Client && Client->CtrlBuyGame && Args.IsValidIndex(ProductIndex)
			? Client->CtrlBuyGame->FindDataProduct(FCString::Atoi(*Args[ProductIndex]))
			: nullptr;
		if (!UI || !Product)
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("%s"), Help);
			return;
		}
		// The topmost popup is passed on as the opener, as when a tile on that popup is tapped. It
		// may be null.
		UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
		if (bDetail)
		{
			UWL_PrizeDetail* Detail = Cast<UWL_PrizeDetail>(UI->MakeDefaultWidget(UWL_PrizeDetail::ResourcePath, Opener, 0));
			if (!Detail)
			{
				UE_LOG(LogConsoleResponse, Warning, TEXT("qv.UI.Purchase detail: the popup could not be made"));
				return;
			}
			const int32 Max = Args.IsValidIndex(2) ? FCString::Atoi(*Args[2]) : 10;
			const int64 UnitAmount = Product->GetBuyItem_DefaultCount();
			// The amount is 64 bits wide and the parameter 32. Clamped first, 3000000000 arrives
			// as 2147483647 instead of wrapping to a negative count.
			Detail->SetPrize(Product, nullptr, Product->GetNeedCoinCount(), int32(FMath::Clamp<int64>(UnitAmount, 0, INT32_MAX)), Max);
			UE_LOG(LogConsoleResponse, Display, TEXT("qv.UI.Purchase: %s %s"), *Detail->GetName(), *Detail->DescribeForDump());
			return;
		}
		// None leaves the choice of body to the product's row. A form that is not known also ends
		// up as None and is not refused.
		EPurchaseType Type = EPurchaseType::None;
		if (Args.IsValidIndex(1))
		{
			const FString& Form = Args[1];
			Type = Form == TEXT("single") ? EPurchaseType::Single
				: Form == TEXT("package") ? EPurchaseType::Package
				: Form == TEXT("multicount") ? EPurchaseType::MultiCount
				: EPurchaseType::None;
		}
		UWL_Purchase_PrizePopup* Popup = Cast<UWL_Purchase_PrizePopup>(UI->MakeDefaultWidget(UWL_Purchase_PrizePopup::GetResourcePath(), Opener, 0));
		if (!Popup)
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("qv.UI.Purchase: the popup could not be made"));
			return;
		}
		if (Args.IsValidIndex(1) && Args[1] == TEXT("multiprize"))
		{
			// The contents body: its page is shown with the product, bound as the popup binds a body.
			Popup->SetPrizeData(Product, FServerResponseDelegate(), EPurchaseType::Single);
			if (!Popup->isClose)
			{
				// The contents body is the switcher's last page. If that page is no purchase body,
				// the popup stays on its single form.
				const int32 Page = Popup->WidgetSwitcher_0->GetNumWidgets() - 1;
				if (UWS_Purchase_Base* Body = Cast<UWS_Purchase_Base>(Popup->WidgetSwitcher_0->GetWidgetAtIndex(Page)))
				{
					Popup->WidgetSwitcher_0->SetActiveWidgetIndex(Page);
					Body->SetData(Product);
					// Both events are bound to the popup, so that buying and closing from this
					// body reach the same handlers as from a body the popup chose itself.
					Body->PurchaseEvent.BindUObject(Popup, &UWL_Purchase_PrizePopup::OnPurchaseEvent);
					Body->CloseEvent.BindUObject(Popup, &UWL_Purchase_PrizePopup::OnCloseEvent);
				}
			}
		}
		else
		{
			Popup->SetPrizeData(Product, FServerResponseDelegate(), Type);
		}
		UE_LOG(LogConsoleResponse, Display, TEXT("qv.UI.Purchase: %s %s"), *Popup->GetName(), Popup->isClose ? TEXT("closed") : *Popup->DescribeForDump());
	}
}
