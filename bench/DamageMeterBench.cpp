// The damage meter on the booted game, open over the screen: one refresh of its two pooled lists
// with 100 rows each (the hero and 99 souls by character, 100 of the hero's skills), the shares
// recomputed and the rows kept in place between re-sorts, then the layout pass. The damages change
// at every refresh, as in a fight. Target: under 1 ms (Release, one core).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Battle/WL_DamageLog.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Object/Object.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/QVGameTestHarness.h"

namespace
{
	constexpr int32 Rows = 100;
	constexpr int32 FirstSoulID = 5001;

	std::string ReadContent(const char* Each)
	{
		std::ifstream In(std::filesystem::path(AW_SOURCE_DIR) / "Content" / Each, std::ios::binary);
		std::stringstream Text;
		Text << In.rdbuf();
		return Text.str();
	}

	void ReplaceAll(std::string& Text, const std::string& From, const std::string& To)
	{
		for (size_t At = Text.find(From); At != std::string::npos; At = Text.find(From, At + To.size()))
		{
			Text.replace(At, From.size(), To);
		}
	}

	// The sample's souls table with 99 more souls made from its first row, so that every soul row of
	// the meter is a known soul's (an unknown soul's row is hidden and would cost less).
	std::string SoulsTable()
	{
		const std::string Sample = ReadContent("Tavik/Table/jsons/SoulsInfo.json");
		const size_t Start = Sample.find("{\"nID\": 2101");
		const size_t End = Start == std::string::npos ? std::string::npos : Sample.find('}', Start);
		if (End == std::string::npos)
		{
			return Sample;
		}
		const std::string Row = Sample.substr(Start, End - Start + 1);
		std::string More;
		for (int32 Index = 0; Index < Rows - 1; ++Index)
		{
			std::string Copy = Row;
			ReplaceAll(Copy, "2101", std::to_string(FirstSoulID + Index));
			More += Copy + ",\n";
		}
		std::string Table = Sample;
		Table.insert(Start, More);
		return Table;
	}

	class FMeter
	{
	public:
		FMeter()
		{
			for (const char* Each : {"Tavik/Table/jsons/Characters.json", "Tavik/Table/jsons/Items.json", "Tavik/Table/jsons/Skills.json",
					 "StringTables/CharacterNameStrings.csv", "StringTables/SkillNameStrings.csv", "StringTables/ShortStrings.csv",
					 "StringTables/MenuStrings.csv", "StringTables_NoLocal/FormatStrings.csv", "UI/MainMenu/Etc/WL_DamageLog.json",
					 "UI/MainMenu/Etc/WS_DamageLog_Character_ListBar.json", "UI/MainMenu/Etc/WS_DamageLog_Skill_ListBar.json"})
			{
				Harness.WriteFile(std::string("Content/") + Each, ReadContent(Each));
			}
			Harness.WriteFile("Content/Tavik/Table/jsons/SoulsInfo.json", SoulsTable());
			FWidgetLayouts::Reset();
			bBooted = Harness.BootGame();
			Harness.RunFrames(1);
			if (bBooted)
			{
				UClientDataManager::_Instance->LoadPlayerInfo();
			}
		}
		~FMeter() { FWidgetLayouts::Reset(); }

		FQVGameTestHarness Harness;
		bool bBooted = false;
	};

	// The hero's and the souls' damages of a fight at its Step-th refresh.
	void Fight(UBattleStageManager& Stages, int64 Step)
	{
		FDamageLogInfo& Hero = Stages.PlayerDamageLog;
		Hero.CharacterID = 1;
		Hero.TotalDamage = FBigInteger(int64(1000000) + Step * 7919);
		Hero.SkillDamage.Empty();
		for (int32 Skill = 0; Skill < Rows; ++Skill)
		{
			Hero.SkillDamage.Add(11 + Skill, FBigInteger(int64(1000 + (Skill * 37 + Step * 13) % 5000)));
		}
		Stages.SoulDamageLog.Empty();
		for (int32 Index = 0; Index < Rows - 1; ++Index)
		{
			FDamageLogInfo Soul;
			Soul.CharacterID = FirstSoulID + Index;
			Soul.TotalDamage = FBigInteger(int64(5000 + (Index * 97 + Step * 31) % 100000));
			Stages.SoulDamageLog.Add(Soul.CharacterID, Soul);
		}
	}

	void BM_DamageMeterRefreshOfAHundredRows(benchmark::State& State)
	{
		FMeter Meter;
		UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		if (!Meter.bBooted || !Stages)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		Fight(*Stages, 0);
		UWL_DamageLog* Screen = Cast<UWL_DamageLog>(UUIManager::_Instance->MakeDefaultWidget(UWL_DamageLog::GetResourcePath(), nullptr, 0));
		if (!Screen)
		{
			State.SkipWithError("no damage meter");
			return;
		}
		FWidgetViewport::Get().RunLayoutPass();
		int64 Step = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			Fight(*Stages, ++Step);
			State.ResumeTiming();
			Screen->UpdateData();
			FWidgetViewport::Get().RunLayoutPass();
		}
		State.counters["character_rows"] = Screen->ListView_Character->GetNumItems();
		State.counters["skill_rows"] = Screen->ListView_Skill->GetNumItems();
		Screen->Close(true);
		FObjectSystem::CollectGarbage();
	}
	BENCHMARK(BM_DamageMeterRefreshOfAHundredRows)->Unit(benchmark::kMicrosecond);
}
