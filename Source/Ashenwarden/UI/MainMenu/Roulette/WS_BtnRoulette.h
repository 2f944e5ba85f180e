// UWS_BtnRoulette: the main screen's roulette button. A tap opens the roulette through the main
// menu bar (or closes it when it is the top screen). Once a second it checks whether a spin is
// ready (a roulette ticket held and no cool-down running) and shows it: "Spin!" when ready, the
// cool-down left ("MM:SS") while one runs, the plain label otherwise. The main screen shows and
// hides it; the button never does.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnRoulette : public UUserWidget
{
	AW_CLASS(UWS_BtnRoulette, UUserWidget)

public:
	// How often the button checks the spin's readiness, in seconds.
	static constexpr float CheckPeriod = 1.0f;

	TObjectPtr<UTextBlock> txt_tMenuName;
	TObjectPtr<UButton> btn_Button;
	// The readiness shown: "Spin!", the cool-down left, or nothing.
	TObjectPtr<UTextBlock> txt_State;
	// The look's part that lights up while a spin is ready.
	TObjectPtr<UImage> img_Ready;
	// The state SetSpin last showed.
	bool bSpinReady = false;
	// The first frame shown checks at once.
	float CheckDelta = CheckPeriod;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// The button's events are bound once per widget.
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	// Opens the roulette through the main menu bar.
	void Button_Clicked();
	void Button_Sound_Released();
	// Shows whether a spin is ready (bStop: ready to spin).
	void SetSpin(bool bStop);
	// SetSpin with the player data's roulette check.
	void CheckSpin();

	FString DescribeForDump() const override;
};
