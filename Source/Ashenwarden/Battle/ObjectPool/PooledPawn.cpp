#include "Ashenwarden/Battle/ObjectPool/PooledPawn.h"

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/ObjectPool/PooledObjectUtil.h"
#include "Ashenwarden/Battle/ObjectPool/SharedObjectPool.h"
#include "Engine/Framework/World.h"

using namespace PooledObjectUtil;

APooledPawn::APooledPawn()
{
	Spawned = true;
}

void APooledPawn::BeginPlay()
{
	Super::BeginPlay();
}

void APooledPawn::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	OnPoolBeginPlay.Clear();
	OnPoolEndPlay.Clear();
	Super::EndPlay(EndPlayReason);
}

UPawnPool* APooledPawn::GetOwningPool() const
{
	return OwningPool.Get();
}

USharedPawnPool* APooledPawn::GetSharedPool() const
{
	return SharedPool.Get();
}

void APooledPawn::SetPoolLinks(UPawnPool* InOwningPool, USharedPawnPool* InSharedPool)
{
	OwningPool = InOwningPool;
	SharedPool = InSharedPool;
}

bool APooledPawn::IsLinkedToPool() const
{
	return (OwningPool && OwningPool.Get()->IsValidLowLevelFast()) || (SharedPool && SharedPool.Get()->IsValidLowLevelFast());
}

bool APooledPawn::ReturnToLinkedPool()
{
	if (UPawnPool* Pool = OwningPool.Get(); Pool && Pool->IsValidLowLevelFast())
	{
		Pool->ReturnActor(this);
		return true;
	}
	if (USharedPawnPool* Pool = SharedPool.Get(); Pool && Pool->IsValidLowLevelFast())
	{
		Pool->ReturnActor(this);
		return true;
	}
	return false;
}

void APooledPawn::Initialize()
{
	Spawned = false;
	SetLifeSpan(0.0f);
	SetActorHiddenInGame(true);
	SetActorTickEnabled(false);
	SetActorEnableCollision(false);
	DeactivateComponents(this, EEffectStop::Immediate, true);
	ReturnToLinkedPool();
}

void APooledPawn::SpawnFromPool(bool Reconstruct, const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform)
{
	if (!IsLinkedToPool())
	{
		return;
	}
	Spawned = true;
	ShowPrimitiveComponents(this, SpawnOptions);
	if (UPoolSettings::Get().ReinitializeInstances)
	{
		PlaceFromOptions(this, SpawnOptions, SpawnTransform, ETeleportType::TeleportPhysics);
		// The spot is checked and the life span started here; the begin hooks wait for the pool's
		// finish step, so that they run once per take and after the caller's adjustments.
		if (FinishPlacement(Reconstruct) && Spawned)
		{
			SetActorHiddenInGame(false);
		}
		return;
	}
	SetActorHiddenInGame(false);
}

bool APooledPawn::FinishPlacement(bool Reconstruct)
{
	if (GetWorld() && !HandleSpawnCollision(this, EFreeSpotSearch::EngineSweepPawn))
	{
		Initialize();
		return false;
	}
	if (Reconstruct)
	{
		ResetPropertiesForConstruction();
	}
	if (LifeSpanPool > 0.0001f)
	{
		StartLifeSpanTimer(LifeSpanPool);
	}
	return true;
}

void APooledPawn::FinishSpawnFromPool(bool Reconstruct, const FTransform& SpawnTransform)
{
	if (!FinishPlacement(Reconstruct))
	{
		return;
	}
	ActivateComponents(this, true);
	EVENT_OnPoolBeginPlay();
	PoolBeginPlay();
	OnPoolBeginPlay.Broadcast(this);
	Spawned = true;
}

void APooledPawn::ReturnToPool()
{
	Spawned = false;
	DeactivateComponents(this, EEffectStop::Immediate, true);
	SetActorEnableCollision(false);
	SetActorHiddenInGame(true);
	SetActorTickEnabled(false);
	ClearComponentOverlaps(this);
	if (IsLinkedToPool())
	{
		if (UPoolSettings::Get().ReinitializeInstances)
		{
			StopLifeSpanTimer();
		}
		ReturnToLinkedPool();
		OnPoolEndPlay.Broadcast(this);
		EVENT_OnPoolEndPlay();
		PoolEndPlay();
		return;
	}
	OnPoolEndPlay.Broadcast(this);
	EVENT_OnPoolEndPlay();
	PoolEndPlay();
	Destroy();
}

void APooledPawn::SetLifeSpanPool(float InLifespan)
{
	if (!IsLive(this) || IsActorBeingDestroyed())
	{
		return;
	}
	LifeSpanPool = InLifespan;
	if (InLifespan > 0.0001f)
	{
		StartLifeSpanTimer(InLifespan);
	}
	else
	{
		StopLifeSpanTimer();
	}
}

float APooledPawn::GetLifeSpanPool() const
{
	UWorld* World = GetWorld();
	if (!World || !World->GetGameInstance())
	{
		return 0.0f;
	}
	const float Remaining = World->GetTimerManager().GetTimerRemaining(LifeSpanHandle);
	return Remaining > 0.0f ? Remaining : 0.0f;
}

void APooledPawn::StartLifeSpanTimer(float Seconds)
{
	UWorld* World = GetWorld();
	if (World && World->GetGameInstance())
	{
		if (!LifeSpanDelegate.IsBound())
		{
			LifeSpanDelegate = FTimerDelegate::CreateUObject(this, &APooledPawn::ReturnToPool);
		}
		World->GetTimerManager().SetTimer(LifeSpanHandle, LifeSpanDelegate, Seconds, false);
	}
}

void APooledPawn::StopLifeSpanTimer()
{
	UWorld* World = GetWorld();
	if (World && World->GetGameInstance())
	{
		World->GetTimerManager().ClearTimer(LifeSpanHandle);
	}
	LifeSpanHandle.Invalidate();
}
