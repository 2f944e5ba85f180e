// The mission pass screen on the booted game: opened on the level page over a pass of 20 goals (the
// page made, its tab row, its 20 reward slots built and refreshed, laid out; its close is not timed).
// Target: under 3 ms (Release, one core).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_MissionPass.h"
#include "Ashenwarden/UI/MainMenu/MissionPass/WL_MissionPass.h"
#include "Ashenwarden/UI/MainMenu/MissionPass/WS_TabMissionPasses.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Object/Object.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/QVGameTestHarness.h"
#include "BenchScreenContent.h"

namespace
{
	constexpr int32 LevelTab = 2;
	// Shared by the table written below and the slot check at the end of the benchmark, so the two
	// cannot drift apart.
	constexpr int32 MissionsPerPass = 20;

	// The sample passes with two level passes of 20 goals each in place of the sample's level rows.
	std::string PassTableWithTwentyLevelGoals(const std::string& Sample)
	{
		std::string Rows;
		std::istringstream Lines(Sample);
		for (std::string Line; std::getline(Lines, Line);)
		{
			// The filter works on text and relies on each row standing on one line. Lines without
			// "nID" (the opening and closing of the file) are dropped, as the return statement
			// writes new ones. The quotes around "Level" make it match the whole value only, so
			// "Level_NeedPass" would be kept.
			if (Line.find("\"nID\"") != std::string::npos && Line.find("\"Level\"") == std::string::npos)
			{
				// Every row is written with its own comma (the sample's last row has none).
				while (!Line.empty() && (Line.back() == ',' || Line.back() == '\r' || Line.back() == ' '))
				{
					Line.pop_back();
				}
				Rows += Line + ",\n";
			}
		}
		int32 ID = 3001;
		for (int32 Step = 1; Step <= 2; ++Step)
		{
			for (int32 Goal = 1; Goal <= MissionsPerPass; ++Goal, ++ID)
			{
				// IDs run from 3001 to 3040. The second step continues where the first ends: step
				// 1 has goals 5 to 100, and step 2 starts at (2 - 1) * 100 + 1 * 5 = 105 and ends
				// at 200.
				Rows += "{\"nID\": " + std::to_string(ID) + ", \"szMissionKind\": \"Level\", \"nStep\": " + std::to_string(Step)
					+ ", \"nGoal\": " + std::to_string((Step - 1) * 100 + Goal * 5)
					+ ", \"szFree\": \"6002#1000\", \"PaidMoneyKind\": \"LEVEL_PASS\", \"szPaid\": \"6001#10\"},\n";
			}
		}
		// The last comma is the one that closes the final row, so this cuts the trailing comma and
		// line break, which JSON does not allow before the closing bracket.
		Rows.erase(Rows.find_last_of(','));
		return "{\"Class\": \"MissionPassesTable\", \"Rows\": [\n" + Rows + "\n]}\n";
	}

	// Reads a file of the source tree's Content directory as raw bytes. A file that cannot be
	// opened gives an empty string and no error.
	std::string Read(const char* Relative)
	{
		std::ifstream In(std::filesystem::path(AW_SOURCE_DIR) / "Content" / Relative, std::ios::binary);
		std::stringstream Text;
		Text << In.rdbuf();
		return Text.str();
	}

	// The booted game over a content directory filled file by file. All files have to be written
	// before BootGame, and a user must check bBooted before touching the managers.
	class FPassScreen
	{
	public:
		FPassScreen()
		{
			for (const char* Each : {"Tavik/Table/jsons/Items.json", "Tavik/Table/jsons/Monies.json", "StringTables/ItemNameStrings.csv",
					 "StringTables/ShortStrings.csv", "StringTables/MenuStrings.csv", "StringTables/LongStrings.csv",
					 "StringTables/MessageBoxStrings.csv", "UI/Kit/WS_BtnTab.json", "UI/MainMenu/Common/WS_BtnTabC.json",
					 "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json",
					 "UI/MainMenu/MissionPass/WL_MissionPass.json", "UI/MainMenu/MissionPass/WS_TabDailyPass.json",
					 "UI/MainMenu/MissionPass/WS_TabBattlePass.json", "UI/MainMenu/MissionPass/WS_TabLevelPass.json",
					 "UI/MainMenu/MissionPass/WS_TabOccupationPass.json", "UI/MainMenu/MissionPass/WS_PassRewardBoxNormal.json",
					 "UI/MainMenu/MissionPass/WS_PassRewardBoxPaid.json", "UI/MainMenu/MissionPass/WS_PassRewardSlot_Daily.json",
					 "UI/MainMenu/MissionPass/WS_PassRewardSlot_Battle.json", "UI/MainMenu/MissionPass/WS_PassRewardSlot_Level.json",
					 "UI/MainMenu/MissionPass/WS_PassRewardSlot_Occupation.json"})
			{
				Harness.WriteFile(std::string("Content/") + Each, Read(Each));
			}
			// The money icons the reward tiles show (without them every tile retries a failing load).
			AwBench::CopyGameContent(Harness, {"Tavik/UI/Icon/Money"});
			Harness.WriteFile("Content/Tavik/Table/jsons/missionpasses.json", PassTableWithTwentyLevelGoals(Read("Tavik/Table/jsons/missionpasses.json")));
			// Layouts held from an earlier content directory are dropped before the boot, and the
			// destructor drops this one's in turn, so neither leaks into another benchmark.
			FWidgetLayouts::Reset();
			bBooted = Harness.BootGame();
			Harness.RunFrames(1);
			if (bBooted)
			{
				UClientDataManager::_Instance->LoadPlayerInfo();
				UClientDataManager::_Instance->CtrlMissionPass->Init();
				// Level 42 falls among the first pass's goals: eight of them (5 to 40) are at or
				// below it and twelve (45 to 100) are above.
				UClientDataManager::GetGameData()->PlayerInfo_.Money.Level = 42;
			}
		}
		~FPassScreen() { FWidgetLayouts::Reset(); }

		FQVGameTestHarness Harness;
		bool bBooted = false;
	};

	void BM_MissionPassOpenOnATwentyGoalPage(benchmark::State& State)
	{
		FPassScreen Game;
		if (!Game.bBooted)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		// The cursor is set before the screen is made, because it decides which page opens. It is
		// shared state, so it goes back to 0 after the loop.
		UUICommonDef::SetTapCursor(EMainMenuName::MissionPass, LevelTab);
		int32 Slots = 0;
		for (auto _ : State)
		{
			UWL_MissionPass* Screen = Cast<UWL_MissionPass>(UUIManager::_Instance->MakeDefaultWidget(UWL_MissionPass::GetResourcePath(), nullptr, 0));
			// The layout pass belongs to the timed part; making the widget alone would leave out
			// the cost of arranging the slots.
			FWidgetViewport::Get().RunLayoutPass();
			State.PauseTiming();
			if (Screen)
			{
				const UWS_TabPass* Page = Cast<UWS_TabPass>(Screen->WidgetSwitcherPass->GetActiveWidget());
				Slots = Page ? Page->GetSlots().Num() : 0;
				// Closing and collecting happen with the clock stopped, so that each round opens
				// the screen anew and old screens do not pile up.
				Screen->Close(true);
			}
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		UUICommonDef::SetTapCursor(EMainMenuName::MissionPass, 0);
		State.counters["slots"] = Slots;
		// Slots holds the count from the last page read. Any other number than 20 marks the run as
		// an error, so a fast time over an empty or wrong page is not taken for a result.
		if (Slots != MissionsPerPass)
		{
			State.SkipWithError("the level page did not show its 20 goals");
		}
	}
	BENCHMARK(BM_MissionPassOpenOnATwentyGoalPage)->Unit(benchmark::kMillisecond);
}
