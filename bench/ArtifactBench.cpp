// The bag's artifact page: the bag opened on its artifact tab and filled (its layout tree made, one
// row per artifact of the sample drawn in the first UI pass), target under 3 ms; and a 100-entry
// artifact list set again on the pooled list view (entries reused, the rows on screen redrawn in
// the UI pass that follows), target under 1 ms. The bag is closed and freed outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Artifact/WS_ArtifactList.h"
#include "Ashenwarden/UI/Bag/BagTab.h"
#include "Ashenwarden/UI/Bag/WL_Bag.h"
#include "Ashenwarden/UI/Controller/Ctrl_Artifact.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/WidgetLayout.h"
#include "BenchScreenContent.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	// The game booted on the sample tables, string tables, the kit's, the bag's and the artifact
	// page's layouts and the artifact pictures; a player past the artifact content's stage holding
	// copies of every artifact.
	struct FArtifactWorld
	{
		FQVGameTestHarness Harness;
		bool bUp = false;

		FArtifactWorld()
		{
			if (!AwTest::HasGameContent())
			{
				return;
			}
			FWidgetLayouts::Reset();
			AwBench::CopyGameContent(Harness, {"Tavik/Table/jsons", "Tavik/Table/DataTable", "StringTables", "StringTables_NoLocal", "UI/Kit", "UI/Common",
					 "UI/MainMenu/Bag", "UI/MainMenu/Making", "UI/MainMenu/Artifact", "UI/MainMenu/Common/AllUpgrade", "UI/MainMenu/Common/Message",
					 "Tavik/UI/Icon/Artifact"});
			bUp = Harness.BootGame();
			UClientDataManager* Client = bUp ? UClientDataManager::_Instance.Get() : nullptr;
			if (!Client)
			{
				return;
			}
			Client->LoadPlayerInfo();
			FGameData& Record = *UClientDataManager::GetGameData();
			Record.PlayerInfo_.Money.Level = 200;
			Record.ContentInfo_.OccupationStageID = 1001;
			if (Client->CtrlArtifact)
			{
				int32 Level = 3;
				for (const TObjectPtr<UData_Artifact>& Artifact : Client->CtrlArtifact->GetData_Artifacts())
				{
					FArtifactInfo& Info = Record.ArtifactInfos_.FindOrAdd(Artifact->GetID());
					Info.ArtifactID = Artifact->GetID();
					Info.Level = Level;
					Info.Count = 2;
					Level += 7;
				}
			}
			Harness.RunFrames(1);
		}
	};

	void BM_BagArtifactPageOpenAndFill(benchmark::State& State)
	{
		FArtifactWorld World;
		UUIManager* UI = World.bUp ? UUIManager::_Instance.Get() : nullptr;
		if (!UI)
		{
			State.SkipWithError("no game content or UI manager");
			return;
		}
		int32 Rows = 0;
		for (auto _ : State)
		{
			UUICommonDef::SetTapCursor(EMainMenuName::Inventory, int32(EBagTab::Artifact));
			UWL_Bag* Bag = Cast<UWL_Bag>(UI->MakeDefaultWidget(UWL_Bag::GetResourcePath(), nullptr, 0));
			World.Harness.RunFrames(1);
			State.PauseTiming();
			Rows = Bag && Bag->ws_ArtifactList ? Bag->ws_ArtifactList->ListView_Artifacts->GetDisplayedEntryWidgets().Num() : 0;
			if (Bag)
			{
				Bag->Close(true);
			}
			World.Harness.RunFrames(1);
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["rows drawn"] = double(Rows);
	}

	void BM_ArtifactListOfHundredSetAgain(benchmark::State& State)
	{
		FArtifactWorld World;
		UUIManager* UI = World.bUp ? UUIManager::_Instance.Get() : nullptr;
		const UTableManager* Tables = UTableManager::_Instance.Get();
		UUICommonDef::SetTapCursor(EMainMenuName::Inventory, int32(EBagTab::Artifact));
		UWL_Bag* Bag = UI ? Cast<UWL_Bag>(UI->MakeDefaultWidget(UWL_Bag::GetResourcePath(), nullptr, 0)) : nullptr;
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		if (!Bag || !Bag->ws_ArtifactList || !Tables || !Client || !Client->CtrlArtifact || Client->CtrlArtifact->GetData_Artifacts().IsEmpty())
		{
			State.SkipWithError("no game content, bag or artifacts");
			return;
		}
		World.Harness.RunFrames(2);
		// A hundred records over the sample's artifact rows, as a larger table would give.
		const TArray<TObjectPtr<UData_Artifact>>& Sample = Client->CtrlArtifact->GetData_Artifacts();
		TArray<UData_Artifact*> Hundred;
		for (int32 Index = 0; Index < 100; ++Index)
		{
			UData_Artifact* Record = NewObject<UData_Artifact>(Client);
			Record->SetData(Sample[Index % Sample.Num()]->GetRow());
			Client->CtrlArtifact->ArrayArtifact_.Add(Record);  // kept alive by the controller
			Hundred.Add(Record);
		}
		UListView* List = Bag->ws_ArtifactList->ListView_Artifacts.Get();
		for (auto _ : State)
		{
			List->ClearListItems();
			List->RegenerateAllEntries();
			List->SetListItems(Hundred);
			World.Harness.RunFrames(1);
		}
		State.counters["items"] = double(List->GetNumItems());
		State.counters["rows drawn"] = double(List->GetDisplayedEntryWidgets().Num());
	}
}

BENCHMARK(BM_BagArtifactPageOpenAndFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArtifactListOfHundredSetAgain)->Unit(benchmark::kMicrosecond);
