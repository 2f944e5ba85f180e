// The three small popups that put a message or a question in front of the player.
//   - UWL_MessageBox: a mark, its layout's message and OK, which removes it. Not a history popup:
//     the back key leaves it alone. UUICommonDef::ViewMessageBox opens it on layer 5.
//   - UWL_DefMessagePopup: the confirm popup: SetText(title, body) shows it growing, SetEvent(ok,
//     cancel) gives its answers (without a cancel answer its cancel button is collapsed). OK and
//     cancel start its leaving and run their answer at once; a tap beside the window only leaves.
//   - UWL_ExitMessage: whether to leave the game. It grows as it is added; OK, cancel and a tap
//     beside the window choose and start its leaving, and the close runs the chosen answer (OK's,
//     or else cancel's, also for the back key); the last choice before it has shrunk counts.
// On the confirm popup a press once it is leaving (locked) is ignored, so an answer runs once.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"

class UWL_MessageBox : public UUserWidget
{
	AW_CLASS(UWL_MessageBox, UUserWidget)

public:
	TObjectPtr<UImage> img_Mark;
	TObjectPtr<UTextBlock> txt_Message;
	TObjectPtr<UButton> btn_Ok;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void ButtonOk_Clicked() { RemoveFromParent(); }
};

class UWL_DefMessagePopup : public UBasePopupWidget
{
	AW_CLASS(UWL_DefMessagePopup, UBasePopupWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_DefMessagePopup.WL_DefMessagePopup_C'");

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<USizeBox> SizeBox_BtnTab;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Ok;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Cancel;
	TObjectPtr<UButton> btn_Background;
	FSimpleDelegate OkEvent_;
	FSimpleDelegate CancelEvent_;

	void SetText(const FText& Title, const FText& Exp);
	void SetEvent(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel);
	void ButtonOk_Clicked(int32 Flag);
	void ButtonCancel_Clicked(int32 Flag);
	void ButtonBack_Clicked() { Exit(); }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};

class UWL_ExitMessage : public UBasePopupWidget
{
	AW_CLASS(UWL_ExitMessage, UBasePopupWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_ExitMessage.WL_ExitMessage_C'");

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Ok;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Cancel;
	TObjectPtr<UButton> btn_Background;
	bool bOk_ = false;
	FSimpleDelegate OkEvent_;
	FSimpleDelegate CancelEvent_;

	void SetEvent(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel);
	void ButtonOk_Clicked(int32 Flag) { Choose(true); }
	void ButtonCancel_Clicked(int32 Flag) { Choose(false); }
	void ButtonBack_Clicked() { Choose(false); }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void OnClose() override;

private:
	void Choose(bool bOk);
};
