/*
 * Turns a chat record into one line of rich-text markup. SetData keeps a copy of the record, and
 * GetRichTextMessage builds the markup from it anew at each call. MakeRichTextLine escapes the
 * outside texts before placing them between its own tags, an order that must hold, since escaping
 * the finished line would destroy the tags.
 */
#include "Ashenwarden/UI/Chatting/Data_Chatting.h"

#include "Ashenwarden/Manager/StringMgr.h"

namespace
{
	constexpr const TCHAR* NickNameColor = TEXT("color=\"#FFC900FF\"");
}

void UData_Chatting::SetData(const FChattingMsg& Message)
{
	ChattingMsg_ = Message;
	bDirty = true;
}

FString UData_Chatting::GetRankingToRichTextColor(int32 Ranking)
{
	// This colour stays for ranks of 1000 and up and for 0 or below.
	const TCHAR* Color = TEXT("#C36100FF");
	if (Ranking >= 1 && Ranking <= 99)
	{
		Color = TEXT("#FF0000FF");
	}
	else if (Ranking >= 100 && Ranking <= 199)
	{
		Color = TEXT("#60FF9AFF");
	}
	else if (Ranking >= 200 && Ranking <= 999)
	{
		Color = TEXT("#0000FFFF");
	}
	return FString::Printf(TEXT("color=\"%s\""), Color);
}

FString UData_Chatting::EscapeRichText(const FString& Text)
{
	const std::string_view View = Text.View();
	if (View.find_first_of("<>&\"") == std::string_view::npos)
	{
		return Text;
	}
	std::string Out;
	Out.reserve(View.size() + 16);
	// A single pass, so the & of an inserted entity is not escaped again: a<b becomes a&lt;b.
	for (const char C : View)
	{
		switch (C)
		{
		case '<': Out += "&lt;"; break;
		case '>': Out += "&gt;"; break;
		case '&': Out += "&amp;"; break;
		case '"': Out += "&quot;"; break;
		default: Out += C; break;
		}
	}
	return FString(MoveTemp(Out));
}

FString UData_Chatting::MakeRichTextLine(const FChattingMsg& Message)
{
	const int32 R = Message.Ranking;
	const FString N = EscapeRichText(Message.NickName);
	const FString M = EscapeRichText(Message.Message);
	// Rank 2 shows the image Rank2, rank 57 shows [57], and 0 or below falls through to the
	// OutSideRanking text in brackets.
	if (R >= 1 && R <= 3)
	{
		const FString Image = FString::Printf(TEXT("Rank%d"), R);
		return FString::Printf(TEXT("<img id=\"%s\" scale=\"1.5\"/> <span %s>%s</> : %s"), *Image, NickNameColor, *N, *M);
	}
	const FString C = GetRankingToRichTextColor(R);
	if (R >= 4)
	{
		return FString::Printf(TEXT("<span %s>[%d]</> <span %s>%s</> : %s"), *C, R, NickNameColor, *N, *M);
	}
	const FString Outside = EscapeRichText(UStringMgr::GetStringShort(TEXT("OutSideRanking")).ToString());
	return FString::Printf(TEXT("<span %s>[%s]</> <span %s>%s</> : %s"), *C, *Outside, NickNameColor, *N, *M);
}

FText UData_Chatting::GetRichTextMessage() const
{
	return FText::FromString(MakeRichTextLine(ChattingMsg_));
}
