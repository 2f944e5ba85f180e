/*
 * Runs a monster through a battle: its movement setup, whom it targets, how a hit moves it and how
 * its death is reported. A hit enters at OnDamage, which first turns the monster on the player's
 * hero, then applies the knock-back and last lets the base class work out the damage. A ragdolled
 * monster is followed by UpdateLocation_ByMeshLocation until it lands, and both that and
 * MonsterDamageEndAddImpulseDelegate end in RecoverFromRagdoll. A forced target from the battle
 * services overrides the chosen enemy in both the getter and the setter.
 */
#include "Ashenwarden/Character/QVMonsterCharacter.h"

#include <cmath>

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVCharacterMovementComponent.h"
#include "Ashenwarden/Character/QVMonsterBattleServices.h"
#include "Ashenwarden/Control/FloatingHpBar.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Skill/FloorDecalComponent.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Character/CharacterMovementComponent.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Character/WidgetComponent.h"
#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Physics/CollisionTypes.h"

DEFINE_LOG_CATEGORY_STATIC(LogQVMonster, Log, All);

namespace
{
	bool IsFiniteVector(const FVector& V) { return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z); }
}

AQVMonsterCharacter::AQVMonsterCharacter()
{
	PrimaryActorTick.bCanEverTick = true;
	PhyMaterialType_ = EPhyMaterialType::Monster;
}

UClass* AQVMonsterCharacter::GetCharacterMovementClass() const
{
	return UQVCharacterMovementComponent::StaticClass();
}

void AQVMonsterCharacter::PostInitProperties()
{
	Super::PostInitProperties();
	// The core turns automatic possession on; monsters get their controller from their asset load.
	AutoPossessAI = EAutoPossessAI::Disabled;
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		// A 60 degree walkable floor.
		Move->SetWalkableFloorZ(0.5f);
		Move->MaxStepHeight = 100.0f;
		Move->DefaultLandMovementMode = MOVE_Walking;
		Move->bSweepWhileNavWalking = false;
		// Comes after DefaultLandMovementMode is set, because the starting mode is chosen from it.
		Move->SetDefaultMovementMode();
	}
	Tags.AddUnique(FName(TEXT("Monster")));
	// The monster blueprints' capsule: monsters crowd round the hero through one another instead of
	// queueing behind the front row.
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionProfileName(FName(TEXT("Monster")));
	}
	PhyMaterialType_ = EPhyMaterialType::Monster;
}

// ---- Engine operations --------------------------------------------------------------------------

void AQVMonsterCharacter::BeginPlay()
{
	Super::BeginPlay();
	// Removing first keeps a single binding if BeginPlay runs again; two would run the fall rescue
	// twice per movement update.
	OnCharacterMovementUpdated.Remove(this, &AQVMonsterCharacter::MovementUpdateSignature);
	OnCharacterMovementUpdated.AddUObject(this, &AQVMonsterCharacter::MovementUpdateSignature);
}

void AQVMonsterCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// Only a patrol is ended here: once the controller's path following is no longer Moving,
	// whether it arrived or gave up, the monster stands. Without a controller it stays in the
	// patrol state.
	if (State_ != ECharState::CS_PatrolMove)
	{
		return;
	}
	AQVAIController* Controller = AIController_.Get();
	if (Controller && Controller->GetMoveStatus() != EPathFollowingStatus::Moving)
	{
		SetStateStand();
	}
}

// While the look rotation is locked, rotation requests are dropped, not stored for later.
void AQVMonsterCharacter::FaceRotation(FRotator NewControlRotation, float DeltaTime)
{
	if (!Lock_LookTargetRotation_)
	{
		Super::FaceRotation(NewControlRotation, DeltaTime);
	}
}

// Brings a monster that fell out of the level back near team 1's player character. It tests the
// height before the move, so the rescue comes on the update after the one that crossed
// FallRescueZ; a monster exactly at that height is left alone.
void AQVMonsterCharacter::MovementUpdateSignature(float DeltaSeconds, FVector OldLocation, FVector OldVelocity)
{
	if (OldLocation.Z >= FallRescueZ)
	{
		return;
	}
	UTeamManager* Teams = UTeamManager::Get();
	AQVCharacter* Hero = Teams ? Teams->GetPlayerCharacter(1) : nullptr;
	if (!Hero)
	{
		return;
	}
	const FVector Origin = Hero->GetRootComponent() ? Hero->GetActorLocation() : FVector::ZeroVector;
	UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(GetWorld());
	FNavLocation Point;
	// Without a reachable point the monster is left where it is (the teleport would put it at the
	// world origin): the rescue runs again on its next movement update.
	if (!Navigation || !Navigation->GetRandomReachablePointInRadius(Origin, FallRescueRadius, Point))
	{
		UE_LOG(LogQVMonster, Warning, TEXT("%s fell to Z %.0f and no navigable point lies within %.0f of the hero"), *GetName(), OldLocation.Z,
			FallRescueRadius);
		return;
	}
	// The last argument skips the check for a free spot, so the teleport is not refused because
	// something already stands there.
	TeleportTo(Point.Location, GetActorRotation(), false, true);
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		// Ends the move begun from the place it fell, which no longer fits the new location.
		Move->StopActiveMovement();
	}
}

// ---- The core's operations ----------------------------------------------------------------------

void AQVMonsterCharacter::OnAssetLoadComplete()
{
	Super::OnAssetLoadComplete();
	UClass* Template = GetMonsterBattleServices().GetHpBarWidgetTemplate();
	// The class is checked before use, so a template of another kind leaves the bar component
	// untouched.
	if (HpBarWidget && Template && Template->IsChildOf(UFloatingHpBar::StaticClass()))
	{
		HpBarWidget->SetHiddenInGame(false);
		HpBarWidget->SetVisibility(true);
		HpBarWidget->SetWidgetClass(Template);
		// Creates the widget now, so that GetUserWidgetObject below has an object to bind to the
		// status.
		HpBarWidget->InitWidget();
		HpBarWidget->SetDrawSize(FVector2D(100.0, 40.0));
		double Height = 0.0;
		if (const USkeletalMeshComponent* MeshComp = GetMesh())
		{
			const USkeletalMesh* Asset = MeshComp->GetSkeletalMeshAsset();
			Height = Asset ? Asset->Bounds.GetSize().Z : 0.0;
		}
		// A tenth above the mesh's full height: a mesh 200 units tall puts the bar at Z 220.
		// Without a mesh or its asset the bar sits at 0.
		HpBarWidget->SetRelativeLocation(FVector(0.0, 0.0, 1.1 * Height));
		if (UFloatingHpBar* Bar = Cast<UFloatingHpBar>(HpBarWidget->GetUserWidgetObject()))
		{
			Bar->BindCharacterStatus(CharacterStatus);
		}
	}
	const FCharacterStaticData* Data = GetCharacterStaticData();
	if (!Data)
	{
		return;
	}
	TSoftObjectPtr<UEffectDataAsset> Spawn = Data->SpawnFxAssetTemplate_;
	// The load blocks until the asset is there; an empty reference or an asset of another class
	// spawns nothing.
	if (UEffectDataAsset* Effect = Cast<UEffectDataAsset>(Spawn.LoadSynchronous()))
	{
		Effect->SpawnParticleSystem(FloorDecalComp);
	}
}

AQVCharacter* AQVMonsterCharacter::GetEnemyPresent() const
{
	if (AQVCharacter* Forced = GetMonsterBattleServices().GetForceTargetCharacter())
	{
		return Forced;
	}
	return Super::GetEnemyPresent();
}

void AQVMonsterCharacter::SetEnemyPresent(AQVCharacter* Enemy)
{
	// The forced target replaces whatever is passed in, null included, so the enemy cannot be
	// cleared while one is set.
	if (AQVCharacter* Forced = GetMonsterBattleServices().GetForceTargetCharacter())
	{
		Enemy = Forced;
	}
	Super::SetEnemyPresent(Enemy);
}

void AQVMonsterCharacter::OnAttack()
{
	AQVAIController* Controller = AIController_.Get();
	AQVCharacter* Enemy = EnemyPresent_.Get();
	if (Controller && Enemy)
	{
		// The focus stays until ClearGameplayFocus runs, which happens when the look rotation is
		// released, a montage ends or the monster dies.
		Controller->SetFocus(Enemy, EAIFocusPriority::Gameplay);
	}
}

void AQVMonsterCharacter::ClearGameplayFocus()
{
	if (AQVAIController* Controller = AIController_.Get())
	{
		Controller->ClearFocus(EAIFocusPriority::Gameplay);
	}
}

void AQVMonsterCharacter::Release_LookRotation()
{
	ClearGameplayFocus();
}

void AQVMonsterCharacter::OnMontageEnd_Complete(UAnimMontage* Montage)
{
	ClearGameplayFocus();
}

// Aims at the player's hero, not at the attacker. Hits without an attacker or from the monster's
// own team change nothing. The result tells OnDamage whether a retarget took place; it is the hero
// even if SetEnemyPresent stored a forced target instead.
AQVCharacter* AQVMonsterCharacter::RetargetOnDamage(const FDamageParam& DamageParam)
{
	AQVCharacter* Hero = GetMonsterBattleServices().GetPlayerCharacter();
	if (!DamageParam.Attacker || DamageParam.Attacker->GetTeamID() == GetTeamID() || !Hero)
	{
		return nullptr;
	}
	SetEnemyPresent(Hero);
	return Hero;
}

QVUnitInt AQVMonsterCharacter::OnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra)
{
	if (RetargetOnDamage(DamageParam))
	{
		if (AQVAIController* Controller = AIController_.Get())
		{
			Controller->ResetEnemyPresent();
		}
	}
	const FVector Impulse = DamageParam.ImpulseVector;
	// The limit is on the squared length, so a push shorter than about 0.32 is ignored. An
	// infinite impulse would pass that test, hence the finite check.
	if (IsFiniteVector(Impulse) && Impulse.SizeSquared() > 0.1)
	{
		if (CharacterMesEffect && CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Airborne))
		{
			// An airborne monster is put back to standing before the new push is added.
			SetState(ECharState::CS_Stand, 0);
		}
		// A weight of 100 leaves the push as it is: an impulse of 600 becomes 300 at weight 200
		// and 1200 at weight 50. A zero or negative weight counts as 100, which also avoids the
		// division by zero.
		const double Scale = Weight_ > 1e-8f ? 100.0 / double(Weight_) : 1.0;
		const FVector Scaled = Impulse * Scale;
		// Tested again because the weight changes the size: an impulse of 30 at weight 10000
		// shrinks to 0.3, whose square of 0.09 is too small to apply.
		if (IsFiniteVector(Scaled) && Scaled.SizeSquared() > 0.1)
		{
			AddImpulse(Scaled);
		}
	}
	const QVUnitInt Result = Super::OnDamage(DamageParam, Extra);
	if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		Player->SetMaxDamageIfGreat(Result, DamageParam, Extra);
	}
	return Result;
}

void AQVMonsterCharacter::OnDeath()
{
	// Leaving the team and dropping the focus come before the row check, so they happen even for a
	// monster without a table row; only the reward is skipped then.
	if (UTeamManager* Teams = UTeamManager::Get())
	{
		Teams->RemoveMonsterCharacter(this);
	}
	ClearGameplayFocus();
	const FCharacterRow* Row = CharacterStatus ? CharacterStatus->GetCharacterTable() : nullptr;
	if (!Row)
	{
		return;
	}
	const USceneComponent* Root = GetRootComponent();
	const FTransform Transform = Root ? Root->GetComponentTransform() : FTransform::Identity;
	// The kill's drop items are rolled and spawned by the player data's kill bookkeeping.
	if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		Player->Monster_Death(Transform, Row->RewardGold, Row->ID, false);
	}
}

// ---- Knock-back ragdoll -------------------------------------------------------------------------

void AQVMonsterCharacter::RecoverFromRagdoll(const FVector& MeshLocation)
{
	USkeletalMeshComponent* MeshComp = GetMesh();
	if (!MeshComp)
	{
		return;
	}
	// Set only once a mesh is known to exist; without one the ragdoll flag and the capsule stay as
	// they were.
	bIsRagdoll_ = false;
	MeshComp->SetSimulatePhysics(false);
	MeshComp->SetCollisionProfileName(FName(TEXT("CharacterMesh")), true);
	// A simulating mesh comes loose from its parent, so simulation stops first and the mesh is
	// attached again. The relative placement has to follow, since it is measured from the root.
	// The location is the caller's, the rotation the one saved in BackupMeshTransform_.
	MeshComp->AttachToComponent(GetRootComponent(), FAttachmentTransformRules::KeepWorldTransform);
	MeshComp->SetRelativeLocationAndRotation(MeshLocation, BackupMeshTransform_.Rotator());
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
	}
	// The headless animation has no jump state machine to shorten: the airborne state ends here.
	if (CharacterMesEffect && CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Airborne))
	{
		CharacterMesEffect->RemoveMesmerizeState(EMesmerizedState::Airborne);
	}
}

void AQVMonsterCharacter::MonsterDamageEndAddImpulseDelegate()
{
	// A dead monster stays in its ragdoll. A living one gets its mesh back at the location in its
	// table row, and without that row nothing is restored.
	if (IsDead())
	{
		return;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FCharacterRow* Row = CharacterStatus ? CharacterStatus->GetCharacterTable() : nullptr;
	const FCharacterDTRow* DTRow = Row && Tables ? Tables->CharacterDataTable_Find(Row->Name) : nullptr;
	if (!DTRow)
	{
		return;
	}
	RecoverFromRagdoll(DTRow->SkeletalMeshLocation);
}

void AQVMonsterCharacter::UpdateLocation_ByMeshLocation()
{
	USkeletalMeshComponent* MeshComp = GetMesh();
	UCapsuleComponent* Capsule = GetCapsuleComponent();
	UWorld* World = GetWorld();
	if (!MeshComp || !Capsule || !World)
	{
		return;
	}
	const double HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	const FVector MeshLocation = MeshComp->GetComponentLocation();
	// Puts the capsule's bottom at the mesh origin: with a half height of 90 and the mesh at Z 40,
	// the actor goes to Z 130.
	SetActorLocation(MeshLocation + FVector(0.0, 0.0, HalfHeight));
	// Only a falling body can land. Without this a monster just knocked off the floor would find
	// that floor below it and recover at once.
	if (MeshComp->GetPhysicsLinearVelocity().Z >= 0.0)
	{
		return;
	}
	FHitResult Hit;
	FCollisionQueryParams Params(FName(TEXT("MonsterLanding")), false, this);
	const FCollisionObjectQueryParams Objects(ECC_WorldStatic);
	// Looks one capsule half height down for static world geometry, ignoring the monster itself:
	// from Z 40 with a half height of 90 the trace reaches Z -50 and finds a floor at 0.
	if (!World->LineTraceSingleByObjectType(Hit, MeshLocation, MeshLocation - FVector(0.0, 0.0, HalfHeight), Objects, Params))
	{
		return;
	}
	// Landing ends the binding on the mesh's bone event for dead monsters too, though they are not
	// recovered. Resetting the handle keeps a later call from removing it again.
	if (RagdollAirDelegateHandle_.IsValid())
	{
		MeshComp->OnBoneTransformsFinalized.Remove(RagdollAirDelegateHandle_);
		RagdollAirDelegateHandle_.Reset();
	}
	if (!IsDead())
	{
		// Minus the half height puts the mesh origin at the capsule's bottom, matching the actor
		// location set above, so the body does not jump in height when it recovers.
		RecoverFromRagdoll(FVector(0.0, 0.0, -HalfHeight));
	}
}
