#include "Engine/Character/CharacterMovementComponent.h"

#include "Engine/Character/Character.h"
#include "Engine/Character/StaticLineTrace.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/StartupConsoleCommand.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PhysicsScene.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	// Where the capsule rests above its floor: between MinFloorDist and MaxFloorDist, at their mean.
	constexpr float AvgFloorDist = 0.5f * (UCharacterMovementComponent::MinFloorDist + UCharacterMovementComponent::MaxFloorDist);

	FVector ClampToMaxSize(const FVector& V, double MaxSize)
	{
		const double Size = V.Size();
		if (MaxSize <= 0.0)
		{
			return FVector::ZeroVector;
		}
		return Size > MaxSize ? V * (MaxSize / Size) : V;
	}

	FVector Horizontal(const FVector& V) { return FVector(V.X, V.Y, 0.0); }

	// What the floor questions of this process were answered from (character.floors).
	struct FFloorCounts
	{
		uint64 KeptUnchanged = 0;
		uint64 KeptWithinReach = 0;
		uint64 ProbedMoved = 0;
		uint64 ProbedChanged = 0;
	};
	FFloorCounts GFloorCounts;

	// "character.floors": how many floor questions the kept floor answered and how many the probes did.
	void CharacterFloorsCommand(const TArray<FString>& Args, UWorld* World)
	{
		const FFloorCounts& C = GFloorCounts;
		const uint64 Kept = C.KeptUnchanged + C.KeptWithinReach;
		const uint64 Probed = C.ProbedMoved + C.ProbedChanged;
		UE_LOG(LogConsoleResponse, Display,
			"Character floors since start: %llu asked; %llu kept (%llu with nothing changed, %llu with nothing changed within reach); %llu probed (%llu after a move, %llu after a change)",
			static_cast<unsigned long long>(Kept + Probed), static_cast<unsigned long long>(Kept), static_cast<unsigned long long>(C.KeptUnchanged),
			static_cast<unsigned long long>(C.KeptWithinReach), static_cast<unsigned long long>(Probed), static_cast<unsigned long long>(C.ProbedMoved),
			static_cast<unsigned long long>(C.ProbedChanged));
	}

	const bool GCharacterFloorsCommandRegistered = AwConsole::RegisterAtStartup(TEXT("character.floors"), TEXT("character.floors: what the characters' floor questions were answered from"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&CharacterFloorsCommand));
}

void FFindFloorResult::SetFromSweep(const FHitResult& InHit, float InSweepFloorDist, bool bIsWalkableFloor)
{
	bBlockingHit = InHit.IsValidBlockingHit();
	bWalkableFloor = bIsWalkableFloor;
	bLineTrace = false;
	FloorDist = InSweepFloorDist;
	LineDist = 0.0f;
	HitResult = InHit;
}

void FFindFloorResult::SetFromLineTrace(const FHitResult& InHit, float InSweepFloorDist, float InLineDist, bool bIsWalkableFloor)
{
	bBlockingHit = InHit.bBlockingHit;
	bWalkableFloor = bIsWalkableFloor;
	bLineTrace = true;
	FloorDist = InSweepFloorDist;
	LineDist = InLineDist;
	HitResult = InHit;
}

APawn* UPawnMovementComponent::GetPawnOwner() const
{
	return Cast<APawn>(GetOwner());
}

UCharacterMovementComponent::UCharacterMovementComponent()
{
	NavAgentProps.AgentRadius = 34.0f;
	NavAgentProps.AgentHeight = 176.0f;
}

ACharacter* UCharacterMovementComponent::GetCharacterOwner() const
{
	AActor* Owner = GetOwner();
	if (!Owner)
	{
		return nullptr;
	}
	// An object's class never changes: the cast is kept for the object (the weak pointer resolves
	// only to the very object it was made from).
	if (CharacterFor.Get() != Owner)
	{
		CharacterFor = Owner;
		bOwnerIsCharacter = Cast<ACharacter>(Owner) != nullptr;
	}
	return bOwnerIsCharacter ? static_cast<ACharacter*>(Owner) : nullptr;
}

UCapsuleComponent* UCharacterMovementComponent::GetCapsule() const
{
	USceneComponent* Updated = UpdatedComponent.Get();
	if (!Updated)
	{
		return nullptr;
	}
	// The cast is kept for the same object (the weak pointers compare index and serial).
	if (!(CapsuleFor == UpdatedComponent))
	{
		CapsuleFor = UpdatedComponent;
		CachedCapsule = Cast<UCapsuleComponent>(Updated);
	}
	return CachedCapsule;
}

void UCharacterMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	Super::SetUpdatedComponent(NewUpdatedComponent);
	if (UCapsuleComponent* Capsule = GetCapsule())
	{
		NavAgentProps.AgentRadius = Capsule->GetScaledCapsuleRadius();
		NavAgentProps.AgentHeight = 2.0f * Capsule->GetScaledCapsuleHalfHeight();
	}
}

void UCharacterMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	if (MovementMode == MOVE_None)
	{
		SetDefaultMovementMode();
	}
}

void UCharacterMovementComponent::Activate(bool bReset)
{
	Super::Activate(bReset);
	if (HasBegunPlay() && PrimaryComponentTick.bStartWithTickEnabled)
	{
		SetComponentTickEnabled(true);
	}
}

void UCharacterMovementComponent::Deactivate()
{
	Super::Deactivate();
	SetComponentTickEnabled(false);
}

void UCharacterMovementComponent::SetDefaultMovementMode()
{
	SetMovementMode(DefaultLandMovementMode == MOVE_None ? MOVE_Walking : DefaultLandMovementMode);
	if (IsMovingOnGround() && GetCapsule() && GetCapsule()->IsQueryCollisionEnabled() && !CurrentFloor.IsWalkableFloor())
	{
		// Nothing to stand on within a step: the character starts in the air.
		SetMovementMode(MOVE_Falling);
	}
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
	if (NewMovementMode != MOVE_Custom)
	{
		NewCustomMode = 0;
	}
	if (MovementMode == NewMovementMode && CustomMovementMode == NewCustomMode)
	{
		return;
	}
	const EMovementMode PreviousMode = MovementMode;
	const uint8 PreviousCustomMode = CustomMovementMode;
	MovementMode = NewMovementMode;
	CustomMovementMode = NewCustomMode;

	if (IsMovingOnGround())
	{
		// On the ground: no vertical speed; find the floor now so that the first step has one.
		Velocity.Z = 0.0;
		if (UCapsuleComponent* Capsule = GetCapsule())
		{
			FindFloor(Capsule->GetComponentLocation(), CurrentFloor);
			AdjustFloorHeight();
		}
	}
	else
	{
		CurrentFloor.Clear();
	}

	OnMovementModeChangedHook(PreviousMode, PreviousCustomMode);
	if (ACharacter* Character = GetCharacterOwner())
	{
		Character->OnMovementModeChanged(PreviousMode, PreviousCustomMode);
	}
	OnMovementModeChanged.Broadcast(PreviousMode, MovementMode);
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
	switch (MovementMode)
	{
	case MOVE_Walking:
	case MOVE_NavWalking:
	case MOVE_Falling:
		return MaxWalkSpeed;
	case MOVE_Swimming:
		return MaxSwimSpeed;
	case MOVE_Flying:
		return MaxFlySpeed;
	case MOVE_Custom:
		return MaxCustomMovementSpeed;
	default:
		return 0.0f;
	}
}

bool UCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
	if (!Hit.IsValidBlockingHit())
	{
		return false;
	}
	return Hit.ImpactNormal.Z >= double(WalkableFloorZ) - 1e-6;
}

// Forces.

void UCharacterMovementComponent::AddImpulse(FVector Impulse, bool bVelocityChange)
{
	if (Impulse.IsZero())
	{
		return;
	}
	if (!bVelocityChange)
	{
		if (Mass <= SMALL_NUMBER)
		{
			return;
		}
		Impulse = Impulse / double(Mass);
	}
	PendingImpulseToApply += Impulse;
}

void UCharacterMovementComponent::AddForce(FVector Force)
{
	if (!Force.IsZero() && Mass > SMALL_NUMBER)
	{
		PendingForceToApply += Force / double(Mass);
	}
}

void UCharacterMovementComponent::Launch(const FVector& LaunchVel)
{
	PendingLaunchVelocity = LaunchVel;
}

void UCharacterMovementComponent::ClearAccumulatedForces()
{
	PendingImpulseToApply = FVector::ZeroVector;
	PendingForceToApply = FVector::ZeroVector;
	PendingLaunchVelocity = FVector::ZeroVector;
}

void UCharacterMovementComponent::ApplyPendingForces(float DeltaTime)
{
	bool bUpward = false;
	if (!PendingLaunchVelocity.IsZero())
	{
		Velocity = PendingLaunchVelocity;
		bUpward = true;
	}
	const FVector Added = PendingImpulseToApply + PendingForceToApply * double(DeltaTime);
	if (!Added.IsZero())
	{
		Velocity += Added;
		bUpward = bUpward || Added.Z > 0.0;
	}
	ClearAccumulatedForces();
	if (bUpward && IsMovingOnGround() && Velocity.Z > 0.0)
	{
		SetMovementMode(MOVE_Falling);
	}
}

// Stops.

void UCharacterMovementComponent::StopMovementImmediately()
{
	Super::StopMovementImmediately();
}

void UCharacterMovementComponent::StopActiveMovement()
{
	Super::StopActiveMovement();
	Acceleration = FVector::ZeroVector;
}

void UCharacterMovementComponent::ResetMovementState()
{
	CurrentRootMotion.Clear();
	bRootMotionOverride = false;
	Velocity = FVector::ZeroVector;
	Acceleration = FVector::ZeroVector;
	ClearAccumulatedForces();
	Super::StopActiveMovement();
	ConsumeInputVector();
	CurrentFloor.Clear();
	MovementMode = MOVE_None;
	CustomMovementMode = 0;
	SetDefaultMovementMode();
}

// The tick.

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UCapsuleComponent* Capsule = GetCapsule();
	if (!Capsule || DeltaTime < MinTickTime)
	{
		ConsumeInputVector();
		Super::StopActiveMovement();
		return;
	}
	if (MovementMode == MOVE_None)
	{
		SetDefaultMovementMode();
	}

	const FVector OldLocation = Capsule->GetComponentLocation();
	const FVector OldVelocity = Velocity;
	ApplyPendingForces(DeltaTime);

	const FVector Input = ConsumeInputVector();
	Acceleration = ClampToMaxSize(Input, 1.0) * double(MaxAcceleration);
	if (IsMovingOnGround())
	{
		Acceleration.Z = 0.0;
	}

	const FVector Additive = ApplyRootMotionToVelocity(DeltaTime);
	StartNewPhysics(DeltaTime, 0);
	if (!Additive.IsZero())
	{
		Velocity -= Additive;
	}
	bRootMotionOverride = false;
	// Sources that ran their time end after the move.
	for (int32 Index = 0; Index < CurrentRootMotion.RootMotionSources.Num();)
	{
		const TSharedPtr<FRootMotionSource> Source = CurrentRootMotion.RootMotionSources[Index];
		if (Source->bFinished)
		{
			CurrentRootMotion.RootMotionSources.RemoveAt(Index);
			EndRootMotionSource(*Source);
			continue;
		}
		++Index;
	}

	// Turning toward the movement.
	if (bOrientRotationToMovement && Velocity.SizeSquared2D() > 1e-4)
	{
		const FRotator Current = Capsule->GetComponentRotation();
		const double Wanted = Velocity.Rotation().Yaw;
		const double Step = double(RotationRate.Yaw) * double(DeltaTime);
		const double Diff = FRotator::NormalizeAxis(Wanted - Current.Yaw);
		const double Turn = Step < 0.0 ? Diff : FMath::Clamp(Diff, -Step, Step);
		Capsule->SetWorldRotation(FRotator(Current.Pitch, Current.Yaw + Turn, Current.Roll));
	}

	// This frame's requests are used up.
	bHasRequestedVelocity = false;
	bRequestedMoveWithMaxSpeed = false;
	RequestedVelocity = FVector::ZeroVector;

	if (ACharacter* Owner = GetCharacterOwner())
	{
		Owner->OnCharacterMovementUpdated.Broadcast(DeltaTime, OldLocation, OldVelocity);
	}
}

// Root-motion sources.

uint16 UCharacterMovementComponent::ApplyRootMotionSource(TSharedPtr<FRootMotionSource> SourcePtr)
{
	if (!SourcePtr)
	{
		return 0;
	}
	++LastRootMotionSourceID;
	if (LastRootMotionSourceID == 0)
	{
		LastRootMotionSourceID = 1;
	}
	SourcePtr->LocalID = LastRootMotionSourceID;
	SourcePtr->bFinished = false;
	SourcePtr->SetTime(0.0f);
	CurrentRootMotion.RootMotionSources.Add(SourcePtr);
	return SourcePtr->LocalID;
}

TSharedPtr<FRootMotionSource> UCharacterMovementComponent::GetRootMotionSource(FName InstanceName) const
{
	for (const TSharedPtr<FRootMotionSource>& Source : CurrentRootMotion.RootMotionSources)
	{
		if (Source->InstanceName == InstanceName)
		{
			return Source;
		}
	}
	return nullptr;
}

TSharedPtr<FRootMotionSource> UCharacterMovementComponent::GetRootMotionSourceByID(uint16 RootMotionSourceID) const
{
	for (const TSharedPtr<FRootMotionSource>& Source : CurrentRootMotion.RootMotionSources)
	{
		if (Source->LocalID == RootMotionSourceID)
		{
			return Source;
		}
	}
	return nullptr;
}

void UCharacterMovementComponent::RemoveRootMotionSource(FName InstanceName)
{
	if (const TSharedPtr<FRootMotionSource> Source = GetRootMotionSource(InstanceName))
	{
		CurrentRootMotion.RootMotionSources.Remove(Source);
		EndRootMotionSource(*Source);
	}
}

void UCharacterMovementComponent::RemoveRootMotionSourceByID(uint16 RootMotionSourceID)
{
	if (const TSharedPtr<FRootMotionSource> Source = GetRootMotionSourceByID(RootMotionSourceID))
	{
		CurrentRootMotion.RootMotionSources.Remove(Source);
		EndRootMotionSource(*Source);
	}
}

void UCharacterMovementComponent::RemoveAllRootMotionSources()
{
	const TArray<TSharedPtr<FRootMotionSource>> Ending = MoveTemp(CurrentRootMotion.RootMotionSources);
	CurrentRootMotion.Clear();
	for (const TSharedPtr<FRootMotionSource>& Source : Ending)
	{
		EndRootMotionSource(*Source);
	}
}

void UCharacterMovementComponent::EndRootMotionSource(FRootMotionSource& Source)
{
	const FRootMotionFinishVelocitySettings& Finish = Source.FinishVelocityParams;
	switch (Finish.Mode)
	{
	case ERootMotionFinishVelocityMode::SetVelocity:
		Velocity = Finish.SetVelocity;
		break;
	case ERootMotionFinishVelocityMode::ClampVelocity:
		Velocity = ClampToMaxSize(Velocity, FMath::Max(0.0, double(Finish.ClampVelocity)));
		break;
	default:
		break;
	}
	if (IsMovingOnGround())
	{
		Velocity.Z = 0.0;
	}
}

FVector UCharacterMovementComponent::ApplyRootMotionToVelocity(float DeltaTime)
{
	bRootMotionOverride = false;
	if (!CurrentRootMotion.HasActiveRootMotionSources())
	{
		return FVector::ZeroVector;
	}
	CurrentRootMotion.PrepareRootMotion(DeltaTime, *this);
	bool bSensitiveLiftoff = false;
	FVector Overridden = Velocity;
	if (CurrentRootMotion.AccumulateOverrideRootMotionVelocity(Overridden, bSensitiveLiftoff))
	{
		Velocity = Overridden;
		bRootMotionOverride = true;
	}
	const FVector Additive = CurrentRootMotion.GetAdditiveVelocity();
	Velocity += Additive;
	const double Bound = bSensitiveLiftoff ? double(KINDA_SMALL_NUMBER) : LiftoffBound;
	if (IsMovingOnGround() && Velocity.Z > Bound)
	{
		SetMovementMode(MOVE_Falling);
	}
	return Additive;
}

void UCharacterMovementComponent::StartNewPhysics(float DeltaTime, int32 Iterations)
{
	if (DeltaTime < MinTickTime || Iterations >= MaxSimulationIterations || !GetCapsule())
	{
		return;
	}
	switch (MovementMode)
	{
	case MOVE_Walking:
		PhysWalking(DeltaTime, Iterations);
		break;
	case MOVE_NavWalking:
		PhysNavWalking(DeltaTime, Iterations);
		break;
	case MOVE_Falling:
		PhysFalling(DeltaTime, Iterations);
		break;
	default:
		// Swimming, flying and custom modes have no physics here: the character stays.
		break;
	}
}

void UCharacterMovementComponent::CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration)
{
	if (bRootMotionOverride)
	{
		// The source's velocity stands as it is.
		return;
	}
	const float MaxSpeed = GetMaxSpeed();
	if (bHasRequestedVelocity)
	{
		// Path following's velocity is taken as asked, at most at the mode's speed.
		const double Speed = bRequestedMoveWithMaxSpeed ? double(MaxSpeed) : FMath::Min(RequestedVelocity.Size(), double(MaxSpeed));
		const FVector Direction = IsMovingOnGround() ? RequestedVelocity.GetSafeNormal2D() : RequestedVelocity.GetSafeNormal();
		Velocity = Direction * Speed;
		return;
	}
	if (Acceleration.IsZero())
	{
		const float BrakeFriction = bUseSeparateBrakingFriction ? BrakingFriction : Friction;
		ApplyVelocityBraking(DeltaTime, BrakeFriction, BrakingDeceleration);
		return;
	}
	// Turn the velocity toward the acceleration (with friction), then accelerate and cap.
	const FVector AccelDir = Acceleration.GetSafeNormal();
	const double Speed = Velocity.Size();
	const double Turn = FMath::Min(double(DeltaTime) * double(Friction), 1.0);
	Velocity = Velocity - (Velocity - AccelDir * Speed) * Turn;
	Velocity += Acceleration * double(DeltaTime);
	Velocity = ClampToMaxSize(Velocity, double(MaxSpeed));
}

void UCharacterMovementComponent::ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration)
{
	if (Velocity.IsZero() || DeltaTime < MinTickTime)
	{
		return;
	}
	const double F = FMath::Max(0.0, double(Friction) * double(FMath::Max(0.0f, BrakingFrictionFactor)));
	const double Decel = FMath::Max(0.0, double(BrakingDeceleration));
	if (F == 0.0 && Decel == 0.0)
	{
		return;
	}
	const FVector Original = Velocity;
	const FVector Reverse = Original.GetSafeNormal() * -Decel;
	const double MaxStep = FMath::Clamp(double(BrakingSubStepTime), 1.0 / 75.0, 1.0 / 20.0);
	double Remaining = DeltaTime;
	while (Remaining >= double(MinTickTime))
	{
		const double Step = (Remaining > MaxStep && F != 0.0) ? FMath::Min(MaxStep, Remaining * 0.5) : Remaining;
		Remaining -= Step;
		Velocity = Velocity + (Velocity * -F + Reverse) * Step;
		// Braking never turns the character round.
		if ((Velocity | Original) <= 0.0)
		{
			Velocity = FVector::ZeroVector;
			return;
		}
	}
	if (Velocity.SizeSquared() <= double(KINDA_SMALL_NUMBER)
		|| (Decel > 0.0 && Velocity.SizeSquared() <= double(BrakeToStopVelocity) * double(BrakeToStopVelocity)))
	{
		Velocity = FVector::ZeroVector;
	}
}

FVector UCharacterMovementComponent::NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const
{
	FVector Result = InitialVelocity;
	if (DeltaTime > 0.0f)
	{
		Result += Gravity * double(DeltaTime);
		const double Terminal = FMath::Abs(double(TerminalVelocity));
		if (Result.Z < -Terminal)
		{
			Result.Z = -Terminal;
		}
		else if (Result.Z > Terminal)
		{
			Result.Z = Terminal;
		}
	}
	return Result;
}

// Walking.

void UCharacterMovementComponent::PhysWalking(float DeltaTime, int32 Iterations)
{
	UCapsuleComponent* Capsule = GetCapsule();
	if (!Capsule)
	{
		return;
	}
	Velocity.Z = 0.0;
	Acceleration.Z = 0.0;
	CalcVelocity(DeltaTime, GroundFriction, false, BrakingDecelerationWalking);
	Velocity.Z = 0.0;

	if (!Velocity.IsZero())
	{
		MoveAlongFloor(Velocity, DeltaTime);
		if (MovementMode != MOVE_Walking)
		{
			return;
		}
	}

	FindFloor(Capsule->GetComponentLocation(), CurrentFloor);
	if (CurrentFloor.IsWalkableFloor())
	{
		AdjustFloorHeight();
	}
	else
	{
		// Walked off the floor (or it went away): fall from here.
		StartFalling(Iterations, 0.0f, DeltaTime, Velocity * double(DeltaTime), Capsule->GetComponentLocation());
	}
}

void UCharacterMovementComponent::MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult)
{
	USceneComponent* Updated = UpdatedComponent.Get();
	if (!Updated)
	{
		return;
	}
	const FVector Delta = Horizontal(InVelocity) * double(DeltaSeconds);
	if (Delta.IsNearlyZero(1e-6))
	{
		return;
	}
	const FRotator Rotation = Updated->GetComponentRotation();
	FHitResult Hit(1.0f);
	SafeMoveUpdatedComponent(Delta, Rotation, true, Hit);
	if (Hit.bStartPenetrating)
	{
		HandleImpact(Hit, 0.0f, FVector::ZeroVector);
		SlideAlongSurface(Delta, 1.0f, Hit.Normal, Hit, true);
		return;
	}
	if (Hit.IsValidBlockingHit())
	{
		HandleImpact(Hit, DeltaSeconds * Hit.Time, Delta);
		SlideAlongSurface(Delta, 1.0f - Hit.Time, Hit.Normal, Hit, true);
	}
}

float UCharacterMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& InNormal, FHitResult& Hit, bool bHandleImpact)
{
	if (!Hit.bBlockingHit)
	{
		return 0.0f;
	}
	FVector Normal = InNormal;
	if (IsMovingOnGround() && Normal.Z > 0.0 && !IsWalkable(Hit))
	{
		// A wall that leans back is a wall: slide along it horizontally, never up it.
		Normal = Horizontal(Normal).GetSafeNormal();
	}
	else if (IsMovingOnGround() && Normal.Z < -KINDA_SMALL_NUMBER && CurrentFloor.FloorDist < MinFloorDist && CurrentFloor.bBlockingHit)
	{
		// An overhang over a floor within reach does not push the character into it: a move that
		// goes into a floor that is not flat takes the floor's normal, and the push stays level.
		const FVector FloorNormal = CurrentFloor.HitResult.Normal;
		if ((Delta | FloorNormal) < 0.0 && FloorNormal.Z < 1.0 - 0.00001)
		{
			Normal = FloorNormal;
		}
		Normal = Horizontal(Normal).GetSafeNormal();
	}
	if (Normal.IsZero())
	{
		return 0.0f;
	}
	return Super::SlideAlongSurface(Delta, Time, Normal, Hit, bHandleImpact);
}

void UCharacterMovementComponent::HandleImpact(const FHitResult& Hit, float TimeSlice, const FVector& MoveDelta)
{
}

bool UCharacterMovementComponent::ResolvePenetrationImpl(const FVector& Adjustment, const FHitResult& Hit, const FRotator& NewRotation)
{
	return Super::ResolvePenetrationImpl(Adjustment, Hit, NewRotation);
}

// Pieces of the walking step.

float UCharacterMovementComponent::GetSimulationTimeStep(float RemainingTime, int32 Iterations) const
{
	if (RemainingTime > MaxSimulationTimeStep && Iterations < MaxSimulationIterations)
	{
		return FMath::Min(MaxSimulationTimeStep, RemainingTime * 0.5f);
	}
	return FMath::Max(MinTickTime, RemainingTime);
}

FVector UCharacterMovementComponent::ComputeGroundMovementDelta(const FVector& Delta, const FHitResult& RampHit, bool bHitFromLineTrace) const
{
	const FVector& Normal = RampHit.ImpactNormal;
	if (bHitFromLineTrace || Normal.Z >= 1.0 - 1e-6 || Normal.Z <= 0.0 || !IsWalkable(RampHit))
	{
		return Delta;
	}
	// Up (or down) the slope under the same horizontal move.
	const FVector Ramp(Delta.X, Delta.Y, -(Normal | Delta) / Normal.Z);
	return bMaintainHorizontalGroundVelocity ? Ramp : Ramp.GetSafeNormal() * Delta.Size();
}

bool UCharacterMovementComponent::IsWithinEdgeTolerance(const FVector& CapsuleLocation, const FVector& TestImpactPoint, float CapsuleRadius) const
{
	const double Reduced = FMath::Max(double(SweepEdgeRejectDistance) + double(KINDA_SMALL_NUMBER), double(CapsuleRadius) - double(SweepEdgeRejectDistance));
	return (TestImpactPoint - CapsuleLocation).SizeSquared2D() < Reduced * Reduced;
}

bool UCharacterMovementComponent::CanStepUp(const FHitResult& Hit) const
{
	if (!Hit.IsValidBlockingHit() || !UpdatedComponent.Get() || MovementMode == MOVE_Falling)
	{
		return false;
	}
	const UPrimitiveComponent* Component = Hit.GetComponent();
	return !Component || Component->CanCharacterStepUp(GetCharacterOwner());
}

bool UCharacterMovementComponent::StepUp(const FVector& GravDir, const FVector& Delta, const FHitResult& Hit, FStepDownResult* OutStepDownResult)
{
	UCapsuleComponent* Capsule = GetCapsule();
	if (!Capsule || !CanStepUp(Hit) || MaxStepHeight <= 0.0f)
	{
		return false;
	}
	const FVector Start = Capsule->GetComponentLocation();
	const double Bottom = Start.Z - double(Capsule->GetScaledCapsuleHalfHeight());
	// A hit at or below the capsule's bottom is floor, one above the step height a wall.
	if (Hit.ImpactPoint.Z <= Bottom || Hit.ImpactPoint.Z > Bottom + double(MaxStepHeight))
	{
		return false;
	}
	const FRotator Rotation = Capsule->GetComponentRotation();
	const FVector Up = -GravDir * double(MaxStepHeight);
	auto Undo = [&] { MoveUpdatedComponent(Start - Capsule->GetComponentLocation(), Rotation, false, nullptr, ETeleportType::TeleportPhysics); };
	FHitResult UpHit(1.0f);
	MoveUpdatedComponent(Up, Rotation, true, &UpHit);
	if (UpHit.bStartPenetrating)
	{
		Undo();
		return false;
	}
	FHitResult ForwardHit(1.0f);
	MoveUpdatedComponent(Delta, Rotation, true, &ForwardHit);
	if (ForwardHit.bStartPenetrating || (ForwardHit.bBlockingHit && ForwardHit.Time <= 0.0f))
	{
		Undo();
		return false;
	}
	const double Lifted = Capsule->GetComponentLocation().Z - Start.Z;
	FHitResult DownHit(1.0f);
	MoveUpdatedComponent(GravDir * (Lifted + double(MaxFloorDist) * 2.0), Rotation, true, &DownHit);
	if (!DownHit.IsValidBlockingHit() || !IsWalkable(DownHit) || Capsule->GetComponentLocation().Z - Start.Z > double(MaxStepHeight))
	{
		Undo();
		return false;
	}
	if (OutStepDownResult)
	{
		FindFloor(Capsule->GetComponentLocation(), OutStepDownResult->FloorResult, false, &DownHit);
		OutStepDownResult->bComputedFloor = true;
	}
	return true;
}

FVector UCharacterMovementComponent::GetLedgeMove(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir) const
{
	if (Delta.IsZero())
	{
		return FVector::ZeroVector;
	}
	// Either side of the move, as long as it: the first that keeps a walkable floor.
	const FVector Side = (Delta ^ GravDir).GetSafeNormal() * Delta.Size();
	for (const FVector& Try : {Side, -Side})
	{
		FFindFloorResult Floor;
		ComputeFloorDist(OldLocation + Try, MaxFloorDist + MaxStepHeight, MaxFloorDist + MaxStepHeight, Floor,
			GetCapsule() ? GetCapsule()->GetScaledCapsuleRadius() : 0.0f);
		if (Floor.IsWalkableFloor())
		{
			return Try;
		}
	}
	return FVector::ZeroVector;
}

bool UCharacterMovementComponent::CheckFall(const FFindFloorResult& OldFloor, const FHitResult& Hit, const FVector& Delta, const FVector& OldLocation,
	float RemainingTime, float TimeTick, int32 Iterations, bool bMustJump)
{
	USceneComponent* Updated = UpdatedComponent.Get();
	if (!Updated || (!bMustJump && !CanWalkOffLedges()))
	{
		return false;
	}
	HandleWalkingOffLedge(OldFloor.HitResult.ImpactNormal, OldFloor.HitResult.Normal, OldLocation, TimeTick);
	if (IsMovingOnGround())
	{
		// The part of the step not travelled goes to the fall.
		const double Desired = Delta.Size();
		const double Actual = (Updated->GetComponentLocation() - OldLocation).Size2D();
		const float Back = Desired < double(KINDA_SMALL_NUMBER) ? 0.0f : float(double(TimeTick) * (1.0 - FMath::Min(1.0, Actual / Desired)));
		StartFalling(Iterations, RemainingTime + Back, TimeTick, Delta, OldLocation);
	}
	return true;
}

void UCharacterMovementComponent::RevertMove(const FVector& OldLocation, const FFindFloorResult& OldFloor)
{
	if (USceneComponent* Updated = UpdatedComponent.Get())
	{
		MoveUpdatedComponent(OldLocation - Updated->GetComponentLocation(), Updated->GetComponentRotation(), false, nullptr, ETeleportType::TeleportPhysics);
	}
	CurrentFloor = OldFloor;
}

// Floors.

void UCharacterMovementComponent::FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult, bool bCanUseCachedLocation,
	const FHitResult* DownwardSweepResult) const
{
	const UCapsuleComponent* Capsule = GetCapsule();
	if (!Capsule || !Capsule->IsQueryCollisionEnabled())
	{
		OutFloorResult.Clear();
		return;
	}
	// Reaches down a step's height below the resting distance, so that walking down a step keeps
	// the character on the ground.
	const float TraceDistance = MaxFloorDist + FMath::Max(MaxStepHeight, 0.0f);
	const float Radius = Capsule->GetScaledCapsuleRadius();
	const FCollisionResponseContainer& Responses = Capsule->GetCollisionResponseToChannels();
	const FFloorProbe Probe{CapsuleLocation, Capsule->GetScaledCapsuleHalfHeight(), Radius, TraceDistance, MaxFloorDist, WalkableFloorZ,
		Capsule->GetCollisionObjectType(), Responses};
	FFloorMemo& Memo = FloorMemo;
	IPhysicsScene* Scene = FindScene();
	// The probe is compared first, the scene's stamps last: a character that moved answers a miss
	// without the rest.
	const bool bSameProbe = Memo.bValid && Memo.Probe == Probe && Memo.Scene == Scene;
	// The probes stop at bodies of the types the capsule blocks (the sweep) and at world-static ones
	// (the line).
	const uint32 Types = bSameProbe ? Memo.Types : (Responses.GetChannelsAtLeast(ECR_Block) | (1u << uint32(ECC_WorldStatic)));
	uint64 Stamp = 0;
	const bool bStamped = Scene && Scene->GetChangeStamp(Types, Stamp);
	IPhysicsScene::FRegionStamp Region;
	bool bRegion = false;
	if (bStamped && bSameProbe)
	{
		// Nothing of those types changed anywhere; or something did, but not within the probes'
		// reach: the same bodies (outside the character's own) touch the box both probes pass
		// through, and none of them changed.
		if (Memo.Stamp == Stamp)
		{
			++GFloorCounts.KeptUnchanged;
			OutFloorResult = Memo.Result;
			return;
		}
		if (Memo.bRegion)
		{
			bRegion = Scene->GetRegionStamp(Types, Probe.Channel, Memo.Reach, GetOwner(), Region);
			if (bRegion && Region == Memo.Region)
			{
				Memo.Stamp = Stamp;
				++GFloorCounts.KeptWithinReach;
				OutFloorResult = Memo.Result;
				return;
			}
		}
	}
	// The region stamp is taken for a character that has not moved since its last probe (one that
	// walks probes afresh next tick anyway); the one just asked for stands, as nothing changed
	// since. A walking character that stops probes once more, then keeps its floor.
	const bool bStill = Memo.Scene == Scene && Memo.Probe.Location == Probe.Location;
	++(bStill ? GFloorCounts.ProbedChanged : GFloorCounts.ProbedMoved);
	Memo.bValid = false;
	Memo.Probe = Probe;
	Memo.Types = Types;
	Memo.Scene = Scene;
	Memo.Stamp = Stamp;
	Memo.Reach = GetFloorProbeReach(Probe);
	if (!bRegion && bStamped && bStill)
	{
		bRegion = Scene->GetRegionStamp(Types, Probe.Channel, Memo.Reach, GetOwner(), Region);
	}
	Memo.bRegion = bRegion;
	Memo.Region = Region;
	ComputeFloorDist(CapsuleLocation, TraceDistance, TraceDistance, OutFloorResult, Radius, DownwardSweepResult);
	Memo.bValid = bStamped;
	Memo.Result = OutFloorResult;
}

IPhysicsScene* UCharacterMovementComponent::FindScene() const
{
	// FPhysicsScenes::Find, kept for the world and the scene service it found: a world replaces its
	// service only once that one is gone, so while the same world holds a service that still
	// resolves, the lookup finds that service (its scene is asked afresh each time).
	UWorld* World = GetWorld();
	if (!World)
	{
		return nullptr;
	}
	if (SceneWorldFor == World)
	{
		if (UPhysicsSceneService* Service = SceneServiceFor.Get())
		{
			return Service->GetScene();
		}
	}
	UPhysicsSceneService* Service = World->GetWorldService<UPhysicsSceneService>();
	SceneWorldFor = World;
	SceneServiceFor = Service;
	return Service ? Service->GetScene() : nullptr;
}

FBox UCharacterMovementComponent::FloorProbeReach(const FFloorProbe& Probe)
{
	// The sweep's capsule (as ComputeFloorDist makes it, a little narrower than the character's)
	// from the location down the trace distance; the line from the location down the trace distance
	// and the half height lies inside it. With a margin over the scene's skin and rounding: only a
	// body this close can be met, so a crowd touching the character's sides is out of reach.
	constexpr double Margin = 0.01;
	const float SweepRadius = FMath::Max(1.0f, Probe.Radius * 0.9f);
	const double Across = double(SweepRadius) + Margin;
	const double Up = double(FMath::Max(Probe.HalfHeight, SweepRadius)) + Margin;
	const double Down = Up + double(FMath::Max(Probe.TraceDistance, 0.0f));
	const FVector& L = Probe.Location;
	return FBox(FVector(L.X - Across, L.Y - Across, L.Z - Down), FVector(L.X + Across, L.Y + Across, L.Z + Up));
}

void UCharacterMovementComponent::ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance, float SweepDistance,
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
	const ECollisionChannel Channel = Capsule->GetCollisionObjectType();
	// The probes' parameters are scratch kept between probes (no probe runs inside another), so
	// that a probe allocates nothing.
	static const FName SweepTag(TEXT("ComputeFloorDist"));
	static const FName LineTag(TEXT("FloorLineTrace"));
	static FCollisionQueryParams Params(SweepTag, false);
	static FCollisionQueryParams LineParams(LineTag, false);
	Params.ClearIgnoredActors();
	Params.AddIgnoredActor(GetOwner());
	const FCollisionResponseParams Responses(Capsule->GetCollisionResponseToChannels());

	// 1. The capsule, a little narrower (walls beside it are no floor), swept straight down.
	if (SweepDistance > 0.0f && SweepRadius > 0.0f)
	{
		const float Radius = FMath::Max(1.0f, SweepRadius * 0.9f);
		const FCollisionShape Shape = FCollisionShape::MakeCapsule(Radius, FMath::Max(HalfHeight, Radius));
		FHitResult Hit;
		const FVector End = CapsuleLocation - FVector(0.0, 0.0, SweepDistance);
		if (World->SweepSingleByChannel(Hit, CapsuleLocation, End, FQuat::Identity, Channel, Shape, Params, Responses)
			&& !Hit.bStartPenetrating)
		{
			const float FloorDist = FMath::Max(0.0f, Hit.Time * SweepDistance);
			if (IsWalkable(Hit) && FloorDist <= SweepDistance)
			{
				OutFloorResult.SetFromSweep(Hit, FloorDist, true);
				return;
			}
			OutFloorResult.SetFromSweep(Hit, FloorDist, false);
		}
	}

	// 2. A line down from the centre, against world-static geometry only.
	if (LineDistance > 0.0f)
	{
		const float TraceLength = LineDistance + HalfHeight;
		FHitResult Hit;
		if (TraceWorldStaticLine(*World, LineParams, GetOwner(), Channel, CapsuleLocation, CapsuleLocation - FVector(0.0, 0.0, TraceLength), Hit))
		{
			const float LineDist = FMath::Max(-FMath::Max(MaxFloorDist, Capsule->GetScaledCapsuleRadius()), Hit.Time * TraceLength - HalfHeight);
			const bool bWalkable = Hit.ImpactNormal.Z >= double(WalkableFloorZ) - 1e-6;
			if (LineDist <= LineDistance && bWalkable)
			{
				OutFloorResult.SetFromLineTrace(Hit, OutFloorResult.FloorDist, LineDist, true);
				return;
			}
		}
	}

	// 3. No floor within reach.
	OutFloorResult.bWalkableFloor = false;
	OutFloorResult.FloorDist = SweepDistance;
}

bool UCharacterMovementComponent::FindSunkenFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult) const
{
	const UCapsuleComponent* Capsule = GetCapsule();
	UWorld* World = GetWorld();
	if (!Capsule || !World)
	{
		return false;
	}
	const float HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	// From the capsule's top: a floor anywhere within the capsule's height is found.
	const double Rise = FMath::Max(0.0, double(HalfHeight));
	const FVector Start = CapsuleLocation + FVector(0.0, 0.0, Rise);
	const FVector End = CapsuleLocation - FVector(0.0, 0.0, HalfHeight);
	if (Rise <= 0.0)
	{
		return false;
	}
	static const FName SunkTag(TEXT("FloorSunkTrace"));
	static FCollisionQueryParams SunkParams(SunkTag, false);
	FHitResult Hit;
	if (!TraceWorldStaticLine(*World, SunkParams, GetOwner(), Capsule->GetCollisionObjectType(), Start, End, Hit) || Hit.bStartPenetrating || Hit.ImpactNormal.Z < double(WalkableFloorZ) - 1e-6)
	{
		return false;
	}
	// Below zero: how deep the capsule's bottom lies under the floor.
	const float Depth = float(End.Z - Hit.ImpactPoint.Z);
	OutFloorResult.SetFromLineTrace(Hit, Depth, Depth, true);
	return true;
}

void UCharacterMovementComponent::AdjustFloorHeight()
{
	USceneComponent* Updated = UpdatedComponent.Get();
	if (!Updated || !CurrentFloor.IsWalkableFloor())
	{
		return;
	}
	const float Distance = CurrentFloor.GetDistanceToFloor();
	if (Distance >= MinFloorDist && Distance <= MaxFloorDist)
	{
		return;
	}
	const double Move = double(AvgFloorDist - Distance);
	FHitResult Hit(1.0f);
	// Up out of (or down onto) the floor; the sweep stops at anything in the way.
	MoveUpdatedComponent(FVector(0.0, 0.0, Move), Updated->GetComponentRotation(), Move < 0.0, &Hit);
	const float Moved = float(Move) * (Move < 0.0 && Hit.bBlockingHit ? Hit.Time : 1.0f);
	if (CurrentFloor.bLineTrace)
	{
		CurrentFloor.LineDist = Distance + Moved;
	}
	else
	{
		CurrentFloor.FloorDist = Distance + Moved;
	}
}

// Nav-walking.

bool UCharacterMovementComponent::FindNavFloor(const FVector& TestLocation, FNavLocation& NavFloorLocation) const
{
	UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(GetWorld());
	if (!Navigation)
	{
		return false;
	}
	const double Radius = NavAgentProps.AgentRadius;
	const double Height = double(NavAgentProps.AgentHeight) * double(NavAgentProps.NavWalkingSearchHeightScale);
	const FVector Extent(Radius, Radius, Height);
	FVector Nearest;
	const NavNodeRef Ref = Navigation->FindNearestPoly(TestLocation, Extent, &Nearest);
	if (Ref == INVALID_NAVNODEREF)
	{
		return false;
	}
	NavFloorLocation = FNavLocation(Nearest, Ref);
	return true;
}

void UCharacterMovementComponent::PhysNavWalking(float DeltaTime, int32 Iterations)
{
	UCapsuleComponent* Capsule = GetCapsule();
	if (!Capsule)
	{
		return;
	}
	Velocity.Z = 0.0;
	Acceleration.Z = 0.0;
	CalcVelocity(DeltaTime, GroundFriction, false, BrakingDecelerationWalking);
	Velocity.Z = 0.0;

	const FVector Delta = Velocity * double(DeltaTime);
	const FVector Feet = GetActorFeetLocation();
	FNavLocation NavFloor;
	if (!FindNavFloor(Feet + Delta, NavFloor) && !HandleNoNavFloor(Feet, Delta, NavFloor))
	{
		return;
	}
	const FVector NewDelta = NavFloor.Location - Feet;
	if (NewDelta.IsNearlyZero(1e-6))
	{
		return;
	}
	MoveToNavFloor(NewDelta, Capsule->GetComponentRotation(), DeltaTime);
}

bool UCharacterMovementComponent::HandleNoNavFloor(const FVector& Feet, const FVector& Delta, FNavLocation& NavFloor)
{
	// Off the navigation: walk on the collision instead.
	SetMovementMode(MOVE_Walking);
	return false;
}

void UCharacterMovementComponent::MoveToNavFloor(const FVector& NewDelta, const FRotator& Rotation, float DeltaTime)
{
	if (bSweepWhileNavWalking)
	{
		FHitResult Hit(1.0f);
		SafeMoveUpdatedComponent(NewDelta, Rotation, true, Hit);
		if (Hit.IsValidBlockingHit())
		{
			HandleImpact(Hit, DeltaTime * Hit.Time, NewDelta);
			SlideAlongSurface(NewDelta, 1.0f - Hit.Time, Hit.Normal, Hit, true);
		}
	}
	else
	{
		MoveUpdatedComponent(NewDelta, Rotation, false);
	}
}

bool UCharacterMovementComponent::TryToLeaveNavWalking()
{
	SetMovementMode(DefaultLandMovementMode == MOVE_NavWalking ? MOVE_Walking : DefaultLandMovementMode);
	return true;
}

// Falling.

void UCharacterMovementComponent::StartFalling(int32 Iterations, float RemainingTime, float TimeTick, const FVector& Delta, const FVector& SubLoc)
{
	SetMovementMode(MOVE_Falling);
	if (RemainingTime > MinTickTime)
	{
		StartNewPhysics(RemainingTime, Iterations + 1);
	}
}

void UCharacterMovementComponent::PhysFalling(float DeltaTime, int32 Iterations)
{
	UCapsuleComponent* Capsule = GetCapsule();
	if (!Capsule)
	{
		return;
	}
	if (bRootMotionOverride)
	{
		PhysFallingRootMotion(DeltaTime, Iterations);
		return;
	}
	// A capsule sunk into the floor (its centre inside it) is pushed the wrong way by the sweep's
	// depenetration: it lands on that floor instead.
	if (Velocity.Z <= 0.0 && Capsule->IsQueryCollisionEnabled())
	{
		FFindFloorResult Sunken;
		if (FindSunkenFloor(Capsule->GetComponentLocation(), Sunken))
		{
			// Up out of the floor to the resting height, without a sweep (it starts inside), then
			// a landing that finds the floor as usual.
			const double Lift = double(AvgFloorDist) - double(Sunken.LineDist);
			MoveUpdatedComponent(FVector(0.0, 0.0, Lift), Capsule->GetComponentRotation(), false, nullptr, ETeleportType::TeleportPhysics);
			ProcessLanded(Sunken.HitResult, DeltaTime, Iterations);
			return;
		}
	}
	// Air control: a fraction of the wish steers the horizontal velocity.
	FVector Wish = Acceleration;
	if (bHasRequestedVelocity)
	{
		Wish = RequestedVelocity.GetSafeNormal2D() * double(MaxAcceleration);
	}
	Wish.Z = 0.0;
	FVector HorizontalVelocity = Horizontal(Velocity);
	if (!Wish.IsZero())
	{
		HorizontalVelocity += Wish * double(AirControl) * double(DeltaTime);
		const double MaxSpeed = FMath::Max(double(GetMaxSpeed()), Velocity.Size2D());
		HorizontalVelocity = ClampToMaxSize(HorizontalVelocity, MaxSpeed);
	}
	else if (BrakingDecelerationFalling > 0.0f)
	{
		const FVector Saved = Velocity;
		Velocity = HorizontalVelocity;
		ApplyVelocityBraking(DeltaTime, 0.0f, BrakingDecelerationFalling);
		HorizontalVelocity = Velocity;
		Velocity = Saved;
	}
	const FVector OldVelocity(HorizontalVelocity.X, HorizontalVelocity.Y, Velocity.Z);
	Velocity = NewFallVelocity(OldVelocity, FVector(0.0, 0.0, GetGravityZ()), DeltaTime);

	// The mean of the old and the new velocity over the step.
	const FVector Delta = (OldVelocity + Velocity) * (0.5 * double(DeltaTime));
	const FRotator Rotation = Capsule->GetComponentRotation();
	FHitResult Hit(1.0f);
	SafeMoveUpdatedComponent(Delta, Rotation, true, Hit);
	if (!Hit.bBlockingHit)
	{
		return;
	}
	const float Remaining = DeltaTime * (1.0f - Hit.Time);
	if (IsWalkable(Hit) && Delta.Z <= 0.0)
	{
		ProcessLanded(Hit, Remaining, Iterations);
		return;
	}
	HandleImpact(Hit, DeltaTime * Hit.Time, Delta);
	SlideAlongSurface(Delta, 1.0f - Hit.Time, Hit.Normal, Hit, true);
	if (Hit.bBlockingHit && IsWalkable(Hit) && MovementMode == MOVE_Falling)
	{
		ProcessLanded(Hit, 0.0f, Iterations);
	}
	else if (Hit.bStartPenetrating || (Hit.Normal.Z < -KINDA_SMALL_NUMBER && Velocity.Z > 0.0))
	{
		// A ceiling ends the rise.
		Velocity.Z = FMath::Min(Velocity.Z, 0.0);
	}
}

void UCharacterMovementComponent::PhysFallingRootMotion(float DeltaTime, int32 Iterations)
{
	UCapsuleComponent* Capsule = GetCapsule();
	const FVector Delta = Velocity * double(DeltaTime);
	FHitResult Hit(1.0f);
	SafeMoveUpdatedComponent(Delta, Capsule->GetComponentRotation(), true, Hit);
	if (!Hit.bBlockingHit)
	{
		return;
	}
	if (IsWalkable(Hit) && Delta.Z <= 0.0)
	{
		ProcessLanded(Hit, DeltaTime * (1.0f - Hit.Time), Iterations);
		return;
	}
	HandleImpact(Hit, DeltaTime * Hit.Time, Delta);
	SlideAlongSurface(Delta, 1.0f - Hit.Time, Hit.Normal, Hit, true);
}

void UCharacterMovementComponent::ProcessLanded(const FHitResult& Hit, float RemainingTime, int32 Iterations)
{
	const TWeakObjectPtr<UCharacterMovementComponent> WeakThis(this);
	if (ACharacter* Character = GetCharacterOwner())
	{
		Character->Landed(Hit);
	}
	OnLanded.Broadcast(Hit);
	if (!WeakThis.Get() || MovementMode != MOVE_Falling)
	{
		// A listener changed the mode (or ended the character): leave it so.
		return;
	}
	Velocity.Z = 0.0;
	SetMovementMode(DefaultLandMovementMode == MOVE_None || DefaultLandMovementMode == MOVE_Falling ? MOVE_Walking : DefaultLandMovementMode);
	if (RemainingTime > MinTickTime)
	{
		StartNewPhysics(RemainingTime, Iterations + 1);
	}
}

bool TraceWorldStaticLine(UWorld& World, FCollisionQueryParams& Params, AActor* Owner, ECollisionChannel Channel, const FVector& Start,
	const FVector& End, FHitResult& OutHit)
{
	Params.ClearIgnoredActors();
	Params.AddIgnoredActor(Owner);
	FCollisionResponseParams StaticOnly(ECR_Ignore);
	StaticOnly.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Block);
	return World.LineTraceSingleByChannel(OutHit, Start, End, Channel, Params, StaticOnly) && OutHit.bBlockingHit;
}
