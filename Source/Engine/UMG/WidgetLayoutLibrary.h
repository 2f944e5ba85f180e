// UWidgetLayoutLibrary: the widget layer's viewport queries, as the touch controls read them: the
// viewport's size in pixels and its DPI scale (the game viewport client's, both changeable at any
// time; a scale of 0 or less is returned as it is set, so that callers guard their divisions), and
// the viewport widget's geometry: its size in slate units (pixels / DPI scale) at that scale.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/UMG/Widget.h"

class UObject;

class UWidgetLayoutLibrary
{
public:
	// The viewport's size in pixels; (0, 0) without a game viewport.
	static FVector2D GetViewportSize(const UObject* WorldContextObject);
	// The viewport's DPI scale; 1 without a game viewport.
	static float GetViewportScale(const UObject* WorldContextObject);
	// The viewport widget's geometry; a scale of 0 or less leaves the size in pixels.
	static FGeometry GetViewportWidgetGeometry(const UObject* WorldContextObject);
};
