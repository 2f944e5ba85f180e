// The skill world with what shooters need: the level's spawn object (its shared pools), a projectile
// manager made as the battle game mode makes it, and projectile classes of each hit rule.
#pragma once

#include "SkillTestWorld.h"

#include <fstream>
#include <sstream>

#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Engine/Character/ProjectileMovementComponent.h"
#include "Engine/Physics/PrimitiveComponent.h"
#include "Support/SourceTree.h"

namespace AwSkillTest
{
	class ANormalTestProjectile : public AProjectileBase
	{
		AW_CLASS(ANormalTestProjectile, AProjectileBase)
	};

	class AThroughTestProjectile : public AProjectileBase
	{
		AW_CLASS(AThroughTestProjectile, AProjectileBase)

	public:
		AThroughTestProjectile() { ProjectileType_ = EProjectileType::Through; }
	};

	class AIntervalTestProjectile : public AProjectileBase
	{
		AW_CLASS(AIntervalTestProjectile, AProjectileBase)

	public:
		AIntervalTestProjectile() { ProjectileType_ = EProjectileType::Through_Interval; }
	};

	class ARangeTestProjectile : public AProjectileBase
	{
		AW_CLASS(ARangeTestProjectile, AProjectileBase)

	public:
		ARangeTestProjectile()
		{
			ProjectileType_ = EProjectileType::Range;
			HitCollision_.ShapeType = EHitCollisionShape::Sphere;
			HitCollision_.Radius = 300.0f;
		}
	};

	// A class with a pool life span of its own.
	class ALongLivedTestProjectile : public AProjectileBase
	{
		AW_CLASS(ALongLivedTestProjectile, AProjectileBase)

	public:
		ALongLivedTestProjectile() { LifeSpanPool = 5.0f; }
	};

	class FProjectileWorld : public FSkillWorld
	{
	public:
		// The game's own collision channels and profiles ("Projectile", "Pawn" ...).
		void WriteContent() override
		{
			std::ifstream In(AwTest::SourceRoot() / "Config" / "DefaultEngine.ini");
			std::stringstream Text;
			Text << In.rdbuf();
			ASSERT_FALSE(Text.str().empty());
			Harness.WriteFile("Config/DefaultEngine.ini", Text.str());
		}

		void SetUp() override
		{
			FSkillWorld::SetUp();
			if (HasFatalFailure())
			{
				return;
			}
			Spawner = World->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
			ASSERT_NE(Spawner, nullptr);
			Manager = NewObject<UProjectileManager>(Spawner, FName(TEXT("ProjectileMgr")));
			Manager->Init();
			ASSERT_EQ(UProjectileManager::Get(), Manager);
		}

		void TearDown() override
		{
			if (Manager)
			{
				Manager->MarkAsGarbage();
			}
			FSkillWorld::TearDown();
		}

		// A projectile of the class taken for Owner and launched from From at To.
		template <typename T>
		T* Launch(AActor* Owner, const FVector& From, const FVector& To, FProjectileData Data = FProjectileData())
		{
			Manager->AddNewProjectile(T::StaticClass());
			const FVector Direction = (To - From).GetSafeNormal();
			const FTransform Transform(Direction.Rotation(), From);
			T* Projectile = Cast<T>(Manager->SpawnProjectile(T::StaticClass(), Owner, Transform));
			if (!Projectile)
			{
				return nullptr;
			}
			Data.TargetLocation = To;
			if (const AQVCharacter* Shooter = Cast<AQVCharacter>(Owner))
			{
				Data.TeamID = Shooter->GetTeamID();
			}
			Projectile->InitProjectile(Transform, Data);
			return Projectile;
		}

		// Names of the characters the shooter's hits landed on, in order.
		static TArray<FString> Victims(const ASkillTestCharacter* Shooter)
		{
			TArray<FString> Names;
			for (const FHitRecord& Hit : Shooter->Hits)
			{
				Names.Add(Hit.Victim);
			}
			return Names;
		}

		AQVSpawnObject* Spawner = nullptr;
		UProjectileManager* Manager = nullptr;
	};
}
