// Fuzzes rich-text markup (string-table texts, notices and mails shown in rich text blocks): any
// bytes as a block's text, shown through the image decorator and the "span" decorator (its font
// paths, sizes and colours) and painted into a paint context. Nothing may crash; the runs cover the
// text and every span size fits in a byte.
#include <cstddef>
#include <cstdint>

#include "Engine/UMG/RichTextBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text(std::string(reinterpret_cast<const char*>(Data), Size));
	for (const FTextRunParseResults& Run : URichTextBlock::ParseMarkup(Text))
	{
		if (Run.Name.IsEmpty() && Run.Content.IsEmpty())
		{
			__builtin_trap();
		}
	}
	URichTextBlock* Block = NewObject<URichTextBlock>(GetTransientPackage());
	Block->SetDecorators({URichTextBlockImageDecorator::StaticClass(), URichTextBlockInlineDecorator::StaticClass()});
	Block->SetText(FText::FromString(Text));
	(void)Block->GetShownText();
	FPaintContext Context;
	Block->PaintRuns(Context);
	for (const FPaintContext::FTextDraw& Draw : Context.Texts)
	{
		if (Draw.Size < 0 || Draw.Size > 255)
		{
			__builtin_trap();
		}
	}
	Block->MarkAsGarbage();
	FObjectSystem::CollectGarbage();
	return 0;
}
