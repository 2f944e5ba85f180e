// UWL_CouponPopup: the coupon popup of the account tab (layer 5). OK sends the typed code, exactly as
// typed, as the coupon registration (1040) with the wait lock up until its answer; the answer closes
// the lock, on success requests the mail list (4000) and shows "CouponSucess", and closes the popup
// whatever the result. An empty code does nothing; a code of any length is sent; one the server
// manager refuses to send (a refused character, no server, one still queued) takes the wait lock
// down at once and keeps the popup for another try. The backdrop and the close button
// close it.
//
// Layout: /Game/UI/MainMenu/Popup/WL_CouponPopup. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/EditableTextBox.h"

// Why OK sent nothing (Sent: the request is queued).
AW_ENUM(ECouponSend, uint8, Sent = 0, Empty = 1, NotSent = 2)

class UWL_CouponPopup : public UBaseUIWidget
{
	AW_CLASS(UWL_CouponPopup, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_CouponPopup.WL_CouponPopup_C'"); }

	TObjectPtr<UImage> img_Back;
	TObjectPtr<UEditableTextBox> EditableTextBox_Coupon;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_OK;
	TObjectPtr<UButton> btn_Close;

	FEventReply OnBackground_Clicked(FGeometry MyGeometry, const FPointerEvent& MouseEvent);
	void OnCloseBtn_Clicked();
	void OnOKBtn_Clicked(int32 Index);
	void resp_RegisterCoupon(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	// What the last OK did.
	ECouponSend GetLastSend() const { return LastSend; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

private:
	ECouponSend LastSend = ECouponSend::Empty;
};
