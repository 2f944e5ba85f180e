/*
 * Offers game code static helpers that start from a context object, find its world and act on it.
 * The world-bound ones go through GetWorldFromContext, and without a world they return a neutral
 * value or do nothing. OpenLevel needs the engine loop instead and hands it the travel request,
 * the option helpers only parse strings, and the save calls forward to the save-game system when
 * it is built in. Sound calls end as records in the audio recorder, and the projectile helper is
 * plain arithmetic.
 */
#include "Engine/Framework/GameplayStatics.h"

#include <cmath>

#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/AudioRecorder.h"
#include "Engine/Platform/EngineEventLog.h"
#if __has_include("Engine/SaveGame/SaveGameSystem.h")
#include "Engine/SaveGame/SaveGameSystem.h"
// Decided at compile time by whether the header exists; it picks one of the two sets of save
// functions further down, so callers link either way.
#define AW_HAS_SAVEGAME 1
#else
#define AW_HAS_SAVEGAME 0
#endif

DEFINE_LOG_CATEGORY_STATIC(LogGameplayStatics, Log, All);

UWorld* UGameplayStatics::GetWorldFromContext(const UObject* WorldContextObject)
{
	// A garbage object is treated like null, so callers need only test the returned world.
	if (!WorldContextObject || WorldContextObject->IsGarbage())
	{
		return nullptr;
	}
	return WorldContextObject->GetWorld();
}

void UGameplayStatics::OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute, FString Options)
{
	FEngineLoop* Engine = nullptr;
	if (UWorld* World = GetWorldFromContext(WorldContextObject))
	{
		if (UGameInstance* Instance = World->GetGameInstance())
		{
			Engine = Instance->GetEngine();
		}
	}
	else if (const UGameInstance* Instance = Cast<UGameInstance>(WorldContextObject))
	{
		// A game instance can be asked to travel while it has no current world, so its engine is
		// taken directly.
		Engine = Instance->GetEngine();
	}
	if (!Engine)
	{
		Engine = FEngineLoop::Get();
	}
	if (!Engine)
	{
		UE_LOG(LogGameplayStatics, Warning, TEXT("OpenLevel %s: no engine is running"), *LevelName.ToString());
		return;
	}
	// Options may be written with or without their leading '?'.
	if (!Options.IsEmpty() && !Options.StartsWith(TEXT("?")))
	{
		Options = TEXT("?") + Options;
	}
	Engine->SetPendingTravel(LevelName.IsNone() ? FString() : LevelName.ToString(), bAbsolute, Options);
}

FString UGameplayStatics::GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString)
{
	UWorld* World = GetWorldFromContext(WorldContextObject);
	return World ? World->GetMapName() : FString();
}

bool UGameplayStatics::GetKeyValue(const FString& Pair, FString& Key, FString& Value)
{
	FString Left, Right;
	// Only the first '=' separates, so "Path=a=b" gives key "Path" and value "a=b". The key is
	// trimmed but the value keeps its spaces.
	if (Pair.Split(TEXT("="), &Left, &Right, ESearchCase::CaseSensitive, ESearchDir::FromStart))
	{
		Key = Left.TrimStartAndEnd();
		Value = Right;
		return true;
	}
	Key = Pair.TrimStartAndEnd();
	Value.Empty();
	return false;
}

FString UGameplayStatics::ParseOption(FString Options, const FString& Key)
{
	TArray<FString> Pairs;
	Options.ParseIntoArray(Pairs, TEXT("?"), true);
	for (const FString& Pair : Pairs)
	{
		FString K, V;
		// Entries without '=' are passed over here, and the first match wins: for
		// "?Lives=3?Lives=5" the key Lives gives "3". A missing key and an empty value both come
		// back as an empty string.
		if (GetKeyValue(Pair, K, V) && K == Key)
		{
			return V;
		}
	}
	return FString();
}

bool UGameplayStatics::HasOption(FString Options, const FString& Key)
{
	TArray<FString> Pairs;
	Options.ParseIntoArray(Pairs, TEXT("?"), true);
	for (const FString& Pair : Pairs)
	{
		FString K, V;
		// The return value is not tested, so a bare flag counts too: "?Demo" has the option Demo,
		// though ParseOption returns an empty string for it.
		GetKeyValue(Pair, K, V);
		if (K == Key)
		{
			return true;
		}
	}
	return false;
}

int32 UGameplayStatics::GetIntOption(const FString& Options, const FString& Key, int32 DefaultValue)
{
	const FString Value = ParseOption(Options, Key);
	// "Lives=" gives the default, as a missing key does. Text that is no number, as in
	// "Lives=abc", gives 0 from Atoi and not the default.
	return Value.IsEmpty() ? DefaultValue : FCString::Atoi(*Value);
}

UGameInstance* UGameplayStatics::GetGameInstance(const UObject* WorldContextObject)
{
	if (const UGameInstance* Instance = Cast<UGameInstance>(WorldContextObject))
	{
		return const_cast<UGameInstance*>(Instance);
	}
	UWorld* World = GetWorldFromContext(WorldContextObject);
	return World ? World->GetGameInstance() : nullptr;
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	UWorld* World = GetWorldFromContext(WorldContextObject);
	if (!World || PlayerIndex < 0)
	{
		return nullptr;
	}
	const TArray<APlayerController*> Controllers = World->GetPlayerControllers();
	return Controllers.IsValidIndex(PlayerIndex) ? Controllers[PlayerIndex] : nullptr;
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
	UWorld* World = GetWorldFromContext(WorldContextObject);
	return World ? World->GetAuthGameMode() : nullptr;
}

double UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = GetWorldFromContext(WorldContextObject);
	return World ? World->GetTimeSeconds() : 0.0;
}

double UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = GetWorldFromContext(WorldContextObject);
	return World ? World->GetRealTimeSeconds() : 0.0;
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
	UWorld* World = GetWorldFromContext(WorldContextObject);
	return World ? World->GetDeltaSeconds() : 0.0f;
}

bool UGameplayStatics::SetGamePaused(const UObject* WorldContextObject, bool bPaused)
{
	UWorld* World = GetWorldFromContext(WorldContextObject);
	if (!World)
	{
		return false;
	}
	World->SetPaused(bPaused);
	return true;
}

void UGameplayStatics::SetEnableWorldRendering(const UObject* WorldContextObject, bool bEnable)
{
	bWorldRenderingEnabled = bEnable;
	FEngineEventLog::Get().Add(TEXT("Viewport.WorldRendering"), bEnable ? TEXT("On") : TEXT("Off"));
}

bool UGameplayStatics::IsGamePaused(const UObject* WorldContextObject)
{
	UWorld* World = GetWorldFromContext(WorldContextObject);
	return World && World->IsPaused();
}

UObject* UGameplayStatics::SpawnObject(UClass* ObjectClass, UObject* Outer)
{
	// Actors, components and abstract classes are refused, as is a missing class or outer, so
	// callers must be ready for null.
	if (!ObjectClass || !Outer || ObjectClass->IsAbstract() || ObjectClass->IsChildOf(AActor::StaticClass()) ||
		ObjectClass->IsChildOf(UActorComponent::StaticClass()))
	{
		return nullptr;
	}
	return NewObject<UObject>(Outer, ObjectClass);
}

void UGameplayStatics::SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation)
{
	if (UWorld* World = GetWorldFromContext(WorldContextObject))
	{
		// A NaN or infinite factor is replaced by 1, normal speed, before it reaches the world.
		World->SetTimeDilation(std::isfinite(TimeDilation) ? TimeDilation : 1.0f);
	}
}

float UGameplayStatics::GetGlobalTimeDilation(const UObject* WorldContextObject)
{
	UWorld* World = GetWorldFromContext(WorldContextObject);
	return World ? World->GetTimeDilation() : 1.0f;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, UClass* ActorClass, TArray<AActor*>& OutActors)
{
	// Emptied before the checks, so a caller's old entries do not survive even when the world or
	// class is missing.
	OutActors.Reset();
	UWorld* World = GetWorldFromContext(WorldContextObject);
	if (!World || !ActorClass)
	{
		return;
	}
	for (AActor* Actor : World->GetActors())
	{
		if (Actor->IsA(ActorClass))
		{
			OutActors.Add(Actor);
		}
	}
}

void UGameplayStatics::GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	UWorld* World = GetWorldFromContext(WorldContextObject);
	if (!World || Tag.IsNone())
	{
		return;
	}
	for (AActor* Actor : World->GetActors())
	{
		if (Actor->ActorHasTag(Tag))
		{
			OutActors.Add(Actor);
		}
	}
}

AActor* UGameplayStatics::GetActorOfClass(const UObject* WorldContextObject, UClass* ActorClass)
{
	UWorld* World = GetWorldFromContext(WorldContextObject);
	if (!World || !ActorClass)
	{
		return nullptr;
	}
	for (AActor* Actor : World->GetActors())
	{
		if (Actor->IsA(ActorClass))
		{
			return Actor;
		}
	}
	return nullptr;
}

#if AW_HAS_SAVEGAME
USaveGame* UGameplayStatics::CreateSaveGameObject(UClass* SaveGameClass)
{
	return FSaveGameSystem::CreateSaveGameObject(SaveGameClass);
}

bool UGameplayStatics::SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex)
{
	return FSaveGameSystem::SaveGameToSlot(SaveGameObject, SlotName, UserIndex);
}

USaveGame* UGameplayStatics::LoadGameFromSlot(const FString& SlotName, const int32 UserIndex)
{
	return FSaveGameSystem::LoadGameFromSlot(SlotName, UserIndex);
}

bool UGameplayStatics::DoesSaveGameExist(const FString& SlotName, const int32 UserIndex)
{
	return FSaveGameSystem::DoesSaveGameExist(SlotName, UserIndex);
}

bool UGameplayStatics::DeleteGameInSlot(const FString& SlotName, const int32 UserIndex)
{
	return FSaveGameSystem::DeleteGameInSlot(SlotName, UserIndex);
}
#else
// The save-game system is not linked in: no slot exists and nothing can be written.
USaveGame* UGameplayStatics::CreateSaveGameObject(UClass* SaveGameClass)
{
	return nullptr;
}

bool UGameplayStatics::SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex)
{
	// Saving is the one call of this set that logs its failure; the others return null or false
	// silently.
	UE_LOG(LogGameplayStatics, Error, TEXT("SaveGameToSlot %s: no save-game system"), *SlotName);
	return false;
}

USaveGame* UGameplayStatics::LoadGameFromSlot(const FString& SlotName, const int32 UserIndex)
{
	return nullptr;
}

bool UGameplayStatics::DoesSaveGameExist(const FString& SlotName, const int32 UserIndex)
{
	return false;
}

bool UGameplayStatics::DeleteGameInSlot(const FString& SlotName, const int32 UserIndex)
{
	return false;
}
#endif

namespace
{
	// Replaces NaN and infinity by the neutral multiplier 1; finite values pass unchanged, zero
	// and negative ones included.
	float SafeMultiplier(float Value)
	{
		return std::isfinite(Value) ? Value : 1.0f;
	}
}

void UGameplayStatics::PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier,
	float PitchMultiplier, float StartTime, USoundConcurrency* ConcurrencySettings, const AActor* OwningActor, bool bIsUISound)
{
	if (!Sound || !GetWorldFromContext(WorldContextObject))
	{
		return;
	}
	FAudioCallRecord Record;
	Record.Call = EAudioCall::Play2D;
	Record.SoundName = Sound->GetName();
	Record.Volume = SafeMultiplier(VolumeMultiplier);
	Record.Pitch = SafeMultiplier(PitchMultiplier);
	// A start time that is not finite falls back to 0, the beginning of the sound, not to 1 as the
	// multipliers do.
	Record.StartTime = std::isfinite(StartTime) ? StartTime : 0.0f;
	FAudioRecorder::Get().Record(Record);
}

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
	FRotator Rotation, float VolumeMultiplier, float PitchMultiplier, float StartTime, USoundAttenuation* AttenuationSettings,
	USoundConcurrency* ConcurrencySettings, const AActor* OwningActor)
{
	if (!Sound || !GetWorldFromContext(WorldContextObject))
	{
		return;
	}
	FAudioCallRecord Record;
	Record.Call = EAudioCall::PlayAtLocation;
	Record.SoundName = Sound->GetName();
	Record.Location = Location;
	Record.Volume = SafeMultiplier(VolumeMultiplier);
	Record.Pitch = SafeMultiplier(PitchMultiplier);
	Record.StartTime = std::isfinite(StartTime) ? StartTime : 0.0f;
	FAudioRecorder::Get().Record(Record);
}

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
	float VolumeMultiplier, float PitchMultiplier, float StartTime, USoundAttenuation* AttenuationSettings,
	USoundConcurrency* ConcurrencySettings)
{
	PlaySoundAtLocation(WorldContextObject, Sound, Location, FRotator::ZeroRotator, VolumeMultiplier, PitchMultiplier,
		StartTime, AttenuationSettings, ConcurrencySettings, nullptr);
}

// Finds the launch velocity that passes through EndPos when the direction is fixed by ArcParam: 0
// points straight up, 1 straight at the target, and values between blend the two. The direction is
// settled first and the speed is then solved for it. On failure the output is the zero vector and
// the result false.
bool UGameplayStatics::SuggestProjectileVelocity_CustomArc(const UObject*, FVector& OutLaunchVelocity, FVector StartPos, FVector EndPos,
	float OverrideGravityZ, float ArcParam)
{
	OutLaunchVelocity = FVector::ZeroVector;
	// A zero override means the default of -980; gravity must point down, so a positive override
	// fails the check below.
	const double GravityZ = OverrideGravityZ != 0.0f ? double(OverrideGravityZ) : -980.0;
	const FVector Delta = EndPos - StartPos;
	const double Horizontal = Delta.Size2D();
	if (Horizontal < 1e-4 || GravityZ >= 0.0)
	{
		return false;
	}
	const FVector ToEnd = Delta.GetSafeNormal();
	const FVector Up(0.0, 0.0, 1.0);
	// At either end of the range there is no solution: straight up leaves no horizontal part, and
	// straight at the target leaves no height for gravity to take away. The checks that follow are
	// for these cases.
	const FVector LaunchDir = (Up + (ToEnd - Up) * double(FMath::Clamp(ArcParam, 0.0f, 1.0f))).GetSafeNormal();
	const double CosTheta = LaunchDir.Size2D();
	if (CosTheta < 1e-6)
	{
		return false;
	}
	const double TanTheta = LaunchDir.Z / CosTheta;
	// Rise at the end point's distance along the launch line, above the end point itself.
	const double Clearance = Horizontal * TanTheta - Delta.Z;
	if (Clearance <= 1e-6)
	{
		return false;
	}
	const double Gravity = -GravityZ;
	// The flight takes t = Horizontal / (speed * CosTheta), and gravity must drop the projectile
	// by exactly Clearance in that time: Gravity * t * t / 2 = Clearance, solved here for the
	// squared speed. For a level target 1000 away with ArcParam 0.5 the launch is at 45 degrees,
	// Clearance is 1000 and the squared speed 980000, so the velocity is about 700 forward and 700
	// up.
	const double SpeedSquared = Gravity * Horizontal * Horizontal / (2.0 * CosTheta * CosTheta * Clearance);
	OutLaunchVelocity = LaunchDir * std::sqrt(SpeedSquared);
	return true;
}
