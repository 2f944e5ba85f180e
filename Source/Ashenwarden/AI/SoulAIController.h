// ASoulAIController: the AI controller of souls. It runs the tree its soul's class names, like every
// battle AI controller; before the tree starts the blackboard learns the soul's team ("Team"), the
// hero it follows ("OnwerActor") and how far it may stray from it ("FollowRange", the soul row's
// follow range; 0 without a row).
#pragma once

#include "Ashenwarden/Character/QVAIController.h"

class ASoulAIController : public AQVAIController
{
	AW_CLASS(ASoulAIController, AQVAIController)

public:
	// The tree and blackboard come from the controller's class asset, as the monsters' do.
	AW_REFLECT(BTAsset, BBAsset)

	static const FName Team;
	static const FName OnwerActor;
	static const FName FollowRange;

	void Update_BlackBoardValue() override;
};
