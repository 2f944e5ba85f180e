// UUTCWidget: the interface of a touch component's on-screen widget (the joystick widget). The
// joystick component drives its widget only through these operations; an implementing widget
// provides all of them (empty bodies are allowed).
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UObject;

class UUTCWidget
{
public:
	virtual ~UUTCWidget() = default;

	// The implementing object.
	virtual UObject* _getUObject() const = 0;
	virtual void OnPickerLocationChanged(FVector Location) = 0;
	virtual void OnJoystickLocationChanged(FVector Location) = 0;
	virtual void OnJoystickClamped() = 0;
	virtual void OnJoystickPressed(FVector Location) = 0;
	virtual void OnJoystickReleased(FVector Location) = 0;
	virtual void OnAxesChanged(float X, float Y, FVector Direction) = 0;
	virtual void OnXAxisChanged(float X) = 0;
	virtual void OnYAxisChanged(float Y) = 0;
	virtual float GetMaxSize() = 0;
	virtual void SetMaxSize(float Size) = 0;
	virtual void OnViewportSizeChanged(FVector2D OldSize, FVector2D NewSize) = 0;
	virtual void SetSize(FVector2D Size) = 0;
};
