/*
 * Sells the ad removal from a single button: a click looks the product up, opens the purchase
 * popup with it and passes OnPurchaseCompleted along as the answer's delegate, which hides the
 * widget on success. The product is not kept between calls. The click and the dump line each look
 * it up anew, so both follow the player data and the shop controller as they stand at that moment.
 */
#include "Ashenwarden/UI/Store/WS_BtnProduct_ADRemover.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Store/WL_Purchase_PrizePopup.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"

void UWS_BtnProduct_ADRemover::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnProduct_ADRemover::NativeConstruct()
{
	Super::NativeConstruct();
	// Bound at each show; the earlier bindings of this button go first so that none doubles.
	btn_Button->OnClicked.RemoveAll(this);
	btn_Button->OnReleased.RemoveAll(this);
	btn_Button->OnClicked.AddUObject(this, &UWS_BtnProduct_ADRemover::Button_Clicked);
	btn_Button->OnReleased.AddUObject(this, &UWS_BtnProduct_ADRemover::Button_Sound_Released);
}

UData_Product* UWS_BtnProduct_ADRemover::FindSellableProduct()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Without player data this check is skipped and the lookup still runs, so missing player data
	// alone does not make the result null.
	if (PlayerData && PlayerData->Money_IsRemoveAd())
	{
		return nullptr;
	}
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	const UCtrl_Product* Shop = Client ? Client->CtrlBuyGame.Get() : nullptr;
	return Shop ? Shop->FindDataProduct(AdRemoverProductID) : nullptr;
}

void UWS_BtnProduct_ADRemover::Button_Clicked()
{
	UData_Product* Product = FindSellableProduct();
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!Product || !UI)
	{
		return;
	}
	UWL_Purchase_PrizePopup* Popup = Cast<UWL_Purchase_PrizePopup>(UI->MakeDefaultWidget(UWL_Purchase_PrizePopup::GetResourcePath(), nullptr, 0));
	// The cast gives null both when no widget was made and when it is of another class; either way
	// the click ends with the warning.
	if (!Popup)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Ad remover: the purchase popup could not be opened"));
		return;
	}
	// A package purchase, whatever purchase type the product's row names; the popup buys it through
	// the store's verified real-money flow.
	Popup->SetPrizeData(Product, FServerResponseDelegate::CreateUObject(this, &UWS_BtnProduct_ADRemover::OnPurchaseCompleted),
		EPurchaseType::Package);
}

void UWS_BtnProduct_ADRemover::OnPurchaseCompleted(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	(void)Answer;
	// Result 0 is success; any other value leaves the button up for another try.
	if (Result == 0)
	{
		SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UWS_BtnProduct_ADRemover::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

FString UWS_BtnProduct_ADRemover::DescribeForDump() const
{
	// "not on sale" also covers ads already removed, since the lookup returns null for that too.
	return FString::Printf("ad remover %s, product %d %s", IsVisible() ? "shown" : "collapsed", AdRemoverProductID,
		FindSellableProduct() ? "on sale" : "not on sale");
}
