/*
 * Sends a typed coupon code to the server and holds a wait lock while the request is out. OK reads
 * the text box, raises the lock and sends, and LastSend records how that press ended. The lock
 * comes down either at once in the OK handler, when nothing was sent, or in the answer handler.
 */
#include "Ashenwarden/UI/Login/WL_CouponPopup.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/UIManager.h"

void UWL_CouponPopup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(EditableTextBox_Coupon, "EditableTextBox_Coupon");
	B.Bind(WS_BtnTypeA_OK, "WS_BtnTypeA_OK");
	B.Bind(btn_Close, "btn_Close");
}

void UWL_CouponPopup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	img_Back->OnMouseButtonDownEvent.BindUObject(this, &UWL_CouponPopup::OnBackground_Clicked);
	WS_BtnTypeA_OK->OnClickDelegate.BindUObject(this, &UWL_CouponPopup::OnOKBtn_Clicked);
	btn_Close->OnClicked.AddUObject(this, &UWL_CouponPopup::OnCloseBtn_Clicked);
}

FEventReply UWL_CouponPopup::OnBackground_Clicked(FGeometry MyGeometry, const FPointerEvent& MouseEvent)
{
	Close(true);
	return FEventReply::Handled();
}

void UWL_CouponPopup::OnCloseBtn_Clicked()
{
	Close(true);
}

void UWL_CouponPopup::OnOKBtn_Clicked(int32 Index)
{
	const FString Code = EditableTextBox_Coupon->GetText().ToString();
	// Tested before the lock goes up, so this exit has nothing to undo. The text is not trimmed: a
	// code of blanks only counts as non-empty and is sent.
	if (Code.IsEmpty())
	{
		LastSend = ECouponSend::Empty;
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UI)
	{
		UI->OpenWaitLock(this);
	}
	FServerResponseDelegate Answer;
	Answer.BindUObject(this, &UWL_CouponPopup::resp_RegisterCoupon);
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// && binds tighter than ?:, so a missing server manager gives NotSent, just as a refused send
	// does.
	LastSend = Server && Server->send_Register_Coupon(Code, Answer) ? ECouponSend::Sent : ECouponSend::NotSent;
	if (LastSend != ECouponSend::Sent)
	{
		// No answer will come: the lock goes now, and the popup stays for another code.
		UE_LOG(LogAshenwarden, Log, TEXT("Coupon: the code was not sent"));
		if (UI)
		{
			UI->CloseWaitLock(this);
		}
	}
}

void UWL_CouponPopup::resp_RegisterCoupon(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UI)
	{
		UI->CloseWaitLock(this);
	}
	UE_LOG(LogAshenwarden, Log, TEXT("Coupon: the server answered %d"), Result);
	if (Result == 0)
	{
		// A request of its own, made before the popup closes; a failing result skips it.
		if (UServerMgr* Server = UServerMgr::_Instance.Get())
		{
			Server->send_GetMailList();
		}
		if (UI)
		{
			UI->OpenPopupMessage(FString(TEXT("CouponSucess")), 0);
		}
	}
	Close(true);
}
