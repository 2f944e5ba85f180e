// The key watch the patrol and random services share: while the service is relevant it observes
// its key on the tree's blackboard, and a change of that key (with the service's reset flag set)
// restarts the service's interval countdown on the tree that runs it.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

namespace AwServiceObserver
{
	template <typename TService>
	void Watch(TService& Service, UBehaviorTreeComponent& OwnerComp, FName Key,
		EBlackboardNotificationResult (TService::*Callback)(const UBlackboardComponent&, FBlackboard::FKey))
	{
		UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
		if (!Blackboard)
		{
			return;
		}
		const FBlackboard::FKey KeyID = Blackboard->GetKeyID(Key);
		if (KeyID != FBlackboard::InvalidKey)
		{
			Blackboard->RegisterObserver(KeyID, &Service, FOnBlackboardChangeNotification::CreateUObject(&Service, Callback));
		}
	}

	// Removes every observer the service registered on the tree's blackboard.
	void Unwatch(UBTService& Service, UBehaviorTreeComponent& OwnerComp);

	// The observer callback: restarts the countdown when Key changed and bReset is set; asks to be
	// removed once the blackboard has no tree beside it.
	EBlackboardNotificationResult OnKeyChange(UBTService& Service, const UBlackboardComponent& Blackboard, FBlackboard::FKey ChangedKeyID,
		FName Key, bool bReset);
}
