/*
 * Fills a pet's blackboard with its starting values and looks up the hero a pet belongs to. The
 * key names are defined once here and must match the entries of the blackboard asset, since values
 * are written by name.
 */
#include "Ashenwarden/AI/PetAIController.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVPetCharacter.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Engine/Framework/AISystem.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/World.h"

const FName APetAIController::PetOwner(TEXT("PetOwner"));
const FName APetAIController::TargetItem(TEXT("TargetItem"));
const FName APetAIController::ItemInstanceID(TEXT("ItemInstanceID"));
const FName APetAIController::SearchRange(TEXT("SearchRange"));
const FName APetAIController::TargetLoc(TEXT("TargetLoc"));

AActor* APetAIController::FindPetOwner() const
{
	const AQVCharacter* Pet = GetPawn<AQVCharacter>();
	if (!Pet)
	{
		return nullptr;
	}
	// The team's hero comes first. Without a team manager, or when it has no hero for the team,
	// the owner stored on the pet itself is used, which only an AQVPetCharacter carries.
	if (const UTeamManager* Teams = UTeamManager::Get())
	{
		if (AQVCharacter* Hero = Teams->GetPlayerCharacter(Pet->GetTeamID()))
		{
			return Hero;
		}
	}
	const AQVPetCharacter* OwnPet = Cast<AQVPetCharacter>(Pet);
	return OwnPet ? OwnPet->OwnerCharacter_.Get() : nullptr;
}

void APetAIController::Update_BlackBoardValue()
{
	UBlackboardComponent* Blackboard = GetBlackboardComponent();
	if (!Blackboard)
	{
		return;
	}
	// The owning actor of the world's first player controller (not its pawn).
	const UWorld* World = GetWorld();
	const APlayerController* First = World ? World->GetFirstPlayerController() : nullptr;
	Blackboard->SetValueAsObject(PetOwner, First ? First->GetOwner() : nullptr);
	Blackboard->SetValueAsObject(TargetItem, nullptr);
	Blackboard->SetValueAsFloat(SearchRange, DefaultSearchRange);
	// The invalid location stands for "no target": a search that tests a vector key against it
	// sees the key as free to fill.
	Blackboard->SetValueAsVector(TargetLoc, FAISystem::InvalidLocation);
}

void APetAIController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
}
