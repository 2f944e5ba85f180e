// UMTCPinchComponent: follows two fingers: their distance, angle and midpoint at the start of the
// pinch and now. It reports a zoom ratio (current distance over start distance), a rotation angle
// (current angle minus start angle, radians) and the pan of the midpoint. With ClampAfterRelease_
// the values ease back to the start values after the pinch ends and are reported each frame until
// they equal them.
//
// Two fingers that start at one point give a start distance of 0, so the ratio is infinite or not
// a number; the receiver clamps it.
#pragma once

#include "Ashenwarden/Control/Input/MTC/MTCComponent.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

class UMTCPinchDebugWidget;

DECLARE_DELEGATE_FiveParams(FMTCTwoFingersEvent, float /*Zoom*/, float /*RotationAngle*/, const FVector& /*InitPan*/, const FVector& /*CurrentPan*/,
	const FVector& /*PanOffset*/);
DECLARE_DELEGATE_OneParam(FMTCTwoFingersPressed, const FVector& /*PanLocation*/);

class UMTCPinchComponent : public UMTCComponent
{
	AW_CLASS(UMTCPinchComponent, UMTCComponent)

public:
	UClass* DebugWidgetClass_ = nullptr;
	bool ClampAfterRelease_ = false;
	float ClampingSpeed_ = 12.0f;
	bool UseDebugTouchLocation_ = false;
	bool IsTwoFingersOnScreen_ = false;
	float InitialLength_ = 0.0f;
	float CurrentLength_ = 0.0f;
	float InitialAngle_ = 0.0f;
	float CurrentAngle_ = 0.0f;
	FVector InitialPanLocation_ = FVector::ZeroVector;
	FVector CurrentPanLocation_ = FVector::ZeroVector;
	FVector DebugTouchLocation_ = FVector::ZeroVector;
	UMTCPinchDebugWidget* DebugWidget_ = nullptr;

	FMTCTwoFingersEvent TwoFingersMoved_;
	FMTCTwoFingersPressed TwoFingersPressed_;
	FMTCTwoFingersEvent TwoFingersReleased_;

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	void OnEventTouchPressed(const FVector& Location, ETouchIndex::Type FingerIndex) override;
	void OnEventTouchMoved(const FVector& Location, ETouchIndex::Type FingerIndex) override;
	void OnEventTouchReleased(const FVector& Location, ETouchIndex::Type FingerIndex) override;

	// The geometry of the first two held fingers (the caller makes sure two are held).
	void GetLengthandAngle(float& Length, float& Angle, FVector& HalfwayVector) const;
	void CallTwoFingersMove();
	void CheckDebugTouchLocation();
	void AddDebugTouchLocation(const FVector& Location);
	void RemoveDebugTouchLocation(const FVector& Location);
	void InitializeDebugWidget();
	void UpdateDebugWidget();
	void UninitializeDebugWidget();

	float GetZoom() const { return CurrentLength_ / InitialLength_; }
	float GetRotationAngle() const { return CurrentAngle_ - InitialAngle_; }

private:
	void Report(const FMTCTwoFingersEvent& Event) const;
};
