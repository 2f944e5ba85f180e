// The skills-and-growth controllers and the reward collector as their screens use them, on the
// sample content with a player who has learned every skill of the sample:
// - the set-up rows of these families in InitUIData (hot keys, info view, stats, consumables,
//   passives, advancement, active skills, story and raid portals, dungeons, the collector, money,
//   the drop log) on a fresh client data manager made outside the timing. Target: under 3 ms.
// - the active-skill list as its screen reads it: the stable-sorted list with each record's name
//   with level, level, damage type and description texts. Target: under 1 ms.
// - a reward of 100 items collected (Reset, AddItem merging, Organize, MakeRewardData) and shown in
//   the common reward popup, which reads and lists it while it is built; the popup is closed
//   outside the timing. Target: under 3 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "BenchManagers.h"
#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/PlayerSkillsTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_Passive.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Popup/Reward/WL_RewardLists.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	bool IsGrowthRow(const FClientDataSetupRow& Row)
	{
		static const TCHAR* const Fields[] = {TEXT("CtrlHotKey"), TEXT("CtrlSkillHotKey"), TEXT("CtrlInfoView"), TEXT("CtrlStats"),
			TEXT("CtrlExpendable"), TEXT("CtrlPassive"), TEXT("CtrlAdvancement"), TEXT("CtrlBSkill"), TEXT("CtrlPortal"),
			TEXT("CtrlBattleGrow"), TEXT("CtrlDungeon"), TEXT("CtrlActionReward"), TEXT("Ctrl_Money"), TEXT("Ctrl_ItemDropLog")};
		for (const TCHAR* Field : Fields)
		{
			if (FString(Row.Field) == Field)
			{
				return true;
			}
		}
		return false;
	}

	void RunRows(UClientDataManager& Client, EClientDataStep Step)
	{
		for (const FClientDataSetupRow& Row : GetClientDataSetupTable())
		{
			if (Row.Step == Step && IsGrowthRow(Row))
			{
				FClientDataControllers::Get().RunSetupRow(Client, Row);
			}
		}
	}

	// Every active and passive skill of the sample learned at its highest awaken level and level 5.
	void LearnEverySkill(UQVPlayerDataManager& PlayerData)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		if (!Tables)
		{
			return;
		}
		FGameData& Record = PlayerData.GetGameData();
		TArray<const FPlayerSkillRow*> Rows = Tables->PlayerSkillTable_GetBattleSkillList();
		Rows.Append(Tables->PlayerSkillTable_GetPassiveSkillList());
		for (const FPlayerSkillRow* Row : Rows)
		{
			const FSkillAwakenGroup* Group = Row ? Tables->SkillTable_FindAwakenGroup(Row->SkillID) : nullptr;
			if (Group)
			{
				FSkillInfo& Skill = Record.SkillInfos_.FindOrAdd(Row->SkillID);
				Skill.ID = Row->SkillID;
				Skill.AwakenLevel = Group->TableMap.Num();
				Skill.Level = 5;
			}
		}
	}

	void BM_GrowthFamiliesInitUIData(benchmark::State& State)
	{
		TScopedQVServices<IQVClientDataUI> Scope(FClientDataControllers::Get());
		AwBench::FClientManagers Managers(true);
		if (!Managers.Tables || !Managers.PlayerData)
		{
			State.SkipWithError("no sample content");
			return;
		}
		LearnEverySkill(*Managers.PlayerData);
		int32 Records = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			UClientDataManager* Client = NewObject<UClientDataManager>();
			Client->Initialize(Managers.Collection);
			State.ResumeTiming();
			RunRows(*Client, EClientDataStep::CreateUIController);
			RunRows(*Client, EClientDataStep::InitUIData);
			State.PauseTiming();
			Records = Client->CtrlBSkill->GetMap().Num() + Client->CtrlPassive->GetMap().Num();
			Client->Deinitialize();
			Client->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["skill and passive records"] = double(Records);
		UClientDataManager::_Instance = Managers.Client;
		UQVPlayerDataManager::SetClient(Managers.PlayerData);
	}

	void BM_ActiveSkillListRead(benchmark::State& State)
	{
		TScopedQVServices<IQVClientDataUI> Scope(FClientDataControllers::Get());
		AwBench::FClientManagers Managers(true);
		if (!Managers.Tables || !Managers.PlayerData || !Managers.Client)
		{
			State.SkipWithError("no sample content");
			return;
		}
		LearnEverySkill(*Managers.PlayerData);
		RunRows(*Managers.Client, EClientDataStep::CreateUIController);
		RunRows(*Managers.Client, EClientDataStep::InitUIData);
		UCtrl_BSkill* Skills = Managers.Client->CtrlBSkill.Get();
		int32 Listed = 0;
		for (auto _ : State)
		{
			int64 Sum = 0;
			const TArray<UData_BSkill*> List = Skills->GetDataBSkills(true);
			for (const UData_BSkill* Record : List)
			{
				EDamageType Type = EDamageType::None;
				Sum += Record->GetName_Text(true).ToString().Len() + Record->GetSkillLevel() + Record->GetDamageType_Text(Type).ToString().Len();
				if (const FSkillRow* Row = Record->GetBSkillTable(0))
				{
					Sum += Row->GetTextDataParser(FText::FromStringTable(StringTable_SkillDesc, Row->DescStringID), Record->GetSkillLevel()).ToString().Len();
				}
			}
			benchmark::DoNotOptimize(Sum);
			Listed = List.Num();
		}
		State.counters["skills"] = double(Listed);
	}

	// The game booted on a content root of its own holding the common reward popup's layouts (with
	// its tiles') and the sample items (the popup needs the game's world to be made in).
	struct FRewardWorld
	{
		FQVGameTestHarness Harness;
		bool bUp = false;

		FRewardWorld()
		{
			if (!AwTest::HasGameContent())
			{
				return;
			}
			FWidgetLayouts::Reset();
			for (const char* Relative : {"UI/MainMenu/Common/Message/WL_CommonReward.json", "UI/MainMenu/Common/ContentReward/WS_RewardItemBox.json",
					 "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json", "Tavik/Table/jsons/Items.json"})
			{
				std::ifstream In(AwTest::GameContentDir() / Relative, std::ios::binary);
				std::stringstream Text;
				Text << In.rdbuf();
				Harness.WriteFile(std::string("Content/") + Relative, Text.str());
			}
			bUp = Harness.BootGame();
			if (UClientDataManager* Client = bUp ? UClientDataManager::_Instance.Get() : nullptr)
			{
				Client->LoadPlayerInfo();
			}
			if (bUp)
			{
				Harness.RunFrames(1);
			}
		}
	};

	void BM_RewardOf100ItemsCollectedAndShown(benchmark::State& State)
	{
		FRewardWorld World;
		UClientDataManager* Client = World.bUp ? UClientDataManager::_Instance.Get() : nullptr;
		UCtrl_ActionReward* Collector = Client ? Client->CtrlActionReward.Get() : nullptr;
		UUIManager* UI = UUIManager::_Instance.Get();
		const UTableManager* Tables = UTableManager::_Instance.Get();
		if (!Collector || !UI || !Tables)
		{
			State.SkipWithError("no game content, reward collector or UI manager");
			return;
		}
		// 100 entries over 40 item ids of the sample, so that merging and folding both have work.
		TArray<FItemCount> Items;
		TArray<int32> IDs;
		for (EItemCategory Category : {EItemCategory::MONEY, EItemCategory::EXPENDABLE, EItemCategory::WEAPON, EItemCategory::ARMOR})
		{
			for (const FItemRow* Row : Tables->ItemTable_GetListByCategory(Category))
			{
				if (Row && IDs.Num() < 40)
				{
					IDs.Add(Row->ID);
				}
			}
		}
		for (int32 i = 0; i < 100 && !IDs.IsEmpty(); ++i)
		{
			Items.Add(FItemCount(IDs[(i * 7) % IDs.Num()], QVUnitCount(int64(1 + i))));
		}
		int32 Lines = 0;
		int32 Records = 0;
		for (auto _ : State)
		{
			Collector->Reset(ERewardActionType::All);
			for (int32 i = 0; i < Items.Num(); ++i)
			{
				// Half merge as they come, half are appended one by one.
				if (i % 2 == 0)
				{
					Collector->AddItem(Items[i].ItemID, Items[i].Count);
				}
				else
				{
					Collector->AddItem(TArray<FItemCount>{Items[i]});
				}
			}
			Collector->Calc_RewardItems_Organize();
			Collector->MakeRewardData();
			Collector->Result_CommonPopup(ERewardPopup::RewardAcquisition, -1);
			State.PauseTiming();
			UBaseUIWidget* Popup = UI->GetPopupWidgetByName(FName(TEXT("WL_CommonReward")));
			Lines = Popup ? int32(Popup->IsInViewport()) : 0;
			const UWL_CommonReward* Common = Cast<UWL_CommonReward>(Popup);
			Records = Common ? Common->Records_.Num() : 0;
			if (Popup)
			{
				Popup->Close(true);
			}
			Collector->Opened.Reset();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["popup opened"] = double(Lines);
		State.counters["popup records"] = double(Records);
		State.counters["distinct items"] = double(Collector->GetRewardItems().Num());
	}
}

BENCHMARK(BM_GrowthFamiliesInitUIData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActiveSkillListRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewardOf100ItemsCollectedAndShown)->Unit(benchmark::kMicrosecond);
