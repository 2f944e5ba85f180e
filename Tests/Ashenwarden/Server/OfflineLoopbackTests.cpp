// The network proxy end to end against the offline server's core on the loopback interface: the
// same requests answered in process and over HTTP give the same answers and the same database.
#include "Support/OfflineLoopbackFront.h"
#include "ServerTestFixture.h"

#include <atomic>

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
		ASSERT_TRUE(ServerMgr->SendRequest(Step.Action, Step.Members, RecordingHandler(Log), RecordingCallback(Log)));
		ASSERT_TRUE(PumpUntil([&] { return Log.HandlerCalls.Num() > Calls; })) << Step.Action;
		const FOfflineServerResult Expected = Local.Handle(ServerMgr->BuildRequestText(Step.Action, Step.Members));
		ASSERT_EQ(Expected.Code, 0) << Step.Action;
		EXPECT_EQ(Log.HandlerCalls.Last().Errors, Expected.Code) << Step.Action;
		TSharedPtr<FJsonObject> Want;
		ASSERT_TRUE(FJsonSerializer::DeserializeObject(Expected.Answer, Want) && Want);
		const TSharedPtr<FJsonObject>& Got = Log.HandlerCalls.Last().Payload;
		ASSERT_TRUE(Got) << Step.Action;
		EXPECT_EQ(Got->Values.Num(), Want->Values.Num()) << Step.Action;
		for (const auto& Pair : Want->Values)
		{
			ASSERT_TRUE(Got->HasField(Pair.Key)) << Step.Action << " " << *Pair.Key;
			if (Pair.Value->Type == EJson::String)
			{
				EXPECT_EQ(Got->GetStringField(Pair.Key), Pair.Value->AsString()) << Step.Action << " " << *Pair.Key;
			}
		}
	}
	// One application per request, and both databases byte for byte alike.
	EXPECT_EQ(Front.GetApplied(), int32(std::size(Steps)));
	const FString Slot = OfflineDatabase::SlotForUserKey(TEXT("loop_1"));
	ASSERT_FALSE(LocalStore->GetText(Slot).IsEmpty());
	EXPECT_EQ(FrontStore->GetText(Slot), LocalStore->GetText(Slot));
	EXPECT_FALSE(Front.GetCore().GetSessionID().IsEmpty());
	EXPECT_EQ(Front.GetCore().GetSessionID(), Local.GetSessionID());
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
