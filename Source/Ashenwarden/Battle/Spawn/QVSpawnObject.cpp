/*
 * Hands out characters, weapons, projectiles, gimmicks, drops and floating texts from pools that
 * the actor creates as its own subobjects. A spawn method checks its class or pool, begins a
 * deferred take, applies the owner or other set-up, finishes the take with the same transform and
 * casts the result to the promised kind. SpawnShared does only the first half for the shared actor
 * pool, so its callers must finish what they get. Outcomes go into one static set of counters.
 * Between BeginPlay and EndPlay a spawn object can also stand behind the weapon service that
 * character asset loads use.
 */
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"

#include "Ashenwarden/Battle/Spawn/QVFloatingTextSetup.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterAssetServices.h"
#include "Ashenwarden/Character/QVMonsterCharacter.h"
#include "Ashenwarden/Character/QVPetCharacter.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Character/QVSoulCharacter.h"
#include "Ashenwarden/Control/Feedback/FloatingLevelUp.h"
#include "Ashenwarden/Control/Feedback/FloatingText.h"
#include "Ashenwarden/Skill/GimmickBase.h"
#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Ashenwarden/Skill/WeaponBase.h"
#include "Engine/Framework/World.h"

const FName AQVSpawnObject::MonstersPoolName(TEXT("MonstersPooler"));
const FName AQVSpawnObject::PetsPoolName(TEXT("PetsPooler"));
const FName AQVSpawnObject::SoulPoolName(TEXT("SoulPooler"));
const FName AQVSpawnObject::PlayersPoolName(TEXT("PlayersPooler"));
const FName AQVSpawnObject::SharedPawnPoolName(TEXT("SharedPawnPooler"));
const FName AQVSpawnObject::SharedObjectPoolName(TEXT("SharedPooler"));

AQVSpawnObject::AQVSpawnObject()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AQVSpawnObject::PostInitProperties()
{
	// The root component comes first, then the pools under their fixed names. The spawn methods
	// still test their pool pointer, so a spawn object without a pool gives null instead of
	// crashing.
	Super::PostInitProperties();
	SetRootComponent(CreateDefaultSubobject<UDefaultSceneRootComponent>(FName(TEXT("DefaultSceneRoot"))));
	MonstersPool_ = CreateDefaultSubobject<UCharacterPool>(MonstersPoolName);
	PetsPool_ = CreateDefaultSubobject<UCharacterPool>(PetsPoolName);
	SoulPool_ = CreateDefaultSubobject<UCharacterPool>(SoulPoolName);
	PlayersPool_ = CreateDefaultSubobject<UCharacterPool>(PlayersPoolName);
	SharedPawnPool_ = CreateDefaultSubobject<USharedPawnPool>(SharedPawnPoolName);
	SharedObjectPool_ = CreateDefaultSubobject<USharedObjectPool>(SharedObjectPoolName);
}

AQVSpawnObject* AQVSpawnObject::Find(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	for (TActorIterator<AQVSpawnObject> It(World); It; ++It)
	{
		// An actor marked for destruction can still turn up in the iteration; passing over it lets
		// a live spawn object further on be found.
		if (!(*It)->IsActorBeingDestroyed())
		{
			return *It;
		}
	}
	return nullptr;
}

template <typename TKind>
TKind* AQVSpawnObject::SpawnCharacter(UCharacterPool* Pool, const FPoolSpawnOptions& Options, const FTransform& Transform)
{
	if (!Pool)
	{
		return nullptr;
	}
	bool bSuccess = false;
	// The class comes from the pool's TemplateClass, so the caller chooses a category and not a
	// class. AdjustIfPossibleButAlwaysSpawn lets a blocked character be moved aside, but never
	// refuses it for a collision.
	APooledCharacter* Character = UCharacterPool::BeginDeferredSpawnFromPool(this, Pool, Pool->TemplateClass, Options, Transform,
		ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn, this, false, bSuccess);
	if (!Character || !bSuccess)
	{
		return nullptr;
	}
	UCharacterPool::FinishDeferredSpawnFromPool(Character, true, Transform);
	TKind* Spawned = Cast<TKind>(Character);
	// The conditional yields a reference to one of two counters and the increment applies to that
	// one: a character of kind TKind adds to Characters, another kind to Refused. A take that
	// failed earlier has already returned and is not counted.
	++(Spawned ? GetSpawnCounts().Characters : GetSpawnCounts().Refused);
	return Spawned;
}

AQVMonsterCharacter* AQVSpawnObject::SpawnMonsterCharacter(const FTransform& Transform)
{
	// The last option is the tick switch: monsters and players are taken with it on, pets and
	// souls with it off.
	return SpawnCharacter<AQVMonsterCharacter>(MonstersPool_, FPoolSpawnOptions(EPoolCollisionType::PhysicsOnly, true, false, true), Transform);
}

AQVPlayerCharacter* AQVSpawnObject::SpawnPlayerCharacter(const FTransform& Transform)
{
	return SpawnCharacter<AQVPlayerCharacter>(PlayersPool_, FPoolSpawnOptions(EPoolCollisionType::PhysicsOnly, true, false, true), Transform);
}

AQVPetCharacter* AQVSpawnObject::SpawnPetCharacter(const FTransform& Transform)
{
	return SpawnCharacter<AQVPetCharacter>(PetsPool_, FPoolSpawnOptions(EPoolCollisionType::PhysicsOnly, true, false, false), Transform);
}

AQVSoulCharacter* AQVSpawnObject::SpawnSoulCharacter(const FTransform& Transform)
{
	return SpawnCharacter<AQVSoulCharacter>(SoulPool_, FPoolSpawnOptions(EPoolCollisionType::PhysicsOnly, true, false, false), Transform);
}

// First half of a take from the shared actor pool. The actor it returns is still unfinished, so
// that the caller can set the owner, life span or text before FinishDeferredSpawnFromPool. A
// failure is not counted here; callers that want it in Refused call CountRefused themselves.
APooledActor* AQVSpawnObject::SpawnShared(UClass* Class, AActor* Owner, const FTransform& Transform, const FPoolSpawnOptions& Options)
{
	if (!Class || !SharedObjectPool_)
	{
		return nullptr;
	}
	bool bSuccess = false;
	APooledActor* Actor = USharedObjectPool::BeginDeferredSpawnFromPool(this, SharedObjectPool_, Class, Options, Transform,
		ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Owner, false, bSuccess);
	if (!Actor || !bSuccess)
	{
		return nullptr;
	}
	return Actor;
}

AProjectileBase* AQVSpawnObject::SpawnProjectile(UClass* Class, AActor* Owner, const FTransform& Transform)
{
	APooledActor* Projectile = SpawnShared(Class, Owner, Transform, FPoolSpawnOptions(EPoolCollisionType::QueryAndPhysics, true, false, true));
	if (!Projectile)
	{
		return nullptr;
	}
	// Done between begin and finish, so the life span is in place when the projectile goes live. A
	// projectile with 0 or 0.005 gets 3 seconds; one with exactly 0.01 or more keeps its own
	// value.
	if (Projectile->LifeSpanPool < 0.01f)
	{
		Projectile->SetLifeSpanPool(3.0f);
	}
	Projectile->SetOwner(Owner);
	USharedObjectPool::FinishDeferredSpawnFromPool(Projectile, true, Transform);
	AProjectileBase* Spawned = Cast<AProjectileBase>(Projectile);
	++(Spawned ? GetSpawnCounts().Projectiles : GetSpawnCounts().Refused);
	return Spawned;
}

AGimmickBase* AQVSpawnObject::SpawnGimmick(UClass* Class, AActor* Owner, const FTransform& Transform)
{
	if (!Class || !SharedPawnPool_)
	{
		return nullptr;
	}
	bool bSuccess = false;
	// Gimmicks are pawns and so take the shared pawn pool instead of SpawnShared, with the same
	// begin, owner, finish order. Unlike a projectile, a gimmick may be shifted out of a
	// collision.
	APooledPawn* Gimmick = USharedPawnPool::BeginDeferredSpawnFromPool(this, SharedPawnPool_, Class,
		FPoolSpawnOptions(EPoolCollisionType::QueryAndPhysics, true, false, true), Transform,
		ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn, Owner, false, bSuccess);
	if (!Gimmick || !bSuccess)
	{
		return nullptr;
	}
	Gimmick->SetOwner(Owner);
	USharedPawnPool::FinishDeferredSpawnFromPool(Gimmick, false, Transform);
	AGimmickBase* Spawned = Cast<AGimmickBase>(Gimmick);
	++(Spawned ? GetSpawnCounts().Gimmicks : GetSpawnCounts().Refused);
	return Spawned;
}

APooledActor* AQVSpawnObject::SpawnActor(UClass* Class, const FTransform& Transform)
{
	// The short form fixes the options for a plain visual actor and passes on to the full form,
	// where the take and the count happen once.
	return SpawnActor(Class, Transform, FPoolSpawnOptions(EPoolCollisionType::NoCollision, true, false, false));
}

APooledActor* AQVSpawnObject::SpawnActor(UClass* Class, const FTransform& Transform, const FPoolSpawnOptions& SpawnOptions)
{
	APooledActor* Actor = SpawnShared(Class, this, Transform, SpawnOptions);
	if (!Actor)
	{
		return nullptr;
	}
	USharedObjectPool::FinishDeferredSpawnFromPool(Actor, true, Transform);
	++GetSpawnCounts().Actors;
	return Actor;
}

AQVSpawnObject::FSpawnCounts& AQVSpawnObject::GetSpawnCounts()
{
	// A function-local static: one set for the whole process, shared by all spawn objects, so the
	// numbers carry over from one level to the next.
	static FSpawnCounts Counts;
	return Counts;
}

void AQVSpawnObject::CountRefused() const
{
	// Can be const because the counters belong to no instance; CheckedClass relies on that to stay
	// const as well.
	++GetSpawnCounts().Refused;
}

UClass* AQVSpawnObject::CheckedClass(UClass* Field, UClass* Base) const
{
	// IsChildOf also accepts Base itself. A field that was never set fails the same way as a class
	// of the wrong kind, and both add one to Refused.
	if (Field && Field->IsChildOf(Base))
	{
		return Field;
	}
	CountRefused();
	return nullptr;
}

ADropItem* AQVSpawnObject::SpawnDropItem(FTransform& Transform)
{
	UClass* Class = CheckedClass(DropItemClass, ADropItem::StaticClass());
	if (!Class)
	{
		return nullptr;
	}
	// The height is flattened only after the class check and before the take, so the pool places
	// the item at Z 0. A transform at (120, 50, 88) leaves as (120, 50, 0), and stays so even when
	// the pool then gives nothing.
	FVector Location = Transform.GetLocation();
	Location.Z = 0.0;
	Transform.SetLocation(Location);
	APooledActor* Actor = SpawnShared(Class, this, Transform, FPoolSpawnOptions(EPoolCollisionType::QueryOnly, true, false, false));
	if (!Actor)
	{
		CountRefused();
		return nullptr;
	}
	USharedObjectPool::FinishDeferredSpawnFromPool(Actor, true, Transform);
	ADropItem* Item = Cast<ADropItem>(Actor);
	if (Item)
	{
		++GetSpawnCounts().DropItems;
	}
	return Item;
}

ADropAcquireEffect* AQVSpawnObject::SpawnDropAcquireEffect(FTransform& Transform)
{
	UClass* Class = CheckedClass(DropAcquireEffectClass_, ADropAcquireEffect::StaticClass());
	if (!Class)
	{
		return nullptr;
	}
	FVector Location = Transform.GetLocation();
	Location.Z = 0.0;
	Transform.SetLocation(Location);
	// The effect is taken with collision and tick off, while a drop item keeps query collision.
	APooledActor* Actor = SpawnShared(Class, this, Transform, FPoolSpawnOptions(EPoolCollisionType::NoCollision, false, false, false));
	if (!Actor)
	{
		CountRefused();
		return nullptr;
	}
	USharedObjectPool::FinishDeferredSpawnFromPool(Actor, true, Transform);
	ADropAcquireEffect* Effect = Cast<ADropAcquireEffect>(Actor);
	if (Effect)
	{
		++GetSpawnCounts().DropAcquireEffects;
	}
	return Effect;
}

APooledActor* AQVSpawnObject::SpawnText(UClass* Field, UClass* TextClass, AActor* Owner, const FTransform& Transform,
	const FPoolSpawnOptions& Options, const TFunction<void(APooledActor*)>& SetUp)
{
	// Field is only required to be some pooled actor here; whether it is the expected text is
	// tested on the actual object below, where the set-up interface can be checked too.
	UClass* Class = CheckedClass(Field, APooledActor::StaticClass());
	if (!Class)
	{
		return nullptr;
	}
	APooledActor* Actor = SpawnShared(Class, Owner, Transform, Options);
	if (!Actor)
	{
		CountRefused();
		return nullptr;
	}
	// Only a text of the expected kind is set up and finished.
	if (!Actor->IsA(TextClass) || (SetUp && !dynamic_cast<IQVFloatingTextSetup*>(Actor)))
	{
		CountRefused();
		return nullptr;
	}
	Actor->SetOwner(Owner);
	// An empty SetUp, as the level-up text passes, skips both the interface test above and this
	// call. With a SetUp, the text receives its value before the finish, so it does not go live
	// without content.
	if (SetUp)
	{
		SetUp(Actor);
	}
	USharedObjectPool::FinishDeferredSpawnFromPool(Actor, true, Transform);
	++GetSpawnCounts().Texts;
	return Actor;
}

APooledActor* AQVSpawnObject::SpawnFloatingDamage(AActor* Owner, const FTransform& Transform, const QVUnitInt& Damage, const FLinearColor& Color,
	EDamageStatusBits Bits)
{
	// The set-up reaches its arguments through one pointer, so that the callable fits the function
	// object's own storage and a text costs no allocation for it.
	struct FDamageText
	{
		const QVUnitInt& Damage;
		const FLinearColor& Color;
		EDamageStatusBits Bits;
	} const Text{Damage, Color, Bits};
	return SpawnText(FloatingTextDamageClass_, AFloatingTextDamage::StaticClass(), Owner, Transform,
		FPoolSpawnOptions(EPoolCollisionType::NoCollision, false, false, true), [Args = &Text](APooledActor* Actor) {
			// The cast result is used without a null test because SpawnText has already made the
			// same cast on this actor before calling. Args points at a local of this method, which
			// is valid since SpawnText runs the callable before it returns and does not keep it.
			dynamic_cast<IQVFloatingTextSetup*>(Actor)->SetDamage(Args->Damage, Args->Color, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), Args->Bits);
		});
}

APooledActor* AQVSpawnObject::SpawnFloatingStatus(AActor* Owner, const FTransform& Transform, const FLinearColor& Color, EDamageStatusBits Bits)
{
	// Captures Bits and Color by reference, which holds for the same reason as in
	// SpawnFloatingDamage: the call happens inside SpawnText.
	return SpawnText(FloatingTextStatusClass_, AFloatingTextStatus::StaticClass(), Owner, Transform,
		FPoolSpawnOptions(EPoolCollisionType::NoCollision, false, false, false), [&](APooledActor* Actor) { dynamic_cast<IQVFloatingTextSetup*>(Actor)->SetStatusText(Bits, Color); });
}

APooledActor* AQVSpawnObject::SpawnFloatingLevelUp(AActor* Owner, const FTransform& Transform)
{
	return SpawnText(FloatingLevelUpClass_, AFloatingLevelUp::StaticClass(), Owner, Transform,
		FPoolSpawnOptions(EPoolCollisionType::NoCollision, false, false, true), nullptr);
}

void AQVSpawnObject::AddNewProjectile(UClass* Class)
{
	// A null class, a class of another kind or a missing pool is ignored silently, without adding
	// to Refused.
	if (Class && Class->IsChildOf(AProjectileBase::StaticClass()) && SharedObjectPool_)
	{
		SharedObjectPool_->AddNewClass(Class, ProjectilePoolSize);
	}
}

void AQVSpawnObject::AddNewGimmick(UClass* Class)
{
	if (Class && Class->IsChildOf(AGimmickBase::StaticClass()) && SharedPawnPool_)
	{
		SharedPawnPool_->AddNewClass(Class, GimmickPoolSize);
	}
}

// ---- Weapons ------------------------------------------------------------------------------------

namespace
{
	// The characters' asset loads take their weapons from the spawn object that plays.
	class FSpawnObjectAssetServices final : public IQVCharacterAssetServices
	{
	public:
		bool HasSpawnObject() const override { return SpawnObject.IsValid(); }
		AWeaponBase* SpawnWeapon(AQVCharacter* Owner, USkeletalMeshComponent* Mesh, int32 WeaponID) override
		{
			AQVSpawnObject* Spawner = SpawnObject.Get();
			// The level's spawn object names no weapon class of its own; its weapons are the plain
			// weapon actor, which InitWeapon dresses from the weapon table.
			if (Spawner && !Spawner->WeaponClass_)
			{
				// Written into the spawn object itself, so later direct calls of SpawnWeapon find
				// the class too. A class that is already set is left alone.
				Spawner->WeaponClass_ = AWeaponBase::StaticClass();
			}
			AWeaponBase* Weapon = Spawner ? Spawner->SpawnWeapon(Owner) : nullptr;
			return Weapon && Weapon->InitWeapon(Mesh, WeaponID) ? Weapon : nullptr;
		}
		void ReturnWeapon(AWeaponBase* Weapon) override
		{
			// Only a weapon that is currently out of the pool goes back, so returning the same one
			// twice does nothing the second time.
			if (IsValid(Weapon) && Weapon->IsSpawnedInPool())
			{
				Weapon->ReturnToPool();
			}
		}
		// Weak, because this service object is static and outlives any level: a destroyed spawn
		// object reads as null instead of leaving a dangling pointer.
		TWeakObjectPtr<AQVSpawnObject> SpawnObject;
	};

	FSpawnObjectAssetServices& SpawnObjectAssetServices()
	{
		// One instance with a fixed address, so that EndPlay uninstalls the same pointer that
		// BeginPlay installed.
		static FSpawnObjectAssetServices Services;
		return Services;
	}
}

AWeaponBase* AQVSpawnObject::SpawnWeapon(AActor* Owner)
{
	UClass* Class = CheckedClass(WeaponClass_, AWeaponBase::StaticClass());
	if (!Class)
	{
		return nullptr;
	}
	// The weapon class joins the shared actor pool with its first weapon.
	if (SharedObjectPool_ && !SharedObjectPool_->TemplateClasses.Contains(Class))
	{
		// Without the Contains test the class would be announced again with each weapon. A missing
		// pool is passed over here and ends as null in SpawnShared.
		SharedObjectPool_->AddNewClass(Class, WeaponPoolSize);
	}
	// At the identity transform: the caller attaches it to its owner's mesh (InitWeapon).
	const FTransform Transform = FTransform::Identity;
	APooledActor* Actor = SpawnShared(Class, Owner, Transform, FPoolSpawnOptions(EPoolCollisionType::NoCollision, false, false, false));
	if (!Actor)
	{
		return nullptr;
	}
	Actor->SetOwner(Owner);
	USharedObjectPool::FinishDeferredSpawnFromPool(Actor, true, Transform);
	AWeaponBase* Weapon = Cast<AWeaponBase>(Actor);
	++(Weapon ? GetSpawnCounts().Weapons : GetSpawnCounts().Refused);
	return Weapon;
}

void AQVSpawnObject::BeginPlay()
{
	Super::BeginPlay();
	FSpawnObjectAssetServices& Services = SpawnObjectAssetServices();
	// The first spawn object to play takes the service. One that begins while it is still alive
	// does not replace it.
	if (!Services.SpawnObject.IsValid())
	{
		Services.SpawnObject = this;
		TQVServices<IQVCharacterAssetServices>::Install(&Services);
	}
}

void AQVSpawnObject::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	FSpawnObjectAssetServices& Services = SpawnObjectAssetServices();
	// A spawn object that never held the service must not remove it from the one that does. The
	// second test covers a holder that is already gone, whose entry is then cleared by whichever
	// spawn object ends next.
	if (Services.SpawnObject.Get() == this || !Services.SpawnObject.IsValid())
	{
		Services.SpawnObject = nullptr;
		TQVServices<IQVCharacterAssetServices>::Uninstall(&Services);
	}
	Super::EndPlay(EndPlayReason);
}
