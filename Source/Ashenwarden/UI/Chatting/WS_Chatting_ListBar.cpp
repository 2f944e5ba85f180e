/*
 * Hands a chat record's rich text to the row widget each time the list assigns an item, and binds
 * the text block of the separate one-message widget.
 */
#include "Ashenwarden/UI/Chatting/WS_Chatting_ListBar.h"

#include "Ashenwarden/UI/Chatting/Data_Chatting.h"
#include "Engine/UMG/RichTextBlock.h"

void UWS_Chatting_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(RichText_Message, "RichText_Message");
}

void UWS_Chatting_ListBar::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	// An item of another class fails the cast, and the row keeps the text it last showed.
	if (const UData_Chatting* Record = Cast<UData_Chatting>(ListItemObject); Record && RichText_Message)
	{
		RichText_Message->SetText(Record->GetRichTextMessage());
	}
}

void UWS_OneMessage::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(RichTextMessage, "RichTextMessage", false);
}
