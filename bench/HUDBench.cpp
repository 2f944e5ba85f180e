// The main screen opened with the whole HUD filled, on the client's managers and controllers over
// the sample tables: the screen made from its layout and shown, four buffs running, ten drop-log
// rows, the info views bound and refreshed, the guide quest drawn, and one UI pass that lays it all
// out (target under 5 ms). The screen is taken down outside the timing.
#include <benchmark/benchmark.h>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/HUD/ItemDropLogWidgets.h"
#include "Ashenwarden/UI/MainUI.h"
#include "BenchManagers.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	void BM_MainScreenOpenedWithTheWholeHUDFilled(benchmark::State& State)
	{
		FClientDataControllers& UI = FClientDataControllers::Get();
		TScopedQVServices<IQVClientDataUI> Scope(UI);
		AwBench::FClientManagers Managers(true);
		if (!Managers.Tables)
		{
			State.SkipWithError("no sample content");
			return;
		}
		Managers.Client->InitUIData();
		TMap<EExpendableType, double>& Buffs = Managers.PlayerData->GetGameData().ExpendableBuffInfo_.ActiveBuffs;
		for (EExpendableType Kind : {EExpendableType::BUFF_WEAPON_DROP_ADD, EExpendableType::BUFF_EXP_ADD, EExpendableType::BUFF_GOLD_ADD,
				 EExpendableType::BUFF_ABRASIVE_ADD})
		{
			Buffs.Add(Kind, 3600.0);
		}
		UClass* Class = FWidgetLayouts::LoadWidgetClass(UMainUI::GetResourcePath());
		int32 Rows = 0;
		for (auto _ : State)
		{
			UMainUI* Screen = CreateWidget<UMainUI>(GetTransientPackage(), Class);
			if (!Screen)
			{
				State.SkipWithError("no main screen layout");
				return;
			}
			Screen->AddToViewport(0);
			Screen->SetViewKind(EBattleKind::StoryStage);
			if (UWS_ItemDropLog* Log = Cast<UWS_ItemDropLog>(Screen->WS_DropItemLog.Get()))
			{
				Log->LogStackDuration_ = 0.f;
				for (int32 I = 0; I < 10; ++I)
				{
					Log->Call_AddItemLog(6002 + I, QVUnitInt::FromInt64(1000 + I));
				}
				Rows = Log->LogObjects_.Num();
			}
			// Bound at the first refresh, filled at the second.
			Screen->ws_InfoViewB->CheckInfoView();
			Screen->ws_InfoViewB->CheckInfoView();
			if (UWS_UsingBuffL* BuffPanel = Screen->ws_UsingBuffL.Get())
			{
				for (UWS_UsingBuffBox* Box : BuffPanel->BuffBoxes)
				{
					Box->UpdateData();
				}
			}
			Screen->ws_QuestGuide->UpdateData();
			FWidgetViewport::Get().TickPhase(1.f / 60.f);
			State.PauseTiming();
			Screen->RemoveFromParent();
			Screen->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["droplog_rows"] = double(Rows);
		FWidgetViewport::Get().Reset();
	}
	BENCHMARK(BM_MainScreenOpenedWithTheWholeHUDFilled)->Unit(benchmark::kMillisecond);
}
