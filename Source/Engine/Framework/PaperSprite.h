// A 2D sprite: a rectangle of a source texture, drawn by widgets and sprite components. Headless,
// a sprite is an object asset (see SoftObjectPtr.h) that names its texture and where the rectangle
// lies in it, in pixels. Headless textures hold no pixels, so a sprite may tell how it looks when
// painted: a rounded tile of FillColor with a short Label on it (an alpha of 0 leaves the colour
// to the painter); Roundness is its corners' radius against its shorter side (0.5: a disc).
//     { "Class": "PaperSprite", "SourceTexture": "/Game/Tavik/UI/Icon/Weapon/TX_Atlas.TX_Atlas",
//       "SourceUV": {"X": 128, "Y": 0}, "SourceDimension": {"X": 128, "Y": 128},
//       "FillColor": {"R": 0.6, "G": 0.2, "B": 0.2, "A": 1}, "Label": "W2" }
// A label that is a word names its string table entry (LabelTable, LabelKey): it shows in the
// current culture, and Label only where the entry is not there.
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
	FLinearColor FillColor = FLinearColor(0.f, 0.f, 0.f, 0.f);
	FString Label;
	FString LabelTable;
	FString LabelKey;
	float Roundness = 0.18f;

	// The label as it shows now.
	FString GetShownLabel() const;

	FVector2D GetSourceSize() const { return SourceDimension; }

	// The source texture (loaded on demand) and the rectangle in its UV; a texture that does not
	// load gives a null atlas texture and an empty region.
	FSlateAtlasData GetSlateAtlasData() const override;

	AW_REFLECT(SourceTexture, SourceUV, SourceDimension, FillColor, Label, LabelTable, LabelKey, Roundness)
};
