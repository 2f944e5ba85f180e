// UNet_MessageBoxWidget: the network message box (z-order 41) the server layer raises when a request
// fails: one text, one of four button layouts, the caller's resend, restart or quit callbacks, and
// in the reconnect layout a retry of its own 10 s after the message appeared while the reconnect
// count is 4 or less, past which it restarts the game with automatic login (the shared design is
// TMessageBoxWidget's).
//
// It refuses RemoveFromParent (level travel included) until one of its own closing steps has
// removed it once. Its caption override sets the confirm caption alone; its restart button closes
// the box and restarts the game itself.
#pragma once

#include "Ashenwarden/UI/MessageBoxWidgetBase.h"

class UNet_MessageBoxWidget : public TMessageBoxWidget<UNet_MessageBoxWidget>
{
	AW_CLASS(UNet_MessageBoxWidget, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_NetMsgBox.WL_NetMsgBox_C'");
	static const int32 ViewportLayer;
	// Retries run while the reconnect count is at most this.
	static constexpr int32 MaxAutoReConnectCount = 4;

	bool Lock_RemoveFromParent = true;

	// The confirm caption, until the next message; nothing before the box exists.
	static void SetButtonTextOverwrite(const FText& Text);

	void Init();
	void AutoReConnectEvent();
	void OnReStartButtonClick();

	void NativeOnInitialized() override;
	// Nothing while Lock_RemoveFromParent is set.
	void RemoveFromParent() override;

private:
	friend class TMessageBoxWidget<UNet_MessageBoxWidget>;
	// The closing step lifts the lock before it removes the box.
	void OnClosing() { Lock_RemoveFromParent = false; }
};

extern template class TMessageBoxWidget<UNet_MessageBoxWidget>;
