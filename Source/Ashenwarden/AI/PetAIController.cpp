#include "Ashenwarden/AI/PetAIController.h"

const FName APetAIController::PetOwner(TEXT("PetOwner"));
const FName APetAIController::TargetItem(TEXT("TargetItem"));
const FName APetAIController::ItemInstanceID(TEXT("ItemInstanceID"));
const FName APetAIController::SearchRange(TEXT("SearchRange"));
const FName APetAIController::TargetLoc(TEXT("TargetLoc"));

void APetAIController::Update_BlackBoardValue() {}

void APetAIController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
}
