/*
 * Adds a removal lock and its own restart to the shared message box. RemoveFromParent does nothing
 * until ClosingStep has called OnClosing, so outside calls cannot take the box down before then.
 */
#include "Ashenwarden/UI/Net_MessageBoxWidget.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/UI/MessageBoxWidgetImpl.h"

template class TMessageBoxWidget<UNet_MessageBoxWidget>;

const int32 UNet_MessageBoxWidget::ViewportLayer = UILayer::NetMessageBox;

void UNet_MessageBoxWidget::NativeOnInitialized()
{
	Lock_RemoveFromParent = true;
	TMessageBoxWidget::NativeOnInitialized();
}

void UNet_MessageBoxWidget::RemoveFromParent()
{
	if (!Lock_RemoveFromParent)
	{
		Super::RemoveFromParent();
	}
}

void UNet_MessageBoxWidget::Init()
{
	ResetForMessage();
	// The text is replaced only when the type names a button set; otherwise the former text stays.
	if (ShowButtonSet())
	{
		txt_Description->SetText(Description);
	}
}

void UNet_MessageBoxWidget::SetButtonTextOverwrite(const FText& Text)
{
	if (UNet_MessageBoxWidget* Box = s_Instance.Get())
	{
		Box->txt_Confirm->SetText(Text);
	}
}

void UNet_MessageBoxWidget::OnReStartButtonClick()
{
	ClosingStep();
	GetGameServices().ReStartGame();
}

void UNet_MessageBoxWidget::AutoReConnectEvent()
{
	NetReConnectTimerHandle.Invalidate();
	if (GetGameServices().GetCurSceneType() == ESceneType::Login)
	{
		return;
	}
	UServerMgr* Server = UServerMgr::_Instance.Get();
	const int32 Count = Server ? Server->GetReConnectCount() : -1;
	// A count of 4 retries and becomes 5, and 5 then restarts. A missing server gives -1 and
	// retries.
	if (Count <= MaxAutoReConnectCount)
	{
		if (Server)
		{
			Server->Add_ReConnectCount();
		}
		OnOkButtonClick();
	}
	else
	{
		TQVServices<IQVUIGameHooks>::Get().SetAutoLogin_BattleConnect(true);
		// ClosingStep is called directly, so neither of the caller's delegates runs before the
		// restart.
		ClosingStep();
		GetGameServices().ReStartGame();
	}
}
