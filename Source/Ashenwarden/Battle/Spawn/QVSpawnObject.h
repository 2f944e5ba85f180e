// AQVSpawnObject: the one actor per battle level through which the game creates its frequent,
// short-lived actors. Each comes from one of its six pools (characters of four categories, a
// shared actor pool and a shared pawn pool), never straight from the world.
//
// Every spawn is a deferred pool take: BeginDeferredSpawnFromPool with the kind's options and
// collision handling, the kind's set-up, then FinishDeferredSpawnFromPool with the same transform.
// A missing class, a pool that cannot give an object or an object of the wrong class give null.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/ObjectPool/SharedObjectPool.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

class ADropAcquireEffect;
class ADropItem;
class AGimmickBase;
class AProjectileBase;
class AQVCharacter;
class AQVMonsterCharacter;
class AQVPetCharacter;
class AQVPlayerCharacter;
class AQVSoulCharacter;
class AWeaponBase;

class AQVSpawnObject : public AActor
{
	AW_CLASS(AQVSpawnObject, AActor)

public:
	static const FName MonstersPoolName;
	static const FName PetsPoolName;
	static const FName SoulPoolName;
	static const FName PlayersPoolName;
	static const FName SharedPawnPoolName;
	static const FName SharedObjectPoolName;
	// Projectile classes register this many instances, gimmick classes one.
	static constexpr int32 ProjectilePoolSize = 20;
	static constexpr int32 GimmickPoolSize = 1;
	// Weapon instances made when the weapon class first joins the shared actor pool.
	static constexpr int32 WeaponPoolSize = 8;

	AQVSpawnObject();
	void PostInitProperties() override;

	// The live spawn object of the context's world (the first one spawned), or null.
	static AQVSpawnObject* Find(const UObject* WorldContextObject);

	// Characters, from the pool of their category (the pool's template class), owned by the spawn
	// object; the caller (the team manager) initialises them afterwards. Each answers with its own
	// kind of character: a pooled character of another kind gives null.
	AQVMonsterCharacter* SpawnMonsterCharacter(const FTransform& Transform);
	AQVPlayerCharacter* SpawnPlayerCharacter(const FTransform& Transform);
	AQVPetCharacter* SpawnPetCharacter(const FTransform& Transform);
	AQVSoulCharacter* SpawnSoulCharacter(const FTransform& Transform);

	// A projectile from the shared actor pool; a pool life span below 0.01 s becomes 3 s. Null when
	// the pooled actor is not a projectile.
	AProjectileBase* SpawnProjectile(UClass* Class, AActor* Owner, const FTransform& Transform);
	// A gimmick pawn from the shared pawn pool; null when the pooled pawn is not a gimmick.
	AGimmickBase* SpawnGimmick(UClass* Class, AActor* Owner, const FTransform& Transform);
	// Any pooled actor class from the shared actor pool (NoCollision, collision on, no physics, no tick).
	APooledActor* SpawnActor(UClass* Class, const FTransform& Transform);
	APooledActor* SpawnActor(UClass* Class, const FTransform& Transform, const FPoolSpawnOptions& SpawnOptions);

	// A drop item (DropItemClass) or its pick-up effect (DropAcquireEffectClass_) on the ground: the
	// transform's Z becomes 0, in the caller's transform too. Without a class nothing is spawned and
	// the transform stays as it is.
	ADropItem* SpawnDropItem(FTransform& Transform);
	ADropAcquireEffect* SpawnDropAcquireEffect(FTransform& Transform);
	// Floating texts, owned by Owner: a damage number (black outline whatever the colour), a status
	// text and the level-up text. Null when the class is unset or its actor is not such a text.
	APooledActor* SpawnFloatingDamage(AActor* Owner, const FTransform& Transform, const QVUnitInt& Damage, const FLinearColor& Color,
		EDamageStatusBits Bits);
	APooledActor* SpawnFloatingStatus(AActor* Owner, const FTransform& Transform, const FLinearColor& Color, EDamageStatusBits Bits);
	APooledActor* SpawnFloatingLevelUp(AActor* Owner, const FTransform& Transform);

	// Spawns by kind and the shared pools' hand-outs since the start of the run (core.dump).
	struct FSpawnCounts
	{
		int64 Characters = 0;
		int64 Weapons = 0;
		int64 Projectiles = 0;
		int64 Gimmicks = 0;
		int64 DropItems = 0;
		int64 DropAcquireEffects = 0;
		int64 Texts = 0;
		int64 Actors = 0;
		int64 Refused = 0;
	};
	static FSpawnCounts& GetSpawnCounts();

	// Announces a class to the shared pools (20 projectiles, 1 gimmick), once per class.
	void AddNewProjectile(UClass* Class);
	void AddNewGimmick(UClass* Class);

	// A weapon (WeaponClass_; null when unset or not a weapon class) from the shared actor pool at
	// the identity transform, owned by Owner; the caller sets it up with InitWeapon. While it plays the spawn object serves the
	// characters' asset loads with its weapons (IQVCharacterAssetServices).
	AWeaponBase* SpawnWeapon(AActor* Owner);
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UCharacterPool* GetMonstersPool() const { return MonstersPool_; }
	UCharacterPool* GetPetsPool() const { return PetsPool_; }
	UCharacterPool* GetSoulPool() const { return SoulPool_; }
	UCharacterPool* GetPlayersPool() const { return PlayersPool_; }
	USharedPawnPool* GetSharedPawnPool() const { return SharedPawnPool_; }
	USharedObjectPool* GetSharedObjectPool() const { return SharedObjectPool_; }

	// The classes the blueprint sets (null here). The three floating texts are pooled actors.
	UClass* WeaponClass_ = nullptr;
	UClass* FloatingTextDamageClass_ = nullptr;
	UClass* FloatingTextStatusClass_ = nullptr;
	UClass* FloatingLevelUpClass_ = nullptr;
	UClass* DropItemClass = nullptr;
	UClass* DropAcquireEffectClass_ = nullptr;

private:
	template <typename TKind>
	TKind* SpawnCharacter(UCharacterPool* Pool, const FPoolSpawnOptions& Options, const FTransform& Transform);
	APooledActor* SpawnShared(UClass* Class, AActor* Owner, const FTransform& Transform, const FPoolSpawnOptions& Options);
	// The field's class when it derives from Base, else null (counted as refused; nothing is logged).
	UClass* CheckedClass(UClass* Field, UClass* Base) const;
	void CountRefused() const;
	// A text from Field; a pooled actor that is not of TextClass is neither set up nor finished.
	APooledActor* SpawnText(UClass* Field, UClass* TextClass, AActor* Owner, const FTransform& Transform, const FPoolSpawnOptions& Options,
		const TFunction<void(APooledActor*)>& SetUp);

	UCharacterPool* MonstersPool_ = nullptr;
	UCharacterPool* PetsPool_ = nullptr;
	UCharacterPool* SoulPool_ = nullptr;
	UCharacterPool* PlayersPool_ = nullptr;
	USharedPawnPool* SharedPawnPool_ = nullptr;
	USharedObjectPool* SharedObjectPool_ = nullptr;
};
