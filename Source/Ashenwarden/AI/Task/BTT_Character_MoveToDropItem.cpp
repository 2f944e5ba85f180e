/*
 * Fetches the drop item held in MoveTarget over repeated runs: while the item is out of reach each
 * run requests a move, and once it is near a run clears the key and picks the item up. Each run
 * finishes at once.
 */
#include "Ashenwarden/AI/Task/BTT_Character_MoveToDropItem.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Engine/AIModule/BTBlackboardBase.h"

namespace
{
	// The item's own pick-up (the acquire effect toward the picker, the log), where the drop class
	// offers one.
	constexpr auto PickUpItem = [](auto* Item, AActor* Picker)
	{
		// Item has a deduced type, so this test is made per type at compile time: a class without
		// PickUp drops the call instead of failing to compile.
		if constexpr (requires { Item->PickUp(Picker); })
		{
			Item->PickUp(Picker);
		}
	};
}

UBTT_Character_MoveToDropItem::UBTT_Character_MoveToDropItem()
{
	NodeName = TEXT("MoveTo DropItem");
}

void UBTT_Character_MoveToDropItem::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
	AwBlackboardKeys::ResolveKey(MoveTarget, Asset);
}

EBTNodeResult::Type UBTT_Character_MoveToDropItem::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	AQVAIController* AI = Cast<AQVAIController>(OwnerComp.GetAIOwner());
	if (!Blackboard || !Character || !AI || !Character->IsMovable())
	{
		return EBTNodeResult::Failed;
	}
	ADropItem* Item = Cast<ADropItem>(Blackboard->GetValueAsObject(MoveTarget.SelectedKeyName));
	if (!Item)
	{
		// An empty key, or an object that is not a drop item, counts as nothing left to fetch and
		// not as a failure.
		return EBTNodeResult::Succeeded;
	}
	// The comparison is strict and ignores height: at 39 units the item is picked up, at exactly
	// 40 the character still walks.
	if (AwBTNodes::HorizontalDistance(*Item, *Character) < double(PickUpDistance))
	{
		Blackboard->ClearValue(MoveTarget.SelectedKeyName);
		Character->SetState(ECharState::CS_Pickup, 0);
		PickUpItem(Item, Character);
		return EBTNodeResult::Succeeded;
	}
	if (AI->MoveToTarget(Item->GetActorLocation()) != EPathFollowingRequestResult::Failed)
	{
		Character->SetState(ECharState::CS_Move, 0);
	}
	return EBTNodeResult::Succeeded;
}

FString UBTT_Character_MoveToDropItem::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
