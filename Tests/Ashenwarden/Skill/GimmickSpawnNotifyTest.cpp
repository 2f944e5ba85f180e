// The gimmick spawn notify: the caster's frame and the notify's own place, turn and scale, the
// caster's stats in the hit, the owner record, and what a direct (caster-less) placement does.
#include "ProjectileTestWorld.h"

#include "Ashenwarden/Character/Notifies/QVGimmickNotifies.h"
#include "Ashenwarden/Skill/GimmickKinds.h"
#include "Engine/Character/SkeletalMeshComponent.h"

using namespace AwSkillTest;

namespace
{
	// The 4 s life span comes from the class, as neither test here gives a skill whose script
	// could set one.
	class ASpawnTestGimmick : public AGimmick_PainCausing
	{
		AW_CLASS(ASpawnTestGimmick, AGimmick_PainCausing)

	public:
		ASpawnTestGimmick()
		{
			DamageTick_ = 0.5f;
			HitRange.Radius = 100.0f;
			LifeSpanPool = 4.0f;
		}
	};

	// An actor with a skeletal mesh that is no character.
	class AGimmickProp : public AActor
	{
		AW_CLASS(AGimmickProp, AActor)

	public:
		// Mesh is null until this has run. As the root component it gives the actor its place in
		// the world, which the notify reads through the mesh.
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("Mesh"));
			SetRootComponent(Mesh);
		}
		USkeletalMeshComponent* Mesh = nullptr;
	};

	// Adds nothing to the shared world; it gives these tests a suite name of their own.
	class GimmickSpawnNotifyTest : public FProjectileWorld
	{
	};
}

// The monster's scale of 3 must affect neither offset nor size. From (100, 200, 100) the gimmick
// lands at (100, 400, 100); a scaled offset would put it at y = 800, and a scaled size would be 6
// instead of 2.
TEST_F(GimmickSpawnNotifyTest, AMonsterPlacesItsGimmickInItsOwnFrameWithItsStatsAndNoSkill)
{
	ASkillTestCharacter* Monster = Spawn(99, FVector(100.0, 200.0, 100.0));
	RunLoads();
	Monster->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	Monster->SetActorScale3D(FVector(3.0, 3.0, 3.0));
	// Registered first because a character's gimmick comes from the manager, as the last check of
	// this test confirms.
	Manager->AddNewGimmick(ASpawnTestGimmick::StaticClass());
	UAN_SpawnGimmick* Notify = NewObject<UAN_SpawnGimmick>(GetTransientPackage());
	Notify->GimmickClass_ = ASpawnTestGimmick::StaticClass();
	Notify->SpawnLocation_ = FVector(200.0, 0.0, 0.0);
	Notify->SpawnRot_ = FRotator(0.0, 45.0, 0.0).Quaternion();
	Notify->SpawnScale_ = FVector(2.0, 2.0, 2.0);
	AGimmickBase* Gimmick = Notify->GimmickSpawn(Monster->GetMesh());
	ASSERT_NE(Gimmick, nullptr);
	// 200 cm along the monster's facing (+Y), turned 45 degrees more, at its own scale only.
	EXPECT_TRUE(Gimmick->GetActorLocation().Equals(Monster->GetActorLocation() + FVector(0.0, 200.0, 0.0), 1e-6))
		<< Gimmick->GetActorLocation().ToString().GetStd();
	// The monster's yaw of 90 plus the notify's 45.
	EXPECT_NEAR(Gimmick->GetActorRotation().Yaw, 135.0, 1e-6);
	EXPECT_TRUE(Gimmick->GetActorScale3D().Equals(FVector(2.0, 2.0, 2.0)));
	EXPECT_EQ(Gimmick->GimmickData_.pOwner, Monster);
	EXPECT_EQ(Gimmick->TeamID, 99);
	// The monster has no active skill, so the id stays 0, yet its stats still reach the hit.
	EXPECT_EQ(Gimmick->HitParam.SkillData.SkillID, 0);
	EXPECT_EQ(Gimmick->HitParam.AttackerStatus.TeamID, 99);
	EXPECT_TRUE(Manager->GetGimmicks().Contains(Gimmick));
}

// The two refusals are checked one at a time: first a valid mesh without a class, then a valid
// class without a mesh.
TEST_F(GimmickSpawnNotifyTest, WithoutACharacterTheClassIsPlacedDirectlyAndOtherClassesSpawnNothing)
{
	AGimmickProp* Prop = World->SpawnActor<AGimmickProp>(AGimmickProp::StaticClass(), FVector(50.0, 0.0, 0.0), FRotator::ZeroRotator);
	ASSERT_NE(Prop, nullptr);
	UAN_SpawnGimmick* Notify = NewObject<UAN_SpawnGimmick>(GetTransientPackage());
	EXPECT_EQ(Notify->GimmickSpawn(Prop->Mesh), nullptr) << "no class";
	Notify->GimmickClass_ = ASpawnTestGimmick::StaticClass();
	EXPECT_EQ(Notify->GimmickSpawn(nullptr), nullptr) << "no mesh";
	AGimmickBase* Gimmick = Notify->GimmickSpawn(Prop->Mesh);
	ASSERT_NE(Gimmick, nullptr);
	// A direct placement bypasses the manager, so its ClearGimmicks has no entry for this gimmick.
	// The owner record is still filled, here with a plain actor.
	EXPECT_FALSE(Manager->GetGimmicks().Contains(Gimmick));
	EXPECT_EQ(Gimmick->GetOwner(), Prop);
	EXPECT_EQ(Gimmick->GimmickData_.pOwner, Prop);
	// The notify's offset was left at its default, so the gimmick stands where the prop stands.
	EXPECT_TRUE(Gimmick->GetActorLocation().Equals(FVector(50.0, 0.0, 0.0), 1e-6));
	EXPECT_GT(Gimmick->GetLifeSpanPool(), 0.0f);
}
