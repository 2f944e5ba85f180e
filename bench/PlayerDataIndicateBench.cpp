// The red-dot sweep of every client tick on the game's sample content for a grown player, whole and
// check by check (to see which checks cost most); and the sweep as the game runs it, in the booted
// game with the main screen and the HUD open over the first story stage.
// Goal: the sweep with the main screen open at most 5 microseconds a tick (Release).
#include <benchmark/benchmark.h>

#include "BenchManagers.h"

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "BenchRecords.h"
#include "BenchSeededGame.h"
#include "Support/SourceTree.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/UI/MainUI.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/World.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/Subsystem.h"

namespace
{
	// The sample tables and the client's managers, with the grown player as the client's record.
	struct FGrownClient : AwBench::FClientManagers
	{
		FGrownClient() : AwBench::FClientManagers(true)
		{
			FGameData& Record = *UClientDataManager::GetGameData();
			Record = AwBench::GrownPlayer();
			// Far enough that every content of the sample is open.
			Record.PlayerInfo_.Money.Level = 500;
			Record.ContentInfo_.OccupationStageID = 9001;
		}
	};

	void BM_IndicateCheckAll(benchmark::State& State)
	{
		FGrownClient Grown;
		UQVPlayerDataManager& PlayerData = *Grown.PlayerData;
		PlayerData.Indicate_CheckAll();
		for (auto _ : State)
		{
			PlayerData.Indicate_CheckAll();
		}
		State.counters["lit"] = PlayerData.Indicate_NumOn();
	}
	BENCHMARK(BM_IndicateCheckAll)->Unit(benchmark::kMicrosecond);

	// The whole game on the sample content with a fixed seed: a new guest logs in and plays until the
	// story stage runs with the main screen open; then each iteration is one tick's sweep.
	void BM_IndicateCheckAll_MainScreenOpen(benchmark::State& State)
	{
		AwBench::PlaySeededGame(State, "aw_indicate_", [&State](FEngineLoop& Loop)
			{
				const auto MainScreenOpen = []
				{
					const UUIManager* UI = UUIManager::_Instance.Get();
					return UI && UI->pMainUI_.IsValid();
				};
				// The login and the first stage's set-up, then a few seconds of play: at most two simulated minutes.
				int32 Playing = 0;
				for (int32 Frame = 0; Frame < 7200 && Playing < 300; ++Frame)
				{
					const UWorld* World = Loop.GetWorld();
					const ABattleGameMode* Mode = World ? World->GetAuthGameMode<ABattleGameMode>() : nullptr;
					Playing += Mode && Mode->GetBattleGameState() == EBattleGameState::Playing && MainScreenOpen() ? 1 : 0;
					Loop.RunFrames(1, 1.0f / 60.0f);
				}
				UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
				if (!PlayerData || !MainScreenOpen())
				{
					State.SkipWithError("the story stage did not start with the main screen open");
				}
				else
				{
					for (auto _ : State)
					{
						PlayerData->Indicate_CheckAll();
					}
					State.counters["lit"] = PlayerData->Indicate_NumOn();
				}
			});
	}
	BENCHMARK(BM_IndicateCheckAll_MainScreenOpen)->Unit(benchmark::kMicrosecond);

	using FCheck = std::function<bool(UQVPlayerDataManager&)>;
	const std::vector<std::pair<const char*, FCheck>>& Checks()
	{
		static const std::vector<std::pair<const char*, FCheck>> List = {
			{"Artifact", [](auto& P) { return P.Artifact_CheckIndicate(); }},
			{"CraftRune", [](auto& P) { return P.CraftRune_CheckIndicate(); }},
			{"AssignmentDaily", [](auto& P) { return P.Assignment_Daily_CheckIndicate(); }},
			{"AssignmentLoop", [](auto& P) { return P.Assignment_Loop_CheckIndicate(); }},
			{"MissionPassDaily", [](auto& P) { return P.MissionPasses_Daily_CheckIndicate(); }},
			{"MissionPassBattle", [](auto& P) { return P.MissionPasses_Battle_CheckIndicate(); }},
			{"MissionPassLevel", [](auto& P) { return P.MissionPasses_Level_CheckIndicate(); }},
			{"MissionPassOccupation", [](auto& P) { return P.MissionPasses_Occupation_CheckIndicate(); }},
			{"PointWeapon", [](auto& P) { return P.MissionPasses_AchievementsPointWeapon_CheckIndicate(); }},
			{"PointAccessory", [](auto& P) { return P.MissionPasses_AchievementsPointAccessory_CheckIndicate(); }},
			{"PointSoul", [](auto& P) { return P.MissionPasses_AchievementsPointSoul_CheckIndicate(); }},
			{"Enhance", [](auto& P) { return P.Enhance_CheckIndicate(); }},
			{"Class", [](auto& P) { return P.Class_CheckIndicate(); }},
			{"SkillAddAbility", [](auto& P) { return P.Skill_AddAbility_CheckIndicate(); }},
			{"AdvancementAddAbility", [](auto& P) { return P.Advancement_AddAbility_CheckIndicate(); }},
			{"Skill", [](auto& P) { return P.Skill_CheckIndicate(); }},
			{"Passive", [](auto& P) { return P.Passive_CheckIndicate(); }},
			{"Weapon", [](auto& P) { return P.Weapon_CheckIndicate(); }},
			{"Accessory", [](auto& P) { return P.Accessory_CheckIndicate(); }},
			{"Glove", [](auto& P) { return P.Glove_CheckIndicate(); }},
			{"Belt", [](auto& P) { return P.Belt_CheckIndicate(); }},
			{"Expendable", [](auto& P) { return P.Item_Expendable_CheckIndicate(); }},
			{"Soul", [](auto& P) { return P.Soul_CheckIndicate(); }},
			{"Dungeons", [](auto& P) {
				 return P.GoldDungeon_CheckIndicate() | P.Raid_CheckIndicate() | P.Pvp_CheckIndicate()
					 | P.DefenseDungeon_CheckIndicate() | P.WorldBossDungeon_CheckIndicate();
			 }},
			{"Store", [](auto& P) {
				 bool F[8];
				 return P.Store_CheckIndicate(F[0], F[1], F[2], F[3], F[4], F[5], F[6], F[7]);
			 }},
			{"SummonAds", [](auto& P) {
				 return P.Summon_WeaponAD_CheckIndicate() | P.Summon_AccessoryAD_CheckIndicate()
					 | P.Summon_GloveAD_CheckIndicate() | P.Summon_BeltAD_CheckIndicate();
			 }},
			{"Roulette", [](auto& P) { return P.Roulette_CheckIndicate(); }},
			{"Mail", [](auto& P) { return P.Mail_CheckIndicate(); }},
		};
		return List;
	}

	void BM_IndicateCheck(benchmark::State& State, const FCheck& Check)
	{
		FGrownClient Grown;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Check(*Grown.PlayerData));
		}
	}

	const bool bRegistered = []
	{
		for (const auto& [Name, Check] : Checks())
		{
			benchmark::RegisterBenchmark((std::string("BM_IndicateCheck/") + Name).c_str(),
				[&Check](benchmark::State& State) { BM_IndicateCheck(State, Check); })
				->Unit(benchmark::kMicrosecond);
		}
		return true;
	}();
}
