// FEngineLoop: the headless engine. It creates the game instance, loads levels, and runs frames.
//
// One frame, FEngineLoop::Tick(DeltaSeconds), runs these phases in this fixed order:
//   1. Platform events: queued application life-cycle events, then the injected touches and keys
//      (FInputInjector, PlayerInput.h).
//   2. The game-thread task queue (work posted from other threads). In simulated time the plug-in
//      threads first run their jobs due by now (FPluginThread::RunDueJobs), so the answers they
//      hand to the queue are handled here, at the frame that reaches their delay.
//   3. HTTP poll and completions: the loop ticks FHttpModule itself (nothing to do, and no cost
//      beyond a check, while no request is under way).
//   4. Asset-load completions: the phase owner set for it (none until the asset loader comes).
//   5. The world: world time += dt x dilation, then actors and their components tick.
//   6. The game instance's timer manager.
//   7. Tickable objects, in registration order.
//   8. The UI pass: the phase owner set for it, the widget layer (FWidgetViewport, Engine/UMG),
//      which runs, in this order: pressed buttons that lost their input get OnReleased; NativeTick
//      of the shown user widgets (viewport roots by z-order then insertion, each tree depth first,
//      parents first); tweens (UBUITween) with their completions; the widget animations of the
//      widgets just ticked; the layout pass (desired sizes bottom up, then geometry top down).
//   9. End of frame: free destroyed objects, run a pending level change, device clock and the
//      plug-ins' simulated time += dt.
// After a phase's own work, the hooks registered for it run in registration order.
//
// A phase owner (IEngineLoopPhaseOwner) is the module that does a phase's work; only the phases
// the loop has no driver of its own for (asset loads, the UI pass) take one. Owners and hooks are
// dropped at Shutdown; modules set them again from a start-up callback at every Init.
//
// At Shutdown every HTTP request still under way is cancelled and its completion delivered while
// the game's objects are marked destroyed but not yet freed, so that no answer of one run reaches
// the next one and weakly bound handlers of the finished game are skipped.
//
// Time is simulated: frames run as fast as the machine allows and every clock advances by the
// given delta, the plug-ins' delays included. With real-time pacing each frame also waits until
// its delta has passed on the wall clock, and the plug-ins answer on the wall clock.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Object/Object.h"

class UGameInstance;
class UWorld;

enum class EEngineLoopPhase : uint8
{
	PlatformEvents,
	GameThreadTasks,
	HttpPoll,
	AsyncLoad,
	World,
	Timers,
	Tickables,
	UIPass,
	EndOfFrame,
	Count,
};

// The module that does the work of a phase the loop has no driver of its own for.
class IEngineLoopPhaseOwner
{
public:
	virtual ~IEngineLoopPhaseOwner() = default;
	virtual void TickPhase(float DeltaSeconds) = 0;
	// A short name for logs ("asset loader", "slate").
	virtual const TCHAR* GetPhaseOwnerName() const = 0;
};

struct FEngineLoopSettings
{
	// The repository root: Content/, Config/ and Saved/ lie below it unless given separately.
	FString RootDir;
	FString ContentDir;
	FString ConfigDir;
	FString SavedDir;
	// The game instance class; null takes UGameInstance.
	UClass* GameInstanceClass = nullptr;
	// The title level opened at start; empty opens none.
	FString DefaultMap = TEXT("Login");
	// The game mode of levels that name none.
	UClass* DefaultGameModeClass = nullptr;
	bool bRealTimePacing = false;
	// Restart the platform stand-ins (recorders, queued events, clock) at Init.
	bool bResetPlatform = true;
	// Where the device clock starts, in ticks (0: the machine's current UTC time), and its local
	// time's offset from UTC.
	int64 StartUtcTicks = 0;
	int64 LocalOffsetTicks = 0;
};

class FEngineLoop
{
public:
	using FPhaseHook = TFunction<void(float DeltaSeconds)>;

	FEngineLoop();
	~FEngineLoop();
	FEngineLoop(const FEngineLoop&) = delete;
	FEngineLoop& operator=(const FEngineLoop&) = delete;

	// The loop that is running (the last one initialised and not yet shut down), or null.
	static FEngineLoop* Get();

	// Starts the engine: paths, platform, game instance (Init), the default map, then OnStart.
	// Returns false with a message when the game cannot start (the default map is missing, say).
	bool Init(const FEngineLoopSettings& InSettings, FString* OutError = nullptr);
	// Ends play, shuts the game instance down and frees every object it owned. Safe to call twice.
	void Shutdown();
	bool IsInitialized() const;

	void Tick(float DeltaSeconds);
	// Runs Count frames of DeltaSeconds each; stops early when an exit was requested. Returns the
	// number of frames run.
	int32 RunFrames(int32 Count, float DeltaSeconds);
	// True once the game asked to quit; the loop stops running frames.
	bool IsExitRequested() const;

	UGameInstance* GetGameInstance() const;
	UWorld* GetWorld() const;
	uint64 GetFrameCounter() const { return FrameCounter; }
	const FEngineLoopSettings& GetSettings() const { return Settings; }

	// Levels. SetPendingTravel is what OpenLevel does: the change runs at the end of the frame.
	void SetPendingTravel(const FString& LevelName, bool bAbsolute, const FString& Options);
	bool HasPendingTravel() const { return bHasPendingTravel; }
	// Loads the level now. On failure the current world stays and the reason is returned.
	bool LoadMap(const FString& LevelName, const FString& Options, FString* OutError = nullptr);
	const FString& GetLastTravelError() const { return LastTravelError; }
	// The options the current level was opened with.
	const FString& GetCurrentOptions() const { return CurrentOptions; }

	// Sets the owner of AsyncLoad or UIPass (null clears it). The owner must outlive the loop or
	// clear itself. False for any other phase: those the loop drives itself.
	bool SetPhaseOwner(EEngineLoopPhase Phase, IEngineLoopPhaseOwner* Owner);
	IEngineLoopPhaseOwner* GetPhaseOwner(EEngineLoopPhase Phase) const;
	static bool TakesPhaseOwner(EEngineLoopPhase Phase);
	// The frame's phases in order, each with what drives it, for the start-up log:
	// "platform events > tasks > HTTP (FHttpModule) > asset loads (no owner) > ...".
	FString DescribePhases() const;
	static const TCHAR* GetPhaseName(EEngineLoopPhase Phase);

	// Hooks. Returns an id for RemoveHook.
	int32 AddHook(EEngineLoopPhase Phase, FPhaseHook Hook);
	void RemoveHook(int32 HookId);

	// Functions run at every Init, after the game instance exists and before the default map loads,
	// so that modules and tests can register their hooks.
	static TArray<TFunction<void(FEngineLoop&)>>& GetStartupCallbacks();

private:
	struct FHook
	{
		int32 Id = 0;
		EEngineLoopPhase Phase = EEngineLoopPhase::PlatformEvents;
		FPhaseHook Function;
	};

	void RunHooks(EEngineLoopPhase Phase, float DeltaSeconds);
	void RunPendingTravel();
	void PaceFrame(float DeltaSeconds);

	FEngineLoopSettings Settings;
	TWeakObjectPtr<UGameInstance> GameInstance;
	TArray<FHook> Hooks;
	IEngineLoopPhaseOwner* AsyncLoadOwner = nullptr;
	IEngineLoopPhaseOwner* UIPassOwner = nullptr;
	uint32 PhaseHookMask = 0;
	int32 NextHookId = 1;
	uint64 FrameCounter = 0;
	bool bHasPendingTravel = false;
	bool bShuttingDown = false;
	FString PendingLevel;
	FString PendingOptions;
	FString CurrentOptions;
	FString LastTravelError;
	double PacingDeadline = 0.0;
};
