#include "Ashenwarden/Character/Notifies/QVEffectNotifies.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Skill/RangeGuidActor.h"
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

void UANS_RangeGuidDraw::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
	ShowGuide(MeshComp, TotalDuration);
}

ARangeGuidActor* UANS_RangeGuidDraw::ShowGuide(USkeletalMeshComponent* MeshComp, float TotalDuration)
{
	if (!MeshComp)
	{
		return nullptr;
	}
	UClass* Wanted = RangeActorTemplete.Get();
	UClass* Class = Wanted && Wanted->IsChildOf(ARangeGuidActor::StaticClass()) ? Wanted : ARangeGuidActor::StaticClass();
	AQVSpawnObject* SpawnObject = AQVSpawnObject::Find(MeshComp);
	if (USharedObjectPool* Pool = SpawnObject ? SpawnObject->GetSharedObjectPool() : nullptr)
	{
		// A guide class joins the shared actor pool at its first window (once per class).
		Pool->AddNewClass(Class, GuidePoolSize);
	}
	ARangeGuidActor* Guide = SpawnObject ? Cast<ARangeGuidActor>(SpawnObject->SpawnActor(Class, MeshComp->GetComponentTransform())) : nullptr;
	if (!Guide)
	{
		return nullptr;
	}
	Guide->InitData(HitRange, MeshComp, SocketName);
	Guide->SetLifeSpanPool(TotalDuration);
	return Guide;
}
