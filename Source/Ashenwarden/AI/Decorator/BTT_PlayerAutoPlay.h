// UBTT_PlayerAutoPlay: passes while the hero's auto-play controller plays on its own (auto-play on, joystick free).
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTT_PlayerAutoPlay : public UBTDecorator
{
	AW_CLASS(UBTT_PlayerAutoPlay, UBTDecorator)

public:
	UBTT_PlayerAutoPlay();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
