/*
 * Copies the soul's team, owner and follow range from the pawn to the blackboard once the base
 * class's update has run. Without a soul pawn or a blackboard, only the base update takes effect.
 */
#include "Ashenwarden/AI/SoulAIController.h"

#include "Ashenwarden/Character/QVSoulCharacter.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Engine/AIModule/Blackboard.h"

const FName ASoulAIController::Team(TEXT("Team"));
// This spelling is the key name used for the write, so a tree's blackboard has to spell it the
// same way.
const FName ASoulAIController::OnwerActor(TEXT("OnwerActor"));
const FName ASoulAIController::FollowRange(TEXT("FollowRange"));

void ASoulAIController::Update_BlackBoardValue()
{
	Super::Update_BlackBoardValue();
	AQVSoulCharacter* Soul = GetPawn<AQVSoulCharacter>();
	UBlackboardComponent* Blackboard = GetBlackboardComponent();
	if (!Soul || !Blackboard)
	{
		return;
	}
	Blackboard->SetValueAsInt(Team, Soul->GetTeamID());
	Blackboard->SetValueAsObject(OnwerActor, Soul->GetOwnerCharacter());
	const FSoulInfoRow* Row = Soul->GetSoulRow();
	Blackboard->SetValueAsFloat(FollowRange, Row ? float(Row->FollowRange) : 0.0f);
}
