// Fuzzes the chat's received records: any database record (fields of either kind, any bytes, keys
// missing) becomes a line and its rich text. The line's nickname and text must stay text: the rich
// text holds exactly the runs its format makes (an image for ranks 1 to 3, the rank and name spans)
// and shows the name and the text as they were sent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "Ashenwarden/Service/ChattingMgr.h"
#include "Ashenwarden/UI/Chatting/Data_Chatting.h"
#include "Engine/Platform/RealtimeDatabase.h"
#include "Engine/UMG/RichTextBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static const bool bQuiet = (AwFuzz::QuietOnGameContent(), true);
	(void)bQuiet;
	if (Size < 1)
	{
		return 0;
	}
	// The first byte says which keys are present and which are numbers; the rest are the fields,
	// separated by 0x1f.
	const uint8_t Shape = Data[0];
	std::vector<std::string> Fields(1);
	for (size_t At = 1; At < Size; ++At)
	{
		if (Data[At] == 0x1f && Fields.size() < 4)
		{
			Fields.emplace_back();
		}
		else
		{
			Fields.back() += char(Data[At]);
		}
	}
	Fields.resize(4);
	const char* Keys[] = {"NickName", "message", "Ranking", "timeStamp"};
	FDataSnapshot Snapshot;
	Snapshot.Key = TEXT("-k");
	for (int Index = 0; Index < 4; ++Index)
	{
		if ((Shape >> Index) & 1)
		{
			continue;
		}
		const bool bNumber = (Shape >> (Index + 4)) & 1;
		Snapshot.Value.Add(FString(Keys[Index]), bNumber ? FDatabaseValue::FromInt(int64(std::hash<std::string>()(Fields[Index])))
														 : FDatabaseValue::FromString(FString(std::string(Fields[Index]))));
	}
	const FChattingMsg Line = UChatObject_Firebase::MessageFromRecord(Snapshot);
	const FString Markup = UData_Chatting::MakeRichTextLine(Line);
	if (Markup.Len() >= URichTextBlock::MaxMarkupLength)
	{
		return 0;
	}
	const TArray<FTextRunParseResults> Runs = URichTextBlock::ParseMarkup(Markup);
	TArray<FString> Named;
	FString Plain;
	for (const FTextRunParseResults& Run : Runs)
	{
		if (!Run.Name.IsEmpty())
		{
			Named.Add(Run.Name);
		}
		else
		{
			Plain += Run.Content;
		}
	}
	const bool bImage = Line.Ranking >= 1 && Line.Ranking <= 3;
	AwFuzz::Check(Named == (bImage ? TArray<FString>{TEXT("img"), TEXT("span")} : TArray<FString>{TEXT("span"), TEXT("span")}));
	// The last span is the name, as sent; the text follows it as plain text, as sent.
	const FTextRunParseResults* NameRun = nullptr;
	for (const FTextRunParseResults& Run : Runs)
	{
		if (Run.Name == TEXT("span"))
		{
			NameRun = &Run;
		}
	}
	AwFuzz::Check(NameRun && NameRun->Content == Line.NickName);
	AwFuzz::Check(Plain.EndsWith(TEXT(" : ") + Line.Message, ESearchCase::CaseSensitive));
	return 0;
}
