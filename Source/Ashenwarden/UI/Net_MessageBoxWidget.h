// UNet_MessageBoxWidget: the network message box (z-order 41) the server layer raises when a request
// fails: one text, one of four button layouts, the caller's resend, restart or quit callbacks, and
// in the reconnect layout a retry of its own 10 s after the message appeared while the reconnect
// count is 4 or less, past which it restarts the game with automatic login.
//
// One instance, made on first use with the first local player controller as its owner. It refuses
// RemoveFromParent (level travel included) until one of its own closing steps has removed it once.
// A message opened while it is shown replaces it and sets Skip_MessageBoxClose: the next press runs
// its callback and keeps the box up.
#pragma once

#include "Ashenwarden/Core/QVUIServices.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/UserWidget.h"

class UNet_MessageBoxWidget : public UUserWidget
{
	AW_CLASS(UNet_MessageBoxWidget, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_NetMsgBox.WL_NetMsgBox_C'");
	static constexpr float ReConnectDelay = 10.0f;
	// Retries run while the reconnect count is at most this.
	static constexpr int32 MaxAutoReConnectCount = 4;
	static TWeakObjectPtr<UNet_MessageBoxWidget> s_Instance;

	TObjectPtr<UImage> Img_BackGround;
	TObjectPtr<UWidget> Button_Group;
	TObjectPtr<UTextBlock> txt_Description;
	TObjectPtr<UWidget> ConfirmButtonGroup;
	TObjectPtr<UButton> Button_Confirm;
	TObjectPtr<UWidget> OkCancelButtonGroup;
	TObjectPtr<UButton> Button_Ok;
	TObjectPtr<UButton> Button_Cancel;
	TObjectPtr<UWidget> ReConnectRestartButtonGroup;
	TObjectPtr<UButton> Button_ReConnect;
	TObjectPtr<UButton> Button_ReStart;
	TObjectPtr<UTextBlock> txt_Confirm;

	FTimerHandle NetReConnectTimerHandle;
	FText DefaultConfirmText;
	FSimpleDelegate OkDelegate;
	FSimpleDelegate CancelDelegate;
	EMessageBoxType MessageBoxType = EMessageBoxType::NoButton;
	bool UseClose_BackgroundClick = true;
	FText Description;
	bool Skip_MessageBoxClose = false;
	bool Lock_RemoveFromParent = true;

	// ---- Static operations -----------------------------------------------------------------------
	static void CreateMessageBoxWidget();
	static void OpenMessageBox(EMessageBoxType Type, const FText& Text, bool bUseCloseBackground);
	// Call after OpenMessageBox: opening unbinds both.
	static void SetButtonDelegate(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel);
	// The confirm caption, until the next message; nothing before the box exists.
	static void SetButtonTextOverwrite(const FText& Text);
	static bool IsOpen();

	void Init();
	void AutoReConnectEvent();

	FEventReply OnBackGroundClick(FGeometry MyGeometry, const FPointerEvent& MouseEvent);
	void OnConfirmButtonClick();
	void OnOkButtonClick();
	void OnCancelButtonClick();
	void OnReConnectButtonClick();
	void OnReStartButtonClick();
	void Button_Sound_Released();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	// Nothing while Lock_RemoveFromParent is set.
	void RemoveFromParent() override;

private:
	// Shared by OK, cancel, restart and the timer: keeps the box for a replacing message, else
	// plays "UI_Close", drops the lock and the reconnect timer, and removes the box.
	void ClosingStep();
};
