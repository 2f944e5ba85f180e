#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterAssetServices.h"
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
		if (!(*It)->IsActorBeingDestroyed())
		{
			return *It;
		}
	}
	return nullptr;
}

AQVCharacter* AQVSpawnObject::SpawnCharacter(UCharacterPool* Pool, const FPoolSpawnOptions& Options, const FTransform& Transform)
{
	if (!Pool)
	{
		return nullptr;
	}
	bool bSuccess = false;
	APooledCharacter* Character = UCharacterPool::BeginDeferredSpawnFromPool(this, Pool, Pool->TemplateClass, Options, Transform,
		ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn, this, false, bSuccess);
	if (!Character || !bSuccess)
	{
		return nullptr;
	}
	UCharacterPool::FinishDeferredSpawnFromPool(Character, true, Transform);
	return Cast<AQVCharacter>(Character);
}

AQVCharacter* AQVSpawnObject::SpawnMonsterCharacter(const FTransform& Transform)
{
	return SpawnCharacter(MonstersPool_, FPoolSpawnOptions(EPoolCollisionType::PhysicsOnly, true, false, true), Transform);
}

AQVCharacter* AQVSpawnObject::SpawnPlayerCharacter(const FTransform& Transform)
{
	return SpawnCharacter(PlayersPool_, FPoolSpawnOptions(EPoolCollisionType::PhysicsOnly, true, false, true), Transform);
}

AQVCharacter* AQVSpawnObject::SpawnPetCharacter(const FTransform& Transform)
{
	return SpawnCharacter(PetsPool_, FPoolSpawnOptions(EPoolCollisionType::PhysicsOnly, true, false, false), Transform);
}

AQVCharacter* AQVSpawnObject::SpawnSoulCharacter(const FTransform& Transform)
{
	return SpawnCharacter(SoulPool_, FPoolSpawnOptions(EPoolCollisionType::PhysicsOnly, true, false, false), Transform);
}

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

APooledActor* AQVSpawnObject::SpawnProjectile(UClass* Class, AActor* Owner, const FTransform& Transform)
{
	APooledActor* Projectile = SpawnShared(Class, Owner, Transform, FPoolSpawnOptions(EPoolCollisionType::QueryAndPhysics, true, false, true));
	if (!Projectile)
	{
		return nullptr;
	}
	if (Projectile->LifeSpanPool < 0.01f)
	{
		Projectile->SetLifeSpanPool(3.0f);
	}
	Projectile->SetOwner(Owner);
	USharedObjectPool::FinishDeferredSpawnFromPool(Projectile, true, Transform);
	return Projectile;
}

APooledPawn* AQVSpawnObject::SpawnGimmick(UClass* Class, AActor* Owner, const FTransform& Transform)
{
	if (!Class || !SharedPawnPool_)
	{
		return nullptr;
	}
	bool bSuccess = false;
	APooledPawn* Gimmick = USharedPawnPool::BeginDeferredSpawnFromPool(this, SharedPawnPool_, Class,
		FPoolSpawnOptions(EPoolCollisionType::QueryAndPhysics, true, false, true), Transform,
		ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn, Owner, false, bSuccess);
	if (!Gimmick || !bSuccess)
	{
		return nullptr;
	}
	Gimmick->SetOwner(Owner);
	USharedPawnPool::FinishDeferredSpawnFromPool(Gimmick, false, Transform);
	return Gimmick;
}

APooledActor* AQVSpawnObject::SpawnActor(UClass* Class, const FTransform& Transform)
{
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
	return Actor;
}

void AQVSpawnObject::AddNewProjectile(UClass* Class)
{
	if (Class && Class->IsChildOf(APooledActor::StaticClass()) && SharedObjectPool_)
	{
		SharedObjectPool_->AddNewClass(Class, ProjectilePoolSize);
	}
}

void AQVSpawnObject::AddNewGimmick(UClass* Class)
{
	if (Class && Class->IsChildOf(APooledPawn::StaticClass()) && SharedPawnPool_)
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
			AWeaponBase* Weapon = Spawner ? Spawner->SpawnWeapon(Owner) : nullptr;
			return Weapon && Weapon->InitWeapon(Mesh, WeaponID) ? Weapon : nullptr;
		}
		void ReturnWeapon(AWeaponBase* Weapon) override
		{
			if (IsValid(Weapon) && Weapon->IsSpawnedInPool())
			{
				Weapon->ReturnToPool();
			}
		}
		TWeakObjectPtr<AQVSpawnObject> SpawnObject;
	};

	FSpawnObjectAssetServices& SpawnObjectAssetServices()
	{
		static FSpawnObjectAssetServices Services;
		return Services;
	}
}

AWeaponBase* AQVSpawnObject::SpawnWeapon(AActor* Owner)
{
	UClass* Class = WeaponClass_ && WeaponClass_->IsChildOf(AWeaponBase::StaticClass()) ? WeaponClass_ : AWeaponBase::StaticClass();
	// The weapon class joins the shared actor pool with its first weapon.
	if (SharedObjectPool_ && !SharedObjectPool_->TemplateClasses.Contains(Class))
	{
		SharedObjectPool_->AddNewClass(Class, WeaponPoolSize);
	}
	const AActor* Place = Owner ? Owner : this;
	const FTransform Transform(Place->GetActorRotation(), Place->GetActorLocation(), FVector(1.0, 1.0, 1.0));
	APooledActor* Actor = SpawnShared(Class, Owner ? Owner : this, Transform, FPoolSpawnOptions(EPoolCollisionType::NoCollision, true, false, false));
	if (!Actor)
	{
		return nullptr;
	}
	USharedObjectPool::FinishDeferredSpawnFromPool(Actor, true, Transform);
	if (Owner)
	{
		Actor->SetOwner(Owner);
	}
	return Cast<AWeaponBase>(Actor);
}

void AQVSpawnObject::BeginPlay()
{
	Super::BeginPlay();
	FSpawnObjectAssetServices& Services = SpawnObjectAssetServices();
	if (!Services.SpawnObject.IsValid())
	{
		Services.SpawnObject = this;
		TQVServices<IQVCharacterAssetServices>::Install(&Services);
	}
}

void AQVSpawnObject::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	FSpawnObjectAssetServices& Services = SpawnObjectAssetServices();
	if (Services.SpawnObject.Get() == this || !Services.SpawnObject.IsValid())
	{
		Services.SpawnObject = nullptr;
		TQVServices<IQVCharacterAssetServices>::Uninstall(&Services);
	}
	Super::EndPlay(EndPlayReason);
}
