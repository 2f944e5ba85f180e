/*
 * Hands a rich text block an inline-image decorator tied to this object.
 */
#include "Ashenwarden/UI/CustomWidget/CW_RichTextBlockImageDecorator.h"

TSharedPtr<ITextDecorator> UCW_RichTextBlockImageDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	return MakeShared<FRichInlineImage>(InOwner, this);
}
