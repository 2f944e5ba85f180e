// A 2D sprite: a rectangle of a source texture, drawn by widgets and sprite components. Headless,
// a sprite is an object asset (see SoftObjectPtr.h) that names its texture and where the rectangle
// lies in it, in pixels.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SlateTextureAtlasInterface.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

class UPaperSprite : public UObject, public ISlateTextureAtlasInterface
{
	AW_CLASS(UPaperSprite, UObject)

public:
	// The texture's object path.
	FString SourceTexture;
	// The rectangle's top-left corner and size in the texture.
	FVector2D SourceUV = FVector2D(0.0, 0.0);
	FVector2D SourceDimension = FVector2D(0.0, 0.0);

	FVector2D GetSourceSize() const { return SourceDimension; }

	// The source texture (loaded on demand) and the rectangle in its UV; a texture that does not
	// load gives a null atlas texture and an empty region.
	FSlateAtlasData GetSlateAtlasData() const override;

	AW_REFLECT(SourceTexture, SourceUV, SourceDimension)
};
