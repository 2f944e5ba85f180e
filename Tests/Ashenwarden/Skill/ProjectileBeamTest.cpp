// The beam: its chain picked at launch, segments that follow living targets, pulses spread over its
// life span.
#include "ProjectileTestWorld.h"

#include "Ashenwarden/Skill/ProjectileBeam.h"
#include "Engine/Physics/SplineComponents.h"

using namespace AwSkillTest;

namespace
{
	// A beam without a shape: the chain comes from the enemy team by reach.
	class AChainTestBeam : public AProjectileBeam
	{
		AW_CLASS(AChainTestBeam, AProjectileBeam)

	public:
		AChainTestBeam() { HitCollision_.ShapeType = EHitCollisionShape::None; }
	};

	class AShortBeam : public AChainTestBeam
	{
		AW_CLASS(AShortBeam, AChainTestBeam)

	public:
		// Half of the 0.2 s pulse interval, so not one whole interval fits into this life span.
		AShortBeam() { LifeSpanPool = 0.1f; }
	};

	class ProjectileBeamTest : public FProjectileWorld
	{
	protected:
		TArray<FString> Chain(const AProjectileBeam* Beam) const
		{
			TArray<FString> Names;
			// Node 0 is the beam's own start, so targets begin at index 1. A node whose target is
			// gone yields "-", which keeps the later names in their places.
			for (int32 Index = 1; Index < Beam->BeamNodeList_.Num(); ++Index)
			{
				const AActor* Target = Beam->BeamNodeList_[Index].TargetActor.Get();
				Names.Add(Target ? Target->GetName() : FString(TEXT("-")));
			}
			return Names;
		}
	};
}

TEST_F(ProjectileBeamTest, TheChainStartsAheadWithinReachAndHopsToTheNearestWithinTraceRadius)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	Spawn(99, FVector(-300.0, 0.0, 100.0));
	ASkillTestCharacter* Ahead = Spawn(99, FVector(500.0, 50.0, 100.0));
	// About 250 units from the one ahead, and the next is about 283 from this one: both hops are
	// under the 300 trace radius, though the last target lies far off the line of fire.
	ASkillTestCharacter* Hop = Spawn(99, FVector(700.0, 200.0, 100.0));
	ASkillTestCharacter* FarHop = Spawn(99, FVector(900.0, 400.0, 100.0));
	Spawn(99, FVector(2000.0, 0.0, 100.0));
	RunLoads();
	AChainTestBeam* Beam = Launch<AChainTestBeam>(Hero, FVector(0.0, 0.0, 100.0), FVector(1000.0, 0.0, 100.0));
	ASSERT_NE(Beam, nullptr);
	EXPECT_EQ(Chain(Beam), TArray<FString>({Ahead->GetName(), Hop->GetName(), FarHop->GetName()}))
		<< "the far one is out of every reach, the one behind is not within 300 of the chain's end";
	EXPECT_EQ(Beam->HitCount_, 15) << "3 s of life span in pulses of 0.2 s";
	ASSERT_EQ(Hero->Hits.Num(), 3) << "the first pulse lands at launch";
	// The full weight is shared among the pulses, so a target hit by all 15 takes one whole hit in
	// sum.
	EXPECT_NEAR(Hero->Hits[0].DamageWeight, 1.0f / 15.0f, 1e-6f);
	EXPECT_EQ(Hero->Hits[0].HitUID, Hero->Hits[2].HitUID) << "one hit id per pulse";
	// Meshes are kept in reserve; of at least four, just the three that span a link of the chain
	// are shown below.
	EXPECT_GE(Beam->Meshes_.Num(), 4);
	RunFor(0.05f);
	EXPECT_EQ(Beam->GetVisibleSegmentNum(), 3);
}

TEST_F(ProjectileBeamTest, SegmentsFollowLivingTargetsAndADeadTargetStaysAsAFixedPointNoLongerHit)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	ASkillTestCharacter* First = Spawn(99, FVector(400.0, 0.0, 100.0));
	ASkillTestCharacter* Second = Spawn(99, FVector(600.0, 100.0, 100.0));
	RunLoads();
	AChainTestBeam* Beam = Launch<AChainTestBeam>(Hero, FVector(0.0, 0.0, 100.0), FVector(1000.0, 0.0, 100.0));
	ASSERT_NE(Beam, nullptr);
	ASSERT_EQ(Chain(Beam).Num(), 2);
	RunFor(0.05f);
	USplineMeshComponent* Segment = Beam->Meshes_[0];
	// Segment positions are relative to the beam's root, so they are brought into world space
	// before the comparison.
	const FVector Start = Beam->GetRootComponent()->GetComponentTransform().TransformPosition(Segment->GetStartPosition());
	EXPECT_TRUE(Start.Equals(FVector(0.0, 0.0, 100.0), 0.01)) << "the first segment leaves the beam";
	EXPECT_TRUE(Segment->GetStartTangent().GetSafeNormal().Equals(FVector(1.0, 0.0, 0.0), 1e-3)) << "along its facing";
	const FVector Hop = Second->GetActorLocation() - First->GetActorLocation();
	// The arch grows with the length of the hop up to a cap of 700. Here the hop is (200, 100, 0),
	// about 224 long, which gives a tangent of about (120, 60, 145).
	const double Height = FMath::Min(Hop.Size(), 700.0);
	EXPECT_TRUE(Beam->Meshes_[1]->GetStartTangent().Equals(Hop * 0.6 + FVector(0.0, 0.0, 0.65 * Height), 0.01)) << "hops arch upwards";

	// The target moves without a new launch, so its node has to read the position again while the
	// beam runs.
	Second->SetActorLocation(Second->GetActorLocation() + FVector(0.0, 100.0, 0.0));
	RunFor(0.05f);
	EXPECT_TRUE(Beam->BeamNodeList_[2].TargetLocation.Equals(Second->GetActorLocation(), 0.01));

	// Marks the hits dealt while both lived, so the loop below looks at later ones only.
	const int32 Before = Hero->Hits.Num();
	First->SetState(ECharState::CS_Death, 0);
	RunFor(0.5f);
	// The node stays in the list with its target cleared, so the second target keeps index 2 and
	// is still struck through the dead one's place.
	EXPECT_EQ(Beam->BeamNodeList_[1].TargetActor.Get(), nullptr);
	for (int32 Index = Before; Index < Hero->Hits.Num(); ++Index)
	{
		EXPECT_EQ(Hero->Hits[Index].Victim, Second->GetName());
	}
	// With a pulse every 0.2 s at least two fall into the 0.5 s, each striking the one living
	// target.
	EXPECT_GE(Hero->Hits.Num() - Before, 2);
}

TEST_F(ProjectileBeamTest, PulseCountFollowsTheLifeSpanAndTheSkillsTargetNumberCutsTheChain)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	for (int32 Index = 0; Index < 4; ++Index)
	{
		// Neighbours stand 150 apart, well within a hop, so reach alone would allow a chain of
		// more than two; the later cut to two comes from the skill's number.
		Spawn(99, FVector(300.0 + 150.0 * Index, 0.0, 100.0));
	}
	RunLoads();
	AShortBeam* Short = Launch<AShortBeam>(Hero, FVector(0.0, 0.0, 100.0), FVector(1000.0, 0.0, 100.0));
	ASSERT_NE(Short, nullptr);
	// 0.1 s over 0.2 s rounds down to 0. The weight cannot be shared among no pulses, so the hit
	// at launch carries all of it.
	EXPECT_EQ(Short->HitCount_, 0) << "a life span shorter than one interval";
	ASSERT_FALSE(Hero->Hits.IsEmpty());
	EXPECT_FLOAT_EQ(Hero->Hits[0].DamageWeight, 1.0f) << "deals the full weight";
	RunFor(0.3f);
	EXPECT_FALSE(Short->IsSpawnedInPool());

	Hero->Hits.Reset();
	// Launch has no parameter for a skill's hit data, so its steps are spelled out here: add the
	// class, spawn, fill in target and team, initialise.
	Manager->AddNewProjectile(AChainTestBeam::StaticClass());
	AChainTestBeam* Beam = Cast<AChainTestBeam>(Manager->SpawnProjectile(AChainTestBeam::StaticClass(), Hero, FTransform(FVector(0.0, 0.0, 100.0))));
	ASSERT_NE(Beam, nullptr);
	FHitParam Skill;
	Skill.HitData.RangeHitTargetNum = 2;
	FProjectileData Data;
	Data.TargetLocation = FVector(1000.0, 0.0, 100.0);
	// Launch would take the team from the shooter; done by hand, it has to match the hero's team 1
	// for the monsters to count as enemies.
	Data.TeamID = 1;
	Beam->InitProjectile(FTransform(FVector(0.0, 0.0, 100.0)), Data, Skill);
	EXPECT_EQ(Chain(Beam).Num(), 2);
	Manager->ClearProjectiles();
	RunFor(0.05f);
	AChainTestBeam* Again = Cast<AChainTestBeam>(Manager->SpawnProjectile(AChainTestBeam::StaticClass(), Hero, FTransform(FVector(0.0, 0.0, 100.0))));
	ASSERT_NE(Again, nullptr);
	Again->InitProjectile(FTransform(FVector(0.0, 0.0, 100.0)), Data);
	// Were the 0.01 s still on the beam, its pulse count would be 0 instead of 15.
	EXPECT_EQ(Again->HitCount_, 15) << "a clear-up's 0.01 s does not stay with the pooled beam";
}
