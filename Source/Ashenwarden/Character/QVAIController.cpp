/*
 * Runs a character's behaviour tree and blackboard and carries out its moves. RunAI sets up the
 * blackboard, fills in starting values and starts the tree; stop, pause and resume act on the
 * brain component if there is one. A move the engine refuses is retried in a straight line, and
 * the time of the first refusal is kept so that Tick can later put the pawn on a random navigable
 * point near it. The character's own entry points for starting the AI and caching the controller
 * are here as well.
 */
#include "Ashenwarden/Character/QVAIController.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/Character/Character.h"
#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavigationSystem.h"

const FName AQVAIController::FirstSpawnWait(TEXT("FirstSpawnWait"));
const FName AQVAIController::TargetKey(TEXT("Target"));
const FName AQVAIController::EnemyPresent(TEXT("EnemyPresent"));
const FName AQVAIController::AttackRange(TEXT("AttackRange"));
const FName AQVAIController::RunRange(TEXT("RunRange"));
const FName AQVAIController::AttackProbability(TEXT("AttackProbability"));
const FName AQVAIController::AttackProbabilityInterval(TEXT("AttackProbabilityInterval"));

AQVAIController::AQVAIController() {}

float AQVAIController::WorldSeconds() const
{
	const UWorld* World = GetWorld();
	return World ? float(World->GetTimeSeconds()) : 0.0f;
}

UBlackboardComponent* AQVAIController::GetBlackboardComponent() const
{
	return FindComponentByClass<UBlackboardComponent>();
}

UBehaviorTreeComponent* AQVAIController::GetBehaviorTreeComponent() const
{
	return AwAIBrain::GetBrain(*this);
}

void AQVAIController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	// A failure left by an earlier pawn must not make Tick reposition the new one.
	bMoveFailed = false;
	MoveFailedTime = 0.0f;
	ClearFocus(EAIFocusPriority::Gameplay);
	SetActorTickEnabled(true);
}

void AQVAIController::OnUnPossess()
{
	Super::OnUnPossess();
	SetActorTickEnabled(false);
}

// EnemyPresent begins empty until ResetEnemyPresent copies the character's value, and a character
// without a status component gets an attack range of 0.
void AQVAIController::Update_BlackBoardValue()
{
	AQVCharacter* Character = GetPawn<AQVCharacter>();
	UBlackboardComponent* Blackboard = GetBlackboardComponent();
	if (!Character || !Blackboard)
	{
		return;
	}
	Blackboard->SetValueAsFloat(FirstSpawnWait, 1.0f);
	Blackboard->SetValueAsObject(EnemyPresent, nullptr);
	const UCharacterStatusComponent* Status = Character->GetCharacterStatus();
	Blackboard->SetValueAsFloat(AttackRange, Status ? Status->GetAttackRange() : 0.0f);
	Blackboard->SetValueAsFloat(RunRange, 0.0f);
}

// The order matters: the values need a blackboard to go into, and the tree should find them on its
// first evaluation. If either step fails, the start is given up.
void AQVAIController::RunAI()
{
	UBlackboardComponent* Blackboard = nullptr;
	if (!AwAIBrain::UseBlackboard(*this, BBAsset.LoadSynchronous(), Blackboard))
	{
		return;
	}
	Update_BlackBoardValue();
	if (!AwAIBrain::RunBehaviorTree(*this, BTAsset.LoadSynchronous()))
	{
		return;
	}
	// An earlier PauseAI can leave the brain paused; starting the AI lifts that.
	if (UBehaviorTreeComponent* Brain = GetBehaviorTreeComponent(); Brain && Brain->IsPaused())
	{
		Brain->ResumeLogic(TEXT("Start Ai"));
	}
}

void AQVAIController::StopAI()
{
	if (UBehaviorTreeComponent* Brain = GetBehaviorTreeComponent())
	{
		Brain->StopTree();
	}
}

void AQVAIController::PauseAI()
{
	if (UBehaviorTreeComponent* Brain = GetBehaviorTreeComponent())
	{
		Brain->PauseLogic(TEXT("Controller Call"));
	}
}

void AQVAIController::ResumeAI()
{
	if (UBehaviorTreeComponent* Brain = GetBehaviorTreeComponent())
	{
		Brain->ResumeLogic(TEXT("Controller Call"));
	}
}

void AQVAIController::ResetEnemyPresent()
{
	AQVCharacter* Character = GetPawn<AQVCharacter>();
	UBlackboardComponent* Blackboard = GetBlackboardComponent();
	if (Character && Blackboard)
	{
		Blackboard->SetValueAsObject(EnemyPresent, Character->GetEnemyPresent());
	}
}

FPathFollowingRequestResult AQVAIController::MoveTo(const FAIMoveRequest& MoveRequest, TSharedPtr<FNavigationPath>* OutPath)
{
	FPathFollowingRequestResult Result = Super::MoveTo(MoveRequest, OutPath);
	if (Result.Code != EPathFollowingRequestResult::Failed)
	{
		bMoveFailed = false;
		MoveFailedTime = 0.0f;
		return Result;
	}
	// Only the first failure of a series sets the time, so repeated failures don't put off the
	// reposition in Tick.
	if (!bMoveFailed)
	{
		MoveFailedTime = WorldSeconds();
		bMoveFailed = true;
	}
	// Retry along a straight path to the goal, through the engine's own steps.
	FAIMoveRequest Straight = MoveRequest;
	Straight.SetUsePathfinding(false);
	FPathFindingQuery Query;
	if (!GetPawn() || !Straight.IsValid() || !BuildPathfindingQuery(Straight, Query))
	{
		return Result;
	}
	TSharedPtr<FNavigationPath> Path;
	FindPathForMoveRequest(Straight, Query, Path);
	if (!Path)
	{
		return Result;
	}
	const FAIRequestID Id = RequestMove(Straight, Path);
	if (!Id.IsValid())
	{
		return Result;
	}
	bAllowStrafe = Straight.CanStrafe();
	if (OutPath)
	{
		*OutPath = Path;
	}
	// Reported as a success, yet bMoveFailed stays set, so Tick can still reposition the pawn
	// unless a later normal move is accepted.
	Result.MoveId = Id;
	Result.Code = EPathFollowingRequestResult::RequestSuccessful;
	return Result;
}

void AQVAIController::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (!bMoveFailed || !TQVServices<IQVCharacterWorld>::GetInstalled())
	{
		return;
	}
	AQVCharacter* Character = GetPawn<AQVCharacter>();
	if (!Character || WorldSeconds() - MoveFailedTime <= MoveFailedRepositionDelay)
	{
		return;
	}
	UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(GetWorld());
	FNavLocation Point;
	// When no point is found the flag stays set, and the search is repeated on the next tick.
	if (Navigation && Navigation->GetRandomPointInNavigableRadius(Character->GetActorLocation(), MoveFailedRepositionRadius, Point))
	{
		Character->SetActorLocation(Point.Location);
		bMoveFailed = false;
	}
}

EPathFollowingRequestResult::Type AQVAIController::MoveToTarget(const FVector& Destination)
{
	if (!GetPawn<AQVCharacter>())
	{
		return EPathFollowingRequestResult::Failed;
	}
	const double DX = Destination.X - LastMoveTargetLocation.X;
	const double DY = Destination.Y - LastMoveTargetLocation.Y;
	const float Now = WorldSeconds();
	// This is a squared distance on the ground plane, so the limit is 10 units. Within 1 s of the
	// last request, a target moved by (6, 7) gives 85 and counts as already under way; (8, 8)
	// gives 128 and is requested anew.
	if (float(DX * DX + DY * DY) < 100.0f && Now - LastMoveTargetTime < 1.0f)
	{
		return EPathFollowingRequestResult::RequestSuccessful;
	}
	LastMoveTargetTime = Now;
	const EPathFollowingRequestResult::Type Code = MoveToLocation(Destination, 0.5f, true, true, true, true, nullptr, false);
	if (Code != EPathFollowingRequestResult::Failed)
	{
		LastMoveTargetLocation = Destination;
	}
	return Code;
}

FVector AQVAIController::GetFocalPointOnActor(const AActor* Actor) const
{
	if (!Actor)
	{
		return FAISystem::InvalidLocation;
	}
	FVector Location = Actor->GetActorLocation();
	if (const APawn* Controlled = GetPawn())
	{
		// The cast is redone only when the pawn changes. The class is compared too, since a new
		// pawn could occupy a destroyed one's address.
		if (Controlled != FocalCastPawn_ || Controlled->GetClass() != FocalCastClass_)
		{
			FocalCastPawn_ = Controlled;
			FocalCastClass_ = Controlled->GetClass();
			FocalCastCharacter_ = Cast<ACharacter>(Controlled);
		}
		const ACharacter* Character = FocalCastCharacter_;
		// The focus takes the pawn's own height instead of the actor's, so the pawn looks level
		// whatever the target's height.
		Location.Z = Character ? Character->GetPawnViewLocation().Z : Controlled->GetActorLocation().Z;
	}
	return Location;
}

// The character's two calls onto its controller class.

void AQVCharacter::RunAI()
{
	AQVAIController* AI = Cast<AQVAIController>(GetController());
	if (!AI)
	{
		return;
	}
	AI->RunAI();
	// The pause comes after the start because AI->RunAI would lift it, and the 0 replaces the 1
	// that the start wrote to FirstSpawnWait.
	if (bAIPause)
	{
		AI->PauseAI();
		if (UBlackboardComponent* Blackboard = AI->GetBlackboardComponent())
		{
			Blackboard->SetValueAsFloat(AQVAIController::FirstSpawnWait, 0.0f);
		}
	}
}

void AQVCharacter::CacheAIController()
{
	AController* Controller = GetController();
	AIControllerName = Controller ? Controller->GetName() : FString();
	// Null when the controller is of another class, although its name is still recorded.
	AIController_ = Cast<AQVAIController>(Controller);
}
