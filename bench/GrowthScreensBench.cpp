// The growth screens on the booted game with the full sample player (every family's 31 records
// held): the growth menu opened and filled on its stats tab (made, constructed, laid out; the close
// is not timed), with its very first opening (the layouts parsed) reported beside; the skills tab's
// pooled list view with 100 entries refreshed (cleared, regenerated, set, then the next layout
// pass); one hold step of a stat's cost button (the level put back between steps, not timed).
// Targets: under 5 ms, 1 ms and 0.1 ms (Release, one core).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Data_Stats.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Reinforce/WL_Reinforce.h"
#include "Ashenwarden/UI/Reinforce/WS_BSkillList.h"
#include "Ashenwarden/UI/Reinforce/WS_Skill.h"
#include "Ashenwarden/UI/Reinforce/WS_StatsList.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Object/Object.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"
#include "BenchScreenContent.h"
#include "Support/QVGameTestHarness.h"

namespace
{
	// Shared fixture for the three benchmarks below: the constructor copies content, boots the
	// game and fills the player record, and Open and CloseAndFree then bracket each use of the
	// menu. A benchmark has to test bBooted before it calls Open, since the UI manager is used
	// there without a null check.
	class FGrowthScreens
	{
	public:
		FGrowthScreens()
		{
			AwBench::CopyGameContent(Harness, {"UI/Kit", "UI/MainMenu/Reinforce", "UI/MainMenu/AddAbility", "StringTables", "Tavik/Table/jsons",
					 "Tavik/Table/DataTable"},
				{"UI/MainMenu/Common/Message/WS_BtnExplanation.json", "UI/MainMenu/Common/Message/WL_Explanation.json",
					 "UI/Common/WS_QuestGuideDepth.json", "StringTables_NoLocal/FormatStrings.csv"});
			// Dropped after the content is copied and before the boot, so that no layout parsed
			// earlier in the process is reused and the first opening really has to parse.
			FWidgetLayouts::Reset();
			bBooted = Harness.BootGame();
			Harness.RunFrames(1);
			UClientDataManager* Client = UClientDataManager::_Instance.Get();
			UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
			if (!bBooted || !Client || !Data)
			{
				// A booted game without its client or player data manager counts as not booted, so
				// callers need to test only this one flag.
				bBooted = false;
				return;
			}
			Client->LoadPlayerInfo();
			AwBench::HoldEveryEquipment(*Data);
			FGameData& Record = Data->GetGameData();
			Record.PlayerInfo_.Money.Level = 100;
			for (const int32 Id : {1001, 1002, 1003})
			{
				// A record already held for the id is overwritten, otherwise one is added; either
				// way it ends at awaken level 1 and level 5.
				FSkillInfo& Info = Record.SkillInfos_.FindOrAdd(Id);
				Info.ID = Id;
				Info.AwakenLevel = 1;
				Info.Level = 5;
			}
			// 2 to the power 50 is about 1.1 quadrillion gold, so paying for step after step does
			// not run the purse dry. The shift is done on an int64 because it would overflow a
			// 32-bit int.
			Data->Money_SetCount(EMoneyKind::GOLD, QVUnitCount(int64(1) << 50), TEXT("bench"));
			// Loaded a second time because the record was edited directly after the first load.
			Client->LoadPlayerInfo();
		}
		~FGrowthScreens() { FWidgetLayouts::Reset(); }

		UWL_Reinforce* Open(int32 Tab)
		{
			// The tab is not an argument of MakeDefaultWidget, so the cursor must be set before
			// the menu is made. The benchmarks pass 0 for stats and 1 for skills.
			UUICommonDef::SetTapCursor(EMainMenuName::Reinforce, Tab);
			return Cast<UWL_Reinforce>(UUIManager::_Instance->MakeDefaultWidget(UWL_Reinforce::ResourcePath, nullptr, 0));
		}
		void CloseAndFree(UBaseUIWidget* Screen)
		{
			// Null is accepted, so a failed opening still reaches the collection below.
			if (Screen)
			{
				Screen->Close(true);
			}
			FObjectSystem::CollectGarbage();
		}

		FQVGameTestHarness Harness;
		bool bBooted = false;
	};

	void BM_GrowthMenuOpenOnStatsTab(benchmark::State& State)
	{
		FGrowthScreens Screens;
		if (!Screens.bBooted)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		// The first opening parses the growth menu's layouts.
		const auto Start = std::chrono::steady_clock::now();
		// Opened before the benchmark loop and timed by hand, which keeps the parsing cost out of
		// the loop's figures.
		UWL_Reinforce* First = Screens.Open(0);
		FWidgetViewport::Get().RunLayoutPass();
		State.counters["first_open_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
		State.counters["stat_rows"] = First && First->WS_StatsList ? double(First->WS_StatsList->ListView_Stats->GetNumItems()) : 0.0;
		Screens.CloseAndFree(First);
		for (auto _ : State)
		{
			UWL_Reinforce* Menu = Screens.Open(0);
			FWidgetViewport::Get().RunLayoutPass();
			benchmark::DoNotOptimize(Menu);
			State.PauseTiming();
			Screens.CloseAndFree(Menu);
			State.ResumeTiming();
		}
	}
	BENCHMARK(BM_GrowthMenuOpenOnStatsTab)->Unit(benchmark::kMicrosecond);

	void BM_SkillListOf100EntriesRefreshed(benchmark::State& State)
	{
		FGrowthScreens Screens;
		// Read only after the fixture is constructed, because its constructor boots the game.
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		UWL_Reinforce* Menu = Screens.bBooted ? Screens.Open(1) : nullptr;
		FWidgetViewport::Get().RunLayoutPass();
		UListView* View = Menu && Menu->WS_Skill && Menu->WS_Skill->ws_BSkillList ? Menu->WS_Skill->ws_BSkillList->ListView_BSkill.Get() : nullptr;
		if (!View || !Client || !Client->CtrlBSkill)
		{
			State.SkipWithError("no skills tab");
			return;
		}
		// A hundred skill records of their own (the three active skills over again), as the rows show them.
		TArray<UObject*> Items;
		const TArray<UData_BSkill*> Skills = Client->CtrlBSkill->GetDataBSkills(true);
		// With three skills the index runs 0, 1, 2, 0 and so on, ending at 0 for i = 99. The
		// emptiness test also keeps the modulo from dividing by zero.
		for (int32 i = 0; i < 100 && !Skills.IsEmpty(); ++i)
		{
			const FSkillAwakenGroup* Group = UTableManager::_Instance->SkillTable_FindAwakenGroup(Skills[i % Skills.Num()]->GetSkillID());
			Items.Add(NewObject<UData_BSkill>(Client->CtrlBSkill.Get())->SetData(Group));
		}
		// Filled and laid out once beforehand, so the first timed pass already refreshes a
		// populated list.
		View->SetListItems(Items);
		FWidgetViewport::Get().RunLayoutPass();
		for (auto _ : State)
		{
			View->ClearListItems();
			View->RegenerateAllEntries();
			View->SetListItems(Items);
			FWidgetViewport::Get().RunLayoutPass();
		}
		// Counts the row widgets on display, not the items, so a pooled list can report fewer than
		// 100.
		State.counters["entries"] = double(View->GetDisplayedEntryWidgets().Num());
		Screens.CloseAndFree(Menu);
	}
	BENCHMARK(BM_SkillListOf100EntriesRefreshed)->Unit(benchmark::kMicrosecond);

	void BM_StatCostButtonHoldStep(benchmark::State& State)
	{
		FGrowthScreens Screens;
		UWL_Reinforce* Menu = Screens.bBooted ? Screens.Open(0) : nullptr;
		// The row is looked up by its entry widget, and the list creates those during layout, so
		// this pass has to come first.
		FWidgetViewport::Get().RunLayoutPass();
		UListView* Rows = Menu && Menu->WS_StatsList ? Menu->WS_StatsList->ListView_Stats.Get() : nullptr;
		UWS_StatsListBar* Row = Rows ? Rows->GetEntryWidgetFromItem<UWS_StatsListBar>(Rows->GetItemAt(0)) : nullptr;
		UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
		if (!Row || !Row->GetStats() || !Data)
		{
			State.SkipWithError("no stat row");
			return;
		}
		// A reference into the live player record: writing through it in the loop changes the
		// level that the next step starts from.
		TArray<int32>& Levels = Data->GetGameData().StatLevelInfo_.EnhanceLevel_;
		const int32 Index = int32(Row->GetStats()->GetEnhanceLevel());
		// Called once outside the loop, so a pass times just the click delegate.
		Row->AddLevelupStart(0);
		int64 Raised = 0;
		for (auto _ : State)
		{
			// Does nothing when no handler is bound; the counter would then show that no step
			// levelled.
			Row->ws_BtnTypeB->OnClickDelegate.ExecuteIfBound(0);
			State.PauseTiming();
			// Read before the level is put back. From the second pass on the stat starts at 0, so
			// a positive level means this step raised it: 0 to 1 adds one. When every step works,
			// the total equals the number of iterations.
			Raised += Levels[Index] > 0 ? 1 : 0;
			Levels[Index] = 0;
			State.ResumeTiming();
		}
		State.counters["steps_that_levelled"] = double(Raised);
		Screens.CloseAndFree(Menu);
	}
	BENCHMARK(BM_StatCostButtonHoldStep)->Unit(benchmark::kMicrosecond);
}
