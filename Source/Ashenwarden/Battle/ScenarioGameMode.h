// AScenarioGameMode: the game mode of the intro scenario level ("Scenario"), which a player's first
// login opens. It only puts the scenario screen on the viewport; the screen plays the story and,
// after its last step, opens the level of the player's stage. The mode holds no scenario state.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/GameFramework.h"

class UUserWidget;

class AScenarioGameMode : public AGameMode
{
	AW_CLASS(AScenarioGameMode, AGameMode)

public:
	// The widget class of the scenario screen (a UScenarioMainUI subclass), and its class asset path
	// as the game-mode asset names it (resolved at StartPlay when the class is not set).
	UClass* MainUITemplate_ = nullptr;
	FString MainUITemplatePath_;
	AW_REFLECT(MainUITemplatePath_)
	// The screen created at StartPlay (the viewport holds it).
	TWeakObjectPtr<UUserWidget> MainUI_;

	void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override;
	void BeginPlay() override;
	void StartPlay() override;
	// Opens the title level, whatever the screen's step.
	void StartGame();
};
