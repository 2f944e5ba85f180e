/*
 * Previews the latest chat line beside buttons that fold the line away or open the full chat
 * window. A single record is overwritten by each message and rendered by ShowRecord, so no history
 * is kept. NativeOnInitialized creates that record before NativeConstruct fills it and subscribes
 * to the manager. Folding affects only what is seen: messages keep updating the text meanwhile.
 */
#include "Ashenwarden/UI/Chatting/WS_ChattingA.h"

#include "Ashenwarden/Service/ChattingMgr.h"
#include "Ashenwarden/UI/Chatting/Data_Chatting.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/RichTextBlock.h"

void UWS_ChattingA::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	// Optional: a preview placed without its own layout shows nothing and still follows the chat.
	B.Bind(Overlay_Main, "Overlay_Main", false);
	B.Bind(btn_OpenWindow, "btn_OpenWindow", false);
	B.Bind(btn_OpenLine, "btn_OpenLine", false);
	B.Bind(RichTextMessage, "RichTextMessage", false);
}

void UWS_ChattingA::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// The whole widget starts collapsed; ShowLine changes Overlay_Main, not this widget's own
	// visibility.
	SetVisibility(ESlateVisibility::Collapsed);
	if (RichTextMessage)
	{
		RichTextMessage->SetText(FText());
	}
	if (btn_OpenWindow)
	{
		btn_OpenWindow->OnClicked.AddUnique(this, &UWS_ChattingA::Button_OpenWindow);
		btn_OpenWindow->OnReleased.AddUnique(this, &UWS_ChattingA::Button_ClickSound);
	}
	if (btn_OpenLine)
	{
		btn_OpenLine->OnClicked.AddUnique(this, &UWS_ChattingA::Button_OpenLine);
		btn_OpenLine->OnReleased.AddUnique(this, &UWS_ChattingA::Button_ClickSound);
	}
	DataChatting_ = NewObject<UData_Chatting>(this);
}

void UWS_ChattingA::NativeConstruct()
{
	Super::NativeConstruct();
	if (UChattingMgr* Chat = UChattingMgr::_Instance.Get())
	{
		// Catches up on a line that came before the subscription below; an empty last message
		// leaves the text as it was.
		if (!Chat->LastMessage.Message.IsEmpty() && DataChatting_)
		{
			DataChatting_->SetData(Chat->LastMessage);
			ShowRecord();
		}
		// Construction can happen more than once, and a second binding would process each message
		// twice.
		Chat->OnChatMessage.AddUnique(this, &UWS_ChattingA::AddMessage);
	}
	ShowLine();
}

void UWS_ChattingA::AddMessage(const FChattingMsg& Message)
{
	if (Message.Message.IsEmpty() || !DataChatting_)
	{
		return;
	}
	DataChatting_->SetData(Message);
	ShowRecord();
}

void UWS_ChattingA::ShowRecord()
{
	if (RichTextMessage && DataChatting_)
	{
		RichTextMessage->SetText(DataChatting_->GetRichTextMessage());
	}
}

void UWS_ChattingA::ShowLine()
{
	if (Overlay_Main)
	{
		// The overlay itself lets taps through while its children can still receive them.
		Overlay_Main->SetVisibility(bShowLine ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	}
}

void UWS_ChattingA::Button_OpenLine()
{
	// The choice is kept in the flag, which NativeConstruct applies again, so a folded line stays
	// folded when the widget is constructed anew.
	bShowLine = !bShowLine;
	ShowLine();
}

void UWS_ChattingA::Button_OpenWindow()
{
	// Without a main menu the tap opens nothing.
	if (UWS_MainMenuC* Menu = UUICommonDef::GetMainMenuC())
	{
		Menu->Open_Chatting();
	}
}

void UWS_ChattingA::Button_ClickSound()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
}
