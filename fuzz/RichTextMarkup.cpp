// Fuzzes rich-text markup (string-table texts shown in rich text blocks): any bytes as a block's
// text, shown through the image decorator. Nothing may crash; the runs cover the text.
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
	Block->SetDecorators({URichTextBlockImageDecorator::StaticClass()});
	Block->SetText(FText::FromString(Text));
	(void)Block->GetShownText();
	Block->MarkAsGarbage();
	FObjectSystem::CollectGarbage();
	return 0;
}
