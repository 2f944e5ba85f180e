/*
 * Produces wandering points for a character in two steps: a random offset from where it stands,
 * then a pull toward its spawn point if the result lies too far out. TickNode runs the steps apart
 * and MakePatrolPoint runs them together, with the same order of random draws. While relevant, the
 * service watches its result key, and that watch has to be removed when it ceases to be relevant.
 */
#include "Ashenwarden/AI/Service/BTS_FindPatrolLocation.h"

#include "Ashenwarden/AI/Service/BTServiceObserver.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Character/AIController.h"

UBTS_FindPatrolLocation::UBTS_FindPatrolLocation()
{
	NodeName = TEXT("Patrol Location");
	Interval = 3.0f;
}

void UBTS_FindPatrolLocation::InitializeFromAsset(UBehaviorTree& Asset)
{
	if (const UBlackboardData* Board = Asset.GetBlackboardAsset())
	{
		ResultLocation.ResolveSelectedKey(*Board);
	}
}

bool UBTS_FindPatrolLocation::AcceptsKeyType(const FString& FieldName, EBlackboardKeyType KeyType) const
{
	return FieldName != TEXT("ResultLocation") || KeyType == EBlackboardKeyType::Vector;
}

FVector UBTS_FindPatrolLocation::DrawCandidatePoint(const FVector& Location) const
{
	// Magnitude and sign are separate draws, so offsets smaller than the minimum do not occur on
	// either side. With 100 and 300, draws of 0.25 and 0.7 give +150, while 0.25 and 0.3 give
	// -150.
	auto Axis = [](double Min, double Max) {
		const double Magnitude = Min + (Max - Min) * double(FMath::FRand());
		return FMath::FRand() >= 0.5f ? Magnitude : -Magnitude;
	};
	// X and Y are drawn in separate statements to fix their order; as arguments of one constructor
	// call it would be up to the compiler.
	const double OffsetX = Axis(RandomRange_Min.X, RandomRange_Max.X);
	const double OffsetY = Axis(RandomRange_Min.Y, RandomRange_Max.Y);
	return FVector(Location.X + OffsetX, Location.Y + OffsetY, Location.Z);
}

FVector UBTS_FindPatrolLocation::PullTowardHome(FVector Point, const FVector& Location, const FVector& Home, int32 Range)
{
	const float RangeSquared = float(Range * Range);
	const float DistanceSquared = float(FVector::DistSquared2D(Point, Home));
	// A point exactly at the range is not pulled and takes no fifth draw.
	if (DistanceSquared > RangeSquared)
	{
		// The direction runs from the character, not from the candidate point, to home. If the
		// character stands at home it is about zero and the pull has practically no effect.
		FVector Direction(Home.X - Location.X, Home.Y - Location.Y, 0.0);
		if (Direction.SizeSquared() > 1e-8)
		{
			Direction = Direction.GetSafeNormal();
		}
		const double Step = 50.0 + 50.0 * double(FMath::FRand());
		// A range of 0 divides to infinity: the full scale.
		const float Scale = RangeSquared > 0.0f ? FMath::Min(DistanceSquared / RangeSquared, 5.0f) : 5.0f;
		Point.X += Direction.X * Step * Scale;
		Point.Y += Direction.Y * Step * Scale;
	}
	Point.Z = Location.Z;
	return Point;
}

FVector UBTS_FindPatrolLocation::MakePatrolPoint(const FVector& Location, const FVector& Home, int32 Range) const
{
	return PullTowardHome(DrawCandidatePoint(Location), Location, Home, Range);
}

void UBTS_FindPatrolLocation::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	Super::TickNode(OwnerComp, NodeMemory, DeltaSeconds);
	AQVCharacter* Character = Cast<AQVCharacter>(OwnerComp.GetPawn());
	if (!Character)
	{
		return;
	}
	// The offset is drawn before the stage manager is asked for: a tick without it still takes its
	// four draws of the shared random sequence.
	const FVector Candidate = DrawCandidatePoint(Character->GetActorLocation());
	// Without a stage manager there is no patrol range, so the key keeps its former value.
	UBattleStageManager* Stage = UBattleStageManager::_Instance.Get();
	if (!Stage)
	{
		return;
	}
	const FVector Point = PullTowardHome(Candidate, Character->GetActorLocation(), Character->SpawnZoneLocation_, Stage->MONSTER_PATROL_RANGE);
	if (UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent())
	{
		Blackboard->SetValueAsVector(ResultLocation.SelectedKeyName, Point);
	}
}

void UBTS_FindPatrolLocation::OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	Super::OnBecomeRelevant(OwnerComp, NodeMemory);
	// Watches the key this service itself writes; OnBlackboardKeyValueChange passes each change on
	// together with the flag that allows a restart.
	AwServiceObserver::Watch(*this, OwnerComp, ResultLocation.SelectedKeyName, &UBTS_FindPatrolLocation::OnBlackboardKeyValueChange);
}

void UBTS_FindPatrolLocation::OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	Super::OnCeaseRelevant(OwnerComp, NodeMemory);
	AwServiceObserver::Unwatch(*this, OwnerComp);
}

EBlackboardNotificationResult UBTS_FindPatrolLocation::OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard, FBlackboard::FKey ChangedKeyID)
{
	return AwServiceObserver::OnKeyChange(*this, Blackboard, ChangedKeyID, ResultLocation.SelectedKeyName, bResetInterval_BBValueChange);
}
