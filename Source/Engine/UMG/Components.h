// The engine's stock widgets: panels (canvas, vertical and horizontal box, overlay, switcher) and
// the leaf widgets (text, image, button, border, check box, progress bar).
//
// Desired sizes are deterministic and need no font: a text is (UTF-16 length x font size x 0.5,
// font size) and zero when empty; an image is its brush's image size; a box adds its children
// along its axis and takes the largest across; an overlay, switcher (its active page) and canvas
// take the largest child (the canvas at slot position plus size); content widgets add their padding.
#pragma once

#include "Engine/Framework/SlateApplication.h"
#include "Engine/Text/Text.h"
#include "Engine/UMG/Widget.h"

class UTexture2D;
class UMaterialInstanceDynamic;

AW_ENUM(EHorizontalAlignment, uint8, HAlign_Fill, HAlign_Left, HAlign_Center, HAlign_Right)
AW_ENUM(EVerticalAlignment, uint8, VAlign_Fill, VAlign_Top, VAlign_Center, VAlign_Bottom)
AW_ENUM(ECheckBoxState, uint8, Unchecked, Checked, Undetermined)

struct FSlateFontInfo
{
	int32 Size = 24;
	FName TypefaceFontName;
	AW_REFLECT(Size, TypefaceFontName)
};

struct FSlateBrush
{
	FVector2D ImageSize = FVector2D(32.0, 32.0);
	FLinearColor TintColor = FLinearColor::White;
	// The asset path of the resource (texture, sprite, material), as set.
	FString ResourcePath;
	AW_REFLECT(ImageSize, TintColor, ResourcePath)
	UPROPERTY() TWeakObjectPtr<UObject> ResourceObject;
	void SetResourceObject(UObject* InObject) { ResourceObject = InObject; }
	UObject* GetResourceObject() const { return ResourceObject.Get(); }
};

namespace AwUMG
{
	// The geometry of a child at Offset (in the parent's units) with Size, at the parent's scale.
	FGeometry MakeChildGeometry(const FGeometry& Parent, const FVector2D& Offset, const FVector2D& Size);
	// Places Child in the room [Offset, Offset + Room] of the parent's space, inside Padding: Fill
	// takes the room along that axis, the other alignments the child's desired size (no more than
	// the room) at the start, centre or end.
	void ArrangeInRoom(UWidget* Child, const FGeometry& Parent, FVector2D Offset, FVector2D Room, const FMargin& Padding, EHorizontalAlignment H,
		EVerticalAlignment V);
}

// ---- Panels ---------------------------------------------------------------------------------

struct FAnchors
{
	FVector2D Minimum = FVector2D(0.0, 0.0);
	FVector2D Maximum = FVector2D(0.0, 0.0);
};

class UCanvasPanelSlot : public UPanelSlot
{
	AW_CLASS(UCanvasPanelSlot, UPanelSlot)

public:
	FVector2D Position = FVector2D(0.0, 0.0);
	FVector2D Size = FVector2D(100.0, 30.0);
	FVector2D Alignment = FVector2D(0.0, 0.0);
	bool bAutoSize = false;
	int32 ZOrder = 0;
	AW_REFLECT(Position, Size, Alignment, bAutoSize, ZOrder)
	// The anchors: the fractions of the canvas the slot's corners hold to.
	FAnchors Anchors;
	void SetAnchors(const FAnchors& InAnchors) { if (AwUMG::AssignLayoutValue(Anchors, InAnchors)) { InvalidateLayout(); } }
	const FAnchors& GetAnchors() const { return Anchors; }

	void SetPosition(FVector2D InPosition) { if (AwUMG::AssignLayoutValue(Position, InPosition)) { InvalidateLayout(); } }
	FVector2D GetPosition() const { return Position; }
	void SetSize(FVector2D InSize) { if (AwUMG::AssignLayoutValue(Size, InSize)) { InvalidateLayout(); } }
	FVector2D GetSize() const { return Size; }
	void SetAlignment(FVector2D InAlignment) { if (AwUMG::AssignLayoutValue(Alignment, InAlignment)) { InvalidateLayout(); } }
	void SetAutoSize(bool bInAutoSize) { if (AwUMG::AssignLayoutValue(bAutoSize, bInAutoSize)) { InvalidateLayout(); } }
	bool GetAutoSize() const { return bAutoSize; }
	void SetZOrder(int32 InZOrder) { if (AwUMG::AssignLayoutValue(ZOrder, InZOrder)) { InvalidateLayout(); } }
	int32 GetZOrder() const { return ZOrder; }
};

class UCanvasPanel : public UPanelWidget
{
	AW_CLASS(UCanvasPanel, UPanelWidget)

public:
	UCanvasPanelSlot* AddChildToCanvas(UWidget* Content) { return Cast<UCanvasPanelSlot>(AddChild(Content)); }
	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;

	UClass* GetSlotClass() const override { return UCanvasPanelSlot::StaticClass(); }
};

// The slot of boxes and overlays: padding and alignment.
class UBoxSlotBase : public UPanelSlot
{
	AW_CLASS(UBoxSlotBase, UPanelSlot)

public:
	FMargin Padding;
	EHorizontalAlignment HorizontalAlignment = EHorizontalAlignment::HAlign_Fill;
	EVerticalAlignment VerticalAlignment = EVerticalAlignment::VAlign_Fill;
	AW_REFLECT(Padding, HorizontalAlignment, VerticalAlignment)

	void SetPadding(const FMargin& InPadding) { if (AwUMG::AssignLayoutValue(Padding, InPadding)) { InvalidateLayout(); } }
	void SetHorizontalAlignment(EHorizontalAlignment In) { if (AwUMG::AssignLayoutValue(HorizontalAlignment, In)) { InvalidateLayout(); } }
	void SetVerticalAlignment(EVerticalAlignment In) { if (AwUMG::AssignLayoutValue(VerticalAlignment, In)) { InvalidateLayout(); } }
};

// How much of a box's length a child takes: its desired length (Automatic), or a share of what the
// automatic children leave, by weight (Fill, with Value the weight).
AW_ENUM(ESlateSizeRule, uint8, Automatic, Fill)

struct FSlateChildSize
{
	float Value = 1.f;
	ESlateSizeRule SizeRule = ESlateSizeRule::Automatic;
	AW_REFLECT(Value, SizeRule)

	FSlateChildSize() = default;
	explicit FSlateChildSize(ESlateSizeRule InRule) : SizeRule(InRule) {}
};

// The slot of a vertical or horizontal box: padding, alignment, and its size rule along the box.
class UStackBoxSlot : public UBoxSlotBase
{
	AW_CLASS(UStackBoxSlot, UBoxSlotBase)

public:
	FSlateChildSize Size;
	AW_REFLECT_DERIVED(UBoxSlotBase, Size)

	void SetSize(const FSlateChildSize& InSize) { if (AwUMG::AssignLayoutValue(Size, InSize)) { InvalidateLayout(); } }
	const FSlateChildSize& GetSize() const { return Size; }
};

class UVerticalBoxSlot : public UStackBoxSlot
{
	AW_CLASS(UVerticalBoxSlot, UStackBoxSlot)
};
class UHorizontalBoxSlot : public UStackBoxSlot
{
	AW_CLASS(UHorizontalBoxSlot, UStackBoxSlot)
};
class UOverlaySlot : public UBoxSlotBase
{
	AW_CLASS(UOverlaySlot, UBoxSlotBase)
};
class UWidgetSwitcherSlot : public UBoxSlotBase
{
	AW_CLASS(UWidgetSwitcherSlot, UBoxSlotBase)
};
class UContentSlot : public UBoxSlotBase
{
	AW_CLASS(UContentSlot, UBoxSlotBase)
};
// A button's content sits in its middle at its own size unless its slot says otherwise.
class UButtonSlot : public UBoxSlotBase
{
	AW_CLASS(UButtonSlot, UBoxSlotBase)

public:
	UButtonSlot()
	{
		HorizontalAlignment = EHorizontalAlignment::HAlign_Center;
		VerticalAlignment = EVerticalAlignment::VAlign_Center;
	}
};

class UVerticalBox : public UPanelWidget
{
	AW_CLASS(UVerticalBox, UPanelWidget)

public:
	UVerticalBoxSlot* AddChildToVerticalBox(UWidget* Content) { return Cast<UVerticalBoxSlot>(AddChild(Content)); }
	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;

	UClass* GetSlotClass() const override { return UVerticalBoxSlot::StaticClass(); }
};

class UHorizontalBox : public UPanelWidget
{
	AW_CLASS(UHorizontalBox, UPanelWidget)

public:
	UHorizontalBoxSlot* AddChildToHorizontalBox(UWidget* Content) { return Cast<UHorizontalBoxSlot>(AddChild(Content)); }
	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;

	UClass* GetSlotClass() const override { return UHorizontalBoxSlot::StaticClass(); }
};

class UOverlay : public UPanelWidget
{
	AW_CLASS(UOverlay, UPanelWidget)

public:
	UOverlaySlot* AddChildToOverlay(UWidget* Content) { return Cast<UOverlaySlot>(AddChild(Content)); }
	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;

	UClass* GetSlotClass() const override { return UOverlaySlot::StaticClass(); }
};

// Shows one child (the active page); the others are laid out but neither shown nor ticked.
class UWidgetSwitcher : public UPanelWidget
{
	AW_CLASS(UWidgetSwitcher, UPanelWidget)

public:
	int32 ActiveWidgetIndex = 0;
	AW_REFLECT_DERIVED(UWidget, ActiveWidgetIndex)

	// Clamped to the pages there are.
	void SetActiveWidgetIndex(int32 Index);
	int32 GetActiveWidgetIndex() const;
	void SetActiveWidget(UWidget* Widget);
	UWidget* GetActiveWidget() const { return GetChildAt(GetActiveWidgetIndex()); }
	int32 GetNumWidgets() const { return GetChildrenCount(); }
	UWidget* GetWidgetAtIndex(int32 Index) const { return GetChildAt(Index); }

	// Only the active page is walked (ticked, laid out, dumped as shown).
	int32 GetNumTreeChildren() const override { return GetChildrenCount() > 0 ? 1 : 0; }
	UWidget* GetTreeChild(int32 Index) const override { return GetActiveWidget(); }
	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;
	FString DescribeForDump() const override;

	UClass* GetSlotClass() const override { return UWidgetSwitcherSlot::StaticClass(); }
};

// ---- Leaf and content widgets ---------------------------------------------------------------

class UTextBlock : public UWidget
{
	AW_CLASS(UTextBlock, UWidget)

public:
	FText Text;
	FLinearColor ColorAndOpacity = FLinearColor::White;
	FSlateFontInfo Font;
	// Wraps at its box's width when the line does not fit (at word boundaries, numbers held
	// together); off: one line, whatever its box.
	bool AutoWrapText = true;
	AW_REFLECT_DERIVED(UWidget, Text, ColorAndOpacity, Font, AutoWrapText)

	virtual void SetText(FText InText)
	{
		if (!Text.IdenticalTo(InText) && !Text.EqualTo(InText))
		{
			InvalidateLayout();
			MeasureContentAnew();
		}
		Text = MoveTemp(InText);
	}
	void SetAutoWrapText(bool bInAutoWrapText) { if (AwUMG::AssignLayoutValue(AutoWrapText, bInAutoWrapText)) { InvalidateLayout(); } }
	// The width the text wraps at when drawn: its box's as the last layout gave it (none before
	// the first, or when it does not wrap). It is measured at GetMeasureWidth.
	double GetWrapWidth() const;
	FText GetText() const { return Text; }
	void SetColorAndOpacity(FLinearColor InColor) { ColorAndOpacity = InColor; }
	void SetFont(const FSlateFontInfo& InFont) { if (AwUMG::AssignLayoutValue(Font, InFont)) { InvalidateLayout(); MeasureContentAnew(); } }
	const FSlateFontInfo& GetFont() const { return Font; }

	FLinearColor GetTweenColor() const override { return ColorAndOpacity; }
	void SetTweenColor(const FLinearColor& Color) override { ColorAndOpacity = Color; }
	// Its extent in the fonts that paint it (see ITextMeasure).
	FVector2D ComputeDesiredSize() const override;
	bool DesiredSizeDependsOnGeometry() const override { return AutoWrapText; }
	FString DescribeForDump() const override;
};

// What a pointer handler answers: handled (the event stops at this widget) or not (it goes on to
// what lies below).
struct FEventReply
{
	bool NativeReply = false;

	static FEventReply Handled() { return FEventReply{true}; }
	static FEventReply Unhandled() { return FEventReply{false}; }
	bool IsEventHandled() const { return NativeReply; }
};

DECLARE_DELEGATE_RetVal_TwoParams(FEventReply, FOnPointerEvent, FGeometry, const FPointerEvent&);

class UImage : public UWidget
{
	AW_CLASS(UImage, UWidget)

public:
	FSlateBrush Brush;
	FLinearColor ColorAndOpacity = FLinearColor::White;
	AW_REFLECT_DERIVED(UWidget, Brush, ColorAndOpacity)

	void SetBrush(const FSlateBrush& InBrush)
	{
		const FVector2D Old = Brush.ImageSize;
		Brush = InBrush;
		if (Brush.ImageSize != Old)
		{
			InvalidateLayout();
		}
	}
	// A mouse button pressed on the image: its handler's reply; unhandled without a handler or
	// when the image takes no input (disabled, or under a hidden or hit-test-invisible ancestor).
	FOnPointerEvent OnMouseButtonDownEvent;
	FEventReply MouseButtonDown(const FPointerEvent& Event = FPointerEvent());

	void SetBrushResourceObject(UObject* Resource) { Brush.SetResourceObject(Resource); }
	// The texture as the brush's resource; bMatchSize takes the texture's size as the image size.
	void SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize = false);
	// An atlas region (a sprite) as the brush's resource; bMatchSize takes the region's size in
	// pixels of its atlas texture as the image size.
	void SetBrushFromAtlasInterface(UObject* AtlasRegion, bool bMatchSize = false);
	void SetBrushSize(FVector2D Size) { if (AwUMG::AssignLayoutValue(Brush.ImageSize, Size)) { InvalidateLayout(); } }
	// The brush's dynamic material: the one it holds, else a new instance over the brush's material
	// (resolved from its path when needed), which becomes the brush's resource. Null when the brush
	// holds no material.
	UMaterialInstanceDynamic* GetDynamicMaterial();
	void SetDesiredSizeOverride(FVector2D Size) { if (AwUMG::AssignLayoutValue(Brush.ImageSize, Size)) { InvalidateLayout(); } }
	void SetColorAndOpacity(FLinearColor InColor) { ColorAndOpacity = InColor; }
	void SetOpacity(float Opacity) { ColorAndOpacity.A = Opacity; }

	FLinearColor GetTweenColor() const override { return ColorAndOpacity; }
	void SetTweenColor(const FLinearColor& Color) override { ColorAndOpacity = Color; }
	FVector2D ComputeDesiredSize() const override { return Brush.ImageSize; }

};

// The look of a progress bar: the brushes behind, of and over its fill.
struct FProgressBarStyle
{
	FSlateBrush BackgroundImage;
	FSlateBrush FillImage;
	FSlateBrush MarqueeImage;
	AW_REFLECT(BackgroundImage, FillImage, MarqueeImage)
};

class UProgressBar : public UWidget
{
	AW_CLASS(UProgressBar, UWidget)

public:
	float Percent = 0.f;
	FLinearColor FillColorAndOpacity = FLinearColor::White;
	FProgressBarStyle WidgetStyle;
	AW_REFLECT_DERIVED(UWidget, Percent, FillColorAndOpacity, WidgetStyle)

	const FProgressBarStyle& GetWidgetStyle() const { return WidgetStyle; }
	void SetWidgetStyle(const FProgressBarStyle& InStyle) { WidgetStyle = InStyle; }

	void SetPercent(float InPercent) { Percent = InPercent; }
	float GetPercent() const { return Percent; }
	void SetFillColorAndOpacity(FLinearColor InColor) { FillColorAndOpacity = InColor; }
	FString DescribeForDump() const override;
};

// Content widgets lay out their one child inside their padding.
class UContentPanelBase : public UContentWidget
{
	AW_CLASS(UContentPanelBase, UContentWidget)

public:
	FMargin Padding;
	AW_REFLECT_DERIVED(UWidget, Padding)

	void SetPadding(const FMargin& InPadding) { if (AwUMG::AssignLayoutValue(Padding, InPadding)) { InvalidateLayout(); } }
	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;

	UClass* GetSlotClass() const override { return UContentSlot::StaticClass(); }
};

class UBorder : public UContentPanelBase
{
	AW_CLASS(UBorder, UContentPanelBase)

public:
	FLinearColor BrushColor = FLinearColor::White;
	FLinearColor ContentColorAndOpacity = FLinearColor::White;
	AW_REFLECT_DERIVED(UContentPanelBase, BrushColor, ContentColorAndOpacity)

	void SetBrushColor(FLinearColor InColor) { BrushColor = InColor; }
	void SetContentColorAndOpacity(FLinearColor InColor) { ContentColorAndOpacity = InColor; }
	FLinearColor GetTweenColor() const override { return BrushColor; }
	void SetTweenColor(const FLinearColor& Color) override { BrushColor = Color; }
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonClickedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonPressedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonReleasedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonHoverEvent);

// A button. Input comes by widget: Press, then Release over the button or elsewhere. A release
// raises OnReleased, then OnClicked when it happened over the button. A pressed button that stops
// taking input (hidden, disabled, removed, its tree left the viewport) gets OnReleased without a
// click, at once or at the next UI pass at the latest.
class UButton : public UContentPanelBase
{
	AW_CLASS(UButton, UContentPanelBase)

public:
	FLinearColor BackgroundColor = FLinearColor::White;
	AW_REFLECT_DERIVED(UContentPanelBase, BackgroundColor)

	FOnButtonClickedEvent OnClicked;
	FOnButtonPressedEvent OnPressed;
	FOnButtonReleasedEvent OnReleased;
	FOnButtonHoverEvent OnHovered;
	FOnButtonHoverEvent OnUnhovered;

	UClass* GetSlotClass() const override { return UButtonSlot::StaticClass(); }
	void SetBackgroundColor(FLinearColor InColor) { BackgroundColor = InColor; }
	bool IsPressed() const { return bPressed; }
	bool IsHovered() const { return bHovered; }

	// Input by widget. Press and Click do nothing (false) for a button that takes no input now.
	bool Press();
	// Ends a press: OnReleased, then OnClicked when bOverButton. False when it was not pressed.
	bool Release(bool bOverButton = true);
	// Press and release over the button.
	bool Click();
	void Hover();
	void Unhover();
	// Ends the press without a click when the button no longer takes input; true when it did.
	bool ReleaseIfCaptureLost();

	void SetVisibility(ESlateVisibility InVisibility) override;
	void SetIsEnabled(bool bInIsEnabled) override;
	void RemoveFromParent() override;
	FLinearColor GetTweenColor() const override { return BackgroundColor; }
	void SetTweenColor(const FLinearColor& Color) override { BackgroundColor = Color; }
	FString DescribeForDump() const override;

private:
	bool bPressed = false;
	bool bHovered = false;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnCheckBoxComponentStateChanged, bool, bIsChecked);

// A check box: SetIsChecked and SetCheckedState raise nothing; a user Toggle raises
// OnCheckStateChanged.
class UCheckBox : public UContentPanelBase
{
	AW_CLASS(UCheckBox, UContentPanelBase)

public:
	ECheckBoxState CheckedState = ECheckBoxState::Unchecked;
	AW_REFLECT_DERIVED(UContentPanelBase, CheckedState)

	FOnCheckBoxComponentStateChanged OnCheckStateChanged;

	bool IsChecked() const { return CheckedState == ECheckBoxState::Checked; }
	ECheckBoxState GetCheckedState() const { return CheckedState; }
	void SetIsChecked(bool bChecked) { CheckedState = bChecked ? ECheckBoxState::Checked : ECheckBoxState::Unchecked; }
	void SetCheckedState(ECheckBoxState InState) { CheckedState = InState; }
	// A user's tap: flips the state and raises OnCheckStateChanged; false when it takes no input.
	bool Toggle();
	FString DescribeForDump() const override;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnFloatValueChangedEvent, float, Value);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnMouseCaptureBeginEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnMouseCaptureEndEvent);

// A slider from MinValue to MaxValue. Input by widget: BeginCapture (the finger takes the handle),
// Drag to a value, EndCapture (the finger lets go). SetValue and Drag raise OnValueChanged when the
// value changes; values are clamped to the range.
class USlider : public UWidget
{
	AW_CLASS(USlider, UWidget)

public:
	float Value = 0.f;
	float MinValue = 0.f;
	float MaxValue = 1.f;
	AW_REFLECT_DERIVED(UWidget, Value, MinValue, MaxValue)

	FOnFloatValueChangedEvent OnValueChanged;
	FOnMouseCaptureBeginEvent OnMouseCaptureBegin;
	FOnMouseCaptureEndEvent OnMouseCaptureEnd;

	float GetValue() const { return Value; }
	void SetValue(float InValue);
	bool IsCaptured() const { return bCaptured; }

	// Input by widget; false when it takes no input now (BeginCapture) or holds no capture.
	bool BeginCapture();
	bool Drag(float InValue);
	bool EndCapture();
	FString DescribeForDump() const override;

private:
	bool bCaptured = false;
};
