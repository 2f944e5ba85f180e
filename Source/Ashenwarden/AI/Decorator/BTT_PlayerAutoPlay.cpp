/*
 * Gates tree branches on the controller's IsAutoPlay, so holding the joystick closes them and
 * releasing it opens them again while auto-play stays on.
 */
#include "Ashenwarden/AI/Decorator/BTT_PlayerAutoPlay.h"

#include "Ashenwarden/AI/BattlePlayerAIController.h"
#include "Ashenwarden/AI/Task/BTNodeHelpers.h"

UBTT_PlayerAutoPlay::UBTT_PlayerAutoPlay()
{
	NodeName = TEXT("Player_IsAutoPlay");
	bConditionReadOnly = true;
}

bool UBTT_PlayerAutoPlay::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	// A controller of another class gives null, and the raw condition is false.
	const ABattlePlayerAIController* AI = Cast<ABattlePlayerAIController>(OwnerComp.GetAIOwner());
	return AI && AI->IsAutoPlay();
}

FString UBTT_PlayerAutoPlay::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("Is AutoPlay"), TEXT("Isn't AutoPlay"));
}
