// The growth simulation: off it changes nothing; on, its day clock resets the day every 24
// simulated hours, a lost raid steps the raid ladder back, and its cycle starts over with the time
// dilation applied.
#include <gtest/gtest.h>

#include "Support/ClientManagers.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/QVAutoGrowUp.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/Server/ServerNetSettings.h"

namespace
{
	// Stands in for the world and keeps each dilation in the order it was asked for, so tests can
	// check both the values and how many requests were made.
	class FRecordingWorld final : public IQVAutoGrowUpServices
	{
	public:
		TArray<float> Dilations;
		void SetWorldTimeDilation(float Dilation) override { Dilations.Add(Dilation); }
	};

	class AutoGrowUpTest : public testing::Test
	{
	protected:
		AwTest::FClientManagers Managers{false};
		FRecordingWorld World;
		// Declared after World, so it is destroyed first and the service scope ends while the
		// recorder still exists.
		TScopedQVServices<IQVAutoGrowUpServices> WorldScope{World};
		UQVAutoGrowUp* GrowUp = nullptr;

		void SetUp() override
		{
			GrowUp = NewObject<UQVAutoGrowUp>();
			GrowUp->Initialize(Managers.Collection);
		}
		void TearDown() override
		{
			GrowUp->Deinitialize();
			GrowUp->MarkAsGarbage();
			// The net settings are shared by the whole process; without this a test's developer
			// flag would leak into the next one.
			FServerNetSettings::Set(SavedSettings);
		}
		void AllowDeveloperRequests(bool bAllow)
		{
			// Starts from the saved settings, not the current ones, so repeated calls change
			// nothing but this one flag.
			FServerNetSettings Settings = SavedSettings;
			Settings.bAllowDeveloperRequests = bAllow;
			FServerNetSettings::Set(Settings);
		}
		// Initialised when the fixture is built, before SetUp or a test body can change the
		// settings.
		const FServerNetSettings SavedSettings = FServerNetSettings::Get();
		FContentInfo& Content() { return Managers.PlayerData->GetGameData().ContentInfo_; }
	};
}

TEST_F(AutoGrowUpTest, RaidDefeatStepsTheLadderBack)
{
	// The last two digits are the step within a raid. 10203 goes down to 10202, while 10201 has no
	// lower step and falls to step 5 of the raid before, 10105. 10101 is the bottom and stays.
	// 10310 shows that a raid may have more than five steps, though stepping back from 10301 still
	// lands on 10205.
	const struct
	{
		int32 Stage;
		int32 Expected;
	} Cases[] = {{10203, 10202}, {10201, 10105}, {10101, 10101}, {10310, 10309}, {10301, 10205}};
	for (const auto& Case : Cases)
	{
		Content().LastVictoryRaidStageID = Case.Stage;
		// The result is written back to the same field, so each row sets its stage first and
		// doesn't depend on the row before.
		GrowUp->Raid_Defeat();
		EXPECT_EQ(Content().LastVictoryRaidStageID, Case.Expected) << Case.Stage;
		EXPECT_EQ(GrowUp->GetState(), EAutoGrowUpState::CS_GET_PASS);
	}
}

TEST_F(AutoGrowUpTest, OffItChangesNothing)
{
	ASSERT_FALSE(GrowUp->IsAutoGrowUp());
	// A day reset would turn this 40 into 0, and the 48 hours below would be enough for two
	// resets.
	Managers.PlayerData->GetGameData().PlayerInfo_.TodayPlayMinutes = 40;
	for (int32 Hour = 0; Hour < 48; ++Hour)
	{
		GrowUp->Process(3600.0f);
	}
	GrowUp->MonsterDeath(5);
	GrowUp->Tick(0.016f);
	EXPECT_EQ(GrowUp->GetDeadMonsterCount(), 0);
	// The battle mode's AutoGrowUp command hands its value on; that switches nothing.
	AllowDeveloperRequests(true);
	GrowUp->AutoGrowUp(1);
	EXPECT_FALSE(GrowUp->IsAutoGrowUp());
	EXPECT_EQ(GrowUp->GetState(), EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT);
	EXPECT_EQ(Managers.PlayerData->GetGameData().PlayerInfo_.TodayPlayMinutes, 40) << "no day reset";
	EXPECT_EQ(GrowUp->GetWantedTimeDilation(), 1.0f);
}

#if AW_DEVELOPMENT_TOOLS
// Its batches claim hours of play in seconds, which a server takes only from a developer.
TEST_F(AutoGrowUpTest, ItStartsOnlyWithDeveloperRequestsAndBatchesAsADeveloper)
{
	AllowDeveloperRequests(false);
	GrowUp->SwitchSimulation(true);
	EXPECT_FALSE(GrowUp->IsAutoGrowUp());
	// The refused start must not touch the world either, not even to set a dilation of 1.
	EXPECT_TRUE(World.Dilations.IsEmpty());

	AllowDeveloperRequests(true);
	GrowUp->SwitchSimulation(true);
	EXPECT_TRUE(GrowUp->IsAutoGrowUp());
	GrowUp->Tick(0.016f);
	// A single tick of the running simulation is enough to leave an idle batch, and that batch
	// must carry the developer mark.
	const FBattleSyncData* Batch = Managers.PlayerData->FindIdleSyncBatch();
	ASSERT_NE(Batch, nullptr);
	EXPECT_TRUE(Batch->bDeveloper);
}

TEST_F(AutoGrowUpTest, OnItDilatesTimeCountsKillsAndResetsEachSimulatedDay)
{
	AllowDeveloperRequests(true);
	GrowUp->SwitchSimulation(true);
	ASSERT_TRUE(GrowUp->IsAutoGrowUp());
	EXPECT_EQ(World.Dilations, TArray<float>({5.0f})) << "the cycle starts with the dilation";
	GrowUp->MonsterDeath(3);
	EXPECT_EQ(GrowUp->GetDeadMonsterCount(), 3);

	FPlayerInfo& Player = Managers.PlayerData->GetGameData().PlayerInfo_;
	Player.TodayPlayMinutes = 40;
	// 23 hours stay just short of a day, so the reset has to come from the one further hour after
	// the loop.
	for (int32 Hour = 0; Hour < 23; ++Hour)
	{
		GrowUp->Process(3600.0f);
	}
	EXPECT_EQ(Player.TodayPlayMinutes, 40);
	GrowUp->Process(3600.0f);
	EXPECT_EQ(Player.TodayPlayMinutes, 0) << "24 simulated hours make one day reset";
	EXPECT_EQ(GrowUp->GetTotals().Days, 1);

	// Outside the first step kills are not counted; entering it starts the count again.
	GrowUp->SetState(EAutoGrowUpState::CS_RAID);
	GrowUp->MonsterDeath(4);
	EXPECT_EQ(GrowUp->GetDeadMonsterCount(), 3);
	GrowUp->SetState(EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT);
	EXPECT_EQ(GrowUp->GetDeadMonsterCount(), 0);

	GrowUp->SwitchSimulation(false);
	EXPECT_FALSE(GrowUp->IsAutoGrowUp());
	EXPECT_EQ(World.Dilations.Last(), 1.0f) << "off puts the world back to real time";
}
#endif
