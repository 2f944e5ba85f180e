// The network proxy end to end against the offline server's core on the loopback interface: the
// same requests answered in process and over HTTP give the same answers and the same database.
#include "Support/OfflineLoopbackFront.h"
#include "ServerContentTables.h"
#include "ServerTestFixture.h"

#include <atomic>
#include <regex>

namespace
{
	const FDateTime FrontStart(2027, 1, 4, 10, 0, 0);

	class OfflineLoopbackTest : public FServerTestBase
	{
	protected:
		FOfflineServerOptions Options(const TSharedPtr<FOfflineMemoryStore>& Store) const
		{
			FOfflineServerOptions Made;
			Made.Store = Store;
			Made.StartTime = FrontStart;
			Made.Seed = 11;
			return Made;
		}
	};

	struct FStep
	{
		int32 Action;
		TFunction<void(FServerJsonWriter&)> Members;
	};

	struct FPosted
	{
		int Status = 0;
		std::string Body;
	};

	// Posts a form body from another thread while this (the game) thread runs the front's tasks.
	FPosted PostToFront(const FOfflineLoopbackFront& Front, const std::string& Body)
	{
		FPosted Out;
		std::atomic<bool> bDone = false;
		std::thread Client([&] {
			httplib::Client Http("127.0.0.1", Front.GetPort());
			if (const httplib::Result Res = Http.Post("/Main.php", Body, "application/x-www-form-urlencoded"))
			{
				Out.Status = Res->status;
				Out.Body = Res->body;
			}
			bDone = true;
		});
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
		while (!bDone && std::chrono::steady_clock::now() < Deadline)
		{
			FGameThreadTaskQueue::Get().ProcessTasks();
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		Client.join();
		return Out;
	}

	std::string FormBody(const FString& Json, const FServerCipherKey& Cipher, int32 Seq)
	{
		FString Msg;
		EXPECT_TRUE(ServerMessageCodec::EncodeRequest(Json, Cipher, Msg));
		return ServerMessageCodec::MakeFormBody(Msg, Seq, FrontStart).GetStd();
	}

	FServerAnswer Decode(const FPosted& Posted, const FServerCipherKey& Cipher)
	{
		FServerAnswer Answer;
		EXPECT_EQ(Posted.Status, 200);
		EXPECT_TRUE(ServerMessageCodec::DecodeAnswer(FString(Posted.Body), Cipher, Answer)) << Posted.Body;
		return Answer;
	}

	FString IdleSyncOf(const FString& Session, int32 Gold)
	{
		return FString(TEXT("{\"action\": 2000, \"PlayerID\": \"111\", \"SessionID\": \"")) + Session +
			TEXT("\", \"step_seconds\": 180, \"stage_id\": \"101\", \"add_money\": \"") + FString::FromInt(Gold) + TEXT(",0,0,0,0\"}");
	}
}

TEST_F(OfflineLoopbackTest, OnlineProxyAgainstTheFrontMatchesTheInProcessCore)
{
	const TSharedPtr<FOfflineMemoryStore> FrontStore = MakeShared<FOfflineMemoryStore>();
	FOfflineLoopbackFront Front(Cipher, Options(FrontStore));
	ASSERT_TRUE(Front.IsListening());
	UProxyOnline* Online = StartOnline(FString(Front.GetUrl()));
	ASSERT_TRUE(Online && Online->IsStarted());

	const TSharedPtr<FOfflineMemoryStore> LocalStore = MakeShared<FOfflineMemoryStore>();
	FOfflineServer Local(Options(LocalStore));

	const FStep Steps[] = {
		{EServerAction::CreateAccount, [](FServerJsonWriter& W) { W.WriteValue(TEXT("UserKey"), TEXT("loop_1")); W.WriteValue(TEXT("NickName"), TEXT("Rowan")); }},
		{EServerAction::Login, [](FServerJsonWriter& W) { W.WriteValue(TEXT("UserKey"), TEXT("loop_1")); }},
		{EServerAction::RankingList, [](FServerJsonWriter& W) { W.WriteValue(TEXT("type"), 5); }},
		{EServerAction::Ranking_Reward_Confirm, [](FServerJsonWriter& W) { W.WriteValue(TEXT("type"), 6); W.WriteValue(TEXT("reward_id"), 0); }},
		{EServerAction::MyRankingList, [](FServerJsonWriter&) {}},
	};
	ServerTest::FAnswerLog Log;
	for (const FStep& Step : Steps)
	{
		const int32 Calls = Log.HandlerCalls.Num();
		// The in-process core takes the same sequence numbers as the front (the database keeps the last).
		const int32 SentSeq = Online->SessionKey_;
		ASSERT_TRUE(ServerMgr->SendRequest(Step.Action, Step.Members, RecordingHandler(Log), RecordingCallback(Log)));
		ASSERT_TRUE(PumpUntil([&] { return Log.HandlerCalls.Num() > Calls; })) << Step.Action;
		const FOfflineServerResult Expected = Local.Handle(ServerMgr->BuildRequestText(Step.Action, Step.Members), SentSeq);
		ASSERT_EQ(Expected.Code, 0) << Step.Action;
		EXPECT_EQ(Log.HandlerCalls.Last().Errors, Expected.Code) << Step.Action;
		TSharedPtr<FJsonObject> Want;
		ASSERT_TRUE(FJsonSerializer::DeserializeObject(Expected.Answer, Want) && Want);
		const TSharedPtr<FJsonObject>& Got = Log.HandlerCalls.Last().Payload;
		ASSERT_TRUE(Got) << Step.Action;
		// The client's record reader takes the session of the login answer.
		if (Got->HasField(TEXT("session_id")))
		{
			Online->SessionID_ = Got->GetStringField(TEXT("session_id"));
		}
		EXPECT_EQ(Got->Values.Num(), Want->Values.Num()) << Step.Action;
		for (const auto& Pair : Want->Values)
		{
			ASSERT_TRUE(Got->HasField(Pair.Key)) << Step.Action << " " << *Pair.Key;
			// Session ids come from the system's random source: each server makes its own.
			if (Pair.Value->Type == EJson::String && Pair.Key != TEXT("session_id"))
			{
				EXPECT_EQ(Got->GetStringField(Pair.Key), Pair.Value->AsString()) << Step.Action << " " << *Pair.Key;
			}
		}
	}
	// One application per request, and both databases byte for byte alike.
	EXPECT_EQ(Front.GetApplied(), int32(std::size(Steps)));
	const FString Slot = OfflineDatabase::SlotForUserKey(TEXT("loop_1"));
	ASSERT_FALSE(LocalStore->GetText(Slot).IsEmpty());
	// But the digest of each server's own session (and so the seal over it).
	const auto WithoutSession = [](const FString& Text)
		{
			return std::regex_replace(Text.GetStd(), std::regex("\"(SessionDigest_|Seal_)\": \"[0-9a-f]*\""), "\"$1\": \"\"");
		};
	EXPECT_EQ(WithoutSession(FrontStore->GetText(Slot)), WithoutSession(LocalStore->GetText(Slot)));
	EXPECT_NE(FrontStore->GetText(Slot).View().find("\"SessionDigest_\": \"" + FOfflineServer::SessionDigest(Front.GetCore()->GetSessionID()).GetStd()),
		std::string_view::npos);
	EXPECT_FALSE(Front.GetCore()->GetSessionID().IsEmpty());
	EXPECT_NE(Front.GetCore()->GetSessionID(), Local.GetSessionID()) << "no server can guess another's session";
}

TEST_F(OfflineLoopbackTest, ARepeatedSeqGetsTheStoredAnswerInsteadOfASecondApplication)
{
	FOfflineLoopbackFront Front(Cipher, Options(MakeShared<FOfflineMemoryStore>()));
	ASSERT_TRUE(Front.IsListening());
	FString Msg;
	ASSERT_TRUE(ServerMessageCodec::EncodeRequest(TEXT("{\"action\": 1000, \"UserKey\": \"loop_2\", \"NickName\": \"Ash\"}"), Cipher, Msg));
	const std::string Body = ServerMessageCodec::MakeFormBody(Msg, 3, FrontStart).GetStd();
	// The front's core runs on this (the game) thread: post from another one and run the tasks here.
	auto Post = [&]
	{
		std::string Answer;
		std::atomic<bool> bDone = false;
		std::thread Client([&] {
			httplib::Client Http("127.0.0.1", Front.GetPort());
			if (const httplib::Result Res = Http.Post("/Main.php", Body, "application/x-www-form-urlencoded"))
			{
				Answer = Res->body;
			}
			bDone = true;
		});
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
		while (!bDone && std::chrono::steady_clock::now() < Deadline)
		{
			FGameThreadTaskQueue::Get().ProcessTasks();
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		Client.join();
		return Answer;
	};
	const std::string First = Post();
	ASSERT_FALSE(First.empty());
	FServerAnswer Decoded;
	ASSERT_TRUE(ServerMessageCodec::DecodeAnswer(FString(First), Cipher, Decoded));
	EXPECT_EQ(Decoded.Errors, 0);
	ASSERT_TRUE(Decoded.Payload);
	EXPECT_EQ(Decoded.Payload->GetStringField(TEXT("GuestKey")), TEXT("loop_2"));
	EXPECT_EQ(Post(), First);
	EXPECT_EQ(Front.GetApplied(), 1);
}

TEST_F(OfflineLoopbackTest, EachUserKeyHasItsOwnSessionRecordAndDatabase)
{
	// The server holds the batches to the game's tables.
	const FScopedGameTables GameTables;
	if (!GameTables.IsLoaded())
	{
		GTEST_SKIP() << "no game content";
	}
	const TSharedPtr<FOfflineMemoryStore> Store = MakeShared<FOfflineMemoryStore>();
	FOfflineLoopbackFront Front(Cipher, Options(Store));
	ASSERT_TRUE(Front.IsListening());
	// Both clients count their "seq" from 1: the front tells their requests apart by the message.
	int32 Seq[2] = {0, 0};
	FString Sessions[2];
	const FString Keys[2] = {TEXT("loop_a"), TEXT("loop_b")};
	for (int32 User = 0; User < 2; ++User)
	{
		const FString Create = FString(TEXT("{\"action\": 1000, \"UserKey\": \"")) + Keys[User] + TEXT("\", \"NickName\": \"N") + FString::FromInt(User) + TEXT("\"}");
		EXPECT_EQ(Decode(PostToFront(Front, FormBody(Create, Cipher, ++Seq[User])), Cipher).Errors, 0);
		const FServerAnswer Login = Decode(PostToFront(Front, FormBody(FString(TEXT("{\"action\": 1010, \"UserKey\": \"")) + Keys[User] + TEXT("\"}"), Cipher, ++Seq[User])), Cipher);
		ASSERT_EQ(Login.Errors, 0);
		ASSERT_TRUE(Login.Payload);
		Sessions[User] = Login.Payload->GetStringField(TEXT("session_id"));
		EXPECT_FALSE(Sessions[User].IsEmpty());
	}
	EXPECT_NE(Sessions[0], Sessions[1]);
	ASSERT_EQ(Front.GetNumUsers(), 2);

	// Later requests go to the core of their session.
	const QVUnitCount GoldBefore[2] = {Front.GetCore(Keys[0])->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD),
		Front.GetCore(Keys[1])->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD)};
	EXPECT_EQ(Decode(PostToFront(Front, FormBody(IdleSyncOf(Sessions[0], 1000), Cipher, ++Seq[0])), Cipher).Errors, 0);
	EXPECT_EQ(Decode(PostToFront(Front, FormBody(IdleSyncOf(Sessions[1], 70), Cipher, ++Seq[1])), Cipher).Errors, 0);
	EXPECT_EQ(Front.GetCore(Keys[0])->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD), GoldBefore[0] + QVUnitCount(int64(1000)));
	EXPECT_EQ(Front.GetCore(Keys[1])->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD), GoldBefore[1] + QVUnitCount(int64(70)));
	EXPECT_EQ(Front.GetCore(Keys[0])->GetRecord().PlayerInfo_.NickName, TEXT("N0"));
	EXPECT_EQ(Front.GetCore(Keys[1])->GetRecord().PlayerInfo_.NickName, TEXT("N1"));
	for (const FString& Key : Keys)
	{
		EXPECT_FALSE(Store->GetText(OfflineDatabase::SlotForUserKey(Key)).IsEmpty()) << *Key;
	}

	// A session nobody was given, or none at all, is applied nowhere.
	const int32 Applied = Front.GetApplied();
	const FString Before = Store->GetText(OfflineDatabase::SlotForUserKey(Keys[0]));
	for (const FString& Session : {FString(TEXT("forged")), FString()})
	{
		EXPECT_EQ(Decode(PostToFront(Front, FormBody(IdleSyncOf(Session, 5), Cipher, 9)), Cipher).Errors, EOfflineResult::Refused) << *Session;
	}
	EXPECT_EQ(Front.GetUnrouted(), 2);
	EXPECT_EQ(Front.GetApplied(), Applied);
	EXPECT_EQ(Store->GetText(OfflineDatabase::SlotForUserKey(Keys[0])), Before);
}

TEST_F(OfflineLoopbackTest, ScriptedFaultsApplyOnlyWhatTheyAnnounce)
{
	const TSharedPtr<FOfflineMemoryStore> Store = MakeShared<FOfflineMemoryStore>();
	FOfflineLoopbackFront Front(Cipher, Options(Store));
	ASSERT_TRUE(Front.IsListening());
	const std::string Create = FormBody(TEXT("{\"action\": 1000, \"UserKey\": \"loop_f\", \"NickName\": \"F\"}"), Cipher, 1);

	// 500 and a garbled body: nothing applied, nothing stored.
	Front.PushFault(FOfflineLoopbackFront::EFault::ServerError500);
	EXPECT_EQ(PostToFront(Front, Create).Status, 500);
	Front.PushFault(FOfflineLoopbackFront::EFault::Garbled);
	FServerAnswer Garbled;
	EXPECT_FALSE(ServerMessageCodec::DecodeAnswer(FString(PostToFront(Front, Create).Body), Cipher, Garbled));
	EXPECT_EQ(Front.GetApplied(), 0);
	EXPECT_TRUE(Store->GetText(OfflineDatabase::SlotForUserKey(TEXT("loop_f"))).IsEmpty());

	// A dropped answer after the application: the resend gets the stored answer, not a second account.
	Front.PushFault(FOfflineLoopbackFront::EFault::DropAfterApply);
	EXPECT_TRUE(PostToFront(Front, Create).Body.empty());
	EXPECT_EQ(Front.GetApplied(), 1);
	EXPECT_EQ(Decode(PostToFront(Front, Create), Cipher).Errors, 0);
	EXPECT_EQ(Front.GetApplied(), 1);

	// A delay answers late but normally.
	Front.PushFault(FOfflineLoopbackFront::EFault::Delay, 50);
	const auto Start = std::chrono::steady_clock::now();
	EXPECT_EQ(Decode(PostToFront(Front, FormBody(TEXT("{\"action\": 1010, \"UserKey\": \"loop_f\"}"), Cipher, 2)), Cipher).Errors, 0);
	EXPECT_GE(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(50));
	EXPECT_EQ(Front.GetApplied(), 2);
}

// Each account keeps the last sequence number it accepted with its database: an old or repeated
// one is refused and changes nothing, also after the server started again, and so is 0 outside a
// login; the game's own resend of a request gets its stored answer, and a game started again logs
// in with 0 and plays on with the numbers the answers hand out.
TEST_F(OfflineLoopbackTest, AnOldOrRepeatedSeqIsRefusedAlsoAfterARestartAndAFreshGameStillLogsIn)
{
	const FScopedGameTables GameTables;
	if (!GameTables.IsLoaded())
	{
		GTEST_SKIP() << "no game content";
	}
	const TSharedPtr<FOfflineMemoryStore> Store = MakeShared<FOfflineMemoryStore>();
	auto Front = MakeUnique<FOfflineLoopbackFront>(Cipher, Options(Store));
	ASSERT_TRUE(Front->IsListening());
	auto Gold = [&Front] { return Front->GetCore(TEXT("loop_r"))->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD); };

	// A fresh game: its first requests carry 0, then the numbers its answers hand out.
	const FServerAnswer Created = Decode(PostToFront(*Front, FormBody(TEXT("{\"action\": 1000, \"UserKey\": \"loop_r\", \"NickName\": \"R\"}"), Cipher, 0)), Cipher);
	ASSERT_EQ(Created.Errors, 0);
	const FServerAnswer Login = Decode(PostToFront(*Front, FormBody(TEXT("{\"action\": 1010, \"UserKey\": \"loop_r\"}"), Cipher, Created.SessionSeq)), Cipher);
	ASSERT_EQ(Login.Errors, 0);
	ASSERT_TRUE(Login.Payload);
	const FString Session = Login.Payload->GetStringField(TEXT("session_id"));
	const std::string Recorded = FormBody(IdleSyncOf(Session, 1000), Cipher, Login.SessionSeq);
	const FPosted First = PostToFront(*Front, Recorded);
	const FServerAnswer Synced = Decode(First, Cipher);
	ASSERT_EQ(Synced.Errors, 0);
	EXPECT_GT(Synced.SessionSeq, Login.SessionSeq);
	const QVUnitCount After = Gold();

	// The resend gets the stored answer; another request under a used number, or under 0, is refused.
	EXPECT_EQ(PostToFront(*Front, Recorded).Body, First.Body);
	EXPECT_EQ(Decode(PostToFront(*Front, FormBody(IdleSyncOf(Session, 5), Cipher, Login.SessionSeq)), Cipher).Errors, EOfflineResult::Refused);
	EXPECT_EQ(Decode(PostToFront(*Front, FormBody(IdleSyncOf(Session, 5), Cipher, 0)), Cipher).Errors, EOfflineResult::Refused);
	EXPECT_EQ(Gold(), After);

	// Started again over the same databases, with the open session taken back: the recorded request,
	// still the last change, is the resend of it and gets the answer kept with it (nothing applied
	// again); an older number is refused, the next number is taken.
	const TArray<FString> Open = Front->GetSessions().DescribeOpenSessions();
	ASSERT_TRUE(Front->GetSessions().Flush());
	Front.reset();
	Front = MakeUnique<FOfflineLoopbackFront>(Cipher, Options(Store));
	ASSERT_TRUE(Front->IsListening());
	ASSERT_EQ(Front->GetSessions().TakeBackSessions(Open), 1);
	EXPECT_EQ(PostToFront(*Front, Recorded).Body, First.Body);
	EXPECT_EQ(Decode(PostToFront(*Front, FormBody(IdleSyncOf(Session, 5), Cipher, Login.SessionSeq - 1)), Cipher).Errors, EOfflineResult::Refused);
	EXPECT_EQ(Gold(), After);
	const FServerAnswer Next = Decode(PostToFront(*Front, FormBody(IdleSyncOf(Session, 7), Cipher, Synced.SessionSeq)), Cipher);
	EXPECT_EQ(Next.Errors, 0);
	EXPECT_EQ(Gold(), After + QVUnitCount(int64(7)));

	// A game started again: its login with 0, then the number its answer hands out (a login starts
	// the count afresh).
	const FServerAnswer Again = Decode(PostToFront(*Front, FormBody(TEXT("{\"action\": 1010, \"UserKey\": \"loop_r\"}"), Cipher, 0)), Cipher);
	ASSERT_EQ(Again.Errors, 0);
	ASSERT_TRUE(Again.Payload);
	EXPECT_EQ(Again.SessionSeq, 1);
	const FString Renewed = Again.Payload->GetStringField(TEXT("session_id"));
	EXPECT_EQ(Decode(PostToFront(*Front, FormBody(IdleSyncOf(Renewed, 3), Cipher, Again.SessionSeq)), Cipher).Errors, 0);
	EXPECT_EQ(Gold(), After + QVUnitCount(int64(10)));
}
