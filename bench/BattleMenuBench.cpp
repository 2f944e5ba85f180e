// The battle content menu on the booted game: the menu opened on the story tab and filled with a
// chapter of 50 steps (made, constructed and laid out; its close is not timed); the dungeon tab shown
// with each of its six pages in turn (the selection written, the tab refreshed and laid out).
// Targets: under 5 ms each (Release, one core).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Battle/WL_Battle.h"
#include "Ashenwarden/UI/Battle/WS_BattleDungeon.h"
#include "Ashenwarden/UI/Battle/WS_BattleStory.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Object/Object.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/QVGameTestHarness.h"

namespace
{
	// Each benchmark builds its own menu, so the boot is repeated at every call the library makes
	// to settle the iteration count; it stays outside the timed loop.
	class FMenu
	{
	public:
		FMenu()
		{
			for (const char* Each : {"Tavik/Table/jsons/Stages.json", "Tavik/Table/jsons/Characters.json", "Tavik/Table/jsons/Items.json",
					 "Tavik/Table/jsons/Monies.json", "Tavik/Table/jsons/RaidPortals.json", "StringTables/CharacterNameStrings.csv",
					 "StringTables/ItemNameStrings.csv", "StringTables/ShortStrings.csv", "StringTables/MenuStrings.csv",
					 "StringTables/MessageBoxStrings.csv", "UI/Kit/WS_BtnTab.json", "UI/Kit/WS_CoinCount.json", "UI/Kit/WS_IconCoin.json",
					 "UI/Kit/WS_BtnTypeA.json", "UI/Kit/WS_BtnTypeB.json", "UI/Kit/WS_IconIndicate.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json",
					 "UI/MainMenu/Common/Message/WS_BtnExplanation.json", "UI/MainMenu/Battle/WL_Battle.json",
					 "UI/MainMenu/Battle/WS_BattleTitle.json", "UI/MainMenu/Battle/WS_BattleStory.json", "UI/MainMenu/Battle/WS_StoryStage.json",
					 "UI/MainMenu/Battle/WS_StoryChapter.json", "UI/MainMenu/Battle/WS_BattleRaid.json", "UI/MainMenu/Battle/WS_BattleDungeon.json",
					 "UI/MainMenu/Battle/WS_WorldMap.json", "UI/MainMenu/Battle/WS_RaidChapter.json", "UI/MainMenu/Battle/WS_RaidStage.json",
					 "UI/MainMenu/Battle/WS_RewardBox.json", "UI/MainMenu/Battle/WS_WorldMapDungeon.json", "UI/MainMenu/Battle/WS_DungeonBtn.json",
					 "UI/MainMenu/Battle/WS_BattleGold.json", "UI/MainMenu/Battle/WS_BattleDefence.json", "UI/MainMenu/Battle/WS_BattleWorld.json", "UI/MainMenu/Battle/WS_BattleTreasure.json",
					 "UI/MainMenu/Battle/WS_BattleAwaken.json", "UI/MainMenu/Battle/WS_BattlePVP.json", "UI/MainMenu/Battle/WS_ContinuousPvp.json"})
			{
				// Binary mode keeps the bytes unchanged, and the copy keeps its path under
				// Content/, so lookups by relative path work in the harness as in the source tree.
				std::ifstream In(std::filesystem::path(AW_SOURCE_DIR) / "Content" / Each, std::ios::binary);
				std::stringstream Text;
				Text << In.rdbuf();
				Harness.WriteFile(std::string("Content/") + Each, Text.str());
			}
			// The layouts are static state that outlives one menu, so whatever an earlier
			// benchmark left there is dropped before this boot.
			FWidgetLayouts::Reset();
			bBooted = Harness.BootGame();
			Harness.RunFrames(1);
			// The instance pointer is followed without a check, so this runs only after a
			// successful boot.
			if (bBooted)
			{
				UClientDataManager::_Instance->LoadPlayerInfo();
			}
		}
		// The body runs before the members are destroyed, so the layouts are cleared while the
		// harness still exists.
		~FMenu() { FWidgetLayouts::Reset(); }

		FQVGameTestHarness Harness;
		bool bBooted = false;
	};

	void BM_BattleMenuOpenOnAFiftyStepChapter(benchmark::State& State)
	{
		FMenu Menu;
		if (!Menu.bBooted)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		// Written before the loop because each open below has to find the story tab already
		// selected.
		UUICommonDef::SetTapCursor(EMainMenuName::Battle, UWL_Battle::StoryTab);
		int32 Stages = 0;
		for (auto _ : State)
		{
			UWL_Battle* Screen = Cast<UWL_Battle>(UUIManager::_Instance->MakeDefaultWidget(UWL_Battle::GetResourcePath(), nullptr, 0));
			// Layout is part of the measured cost, so it runs before the timer is paused.
			FWidgetViewport::Get().RunLayoutPass();
			State.PauseTiming();
			if (Screen)
			{
				// Overwritten at each pass: the counter shows the last menu opened, and stays 0 if
				// none could be made.
				Stages = Screen->ws_BattleStory->ListView_Stage->GetNumItems();
				Screen->Close(true);
			}
			// Collecting at every pass keeps closed menus from piling up and weighing on later
			// iterations.
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["stages"] = Stages;
	}
	BENCHMARK(BM_BattleMenuOpenOnAFiftyStepChapter)->Unit(benchmark::kMillisecond);

	void BM_DungeonTabEachPageInTurn(benchmark::State& State)
	{
		FMenu Menu;
		if (!Menu.bBooted)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		UUICommonDef::SetTapCursor(EMainMenuName::Battle, UWL_Battle::DungeonTab);
		// Made once, ahead of the loop, so the figure covers page changes and not the opening.
		UWL_Battle* Screen = Cast<UWL_Battle>(UUIManager::_Instance->MakeDefaultWidget(UWL_Battle::GetResourcePath(), nullptr, 0));
		if (!Screen)
		{
			State.SkipWithError("no battle menu");
			return;
		}
		// The first layout of the new menu is done here, so that it isn't charged to the first
		// iteration.
		FWidgetViewport::Get().RunLayoutPass();
		UWS_BattleDungeon* Tab = Screen->ws_BattleDungeon.Get();
		UCtrl_Dungeon* Dungeon = UClientDataManager::_Instance->CtrlDungeon.Get();
		// One iteration walks all six kinds, so the reported time is for six pages: 3000
		// microseconds means 500 a page on average. Neighbouring kinds differ, also from the last
		// back to the first, so no page is shown twice running.
		const EBattleKind Kinds[] = {EBattleKind::GoldStage, EBattleKind::DefenceStage, EBattleKind::WorldBoss, EBattleKind::Pvp,
			EBattleKind::Treasure, EBattleKind::AwakenStage};
		for (auto _ : State)
		{
			for (EBattleKind Kind : Kinds)
			{
				// The selection goes in before the refresh, which takes no argument to say which
				// page is wanted.
				Dungeon->SelectBattleType_ = Kind;
				Tab->UpdateData();
				FWidgetViewport::Get().RunLayoutPass();
			}
		}
		// The tab pointer is used up to the end of the loop, so the menu closes only here, after
		// timing has stopped.
		Screen->Close(true);
		FObjectSystem::CollectGarbage();
	}
	BENCHMARK(BM_DungeonTabEachPageInTurn)->Unit(benchmark::kMicrosecond);
}
