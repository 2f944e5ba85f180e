// The offline server's accounts and sessions: every request reaches only the account its session
// names, a login opens a session of its own and moves nobody else's, and a server started again
// takes its open sessions back.
#include <gtest/gtest.h>

#include <limits>

#include "Support/OfflineServerFixture.h"
#include "Support/SourceTree.h"
#include "Ashenwarden/Game/QVRunEnd.h"
#include "Ashenwarden/Server/Offline/OfflineSessions.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/Subsystem.h"

namespace
{
	const FDateTime StartTime(2027, 1, 4, 10, 0, 0);

	class OfflineSessionsTest : public TSuiteGameTables<>
	{
	protected:
		void SetUp() override
		{
			if (!Tables)
			{
				GTEST_SKIP() << "the game's content is not in this tree";
			}
			Sessions = MakeUnique<FOfflineSessions>(Options());
		}

		FOfflineServerOptions Options() const
		{
			FOfflineServerOptions Made;
			Made.Store = Store;
			Made.StartTime = StartTime;
			Made.Seed = 3;
			return Made;
		}
		FOfflineSessions::FRouted Send(const FString& Json) { return Sessions->Handle(Json); }
		// A new account through the nickname step, logged in; its session.
		FString SignUp(const FString& Key)
		{
			Send(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"%s\"}"), *Key));
			EXPECT_EQ(Send(FString::Printf(TEXT("{\"action\": 1000, \"UserKey\": \"%s\", \"NickName\": \"N%s\"}"), *Key, *Key)).Result.Code, 0);
			EXPECT_EQ(Send(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"%s\"}"), *Key)).Result.Code, 0);
			FOfflineServer* Core = Sessions->FindAccount(Key);
			return Core ? Core->GetSessionID() : FString();
		}
		static FString Sync(const FString& Session, int32 Gold)
		{
			return FString::Printf(TEXT("{\"action\": 2000, \"PlayerID\": \"111\", \"SessionID\": \"%s\", \"step_seconds\": 180, "
				"\"stage_id\": \"101\", \"add_money\": \"%d,0,0,0,0\"}"), *Session, Gold);
		}
		static FString Gold(const FOfflineServer* Core)
		{
			return Core ? Core->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).ToJsonString() : FString(TEXT("-"));
		}

		TSharedPtr<FOfflineMemoryStore> Store = MakeShared<FOfflineMemoryStore>();
		TUniquePtr<FOfflineSessions> Sessions;
	};
}

TEST_F(OfflineSessionsTest, ALoginOfAnotherKeyLeavesTheFirstPlayersSessionAndRecordWhereTheyAre)
{
	const FString First = SignUp(TEXT("player_a"));
	ASSERT_FALSE(First.IsEmpty());
	FOfflineServer& Primary = Sessions->GetPrimary();
	const FString SlotA = Primary.GetDatabaseSlot();

	// Another player's account creation and login (what qv.Dev.OfflineRequest could send).
	const FString Second = SignUp(TEXT("player_b"));
	ASSERT_FALSE(Second.IsEmpty());
	EXPECT_NE(First, Second);
	EXPECT_EQ(Sessions->NumAccounts(), 2);
	EXPECT_EQ(Primary.GetDatabaseSlot(), SlotA);
	EXPECT_EQ(Primary.GetSessionID(), First);

	// Each session's request lands on its own account only.
	const FString GoldB = Gold(Sessions->FindAccount(TEXT("player_b")));
	const FOfflineSessions::FRouted Routed = Send(Sync(First, 700));
	EXPECT_EQ(Routed.Result.Code, 0);
	EXPECT_EQ(Routed.Account, 0);
	EXPECT_EQ(Gold(Sessions->FindAccount(TEXT("player_b"))), GoldB);
	EXPECT_EQ(Send(Sync(Second, 5)).Account, 1);
}

TEST_F(OfflineSessionsTest, ARequestWithoutAnOpenSessionOfItsOwnIsRefusedAndChangesNothing)
{
	const FString Old = SignUp(TEXT("player_a"));
	// A second login of the same account replaces its session.
	ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_a\"}")).Result.Code, 0);
	const FString Now = Sessions->GetPrimary().GetSessionID();
	ASSERT_NE(Old, Now);

	struct FCase
	{
		const char* What;
		FString Request;
		int32 Code;
	};
	const FCase Cases[] = {
		{"no session", TEXT("{\"action\": 2000, \"step_seconds\": 180, \"add_money\": \"9,0,0,0,0\"}"), EOfflineResult::Refused},
		{"an empty session", Sync(FString(), 9), EOfflineResult::Refused},
		{"a made-up session", Sync(TEXT("0123456789abcdef0123456789abcdef"), 9), EOfflineResult::Refused},
		{"a replaced session", Sync(Old, 9), EServerErrorCode::DuplicateAccess},
		{"a mail list of a replaced session", FString::Printf(TEXT("{\"action\": 4000, \"SessionID\": \"%s\"}"), *Old), EServerErrorCode::DuplicateAccess},
	};
	const FString Before = Gold(&Sessions->GetPrimary());
	const int32 Writes = Store->GetWriteCount();
	for (const FCase& Case : Cases)
	{
		const FOfflineSessions::FRouted Routed = Send(Case.Request);
		EXPECT_EQ(Routed.Result.Code, Case.Code) << Case.What;
		EXPECT_EQ(Routed.Account, -1) << Case.What;
		EXPECT_EQ(Routed.Result.Answer, TEXT("{}")) << Case.What;
	}
	EXPECT_EQ(Store->GetWriteCount(), Writes);
	EXPECT_EQ(Gold(&Sessions->GetPrimary()), Before);
	// The open session still works, and Sign in with Apple's secret needs none.
	EXPECT_EQ(Send(Sync(Now, 9)).Result.Code, 0);
	EXPECT_EQ(Send(TEXT("{\"action\": 1060}")).Account, 0);
}

TEST_F(OfflineSessionsTest, AServerStartedAgainTakesItsOpenSessionsBackAsDigests)
{
	const FString Session = SignUp(TEXT("player_a"));
	ASSERT_EQ(Send(Sync(Session, 300)).Result.Code, 0);
	ASSERT_TRUE(Sessions->Flush());
	const FString GoldBefore = Gold(&Sessions->GetPrimary());
	const TArray<FString> Lines = Sessions->DescribeOpenSessions();
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_FALSE(Lines[0].Contains(Session)) << "the session itself is never kept";

	// The next start, on the same databases.
	Sessions = MakeUnique<FOfflineSessions>(Options());
	EXPECT_EQ(Sessions->TakeBackSessions(Lines), 1);
	EXPECT_EQ(Sessions->TakeBackSessions({TEXT("not a line"), TEXT("abc ../escape")}), 0);
	EXPECT_EQ(Send(Sync(TEXT("0123456789abcdef0123456789abcdef"), 1)).Account, -1);
	const FOfflineSessions::FRouted Resumed = Send(Sync(Session, 200));
	EXPECT_EQ(Resumed.Result.Code, 0);
	ASSERT_EQ(Resumed.Account, 0);
	EXPECT_EQ(Sessions->GetPrimary().GetSessionID(), Session);
	// The batch lands on the record the first start left: nothing lost, nothing twice.
	EXPECT_EQ(Gold(&Sessions->GetPrimary()), FString::Printf(TEXT("%lld"), std::stoll(GoldBefore.GetStd()) + 200));
}

TEST_F(OfflineSessionsTest, AnAccountMadeLaterStartsAtTheServersTimeOfNow)
{
	SignUp(TEXT("player_a"));
	Sessions->Tick(3600.0f);
	SignUp(TEXT("player_b"));
	const FOfflineServer* Later = Sessions->FindAccount(TEXT("player_b"));
	ASSERT_NE(Later, nullptr);
	EXPECT_EQ(Later->GetServerTime(), Sessions->GetPrimary().GetServerTime());
	EXPECT_EQ(Later->GetServerTime(), StartTime + FTimespan::FromSeconds(3600.0));
}

TEST_F(OfflineSessionsTest, AnIdleAccountLeavesMemoryAndItsNextRequestFindsTheSameRecord)
{
	const FString First = SignUp(TEXT("player_a"));
	const FString Second = SignUp(TEXT("player_b"));
	ASSERT_FALSE(Second.IsEmpty());
	ASSERT_EQ(Send(Sync(Second, 300)).Result.Code, 0);
	const FString Before = FQVRunEnd::DescribeRecord(Sessions->FindAccount(TEXT("player_b"))->GetRecord());
	const FString GoldBefore = Gold(Sessions->FindAccount(TEXT("player_b")));
	const FDateTime TimeBefore = Sessions->FindAccount(TEXT("player_b"))->GetServerTime();

	// Not idle long enough: nothing leaves. Then only the second player, idle past the bound,
	// leaves (the first account's core always stays).
	Sessions->Tick(30.0f);
	EXPECT_EQ(Sessions->UnloadIdle(60.0f), 0);
	Sessions->Tick(40.0f);
	EXPECT_EQ(Sessions->UnloadIdle(60.0f), 1);
	EXPECT_EQ(Sessions->FindAccount(TEXT("player_b")), nullptr);
	EXPECT_EQ(Sessions->NumLoaded(), 1);
	EXPECT_EQ(Sessions->NumAccounts(), 2);
	EXPECT_EQ(Sessions->DescribeOpenSessions().Num(), 2) << "its session stays open";
	Sessions->Tick(5.0f);

	// Its next request loads it again: the same record, its clock moved on with the others', and
	// the request applied once.
	const FOfflineSessions::FRouted Routed = Send(Sync(Second, 0));
	EXPECT_EQ(Routed.Result.Code, 0);
	EXPECT_EQ(Routed.Account, 1);
	const FOfflineServer* Again = Sessions->FindAccount(TEXT("player_b"));
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Gold(Again), GoldBefore);
	EXPECT_EQ(FQVRunEnd::DescribeRecord(Again->GetRecord()), Before);
	EXPECT_EQ(Again->GetServerTime(), TimeBefore + FTimespan::FromSeconds(75.0));
	EXPECT_EQ(Send(Sync(First, 0)).Result.Code, 0) << "the first player was not moved";

	// A login of an unloaded account loads it too, and opens a new session.
	Sessions->Tick(100.0f);
	EXPECT_EQ(Sessions->UnloadIdle(60.0f), 1);
	EXPECT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_b\"}")).Result.Code, 0);
	ASSERT_NE(Sessions->FindAccount(TEXT("player_b")), nullptr);
	EXPECT_EQ(Gold(Sessions->FindAccount(TEXT("player_b"))), GoldBefore);
	EXPECT_EQ(Send(Sync(Second, 0)).Result.Code, EServerErrorCode::DuplicateAccess);
}

TEST_F(OfflineSessionsTest, ANewAccountIsMadeOnlyWhenTheFrontAllowsItAndAPlayerComingBackNeverAsks)
{
	int32 Asked = 0;
	bool bAllow = true;
	const auto MayAdd = [&] { ++Asked; return bAllow; };
	EXPECT_EQ(Sessions->Handle(TEXT("{\"action\": 1000, \"UserKey\": \"player_a\", \"NickName\": \"Na\"}"), std::nullopt, MayAdd).Result.Code, 0);
	EXPECT_EQ(Asked, 1);
	bAllow = false;
	const FOfflineSessions::FRouted Refused = Sessions->Handle(TEXT("{\"action\": 1000, \"UserKey\": \"player_b\", \"NickName\": \"Nb\"}"), std::nullopt, MayAdd);
	EXPECT_EQ(Refused.Result.Code, EOfflineResult::Refused);
	EXPECT_EQ(Refused.Account, -1);
	EXPECT_EQ(Sessions->NumAccounts(), 1);
	EXPECT_FALSE(Store->Exists(OfflineDatabase::SlotForUserKey(TEXT("player_b"))));
	// A known key, and after a restart a key with a database, are no new accounts.
	EXPECT_EQ(Sessions->Handle(TEXT("{\"action\": 1010, \"UserKey\": \"player_a\"}"), std::nullopt, MayAdd).Result.Code, 0);
	Sessions = MakeUnique<FOfflineSessions>(Options());
	Sessions->Handle(TEXT("{\"action\": 1010, \"UserKey\": \"someone\"}"));
	EXPECT_EQ(Sessions->Handle(TEXT("{\"action\": 1010, \"UserKey\": \"player_a\"}"), std::nullopt, MayAdd).Result.Code, 0);
	EXPECT_EQ(Asked, 2);
}

TEST_F(OfflineSessionsTest, EveryAccountsClockReadsAsIfEveryTickHadReachedIt)
{
	SignUp(TEXT("player_a"));
	const FString Second = SignUp(TEXT("player_b"));
	// A lone core ticked step by step beside the sessions: frames, a long pause, and steps that are
	// no time at all.
	FOfflineServer Alone(Options());
	Alone.SetServerTime(Sessions->FindAccount(TEXT("player_a"))->GetServerTime());
	const FTimespan Apart = Sessions->FindAccount(TEXT("player_b"))->GetServerTime() - Alone.GetServerTime();
	TArray<float> Steps;
	for (int32 Frame = 0; Frame < 240; ++Frame)
	{
		Steps.Add(1.0f / 60.0f);
	}
	Steps.Append({0.3f, 1e-9f, 0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), 125.5f});
	for (int32 Index = 0; Index < Steps.Num(); ++Index)
	{
		Sessions->Tick(Steps[Index]);
		Alone.Tick(Steps[Index]);
		if (Index % 50 == 0)
		{
			// A look between ticks takes the steps so far, once.
			EXPECT_EQ(Sessions->FindAccount(TEXT("player_a"))->GetServerTime(), Alone.GetServerTime()) << Index;
			EXPECT_EQ(Sessions->FindAccount(TEXT("player_a"))->GetServerTime(), Alone.GetServerTime()) << Index;
		}
	}
	EXPECT_EQ(Sessions->FindAccount(TEXT("player_a"))->GetServerTime(), Alone.GetServerTime());
	// The account no one looked at takes them all with its next request.
	ASSERT_EQ(Send(Sync(Second, 0)).Result.Code, 0);
	EXPECT_EQ(Sessions->FindAccount(TEXT("player_b"))->GetServerTime(), Alone.GetServerTime() + Apart);
}
