// Assignments over the sample table: daily counters stop at the goal, loop claims pay once per full
// goal and keep the rest, the day's claims, the new day, and hostile kinds and counts.
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Table/AssignmentsTable.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Sample rows used here: Hunt (loop, goal 1000), LevelUp (loop, goal 10), Rune_AddLevel (loop,
	// disabled, goal 5), Daily_Hunt (daily, goal 300), Daily_Summon (daily, goal 10), Daily_Complete
	// (daily, goal 5). Soul_Awake has no row.
	class AssignmentTest : public PlayerDataTest
	{
	protected:
		// The base setup runs first, since the sample tables are added on top of it. A failed
		// assertion here makes the test framework skip the test body, so no test runs without its
		// rows.
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			ASSERT_NE(UseSampleTables(), nullptr);
		}

		FAssignmentInfo& Info() { return PlayerData->GetGameData().Assignments_; }
		// A negative result of Stored counts as 0, so a test can state "nothing paid" as a plain
		// zero.
		int64 Held(EMoneyKind Kind) { return FMath::Max<int64>(Stored(Kind), 0); }
		// Every earning so far was the assignment's.
		void ExpectOnlyAssignmentEarnings()
		{
			// Passes when nothing was earned at all, so the tests pair it with a check of the
			// amounts.
			for (const FAnalyticsMoneyEntry& Entry : Analytics->GetEarnedInMinute())
			{
				EXPECT_EQ(Entry.Reason, FString(TEXT("assignment")));
			}
		}
	};

	TEST_F(AssignmentTest, DailyCounterStopsAtGoalAndIsClaimedOncePerDay)
	{
		EXPECT_EQ(PlayerData->Assignment_AddCount(EAssignmentKind::Daily_Hunt, 150), 150);
		EXPECT_EQ(PlayerData->Assignment_GetState(EAssignmentKind::Daily_Hunt), EAssignmentState::Doing);
		// The return value is the counter after the call, not the amount added: 150 plus 200 would
		// be 350, and the goal caps it at 300.
		EXPECT_EQ(PlayerData->Assignment_AddCount(EAssignmentKind::Daily_Hunt, 200), 300);
		EXPECT_EQ(PlayerData->Assignment_GetState(EAssignmentKind::Daily_Hunt), EAssignmentState::CanTake);
		EXPECT_TRUE(PlayerData->Assignment_Daily_CheckIndicate());

		// Returns how many times the reward was paid, so the second claim below gives 0.
		EXPECT_EQ(PlayerData->Assignment_TakeItem(EAssignmentKind::Daily_Hunt), 1);
		EXPECT_EQ(Held(EMoneyKind::SAPPHIRE), 30);
		EXPECT_EQ(PlayerData->Assignment_GetState(EAssignmentKind::Daily_Hunt), EAssignmentState::DailyFinish);
		// The claim leaves a daily counter at its goal. It is the day's finish mark, not the
		// counter, that blocks a second claim.
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Hunt), 300);
		EXPECT_EQ(PlayerData->Assignment_TakeItem(EAssignmentKind::Daily_Hunt), 0);
		EXPECT_EQ(Held(EMoneyKind::SAPPHIRE), 30);
		ExpectOnlyAssignmentEarnings();
		EXPECT_FALSE(PlayerData->Assignment_Daily_CheckIndicate());

		PlayerData->Assignment_NewDay();
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Hunt), 0);
		EXPECT_EQ(PlayerData->Assignment_GetState(EAssignmentKind::Daily_Hunt), EAssignmentState::Doing);
	}

	TEST_F(AssignmentTest, LoopClaimPaysPerFullGoalAndKeepsTheRest)
	{
		struct FCase
		{
			int32 Count;
			int32 Times;
			int32 Left;
		};
		// With a goal of 10, a count of 27 pays twice and keeps 7. The largest int32, 2147483647,
		// pays 214748364 times and also keeps 7; at 100 sapphires each that is 21474836400, which
		// needs 64 bits.
		const FCase Cases[] = {
			{9, 0, 9},
			{10, 1, 0},
			{27, 2, 7},
			{MAX_int32, MAX_int32 / 10, MAX_int32 % 10},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Count);
			// The cases share one player, so the money of the case before has to go first. The
			// counter needs no reset, because SetCount replaces what was left.
			Money().MoneyKindCount_.Reset();
			PlayerData->Assignment_SetCount(EAssignmentKind::LevelUp, Case.Count, false);
			EXPECT_EQ(PlayerData->Assignment_TakeItem(EAssignmentKind::LevelUp), Case.Times);
			// 100 sapphires a time, and no second reward.
			EXPECT_EQ(Held(EMoneyKind::SAPPHIRE), int64(Case.Times) * 100);
			EXPECT_LE(Money().MoneyKindCount_.Num(), 1);
			EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::LevelUp), Case.Left);
			EXPECT_EQ(PlayerData->Assignment_GetState(EAssignmentKind::LevelUp), EAssignmentState::Doing);
			// A loop claim must not leave a finish mark, or the next full goal could not be
			// claimed on the same day.
			EXPECT_FALSE(Info().DailyFinish.Contains(EAssignmentKind::LevelUp));
		}
	}

	TEST_F(AssignmentTest, SecondRewardIsPaidTheSameTimes)
	{
		// Hunt: 500 abrasive and 20 sapphires per 1000 kills.
		PlayerData->Assignment_SetCount(EAssignmentKind::Hunt, 2500, false);
		// 2500 kills hold two full goals of 1000: twice 500 abrasive, twice 20 sapphires, and 500
		// kills kept for the next claim.
		EXPECT_EQ(PlayerData->Assignment_TakeItem(EAssignmentKind::Hunt), 2);
		EXPECT_EQ(Held(EMoneyKind::ABRASIVE), 1000);
		EXPECT_EQ(Held(EMoneyKind::SAPPHIRE), 40);
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Hunt), 500);
		ExpectOnlyAssignmentEarnings();
	}

	TEST_F(AssignmentTest, LoopCountersSaturateInsteadOfWrapping)
	{
		PlayerData->Assignment_SetCount(EAssignmentKind::Hunt, MAX_int32 - 5, false);
		// Added in 32 bits, this sum would wrap to a negative count; it has to stop at the
		// maximum.
		EXPECT_EQ(PlayerData->Assignment_AddCount(EAssignmentKind::Hunt, 10000), MAX_int32);
		// A negative amount is refused with 0, although the counter stood at its maximum.
		// MIN_int32 is tried as well because its negation does not fit in an int32.
		EXPECT_EQ(PlayerData->Assignment_AddCount(EAssignmentKind::Hunt, MIN_int32), 0);
		EXPECT_EQ(PlayerData->Assignment_AddCount(EAssignmentKind::Hunt, -1), 0);
	}

	TEST_F(AssignmentTest, DisabledLoopRowIsNeverClaimable)
	{
		// Fifty is ten full goals of 5, so what stops the claim is the disabled row and not a low
		// count. The counter itself is kept.
		PlayerData->Assignment_SetCount(EAssignmentKind::Rune_AddLevel, 50, false);
		EXPECT_EQ(PlayerData->Assignment_GetState(EAssignmentKind::Rune_AddLevel), EAssignmentState::Doing);
		EXPECT_EQ(PlayerData->Assignment_TakeItem(EAssignmentKind::Rune_AddLevel), 0);
		EXPECT_EQ(Held(EMoneyKind::SAPPHIRE), 0);
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Rune_AddLevel), 50);
		EXPECT_FALSE(PlayerData->Assignment_Loop_CheckIndicate());
		PlayerData->Assignment_SetCount(EAssignmentKind::LevelUp, 10, false);
		// Shows that the indicator does work for an enabled row, so the false result above came
		// from the disabled one.
		EXPECT_TRUE(PlayerData->Assignment_Loop_CheckIndicate());
	}

	TEST_F(AssignmentTest, DailyCompleteCountsTodaysClaims)
	{
		// A stored counter of its own is not what it counts.
		Info().Counts.Add(EAssignmentKind::Daily_Complete, 99);
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Complete), 0);
		PlayerData->Assignment_AddCount(EAssignmentKind::Daily_Hunt, 300);
		PlayerData->Assignment_AddCount(EAssignmentKind::Daily_Summon, 10);
		// Both daily counters are at their goals, so two claims are made. They count as 2 of the 5
		// that Daily_Complete needs, which leaves it unfinished.
		PlayerData->Assignment_TakeItemAll();
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Complete), 2);
		EXPECT_EQ(PlayerData->Assignment_GetState(EAssignmentKind::Daily_Complete), EAssignmentState::Doing);
	}

	TEST_F(AssignmentTest, SetCountMarksTheDayOnlyForDailyRows)
	{
		PlayerData->Assignment_SetCount(EAssignmentKind::Daily_Summon, 4, true);
		PlayerData->Assignment_SetCount(EAssignmentKind::Hunt, 4, true);
		// The mark decides over the counter: 4 is below the goal of 10, yet the day counts as
		// finished.
		EXPECT_EQ(PlayerData->Assignment_GetState(EAssignmentKind::Daily_Summon), EAssignmentState::DailyFinish);
		// For a loop row the mark is ignored while the count of 4 is still stored.
		EXPECT_FALSE(Info().DailyFinish.Contains(EAssignmentKind::Hunt));
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Hunt), 4);
		PlayerData->Assignment_SetCount(EAssignmentKind::Daily_Hunt, 7, false);
		EXPECT_FALSE(Info().DailyFinish.Contains(EAssignmentKind::Daily_Hunt));
	}

	TEST_F(AssignmentTest, NewDayZeroesOnlyTheDailyKinds)
	{
		PlayerData->Assignment_SetCount(EAssignmentKind::Hunt, 40, false);
		PlayerData->Assignment_SetCount(EAssignmentKind::Daily_Summon, 3, true);
		PlayerData->Assignment_NewDay();
		EXPECT_TRUE(Info().DailyFinish.IsEmpty());
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Hunt), 40);
		// Walks the enum by value, so it relies on the daily kinds lying in one unbroken run from
		// Daily_Hunt to Daily_Complete.
		for (uint8 Kind = uint8(EAssignmentKind::Daily_Hunt); Kind <= uint8(EAssignmentKind::Daily_Complete); ++Kind)
		{
			// Every daily kind has its counter, also those the table has no row for.
			const int32* Count = Info().Counts.Find(EAssignmentKind(Kind));
			ASSERT_NE(Count, nullptr) << int32(Kind);
			EXPECT_EQ(*Count, 0);
		}
		// The new day must not create counters for kinds outside the daily run.
		EXPECT_FALSE(Info().Counts.Contains(EAssignmentKind::EnhanceLevel_FatalAttackPower_P));
	}

	TEST_F(AssignmentTest, ResetDayRenewsTheAssignments)
	{
		// Both parts of a finished day are set, the full counter and the mark, so the reset has to
		// clear each of them.
		PlayerData->Assignment_SetCount(EAssignmentKind::Daily_Hunt, 300, true);
		PlayerData->ResetDay(false);
		EXPECT_EQ(PlayerData->Assignment_GetState(EAssignmentKind::Daily_Hunt), EAssignmentState::Doing);
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Hunt), 0);
	}

	// The play seconds gathered toward the next minute belong to the day that ends (the server
	// counted them with their batch): the new day's play-time count starts without them.
	TEST_F(AssignmentTest, ResetDayLeavesThePendingPlaySecondsToTheDayThatEnds)
	{
		PlayerData->PlayTimeDt_ = 42.5f;
		PlayerData->ResetDay(false);
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Daily_PlayTime), 0);
		// The 42 whole seconds leave with the old day; the half second stays pending, so no
		// fraction is lost.
		EXPECT_FLOAT_EQ(PlayerData->PlayTimeDt_, 0.5f);
	}

	TEST_F(AssignmentTest, BoughtStatLevelsCountOnTheirStat)
	{
		PlayerData->Assignment_EnhanceLevel_AddCount(EEnhanceLevel::HP, 3);
		PlayerData->Assignment_EnhanceLevel_AddCount(EEnhanceLevel::Armor, 3);
		PlayerData->Assignment_EnhanceLevel_AddCount(EEnhanceLevel(250), 3);
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::EnhanceLevel_HP), 3);
		// A single entry proves that neither Armor nor the value 250 outside the named stats was
		// counted, on its own or under another kind.
		EXPECT_EQ(Info().Counts.Num(), 1);
	}

	// What a client's claim request may carry: any kind byte, any count. Nothing is stored for a kind
	// without a row, nothing is paid that the counter does not cover, and no counter goes negative.
	TEST_F(AssignmentTest, HostileKindsAndCountsAreRefused)
	{
		PlayerData->bServer_ = true;
		// Soul_Awake is a named kind that merely has no row in the sample table; the plain numbers
		// are cast to the enum unchecked, as a byte from a request would be.
		const uint8 Kinds[] = {0, uint8(EAssignmentKind::Soul_Awake), 53, 54, 100, 200, 255};
		for (const uint8 Byte : Kinds)
		{
			const EAssignmentKind Kind = EAssignmentKind(Byte);
			SCOPED_TRACE(int32(Byte));
			EXPECT_EQ(PlayerData->Assignment_AddCount(Kind, 1000), 0);
			PlayerData->Assignment_SetCount(Kind, 1000, true);
			EXPECT_EQ(PlayerData->Assignment_GetState(Kind), EAssignmentState::Doing);
			EXPECT_EQ(PlayerData->Assignment_TakeItem(Kind), 0);
		}
		// The maps must be empty, not filled with zeros, so that a stream of made-up kinds cannot
		// grow the stored data.
		EXPECT_TRUE(Info().Counts.IsEmpty());
		EXPECT_TRUE(Info().DailyFinish.IsEmpty());
		EXPECT_TRUE(Money().MoneyKindCount_.IsEmpty());

		// Negative values are stored as nothing to claim: the counter reads 0, and a failed daily
		// claim must not use up the day by setting its mark.
		const int32 Values[] = {MIN_int32, -1, 0};
		for (const int32 Value : Values)
		{
			SCOPED_TRACE(Value);
			PlayerData->Assignment_SetCount(EAssignmentKind::Hunt, Value, false);
			EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Hunt), 0);
			EXPECT_EQ(PlayerData->Assignment_TakeItem(EAssignmentKind::Hunt), 0);
			PlayerData->Assignment_SetCount(EAssignmentKind::Daily_Hunt, Value, false);
			EXPECT_EQ(PlayerData->Assignment_TakeItem(EAssignmentKind::Daily_Hunt), 0);
			EXPECT_FALSE(Info().DailyFinish.Contains(EAssignmentKind::Daily_Hunt));
		}
		EXPECT_TRUE(Money().MoneyKindCount_.IsEmpty());
	}

	TEST_F(AssignmentTest, WithoutTablesNothingIsCountedOrClaimable)
	{
		// Takes away the tables that SetUp installed, so goals and rewards can no longer be looked
		// up.
		UTableManager::_Instance = nullptr;
		EXPECT_EQ(PlayerData->Assignment_AddCount(EAssignmentKind::Hunt, 5), 0);
		// Written straight into the map because AddCount refuses without a row. 5000 would be five
		// full goals, yet it can be read but not claimed while the goal is unknown.
		Info().Counts.Add(EAssignmentKind::Hunt, 5000);
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Hunt), 5000);
		EXPECT_EQ(PlayerData->Assignment_GetState(EAssignmentKind::Hunt), EAssignmentState::Doing);
		EXPECT_EQ(PlayerData->Assignment_TakeItem(EAssignmentKind::Hunt), 0);
		EXPECT_FALSE(PlayerData->Assignment_Loop_CheckIndicate());
	}
}
