// The bodies of TMessageBoxWidget. Included only by the two message boxes' source files, each of
// which instantiates its own box once.
#pragma once

#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/MessageBoxWidgetBase.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/UMG/WidgetLayout.h"

// These widgets have to be bound in both boxes, since NativeOnInitialized and ShowButtonSet use
// them without a null check.
template <typename TSelf>
void TMessageBoxWidget<TSelf>::DeclareBindings(FWidgetBindings& B)
{
	UUserWidget::DeclareBindings(B);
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

template <typename TSelf>
void TMessageBoxWidget<TSelf>::CreateMessageBoxWidget()
{
	// The weak pointer turns invalid once the widget is destroyed, so a later call makes a new
	// box.
	if (s_Instance.IsValid())
	{
		return;
	}
	APlayerController* Player = AwUI::GetFirstLocalPlayerController();
	// Without a local player controller nothing is made and s_Instance stays empty; the next call
	// tries again.
	if (!Player)
	{
		return;
	}
	s_Instance = CreateWidget<TSelf>(Player, FWidgetLayouts::LoadWidgetClass(TSelf::ResourcePath));
	if (s_Instance.IsValid())
	{
		// s_Instance is weak and does not keep the box alive, so the new widget is handed to the
		// game hooks.
		TQVServices<IQVUIGameHooks>::Get().KeepMessageWidget(s_Instance.Get());
	}
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::NativeOnInitialized()
{
	UUserWidget::NativeOnInitialized();
	Img_BackGround->OnMouseButtonDownEvent.BindUObject(this, &TMessageBoxWidget::OnBackGroundClick);
	for (UButton* Button : {Button_Confirm.Get(), Button_Ok.Get(), Button_Cancel.Get(), Button_ReConnect.Get(), Button_ReStart.Get()})
	{
		Button->OnReleased.AddUniqueDynamic(this, &TMessageBoxWidget::Button_Sound_Released);
	}
	Button_Confirm->OnClicked.AddUniqueDynamic(this, &TMessageBoxWidget::OnConfirmButtonClick);
	Button_Ok->OnClicked.AddUniqueDynamic(this, &TMessageBoxWidget::OnOkButtonClick);
	Button_Cancel->OnClicked.AddUniqueDynamic(this, &TMessageBoxWidget::OnCancelButtonClick);
	Button_ReConnect->OnClicked.AddUniqueDynamic(this, &TMessageBoxWidget::OnReConnectButtonClick);
	// Bound through TSelf because each box has its own restart: one answers as cancel, the other
	// restarts the game.
	Button_ReStart->OnClicked.AddUniqueDynamic(Self(), &TSelf::OnReStartButtonClick);
	DefaultConfirmText = txt_Confirm->GetText();
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	// Adding the box to the viewport leads here, so Init reads the fields OpenMessageBox has just
	// stored.
	Self()->Init();
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::OpenMessageBox(EMessageBoxType Type, const FText& Text, bool bUseCloseBackgroundClick)
{
	CreateMessageBoxWidget();
	TSelf* Box = s_Instance.Get();
	if (!Box)
	{
		return;
	}
	// The message is stored before Init or AddToViewport, since both paths read these fields to
	// set up the box.
	Box->UseClose_BackgroundClick = bUseCloseBackgroundClick;
	Box->Description = Text;
	Box->MessageBoxType = Type;
	if (Box->IsInViewport())
	{
		Box->Init();
		// Set after Init, because ResetForMessage clears the flag. If an OK delegate opens a
		// second message, the ClosingStep that follows the delegate finds the flag, clears it and
		// leaves the new message standing.
		Box->Skip_MessageBoxClose = true;
	}
	else
	{
		Box->AddToViewport(TSelf::ViewportLayer);
	}
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::SetButtonDelegate(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel)
{
	CreateMessageBoxWidget();
	if (TSelf* Box = s_Instance.Get())
	{
		Box->OkDelegate = Ok;
		Box->CancelDelegate = Cancel;
	}
}

template <typename TSelf>
bool TMessageBoxWidget<TSelf>::IsOpen()
{
	return s_Instance.IsValid() && s_Instance->IsInViewport();
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::ClearReConnectTimer()
{
	if (NetReConnectTimerHandle.IsValid())
	{
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			Timers->ClearTimer(NetReConnectTimerHandle);
		}
		NetReConnectTimerHandle.Invalidate();
	}
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::ResetForMessage()
{
	// Unbinding here keeps an answer meant for the previous message from running for this one.
	OkDelegate.Unbind();
	CancelDelegate.Unbind();
	ClearReConnectTimer();
	Skip_MessageBoxClose = false;
	txt_Confirm->SetText(DefaultConfirmText);
}

template <typename TSelf>
bool TMessageBoxWidget<TSelf>::ShowButtonSet()
{
	const auto Show = [](UWidget* Widget, bool bShown) { Widget->SetVisibility(bShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed); };
	switch (MessageBoxType)
	{
	case EMessageBoxType::NoButton:
		// Only the outer group is collapsed and the inner ones keep their state, which is why the
		// other cases show the outer group again and set all three inner groups.
		Show(Button_Group, false);
		return true;
	case EMessageBoxType::ConfirmButton:
		Show(Button_Group, true);
		Show(ConfirmButtonGroup, true);
		Show(OkCancelButtonGroup, false);
		Show(ReConnectRestartButtonGroup, false);
		return true;
	case EMessageBoxType::OkCancelButton:
	case EMessageBoxType::GameQuitButton:
		Show(Button_Group, true);
		Show(ConfirmButtonGroup, false);
		Show(OkCancelButtonGroup, true);
		Show(ReConnectRestartButtonGroup, false);
		return true;
	case EMessageBoxType::NetReConnectRestartButton:
		Show(Button_Group, true);
		Show(ConfirmButtonGroup, false);
		Show(OkCancelButtonGroup, false);
		Show(ReConnectRestartButtonGroup, true);
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			// The timer starts with the message and calls the box's own AutoReConnectEvent once
			// after 10 s, unless ClearReConnectTimer stops it first.
			Timers->SetTimer(NetReConnectTimerHandle, Self(), &TSelf::AutoReConnectEvent, ReConnectDelay, false);
		}
		return true;
	default:
		return false;
	}
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::ClosingStep()
{
	if (Skip_MessageBoxClose)
	{
		// The flag spares the box one closing only; the next press closes it.
		Skip_MessageBoxClose = false;
		return;
	}
	// A box that goes takes its pending automatic reconnect with it: left running, it fired on the
	// hidden box and answered again for the player, counting a reconnect nobody asked for or
	// restarting a game the player had already put right.
	ClearReConnectTimer();
	AwUI::PlaySound2D(TEXT("UI_Close"));
	// OnClosing has to come before RemoveFromParent: the network box lifts its removal lock there
	// and would otherwise stay up.
	Self()->OnClosing();
	RemoveFromParent();
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::OnOkButtonClick()
{
	// The delegate is moved to a local and both members are emptied before it runs. A message
	// opened inside it can then bind its own answers, which nothing afterwards wipes.
	FSimpleDelegate Local = MoveTemp(OkDelegate);
	OkDelegate.Unbind();
	CancelDelegate.Unbind();
	Local.ExecuteIfBound();
	ClosingStep();
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::OnConfirmButtonClick()
{
	OnOkButtonClick();
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::OnCancelButtonClick()
{
	// The same order as in OnOkButtonClick, with the roles of the two delegates swapped.
	FSimpleDelegate Local = MoveTemp(CancelDelegate);
	CancelDelegate.Unbind();
	OkDelegate.Unbind();
	Local.ExecuteIfBound();
	ClosingStep();
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::OnReConnectButtonClick()
{
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		// A manual reconnect raises the same count the automatic one tests, so presses by the
		// player use up automatic retries too. It is counted before the OK delegate runs.
		Server->Add_ReConnectCount();
	}
	OnOkButtonClick();
}

template <typename TSelf>
void TMessageBoxWidget<TSelf>::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

template <typename TSelf>
FEventReply TMessageBoxWidget<TSelf>::OnBackGroundClick(FGeometry MyGeometry, const FPointerEvent& MouseEvent)
{
	// An unhandled press can travel on to other widgets. Neither reply runs a delegate or closes
	// the box.
	return UseClose_BackgroundClick ? FEventReply::Handled() : FEventReply::Unhandled();
}
