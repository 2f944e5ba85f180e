// UWL_PowerSaving: the screen of power-saving mode. While it shows, the hero fights on by itself but
// no world is drawn, the frame rate is capped and the music is paused (the player data's mode); the
// screen covers everything with a dark background and shows the clock, the battery, the last
// played stage, the minutes the mode has lasted, kills per minute and what was gained meanwhile.
// The player leaves by dragging the unlock slider to its end.
//
// The screen is made once (OpenInViewport, which the main menu bar's Open_PowerSavingMode calls),
// kept in the UI manager and added again at layer 43 on every opening; it is not on the popup
// history. It belongs to the game instance (its object is moved there when it is initialised), and
// while it is open it refuses to leave the viewport by any way but its own close.
//
// States: hidden (mode off) -> locked (mode on) on opening; locked -> sliding (mode off, the world
// drawn behind the fading background) when the finger takes the handle; a release below 0.9 goes
// back to locked with the tallies and the minute count started again, at 0.9 or more the screen
// closes and the mode ends.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class UData_RewardItem;

class UWL_PowerSaving : public UBaseUIWidget
{
	AW_CLASS(UWL_PowerSaving, UBaseUIWidget)

public:
	static constexpr int32 PowerSavingZOrder = 43;
	static constexpr float UnlockValue = 0.9f;
	static constexpr float FadeStartValue = 0.3f;
	static constexpr float FadeEndValue = 0.8f;
	static constexpr float MinutePeriod = 60.f;
	static constexpr float ItemPeriod = 5.f;

	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/PowerSaving/WL_PowerSaving.WL_PowerSaving_C'"); }

	UWL_PowerSaving() { layerZOrder = PowerSavingZOrder; }

	TObjectPtr<UImage> img_Bg;
	TObjectPtr<USlider> Slider_Lock;
	TObjectPtr<UTextBlock> txt_Time;
	TObjectPtr<UTextBlock> txt_StageName;
	TObjectPtr<UTextBlock> txt_Battery;
	TObjectPtr<UTextBlock> TextPowerSavingMinute;
	TObjectPtr<UTextBlock> TextKillCount;
	TObjectPtr<UTextBlock> TextGold;
	TObjectPtr<UTextBlock> TextAbrasive;
	TObjectPtr<UTextBlock> TextGrowthStone;
	TObjectPtr<UTextBlock> TextExp;
	TObjectPtr<UTileView> TileView_Items;
	// The background's opacity at the unlocked end of the slider.
	float BgFadeOutAlphaMax = 0.1f;
	AW_REFLECT_DERIVED(UBaseUIWidget, BgFadeOutAlphaMax)

	// The kept screen, made on the first call from the blueprint path and kept in the UI manager,
	// added to the viewport at its layer unless it is there already. Null when it cannot be made.
	static UWL_PowerSaving* OpenInViewport();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeDestruct() override;
	// Ignored while the screen is open; only its own close takes it out.
	void RemoveFromParent() override;
	void UpdateData() override;
	void OnClose() override;

	void OnSliderValueChange(float Value);
	void OnSliderHandlerCaptureBegin();
	void OnSliderHandlerCaptureEnd();

	void Update_Time();
	void Update_Minute();
	void Update_Item();

	int64 GetDurationMinutes() const { return DurationMinutes; }
	bool IsRemoveFromParentLocked() const { return Lock_RemoveFromParent; }

private:
	// Shows the counters at zero and starts the minute count again.
	void ResetCounters();

	int64 DurationMinutes = 0;
	bool Lock_RemoveFromParent = false;
	// The records the tile view shows; replaced (and the old ones destroyed) on every item update.
	TArray<TObjectPtr<UData_RewardItem>> ShownItems_;
};
