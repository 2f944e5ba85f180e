// Mission passes over the sample table: the progress of the free tracks, the red dots, the server's
// claims with and without the pass money, take-all, the achievement reset, the new day, and
// hostile kinds, step ids and states.
#include "PlayerDataTestFixture.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Sample steps used here: daily 1001 (goal 2) and 1002 (goal 4); battle 2001 (goal 500, step 1);
	// level 3001 (goal 10, step 1) and 3006 (goal 60, step 2); weapon points 5001, 5002, 5003 (goals
	// 100, 300, 600, steps 1 to 3); accessory points 6001; soul points 7001.
	class MissionPassTest : public PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			ASSERT_NE(UseSampleTables(), nullptr);
		}

		FMissionPassesInfo& Info() { return PlayerData->GetGameData().MissionPasses_; }
		void Hold(EMoneyKind Kind, int64 Amount) { Money().MoneyKindCount_.Add(Kind, FBigInteger(Amount)); }
		EMissionState State(EMissionKind Kind, int32 Id) { return PlayerData->MissionPasses_GetState(Kind, Id); }

		// Every step of the three point passes with the state on their free track.
		void SetPointFreeSteps(EMissionState To)
		{
			for (const int32 Id : {5001, 5002, 5003})
			{
				Info().PointWeapon_Free_MissionStates.Add(Id, To);
			}
			for (const int32 Id : {6001, 6002, 6003})
			{
				Info().PointAccessory_Free_MissionStates.Add(Id, To);
			}
			for (const int32 Id : {7001, 7002, 7003})
			{
				Info().PointSoul_Free_MissionStates.Add(Id, To);
			}
		}
	};

	TEST_F(MissionPassTest, DailyStepCompletesOnceTheAttendanceReachesItsGoal)
	{
		PlayerData->GetGameData().ContentInfo_.AttendanceDate = 1;
		EXPECT_FALSE(PlayerData->MissionPasses_Daily_CheckIndicate());
		EXPECT_EQ(State(EMissionKind::Daily, 1001), EMissionState::ING);
		PlayerData->GetGameData().ContentInfo_.AttendanceDate = 2;
		EXPECT_TRUE(PlayerData->MissionPasses_Daily_CheckIndicate());
		EXPECT_EQ(State(EMissionKind::Daily, 1001), EMissionState::Complete);
		EXPECT_EQ(State(EMissionKind::Daily, 1002), EMissionState::ING);
		// Only the free track advances.
		EXPECT_TRUE(Info().Daily_Paid_MissionStates.IsEmpty());
	}

	TEST_F(MissionPassTest, ProgressAdvancesOnlyStepsStillInProgress)
	{
		PlayerData->GetGameData().PlayerInfo_.Money.Level = 60;
		PlayerData->GetGameData().ContentInfo_.TodayMonsterKill = 500;
		Hold(EMoneyKind::ACHIEVEMENT_POINT, 500);
		Info().Level_Free_MissionStates.Add(3001, EMissionState::Finish);
		// The level check does not advance anything by itself.
		EXPECT_FALSE(PlayerData->MissionPasses_Level_CheckIndicate());
		PlayerData->MissionPasses_Process();
		EXPECT_EQ(State(EMissionKind::Level, 3001), EMissionState::Finish);
		EXPECT_EQ(State(EMissionKind::Level, 3006), EMissionState::Complete);
		EXPECT_EQ(State(EMissionKind::Level, 3007), EMissionState::ING);
		EXPECT_EQ(State(EMissionKind::Battle, 2001), EMissionState::Complete);
		EXPECT_EQ(State(EMissionKind::PointWeapon, 5001), EMissionState::Complete);
		EXPECT_EQ(State(EMissionKind::PointWeapon, 5002), EMissionState::Complete);
		EXPECT_EQ(State(EMissionKind::PointWeapon, 5003), EMissionState::ING);
		// The accessory and soul point passes are not advanced here.
		EXPECT_TRUE(Info().PointAccessory_Free_MissionStates.IsEmpty());
		EXPECT_TRUE(Info().PointSoul_Free_MissionStates.IsEmpty());
	}

	TEST_F(MissionPassTest, TheProgressStepAdvancesOnlyTheFreeTrack)
	{
		PlayerData->GetGameData().PlayerInfo_.Money.Level = 60;
		PlayerData->GetGameData().ContentInfo_.TodayMonsterKill = 500;
		struct FCase
		{
			const char* Why;
			EMoneyKind Pass;
			int64 Held;
			EMissionKind Paid;
			int32 Id;
			EMissionState Expected;
		};
		const FCase Cases[] = {
			{"battle pass not held", EMoneyKind::BATTLE_PASS, 0, EMissionKind::Battle_NeedPass, 2001, EMissionState::ING},
			{"battle pass held", EMoneyKind::BATTLE_PASS, 1, EMissionKind::Battle_NeedPass, 2001, EMissionState::ING},
			{"level pass below the step", EMoneyKind::LEVEL_PASS, 1, EMissionKind::Level_NeedPass, 3006, EMissionState::ING},
			{"level pass at the step", EMoneyKind::LEVEL_PASS, 2, EMissionKind::Level_NeedPass, 3006, EMissionState::ING},
			{"level pass held, goal not reached", EMoneyKind::LEVEL_PASS, 9, EMissionKind::Level_NeedPass, 3007, EMissionState::ING},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Why);
			Info() = FMissionPassesInfo();
			Money().MoneyKindCount_.Remove(EMoneyKind::BATTLE_PASS);
			Money().MoneyKindCount_.Remove(EMoneyKind::LEVEL_PASS);
			Hold(Case.Pass, Case.Held);
			PlayerData->MissionPasses_Process();
			EXPECT_EQ(State(Case.Paid, Case.Id), Case.Expected);
		}
		// The free twin of the reached battle step completes.
		EXPECT_EQ(State(EMissionKind::Battle, 2001), EMissionState::Complete);
		// A paid step claimed already is left as it is.
		Info().Battle_Paid_MissionStates.Add(2001, EMissionState::Finish);
		PlayerData->MissionPasses_Process();
		EXPECT_EQ(State(EMissionKind::Battle_NeedPass, 2001), EMissionState::Finish);
	}

	TEST_F(MissionPassTest, TheRedDotPassCompletesTheReachedStepsOnceAndShowsWhatTheChecksAnswer)
	{
		PlayerData->GetGameData().PlayerInfo_.Money.Level = 60;
		PlayerData->GetGameData().ContentInfo_.TodayMonsterKill = 500;
		PlayerData->GetGameData().ContentInfo_.AttendanceDate = 2;
		Hold(EMoneyKind::ACHIEVEMENT_POINT, 500);
		const auto Dump = [this]
		{
			FString Text;
			for (const TMap<int32, EMissionState>* States : {&Info().Daily_Free_MissionStates, &Info().Battle_Free_MissionStates,
					 &Info().Level_Free_MissionStates, &Info().Occupation_Free_MissionStates, &Info().PointWeapon_Free_MissionStates})
			{
				for (const auto& Entry : *States)
				{
					Text += FString::Printf(TEXT("%d:%d "), Entry.Key, int32(Entry.Value));
				}
				Text += TEXT("| ");
			}
			return Text;
		};
		PlayerData->Indicate_CheckAll();
		const FString AfterPass = Dump();
		EXPECT_EQ(State(EMissionKind::Daily, 1001), EMissionState::Complete);
		EXPECT_EQ(State(EMissionKind::Level, 3006), EMissionState::Complete);
		// Running the completion again, as each check does, completes nothing more.
		PlayerData->MissionPasses_Process();
		EXPECT_EQ(Dump(), AfterPass);
		using K = EIndicateMenuKind;
		UQVPlayerDataManager& P = *PlayerData;
		const std::pair<K, bool> Shown[] = {
			{K::MissionPass_Daily, P.MissionPasses_Daily_CheckIndicate()},
			{K::MissionPass_Battle, P.MissionPasses_Battle_CheckIndicate()},
			{K::MissionPass_Level, P.MissionPasses_Level_CheckIndicate()},
			{K::MissionPass_Occupation, P.MissionPasses_Occupation_CheckIndicate()},
			{K::AssignmentPoint_Weapon, P.MissionPasses_AchievementsPointWeapon_CheckIndicate()},
			{K::AssignmentPoint_Accessory, P.MissionPasses_AchievementsPointAccessory_CheckIndicate()},
			{K::AssignmentPoint_Soul, P.MissionPasses_AchievementsPointSoul_CheckIndicate()},
		};
		for (const auto& [Kind, bAnswer] : Shown)
		{
			EXPECT_EQ(P.Indicate_On(Kind), bAnswer) << uint32(Kind);
		}
		EXPECT_TRUE(PlayerData->Indicate_On(K::MissionPass_Daily));
		EXPECT_TRUE(PlayerData->Indicate_On(K::AssignmentPoint_Weapon));
		EXPECT_EQ(Dump(), AfterPass);
	}

	TEST_F(MissionPassTest, PaidStepLightsTheDotOnlyWithEnoughPassMoney)
	{
		Info().Level_Paid_MissionStates.Add(3006, EMissionState::Complete);
		const int64 Held[] = {NoEntry, 0, 1, 2, 3};
		for (const int64 Amount : Held)
		{
			SCOPED_TRACE(Amount);
			Money().MoneyKindCount_.Reset();
			if (Amount != NoEntry)
			{
				Hold(EMoneyKind::LEVEL_PASS, Amount);
			}
			EXPECT_EQ(PlayerData->MissionPasses_Level_CheckIndicate(), Amount >= 2);
		}
	}

	TEST_F(MissionPassTest, NewDayEmptiesOnlyTheBattleAndDailyPasses)
	{
		Info().Battle_Free_MissionStates.Add(2001, EMissionState::Finish);
		Info().Battle_Paid_MissionStates.Add(2001, EMissionState::Complete);
		Info().Daily_Free_MissionStates.Add(1001, EMissionState::Finish);
		Info().Daily_Paid_MissionStates.Add(1001, EMissionState::Finish);
		Info().Level_Free_MissionStates.Add(3001, EMissionState::Finish);
		PlayerData->ResetDay(false);
		EXPECT_EQ(State(EMissionKind::Battle, 2001), EMissionState::ING);
		EXPECT_EQ(State(EMissionKind::Battle_NeedPass, 2001), EMissionState::ING);
		EXPECT_EQ(State(EMissionKind::Daily, 1001), EMissionState::ING);
		EXPECT_EQ(State(EMissionKind::Daily_NeedPass, 1001), EMissionState::ING);
		EXPECT_EQ(State(EMissionKind::Level, 3001), EMissionState::Finish);
	}

	TEST_F(MissionPassTest, ServerPaidClaimNeedsThePassMoney)
	{
		PlayerData->bServer_ = true;
		struct FCase
		{
			EMissionKind Kind;
			int32 Id;
			EMoneyKind Pass;
			int64 Held;
			// The reward paid (nothing when the claim is refused) and its reason.
			EMoneyKind Reward;
			int64 Paid;
			const TCHAR* Reason;
		};
		const FCase Cases[] = {
			// The level pass needs as much pass money as the step's number (3006 is step 2).
			{EMissionKind::Level_NeedPass, 3006, EMoneyKind::LEVEL_PASS, 1, EMoneyKind::SAPPHIRE, 0, nullptr},
			{EMissionKind::Level_NeedPass, 3006, EMoneyKind::LEVEL_PASS, 2, EMoneyKind::SAPPHIRE, 300, TEXT("mission_paid_level_pass")},
			// The other paid tracks need one.
			{EMissionKind::Battle_NeedPass, 2003, EMoneyKind::BATTLE_PASS, 0, EMoneyKind::SAPPHIRE, 0, nullptr},
			{EMissionKind::Battle_NeedPass, 2003, EMoneyKind::BATTLE_PASS, 1, EMoneyKind::SAPPHIRE, 300, TEXT("mission_paid_pass")},
			// A free track needs nothing.
			{EMissionKind::Battle, 2003, EMoneyKind::BATTLE_PASS, 0, EMoneyKind::ABRASIVE, 600, TEXT("mission_free_pass")},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << *EnumToString(Case.Kind) << " holding " << Case.Held);
			Info() = FMissionPassesInfo();
			Money().MoneyKindCount_.Reset();
			Analytics->RecordEventInMinute();
			Hold(Case.Pass, Case.Held);
			PlayerData->MissionPasses_SetState(Case.Kind, Case.Id, EMissionState::Complete);
			PlayerData->MissionPasses_SetState(Case.Kind, Case.Id, EMissionState::Finish);
			EXPECT_EQ(State(Case.Kind, Case.Id), Case.Paid > 0 ? EMissionState::Finish : EMissionState::Complete);
			EXPECT_EQ(FMath::Max<int64>(Stored(Case.Reward), 0), Case.Paid);
			// A repeated claim of a paid step pays nothing more.
			PlayerData->MissionPasses_SetState(Case.Kind, Case.Id, EMissionState::Finish);
			EXPECT_EQ(FMath::Max<int64>(Stored(Case.Reward), 0), Case.Paid);
			const TArray<FAnalyticsMoneyEntry>& Earned = Analytics->GetEarnedInMinute();
			ASSERT_EQ(Earned.Num(), Case.Paid > 0 ? 1 : 0);
			if (Case.Reason)
			{
				EXPECT_EQ(Earned[0].Reason, FString(Case.Reason));
			}
		}
	}

	TEST_F(MissionPassTest, ClientClaimIsStoredWithoutTheServersChecks)
	{
		// The client stores the claim at once; the reward comes with the idle sync's answer.
		PlayerData->MissionPasses_SetState(EMissionKind::Level_NeedPass, 3006, EMissionState::Finish);
		PlayerData->MissionPasses_SetState(EMissionKind::Level, 3006, EMissionState::Finish);
		EXPECT_EQ(State(EMissionKind::Level_NeedPass, 3006), EMissionState::Finish);
		EXPECT_EQ(State(EMissionKind::Level, 3006), EMissionState::Finish);
		EXPECT_TRUE(Money().MoneyKindCount_.IsEmpty());
	}

	TEST_F(MissionPassTest, TakeAllNeedsEveryReachableStepClaimed)
	{
		EXPECT_FALSE(PlayerData->MissionPasses_Achievements_IsTakeAll());
		// A step with no entry at all is not claimed, whatever the stored ones say.
		SetPointFreeSteps(EMissionState::Finish);
		Info().PointSoul_Free_MissionStates.Remove(7003);
		EXPECT_FALSE(PlayerData->MissionPasses_Achievements_IsTakeAll());
		SetPointFreeSteps(EMissionState::Finish);
		EXPECT_TRUE(PlayerData->MissionPasses_Achievements_IsTakeAll());

		// A paid step counts once the pass money reaches its step.
		Info().PointAccessory_Paid_MissionStates.Add(6002, EMissionState::Complete);
		Hold(EMoneyKind::ACHIEVEMENT_POINT_ACCESSORY_PASS, 1);
		EXPECT_TRUE(PlayerData->MissionPasses_Achievements_IsTakeAll());
		Hold(EMoneyKind::ACHIEVEMENT_POINT_ACCESSORY_PASS, 2);
		EXPECT_FALSE(PlayerData->MissionPasses_Achievements_IsTakeAll());
		Info().PointAccessory_Free_MissionStates.Add(6001, EMissionState::Complete);
		Info().PointAccessory_Paid_MissionStates.Add(6002, EMissionState::Finish);
		EXPECT_FALSE(PlayerData->MissionPasses_Achievements_IsTakeAll());
	}

	TEST_F(MissionPassTest, AchievementResetRestartsThePointPasses)
	{
		Hold(EMoneyKind::ACHIEVEMENT_POINT, 700);
		Hold(EMoneyKind::ACHIEVEMENT_POINT_WEAPON_PASS, 2);
		Hold(EMoneyKind::ACHIEVEMENT_POINT_ACCESSORY_PASS, 1);
		SetPointFreeSteps(EMissionState::Finish);
		Info().PointWeapon_Paid_MissionStates.Add(5001, EMissionState::Finish);
		Info().Level_Free_MissionStates.Add(3001, EMissionState::Finish);
		PlayerData->MissionPasses_Achievements_Reset();
		EXPECT_EQ(Stored(EMoneyKind::ACHIEVEMENT_POINT), 0);
		EXPECT_EQ(Stored(EMoneyKind::ACHIEVEMENT_POINT_WEAPON_PASS), 1);
		EXPECT_EQ(Stored(EMoneyKind::ACHIEVEMENT_POINT_ACCESSORY_PASS), 0);
		// Nothing to take leaves the soul pass at nothing.
		EXPECT_EQ(Stored(EMoneyKind::ACHIEVEMENT_POINT_SOUL_PASS), 0);
		EXPECT_TRUE(Info().PointWeapon_Free_MissionStates.IsEmpty());
		EXPECT_TRUE(Info().PointWeapon_Paid_MissionStates.IsEmpty());
		EXPECT_TRUE(Info().PointAccessory_Free_MissionStates.IsEmpty());
		EXPECT_TRUE(Info().PointSoul_Free_MissionStates.IsEmpty());
		EXPECT_EQ(State(EMissionKind::Level, 3001), EMissionState::Finish);
		EXPECT_EQ(Events[0], EMoneyKind::ACHIEVEMENT_POINT);
	}

	// What a client's claim may carry, on the server instance: any kind byte, any step id, any
	// state byte. Nothing is stored or paid outside the step's own two tracks.
	TEST_F(MissionPassTest, HostileClaimsStoreNothing)
	{
		PlayerData->bServer_ = true;
		Hold(EMoneyKind::LEVEL_PASS, 100);
		struct FCase
		{
			uint8 Kind;
			int32 Id;
			uint8 State;
		};
		const FCase Cases[] = {
			{0, 3001, 3},
			{25, 3001, 3},
			{200, 3001, 3},
			{255, 3001, 3},
			// Another pass's track for the step.
			{uint8(EMissionKind::Battle), 3001, 3},
			{uint8(EMissionKind::PointSoul_NeedPass), 3001, 3},
			// Unknown steps.
			{uint8(EMissionKind::Level), 0, 3},
			{uint8(EMissionKind::Level), -1, 3},
			{uint8(EMissionKind::Level), MIN_int32, 3},
			{uint8(EMissionKind::Level), MAX_int32, 3},
			// States that do not exist.
			{uint8(EMissionKind::Level), 3001, 4},
			{uint8(EMissionKind::Level_NeedPass), 3001, 255},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << int32(Case.Kind) << " " << Case.Id << " " << int32(Case.State));
			PlayerData->MissionPasses_SetState(EMissionKind(Case.Kind), Case.Id, EMissionState(Case.State));
			EXPECT_EQ(State(EMissionKind(Case.Kind), Case.Id), EMissionState::ING);
		}
		EXPECT_EQ(Info(), FMissionPassesInfo());
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), NoEntry);
		EXPECT_EQ(Stored(EMoneyKind::GOLD), NoEntry);
	}
}
