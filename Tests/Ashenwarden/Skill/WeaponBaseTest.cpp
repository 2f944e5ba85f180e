// Weapons taken from the spawn object's pool and set up on a character of the character test world:
// which rows make a weapon, where it hangs, what loads, the drop of a detachable weapon at an enemy's
// death, and the return to the pool.
#include <gtest/gtest.h>

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVCharacterAssetServices.h"
#include "Ashenwarden/Skill/FloorDecalComponent.h"
#include "Ashenwarden/Skill/WeaponBase.h"
#include "Ashenwarden/Character/QVCharacterTestWorld.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Physics/StaticMeshComponent.h"

using namespace AwCharacterTest;

namespace
{
	class WeaponTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			W.Write("Tavik/Table/jsons/Weapons.json", R"({"Class": "WeaponsTable", "Rows": [
				{"nID": 1, "szName": "WP_Sword", "szCostume": "", "szSocketName": "Weapon_R"},
				{"nID": 2, "szName": "WP_Club", "szCostume": "", "szSocketName": "Weapon_R"},
				{"nID": 3, "szName": "WP_Both", "szCostume": "", "szSocketName": "Weapon_R"},
				{"nID": 4, "szName": "WP_Ring", "szCostume": "", "szSocketName": "Floor"},
				{"nID": 5, "szName": "WP_Glow", "szCostume": "", "szSocketName": "Weapon_L"},
				{"nID": 6, "szName": "WP_NoRow", "szCostume": "", "szSocketName": "Weapon_R"}]})");
			W.Write("Tavik/Table/DataTable/DT_Weapons.json", R"({"RowStruct": "WeaponDTRow", "Rows": [
				{"Name": "WP_Sword", "WeaponMesh": "/Game/Test/SM_Sword.SM_Sword", "WeaponEffectDataAsset": "/Game/Test/EA_Glow.EA_Glow"},
				{"Name": "WP_Club", "bIsDetachType": true, "SkeletalWeaponMesh": "/Game/Test/SK_Slime.SK_Slime", "AnimAsset": "/Game/Test/A_Swing.A_Swing"},
				{"Name": "WP_Both", "WeaponMesh": "/Game/Test/SM_Sword.SM_Sword", "SkeletalWeaponMesh": "/Game/Test/SK_Slime.SK_Slime"},
				{"Name": "WP_Ring", "WeaponMesh": "/Game/Test/SM_Sword.SM_Sword"},
				{"Name": "WP_Glow", "WeaponEffectDataAsset_List": ["/Game/Test/EA_Glow.EA_Glow", "/Game/Test/EA_None.EA_None", "/Game/Test/EA_Glow.EA_Glow"]}]})");
			W.Write("Test/SM_Sword.json", R"({"Class": "StaticMesh"})");
			W.Write("Test/A_Swing.json", R"({"Class": "AnimSequence", "SequenceLength": 1.0})");
			W.Write("Test/EA_Glow.json", R"({"Class": "EffectDataAsset", "PSTemplate": "/Game/Test/P_Glow.P_Glow"})");
			W.Write("Test/P_Glow.json", R"({"Class": "ParticleSystem", "Duration": 1.0})");
			ASSERT_TRUE(W.Start());
			Spawner = W.GetWorld()->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
			ASSERT_NE(Spawner, nullptr);
			Spawner->WeaponClass_ = AWeaponBase::StaticClass();
			W.RunFrames(1);
			Monster = W.Spawn(102, 99);
			Hero = W.Spawn(102, 1);
			W.RunLoads();
		}

		// A weapon of the pool set up on the character; null when the set-up failed.
		AWeaponBase* Equip(AQVCharacter* Character, int32 WeaponID, AWeaponBase** OutTaken = nullptr)
		{
			AWeaponBase* Weapon = Spawner->SpawnWeapon(Character);
			EXPECT_NE(Weapon, nullptr);
			if (OutTaken)
			{
				*OutTaken = Weapon;
			}
			return Weapon && Weapon->InitWeapon(Character->GetMesh(), WeaponID) ? Weapon : nullptr;
		}

		FQVCharacterTestWorld W;
		AQVSpawnObject* Spawner = nullptr;
		AQVCharacter* Monster = nullptr;
		AQVCharacter* Hero = nullptr;
	};
}

// What each row makes of a weapon once its loads have completed.
TEST_F(WeaponTest, RowsDecideTheModelTheSocketAndTheEffects)
{
	enum class EMesh
	{
		Static,
		Skeletal,
		None
	};
	struct FCase
	{
		int32 WeaponID;
		bool bOk;
		EMesh Mesh;
		const char* Socket;
		int32 Effects;
	};
	const FCase Cases[] = {
		{1, true, EMesh::Static, "Weapon_R", 1},
		{2, true, EMesh::Skeletal, "Weapon_R", 0},
		{3, false, EMesh::None, "", 0},
		{4, true, EMesh::Static, "Floor", 0},
		{5, true, EMesh::None, "Weapon_L", 2},
		{6, false, EMesh::None, "", 0},
		{999, false, EMesh::None, "", 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "weapon " << Case.WeaponID);
		AWeaponBase* Taken = nullptr;
		AWeaponBase* Weapon = Equip(Monster, Case.WeaponID, &Taken);
		ASSERT_EQ(Weapon != nullptr, Case.bOk);
		if (!Case.bOk)
		{
			EXPECT_FALSE(Taken->IsSpawnedInPool());
			continue;
		}
		// Before any load completes the static mesh stands in.
		EXPECT_EQ(Weapon->GetMesh(), Weapon->StaticMesh);
		W.RunFrames(3);
		EXPECT_EQ(Weapon->Parent, Monster);
		EXPECT_EQ(Weapon->GetAttachSocketName(), FName(Case.Socket));
		USceneComponent* Expected = Case.WeaponID == 4 ? static_cast<USceneComponent*>(Monster->FloorDecalComp) : Monster->GetMesh();
		EXPECT_EQ(Weapon->RootSceneComp->GetAttachParent(), Expected);
		switch (Case.Mesh)
		{
		case EMesh::Static:
			EXPECT_EQ(Weapon->GetMesh(), Weapon->StaticMesh);
			EXPECT_NE(Weapon->StaticMesh->GetStaticMesh(), nullptr);
			EXPECT_EQ(Weapon->StaticMesh->CustomDepthStencilValue, Monster->GetCustomDepthStencilValue());
			break;
		case EMesh::Skeletal:
			EXPECT_EQ(Weapon->GetMesh(), Weapon->SkeletalMesh_);
			EXPECT_NE(Weapon->SkeletalMesh_->GetSkeletalMeshAsset(), nullptr);
			EXPECT_NE(Weapon->GetSingleNodeAnimation(), nullptr);
			break;
		case EMesh::None:
			EXPECT_EQ(Weapon->Mesh, nullptr);
			EXPECT_EQ(Weapon->GetMesh(), Weapon->StaticMesh);
			EXPECT_EQ(Weapon->StaticMesh->GetStaticMesh(), nullptr);
			break;
		}
		EXPECT_EQ(Weapon->WeaponEffectList_.Num(), Case.Effects);
		TArray<UFXSystemComponent*> Effects = Weapon->WeaponEffectList_;
		Weapon->ReturnToPool();
		// The effects stop at once, live particles included.
		for (UFXSystemComponent* Effect : Effects)
		{
			ASSERT_NE(Effect, nullptr);
			EXPECT_FALSE(Effect->IsActive());
			EXPECT_FALSE(Effect->IsComponentTickEnabled());
		}
		EXPECT_EQ(Weapon->Parent, nullptr);
		EXPECT_TRUE(Weapon->WeaponEffectList_.IsEmpty());
		EXPECT_EQ(Weapon->StaticMesh->GetStaticMesh(), nullptr);
	}
	EXPECT_EQ(Spawner->SpawnWeapon(Monster)->InitWeapon(nullptr, 1), false);
}

// The drop: a random horizontal push within 100 and 350 to 800 upward without a hit location; a
// push away from the hit otherwise; team 1 never drops.
TEST_F(WeaponTest, ADetachableWeaponFallsOffAnEnemyAtItsDeath)
{
	FMath::RandInit(11);
	AWeaponBase* Club = Equip(Monster, 2);
	AWeaponBase* HeroClub = Equip(Hero, 2);
	ASSERT_TRUE(Club && HeroClub);
	W.RunFrames(3);
	Monster->OnDeathEvent_.Broadcast(Monster);
	Hero->OnDeathEvent_.Broadcast(Hero);
	UPrimitiveComponent* Dropped = Club->GetMesh();
	EXPECT_TRUE(Dropped->IsSimulatingPhysics());
	EXPECT_TRUE(Club->GetActorEnableCollision());
	const FVector Push = Dropped->GetPhysicsLinearVelocity();
	EXPECT_LE(FMath::Abs(Push.X), 100.0);
	EXPECT_LE(FMath::Abs(Push.Y), 100.0);
	EXPECT_GE(Push.Z, 350.0);
	EXPECT_LE(Push.Z, 800.0);
	EXPECT_FALSE(HeroClub->GetMesh()->IsSimulatingPhysics());

	// Back in the pool the weapon is whole again and hangs from its root.
	Club->ReturnToPool();
	EXPECT_EQ(Club->SkeletalMesh_->GetAttachParent(), Club->RootSceneComp);
	EXPECT_FALSE(Club->SkeletalMesh_->IsSimulatingPhysics());
}

// A weapon handed back before its loads complete, or before its character dies, carries nothing of
// that use into the next one.
TEST_F(WeaponTest, AReturnedWeaponIgnoresItsFormerLoadsAndItsFormerCharacter)
{
	AWeaponBase* Club = Equip(Monster, 2);
	ASSERT_NE(Club, nullptr);
	Club->ReturnToPool();
	W.RunFrames(3);
	EXPECT_EQ(Club->SkeletalMesh_->GetSkeletalMeshAsset(), nullptr);
	EXPECT_EQ(Club->Mesh, nullptr);

	// The pool hands the same actor to the hero; the monster's death no longer drops it.
	AWeaponBase* Again = Equip(Hero, 2);
	ASSERT_EQ(Again, Club);
	W.RunFrames(3);
	ASSERT_NE(Again->GetMesh(), nullptr);
	Monster->OnDeathEvent_.Broadcast(Monster);
	EXPECT_FALSE(Again->GetMesh()->IsSimulatingPhysics());
}

// A weapon comes at the identity transform wherever its character stands, owned by it; without a
// weapon class, or with a class that is no weapon, nothing comes.
TEST_F(WeaponTest, AWeaponComesAtTheIdentityTransformOwnedByItsCharacter)
{
	Monster->SetActorLocation(FVector(300.0, 400.0, 50.0));
	Monster->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	AWeaponBase* Weapon = Spawner->SpawnWeapon(Monster);
	ASSERT_NE(Weapon, nullptr);
	EXPECT_EQ(Weapon->GetActorLocation(), FVector::ZeroVector);
	EXPECT_EQ(Weapon->GetActorRotation(), FRotator::ZeroRotator);
	EXPECT_EQ(Weapon->GetOwner(), Monster);
	const int32 Pooled = Spawner->GetSharedObjectPool()->GetObjectArray().Num();
	for (UClass* Class : {static_cast<UClass*>(nullptr), AQVSpawnObject::StaticClass()})
	{
		Spawner->WeaponClass_ = Class;
		EXPECT_EQ(Spawner->SpawnWeapon(Monster), nullptr);
	}
	EXPECT_EQ(Spawner->GetSharedObjectPool()->GetObjectArray().Num(), Pooled) << "no pool is touched";
}

TEST_F(WeaponTest, TheSpawnObjectServesTheCharactersWeaponsWhilePlaying)
{
	IQVCharacterAssetServices& Services = GetCharacterAssetServices();
	ASSERT_TRUE(Services.HasSpawnObject());
	AWeaponBase* Sword = Services.SpawnWeapon(Monster, Monster->GetMesh(), 1);
	ASSERT_NE(Sword, nullptr);
	EXPECT_EQ(Services.SpawnWeapon(Monster, Monster->GetMesh(), 3), nullptr);
	Services.ReturnWeapon(Sword);
	EXPECT_FALSE(Sword->IsSpawnedInPool());
	Spawner->Destroy();
	W.RunFrames(1);
	EXPECT_FALSE(GetCharacterAssetServices().HasSpawnObject());
}
