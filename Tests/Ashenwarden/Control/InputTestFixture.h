// A booted engine with a battle player controller (begun play, so its input is set up) that
// possesses a hero with a spring arm of 2000, an auto-play AI controller linked through the hero,
// the input settings of the project, a UI seam whose popup state a test sets, and the injector.
// The viewport is 1080 x 1920 at scale 1: the joystick area is x 108..648, y 960..1824 (rest place
// (378, 1392)), the tap area x 108..1080, y 192..960.
#pragma once

#include <gtest/gtest.h>

#include "Support/TouchInjector.h"

#include "Ashenwarden/AI/BattlePlayerAIController.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Control/Input/MTC/MTCJoyStickComponent.h"
#include "Ashenwarden/Control/Input/MTC/MTCPinchComponent.h"
#include "Ashenwarden/Control/Input/MTC/MTCTapComponent.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Engine/Framework/CameraComponents.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/GameViewportClient.h"
#include "Engine/Framework/PlayerCameraManager.h"
#include "Engine/Framework/World.h"

class FInputTestUI : public IQVUIServices
{
public:
	bool isPopupOpen() const override { return bPopup; }
	void Call_AndroidBackButton() override { ++BackPresses; }
	bool bPopup = false;
	int32 BackPresses = 0;
};

class InputTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
		Harness.WriteFile("Config/DefaultInput.ini",
			"[/Script/Engine.InputSettings]\n+ActionMappings=(ActionName=\"ZoomIn\",Key=PageUp)\n+ActionMappings=(ActionName=\"ZoomOut\",Key=PageDown)\n"
			"+ActionMappings=(ActionName=\"AndroidBack\",Key=Android_Back)\n+ActionMappings=(ActionName=\"AndroidBack\",Key=Escape)\n");
		ASSERT_TRUE(Harness.Boot());
		// The boot's UI manager installs itself as the UI seam: the test's goes back in front of it.
		TQVServices<IQVUIServices>::Install(&UI);
		UInputSettings::Reload();
		World = Harness.GetWorld();
		if (UGameViewportClient* Viewport = Harness.GetGameInstance()->GetGameViewportClient())
		{
			Viewport->ViewportSize = FIntPoint(1080, 1920);
			Viewport->DPIScale = 1.0f;
		}
		// The level's own player controller gives way to the battle one.
		if (APlayerController* Default = World->GetFirstPlayerController())
		{
			Default->Destroy();
		}
		PC = World->SpawnActor<ABattlePlayerController>(FVector::ZeroVector, FRotator::ZeroRotator);
		ASSERT_NE(PC, nullptr);
		World->AddPlayerController(PC);
		Hero = World->SpawnActor<AQVPlayerCharacter>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
		ASSERT_NE(Hero, nullptr);
		Hero->GetSpringArm()->TargetArmLength = 2000.0f;
		PC->Possess(Hero);
		AI = World->SpawnActor<ABattlePlayerAIController>(FVector::ZeroVector, FRotator::ZeroRotator);
		Hero->SetBattlePlayerAIController(AI);
		Harness.RunFrames(1);
	}

	void TearDown() override { UInputSettings::Reload(); }

	float Arm() const { return Hero->GetSpringArm()->TargetArmLength; }

	FEngineTestHarness Harness;
	FInputTestUI UI;
	TScopedQVServices<IQVUIServices> UIScope{UI};
	UWorld* World = nullptr;
	ABattlePlayerController* PC = nullptr;
	AQVPlayerCharacter* Hero = nullptr;
	ABattlePlayerAIController* AI = nullptr;
	FTouchInjector Touch{[this](int32 N) { Harness.RunFrames(N); }};

	static constexpr FVector2D StickRest = FVector2D(378.0, 1392.0);
	static constexpr FVector2D TapPlace = FVector2D(500.0, 500.0);
};
