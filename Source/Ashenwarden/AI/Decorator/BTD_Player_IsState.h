// UBTD_Player_IsState: passes while the hero of the controlled character's team is in State.
#pragma once

#include "Ashenwarden/Core/BattleEnums.h"
#include "Engine/AIModule/BehaviorTree.h"

class UBTD_Player_IsState : public UBTDecorator
{
	AW_CLASS(UBTD_Player_IsState, UBTDecorator)

public:
	UBTD_Player_IsState();

	ECharState State = ECharState::CS_Stand;
	AW_REFLECT_DERIVED(UBTDecorator, State)

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
