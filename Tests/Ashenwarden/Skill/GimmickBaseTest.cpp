// Gimmicks: the set-up from owner and hit, the script's life span, the owner's death, the kinds, the
// gimmick skill's placement and take-back, and the manager's clear-up.
#include "ProjectileTestWorld.h"

#include "Ashenwarden/Skill/GimmickKinds.h"
#include "Ashenwarden/Skill/SkillGimmick.h"

using namespace AwSkillTest;

namespace
{
	// A damage area with short, distinct numbers: its 0.5 s interval gives several hits within a
	// short run, and its 10 s life span can't be mistaken for the 2 s that a script sets.
	class APainTestGimmick : public AGimmick_PainCausing
	{
		AW_CLASS(APainTestGimmick, AGimmick_PainCausing)

	public:
		APainTestGimmick()
		{
			DamageTick_ = 0.5f;
			HitRange.Radius = 300.0f;
			LifeSpanPool = 10.0f;
		}
	};

	// Keeps the area hits of its parent, so the owner's death test can tell a gimmick that has
	// gone silent from one that never deals damage.
	class AStayingGimmick : public APainTestGimmick
	{
		AW_CLASS(AStayingGimmick, APainTestGimmick)

	public:
		AStayingGimmick() { bDestoryWhenOwnerDeath = false; }
	};

	// Names a controller class, so that the gimmick has an AGimmickAIController once InitSetting
	// has run.
	class ABrainyGimmick : public APainTestGimmick
	{
		AW_CLASS(ABrainyGimmick, APainTestGimmick)

	public:
		ABrainyGimmick() { AIControllerClass = AGimmickAIController::StaticClass(); }
	};

	// With the homing flag set, a shot carries its target as HomingTarget and leaves ShootTarget
	// null.
	class ATestInterceptor : public AGimmick_Interceptor
	{
		AW_CLASS(ATestInterceptor, AGimmick_Interceptor)

	public:
		ATestInterceptor()
		{
			ProjectileClass_ = ANormalTestProjectile::StaticClass();
			IsHominShoot = true;
		}
	};

	class ATestCarrier : public AGimmick_Carrier
	{
		AW_CLASS(ATestCarrier, AGimmick_Carrier)

	public:
		ATestCarrier() { ChildGimmickClass_ = ATestInterceptor::StaticClass(); }
	};

	// Skills of the content: 50 with a 2 s area hit, 51 with no time, 52 with action 2 only.
	class GimmickTest : public FProjectileWorld
	{
	protected:
		// Runs after the base's content, so this table is the last one written. It is written
		// whole, which is why skill 11 is listed again beside the rows for the gimmicks.
		void WriteContent() override
		{
			FProjectileWorld::WriteContent();
			Write("Tavik/Table/jsons/Skills.json", "{\"Class\": \"SkillsTable\", \"Rows\": [" + SkillRow(11, "TARGET", {{1, "Att$100"}}) + "," +
				SkillRow(50, "TARGET", {{1, "Att$50@t&2"}}) + "," + SkillRow(51, "TARGET", {{1, "Att$50"}}) + "," +
				SkillRow(52, "TARGET", {{2, "Att$50"}}) + "]}");
		}

		// Registers the class with the manager before asking it for a pawn. It stops short of
		// InitSetting, so the caller still has to hand over the owner record and the hit. A failed
		// spawn or a pawn of another class comes back as null, hence the asserts after the calls.
		template <typename T>
		T* TakeGimmick(AActor* Owner, const FVector& At)
		{
			Manager->AddNewGimmick(T::StaticClass());
			return Cast<T>(Manager->SpawnGimmick(T::StaticClass(), Owner, FTransform(At)));
		}

		static FGimmickData OwnedBy(AActor* Owner)
		{
			FGimmickData Data;
			Data.pOwner = Owner;
			return Data;
		}

		// A hit with values that are easy to recognise: id 77 and weight 0.5 must turn up in the
		// gimmick, while the non-zero location must not, since the gimmick keeps its own.
		static FHitParam SkillHit(int32 SkillID)
		{
			FHitParam Hit;
			Hit.SkillData.SkillID = SkillID;
			Hit.SkillData.SkillLevel = 1;
			Hit.SkillData.SkillActionID = 1;
			Hit.HitUID = 77;
			Hit.HitData.DamageWeight = 0.5f;
			Hit.Location = FVector(1.0, 2.0, 3.0);
			return Hit;
		}

		// Key is the action the entry is stored under, so a key other than the started action
		// leaves the skill with nothing to place. SetSkillData comes before the hero's maps are
		// filled because the row and the SkillID used there are read from the skill.
		USkillGimmick* MakeGimmickSkill(ASkillTestCharacter* Hero, int32 RowID, UClass* GimmickClass, int32 Key = 1)
		{
			USkillGimmick* Skill = NewObject<USkillGimmick>(Hero);
			FGimmickSpawnData Entry;
			Entry.GimmickClass_ = GimmickClass;
			// An offset in the owner's frame: with the owner at yaw 90 it becomes (0, 100, 0) in
			// the world.
			Entry.SpawnLocation_ = FVector(100.0, 0.0, 0.0);
			Skill->Gimmick_Map.Add(Key, Entry);
			Skill->SetSkillData(Hero, RowID);
			if (const FSkillRow* Row = Skill->GetSkillRow())
			{
				Hero->SkillTables_.Add(Row->SkillID, *Row);
			}
			Hero->Skills.Add(Skill->SkillID, Skill);
			return Skill;
		}
	};
}

TEST_F(GimmickTest, InitSettingTakesTheOwnersTeamAndTheSpawnersHitButKeepsItsOwnEffectAndPlace)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	RunLoads();
	APainTestGimmick* Gimmick = TakeGimmick<APainTestGimmick>(Hero, FVector(200.0, 0.0, 100.0));
	ASSERT_NE(Gimmick, nullptr);
	EXPECT_EQ(Manager->GetGimmicks(), TArray<AGimmickBase*>({Gimmick}));
	FGimmickData Data = OwnedBy(Hero);
	Gimmick->InitSetting(Data, SkillHit(51));
	EXPECT_EQ(Gimmick->TeamID, 1);
	EXPECT_EQ(Gimmick->HitParam.HitUID, 77);
	EXPECT_FLOAT_EQ(Gimmick->HitParam.HitData.DamageWeight, 0.5f);
	EXPECT_EQ(Gimmick->HitParam.SkillData.SkillID, 51);
	EXPECT_EQ(Gimmick->HitParam.Location, FVector::ZeroVector) << "the class's own value";
	EXPECT_TRUE(Gimmick->IsBoundToOwner());
	EXPECT_NEAR(Gimmick->GetLifeSpanPool(), 10.0f, 0.05f) << "no time in the script: the class's life span";
}

// The waits are set around the 0.5 s interval and the 2 s life. The first ends at 0.45 s, before
// any hit; the second at 1.65 s, after the hits at 0.5, 1.0 and 1.5 s; the third at 2.15 s, when
// the life span is over.
TEST_F(GimmickTest, TheScriptsTimeSetsTheLifeSpanAndTheAreaHitsEveryInterval)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	ASkillTestCharacter* Monster = Spawn(99, FVector(200.0, 0.0, 100.0));
	RunLoads();
	Hero->SetEnemyPresent(Monster);
	Hero->SetActiveSkill(50);
	APainTestGimmick* Gimmick = TakeGimmick<APainTestGimmick>(Hero, FVector(200.0, 0.0, 100.0));
	ASSERT_NE(Gimmick, nullptr);
	FGimmickData Data = OwnedBy(Hero);
	// The row goes to the hero before InitSetting, so that the script's time is at hand when the
	// life span is set.
	Hero->SkillTables_.Add(50, *Tables->SkillTable_Find_BySkillID(50, 1));
	const float Start = Now();
	Gimmick->InitSetting(Data, SkillHit(50));
	EXPECT_NEAR(Gimmick->GetLifeSpanPool(), 2.0f, 0.05f) << "Att$50@t&2";
	RunFor(0.45f);
	EXPECT_TRUE(Hero->Hits.IsEmpty()) << "the first area hit comes one interval after the set-up";
	RunFor(1.2f);
	ASSERT_EQ(Hero->Hits.Num(), 3) << "at 0.5, 1.0 and 1.5 s";
	EXPECT_NEAR(Hero->Hits[0].Time - Start, 0.5f, Delta + 1e-4f);
	RunFor(0.5f);
	EXPECT_FALSE(Gimmick->IsSpawnedInPool()) << "its 2 s are over";
	// Counted afresh after the return, so the test doesn't depend on whether a hit also lands at
	// 2.0 s, the moment the life span ends.
	const int32 Hits = Hero->Hits.Num();
	RunFor(1.0f);
	EXPECT_EQ(Hero->Hits.Num(), Hits) << "no area hits from the pool";
}

// One pawn serves two owners in turn. Returning it to the pool has to drop the binding to the
// first, or that owner's later death would end the second owner's gimmick.
TEST_F(GimmickTest, TheOwnersDeathReturnsItOrSilencesItAndAFormerOwnersDeathChangesNoLaterUse)
{
	ASkillTestCharacter* First = Spawn(1, FVector(0.0, 0.0, 100.0));
	ASkillTestCharacter* Second = Spawn(1, FVector(0.0, 300.0, 100.0));
	ASkillTestCharacter* Monster = Spawn(99, FVector(200.0, 0.0, 100.0));
	RunLoads();
	FGimmickData Data = OwnedBy(First);
	APainTestGimmick* Gimmick = TakeGimmick<APainTestGimmick>(First, FVector(200.0, 0.0, 100.0));
	ASSERT_NE(Gimmick, nullptr);
	Gimmick->InitSetting(Data, FHitParam());
	Gimmick->ReturnToPool();
	EXPECT_FALSE(Gimmick->IsBoundToOwner());

	Data.pOwner = Second;
	APainTestGimmick* Again = TakeGimmick<APainTestGimmick>(Second, FVector(200.0, 0.0, 100.0));
	ASSERT_EQ(Again, Gimmick) << "the one pooled pawn";
	Again->InitSetting(Data, FHitParam());
	First->SetState(ECharState::CS_Death, 0);
	EXPECT_TRUE(Again->IsSpawnedInPool()) << "the former owner's death leaves this use alone";
	EXPECT_EQ(Again->GimmickData_.pOwner, Second);
	Second->SetState(ECharState::CS_Death, 0);
	EXPECT_FALSE(Again->IsSpawnedInPool()) << "its owner's death sends it back";

	// The first two characters are dead by now, so the staying gimmick needs a living owner.
	ASkillTestCharacter* Third = Spawn(1, FVector(0.0, -300.0, 100.0));
	RunLoads();
	Third->SetEnemyPresent(Monster);
	Data.pOwner = Third;
	AStayingGimmick* Staying = TakeGimmick<AStayingGimmick>(Third, FVector(200.0, 0.0, 100.0));
	ASSERT_NE(Staying, nullptr);
	Staying->InitSetting(Data, FHitParam());
	Third->SetState(ECharState::CS_Death, 0);
	EXPECT_TRUE(Staying->IsSpawnedInPool()) << "a gimmick that stays";
	EXPECT_EQ(Staying->GimmickData_.pOwner, nullptr);
	// Covers the intervals at 0.5 and 1.0 s, with the monster standing at the gimmick's centre, so
	// an area that was still active would have hit.
	RunFor(1.2f);
	EXPECT_TRUE(Third->Hits.IsEmpty()) << "deals nothing without its owner";
}

// InitSetting on the carrier launches the children and passes on its own owner, team and hit. A
// child that returns to the pool takes itself off the carrier's list.
TEST_F(GimmickTest, ACarrierLaunchesThreeInterceptorsAndTakesBackThoseLeft)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	ASkillTestCharacter* Monster = Spawn(99, FVector(600.0, 0.0, 100.0));
	RunLoads();
	ATestCarrier* Carrier = TakeGimmick<ATestCarrier>(Hero, FVector(100.0, 0.0, 100.0));
	ASSERT_NE(Carrier, nullptr);
	FGimmickData Data = OwnedBy(Hero);
	Carrier->InitSetting(Data, SkillHit(51));
	ASSERT_EQ(Carrier->ChildGimmiks_.Num(), 3);
	for (AGimmick_Interceptor* Child : Carrier->ChildGimmiks_)
	{
		EXPECT_EQ(Child->GimmickData_.pOwner, Hero);
		EXPECT_EQ(Child->TeamID, 1);
		EXPECT_EQ(Child->HitParam.HitUID, 77);
	}
	AGimmick_Interceptor* Shooter = Carrier->ChildGimmiks_[0];
	EXPECT_EQ(Shooter->OnShoot(), nullptr) << "no target, no shot";
	Shooter->SetTarget(Monster);
	AProjectileBase* Shot = Shooter->OnShoot();
	ASSERT_NE(Shot, nullptr);
	EXPECT_EQ(Shot->ProjectileData_.HomingTarget.Get(), Monster);
	EXPECT_EQ(Shot->ProjectileData_.ShootTarget.Get(), nullptr);
	EXPECT_EQ(Shot->ProjectileData_.TeamID, 1);
	EXPECT_EQ(Shot->GetOwner(), Hero);

	// Straight up: aimed along world Z with world X as the up reference of the rotation.
	ASkillTestCharacter* Above = Spawn(99, Shooter->GetActorLocation() + FVector(0.0, 0.0, 500.0));
	// Places the target again after the spawn, so that the direction from the shooter is exactly
	// +Z.
	Above->SetActorLocation(Shooter->GetActorLocation() + FVector(0.0, 0.0, 500.0));
	Shooter->SetTarget(Above);
	AProjectileBase* Up = Shooter->OnShoot();
	ASSERT_NE(Up, nullptr);
	// Looking along +Z leaves world Z useless as an up reference, so X takes its place. With
	// forward (0, 0, 1) and up (1, 0, 0), the right axis is up cross forward, which is (0, -1, 0).
	const FRotationMatrix Aim(Up->GetActorRotation());
	EXPECT_NEAR(Aim.GetUnitAxis(EAxis::X).Z, 1.0, 1e-6);
	EXPECT_NEAR(Aim.GetUnitAxis(EAxis::Z).X, 1.0, 1e-6);
	EXPECT_NEAR(Aim.GetUnitAxis(EAxis::Y).Y, -1.0, 1e-6);

	Shooter->ReturnToPool();
	EXPECT_EQ(Carrier->ChildGimmiks_.Num(), 2);
	Shooter->ReturnToPool();
	EXPECT_EQ(Carrier->ChildGimmiks_.Num(), 2) << "a second return finds nothing to remove";
	// A copy, because the carrier's return empties its list and a loop over the list itself would
	// then check nothing.
	const TArray<AGimmick_Interceptor*> Left = Carrier->ChildGimmiks_;
	Carrier->ReturnToPool();
	for (AGimmick_Interceptor* Child : Left)
	{
		EXPECT_FALSE(Child->IsSpawnedInPool());
	}
	EXPECT_TRUE(Carrier->ChildGimmiks_.IsEmpty());
}

TEST_F(GimmickTest, TheGimmickSkillPlacesItsGimmickAndTakesBackOnlyWhatIsStillItsOwn)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	RunLoads();
	Hero->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	struct FCase
	{
		const char* Name;
		int32 Row;
		int32 Key;
		bool bPlaced;
	};
	// The skill starts with action 1, so a placement needs both an entry under key 1 and a script
	// for action 1. The first two cases each lack one of them.
	const FCase Cases[] = {
		{"an entry under key 2 only", 51, 2, false},
		{"no script entry for action 1", 52, 1, false},
		{"a row with action 1", 51, 1, true},
	};
	for (const FCase& Case : Cases)
	{
		USkillGimmick* Skill = MakeGimmickSkill(Hero, Case.Row, APainTestGimmick::StaticClass(), Case.Key);
		Hero->SetActiveSkill(Skill->SkillID);
		EXPECT_EQ(Skill->GetPlacedGimmicks().Num(), Case.bPlaced ? 1 : 0) << Case.Name;
		if (Case.bPlaced)
		{
			const AGimmickBase* Gimmick = Skill->GetPlacedGimmicks()[0];
			EXPECT_TRUE(Gimmick->GetActorLocation().Equals(Hero->GetActorLocation() + FVector(0.0, 100.0, 0.0), 0.5))
				<< Case.Name << ": 100 cm along the owner's facing (+Y)";
		}
		// Takes the placed gimmick back, so the next case starts with an empty field.
		Skill->StopSkill();
	}

	USkillGimmick* Skill = MakeGimmickSkill(Hero, 51, APainTestGimmick::StaticClass());
	Hero->SetActiveSkill(Skill->SkillID);
	ASSERT_EQ(Skill->GetPlacedGimmicks().Num(), 1);
	AGimmickBase* First = Skill->GetPlacedGimmicks()[0];
	// Started again without a stop in between, so the skill itself has to clear the earlier
	// placement.
	Skill->StartSkill(1, 1);
	// The pool may hand the same pawn out again, so First being live is no failure by itself. It
	// counts as one only together with a second placed gimmick.
	EXPECT_FALSE(First->IsSpawnedInPool() && Skill->GetPlacedGimmicks().Num() > 1) << "a restart takes the first back first";
	ASSERT_EQ(Skill->GetPlacedGimmicks().Num(), 1);
	AGimmickBase* Placed = Skill->GetPlacedGimmicks()[0];
	EXPECT_TRUE(Placed->IsSpawnedInPool());

	// It goes back on its own and another spawner takes the pooled pawn: the skill's stop leaves it.
	Placed->ReturnToPool();
	EXPECT_TRUE(Skill->GetPlacedGimmicks().IsEmpty());
	// Taken directly from the manager, so the skill has no claim on the pawn although it once
	// placed it.
	APainTestGimmick* Taken = TakeGimmick<APainTestGimmick>(Hero, FVector(500.0, 0.0, 100.0));
	ASSERT_EQ(Taken, Placed);
	Skill->StopSkill();
	EXPECT_TRUE(Taken->IsSpawnedInPool()) << "the stop takes back only the skill's own";

	// Taken is no longer on the skill's list, so this shows that the manager returns gimmicks by
	// its own list.
	Manager->ClearGimmicks();
	EXPECT_FALSE(Taken->IsSpawnedInPool()) << "a stage change returns every gimmick";
	EXPECT_TRUE(Manager->GetGimmicks().IsEmpty());
}

// The behaviour runs with the controller's own blackboard asset only; one without the owner's key
// still runs, and the next set-up restarts the same controller.
TEST_F(GimmickTest, TheBehaviourNeedsTheControllersBlackboardAndRestartsOnTheNextSetUp)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	RunLoads();
	ABrainyGimmick* Gimmick = TakeGimmick<ABrainyGimmick>(Hero, FVector(100.0, 0.0, 100.0));
	ASSERT_NE(Gimmick, nullptr);
	FGimmickData Data = OwnedBy(Hero);
	Gimmick->InitSetting(Data, SkillHit(51));
	AGimmickAIController* Controller = Cast<AGimmickAIController>(Gimmick->GetController());
	ASSERT_NE(Controller, nullptr);
	UBlackboardData* Board = NewObject<UBlackboardData>(Controller);
	// The board deliberately has a key other than GimmickOwner, to show that the owner's key is
	// optional.
	Board->AddKey(TEXT("Side"), EBlackboardKeyType::Int);
	UBehaviorTree* Tree = NewObject<UBehaviorTree>(Controller);
	// The tree is set while BBAsset is still null, which makes the missing blackboard the reason
	// that RunAI starts nothing.
	Controller->BTAsset = Tree;
	Controller->RunAI();
	EXPECT_EQ(Controller->GetRunCount(), 0) << "a tree whose controller names no blackboard asset does not run";

	Controller->BBAsset = Board;
	// No RunAI call here: InitSetting itself starts the tree, and the run count rises by one with
	// each set-up from now on.
	Gimmick->InitSetting(Data, SkillHit(51));
	EXPECT_EQ(Gimmick->GetController(), Controller);
	EXPECT_EQ(Controller->GetRunCount(), 1) << "no GimmickOwner key, still runs";
	Gimmick->InitSetting(Data, SkillHit(51));
	EXPECT_EQ(Gimmick->GetController(), Controller);
	EXPECT_EQ(Controller->GetRunCount(), 2);
}
