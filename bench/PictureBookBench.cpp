// The picture book's one-time fill and the other player's profile, over the sample tables: the
// monster, booty and equipment-set rows of InitUIData on a fresh client data manager (made outside
// the timing), the equipment collection's multiplier of every stat as the combat figures ask it,
// and a full profile turned into item and skill records.
#include <benchmark/benchmark.h>

#include "BenchManagers.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_Collection.h"
#include "Ashenwarden/UI/Controller/Ctrl_MonsterPicture.h"
#include "Ashenwarden/UI/Controller/Data_OtherPlayerInfo.h"

namespace
{
	// Rows are picked by the text of their field name. If one of these controllers is renamed in
	// the setup table, its rows silently drop out of the timing.
	bool IsPictureBookRow(const FClientDataSetupRow& Row)
	{
		return FString(Row.Field) == TEXT("CtrlMonsterPicture") || FString(Row.Field) == TEXT("CtrlCollection");
	}

	// Runs the picture book's rows of one step in table order. Callers run CreateUIController
	// before InitUIData, since the second step fills the controllers that the first one makes.
	void RunRows(UClientDataManager& Client, EClientDataStep Step)
	{
		for (const FClientDataSetupRow& Row : GetClientDataSetupTable())
		{
			if (Row.Step == Step && IsPictureBookRow(Row))
			{
				FClientDataControllers::Get().RunSetupRow(Client, Row);
			}
		}
	}

	void BM_PictureBookInitUIData(benchmark::State& State)
	{
		TScopedQVServices<IQVClientDataUI> Scope(FClientDataControllers::Get());
		AwBench::FClientManagers Managers(true);
		if (!Managers.Tables)
		{
			State.SkipWithError("no sample content");
			return;
		}
		int32 Records = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			// The fill happens once per manager, so each round needs a new one; a reused manager
			// would not show the first-time cost.
			UClientDataManager* Client = NewObject<UClientDataManager>();
			Client->Initialize(Managers.Collection);
			State.ResumeTiming();
			// Both steps are timed, so the figure includes making the two controllers as well as
			// filling them.
			RunRows(*Client, EClientDataStep::CreateUIController);
			RunRows(*Client, EClientDataStep::InitUIData);
			State.PauseTiming();
			// The records are counted before Deinitialize, while the manager still has its
			// controllers.
			Records = Client->CtrlMonsterPicture->ArrayMonster.Num() + Client->CtrlCollection->Collection_BootyList.Num();
			Client->Deinitialize();
			Client->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["monster and booty records"] = double(Records);
		// The rounds set up and tore down other client managers, so the global pointers are set
		// back to the objects that Managers owns before it is destroyed.
		UClientDataManager::_Instance = Managers.Client;
		UQVPlayerDataManager::SetClient(Managers.PlayerData);
	}

	void BM_CollectionFactorEveryStat(benchmark::State& State)
	{
		TScopedQVServices<IQVClientDataUI> Scope(FClientDataControllers::Get());
		AwBench::FClientManagers Managers(true);
		if (!Managers.Tables)
		{
			State.SkipWithError("no sample content");
			return;
		}
		// The controllers are made and filled once, outside the timing; the loop measures only the
		// questions.
		RunRows(*Managers.Client, EClientDataStep::CreateUIController);
		RunRows(*Managers.Client, EClientDataStep::InitUIData);
		for (auto _ : State)
		{
			// Starts at 1, so the enum's zero value is not asked. One iteration is the whole sweep
			// up to Max - 1, not a single stat.
			for (int32 Stat = 1; Stat < int32(ECollectionEquip_Stat::Max); ++Stat)
			{
				benchmark::DoNotOptimize(Managers.PlayerData->Collection_Equip_GetStat_Percent(ECollectionEquip_Stat(Stat)));
			}
		}
	}

	void BM_OtherPlayerInfoInit(benchmark::State& State)
	{
		AwBench::FClientManagers Managers(true);
		if (!Managers.Tables)
		{
			State.SkipWithError("no sample content");
			return;
		}
		// Everything the sample tables hold, owned once.
		FOtherPlayerInfo Info;
		for (const auto& Pair : Managers.Tables->WeaponInfo_All())
		{
			FWeaponInfo Entry;
			Entry.ID = Pair.Key;
			Entry.Count = 1;
			Info.WeaponInfos.Add(Pair.Key, Entry);
		}
		for (const auto& Pair : Managers.Tables->BootyInfo_All())
		{
			// Only the count is set here; the booty's ID is carried by the map key.
			FBootyInfo Entry;
			Entry.Count = FBigInteger(1000);
			Info.BootyInfos.Add(Pair.Key, Entry);
		}
		for (const int32 Skill : {11, 201, 202, 203})
		{
			FSkillInfo Entry;
			Entry.ID = Skill;
			Entry.AwakenLevel = 1;
			Info.SkillInfos.Add(Skill, Entry);
		}
		UData_OtherPlayerInfo* Record = NewObject<UData_OtherPlayerInfo>(Managers.Client);
		for (auto _ : State)
		{
			// The same record is initialised every round, so from the second round on the time
			// includes replacing what the round before left. The counter below reads the list
			// after the last round; it would grow with the iterations if Init added to the list
			// without emptying it.
			Record->Init(Info);
		}
		State.counters["item records"] = double(Record->Data_ItemList.Num());
	}
}

BENCHMARK(BM_PictureBookInitUIData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectionFactorEveryStat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OtherPlayerInfoInit)->Unit(benchmark::kMicrosecond);
