// UWL_Purchase_PrizePopup: the popup in which the player confirms the purchase of one store product.
// The caller hands it the product, a completion and optionally a purchase kind; the popup shows the
// body of that kind (single, package, multi-count; a direct purchase has none and starts at once
// with a count of 1), takes the count from the body and buys:
//   - for game money with the purchase request (2600), which the request layer pays and grants;
//   - for a watched ad: the ad first, then the same request carrying the ad's proof;
//   - for real money (Won, Dollar) through the platform store and the server's verification of its
//     receipt (reserve, store, confirm): never by a bare purchase request.
// A press while a game-money request is on its way closes the popup (the answer still reaches it);
// the ad path does not hold the popup waiting. On success the caller's completion runs, then the
// common reward popup shows what came, and the popup closes; a refusal, a cancel or an error grants
// nothing and closes it. The ad and answer callbacks are bound weakly: a gone popup receives
// nothing. Both tweens act on the popup itself; Exit closes at once unless locked.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"

class FJsonObject;
class UData_Product;
class UWS_Purchase_Base;

class UWL_Purchase_PrizePopup : public UBasePopupWidget
{
	AW_CLASS(UWL_Purchase_PrizePopup, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/Purchase/WL_Purchase_Popup.WL_Purchase_Popup_C'");
	}
	// The switcher's page of each purchase kind; -1 where a kind has no body.
	static int32 PageOf(EPurchaseType Type);

	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;

	UData_Product* pData_ = nullptr;
	EServerState ServerState_ = EServerState::None;
	FServerResponseDelegate ResultDelegate_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	// Both tweens run on the popup itself.
	UWidget* GetTweenWindow() const override { return const_cast<UWL_Purchase_PrizePopup*>(this); }
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	// The end of the shrink only closes.
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	void SetPrizeData(UData_Product* Product, const FServerResponseDelegate& Delegate, EPurchaseType PurchaseType);
	void OnPurchaseEvent(int32 Count);
	void OnCloseEvent();
	void resp_PurchaseProduct(int32 Result, const TSharedPtr<FJsonObject>& Answer, int32 ItemID, int32 Count);
	// The ad's answer (below 0: no reward) and the real-money purchase's end.
	void OnAdShown(int32 Result, int32 Count);
	void OnRealMoneyPurchase(int32 Result, int32 ItemID);

	UWS_Purchase_Base* GetBody() const;
	FString DescribeForDump() const override;

private:
	// Shows what one purchase of Count gave in the common reward popup.
	void ShowReward(int32 ItemID, int32 Count);
	bool bDirect_ = false;
};
