// The summon screens on the booted game (the game's own content and layouts): the store opened and
// filled on its summon tab, rows laid out on their pooled entries (target under 3 ms), and the
// 300-summon result grid built and revealed to its end, bonus cells included (target under 5 ms).
// Release, one core.
#include <benchmark/benchmark.h>

#include "BenchBootedGame.h"

#include <cstdio>

#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonWeapon.h"
#include "Ashenwarden/UI/Store/WL_Store.h"
#include "Ashenwarden/UI/Summon/WL_SummonEquip.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/TempDir.h"

namespace
{
	void BM_StoreOpenedOnTheSummonTab(benchmark::State& State)
	{
		FBenchBootedGame& Game = FBenchBootedGame::Once("aw_summon_bench");
		UUIManager* UI = UUIManager::_Instance.Get();
		if (!Game.bUp || !UI)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		UUICommonDef::SetTapCursor(EMainMenuName::Store, 0);
		int32 Rows = 0;
		for (auto _ : State)
		{
			UWL_Store* Store = Cast<UWL_Store>(UI->MakeDefaultWidget(UWL_Store::ResourcePath, nullptr, 0));
			FWidgetViewport::Get().RunLayoutPass();
			State.PauseTiming();
			if (!Store)
			{
				State.SkipWithError("no store");
				break;
			}
			Rows = Store->ListView_Summon->GetNumItems();
			Store->Close(true);
			Store->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["rows"] = double(Rows);
	}
	BENCHMARK(BM_StoreOpenedOnTheSummonTab)->Unit(benchmark::kMicrosecond);

	void BM_Summon300GridBuiltAndRevealed(benchmark::State& State)
	{
		FBenchBootedGame& Game = FBenchBootedGame::Once("aw_summon_bench");
		UUIManager* UI = UUIManager::_Instance.Get();
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		const UTableManager* Tables = UTableManager::_Instance.Get();
		UWL_SummonEquip* Screen = UI ? Cast<UWL_SummonEquip>(UI->MakeDefaultWidget(UWL_SummonEquip::ResourcePath, nullptr, 0)) : nullptr;
		if (!Game.bUp || !Screen || !Client || !Tables)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		UData_SummonPrize* Weapon = Client->CtrlSummonPrize->Find_Data_SummonPrize(ESummonItemKind::Weapon);
		Weapon->SetFlag_FastSummon(true);
		Weapon->SetFlag_AutoSummon(false);
		Screen->SetSummonData(Weapon);
		// The answer of a 300-summon: every weapon id of the first 24, with the bonus money.
		TMap<int32, int32> Results;
		for (int32 i = 0; i < 300; ++i)
		{
			Results.FindOrAdd(1001 + i % 24) += 1;
		}
		const TMap<int32, int64> Bonus = {{6003, 4500}, {6005, 300}};
		int32 Revealed = 0;
		for (auto _ : State)
		{
			// As a run of the kind starts: the row, the family, the grid made again.
			Screen->SummonInfoRow_ = Tables->Summon_Find(ESummonKind::WEAPON_300);
			Screen->SummonItemKind_ = ESummonItemKind::Weapon;
			Screen->SummonKind_ = ESummonKind::WEAPON_300;
			Screen->CtrlSummon_ = Client->CtrlSummonWeapon.Get();
			Screen->SummonFast_ = true;
			Screen->SummonAuto_ = false;
			Screen->ResultCount_ = UWL_SummonEquip::CollectionCells;
			Screen->RevealIndex_ = 0;
			Screen->bShowBonus_ = 1;
			Screen->LastMakeWidgetCount_ = 0;
			Screen->MakeWidget(UWL_SummonEquip::CollectionCells + UWL_SummonEquip::BonusCells);
			Screen->resp_Summon2(Bonus, {}, {}, Results);
			while (Screen->SummonState_ == ESummonState::Start)
			{
				Screen->ActionRun_Summon();
			}
			FWidgetViewport::Get().RunLayoutPass();
			Revealed = Screen->RevealIndex_;
		}
		State.counters["revealed"] = double(Revealed);
		Screen->Close(true);
	}
	BENCHMARK(BM_Summon300GridBuiltAndRevealed)->Unit(benchmark::kMicrosecond);
}
