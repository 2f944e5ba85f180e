#include "Ashenwarden/UI/Net_MessageBoxWidget.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/UMG/WidgetLayout.h"

TWeakObjectPtr<UNet_MessageBoxWidget> UNet_MessageBoxWidget::s_Instance;

void UNet_MessageBoxWidget::DeclareBindings(FWidgetBindings& B)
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
}

void UNet_MessageBoxWidget::CreateMessageBoxWidget()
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
	s_Instance = CreateWidget<UNet_MessageBoxWidget>(Player, FWidgetLayouts::LoadWidgetClass(ResourcePath));
	if (s_Instance.IsValid())
	{
		TQVServices<IQVUIGameHooks>::Get().KeepMessageWidget(s_Instance.Get());
	}
}

void UNet_MessageBoxWidget::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Lock_RemoveFromParent = true;
	Img_BackGround->OnMouseButtonDownEvent.BindUObject(this, &UNet_MessageBoxWidget::OnBackGroundClick);
	Button_Confirm->OnClicked.AddUniqueDynamic(this, &UNet_MessageBoxWidget::OnConfirmButtonClick);
	Button_Ok->OnClicked.AddUniqueDynamic(this, &UNet_MessageBoxWidget::OnOkButtonClick);
	Button_Cancel->OnClicked.AddUniqueDynamic(this, &UNet_MessageBoxWidget::OnCancelButtonClick);
	Button_ReConnect->OnClicked.AddUniqueDynamic(this, &UNet_MessageBoxWidget::OnReConnectButtonClick);
	Button_ReStart->OnClicked.AddUniqueDynamic(this, &UNet_MessageBoxWidget::OnReStartButtonClick);
	for (UButton* Button : {Button_Confirm.Get(), Button_Ok.Get(), Button_Cancel.Get(), Button_ReConnect.Get(), Button_ReStart.Get()})
	{
		Button->OnReleased.AddUniqueDynamic(this, &UNet_MessageBoxWidget::Button_Sound_Released);
	}
	DefaultConfirmText = txt_Confirm->GetText();
}

void UNet_MessageBoxWidget::NativeConstruct()
{
	Super::NativeConstruct();
	Init();
}

void UNet_MessageBoxWidget::RemoveFromParent()
{
	if (!Lock_RemoveFromParent)
	{
		Super::RemoveFromParent();
	}
}

void UNet_MessageBoxWidget::OpenMessageBox(EMessageBoxType Type, const FText& Text, bool bUseCloseBackground)
{
	CreateMessageBoxWidget();
	UNet_MessageBoxWidget* Box = s_Instance.Get();
	if (!Box)
	{
		return;
	}
	Box->UseClose_BackgroundClick = bUseCloseBackground;
	Box->Description = Text;
	Box->MessageBoxType = Type;
	if (Box->IsInViewport())
	{
		Box->Init();
		Box->Skip_MessageBoxClose = true;
	}
	else
	{
		Box->AddToViewport(UILayer::NetMessageBox);
	}
}

void UNet_MessageBoxWidget::SetButtonDelegate(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel)
{
	CreateMessageBoxWidget();
	if (UNet_MessageBoxWidget* Box = s_Instance.Get())
	{
		Box->OkDelegate = Ok;
		Box->CancelDelegate = Cancel;
	}
}

void UNet_MessageBoxWidget::SetButtonTextOverwrite(const FText& Text)
{
	if (UNet_MessageBoxWidget* Box = s_Instance.Get())
	{
		Box->txt_Confirm->SetText(Text);
	}
}

bool UNet_MessageBoxWidget::IsOpen()
{
	return s_Instance.IsValid() && s_Instance->IsInViewport();
}

void UNet_MessageBoxWidget::Init()
{
	OkDelegate.Unbind();
	CancelDelegate.Unbind();
	txt_Confirm->SetText(DefaultConfirmText);
	if (NetReConnectTimerHandle.IsValid())
	{
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			Timers->ClearTimer(NetReConnectTimerHandle);
		}
		NetReConnectTimerHandle.Invalidate();
	}
	Skip_MessageBoxClose = false;
	const auto Show = [](UWidget* Widget, bool bShown) { Widget->SetVisibility(bShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed); };
	switch (MessageBoxType)
	{
	case EMessageBoxType::NoButton:
		Show(Button_Group, false);
		break;
	case EMessageBoxType::ConfirmButton:
		Show(Button_Group, true);
		Show(ConfirmButtonGroup, true);
		Show(OkCancelButtonGroup, false);
		Show(ReConnectRestartButtonGroup, false);
		break;
	case EMessageBoxType::OkCancelButton:
	case EMessageBoxType::GameQuitButton:
		Show(Button_Group, true);
		Show(ConfirmButtonGroup, false);
		Show(OkCancelButtonGroup, true);
		Show(ReConnectRestartButtonGroup, false);
		break;
	case EMessageBoxType::NetReConnectRestartButton:
		Show(Button_Group, true);
		Show(ConfirmButtonGroup, false);
		Show(OkCancelButtonGroup, false);
		Show(ReConnectRestartButtonGroup, true);
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			Timers->SetTimer(NetReConnectTimerHandle, this, &UNet_MessageBoxWidget::AutoReConnectEvent, ReConnectDelay, false);
		}
		break;
	default:
		return;
	}
	txt_Description->SetText(Description);
}

void UNet_MessageBoxWidget::ClosingStep()
{
	if (Skip_MessageBoxClose)
	{
		Skip_MessageBoxClose = false;
		return;
	}
	// The player has answered: the pending automatic reconnect of this message goes with the box.
	if (NetReConnectTimerHandle.IsValid())
	{
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			Timers->ClearTimer(NetReConnectTimerHandle);
		}
		NetReConnectTimerHandle.Invalidate();
	}
	AwUI::PlaySound2D(TEXT("UI_Close"));
	Lock_RemoveFromParent = false;
	RemoveFromParent();
}

void UNet_MessageBoxWidget::OnOkButtonClick()
{
	FSimpleDelegate Local = MoveTemp(OkDelegate);
	OkDelegate.Unbind();
	CancelDelegate.Unbind();
	Local.ExecuteIfBound();
	ClosingStep();
}

void UNet_MessageBoxWidget::OnConfirmButtonClick()
{
	OnOkButtonClick();
}

void UNet_MessageBoxWidget::OnCancelButtonClick()
{
	FSimpleDelegate Local = MoveTemp(CancelDelegate);
	CancelDelegate.Unbind();
	OkDelegate.Unbind();
	Local.ExecuteIfBound();
	ClosingStep();
}

void UNet_MessageBoxWidget::OnReConnectButtonClick()
{
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		Server->Add_ReConnectCount();
	}
	OnOkButtonClick();
}

void UNet_MessageBoxWidget::OnReStartButtonClick()
{
	ClosingStep();
	GetGameServices().ReStartGame();
}

void UNet_MessageBoxWidget::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

FEventReply UNet_MessageBoxWidget::OnBackGroundClick(FGeometry MyGeometry, const FPointerEvent& MouseEvent)
{
	return UseClose_BackgroundClick ? FEventReply::Handled() : FEventReply::Unhandled();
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
		ClosingStep();
		GetGameServices().ReStartGame();
	}
}
