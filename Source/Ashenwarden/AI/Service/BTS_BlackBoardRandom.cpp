/*
 * Writes a fresh random value into one blackboard key at each tick, in a form that depends on the
 * key's type. While the service is relevant it also watches that key, so that a change can restart
 * its countdown. The watch begins in OnBecomeRelevant and must be ended in OnCeaseRelevant.
 */
#include "Ashenwarden/AI/Service/BTS_BlackBoardRandom.h"

#include "Ashenwarden/AI/Service/BTServiceObserver.h"

UBTS_BlackBoardRandom::UBTS_BlackBoardRandom()
{
	NodeName = TEXT("Set BlackBoard Random(Service)");
	Interval = 1.0f;
}

void UBTS_BlackBoardRandom::InitializeFromAsset(UBehaviorTree& Asset)
{
	if (const UBlackboardData* Board = Asset.GetBlackboardAsset())
	{
		RandomResultBlackgoard.ResolveSelectedKey(*Board);
	}
}

// Limits only the result key, to the four types TickNode can write; other fields accept whatever
// type they are given.
bool UBTS_BlackBoardRandom::AcceptsKeyType(const FString& FieldName, EBlackboardKeyType KeyType) const
{
	return FieldName != TEXT("RandomResultBlackgoard") || KeyType == EBlackboardKeyType::Int || KeyType == EBlackboardKeyType::Float ||
		KeyType == EBlackboardKeyType::Vector || KeyType == EBlackboardKeyType::Bool;
}

int32 UBTS_BlackBoardRandom::PickInteger() const
{
	if (MaxValue < MinValue)
	{
		return MinValue;
	}
	// The span is taken in 64 bits because the full int32 range would overflow 32. With 0 and 100
	// the span is 100, and a draw of 0.5 gives trunc(0.5 * 101) = 50. The final Min keeps MaxValue
	// as the top even if the draw or its rounding reaches 101.
	const int64 Span = int64(MaxValue) - int64(MinValue);
	const int64 Drawn = int64(double(FMath::FRand()) * double(Span + 1));
	return int32(int64(MinValue) + FMath::Min(Drawn, Span));
}

void UBTS_BlackBoardRandom::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	Super::TickNode(OwnerComp, NodeMemory, DeltaSeconds);
	UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	const UBlackboardData* Board = Blackboard ? Blackboard->GetBlackboardAsset() : nullptr;
	// The entry is looked up by name on the running blackboard at every tick, so a key it does not
	// have ends the tick without a write.
	const FBlackboardEntry* Entry = Board ? Board->GetKey(Board->GetKeyID(RandomResultBlackgoard.SelectedKeyName)) : nullptr;
	if (!Entry)
	{
		return;
	}
	const FName Key = RandomResultBlackgoard.SelectedKeyName;
	switch (Entry->KeyType)
	{
	case EBlackboardKeyType::Float:
		Blackboard->SetValueAsFloat(Key, float(PickInteger()));
		break;
	case EBlackboardKeyType::Int:
		Blackboard->SetValueAsInt(Key, PickInteger());
		break;
	case EBlackboardKeyType::Vector:
	{
		FVector Direction;
		double LengthSquared = 0.0;
		// Points are drawn in the cube from -1 to 1 and redrawn until they fall inside the unit
		// sphere; normalising cube points directly would favour the corners. The lower bound keeps
		// the division below away from zero. The number of draws therefore varies.
		do
		{
			Direction.X = 2.0 * double(FMath::FRand()) - 1.0;
			Direction.Y = 2.0 * double(FMath::FRand()) - 1.0;
			Direction.Z = 2.0 * double(FMath::FRand()) - 1.0;
			LengthSquared = Direction.SizeSquared();
		} while (LengthSquared > 1.0 || LengthSquared < 0.0001);
		Blackboard->SetValueAsVector(Key, Direction * (1.0 / std::sqrt(LengthSquared)) * double(PickInteger()));
		break;
	}
	case EBlackboardKeyType::Bool:
		// Truncation splits the draw at one half: 0.3 becomes 0 and false, 0.7 becomes 1 and true.
		Blackboard->SetValueAsBool(Key, int32(FMath::FRand() * 2.0f) > 0);
		break;
	default:
		break;
	}
}

void UBTS_BlackBoardRandom::OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	Super::OnBecomeRelevant(OwnerComp, NodeMemory);
	AwServiceObserver::Watch(*this, OwnerComp, RandomResultBlackgoard.SelectedKeyName, &UBTS_BlackBoardRandom::OnBlackboardKeyValueChange);
}

void UBTS_BlackBoardRandom::OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	Super::OnCeaseRelevant(OwnerComp, NodeMemory);
	AwServiceObserver::Unwatch(*this, OwnerComp);
}

EBlackboardNotificationResult UBTS_BlackBoardRandom::OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard, FBlackboard::FKey ChangedKeyID)
{
	return AwServiceObserver::OnKeyChange(*this, Blackboard, ChangedKeyID, RandomResultBlackgoard.SelectedKeyName,
		bResetInterval_RandomBBValueChange);
}

FString UBTS_BlackBoardRandom::GetStaticDescription() const
{
	return FString::Printf(TEXT("%s:\n Random Value BlackBoardSave : %s"), *Super::GetStaticDescription(), *RandomResultBlackgoard.SelectedKeyName.ToString());
}
