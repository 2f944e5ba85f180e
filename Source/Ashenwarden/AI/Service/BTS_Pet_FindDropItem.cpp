/*
 * Finds the next drop item for a pet and writes it to ResultTarget, as an actor or as a location
 * depending on the key's type. TickNode searches only while the key holds no target, so a chosen
 * target stays until something else clears it. ChooseTarget does the selection: a lone item
 * directly, otherwise the nearest one or a group found by a sector search.
 */
#include "Ashenwarden/AI/Service/BTS_Pet_FindDropItem.h"

#include <cfloat>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Engine/Character/Character.h"
#include "Engine/Framework/AISystem.h"

UBTS_Pet_FindDropItem::UBTS_Pet_FindDropItem()
{
	NodeName = TEXT("Find DropItem");
	Interval = 0.3f;
}

void UBTS_Pet_FindDropItem::InitializeFromAsset(UBehaviorTree& Asset)
{
	if (const UBlackboardData* Board = Asset.GetBlackboardAsset())
	{
		ResultTarget.ResolveSelectedKey(*Board);
		SearchRange.ResolveSelectedKey(*Board);
	}
}

bool UBTS_Pet_FindDropItem::AcceptsKeyType(const FString& FieldName, EBlackboardKeyType KeyType) const
{
	if (FieldName == TEXT("ResultTarget"))
	{
		return KeyType == EBlackboardKeyType::Object || KeyType == EBlackboardKeyType::Vector;
	}
	if (FieldName == TEXT("SearchRange"))
	{
		return KeyType == EBlackboardKeyType::Float;
	}
	return true;
}

namespace
{
	FVector LocationOf(const AActor& Actor)
	{
		return Actor.GetRootComponent() ? Actor.GetActorLocation() : FVector::ZeroVector;
	}

	// Every component strictly inside the invalid location's bounds.
	bool IsValidAILocation(const FVector& Location)
	{
		const FVector& Invalid = FAISystem::InvalidLocation;
		// A location equal to the invalid one fails the strict bounds, and so does one with a
		// component that is not a number.
		return -Invalid.X < Location.X && Location.X < Invalid.X && -Invalid.Y < Location.Y && Location.Y < Invalid.Y &&
			-Invalid.Z < Location.Z && Location.Z < Invalid.Z;
	}

	AActor* NearestTo(const FVector& Point, const TArray<AActor*>& Items)
	{
		AActor* Best = nullptr;
		float BestDistance = FLT_MAX;
		for (AActor* Item : Items)
		{
			const float Distance = float(FVector::DistSquared2D(Point, LocationOf(*Item)));
			// The test for a null Best makes the first item count whatever its distance, so a list
			// that is not empty always yields an item. ChooseTarget relies on that when it
			// dereferences the result.
			if (!Best || Distance < BestDistance)
			{
				Best = Item;
				BestDistance = Distance;
			}
		}
		return Best;
	}
}

// Returns true when the outputs are to be written and false when the key should stay as it is. No
// items is a true result with a null item and the invalid location, which the caller writes as "no
// target".
bool UBTS_Pet_FindDropItem::ChooseTarget(const FVector& Origin, const TArray<AActor*>& Items, AActor*& OutItem, FVector& OutLocation) const
{
	OutItem = nullptr;
	OutLocation = FAISystem::InvalidLocation;
	if (Items.IsEmpty())
	{
		return true;
	}
	if (Items.Num() == 1 || bSimpleVersion)
	{
		OutItem = Items.Num() == 1 ? Items[0] : NearestTo(Origin, Items);
		OutLocation = LocationOf(*OutItem);
		return true;
	}
	const TArray<AActor*> Group = UQVUtil::GetBestTarget_SectorSearch(Origin, SearchSamplingCount, Items);
	if (Group.IsEmpty())
	{
		// Only when every item stands on the pet: there is nowhere to go.
		return false;
	}
	FVector Centre = FVector::ZeroVector;
	for (AActor* Item : Group)
	{
		Centre += LocationOf(*Item);
	}
	// The group is known not to be empty here, so the division is sound.
	Centre = Centre / double(Group.Num());
	// This mode walks through the group instead of to its middle: it aims at the centre but goes
	// as far as the farthest item along that line. From (0, 0) with items at (300, 100) and (500,
	// -100), the centre is (400, 0), the projections are 300 and 500, and the location becomes
	// (500, 0).
	if (DetailSearchMode == 1)
	{
		FVector Direction(Centre.X - Origin.X, Centre.Y - Origin.Y, 0.0);
		Direction = Direction.SizeSquared() > 1e-8 ? Direction.GetSafeNormal() : FVector::ZeroVector;
		AActor* Farthest = nullptr;
		// Starting at 0 leaves out items that lie behind the pet or level with it.
		double Projection = 0.0;
		for (AActor* Item : Group)
		{
			const FVector Location = LocationOf(*Item);
			const double Along = Direction.X * (Location.X - Origin.X) + Direction.Y * (Location.Y - Origin.Y);
			if (Along > Projection)
			{
				Projection = Along;
				Farthest = Item;
			}
		}
		// Less than one unit ahead is not worth a move, and a centre on top of the pet gives a
		// zero direction and ends here too.
		if (!Farthest || Projection < 1.0)
		{
			return false;
		}
		OutItem = Farthest;
		OutLocation = FVector(Origin.X + Direction.X * Projection, Origin.Y + Direction.Y * Projection, Origin.Z);
		return true;
	}
	// The item is the one nearest the group's centre, while the location is the centre itself,
	// where no item need lie.
	OutItem = NearestTo(Centre, Group);
	OutLocation = Centre;
	return true;
}

void UBTS_Pet_FindDropItem::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	Super::TickNode(OwnerComp, NodeMemory, DeltaSeconds);
	UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	const UBlackboardData* Board = Blackboard ? Blackboard->GetBlackboardAsset() : nullptr;
	if (!Board)
	{
		return;
	}
	// Resolved against the running blackboard before its key ID is used in the lookup.
	ResultTarget.ResolveSelectedKey(*Board);
	const FBlackboardEntry* Entry = Board->GetKey(ResultTarget.GetSelectedKeyID());
	if (!Entry || (Entry->KeyType != EBlackboardKeyType::Vector && Entry->KeyType != EBlackboardKeyType::Object))
	{
		return;
	}
	const FName Key = ResultTarget.SelectedKeyName;
	const bool bVectorKey = Entry->KeyType == EBlackboardKeyType::Vector;
	// A target still held ends the tick, so the pet does not switch items midway. An object key
	// counts as held while it is not null, a vector key while it is a valid location.
	if (bVectorKey ? IsValidAILocation(Blackboard->GetValueAsVector(Key)) : Blackboard->GetValueAsObject(Key) != nullptr)
	{
		return;
	}
	APawn* Pawn = OwnerComp.GetPawn();
	if (!Pawn)
	{
		return;
	}
	TArray<AActor*> Items;
	// Without a stage manager the list stays empty, and the key is written with the empty result.
	if (const UBattleStageManager* Stage = UBattleStageManager::_Instance.Get())
	{
		for (ADropItem* Item : Stage->GetDropItems())
		{
			if (IsValid(Item))
			{
				Items.Add(Item);
			}
		}
	}
	const ACharacter* Character = Cast<ACharacter>(Pawn);
	// A character is measured from its navigation location, other pawns from their actor location.
	const FVector Origin = Character ? Character->GetNavAgentLocation() : Pawn->GetActorLocation();
	AActor* Item = nullptr;
	FVector Location;
	if (!ChooseTarget(Origin, Items, Item, Location))
	{
		return;
	}
	if (bVectorKey)
	{
		Blackboard->SetValueAsVector(Key, Location);
	}
	else
	{
		Blackboard->SetValueAsObject(Key, Item);
	}
}
