// UJoystickWidget: the on-screen picture of the virtual joystick: a background image (the base)
// and a picker image (the knob), both in canvas panel slots of the widget's layout, and the fade
// animation "FadeTranslate". The joystick component drives it through the touch-widget interface:
// it centres the images on viewport pixels, sizes them, and plays the fade forwards on a press and
// backwards when the stick comes to rest or three seconds after it was set up. A stick at rest is
// out of sight (the backwards fade ends at no opacity) until the next press.
//
// Positions divide by the viewport's DPI scale; a scale of magnitude 1e-8 or less counts as 1, and
// an empty background brush sizes nothing, so that no slot gets an infinite or undefined value.
#pragma once

#include "Ashenwarden/Control/Input/MTC/UTCWidget.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/UserWidget.h"

class UImage;

class UJoystickWidget : public UUserWidget, public UUTCWidget
{
	AW_CLASS(UJoystickWidget, UUserWidget)

public:
	UImage* BackgroundImg_ = nullptr;
	UImage* PickerImg_ = nullptr;
	UWidgetAnimation* Fade = nullptr;
	FTimerHandle FadeAniDealyHandle;

	void NativeConstruct() override;

	// UUTCWidget
	UObject* _getUObject() const override { return const_cast<UJoystickWidget*>(this); }
	void OnJoystickLocationChanged(FVector Location) override;
	void OnPickerLocationChanged(FVector Location) override;
	void OnJoystickPressed(FVector Location) override;
	void OnJoystickClamped() override;
	void OnJoystickReleased(FVector Location) override {}
	void OnAxesChanged(float X, float Y, FVector Direction) override {}
	void OnXAxisChanged(float X) override {}
	void OnYAxisChanged(float Y) override {}
	float GetMaxSize() override;
	void SetMaxSize(float Size) override;
	void OnViewportSizeChanged(FVector2D OldSize, FVector2D NewSize) override {}
	void SetSize(FVector2D Size) override {}

	void SetImagePosition(FVector Position, UImage* Image);
	virtual void SetOpacity(float Opacity);
	virtual void SetDelayFadeAnimation(float Delay);
	virtual void PlayFadeAnimation(float PlaySpeed, EUMGSequencePlayMode PlayMode);

	// Counts of the fade plays since construction (forwards, backwards), for records and tests.
	int32 NumFadeForward = 0;
	int32 NumFadeReverse = 0;

protected:
	void OnAnimationFinished(const UWidgetAnimation* Animation) override;

private:
	void ClearDelayedFade();
	void BindParts();

	// The fade played last runs backwards: when it ends the stick is out of sight.
	bool bFadingOut = false;
};
