/*
 * Keeps a character's present enemy and the tree's ResultActor key in step with the team manager's
 * choice. Both are written in the same tick, so the character's code and the tree see the same
 * target.
 */
#include "Ashenwarden/AI/Service/BTS_Character_FindEnemy.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"

UBTS_Character_FindEnemy::UBTS_Character_FindEnemy()
{
	NodeName = TEXT("Find Enemy");
	Interval = 1.0f;
}

void UBTS_Character_FindEnemy::InitializeFromAsset(UBehaviorTree& Asset)
{
	if (const UBlackboardData* Board = Asset.GetBlackboardAsset())
	{
		ResultActor.ResolveSelectedKey(*Board);
	}
}

bool UBTS_Character_FindEnemy::AcceptsKeyType(const FString& FieldName, EBlackboardKeyType KeyType) const
{
	return FieldName != TEXT("ResultActor") || KeyType == EBlackboardKeyType::Object;
}

void UBTS_Character_FindEnemy::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	Super::TickNode(OwnerComp, NodeMemory, DeltaSeconds);
	UTeamManager* Teams = UTeamManager::Get();
	AQVCharacter* Character = Cast<AQVCharacter>(OwnerComp.GetPawn());
	if (!Teams || !Character)
	{
		return;
	}
	// Read before SetEnemyPresent overwrites it, as it is the fallback below.
	AQVCharacter* Current = Character->GetEnemyPresent();
	AQVCharacter* Enemy = Teams->FindHighPriorityEnemy(Character);
	// The old enemy is kept only if the manager offers none and the character has no follow limit.
	// IsValid has to precede IsDead, which must not be called on a destroyed actor.
	if (!Enemy && !Character->UseEnemyFollowLimit() && IsValid(Current) && !Current->IsDead())
	{
		Enemy = Current;
	}
	// A null is passed on too, so losing the enemy also clears it on the character.
	Character->SetEnemyPresent(Enemy);
	if (UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent())
	{
		if (Enemy)
		{
			Blackboard->SetValueAsObject(ResultActor.SelectedKeyName, Enemy);
		}
		else
		{
			Blackboard->ClearValue(ResultActor.SelectedKeyName);
		}
	}
}

FString UBTS_Character_FindEnemy::GetStaticDescription() const
{
	return FString::Printf(TEXT("%s:\nResult = %s"), *Super::GetStaticDescription(), *ResultActor.SelectedKeyName.ToString());
}
