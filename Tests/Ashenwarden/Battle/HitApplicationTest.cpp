// Hit application: range and single-target hits turned into one copy per target with its landing
// point and knock-back, the knock-back vector itself, and the instant damage of DataTable rows.
#include <cmath>

#include "CombatTestWorld.h"

#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Platform/EngineEventLog.h"

using namespace AwCombatTest;

namespace
{
	class HitApplicationTest : public CombatTestBase
	{
	protected:
		// Blast has a knock-back, a limit of 3 targets and an effect. Quiet differs by its empty
		// effect path, and Astray by a path that climbs out of the game folder with "..", so each
		// of the two reaches its own refusal.
		void WriteContent() override
		{
			World.Write("Tavik/Table/DataTable/DT_InstanceDamage.json", R"({"RowStruct": "InstanceDamageDTRow", "Rows": [
				{"Name": "Blast", "HitParam": {"HitData": {"DamageType": "Magic", "DamageWeight": 5.0, "RangeHitTargetNum": 3}},
				 "HitCollision": {"ShapeType": "Sphere", "Radius": 400.0},
				 "ImpulseData_": {"ImpulseDir": "Radial", "ImpulseStrength": 800.0, "UseImpulse": true},
				 "EffectAsset": "/Game/Test/P_Blast.P_Blast", "EffectScale": {"X": 2, "Y": 2, "Z": 2}},
				{"Name": "Quiet", "HitParam": {"HitData": {"DamageType": "Magic"}}, "HitCollision": {"ShapeType": "Sphere", "Radius": 400.0},
				 "EffectAsset": ""},
				{"Name": "Astray", "HitParam": {"HitData": {"DamageType": "Magic"}}, "HitCollision": {"ShapeType": "Sphere", "Radius": 400.0},
				 "EffectAsset": "/Game/../Secrets/P_Blast.P_Blast"}]})");
			World.Write("Test/P_Blast.json", R"({"Class": "ParticleSystem"})");
		}

		void SetUp() override
		{
			// The base set-up comes first because the caster is placed in its world. The event log
			// is cleared last, so that nothing logged while setting up enters a test's counts.
			CombatTestBase::SetUp();
			// A fixed seed makes the random sides and the random choice of targets repeat from run
			// to run.
			FMath::RandInit(7);
			Caster = Place(1, FVector(0.0, 0.0, 0.0));
			HitFx = NewObject<UParticleSystem>(GetTransientPackage(), UParticleSystem::StaticClass(), FName(TEXT("P_TestHit")));
			FEngineEventLog::Get().Clear();
		}
		// Every hit that lands shows its hit effect: the hits of a team on itself, too.
		static int32 LandedHits() { return FEngineEventLog::Get().Count(TEXT("HitFx")); }

		// Skill ID 0 stands for a hit without a skill, which the single-target test relies on.
		// Each call creates a new HitUID, so two records made here are separate hits. The effect
		// asset is set because LandedHits counts hits by their effect events.
		FHitParam HitOf(int32 SkillID = 0) const
		{
			FHitParam Hit;
			Hit.SkillData.SkillID = SkillID;
			Hit.SkillData.AwakenLevel = 1;
			Hit.AttackerStatus.TeamID = 1;
			Hit.AttackerStatus.Accuracy = 1000000;
			Hit.HitUID = FHitParam::CreateUID();
			Hit.Fx.HitFxAsset = HitFx;
			return Hit;
		}

		static FHitCollision Sphere(float Radius)
		{
			FHitCollision Shape;
			Shape.ShapeType = EHitCollisionShape::Sphere;
			Shape.Radius = Radius;
			return Shape;
		}

		// Spreads the characters evenly, starting on the +X axis: with a Count of 6 they stand 60
		// degrees apart. Team 99, the default, is hostile to the caster's team 1. A Count of 0
		// gives an empty array without dividing by it.
		TArray<AHitRecordingCharacter*> Ring(int32 Count, double Distance, int32 TeamID = 99)
		{
			TArray<AHitRecordingCharacter*> Out;
			for (int32 I = 0; I < Count; ++I)
			{
				const double Angle = 2.0 * 3.14159265358979 * double(I) / double(Count);
				Out.Add(Place(TeamID, FVector(Distance * std::cos(Angle), Distance * std::sin(Angle), 0.0)));
			}
			return Out;
		}

		// Adds up the recorded hits of the whole group, so it keeps growing over several calls in
		// one test and does not show how the hits were shared out.
		static int32 HitCount(const TArray<AHitRecordingCharacter*>& Characters)
		{
			int32 N = 0;
			for (const AHitRecordingCharacter* C : Characters)
			{
				N += C->Hits.Num();
			}
			return N;
		}

		AHitRecordingCharacter* Caster = nullptr;
		UParticleSystem* HitFx = nullptr;
	};
}

TEST_F(HitApplicationTest, ImpulseVectors)
{
	AHitRecordingCharacter* Target = Place(99, FVector(100.0, 30.0, 0.0));
	const FVector Origin(0.0, 0.0, 70.0);
	struct FCase
	{
		const char* Name;
		EImpulseDirection Dir;
		FVector Facing;
		FVector Additive;
		FVector Expected;
	};
	// The length from origin to target is sqrt(10900), about 104.4, so the factor is about 9.578
	// and the expected push is about (957.8, 287.3, 0), of length 1000. No case sets a strength,
	// so 1000 is the default.
	const double Radial = 1000.0 / std::sqrt(100.0 * 100.0 + 30.0 * 30.0);
	// For the side case the target stands at Y = 30, off the line along X, so the push goes to
	// that side, +Y. The forward case has a facing of length 2 and still expects 1000, so the
	// facing must be normalised first. A facing straight up is parallel to the usual up axis and
	// cannot build a frame with it.
	const FCase Cases[] = {
		{"radial: from the origin to the target", EImpulseDirection::Radial, FVector(1.0, 0.0, 0.0), FVector::ZeroVector,
			FVector(100.0 * Radial, 30.0 * Radial, 0.0)},
		{"side: across the line of the attack", EImpulseDirection::Side, FVector(1.0, 0.0, 0.0), FVector::ZeroVector, FVector(0.0, 1000.0, 0.0)},
		{"forward", EImpulseDirection::Forward, FVector(0.0, 2.0, 0.0), FVector::ZeroVector, FVector(0.0, 1000.0, 0.0)},
		{"no direction: the additive push only", EImpulseDirection::NoDirection, FVector(0.0, 1.0, 0.0), FVector(0.0, 0.0, 300.0),
			FVector(0.0, 0.0, 300.0)},
		{"the additive push is in the facing's frame", EImpulseDirection::NoDirection, FVector(0.0, 1.0, 0.0), FVector(-200.0, 0.0, 0.0),
			FVector(0.0, -200.0, 0.0)},
		{"a zero facing adds it unturned", EImpulseDirection::NoDirection, FVector::ZeroVector, FVector(-200.0, 0.0, 0.0), FVector(-200.0, 0.0, 0.0)},
		{"straight up facing uses the other up reference", EImpulseDirection::NoDirection, FVector(0.0, 0.0, 1.0), FVector(0.0, 0.0, 50.0),
			FVector(50.0, 0.0, 0.0)},
	};
	for (const FCase& Case : Cases)
	{
		FImpulseData Impulse;
		Impulse.ImpulseDir = Case.Dir;
		Impulse.ActorFoward = Case.Facing;
		Impulse.AdditiveImpulseVector = Case.Additive;
		const FVector Got = UQVCombatUtil::GetImpulseVector(Impulse, Origin, Target);
		EXPECT_TRUE(Got.Equals(Case.Expected, 1e-3)) << Case.Name << ": " << *Got.ToString();
	}

	// On the line: a random side.
	Target->SetActorLocation(FVector(100.0, 0.0, 70.0));
	FImpulseData Side;
	Side.ImpulseDir = EImpulseDirection::Side;
	bool bLeft = false;
	bool bRight = false;
	// At even odds, 40 draws that all fall on one side would be about a 1 in 550 billion event, so
	// seeing both sides is a sound demand. The size must be 1000 on each draw, whichever side is
	// chosen.
	for (int32 I = 0; I < 40; ++I)
	{
		const FVector Got = UQVCombatUtil::GetImpulseVector(Side, Origin, Target);
		ASSERT_NEAR(std::fabs(Got.Y), 1000.0, 1e-3);
		ASSERT_NEAR(Got.X, 0.0, 1e-3);
		(Got.Y > 0.0 ? bLeft : bRight) = true;
	}
	EXPECT_TRUE(bLeft && bRight);

	// Done last, as the target stays dead for the rest of the test. The null target after it must
	// give the same zero vector, not a crash.
	Target->State_ = ECharState::CS_Death;
	EXPECT_EQ(UQVCombatUtil::GetImpulseVector(Side, Origin, Target), FVector::ZeroVector) << "a dead target gets no push";
	EXPECT_EQ(UQVCombatUtil::GetImpulseVector(Side, Origin, nullptr), FVector::ZeroVector);
}

TEST_F(HitApplicationTest, RangeHitsCopyTheHitToEachTargetAndKeepTheLast)
{
	const TArray<AHitRecordingCharacter*> Enemies = Ring(5, 200.0);
	// The strength is left at its default, which is where the length of 1000 expected for each
	// copy comes from.
	FImpulseData Impulse;
	Impulse.UseImpulse = true;
	Impulse.ImpulseDir = EImpulseDirection::Radial;

	FHitParam Hit = HitOf();
	// An unusual weight, so that finding it in each target's record shows that the caller's data
	// was copied and not replaced by defaults.
	Hit.HitData.DamageWeight = 0.5f;
	UQVCombatUtil::Apply_HitRange(Caster, Caster, Hit, Sphere(500.0f), Impulse);
	ASSERT_EQ(HitCount(Enemies), 5) << "no limit: every target once";
	ASSERT_EQ(UQVCombatUtil::GetCombatCounters().LastRangeHitTargets.Num(), 5);
	for (const AHitRecordingCharacter* Enemy : Enemies)
	{
		const FHitParam& Got = Enemy->Hits[0];
		// The landing point differs from target to target, which is why each one needs its own
		// copy of the hit.
		const FVector Expected = UQVCombatUtil::GetLandingPoint(UQVCombatUtil::GetRootLocation(Caster), Enemy);
		EXPECT_TRUE(Got.Location.Equals(Expected, 1e-3)) << "the side of its capsule facing the origin";
		EXPECT_NEAR(Got.ImpulsVector.Size(), 1000.0, 1e-2);
		EXPECT_FLOAT_EQ(Got.HitData.DamageWeight, 0.5f);
	}
	// The counters hold the names of the targets hit, in order, so the last name tells which
	// enemy's landing point the caller's record should end with.
	const FString LastName = UQVCombatUtil::GetCombatCounters().LastRangeHitTargets.Last();
	for (const AHitRecordingCharacter* Enemy : Enemies)
	{
		if (Enemy->GetName() == LastName)
		{
			EXPECT_EQ(Hit.Location, Enemy->Hits[0].Location) << "the caller's record holds the last target's landing point";
		}
	}

	FHitParam Capped = HitOf();
	// The limit of 2 adds two hits to the five already recorded, 5 + 2 = 7. The first hit left the
	// limit unset and reached all five.
	Capped.HitData.RangeHitTargetNum = 2;
	UQVCombatUtil::Apply_HitRange(Caster, Caster, Capped, Sphere(500.0f), Impulse);
	EXPECT_EQ(HitCount(Enemies), 7) << "two of five";
}

TEST_F(HitApplicationTest, RangeHitsFollowTheSkillsTarget)
{
	const TArray<AHitRecordingCharacter*> Enemies = Ring(3, 200.0);
	Place(1, FVector(0.0, 150.0, 0.0)); // a friend of the caster
	FImpulseData Impulse;

	// The skill ID decides who may be hit: 17 is a skill on oneself, 15 one for the team and 12 an
	// attack.
	FHitParam Self = HitOf(17);
	UQVCombatUtil::Apply_HitRange(Caster, Caster, Self, Sphere(500.0f), Impulse);
	// Counted through the effect events, since the enemies' own records would not show a hit on
	// the caster or the friend.
	EXPECT_EQ(LandedHits(), 0) << "a self-targeted skill's range hit hits nobody";

	FHitParam Team = HitOf(15);
	UQVCombatUtil::Apply_HitRange(Caster, Caster, Team, Sphere(500.0f), Impulse);
	EXPECT_EQ(HitCount(Enemies), 0);
	EXPECT_EQ(LandedHits(), 2) << "a team skill passes no owner: its own character is hit beside its friend";

	FHitParam Attack = HitOf(12);
	UQVCombatUtil::Apply_HitRange(Caster, Caster, Attack, Sphere(500.0f), Impulse);
	EXPECT_EQ(HitCount(Enemies), 3);
	// The log is not cleared between the calls: 2 hits from the team skill plus 3 from the attack.
	EXPECT_EQ(LandedHits(), 5);

	UQVCombatUtil::Apply_HitRange(nullptr, Caster, Attack, Sphere(500.0f), Impulse);
	EXPECT_EQ(HitCount(Enemies), 3) << "no causer: nothing";
}

TEST_F(HitApplicationTest, SingleTargetHitsNeedAnEnemyInAttackRange)
{
	const float Range = Caster->GetCharacterStatus()->GetAttackRange();
	// A range of 0 would make the distances below meaningless, so the test stops here.
	ASSERT_GT(Range, 0.0f);
	AHitRecordingCharacter* Enemy = Place(99, FVector(Range + 1.0, 0.0, 0.0));
	// A hit without a skill goes to the enemy set here and is held to the attack range. A skill
	// hit uses the target from SetSkillTarget instead, and the two are kept separately.
	Caster->SetEnemyPresent(Enemy);
	FImpulseData Impulse;
	FHitParam Hit = HitOf();
	UQVCombatUtil::Apply_HitTarget(Caster, Caster, Hit, Impulse);
	EXPECT_EQ(Enemy->Hits.Num(), 0) << "beyond the attack range";
	// One unit closer than before, exactly on the limit: the range check includes its end point.
	Enemy->SetActorLocation(FVector(Range, 0.0, 70.0));
	UQVCombatUtil::Apply_HitTarget(Caster, Caster, Hit, Impulse);
	EXPECT_EQ(Enemy->Hits.Num(), 1) << "at exactly the attack range";
	EXPECT_TRUE(Hit.Location.Equals(UQVCombatUtil::GetLandingPoint(UQVCombatUtil::GetRootLocation(Caster), Enemy), 1e-3));

	AHitRecordingCharacter* Far = Place(99, FVector(5000.0, 0.0, 0.0));
	Caster->SetSkillTarget(Far);
	FHitParam Skill = HitOf(12);
	UQVCombatUtil::Apply_HitTarget(Caster, Caster, Skill, Impulse);
	EXPECT_EQ(Far->Hits.Num(), 1) << "a skill hit reaches its target at any distance";
	Caster->SetSkillTarget(nullptr);
	// Two refusals share the one check below: first no skill target, then no character.
	UQVCombatUtil::Apply_HitTarget(Caster, Caster, Skill, Impulse);
	UQVCombatUtil::Apply_HitTarget(Caster, nullptr, Skill, Impulse);
	EXPECT_EQ(Far->Hits.Num(), 1) << "no skill target, or no character: nothing";
}

TEST_F(HitApplicationTest, InstantDamageOnOneTarget)
{
	AHitRecordingCharacter* Enemy = Place(99, FVector(200.0, 0.0, 0.0));
	// Cleared again after placing the enemy, so that the count of effects below covers the damage
	// calls only.
	FEngineEventLog::Get().Clear();
	// A reference to the team manager's record, so it grows with each call and the indices below
	// follow the order of the hits.
	const TArray<FDamageParam>& Landed = Teams.Landed;
	UQVCombatUtil::Apply_InstanceDamage(Caster, Enemy, Enemy, 2.0f, FName(TEXT("Blast")), 0);
	EXPECT_EQ(Landed.Num(), 0) << "the attacker cannot be its own target";
	// A null target has no check of its own; the count of exactly 1 after the next call shows that
	// this one landed nothing.
	UQVCombatUtil::Apply_InstanceDamage(Caster, Caster, nullptr, 2.0f, FName(TEXT("Blast")), 0);

	UQVCombatUtil::Apply_InstanceDamage(Caster, Caster, Enemy, 2.0f, FName(TEXT("Blast")), 0);
	ASSERT_EQ(Landed.Num(), 1);
	EXPECT_EQ(Landed[0].DamageType, EDamageType::Magic);
	// The row says 5 and the call says 2.
	EXPECT_FLOAT_EQ(Landed[0].DamageWeight, 2.0f) << "the given weight replaces the row's";
	EXPECT_GT(Landed[0].ImpulseVector.Size(), 1.0) << "the row's knock-back from the causer";
	EXPECT_TRUE(Landed[0].HitLocation.Equals(UQVCombatUtil::GetLandingPoint(UQVCombatUtil::GetRootLocation(Caster), Enemy), 1e-3));
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Effect.Spawn")), 1);

	// The causer is null here, yet the hit lands and takes its team from the attacker. A range hit
	// without a causer does nothing.
	UQVCombatUtil::Apply_InstanceDamage(nullptr, Caster, Enemy, 0.25f, FName(TEXT("NoSuchRow")), 0);
	ASSERT_EQ(Landed.Num(), 2) << "a row the table lacks still hits, with a default hit";
	EXPECT_EQ(Landed[1].DamageType, EDamageType::Physical);
	EXPECT_FLOAT_EQ(Landed[1].DamageWeight, 0.25f);
	EXPECT_EQ(Landed[1].AttackerStatus.TeamID, 1);
}

TEST_F(HitApplicationTest, InstantDamageAroundAPlaceNeedsItsEffect)
{
	Ring(6, 150.0);
	const TArray<FDamageParam>& Landed = Teams.Landed;
	// There is no attacking character in this form, only a copy of its status. The snapshot
	// supplies the team and accuracy, and the 99 in the calls names the team to hit.
	FSimpleStatus Snapshot;
	Snapshot.TeamID = 1;
	Snapshot.Accuracy = 1000000;
	const FTransform Here = At(FVector(0.0, 0.0, 70.0));
	// Must exist before the calls, as it collects the log lines they write.
	AwCharacterTest::FLogLines Errors;

	UQVCombatUtil::Apply_InstanceDamage_AutoTarget(World.GetWorld(), Snapshot, 99, Here, 1.0f, FName(TEXT("Quiet")), 0);
	EXPECT_EQ(Landed.Num(), 0) << "a row without an effect does no damage";
	UQVCombatUtil::Apply_InstanceDamage_AutoTarget(World.GetWorld(), Snapshot, 99, Here, 1.0f, FName(TEXT("Astray")), 0);
	// Repeated on purpose: the second call must be refused as well, but without logging the same
	// path again.
	UQVCombatUtil::Apply_InstanceDamage_AutoTarget(World.GetWorld(), Snapshot, 99, Here, 1.0f, FName(TEXT("Astray")), 0);
	EXPECT_EQ(Landed.Num(), 0);
	EXPECT_EQ(Errors.Count("outside the game's content"), 1) << "one clear error per path";
	// Here a missing row does nothing, unlike damage on a single target, which falls back to a
	// default hit.
	UQVCombatUtil::Apply_InstanceDamage_AutoTarget(World.GetWorld(), Snapshot, 99, Here, 1.0f, FName(TEXT("NoSuchRow")), 0);
	EXPECT_EQ(Landed.Num(), 0);

	// All six stand at 150, inside the row's radius of 400, so it is the row's limit of 3 that
	// cuts the number and not the distance.
	UQVCombatUtil::Apply_InstanceDamage_AutoTarget(World.GetWorld(), Snapshot, 99, Here, 3.0f, FName(TEXT("Blast")), 0);
	EXPECT_EQ(Landed.Num(), 3) << "three of six, picked at random";
	for (const FDamageParam& Got : Landed)
	{
		EXPECT_FLOAT_EQ(Got.DamageWeight, 3.0f);
		EXPECT_EQ(Got.AttackerStatus.Accuracy, 1000000) << "the snapshot as given";
		// The row's strength of 800 sets the length; the direction differs for each target because
		// the push is radial.
		EXPECT_NEAR(Got.ImpulseVector.Size(), 800.0, 1e-2);
		// The damage carries no attacker, so code that handles it has to accept null and work from
		// the status alone.
		EXPECT_EQ(Got.Attacker, nullptr);
	}
}

TEST_F(HitApplicationTest, AScaledCharactersRangeHitStandsAtItsFeet)
{
	// A big boss: four times the size, its mesh's offset down to the floor scaled with it.
	AHitRecordingCharacter* Boss = Place(1, FVector(0.0, 0.0, 0.0), 20.0f);
	Boss->SetActorScale3D(FVector(4.0, 4.0, 4.0));
	Boss->SetActorLocation(FVector(0.0, 0.0, 280.0));
	// The offset is scaled with the actor: 280 - 70 * 4 = 0, which is the floor. Taken unscaled it
	// would give 280 - 70 = 210, and the blow would pass over the hero.
	Boss->GetMesh()->SetRelativeLocation(FVector(0.0, 0.0, -70.0));
	AHitRecordingCharacter* Hero = Place(99, FVector(200.0, 0.0, 0.0));
	Boss->SetEnemyPresent(Hero);

	// A small blow 50 units ahead in the boss's own frame: 200 units ahead on the floor, at the hero.
	FHitCollision Shape = Sphere(30.0f);
	// Scaled in the same way: 50 * 4 = 200, the hero's X. Without the scale the blow would be
	// centred 150 units short of him, with a radius of only 30.
	Shape.Location = FVector(50.0, 0.0, 0.0);
	FImpulseData Impulse;
	FHitParam Hit = HitOf();
	// Goes in through the character's own method and not through UQVCombatUtil directly, so the
	// conversion from the boss's frame to the world is part of what is tested.
	Boss->AN_HitRange(Hit, Shape, Impulse, nullptr);
	EXPECT_EQ(Hero->Hits.Num(), 1) << "the blow lands on the floor, not 210 units above it";
}
