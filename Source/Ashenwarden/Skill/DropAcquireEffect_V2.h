// ADropAcquireEffect_V2: the acquire effect that flies in the world, in a straight line from the drop
// to the picker's "Socket_DropTarget" (to the picker's own place when its mesh has no such socket),
// following a picker that moves. A picker that is destroyed mid-flight ends the flight on the next
// tick; one that merely went back to its pool is still followed.
#pragma once

#include "Ashenwarden/Skill/DropAcquireEffect.h"

class USkeletalMeshComponent;

class ADropAcquireEffect_V2 : public ADropAcquireEffect
{
	AW_CLASS(ADropAcquireEffect_V2, ADropAcquireEffect)

public:
	static const FName DropTargetSocket;

	bool InitData(int32 InItemID, int32 Count, const FDropItemDTRow* Row, AActor* Target) override;
	bool MakePath() override;
	void UpdateMove(float DeltaTime) override;

	TWeakObjectPtr<AActor> TargetActor_;
	// The socket's name on TargetSkeletal_ (none: the target's own place).
	FName TargetSocket_;
	TWeakObjectPtr<USkeletalMeshComponent> TargetSkeletal_;
};
