// The skill script: parsing an action script, one formula, and the hit record of a skill action
// (Att, MaxTarget, one crowd-control and one buff entry at level 100), with the number types'
// multiply and subtract of one hit beside them.
#include <benchmark/benchmark.h>

#include "BenchContentWorld.h"

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"

namespace
{
	const FString Script(TEXT("Att$Fixed&150&SLvMul&2@t&2@i&0.5#MaxTarget$5#Mes$Stun@p&30@t&1.5#Buff$ATT_Up@t&10@v&Fixed&5&SLvMul&1@c&3"));

	class FOneSkillRow : public IQVRecordServices
	{
	public:
		FSkillRow Row;
		const FSkillRow* FindSkillRow(int32, int32) override { return &Row; }
	};

	void BM_ParseScript(benchmark::State& State)
	{
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UQVSkillScript::ParseScript(Script));
		}
	}
	BENCHMARK(BM_ParseScript);

	void BM_Formula(benchmark::State& State)
	{
		const TMap<ESkillValueType, float> Formula = {{ESkillValueType::Fixed, 150.0f}, {ESkillValueType::SLvMul, 2.0f}};
		int32 Level = 100;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UQVSkillScript::GetValue_ByValueData(Formula, Level));
			benchmark::ClobberMemory();
		}
	}
	BENCHMARK(BM_Formula);

	void BM_CreateHitData(benchmark::State& State)
	{
		FOneSkillRow Services;
		Services.Row.SkillID = 105;
		Services.Row.ScriptData.Add(1, UQVSkillScript::ParseScript(Script));
		TScopedQVServices<IQVRecordServices> Scope(Services);
		FHitParam Hit;
		Hit.SkillData.SkillID = 105;
		Hit.SkillData.SkillLevel = 100;
		for (auto _ : State)
		{
			UQVSkillScript::CreateHitData(Hit);
			benchmark::DoNotOptimize(Hit.HitData.DamageWeight);
		}
	}
	BENCHMARK(BM_CreateHitData);

	// One hit's damage on 40-digit numbers: attack x weight, then health - damage.
	void BM_HitNumbers(benchmark::State& State)
	{
		const QVUnitInt Attack = QVUnitInt(FBigInteger("1234567890123456789012345678901234567890"));
		const FBigInteger Health = FBigInteger("9876543210987654321098765432109876543210");
		for (auto _ : State)
		{
			const QVUnitInt Damage = Attack * 1.5;
			benchmark::DoNotOptimize(Health - FBigInteger(Damage));
		}
	}
	BENCHMARK(BM_HitNumbers);
}

// ---- Hit resolution through the skill object --------------------------------------------------
// ApplySkillEvent of skill 11 (the sample content's row and skill object class) on monsters of team
// 99 through the character core's hit pipeline: the range search, the hit from the script, the
// rolls, armour, the health subtract on 40-digit numbers, the damage event and the floating text
// (recorded and counted: every hit lands, the hero's accuracy is above the monsters' dodge). The
// monsters' health is refilled at each iteration (a 40-digit copy) so that they never die.
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Framework/World.h"
#include "Support/SourceTree.h"

namespace
{
	const FBigInteger FortyDigitHealth("9876543210987654321098765432109876543210");

	class UBenchStatus : public UCharacterStatusComponent
	{
		AW_CLASS(UBenchStatus, UCharacterStatusComponent)

	public:
		void Setup(IQVCharacterHost* Host)
		{
			OwnerCharacter_ = Host;
			// The character row places the floating texts: without one no text is spawned.
			const UTableManager* Tables = UTableManager::_Instance.Get();
			CharacterRow_ = Tables ? Tables->CharacterTable_Find(103) : nullptr;
			MaxHP_ = FortyDigitHealth;
			AttackRange_ = 200.0f;
			SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, 1.0);
			SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, 0.9);
			SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, 1.1);
			SetBasicStatFloat(EBasicStatFloat::CRITICAL_CHANCE, 0.3);
			SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt(FBigInteger("1234567890123456789012345678901234567890")));
			// Every hit lands (the accuracy is not below the dodge) and meets some armour.
			SetBasicStat64(EBasicStat64::ACCURACY, 100);
			SetBasicStat64(EBasicStat64::DODGE, 50);
			SetBasicStat64(EBasicStat64::ARMOR, 200);
			ResetCurrentHP();
		}
	};

	class ABenchFighter : public AQVCharacter
	{
		AW_CLASS(ABenchFighter, AQVCharacter)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Status = CreateDefaultSubobject<UBenchStatus>(TEXT("BenchStatus"));
			CharacterStatus = Status;
		}
		UBenchStatus* Status = nullptr;
		FSkillInfo Info;
		void UpdateStat() override { Status->Setup(this); }
		void UpdateSKillData() override { IsLoad_SkillMontage = true; }
		bool IsLoadAsyncLoad() const override { return true; }
		const FSkillInfo* GetSkillInfo(int32) const override { return &Info; }
	};

	class FBenchRecords : public IQVRecordServices
	{
	public:
		int32 GetCharacterCacheUID(const AQVCharacter* Character) override { return GetCharacterCacheUIDOf(Character); }
		bool ReadCharacterStatus(AQVCharacter* Character, FSimpleStatus& Out) override { return ReadCharacterSimpleStatus(Character, Out); }
		UObject* GetCharacterObject(AQVCharacter* Character) override { return GetCharacterAsObject(Character); }
		const FSkillRow* FindSkillRow(int32 SkillID, int32 AwakenLevel) override
		{
			const UTableManager* Tables = UTableManager::_Instance.Get();
			return Tables ? Tables->SkillTable_Find_BySkillID(SkillID, AwakenLevel) : nullptr;
		}
	};

	// The teams by list, and the floating texts counted.
	class FBenchBattle : public IQVCharacterWorld
	{
	public:
		void GetTeamCharacters(UWorld*, int32 TeamID, TArray<AQVCharacter*>& Out) override
		{
			Out.Reset();
			for (AQVCharacter* C : Members)
			{
				if (C->GetTeamID() == TeamID && !C->IsDead())
				{
					Out.Add(C);
				}
			}
		}
		bool SpawnFloatingDamage(AActor*, const FTransform&, const QVUnitInt&, const FLinearColor&, EDamageStatusBits) override
		{
			++Texts;
			return true;
		}
		bool SpawnFloatingStatus(AActor*, const FTransform&, const FLinearColor&, EDamageStatusBits) override
		{
			++Statuses;
			return true;
		}
		TArray<AQVCharacter*> Members;
		int64 Texts = 0;
		int64 Statuses = 0;
	};

	class FSkillWorld : public AwBench::FContentStage
	{
	public:
		// The battle below goes in on top of the one the boot installs (the floating texts counted).
		bool Boot(benchmark::State& State)
		{
			if (!FContentStage::Boot(State, "aw_skill_bench_"))
			{
				return false;
			}
			ScopedBattle = std::make_unique<FScopedCharacterWorld>(Battle);
			return true;
		}
		// The boot's battle back first, then the loop goes before the record services it may still call.
		~FSkillWorld()
		{
			ScopedBattle.reset();
			Shutdown();
		}
		ABenchFighter* HandOut(int32 TeamID, const FVector& Location)
		{
			ABenchFighter* C = Loop.GetWorld()->SpawnActor<ABenchFighter>(ABenchFighter::StaticClass(), Location, FRotator::ZeroRotator);
			C->PoolBeginPlay();
			C->InitCharacter(TeamID, TeamID == 99 ? ECharacterCategory::Monster : ECharacterCategory::Player, TeamID == 99 ? 103 : 1, 1.0f);
			Battle.Members.Add(C);
			return C;
		}
		FBenchRecords Records;
		TScopedQVServices<IQVRecordServices> ScopedRecords{Records};
		FBenchBattle Battle;
		std::unique_ptr<FScopedCharacterWorld> ScopedBattle;
	};

	void RunApplySkillEvent(benchmark::State& State, int32 Monsters)
	{
		FSkillWorld World;
		if (!World.Boot(State))
		{
			return;
		}
		const FSkillRow* Row = World.Tables->SkillTable_Find_BySkillID(11, 1);
		const FSkillDTRow* Looks = Row ? World.Tables->SkillDataTable_Find(Row->DataName) : nullptr;
		UClass* Class = Looks ? StaticLoadClass(USkillBase::StaticClass(), nullptr, Looks->SkillObject) : nullptr;
		if (!Class)
		{
			State.SkipWithError("skill 11 has no skill object class");
			return;
		}
		ABenchFighter* Hero = World.HandOut(1, FVector(0.0, 0.0, 100.0));
		TArray<ABenchFighter*> Foes;
		for (int32 I = 0; I < Monsters; ++I)
		{
			Foes.Add(World.HandOut(99, FVector(100.0 + 20.0 * (I % 5), 20.0 * (I / 5) - 40.0, 100.0)));
		}
		World.Loop.Tick(1.0f / 60.0f);
		Hero->SkillTables_.Add(11, *Row);
		Hero->SkillID_ = 11;
		Hero->SetEnemyPresent(Foes[0]);
		USkillBase* Skill = NewObject<USkillBase>(Hero, Class);
		Skill->SetSkillData(Hero, Row->ID);
		Skill->StartSkill(1, 1);
		int64 Hits = 0;
		for (auto _ : State)
		{
			for (ABenchFighter* Foe : Foes)
			{
				Foe->Status->SetCurrentHP(FortyDigitHealth);
			}
			// What the hero's frame does: the hit ids of the frame's attack hooks are forgotten.
			Hero->ClearHitIDList();
			Skill->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
			Hits += Hero->Cach_HitTargets.Num();
		}
		State.counters["targets"] = benchmark::Counter(double(Hits), benchmark::Counter::kAvgIterations);
		State.counters["texts"] = benchmark::Counter(double(World.Battle.Texts), benchmark::Counter::kAvgIterations);
		State.counters["dodged"] = benchmark::Counter(double(World.Battle.Statuses), benchmark::Counter::kAvgIterations);
		if (Hits == 0 || World.Battle.Texts != Hits)
		{
			State.SkipWithError("not every hit took health with a floating text");
		}
	}

	void BM_ApplySkillEvent_OneMonster(benchmark::State& State) { RunApplySkillEvent(State, 1); }
	BENCHMARK(BM_ApplySkillEvent_OneMonster)->Unit(benchmark::kMicrosecond);

	void BM_ApplySkillEvent_RangeOf25(benchmark::State& State) { RunApplySkillEvent(State, 25); }
	BENCHMARK(BM_ApplySkillEvent_RangeOf25)->Unit(benchmark::kMicrosecond);
}
