/*
 * Sets a pooled gimmick up for one use, ties it to its owner's death and runs its behaviour tree.
 * InitSetting fills in the hit, binds the owner and lets the class finish before
 * ActiveAIController finds or spawns a controller, whose RunAI writes the owner into the
 * blackboard and starts or restarts the tree. PoolEndPlay drops the binding and stops the tree; a
 * controller still present at the next use is run again. GimmickData_ holds the owner as a raw
 * pointer, which OwnerDeath clears.
 */
#include "Ashenwarden/Skill/GimmickBase.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"
#include "Engine/Physics/StaticMeshComponent.h"

const FName AGimmickBase::GimmickOwnerKey(TEXT("GimmickOwner"));

AGimmickBase::AGimmickBase()
{
	PrimaryActorTick.bCanEverTick = false;
}

void AGimmickBase::PostInitProperties()
{
	Super::PostInitProperties();
	// Templates such as the class default object get no components, so these pointers stay null on
	// them.
	if (IsTemplate())
	{
		return;
	}
	CollisionComponent = CreateDefaultSubobject<UCapsuleComponent>(TEXT("CapsuleComponent"));
	SetRootComponent(CollisionComponent);
	CollisionComponent->SetSimulatePhysics(false);
	CollisionComponent->SetCollisionProfileName(FName(TEXT("Projectile")), false);
	CollisionComponent->SetGenerateOverlapEvents(true);
	Mesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Mesh"));
	Mesh->SetupAttachment(CollisionComponent);
	Mesh->SetCollisionProfileName(FName(TEXT("NoCollision")), false);
	Mesh->SetGenerateOverlapEvents(false);
	Mesh->SetCanEverAffectNavigation(false);
	Fx = CreateDefaultSubobject<UParticleSystemComponent>(TEXT("Fx"));
	Fx->SetupAttachment(CollisionComponent);
	NFx = CreateDefaultSubobject<UNiagaraComponent>(TEXT("NFx"));
	NFx->SetupAttachment(CollisionComponent);
}

void AGimmickBase::PoolBeginPlay() { Super::PoolBeginPlay(); }

void AGimmickBase::PoolEndPlay()
{
	Super::PoolEndPlay();
	UnbindOwner();
	if (AGimmickAIController* Controller = Cast<AGimmickAIController>(GetController()))
	{
		Controller->StopAI();
	}
}

void AGimmickBase::InitSetting(const FGimmickData& Data, const FHitParam& Param)
{
	if (!GetWorld())
	{
		return;
	}
	AQVCharacter* Owner = Cast<AQVCharacter>(Data.pOwner);
	if (Owner)
	{
		TeamID = Owner->GetTeamID();
	}
	// The class carries its own hit effect, place and push; the spawner gives what the hit does.
	HitParam.HitData = Param.HitData;
	HitParam.SkillData = Param.SkillData;
	HitParam.AttackerStatus = Param.AttackerStatus;
	HitParam.HitUID = Param.HitUID;
	GimmickData_ = Data;
	// Drops the binding of an earlier call first, so repeated set-ups leave at most one.
	UnbindOwner();
	if (Owner)
	{
		if (FQVCharacterDeathEvent* Death = Owner->GetDeathEvent())
		{
			OwnerDeathBinding_ = Death->AddUObject(this, &AGimmickBase::OwnerDeath);
			BoundOwner_ = Owner;
		}
	}
	if (const FSkillRow* Row = HitParam.SkillData.GetSkillTable(); Row && Row->ScriptData.Num() > 0)
	{
		if (const FSkillScriptData* Script = Row->ScriptData.Find(HitParam.SkillData.SkillActionID))
		{
			for (const FSkillScript_HitData& Entry : Script->HitDataList)
			{
				// Only the first Att entry of the skill action decides the life span. If its time
				// is 0 or less, the span already set stays, and later Att entries are not looked
				// at.
				if (Entry.SkillType != ESkillScriptType::Att)
				{
					continue;
				}
				const float Seconds = Entry.GetPropertyValue(HitParam.SkillData.SkillLevel, ESkillValueDataType::Time);
				if (Seconds > 0.0f)
				{
					SetLifeSpanPool(Seconds);
				}
				break;
			}
		}
	}
	// The class finishes its set-up before the AI starts, so the tree's first nodes already meet a
	// complete gimmick.
	OnInitSetting();
	ActiveAIController();
}

void AGimmickBase::ActiveAIController()
{
	UWorld* World = GetWorld();
	if (!GetController() && AIControllerClass && World)
	{
		FActorSpawnParameters Params;
		Params.Instigator = this;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Params.ObjectFlags = RF_Transient;
		if (AController* Controller = World->SpawnActor<AController>(AIControllerClass.Get(), GetActorLocation(), GetActorRotation(), Params))
		{
			Controller->Possess(this);
		}
	}
	// Asked again after the spawn, so a new controller and one kept from an earlier use take the
	// same path. A controller of another class is possessed but not run here.
	if (AGimmickAIController* Controller = Cast<AGimmickAIController>(GetController()))
	{
		Controller->RunAI();
	}
}

void AGimmickBase::OwnerDeath(AQVCharacter* Character)
{
	// Only this use's owner counts.
	if (!Character || Character != BoundOwner_.Get())
	{
		return;
	}
	// The binding and the raw owner pointer go before the return to the pool, so nothing that the
	// return sets off can reach the dead owner through them.
	UnbindOwner();
	GimmickData_.pOwner = nullptr;
	if (bDestoryWhenOwnerDeath && IsSpawnedInPool())
	{
		ReturnToPool();
	}
}

void AGimmickBase::Apply_HitEvent_ByActor(AActor* Source, AActor* Attacker)
{
	AQVCharacter* Character = Cast<AQVCharacter>(Attacker);
	// The attacker's character carries out the range hit, so a null Attacker, as after the owner's
	// death, deals nothing.
	if (!Source || !Character || !IsValid(Character))
	{
		return;
	}
	ImpulseData_.UseImpulse = UseImpulse;
	if (UseImpulse)
	{
		ImpulseData_.ActorFoward = Source->GetRootComponent() ? Source->GetActorForwardVector() : FVector(1.0, 0.0, 0.0);
	}
	Character->Apply_HitRange(Source, HitParam, HitRange, ImpulseData_);
}

bool AGimmickBase::IsBoundToOwner() const { return BoundOwner_.Get() != nullptr; }

void AGimmickBase::UnbindOwner()
{
	// The weak pointer yields null for an owner already destroyed, and then just the local state
	// is reset. Calling this twice does no harm.
	if (AQVCharacter* Bound = BoundOwner_.Get())
	{
		if (FQVCharacterDeathEvent* Death = Bound->GetDeathEvent())
		{
			Death->Remove(OwnerDeathBinding_);
		}
	}
	BoundOwner_ = nullptr;
	OwnerDeathBinding_.Reset();
}

// ---- The controller -----------------------------------------------------------------------------

AGimmickAIController::AGimmickAIController()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AGimmickAIController::RunAI()
{
	// The controller's own blackboard asset; without one the gimmick has no behaviour.
	UBlackboardComponent* Blackboard = nullptr;
	UBlackboardData* Asset = BBAsset;
	if (!AwAIBrain::UseBlackboard(*this, Asset, Blackboard))
	{
		return;
	}
	AGimmickBase* Gimmick = Cast<AGimmickBase>(GetPawn());
	if (!Gimmick)
	{
		return;
	}
	// The owner is written only when the asset declares the key, and before the tree starts,
	// because its first nodes may read it.
	if (Blackboard && Asset && Asset->GetKeyID(AGimmickBase::GimmickOwnerKey) != FBlackboard::InvalidKey)
	{
		Blackboard->SetValueAsObject(AGimmickBase::GimmickOwnerKey, Gimmick->GimmickData_.pOwner);
	}
	Gimmick->OnInitBlackBoard(Blackboard);
	if (!BTAsset)
	{
		return;
	}
	++RunCount_;
	// A brain left from an earlier run is restarted; the tree is set running from the asset only
	// when there is none.
	if (UBehaviorTreeComponent* Brain = AwAIBrain::GetBrain(*this))
	{
		Brain->RestartLogic();
	}
	else
	{
		AwAIBrain::RunBehaviorTree(*this, BTAsset);
	}
}

void AGimmickAIController::StopAI()
{
	if (UBehaviorTreeComponent* Brain = AwAIBrain::GetBrain(*this))
	{
		// Forced ends the tree at once instead of waiting for running tasks to finish aborting.
		Brain->StopTree(EBTStopMode::Forced);
	}
}

FString TReflectAsText<TSubclassOf<AGimmickBase>>::ToText(const TSubclassOf<AGimmickBase>& Class)
{
	return Class.Get() ? Class.Get()->GetName() : FString();
}

bool TReflectAsText<TSubclassOf<AGimmickBase>>::FromText(TSubclassOf<AGimmickBase>& Class, const FString& Text)
{
	// Empty text is a valid "no class" and succeeds; a name that is not found, or that is no
	// gimmick class, also gives null but returns false.
	if (Text.IsEmpty())
	{
		Class = nullptr;
		return true;
	}
	// A leading slash marks an asset path, which may load the class; other text is looked up by
	// class name alone.
	UClass* Found = Text.StartsWith(TEXT("/")) ? StaticLoadClass(AGimmickBase::StaticClass(), nullptr, Text) : UClass::FindClass(Text);
	Class = Found && Found->IsChildOf(AGimmickBase::StaticClass()) ? Found : nullptr;
	return Class.Get() != nullptr;
}
