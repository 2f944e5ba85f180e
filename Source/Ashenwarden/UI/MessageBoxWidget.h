// UMessageBoxWidget: the game-wide message box (z-order 30): one text and one of four button sets,
// with the caller's answer through an OK and a cancel delegate (the shared design is
// TMessageBoxWidget's). The back key reaches it before the popup history; its caption override
// sets the OK, confirm and cancel captions; its restart button answers as cancel; its automatic
// reconnect runs only in the power-saving mode.
#pragma once

#include "Ashenwarden/UI/MessageBoxWidgetBase.h"

class UMessageBoxWidget : public TMessageBoxWidget<UMessageBoxWidget>
{
	AW_CLASS(UMessageBoxWidget, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_CommonMsgBox.WL_CommonMsgBox_C'");
	static const int32 ViewportLayer;

	FText DefaultOkText;
	FText DefaultCancelText;
	TObjectPtr<UTextBlock> txt_Ok;
	TObjectPtr<UTextBlock> txt_Cancel;

	// OK and confirm captions take the first text, cancel the second, until the next message.
	static void SetButtonTextOverwrite(const FText& OkText, const FText& CancelText);
	// The back key while the box is shown: only a quit box closes (no delegate runs).
	static void Call_AndroidBackButton();

	void Init();
	void AutoReConnectEvent();
	void OnReStartButtonClick();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

private:
	friend class TMessageBoxWidget<UMessageBoxWidget>;
	void OnClosing() {}
};

extern template class TMessageBoxWidget<UMessageBoxWidget>;
