/*
 * Assembles a walking pawn from a capsule, a mesh and a movement component, and relays between it
 * and that movement. PostInitProperties makes the three, and later methods reach them through weak
 * pointers, testing for null before use. Input and launches go down to the movement, which holds
 * them until its tick; landings and mode changes come back up and are broadcast to listeners. A
 * controller is attached in BeginPlay or on demand, and an AI one is told in EndPlay when the pawn
 * is destroyed.
 */
#include "Engine/Character/Character.h"

#include "Engine/Character/AIController.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/CollisionProfile.h"
#include "Engine/Physics/PrimitiveComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogCharacter, Log, All);

const FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));
const FName ACharacter::MeshComponentName(TEXT("CharacterMesh0"));
const FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));

UClass* ACharacter::GetCharacterMovementClass() const
{
	return UCharacterMovementComponent::StaticClass();
}

void ACharacter::PostInitProperties()
{
	// Templates get no components, and an existing root means the set is not made again.
	if (!IsTemplate() && !GetRootComponent())
	{
		UCapsuleComponent* Capsule = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
		Capsule->SetCapsuleSize(34.0f, 88.0f, false);
		Capsule->SetCollisionProfileName(UCollisionProfile::Pawn_ProfileName, false);
		Capsule->SetCanEverAffectNavigation(false);
		SetRootComponent(Capsule);
		CapsuleComponent = Capsule;

		USkeletalMeshComponent* MeshComponent = CreateDefaultSubobject<USkeletalMeshComponent>(MeshComponentName);
		MeshComponent->SetupAttachment(Capsule);
		MeshComponent->SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName, false);
		Mesh = MeshComponent;

		UClass* MovementClass = GetCharacterMovementClass();
		// The cast below is dereferenced without a null test, so an unsuitable class has to be
		// replaced here.
		if (!MovementClass || !MovementClass->IsChildOf(UCharacterMovementComponent::StaticClass()))
		{
			UE_LOG(LogCharacter, Error, TEXT("%s: movement class is not a character movement; the engine's is used"), *GetName());
			MovementClass = UCharacterMovementComponent::StaticClass();
		}
		UCharacterMovementComponent* Movement = Cast<UCharacterMovementComponent>(CreateComponent(MovementClass, CharacterMovementComponentName));
		// Copies the capsule's scaled size into the navigation agent, so the size must be set
		// earlier: 34 and 88 give radius 34 and height 176 at unit scale.
		Movement->SetUpdatedComponent(Capsule);
		CharacterMovement = Movement;
	}
	Super::PostInitProperties();
}

bool ACharacter::TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest, bool bNoCheck)
{
	if (bIsATest)
	{
		return true;
	}
	SetActorLocationAndRotation(DestLocation, DestRotation, false, nullptr, ETeleportType::TeleportPhysics);
	return true;
}

void ACharacter::BeginPlay()
{
	Super::BeginPlay();
	if (AutoPossessAI == EAutoPossessAI::Spawned || AutoPossessAI == EAutoPossessAI::PlacedInWorldOrSpawned
		|| AutoPossessAI == EAutoPossessAI::PlacedInWorld)
	{
		if (!GetController() && AIControllerClass)
		{
			SpawnDefaultController();
		}
	}
}

void ACharacter::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (EndPlayReason == EEndPlayReason::Destroyed)
	{
		if (AAIController* AI = Cast<AAIController>(GetController()))
		{
			AI->PawnPendingDestroy(this);
		}
	}
	Super::EndPlay(EndPlayReason);
}

void ACharacter::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
	if (UCharacterMovementComponent* Movement = CharacterMovement.Get())
	{
		// The tick clamps the input to length 1 before multiplying by MaxAcceleration, so a unit
		// direction scaled by 0.5 asks for half of it.
		Movement->AddInputVector(WorldDirection * double(ScaleValue), bForce);
	}
}

FVector ACharacter::GetVelocity() const
{
	const UCharacterMovementComponent* Movement = CharacterMovement.Get();
	return Movement ? Movement->Velocity : FVector::ZeroVector;
}

void ACharacter::LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride)
{
	UCharacterMovementComponent* Movement = CharacterMovement.Get();
	if (!Movement)
	{
		return;
	}
	// The tick assigns the launch to Velocity whole, so kept speed is added here. With velocity
	// (300, 0, -200), a launch of (0, 0, 500) gives (300, 0, 300), or (300, 0, 500) with
	// bZOverride.
	FVector Final = LaunchVelocity;
	const FVector Current = Movement->Velocity;
	if (!bXYOverride)
	{
		Final.X += Current.X;
		Final.Y += Current.Y;
	}
	if (!bZOverride)
	{
		Final.Z += Current.Z;
	}
	Movement->Launch(Final);
}

void ACharacter::Landed(const FHitResult& Hit)
{
	// Runs before ProcessLanded clears the fall speed and leaves falling mode; a mode set by a
	// listener is kept.
	LandedDelegate.Broadcast(Hit);
}

void ACharacter::OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode)
{
	// The movement already holds the new mode here; the arguments carry the old one.
	MovementModeChangedDelegate.Broadcast(this, PrevMovementMode, PreviousCustomMode);
}

FVector ACharacter::GetNavAgentLocation() const
{
	const UCapsuleComponent* Capsule = CapsuleComponent.Get();
	if (!Capsule)
	{
		return GetActorLocation();
	}
	// A centre at Z 100 with half height 88 puts the feet at Z 12.
	return Capsule->GetComponentLocation() - FVector(0.0, 0.0, Capsule->GetScaledCapsuleHalfHeight());
}

FVector ACharacter::GetPawnViewLocation() const
{
	return GetActorLocation() + FVector(0.0, 0.0, BaseEyeHeight);
}

AController* ACharacter::SpawnDefaultController()
{
	if (AController* Existing = GetController())
	{
		return Existing;
	}
	UWorld* World = GetWorld();
	if (!AIControllerClass || !World)
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	Params.Instigator = this;
	// The controller appears inside the character's own capsule, so overlap must not stop the
	// spawn.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	Params.ObjectFlags = RF_Transient;
	const FVector Location = GetActorLocation();
	const FRotator Rotation = GetActorRotation();
	AController* NewController = World->SpawnActor<AController>(AIControllerClass.Get(), Location, Rotation, Params);
	if (NewController)
	{
		NewController->Possess(this);
	}
	return NewController;
}
