// The ranking screen: opened on the story board with a hundred kept lines and filled (its layout
// tree made, the page's pooled list given the board's records and the lines on screen drawn in the
// first UI pass), target under 3 ms; and the same hundred-line board set again on the open page's
// pooled list (entries reused, the lines on screen redrawn in place), target under 1 ms. The screen
// is closed and freed outside the timing.
#include <benchmark/benchmark.h>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/MainMenu/Ranking/WL_Ranking.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/WidgetLayout.h"
#include "BenchScreenContent.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	// The game booted on the sample tables, string tables, the kit's and the ranking screen's
	// layouts; the story board holds a hundred players and its minute of requests has begun, so the
	// screen draws the kept board at once.
	struct FRankingWorld
	{
		FQVGameTestHarness Harness;
		bool bUp = false;

		FRankingWorld()
		{
			if (!AwTest::HasGameContent())
			{
				return;
			}
			FWidgetLayouts::Reset();
			AwBench::CopyGameContent(Harness, {"Tavik/Table/jsons", "Tavik/Table/DataTable", "StringTables", "StringTables_NoLocal", "UI/Kit",
					 "UI/Common", "UI/MainMenu/Ranking", "Tavik/UI/Ranking", "Tavik/UMG/DesignSet"});
			bUp = Harness.BootGame();
			UClientDataManager* Client = bUp ? UClientDataManager::_Instance.Get() : nullptr;
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			UServerMgr* Server = UServerMgr::_Instance.Get();
			if (!Client || !PlayerData || !Server)
			{
				bUp = false;
				return;
			}
			Client->LoadPlayerInfo();
			PlayerData->Clear_RankingList(ERankContent::STAGE_STORY);
			PlayerData->Add_RankingList(ERankContent::STAGE_STORY, Hundred());
			PlayerData->Update_RankingData(ERankContent::STAGE_STORY);
			Server->Check_RankingListRefresh(ERankContent::STAGE_STORY);
			Harness.RunFrames(1);
		}

		static TArray<FRankInfo> Hundred()
		{
			TArray<FRankInfo> Rows;
			for (int32 Rank = 1; Rank <= 100; ++Rank)
			{
				FRankInfo Row;
				Row.Rank = Rank;
				Row.NickName = FString::Printf(TEXT("%dRankUser"), Rank);
				Row.Score = QVUnitCount(int64(1000 + (100 - Rank) * 7));
				Rows.Add(Row);
			}
			return Rows;
		}
	};

	UWS_TabRankingTier* ShownPage(const UWL_Ranking* Screen)
	{
		return Screen ? Cast<UWS_TabRankingTier>(Screen->WidgetSwitcher_0->GetActiveWidget()) : nullptr;
	}

	void BM_RankingScreenOfHundredOpenAndFill(benchmark::State& State)
	{
		FRankingWorld World;
		UUIManager* UI = World.bUp ? UUIManager::_Instance.Get() : nullptr;
		if (!UI)
		{
			State.SkipWithError("no game content or UI manager");
			return;
		}
		int32 Lines = 0;
		for (auto _ : State)
		{
			UUICommonDef::SetTapCursor(EMainMenuName::Ranking, 0);
			UWL_Ranking* Screen = Cast<UWL_Ranking>(UI->MakeDefaultWidget(UWL_Ranking::GetResourcePath(), nullptr, 0));
			World.Harness.RunFrames(1);
			State.PauseTiming();
			const UWS_TabRankingTier* Page = ShownPage(Screen);
			Lines = Page && Page->ListView_Ranking->GetNumItems() == 100 ? Page->ListView_Ranking->GetDisplayedEntryWidgets().Num() : 0;
			if (Screen)
			{
				Screen->Close(true);
			}
			World.Harness.RunFrames(1);
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		if (Lines == 0)
		{
			State.SkipWithError("the screen showed no board of a hundred lines");
		}
		State.counters["lines drawn"] = double(Lines);
	}

	void BM_RankingListOfHundredSetAgain(benchmark::State& State)
	{
		FRankingWorld World;
		UUIManager* UI = World.bUp ? UUIManager::_Instance.Get() : nullptr;
		UUICommonDef::SetTapCursor(EMainMenuName::Ranking, 0);
		UWL_Ranking* Screen = UI ? Cast<UWL_Ranking>(UI->MakeDefaultWidget(UWL_Ranking::GetResourcePath(), nullptr, 0)) : nullptr;
		World.Harness.RunFrames(2);
		UWS_TabRankingTier* Page = ShownPage(Screen);
		if (!Page || Page->ListView_Ranking->GetNumItems() != 100)
		{
			State.SkipWithError("no ranking screen with a hundred lines");
			return;
		}
		const int32 MadeBefore = Page->ListView_Ranking->GetNumEntriesMade();
		for (auto _ : State)
		{
			Page->Update_RankingList();
			World.Harness.RunFrames(1);
		}
		State.counters["entries made"] = double(Page->ListView_Ranking->GetNumEntriesMade() - MadeBefore);
		Screen->Close(true);
		World.Harness.RunFrames(1);
	}
}

BENCHMARK(BM_RankingScreenOfHundredOpenAndFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankingListOfHundredSetAgain)->Unit(benchmark::kMicrosecond);
