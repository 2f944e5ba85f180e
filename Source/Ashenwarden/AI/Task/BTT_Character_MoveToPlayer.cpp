/*
 * Sends the character towards the hero of its own team, found through the team manager, with one
 * move request per run. Having no team manager, no hero or an immovable character fails the task
 * before a move is requested.
 */
#include "Ashenwarden/AI/Task/BTT_Character_MoveToPlayer.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVAIController.h"

UBTT_Character_MoveToPlayer::UBTT_Character_MoveToPlayer()
{
	NodeName = TEXT("MoveTo Player");
}

EBTNodeResult::Type UBTT_Character_MoveToPlayer::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	AQVAIController* AI = Cast<AQVAIController>(OwnerComp.GetAIOwner());
	if (!Character || !AI)
	{
		return EBTNodeResult::Failed;
	}
	const UTeamManager* Teams = UTeamManager::Get();
	const AQVCharacter* Hero = Teams ? Teams->GetPlayerCharacter(Character->GetTeamID()) : nullptr;
	if (!Hero || !Character->IsMovable())
	{
		return EBTNodeResult::Failed;
	}
	const FVector HeroLocation = Hero->GetActorLocation();
	// Only X and Y come from the hero; the height stays the character's own.
	const FVector Destination(HeroLocation.X, HeroLocation.Y, Character->GetActorLocation().Z);
	// A refused request leaves the character's state as it was, and the task still succeeds.
	if (AI->MoveToTarget(Destination) != EPathFollowingRequestResult::Failed)
	{
		Character->SetState(ECharState::CS_Move, 0);
	}
	return EBTNodeResult::Succeeded;
}

FString UBTT_Character_MoveToPlayer::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
