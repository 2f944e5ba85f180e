// UBaseUIWidget: the base of every screen and popup.
//
// For now it holds the least the popup history needs: an object it can hold. The UI framework
// gives it its widget side (opening, closing, the opener callbacks, tweened appearance).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UBaseUIWidget : public UObject
{
	AW_CLASS(UBaseUIWidget, UObject)
};
