#include "Ashenwarden/Character/Notifies/QVEffectNotifies.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/World.h"

void UAN_PlaySound3D::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*, const FAnimNotifyEventReference&)
{
	UWorld* World = MeshComp ? MeshComp->GetWorld() : nullptr;
	AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
	if (!World || !Owner)
	{
		return;
	}
	const FVector At = Owner->GetRootComponent() ? Owner->GetActorLocation() : FVector::ZeroVector;
	UQVGameUtil::PlayBattleSound(World, Sound_, At, VolumeMultiplier_, 1.0f, true);
}

void UAN_CameraShake::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*, const FAnimNotifyEventReference&)
{
	UWorld* World = MeshComp ? MeshComp->GetWorld() : nullptr;
	if (!World)
	{
		return;
	}
	if (IsBoss_)
	{
		const AQVCharacter* Caster = Cast<AQVCharacter>(MeshComp->GetOwner());
		if (!Caster || !Caster->IsBoss())
		{
			return;
		}
	}
	if (Interval_ <= 0.0f)
	{
		ApplyCameraShake(World);
		return;
	}
	FTimerHandle Handle;
	World->GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateUObject(this, &UAN_CameraShake::ApplyCameraShake, TWeakObjectPtr<UWorld>(World)),
		Interval_, false);
}

void UAN_CameraShake::ApplyCameraShake(TWeakObjectPtr<UWorld> World)
{
	UWorld* Alive = World.Get();
	UClass* Shake = CameraSahke_.Get();
	if (Alive && Shake)
	{
		ULegacyCameraShake::StartLegacyCameraShake(Alive, Shake, 1.0f);
	}
}
