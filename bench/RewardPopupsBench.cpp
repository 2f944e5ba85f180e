// The reward popups on the booted game (the game's own content and layouts): the content result
// popup opened through the reward controller with 31 collected items and its reward rows built
// (target under 3 ms), and the common reward popup's tile view refreshed with 100 records and laid
// out on its pooled entries (target under 1 ms). Release, one core.
#include <benchmark/benchmark.h>

#include "BenchBootedGame.h"

#include <cstdio>

#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Popup/Reward/WL_ContentResult.h"
#include "Ashenwarden/UI/Popup/Reward/WL_RewardLists.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/TempDir.h"

namespace
{
	// The reward collector of the booted game.
	UCtrl_ActionReward* ActionRewards()
	{
		// Null when the client manager is not up, so both benchmarks test the result before they
		// dereference it.
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlActionReward.Get() : nullptr;
	}

	// Resets the collector first, so nothing from an earlier call carries over. The item IDs wrap
	// after 30: with a Count of 31 the last add is 6001 again, with a count of 31 beside the first
	// add's 1.
	void Collect(UCtrl_ActionReward& Rewards, int32 Count)
	{
		Rewards.Reset(ERewardActionType::Single);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Rewards.AddItem(6001 + Index % 30, QVUnitCount(int64(Index + 1)));
		}
	}

	void BM_ContentResultWith31Rewards(benchmark::State& State)
	{
		FBenchBootedGame& Game = FBenchBootedGame::Once("aw_rewardpopups_bench");
		UCtrl_ActionReward* Rewards = ActionRewards();
		if (!Game.bUp || !Rewards || !UUIManager::_Instance.Get())
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		int32 Rows = 0;
		for (auto _ : State)
		{
			// The refill stays off the clock; the timed part is the opening of the popup and its
			// lookup by name.
			State.PauseTiming();
			Collect(*Rewards, 31);
			State.ResumeTiming();
			Rewards->Result_Content(true, ERewardKind::RaidStage, FSimpleDelegate(), FSimpleDelegate());
			UWL_ContentResult* Popup = Cast<UWL_ContentResult>(UUIManager::_Instance->GetPopupWidgetByName(FName(TEXT("WL_ContentResult"))));
			State.PauseTiming();
			if (!Popup)
			{
				// SkipWithError only marks the run as failed and does not leave the loop; the
				// break keeps the null popup from being used below.
				State.SkipWithError("no content result popup");
				break;
			}
			const UWS_ContentRewards* Block = Cast<UWS_ContentRewards>(Popup->WidgetSwitcher_Page->GetChildAt(UWL_ContentResult::RewardPage));
			// Overwritten on each pass, so the counter reports the last popup's rows, or 0 if the
			// reward page holds another widget type.
			Rows = Block ? Block->VerticalBoxSlot->GetChildrenCount() : 0;
			// Each pass discards its popup and collects garbage while the timer is paused, so
			// teardown is not counted and closed popups do not pile up.
			Popup->Close(true);
			Popup->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["rows"] = double(Rows);
	}
	BENCHMARK(BM_ContentResultWith31Rewards)->Unit(benchmark::kMicrosecond);

	void BM_CommonRewardRefresh100(benchmark::State& State)
	{
		FBenchBootedGame& Game = FBenchBootedGame::Once("aw_rewardpopups_bench");
		UCtrl_ActionReward* Rewards = ActionRewards();
		if (!Game.bUp || !Rewards || !UUIManager::_Instance.Get())
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		// One item is enough to open the popup; the loop then replaces its list with the 100
		// records.
		Collect(*Rewards, 1);
		Rewards->Result_CommonPopup(ERewardPopup::Purchase, -1);
		UWL_CommonReward* Popup = Cast<UWL_CommonReward>(UUIManager::_Instance->GetPopupWidgetByName(FName(TEXT("WL_CommonReward"))));
		if (!Popup)
		{
			State.SkipWithError("no common reward popup");
			return;
		}
		TArray<FItemCount> Items;
		for (int32 Index = 0; Index < 100; ++Index)
		{
			// 100 records over 30 IDs: 6001 to 6010 come four times, the others three times.
			Items.Add(FItemCount(6001 + Index % 30, QVUnitCount(int64(Index + 1))));
		}
		for (auto _ : State)
		{
			Popup->SetRewardItems(Items);
			// Run inside the timing so that laying out the tiles is measured along with setting
			// the list.
			FWidgetViewport::Get().RunLayoutPass();
		}
		State.counters["records"] = double(Popup->TileView_Reward->GetNumItems());
		Popup->Close(true);
	}
	BENCHMARK(BM_CommonRewardRefresh100)->Unit(benchmark::kMicrosecond);
}
