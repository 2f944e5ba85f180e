// The battle's shared operations on the forest stage: a pooled projectile taken and returned (with
// its heap allocations per pair, news/op, which a warm pool keeps at zero), the
// sector search and the sphere overlap over 50 team members, the best aim of an area hit turned in
// 8 steps, a range hit on 10 targets (damage excluded: the targets are immune), and a battle sound
// refused by the caps.
#include "BenchCountedNew.h"
#include "BenchContentWorld.h"

#include <cmath>
#include <optional>

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Character/QVCombatUtil.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Framework/World.h"

using AwBench::GNumNews;

// Adds nothing to AProjectileBase. It gives the benchmark a projectile class of its own to
// register with the spawner and to ask it for.
class ABenchShot : public AProjectileBase
{
	AW_CLASS(ABenchShot, AProjectileBase)
};

namespace
{
	// The placed characters are the teams.
	class FBenchTeams final : public IQVCharacterWorld
	{
	public:
		// Walks the whole list on every call and compares the team each character has now, so a
		// changed team shows at once. The world argument is ignored, and the result keeps the
		// order of placement.
		void GetTeamCharacters(UWorld*, int32 TeamID, TArray<AQVCharacter*>& Out) override
		{
			// The caller's array may still hold an earlier answer; without the reset, repeated
			// searches would pile up duplicates.
			Out.Reset();
			for (AQVCharacter* C : Placed)
			{
				if (C->GetTeamID() == TeamID)
				{
					Out.Add(C);
				}
			}
		}
		// Plain pointers to actors that the world spawned. Place adds them and nothing here
		// destroys them.
		TArray<AQVCharacter*> Placed;
	};

	class FCombatStage
	{
	public:
		// Builds the stage in a fixed order: the world, then the served teams, then the hero, then
		// the monsters around it. A false result means that the stage did not start or the hero
		// did not spawn, and the benchmark must return without entering its loop.
		bool Boot(benchmark::State& State, int32 Monsters, double Spread)
		{
			if (!Stage.Boot(State, "aw_combat_bench_"))
			{
				return false;
			}
			World = Stage.Loop.GetWorld();
			// Served from here on: the stage's own managers may have installed a world of theirs.
			Scope.emplace(Teams);
			Hero = Place(1, FVector(-1200.0, -300.0, 100.0));
			for (int32 I = 0; I < Monsters; ++I)
			{
				// Spreads the monsters evenly over a full turn: with 50 of them the step is 7.2
				// degrees, so monster 5 stands at 36 degrees.
				const double Angle = 2.0 * 3.14159265358979 * double(I) / double(Monsters);
				// Gives five distances in turn. A spread of 60 yields 100, 160, 220, 280 and 340;
				// a spread of 10 yields 100 to 140.
				const double Distance = 100.0 + Spread * double(I % 5);
				Place(99, FVector(-1200.0 + Distance * std::cos(Angle), -300.0 + Distance * std::sin(Angle), 100.0));
			}
			return Hero != nullptr;
		}
		// Makes a character ready for the searches: spawned, begun as a pooled actor, initialised
		// for its team, and only then listed. Returns null, and lists nothing, when the spawn
		// fails.
		AQVCharacter* Place(int32 TeamID, const FVector& Location)
		{
			AQVCharacter* C = World->SpawnActor<AQVCharacter>(AQVCharacter::StaticClass(), Location, FRotator::ZeroRotator);
			if (C)
			{
				C->PoolBeginPlay();
				C->InitCharacter(TeamID, TeamID == 1 ? ECharacterCategory::Player : ECharacterCategory::Monster, TeamID == 1 ? 1 : 103, 1.0f);
				// Set again after the initialisation, so the character stands at the requested
				// spot whatever the calls before did to its location.
				C->SetActorLocation(Location);
				// Without immunity the repeated range hits could wear the targets down, and later
				// iterations would measure a different crowd.
				C->SpecialStateBitFlag_ = ECharSpecialStateBit::CSS_DamageImmune;
				Teams.Placed.Add(C);
			}
			return C;
		}

		AwBench::FContentStage Stage;
		FBenchTeams Teams;
		// Optional because it may only be made once the stage has booted. Members are destroyed in
		// reverse order, so this scope ends before Teams and Stage go.
		std::optional<FScopedCharacterWorld> Scope;
		UWorld* World = nullptr;
		AQVCharacter* Hero = nullptr;
	};

	void BM_ProjectileFromThePool(benchmark::State& State)
	{
		AwBench::FContentStage Stage;
		if (!Stage.Boot(State, "aw_combat_bench_"))
		{
			return;
		}
		AQVSpawnObject* Spawner = Cast<AQVSpawnObject>(Stage.Loop.GetWorld()->SpawnActor(AQVSpawnObject::StaticClass()));
		Spawner->AddNewProjectile(ABenchShot::StaticClass());
		// Each shot goes back before the next is taken, so the four rounds exercise the same take
		// and return path as the timed loop.
		for (int32 Warm = 0; Warm < 4; ++Warm)
		{
			if (AProjectileBase* Shot = Spawner->SpawnProjectile(ABenchShot::StaticClass(), Spawner, FTransform::Identity))
			{
				Shot->ReturnToPool();
			}
		}
		// Read after the warm-up, so that the allocations of filling the pool do not count towards
		// the pairs.
		const std::uint64_t NewsBefore = GNumNews;
		for (auto _ : State)
		{
			AProjectileBase* Shot = Spawner->SpawnProjectile(ABenchShot::StaticClass(), Spawner, FTransform::Identity);
			benchmark::DoNotOptimize(Shot);
			Shot->ReturnToPool();
		}
		State.counters["news/op"] = benchmark::Counter(double(GNumNews - NewsBefore) / double(State.iterations()));
	}
	BENCHMARK(BM_ProjectileFromThePool);

	void BM_SectorSearch50(benchmark::State& State)
	{
		FCombatStage Stage;
		if (!Stage.Boot(State, 50, 60.0))
		{
			return;
		}
		// The hero stands at the middle of the monsters' rings, so the search centre has targets
		// in every direction.
		const FVector Centre = Stage.Hero->GetActorLocation();
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UQVCombatUtil::FindTargetList_SectorSearch(Stage.World, 0.0f, 250000.0f, Centre, 8, 99));
		}
	}
	BENCHMARK(BM_SectorSearch50);

	void BM_SphereOverlap50(benchmark::State& State)
	{
		FCombatStage Stage;
		if (!Stage.Boot(State, 50, 60.0))
		{
			return;
		}
		FHitCollision Sphere;
		Sphere.ShapeType = EHitCollisionShape::Sphere;
		// The centres of 30 of the 50 monsters lie within 250 of the hero, those on the rings at
		// 100, 160 and 220. This gives a scale for reading the found counter.
		Sphere.Radius = 250.0f;
		const FTransform At(FRotator::ZeroRotator, Stage.Hero->GetActorLocation());
		// Declared outside the loop so that one array serves every iteration.
		TArray<AQVCharacter*> Out;
		int64 Found = 0;
		for (auto _ : State)
		{
			UQVCombatUtil::GetRangeInCharacters(Stage.World, Sphere, 99, At, Stage.Hero, Out);
			Found += Out.Num();
		}
		State.counters["found"] = benchmark::Counter(double(Found) / double(State.iterations()));
	}
	BENCHMARK(BM_SphereOverlap50);

	void BM_BestHitTargetAround8x50(benchmark::State& State)
	{
		FCombatStage Stage;
		if (!Stage.Boot(State, 50, 60.0))
		{
			return;
		}
		FHitCollision Sphere;
		Sphere.ShapeType = EHitCollisionShape::Sphere;
		Sphere.Radius = 150.0f;
		// The offset makes the turning matter: a sphere centred on the hero would cover the same
		// ground in each direction. Eight steps of a full turn are 45 degrees apart.
		Sphere.Location = FVector(200.0, 0.0, 0.0);
		TArray<AQVCharacter*> Targets;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UQVCombatUtil::GetBestHitTarget(Sphere, true, Stage.Hero, nullptr, Targets, 8));
		}
	}
	BENCHMARK(BM_BestHitTargetAround8x50);

	void BM_ApplyHitRange10(benchmark::State& State)
	{
		FCombatStage Stage;
		if (!Stage.Boot(State, 10, 10.0))
		{
			return;
		}
		FHitCollision Sphere;
		Sphere.ShapeType = EHitCollisionShape::Sphere;
		// Wide enough for the whole crowd: a spread of 10 puts the ten monsters between 100 and
		// 140 from the hero.
		Sphere.Radius = 400.0f;
		FImpulseData Impulse;
		Impulse.UseImpulse = true;
		Impulse.ImpulseDir = EImpulseDirection::Radial;
		FHitParam Hit;
		Hit.AttackerStatus.TeamID = 1;
		// The counter is a running total, and the library may call this function several times
		// with growing iteration counts, so only the difference belongs to this run.
		const int64 Before = UQVCombatUtil::GetCombatCounters().RangeHitTargets;
		for (auto _ : State)
		{
			UQVCombatUtil::Apply_HitRange(Stage.Hero, Stage.Hero, Hit, Sphere, Impulse);
		}
		// Targets per hit; 10 means that every monster was reached each time.
		State.counters["targets"] =
			benchmark::Counter(double(UQVCombatUtil::GetCombatCounters().RangeHitTargets - Before) / double(State.iterations()));
	}
	BENCHMARK(BM_ApplyHitRange10);

	void BM_BattleSoundRefused(benchmark::State& State)
	{
		USoundWave* Sound = NewObject<USoundWave>(GetTransientPackage(), USoundWave::StaticClass(), FName(TEXT("S_BenchHit")));
		UQVGameUtil::PlayBattleSoundStartFrame();
		// These two plays use up what the caps allow, so the timed calls take the refusal path.
		// The loop must not start a new sound frame, or plays could be accepted again.
		for (int32 I = 0; I < 2; ++I)
		{
			UQVGameUtil::PlayBattleSound(nullptr, Sound, FVector::ZeroVector, 1.0f, 1.0f, false);
		}
		for (auto _ : State)
		{
			UQVGameUtil::PlayBattleSound(nullptr, Sound, FVector::ZeroVector, 1.0f, 1.0f, false);
		}
		// Starts a fresh sound frame so that the plays made here do not count against whatever
		// runs next.
		UQVGameUtil::PlayBattleSoundStartFrame();
		Sound->MarkAsGarbage();
	}
	BENCHMARK(BM_BattleSoundRefused);
}
