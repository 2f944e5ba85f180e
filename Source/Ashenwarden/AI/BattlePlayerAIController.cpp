/*
 * Ties this controller to its hero and keeps the switches and the blackboard value that the hero's
 * tree works from. SetPawn leads into OnPossess, which stores the hero and links it back to this
 * controller. After that the setters change the flags, and clearing either one also stops the
 * current movement. Update_BlackBoardValue reads the range from the pawn held at that moment, not
 * from the stored hero.
 */
#include "Ashenwarden/AI/BattlePlayerAIController.h"

#include "Ashenwarden/AI/Service/BTGameServices.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"

const FName ABattlePlayerAIController::SkillRange(TEXT("SkillRange"));
const FName ABattlePlayerAIController::RunPlayerNearPoint(TEXT("RunPlayerNearPoint"));

ABattlePlayerAIController::ABattlePlayerAIController()
{
	IsAutoPlay_ = false;
	IsMoveStick_ = false;
	AwAITreeAssets::LoadInto(BTAsset, BBAsset, FString(PlayerTreePath), FString(PlayerBlackboardPath));
}

void ABattlePlayerAIController::SetPawn(APawn* InPawn)
{
	if (InPawn && GetPawn() != InPawn)
	{
		Possess(InPawn);
	}
}

void ABattlePlayerAIController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	// Null for a pawn of another class; the link and the opponent's switch are then skipped.
	PlayerCharacter_ = Cast<AQVPlayerCharacter>(InPawn);
	if (PlayerCharacter_)
	{
		PlayerCharacter_->SetBattlePlayerAIController(this);
		// Mends an opponent that never fought: nothing else switches its auto-play on, and the
		// tree's fighting branches wait for that switch. The other side's hero fights by itself.
		if (PlayerCharacter_->IsOpponent())
		{
			SetIsAutoPlay(true);
		}
	}
}

void ABattlePlayerAIController::SetIsAutoPlay(bool bAutoPlay)
{
	IsAutoPlay_ = bAutoPlay;
	if (!bAutoPlay)
	{
		StopMovement();
	}
}

void ABattlePlayerAIController::SetIsMoveStick(bool bMoveStick)
{
	IsMoveStick_ = bMoveStick;
	if (bMoveStick)
	{
		// The stored pointer is not cleared on unpossessing, so it is checked before use.
		if (IsValid(PlayerCharacter_))
		{
			PlayerCharacter_->SetState(ECharState::CS_Move, 0);
		}
	}
	else
	{
		StopMovement();
	}
}

void ABattlePlayerAIController::Update_BlackBoardValue()
{
	Super::Update_BlackBoardValue();
	const AQVPlayerCharacter* Hero = GetPawn<AQVPlayerCharacter>();
	UBlackboardComponent* Blackboard = GetBlackboardComponent();
	if (Hero && Blackboard)
	{
		Blackboard->SetValueAsFloat(SkillRange, Hero->GetMax_SkillRange());
	}
}
