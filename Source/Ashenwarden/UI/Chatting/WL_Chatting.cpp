/*
 * Shows chat lines in a list and sends what is typed. Each line is wrapped in a UData_Chatting
 * record, kept in MessagePoolList and in the list view in the same order, and both have to change
 * together. RefreshMessage rebuilds them from the chat manager at construction, while AddMessage
 * extends them as the manager broadcasts. Sending goes through the manager alone: SendText adds
 * nothing to the list itself.
 */
#include "Ashenwarden/UI/Chatting/WL_Chatting.h"

#include "Ashenwarden/Service/ChattingMgr.h"
#include "Ashenwarden/UI/Chatting/Data_Chatting.h"
#include "Ashenwarden/UI/Chatting/WS_Chatting_ListBar.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/RichTextBlock.h"

UWL_Chatting::UWL_Chatting()
{
	layerZOrder = UILayer::MenuScreen;
}

void UWL_Chatting::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(btn_Up, "btn_Up");
	B.Bind(btn_Down, "btn_Down");
	B.Bind(btn_SendMessage, "btn_SendMessage");
	B.Bind(ListView_MessageField, "ListView_MessageField");
	B.Bind(EditableTextBox_Msg, "EditableTextBox_Msg");
	B.Bind(Overlay_Window, "Overlay_Window");
	B.Bind(WidgetSwitcher_UpDown, "WidgetSwitcher_UpDown");
	B.Bind(txt_NoMessage, "txt_NoMessage");
}

void UWL_Chatting::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Null when the window's overlay does not sit in a canvas panel; the up and down buttons then
	// do nothing.
	Window_PanelSlot = Cast<UCanvasPanelSlot>(Overlay_Window->Slot.Get());
	EditableTextBox_Msg->SetText(FText());
	MessagePoolList.Empty(MsgPoolSize);
	btn_Back->OnClicked.AddUnique(this, &UWL_Chatting::ButtonBack_Clicked);
	btn_SendMessage->OnClicked.AddUnique(this, &UWL_Chatting::ButtonSend_Clicked);
	btn_Up->OnClicked.AddUnique(this, &UWL_Chatting::ButtonUp_Clicked);
	btn_Down->OnClicked.AddUnique(this, &UWL_Chatting::ButtonDown_Clicked);
	EditableTextBox_Msg->OnTextCommitted.AddUObject(this, &UWL_Chatting::EditableTextBox_OnTextCommitted);
	// Subscribed here rather than in NativeConstruct, so repeated constructions do not add a
	// second handler. Without a manager at this moment no live lines arrive, and the list fills
	// only through RefreshMessage.
	if (UChattingMgr* Chat = UChattingMgr::_Instance.Get())
	{
		Chat->OnChatMessage.AddUObject(this, &UWL_Chatting::AddMessage);
	}
	for (UButton* Button : {btn_Back.Get(), btn_SendMessage.Get(), btn_Up.Get(), btn_Down.Get()})
	{
		// The sound hangs on the release event, apart from the action on OnClicked.
		Button->OnReleased.AddUnique(this, &UWL_Chatting::Button_ClickSound);
	}
}

void UWL_Chatting::NativeConstruct()
{
	Super::NativeConstruct();
	RefreshMessage();
}

void UWL_Chatting::RefreshMessage()
{
	// Empties the pool but keeps room for MsgPoolSize records, so filling it up to that number
	// needs no regrowth.
	MessagePoolList.Empty(MsgPoolSize);
	TArray<UObject*> Items;
	if (const UChattingMgr* Chat = UChattingMgr::_Instance.Get())
	{
		for (const FChattingMsg& Line : Chat->MessageList)
		{
			UData_Chatting* Record = NewObject<UData_Chatting>(this);
			Record->SetData(Line);
			MessagePoolList.Add(Record);
			Items.Add(Record);
		}
	}
	ListView_MessageField->SetListItems(Items);
	ListView_MessageField->ScrollToBottom();
	ShowWhenEmpty();
}

void UWL_Chatting::ShowWhenEmpty()
{
	// The notice is shown without hit testing, so it does not take taps meant for what lies
	// beneath it.
	txt_NoMessage->SetVisibility(MessagePoolList.IsEmpty() ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void UWL_Chatting::AddMessage(const FChattingMsg& Message)
{
	// Tested before the pool is trimmed, so an empty line cannot push out an old one.
	if (Message.Message.IsEmpty())
	{
		return;
	}
	// Room is made before adding: at 50 records the first is removed, leaving 49, and the new one
	// brings it back to 50. The second test protects the access to element 0 if MsgPoolSize is 0
	// and nothing is listed.
	if (MessagePoolList.Num() >= MsgPoolSize && MessagePoolList.Num() > 0)
	{
		UData_Chatting* Oldest = MessagePoolList[0].Get();
		// Taken out of the view before it is marked as garbage, so the view does not keep a dead
		// item.
		ListView_MessageField->RemoveItem(Oldest);
		MessagePoolList.RemoveAt(0);
		if (Oldest)
		{
			Oldest->MarkAsGarbage();
		}
	}
	UData_Chatting* Record = NewObject<UData_Chatting>(this);
	Record->SetData(Message);
	MessagePoolList.Add(Record);
	ListView_MessageField->AddItem(Record);
	ListView_MessageField->ScrollToBottom();
	ShowWhenEmpty();
}

void UWL_Chatting::SendText(const FString& Text)
{
	UChattingMgr* Chat = UChattingMgr::_Instance.Get();
	// Without a manager the text stays in the box, just as after a refusal.
	if (Chat && Chat->Send_ChatMessage(Text))
	{
		EditableTextBox_Msg->SetText(FText());
	}
}

void UWL_Chatting::ButtonSend_Clicked()
{
	SendText(EditableTextBox_Msg->GetText().ToString());
}

void UWL_Chatting::EditableTextBox_OnTextCommitted(const FText& Text, ETextCommit::Type Method)
{
	if (Method == ETextCommit::OnEnter)
	{
		SendText(Text.ToString());
	}
}

void UWL_Chatting::ButtonUp_Clicked()
{
	if (!Window_PanelSlot)
	{
		return;
	}
	FAnchors Anchors = Window_PanelSlot->GetAnchors();
	// Anchors are fractions of the parent's size: the top edge moves to a tenth of the height,
	// against half of it in ButtonDown_Clicked. The bottom anchor is left alone, so only the
	// height changes. The switcher index follows the size, 1 for large and 0 for small.
	Anchors.Minimum.Y = 0.1;
	Window_PanelSlot->SetAnchors(Anchors);
	WidgetSwitcher_UpDown->SetActiveWidgetIndex(1);
}

void UWL_Chatting::ButtonDown_Clicked()
{
	if (!Window_PanelSlot)
	{
		return;
	}
	FAnchors Anchors = Window_PanelSlot->GetAnchors();
	Anchors.Minimum.Y = 0.5;
	Window_PanelSlot->SetAnchors(Anchors);
	WidgetSwitcher_UpDown->SetActiveWidgetIndex(0);
}

void UWL_Chatting::ButtonBack_Clicked()
{
	Close(true);
}

void UWL_Chatting::Button_ClickSound()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
}
