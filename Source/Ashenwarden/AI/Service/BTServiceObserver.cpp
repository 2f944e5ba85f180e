/*
 * Ends a service's key watch and answers key changes by rescheduling the service on the behaviour
 * tree found through the blackboard's owner.
 */
#include "Ashenwarden/AI/Service/BTServiceObserver.h"

#include "Engine/Framework/Actor.h"

void AwServiceObserver::Unwatch(UBTService& Service, UBehaviorTreeComponent& OwnerComp)
{
	if (UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent())
	{
		Blackboard->UnregisterObserversFrom(&Service);
	}
}

EBlackboardNotificationResult AwServiceObserver::OnKeyChange(UBTService& Service, const UBlackboardComponent& Blackboard,
	FBlackboard::FKey ChangedKeyID, FName Key, bool bReset)
{
	AActor* Owner = Blackboard.GetOwner();
	UBehaviorTreeComponent* Tree = Owner ? Owner->FindComponentByClass<UBehaviorTreeComponent>() : nullptr;
	if (!Tree)
	{
		return EBlackboardNotificationResult::RemoveObserver;
	}
	// A different key, a cleared bReset or a component with no current tree leaves the countdown
	// alone, but the observer stays registered for later changes.
	if (bReset && ChangedKeyID == Blackboard.GetKeyID(Key) && Tree->GetCurrentTree())
	{
		Service.ScheduleNextTick(*Tree, nullptr);
	}
	return EBlackboardNotificationResult::ContinueObserving;
}
