/*
 * Runs the game instance's start and shutdown of subsystems, owns its timers and tracks the
 * current world through a weak pointer.
 */
#include "Engine/Framework/GameInstance.h"

#include "Engine/Framework/GameViewportClient.h"
#include "Engine/Framework/World.h"
#include "Engine/Runtime/TimerManager.h"

UGameInstance::UGameInstance()
	: TimerManager(MakeUnique<FTimerManager>())
{
}

// Defaulted here because the header only forward-declares FTimerManager, and TUniquePtr needs the
// full type to delete it.
UGameInstance::~UGameInstance() = default;

void UGameInstance::Init()
{
	if (!IsTemplate())
	{
		SubsystemCollection.Initialize(this);
	}
}

void UGameInstance::OnStart()
{
}

void UGameInstance::Shutdown()
{
	SubsystemCollection.Deinitialize();
}

UWorld* UGameInstance::GetWorld() const
{
	return CurrentWorld.Get();
}

void UGameInstance::SetCurrentWorld(UWorld* NewWorld)
{
	UWorld* OldWorld = CurrentWorld.Get(true);
	// Stored before the hook runs, so GetWorld inside OnWorldChanged already gives the new world.
	CurrentWorld = NewWorld;
	OnWorldChanged(OldWorld, NewWorld);
}

APlayerController* UGameInstance::GetFirstLocalPlayerController(const UWorld* World) const
{
	const UWorld* Target = World ? World : GetWorld();
	return Target ? Target->GetFirstPlayerController() : nullptr;
}
