// The crowd battle on the game's own content: the hero fights, monsters die, go back to their pool
// and come out again on the same actors; a level that does not exist is refused with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "Ashenwarden/Dev/Battle/CrowdBattle.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Game/QVLiveRecordServices.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Framework/World.h"
#include "Support/SourceTree.h"

namespace
{
	class CrowdBattleTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			GLog->SetConsoleVerbosity(ELogVerbosity::Error);
			Saved = std::filesystem::temp_directory_path() / ("aw_crowd_battle_test_" + std::to_string(::getpid()));
			FEngineLoopSettings Settings;
			Settings.RootDir = FString(AwTest::GameContentDir().parent_path().string());
			Settings.SavedDir = FString(Saved.string());
			Settings.GameInstanceClass = UGameInstance::StaticClass();
			Settings.DefaultMap = TEXT("stage_Forest");
			FPaths::SetProjectDir(Settings.RootDir);
			GConfig->Reset();
			// The fight's rolls come from the engine's streams and the game's generator: each test
			// starts them afresh, whatever ran before it in the same process.
			FMath::RandInit(1);
			FMath::SRandInit(1);
			FString Error;
			ASSERT_TRUE(Loop.Init(Settings, &Error)) << *Error;
			bBooted = true;
			Tables = NewObject<UTableManager>();
			Tables->Initialize(Collection);
		}
		void TearDown() override
		{
			if (Tables)
			{
				Tables->Deinitialize();
				Tables->MarkAsGarbage();
			}
			if (bBooted)
			{
				Loop.Shutdown();
			}
			FPaths::ResetRoots();
			std::error_code Ignored;
			std::filesystem::remove_all(Saved, Ignored);
		}
		UGameInstance* GameInstance() const { return Loop.GetWorld()->GetGameInstance(); }

		TScopedQVServices<IQVRecordServices> Records{GetLiveRecordServices()};
		std::mt19937 Rolls{1};
		UQVMathUtil::FScopedGenerator RollScope{Rolls};
		FEngineLoop Loop;
		bool bBooted = false;
		UTableManager* Tables = nullptr;
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		std::filesystem::path Saved;
	};
}

TEST_F(CrowdBattleTest, MonstersDieGoBackToTheirPoolAndComeOutAgainOnTheSameActors)
{
	FCrowdBattleSettings Settings;
	Settings.NumMonsters = 8;
	FCrowdBattle Battle;
	FString Error;
	ASSERT_TRUE(Battle.Start(GameInstance(), Settings, &Error)) << *Error;
	EXPECT_EQ(Battle.GetLiveMonsters(), 8);
	int32 MostActors = 0;
	for (int32 Frame = 0; Frame < 60 * 15; ++Frame)
	{
		Battle.Step();
		int32 Actors = 0;
		for (TActorIterator<AQVCharacter> It(Battle.GetWorld()); It; ++It)
		{
			++Actors;
		}
		MostActors = FMath::Max(MostActors, Actors);
		ASSERT_LE(Battle.GetLiveMonsters(), 8) << Frame;
	}
	const FCrowdBattleStats& Stats = Battle.GetStats();
	EXPECT_EQ(Stats.Frames, 900);
	EXPECT_GE(Stats.HitNotifies, 5);
	EXPECT_GE(Stats.Kills, 3);
	EXPECT_GE(Stats.Respawns, 1);
	// Monsters handed out again come from the pool: the bodies still lying there and the crowd
	// itself are all the actors there ever are.
	EXPECT_LE(MostActors, 1 + 2 * 8);
	ASSERT_NE(Battle.GetHero(), nullptr);
	EXPECT_FALSE(Battle.GetHero()->IsDead());
	EXPECT_TRUE(Battle.GetHero()->IsSpawned());
	Battle.Stop();
	EXPECT_FALSE(Battle.IsRunning());
}

TEST_F(CrowdBattleTest, AMissingLevelIsRefusedWithItsName)
{
	FCrowdBattleSettings Settings;
	Settings.Level = TEXT("stage_Nowhere");
	FCrowdBattle Battle;
	FString Error;
	EXPECT_FALSE(Battle.Start(GameInstance(), Settings, &Error));
	EXPECT_TRUE(Error.Contains(TEXT("stage_Nowhere"))) << *Error;
	EXPECT_FALSE(Battle.IsRunning());
	Battle.Step();
	EXPECT_EQ(Battle.GetStats().Frames, 0);
}
