/*
 * Gives the general message box its captions, per-message set-up, back key and timed reconnect on
 * top of the shared template. Init runs for each message and puts the designed captions back, so a
 * caption override belongs after OpenMessageBox.
 */
#include "Ashenwarden/UI/MessageBoxWidget.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/MessageBoxWidgetImpl.h"

template class TMessageBoxWidget<UMessageBoxWidget>;

const int32 UMessageBoxWidget::ViewportLayer = UILayer::MessageBox;

void UMessageBoxWidget::DeclareBindings(FWidgetBindings& B)
{
	TMessageBoxWidget::DeclareBindings(B);
	B.Bind(txt_Ok, "txt_Ok");
	B.Bind(txt_Cancel, "txt_Cancel");
}

void UMessageBoxWidget::NativeOnInitialized()
{
	TMessageBoxWidget::NativeOnInitialized();
	// The designed captions are read once, before an override can replace them.
	DefaultOkText = txt_Ok->GetText();
	DefaultCancelText = txt_Cancel->GetText();
}

void UMessageBoxWidget::Init()
{
	ResetForMessage();
	txt_Ok->SetText(DefaultOkText);
	txt_Cancel->SetText(DefaultCancelText);
	txt_Description->SetText(Description);
	// A type without a button set leaves the inner groups as the last message had them; only the
	// outer group is made visible.
	if (!ShowButtonSet())
	{
		Button_Group->SetVisibility(ESlateVisibility::Visible);
	}
}

void UMessageBoxWidget::SetButtonTextOverwrite(const FText& OkText, const FText& CancelText)
{
	if (UMessageBoxWidget* Box = s_Instance.Get())
	{
		Box->txt_Ok->SetText(OkText);
		Box->txt_Confirm->SetText(OkText);
		Box->txt_Cancel->SetText(CancelText);
	}
}

void UMessageBoxWidget::Call_AndroidBackButton()
{
	UMessageBoxWidget* Box = s_Instance.Get();
	if (!Box || !Box->IsInViewport() || Box->MessageBoxType != EMessageBoxType::GameQuitButton)
	{
		return;
	}
	if (Box->Skip_MessageBoxClose)
	{
		Box->Skip_MessageBoxClose = false;
		return;
	}
	AwUI::PlaySound2D(TEXT("UI_Close"));
	Box->RemoveFromParent();
}

void UMessageBoxWidget::OnReStartButtonClick()
{
	OnCancelButtonClick();
}

void UMessageBoxWidget::AutoReConnectEvent()
{
	// The one-shot timer has just fired, so its handle is dropped before the closing path looks at
	// it.
	NetReConnectTimerHandle.Invalidate();
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData || !PlayerData->IsPowerSavingMode() || GetGameServices().GetCurSceneType() == ESceneType::Login)
	{
		return;
	}
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// Without a server object the count is -1, which takes the retry branch. A count of 4 still
	// retries and becomes 5; the next time, 5 > 4 answers as cancel.
	const int32 Count = Server ? Server->GetReConnectCount() : -1;
	if (Count > 4)
	{
		// The flag is set first, so the cancel delegate already finds it.
		TQVServices<IQVUIGameHooks>::Get().SetAutoLogin_BattleConnect(true);
		OnCancelButtonClick();
	}
	else
	{
		if (Server)
		{
			Server->Add_ReConnectCount();
		}
		OnOkButtonClick();
	}
}
