// The game framework actors: pawns, controllers, player starts and game modes.
//
// A level runs one game mode. When a level has loaded, the world spawns the game mode (the
// level's own, or the one an "?game=" option names), calls InitGame with the map name and the
// travel options, spawns the player controller and hands it to PostLogin, and then begins play
// (StartPlay, which runs every actor's BeginPlay).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

class AController;
class APlayerController;

class APawn : public AActor
{
	AW_CLASS(APawn, AActor)

public:
	void PostInitProperties() override;

	AController* GetController() const { return Controller.Get(); }
	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();
	// Turns the pawn to the rotation its controller wants (the AI controller's focus calls it each
	// tick); the pawn keeps its pitch and roll and takes the yaw.
	virtual void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.0f);

private:
	friend class AController;
	TWeakObjectPtr<AController> Controller;
};

class AController : public AActor
{
	AW_CLASS(AController, AActor)

public:
	void PostInitProperties() override;

	APawn* GetPawn() const { return Pawn.Get(); }
	template <typename T>
	T* GetPawn() const
	{
		return Cast<T>(GetPawn());
	}
	virtual void Possess(APawn* InPawn);
	virtual void UnPossess();

protected:
	virtual void OnPossess(APawn* InPawn) {}
	virtual void OnUnPossess() {}

private:
	TWeakObjectPtr<APawn> Pawn;
};

class APlayerController : public AController
{
	AW_CLASS(APlayerController, AController)

public:
	APlayerController();

	// Runs a console command as this player ("quit", "quit force" ...); returns what the command
	// printed. Unknown commands go to the console manager.
	virtual FString ConsoleCommand(const FString& Command, bool bWriteToLog = true);
	bool IsLocalController() const { return true; }
};

// Where a player (or a team of characters) enters a level, told apart by its tag.
class APlayerStart : public AActor
{
	AW_CLASS(APlayerStart, AActor)

public:
	void PostInitProperties() override;

	FName PlayerStartTag;
};

class AGameModeBase : public AActor
{
	AW_CLASS(AGameModeBase, AActor)

public:
	AGameModeBase();

	// The class of the controller made for the player when the level starts.
	TSubclassOf<APlayerController> PlayerControllerClass;
	// The options the level was opened with ("?game=...?Key=Value"), as given.
	FString OptionsString;

	// Right after the game mode is spawned, before any actor begins play.
	virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage);
	// Begins play of the world: every actor's BeginPlay.
	virtual void StartPlay();
	virtual bool HasMatchStarted() const { return bMatchStarted; }
	// A player controller has joined.
	virtual void PostLogin(APlayerController* NewPlayer);
	virtual void Logout(AController* Exiting);

	// The player start with the tag (any start when the tag is empty); null when the level has none.
	virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = FString());
	virtual AActor* ChoosePlayerStart(AController* Player);

protected:
	bool bMatchStarted = false;
};

// The game mode with a match state.
class AGameMode : public AGameModeBase
{
	AW_CLASS(AGameMode, AGameModeBase)

public:
	bool IsMatchInProgress() const { return HasMatchStarted(); }
};
