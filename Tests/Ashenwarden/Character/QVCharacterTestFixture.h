// A small arena for battle characters: an engine world at 1/64 s, a character pool on a spawner,
// record services that answer from the characters, and a test fighter whose stats, attack montage
// and hit notify are set in code (no tables needed).
#pragma once

#include <gtest/gtest.h>

#include <random>

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/ObjectPool/PoolSettings.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/Notifies/QVHitNotifies.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Framework/World.h"
#include "Engine/Framework/EngineTestHarness.h"

namespace QVCharTest
{
	// Holds combat numbers handed in by the test: ATestFighter::UpdateStat calls Setup, which
	// writes them into the component's fields and basic stats.
	class UFighterStatus : public UCharacterStatusComponent
	{
		AW_CLASS(UFighterStatus, UCharacterStatusComponent)

	public:
		void Setup(IQVCharacterHost* Host, int64 HP, int64 Attack, float Range, double AttackSpeed)
		{
			OwnerCharacter_ = Host;
			MaxHP_ = FBigInteger(HP);
			AttackRange_ = Range;
			SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, AttackSpeed);
			// Both damage factors are 1.0, which leaves no spread between the lowest and the
			// highest.
			SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, 1.0);
			SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, 1.0);
			SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt::FromInt64(Attack));
			// Comes after MaxHP_ is written, so the reset works with the new maximum. It runs
			// again on every UpdateStat.
			ResetCurrentHP();
		}
	};

	struct FFighterSetup
	{
		int64 HP = 1000;
		int64 Attack = 100;
		float Range = 200.0f;
		double AttackSpeed = 1.0;
	};

	// A fighter: ticking, stats from its setup, a 1 s attack montage with a range hit at 0.5 s.
	class ATestFighter : public AQVCharacter
	{
		AW_CLASS(ATestFighter, AQVCharacter)

	public:
		ATestFighter() { PrimaryActorTick.bCanEverTick = true; }

		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Status = CreateDefaultSubobject<UFighterStatus>(TEXT("FighterStatus"));
			// Both pointers name the same component: the base class uses CharacterStatus, while
			// Status keeps the type that UpdateStat needs to reach Setup.
			CharacterStatus = Status;
			Montage = NewObject<UAnimMontage>(this);
			Montage->SequenceLength = 1.0f;
			Notify = NewObject<UAN_HitRange>(this);
			Notify->HitRange.ShapeType = EHitCollisionShape::Sphere;
			// Independent of Setup.Range, which only feeds AttackRange_: a fighter with Range 500
			// still has a hit radius of 300 unless the test changes it through Notify.
			Notify->HitRange.Radius = 300.0f;
			Montage->AddNotify(0.5f, Notify);
		}

		FFighterSetup Setup;
		UFighterStatus* Status = nullptr;
		UAnimMontage* Montage = nullptr;
		UAN_HitRange* Notify = nullptr;
		// One "Old>New" entry per state change, oldest first. Take empties it just before
		// InitCharacter, so it also holds the changes made during initialisation.
		TArray<FString> States;
		int32 Deaths = 0;

		// Reads Setup at the moment of the call; editing Setup afterwards changes nothing until
		// the next UpdateStat.
		void UpdateStat() override { Status->Setup(this, Setup.HP, Setup.Attack, Setup.Range, Setup.AttackSpeed); }
		void UpdateSKillData() override { IsLoad_SkillMontage = true; }
		bool IsLoadAsyncLoad() const override { return true; }
		// Puts the montage built in code under Attack01 after the base class has finished its own
		// handling, so this entry is the one that stays.
		void OnAssetLoadComplete() override
		{
			Super::OnAssetLoadComplete();
			AnimMontages_.Add(ECharacterMontage::Attack01, Montage);
			if (USkeletalMeshComponent* MeshComp = GetMesh())
			{
				// A pooled fighter can come through here more than once, so an existing anim
				// instance is kept.
				if (!MeshComp->GetAnimInstance<UAnimInstance>())
				{
					UAnimInstance* Anim = NewObject<UAnimInstance>(MeshComp);
					MeshComp->SetAnimInstanceObject(Anim);
					Anim->InitializeAnimation(MeshComp, MeshComp);
				}
			}
		}
		void OnStateChanged(ECharState Old, ECharState New) override
		{
			States.Add(FString::Printf(TEXT("%s>%s"), *StaticEnum<ECharState>()->GetNameStringByValue(int64(Old)),
				*StaticEnum<ECharState>()->GetNameStringByValue(int64(New))));
		}
		void OnDeath() override { ++Deaths; }
	};

	// Record services answering from the characters.
	class FCharacterRecords : public IQVRecordServices
	{
	public:
		int32 GetCharacterCacheUID(const AQVCharacter* Character) override { return GetCharacterCacheUIDOf(Character); }
		bool ReadCharacterStatus(AQVCharacter* Character, FSimpleStatus& Out) override { return ReadCharacterSimpleStatus(Character, Out); }
		UObject* GetCharacterObject(AQVCharacter* Character) override { return GetCharacterAsObject(Character); }
	};

	// Records floating texts (and so lets the character stack them).
	class FRecordingWorld : public IQVCharacterWorld
	{
	public:
		// Inside this class the name FText means this struct, not the engine's text type.
		struct FText
		{
			FVector Place;
			FString Value;
			EDamageStatusBits Bits;
		};
		// In call order, numbers and statuses together. A status has no number, so its Value is
		// the word "status" and Bits tells which one it was. The arena does not install this
		// world; a test that wants the records must do so itself.
		TArray<FText> Texts;
		bool SpawnFloatingDamage(AActor*, const FTransform& T, const QVUnitInt& Value, const FLinearColor&, EDamageStatusBits Bits) override
		{
			Texts.Add({T.GetLocation(), Value.ToString(ENumberViewType::None), Bits});
			return true;
		}
		bool SpawnFloatingStatus(AActor*, const FTransform& T, const FLinearColor&, EDamageStatusBits Bits) override
		{
			Texts.Add({T.GetLocation(), TEXT("status"), Bits});
			return true;
		}
	};

	class AFighterSpawner : public AActor
	{
		AW_CLASS(AFighterSpawner, AActor)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Pool = CreateDefaultSubobject<UCharacterPool>(FName(TEXT("CharacterPooler")));
			Pool->TemplateClass = ATestFighter::StaticClass();
			Pool->PoolSize = 2;
		}
		UCharacterPool* Pool = nullptr;
	};

	class FCharacterArena : public ::testing::Test
	{
	public:
		// Map and test content must exist before Boot, and World is only valid after it. A failed
		// ASSERT here makes gtest skip the test body, but TearDown still runs.
		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
			BeforeBoot();
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
			// Fixed seeds for both engine random sources make runs repeatable; Generator below is
			// seeded separately.
			FMath::SRandInit(7);
			FMath::RandInit(7);
			FCharacterStaticData Data;
			// Registered before the spawner exists, so fighters its pool creates already find
			// their class data.
			AQVCharacter::SetClassStaticData(ATestFighter::StaticClass(), Data);
			FActorSpawnParameters Params;
			// Far below the origin, out of the way of fighters placed around it.
			Spawner = World->SpawnActor<AFighterSpawner>(nullptr, FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator, Params);
			ASSERT_NE(Spawner, nullptr);
			Harness.RunFrames(1);
		}
		// Content of a test's own, written before the engine starts.
		virtual void BeforeBoot() {}

		void TearDown() override
		{
			// The data is kept per class, not per fixture, and would otherwise carry over into the
			// next test.
			AQVCharacter::ClearClassStaticData(ATestFighter::StaticClass());
		}

		// Takes a fighter from the pool, places it and sets it up for a team.
		ATestFighter* Take(int32 Team, const FVector& Location, const FFighterSetup& Setup = FFighterSetup())
		{
			bool bOk = false;
			const FTransform Transform(FRotator::ZeroRotator, Location, FVector(1.0, 1.0, 1.0));
			const FPoolSpawnOptions Options(EPoolCollisionType::QueryAndPhysics, true, false, true);
			APooledCharacter* Object = UCharacterPool::BeginDeferredSpawnFromPool(Spawner, Spawner->Pool, ATestFighter::StaticClass(), Options,
				Transform, ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, false, bOk);
			if (!Object || !bOk)
			{
				return nullptr;
			}
			UCharacterPool::FinishDeferredSpawnFromPool(Object, true, Transform);
			ATestFighter* Fighter = Cast<ATestFighter>(Object);
			if (Fighter)
			{
				Fighter->SetActorLocation(Location);
				// Setup has to be in place before InitCharacter so that stats computed from then
				// on use it. States and Deaths are cleared because a reused fighter still carries
				// those of its last use.
				Fighter->Setup = Setup;
				Fighter->States.Reset();
				Fighter->Deaths = 0;
				Fighter->InitCharacter(Team, Team == 99 ? ECharacterCategory::Monster : ECharacterCategory::Player, Team == 99 ? 2 : 1, 1.0f);
			}
			return Fighter;
		}

		float Now() const { return float(World->GetTimeSeconds()); }

		FEngineTestHarness Harness;
		FCharacterRecords Records;
		// Declared after Records, and ScopedGenerator after Generator: members are destroyed in
		// reverse order, so each scope ends before the object it refers to.
		FScopedRecordServices ScopedRecords{Records};
		std::mt19937 Generator{UQVMathUtil::RandomSeed};
		UQVMathUtil::FScopedGenerator ScopedGenerator{Generator};
		UWorld* World = nullptr;
		AFighterSpawner* Spawner = nullptr;
	};
}
