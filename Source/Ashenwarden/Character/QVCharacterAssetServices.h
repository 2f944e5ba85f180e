// What a battle character's asset load asks of the level around it: the level's spawner, which
// hands out the weapons a character carries and warms its pools with the projectile and gimmick
// classes a montage's notifies fire. (The notify interface below lets area skills aim with a
// range-hit notify's shape.)
//
// The level's spawner installs an implementation while it is up (FScopedCharacterAssetServices);
// without one the level has no spawner: no weapons are spawned and nothing is warmed. Game thread
// only.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Engine/Core/CoreMinimal.h"

class AQVCharacter;
class AWeaponBase;
class UAnimNotify;
class USkeletalMeshComponent;

// A notify that carries the shape of a range hit (the range-hit notify implements it): the area
// skills aim with its shape.
class IQVHitRangeNotify
{
public:
	virtual ~IQVHitRangeNotify() = default;
	virtual const FHitCollision& GetHitRangeShape() const = 0;
};

class IQVCharacterAssetServices
{
public:
	virtual ~IQVCharacterAssetServices() = default;

	// Whether the level has a spawner.
	virtual bool HasSpawnObject() const { return false; }
	// A weapon of the spawner's weapon pool for Owner, set up on the mesh with the weapon id
	// (InitWeapon); null when the pool gives none or the set-up fails (the weapon then went back).
	virtual AWeaponBase* SpawnWeapon(AQVCharacter* Owner, USkeletalMeshComponent* Mesh, int32 WeaponID) { return nullptr; }
	// Back to its pool.
	virtual void ReturnWeapon(AWeaponBase* Weapon) {}
	// A notify of a montage the character will play: a shooting notify registers its projectile
	// class, a gimmick notify its gimmick class with the spawner; others are ignored.
	virtual void PreLoadNotify(const UAnimNotify& Notify) {}

};

inline IQVCharacterAssetServices& GetCharacterAssetServices() { return TQVServices<IQVCharacterAssetServices>::Get(); }
using FScopedCharacterAssetServices = TScopedQVServices<IQVCharacterAssetServices>;
