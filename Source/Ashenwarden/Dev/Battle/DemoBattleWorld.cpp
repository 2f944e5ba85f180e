#include "Ashenwarden/Dev/Battle/DemoBattleWorld.h"

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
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
	UAssetManager::GetStreamableManager().TickAsyncLoads(++LoadFrame);
	World->Tick(LEVELTICK_All, Delta);
	Instance->GetTimerManager().Tick(Delta);
}

void FDemoBattleWorld::Finish()
{
	Teams->MarkAsGarbage();
	World->EndPlayOfActors(EEndPlayReason::Quit);
	World->MarkAsGarbage();
	Instance->MarkAsGarbage();
}
