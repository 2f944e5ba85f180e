// The aide screen opened and filled as the main menu bar opens it: its layout tree made, the 28
// soul tiles listed (the tiles on screen drawn in the first UI pass), the four soul slots drawn and
// the pet growth page filled, on the sample content with a player who holds every soul, has four
// souls mounted and two pets; the screen is closed and freed outside the timing. Target: under 3 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Aide/WL_Aide.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/WidgetLayout.h"
#include "BenchScreenContent.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	// The game booted on a content root of its own holding the sample tables and string tables and
	// the kit's and the aide's layouts.
	struct FAideWorld
	{
		FQVGameTestHarness Harness;
		bool bUp = false;

		FAideWorld()
		{
			if (!AwTest::HasGameContent())
			{
				return;
			}
			FWidgetLayouts::Reset();
			AwBench::CopyGameContent(Harness, {"Tavik/Table/jsons", "Tavik/Table/DataTable", "StringTables", "StringTables_NoLocal", "UI/Kit",
					 "UI/MainMenu/Aide", "Tavik/UI/Soul", "Tavik/UI/Pet"});
			bUp = Harness.BootGame();
			UClientDataManager* Client = bUp ? UClientDataManager::_Instance.Get() : nullptr;
			if (!Client)
			{
				return;
			}
			Client->LoadPlayerInfo();
			FGameData& Record = *UClientDataManager::GetGameData();
			Record.PlayerInfo_.Money.Level = 200;
			for (int32 Grade = 1; Grade <= 7; ++Grade)
			{
				for (int32 Kind = 1; Kind <= 4; ++Kind)
				{
					const int32 ID = 2000 + 100 * Kind + Grade;
					FSoulInfo& Soul = Record.SoulInfos_.FindOrAdd(ID);
					Soul.ID = ID;
					Soul.Kind = Kind;
					Soul.Grade = Grade;
					Soul.Level = Grade * 3;
					Soul.Count = 2;
				}
			}
			for (int32 Kind = 1; Kind <= 4; ++Kind)
			{
				Record.EquipInfo_.Equip_SoulIDs[Kind - 1] = 2000 + 100 * Kind + 2;
			}
			Record.PetInfos_.FindOrAdd(401).Level = 10;
			Record.PetInfos_.FindOrAdd(402).Level = 5;
			Record.EquipInfo_.Equip_PetID = 401;
			Harness.RunFrames(1);
		}
	};

	void BM_AideOpenAndFill(benchmark::State& State)
	{
		FAideWorld World;
		UUIManager* UI = World.bUp ? UUIManager::_Instance.Get() : nullptr;
		if (!UI)
		{
			State.SkipWithError("no game content or UI manager");
			return;
		}
		int32 Tiles = 0;
		int32 Shown = 0;
		for (auto _ : State)
		{
			UWL_Aide* Aide = Cast<UWL_Aide>(UI->MakeDefaultWidget(UWL_Aide::ResourcePath, nullptr, 0));
			World.Harness.RunFrames(1);
			State.PauseTiming();
			Tiles = Aide ? Aide->TileView_Soul->GetNumItems() : 0;
			Shown = Aide ? Aide->TileView_Soul->GetDisplayedEntryWidgets().Num() : 0;
			if (Aide)
			{
				Aide->Close(true);
			}
			World.Harness.RunFrames(1);
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["tiles"] = double(Tiles);
		State.counters["tiles drawn"] = double(Shown);
	}
}

BENCHMARK(BM_AideOpenAndFill)->Unit(benchmark::kMicrosecond);
