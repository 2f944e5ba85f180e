// UWidgetLayoutLibrary: the widget layer's viewport queries, as the touch controls read them: the
// viewport's size in pixels and its DPI scale (the game viewport client's, both changeable at any
// time; a scale of 0 or less is returned as it is set, so that callers guard their divisions).
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UObject;

class UWidgetLayoutLibrary
{
public:
	// The viewport's size in pixels; (0, 0) without a game viewport.
	static FVector2D GetViewportSize(const UObject* WorldContextObject);
	// The viewport's DPI scale; 1 without a game viewport.
	static float GetViewportScale(const UObject* WorldContextObject);
};
