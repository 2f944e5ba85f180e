// UWS_WorldMapBase: the draggable map under the raid and dungeon maps of the battle menu. The map
// content (wg_TopGroup) is the one child of a size box; the Left and Top padding of its size-box
// slot is the scroll offset, and nothing else stores it. A drag of a finger or of the left mouse
// button moves the content by the pointer's movement, held between the map area's (img_WorldMap)
// edges and the view's: the map's far edge never comes inside the view and its near edge never
// leaves the view's origin; on an axis where the map is smaller than the view it stays at the lower
// bound. The first event of a drag moves nothing; there is no inertia.
//
// Scrolling is refused until the widget's geometry is first known; on the first tick that sees both
// widgets laid out the map re-centres once, through the subclass's AutoMove_SelectCursor, and never
// again in the life of the widget (the offset survives destructing and constructing it).
// Pointer events reach the map through its six handlers: the mouse ones count an event as pressed
// when it holds the left button down, the touch ones a finger from its start to its end.
// Geometry is the cached one: the layout scale, the content's place inside its size box and the
// absolute sizes of the content and of the map area. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Framework/SlateApplication.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_WorldMapBase : public UUserWidget
{
	AW_CLASS(UWS_WorldMapBase, UUserWidget)

public:
	// Movements and sizes this small on both axes count as none.
	static constexpr double Tolerance = 0.0001;

	TObjectPtr<UOverlay> wg_TopGroup;
	TObjectPtr<UBorder> img_WorldMap;
	bool DragDownFlag_ = false;
	bool bUnKnown_GeometrySize_ = true;
	EBattleKind BattleType_ = EBattleKind::None;
	AW_REFLECT_DERIVED(UUserWidget, BattleType_)

	virtual void AutoMove_SelectCursor() {}
	virtual void UpdateData() {}

	FEventReply OnMapMouseDownEvent(FGeometry MyGeometry, const FPointerEvent& MouseEvent);
	FEventReply OnMapMouseMoveEvent(FGeometry MyGeometry, const FPointerEvent& MouseEvent);
	FEventReply OnMapMouseUpEvent(FGeometry MyGeometry, const FPointerEvent& MouseEvent);
	FEventReply TouchStarted(FGeometry MyGeometry, const FPointerEvent& InTouchEvent);
	FEventReply TouchMoved(FGeometry MyGeometry, const FPointerEvent& InTouchEvent);
	FEventReply TouchEnded(FGeometry MyGeometry, const FPointerEvent& InTouchEvent);
	// One step of a drag: bPressed tells whether the button or finger is down at this event.
	void MapMouseEvent(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent, bool bPressed);
	// Scrolls by Delta (screen units), clamped to the map's edges; false when refused.
	bool MapMove(FVector2D Delta);
	// A widget's top-left corner inside its parent, in the parent's units, from the cached geometry
	// of both (0, 0 without a parent).
	static FVector2D LocalPositionOf(const UWidget* Widget);
	// The scroll offset: the content's size-box slot padding (0, 0 without one).
	FVector2D GetMapOffset() const;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	FString DescribeForDump() const override;
};
