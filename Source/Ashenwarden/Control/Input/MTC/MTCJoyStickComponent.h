// UMTCJoyStickComponent: the virtual joystick with which the player steers the hero.
//
// One finger drives it. It keeps a base (where the stick was pressed, or its fixed place), a picker
// (the finger, clamped to the radius MaxMagnitude_ from the base), the magnitude, direction and
// angle between them and two axis values in -1..1. While held it broadcasts the axes every frame;
// after the release the axes and the picker ease back to rest and JoystickClamped_ fires once, on
// the frame after the axes reached exactly (0, 0).
//
// There is no dead zone: any offset of the finger from the base gives axes of full strength along
// its direction, and a press without movement gives X 0 and a full Y whose sign comes from the
// direction the last touch left (the release keeps it). The controller steers only once the finger
// moves, so such a press does not walk the hero.
#pragma once

#include "Ashenwarden/Control/Input/MTC/MTCComponent.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

class UJoystickWidget;

enum class EUTCJoystickAxes : uint8
{
	None,
	XAxis,
	YAxis,
};

DECLARE_MULTICAST_DELEGATE_OneParam(FMTCJoystickAxisChanged, float);
DECLARE_MULTICAST_DELEGATE_ThreeParams(FMTCJoystickAxesChanged, float, float, FVector);
DECLARE_DELEGATE_OneParam(FMTCJoystickLocationEvent, FVector);
DECLARE_DELEGATE(FMTCJoystickClamped);

class UMTCJoyStickComponent : public UMTCComponent
{
	AW_CLASS(UMTCJoyStickComponent, UMTCComponent)

public:
	UMTCJoyStickComponent();

	float MaxMagnitude_ = 90.0f;
	float ClampingSpeed_ = 12.0f;
	float JoystickOffset_ = 1.0f;
	EUTCJoystickAxes LockAxis_ = EUTCJoystickAxes::None;
	bool EnableFloating_ = false;
	FVector PressLocation_ = FVector::ZeroVector;
	FVector DragLocation_ = FVector::ZeroVector;
	FVector Direction_ = FVector::ZeroVector;
	float PreviousMagnitude_ = 0.0f;
	float Magnitude_ = 0.0f;
	float Angle_ = 0.0f;
	FVector2D Axes_ = FVector2D::ZeroVector;
	bool Released_ = true;
	UJoystickWidget* JoystickWidget_ = nullptr;
	bool HideOnUnpossession_ = false;
	bool UseWidgetSize_ = false;
	bool UseFixedLocation_ = false;
	bool UseFixedLocationInPercentage_ = false;
	bool RecalculateImmediately_ = false;
	bool AdjustBoundstoFixedLocation_ = false;
	FVector2D FixedLocation_ = FVector2D::ZeroVector;
	FVector2D FixedLocationPercent_ = FVector2D::ZeroVector;
	ETouchIndex::Type FingerIndex_ = ETouchIndex::Touch1;
	bool WasHeld_ = false;

	FMTCJoystickAxisChanged XAxisChanged_;
	FMTCJoystickAxisChanged YAxisChanged_;
	FMTCJoystickAxesChanged AxesChanged_;
	FMTCJoystickLocationEvent JoystickLocationChanged_;
	FMTCJoystickLocationEvent PickerLocationChanged_;
	FMTCJoystickLocationEvent JoystickPressed_;
	FMTCJoystickLocationEvent JoystickReleased_;
	FMTCJoystickClamped JoystickClamped_;
	FDelegateHandle XAxisHandle_;
	FDelegateHandle YAxisHandle_;
	FDelegateHandle AxesHandle_;

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	void OnEventTouchPressed(const FVector& Location, ETouchIndex::Type FingerIndex) override;
	void OnEventTouchMoved(const FVector& Location, ETouchIndex::Type FingerIndex) override;
	void OnEventTouchReleased(const FVector& Location, ETouchIndex::Type FingerIndex) override;
	void OnPawnPossesed(AController* pNewController) override;
	void OnPawnUnpossesed(AController* pOldController) override;
	void OnViewportSizeIsChanged() override;

	void SetupWidget(UClass* WidgetClass, bool bUseWidgetSize, bool bHideOnUnpossession);
	bool InnerSetupWidget(UClass* WidgetClass, bool bUseWidgetSize, bool bHideOnUnpossession);
	void DestroyWidget();
	void SetupFixedLocation(bool bUseFixedLocation, FVector2D Location, bool bInPercentage, bool bRecalculateImmediately, bool bAdjustBounds);
	void SnapWidgettoBounds();
	void UpdateFloating(FVector& OutBaseLocation, FVector& OutPickerLocation);
	void UpdateLockAxes();

	// Held: a finger drives the stick.
	bool IsHeld() const { return !Released_; }
	// "held|released, base (x,y), picker (x,y), axes (x,y), magnitude m" for dumps.
	FString Describe() const;

private:
	void UpdateMagnitudeDirectionAngle();
	void ReleaseStick();
	void BroadcastAxes();

	// Forwarders to the widget.
	void OnJoystickLoacationChangedEvent(FVector Location);
	void OnPickerLocationChangedEvent(FVector Location);
	void OnJoystickPressedEvent(FVector Location);
	void OnJoystickReleasedEvent(FVector Location);
	void OnJoystickClampedEvent();
	void OnViewportSizeChangedEvent(FVector2D OldSize, FVector2D NewSize);
	void OnXAxisChangedEvent(float Value);
	void OnYAxisChangedEvent(float Value);
	void OnAxesChangedEvent(float X, float Y, FVector Direction);
};
