// UWL_Chatting: the chat window (layer z-order 3): the last lines in a list, an input box and a send
// button, and buttons that enlarge or shrink the window. It builds its records anew from the chat
// manager's list at every construction, then adds each new line and drops its oldest beyond
// MsgPoolSize. Only the enter key's commit sends from the input; a refused line stays in it.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/EditableTextBox.h"

class UButton;
class UCanvasPanelSlot;
class UData_Chatting;
class UEditableTextBox;
class UListView;
class UTextBlock;
class UWidgetSwitcher;
struct FChattingMsg;

class UWL_Chatting : public UBaseUIWidget
{
	AW_CLASS(UWL_Chatting, UBaseUIWidget)

public:
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> btn_Up;
	TObjectPtr<UButton> btn_Down;
	TObjectPtr<UButton> btn_SendMessage;
	TObjectPtr<UListView> ListView_MessageField;
	TObjectPtr<UEditableTextBox> EditableTextBox_Msg;
	TObjectPtr<UWidget> Overlay_Window;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_UpDown;
	// Says so while no line is listed.
	TObjectPtr<UTextBlock> txt_NoMessage;
	TObjectPtr<UCanvasPanelSlot> Window_PanelSlot;
	TArray<TObjectPtr<UData_Chatting>> MessagePoolList;
	int32 MsgPoolSize = 50;

	UWL_Chatting();

	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/UIComponent/Chatting/WL_Chatting.WL_Chatting_C'"); }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void UpdateData() override {}

	void AddMessage(const FChattingMsg& Message);
	void RefreshMessage();
	void ButtonBack_Clicked();
	void ButtonSend_Clicked();
	void ButtonUp_Clicked();
	void ButtonDown_Clicked();
	void EditableTextBox_OnTextCommitted(const FText& Text, ETextCommit::Type Method);
	void Button_ClickSound();

private:
	void SendText(const FString& Text);
	void ShowWhenEmpty();
};
