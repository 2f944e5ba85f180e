#include "Ashenwarden/UI/Popup/MessagePopups.h"

#include "Engine/UMG/WidgetLayout.h"

namespace
{
	// The pair of kit buttons every question popup binds the same way.
	template <typename TPopup>
	void BindAnswerButtons(TPopup* Popup)
	{
		Popup->OkEvent_.Unbind();
		Popup->CancelEvent_.Unbind();
		Popup->btn_Background->OnClicked.AddUnique(Popup, &TPopup::ButtonBack_Clicked);
		Popup->ws_BtnTypeA_Ok->OnClickDelegate.BindUObject(Popup, &TPopup::ButtonOk_Clicked);
		Popup->ws_BtnTypeA_Cancel->OnClickDelegate.BindUObject(Popup, &TPopup::ButtonCancel_Clicked);
		Popup->ws_BtnTypeA_Ok->SetDefaultColor(true);
		Popup->ws_BtnTypeA_Cancel->SetDefaultColor(true);
	}
}

// ---- Plain box ----------------------------------------------------------------------------------

void UWL_MessageBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Mark, "img_Mark");
	B.Bind(txt_Message, "txt_Message");
	B.Bind(btn_Ok, "btn_Ok");
}

void UWL_MessageBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Ok->OnClicked.AddUnique(this, &UWL_MessageBox::ButtonOk_Clicked);
}

// ---- Confirm popup ------------------------------------------------------------------------------

void UWL_DefMessagePopup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(SizeBox_BtnTab, "SizeBox_BtnTab");
	B.Bind(ws_BtnTypeA_Ok, "ws_BtnTypeA_Ok");
	B.Bind(ws_BtnTypeA_Cancel, "ws_BtnTypeA_Cancel");
	B.Bind(btn_Background, "btn_Background");
}

void UWL_DefMessagePopup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	BindAnswerButtons(this);
}

void UWL_DefMessagePopup::SetText(const FText& Title, const FText& Exp)
{
	txt_Title->SetText(Title);
	txt_Exp->SetText(Exp);
	Tween_Appear();
	UpdateData();
}

void UWL_DefMessagePopup::SetEvent(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel)
{
	OkEvent_ = Ok;
	CancelEvent_ = Cancel;
	if (!CancelEvent_.IsBound())
	{
		SizeBox_BtnTab->SetVisibility(ESlateVisibility::Collapsed);
		ws_BtnTypeA_Cancel->SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UWL_DefMessagePopup::ButtonOk_Clicked(int32 Flag)
{
	// Mends a double answer: a press while the window shrinks would roll and pay the abilities again.
	if (isLock)
	{
		return;
	}
	Exit();
	OkEvent_.ExecuteIfBound();
}

void UWL_DefMessagePopup::ButtonCancel_Clicked(int32 Flag)
{
	// Mends a double answer: after OK a cancel while the window shrinks would undo what OK started.
	if (isLock)
	{
		return;
	}
	Exit();
	CancelEvent_.ExecuteIfBound();
}

// ---- Exit question ------------------------------------------------------------------------------

void UWL_ExitMessage::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(ws_BtnTypeA_Ok, "ws_BtnTypeA_Ok");
	B.Bind(ws_BtnTypeA_Cancel, "ws_BtnTypeA_Cancel");
	B.Bind(btn_Background, "btn_Background");
}

void UWL_ExitMessage::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	BindAnswerButtons(this);
}

void UWL_ExitMessage::NativeConstruct()
{
	Super::NativeConstruct();
	Tween_Appear();
	UpdateData();
}

void UWL_ExitMessage::SetEvent(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel)
{
	OkEvent_ = Ok;
	CancelEvent_ = Cancel;
}

void UWL_ExitMessage::Choose(bool bOk)
{
	// The last choice before the window has shrunk is the one the close runs.
	bOk_ = bOk;
	Tween_Disappear();
}

void UWL_ExitMessage::OnClose()
{
	// Moved out first: an answer may open this popup again.
	FSimpleDelegate Answer = bOk_ ? OkEvent_ : CancelEvent_;
	Answer.ExecuteIfBound();
}
