#include "Ashenwarden/Battle/ObjectPool/PooledCharacter.h"

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/ObjectPool/PooledObjectUtil.h"
#include "Engine/Framework/World.h"

using namespace PooledObjectUtil;

APooledCharacter::APooledCharacter()
{
	Spawned = true;
}

void APooledCharacter::BeginPlay()
{
	Super::BeginPlay();
}

void APooledCharacter::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	OnPoolBeginPlay.Clear();
	OnPoolEndPlay.Clear();
	Super::EndPlay(EndPlayReason);
}

UCharacterPool* APooledCharacter::GetOwningPool() const
{
	return OwningPool.Get();
}

void APooledCharacter::SetOwningPool(UCharacterPool* InOwningPool)
{
	OwningPool = InOwningPool;
}

bool APooledCharacter::IsLinkedToPool() const
{
	return OwningPool && OwningPool.Get()->IsValidLowLevelFast();
}

void APooledCharacter::Initialize()
{
	Spawned = false;
	SetLifeSpan(0.0f);
	SetActorHiddenInGame(true);
	SetActorTickEnabled(false);
	SetActorEnableCollision(false);
	DeactivateComponents(this, EEffectStop::Normal, false);
	if (IsLinkedToPool())
	{
		OwningPool.Get()->ReturnActor(this);
	}
}

void APooledCharacter::SpawnFromPool(bool Reconstruct, const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform)
{
	if (!IsLinkedToPool())
	{
		return;
	}
	Spawned = true;
	ShowPrimitiveComponents(this, SpawnOptions);
	if (UPoolSettings::Get().ReinitializeInstances)
	{
		PlaceFromOptions(this, SpawnOptions, SpawnTransform, ETeleportType::ResetPhysics);
		// The spot is checked and the life span started here; the begin hooks wait for the pool's
		// finish step, so that they run once per take and after the caller's adjustments.
		if (FinishPlacement(Reconstruct, SpawnTransform) && Spawned)
		{
			SetActorHiddenInGame(false);
		}
		return;
	}
	SetActorHiddenInGame(false);
}

bool APooledCharacter::FinishPlacement(bool Reconstruct, const FTransform& SpawnTransform)
{
	m_CachSpawnTrans = SpawnTransform;
	m_CachSpawnTime = GetGameTime(this);
	if (GetWorld() && !HandleSpawnCollision(this, EFreeSpotSearch::Custom))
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

void APooledCharacter::FinishSpawnFromPool(bool Reconstruct, const FTransform& SpawnTransform)
{
	if (!FinishPlacement(Reconstruct, SpawnTransform))
	{
		return;
	}
	ActivateComponents(this, false);
	EVENT_OnPoolBeginPlay();
	PoolBeginPlay();
	OnPoolBeginPlay.Broadcast(this);
	Spawned = true;
}

void APooledCharacter::ReturnToPool()
{
	Spawned = false;
	DeactivateComponents(this, EEffectStop::Immediate, false);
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
		OwningPool.Get()->ReturnActor(this);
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

void APooledCharacter::SetLifeSpanPool(float InLifespan)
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

float APooledCharacter::GetLifeSpanPool() const
{
	UWorld* World = GetWorld();
	if (!World || !World->GetGameInstance())
	{
		return 0.0f;
	}
	const float Remaining = World->GetTimerManager().GetTimerRemaining(LifeSpanHandle);
	return Remaining > 0.0f ? Remaining : 0.0f;
}

void APooledCharacter::StartLifeSpanTimer(float Seconds)
{
	UWorld* World = GetWorld();
	if (World && World->GetGameInstance())
	{
		if (!LifeSpanDelegate.IsBound())
		{
			LifeSpanDelegate = FTimerDelegate::CreateUObject(this, &APooledCharacter::ReturnToPool);
		}
		World->GetTimerManager().SetTimer(LifeSpanHandle, LifeSpanDelegate, Seconds, false);
	}
}

void APooledCharacter::StopLifeSpanTimer()
{
	UWorld* World = GetWorld();
	if (World && World->GetGameInstance())
	{
		World->GetTimerManager().ClearTimer(LifeSpanHandle);
	}
	LifeSpanHandle.Invalidate();
}
