// UBTS_FindEnemy: every second writes into ResultActor a living enemy of the team in TeamID, seen
// from the pawn (any pawn, gimmicks among them): within SearchRange (horizontally, strictly; 0 or
// less: anywhere), inside a view cone of SearchAngle degrees (0 or less: all round), the nearest or
// a random one. The key is cleared first, so a tick that finds nothing leaves it empty.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

class AActor;
class AQVCharacter;

class UBTS_FindEnemy : public UBTService
{
	AW_CLASS(UBTS_FindEnemy, UBTService)

public:
	UBTS_FindEnemy();

	FBlackboardKeySelector ResultActor;
	FBlackboardKeySelector TeamID;
	float SearchRange = 0.0f;
	float SearchAngle = 0.0f;
	EAI_SearchSelectType SearchType = EAI_SearchSelectType::Nearest;
	AW_REFLECT_DERIVED(UBTService, ResultActor, TeamID, SearchRange, SearchAngle, SearchType)

	void InitializeFromAsset(UBehaviorTree& Asset) override;
	bool AcceptsKeyType(const FString& FieldName, EBlackboardKeyType KeyType) const override;
	void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
	FString GetStaticDescription() const override;

	// The enemy the search picks for a pawn from the candidates (in order); null for none.
	AQVCharacter* PickEnemy(AActor& Pawn, TArray<AQVCharacter*> Candidates) const;
};
