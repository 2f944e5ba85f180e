// APetAIController: the AI controller of pets. It runs the tree its pet's class names on its
// blackboard like every battle AI controller; the blackboard starts with the pet's owner (the hero of
// the pet's team), no target item, a search range of 400 and an invalid target location.
#pragma once

#include "Ashenwarden/Character/QVAIController.h"

class APetAIController : public AQVAIController
{
	AW_CLASS(APetAIController, AQVAIController)

public:
	static const FName PetOwner;
	static const FName TargetItem;
	static const FName ItemInstanceID;
	static const FName SearchRange;
	static const FName TargetLoc;

	// The search range the blackboard starts with.
	static constexpr float DefaultSearchRange = 400.0f;

	void Update_BlackBoardValue() override;
	// The hero of the possessed pet's team (the pet's own owner without a team manager), or null.
	AActor* FindPetOwner() const;

protected:
	void OnPossess(APawn* InPawn) override;
};
