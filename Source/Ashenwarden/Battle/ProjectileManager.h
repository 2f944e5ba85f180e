// UProjectileManager: the battle level's registry of pooled projectiles and gimmick pawns. Every
// projectile and gimmick spawned in battle goes through it, so that the whole set goes back to the
// pools at once when the stage changes. It owns no pool: the level's spawn object spawns from its
// shared object pool (projectiles) and its shared pawn pool (gimmicks).
//
// The battle game mode creates it in InitGame (outer: the mode) and calls Init; the newest one made
// at run time is the instance. While it is the instance it serves the stage manager's clear-up hook.
// Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Transform.h"
#include "Engine/Object/Object.h"

class AActor;
class AGimmickBase;
class AProjectileBase;
class APooledPawn;
class AQVSpawnObject;

class UProjectileManager : public UObject
{
	AW_CLASS(UProjectileManager, UObject)

public:
	// Pool life span a clear-up gives every projectile: each goes back at the next timer tick.
	static constexpr float ClearLifeSpan = 0.01f;

	void PostInitProperties() override;
	void BeginDestroy() override;
	// The class default object never counts as the instance.
	void PostCDOContruct();

	// The current instance, or null (outside a battle level).
	static UProjectileManager* Get();

	// Caches the level's spawn object.
	void Init();
	bool IsInitialised() const { return bInitialised; }

	// A projectile of the class from the shared object pool (a pool life span below 0.01 s becomes
	// 3 s), owned by Owner; null without a spawn object or when the class is no projectile.
	AProjectileBase* SpawnProjectile(UClass* Class, AActor* Owner, const FTransform& Transform);
	// Prepares the pool of a projectile class (20 instances, once per class).
	void AddNewProjectile(UClass* Class);
	// Called by a projectile when it goes back to its pool. Order of the list is not kept.
	void RemoveProjectile(AProjectileBase* Projectile);
	// Every tracked projectile goes back within 0.01 s; the list empties at once.
	void ClearProjectiles();
	// A gimmick of the class from the shared pawn pool, owned by Owner; null unless a gimmick.
	APooledPawn* SpawnGimmick(UClass* Class, AActor* Owner, const FTransform& Transform);
	// Prepares the pool of a gimmick class (1 instance, once per class).
	void AddNewGimmick(UClass* Class);
	// Every gimmick spawned since the last clear goes back to its pool at once.
	void ClearGimmicks();

	// The tracked objects that still exist.
	TArray<AProjectileBase*> GetProjectiles() const;
	TArray<AGimmickBase*> GetGimmicks() const;
	AQVSpawnObject* GetSpawnObject();
	// A manager of a world of its own (a developer command's) names its spawn object and, while it
	// runs, becomes the instance; MakeCurrent hands the instance back afterwards.
	void SetSpawnObject(AQVSpawnObject* SpawnObject);
	void MakeCurrent();

private:
	// Weak: a pooled object destroyed with its world drops out by itself.
	TArray<TWeakObjectPtr<AProjectileBase>> Projectiles_;
	TArray<TWeakObjectPtr<AGimmickBase>> Gimmicks_;
	TWeakObjectPtr<AQVSpawnObject> SpawnObj_;
	bool bInitialised = false;
};
