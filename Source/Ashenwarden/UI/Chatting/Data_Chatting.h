// UData_Chatting: one chat line as a list item: a copy of the line and its rich-text form (a rank
// mark or rank number in the rank's colour, the nickname in gold, then the text).
//
// The nickname and the text come from other players through the chat database: they are escaped
// for the rich text (< > & ") so that they always show as text and never become markup.
#pragma once

#include "Ashenwarden/Service/ChattingMgr.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

class UData_Chatting : public UObject
{
	AW_CLASS(UData_Chatting, UObject)

public:
	FChattingMsg ChattingMsg_;
	bool bDirty = false;
	int32 ServerID = 0;
	AW_REFLECT(ChattingMsg_, bDirty, ServerID)

	void SetData(const FChattingMsg& Message);
	// The attribute text of a rank's colour: color="#RRGGBBAA".
	static FString GetRankingToRichTextColor(int32 Ranking);
	FText GetRichTextMessage() const;

	// The rich-text line of a record (what GetRichTextMessage shows).
	static FString MakeRichTextLine(const FChattingMsg& Message);
	// Escapes the rich text's own characters so the text shows as it is.
	static FString EscapeRichText(const FString& Text);
};
