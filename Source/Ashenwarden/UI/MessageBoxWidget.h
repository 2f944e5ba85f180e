// UMessageBoxWidget: the game-wide message box (z-order 30): one text and one of four button sets,
// with the caller's answer through an OK and a cancel delegate. One instance, made on first use with
// the first local player controller as its owner; the back key reaches it before the popup history.
//
// A message opened while one is shown replaces it and sets Skip_MessageBoxClose, so the first press
// after it runs its delegate and keeps the box up; delegates are moved out of the box before they
// run, so a delegate may open a new message.
#pragma once

#include "Ashenwarden/Core/QVUIServices.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/UserWidget.h"

class UMessageBoxWidget : public UUserWidget
{
	AW_CLASS(UMessageBoxWidget, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_CommonMsgBox.WL_CommonMsgBox_C'");
	static constexpr float ReConnectDelay = 10.0f;
	static TWeakObjectPtr<UMessageBoxWidget> s_Instance;

	FText DefaultOkText;
	FText DefaultCancelText;
	FText DefaultConfirmText;
	EMessageBoxType MessageBoxType = EMessageBoxType::NoButton;
	bool UseClose_BackgroundClick = true;
	FText Description;
	bool Skip_MessageBoxClose = false;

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
	TObjectPtr<UTextBlock> txt_Ok;
	TObjectPtr<UTextBlock> txt_Cancel;

	FTimerHandle NetReConnectTimerHandle;
	FSimpleDelegate OkDelegate;
	FSimpleDelegate CancelDelegate;

	// ---- Static operations (each finds or makes the one instance) --------------------------------
	static void OpenMessageBox(EMessageBoxType Type, const FText& Text, bool bUseCloseBackgroundClick);
	// Call after OpenMessageBox: opening unbinds both.
	static void SetButtonDelegate(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel);
	// OK and confirm captions take the first text, cancel the second, until the next message.
	static void SetButtonTextOverwrite(const FText& OkText, const FText& CancelText);
	static bool IsOpen();
	// The back key while the box is shown: only a quit box closes (no delegate runs).
	static void Call_AndroidBackButton();
	static void CreateMessageBoxWidget();

	void Init();
	void AutoReConnectEvent();

	// Button handlers.
	// The reply to a press on the background: handled when UseClose_BackgroundClick is set.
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

private:
	void FinishPress();
};
