// UWidget, UPanelWidget and their slots: the headless widget tree.
//
// Nothing is drawn. A widget keeps what the game sets on it (visibility, enabled, render transform
// and opacity) and what the UI pass works out for it (desired size, cached geometry; both zero until
// the first layout pass, then kept until a change marks the widget: see InvalidateLayout). Parents
// are panels (through a slot) or, for the root of a user widget's tree, that user widget.
//
// Input goes by widget, not by coordinates: a widget takes input when it and every ancestor are
// enabled, its own visibility is Visible, no ancestor is Collapsed, Hidden or HitTestInvisible
// (SelfHitTestInvisible passes to children) and its tree is in the viewport.
#pragma once

#include "Engine/Core/CoreMinimal.h"

#include <cmath>

#include "Engine/Object/Delegate.h"
#include "Engine/Object/Object.h"

class APlayerController;
class UPanelWidget;
class UPanelSlot;
class UUserWidget;

AW_ENUM(ESlateVisibility, uint8,
	Visible,
	Collapsed,
	Hidden,
	HitTestInvisible,
	SelfHitTestInvisible)

DECLARE_LOG_CATEGORY_EXTERN(LogUMG, Log, All);

namespace AwUMG
{
	// Sets a value that layout reads: true when it changed (a type without == counts as changed).
	template <typename T, typename V>
	bool AssignLayoutValue(T& Field, V&& Value)
	{
		if constexpr (requires { bool(Field == Value); })
		{
			if (Field == Value)
			{
				return false;
			}
		}
		Field = std::forward<V>(Value);
		return true;
	}
}

// Space around a widget in its slot.
struct FMargin
{
	float Left = 0.f;
	float Top = 0.f;
	float Right = 0.f;
	float Bottom = 0.f;
	AW_REFLECT(Left, Top, Right, Bottom)

	FMargin() = default;
	explicit FMargin(float Uniform) : Left(Uniform), Top(Uniform), Right(Uniform), Bottom(Uniform) {}
	FMargin(float InLeft, float InTop, float InRight, float InBottom) : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom) {}
	FVector2D GetDesiredSize() const { return FVector2D(Left + Right, Top + Bottom); }
};

// Where a widget lies after a layout pass: its size in its own space, its top-left corner in
// viewport pixels, and the scale from its space to the viewport's.
struct FGeometry
{
	FVector2D LocalSize = FVector2D(0.0, 0.0);
	FVector2D AbsolutePosition = FVector2D(0.0, 0.0);
	float Scale = 1.f;
	// Whether a layout pass (or SetCachedGeometry) has placed the widget; a never-placed widget's
	// geometry is the empty one at the origin.
	bool bHasRenderTransform = false;

	const FVector2D& GetLocalSize() const { return LocalSize; }
	bool HasRenderTransform() const { return bHasRenderTransform; }
	FVector2D GetAbsoluteSize() const { return FVector2D(LocalSize.X * Scale, LocalSize.Y * Scale); }
	FVector2D GetAbsolutePosition() const { return AbsolutePosition; }
	FVector2D AbsoluteToLocal(const FVector2D& Absolute) const
	{
		return Scale != 0.f ? FVector2D((Absolute.X - AbsolutePosition.X) / Scale, (Absolute.Y - AbsolutePosition.Y) / Scale) : FVector2D(0.0, 0.0);
	}
	FVector2D LocalToAbsolute(const FVector2D& Local) const
	{
		return FVector2D(AbsolutePosition.X + Local.X * Scale, AbsolutePosition.Y + Local.Y * Scale);
	}
};

// The render transform: drawn moved, scaled and turned, without changing the layout.
struct FWidgetTransform
{
	FVector2D Translation = FVector2D(0.0, 0.0);
	FVector2D Scale = FVector2D(1.0, 1.0);
	FVector2D Shear = FVector2D(0.0, 0.0);
	float Angle = 0.f;
	AW_REFLECT(Translation, Scale, Shear, Angle)

	bool IsIdentity() const
	{
		return Translation.X == 0.0 && Translation.Y == 0.0 && Scale.X == 1.0 && Scale.Y == 1.0 && Shear.X == 0.0 && Shear.Y == 0.0 && Angle == 0.f;
	}
};

// A screen-check finding that a layout accepts on a widget (and on what lies inside it), with why:
// "CheckWaivers": [{"Kind": "clipped", "Reason": "..."}] (the kinds are ui.check's).
struct FWidgetCheckWaiver
{
	FString Kind;
	FString Reason;
	AW_REFLECT(Kind, Reason)
};

class UWidget : public UObject
{
	AW_CLASS(UWidget, UObject)

public:
	UPROPERTY() TObjectPtr<UPanelSlot> Slot;
	ESlateVisibility Visibility = ESlateVisibility::Visible;
	bool bIsEnabled = true;
	FWidgetTransform RenderTransform;
	// The point of the widget's box (0 to 1 on each axis) that its render transform scales and
	// turns about: the centre unless set (0, 0.5 makes a bar scaled in X grow from its left end).
	FVector2D RenderTransformPivot = FVector2D(0.5, 0.5);
	float RenderOpacity = 1.f;
	// Screen-check findings accepted here by design.
	TArray<FWidgetCheckWaiver> CheckWaivers;
	// The designer's fields that a layout may set on any widget.
	AW_REFLECT(Visibility, bIsEnabled, RenderTransform, RenderTransformPivot, RenderOpacity, CheckWaivers)

	virtual void SetVisibility(ESlateVisibility InVisibility);
	ESlateVisibility GetVisibility() const { return Visibility; }
	// Not Collapsed or Hidden (it may still take no input).
	bool IsVisible() const { return Visibility != ESlateVisibility::Collapsed && Visibility != ESlateVisibility::Hidden; }
	virtual void SetIsEnabled(bool bInIsEnabled);
	bool GetIsEnabled() const { return bIsEnabled; }

	void SetRenderTransform(const FWidgetTransform& InTransform) { RenderTransform = InTransform; }
	void SetRenderTranslation(FVector2D Translation) { RenderTransform.Translation = Translation; }
	void SetRenderScale(FVector2D Scale) { RenderTransform.Scale = Scale; }
	void SetRenderShear(FVector2D Shear) { RenderTransform.Shear = Shear; }
	void SetRenderTransformAngle(float Angle) { RenderTransform.Angle = Angle; }
	void SetRenderTransformPivot(FVector2D Pivot) { RenderTransformPivot = Pivot; }
	FVector2D GetRenderTransformPivot() const { return RenderTransformPivot; }
	float GetRenderTransformAngle() const { return RenderTransform.Angle; }
	void SetRenderOpacity(float InOpacity) { RenderOpacity = InOpacity; }
	float GetRenderOpacity() const { return RenderOpacity; }

	// The colour a tween drives: the widget's own tint (white for widgets without one).
	virtual FLinearColor GetTweenColor() const { return FLinearColor::White; }
	virtual void SetTweenColor(const FLinearColor& Color) {}

	// Leaves the panel it is in, or the viewport. Overridable: a widget may refuse.
	virtual void RemoveFromParent();

	UPanelWidget* GetParent() const;
	// The panel, or for the root of a user widget's tree that user widget.
	UWidget* GetLogicalParent() const { return LogicalParent.Get(); }
	// The nearest user widget whose tree holds this widget (itself excluded).
	UUserWidget* GetOwningUserWidget() const;
	// The top of the chain of logical parents.
	UWidget* GetRootWidgetOfTree() const;
	// In the viewport, through its chain of parents.
	bool IsInViewportTree() const;
	// Shown with every ancestor (none Collapsed or Hidden) and in the viewport.
	bool IsShownInViewport() const;
	// Takes input now (see the header).
	bool CanTakeInput() const;
	bool HasUserFocus(APlayerController*) const { return false; }

	// Zero until the first layout pass.
	const FGeometry& GetCachedGeometry() const { return CachedGeometry; }
	const FGeometry& GetPaintSpaceGeometry() const { return CachedGeometry; }
	FVector2D GetDesiredSize() const { return DesiredSize; }
	// For tests and the geometry-dependent widgets: the next layout pass replaces it.
	void SetCachedGeometry(const FGeometry& InGeometry)
	{
		CachedGeometry = InGeometry;
		CachedGeometry.bHasRenderTransform = true;
		InvalidateLayout();
	}

	// Layout is kept until something changes it: a change of what a widget's desired size or its
	// children's places come from (text, font, brush size, visibility, slot, children) marks the
	// widget and every widget above it, and the next layout pass measures and arranges only the
	// marked widgets (and the children whose geometry that moves). Every setter of such a value
	// calls this; code that writes one of the layout fields directly calls it too.
	void InvalidateLayout();
	bool NeedsMeasure() const { return bNeedsMeasure; }
	bool NeedsArrange() const { return bNeedsArrange; }
	// Whether ComputeDesiredSize reads the widget's own last geometry (a wrapping text measures at
	// its last width): such a widget is measured again in the pass after its geometry changes.
	virtual bool DesiredSizeDependsOnGeometry() const { return false; }
	// The width such a widget is measured at: the width its last arrangement gave it, none (its
	// own extent) before the first. Measured at none and arranged at another width, it is
	// measured again at that width in the next pass.
	double GetMeasureWidth() const { return MeasureWidth; }
	// What it shows changed: when its box followed it (the last arrangement gave it just the width
	// it asked for), it is measured at none again, as a fresh layout measures it, so that a longer
	// text in a size-to-content slot takes the width it needs instead of wrapping at the old
	// text's. A box its slot sets keeps its width.
	void MeasureContentAnew()
	{
		if (std::abs(CachedGeometry.GetLocalSize().X - DesiredSize.X) < 0.5)
		{
			MeasureWidth = 0.0;
		}
	}

	APlayerController* GetOwningPlayer() const;
	UWorld* GetWorld() const override;

	// Children for walks: the panel's contents, or the user widget's root.
	virtual int32 GetNumTreeChildren() const { return 0; }
	virtual UWidget* GetTreeChild(int32 Index) const { return nullptr; }

	// The layout pass: works out DesiredSize from the children's (already computed).
	virtual FVector2D ComputeDesiredSize() const { return FVector2D(0.0, 0.0); }
	// Places the children inside this widget's geometry.
	virtual void ArrangeChildren(const FGeometry& MyGeometry) {}
	// One line of the dump: the widget's own values beyond the common ones ("\"Hello\"", "50%").
	virtual FString DescribeForDump() const { return FString(); }

	// Called by the layer when the tree this widget is in enters or leaves the viewport, or the
	// widget enters or leaves a shown tree.
	virtual void OnTreeShown() {}
	virtual void OnTreeHidden() {}

	// Layer internals.
	void SetLogicalParent(UWidget* InParent) { LogicalParent = InParent; }
	void SetLayoutResult(const FVector2D& InDesired) { DesiredSize = InDesired; }
	void SetGeometryResult(const FGeometry& InGeometry)
	{
		if (InGeometry.LocalSize != CachedGeometry.LocalSize || InGeometry.AbsolutePosition != CachedGeometry.AbsolutePosition ||
			InGeometry.Scale != CachedGeometry.Scale)
		{
			CachedGeometry = InGeometry;
			bGeometryChanged = true;
		}
		CachedGeometry.bHasRenderTransform = true;
	}
	// The layout pass's own marks: cleared as it measures and arranges the widget; whether its
	// geometry moved since the pass last arranged what lies inside it.
	void ClearMeasureMark() { bNeedsMeasure = false; }
	void ClearArrangeMarks()
	{
		bNeedsArrange = false;
		bGeometryChanged = false;
	}
	void SetMeasureWidth(double Width) { MeasureWidth = Width; }
	bool HasGeometryChanged() const { return bGeometryChanged; }
	// Everything a layout pass writes on the widget, to run a second pass from the same start.
	struct FLayoutState
	{
		FVector2D Desired = FVector2D(0.0, 0.0);
		FGeometry Geometry;
		bool bNeedsMeasure = false;
		bool bNeedsArrange = false;
		bool bGeometryChanged = false;
		double MeasureWidth = 0.0;
	};
	FLayoutState GetLayoutState() const { return {DesiredSize, CachedGeometry, bNeedsMeasure, bNeedsArrange, bGeometryChanged, MeasureWidth}; }
	void RestoreLayoutState(const FLayoutState& State)
	{
		DesiredSize = State.Desired;
		CachedGeometry = State.Geometry;
		bNeedsMeasure = State.bNeedsMeasure;
		bNeedsArrange = State.bNeedsArrange;
		bGeometryChanged = State.bGeometryChanged;
		MeasureWidth = State.MeasureWidth;
	}

protected:
	TWeakObjectPtr<UWidget> LogicalParent;
	FVector2D DesiredSize = FVector2D(0.0, 0.0);
	FGeometry CachedGeometry;

private:
	// A new widget has never been laid out.
	bool bNeedsMeasure = true;
	bool bNeedsArrange = true;
	bool bGeometryChanged = false;
	double MeasureWidth = 0.0;
};

class UPanelSlot : public UObject
{
	AW_CLASS(UPanelSlot, UObject)

public:
	UPROPERTY() TObjectPtr<UPanelWidget> Parent;
	UPROPERTY() TObjectPtr<UWidget> Content;

	// A slot value changed: the panel places its content anew in the next layout pass.
	void InvalidateLayout();
};

class UPanelWidget : public UWidget
{
	AW_CLASS(UPanelWidget, UWidget)

public:
	// Puts Content last in the panel (taking it out of any other parent first); its slot, or null
	// when the panel holds no more or Content is null or an ancestor of the panel.
	UPanelSlot* AddChild(UWidget* Content);
	bool RemoveChild(UWidget* Content);
	bool RemoveChildAt(int32 Index);
	void ClearChildren();
	int32 GetChildrenCount() const { return Slots.Num(); }
	// Inline: the layout pass and every walk of the tree visit children through it.
	UWidget* GetChildAt(int32 Index) const
	{
		if (Index < 0 || Index >= Slots.Num())
		{
			return nullptr;
		}
		const UPanelSlot* S = Slots.GetData()[Index].Get();
		return S ? S->Content.Get() : nullptr;
	}
	TArray<UWidget*> GetAllChildren() const;
	int32 GetChildIndex(const UWidget* Content) const;
	bool HasChild(const UWidget* Content) const { return GetChildIndex(Content) != INDEX_NONE; }
	const TArray<TObjectPtr<UPanelSlot>>& GetSlots() const { return Slots; }

	int32 GetNumTreeChildren() const override { return Slots.Num(); }
	UWidget* GetTreeChild(int32 Index) const override { return GetChildAt(Index); }

	// The class of the slots this panel makes, and whether it holds more than one child.
	virtual UClass* GetSlotClass() const { return UPanelSlot::StaticClass(); }
	virtual bool CanHaveMultipleChildren() const { return true; }

protected:
	virtual void OnSlotAdded(UPanelSlot* InSlot) {}
	virtual void OnSlotRemoved(UPanelSlot* InSlot) {}

	TArray<TObjectPtr<UPanelSlot>> Slots;
};

// A panel of one child (buttons, borders, check boxes).
class UContentWidget : public UPanelWidget
{
	AW_CLASS(UContentWidget, UPanelWidget)

public:
	UPanelSlot* SetContent(UWidget* Content);
	UWidget* GetContent() const { return GetChildAt(0); }
	UPanelSlot* GetContentSlot() const { return Slots.Num() > 0 ? Slots[0].Get() : nullptr; }

	bool CanHaveMultipleChildren() const override { return false; }
};

namespace AwUMG
{
	// Runs NativeConstruct (children first) on every user widget of the subtree, or NativeDestruct
	// (parents first); with bEntering the widgets become part of a shown tree.
	void NotifyTreeConstructed(UWidget* Root);
	void NotifyTreeDestructed(UWidget* Root);
	// Visits Root and its subtree depth first, parents before children; the visitor returns false to
	// skip a widget's children.
	template <typename FFn>
	void ForEachWidget(UWidget* Root, FFn&& Fn)
	{
		if (!Root || !Fn(Root))
		{
			return;
		}
		const int32 Num = Root->GetNumTreeChildren();
		for (int32 Index = 0; Index < Num; ++Index)
		{
			ForEachWidget(Root->GetTreeChild(Index), Fn);
		}
	}
}
