// UWS_BtnProduct_ADRemover: the main screen's button that sells the ad removal (product
// AdRemoverProductID, the content's one package granting REMOVE_AD, whose monthly deliveries the
// player data also names) as a package purchase through the purchase popup. The main screen shows it on the story and occupation views
// while ads are not removed. A click, while ads are not removed and the shop controller holds the
// product, opens the purchase popup; a successful purchase collapses the button, a failed one keeps
// it. Game thread only.
#pragma once

#include "Engine/Json/JsonObject.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UData_Product;

class UWS_BtnProduct_ADRemover : public UUserWidget
{
	AW_CLASS(UWS_BtnProduct_ADRemover, UUserWidget)

public:
	static constexpr int32 AdRemoverProductID = 25012;

	TObjectPtr<UButton> btn_Button;

	// The ad-removal record of the shop controller; null when ads are removed already, or without
	// the controller or the product (the click then does nothing).
	static UData_Product* FindSellableProduct();

	void Button_Clicked();
	void Button_Sound_Released();
	void OnPurchaseCompleted(int32 Result, const TSharedPtr<FJsonObject>& Answer);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;
};
