/*
 * Moves a character over floors and navigation edges, replacing parts of the engine's character
 * movement. PhysWalking cuts the tick into sub-steps: each computes a velocity, moves through
 * MoveAlongFloor, finds the floor again and then decides between staying, turning along a ledge
 * and falling. The steps share CurrentFloor, Velocity and bJustTeleported, so their order matters:
 * a step up can hand its floor back through the step-down result, and its teleport flag decides
 * whether the velocity is measured again. ComputeFloorDist judges a floor with a capsule sweep and
 * then a line. The nav-walking overrides keep a character sliding along the navigation's edge.
 */
#include "Ashenwarden/Character/QVCharacterMovementComponent.h"

#include "Engine/Character/Character.h"
#include "Engine/Character/StaticLineTrace.h"
#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Physics/PrimitiveComponent.h"

FVector UQVCharacterMovementComponent::NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const
{
	FVector Capped = InitialVelocity;
	if (SafeFallVelocityLimit > 0.0001f)
	{
		const double Horizontal = FVector(Capped.X, Capped.Y, 0.0).Size();
		if (Horizontal > double(SafeFallVelocityLimit))
		{
			const double Scale = double(SafeFallVelocityLimit) / Horizontal;
			Capped.X *= Scale;
			Capped.Y *= Scale;
		}
	}
	return Super::NewFallVelocity(Capped, Gravity, DeltaTime);
}

bool UQVCharacterMovementComponent::TryToLeaveNavWalking()
{
	if (ACharacter* Owner = GetCharacterOwner())
	{
		if (USceneComponent* Updated = UpdatedComponent.Get(); Updated && GetWorld())
		{
			FVector Location = Updated->GetComponentLocation();
			GetWorld()->FindTeleportSpot(Owner, Location, Updated->GetComponentRotation());
			Owner->SetActorLocation(Location);
		}
	}
	if (MovementMode == MOVE_NavWalking)
	{
		// A default land mode that is itself nav-walking would leave the mode unchanged, so plain
		// walking replaces it.
		SetMovementMode(DefaultLandMovementMode == MOVE_NavWalking ? MOVE_Walking : DefaultLandMovementMode);
	}
	return true;
}

bool UQVCharacterMovementComponent::HandleNoNavFloor(const FVector& Feet, const FVector& Delta, FNavLocation& NavFloor)
{
	// Off the navigation: slide along its edge instead of leaving nav-walking. A dropped move
	// (false) leaves the character where it is, still nav-walking.
	if (FMath::Abs(Delta.X) <= 0.0001 && FMath::Abs(Delta.Y) <= 0.0001 && FMath::Abs(Delta.Z) <= 0.0001)
	{
		return false;
	}
	UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(GetWorld());
	if (!Navigation)
	{
		return false;
	}
	const FVector Planned = Feet + Delta;
	FVector WallPoint;
	const float WallDistance = Navigation->FindDistanceToWall(Planned, 0.0f, &WallPoint);
	if (WallDistance <= 0.0f)
	{
		return false;
	}
	const double AgentRadius = NavAgentProps.AgentRadius;
	FVector Toward = Planned - WallPoint;
	// A planned point lying on the wall point has no direction away from it; the tiny vector stays
	// as it is and the corrected point falls on the edge.
	if (Toward.SizeSquared() > 1e-8)
	{
		Toward = Toward / Toward.Size();
	}
	// Pulls the target to at most two agent radii from the edge: with a radius of 50, a wall
	// distance of 250 becomes 100, while 30 stays 30.
	const FVector Corrected = WallPoint + Toward * FMath::Min(double(WallDistance), 2.0 * AgentRadius);
	// The step keeps the length of the wanted move and changes only its direction, so sliding
	// along the edge does not alter the speed.
	const FVector Destination = Feet + (Corrected - Feet).GetSafeNormal() * Delta.Size();
	const FVector Extent(2.0 * AgentRadius, 2.0 * AgentRadius, double(NavAgentProps.AgentHeight) * double(NavAgentProps.NavWalkingSearchHeightScale));
	FVector Nearest;
	// The slid point may itself be off the navigation, so it is snapped to the nearest polygon
	// within the extent; finding none drops the move.
	if (Navigation->FindNearestPoly(Destination, Extent, &Nearest) == INVALID_NAVNODEREF)
	{
		return false;
	}
	NavFloor.Location = Nearest;
	return true;
}

void UQVCharacterMovementComponent::MoveToNavFloor(const FVector& NewDelta, const FRotator& Rotation, float DeltaTime)
{
	// A plain move (no depenetration): a block or a start in penetration slides over the whole move.
	FHitResult Hit(1.0f);
	MoveUpdatedComponent(NewDelta, Rotation, bSweepWhileNavWalking, &Hit);
	if (Hit.IsValidBlockingHit() || Hit.bStartPenetrating)
	{
		HandleImpact(Hit, 0.0f, FVector::ZeroVector);
		SlideAlongSurface(NewDelta, 1.0f, Hit.Normal, Hit, true);
	}
}

// Returns the part of the move that was applied, held between 0 and 1. A MovementTestID of 3
// switches sliding off, and a hit that does not block gives 0.
float UQVCharacterMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit, bool bHandleImpact)
{
	if (MovementTestID == 3 || !Hit.bBlockingHit)
	{
		return 0.0f;
	}
	return FMath::Clamp(Super::SlideAlongSurface(Delta, Time, Normal, Hit, bHandleImpact), 0.0f, 1.0f);
}

// A MovementTestID of 2 refuses to push the character out of geometry; other values leave it to
// the base class.
bool UQVCharacterMovementComponent::ResolvePenetrationImpl(const FVector& Adjustment, const FHitResult& Hit, const FRotator& NewRotation)
{
	if (MovementTestID == 2)
	{
		return false;
	}
	return Super::ResolvePenetrationImpl(Adjustment, Hit, NewRotation);
}

void UQVCharacterMovementComponent::PhysWalking(float DeltaTime, int32 Iterations)
{
	if (DeltaTime < MinTickTime)
	{
		return;
	}
	ACharacter* Owner = GetCharacterOwner();
	UCapsuleComponent* Capsule = GetCapsule();
	USceneComponent* Updated = UpdatedComponent.Get();
	const auto Driven = [&] {
		return Owner->GetController() || bRunPhysicsWithNoController || HasAnimRootMotion() || CurrentRootMotion.HasOverrideVelocity();
	};
	// The owner must be tested before Driven(), which dereferences it. A character that nothing
	// drives is stopped rather than left to coast.
	if (!Owner || !Capsule || !Updated || !Driven())
	{
		Acceleration = FVector::ZeroVector;
		Velocity = FVector::ZeroVector;
		return;
	}
	if (!Capsule->IsQueryCollisionEnabled())
	{
		SetMovementMode(MOVE_Walking);
		return;
	}

	// Moving can run impact handlers that destroy the character, so the loop asks this weak
	// pointer before Driven() uses the owner again.
	const TWeakObjectPtr<ACharacter> WeakOwner(Owner);
	bool bCheckedFall = false;
	// Allows one sideways retry per call; without it a corner between two ledges could send the
	// step back and forth until the iterations run out.
	bool bTriedLedgeMove = false;
	float RemainingTime = DeltaTime;
	while (RemainingTime >= MinTickTime && Iterations < MaxSimulationIterations && WeakOwner.Get() && Driven())
	{
		++Iterations;
		++WalkCounts.SubSteps;
		bJustTeleported = false;
		const float TimeTick = GetSimulationTimeStep(RemainingTime, Iterations);
		RemainingTime -= TimeTick;

		// Base, location and floor are taken before the move: a ledge puts them back, and the
		// travelled distance is measured from them.
		UPrimitiveComponent* OldBase = GetMovementBase();
		const FVector OldLocation = Updated->GetComponentLocation();
		const FFindFloorResult OldFloor = CurrentFloor;
		// Root motion was put into the velocity for the whole tick, before this step.
		Velocity.Z = 0.0;
		Acceleration.Z = 0.0;
		if (!HasAnimRootMotion() && !bRootMotionOverride)
		{
			CalcVelocity(TimeTick, GroundFriction, false, BrakingDecelerationWalking);
		}
		if (IsFalling())
		{
			// Lifted off before moving: the fall takes the whole step.
			StartNewPhysics(RemainingTime + TimeTick, Iterations - 1);
			return;
		}

		const FVector Delta = Velocity * double(TimeTick);
		const bool bZeroDelta = Delta.IsNearlyZero();
		FStepDownResult StepDown;
		if (bZeroDelta)
		{
			// Nothing will move, so the loop ends after this pass, which still checks that the
			// floor is there.
			RemainingTime = 0.0f;
		}
		else
		{
			MoveAlongFloor(Velocity, TimeTick, &StepDown);
			if (IsFalling())
			{
				// Walked off the floor: the fall takes the part of the step not travelled.
				const double Desired = Delta.Size();
				if (Desired > 0.0001)
				{
					const double Actual = (Updated->GetComponentLocation() - OldLocation).Size2D();
					// The unused share of the step goes to the fall: with a step of 0.02 s, 10
					// units wanted and 4 travelled, 0.02 * (1 - 0.4) = 0.012 s goes back. The cap
					// at 1 keeps a longer move from giving negative time.
					const float Back = float(double(TimeTick) * (1.0 - FMath::Min(1.0, Actual / Desired)));
					RemainingTime += Back;
					++WalkCounts.FallsGivenTime;
					WalkCounts.TimeGivenBack += Back;
				}
				StartNewPhysics(RemainingTime, Iterations);
				return;
			}
			if (MovementMode == MOVE_Swimming)
			{
				// Water has no physics in this world: the swim's step runs and leaves the character.
				StartNewPhysics(RemainingTime, Iterations);
				return;
			}
		}

		// A step up may already have found the floor at the new place; using it saves a second
		// probe.
		if (StepDown.bComputedFloor)
		{
			CurrentFloor = StepDown.FloorResult;
		}
		else
		{
			FindFloor(Updated->GetComponentLocation(), CurrentFloor, bZeroDelta);
		}

		// These cases ask for the fall check even if an earlier sub-step has made it, since there
		// is no base to rely on or the character is not moving.
		const bool bMustJumpBase = bZeroDelta || !OldBase || !OldBase->IsQueryCollisionEnabled();
		if (!CanWalkOffLedges() && !CurrentFloor.IsWalkableFloor())
		{
			const FVector LedgeMove = bTriedLedgeMove ? FVector::ZeroVector : GetLedgeMove(OldLocation, Delta, GetGravityDirection());
			if (!LedgeMove.IsZero())
			{
				// Back to the start, then once more sideways along the ledge.
				RevertMove(OldLocation, OldFloor);
				bTriedLedgeMove = true;
				Velocity = LedgeMove / double(TimeTick);
				// The reverted step used no time, so its time is given back for the retry, which
				// still counts as an iteration.
				RemainingTime += TimeTick;
				continue;
			}
			if ((bMustJumpBase || !bCheckedFall)
				&& CheckFall(OldFloor, CurrentFloor.HitResult, Delta, OldLocation, RemainingTime, TimeTick, Iterations, bMustJumpBase))
			{
				return;
			}
			bCheckedFall = true;
			// Neither a ledge move nor a fall came of it, so the character stays at the edge where
			// the step began and the rest of the tick is dropped.
			RevertMove(OldLocation, OldFloor);
			RemainingTime = 0.0f;
			break;
		}

		if (CurrentFloor.IsWalkableFloor())
		{
			if (ShouldCatchAir(OldFloor, CurrentFloor))
			{
				HandleWalkingOffLedge(OldFloor.HitResult.ImpactNormal, OldFloor.HitResult.Normal, OldLocation, TimeTick);
				// The ledge handler may already have changed the movement mode; a fall is started
				// only if the character is still on the ground.
				if (IsMovingOnGround())
				{
					StartFalling(Iterations, RemainingTime, TimeTick, Delta, OldLocation);
				}
				return;
			}
			AdjustFloorHeight();
		}
		else if (CurrentFloor.HitResult.bStartPenetrating && RemainingTime <= 0.0f)
		{
			// The probe started inside the floor: pop out of it rather than sweep on down.
			FHitResult Hit(CurrentFloor.HitResult);
			// Turns the downward trace upward, so that the hit copied from the floor probe
			// describes a way out of the floor. CurrentFloor keeps its own hit.
			Hit.TraceEnd = Hit.TraceStart + FVector(0.0, 0.0, MaxFloorDist);
			ResolvePenetration(GetPenetrationAdjustment(Hit), Hit, Updated->GetComponentRotation());
			// The push moved the character after its floor was found, so that floor no longer
			// describes where it stands.
			ForceNextFloorCheck();
			++WalkCounts.PopOuts;
		}
		if (MovementMode == MOVE_Swimming)
		{
			StartNewPhysics(RemainingTime, Iterations);
			return;
		}
		if (!CurrentFloor.IsWalkableFloor() && !CurrentFloor.HitResult.bStartPenetrating)
		{
			const bool bMustJump = bJustTeleported || bMustJumpBase;
			if ((bMustJump || !bCheckedFall)
				&& CheckFall(OldFloor, CurrentFloor.HitResult, Delta, OldLocation, RemainingTime, TimeTick, Iterations, bMustJump))
			{
				return;
			}
			bCheckedFall = true;
		}

		// The velocity is what the step travelled (kept with its vertical part until the next step).
		if (IsMovingOnGround() && !bJustTeleported && !HasAnimRootMotion() && !bRootMotionOverride && TimeTick >= MinTickTime)
		{
			// Measuring the real move makes a wall or slide slow the character: 3 units in 0.02 s
			// leave 150 units per second, whatever was asked for. Root motion and steps marked as
			// teleports keep their velocity.
			Velocity = (Updated->GetComponentLocation() - OldLocation) / double(TimeTick);
			if ((Updated->GetComponentLocation() - OldLocation).Size2D() + 0.01 < Delta.Size2D())
			{
				++WalkCounts.Shortened;
			}
		}
		if (Updated->GetComponentLocation() == OldLocation)
		{
			// Stuck: further steps would not move either.
			RemainingTime = 0.0f;
			break;
		}
	}
	if (IsMovingOnGround())
	{
		// The speed is taken before the vertical part is cleared. A velocity of (300, 0, 400)
		// becomes (500, 0, 0), or (300, 0, 0) when the horizontal speed is to be maintained.
		const double Speed = Velocity.Size();
		Velocity.Z = 0.0;
		if (!bMaintainHorizontalGroundVelocity)
		{
			Velocity = Velocity.GetSafeNormal() * Speed;
		}
	}
}

// Moves along the slope of the current floor, continues once onto another ramp, then steps up or
// slides at what still blocks. Without a walkable floor it does nothing, so CurrentFloor must be
// valid from the step before.
void UQVCharacterMovementComponent::MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult)
{
	USceneComponent* Updated = UpdatedComponent.Get();
	if (!Updated || !CurrentFloor.IsWalkableFloor())
	{
		return;
	}
	const FVector Delta = FVector(InVelocity.X, InVelocity.Y, 0.0) * double(DeltaSeconds);
	const FRotator Rotation = Updated->GetComponentRotation();
	FHitResult Hit(1.0f);
	FVector RampVector = ComputeGroundMovementDelta(Delta, CurrentFloor.HitResult, CurrentFloor.bLineTrace);
	SafeMoveUpdatedComponent(RampVector, Rotation, true, Hit);
	float LastMoveTimeSlice = DeltaSeconds;

	if (Hit.bStartPenetrating)
	{
		HandleImpact(Hit, 0.0f, FVector::ZeroVector);
		SlideAlongSurface(Delta, 1.0f, Hit.Normal, Hit, true);
		// The slide writes to the same Hit, so this second test tells whether the character is
		// still stuck after it.
		if (Hit.bStartPenetrating)
		{
			OnCharacterStuckInGeometry(&Hit);
		}
		return;
	}
	if (!Hit.IsValidBlockingHit())
	{
		return;
	}
	float PercentTimeApplied = Hit.Time;
	if (Hit.Time > 0.0f && Hit.Normal.Z > KINDA_SMALL_NUMBER && IsWalkable(Hit))
	{
		// Onto another walkable ramp: on along it for the rest of the move.
		const float InitialPercentRemaining = 1.0f - PercentTimeApplied;
		RampVector = ComputeGroundMovementDelta(Delta * double(InitialPercentRemaining), Hit, false);
		LastMoveTimeSlice = InitialPercentRemaining * LastMoveTimeSlice;
		SafeMoveUpdatedComponent(RampVector, Rotation, true, Hit);
		// Both moves are added as parts of the whole: a hit at 0.4, then one at 0.5 of the
		// remaining 0.6, gives 0.7, which leaves 0.3 of Delta for the step or slide below.
		PercentTimeApplied = FMath::Clamp(PercentTimeApplied + Hit.Time * InitialPercentRemaining, 0.0f, 1.0f);
	}
	// The second move overwrote Hit, so whether something still blocks has to be asked again.
	if (!Hit.IsValidBlockingHit())
	{
		return;
	}
	const UPrimitiveComponent* Base = GetMovementBase();
	// Another part of the actor the character stands on may be stepped onto even where CanStepUp
	// refuses.
	const bool bHitsBaseOwner = Base && Base->GetOwner() && Hit.GetActor() == Base->GetOwner();
	if (CanStepUp(Hit) || bHitsBaseOwner)
	{
		const bool bStepped = StepUp(GetGravityDirection(), Delta * double(1.0f - PercentTimeApplied), Hit, OutStepDownResult);
		if (!bStepped)
		{
			HandleImpact(Hit, LastMoveTimeSlice, RampVector);
			SlideAlongSurface(Delta, 1.0f - PercentTimeApplied, Hit.Normal, Hit, true);
		}
		else
		{
			++WalkCounts.StepUps;
			// The step's rise is no part of the walking speed.
			bJustTeleported = !bMaintainHorizontalGroundVelocity;
		}
	}
	else if (const UPrimitiveComponent* Component = Hit.GetComponent(); Component && !Component->CanCharacterStepUp(GetCharacterOwner()))
	{
		HandleImpact(Hit, LastMoveTimeSlice, RampVector);
		SlideAlongSurface(Delta, 1.0f - PercentTimeApplied, Hit.Normal, Hit, true);
	}
}

// Measures the gap from the capsule's bottom to the floor; a negative distance means the floor
// reaches into the capsule. A walkable sweep result returns at once, and the line is the second
// chance when the sweep touched something unwalkable or began in penetration.
void UQVCharacterMovementComponent::ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance, float SweepDistance,
	FFindFloorResult& OutFloorResult, float SweepRadius, const FHitResult* DownwardSweepResult) const
{
	OutFloorResult.Clear();
	const UCapsuleComponent* Capsule = GetCapsule();
	UWorld* World = GetWorld();
	if (!Capsule || !World)
	{
		return;
	}
	const float HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	const float Radius = Capsule->GetScaledCapsuleRadius();
	const float MaxPenetrationAdjust = FMath::Max(MaxFloorDist, Radius);
	const ECollisionChannel Channel = Capsule->GetCollisionObjectType();
	// Scratch kept between probes (no probe runs inside another), so that a probe allocates nothing.
	static const FName SweepTag(TEXT("ComputeFloorDist"));
	static const FName LineTag(TEXT("FloorLineTrace"));
	static FCollisionQueryParams Params(SweepTag, false);
	static FCollisionQueryParams LineParams(LineTag, false);

	// A straight-down sweep the caller already made, touching within the edge tolerance, stands.
	bool bSkipSweep = false;
	if (DownwardSweepResult && DownwardSweepResult->IsValidBlockingHit())
	{
		const FVector& Start = DownwardSweepResult->TraceStart;
		const FVector& End = DownwardSweepResult->TraceEnd;
		if (Start.Z > End.Z && FVector::DistSquared2D(Start, End) <= double(KINDA_SMALL_NUMBER)
			&& IsWithinEdgeTolerance(DownwardSweepResult->Location, DownwardSweepResult->ImpactPoint, Radius))
		{
			// The caller's sweep replaces the one below even when its floor is not walkable; the
			// line then still gets its try.
			bSkipSweep = true;
			const bool bWalkable = IsWalkable(*DownwardSweepResult);
			OutFloorResult.SetFromSweep(*DownwardSweepResult, float(CapsuleLocation.Z - DownwardSweepResult->Location.Z), bWalkable);
			if (bWalkable)
			{
				return;
			}
		}
	}

	if (!bSkipSweep && SweepDistance > 0.0f && SweepRadius > 0.0f)
	{
		// The parameters are shared by every character's probes, so the previous owner must be
		// removed before this one is ignored.
		Params.ClearIgnoredActors();
		Params.AddIgnoredActor(GetOwner());
		const FCollisionResponseParams Responses(Capsule->GetCollisionResponseToChannels());
		// A slightly shorter capsule, so that it does not start in the floor it stands on.
		float ShrinkHeight = (HalfHeight - Radius) * 0.1f;
		// The shrunken capsule's bottom sits higher, so the sweep is longer by the same amount.
		// With half height 88, radius 34 and a sweep distance of 2.4, the shrink is 5.4 and the
		// trace 7.8; a hit at time 0.75 gives 5.85 - 5.4 = 0.45.
		float TraceDist = SweepDistance + ShrinkHeight;
		float ShapeRadius = SweepRadius;
		FHitResult Hit(1.0f);
		const auto Sweep = [&] {
			const FCollisionShape Shape = FCollisionShape::MakeCapsule(ShapeRadius, FMath::Max(HalfHeight - ShrinkHeight, ShapeRadius));
			return World->SweepSingleByChannel(Hit, CapsuleLocation, CapsuleLocation - FVector(0.0, 0.0, TraceDist), FQuat::Identity, Channel, Shape,
				Params, Responses);
		};
		bool bBlocking = Sweep();
		if (bBlocking && (Hit.bStartPenetrating || !IsWithinEdgeTolerance(CapsuleLocation, Hit.ImpactPoint, ShapeRadius)))
		{
			// Something beside the capsule, not under it: once more, narrower and shorter.
			ShapeRadius = FMath::Max(0.0f, ShapeRadius - SweepEdgeRejectDistance - KINDA_SMALL_NUMBER);
			// If no usable width is left, the first sweep's hit stands.
			if (ShapeRadius > KINDA_SMALL_NUMBER)
			{
				ShrinkHeight = (HalfHeight - Radius) * 0.9f;
				TraceDist = SweepDistance + ShrinkHeight;
				Hit.Reset(1.0f, false);
				bBlocking = Sweep();
			}
		}
		if (bBlocking)
		{
			const float SweepResult = FMath::Max(-MaxPenetrationAdjust, Hit.Time * TraceDist - ShrinkHeight);
			// Stored as not walkable first, so that a steep or penetrating hit still reaches the
			// caller; the test below raises it to walkable.
			OutFloorResult.SetFromSweep(Hit, SweepResult, false);
			if (Hit.IsValidBlockingHit() && IsWalkable(Hit) && SweepResult <= SweepDistance)
			{
				OutFloorResult.bWalkableFloor = true;
				return;
			}
		}
	}

	// A sweep that met nothing makes the shorter line pointless; one stuck in penetration does not.
	if (!OutFloorResult.bBlockingHit && !OutFloorResult.HitResult.bStartPenetrating)
	{
		OutFloorResult.FloorDist = SweepDistance;
		return;
	}

	// The line: world-static geometry only, so pawns and moving objects are never its floor.
	if (LineDistance > 0.0f)
	{
		// The line starts at the capsule's centre, so the half height is added to its length here
		// and taken off the distance found.
		const float TraceLength = LineDistance + HalfHeight;
		FHitResult Hit(1.0f);
		if (TraceWorldStaticLine(*World, LineParams, GetOwner(), Channel, CapsuleLocation, CapsuleLocation - FVector(0.0, 0.0, TraceLength), Hit))
		{
			const float LineResult = FMath::Max(-MaxPenetrationAdjust, Hit.Time * TraceLength - HalfHeight);
			OutFloorResult.bBlockingHit = true;
			// A line that starts on the surface (time 0) is as good as any other hit.
			if (LineResult <= LineDistance && Hit.ImpactNormal.Z >= double(GetWalkableFloorZ()) - 1e-6)
			{
				OutFloorResult.SetFromLineTrace(Hit, OutFloorResult.FloorDist, LineResult, true);
				return;
			}
		}
	}

	// The hit itself is kept, since PhysWalking reads its penetration flag and hands it to the
	// fall check.
	OutFloorResult.bWalkableFloor = false;
	OutFloorResult.FloorDist = SweepDistance;
}

// Gives a box around all that a floor probe can touch: the capsule at its start and at the end of
// its downward trace. Radius 34, half height 88 and trace 7.8 reach 34.01 sideways, 88.01 up and
// 95.81 down. A negative trace counts as zero, and a half height below the radius is raised to it.
FBox UQVCharacterMovementComponent::GetFloorProbeReach(const FFloorProbe& Probe) const
{
	constexpr double Margin = 0.01;
	const double Across = double(Probe.Radius) + Margin;
	const double Up = double(FMath::Max(Probe.HalfHeight, Probe.Radius)) + Margin;
	const double Down = Up + double(FMath::Max(Probe.TraceDistance, 0.0f));
	const FVector& L = Probe.Location;
	return FBox(FVector(L.X - Across, L.Y - Across, L.Z - Down), FVector(L.X + Across, L.Y + Across, L.Z + Up));
}
