// UScenarioMainUI: the intro scenario, the screen the "Scenario" level makes when it begins play
// (a player's first login opens that level). It shows fourteen story panels one at a time with the
// scenario music and, after the last, sends the player into the stage they last played (101 for a
// new player). It is no popup: it never enters the popup history and goes with its level.
//
// Layout: /Game/UI/Scenario/WL_Scenario (Content/UI/Scenario/WL_Scenario.json) holds the fourteen
// panels and the three buttons under their names.
#pragma once

#include "Engine/Object/Enum.h"
#include "Engine/UMG/UserWidget.h"

AW_ENUM(EScenarioModeState, uint8, None = 0, Story = 1, Cut1 = 2, Cut2 = 3, Cut3 = 4, Cut4 = 5, Cut5 = 6, Cut6 = 7, Talk0_1 = 8,
	Talk0_2 = 9, Talk1 = 10, Talk2 = 11, Talk3 = 12, Talk4 = 13, Talk5 = 14)

class UScenarioMainUI : public UUserWidget
{
	AW_CLASS(UScenarioMainUI, UUserWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/Scenario/WL_Scenario.WL_Scenario_C'"); }
	// The stage a new player (or a record whose stage has no row) starts on.

	TObjectPtr<UOverlay> Story;
	TObjectPtr<UOverlay> Cut1;
	TObjectPtr<UOverlay> Cut2;
	TObjectPtr<UOverlay> Cut3;
	TObjectPtr<UOverlay> Cut4;
	TObjectPtr<UOverlay> Cut5;
	TObjectPtr<UOverlay> Cut6;
	TObjectPtr<UOverlay> Talk0_1;
	TObjectPtr<UOverlay> Talk0_2;
	TObjectPtr<UOverlay> Talk1;
	TObjectPtr<UOverlay> Talk2;
	TObjectPtr<UOverlay> Talk3;
	TObjectPtr<UOverlay> Talk4;
	TObjectPtr<UOverlay> Talk5;
	TObjectPtr<UButton> ButtonJumpStory;
	TObjectPtr<UButton> NextButton;
	TObjectPtr<UButton> SkipButton;

	// The panel shown now (transient).
	EScenarioModeState CurModeState_ = EScenarioModeState::None;
	// The fourteen panels in state order: entry i belongs to state i + 1.
	TArray<TObjectPtr<UOverlay>> Steps_;

	// Every panel change of this class goes through here; a blueprint may replace it. The native
	// form shows the panel.
	virtual void SetStep(EScenarioModeState State);
	// Shows the panel of the state, with its buttons and music. ForceChange has no effect.
	void SetScenarioModeState(EScenarioModeState ModeState, bool ForceChange);
	EScenarioModeState GetScenarioModeSate() const { return CurModeState_; }
	// The next panel, or after the last one the stage.
	void NextStep();

	void BGM_Play(FName BGMName);
	void BGM_FadeOut(float FadeOutDuration, float FadeVolumeLevel);
	// FadeOutDuration is the fade-in time.
	void BGM_FadeIn(float FadeOutDuration, float FadeVolumeLevel);

	void ButtonJumpStory_OnClicked();
	void NextButton_OnClicked();
	void SkipButton_OnClicked();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

private:
	// Into the stage the record names (101 when it names none with a row); false when even 101 has
	// no row and the scenario stays.
	bool EnterStage();
};
