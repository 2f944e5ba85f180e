// The login and account request bodies over the real codec to the loopback server, and what their
// answers do; the guest sign-in's user is the login's user key.
#include "LoginTestFixture.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"

namespace
{
	// Sends login, account, link and refresh requests through the online proxy to a loopback
	// server, then checks the body that arrived and the client's state after the answer. A test
	// queues an answer with PushAnswer, sends, and waits with WaitForRequests before it looks at
	// anything. That wait compares with the total received in the test, so its count has to grow
	// by one with each send. Where the login mode matters, a recorder registered for the length of
	// the test notes what the handlers tell it.
	class LoginTest : public FLoginTestBase
	{
	};

	// The login mode as the server code sees it: records the calls.
	struct FRecordingLoginMode final : IQVBattleStageServices
	{
		bool IsLoginMode() const override { return bLoginMode; }
		void LoginMode_ServerLoginComplete(int32 Errors) override { Completed.Add(Errors); }
		void LoginMode_SetState(uint8 State, bool bForce) override { States.Add({State, bForce}); }
		// Read on each call, so a test can leave the login mode halfway while the recorder stays
		// registered.
		bool bLoginMode = true;
		TArray<int32> Completed;
		// The state with its force flag, in call order: a refused account creation adds the
		// nickname state with true, a successful one the server login state with false.
		TArray<TPair<uint8, bool>> States;
	};
}

// Sends the requests one after another over a single session and compares names, kinds and order
// of the members, then the values.
TEST_F(LoginTest, BodiesCarryTheirMembersInOrder)
{
	// The capture begins before the sign-in, so lines written while the user key comes into being
	// are searched too.
	ServerTest::FLogCapture Logs;
	SignInGuest();
	const FString UserKey = Login->GetToken();
	Login->RefreshToken = TEXT("apple-refresh-secret");
	// This choice is what LayerCode of the login and Loc of the account creation must show as
	// layer04.
	ServerSettings::SelectServer = ESelectServer::Layer4;

	struct FCase
	{
		const char* Name;
		TFunction<void()> Send;
		// Members lists each key of the received body, so an added, missing or moved member fails
		// the comparison, not just a wrong kind.
		std::vector<std::string> Members;
		TFunction<void(const nlohmann::ordered_json&)> Check;
	};
	// The login does not start with these three: it goes out before there is a session, so its
	// body has neither PlayerID nor SessionID.
	const std::vector<std::string> Envelope = {"action:n", "PlayerID:s", "SessionID:s"};
	// Works on a copy of the envelope, so one case's members cannot leak into the next. Own
	// members of Type and Token give action, PlayerID, SessionID, Type, Token.
	auto With = [&Envelope](std::vector<std::string> Own)
	{
		std::vector<std::string> All = Envelope;
		All.insert(All.end(), Own.begin(), Own.end());
		return All;
	};
	const std::string Key = UserKey.GetStd();
	// The login has to stay first, because its answer supplies the session that the loop expects
	// in the later bodies.
	const FCase Cases[] = {
		{"login", [&] { ServerMgr->send_Login(); },
			{"action:n", "LoginType:s", "DeviceType:n", "UserKey:s", "IOSToken:s", "LayerCode:s"},
			[&](const nlohmann::ordered_json& J)
			{
				EXPECT_EQ(J["action"], 1010);
				EXPECT_EQ(J["LoginType"], "3");
				EXPECT_EQ(J["DeviceType"], 1);
				EXPECT_EQ(J["UserKey"], Key);
				EXPECT_EQ(J["IOSToken"], "apple-refresh-secret");
				EXPECT_EQ(J["LayerCode"], "layer04");
			}},
		{"create account", [&] { ServerMgr->send_CreateAccount(TEXT("Hero")); },
			With({"NickName:s", "LoginType:s", "UserKey:s", "Loc:s"}),
			[&](const nlohmann::ordered_json& J)
			{
				EXPECT_EQ(J["action"], 1000);
				EXPECT_EQ(J["NickName"], "Hero");
				EXPECT_EQ(J["LoginType"], "3");
				EXPECT_EQ(J["UserKey"], Key);
				EXPECT_EQ(J["Loc"], "layer04");
			}},
		{"link (Apple)", [&] { ServerMgr->send_Link_Account(ELoginType::Apple, FServerResponseDelegate()); },
			With({"Type:n", "Token:s", "IOSToken:s"}),
			[](const nlohmann::ordered_json& J)
			{
				// Type is 3 for the Apple and the Google link alike, so it does not follow the
				// requested provider; IOSToken does, being filled for Apple and empty for Google.
				EXPECT_EQ(J["Type"], 3);
				EXPECT_EQ(J["Token"], "apple-refresh-secret");
				EXPECT_EQ(J["IOSToken"], "apple-refresh-secret");
			}},
		{"link (Google)", [&] { ServerMgr->send_Link_Account(ELoginType::Google, FServerResponseDelegate()); },
			With({"Type:n", "Token:s", "IOSToken:s"}),
			[](const nlohmann::ordered_json& J)
			{
				EXPECT_EQ(J["Type"], 3);
				EXPECT_EQ(J["IOSToken"], "");
			}},
		{"leave", [&] { ServerMgr->send_Leave_Account(FServerResponseDelegate()); },
			With({"Type:n", "Token:s"}),
			[&](const nlohmann::ordered_json& J)
			{
				EXPECT_EQ(J["action"], 1030);
				EXPECT_EQ(J["Type"], 3);
				EXPECT_EQ(J["Token"], Key);
			}},
		{"identity token", [&] { ServerMgr->send_GetIOSJWT(FServerResponseDelegate()); }, Envelope,
			[](const nlohmann::ordered_json& J) { EXPECT_EQ(J["action"], 1060); }},
		{"refresh", [&] { ServerMgr->send_RefreshPlayerInfo(FServerResponseDelegate()); }, Envelope,
			[](const nlohmann::ordered_json& J) { EXPECT_EQ(J["action"], 5040); }},
	};
	// The first answer opens a session whose id never reaches a log.
	Server->PushAnswer(Answer(0, R"({"session_id": "session-secret-5", "player_id": 9})"));
	size_t Count = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Case.Send();
		ASSERT_TRUE(WaitForRequests(++Count));
		const FLoopbackGameServer::FReceived Received = Server->GetReceived()[Count - 1];
		ASSERT_TRUE(Received.bDecoded);
		EXPECT_EQ(Members(Received), Case.Members);
		Case.Check(Received.Parsed);
		// The first body is the login's, which has no session members to compare. The answer gave
		// player_id as the number 9; the requests send it back as a string.
		if (Count > 1)
		{
			EXPECT_EQ(Received.Parsed["SessionID"], "session-secret-5");
			EXPECT_EQ(Received.Parsed["PlayerID"], "9");
		}
	}
	// An empty nickname sends nothing.
	ServerMgr->send_CreateAccount(FString());
	// With no request expected there is nothing to wait for, so frames run for a short fixed time
	// before the count is compared.
	PumpFor(0.05);
	EXPECT_EQ(Server->GetNumReceived(), Count);

	// Searched last, when the bodies have gone out and their answers were handled, so the capture
	// covers the whole exchange.
	for (const FString& Secret : {UserKey, FString(TEXT("apple-refresh-secret")), FString(TEXT("session-secret-5"))})
	{
		EXPECT_FALSE(Logs.Contains(Secret)) << *Secret;
	}
}

// The proxy's session id tells whether the record was read: it turns from "before" to "after" only
// when the handler loads the answer.
TEST_F(LoginTest, LoginAndRefreshLoadTheRecordOnZeroAnd1010Only)
{
	// 1010 and 1005 reach their handlers silently even with a text in the net-error table.
	NetErrorTexts.Add(1010, TEXT("already logged in"));
	NetErrorTexts.Add(1005, TEXT("refresh"));
	NetErrorTexts.Add(2001, TEXT("some failure"));
	FRecordingLoginMode Mode;
	TScopedQVServices<IQVBattleStageServices> ModeScope(Mode);
	struct FCase
	{
		int32 Errors;
		bool bLoads;
	};
	const FCase Cases[] = {{0, true}, {1010, true}, {7004, false}, {2001, false}};
	size_t Count = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Errors);
		// Set back in each round; otherwise the "after" of an earlier case would pass for a read
		// in this one.
		Proxy()->SessionID_ = TEXT("before");
		Server->PushAnswer(Answer(Case.Errors, R"({"session_id": "after", "player_id": 3})"));
		ServerMgr->send_Login();
		ASSERT_TRUE(WaitForRequests(++Count));
		EXPECT_EQ(Proxy()->SessionID_, Case.bLoads ? TEXT("after") : TEXT("before"));
		// The login mode hears of each answer, also of the codes that load nothing, and gets the
		// code unchanged.
		ASSERT_EQ(Mode.Completed.Num(), int32(Count));
		EXPECT_EQ(Mode.Completed.Last(), Case.Errors);
	}
	EXPECT_EQ(UI->GetNetMessageBoxOpenCount(), 0);
	// Four answers give one toast: 0 and 7004 were given no text here, 1010 has one but stays
	// silent, so 2001 alone shows.
	ASSERT_EQ(UI->GetToasts().Num(), 1);
	EXPECT_EQ(UI->GetToasts()[0].Text, TEXT("some failure"));

	// Outside the login mode only the record is loaded; the refresh never hands on a result.
	Mode.bLoginMode = false;
	Server->PushAnswer(Answer(1010, R"({"session_id": "refreshed"})"));
	int32 RefreshCalls = 0;
	ServerMgr->send_RefreshPlayerInfo(FServerResponseDelegate::CreateLambda([&](int32, const TSharedPtr<FJsonObject>&) { ++RefreshCalls; }));
	ASSERT_TRUE(WaitForRequests(++Count));
	EXPECT_EQ(Proxy()->SessionID_, TEXT("refreshed"));
	EXPECT_EQ(RefreshCalls, 0) << "the refresh answer never calls its caller back";
	Server->PushAnswer(Answer(0, R"({"session_id": "ignored"})"));
	ServerMgr->send_Login();
	ASSERT_TRUE(WaitForRequests(++Count));
	EXPECT_EQ(Proxy()->SessionID_, TEXT("ignored"));
	// Still the four from the loop: the last login loaded its record but reported no completion
	// outside the login mode.
	EXPECT_EQ(Mode.Completed.Num(), 4);
}

// The session id held before the login decides: if it is empty the gathered batch is dropped, if
// it is set the batch stays.
TEST_F(LoginTest, WhatWasGatheredBeforeTheFirstLoginIsDroppedAndABatchOfASessionKept)
{
	FRecordingLoginMode Mode;
	TScopedQVServices<IQVBattleStageServices> ModeScope(Mode);
	UClientDataManager* Client = NewObject<UClientDataManager>();
	Client->Initialize(Collection);
	// A reference, so the checks below see what the login did to the manager's own batches.
	FIdleSyncBatches& Batches = Client->GetIdleSyncBatches();

	// Kills counted on the record the first login replaces never reach the server's.
	Batches.Batch().AddKillMonster(101);
	// Emptied by hand to get the first-login case, whatever id the set-up left behind.
	Proxy()->SessionID_.Empty();
	Server->PushAnswer(Answer(0, R"({"session_id": "first", "player_id": 3})"));
	ServerMgr->send_Login();
	ASSERT_TRUE(WaitForRequests(1));
	EXPECT_TRUE(Batches.Batch().GetKillMonsterInfo().IsEmpty());

	// A login while a session stands keeps what was gathered on that session's record.
	Batches.Batch().AddKillMonster(101);
	Server->PushAnswer(Answer(0, R"({"session_id": "second", "player_id": 3})"));
	ServerMgr->send_Login();
	ASSERT_TRUE(WaitForRequests(2));
	// The first login had emptied the batch, so this one entry comes from the second
	// AddKillMonster.
	EXPECT_EQ(Batches.Batch().GetKillMonsterInfo().Num(), 1);
	Client->Deinitialize();
	Client->MarkAsGarbage();
}

TEST_F(LoginTest, AccountCreationShowsTheCode100TextAndLogsInAgainOnSuccess)
{
	NetErrorTexts.Add(100, TEXT("code 100"));
	NetErrorTexts.Add(3002, TEXT("nickname taken"));
	FRecordingLoginMode Mode;
	TScopedQVServices<IQVBattleStageServices> ModeScope(Mode);
	SignInGuest();
	// Taken after the sign-in, so saves made by it do not count; only the change from here on is
	// compared.
	const int32 Saves = AccountSaves;

	Server->PushAnswer(Answer(3002));
	ServerMgr->send_CreateAccount(TEXT("Taken"));
	ASSERT_TRUE(WaitForRequests(1));
	// The proxy shows the returned code's text; the handler then shows the text of code 100.
	ASSERT_GE(UI->GetToasts().Num(), 2);
	// Read from the end of the list, so toasts shown earlier in the test do not shift the check.
	EXPECT_EQ(UI->GetToasts()[UI->GetToasts().Num() - 2].Text, TEXT("nickname taken"));
	EXPECT_EQ(UI->GetToasts().Last().Text, TEXT("code 100"));
	ASSERT_EQ(Mode.States.Num(), 1);
	EXPECT_EQ(Mode.States[0].Key, IQVBattleStageServices::LoginState_CreateNickName);
	EXPECT_TRUE(Mode.States[0].Value);
	EXPECT_EQ(AccountSaves, Saves);

	Server->PushAnswer(Answer(0));
	ServerMgr->send_CreateAccount(TEXT("Free"));
	ASSERT_TRUE(WaitForRequests(2));
	ASSERT_EQ(Mode.States.Num(), 2);
	// The handler asks for the next login by changing the login mode's state, which the recorder
	// only notes down.
	EXPECT_EQ(Mode.States[1].Key, IQVBattleStageServices::LoginState_ServerLogin);
	EXPECT_FALSE(Mode.States[1].Value);
	EXPECT_EQ(AccountSaves, Saves + 1);

	// Outside the login mode a refusal only shows the text.
	Mode.bLoginMode = false;
	Server->PushAnswer(Answer(3002));
	ServerMgr->send_CreateAccount(TEXT("Taken"));
	ASSERT_TRUE(WaitForRequests(3));
	EXPECT_EQ(Mode.States.Num(), 2);
	EXPECT_EQ(AccountSaves, Saves + 1);
}

// Refuses the same link twice, once as guest and once as Apple, and reads the platform's call list
// to see whether Unlink was called.
TEST_F(LoginTest, RefusedLinkIsUndoneOnThePlatformExceptForGuests)
{
	NetErrorTexts.Add(4001, TEXT("link refused"));
	SignInGuest();
	int32 Callbacks = 0;
	FServerResponseDelegate Callback;
	Callback.BindLambda([&Callbacks](int32 Errors, const TSharedPtr<FJsonObject>&) { EXPECT_EQ(Errors, 4001); ++Callbacks; });

	Server->PushAnswer(Answer(4001));
	ServerMgr->send_Link_Account(ELoginType::Guest, Callback);
	ASSERT_TRUE(WaitForRequests(1));
	// The guest case runs first, so no Unlink of the Apple case can be in the list yet.
	EXPECT_FALSE(FPlatformAuth::Get().GetCalls().Contains(TEXT("Unlink")));
	EXPECT_EQ(FPlatformAuth::Get().CurrentUser()->ProviderData.Num(), 1);

	Server->PushAnswer(Answer(4001));
	ServerMgr->send_Link_Account(ELoginType::Apple, Callback);
	ASSERT_TRUE(WaitForRequests(2));
	EXPECT_TRUE(FPlatformAuth::Get().GetCalls().Contains(TEXT("Unlink")));
	// One call for each refusal: undoing the link on the platform does not keep the caller from
	// getting its 4001.
	EXPECT_EQ(Callbacks, 2);
}
