// The server program's front with its accounts on the HTTP threads: a change whose durable write
// fails is answered as an error and is not kept in memory either, so that no later answer (and no
// later write) carries a change the player was told had failed, and a login that failed so
// replaces no session.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "Support/OfflineServerFixture.h"
#include "Support/TempDir.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Engine/Json/JsonObject.h"
#include "Program/ServerFront/OfflineServerFront.h"

namespace
{
	// The folder's files, with commits that fail on demand as a full disk makes them.
	class FFailingStore final : public IOfflineDatabaseStore
	{
	public:
		FSaveGameLoadResult Load(const FString& Slot) override { return Files.Load(Slot); }
		bool Save(USaveGame* Object, const FString& Slot) override { return Files.Save(Object, Slot); }
		bool SaveAndRelease(USaveGame* Object, const FString& Slot) override { return Files.SaveAndRelease(Object, Slot); }
		bool Exists(const FString& Slot) const override { return Files.Exists(Slot); }
		bool Remove(const FString& Slot) override { return Files.Remove(Slot); }
		FString Describe(const FString& Slot) const override { return Files.Describe(Slot); }
		void BeginDeferred() override { Files.BeginDeferred(); }
		TArray<FOfflineDeferredWrite> TakeDeferred() override { return Files.TakeDeferred(); }
		bool Commit(TArray<FOfflineDeferredWrite>& Writes) override
		{
			if (!bFail)
			{
				return Files.Commit(Writes);
			}
			// Nothing reaches the disk (the test's requests run one at a time, on its own thread).
			for (FOfflineDeferredWrite& Write : Writes)
			{
				if (Write.Object)
				{
					Write.Object->MarkAsGarbage();
				}
			}
			return Writes.IsEmpty();
		}

		FOfflineFileStore Files;
		std::atomic<bool> bFail{false};
	};

	class OfflineServerFrontTest : public FOfflineServerFixture
	{
	protected:
		void SetUp() override
		{
			Dir = AwTest::MakeTempDir("aw_front_write");
			FPaths::SetProjectSavedDir(FString(Dir.string()));
			Cipher.Key = "01234567890123456789012345678901";
			Cipher.IV = "0123456789012345";
		}
		void TearDown() override
		{
			Front.reset();
			Failing.reset();
			FObjectSystem::CollectGarbage();
			FPaths::ResetRoots();
			AwTest::RemoveTempDir(Dir);
		}

		void MakeFront()
		{
			Failing = MakeShared<FFailingStore>();
			FOfflineServerOptions Options;
			Options.Store = Failing;
			Options.StartTime = StartTime;
			Options.Seed = Seed;
			Options.bAllowDeveloperActions = true;
			Front = std::make_unique<FOfflineServerFront>(Cipher, Options);
			Front->bCoreOnServerThread = true;
		}

		// The answer's status and, for a 200, the server's code and payload.
		struct FPosted
		{
			int Status = 0;
			int32 Code = -1;
			TSharedPtr<FJsonObject> Payload;
		};
		FPosted Post(const FString& Json)
		{
			FString Msg;
			EXPECT_TRUE(ServerMessageCodec::EncodeRequest(Json, Cipher, Msg));
			const FOfflineServerFront::FReply Reply = Front->Answer(ServerMessageCodec::MakeFormBody(Msg, ++Seq, StartTime).GetStd(), "127.0.0.1");
			FPosted Posted;
			Posted.Status = Reply.Status;
			FServerAnswer Answer;
			if (Reply.Status == 200 && ServerMessageCodec::DecodeAnswer(FString(Reply.Body), Cipher, Answer))
			{
				Posted.Code = Answer.Errors;
				Posted.Payload = Answer.Payload;
			}
			return Posted;
		}
		// Signs the key up and logs it in; its session.
		FString SignUp(const FString& Key)
		{
			EXPECT_EQ(Post(FString::Printf(TEXT("{\"action\": 1000, \"UserKey\": \"%s\", \"NickName\": \"N%s\"}"), *Key, *Key.Right(1))).Code, 0);
			const FPosted Login = Post(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"%s\"}"), *Key));
			EXPECT_EQ(Login.Code, 0);
			return Login.Payload ? Login.Payload->GetStringField(TEXT("session_id")) : FString();
		}
		FPosted AddGold(const FString& Session, int32 Gold)
		{
			return Post(FString::Printf(TEXT("{\"action\": 2000, \"PlayerID\": \"111\", \"SessionID\": \"%s\", \"step_seconds\": 1, ")
				TEXT("\"monster_hunt\": \"1:3\", \"stage_id\": \"101\", \"add_money\": \"%d,0,0,0,0\"}"), *Session, Gold));
		}
		int64 GoldOf(const FString& Key) const
		{
			const FOfflineServer* Core = Front->GetCore(Key);
			return Core ? Core->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).ToInt64() : -1;
		}

		std::filesystem::path Dir;
		FServerCipherKey Cipher;
		TSharedPtr<FFailingStore> Failing;
		std::unique_ptr<FOfflineServerFront> Front;
		int32 Seq = 0;
	};
}

TEST_F(OfflineServerFrontTest, AChangeWhoseWriteFailsIsAnsweredAsAnErrorAndForgottenUntilItsAccountLoadsAgain)
{
	MakeFront();
	// The first key takes the core made at once, the second one of its own.
	const FString Keys[] = {TEXT("writer_1"), TEXT("writer_2")};
	FString Sessions[2];
	int64 Expected[2] = {0, 0};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		Sessions[Index] = SignUp(Keys[Index]);
		ASSERT_FALSE(Sessions[Index].IsEmpty());
		ASSERT_EQ(AddGold(Sessions[Index], 100).Code, 0);
	}
	// The changes whose write fails: an idle sync, and a login, which would have replaced the open
	// session (its old requests then answered as a duplicate access).
	const struct
	{
		const char* Name;
		bool bLogin;
	} Changes[] = {{"an idle sync", false}, {"a login", true}};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		for (const auto& Change : Changes)
		{
			SCOPED_TRACE(*Keys[Index]);
			SCOPED_TRACE(Change.Name);
			const int64 Durable = GoldOf(Keys[Index]);
			ASSERT_GE(Durable, 100);
			Failing->bFail = true;
			const FPosted Failed = Change.bLogin ? Post(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"%s\"}"), *Keys[Index]))
												 : AddGold(Sessions[Index], 1000);
			Failing->bFail = false;
			EXPECT_EQ(Failed.Status, 500) << "a clear error, never the change's answer";
			if (const FOfflineServer* Core = Front->GetCore(Keys[Index]))
			{
				EXPECT_EQ(Core->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).ToInt64(), Durable) << "the change is not kept in memory";
				EXPECT_EQ(Core->GetSessionID(), Sessions[Index]) << "the open session is the one the database names";
			}
			// The session goes on from the last durable record (with a batch of its own: a copy of an
			// earlier one is not applied again).
			const int32 Gold = 1 + int32(&Change - Changes);
			const FPosted Next = AddGold(Sessions[Index], Gold);
			ASSERT_EQ(Next.Status, 200);
			EXPECT_EQ(Next.Code, 0);
			EXPECT_EQ(GoldOf(Keys[Index]), Durable + Gold);
			Expected[Index] = Durable + Gold;
		}
	}
	// What was written is what a restart finds.
	Front.reset();
	MakeFront();
	for (int32 Index = 0; Index < 2; ++Index)
	{
		const FPosted Login = Post(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"%s\"}"), *Keys[Index]));
		ASSERT_EQ(Login.Code, 0);
		// (A login may grant gold of its own, never the failed change's.)
		EXPECT_GE(GoldOf(Keys[Index]), Expected[Index]) << *Keys[Index];
		EXPECT_LT(GoldOf(Keys[Index]), Expected[Index] + 1000) << *Keys[Index];
	}
}

// A message this server cannot read is refused as such (400), never answered as one of its own
// requests: one enciphered with another key whose padding happens to read as valid, and one of this
// key whose text is no JSON object.
TEST_F(OfflineServerFrontTest, AMessageThatDeciphersToNoRequestIsRefusedAsUnreadable)
{
	MakeFront();
	FServerCipherKey Other = Cipher;
	Other.Key = "abcdefghijabcdefghijabcdefghijab";
	FString Lucky;
	for (int32 Try = 0; Try < 20000 && Lucky.IsEmpty(); ++Try)
	{
		FString Msg;
		FString Text;
		ASSERT_TRUE(ServerMessageCodec::EncodeRequest(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"k%d\"}"), Try), Other, Msg));
		if (ServerMessageCodec::DecodeRequest(Msg, Cipher, Text))
		{
			Lucky = Msg;
		}
	}
	ASSERT_FALSE(Lucky.IsEmpty()) << "one in some hundred deciphers with valid padding";
	FString NotJson;
	ASSERT_TRUE(ServerMessageCodec::EncodeRequest(TEXT("action=1010"), Cipher, NotJson));
	for (const FString& Msg : {Lucky, NotJson})
	{
		const FOfflineServerFront::FReply Reply = Front->Answer(ServerMessageCodec::MakeFormBody(Msg, ++Seq, StartTime).GetStd(), "127.0.0.1");
		EXPECT_EQ(Reply.Status, 400) << Reply.Body;
		EXPECT_STREQ(Reply.Refusal, "not a request of this server's cipher");
	}
}
