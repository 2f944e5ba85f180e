// AGimmickBase: a battle object a skill leaves in the world (a turret, a trap, a damaging area, a
// carrier of small shooters): a pooled pawn with a collision capsule, optional visuals and, when its
// class names an AI controller class, its own behaviour tree run by an AGimmickAIController.
//
// A spawner takes a gimmick from the shared pawn pool through the projectile manager and calls
// InitSetting with the owner and the hit: the gimmick takes its team from the owner, keeps the hit,
// sets its life span from the skill script, follows the owner's death, lets its class finish the
// set-up and starts its AI. Its damage goes through the owner's range hit, placed at the gimmick.
//
// The owner's death binding belongs to one use: the return to the pool drops it, and a later use
// binds its own owner once, so a former owner's death never reaches a reused gimmick.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledPawn.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Character/AIController.h"
#include "Engine/Core/CoreMinimal.h"

class AQVCharacter;
class UCapsuleComponent;
class UNiagaraComponent;
class UParticleSystemComponent;
class UStaticMeshComponent;

// The set-up record of a gimmick.
struct FGimmickData
{
	// The actor that owns the gimmick (a character for every native spawner); none after its death.
	AActor* pOwner = nullptr;

	AW_REFLECT(pOwner)
};

class AGimmickBase : public APooledPawn
{
	AW_CLASS(AGimmickBase, APooledPawn)

public:
	// The blackboard key the controller writes the owner into.
	static const FName GimmickOwnerKey;

	AGimmickBase();
	void PostInitProperties() override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;

	UCapsuleComponent* CollisionComponent = nullptr;
	UStaticMeshComponent* Mesh = nullptr;
	UParticleSystemComponent* Fx = nullptr;
	UNiagaraComponent* NFx = nullptr;
	FGimmickData GimmickData_;
	// The owner's team (read-only for assets).
	int32 TeamID = 0;
	ECharacterCategory CharacterCategory_ = ECharacterCategory::None;
	// The hit this gimmick deals.
	FHitParam HitParam;
	// The shape of that hit, relative to the gimmick.
	FHitCollision HitRange;
	bool UseImpulse = false;
	FImpulseData ImpulseData_;
	// Back to the pool when the owner dies.
	bool bDestoryWhenOwnerDeath = true;
	// The class's AI controller (none: no behaviour).
	TSubclassOf<AController> AIControllerClass;

	AW_REFLECT(HitParam, HitRange, UseImpulse, ImpulseData_, bDestoryWhenOwnerDeath, LifeSpanPool)

	// The set-up after every spawn from the pool.
	void InitSetting(const FGimmickData& Data, const FHitParam& Param);
	void OwnerDeath(AQVCharacter* Character);
	// Deals the gimmick's hit once, with HitRange placed at Source and Attacker's stats.
	void Apply_HitEvent_ByActor(AActor* Source, AActor* Attacker);

	// ---- Own virtual operations, in slot order ----
	// The class's own set-up; nothing here.
	virtual void OnInitSetting() { OnInitSetting_Implementation(); }
	virtual void OnInitSetting_Implementation() {}
	// Makes the class's controller when the gimmick has none and runs its AI.
	virtual void ActiveAIController();
	virtual void OnInitBlackBoard(UBlackboardComponent* blackboard) {}
	// The enemy search of a gimmick's behaviour passes its candidates through here.
	virtual void OnEnemySearchFilter(TArray<AQVCharacter*>& enemyList) {}
	virtual bool OnAttack(AActor* pTarget) { return true; }

	// The owner's death binding is held (tests).
	bool IsBoundToOwner() const;

protected:
	void UnbindOwner();

private:
	TWeakObjectPtr<AQVCharacter> BoundOwner_;
	FDelegateHandle OwnerDeathBinding_;
};

// Runs a gimmick's behaviour tree with the owner in its blackboard.
class AGimmickAIController : public AAIController
{
	AW_CLASS(AGimmickAIController, AAIController)

public:
	AGimmickAIController();

	UBehaviorTree* BTAsset = nullptr;
	UBlackboardData* BBAsset = nullptr;

	AW_REFLECT(BTAsset, BBAsset)

	void RunAI();
	void StopAI();
	// How many times a tree was started or restarted on this controller (tests).
	int32 GetRunCount() const { return RunCount_; }

private:
	int32 RunCount_ = 0;
};

// A gimmick class is stored by its name, or by its class asset's path ("/Game/..._C").
template <>
struct TReflectAsText<TSubclassOf<AGimmickBase>> : std::true_type
{
	static FString ToText(const TSubclassOf<AGimmickBase>& Class);
	static bool FromText(TSubclassOf<AGimmickBase>& Class, const FString& Text);
};
