// The player data facade: binding to the record, the money operations with their events, mirror
// and analytics, and the per-frame tick. No tables are needed: a fresh client data manager gives a
// new player's record per test.
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Game/QVLiveRecordServices.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Each value selects one money call in the test below. SpendIf is a question only: its rows
	// leave the stock as it was and expect no event and no analytics entry.
	enum class EMoneyOp
	{
		Add,
		Sub,
		Set,
		Spend,
		SpendIf,
	};

	// One call with its starting stock and everything it may touch. NoEntry in Held or HeldAfter
	// means that the map has no entry for the kind, which differs from an entry of 0. Events,
	// Earned and Spent are the numbers of reports expected from the call.
	struct FMoneyCase
	{
		const char* Name;
		EMoneyKind Kind;
		int64 Held;
		EMoneyOp Op;
		int64 Amount;
		bool bResult;
		int64 HeldAfter;
		int32 Events;
		int32 Earned;
		int32 Spent;
	};

	// The operations differ most when money is short. Sub refuses but still fires the event and
	// counts as spent, and it leaves an entry of 0 for a kind never held; Spend refuses without a
	// trace. The ad price succeeds in adds, subtractions and spends without getting an entry. A
	// zero amount succeeds for Spend even beyond the last kind, but SpendIf accepts it only if the
	// kind has an entry.
	const FMoneyCase MoneyCases[] = {
		{"add to a kind never held", EMoneyKind::GOLD, NoEntry, EMoneyOp::Add, 10, true, 10, 1, 1, 0},
		{"add to a held kind", EMoneyKind::GOLD, 5, EMoneyOp::Add, 7, true, 12, 1, 1, 0},
		{"negative add lowers the stock", EMoneyKind::GOLD, 10, EMoneyOp::Add, -3, true, 7, 1, 1, 0},
		{"negative add stops at zero", EMoneyKind::GOLD, 5, EMoneyOp::Add, -8, true, 0, 1, 1, 0},
		{"add of the ad price stores nothing", EMoneyKind::AD_VIDEO30, NoEntry, EMoneyOp::Add, 5, true, NoEntry, 1, 1, 0},
		{"add of None is stored", EMoneyKind::None, NoEntry, EMoneyOp::Add, 3, true, 3, 1, 1, 0},
		{"add beyond the last kind", BeyondLast, NoEntry, EMoneyOp::Add, 5, false, NoEntry, 0, 0, 0},
		{"sub covered", EMoneyKind::GOLD, 10, EMoneyOp::Sub, 4, true, 6, 1, 0, 1},
		{"sub of everything held", EMoneyKind::GOLD, 10, EMoneyOp::Sub, 10, true, 0, 1, 0, 1},
		{"sub insufficient still tells and counts", EMoneyKind::GOLD, 5, EMoneyOp::Sub, 10, false, 5, 1, 0, 1},
		{"sub of a kind never held", EMoneyKind::SAPPHIRE, NoEntry, EMoneyOp::Sub, 1, false, 0, 1, 0, 1},
		{"sub of a negative amount", EMoneyKind::GOLD, 5, EMoneyOp::Sub, -3, false, 5, 0, 0, 0},
		{"sub of the ad price", EMoneyKind::AD_VIDEO30, NoEntry, EMoneyOp::Sub, 3, true, NoEntry, 1, 0, 1},
		{"sub beyond the last kind", BeyondLast, NoEntry, EMoneyOp::Sub, 1, false, NoEntry, 0, 0, 0},
		{"set overwrites", EMoneyKind::GOLD, 5, EMoneyOp::Set, 100, true, 100, 1, 0, 0},
		{"set creates", EMoneyKind::TOPAZ, NoEntry, EMoneyOp::Set, 0, true, 0, 1, 0, 0},
		{"set of a negative amount", EMoneyKind::GOLD, 5, EMoneyOp::Set, -1, false, 5, 0, 0, 0},
		{"set beyond the last kind", BeyondLast, NoEntry, EMoneyOp::Set, 1, false, NoEntry, 0, 0, 0},
		{"spend covered", EMoneyKind::GOLD, 10, EMoneyOp::Spend, 3, true, 7, 1, 0, 1},
		{"spend insufficient", EMoneyKind::GOLD, 2, EMoneyOp::Spend, 3, false, 2, 0, 0, 0},
		{"spend of nothing beyond the last kind", BeyondLast, NoEntry, EMoneyOp::Spend, 0, true, NoEntry, 0, 0, 0},
		{"spend of nothing never held", EMoneyKind::GOLD, NoEntry, EMoneyOp::Spend, 0, true, NoEntry, 0, 0, 0},
		{"spend of a negative amount", EMoneyKind::GOLD, 5, EMoneyOp::Spend, -2, false, 5, 0, 0, 0},
		{"spend of the ad price", EMoneyKind::AD_VIDEO30, NoEntry, EMoneyOp::Spend, 1, true, NoEntry, 1, 0, 1},
		{"spend beyond the last kind", BeyondLast, NoEntry, EMoneyOp::Spend, 1, false, NoEntry, 0, 0, 0},
		{"spend-if of nothing never held", EMoneyKind::GOLD, NoEntry, EMoneyOp::SpendIf, 0, false, NoEntry, 0, 0, 0},
		{"spend-if of nothing held", EMoneyKind::GOLD, 0, EMoneyOp::SpendIf, 0, true, 0, 0, 0, 0},
		{"spend-if covered", EMoneyKind::GOLD, 4, EMoneyOp::SpendIf, 4, true, 4, 0, 0, 0},
		{"spend-if not covered", EMoneyKind::GOLD, 4, EMoneyOp::SpendIf, 5, false, 4, 0, 0, 0},
		{"spend-if of the ad price", EMoneyKind::AD_VIDEO30, NoEntry, EMoneyOp::SpendIf, 1000000, true, NoEntry, 0, 0, 0},
		{"spend-if of a negative amount", EMoneyKind::GOLD, 4, EMoneyOp::SpendIf, -1, false, 4, 0, 0, 0},
		{"spend-if beyond the last kind", BeyondLast, NoEntry, EMoneyOp::SpendIf, 0, false, NoEntry, 0, 0, 0},
	};

	TEST_F(PlayerDataTest, MoneyOperationsFollowTheirRules)
	{
		for (const FMoneyCase& Case : MoneyCases)
		{
			SCOPED_TRACE(Case.Name);
			// The whole map is emptied, not just the kind of this row, because the entry count is
			// compared below.
			Money().MoneyKindCount_.Reset();
			if (Case.Held != NoEntry)
			{
				Money().MoneyKindCount_.Add(Case.Kind, FBigInteger(Case.Held));
			}
			Events.Reset();
			// Closes the running analytics minute, which empties its earned and spent lists.
			// Without it the reports of earlier rows would be counted again.
			Analytics->RecordEventInMinute();
			const FString Reason(TEXT("test"));
			const QVUnitCount Amount(Case.Amount);
			bool bResult = false;
			switch (Case.Op)
			{
			case EMoneyOp::Add: bResult = PlayerData->Money_AddCount(Case.Kind, Amount, Reason); break;
			case EMoneyOp::Sub: bResult = PlayerData->Money_SubCount(Case.Kind, Amount, Reason); break;
			case EMoneyOp::Set: bResult = PlayerData->Money_SetCount(Case.Kind, Amount, Reason); break;
			case EMoneyOp::Spend: bResult = PlayerData->Money_Spend_IfPossible(Case.Kind, Amount, Reason); break;
			case EMoneyOp::SpendIf: bResult = PlayerData->Money_Spend_If(Case.Kind, Amount); break;
			}
			EXPECT_EQ(bResult, Case.bResult);
			EXPECT_EQ(Stored(Case.Kind), Case.HeldAfter);
			// Catches an entry made under some other kind, which the check of the stored value
			// alone would miss.
			EXPECT_EQ(Money().MoneyKindCount_.Num(), Case.HeldAfter == NoEntry ? 0 : 1);
			// The counts are asserted rather than expected, so a wrong number ends the test before
			// the loops look at the single reports.
			ASSERT_EQ(Events.Num(), Case.Events);
			for (EMoneyKind Kind : Events)
			{
				EXPECT_EQ(Kind, Case.Kind);
			}
			ASSERT_EQ(Analytics->GetEarnedInMinute().Num(), Case.Earned);
			ASSERT_EQ(Analytics->GetSpentInMinute().Num(), Case.Spent);
			for (const TArray<FAnalyticsMoneyEntry>* List : {&Analytics->GetEarnedInMinute(), &Analytics->GetSpentInMinute()})
			{
				for (const FAnalyticsMoneyEntry& Entry : *List)
				{
					EXPECT_EQ(Entry.Kind, Case.Kind);
					EXPECT_EQ(Entry.Reason, Reason);
					// Analytics gets the amount asked for, not the amount that moved. Adding -8 to
					// a stock of 5 reports -8 although only 5 is taken, and a refused subtraction
					// of 10 still reports 10.
					EXPECT_EQ(Entry.Amount, Amount);
				}
			}
		}
	}

	TEST_F(PlayerDataTest, AddsSetsSubtractionsAndSpendsChangeTheClientRecordOnly)
	{
		// Taken by value, so the comparison below is with the server's money as it was before the
		// client calls.
		const FMoneyInfo ServerMoney = Server->GameData_.PlayerInfo_.Money;
		PlayerData->Money_AddCount(EMoneyKind::GOLD, 10, TEXT("a"));
		PlayerData->Money_SetCount(EMoneyKind::SAPPHIRE, 7, TEXT("b"));
		PlayerData->Money_SubCount(EMoneyKind::GOLD, 4, TEXT("c"));
		PlayerData->Money_Spend_IfPossible(EMoneyKind::SAPPHIRE, 2, TEXT("d"));
		// 10 added less 4 gives 6, and 7 set less 2 gives 5. The mirror checked at the end still
		// says 10 and 7, so it may not be read as the client's current stock.
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 6);
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 5);
		// The server manager's own record takes money only from a whole-record answer.
		for (const EMoneyKind Kind : {EMoneyKind::GOLD, EMoneyKind::SAPPHIRE})
		{
			EXPECT_EQ(Server->GameData_.PlayerInfo_.Money.GetMoney(Kind), ServerMoney.GetMoney(Kind));
		}
		// The server manager's money mirror follows the adds and sets, not the subtractions and spends.
		EXPECT_EQ(Server->TestServerMoney_.GetMoney(EMoneyKind::GOLD), QVUnitCount(10));
		EXPECT_EQ(Server->TestServerMoney_.GetMoney(EMoneyKind::SAPPHIRE), QVUnitCount(7));
	}

	TEST_F(PlayerDataTest, ExperienceGoesToTheLevelNotToMoney)
	{
		// A copy of the held experience, so the check needs no assumption about what a new player
		// starts with.
		const FBigInteger Before = Money().Exp;
		// Less than the new player's first level needs, so the level stays.
		EXPECT_TRUE(PlayerData->Money_AddCount(EMoneyKind::EXPERIENCE_POINT, 20, TEXT("x")));
		EXPECT_EQ(Money().Exp, Before + FBigInteger(20));
		// Money_AddCount passes this kind on to the level's experience. It gets no entry in the
		// money map and no earned report, though the money event still fires.
		EXPECT_EQ(Stored(EMoneyKind::EXPERIENCE_POINT), NoEntry);
		EXPECT_EQ(Events, TArray<EMoneyKind>({EMoneyKind::EXPERIENCE_POINT}));
		EXPECT_TRUE(Analytics->GetEarnedInMinute().IsEmpty());
		// A negative grant takes nothing away.
		EXPECT_TRUE(PlayerData->Money_AddCount(EMoneyKind::EXPERIENCE_POINT, -50, TEXT("x")));
		EXPECT_EQ(Money().Exp, Before + FBigInteger(20));
	}

	TEST_F(PlayerDataTest, ReadingMoneyNeverChangesIt)
	{
		Money().MoneyKindCount_.Reset();
		Money().MoneyKindCount_.Add(EMoneyKind::GOLD, FBigInteger(5));
		// The value 99 shows whether a failed read writes to its output. It must still be there
		// after asking for a kind that isn't held.
		QVUnitCount Out(99);
		EXPECT_FALSE(PlayerData->Money_GetCount(Out, EMoneyKind::SAPPHIRE));
		EXPECT_EQ(Out, QVUnitCount(99));
		EXPECT_FALSE(PlayerData->Money_GetCount(Out, BeyondLast));
		EXPECT_TRUE(PlayerData->Money_GetCount(Out, EMoneyKind::GOLD));
		EXPECT_EQ(Out, QVUnitCount(5));

		// The result is the sign of held less asked: with 5 held, asking 4, 5 and 6 gives 1, 0 and
		// -1.
		EXPECT_EQ(PlayerData->Money_Compare(EMoneyKind::GOLD, 4), 1);
		EXPECT_EQ(PlayerData->Money_Compare(EMoneyKind::GOLD, 5), 0);
		EXPECT_EQ(PlayerData->Money_Compare(EMoneyKind::GOLD, 6), -1);
		// A kind never held compares as less than 0, not as equal to it, although Money_IsZero
		// calls the same kind zero. The ad price and a kind beyond the last compare as equal to
		// any amount tried here.
		EXPECT_EQ(PlayerData->Money_Compare(EMoneyKind::SAPPHIRE, 0), -1);
		EXPECT_EQ(PlayerData->Money_Compare(EMoneyKind::AD_VIDEO30, 6), 0);
		EXPECT_EQ(PlayerData->Money_Compare(BeyondLast, 6), 0);
		EXPECT_FALSE(PlayerData->Money_IsZero(EMoneyKind::GOLD));
		EXPECT_TRUE(PlayerData->Money_IsZero(EMoneyKind::SAPPHIRE));
		EXPECT_FALSE(PlayerData->Money_IsZero(BeyondLast));
		// Still the one GOLD entry: looking up missing kinds must not create them, as an indexing
		// read of the map might.
		EXPECT_EQ(Money().MoneyKindCount_.Num(), 1);
		EXPECT_TRUE(Events.IsEmpty());

		EXPECT_FALSE(PlayerData->Money_IsRemoveAd());
		Money().MoneyKindCount_.Add(EMoneyKind::REMOVE_AD_DAY, FBigInteger(1));
		EXPECT_TRUE(PlayerData->Money_IsRemoveAd());
	}

	TEST_F(PlayerDataTest, ClientInitBindsTheClientRecordAndArmsTheCountdowns)
	{
		EXPECT_TRUE(PlayerData->IsBound());
		EXPECT_FALSE(PlayerData->IsServer());
		EXPECT_EQ(&PlayerData->GetGameData(), UClientDataManager::GetGameData());
		// The minute starts already full, so the first tick that runs closes it at once instead of
		// after sixty seconds.
		EXPECT_EQ(PlayerData->MinuteDt_, 60.0f);
		EXPECT_EQ(PlayerData->NextIdleSyncTime_, 180.0f);

		// A new Init drops the listeners bound before it.
		PlayerData->Init(false);
		PlayerData->Money_AddCount(EMoneyKind::GOLD, 1, TEXT("x"));
		EXPECT_TRUE(Events.IsEmpty());
	}

	TEST_F(PlayerDataTest, ServerInitBindsTheServerRecord)
	{
		UQVPlayerDataManager* ServerData = NewObject<UQVPlayerDataManager>(Server);
		ServerData->Init(true);
		EXPECT_TRUE(ServerData->IsServer());
		EXPECT_EQ(&ServerData->GetGameData(), UServerMgr::GetGameData());
		EXPECT_NE(&ServerData->GetGameData(), &PlayerData->GetGameData());
		ServerData->Money_AddCount(EMoneyKind::GOLD, 3, TEXT("x"));
		// The add went to the server's record, so the client's still has no GOLD entry.
		EXPECT_EQ(Stored(EMoneyKind::GOLD), NoEntry);
	}

	TEST_F(PlayerDataTest, AnInstanceWithoutItsOwnerStaysUnboundAndStillWorks)
	{
		// The server manager is shut down before the instance is made, so Init(true) finds no
		// record to bind.
		Server->Deinitialize();
		UQVPlayerDataManager* Orphan = NewObject<UQVPlayerDataManager>();
		UQVPlayerDataManager* Other = NewObject<UQVPlayerDataManager>();
		EXPECT_FALSE(Orphan->IsBound());
		Orphan->Init(true);
		EXPECT_FALSE(Orphan->IsBound());
		// Other was never initialised, yet both give the same record. Unbound instances share one
		// fallback, so a change through one is seen by the other.
		EXPECT_EQ(&Orphan->GetGameData(), &Other->GetGameData());
		EXPECT_NE(&Orphan->GetGameData(), &PlayerData->GetGameData());
		// Even unbound, the spend rules hold: spending nothing succeeds, and an amount far beyond
		// any ordinary stock is refused.
		EXPECT_TRUE(Orphan->Money_Spend_IfPossible(EMoneyKind::GOLD, 0, TEXT("x")));
		EXPECT_FALSE(Orphan->Money_Spend_IfPossible(EMoneyKind::GOLD, QVUnitCount(FBigInteger("1000000000000000000000000000000")), TEXT("x")));
	}

	TEST_F(PlayerDataTest, LiveRecordServicesAnswerFromTheClientInstance)
	{
		// Puts the live services behind GetRecordServices until the end of this test.
		FScopedRecordServices Live(GetLiveRecordServices());
		EXPECT_TRUE(GetRecordServices().HasPlayerData());
		EXPECT_EQ(GetRecordServices().GetGameData(), UClientDataManager::GetGameData());
		FContentSetting Out{7, 8, 9};
		// A stage type without a setting returns false and leaves the output alone, so callers may
		// fill in their own defaults first.
		EXPECT_FALSE(GetRecordServices().GetContentSetting(3, Out));
		// The extra parentheses keep the macro from splitting its arguments at the commas inside
		// the braces.
		EXPECT_EQ(Out, (FContentSetting{7, 8, 9}));
		PlayerData->SetContentSetting(3, FContentSetting{1, 2, 0});
		EXPECT_TRUE(GetRecordServices().GetContentSetting(3, Out));
		EXPECT_EQ(Out, (FContentSetting{1, 2, 0}));
		// Once the client manager is gone the record pointer is null, so code using these services
		// has to check it or HasPlayerData before reading.
		Client->Deinitialize();
		EXPECT_FALSE(GetRecordServices().HasPlayerData());
		EXPECT_EQ(GetRecordServices().GetGameData(), nullptr);
	}

	TEST_F(PlayerDataTest, ContentSettingsAreKeptByStageType)
	{
		EXPECT_EQ(PlayerData->GetContentSetting(5), FContentSetting());
		// Only the pointer version can tell a type never set from one set to default values;
		// GetContentSetting returns the default for both.
		EXPECT_EQ(PlayerData->FindContentSetting(5), nullptr);
		PlayerData->SetContentSetting(5, FContentSetting{1, 2, 3});
		PlayerData->SetContentSetting(2, FContentSetting{4, 0, 0});
		PlayerData->SetContentSetting(5, FContentSetting{0, 1, 1});
		EXPECT_EQ(PlayerData->GetContentSetting(5), (FContentSetting{0, 1, 1}));
		EXPECT_EQ(PlayerData->GetContentSetting(2), (FContentSetting{4, 0, 0}));
		// Three calls but two stage types: the second setting for type 5 replaced the first.
		EXPECT_EQ(PlayerData->GetGameData().ContentInfo_.ContentSettings.Num(), 2);
	}

	TEST_F(PlayerDataTest, HuntCountsSaturateAndResetLeavesTheSnapshot)
	{
		PlayerData->AddHuntMonster(MAX_int64);
		// The sum would overflow an int64, so the counter stays at the maximum instead of turning
		// negative.
		PlayerData->AddHuntMonster(5);
		EXPECT_EQ(PlayerData->HuntMonster_, MAX_int64);
		PlayerData->TakeHuntSnapshot();
		PlayerData->AddHuntAbrasive(9);
		PlayerData->ResetHuntInfoAll();
		EXPECT_EQ(PlayerData->HuntAbrasive_, 0);
		// The reset clears the running counters only. The per-minute value comes from the snapshot
		// taken before and lasts until another snapshot or a setter replaces it.
		EXPECT_EQ(PlayerData->GetHuntMonsterPerM(), MAX_int64);
		PlayerData->SetHuntMonsterPerM(12);
		EXPECT_EQ(PlayerData->GetHuntMonsterPerM(), 12);
	}

	TEST_F(PlayerDataTest, TickWaitsForTheScreensAndNeverRunsOnTheServer)
	{
		const int64 Minutes = PlayerData->GetGameData().PlayerInfo_.PlayMinute;
		// 120 seconds would be enough to close a minute, so unchanged numbers prove that the tick
		// did nothing at all before bInitUIData is set.
		PlayerData->Tick(120.0f);
		EXPECT_EQ(PlayerData->GetGameData().PlayerInfo_.PlayMinute, Minutes);
		EXPECT_EQ(Analytics->GetMinutesRecorded(), 0);

		Client->bInitUIData = true;
		// Only the flag is changed on the client's instance, so the server check alone is what
		// stops this tick. Not even the play time accumulates.
		PlayerData->bServer_ = true;
		PlayerData->Tick(120.0f);
		EXPECT_EQ(PlayerData->GetGameData().PlayerInfo_.PlayMinute, Minutes);
		EXPECT_EQ(PlayerData->PlayTimeDt_, 0.0f);
	}

	TEST_F(PlayerDataTest, TickCountsWholeSecondsAndKeepsTheFraction)
	{
		Client->bInitUIData = true;
		FPlayerInfo& Info = PlayerData->GetGameData().PlayerInfo_;
		const int64 Minutes = Info.PlayMinute;
		const int64 Today = Info.TodayPlayMinutes;
		PlayerData->AddHuntMonster(7);
		PlayerData->AddHuntGold(QVUnitCount(250));
		PlayerData->AddHuntAbrasive(4);
		PlayerData->AddGrowthStone(2);

		// The first tick closes the analytics minute armed by Init.
		PlayerData->Tick(0.5f);
		EXPECT_EQ(Analytics->GetMinutesRecorded(), 1);
		// 60 from Init + 0.5 closes the minute and leaves 0.5. In the same step the hunt counters
		// are copied to their per-minute values and start again from zero.
		EXPECT_NEAR(PlayerData->MinuteDt_, 0.5f, 1e-4f);
		EXPECT_EQ(PlayerData->GetHuntMonsterPerM(), 7);
		EXPECT_EQ(PlayerData->GetHuntGoldPerM(), QVUnitCount(250));
		EXPECT_EQ(PlayerData->GetHuntAbrasivePerM(), 4);
		EXPECT_EQ(PlayerData->GetGrowthStonePerM(), 2);
		EXPECT_EQ(PlayerData->HuntMonster_, 0);
		EXPECT_TRUE(PlayerData->HuntGold_.IsUnit());
		EXPECT_TRUE(PlayerData->HuntGold_.IsZero());

		// Drops the half second of the first tick, so the fraction checked below comes from the
		// 61.2 seconds alone.
		PlayerData->PlayTimeDt_ = 0.0f;
		PlayerData->Tick(61.2f);
		EXPECT_EQ(Info.PlayMinute, Minutes + 1);
		EXPECT_EQ(Info.TodayPlayMinutes, Today + 1);
		EXPECT_NEAR(PlayerData->PlayTimeDt_, 0.2f, 1e-4f);
		EXPECT_EQ(Analytics->GetMinutesRecorded(), 2);
		// 0.5 + 61.2 = 61.7 closes a single minute and leaves 0.7: what is carried over is the
		// fraction of a second, not the 1.7 seconds past the minute.
		EXPECT_NEAR(PlayerData->MinuteDt_, 0.7f, 1e-4f);

		// The balance panel's skip keeps the hunt of the minute.
		PlayerData->AddHuntMonster(3);
		PlayerData->Process(60.0f, true);
		EXPECT_EQ(PlayerData->HuntMonster_, 3);
		// This zero is from the snapshot of the 61.2 second tick, in which nothing was hunted. The
		// skip leaves out both the snapshot and the reset, but the analytics minute is still
		// closed.
		EXPECT_EQ(PlayerData->GetHuntMonsterPerM(), 0);
		EXPECT_EQ(Analytics->GetMinutesRecorded(), 3);
	}
}

namespace AwPlayerDataTest
{
	// The fixture's own pieces: the sample tables and a held request answered by the test.
	TEST_F(PlayerDataTest, SampleTablesAndHeldRequests)
	{
		UTableManager* Tables = UseSampleTables();
		ASSERT_NE(Tables, nullptr);
		EXPECT_EQ(UTableManager::_Instance.Get(), Tables);

		UQVHoldingProxy* Held = UseHoldingProxy();
		// Checked first because a sync that isn't allowed would leave the proxy with nothing to
		// hold.
		ASSERT_TRUE(Server->CanSendIdleSync());
		PlayerData->SendIdleSync(FServerResponseDelegate());
		ASSERT_EQ(Held->Sent.Num(), 1);
		EXPECT_EQ(Held->HeldAction(), 2000);
		EXPECT_TRUE(Held->SentJson[0].Contains(TEXT("\"action\": 2000")));
		// While the request waits for its answer another idle sync is barred. The gate opens again
		// once the answer has been handled, as the last check shows.
		EXPECT_FALSE(Server->CanSendIdleSync());
		ASSERT_TRUE(Held->Answer(TEXT("{\"errors\": 0}")));
		EXPECT_EQ(Held->Held(), 0);
		EXPECT_TRUE(Server->CanSendIdleSync());
	}
}

namespace AwPlayerDataTest
{
	// Each minute's analytics keep one sum per kind and reason, whatever the number of reports.
	TEST_F(PlayerDataTest, MinuteEarningsAreSummedByKindAndReason)
	{
		for (int32 I = 0; I < 1000; ++I)
		{
			PlayerData->Money_AddCount(EMoneyKind::GOLD, QVUnitCount(int64(3)), TEXT("monster_kill"));
		}
		PlayerData->Money_AddCount(EMoneyKind::GOLD, QVUnitCount(int64(5)), TEXT("mail"));
		PlayerData->Money_AddCount(EMoneyKind::SAPPHIRE, QVUnitCount(int64(7)), TEXT("monster_kill"));
		const TArray<FAnalyticsMoneyEntry>& Earned = Analytics->GetEarnedInMinute();
		// 1002 reports end in three entries, in the order in which each pair of kind and reason
		// first appeared. The 1000 kills of 3 GOLD become one entry of 3000 with a count of 1000,
		// while the same reason with SAPPHIRE stays apart.
		ASSERT_EQ(Earned.Num(), 3);
		EXPECT_EQ(Earned[0].Amount, QVUnitCount(int64(3000)));
		EXPECT_EQ(Earned[0].Count, 1000);
		EXPECT_EQ(Earned[1].Reason, FString(TEXT("mail")));
		EXPECT_EQ(Earned[2].Kind, EMoneyKind::SAPPHIRE);
		// Closing the minute empties the list, so the sums start afresh and don't run on into the
		// next minute.
		Analytics->RecordEventInMinute();
		EXPECT_TRUE(Analytics->GetEarnedInMinute().IsEmpty());
	}
}
