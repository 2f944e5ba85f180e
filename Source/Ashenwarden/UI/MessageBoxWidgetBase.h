// TMessageBoxWidget: what the two game-wide message boxes share (UMessageBoxWidget, z-order 30, and
// UNet_MessageBoxWidget, z-order 41): one text and one of four button sets, the caller's answer
// through an OK and a cancel delegate, one instance made on first use with the first local player
// controller as its owner, and an automatic reconnect 10 s after a reconnect message appeared.
//
// A message opened while one is shown replaces it and sets Skip_MessageBoxClose, so the first press
// after it runs its delegate and keeps the box up; delegates are moved out of the box before they
// run, so a delegate may open a new message.
//
// TSelf gives ResourcePath, ViewportLayer, Init (the set-up of each message), OnClosing (a step of
// its own before the box goes), OnReStartButtonClick and AutoReConnectEvent. The bodies live in
// MessageBoxWidgetImpl.h, instantiated once by each box's source file.
#pragma once

#include "Ashenwarden/Core/QVUIServices.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/UserWidget.h"

template <typename TSelf>
class TMessageBoxWidget : public UUserWidget
{
public:
	static constexpr float ReConnectDelay = 10.0f;
	static inline TWeakObjectPtr<TSelf> s_Instance;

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

	FTimerHandle NetReConnectTimerHandle;
	FSimpleDelegate OkDelegate;
	FSimpleDelegate CancelDelegate;

	// ---- Static operations (each finds or makes the one instance) --------------------------------
	static void CreateMessageBoxWidget();
	static void OpenMessageBox(EMessageBoxType Type, const FText& Text, bool bUseCloseBackgroundClick);
	// Call after OpenMessageBox: opening unbinds both.
	static void SetButtonDelegate(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel);
	static bool IsOpen();

	// Button handlers.
	// The reply to a press on the background: handled when UseClose_BackgroundClick is set.
	FEventReply OnBackGroundClick(FGeometry MyGeometry, const FPointerEvent& MouseEvent);
	void OnConfirmButtonClick();
	void OnOkButtonClick();
	void OnCancelButtonClick();
	void OnReConnectButtonClick();
	void Button_Sound_Released();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

protected:
	// The start of each message's set-up: both delegates unbound, the reconnect timer dropped, no
	// press skipped, the confirm caption as designed.
	void ResetForMessage();
	// Shows the button set of MessageBoxType (the reconnect set starts the automatic reconnect);
	// false for a type that names none.
	bool ShowButtonSet();
	// Shared by the buttons and the timer: keeps the box for a replacing message, else drops the
	// reconnect timer, plays "UI_Close" and removes the box.
	void ClosingStep();
	void ClearReConnectTimer();

private:
	TSelf* Self() { return static_cast<TSelf*>(this); }
};
