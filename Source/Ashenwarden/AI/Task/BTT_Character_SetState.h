// UBTT_Character_SetState: switches the character's state machine to State.
#pragma once

#include "Ashenwarden/Core/BattleEnums.h"
#include "Engine/AIModule/BehaviorTree.h"

// Applies the state once per execution and finishes; the task itself does not put the previous
// state back when the tree moves on.
class UBTT_Character_SetState : public UBTTaskNode
{
	AW_CLASS(UBTT_Character_SetState, UBTTaskNode)

public:
	UBTT_Character_SetState();

	// A node whose asset gives no state uses this default.
	ECharState State = ECharState::CS_Stand;
	AW_REFLECT_DERIVED(UBTNode, State)

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	FString GetStaticDescription() const override;
};
