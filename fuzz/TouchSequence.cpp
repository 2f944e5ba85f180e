// Fuzzes the input script reader and the touch sequences it gives: any bytes as a script of
// "<seconds> <command>" lines; the commands (input.touch, input.stick, input.pinch, input.drag,
// input.key, input.viewport, control.autoplay, and "popup 0|1") run on a battle player controller
// that possesses a hero, the frames between them run as the times say (a few at most). Then every
// finger is lifted: no component may hold a finger and the stick may not be held. Nothing may
// crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzGame.h"
#include "Support/TempDir.h"

#include "Ashenwarden/AI/BattlePlayerAIController.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Input/BattleInputDriver.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Control/Input/MTC/MTCJoyStickComponent.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Engine/Config/CommandScript.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/GameViewportClient.h"
#include "Engine/Framework/PlayerInput.h"
#include "Engine/Framework/World.h"

namespace
{
	class FFuzzUI : public IQVUIServices
	{
	public:
		bool isPopupOpen() const override { return bPopup; }
		bool bPopup = false;
	};

	// The engine on a folder of its own with one empty level, frames of 1/64 s.
	class FFuzzHarness
	{
	public:
		FFuzzHarness()
		{
			const std::filesystem::path Root = AwTest::MakeTempDir("aw_fuzz_touch");
			Write(Root / "Content" / "Maps" / "Login.json", R"({"Actors": []})");
			Write(Root / "Config" / "DefaultEngine.ini", "[LocalNotification]\nDefaultPlatformService=HeadlessLocalNotificationService\n");
			std::filesystem::create_directories(Root / "Saved");
			Settings.RootDir = FString(Root.string());
			Settings.StartUtcTicks = 638712864000000000LL;
			FPaths::SetProjectDir(Settings.RootDir);
			GConfig->Reset();
			AwFuzz::Check(Loop.Init(Settings));
		}
		void RunFrames(int32 Count)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Loop.Tick(1.0f / 64.0f);
			}
		}
		UWorld* GetWorld() const { return Loop.GetWorld(); }
		UGameInstance* GetGameInstance() const { return Loop.GetGameInstance(); }

		FEngineLoopSettings Settings;
		FEngineLoop Loop;

	private:
		static void Write(const std::filesystem::path& Path, const char* Text)
		{
			std::filesystem::create_directories(Path.parent_path());
			std::ofstream(Path, std::ios::binary | std::ios::trunc) << Text;
		}
	};

	struct FFuzzWorld
	{
		FFuzzHarness Harness;
		FFuzzUI UI;
		ABattlePlayerController* PC = nullptr;

		FFuzzWorld()
		{
			GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
			LogAshenwarden.SetVerbosity(ELogVerbosity::NoLogging);
			TQVServices<IQVUIServices>::Install(&UI);
			UWorld* World = Harness.GetWorld();
			AwFuzz::Check(World != nullptr);
			// The level's own player controller gives way to the battle one.
			if (APlayerController* Default = World->GetFirstPlayerController())
			{
				Default->Destroy();
			}
			PC = World->SpawnActor<ABattlePlayerController>(FVector::ZeroVector, FRotator::ZeroRotator);
			World->AddPlayerController(PC);
			AQVPlayerCharacter* Hero = World->SpawnActor<AQVPlayerCharacter>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
			PC->Possess(Hero);
			Hero->SetBattlePlayerAIController(World->SpawnActor<ABattlePlayerAIController>(FVector::ZeroVector, FRotator::ZeroRotator));
			Harness.RunFrames(1);
		}
	};

	TArray<FString> SplitWords(const FString& Command)
	{
		TArray<FString> Words;
		Command.ParseIntoArrayWS(Words);
		return Words;
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > 8192)
	{
		return 0;
	}
	static FFuzzWorld W;
	FCommandScript Script;
	TArray<FString> Errors;
	Script.AddScriptText(FString(std::string(reinterpret_cast<const char*>(Data), Size)), Errors);
	const BattleInput::FPrint Quiet = [](const FString&) {};
	double Time = 0.0;
	int32 Commands = 0;
	for (const FCommandScript::FEntry& Entry : Script.GetEntries())
	{
		if (++Commands > 64)
		{
			break;
		}
		const int32 Frames = FMath::Clamp(int32((Entry.Seconds - Time) * 64.0), 0, 4);
		Time = Entry.Seconds;
		W.Harness.RunFrames(Frames);
		TArray<FString> Words = SplitWords(Entry.Command);
		if (Words.Num() == 0)
		{
			continue;
		}
		const FString Name = Words[0];
		Words.RemoveAt(0);
		if (Name == TEXT("popup"))
		{
			W.UI.bPopup = Words.Num() > 0 && Words[0] == TEXT("1");
			continue;
		}
		if (Name.StartsWith(TEXT("input.")) || Name == TEXT("control.autoplay"))
		{
			BattleInput::Command(Name, Words, W.Harness.GetWorld(), Quiet);
		}
	}
	W.Harness.RunFrames(2);
	W.UI.bPopup = false;
	if (UGameViewportClient* Viewport = W.Harness.GetGameInstance()->GetGameViewportClient())
	{
		Viewport->ViewportSize = FIntPoint(1080, 1920);
		Viewport->DPIScale = 1.0f;
	}
	// Gestures still queued for later frames finish first; then every finger lifts.
	for (int32 Frame = 0; Frame < 700 && FInputInjector::Get().NumQueued() > 0; ++Frame)
	{
		W.Harness.RunFrames(1);
	}
	for (uint32 Finger = 0; Finger < uint32(ETouchIndex::MAX_TOUCHES); ++Finger)
	{
		FInputInjector::Get().QueueTouch(Finger, ETouchType::Ended, FVector2D::ZeroVector);
	}
	W.Harness.RunFrames(1);
	for (const UMTCComponent* Component : W.PC->ActiveMTCComponent_)
	{
		AwFuzz::Check(Component->GetFingersLength() == 0);
	}
	AwFuzz::Check(!W.PC->JoystickComponent->IsHeld());
	AwFuzz::Check(!W.PC->IsMoveStick());
	BattleInput::SetTraceEnabled(false, Quiet);
	return 0;
}
