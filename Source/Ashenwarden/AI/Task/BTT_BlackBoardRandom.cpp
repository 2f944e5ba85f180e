#include "Ashenwarden/AI/Task/BTT_BlackBoardRandom.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Engine/AIModule/BTBlackboardBase.h"

namespace
{
	// A whole number from Min to Max, both included; Min when Max is below it.
	int32 IntegerPick(int32 Min, int32 Max)
	{
		if (Max < Min)
		{
			return Min;
		}
		const int64 Span = int64(Max) - int64(Min);
		const int64 Step = int64(double(AwBTNodes::RandomFraction()) * double(Span + 1));
		return int32(int64(Min) + FMath::Min(Step, Span));
	}

	// A random unit direction: three fractions mapped to [-1, 1], drawn again until the point lies
	// inside the unit ball and not at its centre.
	FVector RandomDirection()
	{
		for (int32 Try = 0; Try < 1000; ++Try)
		{
			const FVector Point(2.0 * AwBTNodes::RandomFraction() - 1.0, 2.0 * AwBTNodes::RandomFraction() - 1.0,
				2.0 * AwBTNodes::RandomFraction() - 1.0);
			const double SizeSquared = Point.SizeSquared();
			if (SizeSquared <= 1.0 && SizeSquared >= 0.0001)
			{
				return Point.GetSafeNormal();
			}
		}
		return FVector::ForwardVector;
	}
}

UBTT_BlackBoardRandom::UBTT_BlackBoardRandom()
{
	NodeName = TEXT("BlackBoard Random(Task)");
}

void UBTT_BlackBoardRandom::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
	AwBlackboardKeys::ResolveKey(RandomResultBlackgoard, Asset);
}

EBTNodeResult::Type UBTT_BlackBoardRandom::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	if (!Blackboard)
	{
		return EBTNodeResult::Failed;
	}
	const FBlackboardEntry* Entry = AwBlackboardKeys::EntryOf(*Blackboard, RandomResultBlackgoard);
	const FName Key = RandomResultBlackgoard.SelectedKeyName;
	switch (Entry ? Entry->KeyType : EBlackboardKeyType::Object)
	{
	case EBlackboardKeyType::Float:
		Blackboard->SetValueAsFloat(Key, float(IntegerPick(MinValue, MaxValue)));
		break;
	case EBlackboardKeyType::Int:
	{
		// Computed in single precision and truncated: MaxValue itself comes only with a fraction of 1.
		const float Value = float(MinValue) + float(int64(MaxValue) - int64(MinValue)) * AwBTNodes::RandomFraction();
		// Single precision rounds the largest ranges outward; the value stays between the bounds.
		const double Low = double(FMath::Min(MinValue, MaxValue));
		const double High = double(FMath::Max(MinValue, MaxValue));
		Blackboard->SetValueAsInt(Key, int32(FMath::Clamp(double(Value), Low, High)));
		break;
	}
	case EBlackboardKeyType::Vector:
	{
		const FVector Direction = RandomDirection();
		Blackboard->SetValueAsVector(Key, Direction * double(IntegerPick(MinValue, MaxValue)));
		break;
	}
	case EBlackboardKeyType::Bool:
		Blackboard->SetValueAsBool(Key, int32(AwBTNodes::RandomFraction() * 2.0f) > 0);
		break;
	default:
		break;
	}
	return EBTNodeResult::Succeeded;
}

FString UBTT_BlackBoardRandom::GetStaticDescription() const
{
	return FString::Printf(TEXT("%s:\n Random Value BlackBoardSave : %s"), *Super::GetStaticDescription(),
		*(RandomResultBlackgoard.SelectedKeyName.IsNone() ? FString() : RandomResultBlackgoard.SelectedKeyName.ToString()));
}
