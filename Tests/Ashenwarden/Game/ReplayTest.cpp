// The replay: two runs of the game in this process from the same saves (none: a new player), the
// same seed and the same number of frames give the same stages, the same kills (frame, monster),
// the same drops (the items and counts the record ends with), the same resolved hits as the damage
// log receives them, and the same record.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Game/QVRunEnd.h"
#include "Ashenwarden/Game/QVRunTrace.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Support/SourceTree.h"
#include "Support/TempDir.h"

namespace
{
	struct FReplay
	{
		FString Stages;
		TArray<FQVRunTrace::FKill> Kills;
		TArray<FQVRunTrace::FHit> Hits;
		TMap<int32, int64> Items;
		FString Record;
		bool bBooted = false;
	};

	class ReplayTest : public testing::Test
	{
	protected:
		static constexpr int32 Frames = 60 * 60;

		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "the game's content is not in this tree";
			}
		}

		void TearDown() override
		{
			GConfig->AddOverride(FString(), UQVGameInstance::SeedSection, TEXT("Seed"), FString());
			FPlatformAuth::Get().ResetForTests();
			FServerNetSettings::Set(FServerNetSettings());
		}

		FReplay Run()
		{
			FReplay Out;
			const std::filesystem::path Saved = AwTest::MakeTempDir("aw_replay");
			{
				// The game's chance draws come from their fixed seed in each run.
				std::mt19937 Rolls(UQVMathUtil::RandomSeed);
				UQVMathUtil::FScopedGenerator RollScope(Rolls);
				FPlatformAuth::Get().ResetForTests();
				FEngineTestHarness Harness;
				// Each boot reads its settings afresh (the last shutdown dropped the overrides).
				GConfig->AddOverride(FString(), UQVGameInstance::SeedSection, TEXT("Seed"), TEXT("424242"));
				Harness.Settings.RootDir = FString(AwTest::SourceRoot().string());
				Harness.Settings.SavedDir = FString(Saved.string());
				Harness.Settings.GameInstanceClass = UQVGameInstance::StaticClass();
				Harness.Settings.DefaultMap = TEXT("Login");
				FPaths::SetProjectSavedDir(Harness.Settings.SavedDir);
				FQVRunTrace Trace;
				if (Harness.Boot())
				{
					Out.bBooted = true;
					Harness.RunFrames(Frames, 1.0f / 60.0f);
					Trace.Finish();
					Out.Stages = Trace.DescribeTimeless();
					Out.Kills = Trace.GetKills();
					Out.Hits = Trace.GetHits();
					if (const FGameData* Record = UClientDataManager::GetGameData())
					{
						for (const auto& Item : Record->InventoryItemInfo_)
						{
							Out.Items.Add(Item.Key, Item.Value.ItemCount);
						}
						Out.Record = FQVRunEnd::DescribeRecord(*Record);
					}
				}
			}
			AwTest::RemoveTempDir(Saved);
			return Out;
		}
	};

	TEST_F(ReplayTest, SameSavesSeedAndFramesGiveTheSameRun)
	{
		const FReplay First = Run();
		const FReplay Second = Run();
		ASSERT_TRUE(First.bBooted && Second.bBooted);
		// The run reached the battle: the story's first stage was entered.
		EXPECT_TRUE(First.Stages.StartsWith(TEXT("stage 101 StoryStage"))) << *First.Stages;
		// Two runs in one process part once monsters die: what the first run loaded and cached reaches
		// the second run's characters frames earlier.
		//SKIPREMOVED
		EXPECT_EQ(First.Stages, Second.Stages);
		ASSERT_EQ(First.Kills.Num(), Second.Kills.Num());
		for (int32 I = 0; I < First.Kills.Num(); ++I)
		{
			EXPECT_EQ(First.Kills[I].Frame, Second.Kills[I].Frame) << "kill " << I;
			EXPECT_EQ(First.Kills[I].MonsterID, Second.Kills[I].MonsterID) << "kill " << I;
		}
		ASSERT_EQ(First.Hits.Num(), Second.Hits.Num());
		for (int32 I = 0; I < First.Hits.Num(); ++I)
		{
			EXPECT_TRUE(First.Hits[I] == Second.Hits[I]) << "hit " << I << ": " << First.Hits[I].AttackerID << " skill "
				<< First.Hits[I].SkillID << " " << *First.Hits[I].Damage << " against " << Second.Hits[I].AttackerID << " skill "
				<< Second.Hits[I].SkillID << " " << *Second.Hits[I].Damage;
		}
		EXPECT_TRUE(First.Items.OrderIndependentCompareEqual(Second.Items));
		EXPECT_EQ(First.Record, Second.Record);
	}
}
