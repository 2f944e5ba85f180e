// A region of an atlas texture that an image brush can draw: a sprite, for one. The region is in
// UV (0 to 1) of the atlas texture.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UTexture2D;

struct FSlateAtlasData
{
	UTexture2D* AtlasTexture = nullptr;
	FVector2D StartUV = FVector2D(0.0, 0.0);
	FVector2D SizeUV = FVector2D(0.0, 0.0);
};

class ISlateTextureAtlasInterface
{
public:
	virtual ~ISlateTextureAtlasInterface() = default;
	// The atlas texture (null when it does not load) and the region in it.
	virtual FSlateAtlasData GetSlateAtlasData() const = 0;
};
