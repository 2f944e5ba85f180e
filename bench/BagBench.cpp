// The bag screens on the booted game with the full sample player (every weapon, accessory, glove,
// belt and class record held, all fifteen treasures): the bag opened and filled on its equipment
// tab (made, constructed, laid out; the close is not timed), with its very first opening (the
// layouts parsed) reported beside; the equipment detail opened and filled for a weapon; a pooled
// 100-entry tile view refreshed (cleared, regenerated, set, then the next layout pass). Targets:
// under 5 ms, 5 ms and 1 ms (Release, one core).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TreasuresInfoTable.h"
#include "Ashenwarden/UI/Bag/WL_Bag.h"
#include "Ashenwarden/UI/Bag/WL_EquipDetail.h"
#include "Ashenwarden/UI/Bag/WS_BagEquip.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Object/Object.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"
#include "BenchScreenContent.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	class FBagScreens
	{
	public:
		FBagScreens()
		{
			AwBench::CopyGameContent(Harness, {"UI/Kit", "UI/MainMenu/Bag", "UI/MainMenu/Common/AllUpgrade", "StringTables", "Tavik/Table/jsons"},
				{"UI/MainMenu/Common/Message/WS_BtnExplanation.json", "UI/Common/WS_BefoNextButton.json",
					 "Tavik/Table/DataTable/DT_StandardGrade.json", "StringTables_NoLocal/FormatStrings.csv"});
			FWidgetLayouts::Reset();
			bBooted = Harness.BootGame();
			Harness.RunFrames(1);
			UClientDataManager* Client = UClientDataManager::_Instance.Get();
			UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
			if (!bBooted || !Client || !Data)
			{
				bBooted = false;
				return;
			}
			Client->LoadPlayerInfo();
			AwBench::HoldEveryEquipment(*Data);
			if (const UTableManager* Tables = UTableManager::_Instance.Get())
			{
				for (const auto& Pair : Tables->TreasureInfo_All())
				{
					Data->Treasure_SetCount(Pair.Value.nID, 2);
				}
			}
			Client->LoadPlayerInfo();
		}
		~FBagScreens() { FWidgetLayouts::Reset(); }

		UBaseUIWidget* Open(const TCHAR* Path) { return Cast<UBaseUIWidget>(UUIManager::_Instance->MakeDefaultWidget(Path, nullptr, 0)); }
		void CloseAndFree(UBaseUIWidget* Screen)
		{
			if (Screen)
			{
				Screen->Close(true);
			}
			FObjectSystem::CollectGarbage();
		}

		FQVGameTestHarness Harness;
		bool bBooted = false;
	};

	void BM_BagOpenOnEquipmentTab(benchmark::State& State)
	{
		UUICommonDef::SetTapCursor(EMainMenuName::Inventory, 0);
		FBagScreens Screens;
		if (!Screens.bBooted)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		// The first opening parses the bag's layouts.
		const auto Start = std::chrono::steady_clock::now();
		UBaseUIWidget* First = Screens.Open(UWL_Bag::GetResourcePath());
		FWidgetViewport::Get().RunLayoutPass();
		State.counters["first_open_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
		Screens.CloseAndFree(First);
		for (auto _ : State)
		{
			UBaseUIWidget* Bag = Screens.Open(UWL_Bag::GetResourcePath());
			FWidgetViewport::Get().RunLayoutPass();
			benchmark::DoNotOptimize(Bag);
			State.PauseTiming();
			Screens.CloseAndFree(Bag);
			State.ResumeTiming();
		}
	}
	BENCHMARK(BM_BagOpenOnEquipmentTab)->Unit(benchmark::kMicrosecond);

	void BM_EquipDetailOpenForAWeapon(benchmark::State& State)
	{
		FBagScreens Screens;
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		if (!Screens.bBooted || !Client || !Client->CtrlWeapon || Client->CtrlWeapon->GetRecords().Num() < 5)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		UData_EquipWeapon* Weapon = Client->CtrlWeapon->GetRecords()[4];
		Screens.CloseAndFree(Screens.Open(UWL_EquipDetail::GetResourcePath()));
		for (auto _ : State)
		{
			UWL_EquipDetail* Detail = Cast<UWL_EquipDetail>(Screens.Open(UWL_EquipDetail::GetResourcePath()));
			if (Detail)
			{
				Detail->SetEquipData(Weapon);
			}
			FWidgetViewport::Get().RunLayoutPass();
			benchmark::DoNotOptimize(Detail);
			State.PauseTiming();
			Screens.CloseAndFree(Detail);
			State.ResumeTiming();
		}
	}
	BENCHMARK(BM_EquipDetailOpenForAWeapon)->Unit(benchmark::kMicrosecond);

	void BM_TileViewOf100EntriesRefreshed(benchmark::State& State)
	{
		FBagScreens Screens;
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		if (!Screens.bBooted || !Client || !Client->CtrlWeapon)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		UWL_Bag* Bag = Cast<UWL_Bag>(Screens.Open(UWL_Bag::GetResourcePath()));
		UTileView* View = Bag && Bag->WS_BagEquip ? Bag->WS_BagEquip->TileView_Weapon.Get() : nullptr;
		if (!View)
		{
			State.SkipWithError("no bag");
			return;
		}
		// A hundred weapon records of their own (the family's 31 ids over again), as the weapon tiles show them.
		TArray<UObject*> Items;
		for (int32 i = 0; i < 100; ++i)
		{
			Items.Add(Client->CtrlWeapon->MakeWeaponFromID(1001 + i % 31));
		}
		View->SetListItems(Items);
		FWidgetViewport::Get().RunLayoutPass();
		for (auto _ : State)
		{
			View->ClearListItems();
			View->RegenerateAllEntries();
			View->SetListItems(Items);
			FWidgetViewport::Get().RunLayoutPass();
		}
		State.counters["entries"] = double(View->GetDisplayedEntryWidgets().Num());
		Screens.CloseAndFree(Bag);
	}
	BENCHMARK(BM_TileViewOf100EntriesRefreshed)->Unit(benchmark::kMicrosecond);
}
