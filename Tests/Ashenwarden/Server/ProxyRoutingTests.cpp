// The request queue and the routing of outcomes, on a scripted HTTP back-end.
#include "ServerTestFixture.h"

namespace
{
	// Runs a started online proxy over a scripted HTTP back-end. A request stays pending until the
	// test answers or fails it, so a test can look at the queue between the two.
	class ProxyRoutingTest : public FServerTestBase
	{
	protected:
		void SetUp() override
		{
			FServerTestBase::SetUp();
			auto Owned = MakeUnique<FScriptedHttpBackend>();
			// The raw pointer is taken before the move, which leaves Owned empty. The HTTP module
			// owns the back-end from then on, and Backend only observes it.
			Backend = Owned.get();
			FHttpModule::Get().SetBackend(MoveTemp(Owned));
			// The back-end is in place before the proxy starts, so nothing has to listen at this
			// address. The first test only compares it with the URL of the request.
			Online = StartOnline(TEXT("http://127.0.0.1:9/Main.php"));
			ASSERT_TRUE(Online);
			ASSERT_TRUE(Online->IsStarted());
		}

		// Builds a body the way the server would, enciphered with the key the proxy holds. Seq
		// becomes the proxy's SessionKey_ once the answer is parsed, and the next request sends it
		// as its "seq" field.
		FString Answer(int32 Errors, int32 Seq, const FString& Message = TEXT("{\"ok\": 1}")) const
		{
			FString Body;
			EXPECT_TRUE(ServerMessageCodec::EncodeAnswer(Errors, Seq, Message, Cipher, Body));
			return Body;
		}

		// Answers the request in flight and runs the frame that delivers it.
		void RespondToHead(const FString& Body, int32 Status = 200)
		{
			TArray<FHttpRequestPtr> Pending = Backend->GetPendingRequests();
			// Demanding exactly one pending request makes every call a check that only the head is
			// in flight. A failed ASSERT leaves this helper only, and the calling test runs on.
			ASSERT_EQ(Pending.Num(), 1);
			ASSERT_TRUE(Backend->Respond(Pending[0], Status, Body));
			Frame();
		}

		// Ends the request in flight without any answer. Elapsed sets how long it is said to have
		// taken, so a case can go past the time-out of 5 seconds without waiting.
		void FailHead(EHttpRequestStatus::Type Status, EHttpFailureReason Reason, TOptional<float> Elapsed = TOptional<float>())
		{
			TArray<FHttpRequestPtr> Pending = Backend->GetPendingRequests();
			ASSERT_EQ(Pending.Num(), 1);
			ASSERT_TRUE(Backend->Fail(Pending[0], Status, Reason, Elapsed));
			Frame();
		}

		// Index counts every body sent since SetUp, resends included.
		FString SentField(int32 Index, const char* Name) const
		{
			return FString(FLoopbackGameServerlessField(Backend->GetSentBodies()[Index].GetStd(), Name));
		}

		// Finds a form field by walking the pairs between '&' signs and returns its raw text, with
		// no URL decoding. In "seq=41&a=b" the name "seq" gives the key "seq=", End is 6, and the
		// 6 - 0 - 4 = 2 characters after the key are "41". A missing field and an empty one both
		// give an empty string.
		static std::string FLoopbackGameServerlessField(const std::string& Body, const std::string& Name)
		{
			// The '=' belongs to the key, so a longer field name that begins with Name does not
			// match.
			const std::string Key = Name + "=";
			size_t Start = 0;
			while (Start < Body.size())
			{
				size_t End = Body.find('&', Start);
				if (End == std::string::npos)
				{
					// The last pair has no '&' behind it. Its end is the body's end, and Start
					// then steps past the size and stops the loop.
					End = Body.size();
				}
				if (Body.compare(Start, Key.size(), Key) == 0)
				{
					return Body.substr(Start + Key.size(), End - Start - Key.size());
				}
				Start = End + 1;
			}
			return std::string();
		}

		FScriptedHttpBackend* Backend = nullptr;
		UProxyOnline* Online = nullptr;
	};
}

TEST_F(ProxyRoutingTest, OnlyTheHeadIsInFlightAndTheNextCarriesTheNewSeq)
{
	ServerTest::FAnswerLog First;
	ServerTest::FAnswerLog Second;
	ASSERT_TRUE(Send(EServerAction::GetMailList, First));
	ASSERT_TRUE(Send(EServerAction::IdleSync, Second));
	// The second request is accepted but waits. Its sequence number is not known until the first
	// answer arrives.
	EXPECT_EQ(Backend->GetStartedRequests().Num(), 1);
	EXPECT_EQ(SentField(0, "seq").GetStd(), "0");
	EXPECT_EQ(SentField(0, "sendTime").GetStd(), "2024.03.05-07.08.09");
	const FHttpRequestPtr Sent = Backend->GetStartedRequests()[0];
	EXPECT_EQ(Sent->GetVerb().GetStd(), "POST");
	EXPECT_EQ(Sent->GetURL().GetStd(), "http://127.0.0.1:9/Main.php");
	EXPECT_EQ(Sent->GetHeader(TEXT("User-Agent")).GetStd(), "X-UnrealEngine-Agent");
	EXPECT_EQ(Sent->GetHeader(TEXT("Content-Type")).GetStd(), "application/x-www-form-urlencoded; charset=UTF-8");
	EXPECT_FLOAT_EQ(Sent->GetTimeout().Get(0.f), 5.f);

	RespondToHead(Answer(0, 41));
	ASSERT_EQ(First.HandlerCalls.Num(), 1);
	EXPECT_EQ(First.CallbackCalls.Num(), 1);
	ASSERT_TRUE(First.HandlerCalls[0].Payload);
	EXPECT_EQ(First.HandlerCalls[0].Payload->GetIntegerField(TEXT("ok")), 1);
	EXPECT_EQ(Proxy()->SessionKey_, 41);
	ASSERT_EQ(Backend->GetStartedRequests().Num(), 2);
	EXPECT_EQ(SentField(1, "seq").GetStd(), "41");
	// A request stays in the queue while it is in flight, so the one left here is the second
	// request, already sent.
	EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 1);

	RespondToHead(Answer(0, 42));
	EXPECT_EQ(Second.CallbackCalls.Num(), 1);
	EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 0);
	EXPECT_EQ(UI->GetNetMessageBoxOpenCount(), 0);
}

// An action already in the queue is refused when it is sent again, while ranking lists may wait
// side by side. The queue therefore holds three of the four requests.
TEST_F(ProxyRoutingTest, QueuedActionIsRefusedExceptTheRankingList)
{
	ServerTest::FAnswerLog A;
	ServerTest::FAnswerLog B;
	ServerTest::FAnswerLog R1;
	ServerTest::FAnswerLog R2;
	ASSERT_TRUE(Send(EServerAction::GetMailList, A));
	EXPECT_FALSE(ServerMgr->Check_UsableProtocol(EServerAction::GetMailList));
	EXPECT_FALSE(Send(EServerAction::GetMailList, B));
	EXPECT_TRUE(Send(EServerAction::RankingList, R1));
	EXPECT_TRUE(Send(EServerAction::RankingList, R2));
	EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 3);

	// Three answers empty the queue. RespondToHead would fail on its pending count if one of the
	// three had not been sent in its turn.
	for (int32 i = 0; i < 3; ++i)
	{
		RespondToHead(Answer(0, i + 1));
	}
	EXPECT_EQ(A.CallbackCalls.Num(), 1);
	EXPECT_EQ(B.CallbackCalls.Num(), 0) << "a refused request never calls back";
	EXPECT_EQ(R1.CallbackCalls.Num(), 1);
	EXPECT_EQ(R2.CallbackCalls.Num(), 1);
}

TEST_F(ProxyRoutingTest, TransportFailuresOpenTheirBoxAndKeepTheHead)
{
	struct FCase
	{
		const char* Name;
		EHttpRequestStatus::Type Status;
		EHttpFailureReason Reason;
		TOptional<float> Elapsed;
		const char* Text;
	};
	// The text follows the status, the reason and the elapsed time together. The last row has the
	// same status and reason as the first, but its 6.0 seconds exceed the limit of 5, so it reads
	// as a time-out.
	const FCase Cases[] = {
		{"failed", EHttpRequestStatus::Failed, EHttpFailureReason::Other, 0.1f, "MB:NetErrorMsg_DontKnow"},
		{"cancelled", EHttpRequestStatus::Failed, EHttpFailureReason::Cancelled, 0.1f, "MB:NetErrorMsg_DontKnow"},
		{"connection error", EHttpRequestStatus::Failed_ConnectionError, EHttpFailureReason::ConnectionError, 0.1f, "MB:NetErrorMsg_ConnectionTimeOut"},
		{"timed out", EHttpRequestStatus::Failed, EHttpFailureReason::TimedOut, 5.0f, "MB:NetErrorMsg_TimeOut"},
		{"past the time-out", EHttpRequestStatus::Failed, EHttpFailureReason::Other, 6.0f, "MB:NetErrorMsg_TimeOut"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UI->ClearRecords();
		// Init empties the queue, so no request of the previous case can block this one.
		Proxy()->Init();
		ServerTest::FAnswerLog Log;
		// The back-end keeps its list over all cases, so counts are taken from here. Each case
		// adds two starts, the request and its resend: the third case begins at 4 and ends at 6.
		const int32 StartsBefore = Backend->GetStartedRequests().Num();
		ASSERT_TRUE(Send(EServerAction::GetMailList, Log));
		FailHead(Case.Status, Case.Reason, Case.Elapsed);

		EXPECT_EQ(Log.HandlerCalls.Num(), 0);
		EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 1);
		const UUIManager::FNetMessageBox& Box = UI->GetNetMessageBox();
		ASSERT_TRUE(Box.bOpen);
		EXPECT_EQ(Box.Type, EMessageBoxType::NetReConnectRestartButton);
		EXPECT_EQ(Box.Text.GetStd(), Case.Text);

		// Resend: the very same request goes out again, and its answer is delivered once.
		UI->PressNetMessageBoxFirstButton();
		ASSERT_EQ(Backend->GetStartedRequests().Num(), StartsBefore + 2);
		// The same request object goes out with the same body, so the resend also repeats the old
		// sequence number.
		EXPECT_EQ(Backend->GetStartedRequests().Last().get(), Backend->GetStartedRequests()[StartsBefore].get());
		EXPECT_TRUE(Backend->GetSentBodies().Last().Equals(Backend->GetSentBodies()[StartsBefore]));
		RespondToHead(Answer(0, 7));
		EXPECT_EQ(Log.HandlerCalls.Num(), 1);
		EXPECT_EQ(Log.CallbackCalls.Num(), 1);
		EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 0);
		EXPECT_EQ(RestartCount, 0);
	}
}

// An answer that cannot be read gives no resend: the first button restarts the game, where after a
// transport failure it sends the head again.
TEST_F(ProxyRoutingTest, UndecodableAnswersOfferOnlyRestart)
{
	const FServerCipherKey Other = ServerTest::MakeTestCipher();
	FString ForeignBody;
	// This body is well formed and differs from a good answer only in the key it was enciphered
	// with.
	ASSERT_TRUE(ServerMessageCodec::EncodeAnswer(0, 1, TEXT("{}"), Other, ForeignBody));
	// In order: plain JSON that was never enciphered, text that is no cipher text, an answer under
	// another key, and an empty body.
	const FString Bodies[] = {
		FString(TEXT("{\"errors\": 0, \"SessionSeq\": 5, \"message\": \"{}\"}")),
		FString(TEXT("garbage!")),
		ForeignBody,
		FString(),
	};
	for (const FString& Body : Bodies)
	{
		SCOPED_TRACE(*Body);
		UI->ClearRecords();
		Proxy()->Init();
		// The value 3 differs from the 5 in the plain body and the 1 in the foreign one, so a
		// number taken from either would show below.
		Proxy()->SessionKey_ = 3;
		RestartCount = 0;
		ServerTest::FAnswerLog Log;
		ASSERT_TRUE(Send(EServerAction::GetMailList, Log));
		RespondToHead(Body);
		EXPECT_EQ(Log.HandlerCalls.Num(), 0);
		EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 1);
		EXPECT_EQ(Proxy()->SessionKey_, 3) << "a body that does not decode changes nothing";
		const UUIManager::FNetMessageBox& Box = UI->GetNetMessageBox();
		ASSERT_TRUE(Box.bOpen);
		EXPECT_EQ(Box.Text.GetStd(), "MB:NetErrorMsg_DecodeFail");
		UI->PressNetMessageBoxFirstButton();
		EXPECT_EQ(RestartCount, 1) << "both buttons restart";
		EXPECT_EQ(Backend->GetPendingRequests().Num(), 0);
	}
}

TEST_F(ProxyRoutingTest, ServerErrorCodesAreRoutedCodeByCode)
{
	NetErrorTexts.Add(1234, TEXT("Not enough gold"));
	// 1005 and 1010 mean something to their handlers: delivered silently whatever the table holds.
	NetErrorTexts.Add(1005, TEXT("Refresh"));
	NetErrorTexts.Add(1010, TEXT("Logged in"));
	// Every answer reaches its handler and lets the queue move on; a code the table has no text
	// for says that the request failed.
	struct FCase
	{
		int32 Errors;
		const char* Toast;
	};
	// The test adds no text for 701, 1000 and 7004 either, yet they stay silent, so they are told
	// apart from unknown codes such as 9999, which show the general failure text. Negative codes
	// count as unknown too.
	const FCase Cases[] = {
		{0, nullptr},
		{1234, "Not enough gold"},
		{701, nullptr},
		{1000, nullptr},
		{7004, nullptr},
		{1005, nullptr},
		{1010, nullptr},
		{9999, "MB:NetErrorMsg_Fail"},
		{-5, "MB:NetErrorMsg_Fail"},
		{-1, "MB:NetErrorMsg_Fail"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Errors);
		UI->ClearRecords();
		Proxy()->Init();
		ServerTest::FAnswerLog Log;
		ServerTest::FAnswerLog Behind;
		ASSERT_TRUE(Send(EServerAction::Summon, Log));
		// This second request shows that an error code does not hold up the queue.
		ASSERT_TRUE(Send(EServerAction::GetMailList, Behind));
		RespondToHead(Answer(Case.Errors, 8));
		EXPECT_EQ(Proxy()->SessionKey_, 8) << "every parsed answer moves the sequence number";
		ASSERT_EQ(Log.HandlerCalls.Num(), 1);
		EXPECT_EQ(Log.HandlerCalls[0].Errors, Case.Errors);
		EXPECT_EQ(Log.CallbackCalls[0].Errors, Case.Errors);
		EXPECT_FALSE(UI->GetNetMessageBox().bOpen);
		ASSERT_EQ(UI->GetToasts().Num(), Case.Toast ? 1 : 0);
		if (Case.Toast)
		{
			EXPECT_EQ(UI->GetToasts()[0].Text.GetStd(), Case.Toast);
			EXPECT_EQ(UI->GetToasts()[0].ItemID, 0);
		}
		// The request behind went out and is answered in its turn.
		ASSERT_EQ(Proxy()->NetMsgQueue_.Num(), 1);
		EXPECT_EQ(Proxy()->NetMsgQueue_[0].ProtocolID, EServerAction::GetMailList);
		RespondToHead(Answer(0, 9));
		EXPECT_EQ(Behind.CallbackCalls.Num(), 1);
		EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 0);
	}
}

// Unlike the other error codes, 7001 stops everything: the handler is not called, the head stays
// in the queue and the request behind it is not sent.
TEST_F(ProxyRoutingTest, DuplicateAccessEndsTheGame)
{
	// The second pass leaves the message without a text, and the box must then fall back to the
	// general quit message instead of opening empty.
	for (const bool bDuplicateTextMissing : {false, true})
	{
		SCOPED_TRACE(bDuplicateTextMissing);
		EmptyMessageKeys.Empty();
		if (bDuplicateTextMissing)
		{
			EmptyMessageKeys.Add(TEXT("NetErrorMsg_DuplicateAccess"));
		}
		UI->ClearRecords();
		Proxy()->Init();
		QuitCount = 0;
		ServerTest::FAnswerLog Log;
		ServerTest::FAnswerLog Behind;
		ASSERT_TRUE(Send(EServerAction::IdleSync, Log));
		ASSERT_TRUE(Send(EServerAction::GetMailList, Behind));
		RespondToHead(Answer(7001, 2));
		EXPECT_EQ(Log.HandlerCalls.Num(), 0);
		EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 2) << "the queue does not move";
		// Neither a resend nor the waiting request may go out once the session belongs to another
		// login.
		EXPECT_EQ(Backend->GetPendingRequests().Num(), 0);
		const UUIManager::FNetMessageBox& Box = UI->GetNetMessageBox();
		ASSERT_TRUE(Box.bOpen);
		EXPECT_EQ(Box.Type, EMessageBoxType::ConfirmButton);
		EXPECT_EQ(Box.Text.GetStd(), bDuplicateTextMissing ? "MB:NetErrorMsg_Fail_Quit" : "MB:NetErrorMsg_DuplicateAccess");
		EXPECT_EQ(Box.ConfirmCaption.GetStd(), "MENU:Quit");
		// With no second action bound, quitting is the only way out of the box.
		EXPECT_FALSE(Box.SecondAction.IsBound());
		UI->PressNetMessageBoxFirstButton();
		EXPECT_EQ(QuitCount, 1);
	}
}

// The count belongs to the head of the queue. Three failures of the first request raise it to 3,
// and its answer brings the next head in at 0.
TEST_F(ProxyRoutingTest, ReconnectCountKeepsCountingAcrossResendsAndStartsAtZero)
{
	ServerTest::FAnswerLog A;
	ServerTest::FAnswerLog B;
	ASSERT_TRUE(Send(EServerAction::GetMailList, A));
	ASSERT_TRUE(Send(EServerAction::IdleSync, B));
	for (int32 i = 1; i <= 3; ++i)
	{
		FailHead(EHttpRequestStatus::Failed, EHttpFailureReason::Other, 0.1f);
		// What the network box's reconnect button does.
		ServerMgr->Add_ReConnectCount();
		UI->PressNetMessageBoxFirstButton();
		// The resend must not reset the count, or it would read 1 in every round.
		EXPECT_EQ(ServerMgr->GetReConnectCount(), i);
	}
	RespondToHead(Answer(0, 1));
	EXPECT_EQ(A.CallbackCalls.Num(), 1);
	EXPECT_EQ(ServerMgr->GetReConnectCount(), 0) << "a new head starts at zero";
	RespondToHead(Answer(0, 2));
	EXPECT_EQ(B.CallbackCalls.Num(), 1);
}

// Handlers may send requests of their own. These join the end of the queue, and nothing is sent
// until the handler has returned and its request has left the queue.
TEST_F(ProxyRoutingTest, RequestQueuedFromAHandlerGoesOutRightAfterIt)
{
	ServerTest::FAnswerLog Chained;
	ServerTest::FAnswerLog Repeated;
	bool bSameActionAccepted = false;
	bool bOtherQueuedRefused = false;
	FServerResponseHandler Handler;
	// The lambda refers to locals of this test, which is sound because it runs inside the
	// RespondToHead call below. It takes the place of the recording handler, so no answer log
	// exists for the first Summon.
	Handler.BindLambda([&](int32, const TSharedPtr<FJsonObject>&, FServerResponseDelegate)
		{
			// The handler runs while its request is still the head.
			EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 2);
			EXPECT_TRUE(Send(EServerAction::GetMailList, Chained));
			// A repeat of its own action (an auto-repeating summon) is queued, not dropped; an
			// action that is waiting behind it is still refused.
			bSameActionAccepted = ServerMgr->Check_UsableProtocol(EServerAction::Summon);
			// The queue now holds Summon, IdleSync, GetMailList and Summon. The first is the one
			// being handled and leaves when the handler returns.
			EXPECT_TRUE(Send(EServerAction::Summon, Repeated));
			bOtherQueuedRefused = !ServerMgr->Check_UsableProtocol(EServerAction::IdleSync);
			EXPECT_EQ(Backend->GetPendingRequests().Num(), 0) << "not sent from inside the handler";
		});
	ServerTest::FAnswerLog Waiting;
	ASSERT_TRUE(ServerMgr->SendRequest(EServerAction::Summon, nullptr, Handler, FServerResponseDelegate()));
	ASSERT_TRUE(Send(EServerAction::IdleSync, Waiting));
	RespondToHead(Answer(0, 30));
	EXPECT_TRUE(bSameActionAccepted);
	EXPECT_TRUE(bOtherQueuedRefused);
	EXPECT_FALSE(ServerMgr->Check_UsableProtocol(EServerAction::Summon)) << "once handled, the repeat is an ordinary queued request";
	ASSERT_EQ(Backend->GetPendingRequests().Num(), 1);
	// The next request carries the 30 of the answer just handled, so the new number was stored
	// before its body was built.
	EXPECT_EQ(SentField(1, "seq").GetStd(), "30");
	// Three requests are left to answer: the waiting IdleSync and the two the handler queued.
	RespondToHead(Answer(0, 31));
	RespondToHead(Answer(0, 32));
	RespondToHead(Answer(0, 33));
	EXPECT_EQ(Waiting.CallbackCalls.Num(), 1);
	EXPECT_EQ(Chained.CallbackCalls.Num(), 1);
	EXPECT_EQ(Repeated.CallbackCalls.Num(), 1);
	EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 0);
}

// An answer is matched to the request it belongs to, not to the action. Both requests here are
// mail lists, so a match by action would hand the old answer to the new request.
TEST_F(ProxyRoutingTest, LateAnswerOfARequestThatIsGoneIsNotDelivered)
{
	ServerTest::FAnswerLog Old;
	ASSERT_TRUE(Send(EServerAction::GetMailList, Old));
	// The pointer is kept from before the restart, because afterwards the queue no longer leads to
	// this request.
	const FHttpRequestPtr OldRequest = Backend->GetPendingRequests()[0];
	// A restart empties the queue; a new request of the same action goes out.
	Proxy()->Init();
	ServerTest::FAnswerLog Fresh;
	ASSERT_TRUE(Send(EServerAction::GetMailList, Fresh));
	// The old request can still be answered after Init, which is what makes a late answer possible
	// at all.
	ASSERT_TRUE(Backend->Respond(OldRequest, 200, Answer(0, 1)));
	Frame();
	EXPECT_EQ(Old.HandlerCalls.Num(), 0);
	EXPECT_EQ(Fresh.HandlerCalls.Num(), 0);
	EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 1);
	RespondToHead(Answer(0, 2));
	EXPECT_EQ(Fresh.CallbackCalls.Num(), 1);
}

// The setting is checked at three doors: the usability question, the normal send and the proxy's
// own ExecuteRequest. A caller that goes round the manager is refused as well.
TEST_F(ProxyRoutingTest, DeveloperRequestsNeedTheDeveloperSetting)
{
	ServerTest::FAnswerLog Log;
	EXPECT_FALSE(ServerMgr->Check_UsableProtocol(EServerAction::CheatResetDay));
	EXPECT_FALSE(Send(EServerAction::CheatResetDay, Log));
	EXPECT_FALSE(Proxy()->ExecuteRequest(EServerAction::CopyCharacter, TEXT("{}"), FServerResponseHandler(), FServerResponseDelegate()));
	EXPECT_EQ(Backend->GetStartedRequests().Num(), 0);
	EXPECT_TRUE(ServerMgr->Check_UsableProtocol(EServerAction::UserFeedBack));

	Settings.bAllowDeveloperRequests = true;
	// The new setting takes effect at the next request, with no restart of the proxy.
	FServerNetSettings::Set(Settings);
	EXPECT_TRUE(Send(EServerAction::CheatFullSet, Log));
	EXPECT_EQ(Backend->GetStartedRequests().Num(), 1);
}

// The request is refused before it enters the queue. A head that can never be sent would block
// every request behind it.
TEST_F(ProxyRoutingTest, RequestThatDoesNotEncipherIsNeverSent)
{
	FServerCipherKey Broken;
	Broken.Key = TEXT("short");
	Broken.IV = TEXT("short");
	Proxy()->SetCipher(Broken);
	ServerTest::FAnswerLog Log;
	EXPECT_FALSE(Send(EServerAction::GetMailList, Log));
	EXPECT_EQ(Proxy()->NetMsgQueue_.Num(), 0);
	EXPECT_EQ(Backend->GetStartedRequests().Num(), 0);
}

// The outcome is read from the enciphered body alone. Status 500 with a body that decodes to code
// 0 is delivered as a success and moves the sequence number.
TEST_F(ProxyRoutingTest, ServerStatusIsNotLookedAt)
{
	ServerTest::FAnswerLog Log;
	ASSERT_TRUE(Send(EServerAction::GetMailList, Log));
	RespondToHead(Answer(0, 12), 500);
	EXPECT_EQ(Log.CallbackCalls.Num(), 1);
	EXPECT_EQ(Proxy()->SessionKey_, 12);
}

namespace
{
	// A fixture of its own, because the SetUp of ProxyRoutingTest demands a proxy that has
	// started, and here the start has to fail first.
	class ProxyStartTest : public FServerTestBase
	{
	};
}

TEST_F(ProxyStartTest, OnlineProxyDoesNotStartWithoutItsKeyAndNeverLogsIt)
{
	// The capture opens before the proxy is started, so that the refusal to start is recorded too.
	ServerTest::FLogCapture Log;
	Settings.Cipher = FServerCipherKey();
	// The changed settings have to be published before the start, since Init reads the key from
	// them.
	FServerNetSettings::Set(Settings);
	UProxyOnline* Online = StartOnline(TEXT("http://127.0.0.1:9/Main.php"));
	ASSERT_TRUE(Online);
	EXPECT_FALSE(Online->IsStarted());
	EXPECT_TRUE(Online->GetStartError().Contains(TEXT("CipherKey")));
	EXPECT_TRUE(Log.Contains(TEXT("does not start")));
	ServerTest::FAnswerLog Answers;
	EXPECT_FALSE(Send(EServerAction::GetMailList, Answers));
	EXPECT_EQ(Online->NetMsgQueue_.Num(), 0);

	// A key of the wrong length does not start it either.
	Settings.Cipher.Key = TEXT("123");
	Settings.Cipher.IV = TEXT("456");
	FServerNetSettings::Set(Settings);
	// Init can be called again on the same proxy. It reads the settings anew and decides afresh
	// whether to start.
	Online->Init();
	EXPECT_FALSE(Online->IsStarted());

	// With a good key it starts; through a whole failing exchange the key never reaches the log.
	auto Owned = MakeUnique<FScriptedHttpBackend>();
	FScriptedHttpBackend* Backend = Owned.get();
	FHttpModule::Get().SetBackend(MoveTemp(Owned));
	Settings.Cipher = Cipher;
	FServerNetSettings::Set(Settings);
	Online->Init();
	ASSERT_TRUE(Online->IsStarted());
	ASSERT_TRUE(Send(EServerAction::GetMailList, Answers));
	// A body that does not decode takes the proxy through its error path, where a careless log
	// line could print the key.
	ASSERT_TRUE(Backend->Respond(Backend->GetPendingRequests()[0], 200, TEXT("not base64")));
	Frame();
	EXPECT_TRUE(UI->GetNetMessageBox().bOpen);
	EXPECT_FALSE(Log.Contains(Cipher.Key));
	EXPECT_FALSE(Log.Contains(Cipher.IV));
}

// A log file already on disk is moved aside, so the new file holds this run only and the older
// text survives next to it.
TEST_F(ProxyRoutingTest, NetworkLogOfAnEarlierRunIsKeptAsABackup)
{
	const FString Filename = Online->GetNetLogFilename();
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(TEXT("earlier run\n")), *Filename));
	UE_LOG(QV_NetLog, Log, TEXT("this run"));
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *Filename));
	EXPECT_TRUE(Text.Contains(TEXT("this run")));
	EXPECT_FALSE(Text.Contains(TEXT("earlier run"))) << "not appended to";

	int32 Backups = 0;
	const std::filesystem::path Folder = std::filesystem::path(Filename.GetStd()).parent_path();
	// Backups are recognised by their content, so the test does not depend on how they are named.
	// Entries that do not load as a file are passed over.
	for (const auto& Entry : std::filesystem::directory_iterator(Folder))
	{
		FString Other;
		if (Entry.path() != std::filesystem::path(Filename.GetStd()) && FFileHelper::LoadFileToString(Other, *FString(Entry.path().string())))
		{
			Backups += Other.Contains(TEXT("earlier run")) ? 1 : 0;
		}
	}
	// Exactly one: zero would mean the earlier log was lost, and two that it was copied more than
	// once.
	EXPECT_EQ(Backups, 1);
}
