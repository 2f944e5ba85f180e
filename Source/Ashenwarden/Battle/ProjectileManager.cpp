/*
 * Spawn requests pass a class check, go to the level's spawn object, and what comes back is listed
 * here by weak pointer. Projectiles leave the list one at a time through RemoveProjectile or all
 * together in ClearProjectiles; gimmicks leave it only through ClearGimmicks. Both clears detach
 * the list before touching an object, so calls back into the manager meet an empty list. The
 * current instance is one weak pointer shared by all managers, which the latest to be constructed
 * or to call MakeCurrent holds.
 */
#include "Ashenwarden/Battle/ProjectileManager.h"

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Skill/GimmickBase.h"
#include "Ashenwarden/Skill/ProjectileBase.h"
// The projectile and shooter classes that class assets name as their parents register with the
// battle's own code.
#include "Ashenwarden/Character/Notifies/QVEffectNotifies.h"
#include "Ashenwarden/Character/Notifies/QVShootNotifies.h"
#include "Ashenwarden/Skill/GimmickKinds.h"
#include "Ashenwarden/Skill/ProjectileBeam.h"
#include "Ashenwarden/Skill/SkillGimmick.h"
#include "Ashenwarden/Skill/SkillShoot.h"
#include "Ashenwarden/Skill/Skill_EarthStrike.h"

DEFINE_LOG_CATEGORY_STATIC(LogProjectileManager, Log, All);

namespace
{
	// Returns a reference, so callers assign and reset the one static through it. Being weak, it
	// reads as null once the manager is gone and does not keep the manager alive.
	TWeakObjectPtr<UProjectileManager>& CurrentInstance()
	{
		static TWeakObjectPtr<UProjectileManager> Instance;
		return Instance;
	}
}

void UProjectileManager::PostInitProperties()
{
	Super::PostInitProperties();
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		PostCDOContruct();
		return;
	}
	// The newest manager replaces the former one without remembering it. If B takes over from A
	// and is then destroyed, Get returns null until A calls MakeCurrent.
	CurrentInstance() = this;
}

void UProjectileManager::PostCDOContruct()
{
	if (CurrentInstance().Get() == this)
	{
		CurrentInstance().Reset();
	}
}

void UProjectileManager::BeginDestroy()
{
	// The comparison matters when managers overlap: an older one destroyed after a newer one took
	// over must not clear the newer one's entry.
	if (CurrentInstance().Get() == this)
	{
		CurrentInstance().Reset();
	}
	Super::BeginDestroy();
}

UProjectileManager* UProjectileManager::Get() { return CurrentInstance().Get(); }

void UProjectileManager::Init()
{
	bInitialised = true;
	SpawnObj_ = AQVSpawnObject::Find(this);
}

AQVSpawnObject* UProjectileManager::GetSpawnObject()
{
	// Searches again while the cached pointer is empty or its object is gone, so a spawn object
	// that appears after Init is still found.
	if (!SpawnObj_.Get())
	{
		SpawnObj_ = AQVSpawnObject::Find(this);
	}
	return SpawnObj_.Get();
}

void UProjectileManager::SetSpawnObject(AQVSpawnObject* SpawnObject) { SpawnObj_ = SpawnObject; }

void UProjectileManager::MakeCurrent() { CurrentInstance() = this; }

AProjectileBase* UProjectileManager::SpawnProjectile(UClass* Class, AActor* Owner, const FTransform& Transform)
{
	AQVSpawnObject* Spawner = GetSpawnObject();
	if (!Spawner)
	{
		return nullptr;
	}
	// Refused before the spawn object is asked, so a null or foreign class takes nothing from a
	// pool.
	if (!Class || !Class->IsChildOf(AProjectileBase::StaticClass()))
	{
		UE_LOG(LogProjectileManager, Warning, TEXT("SpawnProjectile: %s is no projectile class; nothing spawns"),
			Class ? *Class->GetName() : TEXT("None"));
		return nullptr;
	}
	AProjectileBase* Projectile = Cast<AProjectileBase>(Spawner->SpawnProjectile(Class, Owner, Transform));
	if (!Projectile)
	{
		return nullptr;
	}
	// A pool hands the same object out repeatedly. AddUnique keeps one entry for it even if its
	// earlier entry is still listed.
	Projectiles_.AddUnique(TWeakObjectPtr<AProjectileBase>(Projectile));
	return Projectile;
}

void UProjectileManager::AddNewProjectile(UClass* Class)
{
	if (AQVSpawnObject* Spawner = GetSpawnObject(); Spawner && Class && Class->IsChildOf(AProjectileBase::StaticClass()))
	{
		Spawner->AddNewProjectile(Class);
	}
}

void UProjectileManager::RemoveProjectile(AProjectileBase* Projectile)
{
	if (!Projectile)
	{
		return;
	}
	// Runs from the end because RemoveAtSwap fills the hole with the last entry, which has then
	// already been checked. With [A, gone, C] and A to remove: C stays, the dead entry is replaced
	// by C giving [A, C], then A is replaced by C, leaving [C].
	for (int32 Index = Projectiles_.Num() - 1; Index >= 0; --Index)
	{
		AProjectileBase* Listed = Projectiles_[Index].Get();
		if (Listed == Projectile || !Listed)
		{
			Projectiles_.RemoveAtSwap(Index);
		}
	}
	Projectiles_.Shrink();
}

void UProjectileManager::ClearProjectiles()
{
	// Walks a detached copy, since a projectile going back calls RemoveProjectile, which would
	// reorder and shrink the member list during the loop.
	TArray<TWeakObjectPtr<AProjectileBase>> Tracked = MoveTemp(Projectiles_);
	Projectiles_.Reset();
	for (const TWeakObjectPtr<AProjectileBase>& Each : Tracked)
	{
		// Skips projectiles that no longer exist or already lie in the pool; a life span is set
		// only on those still out.
		if (AProjectileBase* Projectile = Each.Get(); Projectile && Projectile->IsSpawnedInPool())
		{
			Projectile->SetLifeSpanPool(ClearLifeSpan);
		}
	}
}

APooledPawn* UProjectileManager::SpawnGimmick(UClass* Class, AActor* Owner, const FTransform& Transform)
{
	AQVSpawnObject* Spawner = GetSpawnObject();
	if (!Spawner)
	{
		return nullptr;
	}
	if (!Class || !Class->IsChildOf(AGimmickBase::StaticClass()))
	{
		UE_LOG(LogProjectileManager, Warning, TEXT("SpawnGimmick: %s is no gimmick class; nothing spawns"), Class ? *Class->GetName() : TEXT("None"));
		return nullptr;
	}
	AGimmickBase* Gimmick = Cast<AGimmickBase>(Spawner->SpawnGimmick(Class, Owner, Transform));
	if (!Gimmick)
	{
		return nullptr;
	}
	Gimmicks_.AddUnique(TWeakObjectPtr<AGimmickBase>(Gimmick));
	return Gimmick;
}

void UProjectileManager::AddNewGimmick(UClass* Class)
{
	if (AQVSpawnObject* Spawner = GetSpawnObject(); Spawner && Class && Class->IsChildOf(AGimmickBase::StaticClass()))
	{
		Spawner->AddNewGimmick(Class);
	}
}

void UProjectileManager::ClearGimmicks()
{
	TArray<TWeakObjectPtr<AGimmickBase>> Tracked = MoveTemp(Gimmicks_);
	Gimmicks_.Reset();
	for (const TWeakObjectPtr<AGimmickBase>& Each : Tracked)
	{
		// A gimmick that went back by itself is still listed, so this test keeps it from being
		// returned a second time.
		if (AGimmickBase* Gimmick = Each.Get(); Gimmick && Gimmick->IsSpawnedInPool())
		{
			Gimmick->ReturnToPool();
		}
	}
}

TArray<AProjectileBase*> UProjectileManager::GetProjectiles() const
{
	TArray<AProjectileBase*> Out;
	for (const TWeakObjectPtr<AProjectileBase>& Each : Projectiles_)
	{
		if (AProjectileBase* Projectile = Each.Get())
		{
			Out.Add(Projectile);
		}
	}
	return Out;
}

TArray<AGimmickBase*> UProjectileManager::GetGimmicks() const
{
	TArray<AGimmickBase*> Out;
	for (const TWeakObjectPtr<AGimmickBase>& Each : Gimmicks_)
	{
		// Tests existence only, so a gimmick already back in its pool is still reported until the
		// next clear.
		if (AGimmickBase* Gimmick = Each.Get())
		{
			Out.Add(Gimmick);
		}
	}
	return Out;
}
