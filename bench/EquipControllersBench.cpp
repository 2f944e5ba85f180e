// The equipment and summon controllers as their screens use them, on the sample content with a
// player holding copies of every weapon: the weapon list read as its screen reads it (the records
// in grade order and each record's name, level, count, mark, grade and stat texts) with the
// all-upgrade preview and merge over it; and a summon answer turned into records (a 299-piece
// answer into shuffled cards, a 300-piece one into the whole collection). The player's counts are
// put back outside the timing.
#include <benchmark/benchmark.h>

#include "BenchManagers.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonWeapon.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"

namespace
{
	struct FEquipBench
	{
		TScopedQVServices<IQVClientDataUI> UI{FClientDataControllers::Get()};
		AwBench::FClientManagers Managers{true};
		FGameData Held;

		bool Start()
		{
			if (!Managers.Tables || !Managers.Client || !Managers.PlayerData)
			{
				return false;
			}
			Managers.Client->InitUIData();
			for (int32 ID = 1001; ID <= 1031; ++ID)
			{
				Managers.PlayerData->Common_SetCount(EEquipType::Weapon, ID, 9);
			}
			Held = Managers.PlayerData->GetGameData();
			return Managers.Client->CtrlWeapon && Managers.Client->CtrlSummonWeapon;
		}
	};

	void BM_WeaponListReadWithAllUpgrade(benchmark::State& State)
	{
		FEquipBench Bench;
		if (!Bench.Start())
		{
			State.SkipWithError("no sample content");
			return;
		}
		UCtrl_Weapon* Weapons = Bench.Managers.Client->CtrlWeapon.Get();
		int32 Records = 0;
		for (auto _ : State)
		{
			const TArray<UData_EquipBase*> List = Weapons->GetDataEquips();
			int64 Sum = 0;
			for (UData_EquipBase* R : List)
			{
				Sum += R->GetFTextName().ToString().Len() + R->GetLevel() + R->GetCount() + R->IsSelect() + int32(R->GetObjectGrade());
				Sum += R->GetAttrWeaponExp_Text(0).ToString().Len() + int64(R->GetValueWeaponAttr(0, false));
			}
			UData_EquipBase* Target = List.Last();
			Sum += Weapons->CheckAllUpgrade(Target, false);
			Weapons->SetSelect(Target, true);
			Weapons->TryAllUpgrade(Target);
			benchmark::DoNotOptimize(Sum);
			Records = List.Num();
			State.PauseTiming();
			Bench.Managers.PlayerData->GetGameData() = Bench.Held;
			Bench.Managers.Client->GetIdleSyncBatches().DropKept();
			State.ResumeTiming();
		}
		State.counters["records"] = double(Records);
	}

	void BM_WeaponSummonAnswerIntoRecords(benchmark::State& State)
	{
		FEquipBench Bench;
		if (!Bench.Start())
		{
			State.SkipWithError("no sample content");
			return;
		}
		const int32 Pieces = int32(State.range(0));
		TMap<int32, int32> Results;
		for (int32 Index = 0; Index < Pieces; ++Index)
		{
			Results.FindOrAdd(1001 + Index % 31) += 1;
		}
		const TMap<int32, int64> Bonus = {{1021, 1}};
		UCtrl_SummonWeapon* Summon = Bench.Managers.Client->CtrlSummonWeapon.Get();
		int32 Cards = 0;
		for (auto _ : State)
		{
			Summon->TakeAnswer(Bonus, Results, Pieces);
			Cards = 0;
			while (Summon->GetDataEquip(Cards))
			{
				++Cards;
			}
			benchmark::DoNotOptimize(Summon->GetBonusMoney().Num());
		}
		State.counters["cards"] = double(Cards);
	}
}

BENCHMARK(BM_WeaponListReadWithAllUpgrade)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeaponSummonAnswerIntoRecords)->Arg(299)->Arg(300)->Unit(benchmark::kMicrosecond);
