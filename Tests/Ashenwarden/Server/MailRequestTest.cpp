// Mail, coupons, events, feedback, the refresh and the developer requests.
#include "ShopRequestFixture.h"

#include "Support/LogLines.h"

namespace
{
	using namespace AwShopTest;

	// Checks mail, coupon, event, feedback, refresh and developer requests against a proxy that
	// keeps what was sent and answers when told to. A test either goes through a send method and
	// Proxy->Answer, or calls a resp method directly with parsed JSON, which needs no request. On
	// the first way an action must be answered before it can be sent again, because a queued one
	// blocks its repeat. Counting() hands out a callback that raises Calls, and the clock is
	// ServerServices.Now, so times can be compared exactly.
	class MailTest : public ShopRequestTest
	{
	protected:
		// Gives one mail object without a list around it, so a test can join several with commas
		// or send a single one bare.
		static FString MailJson(int64 ID, const TCHAR* Attachment = TEXT("6001#5"))
		{
			// The raw literal spares escaping the quotes, and the cast makes the argument match
			// %lld where int64 is a different type.
			return FString::Printf(TEXT(R"({"recv_type": 0, "mail_id": %lld, "table_id": 1, "mail_title": "t", "mail_desc": "d",
				"send_date": "2024.03.01-00.00.00", "expire_date": "2030.01.01-00.00.00", "attachment": "%s"})"), static_cast<long long>(ID), Attachment);
		}
	};

	using AwTest::FLogLines;

	TEST_F(MailTest, MailListAsksFromOneMinuteBeforeTheLastListWasSent)
	{
		Server->send_GetMailList();
		EXPECT_EQ(LastSent()->GetStringField(TEXT("check_time")).GetStd(), "") << "before the first list";
		// Moved between sending and answer to tell the two apart: sent at 07:08:09, the kept time
		// is 07:07:09, while the answer's time would have given 07:29:00.
		ServerServices.Now = FDateTime(2024, 3, 5, 7, 30, 0);
		ASSERT_TRUE(Proxy->Answer(TEXT("{\"mail_list\": [") + MailJson(11) + TEXT(",") + MailJson(0) + TEXT("]}")));
		EXPECT_EQ(Server->LastUpdateTime_Mail, FDateTime(2024, 3, 5, 7, 7, 9)) << "the sending time, not the answer's";
		ASSERT_EQ(Record().MailInfos_.Num(), 1) << "a mail with id 0 is skipped";
		EXPECT_EQ(Record().MailInfos_[0].MailID_, 11);

		Server->send_GetMailList();
		EXPECT_EQ(LastSent()->GetStringField(TEXT("check_time")).GetStd(), "2024.03.05-07.07.09");
		// One mail object instead of a list.
		ASSERT_TRUE(Proxy->Answer(TEXT("{\"mail_list\": ") + MailJson(12) + TEXT("}")));
		// Mail 12 joins mail 11: a list answer adds to the record's mails and does not replace
		// them.
		EXPECT_EQ(Record().MailInfos_.Num(), 2);
		// The second list was sent at 07:30:00, and one minute is taken off again.
		EXPECT_EQ(Server->LastUpdateTime_Mail, FDateTime(2024, 3, 5, 7, 29, 0));

		// A failure leaves the time and the mails as they were.
		Server->resp_GetMailList(701, Json(TEXT("{\"mail_list\": ") + MailJson(13) + TEXT("}")), FServerResponseDelegate(), FDateTime(2025, 1, 1));
		EXPECT_EQ(Server->LastUpdateTime_Mail, FDateTime(2024, 3, 5, 7, 29, 0));
		EXPECT_EQ(Record().MailInfos_.Num(), 2);
	}

	TEST_F(MailTest, ReceivingGrantsTheAttachmentsAndRemovesTheMails)
	{
		Server->send_Recv_Mail({7}, Counting());
		EXPECT_EQ(LastSent()->GetStringField(TEXT("mail_id")).GetStd(), "7");
		// One id sends mail_all 0; the console test further down shows that two ids send 1.
		EXPECT_EQ(LastSent()->GetNumberField(TEXT("mail_all")), 0);

		Server->resp_GetMailList(0, Json(TEXT("{\"mail_list\": [") + MailJson(7) + TEXT(",") + MailJson(8) + TEXT(",") + MailJson(9) + TEXT("]}")),
			FServerResponseDelegate(), ServerServices.Now);
		ASSERT_EQ(Record().MailInfos_.Num(), 3);
		// The reward is read as pairs of id and count: 6001 with 5, 6001 with 5, and a last 6002
		// without a count, which is dropped. The equal pairs add up to 10 in the record but are
		// shown as two entries. The answer's mail_id names the mails to remove, so 7 and 9 go and
		// 8 stays.
		Server->resp_Recv_Mail(0, Json(TEXT(R"({"mail_id": "7,9", "reward": "6001#5#6001#5#6002"})")), Counting());
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 10);
		ASSERT_EQ(Record().MailInfos_.Num(), 1);
		EXPECT_EQ(Record().MailInfos_[0].MailID_, 8);
		ASSERT_EQ(UI.Log.Num(), 1);
		EXPECT_EQ(UI.Log[0].GetStd(), "ShowItems Mail_Receive All 6001 x5,6001 x5");
		// Comes from the direct answer alone; the request sent at the start was never answered.
		EXPECT_EQ(Calls, 1);
	}

	TEST_F(MailTest, CouponWithASpecialCharacterNeverLeaves)
	{
		struct FCase
		{
			const char* Code;
			bool bSent;
		};
		// One literal is split before its last B because B is a hex digit and would otherwise be
		// read as part of the escape in front of it. The doubled backslash is a single one in the
		// code, and it is let through.
		const FCase Cases[] = {
			{"ABC123", true}, {"abcXYZ9", true}, {"\xea\xb0\x80\xeb\x82\x98", true},
			{"", false}, {"AB C", false}, {"AB-C", false}, {"AB_C", false}, {"A\tB", false}, {"A\xe2\x94\xbc" "B", false},
			{"A.B", false}, {"A'B", false}, {"A[B", false}, {"A]B", false}, {"A\\B", true}, {"A#B", false}, {"A=B", false},
		};
		for (const FCase& Case : Cases)
		{
			const int32 Sent = Proxy->Sent.Num();
			const int32 Shown = UI.Log.Num();
			Server->send_Register_Coupon(FString(Case.Code), Counting());
			EXPECT_EQ(Proxy->Sent.Num(), Sent + (Case.bSent ? 1 : 0)) << Case.Code;
			if (Case.bSent)
			{
				EXPECT_EQ(LastSent()->GetStringField(TEXT("Code")).GetStd(), Case.Code);
				// Frees the action; without an answer the next valid code would be held back as a
				// repeat of a queued request.
				Proxy->Answer(TEXT("{}"));
			}
			else if (Case.Code[0] != 0)
			{
				// Exactly one message for each refused code. The empty code is left out here and
				// is only checked for not being sent.
				ASSERT_EQ(UI.Log.Num(), Shown + 1) << Case.Code;
				EXPECT_EQ(UI.Log.Last().GetStd(), "Message MB:Text_NotUse_SpecialCharacter");
			}
		}
		// A refused code shows the text of the returned code.
		Server->resp_Register_Coupon(7301, Json(TEXT("{}")), Counting());
		EXPECT_EQ(UI.Log.Last().GetStd(), "Message net error 7301");
	}

	TEST_F(MailTest, EventBoxUsesTheAnswersIndexAndAResetEmptiesTheBoard)
	{
		Server->resp_GetEventInfoDetail(0, Json(TEXT(R"({"progress": "0:0,0:0,0:0", "complete_count": "1"})")), Counting(), 4);
		// The last argument is the event id: 4 above gets a board of three cells, 0 gets none.
		Server->resp_GetEventInfoDetail(0, Json(TEXT(R"({"progress": "1:1"})")), Counting(), 0);
		EXPECT_FALSE(Client->GetEventInfo_DetailPtr(0)) << "ids below 1 are not kept";
		FEventInfo_Detail* Detail = Client->GetEventInfo_DetailPtr(4);
		ASSERT_TRUE(Detail);
		EXPECT_EQ(Detail->EventProgress.Num(), 3);

		// The call passes -1 while the answer's OpenIndex is 2, so cell 2 being filled shows which
		// one is used. The 3 after it is the line taken, which joins the 1 loaded with the board.
		Server->resp_Open_EventBox(0, Json(TEXT(R"({"Reward": "6001:20", "OpenIndex": 2})")), Counting(), 4, -1, 3, false);
		EXPECT_EQ(Detail->EventProgress[2], FItemCount(6001, QVUnitCount(20)));
		EXPECT_EQ(Detail->Complete_Count, (TArray<int32>{1, 3}));
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 20);
		EXPECT_EQ(UI.Log.Last().GetStd(), "ShowItems RewardAcquisition All 6001 x20");
		// A line reward that paid nothing is still taken, once.
		Server->resp_Open_EventBox(0, Json(TEXT(R"({"Reward": ""})")), Counting(), 4, -1, 5, false);
		Server->resp_Open_EventBox(0, Json(TEXT(R"({"Reward": ""})")), Counting(), 4, -1, 5, false);
		EXPECT_EQ(Detail->Complete_Count, (TArray<int32>{1, 3, 5}));
		// Answers without an OpenIndex leave the cells as they were.
		EXPECT_EQ(Detail->EventProgress[2], FItemCount(6001, QVUnitCount(20)));

		// With the last argument true the reward is still paid, but the cells and the taken lines
		// are cleared.
		Server->resp_Open_EventBox(0, Json(TEXT(R"({"Reward": "6001:5"})")), Counting(), 4, 0, 0, true);
		for (const FItemCount& Cell : Detail->EventProgress)
		{
			EXPECT_EQ(Cell, FItemCount(0, QVUnitCount(0)));
		}
		EXPECT_EQ(Detail->Complete_Count.Num(), 0);
		// An event without a board still grants.
		Server->resp_Open_EventBox(0, Json(TEXT(R"({"Reward": "6001:5"})")), Counting(), 9, 0, 0, true);
		// 20 from the first box, 5 with the reset and 5 from event 9, which has no board.
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 30);
		// Two detail answers and five box answers, whether or not they had a board or a reward to
		// work on.
		EXPECT_EQ(Calls, 7);
	}

	TEST_F(MailTest, RefreshReadsTheRecordOnSuccessAndOn1010)
	{
		// A record read takes the answer's session id.
		struct FCase
		{
			int32 Result;
			const TCHAR* Answer;
			const char* Session;
		};
		// The order matters, as the session id stays from the last read: the 701 and the 0 without
		// a payload both expect the id that 1010 left.
		const FCase Cases[] = {
			{0, TEXT(R"({"session_id": "read-on-0"})"), "read-on-0"},
			{1010, TEXT(R"({"session_id": "read-on-1010"})"), "read-on-1010"},
			{701, TEXT(R"({"session_id": "not-read"})"), "read-on-1010"},
			{0, nullptr, "read-on-1010"},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Result);
			Server->resp_RefreshPlayerData(Case.Result, Case.Answer ? Json(Case.Answer) : nullptr, FServerResponseDelegate());
			EXPECT_EQ(Proxy->SessionID_.GetStd(), Case.Session);
		}
		Server->send_ResetStat(Counting());
		ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0})")));
		EXPECT_EQ(Calls, 1);
	}

	TEST_F(MailTest, FeedbackMailAddressNeverReachesTheLog)
	{
		FLogLines Log;
		Server->send_UserFeedBack(FText::FromString(TEXT("the boss is too hard")), FText::FromString(TEXT("player.secret@example.org")));
		ASSERT_EQ(Proxy->Sent.Num(), 1);
		EXPECT_EQ(LastSent()->GetStringField(TEXT("email")).GetStd(), "player.secret@example.org");
		ASSERT_TRUE(Proxy->Answer(TEXT("{}")));
		// Searches for the first part of the address only, so a shortened address in the log would
		// be found as well.
		EXPECT_FALSE(Log.Contains(TEXT("player.secret")));
	}

	// Captures what the console command prints and checks its beginning, then searches the whole
	// output for the session id and the address.
	TEST_F(MailTest, ConsoleSendPrintsTheBodyWithoutTheSessionOrTheMailAddress)
	{
		Proxy->SessionID_ = TEXT("session-7f3a");
		struct FCase
		{
			TArray<FString> Args;
			std::string Printed;
		};
		// The cases share one proxy and nothing is answered between them, so their order counts:
		// the second 4010 is refused because the first is still queued.
		const FCase Cases[] = {
			{{TEXT("4010"), TEXT("7"), TEXT("8")},
				R"(qv.Server.Send: 4010 Recv_Mail sent; its answer is pending: {"action":4010,"PlayerID":"1","SessionID":"***","mail_id":"7,8","mail_all":1})"},
			{{TEXT("20000"), TEXT("hello"), TEXT("player.secret@example.org")},
				R"(qv.Server.Send: 20000 UserFeedBack sent; its answer is pending: {"action":20000,"PlayerID":"1","SessionID":"***","main_text":"hello","email":"***"})"},
			{{TEXT("4010"), TEXT("9")}, "qv.Server.Send: 4010 Recv_Mail refused: a request of this action is already queued"},
			{{TEXT("1040"), TEXT("A-B")}, "qv.Server.Send: 1040 Register_Coupon not sent (refused by its precondition)"},
			{{TEXT("2000")}, "qv.Server.Send: action 2000 is not one of"},
			{{}, "qv.Server.Send: usage"},
		};
		for (const FCase& Case : Cases)
		{
			testing::internal::CaptureStdout();
			UServerMgr::Console_SendRequest(Case.Args);
			const std::string Out = testing::internal::GetCapturedStdout();
			// With position 0, rfind matches only at the very start, so Printed is a prefix and
			// the rest of the output is free.
			EXPECT_EQ(Out.rfind(Case.Printed, 0), 0u) << Out;
			EXPECT_EQ(Out.find("secret"), std::string::npos) << Out;
			EXPECT_EQ(Out.find("session-7f3a"), std::string::npos) << Out;
		}
		EXPECT_EQ(Proxy->NetMsgQueue_.Num(), 2) << "the receive and the feedback; a second receive waits for the first answer";

		// An answer that comes inside the send is said with its code.
		ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0})")));
		// The second answer empties the queue of two; with the 4010 still in it, the next one
		// would be refused as a repeat.
		ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0})")));
		Proxy->AnswerAtOnce = TEXT(R"({"errors": 4003})");
		testing::internal::CaptureStdout();
		UServerMgr::Console_SendRequest({TEXT("4010"), TEXT("7")});
		EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("qv.Server.Send: 4010 Recv_Mail sent and answered with code 4003: ", 0), 0u);

		// Before the login no request goes out: it would stand in the login's way.
		Proxy->SessionID_.Empty();
		// The list keeps the earlier requests, so the check is that it does not grow, not that it
		// is empty.
		const int32 Sent = Proxy->Sent.Num();
		testing::internal::CaptureStdout();
		UServerMgr::Console_SendRequest({TEXT("4000")});
		EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("qv.Server.Send: 4000 GetMailList refused: no session yet", 0), 0u);
		EXPECT_EQ(Proxy->Sent.Num(), Sent);
	}

	TEST_F(MailTest, DeveloperRequestsNeedTheSettingAndEmptyThePeriodBeforeSending)
	{
		// A count of 1 tells an untouched month from an emptied one in the checks below.
		Record().Store_SetBuyCounts(EDateKind::Month, 20404, 1);
		Server->send_CheatResetDay(EDateKind::Month, Counting());
		Server->send_CheatFullSet(Counting());
		Server->send_CopyCharacter(5);
		EXPECT_EQ(Proxy->Sent.Num(), 0) << "without the developer setting";
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Month, 20404), 1) << "nothing sent, nothing emptied";

		AllowDeveloperRequests(true);
		// None and MaxCount name no period, so they send nothing and empty nothing even with the
		// setting on.
		Server->send_CheatResetDay(EDateKind::None, Counting());
		Server->send_CheatResetDay(EDateKind::MaxCount, Counting());
		EXPECT_EQ(Proxy->Sent.Num(), 0);
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Month, 20404), 1);

		// The month's counts are emptied at once, even when the server later refuses.
		Server->send_CheatResetDay(EDateKind::Month, Counting());
		ASSERT_EQ(Proxy->Sent.Num(), 1);
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Month, 20404), 0);
		// Put back by hand after the send emptied it, so that a second emptying by the answer
		// would show.
		Record().Store_SetBuyCounts(EDateKind::Month, 20404, 1);
		Server->resp_CheatResetDay(701, nullptr, Counting(), EDateKind::Month);
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Month, 20404), 1) << "the answer changes nothing";
		// Only the direct answer called back; the calls that sent nothing did not.
		EXPECT_EQ(Calls, 1);
	}
}
