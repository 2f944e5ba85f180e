// The game's AI services on the engine loop: one tree tick of a monster whose root runs the
// character enemy service (the team manager's enemy choice), with 25 monsters and the hero in the
// team lists, and the same with the enemy search by team and range; one tick of a monster chasing
// its enemy in a tree shaped as the sample monster tree (the attack branch's conditions checked for
// aborts each tick, the root's services counting down); and one patrol point.
//
// Goal (proposed): one monster tree tick with a find-enemy service under 2 microseconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "Ashenwarden/AI/Service/BTGameServices.h"
#include "Ashenwarden/AI/Service/BTS_FindPatrolLocation.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/Character/AIController.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/World.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	class FBenchStage : public IQVBattleStageServices
	{
	public:
		FBenchStage() { Row.StageType = EBattleKind::StoryStage; }
		const FStageRow* GetStageRow() const override { return &Row; }
		FStageRow Row;
	};

	// An engine loop on an empty title level of its own, a team manager, a hero and 25 monsters,
	// and one monster's controller running a tree whose root holds the given service.
	class FServiceBattle
	{
	public:
		bool Boot(benchmark::State& State, const FString& Json)
		{
			GLog->SetConsoleVerbosity(ELogVerbosity::Error);
			Root = std::filesystem::temp_directory_path() / ("aw_aiservice_bench_" + std::to_string(::getpid()));
			std::filesystem::create_directories(Root / "Content" / "Maps");
			std::filesystem::create_directories(Root / "Config");
			std::ofstream(Root / "Content" / "Maps" / "Login.json") << R"({"Actors": []})";
			FEngineLoopSettings Settings;
			Settings.RootDir = FString(Root.string());
			FPaths::SetProjectDir(Settings.RootDir);
			GConfig->Reset();
			FString Error;
			if (!Loop.Init(Settings, &Error))
			{
				State.SkipWithError(*Error);
				return false;
			}
			AwGameAINodes::RegisterAllNodeClasses();
			// The stage seam after the engine's start, which installs the game's own.
			StageScope = std::make_unique<TScopedQVServices<IQVBattleStageServices>>(Stage);
			UWorld* World = Loop.GetWorld();
			Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("BenchTeams")));
			Teams->Init();
			AQVCharacter* Hero = Spawn(1, FVector::ZeroVector);
			Teams->SetPlayerCharacter(1, Hero);
			AQVCharacter* First = nullptr;
			for (int32 Index = 0; Index < 25; ++Index)
			{
				AQVCharacter* Monster = Spawn(99, FVector(20.0 + 40.0 * Index, 30.0 * (Index % 5), 0.0));
				Teams->SetCharacter(Monster);
				First = First ? First : Monster;
			}
			UBlackboardData* Board = NewObject<UBlackboardData>(World);
			Board->AddKey(TEXT("Target"), EBlackboardKeyType::Object);
			Board->AddKey(TEXT("Team"), EBlackboardKeyType::Int);
			Board->AddKey(TEXT("AttackRange"), EBlackboardKeyType::Float);
			Controller = World->SpawnActor<AAIController>(FVector::ZeroVector, FRotator::ZeroRotator);
			Controller->Possess(First);
			UBlackboardComponent* Blackboard = nullptr;
			AwAIBrain::UseBlackboard(*Controller, Board, Blackboard);
			Blackboard->SetValueAsInt(TEXT("Team"), 99);
			Blackboard->SetValueAsFloat(TEXT("AttackRange"), 0.0f);
			Monster = First;
			Tree = NewObject<UBehaviorTree>(World);
			TSharedPtr<FJsonObject> Object;
			FJsonSerializer::DeserializeObject(Json, Object);
			TArray<FString> Problems;
			Tree->ReadAssetJson(*Object, TEXT("bench"), Problems);
			if (!Problems.IsEmpty() || !AwAIBrain::RunBehaviorTree(*Controller, Tree))
			{
				State.SkipWithError("the bench tree does not run");
				return false;
			}
			Brain = AwAIBrain::GetBrain(*Controller);
			Brain->TickTree(1.0f / 60.0f);
			return true;
		}
		~FServiceBattle()
		{
			if (Teams)
			{
				Teams->MarkAsGarbage();
			}
			StageScope.reset();
			Loop.Shutdown();
			FPaths::ResetRoots();
			std::error_code Ignored;
			std::filesystem::remove_all(Root, Ignored);
		}

		AQVCharacter* Spawn(int32 TeamID, const FVector& Location)
		{
			AQVCharacter* Character = Loop.GetWorld()->SpawnActor<AQVCharacter>(Location, FRotator::ZeroRotator);
			Character->TeamID_ = TeamID;
			Character->CharacterCategory_ = TeamID == 1 ? ECharacterCategory::Player : ECharacterCategory::Monster;
			return Character;
		}

		std::filesystem::path Root;
		FEngineLoop Loop;
		FBenchStage Stage;
		std::unique_ptr<TScopedQVServices<IQVBattleStageServices>> StageScope;
		UTeamManager* Teams = nullptr;
		AAIController* Controller = nullptr;
		UBehaviorTree* Tree = nullptr;
		UBehaviorTreeComponent* Brain = nullptr;
		AQVCharacter* Monster = nullptr;
	};

	// A tree whose root holds the service and waits.
	FString ServiceTree(const char* ServiceJson)
	{
		return FString::Printf(TEXT(R"({"Root": {"Class": "BTComposite_Selector", "Services": [%s],
			"Children": [{"Class": "BTTask_Wait", "Properties": {"WaitTime": 100000}}]}})"), *FString(ServiceJson));
	}

	// Every tick runs the service (interval 0): the cost of a tick that searches.
	void RunTicks(benchmark::State& State, const char* ServiceJson)
	{
		FServiceBattle Battle;
		if (!Battle.Boot(State, ServiceTree(ServiceJson)))
		{
			return;
		}
		for (auto _ : State)
		{
			Battle.Brain->TickTree(1.0f / 60.0f);
		}
		State.counters["target"] = Battle.Controller->FindComponentByClass<UBlackboardComponent>()->GetValueAsObject(TEXT("Target")) ? 1 : 0;
	}

	void BM_MonsterTreeTick_CharacterFindEnemy(benchmark::State& State)
	{
		RunTicks(State, R"({"Class": "BTS_Character_FindEnemy", "Properties": {"ResultActor": {"SelectedKeyName": "Target"}, "Interval": 0, "RandomDeviation": 0}})");
	}
	BENCHMARK(BM_MonsterTreeTick_CharacterFindEnemy);

	void BM_TreeTick_FindEnemyByTeam(benchmark::State& State)
	{
		RunTicks(State, R"({"Class": "BTS_FindEnemy", "Properties": {"ResultActor": {"SelectedKeyName": "Target"},
			"TeamID": {"SelectedKeyName": "Team"}, "SearchRange": 2000, "Interval": 0, "RandomDeviation": 0}})");
	}
	BENCHMARK(BM_TreeTick_FindEnemyByTeam);

	// The monster has the hero as its enemy, out of its attack range: it chases (a long step), and
	// every tick asks the attack branch's conditions whether it may abort the chase.
	void BM_MonsterTreeTick_ChaseAbortChecks(benchmark::State& State)
	{
		FServiceBattle Battle;
		const FString Json = TEXT(R"({"Root": {"Class": "BTComposite_Selector",
			"Services": [{"Class": "BTS_Character_FindEnemy", "Properties": {"ResultActor": {"SelectedKeyName": "Target"}, "Interval": 1.0,
				"bRestartTimerOnEachActivation": false}}],
			"Children": [
				{"Class": "BTComposite_Sequence", "Name": "Attack", "Decorators": [{"Class": "BTD_Chracter_HasEnemyPresent"},
					{"Class": "BTD_Character_IsInRange_Enemy", "Properties": {"BlackboardKey": {"SelectedKeyName": "AttackRange"}}},
					{"Class": "BTD_Character_IsAttackable"}],
				 "Children": [{"Class": "BTTask_Wait", "Properties": {"WaitTime": 0.2}}]},
				{"Class": "BTComposite_Sequence", "Name": "Chase", "Decorators": [{"Class": "BTD_Chracter_HasEnemyPresent"},
					{"Class": "BTD_Character_IsMoveable"}],
				 "Children": [{"Class": "BTTask_Wait", "Name": "Chase Step", "Properties": {"WaitTime": 100000}}]},
				{"Class": "BTTask_Wait", "Name": "Idle", "Properties": {"WaitTime": 0.5}}]}})");
		if (!Battle.Boot(State, Json))
		{
			return;
		}
		for (auto _ : State)
		{
			Battle.Brain->TickTree(1.0f / 60.0f);
		}
		const UBTTaskNode* Task = Battle.Brain->GetActiveTask();
		State.counters["chasing"] = Task && Task->GetNodeName() == TEXT("Chase Step") ? 1 : 0;
	}
	BENCHMARK(BM_MonsterTreeTick_ChaseAbortChecks);

	void BM_PatrolPoint(benchmark::State& State)
	{
		const UBTS_FindPatrolLocation* Service = GetDefault<UBTS_FindPatrolLocation>();
		FVector Location(900.0, -300.0, 0.0);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Service->MakePatrolPoint(Location, FVector::ZeroVector, 400));
		}
	}
	BENCHMARK(BM_PatrolPoint);
}
