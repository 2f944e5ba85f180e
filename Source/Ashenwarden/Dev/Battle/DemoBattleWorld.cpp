/*
 * Runs a small battle beside the game, stepped by hand. FDemoBattleWorld holds the world, its
 * spawner and its team manager, and must go through Begin before Step and Finish. FDemoBattle
 * wraps it: its constructor installs the stage and hero services, then begins and steps once, and
 * its destructor finishes the world. Characters come from the team manager, and waiting is done by
 * stepping frames until a condition holds.
 */
#include "Ashenwarden/Dev/Battle/DemoBattleWorld.h"

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/World.h"

FDemoBattleWorld::FDemoBattleWorld(UWorld* RunningWorld, const FLevelDesc& Level, const TCHAR* InName, float InDelta)
	: Delta(InDelta), Name(InName)
{
	World = FLevelLoader::SpawnPrivateWorld(RunningWorld, Level, FName(InName));
	Instance = World->GetGameInstance();
	const FEngineLoop* Loop = FEngineLoop::Get();
	// Starts from the engine's frame count, or 0 without an engine loop; Step counts on from here.
	LoadFrame = Loop ? Loop->GetFrameCounter() : 0;
}

bool FDemoBattleWorld::Begin()
{
	// The spawner comes first: the team manager and the characters' weapons use it.
	Spawner = World->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
	Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(Name + TEXT("Teams")));
	Teams->Init();
	return Spawner != nullptr;
}

void FDemoBattleWorld::Step()
{
	// The number rises with each step, so many steps within one engine frame still count as
	// separate frames for the loads.
	UAssetManager::GetStreamableManager().TickAsyncLoads(++LoadFrame);
	World->Tick(LEVELTICK_All, Delta);
	Instance->GetTimerManager().Tick(Delta);
}

void FDemoBattleWorld::Finish()
{
	// Needs an earlier Begin, since Teams is null until then.
	Teams->MarkAsGarbage();
	World->EndPlayOfActors(EEndPlayReason::Quit);
	World->MarkAsGarbage();
	Instance->MarkAsGarbage();
}

FDemoBattle::FDemoBattle(UWorld* RunningWorld, const FLevelDesc& Level, const TCHAR* Name, const FStageRow& Row, float Delta)
	: StageScope(Stage), HeroScope(Heroes), World(RunningWorld, Level, Name, Delta)
{
	// The row is filled before Begin, so whatever asks for the stage while the world is set up
	// gets the demo's figures. Both service scopes are declared before World and thus are in place
	// before it is made; they are still there when the destructor finishes it.
	Stage.Row = Row;
	bReady = World.Begin();
	World.Step();
}

bool FDemoBattle::LoadLevel(const FString& LevelName, FLevelDesc& Out, const TFunction<void(const FString& Line)>& Report)
{
	FString Text;
	FString Error;
	const FString File = FLevelLoader::IsValidLevelName(LevelName) ? FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName) : FString();
	if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Out, &Error))
	{
		Report(FString::Printf(TEXT("no level %s %s"), *LevelName, *Error));
		return false;
	}
	return true;
}

FStageRow FDemoBattle::MakeRow(int32 ID, int64 HP, int64 AttackDamage, EBattleKind Kind)
{
	// A temporary service fills the row; its constructor sets a story stage, which Kind then
	// replaces.
	FDemoStageServices Services(ID, HP, AttackDamage);
	Services.Row.StageType = Kind;
	return Services.Row;
}

FString FDemoBattle::Place(const AQVCharacter* Character)
{
	if (!Character)
	{
		return FString(TEXT("none"));
	}
	const FVector At = Character->GetActorLocation();
	return FString::Printf(TEXT("%s %d at (%.0f, %.0f, %.0f)"), *Character->GetClass()->GetName(), Character->GetCharacterID(), At.X, At.Y, At.Z);
}

AQVCharacter* FDemoBattle::Spawn(int32 Team, ECharacterCategory Category, int32 CharacterID, const FVector& At, UClass* Class)
{
	return Class ? World.Teams->CreateCharacter(Team, Category, CharacterID, 1.0f, FTransform(FRotator::ZeroRotator, At, FVector(1.0, 1.0, 1.0)), Class)
				 : nullptr;
}

AQVCharacter* FDemoBattle::SpawnHero(const FVector& At, UClass* Class, int32 CharacterID)
{
	AQVCharacter* Hero = Spawn(1, ECharacterCategory::Player, CharacterID, At, Class);
	if (Hero)
	{
		// The hero is registered twice, with the team manager and with the battle services, as
		// each is asked for the player separately.
		World.Teams->SetPlayerCharacter(1, Hero);
		Heroes.Hero = Hero;
	}
	return Hero;
}

void FDemoBattle::StepFrames(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World.Step();
	}
}

// Done is asked before each step and once after the last: MaxFrames 3 allows three steps and up to
// four checks, and 0 checks once without stepping.
bool FDemoBattle::StepUntil(const TFunction<bool()>& Done, int32 MaxFrames)
{
	for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
	{
		if (Done())
		{
			return true;
		}
		World.Step();
	}
	return Done();
}

float FDemoBattle::Now() const
{
	return float(World.World->GetTimeSeconds());
}

const AActor* FDemoBattle::FindPlayerStart(FName Tag) const
{
	// If several starts share the tag, the first one the iterator meets is returned.
	for (TActorIterator<APlayerStart> It(World.World); It; ++It)
	{
		if (It->PlayerStartTag == Tag)
		{
			return *It;
		}
	}
	return nullptr;
}
