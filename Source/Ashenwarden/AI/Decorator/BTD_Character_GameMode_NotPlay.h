// UBTD_Character_GameMode_NotPlay: passes unless the battle game mode is in its Playing state (also without a battle game mode).
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTD_Character_GameMode_NotPlay : public UBTDecorator
{
	AW_CLASS(UBTD_Character_GameMode_NotPlay, UBTDecorator)

public:
	UBTD_Character_GameMode_NotPlay();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
