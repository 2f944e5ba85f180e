// UWL_PrizeDetail: the popup that buys a chosen number of units of one store product for game money
// or a watched ad. It shows the count against its maximum ("3 / 20"), the total the count gives and
// the total price on its buy button; the count moves with a slider, with -/+ (held: a repeat 0.2 s
// after the press, then every 0.1 s) and with the step selectors x1/x10/x100. The opener sets the
// product, the unit price and amount, the maximum and the tile to refresh. After a successful
// purchase it refreshes that tile and closes; an error keeps it open for another try.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"

class FJsonObject;
class UData_Product;
class UWS_BtnTypeA;
class UWS_BtnTypeB;
class UWS_btnPrize;

class UWL_PrizeDetail : public UBaseUIWidget
{
	AW_CLASS(UWL_PrizeDetail, UBaseUIWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WL_PrizeDetail.WL_PrizeDetail_C'");
	static constexpr float HoldFirstDelay = 0.2f;
	static constexpr float HoldRate = 0.1f;

	TObjectPtr<UImage> img_Item;
	TObjectPtr<UImage> img_progFront;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Exp1;
	TObjectPtr<UTextBlock> txt_Exp2;
	TObjectPtr<UButton> btn_XBack;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> btn_Sub;
	TObjectPtr<UButton> btn_Add;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_x1;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_x10;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_x100;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_Ok;
	TObjectPtr<USlider> Slider_0;

	FTimerHandle TimerHandle;
	UData_Product* DataBuyPrize = nullptr;
	TWeakObjectPtr<UWS_btnPrize> pWS_btnPrize;
	EButtonState HoldState = EButtonState::None;
	int64 HoldStep = 1;
	int32 UnitAmount = 0;
	int32 UnitPrice = 0;
	int32 SelectCount = 1;
	int32 SelectMaxCount = 1;
	int32 StepSel = 0;
	int32 StepSize = 1;
	EServerState ServerState = EServerState::None;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void OnClose() override;
	void UpdateData() override;

	// Sets what the opener gives: the product, its tile (may be null), the unit price and amount,
	// the maximum count; the buy button takes the product's price money.
	void SetPrize(UData_Product* Product, UWS_btnPrize* Tile, int32 InUnitPrice, int32 InUnitAmount, int32 InMaxCount);

	void ButtonSub_Clicked();
	void ButtonAdd_Clicked();
	void ButtonSub_Pressed();
	void ButtonAdd_Pressed();
	void Button_Released();
	void Button_Sound_Released();
	void ButtonBack_Clicked();
	void SetStepSize(int32 Sel);
	void Slider_Clicked();
	void Slider_Moved(float Value);
	void BuyButton_Clicked(int32 Index);
	void SetActionButtonPress();
	void RunActionButtonPress();
	void resp_PurchaseProduct(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	void OnAdShown(int32 Result);

	FString DescribeForDump() const override;

private:
	void Step(int64 Delta);
	void SendPurchase(bool bAdPath);
	// The slider is moved by the redraw: its change report is not a player's move.
	bool bDrawingSlider_ = false;
};
