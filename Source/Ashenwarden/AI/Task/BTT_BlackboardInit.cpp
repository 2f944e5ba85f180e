/*
 * Clears the value of the key chosen in the blackboard task base class and finishes at once.
 */
#include "Ashenwarden/AI/Task/BTT_BlackboardInit.h"

UBTT_BlackboardInit::UBTT_BlackboardInit()
{
	NodeName = TEXT("BlackboardInit");
}

EBTNodeResult::Type UBTT_BlackboardInit::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	if (!Blackboard)
	{
		return EBTNodeResult::Failed;
	}
	// Success means only that a blackboard was there; whether the key held a value beforehand is
	// not checked.
	Blackboard->ClearValue(BlackboardKey.SelectedKeyName);
	return EBTNodeResult::Succeeded;
}

FString UBTT_BlackboardInit::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
