// UWS_ChattingA: the one-line chat preview on the battle screen. It always shows the latest line
// (taken from the chat manager at every construction, then from its event), a button that opens
// the chat window through the main menu bar and one that shows or hides the line.
#pragma once

#include "Engine/UMG/UserWidget.h"

class UButton;
class UOverlay;
class URichTextBlock;
class UData_Chatting;
struct FChattingMsg;

class UWS_ChattingA : public UUserWidget
{
	AW_CLASS(UWS_ChattingA, UUserWidget)

public:
	TObjectPtr<UOverlay> Overlay_Main;
	TObjectPtr<UButton> btn_OpenWindow;
	TObjectPtr<UButton> btn_OpenLine;
	TObjectPtr<URichTextBlock> RichTextMessage;
	TObjectPtr<UData_Chatting> DataChatting_;
	bool bShowLine = true;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void AddMessage(const FChattingMsg& Message);
	void Button_OpenWindow();
	void Button_OpenLine();
	void Button_ClickSound();

private:
	void ShowLine();
	void ShowRecord();
};
