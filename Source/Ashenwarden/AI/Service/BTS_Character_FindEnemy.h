// UBTS_Character_FindEnemy: every second asks the team manager which enemy the character should
// fight and writes it to the character and to ResultActor. When none is offered, a character that
// follows enemies without a limit (bosses) keeps its living enemy; any other drops it.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

class UBTS_Character_FindEnemy : public UBTService
{
	AW_CLASS(UBTS_Character_FindEnemy, UBTService)

public:
	UBTS_Character_FindEnemy();

	FBlackboardKeySelector ResultActor;
	AW_REFLECT_DERIVED(UBTService, ResultActor)

	void InitializeFromAsset(UBehaviorTree& Asset) override;
	bool AcceptsKeyType(const FString& FieldName, EBlackboardKeyType KeyType) const override;
	void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
	FString GetStaticDescription() const override;
};
