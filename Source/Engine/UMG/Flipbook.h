// The flipbook widget: plays a UPaperFlipbook frame by frame in the UI, the way an image shows one
// brush. UFlipbook is what a layout places ("Type": "Flipbook"); SFlipbook is the drawn widget
// behind it, made when the widget enters a shown tree and dropped when it leaves.
//
// Timing: each (re)start builds a curve sequence of one linear curve lasting the flipbook's frames
// over its rate (1 s without a flipbook, or when the rate gives no finite length), played on the
// simulated clock, looping or not. The frame shown is the flipbook's sprite at the curve's
// progress times the flipbook's total duration. The desired size is frame 0's sprite size; each
// frame is drawn at its own size from the widget's origin, tinted, with the disabled effect when
// the widget or a parent is disabled.
//
// Layouts name the flipbook asset by path in "AnimationAsset"; it is loaded when the widget is
// first shown, unless the game set Animation before.
#pragma once

#include "Engine/Framework/PaperFlipbook.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/CurveSequence.h"

class SFlipbook
{
public:
	struct FArguments
	{
		UPaperFlipbook* Animation = nullptr;
		FLinearColor ColorAndOpacity = FLinearColor::White;
		FOnPointerEvent OnMouseButtonDown;
	};

	void Construct(const FArguments& Args);

	void SetAnimation(UPaperFlipbook* InFlipbook);
	void SetLooping(bool bInLoop);
	void Play();
	void Pause();
	bool IsPlaying() const { return Sequence.IsPlaying(); }
	bool IsLooping() const { return Sequence.IsLooping(); }
	float GetDuration() const;
	UPaperFlipbook* GetFlipbook() const { return Flipbook.Get(); }
	void SetColorAndOpacity(const FLinearColor& InColor) { ColorAndOpacity = InColor; }
	const FLinearColor& GetColorAndOpacity() const { return ColorAndOpacity; }
	void SetOnMouseButtonDown(const FOnPointerEvent& InHandler) { OnMouseButtonDown = InHandler; }
	FEventReply HandleMouseButtonDown(const FGeometry& Geometry, const FPointerEvent& Event) const;

	// Frame 0's sprite size; (0, 0) without a flipbook or a sprite with its texture.
	FVector2D ComputeDesiredSize() const;
	// The sprite shown now (null without a flipbook) and the size it is drawn at.
	UPaperSprite* GetCurrentSprite() const;
	FVector2D GetCurrentSpriteSize() const;
	const FCurveSequence& GetSequence() const { return Sequence; }
	const FCurveHandle& GetCurve() const { return Curve; }

	// A sprite's size in the UI: its atlas region in pixels (per unit: 1); (0, 0) without a texture.
	static FVector2D SpriteSize(const UPaperSprite* Sprite);

private:
	void ConstructAnimation();

	FCurveSequence Sequence;
	FCurveHandle Curve;
	// Not kept alive by this widget: UFlipbook's Animation keeps it.
	TWeakObjectPtr<UPaperFlipbook> Flipbook;
	bool bLoop = true;
	FLinearColor ColorAndOpacity = FLinearColor::White;
	FOnPointerEvent OnMouseButtonDown;
};

class UFlipbook : public UWidget
{
	AW_CLASS(UFlipbook, UWidget)

public:
	UPROPERTY() TObjectPtr<UPaperFlipbook> Animation;
	bool Loop = true;
	FLinearColor ColorAndOpacity = FLinearColor::White;
	// The designer's flipbook asset by path (loaded on first show when Animation is not set).
	TSoftObjectPtr<UPaperFlipbook> AnimationAsset;
	AW_REFLECT_DERIVED(UWidget, Loop, ColorAndOpacity, AnimationAsset)
	FOnPointerEvent OnMouseButtonDownEvent;

	void Play();
	void Pause();
	void SetAnimation(UPaperFlipbook* InAnimation);
	void SetLooping(bool InLoop);
	void SetColorAndOpacity(FLinearColor InColor);
	float GetDuration() const;
	UPaperFlipbook* GetSourceFlipbook() const;
	bool IsLooping() const;
	bool IsPlaying() const;

	// The drawn widget: made by RebuildWidget and set up by SynchronizeProperties when the widget
	// enters a shown tree, reset by ReleaseSlateResources when it leaves.
	SFlipbook* GetSlateFlipbook() const { return MyFlipbook.get(); }
	void RebuildWidget();
	void SynchronizeProperties();
	void ReleaseSlateResources();
	// A press on the widget: the designer's handler's reply; unhandled without one, without the
	// drawn widget, or when the widget takes no input.
	FEventReply MouseButtonDown(const FPointerEvent& Event = FPointerEvent());

	FVector2D ComputeDesiredSize() const override;
	FLinearColor GetTweenColor() const override { return ColorAndOpacity; }
	void SetTweenColor(const FLinearColor& Color) override { SetColorAndOpacity(Color); }
	FString DescribeForDump() const override;
	void OnTreeShown() override;
	void OnTreeHidden() override;

private:
	FEventReply HandleMouseButtonDown(FGeometry Geometry, const FPointerEvent& Event);

	TSharedPtr<SFlipbook> MyFlipbook;
	bool bAssetLoaded = false;
};
