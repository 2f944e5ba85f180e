/*
 * Computes a destination from the pawn's position, its facing and a length and angle read from the
 * blackboard, then stores it in BlackboardKey. With direction revision on, a target actor can
 * shift that destination or shorten the way to it.
 */
#include "Ashenwarden/AI/Task/BTT_SetTargetLocation.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Engine/Framework/ActorComponent.h"

UBTT_SetTargetLocation::UBTT_SetTargetLocation()
{
	NodeName = TEXT("SetTargetLocation");
}

void UBTT_SetTargetLocation::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
	AwBlackboardKeys::ResolveKey(TargetLength_, Asset);
	AwBlackboardKeys::ResolveKey(TargetAngle_, Asset);
	AwBlackboardKeys::ResolveKey(DirectionRevisionTarget_, Asset);
}

EBTNodeResult::Type UBTT_SetTargetLocation::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	const APawn* Pawn = OwnerComp.GetPawn();
	UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	if (!Pawn || !Blackboard)
	{
		return EBTNodeResult::Failed;
	}
	const FVector Origin = Pawn->GetActorLocation();
	const USceneComponent* Root = Pawn->GetRootComponent();
	const FVector Facing = Root ? Root->GetForwardVector() : FVector::ForwardVector;

	const float Length = Blackboard->GetValueAsFloat(TargetLength_.SelectedKeyName);
	const float Angle = Blackboard->GetValueAsFloat(TargetAngle_.SelectedKeyName);
	// The angle is in degrees around the vertical axis, relative to the facing. Facing (1, 0, 0)
	// with angle 90 and length 200 gives the offset (0, 200, 0).
	FVector Offset = Facing.RotateAngleAxis(double(Angle), FVector::UpVector) * double(Length);

	const AActor* RevisionTarget = UseDirectionRevision ? Cast<AActor>(Blackboard->GetValueAsObject(DirectionRevisionTarget_.SelectedKeyName)) : nullptr;
	if (RevisionTarget)
	{
		const FVector Unit = Offset.GetSafeNormal();
		// The dot product equals the offset's length, so a zero offset, which has no direction,
		// skips the revision.
		if ((Offset | Unit) > 0.0)
		{
			const FVector TargetLocation = RevisionTarget->GetActorLocation();
			const double Distance = FVector::Dist(Origin, TargetLocation);
			// A distance equal to the limit counts as near. Take the pawn at (0, 0, 0) and an
			// offset of (0, 200, 0): a far target at (1000, 0, 0) gives the destination (1000,
			// 200, 0), while near the target a random fraction of 0.25 shortens the offset to 150.
			if (double(TargetRangeLimit_) < Distance)
			{
				// Far from the target: the same offset, taken from the target.
				Offset = TargetLocation + Offset - Origin;
			}
			else
			{
				// Near it: somewhere between the pawn and the full offset.
				Offset -= Unit * (double(AwBTNodes::RandomFraction()) * double(Length));
			}
		}
	}
	// Origin is added here for every case, which is why the far case subtracts it beforehand.
	Blackboard->SetValueAsVector(BlackboardKey.SelectedKeyName, Origin + Offset);
	return EBTNodeResult::Succeeded;
}

FString UBTT_SetTargetLocation::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
