// UGameplayStatics: the engine's static helpers that game code calls with a world context object
// (any object that lives in a world, or the game instance).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class AActor;
class AGameModeBase;
class APlayerController;
class UGameInstance;
class USaveGame;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;
class UWorld;

// The base of the function libraries that blueprints call: classes of static functions only.
class UBlueprintFunctionLibrary : public UObject
{
	AW_CLASS(UBlueprintFunctionLibrary, UObject)
};

class UGameplayStatics : public UObject
{
	AW_CLASS(UGameplayStatics, UObject)

public:
	static UWorld* GetWorldFromContext(const UObject* WorldContextObject);

	// Levels. The change happens at the end of the current frame; a second request in the same
	// frame replaces the first. Options are "?Key=Value?Key2" pairs; "?game=<class path>" chooses the
	// level's game mode. A relative travel (bAbsolute false) keeps the current options that the new
	// ones do not override.
	static void OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true, FString Options = FString());
	static FString GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString = true);

	// Travel options.
	static FString ParseOption(FString Options, const FString& Key);
	static bool HasOption(FString Options, const FString& Key);
	static int32 GetIntOption(const FString& Options, const FString& Key, int32 DefaultValue);
	// Splits "Key=Value" (or "Key") into its parts.
	static bool GetKeyValue(const FString& Pair, FString& Key, FString& Value);

	static UGameInstance* GetGameInstance(const UObject* WorldContextObject);
	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
	static AGameModeBase* GetGameMode(const UObject* WorldContextObject);
	static double GetTimeSeconds(const UObject* WorldContextObject);
	static double GetRealTimeSeconds(const UObject* WorldContextObject);
	static float GetWorldDeltaSeconds(const UObject* WorldContextObject);
	static bool SetGamePaused(const UObject* WorldContextObject, bool bPaused);
	static bool IsGamePaused(const UObject* WorldContextObject);
	static void SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation);
	// A new object of the class inside the outer. Null without a class or an outer, for an abstract
	// class, and for actors and components (they are spawned into a world or created by their actor).
	static UObject* SpawnObject(UClass* ObjectClass, UObject* Outer);
	// Whether the world is drawn (the UI always is). Headless nothing is drawn: the switch is kept
	// for reading back and each call writes "Viewport.WorldRendering" ("On" or "Off") to the engine
	// event log.
	static void SetEnableWorldRendering(const UObject* WorldContextObject, bool bEnable);
	static bool IsWorldRenderingEnabled() { return bWorldRenderingEnabled; }
	static float GetGlobalTimeDilation(const UObject* WorldContextObject);

	static void GetAllActorsOfClass(const UObject* WorldContextObject, UClass* ActorClass, TArray<AActor*>& OutActors);
	static void GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors);
	static AActor* GetActorOfClass(const UObject* WorldContextObject, UClass* ActorClass);

private:
	static inline bool bWorldRenderingEnabled = true;

public:

	// Save games (the save-game system does the work).
	static USaveGame* CreateSaveGameObject(UClass* SaveGameClass);
	static bool SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex);
	static USaveGame* LoadGameFromSlot(const FString& SlotName, const int32 UserIndex);
	static bool DoesSaveGameExist(const FString& SlotName, const int32 UserIndex);
	static bool DeleteGameInSlot(const FString& SlotName, const int32 UserIndex);

	// Sounds: recorded by the headless audio device. Nothing happens without a sound or a world.
	static void PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier = 1.0f,
		float PitchMultiplier = 1.0f, float StartTime = 0.0f, USoundConcurrency* ConcurrencySettings = nullptr,
		const AActor* OwningActor = nullptr, bool bIsUISound = true);
	static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
		FRotator Rotation = FRotator::ZeroRotator, float VolumeMultiplier = 1.0f, float PitchMultiplier = 1.0f,
		float StartTime = 0.0f, USoundAttenuation* AttenuationSettings = nullptr, USoundConcurrency* ConcurrencySettings = nullptr,
		const AActor* OwningActor = nullptr);
	static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
		float VolumeMultiplier, float PitchMultiplier = 1.0f, float StartTime = 0.0f,
		USoundAttenuation* AttenuationSettings = nullptr, USoundConcurrency* ConcurrencySettings = nullptr);

	// The launch velocity of a ballistic flight from StartPos through EndPos. The launch direction
	// lies between straight up (ArcParam 0) and straight at the end point (ArcParam 1): the unit
	// vector of Up + (ToEnd - Up) * ArcParam. The speed is the one at which a projectile under the
	// gravity OverrideGravityZ (the default gravity when 0) starting along that direction passes
	// through EndPos. False with a zero velocity when no speed does (an end point straight above or
	// below, or a direction that does not rise above the line to the end point).
	static bool SuggestProjectileVelocity_CustomArc(const UObject* WorldContextObject, FVector& OutLaunchVelocity, FVector StartPos,
		FVector EndPos, float OverrideGravityZ = 0.0f, float ArcParam = 0.5f);
};
