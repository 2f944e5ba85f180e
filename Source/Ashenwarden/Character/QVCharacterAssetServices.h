// What a battle character's asset load and skill choice ask of the level around it: the level's
// spawner, which hands out the weapons a character carries and warms its pools with the projectile
// and gimmick classes a montage's notifies fire, and the combat search that aims area skills.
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
struct FSkillRow;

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

	// The best target of an area skill among the candidates for its range-hit shape, turned around
	// the caster in Directions steps (the combat searches); without them Best stays.
	virtual void FindBestHitTarget(AQVCharacter*& Best, const FHitCollision& Shape, bool bRotate, const AQVCharacter* Caster,
		const FSkillRow* Row, TArray<AQVCharacter*>& Candidates, int32 Directions)
	{
	}
};

inline IQVCharacterAssetServices& GetCharacterAssetServices() { return TQVServices<IQVCharacterAssetServices>::Get(); }
using FScopedCharacterAssetServices = TScopedQVServices<IQVCharacterAssetServices>;
