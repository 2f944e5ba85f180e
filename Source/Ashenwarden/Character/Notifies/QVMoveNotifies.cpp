/*
 * Moves, turns and pushes a caster from the frames and windows of its montages. The three move
 * windows build a root-motion source in NotifyBegin from the caster's place, facing and enemy,
 * give it to the movement component and take it away in NotifyEnd. The dash toward an enemy passes
 * its point through the character: ApplyReTarget stores it as the target location, and begin and
 * tick read it back. The remaining notifies act on the character or mesh directly, and the lock
 * and socket windows reverse at their end what they did at their begin.
 */
#include "Ashenwarden/Character/Notifies/QVMoveNotifies.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Character/QVCombatUtil.h"
#include "Engine/Character/CharacterMovementComponent.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Physics/PrimitiveComponent.h"

const FName UANS_MoveToEnemy::RootMotionName(TEXT("MoveToEnemyNotify"));
const FName UANS_MoveToLocation::RootMotionName(TEXT("MoveToForceNotify"));
const FName UANS_MoveToJump::RootMotionName(TEXT("MoveToJumpAnimNotify"));

namespace
{
	AQVCharacter* CasterOf(const USkeletalMeshComponent* MeshComp) { return MeshComp ? Cast<AQVCharacter>(MeshComp->GetOwner()) : nullptr; }

	// Passes a null character through as null, so callers need a single test of the movement
	// component to cover a missing caster too.
	UCharacterMovementComponent* MovementOf(const AQVCharacter* Character) { return Character ? Character->GetCharacterMovement() : nullptr; }

	FVector Planar(const FVector& V) { return FVector(V.X, V.Y, 0.0); }

	bool IsNearlyOrigin(const FVector& V) { return V.IsNearlyZero(1e-4); }

	// Turns the caster to face along the ground-plane direction (no turn for a zero direction).
	void FacePlanar(AQVCharacter& Character, const FVector& Direction)
	{
		const FVector Flat = Planar(Direction);
		if (!Flat.IsNearlyZero(1e-8))
		{
			// Pitch and roll are set to zero, so the caster stands upright after the turn.
			Character.SetActorRotation(FRotator(0.0, Flat.Rotation().Yaw, 0.0));
		}
	}

	float ScaledRadius(const AQVCharacter* Character)
	{
		// A missing character or capsule counts as radius 0, which leaves the distance measured to
		// the centre.
		const UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
		return Capsule ? Capsule->GetScaledCapsuleRadius() : 0.0f;
	}
}

// ---- UANS_MoveToEnemy ---------------------------------------------------------------------------

bool UANS_MoveToEnemy::ApplyReTarget(AQVCharacter* Character)
{
	// Without a movement component there is nothing to move, so the stored target location stays
	// as it was.
	if (!Character || !MovementOf(Character))
	{
		return false;
	}
	AQVCharacter* Target = nullptr;
	FVector Point = FVector::ZeroVector;
	// The notify object outlives a firing and serves other casters, so an earlier search's result
	// must not keep this begin from stopping.
	bSectorFoundEnemies_ = false;
	switch (SearchType_)
	{
	case ETargetSearchType::Range:
	{
		FHitCollision Sphere;
		Sphere.ShapeType = EHitCollisionShape::Sphere;
		Sphere.Radius = SearchRangeMax_;
		Sphere.HalfHeight = 5.0f;
		TArray<AQVCharacter*> Candidates;
		// The best target is judged with the skill table of the active skill; the candidate list
		// is needed by the call but not used afterwards.
		Target = UQVCombatUtil::GetBestHitTarget(Sphere, false, Character, Character->GetSkillTable(Character->SkillID_), Candidates, SearchSensity_);
		break;
	}
	case ETargetSearchType::Sector:
	{
		// The range limits go in squared: the defaults 300 and 500 are passed as 90000 and 250000.
		const TArray<AQVCharacter*> Found = UQVCombatUtil::FindTargetList_SectorSearch(Character->GetWorld(), SearchRangeMin_ * SearchRangeMin_,
			SearchRangeMax_ * SearchRangeMax_, Character->GetActorLocation(), SearchSensity_, GetCharacterWorld().GetEnemyTeamOf(Character->GetTeamID()));
		for (const AQVCharacter* Each : Found)
		{
			Point += UQVCombatUtil::GetRootLocation(Each);
		}
		if (Found.Num() > 0)
		{
			// The aim is the mean of the places found: enemies at (400, 0, 0) and (600, 200, 0)
			// give (500, 100, 0). The count test above keeps an empty result from dividing by
			// zero.
			Point /= double(Found.Num());
			bSectorFoundEnemies_ = true;
		}
		break;
	}
	case ETargetSearchType::Near:
		Target = GetCharacterWorld().FindHighPriorityEnemy(Character);
		break;
	// Without a search of its own the dash goes for the enemy the character already has, if there
	// is one.
	default:
		Target = Character->GetEnemyPresent();
		break;
	}
	// A point at the origin stands for "not set": the searches that fill only Target leave it
	// there, and so does a sector search that found nobody. The target's place is then used or,
	// without a target, a point straight ahead: a caster at (1000, 0, 0) facing world X aims at
	// (1300, 0, 0).
	if (IsNearlyOrigin(Point))
	{
		Point = Target ? UQVCombatUtil::GetRootLocation(Target)
					   : UQVCombatUtil::GetRootLocation(Character) + Character->GetActorForwardVector() * AimAheadDistance;
	}
	// Stored even when no target was found, so that begin and tick have a point to read in that
	// case too.
	Character->SetTargetLocation(Point);
	return Target != nullptr;
}

void UANS_MoveToEnemy::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
	AQVCharacter* Character = CasterOf(MeshComp);
	if (!Character)
	{
		return;
	}
	// Enemies found by a sector search are a place to dash to, though they name no one character.
	if (!ApplyReTarget(Character) && !bSectorFoundEnemies_ && StopIfCantFindEnemy)
	{
		// A null montage means the one now playing. No source has been applied yet, so there is no
		// movement to undo here.
		Character->StopAnimMontage(nullptr);
		return;
	}
	UCharacterMovementComponent* Movement = MovementOf(Character);
	if (!Movement)
	{
		return;
	}
	const FVector From = UQVCombatUtil::GetRootLocation(Character);
	const FVector To = Character->GetTargetLocation();
	const FVector Flat = Planar(To - From);
	FacePlanar(*Character, Flat);

	// The mix picks its kind by ground distance: with the limit at 300, a point 250 away gets a
	// move that ends on it, and one 450 away gets a steady push at Velocity_.
	const bool bMoveTo = MoveType_ == ERMT_MoveType::MoveToForce
		|| (MoveType_ == ERMT_MoveType::ConstantMoveMix && Flat.Size() <= double(MixCondition_Lenght_));
	TSharedPtr<FRootMotionSource> Source;
	if (bMoveTo)
	{
		auto MoveTo = MakeShared<FRootMotionSource_MoveToForce>();
		MoveTo->StartLocation = From;
		MoveTo->TargetLocation = FVector(To.X, To.Y, 0.0);
		MoveTo->PathOffsetCurve = PathOffsetCurve_;
		MoveTo->bRestrictSpeedToExpected = false;
		Source = MoveTo;
	}
	else
	{
		auto Constant = MakeShared<FRootMotionSource_ConstantForce>();
		// The force acts as a speed along the ground. A caster standing on its point has a zero
		// direction, so it gets no push instead of a division by zero.
		Constant->Force = Flat.GetSafeNormal() * double(Velocity_);
		Source = Constant;
	}
	// NotifyEnd finds the source again by this name, so both places must use the same one.
	Source->InstanceName = RootMotionName;
	// Override replaces the caster's own velocity instead of adding to it; among overriding
	// sources the priority decides.
	Source->AccumulateMode = ERootMotionAccumulateMode::Override;
	Source->Settings.SetFlag(ERootMotionSourceSettingsFlags::UseSensitiveLiftoffCheck);
	Source->Settings.SetFlag(ERootMotionSourceSettingsFlags::DisablePartialEndTick);
	// Height is left out of the source's effect, which is why the target above can carry a Z of 0
	// while the caster still falls or follows the ground.
	Source->Settings.SetFlag(ERootMotionSourceSettingsFlags::IgnoreZAccumulate);
	Source->Priority = RootMotionPriority;
	// The source runs for Duration_, not for the window. The shorter of the two ends the dash:
	// with 5 seconds set and a window of 0.6, NotifyEnd cuts it at 0.6.
	Source->Duration = Duration_;
	// A dash that runs out its time stops dead instead of sliding on at its last speed.
	Source->FinishVelocityParams.Mode = ERootMotionFinishVelocityMode::SetVelocity;
	Source->FinishVelocityParams.SetVelocity = FVector::ZeroVector;
	Movement->ApplyRootMotionSource(Source);
}

void UANS_MoveToEnemy::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
	const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
	AQVCharacter* Character = CasterOf(MeshComp);
	UCharacterMovementComponent* Movement = MovementOf(Character);
	// Aiming again is limited to a caster still in its attack. After a change of state or a fall
	// into ragdoll the source keeps the aim it last had.
	if (!UseAnywayReTargeting || !Movement || Character->State_ != ECharState::CS_Attack || Character->IsRagdoll())
	{
		return;
	}
	ApplyReTarget(Character);
	// The choice the mix made at its begin is not kept on the notify, so its source holds the
	// first aim; only the character's target location is refreshed.
	if (MoveType_ == ERMT_MoveType::ConstantMoveMix)
	{
		return;
	}
	const FVector To = Character->GetTargetLocation();
	const ERootMotionSourceType Kind = MoveType_ == ERMT_MoveType::ConstantForce ? ERootMotionSourceType::ConstantForce : ERootMotionSourceType::MoveToForce;
	// The type test picks the sources to steer and is also what makes the static casts below
	// valid.
	for (const TSharedPtr<FRootMotionSource>& Source : Movement->CurrentRootMotion.RootMotionSources)
	{
		if (Source->GetType() != Kind)
		{
			continue;
		}
		if (Kind == ERootMotionSourceType::ConstantForce)
		{
			// The direction is taken from where the caster stands now, so the push bends toward a
			// moving target while its speed stays Velocity_.
			static_cast<FRootMotionSource_ConstantForce&>(*Source).Force =
				Planar(To - UQVCombatUtil::GetRootLocation(Character)).GetSafeNormal() * double(Velocity_);
		}
		else
		{
			// Only the end point changes. The start and the elapsed time stay, so the move still
			// finishes on its first schedule.
			static_cast<FRootMotionSource_MoveToForce&>(*Source).TargetLocation = FVector(To.X, To.Y, 0.0);
		}
	}
}

void UANS_MoveToEnemy::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	// Both lookups accept null, so a mesh without a character ends quietly. Removal by name leaves
	// the caster's other sources running.
	if (UCharacterMovementComponent* Movement = MovementOf(CasterOf(MeshComp)))
	{
		Movement->RemoveRootMotionSource(RootMotionName);
	}
	Super::NotifyEnd(MeshComp, Animation, EventReference);
}

// ---- UANS_MoveToLocation ------------------------------------------------------------------------

void UANS_MoveToLocation::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
	AQVCharacter* Character = CasterOf(MeshComp);
	UCharacterMovementComponent* Movement = MovementOf(Character);
	if (!Movement)
	{
		return;
	}
	const FVector From = UQVCombatUtil::GetRootLocation(Character);
	// The offset turns with the caster: the default (200, 0, 0) for a caster at the origin with a
	// yaw of 90 degrees gives the point (0, 200, 0).
	FVector Point = From + Character->GetActorRotation().RotateVector(FVector(TargetLocationOffset_.X, TargetLocationOffset_.Y, 0.0));
	if (MoveToType_ == EMoveToTargetType::Enemy)
	{
		// A living enemy replaces the offset point; with a dead one or none, the offset point
		// stays the goal.
		if (const AQVCharacter* Enemy = Character->GetEnemyPresent(); Enemy && !Enemy->IsDead())
		{
			const FVector EnemyAt = UQVCombatUtil::GetRootLocation(Enemy);
			Point = FVector(EnemyAt.X, EnemyAt.Y, Point.Z);
		}
	}
	// Taken before Distance_ changes the point, and reused for the turn. If the point lies on the
	// caster it is zero: the caster neither turns nor, with Distance_ above 0, leaves its place.
	const FVector Direction = Planar(Point - From).GetSafeNormal();
	if (Distance_ > 0.0f)
	{
		// Here the point gives only the direction: with Distance_ at 300, enemies 800 and 500 away
		// both lead to a move of 300. At 0 or below, the move ends on the point itself.
		Point = From + Direction * double(Distance_);
	}
	FacePlanar(*Character, Direction);

	auto MoveTo = MakeShared<FRootMotionSource_MoveToForce>();
	MoveTo->InstanceName = RootMotionName;
	MoveTo->AccumulateMode = ERootMotionAccumulateMode::Override;
	MoveTo->Settings.SetFlag(ERootMotionSourceSettingsFlags::UseSensitiveLiftoffCheck);
	MoveTo->Priority = RootMotionPriority;
	// Start and target share the height 0, so the straight path between them has no climb or drop
	// of its own.
	MoveTo->StartLocation = FVector(From.X, From.Y, 0.0);
	MoveTo->TargetLocation = FVector(Point.X, Point.Y, 0.0);
	// Unlike the dash toward an enemy, this move is stretched over the whole window, so a longer
	// window makes it slower.
	MoveTo->Duration = TotalDuration;
	MoveTo->PathOffsetCurve = PathOffsetCurve_;
	MoveTo->bRestrictSpeedToExpected = false;
	// The last speed is kept when the source runs out, so the motion flows on instead of halting.
	MoveTo->FinishVelocityParams.Mode = ERootMotionFinishVelocityMode::MaintainLastRootMotionVelocity;
	Movement->ApplyRootMotionSource(MoveTo);
}

void UANS_MoveToLocation::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	if (UCharacterMovementComponent* Movement = MovementOf(CasterOf(MeshComp)))
	{
		Movement->RemoveAllRootMotionSources();
	}
	Super::NotifyEnd(MeshComp, Animation, EventReference);
}

// ---- UANS_MoveToJump ----------------------------------------------------------------------------

void UANS_MoveToJump::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
	AQVCharacter* Character = CasterOf(MeshComp);
	UCharacterMovementComponent* Movement = MovementOf(Character);
	if (!Movement)
	{
		return;
	}
	// A local copy: shortening the jump for one caster must not change the setting on the shared
	// notify.
	float Distance = Distance_;
	if (MoveToType_ == EMoveToTargetType::Enemy)
	{
		if (const AQVCharacter* Enemy = Character->GetEnemyPresent(); Enemy && !Enemy->IsDead())
		{
			const double Between = Planar(UQVCombatUtil::GetRootLocation(Enemy) - UQVCombatUtil::GetRootLocation(Character)).Size();
			// The jump ends where the capsules would touch. With Distance_ 200, an enemy 220 away
			// and radii of 40 each, 220 - 80 = 140 wins; with the enemy 600 away, 520 is more than
			// 200 and the jump keeps its full length.
			Distance = FMath::Min(Distance_, float(Between) - ScaledRadius(Character) - ScaledRadius(Enemy));
		}
	}
	auto Jump = MakeShared<FRootMotionSource_JumpForce>();
	Jump->InstanceName = RootMotionName;
	Jump->AccumulateMode = ERootMotionAccumulateMode::Override;
	Jump->Priority = RootMotionPriority;
	Jump->Duration = Duration_;
	// The enemy sets only the length. The direction is the caster's facing at this moment, and
	// this notify does not turn it.
	Jump->Rotation = Character->GetActorRotation();
	Jump->Distance = Distance;
	Jump->Height = Height_;
	// The timeout stays on, so the source ends after Duration_ even if the caster has not landed.
	Jump->bDisableTimeout = false;
	Jump->FinishVelocityParams.Mode = ERootMotionFinishVelocityMode::MaintainLastRootMotionVelocity;
	Movement->ApplyRootMotionSource(Jump);
}

void UANS_MoveToJump::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	if (UCharacterMovementComponent* Movement = MovementOf(CasterOf(MeshComp)))
	{
		Movement->RemoveAllRootMotionSources();
	}
	Super::NotifyEnd(MeshComp, Animation, EventReference);
}

// ---- UAN_ReTargeting ----------------------------------------------------------------------------

FHitCollision UAN_ReTargeting::MakeDefaultSearchRange()
{
	// Supplies the member initialiser of TargetSearchRange, so a notify left unset searches a
	// sphere of radius 100.
	FHitCollision Shape;
	Shape.ShapeType = EHitCollisionShape::Sphere;
	Shape.Radius = 100.0f;
	return Shape;
}

void UAN_ReTargeting::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::Notify(MeshComp, Animation, EventReference);
	AQVCharacter* Character = CasterOf(MeshComp);
	if (!Character)
	{
		return;
	}
	TArray<AQVCharacter*> Candidates;
	AQVCharacter* Target =
		UQVCombatUtil::GetBestHitTarget(TargetSearchRange, bFixedLocation, Character, Character->GetSkillTable(Character->SkillID_), Candidates, 8);
	// The caster may come out as its own best target, and there is no direction from it to itself.
	// The earlier skill target and facing then stay.
	if (!Target || Target == Character)
	{
		return;
	}
	Character->SetSkillTarget(Target);
	const FVector Toward = UQVCombatUtil::GetRootLocation(Target) - UQVCombatUtil::GetRootLocation(Character);
	// Only the yaw of the direction is used: a target 100 ahead, 100 to the side and 50 higher
	// gives 45 degrees, and the caster does not tilt.
	Character->SetActorRotation(FRotator(0.0, Toward.Rotation().Yaw, 0.0));
}

// ---- UAN_SelfAddImpulse -------------------------------------------------------------------------

FVector UAN_SelfAddImpulse::ToWorld(const FVector& Forward, const FVector& Impulse)
{
	const FVector X = Forward.GetSafeNormal();
	// The safe normal of a vector too short to have a direction is zero, and no frame can be built
	// from that.
	if (X.IsZero())
	{
		return Impulse;
	}
	// The facing frame: world up as the up reference, unless the forward is within about 0.8
	// degrees of vertical (then world X).
	const FVector Up = FMath::Abs(X.Z) < 1.0 - double(KINDA_SMALL_NUMBER) ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
	// The cross product gives the right-hand axis and is normalised because Up and X need not be
	// at right angles. For a forward of (0, 1, 0) it is (-1, 0, 0), so an impulse of (500, 100, 0)
	// becomes (-100, 500, 0) in the world.
	const FVector Y = (Up ^ X).GetSafeNormal();
	// X and Y are unit vectors at right angles, so this product already has length 1.
	const FVector Z = X ^ Y;
	return X * Impulse.X + Y * Impulse.Y + Z * Impulse.Z;
}

void UAN_SelfAddImpulse::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::Notify(MeshComp, Animation, EventReference);
	if (Impulse.IsNearlyZero(1e-4) || !MeshComp)
	{
		return;
	}
	AActor* Owner = MeshComp->GetOwner();
	// An owner without a root component gives a zero forward, for which ToWorld leaves the impulse
	// unturned.
	const FVector Forward = Owner && Owner->GetRootComponent() ? Owner->GetRootComponent()->GetForwardVector() : FVector::ZeroVector;
	if (AQVCharacter* Character = Cast<AQVCharacter>(Owner))
	{
		Character->AddImpulse(ToWorld(Forward, Impulse));
	}
}

// ---- UANS_Lock_LookTargetRotation ---------------------------------------------------------------

void UANS_Lock_LookTargetRotation::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
	if (AQVCharacter* Character = CasterOf(MeshComp))
	{
		Character->SetLock_LookTargetRotation(true);
	}
}

void UANS_Lock_LookTargetRotation::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
	const FAnimNotifyEventReference& EventReference)
{
	// The caster is looked up afresh from the mesh, since nothing about it was stored at the
	// begin.
	if (AQVCharacter* Character = CasterOf(MeshComp))
	{
		Character->SetLock_LookTargetRotation(false);
	}
	Super::NotifyEnd(MeshComp, Animation, EventReference);
}

// ---- UANS_SwapSocket ----------------------------------------------------------------------------

void UANS_SwapSocket::Swap(USkeletalMeshComponent* MeshComp, FName From, FName To)
{
	// Tested before anything is detached, so a mesh that lacks either socket keeps its attachments
	// as they are.
	if (!MeshComp || !MeshComp->DoesSocketExist(From) || !MeshComp->DoesSocketExist(To))
	{
		return;
	}
	// A copy: the walk re-attaches what it walks.
	const TArray<USceneComponent*> Children = MeshComp->GetAttachChildren();
	for (USceneComponent* Child : Children)
	{
		if (!Child || Child->GetAttachSocketName() != From)
		{
			continue;
		}
		// Read before the detach, which can rewrite the relative values. They are set again after
		// the attach, so the child keeps the same offset, turn and size at the new socket.
		const FVector Location = Child->GetRelativeLocation();
		const FRotator Rotation = Child->GetRelativeRotation();
		const FVector Scale = Child->GetRelativeScale3D();
		Child->DetachFromComponent();
		Child->AttachToComponent(MeshComp, FAttachmentTransformRules::KeepRelativeTransform, To);
		Child->SetRelativeLocationAndRotation(Location, Rotation);
		Child->SetRelativeScale3D(Scale);
	}
}

void UANS_SwapSocket::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
	Swap(MeshComp, From_Socket, To_Socket);
}

void UANS_SwapSocket::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	// The same walk with the names exchanged: what hangs at To_Socket by now goes to From_Socket.
	Swap(MeshComp, To_Socket, From_Socket);
	Super::NotifyEnd(MeshComp, Animation, EventReference);
}
