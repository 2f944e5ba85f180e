/*
 * Sends the base effect's flight to a picker in the world: InitData stores the picker before
 * calling the base, whose call to MakePath needs it to choose the socket, and UpdateMove reads the
 * goal anew on each tick.
 */
#include "Ashenwarden/Skill/DropAcquireEffect_V2.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Character/SkeletalMeshComponent.h"

const FName ADropAcquireEffect_V2::DropTargetSocket(TEXT("Socket_DropTarget"));

bool ADropAcquireEffect_V2::InitData(int32 InItemID, int32 Count, const FDropItemDTRow* Row, AActor* Target)
{
	TargetActor_ = Target;
	TargetSocket_ = NAME_None;
	TargetSkeletal_ = nullptr;
	return Super::InitData(InItemID, Count, Row, Target);
}

bool ADropAcquireEffect_V2::MakePath()
{
	AActor* Target = TargetActor_.Get();
	if (!Target)
	{
		return false;
	}
	StartLocation_ = GetActorLocation();
	if (AQVCharacter* Character = Cast<AQVCharacter>(Target))
	{
		USkeletalMeshComponent* CharacterMesh = Character->GetMesh();
		TargetSkeletal_ = CharacterMesh;
		TargetSocket_ = CharacterMesh && CharacterMesh->DoesSocketExist(DropTargetSocket) ? DropTargetSocket : NAME_None;
	}
	return true;
}

void ADropAcquireEffect_V2::UpdateMove(float DeltaTime)
{
	Duration_ += DeltaTime;
	AActor* Target = TargetActor_.Get();
	if (Duration_ > TotalDuration_ || !Target)
	{
		FinishFlight();
		return;
	}
	USkeletalMeshComponent* Skeletal = TargetSkeletal_.Get();
	EndLoction_ = Skeletal && !TargetSocket_.IsNone() ? Skeletal->GetSocketLocation(TargetSocket_) : Target->GetActorLocation();
	// The start stays fixed while the end is fresh: 0.5 s into a 1 s flight, Alpha is 0.5 and the
	// actor sits midway between the drop's place and the goal's present one.
	const double Alpha = TotalDuration_ > 0.0f ? double(Duration_ / TotalDuration_) : 1.0;
	SetActorLocation(StartLocation_ + (EndLoction_ - StartLocation_) * Alpha, false);
}
