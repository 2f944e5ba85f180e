/*
 * Drives the headless engine from start-up to shutdown and adds console commands that report on
 * live objects and process cost. Init sets paths, takes the saved-folder lock, sets the clocks,
 * creates the game instance and loads the first level; Tick then runs the phases, each followed by
 * its hooks, and ends with garbage collection, pending travel and the clock advance. Travel asked
 * for during a frame is only stored, and LoadMap swaps the worlds once the frame's phases are
 * over. The loop holds the game instance weakly, and that pointer is what decides whether the
 * engine counts as running. Shutdown undoes Init's work and also serves as the clean-up when the
 * first level fails to load.
 */
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/StartupConsoleCommand.h"

#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/CoreUObjectDelegates.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/GameViewportClient.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/PlayerInput.h"
#include "Engine/Framework/World.h"
#include "Engine/Http/HttpModule.h"
#include "Engine/Platform/ApplicationLifecycle.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/Platform/PlatformMisc.h"
#include "Engine/Platform/PlatformServices.h"
#include "Engine/Platform/PluginThread.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/SaveGame/SaveGameSystem.h"
#include "Engine/Runtime/Async.h"
#include "Engine/Runtime/Tickable.h"

DEFINE_LOG_CATEGORY_STATIC(LogEngineLoop, Log, All);

TMulticastDelegate<void(const FString&)> FCoreUObjectDelegates::PreLoadMap;
TMulticastDelegate<void(UWorld*)> FCoreUObjectDelegates::PostLoadMapWithWorld;

namespace
{
	// Set early in Init, so code called during start-up can already find the loop through Get().
	// The early failure exits of Init clear it again, as do Shutdown and the destructor when it
	// still points to this loop.
	FEngineLoop* GRunningLoop = nullptr;

	// Read from the steady clock, which never jumps when the system time is changed. Its zero
	// point is arbitrary, so only differences between two readings mean anything.
	double WallSeconds()
	{
		using namespace std::chrono;
		return duration<double>(steady_clock::now().time_since_epoch()).count();
	}

	// "?a=1?b" + "?b=2?c" -> "?a=1?b=2?c": later keys replace earlier ones, order of first use kept.
	FString MergeOptions(const FString& Base, const FString& Overrides)
	{
		TArray<FString> Pairs;
		auto AddAll = [&Pairs](const FString& Options)
		{
			TArray<FString> Parts;
			Options.ParseIntoArray(Parts, TEXT("?"), true);
			for (const FString& Part : Parts)
			{
				FString Key, Value;
				UGameplayStatics::GetKeyValue(Part, Key, Value);
				// Keys alone are compared, but the whole part is stored. With "b" at index 1, an
				// incoming "b=2" has the same key and overwrites index 1, while "c" finds no match
				// and is appended. Repeated keys inside one option string collapse in the same
				// way.
				const int32 Existing = Pairs.IndexOfByPredicate([&Key](const FString& P)
					{
						FString K, V;
						UGameplayStatics::GetKeyValue(P, K, V);
						return K == Key;
					});
				if (Existing != INDEX_NONE)
				{
					Pairs[Existing] = Part;
				}
				else
				{
					Pairs.Add(Part);
				}
			}
		};
		AddAll(Base);
		AddAll(Overrides);
		FString Result;
		for (const FString& Pair : Pairs)
		{
			Result += TEXT("?");
			Result += Pair;
		}
		return Result;
	}
}

FEngineLoop::FEngineLoop() = default;

FEngineLoop::~FEngineLoop()
{
	Shutdown();
	if (GRunningLoop == this)
	{
		GRunningLoop = nullptr;
	}
}

namespace
{
	// "obj.list": the live objects by class, the most numerous first; "obj.list <class>": the live
	// objects of that class and its subclasses, by class and by the class of their outer (which
	// shows who keeps them).
	void ObjectListCommand(const TArray<FString>& Args)
	{
		constexpr int32 MaxLines = 30;
		const auto Print = [](const TCHAR* Title, const TMap<FString, int32>& Counts)
		{
			TArray<TPair<FString, int32>> Sorted;
			for (const TPair<FString, int32>& Entry : Counts)
			{
				Sorted.Add(Entry);
			}
			// The stable sort leaves classes with equal counts in the order the map gave them. The
			// title printed next counts every kind, even when the list below it is cut off at
			// MaxLines.
			Sorted.StableSort([](const TPair<FString, int32>& A, const TPair<FString, int32>& B) { return A.Value > B.Value; });
			UE_LOG(LogConsoleResponse, Display, "  %s (%d kinds):", Title, Sorted.Num());
			for (int32 Index = 0; Index < Sorted.Num() && Index < MaxLines; ++Index)
			{
				UE_LOG(LogConsoleResponse, Display, "  %6d %s", Sorted[Index].Value, *Sorted[Index].Key);
			}
		};
		UClass* Filter = UObject::StaticClass();
		// Without an argument the filter stays at UObject, so every class is covered; an unknown
		// class name ends the command before anything is counted.
		if (Args.Num() > 0)
		{
			Filter = UClass::FindClass(Args[0]);
			if (!Filter)
			{
				UE_LOG(LogConsoleResponse, Warning, "obj.list: no class %s", *Args[0]);
				return;
			}
		}
		TArray<UObject*> Objects;
		FObjectSystem::GetObjectsOfClass(Filter, Objects, true);
		TMap<FString, int32> ByClass;
		TMap<FString, int32> ByOuter;
		for (const UObject* Object : Objects)
		{
			ByClass.FindOrAdd(Object->GetClass()->GetName(), 0) += 1;
			const UObject* Outer = Object->GetOuter();
			ByOuter.FindOrAdd(Outer ? Outer->GetClass()->GetName() : FString(TEXT("(no outer)")), 0) += 1;
		}
		UE_LOG(LogConsoleResponse, Display, "obj.list %s: %d live (%d of all objects waiting to be freed)", *Filter->GetName(), Objects.Num(),
			FObjectSystem::GetNumPendingFree());
		Print(TEXT("by class"), ByClass);
		if (Args.Num() > 0)
		{
			Print(TEXT("by the class of their outer"), ByOuter);
		}
	}

	// The initialiser of this constant does the registering, so the command is added during static
	// initialisation and nothing has to call it.
	const bool GObjectListCommandRegistered = AwConsole::RegisterAtStartup(TEXT("obj.list"), TEXT("obj.list [class]: the live objects by class, or one class's by the class of their outer"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&ObjectListCommand));

	// The highest live count of each class seen in each named window of samples.
	TMap<FString, TMap<FString, int32>>& ObjectPeaks()
	{
		// Kept for the life of the process, so windows sampled in one engine run can still be
		// compared after a Shutdown and a new Init.
		static TMap<FString, TMap<FString, int32>> Peaks;
		return Peaks;
	}

	// "obj.peak <window>": one sample of every class's live objects into the window, which keeps
	// each class's highest count.
	void ObjectPeakCommand(const TArray<FString>& Args)
	{
		if (Args.Num() != 1)
		{
			UE_LOG(LogConsoleResponse, Warning, "obj.peak: give the window's name");
			return;
		}
		TMap<FString, int32> Counts;
		int32 Total = 0;
		FObjectSystem::ForEachObject([&Counts, &Total](const UObject* Object) {
			// Objects already marked destroyed but not yet freed are left out, so the peaks do not
			// depend on when the last collection ran.
			if (!Object->IsGarbage() && Object->GetClass())
			{
				Counts.FindOrAdd(Object->GetClass()->GetName(), 0) += 1;
				++Total;
			}
		});
		TMap<FString, int32>& Peak = ObjectPeaks().FindOrAdd(Args[0]);
		for (const TPair<FString, int32>& Entry : Counts)
		{
			// A class new to the window starts at 0. If the window holds 5, a sample of 3 leaves 5
			// and a sample of 8 raises it to 8; classes missing from this sample keep their
			// earlier peak.
			int32& Highest = Peak.FindOrAdd(Entry.Key, 0);
			Highest = FMath::Max(Highest, Entry.Value);
		}
		UE_LOG(LogConsoleResponse, Display, "obj.peak %s: %d live objects of %d classes", *Args[0], Total, Counts.Num());
	}

	// "obj.grown <earlier> <later> [allowance]": every class whose peak in the later window is
	// above its peak in the earlier one by more than the allowance (0 unless given; a class the
	// earlier window never saw counts from 0).
	void ObjectGrownCommand(const TArray<FString>& Args)
	{
		const bool bArgs = Args.Num() == 2 || Args.Num() == 3;
		// The argument count is checked before Args is indexed. A wrong count leaves both pointers
		// null, so it ends in the same warning as a window that was never sampled.
		const TMap<FString, int32>* Earlier = bArgs ? ObjectPeaks().Find(Args[0]) : nullptr;
		const TMap<FString, int32>* Later = bArgs ? ObjectPeaks().Find(Args[1]) : nullptr;
		const int32 Allowance = Args.Num() == 3 ? FCString::Atoi(*Args[2]) : 0;
		if (!Earlier || !Later || Allowance < 0)
		{
			UE_LOG(LogConsoleResponse, Warning, "obj.grown: give two windows that obj.peak sampled (and an allowance of 0 or more)");
			return;
		}
		int32 Grown = 0;
		for (const TPair<FString, int32>& Entry : *Later)
		{
			const int32* Before = Earlier->Find(Entry.Key);
			const int32 From = Before ? *Before : 0;
			// With an earlier peak of 10 and an allowance of 2, a later peak of 12 passes and 13
			// is reported as +3: the printed growth is the full difference, not the part above the
			// allowance. Classes found only in the earlier window are not visited.
			if (Entry.Value > From + Allowance)
			{
				UE_LOG(LogConsoleResponse, Display, "  %+6d %s (%d -> %d)", Entry.Value - From, *Entry.Key, From, Entry.Value);
				++Grown;
			}
		}
		if (Grown == 0)
		{
			UE_LOG(LogConsoleResponse, Display, "obj.grown %s %s: no class grew", *Args[0], *Args[1]);
		}
		else
		{
			UE_LOG(LogConsoleResponse, Warning, "obj.grown %s %s: %d classes grew", *Args[0], *Args[1], Grown);
		}
	}

	const bool GObjectPeakCommandRegistered = AwConsole::RegisterAtStartup(TEXT("obj.peak"), TEXT("obj.peak <window>: samples every class's live objects into the window's peaks"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&ObjectPeakCommand));
	const bool GObjectGrownCommandRegistered = AwConsole::RegisterAtStartup(TEXT("obj.grown"), TEXT("obj.grown <earlier> <later> [allowance]: the classes whose peak grew from one window to the next by more than the allowance"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&ObjectGrownCommand));

	// "stat.process": what the process has cost so far, its CPU and wall seconds and its peak
	// resident memory (what a benchmark of long runs reads at each hour).
	const auto GProcessStart = std::chrono::steady_clock::now();
	void ProcessStatCommand(const TArray<FString>& Args)
	{
		rusage Usage{};
		getrusage(RUSAGE_SELF, &Usage);
		// User and system time are added, whole seconds and microseconds apart. For example 1 s +
		// 500000 us of user time and 0 s + 250000 us of system time give 1.75 s. CPU time covers
		// all threads, so it can exceed the wall time.
		const double Cpu = double(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) + double(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1e6;
		const double Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - GProcessStart).count();
		// Linux reports ru_maxrss in KiB, hence the division by 1024 to get MiB. It is a
		// high-water mark and does not fall when memory is freed.
		UE_LOG(LogConsoleResponse, Display, "stat.process: cpu %.3f s, wall %.3f s, peak resident %.1f MiB", Cpu, Wall, double(Usage.ru_maxrss) / 1024.0);
	}

	const bool GProcessStatCommandRegistered = AwConsole::RegisterAtStartup(TEXT("stat.process"), TEXT("stat.process: the process's CPU and wall seconds so far and its peak resident memory"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&ProcessStatCommand));
}

FEngineLoop* FEngineLoop::Get()
{
	return GRunningLoop;
}

TArray<TFunction<void(FEngineLoop&)>>& FEngineLoop::GetStartupCallbacks()
{
	// A function-local static is built on first use, so code in other files can add callbacks
	// during its own static initialisation whatever the order. Shutdown leaves the list alone,
	// which is why the callbacks run again at the next Init.
	static TArray<TFunction<void(FEngineLoop&)>> Callbacks;
	return Callbacks;
}

bool FEngineLoop::IsInitialized() const
{
	return GameInstance.Get() != nullptr;
}

UGameInstance* FEngineLoop::GetGameInstance() const
{
	return GameInstance.Get();
}

UWorld* FEngineLoop::GetWorld() const
{
	UGameInstance* Instance = GameInstance.Get();
	return Instance ? Instance->GetWorld() : nullptr;
}

bool FEngineLoop::IsExitRequested() const
{
	return IsEngineExitRequested();
}

bool FEngineLoop::Init(const FEngineLoopSettings& InSettings, FString* OutError)
{
	// Refused before any member is touched, so a second Init leaves the running game, its settings
	// and GRunningLoop as they were.
	if (IsInitialized())
	{
		if (OutError)
		{
			*OutError = TEXT("the engine is already running");
		}
		return false;
	}
	Settings = InSettings;
	FrameCounter = 0;
	bHasPendingTravel = false;
	LastTravelError.Empty();
	CurrentOptions.Empty();
	GRunningLoop = this;

	if (!Settings.RootDir.IsEmpty())
	{
		FPaths::SetProjectDir(Settings.RootDir);
	}
	if (!Settings.ContentDir.IsEmpty())
	{
		FPaths::SetProjectContentDir(Settings.ContentDir);
	}
	if (!Settings.ConfigDir.IsEmpty())
	{
		FPaths::SetProjectConfigDir(Settings.ConfigDir);
	}
	if (!Settings.SavedDir.IsEmpty())
	{
		FPaths::SetProjectSavedDir(Settings.SavedDir);
	}

	// A missing title level is found before the game instance boots its managers, so the only
	// message is the one that names it.
	if (!Settings.DefaultMap.IsEmpty() && FLevelLoader::IsValidLevelName(Settings.DefaultMap) &&
		FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), Settings.DefaultMap).IsEmpty())
	{
		if (OutError)
		{
			*OutError = FString::Printf(TEXT("level %s not found under %sMaps"), *Settings.DefaultMap, *FPaths::ProjectContentDir());
		}
		GRunningLoop = nullptr;
		return false;
	}

	UClass* InstanceClass = Settings.GameInstanceClass ? Settings.GameInstanceClass : UGameInstance::StaticClass();
	if (!InstanceClass->IsChildOf(UGameInstance::StaticClass()) || InstanceClass->IsAbstract())
	{
		if (OutError)
		{
			*OutError = FString::Printf(TEXT("%s is not a game instance class"), *InstanceClass->GetName());
		}
		GRunningLoop = nullptr;
		return false;
	}

	// From here on the game uses the saved folder, which one process at a time may own.
	if (!FSaveGameSystem::AcquireSavedDirLock(this, OutError))
	{
		GRunningLoop = nullptr;
		return false;
	}

	// The reset has to come before the clock is set below, since it restarts the clock as well and
	// would discard the start time and local offset.
	if (Settings.bResetPlatform)
	{
		FPlatformServices::ResetAll();
	}
	// The plug-ins answer in the frames' time unless the frames keep to the wall clock.
	FPluginThread::UseSimulatedTime(!Settings.bRealTimePacing);
	// Input queued for an earlier run never reaches this one.
	FInputInjector::Get().Reset();
	FInputInjector::Get().ResetCounters();
	FPlatformClock& Clock = FPlatformClock::Get();
	if (Settings.StartUtcTicks > 0)
	{
		Clock.SetUtcTicks(Settings.StartUtcTicks);
	}
	Clock.SetLocalOffsetTicks(Settings.LocalOffsetTicks);
	FPlatformClock::InstallAsDateTimeClock();
	FGameThreadTaskQueue::SetGameThread();

	UGameInstance* Instance = NewObject<UGameInstance>(GetTransientPackage(), InstanceClass, FName(TEXT("GameInstance")));
	if (!Instance)
	{
		if (OutError)
		{
			*OutError = TEXT("the game instance could not be created");
		}
		// Gives back what this Init has taken so far: the date-time clock, the saved-folder lock
		// and the running-loop pointer. Shutdown would not do all of this here, because without a
		// game instance it only releases the lock.
		FPlatformClock::UninstallDateTimeClock();
		FSaveGameSystem::ReleaseSavedDirLock(this);
		GRunningLoop = nullptr;
		return false;
	}
	// From this assignment on IsInitialized() is true. It is made before Instance->Init() so that
	// code run from there can reach the instance through the loop. The pointer is weak, so it
	// reads as null once the instance is destroyed.
	GameInstance = Instance;
	Instance->SetEngine(this);
	Instance->SetGameViewportClient(NewObject<UGameViewportClient>(Instance, FName(TEXT("GameViewportClient"))));
	Instance->Init();

	for (const TFunction<void(FEngineLoop&)>& Callback : GetStartupCallbacks())
	{
		if (Callback)
		{
			Callback(*this);
		}
	}

	if (!Settings.DefaultMap.IsEmpty())
	{
		FString Error;
		// The earlier check only caught a validly named level with no file. An invalid name, an
		// unreadable file or a parse error shows up here, when the instance is already running, so
		// the full Shutdown is needed to unwind.
		if (!LoadMap(Settings.DefaultMap, FString(), &Error))
		{
			if (OutError)
			{
				*OutError = Error;
			}
			Shutdown();
			return false;
		}
	}
	Instance->OnStart();
	// Taken last, so the time spent on start-up and on loading the first level does not count as
	// lag in the first paced frame.
	PacingDeadline = WallSeconds();
	return true;
}

void FEngineLoop::Shutdown()
{
	// Ending play or shutting the instance down runs game code, which may call Shutdown again; the
	// flag turns such a nested call into a no-op. It is cleared near the end so that the loop can
	// be initialised again.
	if (bShuttingDown)
	{
		return;
	}
	UGameInstance* Instance = GameInstance.Get();
	// Reached when Init never got as far as an instance, or on a second call such as the
	// destructor's after an explicit Shutdown.
	if (!Instance)
	{
		FSaveGameSystem::ReleaseSavedDirLock(this);
		return;
	}
	bShuttingDown = true;
	if (UWorld* World = Instance->GetWorld())
	{
		// Actors end play while their world is still the current one, so their handlers can reach
		// it through the instance. Only then is the world detached and marked for collection.
		World->EndPlayOfActors(EEndPlayReason::Quit);
		Instance->SetCurrentWorld(nullptr);
		World->MarkAsGarbage();
	}
	Instance->Shutdown();
	Instance->MarkAsGarbage();
	GameInstance.Reset();
	// Nobody of this run is left to hear an answer: requests still under way end here (their
	// handlers, bound to objects now destroyed, are skipped), before the objects are freed.
	FHttpModule& Http = FHttpModule::Get();
	if (Http.GetNumPendingRequests() > 0)
	{
		Http.CancelAll();
		Http.Tick(0.f);
	}
	FObjectSystem::CollectGarbage();
	FPlatformClock::UninstallDateTimeClock();
	// NextHookId is not reset along with the hooks, so an id kept from an earlier run cannot
	// remove a hook registered in a later one.
	Hooks.Empty();
	PhaseHookMask = 0;
	AsyncLoadOwner = nullptr;
	UIPassOwner = nullptr;
	bHasPendingTravel = false;
	bShuttingDown = false;
	FPluginThread::UseSimulatedTime(false);
	FSaveGameSystem::ReleaseSavedDirLock(this);
	if (GRunningLoop == this)
	{
		GRunningLoop = nullptr;
	}
}

int32 FEngineLoop::AddHook(EEngineLoopPhase Phase, FPhaseHook Hook)
{
	if (!Hook || Phase >= EEngineLoopPhase::Count)
	{
		// Valid ids start at 1, so 0 tells the caller that an empty function or an out-of-range
		// phase was refused.
		return 0;
	}
	FHook& Entry = Hooks.AddDefaulted_GetRef();
	Entry.Id = NextHookId++;
	Entry.Phase = Phase;
	Entry.Function = MoveTemp(Hook);
	// One bit for each phase that has a hook, letting RunHooks skip the others without walking the
	// array. HttpPoll has the value 2, so it sets bit 2, a mask of 4.
	PhaseHookMask |= 1u << uint32(Phase);
	return Entry.Id;
}

void FEngineLoop::RemoveHook(int32 HookId)
{
	Hooks.RemoveAll([HookId](const FHook& H) { return H.Id == HookId; });
	// Rebuilt from the remaining hooks instead of clearing one bit, because another hook may still
	// be registered for the same phase. An unknown id removes nothing and leaves the mask the
	// same.
	PhaseHookMask = 0;
	for (const FHook& H : Hooks)
	{
		PhaseHookMask |= 1u << uint32(H.Phase);
	}
}

bool FEngineLoop::TakesPhaseOwner(EEngineLoopPhase Phase)
{
	return Phase == EEngineLoopPhase::AsyncLoad || Phase == EEngineLoopPhase::UIPass;
}

bool FEngineLoop::SetPhaseOwner(EEngineLoopPhase Phase, IEngineLoopPhaseOwner* Owner)
{
	switch (Phase)
	{
	case EEngineLoopPhase::AsyncLoad:
		AsyncLoadOwner = Owner;
		return true;
	case EEngineLoopPhase::UIPass:
		UIPassOwner = Owner;
		return true;
	default:
		return false;
	}
}

IEngineLoopPhaseOwner* FEngineLoop::GetPhaseOwner(EEngineLoopPhase Phase) const
{
	switch (Phase)
	{
	case EEngineLoopPhase::AsyncLoad: return AsyncLoadOwner;
	case EEngineLoopPhase::UIPass: return UIPassOwner;
	default: return nullptr;
	}
}

const TCHAR* FEngineLoop::GetPhaseName(EEngineLoopPhase Phase)
{
	switch (Phase)
	{
	case EEngineLoopPhase::PlatformEvents: return TEXT("platform events");
	case EEngineLoopPhase::GameThreadTasks: return TEXT("game-thread tasks");
	case EEngineLoopPhase::HttpPoll: return TEXT("HTTP");
	case EEngineLoopPhase::AsyncLoad: return TEXT("asset loads");
	case EEngineLoopPhase::World: return TEXT("world");
	case EEngineLoopPhase::Timers: return TEXT("timers");
	case EEngineLoopPhase::Tickables: return TEXT("tickables");
	case EEngineLoopPhase::UIPass: return TEXT("UI pass");
	case EEngineLoopPhase::EndOfFrame: return TEXT("end of frame");
	case EEngineLoopPhase::Count: break;
	}
	return TEXT("?");
}

FString FEngineLoop::DescribePhases() const
{
	FString Out;
	for (uint32 Index = 0; Index < uint32(EEngineLoopPhase::Count); ++Index)
	{
		const EEngineLoopPhase Phase = EEngineLoopPhase(Index);
		if (Index > 0)
		{
			Out += TEXT(" > ");
		}
		Out += GetPhaseName(Phase);
		if (Phase == EEngineLoopPhase::HttpPoll)
		{
			Out += TEXT(" (FHttpModule)");
		}
		else if (TakesPhaseOwner(Phase))
		{
			const IEngineLoopPhaseOwner* Owner = GetPhaseOwner(Phase);
			Out += Owner ? FString::Printf(TEXT(" (%s)"), Owner->GetPhaseOwnerName()) : FString(TEXT(" (no owner)"));
		}
	}
	return Out;
}

void FEngineLoop::RunHooks(EEngineLoopPhase Phase, float DeltaSeconds)
{
	if ((PhaseHookMask & (1u << uint32(Phase))) == 0)
	{
		return;
	}
	// A hook may add or remove hooks; walk by index over the hooks present now.
	const int32 Count = Hooks.Num();
	// Count keeps hooks added during this pass from running until the phase comes round again; the
	// second test keeps the index in range when a hook removes others.
	for (int32 Index = 0; Index < Count && Index < Hooks.Num(); ++Index)
	{
		if (Hooks[Index].Phase == Phase)
		{
			// The function is copied before the call because a hook that adds or removes hooks can
			// move or destroy the array entry while its code is still running.
			FPhaseHook Function = Hooks[Index].Function;
			Function(DeltaSeconds);
		}
	}
}

void FEngineLoop::Tick(float DeltaSeconds)
{
	UGameInstance* Instance = GameInstance.Get();
	if (!Instance)
	{
		return;
	}
	// Written as a negated >= so that NaN is caught too, since every comparison with NaN is false.
	// Thus -0.1, NaN and 4000 all become 0 while 3600 is accepted; the frame still runs, only
	// without time passing.
	if (!(DeltaSeconds >= 0.0f) || DeltaSeconds > 3600.0f)
	{
		UE_LOG(LogEngineLoop, Warning, TEXT("Frame delta %f refused; using 0"), DeltaSeconds);
		DeltaSeconds = 0.0f;
	}
	++FrameCounter;
	// Done before the first phase, so events logged during this frame carry its number. The first
	// frame after Init is number 1.
	FEngineEventLog::Get().SetFrame(FrameCounter);

	// 1. Platform events, then the injected touches and keys.
	FPlatformApplication::DispatchQueued();
	FInputInjector::Get().Deliver(GetWorld());
	RunHooks(EEngineLoopPhase::PlatformEvents, DeltaSeconds);
	// 2. Work posted to the game thread, after the plug-ins' answers due by now were handed to it.
	FPluginThread::RunDueJobs();
	FGameThreadTaskQueue::Get().ProcessTasks();
	RunHooks(EEngineLoopPhase::GameThreadTasks, DeltaSeconds);
	// 3. HTTP: transfers move on and the finished requests' completion events run.
	FHttpModule::Get().Tick(DeltaSeconds);
	RunHooks(EEngineLoopPhase::HttpPoll, DeltaSeconds);
	// 4. Asset loads: their owner, once there is an asset loader.
	if (AsyncLoadOwner)
	{
		AsyncLoadOwner->TickPhase(DeltaSeconds);
	}
	RunHooks(EEngineLoopPhase::AsyncLoad, DeltaSeconds);
	// 5. The world.
	UWorld* World = Instance->GetWorld();
	// Read once, before the world ticks. A pause or resume made during the world phase therefore
	// reaches the timers and tickables only in the next frame. With no world loaded this is false
	// and timers keep running.
	const bool bPaused = World && World->IsPaused();
	if (World)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
	RunHooks(EEngineLoopPhase::World, DeltaSeconds);
	// 6. Timers: they stand still while the game is paused.
	if (!bPaused && GameInstance.Get())
	{
		Instance->GetTimerManager().Tick(DeltaSeconds);
	}
	RunHooks(EEngineLoopPhase::Timers, DeltaSeconds);
	// 7. Tickable objects.
	FTickableGameObject::TickObjects(World, LEVELTICK_All, bPaused, DeltaSeconds);
	RunHooks(EEngineLoopPhase::Tickables, DeltaSeconds);
	// 8. The UI pass: its owner, once there is one.
	if (UIPassOwner)
	{
		UIPassOwner->TickPhase(DeltaSeconds);
	}
	RunHooks(EEngineLoopPhase::UIPass, DeltaSeconds);
	// 9. End of frame.
	RunHooks(EEngineLoopPhase::EndOfFrame, DeltaSeconds);
	// Runs after the last hooks and before travel, so objects destroyed in this frame are freed
	// now, while a world replaced by the travel below is only marked and waits for a later
	// collection.
	FObjectSystem::CollectGarbage();
	if (bHasPendingTravel)
	{
		RunPendingTravel();
	}
	// Time moves only after all phases, so the whole frame sees one device time. With frames of
	// 0.5 s, plug-in work due 0.5 s after the start is not yet due in the first frame and is
	// picked up by the second.
	FPlatformClock::Get().Advance(DeltaSeconds);
	FPluginThread::AdvanceSimulatedTime(DeltaSeconds);

	if (Settings.bRealTimePacing)
	{
		PaceFrame(DeltaSeconds);
	}
}

int32 FEngineLoop::RunFrames(int32 Count, float DeltaSeconds)
{
	int32 Ran = 0;
	// The conditions are checked between frames, so an exit requested in mid-frame lets that frame
	// finish and count. A Count of 0 or less runs nothing and returns 0.
	for (; Ran < Count && IsInitialized() && !IsExitRequested(); ++Ran)
	{
		Tick(DeltaSeconds);
	}
	return Ran;
}

void FEngineLoop::PaceFrame(float DeltaSeconds)
{
	// The deadline advances by the delta and not from the current time, so a late frame is made up
	// by shorter waits. From 10.0 with a delta of 0.1 it becomes 10.1: at 10.04 the thread sleeps
	// 0.06 s, at 10.13 it does not sleep and the next deadline is still 10.2.
	PacingDeadline += DeltaSeconds;
	const double Now = WallSeconds();
	if (PacingDeadline > Now)
	{
		std::this_thread::sleep_for(std::chrono::duration<double>(PacingDeadline - Now));
	}
	else if (Now - PacingDeadline > 1.0)
	{
		// Far behind (a debugger, a slow machine): do not race to catch up.
		PacingDeadline = Now;
	}
}

void FEngineLoop::SetPendingTravel(const FString& LevelName, bool bAbsolute, const FString& Options)
{
	PendingLevel = LevelName;
	// Relative travel keeps the current level's options: "?x=1?y=2" with "?x=3" gives "?x=3?y=2",
	// and a "game" option carries over too. Absolute travel takes only what was passed. A later
	// request in the same frame replaces an earlier one.
	PendingOptions = bAbsolute ? Options : MergeOptions(CurrentOptions, Options);
	bHasPendingTravel = true;
}

void FEngineLoop::RunPendingTravel()
{
	// Cleared before loading, so that travel requested by code running inside LoadMap stays
	// pending for the end of the next frame. The level and options are copied for the same reason:
	// such a request overwrites the members while LoadMap still uses its references.
	bHasPendingTravel = false;
	const FString Level = PendingLevel;
	const FString Options = PendingOptions;
	FString Error;
	if (!LoadMap(Level, Options, &Error))
	{
		UE_LOG(LogEngineLoop, Error, TEXT("Travel to %s failed: %s"), *Level, *Error);
	}
}

bool FEngineLoop::LoadMap(const FString& LevelName, const FString& Options, FString* OutError)
{
	UGameInstance* Instance = GameInstance.Get();
	// Records the failure for GetLastTravelError and the event log and returns false, so each
	// check can end in one statement. Every use of it comes before the old world is touched, which
	// is how a failed load leaves the current level running.
	auto Fail = [this, OutError](const FString& Message)
	{
		LastTravelError = Message;
		FEngineEventLog::Get().Add(TEXT("TravelFailure"), Message);
		if (OutError)
		{
			*OutError = Message;
		}
		return false;
	};
	if (!Instance)
	{
		return Fail(TEXT("the engine is not running"));
	}
	if (!FLevelLoader::IsValidLevelName(LevelName))
	{
		return Fail(FString::Printf(TEXT("'%s' is not a level name"), *LevelName));
	}
	const FString File = FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName);
	if (File.IsEmpty())
	{
		return Fail(FString::Printf(TEXT("level %s not found under %sMaps"), *LevelName, *FPaths::ProjectContentDir()));
	}
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, File))
	{
		return Fail(FString::Printf(TEXT("level file %s could not be read"), *File));
	}
	FLevelDesc Level;
	FString ParseError;
	if (!FLevelLoader::Parse(Text, Level, &ParseError))
	{
		return Fail(FString::Printf(TEXT("level file %s: %s"), *File, *ParseError));
	}

	// The game mode: the "?game=" option first, then the level's own, then the default.
	UClass* GameModeClass = nullptr;
	const FString GameOption = UGameplayStatics::ParseOption(Options, TEXT("game"));
	if (!GameOption.IsEmpty())
	{
		GameModeClass = FLevelLoader::ResolveClass(GameOption);
		if (!GameModeClass)
		{
			UE_LOG(LogEngineLoop, Warning, TEXT("Game mode %s of the travel options is unknown; using the level's"), *GameOption);
		}
	}
	if (!GameModeClass && !Level.GameMode.IsEmpty())
	{
		GameModeClass = FLevelLoader::ResolveClass(Level.GameMode);
		if (!GameModeClass)
		{
			UE_LOG(LogEngineLoop, Warning, TEXT("Level %s names an unknown game mode %s; using the default"), *LevelName, *Level.GameMode);
		}
	}
	// A class that resolves but is abstract or no game mode goes straight to the default. If it
	// came from the travel options, the level's own mode is not tried, unlike with an option
	// naming an unknown class.
	if (GameModeClass && (!GameModeClass->IsChildOf(AGameModeBase::StaticClass()) || GameModeClass->IsAbstract()))
	{
		UE_LOG(LogEngineLoop, Warning, TEXT("%s is not a game mode class; using the default"), *GameModeClass->GetName());
		GameModeClass = nullptr;
	}
	if (!GameModeClass)
	{
		GameModeClass = Settings.DefaultGameModeClass ? Settings.DefaultGameModeClass : AGameModeBase::StaticClass();
	}

	// The time passed to LoadComplete starts here, so reading and parsing the level file are not
	// part of it.
	const double LoadStart = WallSeconds();
	FCoreUObjectDelegates::PreLoadMap.Broadcast(LevelName);

	// Tear the old level down.
	if (UWorld* OldWorld = Instance->GetWorld())
	{
		OldWorld->EndPlayOfActors(EEndPlayReason::LevelTransition);
		Instance->SetCurrentWorld(nullptr);
		OldWorld->MarkAsGarbage();
	}

	// Bring the new one up. The world takes the map's own spelling of its name.
	const FString MapName = FPaths::GetBaseFilename(File);
	UWorld* NewWorld = NewObject<UWorld>(Instance, UWorld::StaticClass(), FName(*MapName));
	NewWorld->SetGameInstance(Instance);
	FLevelLoader::SpawnActors(NewWorld, Level);
	// Stored before the world becomes current and the game mode starts, so start-up code that asks
	// the loop for the options gets those of the new level.
	CurrentOptions = Options;
	Instance->SetCurrentWorld(NewWorld);

	AGameModeBase* GameMode = Cast<AGameModeBase>(NewWorld->SpawnActor(GameModeClass));
	if (GameMode)
	{
		NewWorld->SetGameMode(GameMode);
		FString InitError;
		GameMode->InitGame(MapName, Options, InitError);
		if (!InitError.IsEmpty())
		{
			UE_LOG(LogEngineLoop, Warning, TEXT("InitGame of %s: %s"), *LevelName, *InitError);
		}
		// Read after InitGame, so a game mode may still choose its controller class there; null
		// falls back to APlayerController.
		UClass* ControllerClass = GameMode->PlayerControllerClass.Get();
		if (!ControllerClass)
		{
			ControllerClass = APlayerController::StaticClass();
		}
		if (APlayerController* Controller = Cast<APlayerController>(NewWorld->SpawnActor(ControllerClass)))
		{
			// The controller is registered with the world before PostLogin, so the game mode's
			// login code can already find it there.
			NewWorld->AddPlayerController(Controller);
			GameMode->PostLogin(Controller);
		}
		GameMode->StartPlay();
	}
	// Runs after the game mode's StartPlay, and also when no game mode could be spawned. Widgets
	// come next, so they are created in a world whose actors have begun play.
	NewWorld->BeginPlayOfActors();
	FLevelLoader::SpawnWidgets(NewWorld, Level);

	FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(NewWorld);
	FEngineEventLog::Get().Add(TEXT("LoadMap"), MapName, Options);
	Instance->LoadComplete(float(WallSeconds() - LoadStart), MapName);
	// Cleared only here, so the reason for an earlier failure stays readable until a level has
	// loaded completely.
	LastTravelError.Empty();
	return true;
}
