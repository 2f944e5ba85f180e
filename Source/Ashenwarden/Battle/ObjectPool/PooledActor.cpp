#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/ObjectPool/PooledObjectUtil.h"
#include "Ashenwarden/Battle/ObjectPool/SharedObjectPool.h"
#include "Engine/Framework/World.h"

using namespace PooledObjectUtil;

APooledActor::APooledActor()
{
	Spawned = true;
	bForceReCycle = false;
	InitialLifeSpan = 0.0f;
}

void APooledActor::PostInitProperties()
{
	Super::PostInitProperties();
}

void APooledActor::BeginPlay()
{
	Super::BeginPlay();
}

void APooledActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	OnPoolBeginPlay.Clear();
	OnPoolEndPlay.Clear();
	Super::EndPlay(EndPlayReason);
}

UObjectPool* APooledActor::GetOwningPool() const
{
	return OwningPool.Get();
}

USharedObjectPool* APooledActor::GetSharedPool() const
{
	return SharedPool.Get();
}

void APooledActor::SetPoolLinks(UObjectPool* InOwningPool, USharedObjectPool* InSharedPool)
{
	OwningPool = InOwningPool;
	SharedPool = InSharedPool;
}

bool APooledActor::IsLinkedToPool() const
{
	return (OwningPool && OwningPool.Get()->IsValidLowLevelFast()) || (SharedPool && SharedPool.Get()->IsValidLowLevelFast());
}

bool APooledActor::ReturnToLinkedPool()
{
	if (UObjectPool* Pool = OwningPool.Get(); Pool && Pool->IsValidLowLevelFast())
	{
		Pool->ReturnActor(this);
		return true;
	}
	if (USharedObjectPool* Pool = SharedPool.Get(); Pool && Pool->IsValidLowLevelFast())
	{
		Pool->ReturnActor(this);
		return true;
	}
	return false;
}

void APooledActor::Initialize()
{
	Spawned = false;
	SetLifeSpan(0.0f);
	SetActorHiddenInGame(true);
	SetActorTickEnabled(false);
	SetActorEnableCollision(false);
	DeactivateComponents(this, EEffectStop::Immediate, true);
	ReturnToLinkedPool();
}

void APooledActor::SpawnFromPool(bool Reconstruct, const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform)
{
	if (!IsLinkedToPool())
	{
		return;
	}
	ShowPrimitiveComponents(this, SpawnOptions);
	if (UPoolSettings::Get().ReinitializeInstances)
	{
		PlaceFromOptions(this, SpawnOptions, SpawnTransform, ETeleportType::ResetPhysics);
	}
	SetActorHiddenInGame(false);
	LastSpawnTime_ = GetGameTime(this);
	Spawned = true;
	ClearComponentOverlaps(this);
}

void APooledActor::FinishSpawnFromPool(bool Reconstruct, const FTransform& SpawnTransform)
{
	if (GetWorld() && !HandleSpawnCollision(this, EFreeSpotSearch::Engine))
	{
		Initialize();
		return;
	}
	if (Reconstruct)
	{
		ResetPropertiesForConstruction();
	}
	if (LifeSpanPool > 0.0001f)
	{
		StartLifeSpanTimer(LifeSpanPool);
	}
	ActivateComponents(this, true);
	EVENT_OnPoolBeginPlay();
	PoolBeginPlay();
	OnPoolBeginPlay.Broadcast(this);
	LastSpawnTime_ = GetGameTime(this);
	Spawned = true;
}

void APooledActor::ReturnToPool()
{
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
	}
	else
	{
		OnPoolEndPlay.Broadcast(this);
		EVENT_OnPoolEndPlay();
		PoolEndPlay();
		Destroy();
	}
	Spawned = false;
}

void APooledActor::SetLifeSpanPool(float InLifespan)
{
	if (!IsLive(this) || IsActorBeingDestroyed() || !HasAuthority())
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

float APooledActor::GetLifeSpanPool() const
{
	UWorld* World = GetWorld();
	if (!World || !World->GetGameInstance())
	{
		return 0.0f;
	}
	const float Remaining = World->GetTimerManager().GetTimerRemaining(LifeSpanHandle);
	return Remaining > 0.0f ? Remaining : 0.0f;
}

void APooledActor::StartLifeSpanTimer(float Seconds)
{
	UWorld* World = GetWorld();
	if (World && World->GetGameInstance())
	{
		if (!LifeSpanDelegate.IsBound())
		{
			LifeSpanDelegate = FTimerDelegate::CreateUObject(this, &APooledActor::ReturnToPool);
		}
		World->GetTimerManager().SetTimer(LifeSpanHandle, LifeSpanDelegate, Seconds, false);
	}
}

void APooledActor::StopLifeSpanTimer()
{
	UWorld* World = GetWorld();
	if (World && World->GetGameInstance())
	{
		World->GetTimerManager().ClearTimer(LifeSpanHandle);
	}
	LifeSpanHandle.Invalidate();
}
