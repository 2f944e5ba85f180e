// FEngineTestHarness: boots an engine loop on a content root of the test's own, runs frames, and
// cleans everything up again (objects, platform recorders, settings, the temporary folder).
//
//     FEngineTestHarness Harness;
//     Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [{"Class": "PlayerStart"}]})"));
//     ASSERT_TRUE(Harness.Boot());
//     Harness.RunFrames(10);
//
// Header only, so that the engine's and the game's test programs can both use it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Support/TempDir.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/World.h"
#include "Engine/Object/Object.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/Platform/PlatformServices.h"
#include "Engine/Runtime/Async.h"

// Lets test failures show engine strings as text.
inline void PrintTo(const FString& Value, std::ostream* Out)
{
	*Out << '"' << Value.GetStd() << '"';
}

class FEngineTestHarness
{
public:
	// 1/64 s: every multiple of it is exact in float and double.
	static constexpr float DefaultDelta = 1.0f / 64.0f;
	// 2025-01-01 00:00:00 UTC.
	static constexpr int64 DefaultStartTicks = 638712864000000000LL;

	FEngineTestHarness()
	{
		Root = AwTest::MakeTempDir("aw_engine_test");
		std::filesystem::create_directories(Root / "Content" / "Maps");
		std::filesystem::create_directories(Root / "Config");
		std::filesystem::create_directories(Root / "Saved");
		Settings.RootDir = FString(Root.string());
		Settings.StartUtcTicks = DefaultStartTicks;
		WriteFile("Config/DefaultEngine.ini", "[LocalNotification]\nDefaultPlatformService=HeadlessLocalNotificationService\n");
	}

	~FEngineTestHarness()
	{
		Loop.Shutdown();
		FGameThreadTaskQueue::Get().Reset();
		FObjectSystem::CollectGarbage();
		FPlatformServices::ResetAll();
		FPaths::ResetRoots();
		GConfig->ClearOverrides();
		GConfig->Reset();
		AwTest::RemoveTempDir(Root);
	}

	FEngineTestHarness(const FEngineTestHarness&) = delete;
	FEngineTestHarness& operator=(const FEngineTestHarness&) = delete;

	// A file under the test root (relative path), written whole.
	void WriteFile(const std::string& RelativePath, const std::string& Text)
	{
		const std::filesystem::path Path = Root / RelativePath;
		std::filesystem::create_directories(Path.parent_path());
		std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
		Out << Text;
	}

	void AddMap(const FString& Name, const FString& Json)
	{
		WriteFile("Content/Maps/" + Name.GetStd() + ".json", Json.GetStd());
	}

	bool Boot(FString* OutError = nullptr)
	{
		// The harness's own folder, whatever content folder an earlier test of the process chose.
		FPaths::ResetRoots();
		FPaths::SetProjectDir(Settings.RootDir);
		GConfig->Reset();
		FString Error;
		const bool bOk = Loop.Init(Settings, &Error);
		if (!bOk)
		{
			ADD_FAILURE() << "Engine did not start: " << *Error;
		}
		if (OutError)
		{
			*OutError = Error;
		}
		return bOk;
	}

	void RunFrames(int32 Count, float DeltaSeconds = DefaultDelta)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Loop.Tick(DeltaSeconds);
		}
	}

	// Runs whole frames of DeltaSeconds until at least Seconds have passed.
	void AdvanceSeconds(double Seconds, float DeltaSeconds = DefaultDelta)
	{
		const int32 Frames = int32(Seconds / double(DeltaSeconds) + 0.999999);
		RunFrames(Frames, DeltaSeconds);
	}

	UWorld* GetWorld() const { return Loop.GetWorld(); }
	UGameInstance* GetGameInstance() const { return Loop.GetGameInstance(); }
	template <typename T>
	T* GetGameInstance() const
	{
		return Cast<T>(Loop.GetGameInstance());
	}
	FString GetRoot() const { return FString(Root.string()); }

	FEngineLoopSettings Settings;
	FEngineLoop Loop;

private:
	std::filesystem::path Root;
};
