// UBTS_StopMovement: keeps the pawn standing while its branch runs, by stopping the AI controller's
// path following on every tick (the engine's interval).
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTS_StopMovement : public UBTService
{
	AW_CLASS(UBTS_StopMovement, UBTService)

public:
	UBTS_StopMovement();

	void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
};
