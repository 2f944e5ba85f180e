#include "Ashenwarden/UI/MessageBoxWidget.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/UMG/WidgetLayout.h"

TWeakObjectPtr<UMessageBoxWidget> UMessageBoxWidget::s_Instance;

void UMessageBoxWidget::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Img_BackGround, "Img_BackGround");
	B.Bind(Button_Group, "Button_Group");
	B.Bind(txt_Description, "txt_Description");
	B.Bind(ConfirmButtonGroup, "ConfirmButtonGroup");
	B.Bind(Button_Confirm, "Button_Confirm");
	B.Bind(OkCancelButtonGroup, "OkCancelButtonGroup");
	B.Bind(Button_Ok, "Button_Ok");
	B.Bind(Button_Cancel, "Button_Cancel");
	B.Bind(ReConnectRestartButtonGroup, "ReConnectRestartButtonGroup");
	B.Bind(Button_ReConnect, "Button_ReConnect");
	B.Bind(Button_ReStart, "Button_ReStart");
	B.Bind(txt_Confirm, "txt_Confirm");
	B.Bind(txt_Ok, "txt_Ok");
	B.Bind(txt_Cancel, "txt_Cancel");
}

void UMessageBoxWidget::CreateMessageBoxWidget()
{
	if (s_Instance.IsValid())
	{
		return;
	}
	APlayerController* Player = AwUI::GetFirstLocalPlayerController();
	if (!Player)
	{
		return;
	}
	s_Instance = CreateWidget<UMessageBoxWidget>(Player, FWidgetLayouts::LoadWidgetClass(ResourcePath));
	if (s_Instance.IsValid())
	{
		TQVServices<IQVUIGameHooks>::Get().KeepMessageWidget(s_Instance.Get());
	}
}

void UMessageBoxWidget::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Img_BackGround->OnMouseButtonDownEvent.BindUObject(this, &UMessageBoxWidget::OnBackGroundClick);
	for (UButton* Button : {Button_Confirm.Get(), Button_Ok.Get(), Button_Cancel.Get(), Button_ReConnect.Get(), Button_ReStart.Get()})
	{
		Button->OnReleased.AddUniqueDynamic(this, &UMessageBoxWidget::Button_Sound_Released);
	}
	Button_Confirm->OnClicked.AddUniqueDynamic(this, &UMessageBoxWidget::OnConfirmButtonClick);
	Button_Ok->OnClicked.AddUniqueDynamic(this, &UMessageBoxWidget::OnOkButtonClick);
	Button_Cancel->OnClicked.AddUniqueDynamic(this, &UMessageBoxWidget::OnCancelButtonClick);
	Button_ReConnect->OnClicked.AddUniqueDynamic(this, &UMessageBoxWidget::OnReConnectButtonClick);
	Button_ReStart->OnClicked.AddUniqueDynamic(this, &UMessageBoxWidget::OnReStartButtonClick);
	DefaultOkText = txt_Ok->GetText();
	DefaultCancelText = txt_Cancel->GetText();
	DefaultConfirmText = txt_Confirm->GetText();
}

void UMessageBoxWidget::NativeConstruct()
{
	Super::NativeConstruct();
	Init();
}

void UMessageBoxWidget::Init()
{
	OkDelegate.Unbind();
	CancelDelegate.Unbind();
	if (NetReConnectTimerHandle.IsValid())
	{
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			Timers->ClearTimer(NetReConnectTimerHandle);
		}
		NetReConnectTimerHandle.Invalidate();
	}
	Skip_MessageBoxClose = false;
	txt_Ok->SetText(DefaultOkText);
	txt_Cancel->SetText(DefaultCancelText);
	txt_Confirm->SetText(DefaultConfirmText);
	Button_Group->SetVisibility(MessageBoxType == EMessageBoxType::NoButton ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	txt_Description->SetText(Description);
	const auto Show = [](UWidget* Widget, bool bShown) { Widget->SetVisibility(bShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed); };
	switch (MessageBoxType)
	{
	case EMessageBoxType::ConfirmButton:
		Show(ConfirmButtonGroup, true);
		Show(OkCancelButtonGroup, false);
		Show(ReConnectRestartButtonGroup, false);
		break;
	case EMessageBoxType::OkCancelButton:
	case EMessageBoxType::GameQuitButton:
		Show(ConfirmButtonGroup, false);
		Show(OkCancelButtonGroup, true);
		Show(ReConnectRestartButtonGroup, false);
		break;
	case EMessageBoxType::NetReConnectRestartButton:
		Show(ConfirmButtonGroup, false);
		Show(OkCancelButtonGroup, false);
		Show(ReConnectRestartButtonGroup, true);
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			Timers->SetTimer(NetReConnectTimerHandle, this, &UMessageBoxWidget::AutoReConnectEvent, ReConnectDelay, false);
		}
		break;
	default:
		break;
	}
}

void UMessageBoxWidget::OpenMessageBox(EMessageBoxType Type, const FText& Text, bool bUseCloseBackgroundClick)
{
	CreateMessageBoxWidget();
	UMessageBoxWidget* Box = s_Instance.Get();
	if (!Box)
	{
		return;
	}
	Box->UseClose_BackgroundClick = bUseCloseBackgroundClick;
	Box->Description = Text;
	Box->MessageBoxType = Type;
	if (Box->IsInViewport())
	{
		Box->Init();
		Box->Skip_MessageBoxClose = true;
	}
	else
	{
		Box->AddToViewport(UILayer::MessageBox);
	}
}

void UMessageBoxWidget::SetButtonDelegate(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel)
{
	CreateMessageBoxWidget();
	if (UMessageBoxWidget* Box = s_Instance.Get())
	{
		Box->OkDelegate = Ok;
		Box->CancelDelegate = Cancel;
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

bool UMessageBoxWidget::IsOpen()
{
	return s_Instance.IsValid() && s_Instance->IsInViewport();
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

void UMessageBoxWidget::FinishPress()
{
	if (Skip_MessageBoxClose)
	{
		Skip_MessageBoxClose = false;
		return;
	}
	// A box that goes takes its pending auto-reconnect with it: the player has answered.
	if (NetReConnectTimerHandle.IsValid())
	{
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			Timers->ClearTimer(NetReConnectTimerHandle);
		}
		NetReConnectTimerHandle.Invalidate();
	}
	AwUI::PlaySound2D(TEXT("UI_Close"));
	RemoveFromParent();
}

void UMessageBoxWidget::OnOkButtonClick()
{
	FSimpleDelegate Local = MoveTemp(OkDelegate);
	OkDelegate.Unbind();
	CancelDelegate.Unbind();
	Local.ExecuteIfBound();
	FinishPress();
}

void UMessageBoxWidget::OnConfirmButtonClick()
{
	OnOkButtonClick();
}

void UMessageBoxWidget::OnCancelButtonClick()
{
	FSimpleDelegate Local = MoveTemp(CancelDelegate);
	CancelDelegate.Unbind();
	OkDelegate.Unbind();
	Local.ExecuteIfBound();
	FinishPress();
}

void UMessageBoxWidget::OnReConnectButtonClick()
{
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		Server->Add_ReConnectCount();
	}
	OnOkButtonClick();
}

void UMessageBoxWidget::OnReStartButtonClick()
{
	OnCancelButtonClick();
}

void UMessageBoxWidget::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

FEventReply UMessageBoxWidget::OnBackGroundClick(FGeometry MyGeometry, const FPointerEvent& MouseEvent)
{
	return UseClose_BackgroundClick ? FEventReply::Handled() : FEventReply::Unhandled();
}

void UMessageBoxWidget::AutoReConnectEvent()
{
	NetReConnectTimerHandle.Invalidate();
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData || !PlayerData->IsPowerSavingMode() || GetGameServices().GetCurSceneType() == ESceneType::Login)
	{
		return;
	}
	UServerMgr* Server = UServerMgr::_Instance.Get();
	const int32 Count = Server ? Server->GetReConnectCount() : -1;
	if (Count > 4)
	{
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
