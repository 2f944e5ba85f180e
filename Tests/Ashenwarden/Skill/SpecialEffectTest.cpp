// Special effects: who the volume takes by target type, the buffs of a skill action rolled per
// target, and pushes and pulls with their fall-offs (bosses never move), as a skill plays them.
#include "SkillTestWorld.h"

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Skill/SpecialEffectBase.h"
#include "Engine/Animation/MaterialsAndEffects.h"

using namespace AwSkillTest;

namespace
{
	// A plain actor with a root at a place: a gimmick-like source.
	class AEffectSource : public AActor
	{
		AW_CLASS(AEffectSource, AActor)

	public:
		// The root is created after the base class has set up its own properties. It carries the
		// actor's transform, so SpawnActor and the later SetActorLocation have something to place.
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
		}
	};

	class FSpecialEffectTest : public FSkillWorld
	{
	public:
		// FSkillWorld::SetUp calls this before it boots the engine, so the effect is already on
		// the content root when a skill asks for it by path. The radius of 50 is too small to
		// reach the ally, who stands 100 away from the hero.
		void WriteContent() override
		{
			Write("Test/SE_SelfBuff.json", R"({"Class": "SpecialEffect_ApplyBuff", "TargetType_": "Self",
				"HitRange_": {"ShapeType": "Sphere", "Radius": 50}})");
		}

		void SetUp() override
		{
			FSkillWorld::SetUp();
			// All distances are measured from the hero: the ally is 100 behind, Near and Near2 are
			// 150 away on X and Y, and Far at 2000 lies outside every radius used here, the
			// largest being 400.
			Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
			Ally = Spawn(1, FVector(-100.0, 0.0, 100.0));
			Near = Spawn(99, FVector(150.0, 0.0, 100.0));
			Near2 = Spawn(99, FVector(0.0, 150.0, 100.0));
			Far = Spawn(99, FVector(2000.0, 0.0, 100.0));
			// The loads must finish before Near's height is read for the source below. With both
			// at one height, the direction from source to Near has no Z part, which the push cases
			// rely on.
			RunLoads();
			Source = World->SpawnActor<AEffectSource>(AEffectSource::StaticClass(), FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
			ASSERT_NE(Source, nullptr);
			// At the height the characters stand at.
			Source->SetActorLocation(FVector(0.0, 0.0, Near->GetActorLocation().Z));
		}

		// Builds an unsaved effect with a sphere volume. The default radius of 300 holds everyone
		// but Far; a test that needs another shape overwrites HitRange_ afterwards.
		template <typename T>
		T* Effect(ESpecialEffectTargetType Type, float Radius = 300.0f)
		{
			T* Made = NewObject<T>(GetTransientPackage());
			Made->TargetType_ = Type;
			Made->HitRange_.ShapeType = EHitCollisionShape::Sphere;
			Made->HitRange_.Radius = Radius;
			return Made;
		}

		// Sets make the comparison independent of the order in which the volume reports its
		// targets.
		static TSet<AQVCharacter*> AsSet(const TArray<AQVCharacter*>& List) { return TSet<AQVCharacter*>(List); }

		ASkillTestCharacter* Hero = nullptr;
		ASkillTestCharacter* Ally = nullptr;
		ASkillTestCharacter* Near = nullptr;
		ASkillTestCharacter* Near2 = nullptr;
		ASkillTestCharacter* Far = nullptr;
		AEffectSource* Source = nullptr;
	};
}

TEST_F(FSpecialEffectTest, TargetTypeChoosesWhomTheVolumeTakes)
{
	struct FCase
	{
		ESpecialEffectTargetType Type;
		bool bCharacterSource;
		TArray<AQVCharacter*> Expected;
	};
	// Self means the source alone only when the source is a character; from a plain actor it takes
	// the whole team passed in, just as Team does. All selects nobody.
	const FCase Cases[] = {
		{ESpecialEffectTargetType::Self, true, {Hero}},
		{ESpecialEffectTargetType::Self, false, {Hero, Ally}},
		{ESpecialEffectTargetType::Team, true, {Hero, Ally}},
		{ESpecialEffectTargetType::Enemy, true, {Near, Near2}},
		{ESpecialEffectTargetType::All, true, {}},
	};
	for (const FCase& Case : Cases)
	{
		USpecialEffectBase* Made = Effect<USpecialEffectBase>(Case.Type);
		AActor* From = Case.bCharacterSource ? static_cast<AActor*>(Hero) : Source;
		const TArray<AQVCharacter*> Got = Made->GetEffectTargetList(From, USpecialEffectBase::GetEffectOrigin(From), 1);
		// A set drops duplicates, so equal counts prove that no target is listed twice.
		EXPECT_EQ(AsSet(Got).Num(), Got.Num());
		// Adds up what is missing on either side. Got {Hero} against Expected {Hero, Ally} gives 0
		// + 1 = 1 and fails.
		EXPECT_EQ(AsSet(Got).Difference(AsSet(Case.Expected)).Num() + AsSet(Case.Expected).Difference(AsSet(Got)).Num(), 0)
			<< "type " << int32(Case.Type) << (Case.bCharacterSource ? " from the hero" : " from an actor");
	}
	// A Self effect of a character takes it wherever the volume lies.
	USpecialEffectBase* Elsewhere = Effect<USpecialEffectBase>(ESpecialEffectTargetType::Self);
	// Puts the volume 5000 away with a radius of 300, so the hero can only be returned because it
	// is the source itself. A null source yields an empty list.
	Elsewhere->HitRange_.Location = FVector(5000.0, 0.0, 0.0);
	EXPECT_EQ(Elsewhere->GetEffectTargetList(Hero, FTransform::Identity, 1), TArray<AQVCharacter*>({Hero}));
	EXPECT_TRUE(Elsewhere->GetEffectTargetList(nullptr, FTransform::Identity, 1).IsEmpty());
}

TEST_F(FSpecialEffectTest, BuffsRollOncePerLivingTargetOnTheSeededStream)
{
	USpecialEffect_ApplyBuff* Buffs = Effect<USpecialEffect_ApplyBuff>(ESpecialEffectTargetType::Team, 400.0f);
	FHitSkill Skill;
	Skill.SkillID = 33;
	Skill.SkillLevel = 1;
	Skill.SkillActionID = 4;  // no script of its own: action 1's

	// Without a hit skill (as a gimmick plays it) nothing is applied and nothing drawn.
	FMath::SRandInit(5);
	Buffs->Apply_Effect(Hero, 1, nullptr);
	// Had Apply_Effect drawn a number, this would be the second value of the stream for seed 5 and
	// would differ from the first value drawn after reseeding.
	const float FirstDraw = FMath::SRand();
	FMath::SRandInit(5);
	EXPECT_EQ(FMath::SRand(), FirstDraw);
	EXPECT_FALSE(Hero->BuffComponent->FindBuffState(ECharacterBuffType::ATT_Up));

	// ATT_Up at 100 %, ATT_SPD at 0 %, over the hero and its ally: four draws; a dead ally none.
	FMath::SRandInit(5);
	Buffs->Apply_Effect(Hero, 1, &Skill);
	const float Next = FMath::SRand();
	FMath::SRandInit(5);
	float Expected = 0.0f;
	// The fifth value must equal Next, which was drawn right after the effect. This also shows
	// that the 0 % buff uses up a roll for each target.
	for (int32 I = 0; I < 5; ++I)
	{
		Expected = FMath::SRand();
	}
	EXPECT_EQ(Next, Expected) << "two buffs over two targets draw four times";
	for (ASkillTestCharacter* Target : {Hero, Ally})
	{
		EXPECT_TRUE(Target->BuffComponent->FindBuffState(ECharacterBuffType::ATT_Up));
		EXPECT_FALSE(Target->BuffComponent->FindBuffState(ECharacterBuffType::ATT_SPD));
	}
	// Near stands 150 away, well inside the radius of 400, so only its team keeps it out.
	EXPECT_FALSE(Near->BuffComponent->FindBuffState(ECharacterBuffType::ATT_Up));

	// The ally still carries ATT_Up from the previous call; without clearing it, the check below
	// would find the old buff.
	Ally->BuffComponent->ClearData();
	Ally->SetState(ECharState::CS_Death, 0);
	Buffs->Apply_Effect(Hero, 1, &Skill);
	EXPECT_FALSE(Ally->BuffComponent->FindBuffState(ECharacterBuffType::ATT_Up));
}

TEST_F(FSpecialEffectTest, ASkillPlaysTheEffectOfItsAction)
{
	USkillBase* Skill = Hero->AddSkill(33);
	// The key is the action ID, and /Game/ stands for the content root, so this path leads to the
	// file from WriteContent.
	Skill->SpecialEffect_Map.Add(1, TSoftObjectPtr<USpecialEffectBase>(FString(TEXT("/Game/Test/SE_SelfBuff.SE_SelfBuff"))));
	Skill->StartSkill(1, 1);
	// Action 2 has to come first, because once action 1 has run the hero holds the buff and its
	// absence can no longer be checked.
	Skill->ApplySkillEvent(Hero, 2, false, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	EXPECT_FALSE(Hero->BuffComponent->FindBuffState(ECharacterBuffType::ATT_Up)) << "action 2 has no effect";
	Skill->ApplySkillEvent(Hero, 1, false, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	EXPECT_TRUE(Hero->BuffComponent->FindBuffState(ECharacterBuffType::ATT_Up));
	EXPECT_FALSE(Ally->BuffComponent->FindBuffState(ECharacterBuffType::ATT_Up));
}

TEST_F(FSpecialEffectTest, PushesAndPullsFollowTheirFallOff)
{
	UCurveFloat* Squared = NewObject<UCurveFloat>(GetTransientPackage());
	// Near is at 150 of a reach of 300, a share of 0.5. That falls exactly on the middle key, so
	// the result is 0.25 * 1000 = 250 however the curve interpolates between keys.
	Squared->FloatCurve.Keys = {{0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 1.0f}};
	struct FCase
	{
		ESpecialEffect_ImpulseDirType Dir;
		ESpecialEffect_ImpulseFallOffType FallOff;
		FVector Expected;  // on the target 150 ahead, reach 300, power 1000
	};
	const FCase Cases[] = {
		{ESpecialEffect_ImpulseDirType::Push, ESpecialEffect_ImpulseFallOffType::None, FVector(1000.0, 0.0, 0.0)},
		{ESpecialEffect_ImpulseDirType::Push, ESpecialEffect_ImpulseFallOffType::Linear, FVector(500.0, 0.0, 0.0)},
		{ESpecialEffect_ImpulseDirType::Pull, ESpecialEffect_ImpulseFallOffType::Linear, FVector(-500.0, 0.0, 0.0)},
		{ESpecialEffect_ImpulseDirType::Push, ESpecialEffect_ImpulseFallOffType::CurveData, FVector(250.0, 0.0, 0.0)},
	};
	for (const FCase& Case : Cases)
	{
		USpecialEffect_Impulse* Push = Effect<USpecialEffect_Impulse>(ESpecialEffectTargetType::Team);
		Push->HitRange_.ShapeType = EHitCollisionShape::Box;
		// The box extends 300 along X, the reach the expected values assume, while Near2's centre
		// at Y 150 lies beyond the half extent of 100.
		Push->HitRange_.BoxHalfExtent = FVector(300.0, 100.0, 50.0);
		Push->ImpulseType_ = ESpecialEffect_ImpulseType::Impulse;
		Push->ImpulseDirType_ = Case.Dir;
		Push->FallOffType_ = Case.FallOff;
		Push->FallOffCurveData = Squared;
		Push->ImpulsePower_ = 1000.0f;
		// Near is shared by all cases, so impulses left from the previous one would break the
		// count of 1.
		Near->Movement()->Impulses.Reset();
		// The effect's type is Team, so passing 99 makes Near's side the target. Unlike buffs, an
		// impulse needs no hit skill.
		Push->Apply_Effect(Source, 99, nullptr);
		ASSERT_EQ(Near->Movement()->Impulses.Num(), 1) << "dir " << int32(Case.Dir) << " fall-off " << int32(Case.FallOff);
		// USkillTestMovement records (0, 0, -1) for an impulse that is not a velocity change, so a
		// match here also proves that the flag was set.
		const FVector Got = Near->Movement()->Impulses[0];
		EXPECT_NEAR(Got.X, Case.Expected.X, 0.01);
		EXPECT_NEAR(Got.Y, Case.Expected.Y, 0.01);
		EXPECT_NEAR(Got.Z, Case.Expected.Z, 0.01);
	}

	// Without a shape the reach is 0: the full power, whatever the fall-off.
	USpecialEffect_Impulse* Bare = Effect<USpecialEffect_Impulse>(ESpecialEffectTargetType::Team);
	Bare->ImpulsePower_ = 1000.0f;
	Bare->FallOffCurveData = Squared;
	FVector Out;
	// Only the direction of the offset counts: (0, 150, 0) becomes (0, 1, 0) and is then scaled by
	// the power of 1000.
	EXPECT_EQ(Bare->Calc_Impulse_LinearFallOff(Out, FVector(0.0, 150.0, 0.0), 0.0f), FVector(0.0, 1000.0, 0.0));
	EXPECT_EQ(Bare->Calc_Impulse_CurveDataFallOff(Out, FVector(0.0, 150.0, 0.0), 0.0f), FVector(0.0, 1000.0, 0.0));
	// A target at the origin has no direction.
	EXPECT_EQ(Bare->Calc_Impulse_NoneFallOff(Out, FVector::ZeroVector, 300.0f), FVector::ZeroVector);
}

TEST_F(FSpecialEffectTest, ForcesScaleWithMassAndBossesNeverMove)
{
	USpecialEffect_Impulse* Pull = Effect<USpecialEffect_Impulse>(ESpecialEffectTargetType::Team);
	Pull->ImpulseType_ = ESpecialEffect_ImpulseType::Force;
	Pull->ImpulseDirType_ = ESpecialEffect_ImpulseDirType::Pull;
	Pull->ImpulsePower_ = 100.0f;
	// The force is power times mass, 100 * 2 = 200, negative because it pulls back towards the
	// source. A mass of 0 counts as 1, so Near2 still gets 100. Distance takes nothing off, as the
	// fall-off type is left at its default.
	Near->Movement()->Mass = 2.0f;
	Near2->Movement()->Mass = 0.0f;
	Pull->Apply_Effect(Source, 99, nullptr);
	ASSERT_EQ(Near->Movement()->Forces.Num(), 1);
	EXPECT_NEAR(Near->Movement()->Forces[0].X, -200.0, 0.01);
	ASSERT_EQ(Near2->Movement()->Forces.Num(), 1);
	EXPECT_NEAR(Near2->Movement()->Forces[0].Y, -100.0, 0.01);

	// Every boss character stays where it is, the world boss too (it does not count as a raid or
	// gold boss); a monster merely flagged as a boss is pushed like any other.
	AQVCharacter* Boss = SpawnBoss(FVector(0.0, -150.0, 100.0));
	ASSERT_NE(Boss, nullptr);
	// This flag changes only what IsBoss answers. Near must still receive its force, so the
	// exemption cannot rest on IsBoss alone.
	Near->bBoss = true;
	Near->Movement()->Forces.Reset();
	Near->Movement()->Velocity = FVector(10.0, 0.0, 0.0);
	// The boss has the game's own movement component, which records no forces, so its velocity is
	// what gets checked.
	Boss->GetCharacterMovement()->Velocity = FVector(10.0, 0.0, 0.0);
	Pull->Apply_Effect(Source, 99, nullptr);
	EXPECT_EQ(Near->Movement()->Forces.Num(), 1);
	// Ending the effect stops its targets by zeroing their velocity. No frame runs in between, so
	// movement ticks cannot have changed either velocity.
	Pull->Apply_EndEffect(Source, 99, nullptr);
	EXPECT_EQ(Boss->GetCharacterMovement()->Velocity, FVector(10.0, 0.0, 0.0)) << "a boss is not stopped either";
	EXPECT_EQ(Near->Movement()->Velocity, FVector::ZeroVector);
}
