// The fighters of the skill developer commands (qv.Dev.SkillObject, qv.Dev.Shoot, qv.Dev.Gimmick): a
// battle character with a fixed status whose skill objects are held by skill id, the active one
// reached from its montage's notifies, and the pool they come from.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Character/SkeletalMeshComponent.h"

namespace AwSkillDemo
{
	class USkillDemoStatus : public UCharacterStatusComponent
	{
		AW_CLASS(USkillDemoStatus, UCharacterStatusComponent)

	public:
		// The minimum and maximum damage factors are both 1.0, which leaves no spread between
		// them. The current HP is reset last, once the new maximum is in place.
		void Setup(IQVCharacterHost* Host, int64 HP, int64 Attack, float AttackRange)
		{
			OwnerCharacter_ = Host;
			MaxHP_ = FBigInteger(HP);
			AttackRange_ = AttackRange;
			SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, 1.0);
			SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, 1.0);
			SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, 1.0);
			SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt::FromInt64(Attack));
			ResetCurrentHP();
		}
	};

	class ASkillDemoCharacter : public AQVCharacter
	{
		AW_CLASS(ASkillDemoCharacter, AQVCharacter)

	public:
		ASkillDemoCharacter() { PrimaryActorTick.bCanEverTick = true; }

		void PostInitProperties() override
		{
			Super::PostInitProperties();
			// One object under two pointers: Status keeps the demo type that UpdateStat needs, and
			// CharacterStatus is the one the base class knows.
			Status = CreateDefaultSubobject<USkillDemoStatus>(TEXT("SkillDemoStatus"));
			CharacterStatus = Status;
		}

		USkillDemoStatus* Status = nullptr;
		// Read when the character is set up (InitCharacter).
		int64 HP = 1000;
		int64 Attack = 120;
		float AttackRange = 180.0f;
		FSkillInfo Info;
		// Keyed by skill id and filled by the command that sets up the fighter; ActiveSkill points
		// at one of these entries or is null.
		TMap<int32, USkillBase*> Skills;
		USkillBase* ActiveSkill = nullptr;
		TFunction<void(FHitParam&, AQVCharacter*)> OnHit;

		// Copies the fields into the status, so a later change to HP or Attack has no effect until
		// this runs again.
		void UpdateStat() override { Status->Setup(this, HP, Attack, AttackRange); }
		// Marks the skill montages as loaded without loading any; the commands load the montage
		// they play themselves.
		void UpdateSKillData() override { IsLoad_SkillMontage = true; }
		bool IsLoadAsyncLoad() const override { return true; }
		// Gives the mesh a plain anim instance if it has none, since the commands play their
		// montage on it. One that is already there is kept, so running this again does not replace
		// it.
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
		// An id that is not in Skills clears the active skill rather than keeping the old one. The
		// levels are read from Info at this moment, so set them first.
		void SetActiveSkill(int32 SkillID) override
		{
			USkillBase** Found = Skills.Find(SkillID);
			ActiveSkill = Found ? *Found : nullptr;
			if (ActiveSkill)
			{
				ActiveSkill->StartSkill(Info.Level, Info.AwakenLevel);
			}
		}
		// Passes the montage's event on to the active skill; without one the event is dropped.
		void ApplySkillActive(int32 ActionID, bool bHitEvent, bool bPlayFx, float Interval, FVector Offset, FVector Move) override
		{
			if (ActiveSkill)
			{
				ActiveSkill->ApplySkillEvent(this, ActionID, bHitEvent, bPlayFx, Interval, Offset, Move);
			}
		}
		// The id is ignored: one Info answers for every skill.
		const FSkillInfo* GetSkillInfo(int32) const override { return &Info; }
		void OnPrev_InstanceAttack(FHitParam& Hit, AQVCharacter* Victim) override
		{
			if (OnHit)
			{
				OnHit(Hit, Victim);
			}
		}
	};

	class ASkillDemoSpawner : public AActor
	{
		AW_CLASS(ASkillDemoSpawner, AActor)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Pool = CreateDefaultSubobject<UCharacterPool>(FName(TEXT("CharacterPooler")));
			Pool->TemplateClass = ASkillDemoCharacter::StaticClass();
			// The commands take two characters each, a hero and a monster.
			Pool->PoolSize = 5;
		}
		UCharacterPool* Pool = nullptr;
	};

	// The spawner is dereferenced, so it must not be null, and callers check it first. The result
	// can be null and has to be checked too.
	inline ASkillDemoCharacter* Take(ASkillDemoSpawner* Spawner, const FVector& Location)
	{
		return Cast<ASkillDemoCharacter>(UCharacterPool::TakeAt(Spawner, Spawner->Pool, ASkillDemoCharacter::StaticClass(), Location));
	}
}
