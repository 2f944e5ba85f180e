#include "Engine/Framework/GameFramework.h"

#include "Engine/Framework/KismetSystemLibrary.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/PlatformMisc.h"

#include "Engine/Config/ConsoleManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameMode, Log, All);

void APawn::PostInitProperties()
{
	Super::PostInitProperties();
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

void APawn::PossessedBy(AController* NewController)
{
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
}

void AController::Possess(APawn* InPawn)
{
	if (!IsValid(InPawn))
	{
		return;
	}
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
	OnUnPossess();
	Current->UnPossessed();
	Pawn.Reset();
}

APlayerController::APlayerController()
{
	PrimaryActorTick.bCanEverTick = true;
}

FString APlayerController::ConsoleCommand(const FString& Command, bool bWriteToLog)
{
	const FString Trimmed = Command.TrimStartAndEnd();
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
