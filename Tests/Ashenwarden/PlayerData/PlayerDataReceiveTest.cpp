// Rewards the server hands out unasked and the queue of their popups: what each answer changes,
// how garbled answers are read, and which popup opens when.
#include "PlayerDataRewardFakes.h"

namespace
{
	using namespace AwPlayerDataTest;

	// What the UI names as a popup it shows.
	class UTestRewardScreen : public UObject
	{
		// The tests need no more than an object the UI can name and the collector can destroy.
		AW_CLASS(UTestRewardScreen, UObject)
	};

	// Feeds answers straight into the resp_ handlers and steps the popup queue by hand, so each
	// test decides in which order answers, ticks and closes happen.
	class ReceiveTest : public RewardTest
	{
	protected:
		// Ticks the popup step until the queue is empty, closing each popup it opens; the kinds in
		// the order they opened.
		TArray<ERewardPopup> OpenAll()
		{
			TArray<ERewardPopup> Opened;
			// Ends the loop if a tick neither opens nor drops anything. 32 leaves ample room, as
			// the longest queue built here holds ten kinds.
			for (int32 Guard = 0; Guard < 32 && PlayerData->RewardWaitPopup_.Num() > 0; ++Guard)
			{
				PlayerData->RewardPopupProcess(0.016f);
				// None after a tick means that the waiting kind was dropped; it is left out of the
				// result and the loop goes on to the next.
				if (PlayerData->RewardOpenPopup_ != ERewardPopup::None)
				{
					Opened.Add(PlayerData->RewardOpenPopup_);
					// Without the close the open popup would hold back the ones behind it for the
					// rest of the loop.
					PlayerData->CloseRewardPopup(PlayerData->RewardOpenPopup_);
				}
			}
			return Opened;
		}

		// Result 0 marks success. The items go into the JSON text as they are, so they must not
		// contain a quotation mark. bBuffs decides whether the minutes also run down the active
		// buffs.
		void AnswerOffline(int32 Minutes, const FString& Items = TEXT("6001:10"), bool bBuffs = false)
		{
			PlayerData->resp_OfflineReward(0,
				Json(FString::Printf(TEXT("{\"stage_id\": 1005, \"minutes\": %d, \"offline_reward_items\": \"%s\"}"), Minutes, *Items)),
				bBuffs);
		}

		// The kind is passed beside the body and not read from it, so the same body can serve
		// every subscription.
		void AnswerMonthly(ERewardPopup Kind, const FString& Body)
		{
			PlayerData->resp_MonthlyReward(0, Json(Body), Kind);
		}
	};

	// The first test both sends and expects the deliveries in this order, so reordering the array
	// changes the two together.
	const ERewardPopup SubscriptionKinds[] = {ERewardPopup::Monthly_Dungeon, ERewardPopup::Monthly_Sapphire,
		ERewardPopup::Monthly_RemoveAd, ERewardPopup::Monthly_Buff, ERewardPopup::Free7_Sapphire, ERewardPopup::Free7_Dungeon,
		ERewardPopup::Free7_Buff};

	TEST_F(ReceiveTest, PopupsOpenOneAtATimeInTheOrderOfTheAnswer)
	{
		const TSharedPtr<FJsonObject> Attendance = Json(TEXT("{\"attendance_date\": 3, \"item_id\": 6001, \"item_count\": 50}"));
		// The login answer: daily, new member, offline, then the deliveries.
		PlayerData->resp_DailyReward(0, Attendance, false);
		PlayerData->resp_NewMember(0, Attendance);
		AnswerOffline(30);
		for (const ERewardPopup Kind : SubscriptionKinds)
		{
			AnswerMonthly(Kind, TEXT("{\"remaining_days\": \"10\", \"items\": \"6001:5\"}"));
		}
		TArray<ERewardPopup> Expected = {ERewardPopup::Daily, ERewardPopup::NewMember, ERewardPopup::Offline};
		Expected.Append(SubscriptionKinds, UE_ARRAY_COUNT(SubscriptionKinds));

		// One popup at a time: the next waits for the open one's close, not another kind's.
		PlayerData->RewardPopupProcess(0.016f);
		EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::Daily);
		PlayerData->CloseRewardPopup(ERewardPopup::Offline);
		PlayerData->RewardPopupProcess(0.016f);
		EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::Daily);
		// An opened popup has already left the waiting list: of the ten kinds sent, nine still
		// wait.
		EXPECT_EQ(PlayerData->RewardWaitPopup_.Num(), Expected.Num() - 1);
		PlayerData->CloseRewardPopup(ERewardPopup::Daily);
		// Daily was opened and closed by hand above, so OpenAll does not report it and it is put
		// in front here.
		TArray<ERewardPopup> Opened = {ERewardPopup::Daily};
		Opened.Append(OpenAll());
		EXPECT_EQ(Opened, Expected);

		// The idle-sync answer's order is offline first.
		AnswerOffline(30);
		PlayerData->resp_DailyReward(0, Attendance, true);
		PlayerData->resp_NewMember(0, Attendance);
		EXPECT_EQ(OpenAll(), (TArray<ERewardPopup>{ERewardPopup::Offline, ERewardPopup::Daily, ERewardPopup::NewMember}));
	}

	TEST_F(ReceiveTest, RewardsAreGrantedInEitherAnswerOrder)
	{
		const TSharedPtr<FJsonObject> Attendance = Json(TEXT("{\"attendance_date\": 3, \"item_id\": 6001, \"item_count\": 50}"));
		for (const bool bLogin : {true, false})
		{
			SCOPED_TRACE(bLogin ? "login" : "idle sync");
			// Both rounds must start without money to reach the same sums. The popups still
			// waiting from the first round do no harm, as granting does not depend on the queue.
			Money().MoneyKindCount_.Reset();
			if (bLogin)
			{
				PlayerData->resp_DailyReward(0, Attendance, false);
				AnswerOffline(30, TEXT("6001:10,6003:7"));
			}
			else
			{
				AnswerOffline(30, TEXT("6001:10,6003:7"));
				PlayerData->resp_DailyReward(0, Attendance, true);
			}
			// Item 6001 now came from three sources, 50 + 10 + 5 = 65 sapphires, and item 6003
			// gave 7 abrasives. The remaining days are themselves stored as an amount of money,
			// here 3.
			AnswerMonthly(ERewardPopup::Monthly_Dungeon, TEXT("{\"remaining_days\": \"3\", \"items\": \"6001:5\"}"));
			// The attendance item, the offline items and the delivery are all granted as they arrive.
			EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 65);
			EXPECT_EQ(Stored(EMoneyKind::ABRASIVE), 7);
			EXPECT_EQ(Stored(EMoneyKind::MONTHLY_DUNGEON), 3);
		}
	}

	TEST_F(ReceiveTest, EachKindWaitsOnceAndKeepsItsFirstDays)
	{
		AnswerOffline(30, TEXT("6001:10"));
		AnswerOffline(40, TEXT("6001:20"));
		AnswerMonthly(ERewardPopup::Monthly_Buff, TEXT("{\"remaining_days\": \"9\"}"));
		AnswerMonthly(ERewardPopup::Monthly_Buff, TEXT("{\"remaining_days\": \"8\"}"));
		EXPECT_EQ(PlayerData->RewardWaitPopup_, (TArray<ERewardPopup>{ERewardPopup::Offline, ERewardPopup::Monthly_Buff}));
		// This list runs parallel to the waiting kinds. Offline has no days and carries -1; the
		// buff keeps the 9 of its first answer, although its record below already says 8.
		EXPECT_EQ(PlayerData->RewardWaitDaysAwayPopup_, (TArray<int32>{-1, 9}));
		// The later answer replaced the records; the popup shows the latest.
		EXPECT_EQ(PlayerData->OfflineRewardInfo_.Minutes, 40);
		EXPECT_EQ(PlayerData->OfflineRewardInfo_.RewardItems, (TArray<FItemCount>{FItemCount(6001, 20)}));
		EXPECT_EQ(PlayerData->MonthlyRewardInfo_.FindChecked(ERewardPopup::Monthly_Buff).RemainingDays, 8);
		// The sum takes in both answers, 30 + 40, while the record keeps only the last one.
		EXPECT_EQ(Record().PlayerInfo_.SumOfflineRewardMinutes, 70);
		// Both rewards were granted.
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 30);
		// An open popup does not keep its kind from waiting again.
		PlayerData->RewardPopupProcess(0.016f);
		AnswerOffline(10);
		// Offline left the waiting list when it opened, so it may wait again, but at the end,
		// behind the kind that was already there.
		EXPECT_EQ(PlayerData->RewardWaitPopup_, (TArray<ERewardPopup>{ERewardPopup::Monthly_Buff, ERewardPopup::Offline}));
	}

	// When bApplied is false the whole answer is skipped, no popup opens and TimeText is not
	// looked at.
	struct FMinutesCase
	{
		int32 Minutes;
		bool bApplied;
		const char* TimeText;
	};

	TEST_F(ReceiveTest, OfflineMinutesBelowFiveAreIgnoredAndTheTimeTextHasTwoForms)
	{
		// From 60 minutes on the text splits into hours and minutes: 125 gives 2h 5min, and a full
		// hour still shows its 0min.
		const FMinutesCase Cases[] = {
			{-3, false, ""},
			{4, false, ""},
			{5, true, "5min"},
			{59, true, "59min"},
			{60, true, "1h 0min"},
			{125, true, "2h 5min"},
		};
		for (const FMinutesCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Minutes);
			// The two waiting lists belong together and are emptied together, so that their
			// indexes keep matching.
			PlayerData->RewardWaitPopup_.Empty();
			PlayerData->RewardWaitDaysAwayPopup_.Empty();
			PlayerData->OfflineRewardInfo_ = FOfflineRewardInfo();
			Record().PlayerInfo_.TodayOfflineRewardMinutes = 0;
			// 100000 seconds outlast the longest case, 125 * 60 = 7500, so the buff never runs out
			// and the exact time taken off can be checked.
			Record().ExpendableBuffInfo_.SetRemainBuffTime(EExpendableType(1), 100000.0f);

			AnswerOffline(Case.Minutes, TEXT("6001:10"), true);
			EXPECT_EQ(Record().PlayerInfo_.TodayOfflineRewardMinutes, Case.bApplied ? Case.Minutes : 0);
			EXPECT_EQ(PlayerData->OfflineRewardInfo_.StageID, Case.bApplied ? 1005 : 0);
			EXPECT_EQ(Record().ExpendableBuffInfo_.GetRemainBuffTime(EExpendableType(1)),
				Case.bApplied ? 100000.0 - Case.Minutes * 60.0 : 100000.0);
			ASSERT_EQ(PlayerData->RewardWaitPopup_.Num(), Case.bApplied ? 1 : 0);
			if (Case.bApplied)
			{
				PlayerData->RewardPopupProcess(0.016f);
				EXPECT_EQ(UI.Popup.TimeText, FString(Case.TimeText));
				// The popup receives the name of the stage, not the id 1005 that the answer
				// carried.
				EXPECT_EQ(UI.Popup.StageName, FString(TEXT("10-5")));
				PlayerData->CloseRewardPopup(ERewardPopup::Offline);
			}
		}
	}

	TEST_F(ReceiveTest, OfflineBuffsAdvanceOnlyWhenAsked)
	{
		FExpendableBuffInfo& Buffs = Record().ExpendableBuffInfo_;
		Buffs.SetRemainBuffTime(EExpendableType(1), 600.0f);
		Buffs.SetRemainBuffTime(EExpendableType(2), 0.0f);
		AnswerOffline(5, TEXT(""), false);
		// Without the flag the buffs are not touched at all: even the one with no time left keeps
		// its entry.
		EXPECT_EQ(Buffs.ActiveBuffs.Num(), 2);
		AnswerOffline(5, TEXT(""), true);
		// 300 seconds taken off; the buff that had run out is gone.
		EXPECT_EQ(Buffs.GetRemainBuffTime(EExpendableType(1)), 300.0);
		EXPECT_FALSE(Buffs.ActiveBuffs.Contains(EExpendableType(2)));
	}

	// The two expectations differ because the readers treat an entry with a third part
	// differently; for the other texts they agree.
	struct FListCase
	{
		const char* Text;
		// The entries the offline reward takes (two parts or more) and a delivery (two exactly).
		TArray<FItemCount> Offline;
		TArray<FItemCount> Delivery;
	};

	TEST_F(ReceiveTest, ItemListsSkipWhatCannotBeRead)
	{
		const QVUnitCount Huge(FBigInteger(FString(TEXT("123456789012345678901234567890"))));
		// A missing count and an unreadable one are not the same: "6001:" drops the entry, while
		// "6001:abc" keeps it with a count of 0. Empty parts between commas are skipped, and
		// spaces around a number do not matter.
		const FListCase Cases[] = {
			{"6001:10,6002:20", {{6001, 10}, {6002, 20}}, {{6001, 10}, {6002, 20}}},
			{",,6001:10,,", {{6001, 10}}, {{6001, 10}}},
			// A third part: the offline reward takes the first two, a delivery skips the entry.
			{"6001:10:7", {{6001, 10}}, {}},
			{"6001", {}, {}},
			{"6001:", {}, {}},
			// An id that is no 32-bit number is skipped; a count that is no number reads 0.
			{"abc:5,6001:1", {{6001, 1}}, {{6001, 1}}},
			{"99999999999:5", {}, {}},
			{"6001:abc", {{6001, 0}}, {{6001, 0}}},
			{"6001:12x", {{6001, 0}}, {{6001, 0}}},
			// A negative count would take items away.
			{"6001:-5,6002:3", {{6002, 3}}, {{6002, 3}}},
			// Counts beyond 64 bits are held in full.
			{"6001:123456789012345678901234567890", {{6001, Huge}}, {{6001, Huge}}},
			{" 6001 : 7 ", {{6001, 7}}, {{6001, 7}}},
		};
		for (const FListCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Text);
			AnswerOffline(30, FString(Case.Text));
			// Nothing is cleared between the cases: each answer replaces the list, and a text with
			// no readable entry has to leave it empty instead of keeping the previous items.
			EXPECT_EQ(PlayerData->OfflineRewardInfo_.RewardItems, Case.Offline);
			AnswerMonthly(ERewardPopup::Monthly_Sapphire,
				FString::Printf(TEXT("{\"remaining_days\": \"5\", \"items\": \"%s\"}"), Case.Text));
			EXPECT_EQ(PlayerData->MonthlyRewardInfo_.FindChecked(ERewardPopup::Monthly_Sapphire).Items, Case.Delivery);
		}
	}

	TEST_F(ReceiveTest, GarbledFieldsReadZeroOrTheirClampedValue)
	{
		struct FCase
		{
			const char* Body;
			int32 Date;
			int32 ItemID;
			int64 Count;
		};
		// A number written as text is read, a fraction is cut off (6001.9 gives 6001), and values
		// beyond 32 bits stop at the nearest limit. Text, arrays and objects that are no number
		// read 0. The count of -5 is recorded as sent.
		const FCase Cases[] = {
			{"{\"attendance_date\": 4, \"item_id\": 6001, \"item_count\": 50}", 4, 6001, 50},
			{"{}", 0, 0, 0},
			{"{\"attendance_date\": \"x\", \"item_id\": [1], \"item_count\": {}}", 0, 0, 0},
			{"{\"attendance_date\": \"7\", \"item_id\": 6001.9, \"item_count\": 1e30}", 7, 6001, MAX_int32},
			{"{\"attendance_date\": -1e30, \"item_id\": 6001, \"item_count\": -5}", MIN_int32, 6001, -5},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Body);
			PlayerData->resp_NewMember(0, Json(Case.Body));
			EXPECT_EQ(PlayerData->NewMemberInfo_.AttendanceDate, Case.Date);
			EXPECT_EQ(PlayerData->NewMemberInfo_.Item.ItemID, Case.ItemID);
			EXPECT_EQ(PlayerData->NewMemberInfo_.Item.Count.ToInt64Saturated(), Case.Count);
		}
		// Days that are no number read 0: the subscription ends.
		AnswerMonthly(ERewardPopup::Free7_Buff, TEXT("{\"remaining_days\": \"soon\"}"));
		EXPECT_EQ(Stored(EMoneyKind::FREE7_BUFF), 0);
	}

	TEST_F(ReceiveTest, DailyRewardResetsTheDayAndRecordsTheAttendance)
	{
		// The day's counters are filled first, because a reset could not be seen on values that
		// are zero anyway.
		Record().PlayerInfo_.TodayOfflineRewardMinutes = 90;
		Record().PlayerInfo_.TodayPlayMinutes = 15;
		Record().ContentInfo_.Store_DayBuyCounts.Add(20201, 2);
		// The last argument marks the idle-sync answer, the form that also refills the tickets.
		PlayerData->resp_DailyReward(0, Json(TEXT("{\"attendance_date\": 12, \"item_id\": 6001, \"item_count\": 100}")), true);
		EXPECT_EQ(Record().ContentInfo_.AttendanceDate, 12);
		EXPECT_EQ(Record().PlayerInfo_.TodayOfflineRewardMinutes, 0);
		EXPECT_EQ(Record().PlayerInfo_.TodayPlayMinutes, 0);
		EXPECT_EQ(Record().ContentInfo_.Store_DayBuyCounts.Num(), 0);
		// With the ticket refill of the idle-sync answer.
		EXPECT_EQ(Stored(EMoneyKind::TICKET_PVP), 5);
		EXPECT_EQ(PlayerData->DailyRewardInfo_.Item, FItemCount(6001, 100));
		// Today's item is granted where the answer arrives (the server's record holds it already).
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 100);
	}

	TEST_F(ReceiveTest, AttendanceItemsAreGrantedOnceEachWhenThereIsOne)
	{
		// Sapphire is what the record holds afterwards. NoEntry is stricter than 0: an answer
		// without an item, or with a count of zero or less, must not even create the entry.
		struct FCase
		{
			const TCHAR* Body;
			bool bNewMember;
			int64 Sapphire;
		};
		const FCase Cases[] = {
			{TEXT("{\"attendance_date\": 1, \"item_id\": 6001, \"item_count\": 20000}"), false, 20000},
			{TEXT("{\"attendance_date\": 1, \"item_id\": 6001, \"item_count\": 1000}"), true, 1000},
			{TEXT("{}"), false, NoEntry},
			{TEXT("{\"attendance_date\": 2, \"item_id\": 0, \"item_count\": 50}"), false, NoEntry},
			{TEXT("{\"attendance_date\": 2, \"item_id\": 6001, \"item_count\": 0}"), true, NoEntry},
			{TEXT("{\"attendance_date\": 2, \"item_id\": 6001, \"item_count\": -5}"), false, NoEntry},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << *FString(Case.Body) << (Case.bNewMember ? " new member" : " daily"));
			Money().MoneyKindCount_.Reset();
			// Empties the list of the current minute; otherwise the reason left by an earlier
			// grant would be found again in a case that grants nothing.
			Analytics->RecordEventInMinute();
			if (Case.bNewMember)
			{
				PlayerData->resp_NewMember(0, Json(Case.Body));
			}
			else
			{
				PlayerData->resp_DailyReward(0, Json(Case.Body), false);
			}
			EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), Case.Sapphire);
			bool bReason = false;
			for (const FAnalyticsMoneyEntry& Entry : Analytics->GetEarnedInMinute())
			{
				// Looks for one matching entry among all, so other earnings in the same minute do
				// not disturb the check.
				bReason |= Entry.Kind == EMoneyKind::SAPPHIRE
					&& Entry.Reason == FString(Case.bNewMember ? TEXT("new_member_rewards") : TEXT("daily_reward"));
			}
			EXPECT_EQ(bReason, Case.Sapphire != NoEntry);
		}
	}

	TEST_F(ReceiveTest, AFailedOrEmptyAnswerChangesNothing)
	{
		// Holds the fields of all four handlers. If a handler changes nothing, that is due to the
		// result code and not to a field it missed.
		const TSharedPtr<FJsonObject> Full = Json(TEXT("{\"stage_id\": 1005, \"minutes\": 30, \"attendance_date\": 3, "
													   "\"item_id\": 6001, \"item_count\": 5, \"remaining_days\": \"4\", \"items\": \"6001:1\"}"));
		// The record is compared as a whole text, so a change in a field nobody thought of is
		// noticed too.
		const FString Before = RecordText();
		// Any result other than 0 counts as a failure, whether positive or negative.
		for (const int32 Result : {1, -1})
		{
			PlayerData->resp_OfflineReward(Result, Full, true);
			PlayerData->resp_DailyReward(Result, Full, true);
			PlayerData->resp_NewMember(Result, Full);
			PlayerData->resp_MonthlyReward(Result, Full, ERewardPopup::Monthly_Dungeon);
		}
		PlayerData->resp_OfflineReward(0, nullptr, true);
		PlayerData->resp_DailyReward(0, nullptr, true);
		PlayerData->resp_NewMember(0, nullptr);
		PlayerData->resp_MonthlyReward(0, nullptr, ERewardPopup::Monthly_Dungeon);
		// A kind that is no subscription.
		PlayerData->resp_MonthlyReward(0, Full, ERewardPopup::Offline);
		// A bare number cast to the enum must be turned away just like a real kind that is no
		// subscription, before it reaches the map or the queue.
		PlayerData->resp_MonthlyReward(0, Full, ERewardPopup(200));
		EXPECT_EQ(RecordText(), Before);
		EXPECT_EQ(PlayerData->RewardWaitPopup_.Num(), 0);
		EXPECT_EQ(PlayerData->MonthlyRewardInfo_.Num(), 0);
		// No change event may be sent either, since listeners would refresh for nothing.
		EXPECT_TRUE(Events.IsEmpty());
	}

	TEST_F(ReceiveTest, ADeliverySetsItsDaysAndTheLastOneFreesTheProduct)
	{
		// Ties a popup kind to the money kind that counts its days and to the store product that
		// is sold for it.
		struct FCase
		{
			ERewardPopup Kind;
			EMoneyKind Days;
			int32 ProductID;
		};
		const FCase Cases[] = {
			{ERewardPopup::Monthly_Dungeon, EMoneyKind::MONTHLY_DUNGEON, 25011},
			{ERewardPopup::Monthly_Sapphire, EMoneyKind::MONTHLY_SAPPHIRE, 25010},
			{ERewardPopup::Monthly_RemoveAd, EMoneyKind::REMOVE_AD, 25012},
			{ERewardPopup::Monthly_Buff, EMoneyKind::MONTHLY_BUFF, 25013},
			{ERewardPopup::Free7_Dungeon, EMoneyKind::FREE7_DUNGEON, 25015},
			{ERewardPopup::Free7_Sapphire, EMoneyKind::FREE7_SAPPHIRE, 25014},
			{ERewardPopup::Free7_Buff, EMoneyKind::FREE7_BUFF, 25016},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(*EnumToString(Case.Kind));
			const FProductInfoRow* Row = UTableManager::_Instance->ProductInfo_Find(Case.ProductID);
			ASSERT_NE(Row, nullptr);
			// One purchase on record makes it visible whether the delivery frees the product
			// again.
			Record().Store_SetBuyCounts(Row->DateKind, Case.ProductID, 1);
			Events.Reset();
			AnswerMonthly(Case.Kind, TEXT("{\"remaining_days\": \"12\", \"items\": \"6001:5\"}"));
			EXPECT_EQ(Stored(Case.Days), 12);
			EXPECT_TRUE(Events.Contains(Case.Days));
			EXPECT_EQ(PlayerData->RewardWaitDaysAwayPopup_.Last(), 12);
			// With 12 days left the product's date kind decides. Without one the purchase count
			// goes back to 0 at each delivery; with one it stays at 1 until the last day.
			EXPECT_EQ(Record().Store_GetBuyCounts(Row->DateKind, Case.ProductID), Row->DateKind == EDateKind::None ? 0 : 1);

			// Zero days and a missing field both end the subscription, as the missing one reads 0.
			// The count is set to 1 again each time because the step before may have cleared it.
			for (const char* Body : {"{\"remaining_days\": \"0\"}", "{\"items\": \"6001:5\"}"})
			{
				Record().Store_SetBuyCounts(Row->DateKind, Case.ProductID, 1);
				AnswerMonthly(Case.Kind, FString(Body));
				EXPECT_EQ(Stored(Case.Days), 0);
				EXPECT_EQ(Record().Store_GetBuyCounts(Row->DateKind, Case.ProductID), 0);
			}
		}
	}

	TEST_F(ReceiveTest, PopupsOpenOnlyInTheStoryStages)
	{
		AnswerOffline(30);
		Game.bStoryStage = false;
		for (int32 Frame = 0; Frame < 5; ++Frame)
		{
			// Outside the story stages a tick leaves the queue as it is: the popup is neither
			// dropped nor asked of the UI, and it opens on the first tick after the return.
			PlayerData->RewardPopupProcess(0.016f);
		}
		EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::None);
		EXPECT_EQ(PlayerData->RewardWaitPopup_.Num(), 1);
		EXPECT_TRUE(UI.Made.IsEmpty());
		Game.bStoryStage = true;
		PlayerData->RewardPopupProcess(0.016f);
		EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::Offline);
		EXPECT_EQ(UI.Made, (TArray<FString>{FString(UQVPlayerDataManager::RewardPopup_ClassPath(ERewardPopup::Offline))}));
	}

	TEST_F(ReceiveTest, APopupThatCannotBeMadeIsDroppedAndBlocksNothing)
	{
		// From here the UI still notes what it is asked for but delivers no popup.
		UI.bMakePopups = false;
		const TSharedPtr<FJsonObject> Attendance = Json(TEXT("{\"attendance_date\": 3}"));
		PlayerData->resp_DailyReward(0, Attendance, false);
		AnswerOffline(30);
		EXPECT_TRUE(PlayerData->HaveRewardPopup());
		PlayerData->RewardPopupProcess(0.016f);
		// Dropped, not held open: the automatic occupation no longer waits, and the next kind goes.
		EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::None);
		// Offline is still waiting at this point, but only the attendance kinds count for this
		// question.
		EXPECT_FALSE(PlayerData->HaveRewardPopup());
		UI.bMakePopups = true;
		PlayerData->RewardPopupProcess(0.016f);
		EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::Offline);
		// Counts requests, not successes: the failed daily popup and the offline one that opened.
		EXPECT_EQ(UI.Made.Num(), 2);
	}

	TEST_F(ReceiveTest, APopupThatLeftTheScreenUnclosedNoLongerHoldsTheQueue)
	{
		// What became of the popup between the two ticks. Only a popup known to have left the
		// screen releases the queue.
		enum class EAfter
		{
			Shown,
			OffScreen,
			Destroyed,
			NoneNamed
		};
		struct FCase
		{
			const char* Name;
			EAfter After;
			bool bHeld;
		};
		const FCase Cases[] = {
			{"still shown", EAfter::Shown, true},
			{"taken off the screen unclosed (a level change)", EAfter::OffScreen, false},
			{"gone with its world", EAfter::Destroyed, false},
			// Nothing is known of a popup the UI did not name: its close is waited for.
			{"no popup named", EAfter::NoneNamed, true},
		};
		const TSharedPtr<FJsonObject> Attendance = Json(TEXT("{\"attendance_date\": 3, \"item_id\": 6001, \"item_count\": 50}"));
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// A null screen stands for a UI that opens the popup without naming it, so there is no
			// object to watch.
			UI.Screen = Case.After == EAfter::NoneNamed ? nullptr : NewObject<UTestRewardScreen>();
			UI.bOnScreen = true;
			PlayerData->resp_DailyReward(0, Attendance, false);
			AnswerOffline(30);
			PlayerData->RewardPopupProcess(0.016f);
			ASSERT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::Daily);
			UI.bOnScreen = Case.After != EAfter::OffScreen;
			if (Case.After == EAfter::Destroyed)
			{
				// Marking alone does not destroy the object; the collection does. After it the
				// pointer in the UI fake would dangle, so it is cleared at once.
				UI.Screen->MarkAsGarbage();
				FObjectSystem::CollectGarbage();
				UI.Screen = nullptr;
			}
			// The next tick lets a vanished popup go and opens the one behind it.
			PlayerData->RewardPopupProcess(0.016f);
			// One tick does both steps: the vanished popup is let go and the next one opens, with
			// no empty frame between them.
			EXPECT_EQ(PlayerData->RewardOpenPopup_, Case.bHeld ? ERewardPopup::Daily : ERewardPopup::Offline);
			EXPECT_EQ(PlayerData->HaveRewardPopup(), Case.bHeld) << "the automatic occupation waits only for a popup shown";
			// A close still frees the queue as it always did.
			PlayerData->CloseRewardPopup(PlayerData->RewardOpenPopup_);
			// If the daily popup was held, offline is still waiting and opens now. Otherwise
			// offline was the popup just closed and nothing is left.
			EXPECT_EQ(OpenAll().Num(), Case.bHeld ? 1 : 0);
			EXPECT_TRUE(PlayerData->RewardWaitPopup_.IsEmpty());
		}
	}

	TEST_F(ReceiveTest, KindsWithNothingToShowAreDropped)
	{
		for (const ERewardPopup Kind : {ERewardPopup::RewardAcquisition, ERewardPopup::Purchase, ERewardPopup::Mail_Receive,
				 ERewardPopup::Ranking})
		{
			// These kinds are put into the queue directly, so the days list has to be extended by
			// hand to stay parallel.
			PlayerData->RewardWaitPopup_.Add(Kind);
			PlayerData->RewardWaitDaysAwayPopup_.Add(0);
		}
		// No offer shown yet.
		PlayerData->resp_LimitedTimeProduct();
		AnswerOffline(30);
		EXPECT_EQ(OpenAll(), (TArray<ERewardPopup>{ERewardPopup::Offline}));
		// Only offline reached the UI; the kinds before it were dropped without a popup being
		// requested.
		EXPECT_EQ(UI.Made.Num(), 1);

		// With offers shown, the popup gets the last of them.
		PlayerData->LimitedTimeProduct_DataAdd(61001);
		PlayerData->LimitedTimeProduct_DataAdd(11001);
		PlayerData->resp_LimitedTimeProduct();
		EXPECT_EQ(PlayerData->RewardWaitDaysAwayPopup_, (TArray<int32>{0}));
		EXPECT_EQ(OpenAll(), (TArray<ERewardPopup>{ERewardPopup::LimitedTimeProduct}));
		// The last offer added counts, not the one with the highest id: 61001 came first and 11001
		// after it.
		EXPECT_EQ(UI.Popup.ProductID, 11001);
	}

	TEST_F(ReceiveTest, PopupsAreHandedWhatTheyShow)
	{
		PlayerData->resp_DailyReward(0, Json(TEXT("{\"attendance_date\": 3, \"item_id\": 6001, \"item_count\": 50}")), false);
		PlayerData->RewardPopupProcess(0.016f);
		EXPECT_EQ(UI.Popup.AttendanceDate, 3);
		EXPECT_EQ(UI.Popup.Item, FItemCount(6001, 50));
		PlayerData->CloseRewardPopup(ERewardPopup::Daily);

		// A delivery shows through the reward collector, with its days line.
		AnswerMonthly(ERewardPopup::Free7_Dungeon, TEXT("{\"remaining_days\": \"6\", \"items\": \"6015:1\"}"));
		PlayerData->RewardPopupProcess(0.016f);
		EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::Free7_Dungeon);
		// The days handed to the collector are those queued with the kind, and the items come from
		// the delivery's record.
		EXPECT_EQ(Collector.State, ERewardPopup::Free7_Dungeon);
		EXPECT_EQ(Collector.DaysAway, 6);
		EXPECT_EQ(Collector.Items, (TArray<FItemCount>{FItemCount(6015, 1)}));
		PlayerData->CloseRewardPopup(ERewardPopup::Free7_Dungeon);

		// One the collector cannot show is dropped, so it holds back no later popup.
		Collector.bShows = false;
		AnswerMonthly(ERewardPopup::Monthly_Buff, TEXT("{\"remaining_days\": \"2\", \"items\": \"6015:1\"}"));
		AnswerOffline(30);
		// This tick is used up by the drop; the kind behind it opens on the next one.
		PlayerData->RewardPopupProcess(0.016f);
		EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::None);
		PlayerData->RewardPopupProcess(0.016f);
		EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::Offline);
	}

	TEST_F(ReceiveTest, HaveRewardPopupMeansAnAttendancePopupWaitsOrIsOpen)
	{
		// Runs through the values up to Ratings, so a kind added after Ratings would not be
		// covered until this bound is moved.
		for (uint8 Value = 0; Value <= uint8(ERewardPopup::Ratings); ++Value)
		{
			const ERewardPopup Kind = ERewardPopup(Value);
			SCOPED_TRACE(*EnumToString(Kind));
			const bool bAttendance = Kind == ERewardPopup::Daily || Kind == ERewardPopup::NewMember;
			// Each kind is tried alone, first waiting and then open, so that one of the two states
			// cannot hide a mistake in the other.
			PlayerData->RewardWaitPopup_ = {Kind};
			PlayerData->RewardOpenPopup_ = ERewardPopup::None;
			EXPECT_EQ(PlayerData->HaveRewardPopup(), bAttendance);
			PlayerData->RewardWaitPopup_.Empty();
			PlayerData->RewardOpenPopup_ = Kind;
			EXPECT_EQ(PlayerData->HaveRewardPopup(), bAttendance);
		}
	}
}
