// Small classes the framework tests observe the engine with.
#pragma once

#include "Engine/Framework/Actor.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Framework/World.h"

// Everything the test classes saw, in order.
inline TArray<FString>& FrameworkTrace()
{
	// A function-local static in an inline function is one list for the whole program, built on
	// the first call. It outlives each test, so a test that compares the trace must empty it first
	// or it also reads lines left by earlier ones.
	static TArray<FString> Trace;
	return Trace;
}

class UFrameworkTestGameInstance : public UGameInstance
{
	AW_CLASS(UFrameworkTestGameInstance, UGameInstance)

public:
	void OnWorldChanged(UWorld* OldWorld, UWorld* NewWorld) override
	{
		// Either world may be null, so the name is read only behind the check and a missing world
		// prints as "null".
		FrameworkTrace().Add(FString::Printf(TEXT("WorldChanged %s -> %s"), OldWorld ? *OldWorld->GetName() : TEXT("null"),
			NewWorld ? *NewWorld->GetName() : TEXT("null")));
	}
	void LoadComplete(const float LoadTime, const FString& MapName) override
	{
		// LoadTime is left out because it differs from run to run; the line depends on the map
		// name alone.
		FrameworkTrace().Add(TEXT("LoadComplete ") + MapName);
	}
};

class AFrameworkTestGameMode : public AGameModeBase
{
	AW_CLASS(AFrameworkTestGameMode, AGameModeBase)

public:
	void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override
	{
		// The base runs first, so the trace line appears only once its InitGame has returned.
		Super::InitGame(MapName, Options, ErrorMessage);
		FrameworkTrace().Add(TEXT("InitGame ") + MapName + TEXT(" ") + Options);
	}
	void PostLogin(APlayerController* NewPlayer) override
	{
		FrameworkTrace().Add(TEXT("PostLogin"));
	}
	void BeginPlay() override
	{
		FrameworkTrace().Add(TEXT("GameMode BeginPlay"));
	}
};

// Behaves exactly like AGameModeBase; only its class differs, which is enough to tell which mode a
// world was given.
class AFrameworkOtherGameMode : public AGameModeBase
{
	AW_CLASS(AFrameworkOtherGameMode, AGameModeBase)
};

class AFrameworkTestActor : public AActor
{
	AW_CLASS(AFrameworkTestActor, AActor)

public:
	AFrameworkTestActor() { PrimaryActorTick.bCanEverTick = true; }
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		// Templates get no component, only real instances do.
		if (!IsTemplate())
		{
			CreateDefaultSubobject<UDefaultSceneRootComponent>(TEXT("Root"));
		}
	}
	void BeginPlay() override { FrameworkTrace().Add(TEXT("Actor BeginPlay ") + GetName()); }
	void EndPlay(const EEndPlayReason::Type Reason) override { FrameworkTrace().Add(TEXT("Actor EndPlay ") + GetName()); }
	void Tick(float DeltaSeconds) override
	{
		// Counted before the hook runs, so OnTick already sees the current tick: Ticks is 1 during
		// the first call.
		++Ticks;
		if (OnTick)
		{
			OnTick(this);
		}
	}

	int32 Ticks = 0;
	// Optional; while it is empty, Tick only counts.
	TFunction<void(AFrameworkTestActor*)> OnTick;
};

// Subsystems whose creation order the tests check.
class UFrameworkSubsystemAlpha : public UGameInstanceSubsystem
{
	AW_CLASS(UFrameworkSubsystemAlpha, UGameInstanceSubsystem)

public:
	// Shared by the whole class and kept between tests. It takes effect only if set before Alpha
	// is initialized, and a test that sets it has to clear it again.
	static inline bool bNeedsGamma = false;
	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override { FrameworkTrace().Add(TEXT("Deinit Alpha")); }
};

class UFrameworkSubsystemBeta : public UGameInstanceSubsystem
{
	AW_CLASS(UFrameworkSubsystemBeta, UGameInstanceSubsystem)

public:
	void Initialize(FSubsystemCollectionBase& Collection) override { FrameworkTrace().Add(TEXT("Init Beta")); }
	void Deinitialize() override { FrameworkTrace().Add(TEXT("Deinit Beta")); }
};

class UFrameworkSubsystemGamma : public UGameInstanceSubsystem
{
	AW_CLASS(UFrameworkSubsystemGamma, UGameInstanceSubsystem)

public:
	void Initialize(FSubsystemCollectionBase& Collection) override { FrameworkTrace().Add(TEXT("Init Gamma")); }
	void Deinitialize() override { FrameworkTrace().Add(TEXT("Deinit Gamma")); }
};

// Never made: it declines.
class UFrameworkSubsystemDeclines : public UGameInstanceSubsystem
{
	AW_CLASS(UFrameworkSubsystemDeclines, UGameInstanceSubsystem)

public:
	bool ShouldCreateSubsystem(UObject* Outer) const override { return false; }
	// An "Init Declines" line in the trace would show that the refusal above was ignored.
	void Initialize(FSubsystemCollectionBase& Collection) override { FrameworkTrace().Add(TEXT("Init Declines")); }
};

// Defined down here because the template call needs the complete Gamma class, which is declared
// after Alpha. With bNeedsGamma set, Gamma is initialized inside this call, so "Init Gamma" comes
// before "Init Alpha" whatever order the collection would have used.
inline void UFrameworkSubsystemAlpha::Initialize(FSubsystemCollectionBase& Collection)
{
	if (bNeedsGamma)
	{
		Collection.InitializeDependency<UFrameworkSubsystemGamma>();
	}
	FrameworkTrace().Add(TEXT("Init Alpha"));
}
