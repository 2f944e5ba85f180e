// The daily reset: what it empties, the ad-summon top-up and the ticket refill, and the other
// resets of the store's buy counts.
#include "PlayerDataTestFixture.h"

namespace
{
	using namespace AwPlayerDataTest;

	// One row of the refill table: what is held of a kind before the reset and what must be held
	// after it.
	struct FRefillCase
	{
		EMoneyKind Kind;
		// Passed straight to ResetDay. The weapon, accessory, glove and belt summon rows set it
		// false and still expect a top-up, so only tickets depend on it.
		bool bRefillTickets;
		// NoEntry leaves the kind out of the map altogether, which must refill as if 0 were held.
		int64 Held;
		int64 HeldAfter;
	};

	// Ad summons are raised to 10, not increased by 10: 3 and -4 both end at 10, and 12 stays.
	// Tickets gain a fixed step up to a cap: raid tickets go 20 + 3 = 23, but 28 stops at 30, and
	// PVP tickets go 10 + 5 = 15, but 48 stops at 50. A count already over the cap, such as 35 or
	// 60, is not cut down. Rows going from 0 to 0 with tickets on are kinds the reset leaves
	// alone.
	const FRefillCase RefillCases[] = {
		{EMoneyKind::AD_SUMMON_WEAPON, false, 3, 10},
		{EMoneyKind::AD_SUMMON_WEAPON, false, 12, 12},
		{EMoneyKind::AD_SUMMON_ACCESSORY, false, NoEntry, 10},
		{EMoneyKind::AD_SUMMON_GLOVE, false, 9, 10},
		{EMoneyKind::AD_SUMMON_BELT, false, 10, 10},
		{EMoneyKind::AD_SUMMON_BELT, false, -4, 10},
		{EMoneyKind::AD_SUMMON_SOUL, true, 0, 0},
		{EMoneyKind::AD_SUMMON_ROULETTE, true, 0, 0},
		{EMoneyKind::AD_SUMMON_WINGS, true, 0, 0},
		{EMoneyKind::TICKET_RAID_DUNGEON, true, 28, 30},
		{EMoneyKind::TICKET_RAID_DUNGEON, true, 20, 23},
		{EMoneyKind::TICKET_RAID_DUNGEON, true, 35, 35},
		{EMoneyKind::TICKET_RAID_DUNGEON, false, 20, 20},
		{EMoneyKind::TICKET_DRAGON_RAID, true, NoEntry, 3},
		{EMoneyKind::TICKET_GOLD_DUNGEON, true, 29, 30},
		{EMoneyKind::TICKET_DEFENSE_DUNGEON, true, 30, 30},
		{EMoneyKind::TICKET_AWAKEN_DUNGEON, true, 0, 3},
		{EMoneyKind::TICKET_PVP, true, 48, 50},
		{EMoneyKind::TICKET_PVP, true, 10, 15},
		{EMoneyKind::TICKET_PVP, true, 60, 60},
		{EMoneyKind::TICKET_TOWER_DUNGEON, true, 0, 0},
	};

	TEST_F(PlayerDataTest, ResetDayTopsUpSummonsAndTickets)
	{
		for (const FRefillCase& Case : RefillCases)
		{
			SCOPED_TRACE(testing::Message() << *EnumToString(Case.Kind) << " held " << Case.Held
												<< (Case.bRefillTickets ? " with" : " without") << " tickets");
			// All rows share one player data, so what the previous row left must go. The other
			// kinds then start absent and refill too, which is why the checks below look for this
			// row's kind and not for an exact list.
			Money().MoneyKindCount_.Reset();
			if (Case.Held != NoEntry)
			{
				Money().MoneyKindCount_.Add(Case.Kind, FBigInteger(Case.Held));
			}
			Events.Reset();
			// The second row expects no earning for the kind the first row earned, so the earlier
			// row's entries must not be counted again here.
			Analytics->RecordEventInMinute();
			PlayerData->ResetDay(Case.bRefillTickets);
			EXPECT_EQ(Stored(Case.Kind), Case.HeldAfter);
			// Each refill is an earning of the day's reset, told to the listeners.
			const bool bChanged = Case.HeldAfter != (Case.Held == NoEntry ? 0 : Case.Held);
			EXPECT_EQ(Events.Contains(Case.Kind), bChanged);
			bool bCounted = false;
			for (const FAnalyticsMoneyEntry& Entry : Analytics->GetEarnedInMinute())
			{
				// Holds for the entries of every kind refilled by this reset, not just the row's
				// own.
				EXPECT_EQ(Entry.Reason, FString(TEXT("reset_day")));
				bCounted |= Entry.Kind == Case.Kind;
			}
			EXPECT_EQ(bCounted, bChanged);
		}
	}

	TEST_F(PlayerDataTest, ResetDayRefillsInItsOrder)
	{
		// With nothing held, every refillable kind falls short of its limit and must report; one
		// already full would send no event and leave a gap in the order.
		Money().MoneyKindCount_.Reset();
		PlayerData->ResetDay(true);
		const TArray<EMoneyKind> Expected = {EMoneyKind::AD_SUMMON_WEAPON, EMoneyKind::AD_SUMMON_ACCESSORY,
			EMoneyKind::AD_SUMMON_GLOVE, EMoneyKind::AD_SUMMON_BELT, EMoneyKind::TICKET_DRAGON_RAID,
			EMoneyKind::TICKET_RAID_DUNGEON, EMoneyKind::TICKET_PVP, EMoneyKind::TICKET_GOLD_DUNGEON,
			EMoneyKind::TICKET_DEFENSE_DUNGEON, EMoneyKind::TICKET_AWAKEN_DUNGEON};
		// Comparing whole arrays also rules out duplicates and events from kinds that are not
		// refilled.
		EXPECT_EQ(Events, Expected);
	}

	TEST_F(PlayerDataTest, ResetDayEmptiesTodaysCounters)
	{
		FGameData& Record = PlayerData->GetGameData();
		// The running total is set beside today's minutes to show that the reset spares it.
		Record.PlayerInfo_.PlayMinute = 500;
		Record.PlayerInfo_.TodayPlayMinutes = 40;
		Record.PlayerInfo_.TodayOfflineRewardMinutes = 30;
		PlayerData->DailyMonsterKill_Add(25);
		Record.ContentInfo_.Store_DayBuyCounts.Add(25010, 2);
		Record.ContentInfo_.Store_WeekBuyCounts.Add(25011, 1);
		Record.ContentInfo_.Item_UsedToday.Add(7001, 3);

		// Tickets are off, so the counters must empty whether or not tickets are refilled.
		PlayerData->ResetDay(false);
		EXPECT_EQ(Record.PlayerInfo_.PlayMinute, 500);
		EXPECT_EQ(Record.PlayerInfo_.TodayPlayMinutes, 0);
		EXPECT_EQ(Record.PlayerInfo_.TodayOfflineRewardMinutes, 0);
		EXPECT_EQ(PlayerData->DailyMonsterKill_Get(), 0);
		EXPECT_TRUE(Record.ContentInfo_.Store_DayBuyCounts.IsEmpty());
		EXPECT_TRUE(Record.ContentInfo_.Item_UsedToday.IsEmpty());
		EXPECT_EQ(Record.ContentInfo_.Store_WeekBuyCounts.Num(), 1);
	}

	TEST_F(PlayerDataTest, WeekMonthAndForeverResetsEmptyOnlyTheirBuyCounts)
	{
		FContentInfo& Content = PlayerData->GetGameData().ContentInfo_;
		// Assigning replaces each whole map, so every Fill leaves exactly one entry per map,
		// whatever the previous reset emptied.
		const auto Fill = [&Content]
		{
			Content.Store_DayBuyCounts = {{1, 1}};
			Content.Store_WeekBuyCounts = {{2, 1}};
			Content.Store_MonthBuyCounts = {{3, 1}};
			Content.Store_ForeverBuyCounts = {{4, 1}};
		};
		Fill();
		PlayerData->ResetWeek();
		EXPECT_TRUE(Content.Store_WeekBuyCounts.IsEmpty());
		// One entry in each of the three untouched maps adds up to 3.
		EXPECT_EQ(Content.Store_DayBuyCounts.Num() + Content.Store_MonthBuyCounts.Num() + Content.Store_ForeverBuyCounts.Num(), 3);
		Fill();
		PlayerData->ResetMonth();
		EXPECT_TRUE(Content.Store_MonthBuyCounts.IsEmpty());
		EXPECT_EQ(Content.Store_WeekBuyCounts.Num(), 1);
		Fill();
		PlayerData->ResetForever();
		EXPECT_TRUE(Content.Store_ForeverBuyCounts.IsEmpty());
		EXPECT_EQ(Content.Store_MonthBuyCounts.Num(), 1);
	}

	TEST_F(PlayerDataTest, DailyKillsNeverOverflowOrGoNegative)
	{
		PlayerData->DailyMonsterKill_Add(5);
		EXPECT_EQ(PlayerData->DailyMonsterKill_Get(), 5);
		// 5 + MAX_int32 does not fit in an int32, so the count must stop at the maximum instead of
		// wrapping.
		PlayerData->DailyMonsterKill_Add(MAX_int32);
		EXPECT_EQ(PlayerData->DailyMonsterKill_Get(), MAX_int32);
		// MAX_int32 + MIN_int32 is -1, which must be held at 0.
		PlayerData->DailyMonsterKill_Add(MIN_int32);
		EXPECT_EQ(PlayerData->DailyMonsterKill_Get(), 0);
	}
}
