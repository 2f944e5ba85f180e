// The game framework actors: pawns, controllers, player starts and game modes.
//
// A level runs one game mode. When a level has loaded, the world spawns the game mode (the
// level's own, or the one an "?game=" option names), calls InitGame with the map name and the
// travel options, spawns the player controller and hands it to PostLogin, and then begins play
// (StartPlay, which runs every actor's BeginPlay).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/PlayerInput.h"

class AController;
class APlayerController;
class APlayerCameraManager;
class UWidget;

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
	// Camera input: handed to the pawn's controller when that is a player controller, else dropped.
	virtual void AddControllerYawInput(float Val);
	virtual void AddControllerPitchInput(float Val);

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

// The mouse cursor shapes, in the engine's numbering.
namespace EMouseCursor
{
	enum Type : uint8
	{
		None,
		Default,
		TextEditBeam,
		ResizeLeftRight,
		ResizeUpDown,
		ResizeSouthEast,
		ResizeSouthWest,
		CardinalCross,
		Crosshairs,
		Hand,
		GrabHand,
		GrabHandClosed,
		SlashedCircle,
		EyeDropper,
		Custom,
	};
}

enum class EMouseLockMode : uint8
{
	DoNotLock,
	LockOnCapture,
	LockAlways,
	LockInFullscreen,
};

// The input mode a player controller asked for; headless it is only recorded.
struct FInputModeGameAndUI
{
	UWidget* WidgetToFocus = nullptr;
	EMouseLockMode LockMode = EMouseLockMode::LockOnCapture;
	bool bHideCursorDuringCapture = true;
	FInputModeGameAndUI& SetWidgetToFocus(UWidget* Widget) { WidgetToFocus = Widget; return *this; }
	FInputModeGameAndUI& SetLockMouseToViewportBehavior(EMouseLockMode Mode) { LockMode = Mode; return *this; }
	FInputModeGameAndUI& SetHideCursorDuringCapture(bool bHide) { bHideCursorDuringCapture = bHide; return *this; }
};

// The player's controller. Input (PlayerInput.h) arrives in phase 1 of the frame: touches through
// InputTouch, keys through InputKey, which runs the input component's actions mapped to the key.
// The input component is made and SetupInputComponent runs when the controller begins play, before
// its own BeginPlay work. Every tick, PlayerTick applies the camera input gathered since the last
// one (yaw and pitch added to the control rotation; the pitch kept within -89..89 degrees) and
// moves the camera manager after the view target.
class APlayerController : public AController
{
	AW_CLASS(APlayerController, AController)

public:
	APlayerController();

	// Runs a console command as this player ("quit", "quit force" ...); returns what the command
	// printed. Unknown commands go to the console manager.
	virtual FString ConsoleCommand(const FString& Command, bool bWriteToLog = true);
	bool IsLocalController() const { return true; }
	bool IsLocalPlayerController() const { return true; }

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;

	// ---- Input ----
	// The engine base: true when the touch was taken (headless nothing below takes it: false).
	virtual bool InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, FDateTime DeviceTimestamp,
		uint32 TouchpadIndex);
	// Runs the actions mapped to the key for the event; true when one ran.
	virtual bool InputKey(FName Key, EInputEvent EventType);
	UInputComponent* InputComponent = nullptr;

	// ---- Camera ----
	void AddYawInput(float Val) { RotationInput.Yaw += double(Val); }
	void AddPitchInput(float Val) { RotationInput.Pitch += double(Val); }
	FRotator GetControlRotation() const { return ControlRotation; }
	void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }
	// The camera input not yet applied.
	const FRotator& GetRotationInput() const { return RotationInput; }
	APlayerCameraManager* PlayerCameraManager = nullptr;
	// The actor the camera follows: the possessed pawn, else the controller itself.
	AActor* GetViewTarget() const;

	// ---- Cursor and input mode (recorded) ----
	bool bShowMouseCursor = false;
	EMouseCursor::Type DefaultMouseCursor = EMouseCursor::Default;
	void SetInputMode(const FInputModeGameAndUI& InMode) { InputMode = InMode; bHasInputMode = true; }
	bool HasInputModeGameAndUI() const { return bHasInputMode; }
	const FInputModeGameAndUI& GetInputMode() const { return InputMode; }

protected:
	// Makes the input component's bindings; the base has none.
	virtual void SetupInputComponent() {}
	// The frame's input work (the base has none beyond the camera input PlayerTick applies).
	virtual void ProcessPlayerInput(const float DeltaTime, const bool bGamePaused) {}
	// Once a tick: the input, the control rotation, the camera.
	virtual void PlayerTick(float DeltaTime);

private:
	FRotator ControlRotation = FRotator::ZeroRotator;
	FRotator RotationInput = FRotator::ZeroRotator;
	FInputModeGameAndUI InputMode;
	bool bHasInputMode = false;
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
