#include "Ashenwarden/Character/QVSPCharacter.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/SPStatusComponent.h"
#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Skill/WeaponBase.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

AQVSPCharacter::AQVSPCharacter()
{
	// Unlike the soul and the pet, the shadow acts from its own tick.
	PrimaryActorTick.bCanEverTick = true;
}

void AQVSPCharacter::PostInitProperties()
{
	Super::PostInitProperties();
	AutoPossessAI = EAutoPossessAI::Disabled;
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		Move->BrakingFrictionFactor = 0.5f;
		Move->BrakingDecelerationWalking = 0.0f;
		// A 60 degree walkable floor.
		Move->SetWalkableFloorZ(0.5f);
		Move->MaxStepHeight = 100.0f;
		Move->DefaultLandMovementMode = MOVE_Walking;
		Move->bSweepWhileNavWalking = false;
		Move->SetDefaultMovementMode();
	}
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionProfileName(CollisionProfile_ShadowPlayer);
	}
	CharacterCategory_ = ECharacterCategory::ShadowPlayer;
	Character_ActiveTime_ = 0.0f;
	bCharacter_Active = false;
}

UClass* AQVSPCharacter::GetCharacterStatusComponentClass() const
{
	return USPStatusComponent::StaticClass();
}

// ---- Life -------------------------------------------------------------------------------------

void AQVSPCharacter::InitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID, float Factor)
{
	OwnerCharacter_.Reset();
	if (UTeamManager* Teams = UTeamManager::Get())
	{
		OwnerCharacter_ = Teams->GetPlayerCharacter(TeamID);
	}
	// The pool hands characters out with their tick off; the shadow keeps its tick on for good (its
	// work is gated by its state and its next allowed time).
	SetActorTickEnabled(true);
	AppearCount_ = 0;
	Super::InitCharacter(TeamID, Category, CharacterID, Factor);
}

void AQVSPCharacter::PoolEndPlay()
{
	// The shown state and the next allowed time stay as they are.
	OwnerCharacter_.Reset();
	Super::PoolEndPlay();
}

void AQVSPCharacter::OnAssetLoadComplete()
{
	Super::OnAssetLoadComplete();
	SpecialStateBitFlag_ = ECharSpecialStateBit(uint8(SpecialStateBitFlag_) | uint8(ECharSpecialStateBit::CSS_DamageImmune));
}

void AQVSPCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (!IsValid(this) || !IsSpawned() || bCharacter_Active)
	{
		return;
	}
	const UWorld* World = GetWorld();
	AQVCharacter* Owner = OwnerCharacter_.Get();
	if (!World || World->GetTimeSeconds() <= double(Character_ActiveTime_) || !Owner || Owner->IsDead())
	{
		return;
	}
	const USceneComponent* Root = Owner->GetRootComponent();
	SetActorLocationAndRotation(Root ? Root->GetComponentLocation() : FVector::ZeroVector,
		Root ? Root->GetComponentRotation() : FRotator::ZeroRotator);
	SetStateAttack();
	if (GetState() == ECharState::CS_Attack)
	{
		SetSPCharacter_Active(true);
	}
}

void AQVSPCharacter::OnMontageEnd_Complete(UAnimMontage* Montage)
{
	SetSPCharacter_Active(false);
}

void AQVSPCharacter::OnPlayAttackNoneMontage()
{
	ApplySkillActive(1, true, true, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
}

// ---- Skill records ----------------------------------------------------------------------------

const FSkillInfo* AQVSPCharacter::GetSkillInfo(int32 SkillID) const
{
	return SkillInfos_.Find(SkillID);
}

int32 AQVSPCharacter::GetSkillLevel(int32 SkillID) const
{
	const FSkillInfo* Info = GetSkillInfo(SkillID);
	return Info ? Info->Level : 0;
}

// ---- Showing and hiding -----------------------------------------------------------------------

void AQVSPCharacter::SetSPCharacter_Active(bool bActive)
{
	if (bCharacter_Active == bActive)
	{
		return;
	}
	bCharacter_Active = bActive;
	for (AWeaponBase* Weapon : EquipWeapon_)
	{
		if (IsValid(Weapon))
		{
			SetActorActive(*Weapon, bActive, true);
		}
	}
	// The shadow's own tick is left on: switched off here it would never run again to bring the
	// shadow back.
	SetActorActive(*this, bActive, false);
	if (bActive)
	{
		++AppearCount_;
	}
	else
	{
		const UWorld* World = GetWorld();
		Character_ActiveTime_ = float(World ? World->GetTimeSeconds() : 0.0) + ReappearDelay;
	}
}

void AQVSPCharacter::SetActorActive(AActor& Actor, bool bActive, bool bSwitchTick)
{
	TArray<UActorComponent*> Components;
	Actor.GetComponents(Components);
	SetComponentActive(bActive, Components);
	Actor.SetActorEnableCollision(bActive);
	Actor.SetActorHiddenInGame(!bActive);
	if (bSwitchTick)
	{
		Actor.SetActorTickEnabled(bActive);
	}
	// The overlaps follow the new collision state at once (ended without collision, found anew with it).
	TArray<UPrimitiveComponent*> Primitives;
	Actor.GetComponents(Primitives);
	for (UPrimitiveComponent* Primitive : Primitives)
	{
		Primitive->UpdateOverlaps();
	}
}

void AQVSPCharacter::SetComponentActive(bool bActive, TArray<UActorComponent*>& Components)
{
	for (UActorComponent* Component : Components)
	{
		if (!Component)
		{
			continue;
		}
		Component->SetActive(bActive, false);
		Component->SetComponentTickEnabled(bActive);
		UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (Primitive && !Cast<UFXSystemComponent>(Component))
		{
			Primitive->SetPhysicsAngularVelocityInDegrees(FVector::ZeroVector, false);
			Primitive->SetPhysicsLinearVelocity(FVector::ZeroVector, false);
			Primitive->SetComponentTickEnabled(bActive);
			Primitive->SetSimulatePhysics(bActive);
			Primitive->SetVisibility(bActive, true);
		}
	}
}
