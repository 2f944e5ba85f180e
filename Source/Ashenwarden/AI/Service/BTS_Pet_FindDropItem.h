// UBTS_Pet_FindDropItem: every 0.3 s, while the pet has no target, chooses the live drop item to
// fetch and writes it into ResultTarget (an object key gets the item, a vector key a location):
// the only item, the nearest one (bSimpleVersion), or one in the densest of SearchSamplingCount
// direction sectors around the pet: the item nearest the cluster's centre (with the centre as the
// location), or with DetailSearchMode 1 the cluster item farthest along the way to the centre.
// A cluster that comes back empty writes nothing.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

class AActor;

class UBTS_Pet_FindDropItem : public UBTService
{
	AW_CLASS(UBTS_Pet_FindDropItem, UBTService)

public:
	UBTS_Pet_FindDropItem();

	FBlackboardKeySelector ResultTarget;
	FBlackboardKeySelector SearchRange;
	bool bSimpleVersion = false;
	int32 SearchSamplingCount = 8;
	int32 DetailSearchMode = 0;
	AW_REFLECT_DERIVED(UBTService, ResultTarget, SearchRange, bSimpleVersion, SearchSamplingCount, DetailSearchMode)

	void InitializeFromAsset(UBehaviorTree& Asset) override;
	bool AcceptsKeyType(const FString& FieldName, EBlackboardKeyType KeyType) const override;
	void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;

	// The choice among the items (non-null, in order) seen from Origin: false when nothing is to
	// be written; otherwise the item (possibly null) and the location (possibly invalid).
	bool ChooseTarget(const FVector& Origin, const TArray<AActor*>& Items, AActor*& OutItem, FVector& OutLocation) const;
};
