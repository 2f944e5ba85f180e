/*
 * Runs the engine loop through a harness with small JSON levels and checks boot, phase order,
 * time, travel between levels and shutdown. Most order checks go through FrameworkTrace, a list
 * shared by the process to which the test classes, hooks and delegates add a line as they run;
 * tests empty it after Boot when just the later lines matter. The fixture prepares settings and
 * maps but leaves Boot to each test, so that maps can still be added or replaced. Travel and quit
 * requests are made inside or between frames and take effect when a frame ends.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/KismetSystemLibrary.h"
#include "Engine/Http/HttpModule.h"
#include "Engine/Http/ScriptedHttpBackend.h"
#include "Engine/Platform/ApplicationLifecycle.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/PlatformMisc.h"
#include "Engine/Platform/PluginThread.h"
#include "Engine/Runtime/Async.h"
#include "Engine/Runtime/Tickable.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/FrameworkTestTypes.h"

namespace
{
	// The last two entries name an unknown class and no class at all. They must not stop the level
	// from loading, since the tests boot with this map and find the other actors in place.
	const TCHAR* TitleMap = TEXT(R"({
		"GameMode": "FrameworkTestGameMode",
		"Actors": [
			{ "Class": "PlayerStart", "Name": "StartPre", "Tags": ["Pre"], "PlayerStartTag": "Pre", "Location": [10, 20, 30] },
			{ "Class": "PlayerStart", "Name": "StartNext", "PlayerStartTag": "Next", "Rotation": [0, 90, 0] },
			{ "Class": "FrameworkTestActor", "Name": "Ticker", "Tags": ["Watched"] },
			{ "Class": "NoSuchActorClass" },
			{ "Name": "NoClassAtAll" }
		]
	})");

	// The test just creates an instance and hands it to nobody; being alive is enough to be ticked
	// in the Tickables phase.
	class FTraceTickable : public FTickableGameObject
	{
	public:
		void Tick(float DeltaTime) override { FrameworkTrace().Add(TEXT("Tickable")); }
		TStatId GetStatId() const override { return TStatId("FTraceTickable"); }
	};

	class FTracePhaseOwner : public IEngineLoopPhaseOwner
	{
	public:
		explicit FTracePhaseOwner(const TCHAR* InName) : Name(InName) {}
		void TickPhase(float DeltaSeconds) override { FrameworkTrace().Add(FString(TEXT("Owner ")) + Name); }
		const TCHAR* GetPhaseOwnerName() const override { return Name; }
		// Just the pointer is kept, so the text must outlive the owner; the tests pass literals.
		const TCHAR* Name;
	};

	class EngineLoopTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Lines of an earlier test would otherwise appear in this one's expected order.
			FrameworkTrace().Empty();
			Harness.Settings.GameInstanceClass = UFrameworkTestGameInstance::StaticClass();
			Harness.AddMap(TEXT("Login"), TitleMap);
			Harness.AddMap(TEXT("Battle_01"), TEXT(R"({"Actors": [{ "Class": "FrameworkTestActor", "Name": "Foe" }]})"));
		}

		FEngineTestHarness Harness;
	};
}

TEST_F(EngineLoopTest, BootLoadsTheTitleLevelInTheEngineOrder)
{
	ASSERT_TRUE(Harness.Boot());
	UWorld* World = Harness.GetWorld();
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(World->GetName(), TEXT("Login"));
	EXPECT_EQ(World->GetGameInstance(), Harness.GetGameInstance());
	// The world hands out the game instance's timer manager and has none of its own, so timers set
	// through either are the same.
	EXPECT_EQ(&World->GetTimerManager(), &Harness.GetGameInstance()->GetTimerManager());

	// The world exists before the game mode; the player logs in before anything begins play.
	const TArray<FString> Expected = {
		TEXT("WorldChanged null -> Login"),
		TEXT("InitGame Login "),
		TEXT("PostLogin"),
		TEXT("Actor BeginPlay Ticker"),
		TEXT("GameMode BeginPlay"),
		TEXT("LoadComplete Login"),
	};
	TArray<FString> Seen = FrameworkTrace();
	// The test subsystems made by Init are not part of the level's story.
	Seen.RemoveAll([](const FString& Line) { return Line.StartsWith(TEXT("Init ")) && !Line.StartsWith(TEXT("InitGame")); });
	EXPECT_EQ(Seen, Expected);

	ASSERT_NE(World->GetAuthGameMode<AFrameworkTestGameMode>(), nullptr);
	ASSERT_NE(World->GetFirstPlayerController(), nullptr);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(World, 0), World->GetFirstPlayerController());
	// A single player logs in, so index 1 gives null and not a fallback to the first controller.
	EXPECT_EQ(UGameplayStatics::GetPlayerController(World, 1), nullptr);

	AGameModeBase* Mode = World->GetAuthGameMode();
	AActor* Pre = Mode->FindPlayerStart(nullptr, TEXT("Pre"));
	// The map spells this tag "Next"; the lookup ignores case.
	AActor* Next = Mode->FindPlayerStart(nullptr, TEXT("next"));
	ASSERT_NE(Pre, nullptr);
	ASSERT_NE(Next, nullptr);
	EXPECT_EQ(Pre->GetName(), TEXT("StartPre"));
	EXPECT_TRUE(Pre->ActorHasTag(TEXT("Pre")));
	EXPECT_EQ(Pre->GetActorLocation(), FVector(10, 20, 30));
	EXPECT_EQ(Next->GetActorRotation().Yaw, 90.0);
	// An unknown tag falls back to the level's first start.
	EXPECT_EQ(Mode->FindPlayerStart(nullptr, TEXT("Center")), Pre);

	TArray<AActor*> Watched;
	UGameplayStatics::GetAllActorsWithTag(World, TEXT("Watched"), Watched);
	ASSERT_EQ(Watched.Num(), 1);
	EXPECT_EQ(Watched[0]->GetName(), TEXT("Ticker"));
}

TEST_F(EngineLoopTest, FramePhasesRunInTheirFixedOrder)
{
	ASSERT_TRUE(Harness.Boot());
	// Drops the lines written during boot, so that the expected list holds one frame alone.
	FrameworkTrace().Empty();
	FEngineLoop& Loop = Harness.Loop;
	// Phases and Names are paired by index and listed in running order; a new phase needs an entry
	// in both, a larger loop bound and its lines in Expected.
	const EEngineLoopPhase Phases[] = {EEngineLoopPhase::PlatformEvents, EEngineLoopPhase::GameThreadTasks,
		EEngineLoopPhase::HttpPoll, EEngineLoopPhase::AsyncLoad, EEngineLoopPhase::World, EEngineLoopPhase::Timers,
		EEngineLoopPhase::Tickables, EEngineLoopPhase::UIPass, EEngineLoopPhase::EndOfFrame};
	const TCHAR* Names[] = {TEXT("Platform"), TEXT("Tasks"), TEXT("Http"), TEXT("AsyncLoad"), TEXT("World"), TEXT("Timers"),
		TEXT("Tickables"), TEXT("UI"), TEXT("EndOfFrame")};
	for (int32 Index = 0; Index < 9; ++Index)
	{
		const FString Name = Names[Index];
		// Hooks run after the phase's own work, which is why each "Hook" line below follows that
		// phase's entry.
		Loop.AddHook(Phases[Index], [Name](float) { FrameworkTrace().Add(TEXT("Hook ") + Name); });
	}
	FCoreDelegates::ApplicationWillEnterBackgroundDelegate.AddLambda([]() { FrameworkTrace().Add(TEXT("Background")); });
	// Queued, not broadcast at once: the delegate runs in the platform phase of the next frame,
	// ahead of everything else.
	FPlatformApplication::Queue(EApplicationLifecycleEvent::WillEnterBackground);
	AsyncTask(ENamedThreads::GameThread, []() { FrameworkTrace().Add(TEXT("Task")); });
	AFrameworkTestActor* Ticker = nullptr;
	for (AActor* Actor : Harness.GetWorld()->GetActors())
	{
		// Keeps the first match; later actors leave Ticker as it is.
		Ticker = Ticker ? Ticker : Cast<AFrameworkTestActor>(Actor);
	}
	ASSERT_NE(Ticker, nullptr);
	Ticker->OnTick = [](AFrameworkTestActor*) { FrameworkTrace().Add(TEXT("Actor Tick")); };
	// Set before the frame starts, so it is due in the Timers phase of this very frame.
	Harness.GetGameInstance()->GetTimerManager().SetTimerForNextTick([]() { FrameworkTrace().Add(TEXT("Timer")); });
	FTraceTickable Tickable;
	FTracePhaseOwner Loader(TEXT("AsyncLoad"));
	FTracePhaseOwner Slate(TEXT("UI"));
	ASSERT_TRUE(Loop.SetPhaseOwner(EEngineLoopPhase::AsyncLoad, &Loader));
	ASSERT_TRUE(Loop.SetPhaseOwner(EEngineLoopPhase::UIPass, &Slate));
	// An answered request completes in the loop's own HTTP phase, before that phase's hooks.
	auto Owned = MakeUnique<FScriptedHttpBackend>();
	FScriptedHttpBackend* Backend = Owned.get();
	FHttpModule::Get().SetBackend(MoveTemp(Owned));
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(TEXT("http://127.0.0.1:9/answer"));
	Request->OnProcessRequestComplete().BindLambda([](FHttpRequestPtr, FHttpResponsePtr, bool) { FrameworkTrace().Add(TEXT("Http completion")); });
	ASSERT_TRUE(Request->ProcessRequest());
	// The answer is ready before the frame runs, yet the handler has to wait for the HTTP phase.
	ASSERT_TRUE(Backend->Respond(Request, 200, TEXT("ok")));

	Harness.RunFrames(1);
	const TArray<FString> Expected = {
		TEXT("Background"), TEXT("Hook Platform"),
		TEXT("Task"), TEXT("Hook Tasks"),
		TEXT("Http completion"), TEXT("Hook Http"),
		TEXT("Owner AsyncLoad"), TEXT("Hook AsyncLoad"),
		TEXT("Actor Tick"), TEXT("Hook World"),
		TEXT("Timer"), TEXT("Hook Timers"),
		TEXT("Tickable"), TEXT("Hook Tickables"),
		TEXT("Owner UI"), TEXT("Hook UI"), TEXT("Hook EndOfFrame"),
	};
	EXPECT_EQ(FrameworkTrace(), Expected);
	FHttpModule::Get().SetBackend(nullptr);
}

TEST_F(EngineLoopTest, PhaseOwnersAreTakenOnlyWhereTheLoopHasNoDriverAndAreNamed)
{
	ASSERT_TRUE(Harness.Boot());
	FEngineLoop& Loop = Harness.Loop;
	FTracePhaseOwner Loader(TEXT("asset loader"));
	for (uint32 Index = 0; Index < uint32(EEngineLoopPhase::Count); ++Index)
	{
		const EEngineLoopPhase Phase = EEngineLoopPhase(Index);
		// The two phases whose work comes from outside the loop; the others refuse an owner and go
		// on reporting null.
		const bool bTakes = Phase == EEngineLoopPhase::AsyncLoad || Phase == EEngineLoopPhase::UIPass;
		EXPECT_EQ(FEngineLoop::TakesPhaseOwner(Phase), bTakes) << Index;
		EXPECT_EQ(Loop.SetPhaseOwner(Phase, &Loader), bTakes) << Index;
		EXPECT_EQ(Loop.GetPhaseOwner(Phase), bTakes ? &Loader : nullptr) << Index;
	}
	// Count is the end mark of the enum, not a phase, and is refused like any value without an
	// owner slot.
	EXPECT_FALSE(Loop.SetPhaseOwner(EEngineLoopPhase::Count, &Loader));
	// A null owner frees the slot, and the description then says "no owner"; the loader stays and
	// appears under its own name.
	Loop.SetPhaseOwner(EEngineLoopPhase::UIPass, nullptr);
	EXPECT_EQ(Loop.DescribePhases(), TEXT("platform events > game-thread tasks > HTTP (FHttpModule) > asset loads (asset loader) > world > "
		"timers > tickables > UI pass (no owner) > end of frame"));

	// Owners belong to one run: a shut-down loop forgets them.
	Loop.Shutdown();
	EXPECT_EQ(Loop.GetPhaseOwner(EEngineLoopPhase::AsyncLoad), nullptr);
}

TEST_F(EngineLoopTest, TickAdvancesWorldTimeAndTheDeviceClockAtTheEndOfTheFrame)
{
	ASSERT_TRUE(Harness.Boot());
	UWorld* World = Harness.GetWorld();
	const int64 Start = FDateTime::UtcNow().GetTicks();
	EXPECT_EQ(Start, FEngineTestHarness::DefaultStartTicks);

	int64 SeenDuringFrame = 0;
	Harness.Loop.AddHook(EEngineLoopPhase::EndOfFrame, [&SeenDuringFrame](float) { SeenDuringFrame = FDateTime::UtcNow().GetTicks(); });
	Harness.Loop.Tick(0.016f);
	// The device clock stands still for the whole frame, even for the last phase's hooks, so all
	// code in a frame reads the same time.
	EXPECT_EQ(SeenDuringFrame, Start);
	// A tick is 100 nanoseconds, so 0.016 s makes 160000 of them.
	EXPECT_EQ(FDateTime::UtcNow().GetTicks(), Start + 160000);
	// The float nearest to 0.016 is not the double nearest to it, so the expected value goes
	// through the same conversion as the delta.
	EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), double(0.016f));

	Harness.RunFrames(64);
	// The default delta is 1/64 s, which binary fractions hold exactly: 64 frames add 1.0 without
	// rounding. With the frame before them that makes 65.
	EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), double(0.016f) + 1.0);
	EXPECT_EQ(Harness.Loop.GetFrameCounter(), 65u);

	// Broken deltas count as zero.
	Harness.Loop.Tick(-1.0f);
	EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), double(0.016f) + 1.0);
}

TEST_F(EngineLoopTest, PausedWorldHoldsItsTimeActorsAndTimers)
{
	ASSERT_TRUE(Harness.Boot());
	UWorld* World = Harness.GetWorld();
	int32 Fired = 0;
	FTimerHandle Handle;
	Harness.GetGameInstance()->GetTimerManager().SetTimer(Handle, [&Fired]() { ++Fired; }, 0.25f, true);
	ASSERT_TRUE(UGameplayStatics::SetGamePaused(World, true));
	Harness.AdvanceSeconds(1.0);
	// Frames keep running during the pause, but world time and the timers get nothing from them.
	EXPECT_EQ(World->GetTimeSeconds(), 0.0);
	EXPECT_EQ(Fired, 0);
	UGameplayStatics::SetGamePaused(World, false);
	Harness.AdvanceSeconds(1.0);
	// A repeating 0.25 s timer fires four times in the second after the pause; the paused second
	// is not caught up.
	EXPECT_EQ(Fired, 4);
	EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), 1.0);
	// Real time counts both seconds, the paused one included.
	EXPECT_DOUBLE_EQ(World->GetRealTimeSeconds(), 2.0);
}

TEST_F(EngineLoopTest, OpenLevelWaitsForTheEndOfTheFrameAndHonoursTheGameOption)
{
	ASSERT_TRUE(Harness.Boot());
	UWorld* Title = Harness.GetWorld();
	// A weak pointer doesn't keep the old world alive, so it can show that the world is really
	// gone after the travel.
	TWeakObjectPtr<UWorld> WeakTitle(Title);
	FrameworkTrace().Empty();

	// Does two jobs: it records which world was current right after the call, and once set it
	// keeps the hook, which runs each frame, from travelling again.
	UWorld* SeenAfterCall = nullptr;
	Harness.Loop.AddHook(EEngineLoopPhase::World, [&](float)
		{
			if (!SeenAfterCall)
			{
				UGameplayStatics::OpenLevel(Title, TEXT("Battle_01"), true, TEXT("game=/Script/Ashenwarden.FrameworkOtherGameMode?MoveStage"));
				SeenAfterCall = Harness.GetWorld();
			}
		});
	Harness.RunFrames(1);
	EXPECT_EQ(SeenAfterCall, Title);
	UWorld* Battle = Harness.GetWorld();
	ASSERT_NE(Battle, nullptr);
	EXPECT_EQ(Battle->GetName(), TEXT("Battle_01"));
	// The old world is already collected when the frame that asked for the travel returns.
	EXPECT_FALSE(WeakTitle.IsValid());
	EXPECT_NE(Battle->GetAuthGameMode<AFrameworkOtherGameMode>(), nullptr);
	// The options were passed without a leading '?'; the loop adds it, and the game mode sees the
	// whole string, "game" entry included.
	EXPECT_EQ(Battle->GetAuthGameMode()->OptionsString, TEXT("?game=/Script/Ashenwarden.FrameworkOtherGameMode?MoveStage"));
	EXPECT_TRUE(UGameplayStatics::HasOption(Harness.Loop.GetCurrentOptions(), TEXT("MoveStage")));

	// The old level ends completely, with a null world in between, before anything of the new one
	// appears.
	const TArray<FString> Expected = {
		TEXT("Actor EndPlay Ticker"),
		TEXT("WorldChanged Login -> null"),
		TEXT("WorldChanged null -> Battle_01"),
		TEXT("Actor BeginPlay Foe"),
		TEXT("LoadComplete Battle_01"),
	};
	EXPECT_EQ(FrameworkTrace(), Expected);
}

TEST_F(EngineLoopTest, TheLastOpenLevelOfAFrameWinsAndRelativeTravelKeepsOptions)
{
	ASSERT_TRUE(Harness.Boot());
	UGameplayStatics::OpenLevel(Harness.GetWorld(), TEXT("Battle_01"), true, TEXT("?A=1?B=2"));
	Harness.RunFrames(1);
	// Replaced by the request two statements later in the same frame; its Z option must leave no
	// trace in the result.
	UGameplayStatics::OpenLevel(Harness.GetWorld(), TEXT("Battle_01"), true, TEXT("?Z=9"));
	// The false makes the travel relative: it starts from "?A=1?B=2", B=3 replaces the old B in
	// its place, and C is added at the end.
	UGameplayStatics::OpenLevel(Harness.GetWorld(), TEXT("Login"), false, TEXT("?B=3?C"));
	Harness.RunFrames(1);
	EXPECT_EQ(Harness.GetWorld()->GetName(), TEXT("Login"));
	const FString Options = Harness.Loop.GetCurrentOptions();
	EXPECT_EQ(Options, TEXT("?A=1?B=3?C"));
	EXPECT_EQ(UGameplayStatics::ParseOption(Options, TEXT("b")), TEXT("3"));
	EXPECT_EQ(UGameplayStatics::GetIntOption(Options, TEXT("A"), 7), 1);
	// A missing option yields the default passed in, here 7; option names are matched without
	// regard to case, as "b" shows above.
	EXPECT_EQ(UGameplayStatics::GetIntOption(Options, TEXT("Missing"), 7), 7);
}

TEST_F(EngineLoopTest, AFailedTravelKeepsTheCurrentWorld)
{
	ASSERT_TRUE(Harness.Boot());
	UWorld* Title = Harness.GetWorld();
	struct FCase
	{
		const TCHAR* Level;
		const TCHAR* Reason;
	};
	// A name with path parts, or an empty one, is turned down as a name; just the plain name gets
	// as far as "not found".
	const FCase Cases[] = {
		{TEXT("NoSuchLevel"), TEXT("not found")},
		{TEXT("../Config/DefaultEngine"), TEXT("not a level name")},
		{TEXT("Maps/Login"), TEXT("not a level name")},
		{TEXT(""), TEXT("not a level name")},
	};
	for (const FCase& Case : Cases)
	{
		UGameplayStatics::OpenLevel(Title, FName(Case.Level), true, FString());
		Harness.RunFrames(1);
		// The failed request is dropped and the same world object stays, not a reloaded copy, so
		// Title can be used for the next case.
		EXPECT_EQ(Harness.GetWorld(), Title) << Case.Level;
		EXPECT_TRUE(Harness.Loop.GetLastTravelError().Contains(Case.Reason)) << Case.Level << ": " << *Harness.Loop.GetLastTravelError();
	}

	Harness.AddMap(TEXT("Broken"), TEXT("{ not json"));
	UGameplayStatics::OpenLevel(Title, TEXT("Broken"), true, FString());
	Harness.RunFrames(1);
	// This file exists, so the failure comes later, at parsing; that still has to happen before
	// the old world is given up.
	EXPECT_EQ(Harness.GetWorld(), Title);
	EXPECT_TRUE(Harness.Loop.GetLastTravelError().Contains(TEXT("not a JSON object")));
}

TEST_F(EngineLoopTest, LevelNamesIgnoreCase)
{
	ASSERT_TRUE(Harness.Boot());
	UGameplayStatics::OpenLevel(Harness.GetWorld(), TEXT("BATTLE_01"), true, FString());
	Harness.RunFrames(1);
	ASSERT_NE(Harness.GetWorld(), nullptr);
	// Names are interned without regard to case, so the world answers to either spelling.
	EXPECT_TRUE(Harness.Loop.GetLastTravelError().IsEmpty()) << *Harness.Loop.GetLastTravelError();
	EXPECT_TRUE(Harness.GetWorld()->GetName().Equals(TEXT("Battle_01"), ESearchCase::IgnoreCase));
}

// Uses no fixture because the fixture would add the Login map whose absence is tested here.
TEST(EngineLoopBootTest, AMissingTitleLevelIsAClearStartError)
{
	FEngineTestHarness Harness;
	FEngineLoop& Loop = Harness.Loop;
	FString Error;
	FrameworkTrace().Empty();
	// Calls Init itself instead of Boot to get the error text. A refused Init must leave the loop
	// unregistered, so that the same object can be tried again below.
	EXPECT_FALSE(Loop.Init(Harness.Settings, &Error));
	EXPECT_TRUE(Error.Contains(TEXT("level Login not found"))) << *Error;
	EXPECT_FALSE(Loop.IsInitialized());
	EXPECT_EQ(FEngineLoop::Get(), nullptr);
	// Found before anything boots: no subsystem was made.
	EXPECT_TRUE(FrameworkTrace().IsEmpty());

	// A class that is no game instance is refused the same way, and leaves no loop running.
	Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
	FEngineLoopSettings NotAnInstance = Harness.Settings;
	// UObject is a valid class but not derived from a game instance, so this tests the kind of
	// class and not a missing one. The level exists by now and can't be the cause.
	NotAnInstance.GameInstanceClass = UObject::StaticClass();
	EXPECT_FALSE(Loop.Init(NotAnInstance, &Error));
	EXPECT_TRUE(Error.Contains(TEXT("is not a game instance class"))) << *Error;
	EXPECT_EQ(FEngineLoop::Get(), nullptr);
}

TEST_F(EngineLoopTest, QuitGameStopsTheRunAtTheEndOfTheFrame)
{
	ASSERT_TRUE(Harness.Boot());
	Harness.Loop.AddHook(EEngineLoopPhase::World, [this](float)
		{
			if (Harness.Loop.GetFrameCounter() == 3)
			{
				UKismetSystemLibrary::QuitGame(Harness.GetWorld(), nullptr, EQuitPreference::Quit, true);
			}
		});
	// The frame that asks to quit is finished and counted, so the call returns 3 of the 100 frames
	// wanted.
	EXPECT_EQ(Harness.Loop.RunFrames(100, FEngineTestHarness::DefaultDelta), 3);
	EXPECT_TRUE(Harness.Loop.IsExitRequested());
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("QuitGame")), 1);
}

TEST_F(EngineLoopTest, ActorsDestroyedWhileTheWorldTicksAreSafe)
{
	ASSERT_TRUE(Harness.Boot());
	UWorld* World = Harness.GetWorld();
	AFrameworkTestActor* Second = World->SpawnActor<AFrameworkTestActor>();
	ASSERT_NE(Second, nullptr);
	// Second must not be touched once it is destroyed; the weak pointer can be asked at any time.
	TWeakObjectPtr<AFrameworkTestActor> WeakSecond(Second);
	AFrameworkTestActor* Ticker = nullptr;
	for (TActorIterator<AFrameworkTestActor> It(World); It; ++It)
	{
		// The iteration meets the map's actor before the one spawned above; the checks below make
		// sure that Ticker isn't Second.
		Ticker = Ticker ? Ticker : *It;
	}
	ASSERT_NE(Ticker, nullptr);
	ASSERT_NE(Ticker, Second);
	// The first actor destroys the second before it ticks, and spawns a third.
	Ticker->OnTick = [&](AFrameworkTestActor* Self)
		{
			// Becomes null once Second is gone, so the second frame neither destroys nor spawns
			// anything.
			if (AFrameworkTestActor* Target = WeakSecond.Get())
			{
				Target->Destroy();
				Self->GetWorld()->SpawnActor<AFrameworkTestActor>();
			}
		};
	Harness.RunFrames(2);
	EXPECT_FALSE(WeakSecond.IsValid());
	int32 Live = 0;
	for (TActorIterator<AFrameworkTestActor> It(World); It; ++It)
	{
		++Live;
		// The third actor was spawned while the world was ticking and still has to have begun
		// play.
		EXPECT_TRUE(It->HasActorBegunPlay());
	}
	// Ticker and the third actor remain. Ticker itself ticked once in each of the two frames,
	// although the list changed under it.
	EXPECT_EQ(Live, 2);
	EXPECT_EQ(Ticker->Ticks, 2);
}

TEST_F(EngineLoopTest, ALevelsGameModeMayBeAClassAssetUnderTheContentRoot)
{
	// The path /Game/Modes/BP_TitleMode stands for this file under Content, and the ending _C
	// names the class made from the asset.
	Harness.WriteFile("Content/Modes/BP_TitleMode.json",
		R"({"Class": "BlueprintGeneratedClass", "ParentClass": "FrameworkTestGameMode", "Defaults": {}})");
	// Takes the place of the fixture's map of the same name, which works because nothing has
	// booted yet.
	Harness.AddMap(TEXT("Login"), TEXT(R"({"GameMode": "/Game/Modes/BP_TitleMode.BP_TitleMode_C", "Actors": []})"));
	Harness.AddMap(TEXT("Battle_01"), TEXT(R"({"GameMode": "/Game/Modes/BP_Missing.BP_Missing_C", "Actors": []})"));
	ASSERT_TRUE(Harness.Boot());
	AGameModeBase* Mode = Harness.GetWorld()->GetAuthGameMode();
	ASSERT_NE(Mode, nullptr);
	// The class from the asset has a name of its own but derives from ParentClass, so code that
	// looks for the C++ mode still finds it.
	EXPECT_TRUE(Mode->IsA(AFrameworkTestGameMode::StaticClass()));
	EXPECT_EQ(Mode->GetClass()->GetName(), FString(TEXT("BP_TitleMode_C")));
	// A missing asset falls back to the default game mode.
	UGameplayStatics::OpenLevel(Harness.GetWorld(), FName(TEXT("Battle_01")), true, FString());
	Harness.RunFrames(1);
	ASSERT_NE(Harness.GetWorld()->GetAuthGameMode(), nullptr);
	// The travel itself succeeds; just the mode differs, and it isn't the one the title level
	// used.
	EXPECT_FALSE(Harness.GetWorld()->GetAuthGameMode()->IsA(AFrameworkTestGameMode::StaticClass()));
}

TEST_F(EngineLoopTest, APlugInsAnswerComesAtTheFrameThatReachesItsDelay)
{
	ASSERT_TRUE(Harness.Boot());
	EXPECT_TRUE(FPluginThread::IsSimulatedTime());
	FPluginThread Plugin("test");
	FEngineLoop& Loop = Harness.Loop;
	TArray<FString> Seen;
	Loop.AddHook(EEngineLoopPhase::GameThreadTasks, [&Seen, &Loop](float) { Seen.Add(FString::Printf(TEXT("tasks %llu"), (unsigned long long)Loop.GetFrameCounter())); });
	// 100 ms of frames of 1/64 s: the eighth frame starts 109 ms after the post.
	Plugin.Post(100, [&Seen, &Loop]()
		{
			// The answer goes through a game-thread task, so Seen is changed on the game thread
			// alone, whichever thread runs the posted function.
			AsyncTask(ENamedThreads::GameThread, [&Seen, &Loop]() { Seen.Add(FString::Printf(TEXT("answer %llu"), (unsigned long long)Loop.GetFrameCounter())); });
		});
	Harness.RunFrames(8);
	// Eight hook lines and one answer. The seventh frame starts 6/64 s, about 94 ms, after the
	// post, which is too early for the 100 ms delay.
	ASSERT_EQ(Seen.Num(), 9);
	EXPECT_EQ(Seen[6], TEXT("tasks 7"));
	// The task runs ahead of the hook of the same phase, so the answer stands before "tasks 8".
	EXPECT_EQ(Seen[7], TEXT("answer 8"));
	EXPECT_EQ(Seen[8], TEXT("tasks 8"));
	Harness.Loop.Shutdown();
	EXPECT_FALSE(FPluginThread::IsSimulatedTime()) << "after the run the plug-ins keep the wall clock";

	// Frames paced to the wall clock leave the plug-ins on it.
	FEngineTestHarness Paced;
	Paced.Settings.GameInstanceClass = UFrameworkTestGameInstance::StaticClass();
	Paced.AddMap(TEXT("Login"), TitleMap);
	Paced.Settings.bRealTimePacing = true;
	ASSERT_TRUE(Paced.Boot());
	EXPECT_FALSE(FPluginThread::IsSimulatedTime());
}
