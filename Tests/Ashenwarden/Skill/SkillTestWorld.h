// A small battle world for the skill objects: an engine loop at 1/64 s on a content root of its own
// (the skills table with the scripts the tests use), a table manager over it, a stage whose enemy
// of team 1 is team 99, and battle characters whose skill objects, levels and hit records are set
// in code. Characters are handed out as the pools do (a creation id each) and set up for a team.
//
// Skills of the content (action: script):
//   11 TARGET basic attack  1: Att$100
//   30 TARGET repeats       1: Att$100@t&3@i&1   2: Att$100@t&2   3: Att$100@t&0
//   31 TARGET overrides     1: OverrideAction$2   2: Att$50   3: OverrideAction$3   4: OverrideAction$0#Att$100
//                           5: OverrideAction$2@t&3@i&1   6: OverrideAction$2#MaxTarget$0   7: OverrideAction$2#MaxTarget$2
//   32 SELF override        1: OverrideAction$2   2: Att$10
//   33 TEAM buffs           1: Buff$ATT_Up@t&5@p&100#Buff$ATT_SPD@t&5@v&3@p&0
//   34 TARGET five levels   1: Att$SLvMul&10
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVBossCharacter.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Character/CharacterMovementComponent.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Framework/World.h"

namespace AwSkillTest
{
	// One hit as the attacker saw it land.
	struct FHitRecord
	{
		float Time = 0.0f;
		FString Victim;
		int32 HitUID = 0;
		int32 SkillID = 0;
		int32 ActionID = 0;
		int32 SkillLevel = 0;
		float DamageWeight = 0.0f;
		bool bUpdateLock = false;

		bool operator==(const FHitRecord& Other) const = default;
	};

	inline void PrintTo(const FHitRecord& R, std::ostream* Out)
	{
		*Out << "{t=" << R.Time << " " << R.Victim.GetStd() << " uid=" << R.HitUID << " skill=" << R.SkillID << " action=" << R.ActionID
			 << " lv=" << R.SkillLevel << " w=" << R.DamageWeight << "}";
	}

	// One ApplySkillActive call as the character received it.
	struct FActiveCall
	{
		int32 ActionID = 0;
		bool bHitEvent = false;
		bool bPlayFx = false;
		float Interval = 0.0f;
		FVector Offset;
		FVector Move;
	};

	class USkillTestStatus : public UCharacterStatusComponent
	{
		AW_CLASS(USkillTestStatus, UCharacterStatusComponent)

	public:
		void Setup(IQVCharacterHost* Host, int64 HP, int64 Attack)
		{
			OwnerCharacter_ = Host;
			MaxHP_ = FBigInteger(HP);
			AttackRange_ = 200.0f;
			SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, 1.0);
			SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, 1.0);
			SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, 1.0);
			SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt::FromInt64(Attack));
			ResetCurrentHP();
		}
	};

	// Character movement that remembers the pushes it was given.
	class USkillTestMovement : public UCharacterMovementComponent
	{
		AW_CLASS(USkillTestMovement, UCharacterMovementComponent)

	public:
		TArray<FVector> Impulses;
		TArray<FVector> Forces;
		void AddImpulse(FVector Impulse, bool bVelocityChange) override
		{
			Impulses.Add(bVelocityChange ? Impulse : FVector(0.0, 0.0, -1.0));
			Super::AddImpulse(Impulse, bVelocityChange);
		}
		void AddForce(FVector Force) override
		{
			Forces.Add(Force);
			Super::AddForce(Force);
		}
	};

	// A battle character that owns skill objects: SetActiveSkill starts the skill's object at the
	// character's skill level, ApplySkillActive forwards to the active object, and every hit it lands
	// on another team is recorded.
	class ASkillTestCharacter : public AQVCharacter
	{
		AW_CLASS(ASkillTestCharacter, AQVCharacter)

	public:
		ASkillTestCharacter() { PrimaryActorTick.bCanEverTick = true; }
		UClass* GetCharacterMovementClass() const override { return USkillTestMovement::StaticClass(); }
		bool IsBoss() const override { return bBoss; }
		USkillTestMovement* Movement() const { return Cast<USkillTestMovement>(GetCharacterMovement()); }

		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Status = CreateDefaultSubobject<USkillTestStatus>(TEXT("SkillTestStatus"));
			CharacterStatus = Status;
		}

		USkillTestStatus* Status = nullptr;
		int64 HP = 1000000;
		int64 Attack = 100;
		// The owned-skill record GetSkillInfo answers; null level: no record.
		FSkillInfo Info;
		bool bHasSkillInfo = true;
		bool bBoss = false;
		TMap<int32, USkillBase*> Skills;
		USkillBase* ActiveSkill = nullptr;
		TArray<FHitRecord> Hits;
		TArray<FActiveCall> ActiveCalls;

		// The skill object of the class for a skills-table row (its row copied into the skill tables).
		template <typename T = USkillBase>
		T* AddSkill(int32 RowID, UClass* Class = nullptr)
		{
			T* Skill = Cast<T>(NewObject<USkillBase>(this, Class ? Class : T::StaticClass()));
			Skill->SetSkillData(this, RowID);
			if (const FSkillRow* Row = Skill->GetSkillRow())
			{
				SkillTables_.Add(Row->SkillID, *Row);
			}
			Skills.Add(Skill->SkillID, Skill);
			return Skill;
		}

		void UpdateStat() override { Status->Setup(this, HP, Attack); }
		void UpdateSKillData() override { IsLoad_SkillMontage = true; }
		bool IsLoadAsyncLoad() const override { return true; }
		void OnAssetLoadComplete() override
		{
			Super::OnAssetLoadComplete();
			if (USkeletalMeshComponent* MeshComp = GetMesh(); MeshComp && !MeshComp->GetAnimInstance<UAnimInstance>())
			{
				UAnimInstance* Anim = NewObject<UAnimInstance>(MeshComp);
				MeshComp->SetAnimInstanceObject(Anim);
				Anim->InitializeAnimation(MeshComp, MeshComp);
			}
		}
		void SetActiveSkill(int32 SkillID) override
		{
			USkillBase** Found = Skills.Find(SkillID);
			ActiveSkill = Found ? *Found : nullptr;
			SkillID_ = SkillID;
			if (ActiveSkill)
			{
				ActiveSkill->StartSkill(Info.Level, 1);
			}
		}
		void ApplySkillActive(int32 ActionID, bool bHitEvent, bool bPlayFx, float Interval, FVector Offset, FVector Move) override
		{
			ActiveCalls.Add({ActionID, bHitEvent, bPlayFx, Interval, Offset, Move});
			if (ActiveSkill)
			{
				ActiveSkill->ApplySkillEvent(this, ActionID, bHitEvent, bPlayFx, Interval, Offset, Move);
			}
		}
		const FSkillInfo* GetSkillInfo(int32) const override { return bHasSkillInfo ? &Info : nullptr; }
		void OnPrev_InstanceAttack(FHitParam& Hit, AQVCharacter* Victim) override
		{
			const UWorld* World = GetWorld();
			Hits.Add({World ? float(World->GetTimeSeconds()) : 0.0f, Victim ? Victim->GetName() : FString(), Hit.HitUID, Hit.SkillData.SkillID,
				Hit.SkillData.SkillActionID, Hit.SkillData.SkillLevel, Hit.HitData.DamageWeight, Hit.SkillData.bUpdateLock});
		}
	};

	class FCharacterRecords : public IQVRecordServices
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

	// A story stage: the enemy of team 1 is team 99.
	class FStoryStage : public IQVBattleStageServices
	{
	public:
		const FStageRow* GetStageRow() const override { return &Row; }
		FStageRow Row;
	};

	inline std::string SkillRow(int32 ID, const char* Target, std::initializer_list<std::pair<int32, const char*>> Scripts)
	{
		std::string Row = "{\"nID\": " + std::to_string(ID) + ", \"nSkillID\": " + std::to_string(ID) +
			", \"nAwakenLv\": 1, \"szDataName\": \"SK_Test\", \"nProbability\": 100, \"fRange\": 600.0, \"fCoolTime\": 2.0, "
			"\"nMaxLevel\": 10, \"szSkillType\": \"Active\", \"szSkillTarget\": \"" + Target + "\", \"szSkillActionType\": \"ATTACK\", "
			"\"szDamageType\": \"Physical\"";
		for (const auto& [Action, Script] : Scripts)
		{
			char Column[16];
			std::snprintf(Column, sizeof(Column), "szScript%02d", Action);
			Row += std::string(", \"") + Column + "\": \"" + Script + "\"";
		}
		return Row + "}";
	}

	class FSkillWorld : public ::testing::Test
	{
	public:
		static constexpr float Delta = FEngineTestHarness::DefaultDelta;

		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]}]})"));
			Write("Tavik/Table/jsons/Skills.json", "{\"Class\": \"SkillsTable\", \"Rows\": [" +
				SkillRow(11, "TARGET", {{1, "Att$100"}}) + "," +
				SkillRow(30, "TARGET", {{1, "Att$100@t&3@i&1"}, {2, "Att$100@t&2"}, {3, "Att$100@t&0"}}) + "," +
				SkillRow(31, "TARGET", {{1, "OverrideAction$2"}, {2, "Att$50"}, {3, "OverrideAction$3"}, {4, "OverrideAction$0#Att$100"},
					{5, "OverrideAction$2@t&3@i&1"}, {6, "OverrideAction$2#MaxTarget$0"}, {7, "OverrideAction$2#MaxTarget$2"}}) + "," +
				SkillRow(32, "SELF", {{1, "OverrideAction$2"}, {2, "Att$10"}}) + "," +
				SkillRow(33, "TEAM", {{1, "Buff$ATT_Up@t&5@p&100#Buff$ATT_SPD@t&5@v&3@p&0"}}) + "," +
				SkillRow(34, "TARGET", {{1, "Att$SLvMul&10"}}) + "]}");
			WriteContent();
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
			ScopedStage = std::make_unique<TScopedQVServices<IQVBattleStageServices>>(Stage);
			Tables = NewObject<UTableManager>();
			Tables->Initialize(Collection);
			ASSERT_EQ(UTableManager::_Instance.Get(), Tables);
			Teams = NewObject<UTeamManager>();
			FMath::SRandInit(7);
			FMath::RandInit(7);
			FHitParam::Cach_HitUID = 0;
			AQVCharacter::SetClassStaticData(ASkillTestCharacter::StaticClass(), FCharacterStaticData());
			Harness.RunFrames(1);
		}
		// Further content of a test, written before the engine starts.
		virtual void WriteContent() {}

		void TearDown() override
		{
			for (const TWeakObjectPtr<ASkillTestCharacter>& Each : Spawned)
			{
				if (ASkillTestCharacter* Alive = Each.Get())
				{
					Alive->Destroy();
				}
			}
			for (const TWeakObjectPtr<AQVCharacter>& Each : Bosses)
			{
				if (AQVCharacter* Alive = Each.Get())
				{
					Alive->Destroy();
				}
			}
			AQVCharacter::ClearClassStaticData(ASkillTestCharacter::StaticClass());
			ScopedStage.reset();
			if (Teams)
			{
				Teams->MarkAsGarbage();
			}
			if (Tables)
			{
				Tables->Deinitialize();
				Tables->MarkAsGarbage();
			}
		}

		void Write(const std::string& RelativePath, const std::string& Text) { Harness.WriteFile("Content/" + RelativePath, Text); }

		// A character handed out and set up for the team, its assets loaded.
		ASkillTestCharacter* Spawn(int32 Team, const FVector& Location)
		{
			ASkillTestCharacter* Character = World->SpawnActor<ASkillTestCharacter>(ASkillTestCharacter::StaticClass(), Location, FRotator::ZeroRotator);
			if (!Character)
			{
				return nullptr;
			}
			Spawned.Add(Character);
			Character->PoolBeginPlay();
			Character->InitCharacter(Team, Team == 99 ? ECharacterCategory::Monster : ECharacterCategory::Player, Team == 99 ? 2 : 1, 1.0f);
			Character->Info.ID = 0;
			Character->Info.Level = 1;
			return Character;
		}

		// A boss character of the game's own class (the world boss by default: a boss character that
		// does not count as a raid or gold boss) on the enemy team, set up as a monster.
		AQVCharacter* SpawnBoss(const FVector& Location, UClass* Class = AQVRaidWorldBossCharacter::StaticClass())
		{
			AQVCharacter* Boss = Cast<AQVCharacter>(World->SpawnActor<AQVCharacter>(Class, Location, FRotator::ZeroRotator));
			if (Boss)
			{
				Bosses.Add(Boss);
				Boss->PoolBeginPlay();
				Boss->InitCharacter(99, ECharacterCategory::Monster, 2, 1.0f);
			}
			return Boss;
		}

		// Runs until the characters' loads are done.
		void RunLoads() { Harness.RunFrames(10); }
		void RunFor(float Seconds) { Harness.RunFrames(int32(Seconds / Delta + 0.5f)); }
		float Now() const { return float(World->GetTimeSeconds()); }

		FEngineTestHarness Harness;
		FCharacterRecords Records;
		FScopedRecordServices ScopedRecords{Records};
		FStoryStage Stage;
		// Installed once the engine is up (the game's own stage services install themselves at start).
		std::unique_ptr<TScopedQVServices<IQVBattleStageServices>> ScopedStage;
		std::mt19937 Generator{UQVMathUtil::RandomSeed};
		UQVMathUtil::FScopedGenerator ScopedGenerator{Generator};
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		UWorld* World = nullptr;
		UTableManager* Tables = nullptr;
		UTeamManager* Teams = nullptr;
		TArray<TWeakObjectPtr<ASkillTestCharacter>> Spawned;
		TArray<TWeakObjectPtr<AQVCharacter>> Bosses;
	};
}
