// The engine loop owns the saved folder while it runs: a folder that another game holds stops the
// start before anything boots.
#include <gtest/gtest.h>

#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/FrameworkTestTypes.h"
#include "Engine/SaveGame/SaveGameSystem.h"

TEST(EngineLoopBootTest, ASavedFolderInUseIsAClearStartError)
{
	FEngineTestHarness Harness;
	Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
	FPaths::SetProjectDir(Harness.Settings.RootDir);
	const FString Saved = FPaths::ProjectSavedDir();

	FSavedDirLock Other;
	ASSERT_TRUE(Other.Acquire(Saved));
	FString Error;
	FrameworkTrace().Empty();
	EXPECT_FALSE(Harness.Loop.Init(Harness.Settings, &Error));
	EXPECT_EQ(Error, FString::Printf(TEXT("another Ashenwarden is already using %s"), *Saved));
	EXPECT_FALSE(Harness.Loop.IsInitialized());
	EXPECT_TRUE(FrameworkTrace().IsEmpty());
	EXPECT_FALSE(FSaveGameSystem::HoldsSavedDirLock(Saved));

	// Free again: the loop holds the folder while it runs and gives it back at shutdown.
	Other.Release();
	ASSERT_TRUE(Harness.Boot());
	EXPECT_TRUE(FSaveGameSystem::HoldsSavedDirLock(Saved));
	EXPECT_FALSE(Other.Acquire(Saved));
	Harness.Loop.Shutdown();
	EXPECT_FALSE(FSaveGameSystem::HoldsSavedDirLock(Saved));
	EXPECT_TRUE(Other.Acquire(Saved));
}
