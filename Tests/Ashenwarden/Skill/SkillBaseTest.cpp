// The skill object: binding to its row, the hit event of an action (one hit, repeats over time,
// override actions on the targets found), its life and cool-downs, particles and shakes, and the
// stop that silences every timer.
#include "SkillTestWorld.h"

#include "Ashenwarden/Skill/SkillAura.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Ashenwarden/Skill/Skill_FlashCutting.h"
#include "Engine/Platform/EngineEventLog.h"

using namespace AwSkillTest;

namespace
{
	// Remembers the actions its hit event ran, with their offsets.
	class UProbeSkill : public USkillBase
	{
		AW_CLASS(UProbeSkill, USkillBase)

	public:
		// One entry per OnHitEvent call, so a test can count the runs of an action, read where
		// they were placed and when they came.
		struct FRun
		{
			int32 ActionID = 0;
			FVector Offset;
			float Time = 0.0f;
		};
		TArray<FRun> Runs;
		// Counts StopSkill_BP calls. StartSkill stops first, so starts add to this count as well
		// as plain stops.
		int32 Stops = 0;

	protected:
		void OnHitEvent(int32 ActionID, int32 AwakenLv, int32 SkillLv, AQVCharacter* Owner, float Interval, FVector Offset, FVector Sweep) override
		{
			const UWorld* W = GetWorld();
			// Recorded before the call to Super, because an override action runs from inside it.
			// The outer event thus comes first in Runs and its overrides follow.
			Runs.Add({ActionID, Offset, W ? float(W->GetTimeSeconds()) : 0.0f});
			// The base still has to run, or the probe would record events without any hit being
			// dealt or override being started.
			Super::OnHitEvent(ActionID, AwakenLv, SkillLv, Owner, Interval, Offset, Sweep);
		}
		void StopSkill_BP() override { ++Stops; }
		void TickEvent_BP(float) override { ++Ticks; }

	public:
		int32 Ticks = 0;
	};

	// An empty shake class whose StaticClass() can be put into a skill's CameraShake_, so that a
	// test needs no shake asset.
	class ULegacyTestShake : public ULegacyCameraShake
	{
		AW_CLASS(ULegacyTestShake, ULegacyCameraShake)
	};

	class FSkillBaseTest : public FSkillWorld
	{
	public:
		void WriteContent() override
		{
			// A skill class as a DataTable row names it: defaults over the native parent.
			Write("Test/BP_Slash.json", R"({"Class": "BlueprintGeneratedClass", "ParentClass": "SkillBase", "Defaults": {
				"LifeTime": 1.5, "DefaultHitRange": {"ShapeType": "Sphere", "Radius": 250},
				"HitRange_Map": {"2": {"ShapeType": "Box", "BoxHalfExtent": {"X": 300, "Y": 100, "Z": 50}}},
				"SkillEffect": {"CameraShake_": "LegacyCameraShake", "SocketName": "Weapon"}}})");
		}

		// A hero of team 1 at the origin facing +X with an enemy present, and monsters of team 99.
		void Arena(int32 Monsters = 1)
		{
			Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
			for (int32 I = 0; I < Monsters; ++I)
			{
				// The foes stand in a row at X 150, 100 cm apart from Y -100 on. Five of them end
				// at Y 300, about 335 cm from the hero, still inside the 400 cm that HeroSkill
				// sets.
				Foes.Add(Spawn(99, FVector(150.0, -100.0 + 100.0 * I, 100.0)));
			}
			// Characters finish loading asynchronously. Without this step IsLoad_Completed_ would
			// still be unset at the check below.
			RunLoads();
			ASSERT_TRUE(Hero && Hero->IsLoad_Completed_);
			// Foes[0] becomes the present enemy, so Arena needs at least one monster.
			Hero->SetEnemyPresent(Foes[0]);
		}

		// A skill of the hero whose shapes reach the monsters.
		template <typename T = USkillBase>
		T* HeroSkill(int32 RowID)
		{
			// The skill is added first and its range widened afterwards, which replaces whatever
			// range the class defaults gave it. Tests of those defaults therefore call AddSkill
			// directly.
			T* Skill = Hero->AddSkill<T>(RowID);
			Skill->DefaultHitRange.ShapeType = EHitCollisionShape::Sphere;
			Skill->DefaultHitRange.Radius = 400.0f;
			return Skill;
		}

		// World time runs on through a whole test, so hit times can be compared with a case's
		// expected values only relative to the moment the case began.
		TArray<float> HitTimesFrom(float Start) const
		{
			TArray<float> Times;
			for (const FHitRecord& Hit : Hero->Hits)
			{
				Times.Add(Hit.Time - Start);
			}
			return Times;
		}

		ASkillTestCharacter* Hero = nullptr;
		TArray<ASkillTestCharacter*> Foes;
	};
}

TEST_F(FSkillBaseTest, BindsToItsRowAndIgnoresEventsWithoutOne)
{
	Arena();
	USkillBase* Basic = HeroSkill(11);
	EXPECT_EQ(Basic->SkillTableID, 11);
	EXPECT_EQ(Basic->SkillID, 11);
	EXPECT_EQ(Basic->SkillOwner_, Hero);
	ASSERT_NE(Basic->GetSkillRow(), nullptr);

	// Row 999 is not in the table. The requested id stays readable in SkillTableID, while SkillID
	// remains 0 and marks the skill as unbound.
	USkillBase* Unknown = HeroSkill(999);
	EXPECT_EQ(Unknown->SkillTableID, 999);
	EXPECT_EQ(Unknown->SkillID, 0);
	// The skill is started first, so that the missing row and not an inactive state is what keeps
	// the event from hitting.
	Unknown->StartSkill(1, 1);
	Unknown->ApplySkillEvent(Hero, 1, true, true, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	EXPECT_TRUE(Hero->Hits.IsEmpty()) << "a skill without a row ignores the event";

	// The active skill's own hit event still deals a plain hit with its shape.
	Unknown->ApplyHitEvent(1, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	ASSERT_EQ(Hero->Hits.Num(), 1);
	EXPECT_EQ(Hero->Hits[0].SkillID, 0);
}

TEST_F(FSkillBaseTest, BasicAttackLandsOneHitThroughTheCore)
{
	Arena();
	HeroSkill(11);
	// ApplySkillActive on the character goes to its active skill, so the skill must be selected
	// before the event is sent.
	Hero->SetActiveSkill(11);
	const FBigInteger Before = Foes[0]->GetCharacterStatus()->GetCurrentHP();
	Hero->ApplySkillActive(1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);

	ASSERT_EQ(Hero->Hits.Num(), 1);
	const FHitRecord& Hit = Hero->Hits[0];
	EXPECT_EQ(Hit.Victim, Foes[0]->GetName());
	EXPECT_EQ(Hit.SkillID, 11);
	EXPECT_EQ(Hit.ActionID, 1);
	EXPECT_EQ(Hit.SkillLevel, 1);
	EXPECT_FLOAT_EQ(Hit.DamageWeight, 1.0f);
	// The id comes from a counter shared by all hits. The value 1 holds because no earlier hit of
	// this test took one.
	EXPECT_EQ(Hit.HitUID, 1);
	EXPECT_LT(Foes[0]->GetCharacterStatus()->GetCurrentHP(), Before);

	// Each event is a hit of its own id; an action without a script entry deals nothing.
	Hero->ApplySkillActive(1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	// Action 2 leaves no record, so the two records below are the two events of action 1, with ids
	// 1 and 2.
	Hero->ApplySkillActive(2, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	ASSERT_EQ(Hero->Hits.Num(), 2);
	EXPECT_EQ(Hero->Hits[1].HitUID, 2);
}

TEST_F(FSkillBaseTest, LevelComesFromTheOwnersSkillRecord)
{
	Arena();
	HeroSkill(34);
	Hero->SetActiveSkill(34);
	Hero->Info.Level = 5;
	Hero->ApplySkillActive(1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	// Info.Level stays at 5 here. The second hit reading level 1 shows that the level is ignored
	// once the owner reports no record.
	Hero->bHasSkillInfo = false;
	Hero->ApplySkillActive(1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	ASSERT_EQ(Hero->Hits.Num(), 2);
	EXPECT_EQ(Hero->Hits[0].SkillLevel, 5);
	// The script's value grows with the level: 0.5 at level 5 against 0.1 at level 1, so a wrong
	// level would also show in the weight.
	EXPECT_FLOAT_EQ(Hero->Hits[0].DamageWeight, 0.5f);
	EXPECT_EQ(Hero->Hits[1].SkillLevel, 1) << "no owned-skill record reads as level 1";
	EXPECT_FLOAT_EQ(Hero->Hits[1].DamageWeight, 0.1f);
}

TEST_F(FSkillBaseTest, RepeatHitsFollowTheAttEntrysTimeAndInterval)
{
	struct FCase
	{
		int32 ActionID;
		float Interval;
		TArray<float> Times;
	};
	const FCase Cases[] = {
		{1, 0.0f, {0.0f, 1.0f, 2.0f}},  // Time 3, TimeInterval 1: the tick at 3 ends the loop
		{2, 0.0f, {0.0f, 2.0f}},        // Time 2 alone: once more at its end
		{3, 0.0f, {0.0f}},              // Time 0: the single first hit
		{1, 0.25f, {0.25f, 1.25f, 2.25f}},  // every hit delayed by the hit interval
	};
	Arena();
	USkillBase* Skill = HeroSkill(30);
	Hero->SetActiveSkill(30);
	for (const FCase& Case : Cases)
	{
		// The cases share one skill and one hero, so the records of the previous case must go
		// before the next is counted.
		Hero->Hits.Reset();
		const float Start = Now();
		Skill->ApplySkillEvent(Hero, Case.ActionID, true, false, Case.Interval, FVector::ZeroVector, FVector::ZeroVector);
		// Four seconds outlast the longest case, whose entry ends at 3 s, or 3.25 s with the
		// interval. A surplus hit at the end would be seen, and no repeat leaks into the next
		// case.
		RunFor(4.0f);
		const TArray<float> Times = HitTimesFrom(Start);
		// Fatal on a mismatch, because the loop below indexes both arrays with the same counter.
		ASSERT_EQ(Times.Num(), Case.Times.Num()) << "action " << Case.ActionID << " interval " << Case.Interval;
		for (int32 I = 0; I < Times.Num(); ++I)
		{
			// Timers fire on frames, so half a frame is the tolerance: enough for rounding, too
			// little to accept a hit one frame off.
			EXPECT_NEAR(Times[I], Case.Times[I], 0.5f * Delta) << "action " << Case.ActionID << " hit " << I;
		}
		// The repeats carry the values fixed at the first hit, locked against the script.
		for (int32 I = 1; I < Hero->Hits.Num(); ++I)
		{
			EXPECT_TRUE(Hero->Hits[I].bUpdateLock);
			EXPECT_FLOAT_EQ(Hero->Hits[I].DamageWeight, 1.0f);
			// Repeats belong to one hit event and share its id, whereas separate events take
			// separate ids.
			EXPECT_EQ(Hero->Hits[I].HitUID, Hero->Hits[0].HitUID);
		}
	}
}

TEST_F(FSkillBaseTest, StopRestartOrDestructionSilencesRepeats)
{
	enum class EEnd { Stop, Restart, Destroy };
	Arena();
	for (const EEnd End : {EEnd::Stop, EEnd::Restart, EEnd::Destroy})
	{
		// A fresh skill object for each round, since the last way of ending it destroys the
		// object.
		USkillBase* Skill = HeroSkill(30);
		Hero->SetActiveSkill(30);
		Hero->Hits.Reset();
		Skill->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
		// Action 1 hits at 0, 1 and 2 s. Stopping the clock at 1.5 s leaves two hits dealt and one
		// repeat pending for the end to cancel.
		RunFor(1.5f);
		ASSERT_EQ(Hero->Hits.Num(), 2);
		switch (End)
		{
		case EEnd::Stop: Skill->StopSkill(); break;
		// StartSkill stops the skill before starting it, so a restart has to clear the pending
		// repeat as StopSkill does.
		case EEnd::Restart: Skill->StartSkill(1, 1); break;
		case EEnd::Destroy: Skill->DestroySkillObject(); break;
		}
		// Runs on to 4.5 s, well past the repeat that was due at 2 s.
		RunFor(3.0f);
		EXPECT_EQ(Hero->Hits.Num(), 2) << "end " << int32(End);
		// After DestroySkillObject the pointer must not be read any more, so the timer map is
		// checked only for the other two ends.
		if (End != EEnd::Destroy)
		{
			EXPECT_EQ(Skill->RepeatDamageTimerHandlerMap_.Num(), 0);
		}
	}
}

TEST_F(FSkillBaseTest, RepeatsDealNothingOnceTheOwnerWasReused)
{
	Arena();
	USkillBase* Skill = HeroSkill(30);
	Hero->SetActiveSkill(30);
	// The first hit lands at once and leaves repeats due 1 s and 2 s later, which must outlive the
	// reuse of the hero for this test to mean anything.
	Skill->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	// The pooled hero goes back and is handed out again: a new creation id.
	Hero->PoolEndPlay();
	Hero->PoolBeginPlay();
	Hero->InitCharacter(1, ECharacterCategory::Player, 1, 1.0f);
	RunLoads();
	// The reused hero gets its enemy back, so a repeat that still ran would find someone to hit.
	// The empty list then speaks for the creation id check and not for a lack of targets.
	Hero->SetEnemyPresent(Foes[0]);
	// Drops the first hit, which was dealt before the reuse and is expected.
	Hero->Hits.Reset();
	RunFor(3.0f);
	EXPECT_TRUE(Hero->Hits.IsEmpty());
}

TEST_F(FSkillBaseTest, OverrideActionsRunOnTheTargetsFound)
{
	struct FCase
	{
		int32 ActionID;
		bool bShape;
		int32 OverrideRuns;
		int32 Hits;
	};
	const FCase Cases[] = {
		{1, true, 1, 1},   // no MaxTarget entry: one of the three
		{6, true, 3, 3},   // MaxTarget 0: no cut
		{7, true, 2, 2},   // MaxTarget 2
		{1, false, 1, 1},  // no shape for the action: the skill target alone
		{4, true, 0, 3},   // value 0: the action hits as it is, with its shape
		{3, true, 0, 0},   // overrides itself: nothing at all
	};
	Arena(3);
	for (const FCase& Case : Cases)
	{
		UProbeSkill* Skill = HeroSkill<UProbeSkill>(31);
		// Each hit reaches only the character it is placed at.
		Skill->DefaultHitRange.Radius = 10.0f;
		if (Case.bShape)
		{
			// Only the radius is set, so the shape type is the default of FHitCollision. At 500 cm
			// it takes in the three monsters, the farthest about 180 cm away.
			FHitCollision Shape;
			Shape.Radius = 500.0f;
			Skill->HitRange_Map.Add(Case.ActionID, Shape);
		}
		Hero->SetActiveSkill(31);
		Hero->Hits.Reset();
		Skill->ApplySkillEvent(Hero, Case.ActionID, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
		int32 Overrides = 0;
		for (const UProbeSkill::FRun& Run : Skill->Runs)
		{
			// No case fires action 2 itself, so a run with that id can only come from the
			// override.
			Overrides += Run.ActionID == 2 ? 1 : 0;
		}
		EXPECT_EQ(Overrides, Case.OverrideRuns) << "action " << Case.ActionID;
		EXPECT_EQ(Hero->Hits.Num(), Case.Hits) << "action " << Case.ActionID;
		for (const FHitRecord& Hit : Hero->Hits)
		{
			// With overrides the hits carry the id of the override action, not that of the action
			// fired. In the case with value 0 they keep the original id 4.
			EXPECT_EQ(Hit.ActionID, Case.OverrideRuns > 0 ? 2 : Case.ActionID);
		}
		// Each override is placed at its target: the offset from the hero to it, flat.
		for (const UProbeSkill::FRun& Run : Skill->Runs)
		{
			if (Run.ActionID == 2)
			{
				EXPECT_EQ(Run.Offset.Z, 0.0);
				// The monsters all stand at X 150 and differ only in Y, so one expected X serves
				// for whichever target was picked.
				EXPECT_NEAR(Run.Offset.X, 150.0, 1e-3);
			}
		}
	}
}

TEST_F(FSkillBaseTest, OverrideOfASelfSkillRunsOnceOnTheOwner)
{
	// Two monsters in reach: one override per target would make three runs in all, so the two
	// expected below show that the targets are not used.
	Arena(2);
	UProbeSkill* Skill = HeroSkill<UProbeSkill>(32);
	FHitCollision Shape;
	Shape.Radius = 500.0f;
	Skill->HitRange_Map.Add(1, Shape);
	Hero->SetActiveSkill(32);
	Skill->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	// Runs[0] is the event itself and Runs[1] its override, in the order the probe records them.
	ASSERT_EQ(Skill->Runs.Num(), 2);
	EXPECT_EQ(Skill->Runs[1].ActionID, 2);
	EXPECT_EQ(Skill->Runs[1].Offset, FVector::ZeroVector);
}

TEST_F(FSkillBaseTest, TimedOverrideChainRunsOneIntervalApartAndARestartReplacesIt)
{
	Arena();
	UProbeSkill* Skill = HeroSkill<UProbeSkill>(31);
	Hero->SetActiveSkill(31);
	const float Start = Now();
	Skill->ApplySkillEvent(Hero, 5, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	RunFor(0.5f);
	// A second start of the same action's chain replaces the first.
	Skill->ApplySkillEvent(Hero, 5, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	RunFor(5.0f);
	TArray<float> Times;
	for (const UProbeSkill::FRun& Run : Skill->Runs)
	{
		if (Run.ActionID == 2)
		{
			Times.Add(Run.Time - Start);
		}
	}
	// The second start at 0.5 s makes the runs fall at 1.5, 2.5 and 3.5 s, the first of them one
	// interval after the start. Had the first chain survived, its own runs at 1, 2 and 3 s would
	// raise the count.
	ASSERT_EQ(Times.Num(), 3);
	for (int32 I = 0; I < 3; ++I)
	{
		EXPECT_NEAR(Times[I], 1.5f + float(I), 0.5f * Delta);
	}
}

TEST_F(FSkillBaseTest, LifeTimeStopsTheSkillUnlessItStartsAgain)
{
	Arena();
	UProbeSkill* Skill = HeroSkill<UProbeSkill>(11);
	Skill->StartSkill(1, 1);
	RunFor(5.0f);
	EXPECT_TRUE(Skill->bActiveState) << "LifeTime 0 sets no timer";

	Skill->LifeTime = 2.5f;
	Skill->StartSkill(1, 1);
	RunFor(2.0f);
	// Restarted 2 s into a life of 2.5 s. Two seconds later the first start is 4 s old, so the
	// skill would be inactive by then if its timer had been kept.
	Skill->StartSkill(2, 1);
	RunFor(2.0f);
	EXPECT_TRUE(Skill->bActiveState) << "the restart moved the stop";
	EXPECT_EQ(Skill->SkillLevel, 2);
	// Now 2.75 s after the restart, just past the life time.
	RunFor(0.75f);
	EXPECT_FALSE(Skill->bActiveState);
	// Three StartSkill calls, at the top, with the new LifeTime and at the restart, plus the life
	// timer make 4.
	EXPECT_EQ(Skill->Stops, 4) << "every start stops first; the life timer stops once";
}

TEST_F(FSkillBaseTest, CoolDownsIgnoreNonPositiveSecondsAndOutliveAStop)
{
	Arena();
	USkillBase* Skill = HeroSkill(11);
	Skill->SetCoolTime(1, 0.0f);
	Skill->SetCoolTime(2, -1.0f);
	EXPECT_FALSE(Skill->CoolTimeMap.Contains(1));
	EXPECT_FALSE(Skill->IsStillOnCoolDown(2));
	Skill->SetCoolTime(1, 1.0f);
	// No time passes between setting the cool-down and the check, so only the stop or the start
	// could have cleared it.
	Skill->StopSkill();
	Skill->StartSkill(1, 1);
	EXPECT_TRUE(Skill->IsStillOnCoolDown(1));
	RunFor(1.0f);
	EXPECT_FALSE(Skill->IsStillOnCoolDown(1));
}

TEST_F(FSkillBaseTest, ParticlesSpawnOnTheMeshAndTheirShakesPlayEvenWithoutOne)
{
	Write("Test/P_Slash.json", R"({"Class": "ParticleSystem"})");
	Arena();
	USkillBase* Skill = HeroSkill(11);
	Hero->SetActiveSkill(11);
	// SkillEffect is what an action without an entry in SkillEffect_Map falls back to. Action 1
	// has none, so it gets this shake but no template.
	Skill->SkillEffect.CameraShake_ = ULegacyTestShake::StaticClass();
	FSkillParticle Slash;
	Slash.PSTemplate = NewObject<UParticleSystem>(GetTransientPackage(), UParticleSystem::StaticClass(), FName(TEXT("P_Slash")));
	Slash.bAttached = true;
	Skill->SkillEffect_Map.Add(2, Slash);
	// The log is shared, so it is emptied after the set-up and the counts below cover only this
	// skill's events.
	FEngineEventLog::Get().Clear();

	// No template for action 1: nothing spawns, the shake plays.
	Skill->ApplySkillEvent(Hero, 1, false, true, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Effect.Spawn")), 0);
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("CameraShake.Start")), 1);

	// Action 2's particle, its offset turned a quarter of yaw: (10, 20, 5) becomes (-20, 10, 5).
	UFXSystemComponent* Effect = Skill->SpawnParticleSystem(Hero->GetMesh(), Slash, 0.0f, FVector(10.0, 20.0, 5.0));
	ASSERT_NE(Effect, nullptr);
	EXPECT_EQ(Effect->GetRelativeLocation(), FVector(-20.0, 10.0, 5.0));
	EXPECT_TRUE(Effect->IsActive());

	// With an interval the activation waits.
	UFXSystemComponent* Late = Skill->SpawnParticleSystem(Hero->GetMesh(), Slash, 0.5f, FVector::ZeroVector);
	ASSERT_NE(Late, nullptr);
	EXPECT_FALSE(Late->IsActive());
	RunFor(0.5f);
	EXPECT_TRUE(Late->IsActive());
	EXPECT_EQ(Skill->SpawnParticleSystem(nullptr, Slash, 0.0f, FVector::ZeroVector), nullptr);
}

TEST_F(FSkillBaseTest, WithoutACharacterNothingHappensAndWithoutAnOwnerOnlyTheHit)
{
	Arena();
	USkillBase* Skill = HeroSkill(11);
	Skill->StartSkill(1, 1);
	FSkillParticle Slash;
	// A template is set on purpose: the missing spawns below are then due to the missing character
	// or owner and not to an empty effect.
	Slash.NSTemplate = NewObject<UNiagaraSystem>(GetTransientPackage(), UNiagaraSystem::StaticClass(), FName(TEXT("N_Slash")));
	Skill->SkillEffect = Slash;
	FEngineEventLog::Get().Clear();
	Skill->ApplySkillEvent(nullptr, 1, true, true, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	EXPECT_TRUE(Hero->Hits.IsEmpty());
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Effect.Spawn")), 0);

	// A skill object nobody bound as owner: the particle step has no mesh to play on and is left
	// out; the hit is dealt for the character that asked.
	Skill->SkillOwner_ = nullptr;
	Skill->ApplySkillEvent(Hero, 1, true, true, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Effect.Spawn")), 0);
	EXPECT_EQ(Hero->Hits.Num(), 1);
	Skill->PlaySkillParticle(1, 0.0f, FVector::ZeroVector);
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Effect.Spawn")), 0);
}

TEST_F(FSkillBaseTest, ParentRecordIsSharedByHitsUntilTheStop)
{
	Arena();
	USkillBase* Skill = HeroSkill(11);
	FHitSkill Parent;
	Parent.SkillID = 77;
	Parent.SkillLevel = 3;
	Skill->StartSkill(1, 1);
	// Set after StartSkill, because a start stops the skill first and the stop drops the record.
	Skill->SetParentSkillData(Parent);
	ASSERT_TRUE(Skill->GetParentSkillData());
	EXPECT_EQ(Skill->GetParentSkillData()->SkillID, 77);
	Skill->StopSkill();
	EXPECT_FALSE(Skill->GetParentSkillData());
}

TEST_F(FSkillBaseTest, KindsKeepTheBaseBehaviourAndFlashCuttingForgetsItsStacksOnStop)
{
	Arena();
	USkill_FlashCutting* Flash = HeroSkill<USkill_FlashCutting>(11);
	Flash->AttackStack_Map.Add(1, 3);
	// The start clears the stacks through the stop it begins with. They are added again below, so
	// that the hit is dealt with stacks present.
	Flash->StartSkill(1, 1);
	EXPECT_TRUE(Flash->AttackStack_Map.IsEmpty());
	Flash->AttackStack_Map.Add(1, 3);
	Hero->Skills.Add(11, Flash);
	Hero->SetActiveSkill(11);
	Hero->ApplySkillActive(1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	EXPECT_EQ(Hero->Hits.Num(), 1);

	USkillAura* Aura = HeroSkill<USkillAura>(11);
	EXPECT_EQ(Aura->SkillID, 11);
	EXPECT_EQ(Aura->SkillOwner_, Hero);
}

TEST_F(FSkillBaseTest, OneSeedGivesEqualHitRecords)
{
	auto RunOnce = [this]() {
		// The cut to MaxTarget shuffles the targets and hits take ids from a shared counter. The
		// generators and the counter must be put back before the first event, or the second run
		// would differ.
		FMath::RandInit(11);
		FMath::SRandInit(11);
		FHitParam::Cach_HitUID = 0;
		Generator.seed(11);
		for (ASkillTestCharacter* Foe : Foes)
		{
			// Undoes any shift in X and Z from the run before; Y, which tells the foes apart, is
			// kept.
			Foe->SetActorLocation(FVector(150.0, Foe->GetActorLocation().Y, 100.0));
		}
		UProbeSkill* Skill = HeroSkill<UProbeSkill>(31);
		Skill->DefaultHitRange.Radius = 10.0f;
		FHitCollision Shape;
		Shape.Radius = 500.0f;
		Skill->HitRange_Map.Add(7, Shape);
		// Keeps the 400 cm range of HeroSkill and so reaches all five foes, while skill 31 above
		// is narrowed to 10 cm so that each override hits one.
		HeroSkill(30);
		Hero->Hits.Reset();
		Hero->SetActiveSkill(31);
		Skill->ApplySkillEvent(Hero, 7, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
		Hero->SetActiveSkill(30);
		Hero->ApplySkillActive(1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
		const float Start = Now();
		RunFor(3.0f);
		TArray<FHitRecord> Hits = Hero->Hits;
		for (FHitRecord& Hit : Hits)
		{
			// The second run happens later in world time, so the records can only be equal with
			// times counted from the run's own start.
			Hit.Time -= Start;
		}
		return Hits;
	};
	Arena(5);
	const TArray<FHitRecord> First = RunOnce();
	const TArray<FHitRecord> Second = RunOnce();
	// Two of the five by the shuffled cut, then the five three times over.
	EXPECT_EQ(First.Num(), 17);
	EXPECT_EQ(First, Second);
}

TEST_F(FSkillBaseTest, TicksOnlyWhenTickableAndActiveAndDestroysOnTheNextTick)
{
	Arena();
	UProbeSkill* Skill = HeroSkill<UProbeSkill>(11);
	EXPECT_FALSE(Skill->IsTickable());
	// The class default object is a skill object too, but it belongs to no world and must never be
	// ticked.
	EXPECT_FALSE(UProbeSkill::StaticClass()->GetDefaultObject(true) && Cast<USkillBase>(UProbeSkill::StaticClass()->GetDefaultObject(true))->IsTickable());
	Skill->bTickable = true;
	EXPECT_TRUE(Skill->IsTickable());
	EXPECT_EQ(Skill->GetTickableGameObjectWorld(), World);
	RunFor(0.25f);
	EXPECT_EQ(Skill->Ticks, 0) << "an inactive skill raises no tick event";
	Skill->StartSkill(1, 1);
	RunFor(0.25f);
	EXPECT_GT(Skill->Ticks, 0);

	// A running aura goes with the object.
	UNiagaraSystem* Aura = NewObject<UNiagaraSystem>(GetTransientPackage(), UNiagaraSystem::StaticClass(), FName(TEXT("N_Aura")));
	Skill->AuraEffect_ = UQVUtil::SpawnEmitterAttached(Aura, Hero->GetMesh(), NAME_None, FVector::ZeroVector, FRotator(), FVector(1.0),
		true, EAttachLocation::KeepRelativeOffset, false, EPSCPoolMethod::None, true);
	ASSERT_NE(Skill->AuraEffect_, nullptr);
	// Weak pointers are taken while both objects are alive. They can be asked after the
	// destruction, when the raw pointers may no longer be used.
	const TWeakObjectPtr<UFXSystemComponent> AuraEffect(Skill->AuraEffect_);
	const TWeakObjectPtr<USkillBase> Weak(Skill);
	Skill->DestroySkillObject_NextTick();
	// The call only schedules the destruction, so code still running in the skill can finish this
	// frame.
	EXPECT_TRUE(Weak.IsValid());
	RunFor(2.0f * Delta);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(AuraEffect.IsValid());
}

TEST_F(FSkillBaseTest, SkillClassDefaultsComeFromItsAsset)
{
	Arena();
	// The suffix _C names the class generated by the asset, not the asset itself.
	UClass* Class = StaticLoadClass(USkillBase::StaticClass(), nullptr, TEXT("/Game/Test/BP_Slash.BP_Slash_C"));
	ASSERT_NE(Class, nullptr);
	// Not through HeroSkill, which would overwrite the default range that is checked below.
	USkillBase* Skill = Hero->AddSkill(11, Class);
	EXPECT_FLOAT_EQ(Skill->LifeTime, 1.5f);
	// Action 1 has no entry in HitRange_Map and gets DefaultHitRange, while action 2 gets its own
	// box.
	EXPECT_FLOAT_EQ(Skill->GetHitCollision(1).Radius, 250.0f);
	EXPECT_EQ(Skill->GetHitCollision(2).ShapeType, EHitCollisionShape::Box);
	EXPECT_EQ(Skill->GetHitCollision(2).BoxHalfExtent, FVector(300.0, 100.0, 50.0));
	EXPECT_EQ(Skill->SkillEffect.CameraShake_.Get(), ULegacyCameraShake::StaticClass());
	EXPECT_EQ(Skill->SkillEffect.SocketName, FName(TEXT("Weapon")));
}
