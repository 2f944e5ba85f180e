// AQVAIController: the base of every battle character's AI controller.
//
// It runs one behaviour tree on one blackboard (RunAI fills the starting keys through the virtual
// Update_BlackBoardValue), lets its owners stop, pause and resume the tree ("Controller Call"), keeps
// a character moving when paths fail (a failed MoveTo is retried as a straight move; after more than
// 3.0 s of failures in a battle the pawn is put on a random navigable point within 500 units) and
// gives the tree's move tasks one debounced move, MoveToTarget.
//
// Decisions of this engine: "a battle is running" (the team manager exists) is read as "a battle
// world is installed" (FScopedCharacterWorld, which the team manager installs while it is up). Our
// MoveTo leaves the request untouched, so writing the goal back after a failure has nothing to undo.
// The controller ticks only while it possesses a pawn.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Character/AIController.h"
#include "Engine/Framework/SoftObjectPtr.h"

class ACharacter;

class AQVAIController : public AAIController
{
	AW_CLASS(AQVAIController, AAIController)

public:
	AQVAIController();

	// Class defaults: the tree and blackboard RunAI uses (loaded on use). Not reflected yet: soft
	// references have no reflected form in this engine.
	TSoftObjectPtr<UBehaviorTree> BTAsset;
	TSoftObjectPtr<UBlackboardData> BBAsset;

	static const FName FirstSpawnWait;
	static const FName TargetKey;
	static const FName EnemyPresent;
	static const FName AttackRange;
	static const FName RunRange;
	static const FName AttackProbability;
	static const FName AttackProbabilityInterval;
	// Seconds of failing moves before a stuck pawn is put elsewhere, and how far.
	static constexpr float MoveFailedRepositionDelay = 3.0f;
	static constexpr float MoveFailedRepositionRadius = 500.0f;

	// ---- Own virtual operations, in slot order
	virtual void Update_BlackBoardValue();
	virtual void RunAI();
	virtual void StopAI();
	virtual void PauseAI();
	virtual void ResumeAI();

	void Tick(float DeltaSeconds) override;
	FPathFollowingRequestResult MoveTo(const FAIMoveRequest& MoveRequest, TSharedPtr<FNavigationPath>* OutPath = nullptr) override;
	FVector GetFocalPointOnActor(const AActor* Actor) const override;

	void ResetEnemyPresent();
	// 0 Failed, 1 AlreadyAtGoal, 2 RequestSuccessful (a repeat within 10 units and 1 s answers 2 at once).
	EPathFollowingRequestResult::Type MoveToTarget(const FVector& Destination);

	UBlackboardComponent* GetBlackboardComponent() const;
	UBehaviorTreeComponent* GetBehaviorTreeComponent() const;
	bool IsMoveFailed() const { return bMoveFailed; }
	float GetMoveFailedTime() const { return MoveFailedTime; }
	const FVector& GetLastMoveTargetLocation() const { return LastMoveTargetLocation; }
	float GetLastMoveTargetTime() const { return LastMoveTargetTime; }

protected:
	void OnPossess(APawn* InPawn) override;
	void OnUnPossess() override;

private:
	float WorldSeconds() const;

	bool bMoveFailed = false;
	float MoveFailedTime = 0.0f;
	FVector LastMoveTargetLocation = FVector::ZeroVector;
	float LastMoveTargetTime = 0.0f;
	// The controlled pawn as a character, kept for the focal point (asked every frame): keyed on
	// the pawn and its class, which decide what the cast answers.
	mutable const APawn* FocalCastPawn_ = nullptr;
	mutable const UClass* FocalCastClass_ = nullptr;
	mutable const ACharacter* FocalCastCharacter_ = nullptr;
};
