/*
 * Links pawns with their controllers, turns player input into camera rotation, and starts a
 * level's play through the game mode. Pawn and controller hold weak pointers to each other, and
 * Possess and UnPossess keep the two sides in step. For a player controller, yaw and pitch input
 * gathers in RotationInput until the next PlayerTick folds it into ControlRotation and then
 * updates the camera. The game mode finds player starts by walking the world's actors.
 */
#include "Engine/Framework/GameFramework.h"

#include "Engine/Framework/KismetSystemLibrary.h"
#include "Engine/Framework/PlayerCameraManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/PlatformMisc.h"

#include "Engine/Config/ConsoleManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameMode, Log, All);

void APawn::PostInitProperties()
{
	Super::PostInitProperties();
	// Templates get no scene root, and a root that already exists is kept.
	if (!IsTemplate() && !GetRootComponent())
	{
		CreateDefaultSubobject<UDefaultSceneRootComponent>(TEXT("DefaultSceneRoot"));
	}
}

void APawn::FaceRotation(FRotator NewControlRotation, float DeltaTime)
{
	const FRotator Current = GetActorRotation();
	SetActorRotation(FRotator(Current.Pitch, NewControlRotation.Yaw, Current.Roll));
}

void APawn::AddControllerYawInput(float Val)
{
	if (Val != 0.0f)
	{
		if (APlayerController* Player = Cast<APlayerController>(GetController()))
		{
			Player->AddYawInput(Val);
		}
	}
}

void APawn::AddControllerPitchInput(float Val)
{
	if (Val != 0.0f)
	{
		if (APlayerController* Player = Cast<APlayerController>(GetController()))
		{
			Player->AddPitchInput(Val);
		}
	}
}

void APawn::PossessedBy(AController* NewController)
{
	// Sets only the pawn's side of the link; AController::Possess sets the other, so calling this
	// alone leaves the two out of step.
	Controller = NewController;
}

void APawn::UnPossessed()
{
	Controller.Reset();
}

void AController::PostInitProperties()
{
	Super::PostInitProperties();
	if (!IsTemplate() && !GetRootComponent())
	{
		CreateDefaultSubobject<UDefaultSceneRootComponent>(TEXT("TransformComponent"));
	}
	// A player controller's camera manager is made with it, before anything it spawns or possesses
	// (a hero set up at once finds it).
	if (APlayerController* Player = Cast<APlayerController>(this); Player && !IsTemplate() && !Player->PlayerCameraManager)
	{
		Player->PlayerCameraManager = NewObject<APlayerCameraManager>(this, APlayerCameraManager::StaticClass(), TEXT("PlayerCameraManager"));
	}
}

void AController::Possess(APawn* InPawn)
{
	if (!IsValid(InPawn))
	{
		return;
	}
	// Both old links are cut before the new one is made: this controller lets go of its pawn, then
	// the pawn's former controller lets go of it. Otherwise the former controller would still
	// point at a pawn that now answers to another. Possessing the pawn already held runs the
	// release and the possession again, including both hooks.
	if (GetPawn())
	{
		UnPossess();
	}
	if (AController* Previous = InPawn->GetController())
	{
		Previous->UnPossess();
	}
	Pawn = InPawn;
	InPawn->PossessedBy(this);
	OnPossess(InPawn);
}

void AController::UnPossess()
{
	APawn* Current = GetPawn();
	if (!Current)
	{
		return;
	}
	// The hook runs first, while GetPawn still returns the pawn being released and the pawn still
	// knows its controller.
	OnUnPossess();
	Current->UnPossessed();
	Pawn.Reset();
}

APlayerController::APlayerController()
{
	PrimaryActorTick.bCanEverTick = true;
}

void APlayerController::BeginPlay()
{
	if (!InputComponent && !IsTemplate())
	{
		InputComponent = CreateDefaultSubobject<UInputComponent>(TEXT("PC_InputComponent0"));
		SetupInputComponent();
	}
	if (!PlayerCameraManager && !IsTemplate())
	{
		PlayerCameraManager = NewObject<APlayerCameraManager>(this, APlayerCameraManager::StaticClass(), TEXT("PlayerCameraManager"));
	}
	Super::BeginPlay();
}

void APlayerController::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	PlayerTick(DeltaSeconds);
}

void APlayerController::PlayerTick(float DeltaTime)
{
	ProcessPlayerInput(DeltaTime, false);
	if (!RotationInput.IsZero())
	{
		// With pitch 80 and input pitch 20, the sum of 100 is cut to 89 under limits of -89 and
		// 89; yaw 170 plus 30 gives 200, which wraps to -160. The limits come from the camera
		// manager when there is one.
		FRotator Rotation = ControlRotation + RotationInput;
		const double PitchMin = PlayerCameraManager ? double(PlayerCameraManager->ViewPitchMin) : -89.0;
		const double PitchMax = PlayerCameraManager ? double(PlayerCameraManager->ViewPitchMax) : 89.0;
		Rotation.Pitch = FMath::Clamp(Rotation.Pitch, PitchMin, PitchMax);
		Rotation.Yaw = FRotator::NormalizeAxis(Rotation.Yaw);
		ControlRotation = Rotation;
		// Cleared once used; otherwise the same input would be added again every tick and the view
		// would keep turning.
		RotationInput = FRotator::ZeroRotator;
	}
	if (PlayerCameraManager)
	{
		PlayerCameraManager->UpdateCamera(this);
	}
}

AActor* APlayerController::GetViewTarget() const
{
	if (APawn* Possessed = GetPawn())
	{
		return Possessed;
	}
	return const_cast<APlayerController*>(this);
}

bool APlayerController::InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, FDateTime DeviceTimestamp,
	uint32 TouchpadIndex)
{
	return false;
}

bool APlayerController::InputKey(FName Key, EInputEvent EventType)
{
	if (!InputComponent)
	{
		return false;
	}
	// All actions mapped to the key get the event; the first one that runs does not stop the rest.
	int32 Ran = 0;
	for (const FName& Action : UInputSettings::GetActionsForKey(Key))
	{
		Ran += InputComponent->ExecuteAction(Action, EventType);
	}
	return Ran > 0;
}

FString APlayerController::ConsoleCommand(const FString& Command, bool bWriteToLog)
{
	const FString Trimmed = Command.TrimStartAndEnd();
	// Exit commands are matched here before the console manager sees the text, whatever their case
	// or outer spaces.
	if (Trimmed.Equals(TEXT("quit"), ESearchCase::IgnoreCase) || Trimmed.Equals(TEXT("exit"), ESearchCase::IgnoreCase))
	{
		FPlatformMisc::RequestExit(false, TEXT("APlayerController::ConsoleCommand"));
		return FString();
	}
	if (Trimmed.Equals(TEXT("quit force"), ESearchCase::IgnoreCase) || Trimmed.Equals(TEXT("exit force"), ESearchCase::IgnoreCase))
	{
		FPlatformMisc::RequestExit(true, TEXT("APlayerController::ConsoleCommand"));
		return FString();
	}
	if (IConsoleManager::Get().ProcessUserConsoleInput(*Trimmed, nullptr, GetWorld()))
	{
		return FString();
	}
	if (bWriteToLog)
	{
		UE_LOG(LogGameMode, Warning, TEXT("Unknown console command: %s"), *Trimmed);
	}
	return FString();
}

void APlayerStart::PostInitProperties()
{
	Super::PostInitProperties();
	if (!IsTemplate() && !GetRootComponent())
	{
		CreateDefaultSubobject<UDefaultSceneRootComponent>(TEXT("Root"));
	}
}

AGameModeBase::AGameModeBase()
{
	PlayerControllerClass = APlayerController::StaticClass();
	PrimaryActorTick.bCanEverTick = true;
}

void AGameModeBase::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	OptionsString = Options;
}

void AGameModeBase::StartPlay()
{
	// Set before the actors begin play, so a BeginPlay that asks HasMatchStarted already gets
	// true.
	bMatchStarted = true;
	if (UWorld* World = GetWorld())
	{
		World->BeginPlayOfActors();
	}
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
}

void AGameModeBase::Logout(AController* Exiting)
{
}

AActor* AGameModeBase::FindPlayerStart(AController* Player, const FString& IncomingName)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return nullptr;
	}
	AActor* First = nullptr;
	for (AActor* Actor : World->GetActors())
	{
		APlayerStart* Start = Cast<APlayerStart>(Actor);
		if (!IsValid(Start))
		{
			continue;
		}
		if (IncomingName.IsEmpty())
		{
			return Start;
		}
		if (Start->PlayerStartTag == FName(*IncomingName))
		{
			return Start;
		}
		// Remembered while the search goes on, because a start with the wanted tag may come later
		// in the list.
		if (!First)
		{
			First = Start;
		}
	}
	// As the engine does: an unknown tag falls back to the first start of the level.
	return IncomingName.IsEmpty() ? nullptr : First;
}

AActor* AGameModeBase::ChoosePlayerStart(AController* Player)
{
	return FindPlayerStart(Player, FString());
}
