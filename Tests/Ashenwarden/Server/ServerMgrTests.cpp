// The envelope, the daily reset and the endpoint and shard choice.
#include "ServerTestFixture.h"

#include <cstdlib>

#include "Ashenwarden/UI/UILogCapture.h"
#include "Engine/Config/ConfigCacheIni.h"

namespace
{
	// Puts a scripted backend in place of the HTTP transport, so no request leaves the process.
	// Tests read what was sent through SentJson, and answer a pending request with Respond and a
	// body made by Answer.
	class ServerMgrTest : public FServerTestBase
	{
	protected:
		void SetUp() override
		{
			FServerTestBase::SetUp();
			auto Owned = MakeUnique<FScriptedHttpBackend>();
			// The plain pointer is taken before ownership moves to the HTTP module. It is valid
			// only as long as the module keeps this backend.
			Backend = Owned.get();
			FHttpModule::Get().SetBackend(MoveTemp(Owned));
		}

		// The JSON text of the n-th request that went out.
		FString SentJson(int32 Index) const
		{
			// Index counts from 0 and must be below the number of bodies sent. In
			// "Msg=abc%2B&seq=12" Start is 4 and End is 10, which cuts out "abc%2B". The first '&'
			// is a sure end because the encoded Msg contains none.
			const std::string Body = Backend->GetSentBodies()[Index].GetStd();
			const size_t Start = Body.find("Msg=") + 4;
			const size_t End = Body.find('&', Start);
			FString Json;
			EXPECT_TRUE(ServerMessageCodec::DecodeRequest(FString(Body.substr(Start, End - Start)), Cipher, Json));
			return Json;
		}

		// Builds the body a server would send, with the fixture's cipher so that the proxy under
		// test can decipher it. Message is the JSON text of the payload.
		FString Answer(int32 Errors, int32 Seq, const FString& Message) const
		{
			FString Body;
			EXPECT_TRUE(ServerMessageCodec::EncodeAnswer(Errors, Seq, Message, Cipher, Body));
			return Body;
		}

		FScriptedHttpBackend* Backend = nullptr;
	};
}

TEST_F(ServerMgrTest, EnvelopeBeforeLoginCarriesEmptyIdsAndIsPrettyPrinted)
{
	ASSERT_TRUE(StartOnline(TEXT("http://127.0.0.1:9/Main.php")));
	ServerMgr->send_GetMailList();
	ASSERT_EQ(Backend->GetSentBodies().Num(), 1);
	const FString Json = SentJson(0);
	// Compares the whole text, so layout, order and types are all fixed: action is a number, while
	// PlayerID is a string even when it is "0".
	EXPECT_EQ(Json.GetStd(), "{\n\t\"action\": 4000,\n\t\"PlayerID\": \"0\",\n\t\"SessionID\": \"\",\n\t\"check_time\": \"\"\n}");
	const TArray<FString> Names = MemberNames(Json);
	ASSERT_EQ(Names.Num(), 4);
	EXPECT_EQ(Names[0].GetStd(), "action");
	EXPECT_EQ(Names[1].GetStd(), "PlayerID");
	EXPECT_EQ(Names[2].GetStd(), "SessionID");
	EXPECT_EQ(Names[3].GetStd(), "check_time");
}

TEST_F(ServerMgrTest, EnvelopeAfterLoginAndTheLoginItself)
{
	ASSERT_TRUE(StartOnline(TEXT("http://127.0.0.1:9/Main.php")));
	Proxy()->UserID_ = 123456;
	Proxy()->SessionID_ = TEXT("sess-9");
	// Only builds the text and sends nothing. The lambda runs after the three common members are
	// written, so its own land at positions 3 and 4.
	const FString Text = ServerMgr->BuildRequestText(EServerAction::DungeonEnter,
		[](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("type"), 3);
			Writer.WriteValue(TEXT("id"), 3001);
		});
	TSharedPtr<FJsonObject> Object;
	ASSERT_TRUE(FJsonSerializer::DeserializeObject(Text, Object));
	EXPECT_TRUE(Object->GetField(TEXT("action"), EJson::Number)->Type == EJson::Number);
	// UserID_ is set as a number but travels as a string.
	EXPECT_EQ(Object->GetField(TEXT("PlayerID"), EJson::String)->AsString().GetStd(), "123456");
	EXPECT_EQ(Object->GetStringField(TEXT("SessionID")).GetStd(), "sess-9");
	const TArray<FString> Names = MemberNames(Text);
	ASSERT_EQ(Names.Num(), 5);
	EXPECT_EQ(Names[3].GetStd(), "type");
	EXPECT_EQ(Names[4].GetStd(), "id");

	// The login writes "action" and its own members, and skips the usable-protocol check.
	const FString Login = ServerMgr->BuildRequestText(EServerAction::Login,
		[](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("LoginType"), TEXT("3")); }, false);
	const TArray<FString> LoginNames = MemberNames(Login);
	ASSERT_EQ(LoginNames.Num(), 2);
	EXPECT_EQ(LoginNames[0].GetStd(), "action");
	EXPECT_EQ(LoginNames[1].GetStd(), "LoginType");
	ServerTest::FAnswerLog Log;
	// Two logins in a row are both accepted although the first has had no answer. The null writer
	// simply adds no members.
	ASSERT_TRUE(ServerMgr->SendRequest(EServerAction::Login, nullptr, RecordingHandler(Log), RecordingCallback(Log), false));
	EXPECT_TRUE(ServerMgr->SendRequest(EServerAction::Login, nullptr, RecordingHandler(Log), RecordingCallback(Log), false));
}

// StartOnline is not called, so there is no proxy. Calls with a result report a refusal or -1; the
// others must return quietly, and the request count at the end shows that they did nothing.
TEST_F(ServerMgrTest, WithoutAProxyNothingIsSent)
{
	EXPECT_FALSE(ServerMgr->Check_UsableProtocol(EServerAction::GetMailList));
	EXPECT_EQ(ServerMgr->GetReConnectCount(), -1);
	ServerMgr->Add_ReConnectCount();
	ServerMgr->UpdateServerIP();
	ServerMgr->send_GetMailList();
	ServerTest::FAnswerLog Log;
	EXPECT_FALSE(Send(EServerAction::Summon, Log));
	EXPECT_EQ(Backend->GetStartedRequests().Num(), 0);
}

TEST_F(ServerMgrTest, DailyResetSendsOneIdleSyncPerBoundary)
{
	ASSERT_TRUE(StartOnline(TEXT("http://127.0.0.1:9/Main.php")));
	Proxy()->UserID_ = 7;
	Proxy()->SessionID_ = TEXT("sess-7");
	// The next boundary is the midnight after this time, 6 March. The timer does not wait for it
	// in one go but compares the clock every 60 seconds.
	Clock = FDateTime(2024, 3, 5, 7, 8, 9);
	ServerMgr->MakeDailyResetTimer();
	EXPECT_EQ(ServerMgr->DailyResetTime, FDateTime(2024, 3, 6));
	EXPECT_TRUE(Timers.IsTimerActive(ServerMgr->TimeHandler_DailyReset));
	EXPECT_FLOAT_EQ(Timers.GetTimerRate(ServerMgr->TimeHandler_DailyReset), 60.f);

	// Exactly at the boundary: nothing yet.
	Clock = FDateTime(2024, 3, 6);
	// The comparison is strict: a clock equal to the boundary does not count as past it.
	Timers.Tick(60.f);
	EXPECT_EQ(Backend->GetStartedRequests().Num(), 0);

	// Two days past: one idle sync, and the next boundary after now.
	Clock = FDateTime(2024, 3, 8, 1, 0, 0);
	// The boundaries of 6, 7 and 8 March have all passed by now. They are made up for with a
	// single request, and the next one is set from the present time, not by adding one day to the
	// old one.
	Timers.Tick(60.f);
	ASSERT_EQ(Backend->GetStartedRequests().Num(), 1);
	TSharedPtr<FJsonObject> Object;
	ASSERT_TRUE(FJsonSerializer::DeserializeObject(SentJson(0), Object));
	EXPECT_EQ(Object->GetIntegerField(TEXT("action")), 2000);
	EXPECT_EQ(ServerMgr->DailyResetTime, FDateTime(2024, 3, 9));

	// One day past: the boundary moves by one day.
	ASSERT_TRUE(Backend->Respond(Backend->GetPendingRequests()[0], 200, Answer(0, 1, TEXT("{}"))));
	// Delivers the answer. Until then the first idle sync is still pending, and a second one could
	// not go out.
	Frame();
	Clock = FDateTime(2024, 3, 9, 0, 0, 30);
	Timers.Tick(60.f);
	EXPECT_EQ(Backend->GetStartedRequests().Num(), 2);
	EXPECT_EQ(ServerMgr->DailyResetTime, FDateTime(2024, 3, 10));

	// A second timer replaces the first.
	const FTimerHandle Old = ServerMgr->TimeHandler_DailyReset;
	ServerMgr->MakeDailyResetTimer();
	EXPECT_FALSE(Timers.TimerExists(Old));
	EXPECT_EQ(Timers.GetNumTimers(), 1);
}

TEST_F(ServerMgrTest, RankingListIsAskedAtMostOncePerMinutePerKind)
{
	const FDateTime Start(2024, 3, 5, 7, 8, 9);
	Clock = Start;
	EXPECT_TRUE(ServerMgr->Check_RankingListRefresh(ERankContent::PVP_Weekly));
	EXPECT_FALSE(ServerMgr->Check_RankingListRefresh(ERankContent::PVP_Weekly));
	EXPECT_TRUE(ServerMgr->Check_RankingListRefresh(ERankContent::WORLD_BOSS)) << "each kind has its own minute";
	// A tick is 100 ns, so 600000000 ticks are one minute. One tick less is still refused, and the
	// full minute is allowed.
	Clock = FDateTime(Start.GetTicks() + 600000000LL - 1);
	EXPECT_FALSE(ServerMgr->Check_RankingListRefresh(ERankContent::PVP_Weekly));
	// The map holds the time from which the next ask is allowed, not the time of the last one.
	EXPECT_EQ(ServerMgr->RankingList_RefreshTime.FindRef(ERankContent::PVP_Weekly), FDateTime(Start.GetTicks() + 600000000LL))
		<< "a refused ask does not move the time";
	Clock = FDateTime(Start.GetTicks() + 600000000LL);
	EXPECT_TRUE(ServerMgr->Check_RankingListRefresh(ERankContent::PVP_Weekly));

	// A quarter of a minute is 15 seconds, so an ask at 08:00:00 stores 08:00:15. The kind used
	// here has not been asked before, so no earlier limit applies.
	ServerMgr->RankingList_RefreshMinutes = 0.25;
	Clock = FDateTime(2024, 3, 5, 8, 0, 0);
	EXPECT_TRUE(ServerMgr->Check_RankingListRefresh(ERankContent::STAGE_STORY));
	EXPECT_EQ(ServerMgr->RankingList_RefreshTime.FindRef(ERankContent::STAGE_STORY), FDateTime(2024, 3, 5, 8, 0, 15));
}

TEST_F(ServerMgrTest, IdleSyncAnswerIsBroadcast)
{
	ASSERT_TRUE(StartOnline(TEXT("http://127.0.0.1:9/Main.php")));
	Proxy()->UserID_ = 7;
	Proxy()->SessionID_ = TEXT("sess-7");
	int32 Broadcasts = 0;
	ServerMgr->OnIdleSyncUpdateDelegate.AddLambda([&Broadcasts]() { ++Broadcasts; });
	ServerTest::FAnswerLog Log;
	ServerMgr->send_IdleSync(RecordingCallback(Log));
	// While an idle sync is unanswered no other may be sent; the answer lifts the block again.
	EXPECT_FALSE(ServerMgr->CanSendIdleSync());
	ASSERT_TRUE(Backend->Respond(Backend->GetPendingRequests()[0], 200, Answer(0, 1, TEXT("{}"))));
	// Respond only hands the answer to the backend. The callback and the broadcast come when a
	// frame runs.
	Frame();
	EXPECT_EQ(Log.CallbackCalls.Num(), 1);
	EXPECT_EQ(Broadcasts, 1);
	EXPECT_TRUE(ServerMgr->CanSendIdleSync());
}

namespace
{
	// Adds nothing to the base class. It gives the settings tests a suite of their own, without
	// the scripted backend of ServerMgrTest.
	class ServerSettingsTest : public FServerTestBase
	{
	};
}

TEST_F(ServerSettingsTest, ShardFromTheLocale)
{
	struct FCase
	{
		const char* Locale;
		ESelectServer Server;
		const char* Layer;
	};
	// The region matters and not the language alone, as en_US and en_au give different shards.
	// Both '_' and '-' separate the parts, and case is ignored. A locale with no region, or one
	// not in the list, gets Layer4, while one with no parts at all gets Dev.
	const FCase Cases[] = {
		{"en_US", ESelectServer::Layer6, "layer06"},
		{"pt-BR", ESelectServer::Layer5, "layer05"},
		{"ko_KR", ESelectServer::Layer7, "layer07"},
		{"ja_JP", ESelectServer::Layer8, "layer08"},
		{"zh-Hant-TW", ESelectServer::Layer9, "layer09"},
		{"id_ID", ESelectServer::Layer1, "layer01"},
		{"en_au", ESelectServer::Layer2, "layer02"},
		{"ru_RU", ESelectServer::Layer3, "layer03"},
		{"de_DE", ESelectServer::Layer4, "layer04"},
		{"en", ESelectServer::Layer4, "layer04"},
		{"", ESelectServer::Dev, "layer00"},
		{"_", ESelectServer::Dev, "layer00"},
	};
	for (const FCase& Case : Cases)
	{
		Locale = Case.Locale;
		EXPECT_EQ(ServerSettings::Find_Server(), Case.Server) << Case.Locale;
		EXPECT_EQ(ServerSettings::Convert_SelectServer_To_String(Case.Server).GetStd(), Case.Layer) << Case.Locale;
	}
	EXPECT_EQ(ServerSettings::Convert_SelectServer_To_String(ESelectServer::None).GetStd(), "layer04");
	// A number outside the enum, as a damaged save might hold, gets the same layer name as None.
	EXPECT_EQ(ServerSettings::Convert_SelectServer_To_String(static_cast<ESelectServer>(77)).GetStd(), "layer04");
}

TEST_F(ServerSettingsTest, InitKeepsASavedShardAndSelectsLive)
{
	Locale = TEXT("ko_KR");
	ServerSettings::Init_ServerSetting();
	// The shard was unset, so it is taken from the locale and saved once. The endpoint choice
	// becomes 2, the live one.
	EXPECT_EQ(ServerSettings::SelectServer, ESelectServer::Layer7);
	EXPECT_EQ(AccountSaves, 1);
	EXPECT_EQ(ServerSettings::Locale_Server, 2);

	// At the next start the saved shard stays; the locale is not asked again.
	Locale = TEXT("en_US");
	ServerSettings::Init_ServerSetting();
	EXPECT_EQ(ServerSettings::SelectServer, ESelectServer::Layer7);
	EXPECT_EQ(AccountSaves, 1);
}

TEST_F(ServerSettingsTest, EndpointFollowsTheServerChoice)
{
	ServerSettings::LoadEndpoints();
	// Choices 1 and 3 both lead to the development endpoint.
	const std::pair<uint8, const char*> Cases[] = {
		{0, "http://127.0.0.1:9/Office/Main.php"},
		{2, "http://127.0.0.1:9/Main.php"},
		{3, "http://127.0.0.1:9/Dev/Main.php"},
		{1, "http://127.0.0.1:9/Dev/Main.php"},
	};
	for (const auto& [Choice, Url] : Cases)
	{
		ServerSettings::Locale_Server = Choice;
		ServerSettings::Update_ServerIP();
		// The cast makes the choice print as a number; a uint8 would be streamed as a character.
		EXPECT_EQ(ServerSettings::Select_ServerIP.GetStd(), Url) << int32(Choice);
	}

	// At start the live endpoint is chosen; the review switch then moves the proxy to development.
	ServerSettings::Locale_Server = 0;
	// Creates the proxy and changes the choice from 0 to 2, which is why the live URL is expected.
	ServerMgr->OnPostInitialize();
	EXPECT_EQ(Proxy()->SourceURL_.GetStd(), "http://127.0.0.1:9/Main.php");
	ServerSettings::SetSelectServer(ESelectServer::Dev);
	ServerSettings::Locale_Server = 3;
	// Setting Locale_Server alone does not reach the proxy. This call works out the endpoint again
	// and hands it over.
	ServerMgr->UpdateServerIP();
	EXPECT_EQ(Proxy()->SourceURL_.GetStd(), "http://127.0.0.1:9/Dev/Main.php");
}

TEST_F(ServerSettingsTest, AnEndpointLeftUnsetOrPlainWarnsOnlyWhenTheRunPostsToIt)
{
	// Problem is the text expected in the log, or null when nothing may be said about the
	// endpoint. bWarning tells whether it is also a warning. Plain http to the loopback address is
	// accepted without a message.
	const struct
	{
		const char* Proxy;
		const char* Live;
		const char* Problem;
		bool bWarning;
	} Cases[] = {
		{"Online", "", "No game server endpoint is set for server choice 2", true},
		{"Offline", "", "No game server endpoint is set for server choice 2", false},
		{"Online", "http://game.example.com/Main.php", "The game server endpoint is plain http", true},
		{"Offline", "http://game.example.com/Main.php", "The game server endpoint is plain http", false},
		{"Online", "https://game.example.com/Main.php", nullptr, false},
		{"Online", "http://127.0.0.1:9/Main.php", nullptr, false},
	};
	for (const auto& Case : Cases)
	{
		const std::string Name = std::string(Case.Proxy) + " " + Case.Live;
		GConfig->SetString(TEXT("Server"), TEXT("ServerProxy"), Case.Proxy, GGameIni);
		Settings.Server_Korea = FString(Case.Live);
		FServerNetSettings::Set(Settings);
		// Back to unset, so that each row goes through the choice made at start and not the one
		// left by the row before.
		ServerSettings::Locale_Server = 0;
		// Both captures start just before the call and end with the row, so they hold only its
		// lines. Lines sees the lower levels too, while Warnings is used to check the level.
		ServerTest::FLogCapture Lines;
		FUILogCapture Warnings;
		ServerMgr->OnPostInitialize();
		EXPECT_EQ(Proxy()->SourceURL_.GetStd(), Case.Live) << Name;
		// Also keeps the null Problem from being turned into a string below.
		if (!Case.Problem)
		{
			EXPECT_FALSE(Lines.Contains(TEXT("game server endpoint"))) << Name;
			continue;
		}
		// The offline run still says it in its log, below the console's Warning level.
		EXPECT_TRUE(Lines.Contains(FString(Case.Problem))) << Name;
		EXPECT_EQ(Warnings.All.Contains(FString(Case.Problem)), Case.bWarning) << Name << ": " << Warnings.All.GetStd();
	}
}

TEST_F(ServerSettingsTest, ClosedShardIsReplaced)
{
	// State 2 marks a closed shard, which is replaced by Layer4. State 1 leaves the shard alone,
	// and so does having no entry, as for Layer9.
	ServerInfoStates.Add(uint8(ESelectServer::Layer6), 2);
	ServerInfoStates.Add(uint8(ESelectServer::Layer7), 1);

	const std::pair<ESelectServer, ESelectServer> Cases[] = {
		{ESelectServer::Layer6, ESelectServer::Layer4},
		{ESelectServer::Layer7, ESelectServer::Layer7},
		{ESelectServer::Layer9, ESelectServer::Layer9},
	};
	for (const auto& [Before, After] : Cases)
	{
		ServerSettings::SelectServer = Before;
		ServerSettings::Update_ServerState();
		EXPECT_EQ(ServerSettings::SelectServer, After);
	}
	// Three updates but one save: the account is written only when the shard really changes.
	EXPECT_EQ(AccountSaves, 1);
}

TEST_F(ServerSettingsTest, NetworkSettingsComeFromTheGameSettings)
{
	// The secrets from the environment, the rest from the settings; a time-out that is not
	// positive keeps the standard one.
	const std::string Key = ServerTest::RandomDigits(32);
	const std::string IV = ServerTest::RandomDigits(16);
	// Checked before anything is set: if the name differs, the test ends here and leaves no
	// variable or override behind.
	ASSERT_EQ(FConfigCacheIni::EnvironmentVariableName(TEXT("Game"), TEXT("Server"), TEXT("CipherKey")).GetStd(), "AW_GAME_SERVER_CIPHERKEY");
	setenv("AW_GAME_SERVER_CIPHERKEY", Key.c_str(), 1);
	setenv("AW_GAME_SERVER_CIPHERIV", IV.c_str(), 1);
	GConfig->AddOverride(TEXT("Game"), TEXT("Server"), TEXT("Server_Korea"), TEXT("https://live.example/Main.php"));
	GConfig->AddOverride(TEXT("Game"), TEXT("Server"), TEXT("GameServerTimeout"), TEXT("12.5"));
	GConfig->AddOverride(TEXT("Game"), TEXT("Server"), TEXT("HttpMgrTimeout"), TEXT("-3"));
	GConfig->AddOverride(TEXT("Game"), TEXT("Server"), TEXT("bAllowDeveloperRequests"), TEXT("True"));
	FServerNetSettings::Reload();
	// A copy, so the values can be checked after the variables and overrides are removed. Removing
	// them first keeps them from reaching other tests.
	const FServerNetSettings Loaded = FServerNetSettings::Get();
	unsetenv("AW_GAME_SERVER_CIPHERKEY");
	unsetenv("AW_GAME_SERVER_CIPHERIV");
	GConfig->ClearOverrides();

	EXPECT_EQ(Loaded.Cipher.Key.GetStd(), Key);
	EXPECT_EQ(Loaded.Cipher.IV.GetStd(), IV);
	EXPECT_TRUE(Loaded.Cipher.IsValid());
	EXPECT_EQ(Loaded.Server_Korea.GetStd(), "https://live.example/Main.php");
	EXPECT_FLOAT_EQ(Loaded.GameServerTimeout, 12.5f);
	// The override of -3 is not positive, so the standard 10 seconds stay.
	EXPECT_FLOAT_EQ(Loaded.HttpMgrTimeout, 10.f);
	EXPECT_TRUE(Loaded.bAllowDeveloperRequests);
}
