#include "Ashenwarden/Character/Notifies/QVHitNotifies.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Character/SkeletalMeshComponent.h"

AQVCharacter* UAN_HitBase::FindCharacter(USkeletalMeshComponent* MeshComp)
{
	AQVCharacter* Character = MeshComp ? Cast<AQVCharacter>(MeshComp->GetOwner()) : nullptr;
	if (!Character || !IsValid(Character) || !Character->IsSpawned() || Character->IsDead())
	{
		return nullptr;
	}
	return Character;
}

FHitParam UAN_HitBase::MakeHit() const
{
	FHitParam Hit;
	Hit.HitData = HitData;
	Hit.SkillData.SkillID = SkillID;
	Hit.HitUID = FHitParam::CreateUID();
	return Hit;
}

void UAN_HitTarget::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*, const FAnimNotifyEventReference&)
{
	if (AQVCharacter* Character = FindCharacter(MeshComp))
	{
		FHitParam Hit = MakeHit();
		Character->AN_HitTarget(Hit, Impulse);
	}
}

void UAN_HitRange::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*, const FAnimNotifyEventReference&)
{
	if (AQVCharacter* Character = FindCharacter(MeshComp))
	{
		FHitParam Hit = MakeHit();
		FImpulseData Push = Impulse;
		Character->AN_HitRange(Hit, HitRange, Push, nullptr);
	}
}
