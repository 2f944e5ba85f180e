// UWS_Chatting_ListBar: one row of the chat window's list: the record's rich-text line.
#pragma once

#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class URichTextBlock;

class UWS_Chatting_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_Chatting_ListBar, UUserWidget)

public:
	TObjectPtr<URichTextBlock> RichText_Message;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
};

// UWS_OneMessage: a plain one-message widget with a rich-text block.
class UWS_OneMessage : public UUserWidget
{
	AW_CLASS(UWS_OneMessage, UUserWidget)

public:
	TObjectPtr<URichTextBlock> RichTextMessage;

	void DeclareBindings(FWidgetBindings& Bindings) override;
};
