#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Skill/GimmickBase.h"
#include "Ashenwarden/Skill/ProjectileBase.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Framework/World.h"

USkillBase::USkillBase()
{
	DefaultHitFx.HitFxScale = FVector(1.0, 1.0, 1.0);
	DefaultHitFx.bUseDetailPostion = true;
}

float USkillBase::WorldTime() const
{
	const UWorld* World = GetWorld();
	return World ? float(World->GetTimeSeconds()) : 0.0f;
}

void USkillBase::PlaySkillParticle_Implementation(int32, float, FVector) {}
void USkillBase::ApplyHitEvent_Implementation(int32, float, FVector, FVector) {}
void USkillBase::Tick(float) {}
bool USkillBase::IsTickable() const { return bTickable && !IsTemplate(); }
void USkillBase::SetSkillData(AQVCharacter* Owner, int32 RowID)
{
	SkillTableID = RowID;
	SkillOwner_ = Owner;
}
void USkillBase::StartSkill(int32 currentSkillLv, int32 awakenLv)
{
	SkillLevel = currentSkillLv;
	SkillAwakenLevel = awakenLv;
	StopSkill();
	bActiveState = true;
}
void USkillBase::StopSkill() { bActiveState = false; }
void USkillBase::SetParentSkillData(const FHitSkill& Parent) { ParentSkillData_ = MakeShared<FHitSkill>(Parent); }
FHitCollision USkillBase::GetHitCollision(int32 ActionID) const
{
	const FHitCollision* Found = HitRange_Map.Find(ActionID);
	return Found ? *Found : DefaultHitRange;
}
void USkillBase::ApplySkillEvent(AQVCharacter*, int32, bool, bool, float, FVector, FVector) {}
UFXSystemComponent* USkillBase::SpawnParticleSystem(USkeletalMeshComponent*, const FSkillParticle&, float, FVector) { return nullptr; }
void USkillBase::PlayCameraShake(UClass*) {}
void USkillBase::EffectDelayActivate(TWeakObjectPtr<UFXSystemComponent>) {}
void USkillBase::OnOverrideAction(int32, int32, int32, int32, AQVCharacter*, float, FVector, FVector) {}
void USkillBase::OnInterval_OverrideAction(float, int32, int32, int32, int32, TWeakObjectPtr<AQVCharacter>, float, FVector, FVector) {}
void USkillBase::OnRepeatHitEvent(float, FGuid, FProveCharacter, FHitParam, FHitCollision, FImpulseData, float) {}
void USkillBase::SetCoolTime(int32, float) {}
bool USkillBase::IsStillOnCoolDown(int32) const { return false; }
void USkillBase::DestroySkillObject() { ConditionalBeginDestroy(); }
void USkillBase::DestroySkillObject_NextTick() {}
void USkillBase::BeginDestroy() { Super::BeginDestroy(); }
void USkillBase::OnHitEvent(int32, int32, int32, AQVCharacter*, float, FVector, FVector) {}
void USkillBase::PlaySpecialEffect(int32) {}
void USkillBase::EndSpecialEffect(int32) {}
