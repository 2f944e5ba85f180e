// UCW_RichTextBlockImageDecorator: the game module's own rich-text image decorator, so that the
// game's rich text blocks can name a decorator class of the game for inline images. It behaves
// exactly like the engine's: the image set is the designer's, and an image is chosen only by the
// markup's id among that set's rows.
#pragma once

#include "Engine/UMG/RichTextBlock.h"

class UCW_RichTextBlockImageDecorator : public URichTextBlockImageDecorator
{
	AW_CLASS(UCW_RichTextBlockImageDecorator, URichTextBlockImageDecorator)

public:
	// A new inline-image decorator for the owner, asking this object for its brushes.
	TSharedPtr<ITextDecorator> CreateDecorator(URichTextBlock* InOwner) override;
};
