// The store's product tabs on the booted game (the game's own content and layouts): the store
// opened and filled on its goods tab, tiles laid out on their pooled entries (target under 3 ms),
// and a 100-entry product tile view set again on its pooled entries, every shown tile rebuilt from
// its record as the store's refresh does (target under 1 ms). Release, one core.
#include <benchmark/benchmark.h>

#include "BenchBootedGame.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Store/WL_Store.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	void BM_StoreOpenedOnTheGameTab(benchmark::State& State)
	{
		FBenchBootedGame& Game = FBenchBootedGame::Once("aw_store_bench");
		UUIManager* UI = UUIManager::_Instance.Get();
		if (!Game.bUp || !UI)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		UUICommonDef::SetTapCursor(EMainMenuName::Store, 1);
		UUICommonDef::SetTapSubCursor(EMainMenuName::Store, 10);
		int32 Tiles = 0;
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
			Tiles = Store->TileView_Tab02->GetDisplayedEntryWidgets().Num();
			Store->Close(true);
			Store->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["tiles"] = double(Tiles);
	}
	BENCHMARK(BM_StoreOpenedOnTheGameTab)->Unit(benchmark::kMicrosecond);

	void BM_ProductTileViewOf100EntriesSetAgain(benchmark::State& State)
	{
		FBenchBootedGame& Game = FBenchBootedGame::Once("aw_store_bench");
		UUIManager* UI = UUIManager::_Instance.Get();
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		UUICommonDef::SetTapCursor(EMainMenuName::Store, 1);
		UWL_Store* Store = Game.bUp && UI ? Cast<UWL_Store>(UI->MakeDefaultWidget(UWL_Store::ResourcePath, nullptr, 0)) : nullptr;
		if (!Store || !Client || !Client->CtrlBuyGame)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		// A hundred product records of their own over the goods tab's rows.
		const TArray<UData_Product*> Goods = Client->CtrlBuyGame->GetDataProducts(EStoreKind::Game, true);
		TArray<UObject*> Items;
		for (int32 i = 0; i < 100 && !Goods.IsEmpty(); ++i)
		{
			UData_Product* Record = NewObject<UData_Product>(Store);
			Record->SetTableData(Goods[i % Goods.Num()]->GetRow());
			Items.Add(Record);
		}
		UTileView* View = Store->TileView_Tab02.Get();
		View->SetListItems(Items);
		FWidgetViewport::Get().RunLayoutPass();
		for (auto _ : State)
		{
			View->SetListItems(Items);
			View->RegenerateAllEntries();
			FWidgetViewport::Get().RunLayoutPass();
		}
		State.counters["entries"] = double(View->GetDisplayedEntryWidgets().Num());
		State.counters["made"] = double(View->GetNumEntriesMade());
		Store->Close(true);
	}
	BENCHMARK(BM_ProductTileViewOf100EntriesSetAgain)->Unit(benchmark::kMicrosecond);
}
