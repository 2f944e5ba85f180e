/*
 * Simulates the monster spawns of one stage in a temporary world and reports where the monsters
 * ended up. SpawnCommand first loads and parses the stage's level, so a bad stage id or file ends
 * it before shared state is touched. It then points the stage manager and client data at the
 * stage, builds a world with its own game instance, starts the zones and ticks by hand. At the end
 * it tears the world down and puts the saved stage back; between saving and restoring there is no
 * early return, and a new one would have to restore as well.
 */
#include "Ashenwarden/Dev/Battle/SpawnDemo.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/MonsterSpawnZone.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Object/Enum.h"

namespace
{
	// Stage id 0 counts as no stage and is answered with null before the table is asked. Text that
	// is not a number ends up here too, because Atoi turns it into 0.
	const FStageRow* FindStageRow(int32 StageID)
	{
		UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables && StageID != 0 ? Tables->StageTable_FindOrAdd(StageID) : nullptr;
	}
}

const TCHAR* const AwSpawnDemo::SpawnHelp =
	TEXT("qv.Dev.Spawn <stage id> [seconds]: the stage's level in a world of its own; each spawn zone's monsters (id, position) and the live count");

void AwSpawnDemo::SpawnCommand(const TArray<FString>& Args, UWorld* RunningWorld, const TFunction<void(const FString& Line)>& Report)
{
	UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!Stages || !UTableManager::_Instance.Get())
	{
		Report(TEXT("no stage manager or tables"));
		return;
	}
	const int32 StageID = Args.Num() >= 1 ? FCString::Atoi(*Args[0]) : 101;
	const float Seconds = Args.Num() >= 2 ? FMath::Clamp(float(FCString::Atof(*Args[1])), 0.0f, 60.0f) : 0.0f;
	const FStageRow* Row = FindStageRow(StageID);
	if (!Row)
	{
		Report(FString::Printf(TEXT("stage %d has no stage row"), StageID));
		return;
	}
	FString Text;
	FLevelDesc Level;
	FString Error;
	const FString LevelName = Row->LevelName.ToString();
	const FString File = FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName);
	// The three steps run in order and stop at the first failure. Error is filled by the parser
	// alone, so for a missing or unreadable file the message ends after the level's name.
	if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
	{
		Report(FString::Printf(TEXT("stage %d: no level %s %s"), StageID, *LevelName, *Error));
		return;
	}

	// The stage manager serves this stage for the command's own world and gets its own stage back.
	const UBattleStageManager::FServedStage Saved = Stages->GetServedStage();
	// The client manager is optional. The 0 used without it is never written back, because the
	// restore at the end makes the same check.
	const int32 SavedClientStage = Client ? Client->CurStageID_ : 0;
	if (Client)
	{
		Client->CurStageID_ = StageID;
	}
	Stages->InitStage(StageID);
	Report(FString::Printf(TEXT("stage %d (%s, level %s): %d entries in the spawn list, boss %d, spawn range %d"), StageID,
		*EnumToString(Stages->GetStageType()), *LevelName, Stages->SpawnEnemyList_.Num(), Stages->BossMonsterID_, Stages->MONSTER_SPAWN_RANGE));

	// The new game instance hangs under the running world's instance where there is one, otherwise
	// under the stage manager's.
	UObject* Outer = RunningWorld && RunningWorld->GetGameInstance() ? static_cast<UObject*>(RunningWorld->GetGameInstance())
																   : static_cast<UObject*>(Stages->GetGameInstance());
	UGameInstance* Instance = NewObject<UGameInstance>(Outer);
	UWorld* World = NewObject<UWorld>(Instance, UWorld::StaticClass(), FName(TEXT("SpawnDemo")));
	World->SetGameInstance(Instance);
	FLevelLoader::SpawnActors(World, Level);
	World->BeginPlayOfActors();
	World->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
	UTeamManager* Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("SpawnDemoTeams")));
	Teams->Init();
	TArray<AMonsterSpawnZone*> Zones;
	for (TActorIterator<AMonsterSpawnZone> It(World); It; ++It)
	{
		Zones.Add(*It);
	}
	// A level that places no zone still gets one at the origin. If the blueprint class cannot be
	// loaded, the plain C++ zone class is used.
	if (Zones.IsEmpty())
	{
		// The battle game mode's main zone, where the level places none.
		UClass* ZoneClass = StaticLoadClass(AMonsterSpawnZone::StaticClass(), nullptr,
			TEXT("/Game/Tavik/Scene/Battle/BP_MonsterSpawnZone.BP_MonsterSpawnZone_C"));
		if (AMonsterSpawnZone* Zone = World->SpawnActor<AMonsterSpawnZone>(ZoneClass ? ZoneClass : AMonsterSpawnZone::StaticClass(),
				FVector::ZeroVector, FRotator::ZeroRotator))
		{
			Zones.Add(Zone);
		}
	}
	const float Delta = 1.0f / 60.0f;
	const FEngineLoop* Loop = FEngineLoop::Get();
	// Continues from the engine's own frame number, since Step raises it before each use and
	// passes it on as the frame of the async loads.
	uint64 LoadFrame = Loop ? Loop->GetFrameCounter() : 0;
	// One hand-made frame. Nothing else drives this world: finished loads are handled first, then
	// the actors tick, then the timers of the separate game instance.
	auto Step = [&]() {
		UAssetManager::GetStreamableManager().TickAsyncLoads(++LoadFrame);
		World->Tick(LEVELTICK_All, Delta);
		Instance->GetTimerManager().Tick(Delta);
	};
	// The zones start only now, with the stage served, the spawn object in place and the team
	// manager initialised.
	for (AMonsterSpawnZone* Zone : Zones)
	{
		Zone->InitStage();
	}
	// At least one frame runs even for 0 seconds, so that loads and timers get one turn before the
	// report. Half a second gives about 30 frames.
	const int32 Frames = FMath::Max(1, int32(Seconds / Delta));
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		Step();
	}
	for (AMonsterSpawnZone* Zone : Zones)
	{
		const FVector At = Zone->GetZoneTransform().GetLocation();
		const TArray<AQVCharacter*> Monsters = Zone->GetSpawnedMonsters();
		Report(FString::Printf(TEXT("zone %s (%s) at (%.0f, %.0f, %.0f), radius %.0f: %d monsters"), *Zone->GetName(), *Zone->GetClass()->GetName(),
			At.X, At.Y, At.Z, Zone->WantSpawnRange_, Monsters.Num()));
		for (const AQVCharacter* Monster : Monsters)
		{
			const FVector P = Monster->GetActorLocation();
			Report(FString::Printf(TEXT("  %d at (%.0f, %.0f, %.0f)%s"), Monster->GetCharacterID(), P.X, P.Y, P.Z, Monster->IsDead() ? TEXT(" dead") : TEXT("")));
		}
	}
	Report(FString::Printf(TEXT("%.2f s simulated; %d monsters alive in the team lists"), float(World->GetTimeSeconds()), Teams->GetMonsterNum()));

	// Play is ended while the world and its game instance still exist; after that both are
	// released, and the shared managers get their former stage back.
	Teams->MarkAsGarbage();
	World->EndPlayOfActors(EEndPlayReason::Quit);
	World->MarkAsGarbage();
	Instance->MarkAsGarbage();
	Stages->RestoreServedStage(Saved);
	if (Client)
	{
		Client->CurStageID_ = SavedClientStage;
	}
}
