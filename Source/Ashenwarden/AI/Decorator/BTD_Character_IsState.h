// UBTD_Character_IsState: passes while the controlled character's state is State.
#pragma once

#include "Ashenwarden/Core/BattleEnums.h"
#include "Engine/AIModule/BehaviorTree.h"

class UBTD_Character_IsState : public UBTDecorator
{
	AW_CLASS(UBTD_Character_IsState, UBTDecorator)

public:
	UBTD_Character_IsState();

	// The state to match, CS_Stand if the asset sets none.
	ECharState State = ECharState::CS_Stand;
	AW_REFLECT_DERIVED(UBTDecorator, State)

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	// Names the state and shows != instead of == when the node is inversed.
	FString GetStaticDescription() const override;
};
