// Combat objects on the forest stage: one frame of 50 pooled projectiles in flight (straight,
// parabolic and homing mixed) with their sweeps and overlap updates, and one frame of a beam of
// chain 4 following its targets.
#include <benchmark/benchmark.h>

#include "BenchContentWorld.h"

#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Skill/ProjectileBeam.h"
#include "Engine/Framework/World.h"

namespace
{
	// Projectiles that outlive any run of the benchmark.
	class ABenchProjectile : public AProjectileBase
	{
		AW_CLASS(ABenchProjectile, AProjectileBase)

	public:
		// At 1/60 of a second a frame, 100000 seconds last six million frames.
		ABenchProjectile() { LifeSpanPool = 100000.0f; }
	};

	class ABenchBeam : public AProjectileBeam
	{
		AW_CLASS(ABenchBeam, AProjectileBeam)

	public:
		// Set in the constructor, so a beam carries these values as soon as the pool creates it.
		// With no hit shape of its own, the beam's frame is about following the chain.
		ABenchBeam()
		{
			LifeSpanPool = 100000.0f;
			HitCollision_.ShapeType = EHitCollisionShape::None;
			DamageInterval_ = 0.0f;
		}
	};

	class UBenchTargetStatus : public UCharacterStatusComponent
	{
		AW_CLASS(UBenchTargetStatus, UCharacterStatusComponent)

	public:
		// The maximum is written before the current health is reset, so the reset can already see
		// the new maximum of 1000000.
		void Setup(IQVCharacterHost* Host)
		{
			OwnerCharacter_ = Host;
			MaxHP_ = FBigInteger(1000000);
			ResetCurrentHP();
		}
	};

	// A character that needs no loaded content: its status, its skill data and its loading state
	// are all answered here with fixed values.
	class ABenchTarget : public AQVCharacter
	{
		AW_CLASS(ABenchTarget, AQVCharacter)

	public:
		// The base runs first; the bench status is then put in CharacterStatus over whatever the
		// base left there. Status keeps the same object under its own type, because UpdateStat
		// calls Setup on it.
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Status = CreateDefaultSubobject<UBenchTargetStatus>(TEXT("BenchStatus"));
			CharacterStatus = Status;
		}
		UBenchTargetStatus* Status = nullptr;
		// Left at its defaults and handed out by address for every skill ID, so callers get a
		// non-null pointer that is valid as long as the target lives.
		FSkillInfo Info;
		// Relies on PostInitProperties having created Status. Each call sets the health up anew.
		void UpdateStat() override { Status->Setup(this); }
		// Marks the montages as loaded without loading any, in step with IsLoadAsyncLoad, which
		// always reports completion.
		void UpdateSKillData() override { IsLoad_SkillMontage = true; }
		bool IsLoadAsyncLoad() const override { return true; }
		const FSkillInfo* GetSkillInfo(int32) const override { return &Info; }
	};

	// Keeps no state of its own: each request is passed on to the matching character function.
	class FBenchRecords : public IQVRecordServices
	{
	public:
		int32 GetCharacterCacheUID(const AQVCharacter* Character) override { return GetCharacterCacheUIDOf(Character); }
		bool ReadCharacterStatus(AQVCharacter* Character, FSimpleStatus& Out) override { return ReadCharacterSimpleStatus(Character, Out); }
		UObject* GetCharacterObject(AQVCharacter* Character) override { return GetCharacterAsObject(Character); }
	};

	class FCombatStage : public AwBench::FContentStage
	{
	public:
		// Shuts the stage down here rather than leaving it to the base destructor, which runs only
		// after the members are gone. The record services and the character world are thus still
		// in place while the actors are torn down. Manager is null when Boot failed early.
		~FCombatStage()
		{
			if (Manager)
			{
				Manager->MarkAsGarbage();
			}
			Shutdown();
		}
		// Hides the base Boot and extends it. The manager is given its spawner before it becomes
		// the current one, so nobody can reach it half set up.
		bool Boot(benchmark::State& State)
		{
			if (!FContentStage::Boot(State, "aw_combat_bench_"))
			{
				return false;
			}
			UWorld* World = Loop.GetWorld();
			Spawner = World->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector(0.0, 0.0, -6000.0), FRotator::ZeroRotator);
			Manager = NewObject<UProjectileManager>(Spawner, FName(TEXT("ProjectileMgr")));
			Manager->SetSpawnObject(Spawner);
			Manager->MakeCurrent();
			return Spawner != nullptr;
		}
		// Team 99 becomes a monster and any other team a player. The result is used unchecked, so
		// Boot must have succeeded before.
		ABenchTarget* HandOut(int32 TeamID, const FVector& Location)
		{
			ABenchTarget* C = Loop.GetWorld()->SpawnActor<ABenchTarget>(ABenchTarget::StaticClass(), Location, FRotator::ZeroRotator);
			C->PoolBeginPlay();
			C->InitCharacter(TeamID, TeamID == 99 ? ECharacterCategory::Monster : ECharacterCategory::Player, TeamID == 99 ? 103 : 1, 1.0f);
			return C;
		}
		FBenchRecords Records;
		// Declared after Records, as ScopedWorld is after OwnWorld: each scope is built after the
		// object it serves and destroyed before it.
		TScopedQVServices<IQVRecordServices> ScopedRecords{Records};
		IQVCharacterWorld OwnWorld;
		FScopedCharacterWorld ScopedWorld{OwnWorld};
		AQVSpawnObject* Spawner = nullptr;
		UProjectileManager* Manager = nullptr;
	};

	void BM_FiftyProjectilesOneFrame(benchmark::State& State)
	{
		FCombatStage Stage;
		if (!Stage.Boot(State))
		{
			return;
		}
		// Targets far from the lanes: the projectiles sweep and update their overlaps but hit nobody.
		ABenchTarget* Mark = Stage.HandOut(99, FVector(0.0, 0.0, 20000.0));
		// One untimed frame lets the newly spawned target settle before any projectile flies.
		Stage.Loop.Tick(1.0f / 60.0f);
		Stage.Manager->AddNewProjectile(ABenchProjectile::StaticClass());
		Stage.Spawner->AddNewProjectile(ABenchProjectile::StaticClass());
		TArray<AProjectileBase*> Shots;
		for (int32 Index = 0; Index < 50; ++Index)
		{
			// Parallel lanes 120 apart along X, from -3000 for the first shot to 2880 for the
			// last.
			const FVector From(-3000.0 + 120.0 * Index, -3000.0, 3000.0);
			// A yaw of 90 degrees faces along positive Y, the direction in which the target
			// locations lie.
			const FTransform Transform(FRotator(0.0, 90.0, 0.0), From);
			AProjectileBase* Shot = Stage.Manager->SpawnProjectile(ABenchProjectile::StaticClass(), nullptr, Transform);
			if (!Shot)
			{
				State.SkipWithError("the pool gave too few projectiles");
				return;
			}
			// Made anew for each shot, so that a parabola or homing setting does not carry over to
			// the next one.
			FProjectileData Data;
			Data.Speed = 10.0f;
			Data.TeamID = 1;
			Data.TargetLocation = From + FVector(0.0, 100000.0, 0.0);
			// Remainder 0 keeps the default straight flight. The 50 shots split into 17 straight,
			// 17 parabolic and 16 homing.
			switch (Index % 3)
			{
			case 1: Data.ProjectileMoveType = EProjectileMoveType::Parabola; Data.TargetLocation = From + FVector(0.0, 100000.0, -100.0); break;
			case 2: Data.HomingTarget = Mark; break;
			default: break;
			}
			Shot->InitProjectile(Transform, Data);
			Shots.Add(Shot);
		}
		for (auto _ : State)
		{
			// Ticks the whole stage, so the time includes the stage's own cost; subtract
			// BM_EmptyStageOneFrame to get the share of the projectiles.
			Stage.Loop.Tick(1.0f / 60.0f);
		}
		// A check on the measurement: 50 means that every shot still had its data set at the end,
		// while a lower number means that some frames were timed with fewer projectiles.
		int32 Flying = 0;
		for (const AProjectileBase* Shot : Shots)
		{
			Flying += Shot->bDataSetting ? 1 : 0;
		}
		State.counters["flying"] = double(Flying);
	}
	BENCHMARK(BM_FiftyProjectilesOneFrame)->Unit(benchmark::kMicrosecond);

	// The same frame without projectiles: what the stage itself costs.
	void BM_EmptyStageOneFrame(benchmark::State& State)
	{
		FCombatStage Stage;
		if (!Stage.Boot(State))
		{
			return;
		}
		// The same lone target as in the projectile benchmark, so that the two stages differ only
		// by the shots.
		Stage.HandOut(99, FVector(0.0, 0.0, 20000.0));
		Stage.Loop.Tick(1.0f / 60.0f);
		for (auto _ : State)
		{
			Stage.Loop.Tick(1.0f / 60.0f);
		}
	}
	BENCHMARK(BM_EmptyStageOneFrame)->Unit(benchmark::kMicrosecond);

	void BM_BeamChainOfFourOneFrame(benchmark::State& State)
	{
		FCombatStage Stage;
		if (!Stage.Boot(State))
		{
			return;
		}
		ABenchTarget* Caster = Stage.HandOut(1, FVector(0.0, 0.0, 100.0));
		for (int32 Index = 0; Index < 4; ++Index)
		{
			// The targets step away from the caster: (300, 0), (500, 50), (700, 100) and (900,
			// 150), all at the caster's height.
			Stage.HandOut(99, FVector(300.0 + 200.0 * Index, 50.0 * Index, 100.0));
		}
		Stage.Loop.Tick(1.0f / 60.0f);
		Stage.Manager->AddNewProjectile(ABenchBeam::StaticClass());
		const FTransform Transform(FVector(0.0, 0.0, 100.0));
		// The cast gives null both when the pool returned nothing and when it returned another
		// class, so one check covers both.
		ABenchBeam* Beam = Cast<ABenchBeam>(Stage.Manager->SpawnProjectile(ABenchBeam::StaticClass(), Caster, Transform));
		if (!Beam)
		{
			State.SkipWithError("no beam from the pool");
			return;
		}
		FProjectileData Data;
		Data.TeamID = 1;
		Data.TargetLocation = FVector(1000.0, 0.0, 100.0);
		Beam->InitProjectile(Transform, Data);
		for (auto _ : State)
		{
			// Ticks the beam alone, not the world, so the stage's cost stays out and the targets
			// stand still.
			Beam->Tick(1.0f / 60.0f);
		}
		// The first node is the beam's own start and not a target: five nodes mean a chain of
		// four.
		State.counters["targets"] = double(Beam->BeamNodeList_.Num() - 1);
	}
	BENCHMARK(BM_BeamChainOfFourOneFrame)->Unit(benchmark::kMicrosecond);
}

// ---- Range guide ----------------------------------------------------------------------------------
#include "Ashenwarden/Skill/RangeGuidDrawComponent.h"

namespace
{
	void BM_RangeGuideSector90Radius300(benchmark::State& State)
	{
		URangeGuidDrawComponent* Guide = NewObject<URangeGuidDrawComponent>();
		FHitCollision Sector;
		Sector.ShapeType = EHitCollisionShape::Sector;
		Sector.Radius = 300.0f;
		Sector.Angle = 90.0f;
		for (auto _ : State)
		{
			// The same component is filled again each time, so this measures rebuilding the guide,
			// not creating it.
			Guide->InitData(Sector);
			benchmark::DoNotOptimize(Guide->ProcMeshSections[0].VertexBuffer.Num());
		}
		Guide->MarkAsGarbage();
	}
	BENCHMARK(BM_RangeGuideSector90Radius300)->Unit(benchmark::kMicrosecond);
}

// ---- Skill description ----------------------------------------------------------------------------
#include "Ashenwarden/Table/SkillsTable.h"

namespace
{
	// One description with three named arguments filled from the row's script at a level and shown
	// (the display string built in the current culture).
	void BM_SkillDescriptionThreeArguments(benchmark::State& State)
	{
		FSkillRow Row;
		Row.ScriptData.Add(1, UQVSkillScript::ParseScript(TEXT("Att$Fixed&150&SLvMul&10#MaxTarget$5#Mes$Stun@p&30@t&2")));
		// The names Dmg, Target and Sec must match the braces in Pattern. Both parses happen
		// before the loop, so only filling in and showing the text is timed.
		Row.TextParserDatas = UQVSkillScript::CreateTextParserData(TEXT("Dmg$1@Att#Target$1@MaxTarget#Sec$f@1@Mes@Stun@t"));
		const FText Pattern = FText::FromString(TEXT("Strikes up to {Target} enemies for {Dmg}% damage and stuns them for {Sec} s."));
		int32 Level = 1;
		for (auto _ : State)
		{
			const FString Shown = Row.GetTextDataParser(Pattern, Level).ToString();
			benchmark::DoNotOptimize(Shown.Len());
			// Cycles through levels 1 to 30, since 30 % 30 + 1 is 1 again; the arguments are thus
			// worked out for changing levels.
			Level = Level % 30 + 1;
		}
	}
	BENCHMARK(BM_SkillDescriptionThreeArguments)->Unit(benchmark::kMicrosecond);
}
