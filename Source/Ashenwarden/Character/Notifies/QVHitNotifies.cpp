/*
 * Turns montage frames into hits: a Notify finds the living owner of the mesh, stamps the push
 * data and a new hit id on the notify, then hands the character a local copy of the hit. The copy
 * is taken after the stamping because it must carry the id just made.
 */
#include "Ashenwarden/Character/Notifies/QVHitNotifies.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Character/SkeletalMeshComponent.h"

AQVCharacter* UAN_HitBase::FindCharacter(USkeletalMeshComponent* MeshComp)
{
	AQVCharacter* Character = MeshComp ? Cast<AQVCharacter>(MeshComp->GetOwner()) : nullptr;
	// A character that died mid-swing, or lies back in its pool, would still deal the swing's hit.
	if (!Character || !IsValid(Character) || !Character->IsSpawned() || Character->IsDead())
	{
		return nullptr;
	}
	return Character;
}

void UAN_HitBase::PrepareFiring(const AQVCharacter& Character)
{
	ImpulseData_.UseImpulse = UseImpulse;
	if (UseImpulse)
	{
		// Without a root component there is no facing to read, so the push falls back to world X.
		ImpulseData_.ActorFoward = Character.GetRootComponent() ? Character.GetActorForwardVector() : FVector(1.0, 0.0, 0.0);
	}
	HitParam.HitUID = FHitParam::CreateUID();
}

void UAN_HitTarget::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::Notify(MeshComp, Animation, EventReference);
	if (AQVCharacter* Character = FindCharacter(MeshComp))
	{
		PrepareFiring(*Character);
		FHitParam Hit = HitParam;
		Character->AN_HitTarget(Hit, ImpulseData_);
	}
}

void UAN_HitRange::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::Notify(MeshComp, Animation, EventReference);
	AQVCharacter* Character = FindCharacter(MeshComp);
	if (!Character)
	{
		return;
	}
	FTransform Socket;
	// An unset or unknown socket leaves bSocket false; the null pointer passed below then tells
	// the character that no socket place was given.
	const bool bSocket = !SocketName.IsNone() && MeshComp->DoesSocketExist(SocketName);
	if (bSocket)
	{
		Socket = MeshComp->GetSocketTransform(SocketName);
	}
	PrepareFiring(*Character);
	FHitParam Hit = HitParam;
	Character->AN_HitRange(Hit, HitRange, ImpulseData_, bSocket ? &Socket : nullptr);
}
