// UTextRenderComponent: text drawn in the world (damage numbers over a character). Headless it
// keeps what would be drawn: the text, its 8-bit colour, world size, alignment and the material of
// slot 0 (UPrimitiveComponent::SetMaterial).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Physics/PrimitiveComponent.h"
#include "Engine/Text/Text.h"

enum class EHorizTextAligment : uint8
{
	EHTA_Left,
	EHTA_Center,
	EHTA_Right,
};

enum class EVerticalTextAligment : uint8
{
	EVRTA_TextTop,
	EVRTA_TextCenter,
	EVRTA_TextBottom,
	EVRTA_QuadTop,
};

class UTextRenderComponent : public UPrimitiveComponent
{
	AW_CLASS(UTextRenderComponent, UPrimitiveComponent)

public:
	void SetText(const FText& Value) { Text = Value; }
	const FText& GetText() const { return Text; }
	void SetTextRenderColor(FColor Value) { TextRenderColor = Value; }
	FColor GetTextRenderColor() const { return TextRenderColor; }
	void SetWorldSize(float Value) { WorldSize = Value; }
	float GetWorldSize() const { return WorldSize; }
	void SetHorizontalAlignment(EHorizTextAligment Value) { HorizontalAlignment = Value; }
	void SetVerticalAlignment(EVerticalTextAligment Value) { VerticalAlignment = Value; }
	EHorizTextAligment GetHorizontalAlignment() const { return HorizontalAlignment; }
	EVerticalTextAligment GetVerticalAlignment() const { return VerticalAlignment; }

private:
	FText Text;
	FColor TextRenderColor = FColor::White;
	float WorldSize = 26.0f;
	EHorizTextAligment HorizontalAlignment = EHorizTextAligment::EHTA_Left;
	EVerticalTextAligment VerticalAlignment = EVerticalTextAligment::EVRTA_TextBottom;
};
