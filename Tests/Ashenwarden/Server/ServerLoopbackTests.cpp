// The whole path against a game server on the loopback interface: libcurl, real ciphers, and a
// server that can be told to misbehave.
#include "ServerTestFixture.h"
#include "Support/ClosedPort.h"
#include "Support/LoopbackGameServer.h"

namespace
{
	using EKind = FLoopbackGameServer::EKind;

	// Runs the real proxy against a server inside the test process. Both sides get the same
	// cipher, and each test has its own server, so received requests count from zero. Answers are
	// queued with PushAnswer before the request that should get them.
	class ServerLoopbackTest : public FServerTestBase
	{
	protected:
		void SetUp() override
		{
			FServerTestBase::SetUp();
			// The fixture's time-out (seconds) is long enough that no answer of the loopback server is
			// late on a loaded machine; the case that must be late shortens it for its own request.
			Server = std::make_unique<FLoopbackGameServer>(Cipher.Key.GetStd(), Cipher.IV.GetStd());
			ASSERT_TRUE(Server->IsListening());
			// The server has to be listening before its URL can be given to the proxy.
			Online = StartOnline(FString(Server->GetUrl()));
			ASSERT_TRUE(Online && Online->IsStarted());
		}

		void TearDown() override
		{
			// The base winds down while the server still exists; the server goes last, the reverse
			// of SetUp.
			FServerTestBase::TearDown();
			Server.reset();
		}

		// Sends one mail-list request and runs frames until it was delivered or a box opened.
		void SendAndWait(ServerTest::FAnswerLog& Log, int32 Action = EServerAction::GetMailList)
		{
			// Both counts are taken before sending, so the wait ends on a new event even when the
			// log or the UI already holds older ones. A failed ASSERT leaves only this helper, and
			// the caller then goes on to its own checks.
			const int32 Boxes = UI->GetNetMessageBoxOpenCount();
			const int32 Calls = Log.HandlerCalls.Num();
			ASSERT_TRUE(Send(Action, Log));
			ASSERT_TRUE(PumpUntil([&] { return Log.HandlerCalls.Num() > Calls || UI->GetNetMessageBoxOpenCount() > Boxes; }));
		}

		std::unique_ptr<FLoopbackGameServer> Server;
		// Not owned by the fixture; the network log test destroys the proxy through garbage
		// collection.
		UProxyOnline* Online = nullptr;
	};
}

TEST_F(ServerLoopbackTest, RoundTripCarriesTheProtocolBothWays)
{
	FLoopbackGameServer::FAnswer Reply;
	Reply.SessionSeq = 5;
	Reply.Message = "{\"mail_list\": [], \"nick\": \"\xed\x95\x9c\"}";
	Server->PushAnswer(Reply);
	ServerTest::FAnswerLog Log;
	SendAndWait(Log);
	ASSERT_EQ(Log.HandlerCalls.Num(), 1);
	EXPECT_EQ(Log.HandlerCalls[0].Errors, 0);
	ASSERT_TRUE(Log.HandlerCalls[0].Payload);
	EXPECT_EQ(Log.HandlerCalls[0].Payload->GetStringField(TEXT("nick")).GetStd(), "\xed\x95\x9c");
	EXPECT_EQ(Online->SessionKey_, 5);

	// No answer was pushed for this request, so the server replies with its default one. It is
	// sent to see which seq it carries.
	SendAndWait(Log);
	const std::vector<FLoopbackGameServer::FReceived> Received = Server->GetReceived();
	ASSERT_EQ(Received.size(), 2u);
	EXPECT_TRUE(Received[0].bDecoded);
	EXPECT_EQ(Received[0].Action, 4000);
	EXPECT_EQ(Received[0].Parsed["PlayerID"], "0");
	EXPECT_EQ(Received[0].Parsed["member"], "x");
	EXPECT_EQ(Received[0].Seq, "0");
	EXPECT_EQ(Received[0].SendTime, "2024.03.05-07.08.09");
	EXPECT_EQ(Received[0].UserAgent, "X-UnrealEngine-Agent");
	EXPECT_EQ(Received[0].ContentType, "application/x-www-form-urlencoded; charset=UTF-8");
	// rfind with position 0 can match only at the very start, so this is a prefix check.
	EXPECT_EQ(Received[0].RawBody.rfind("Msg=", 0), 0u);
	EXPECT_EQ(Received[1].Seq, "5") << "the next request carries the seq of the last answer";
}

// The proxy judges an answer by its body, not by its HTTP status: with status 500 the sequence is
// still taken, the callback runs and no box opens.
TEST_F(ServerLoopbackTest, ServerErrorStatusWithAValidBodyIsAnAnswer)
{
	FLoopbackGameServer::FAnswer Reply;
	Reply.Kind = EKind::ServerError500;
	Reply.SessionSeq = 9;
	Server->PushAnswer(Reply);
	ServerTest::FAnswerLog Log;
	SendAndWait(Log);
	EXPECT_EQ(Log.CallbackCalls.Num(), 1);
	EXPECT_EQ(Online->SessionKey_, 9);
	EXPECT_EQ(UI->GetNetMessageBoxOpenCount(), 0);
}

TEST_F(ServerLoopbackTest, AnswerWithoutSessionSeqResetsTheSequence)
{
	// A non-zero start tells a reset apart from a value that was never touched. The absent member
	// decodes as 0, that 0 is stored, and the next request sends it.
	Online->SessionKey_ = 44;
	FLoopbackGameServer::FAnswer Reply;
	Reply.bOmitSessionSeq = true;
	Reply.bOmitErrors = true;
	Server->PushAnswer(Reply);
	ServerTest::FAnswerLog Log;
	SendAndWait(Log);
	ASSERT_EQ(Log.CallbackCalls.Num(), 1);
	EXPECT_EQ(Log.CallbackCalls[0].Errors, 0);
	EXPECT_EQ(Online->SessionKey_, 0);
	SendAndWait(Log);
	EXPECT_EQ(Server->GetReceived()[1].Seq, "0");
}

TEST_F(ServerLoopbackTest, MisbehavingServerNeverLosesOrDoublesTheRequest)
{
	struct FCase
	{
		const char* Name;
		FLoopbackGameServer::FAnswer Bad;
		const char* Text;
		// Tells what the first button of the box does: true sends the request again, false
		// restarts the game.
		bool bResend;
		// The game's time-out for the failing request (the resend's is the fixture's).
		float TimeOut = 5.f;
	};
	FLoopbackGameServer::FAnswer Slow;
	// 900 ms is well past the 0.4 s time-out of this row, yet short of the fixture's.
	Slow.DelayMs = 900;
	FLoopbackGameServer::FAnswer Drop;
	Drop.Kind = EKind::Drop;
	FLoopbackGameServer::FAnswer Garbled;
	Garbled.Kind = EKind::Garbled;
	FLoopbackGameServer::FAnswer BadCipher;
	BadCipher.Kind = EKind::BadCipher;
	FLoopbackGameServer::FAnswer Plain;
	Plain.Kind = EKind::PlainText;
	const FCase Cases[] = {
		{"delay past the time-out", Slow, "MB:NetErrorMsg_TimeOut", true, 0.4f},
		{"dropped connection", Drop, "MB:NetErrorMsg_DontKnow", true},
		{"garbled body", Garbled, "MB:NetErrorMsg_DecodeFail", false},
		{"bad cipher", BadCipher, "MB:NetErrorMsg_DecodeFail", false},
		{"plain JSON body", Plain, "MB:NetErrorMsg_DecodeFail", false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The rows share one proxy, UI and server, so records, proxy state and restart count are
		// reset here. The server's own count keeps running, which is why later checks are relative
		// to Before.
		UI->ClearRecords();
		Online->Init();
		Online->TimeOut_ = Case.TimeOut;
		RestartCount = 0;
		const size_t Before = Server->GetNumReceived();
		Server->PushAnswer(Case.Bad);
		ServerTest::FAnswerLog Log;
		ServerTest::FAnswerLog Behind;
		SendAndWait(Log);
		// Queued only after the head has failed, to show that it waits. Without the short pump
		// below, a request that wrongly slipped out would not have had time to arrive.
		ASSERT_TRUE(Send(EServerAction::IdleSync, Behind));
		EXPECT_EQ(Log.HandlerCalls.Num(), 0);
		ASSERT_TRUE(UI->GetNetMessageBox().bOpen);
		EXPECT_EQ(UI->GetNetMessageBox().Text.GetStd(), Case.Text);
		EXPECT_EQ(Online->NetMsgQueue_.Num(), 2) << "the head stays until it is answered, resent or the game restarts";
		PumpFor(0.05);
		EXPECT_EQ(Server->GetNumReceived(), Before + 1) << "nothing goes out behind a failed head";

		// Must come before the button press, or the resend in the first row would run under the
		// 0.4 s limit too.
		Online->TimeOut_ = Settings.GameServerTimeout;
		UI->PressNetMessageBoxFirstButton();
		if (!Case.bResend)
		{
			EXPECT_EQ(RestartCount, 1);
			continue;
		}
		// The resend goes out as it was and, answered, lets the queue move on.
		ASSERT_TRUE(PumpUntil([&] { return Behind.CallbackCalls.Num() == 1; }, 6.0));
		EXPECT_EQ(Log.HandlerCalls.Num(), 1);
		EXPECT_EQ(Log.CallbackCalls.Num(), 1);
		const std::vector<FLoopbackGameServer::FReceived> Received = Server->GetReceived();
		// Three arrivals: the failed request, its resend and the idle sync that waited behind it.
		ASSERT_EQ(Received.size(), Before + 3);
		// Equal raw bodies mean that seq and sendTime were kept from the first attempt and not
		// made anew.
		EXPECT_EQ(Received[Before].RawBody, Received[Before + 1].RawBody);
		EXPECT_EQ(Received[Before + 2].Action, 2000);
		EXPECT_EQ(Online->NetMsgQueue_.Num(), 0);
	}
}

TEST_F(ServerLoopbackTest, ErrorCodeWithATextIsShownAndDelivered)
{
	// Only 1500 gets a text. 4321 has none and falls back to the general failure toast. In both
	// rows the answer is delivered with its code and leaves the queue, and no box opens.
	NetErrorTexts.Add(1500, TEXT("Coupon already used"));
	// A code without a text is a refusal all the same: the request failed, and it is not sent again.
	for (const auto& [Errors, Toast] : {std::pair{1500, "Coupon already used"}, std::pair{4321, "MB:NetErrorMsg_Fail"}})
	{
		SCOPED_TRACE(Errors);
		UI->ClearRecords();
		const size_t Before = Server->GetNumReceived();
		FLoopbackGameServer::FAnswer Reply;
		Reply.Errors = Errors;
		Server->PushAnswer(Reply);
		ServerTest::FAnswerLog Log;
		SendAndWait(Log, EServerAction::Register_Coupon);
		ASSERT_EQ(Log.CallbackCalls.Num(), 1);
		EXPECT_EQ(Log.CallbackCalls[0].Errors, Errors);
		EXPECT_FALSE(UI->GetNetMessageBox().bOpen);
		ASSERT_EQ(UI->GetToasts().Num(), 1);
		EXPECT_EQ(UI->GetToasts()[0].Text.GetStd(), Toast);
		EXPECT_EQ(Online->NetMsgQueue_.Num(), 0);
		EXPECT_EQ(Server->GetNumReceived(), Before + 1);
	}
}

TEST_F(ServerLoopbackTest, RefusedConnectionCanBeResentOnceTheServerIsUp)
{
	const int Port = AwTest::FindClosedPort();
	Online->SourceURL_ = FString::Printf(TEXT("http://127.0.0.1:%d/Main.php"), Port);
	ServerTest::FAnswerLog Log;
	SendAndWait(Log);
	ASSERT_TRUE(UI->GetNetMessageBox().bOpen);
	EXPECT_EQ(UI->GetNetMessageBox().Text.GetStd(), "MB:NetErrorMsg_ConnectionTimeOut");
	EXPECT_EQ(Online->NetMsgQueue_.Num(), 1);

	// Opens on the very port that refused the first attempt. Another process may have taken it
	// since then, which is no failure of the proxy, so the test is skipped in that case.
	FLoopbackGameServer Late(Cipher.Key.GetStd(), Cipher.IV.GetStd(), Port);
	if (!Late.IsListening())
	{
		GTEST_SKIP() << "the port was taken meanwhile";
	}
	UI->PressNetMessageBoxFirstButton();
	ASSERT_TRUE(PumpUntil([&] { return Log.CallbackCalls.Num() == 1; }));
	EXPECT_EQ(Online->NetMsgQueue_.Num(), 0);
	// One arrival only: the refused attempt never reached a server.
	EXPECT_EQ(Late.GetNumReceived(), 1u);
}

TEST_F(ServerLoopbackTest, NetworkLogTakesOnlyItsCategoryWhileTheProxyLives)
{
	// Kept as a copy, because the file is read again after the proxy is gone.
	const FString Filename = Online->GetNetLogFilename();
	ASSERT_FALSE(Filename.IsEmpty());
	UE_LOG(QV_NetLog, Log, TEXT("net line one"));
	UE_LOG(LogAshenwarden, Log, TEXT("other category"));
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, Filename));
	EXPECT_TRUE(Text.Contains(TEXT("net line one")));
	EXPECT_FALSE(Text.Contains(TEXT("other category")));

	// Marking and then collecting destroys the proxy, so Online must not be used from here on. The
	// log file stays on disk, but later lines of the category no longer reach it.
	Online->MarkAsGarbage();
	FObjectSystem::CollectGarbage();
	UE_LOG(QV_NetLog, Log, TEXT("after the proxy"));
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, Filename));
	EXPECT_FALSE(Text.Contains(TEXT("after the proxy")));
}
