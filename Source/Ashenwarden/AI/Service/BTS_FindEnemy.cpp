/*
 * Searches the opposing team for one living enemy and publishes it in ResultActor. TickNode turns
 * the TeamID key into the enemy team and hands its characters to PickEnemy, which narrows them by
 * range, angle and the gimmick's own filter before it selects one. The candidate list is a copy,
 * so the filters do not touch the caller's list.
 */
#include "Ashenwarden/AI/Service/BTS_FindEnemy.h"

#include <cfloat>
#include <cmath>

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Skill/GimmickBase.h"
#include "Engine/Framework/ActorComponent.h"

UBTS_FindEnemy::UBTS_FindEnemy()
{
	NodeName = TEXT("Find Enemy");
	Interval = 1.0f;
}

void UBTS_FindEnemy::InitializeFromAsset(UBehaviorTree& Asset)
{
	if (const UBlackboardData* Board = Asset.GetBlackboardAsset())
	{
		ResultActor.ResolveSelectedKey(*Board);
		TeamID.ResolveSelectedKey(*Board);
	}
}

bool UBTS_FindEnemy::AcceptsKeyType(const FString& FieldName, EBlackboardKeyType KeyType) const
{
	if (FieldName == TEXT("ResultActor"))
	{
		return KeyType == EBlackboardKeyType::Object;
	}
	if (FieldName == TEXT("TeamID"))
	{
		return KeyType == EBlackboardKeyType::Int;
	}
	return true;
}

namespace
{
	// An actor without a root component counts as standing at the world origin.
	FVector LocationOf(const AActor& Actor)
	{
		return Actor.GetRootComponent() ? Actor.GetActorLocation() : FVector::ZeroVector;
	}
}

AQVCharacter* UBTS_FindEnemy::PickEnemy(AActor& Pawn, TArray<AQVCharacter*> Candidates) const
{
	// This goes first because the later filters dereference every candidate.
	Candidates.RemoveAll([](const AQVCharacter* Candidate) { return !IsValid(Candidate) || Candidate->IsDead(); });
	if (Candidates.IsEmpty())
	{
		return nullptr;
	}
	const FVector From = LocationOf(Pawn);
	if (SearchRange > 0.0f)
	{
		const float RangeSquared = SearchRange * SearchRange;
		// Squares are compared to spare the root: a range of 500 gives 250000, and a candidate at
		// exactly 500 is dropped. The negated test also drops a distance that is not a number.
		Candidates.RemoveAll([&](const AQVCharacter* Candidate) { return !(float(FVector::DistSquared2D(From, LocationOf(*Candidate))) < RangeSquared); });
	}
	if (SearchAngle > 0.0f)
	{
		// Half the cone is compared as a cosine, with the constant turning degrees into radians.
		// An angle of 90 gives cos 45° = 0.707, so a candidate whose dot product is 0.8 stays and
		// one at 0.6 goes.
		const float CosHalf = std::cos(SearchAngle * 0.5f * 0.017453292f);
		const USceneComponent* Root = Pawn.GetRootComponent();
		const FVector Facing = Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
		Candidates.RemoveAll([&](const AQVCharacter* Candidate) {
			// Height counts here, unlike in the range test. A candidate on the pawn's own spot
			// gets a zero direction and a dot product of 0, so it passes only when the cone is
			// wide enough for its cosine to be 0 or less.
			FVector Direction = LocationOf(*Candidate) - From;
			const double LengthSquared = Direction.SizeSquared();
			if (LengthSquared < 1e-8)
			{
				Direction = FVector::ZeroVector;
			}
			else if (LengthSquared != 1.0)
			{
				Direction = Direction / std::sqrt(LengthSquared);
			}
			return !(CosHalf <= float(FVector::DotProduct(Facing, Direction)));
		});
	}
	// A gimmick has the last word on which candidates it may pick.
	if (AGimmickBase* Gimmick = Cast<AGimmickBase>(&Pawn))
	{
		Gimmick->OnEnemySearchFilter(Candidates);
	}
	// Checked again because the filters may have emptied the list, and the random branch would
	// then index at -1.
	if (Candidates.IsEmpty())
	{
		return nullptr;
	}
	switch (SearchType)
	{
	case EAI_SearchSelectType::Nearest:
	{
		AQVCharacter* Best = nullptr;
		float BestDistance = FLT_MAX;
		for (AQVCharacter* Candidate : Candidates)
		{
			const float Distance = float(FVector::DistSquared2D(From, LocationOf(*Candidate)));
			// The strict comparison keeps the earlier candidate on a tie.
			if (Distance < BestDistance)
			{
				BestDistance = Distance;
				Best = Candidate;
			}
		}
		return Best;
	}
	case EAI_SearchSelectType::Random:
	{
		const int32 Count = Candidates.Num();
		// With 4 candidates a draw of 0.6 gives index 2. The Min guards the last index if the
		// product rounds up to the count.
		return Candidates[FMath::Min(int32(FMath::FRand() * float(Count)), Count - 1)];
	}
	default:
		return nullptr;
	}
}

void UBTS_FindEnemy::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	Super::TickNode(OwnerComp, NodeMemory, DeltaSeconds);
	UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	if (!Blackboard)
	{
		return;
	}
	// Cleared ahead of the early returns, so a missing pawn or team manager also leaves no old
	// target behind.
	Blackboard->ClearValue(ResultActor.SelectedKeyName);
	APawn* Pawn = OwnerComp.GetPawn();
	UTeamManager* Teams = UTeamManager::Get();
	if (!Pawn || !Teams)
	{
		return;
	}
	const int32 EnemyTeam = Teams->GetEnemyTeamID(Blackboard->GetValueAsInt(TeamID.SelectedKeyName));
	AQVCharacter* Enemy = PickEnemy(*Pawn, Teams->GetCharacters(EnemyTeam));
	if (Enemy)
	{
		Blackboard->SetValueAsObject(ResultActor.SelectedKeyName, Enemy);
	}
}

FString UBTS_FindEnemy::GetStaticDescription() const
{
	return FString::Printf(TEXT("%s:\nResult = %s"), *Super::GetStaticDescription(), *ResultActor.SelectedKeyName.ToString());
}
