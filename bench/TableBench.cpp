// The table layer: start-up load of the game's table content, the JSON import throughput on a large
// generated table set (one core), and lookups by id through the table manager.
//
// The import figures count the bytes of table JSON read (SetBytesProcessed), so the "bytes_per_second"
// column is the MB/s of table text turned into rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Support/SourceTree.h"

#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/MissionPassesTable.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/RankingTables.h"
#include "Ashenwarden/Table/TableAssetLoader.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/UpgradeCostTable.h"
#include "Engine/Config/Paths.h"
#include "Engine/Json/JsonTextReader.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Object/Object.h"

namespace
{
	// Adds up the sizes of the .json files at any depth; files with other extensions are not
	// counted. A folder that cannot be opened gives 0, since the error code turns the iterator
	// into an empty range.
	uint64_t FolderBytes(const std::filesystem::path& Folder)
	{
		uint64_t Bytes = 0;
		std::error_code Error;
		for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder, Error))
		{
			if (Entry.is_regular_file() && Entry.path().extension() == ".json")
			{
				Bytes += Entry.file_size();
			}
		}
		return Bytes;
	}

	// Keeps table log lines below warning level out of the timed loads. The setting stays for the
	// rest of the process.
	void Quiet()
	{
		LogTable.SetVerbosity(ELogVerbosity::Warning);
	}

	// The first digit is drawn from 1 to 9, so the number never starts with a zero and has exactly
	// Count digits for a Count of 1 or more. Each digit advances the shared generator, so a change
	// in one call alters the text of the later ones.
	std::string Digits(std::mt19937& Rng, int Count)
	{
		std::string Text(1, char('1' + Rng() % 9));
		for (int I = 1; I < Count; ++I)
		{
			Text.push_back(char('0' + Rng() % 10));
		}
		return Text;
	}

	// One generated table file: its asset name, class and text.
	struct FGeneratedTable
	{
		std::string Asset;
		std::string Class;
		std::string Text;
	};

	// A production-sized table set in the game's row format: big amounts, "#" lists, enumerator
	// names and numbered column groups, about 24 MB in all.
	const std::vector<FGeneratedTable>& GeneratedTables()
	{
		// Built once, on the first call, and then shared by reference. The benchmarks call this
		// before their timed loops, so building the text is not measured.
		static const std::vector<FGeneratedTable> Tables = []
		{
			std::mt19937 Rng(1729);
			const char* MissionKinds[] = {"Battle", "Level", "Daily", "Occupation", "PointWeapon", "PointAccessory", "PointSoul"};
			const char* Kinds[] = {"Hunt", "LevelUp", "Weapon_AddLevel", "Soul_Upgrade", "Daily_Summon", "Daily_PlayTime"};
			std::vector<FGeneratedTable> Out;
			// Wraps the rows in the file format: the class name, then the row array. Row is called
			// with ids 1 to Rows, and the last row gets no comma, which keeps the text valid JSON.
			auto Add = [&Out](const char* Asset, const char* Class, int Rows, auto&& Row)
			{
				std::string Text = std::string("{ \"Class\": \"") + Class + "\", \"Rows\": [\n";
				for (int I = 1; I <= Rows; ++I)
				{
					Text += Row(I);
					Text += I < Rows ? ",\n" : "\n";
				}
				Text += "] }\n";
				Out.push_back({Asset, Class, std::move(Text)});
			};
			// The 30-digit Value is far beyond a 64-bit integer, and Acc is in exponent form, with
			// exponents from 10 to 29. Both are quoted, so the JSON parser passes them on as
			// strings.
			Add("UpgradeCost", "UpgradeCostTable", 60000, [&](int I)
				{ return "{\"nID\": " + std::to_string(I) + ", \"Value\": \"" + Digits(Rng, 30) + "\", \"Acc\": \"" + Digits(Rng, 3) + ".25E" + std::to_string(10 + I % 20) + "\"}"; });
			// Row 45, for example, gets the kind Occupation (45 % 7 = 3), step 6, goal 450,
			// "6001#145" as its free column and "6002#46" as its paid one.
			Add("missionpasses", "MissionPassesTable", 60000, [&](int I)
				{
					return "{\"nID\": " + std::to_string(I) + ", \"szMissionKind\": \"" + MissionKinds[I % 7] + "\", \"nStep\": " + std::to_string(I % 40 + 1)
						+ ", \"nGoal\": " + std::to_string(I * 10) + ", \"szFree\": \"6001#" + std::to_string(I % 900 + 100) + "\", \"PaidMoneyKind\": \"BATTLE_PASS\", \"szPaid\": \"6002#"
						+ std::to_string(I % 50 + 1) + "\"}";
				});
			// Mixes free text, plain numbers and a four-part "#" list. Row 20 has Param 20, Goal
			// 60 and a list that ends in 3 (20 % 9 + 1).
			Add("GuideQuestInfo", "GuideQuestsInfoTable", 50000, [&](int I)
				{
					return "{\"nID\": " + std::to_string(I) + ", \"szName\": \"Guide quest number " + std::to_string(I) + "\", \"szExp1\": \"Raise the stat\", \"szExp2\": \"\", \"nStoryID\": 0, \"GuideQuestKind\": \"Hunt\", \"Param\": "
						+ std::to_string(I % 100) + ", \"Param2\": 0, \"Goal\": " + std::to_string(I * 3) + ", \"RewardItems\": \"6001#500#6002#" + std::to_string(I % 9 + 1) + "\", \"Finger\": 0}";
				});
			// Odd rows are LOOP and even rows DAILY. As there are six kinds, a kind keeps one
			// category: row 6 is Hunt and DAILY, and so is each later Hunt row, while LevelUp is
			// always LOOP.
			Add("Assignments", "AssignmentsTable", 40000, [&](int I)
				{
					return "{\"nID\": " + std::to_string(I) + ", \"Enable\": 1, \"szAssignmentKind\": \"" + Kinds[I % 6] + "\", \"OpenContent\": \"None\", \"szAssignmentSort\": \"Main\", \"Goal\": "
						+ std::to_string(I) + ", \"RewardItem\": \"6001#100\", \"AddRewardItem\": \"6002#5\", \"Category\": \"" + (I % 2 ? "LOOP" : "DAILY") + "\"}";
				});
			// Long fixed strings and many columns: only the id, the event value and the title key
			// change from row to row, so much of the work here is string reading.
			Add("eventinfos", "EventInfoTable", 30000, [&](int I)
				{
					return "{\"nID\": " + std::to_string(I) + ", \"szMain_EventType\": \"Store\", \"nMain_EventValue\": " + std::to_string(I) + ", \"szTitleKey\": \"Event_Title_" + std::to_string(I)
						+ "\", \"szDescKey\": \"Event_Desc\", \"nUIType\": 1, \"nMoney_ItemID\": 9001, \"nMoney_AcquireValue\": 3, \"szEventCoinAcquireType\": \"Drop\", \"szSub_EventTypes\": \"Store#101#Binggo#7\", \"nMainUIType\": 0, \"szSymbolIcon_Image\": \"/Game/UI/Event/Icon.Icon\", \"szBanner_Image\": \"/Game/UI/Event/Banner.Banner\"}";
				});
			// The required score falls as the rank number grows, from 99999 in the first row to
			// 70000 in the last, while RankingCut climbs in tens.
			Add("RankingPVP_Week", "RankingPVP_WeekTable", 30000, [&](int I)
				{
					return "{\"nID\": " + std::to_string(I) + ", \"Rank\": " + std::to_string(I) + ", \"Name\": \"Tier " + std::to_string(I) + "\", \"Level\": 1, \"RankingCut\": " + std::to_string(I * 10)
						+ ", \"RequiredScore\": " + std::to_string(100000 - I) + ", \"RewardItems\": \"5001#" + std::to_string(I) + "\", \"SpritePath\": \"/Game/UI/Rank/Tier.Tier\"}";
				});
			return Out;
		}();
		return Tables;
	}

	// The byte count of one pass over the set, used by each benchmark on it, so their throughput
	// columns are measured against the same amount of text.
	uint64_t GeneratedBytes()
	{
		uint64_t Bytes = 0;
		for (const FGeneratedTable& Table : GeneratedTables())
		{
			Bytes += Table.Text.size();
		}
		return Bytes;
	}

	// The game's start-up load: every table file and DataTable of the content, read, imported and
	// bound by a fresh table manager.
	void BM_StartupLoadOfTheGameContent(benchmark::State& State)
	{
		Quiet();
		FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
		const uint64_t Bytes = FolderBytes(AwTest::GameContentDir() / "Tavik" / "Table");
		int32 Rows = 0;
		for (auto _ : State)
		{
			// Drops the loaded tables, so each iteration reads the files again and does not reuse
			// the rows of the one before.
			FTableAssetLoader::UnloadAll();
			FSubsystemCollection<UGameInstanceSubsystem> Collection;
			UTableManager* Manager = NewObject<UTableManager>();
			Manager->Initialize(Collection);
			// Read before Deinitialize, while the manager still holds what it loaded. The teardown
			// below is inside the timed loop, so the figure covers loading and releasing.
			Rows = Manager->GetLoadSummary().NumRows;
			Manager->Deinitialize();
			Manager->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
		}
		State.SetBytesProcessed(int64_t(State.iterations() * Bytes));
		State.counters["rows"] = double(Rows);
		State.counters["json_KB"] = double(Bytes) / 1024.0;
	}
	BENCHMARK(BM_StartupLoadOfTheGameContent)->Unit(benchmark::kMillisecond);

	// The import of the generated set from text in memory: JSON parsing plus the rows' column reads.
	void BM_ImportGeneratedTableSet(benchmark::State& State)
	{
		Quiet();
		const std::vector<FGeneratedTable>& Tables = GeneratedTables();
		// The strings are converted ahead of the loop, so the copy is not part of the import time.
		std::vector<FString> Texts;
		for (const FGeneratedTable& Table : Tables)
		{
			Texts.emplace_back(Table.Text);
		}
		int64_t Rows = 0;
		for (auto _ : State)
		{
			// Reset on each pass, so the counter shows the rows of one import of the set and not a
			// sum over the iterations.
			Rows = 0;
			for (size_t Index = 0; Index < Tables.size(); ++Index)
			{
				// A fresh report for each table, so its errors and row count belong to that table
				// alone.
				FTableImportReport Report;
				// Only the text and the asset name go in; the class is named by the text's own
				// "Class" field.
				UQVTableBase* Table = FTableAssetLoader::ImportText(Texts[Index], FString(Tables[Index].Asset), FName(FString(Tables[Index].Asset)), Report);
				// A table that fails, or imports with errors, ends the benchmark: a partial import
				// would show a throughput for work that was not done.
				if (!Table || !Report.Errors.IsEmpty())
				{
					State.SkipWithError("the generated table set has errors");
					return;
				}
				Rows += Report.NumRows;
				Table->MarkAsGarbage();
			}
			// One collection frees the tables marked in this pass, so the set does not pile up in
			// memory. Its cost is part of the measured time.
			FObjectSystem::CollectGarbage();
		}
		State.SetBytesProcessed(int64_t(State.iterations() * GeneratedBytes()));
		State.counters["rows"] = double(Rows);
		State.counters["json_MB"] = double(GeneratedBytes()) / (1024.0 * 1024.0);
	}
	BENCHMARK(BM_ImportGeneratedTableSet)->Unit(benchmark::kMillisecond)->MinTime(3.0);

	// The same set written to a content folder and loaded the way the game starts: from the files,
	// through a fresh table manager.
	void BM_StartupLoadOfTheGeneratedSet(benchmark::State& State)
	{
		Quiet();
		// The process id in the name keeps two runs at the same time from writing into, or
		// deleting, each other's folder.
		const std::filesystem::path Root = std::filesystem::temp_directory_path() / ("aw_table_bench_" + std::to_string(::getpid()));
		const std::filesystem::path Jsons = Root / "Tavik" / "Table" / "jsons";
		std::filesystem::create_directories(Jsons);
		// The DataTable folder is made beside the JSON one but stays empty: the whole generated
		// set is in jsons.
		std::filesystem::create_directories(Root / "Tavik" / "Table" / "DataTable");
		for (const FGeneratedTable& Table : GeneratedTables())
		{
			// The temporary stream closes at the end of the statement, so each file is complete
			// before the first load. Binary mode keeps its size equal to the text that
			// GeneratedBytes counts.
			std::ofstream(Jsons / (Table.Asset + ".json"), std::ios::binary) << Table.Text;
		}
		// The root stays changed after this benchmark. The game content load and ContentManager
		// each set the game's own root before they load.
		FPaths::SetProjectContentDir(FString(Root.string()));
		int32 Rows = 0;
		for (auto _ : State)
		{
			FTableAssetLoader::UnloadAll();
			FSubsystemCollection<UGameInstanceSubsystem> Collection;
			UTableManager* Manager = NewObject<UTableManager>();
			Manager->Initialize(Collection);
			Rows = Manager->GetLoadSummary().NumRows;
			Manager->Deinitialize();
			Manager->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
		}
		// The generated tables are unloaded so that none stay behind for a later benchmark, and
		// the folder is then removed. The error code keeps a failed delete from throwing.
		FTableAssetLoader::UnloadAll();
		FObjectSystem::CollectGarbage();
		std::error_code Error;
		std::filesystem::remove_all(Root, Error);
		State.SetBytesProcessed(int64_t(State.iterations() * GeneratedBytes()));
		State.counters["rows_bound"] = double(Rows);
	}
	BENCHMARK(BM_StartupLoadOfTheGeneratedSet)->Unit(benchmark::kMillisecond)->MinTime(3.0);

	// Lookups by id through the manager over the game content, with ids that hit and miss.
	UTableManager* ContentManager()
	{
		// Loaded once, on the first lookup benchmark, and kept to the end of the process.
		// Unloading first makes sure the rows come from the game content and not from a set loaded
		// earlier. The collection is static as well, so it lives as long as the manager.
		static UTableManager* Manager = []
		{
			Quiet();
			FTableAssetLoader::UnloadAll();
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			static FSubsystemCollection<UGameInstanceSubsystem> Collection;
			UTableManager* New = NewObject<UTableManager>();
			New->Initialize(Collection);
			return New;
		}();
		// Set on each call and not only the first, so the global instance is this manager again
		// even if another one was made in between.
		UTableManager::_Instance = Manager;
		return Manager;
	}

	// Ids from 1 to Max, repeats included, the same on each run because the seed is fixed. With
	// Max at 60 a draw of 119 becomes 59 + 1 = 60. Max must be above 0, as it is the divisor.
	std::vector<int32> Ids(int32 Count, int32 Max)
	{
		std::mt19937 Rng(7);
		std::vector<int32> Out = std::vector<int32>(size_t(Count));
		for (int32& Id : Out)
		{
			Id = int32(Rng() % uint32(Max)) + 1;
		}
		return Out;
	}

	// Fetches the manager and draws the keys before the loop, so only the lookup and the step to
	// the next key are timed. The mask relies on there being exactly 1024 keys.
	template <typename FLookup>
	void RunLookup(benchmark::State& State, int32 MaxId, FLookup&& Lookup)
	{
		UTableManager* Manager = ContentManager();
		const std::vector<int32> Keys = Ids(1024, MaxId);
		size_t Next = 0;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Lookup(*Manager, Keys[Next]));
			Next = (Next + 1) & 1023;
		}
	}

	void BM_Lookup_MissionPass_Find(benchmark::State& State)
	{
		RunLookup(State, 60, [](UTableManager& M, int32 Id) { return M.MissionPass_Find(Id); });
	}
	BENCHMARK(BM_Lookup_MissionPass_Find);

	void BM_Lookup_UpgradeCost_Find(benchmark::State& State)
	{
		RunLookup(State, 1200, [](UTableManager& M, int32 Id) { return M.UpgradeCost_Find(Id); });
	}
	BENCHMARK(BM_Lookup_UpgradeCost_Find);

	void BM_Lookup_DailyReward_Find(benchmark::State& State)
	{
		RunLookup(State, 120, [](UTableManager& M, int32 Id) { return M.DailyReward_Find(Id); });
	}
	BENCHMARK(BM_Lookup_DailyReward_Find);

	void BM_Lookup_GuideQuestLoop_Find(benchmark::State& State)
	{
		RunLookup(State, 8, [](UTableManager& M, int32 Id) { return M.GuideQuestLoop_Find(Id); });
	}
	BENCHMARK(BM_Lookup_GuideQuestLoop_Find);

	void BM_Lookup_Ranking_Find(benchmark::State& State)
	{
		RunLookup(State, 8, [](UTableManager& M, int32 Id) { return M.Ranking_Find(ERankContent::PVP_Weekly, Id); });
	}
	BENCHMARK(BM_Lookup_Ranking_Find);

	void BM_Lookup_ContentControl_Find(benchmark::State& State)
	{
		const FName Glove(TEXT("Glove"));
		// The key is cast straight to the enumeration, so values 1 to 27 are asked for and 0 is
		// not. Only 25 is asked for with a name; the rest pass an empty one. The Glove name is
		// made once, outside the timed call.
		RunLookup(State, 27, [&Glove](UTableManager& M, int32 Id) { return M.ContentControl_Find(EOpenContent(uint8(Id)), Id == 25 ? Glove : FName()); });
	}
	BENCHMARK(BM_Lookup_ContentControl_Find);

	void BM_Lookup_Sound_ByName(benchmark::State& State)
	{
		const FName Names[] = {FName(TEXT("UI_Upgrade")), FName(TEXT("UI_BtnClick")), FName(TEXT("BGM_Story01")), FName(TEXT("BGM_Boss"))};
		// Here the keys are positions and not table ids: 1 to 4 pick entries 0 to 3. The 4 has to
		// match the length of Names, or the index would run past its end.
		RunLookup(State, 4, [&Names](UTableManager& M, int32 Id) { return M.FindSoundRow(Names[Id - 1]); });
	}
	BENCHMARK(BM_Lookup_Sound_ByName);
}

namespace
{
	// For comparison: a JSON reader alone, reading each generated file as one document.
	template <typename ReadType>
	void ParseGeneratedTableSet(benchmark::State& State, ReadType Read)
	{
		std::vector<FString> Texts;
		for (const FGeneratedTable& Table : GeneratedTables())
		{
			Texts.emplace_back(Table.Text);
		}
		for (auto _ : State)
		{
			for (const FString& Text : Texts)
			{
				// Declared inside the loop, so each document is released before the next is read,
				// and freeing its values counts in the time of either reader.
				TSharedPtr<FJsonValue> Document;
				if (!Read(Text.View(), Document, nullptr))
				{
					State.SkipWithError("a generated table does not read");
					return;
				}
				benchmark::DoNotOptimize(Document);
			}
		}
		State.SetBytesProcessed(int64_t(State.iterations() * GeneratedBytes()));
	}

	// The engine's reader (simdjson's walk into the engine's values).
	void BM_ParseOnlyGeneratedTableSet(benchmark::State& State)
	{
		ParseGeneratedTableSet(State, &AwJson::ReadJsonText);
	}
	BENCHMARK(BM_ParseOnlyGeneratedTableSet)->Unit(benchmark::kMillisecond)->MinTime(3.0);

	// The library reader the engine's is held against (nlohmann-json's parser into the same values).
	void BM_ParseOnlyGeneratedTableSet_LibraryReader(benchmark::State& State)
	{
		ParseGeneratedTableSet(State, &AwJson::ReadJsonTextWithLibrary);
	}
	BENCHMARK(BM_ParseOnlyGeneratedTableSet_LibraryReader)->Unit(benchmark::kMillisecond)->MinTime(3.0);
}

