// The login from the login panel through the guest sign-in to the player-data set-up, through the
// online proxy and the real codec to the scripted loopback server: a returning player, a new
// player through the nickname step, an error answer and the way back to the login panel, and a
// second start as the same guest. The test stands in for the login screen's buttons.
#include "Ashenwarden/Server/LoginAnswerSample.h"
#include "Ashenwarden/Server/LoginTestFixture.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Battle/LoginModeHooks.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Engine/Config/ConfigCacheIni.h"

namespace
{
	class LoginGameModeTest : public FLoginTestBase
	{
	protected:
		void SetUp() override
		{
			FLoginTestBase::SetUp();
			Client = NewObject<UClientDataManager>(nullptr);
			Client->Initialize(Collection);
		}

		void TearDown() override
		{
			EndMode();
			GConfig->RemoveKey(ALoginGameMode::ConfigSection, TEXT("HeadlessNickName"), GGameIni);
			Client->Deinitialize();
			Client->MarkAsGarbage();
			FLoginTestBase::TearDown();
		}

		// The title level begins; the login panel waits and the player presses start.
		ALoginGameMode* StartMode()
		{
			Mode = NewObject<ALoginGameMode>(nullptr);
			Mode->StartPlay();
			Mode->SetLoginModeState(ELoginModeState::LoginWait, false);
			Mode->SetLoginModeState(ELoginModeState::PlatformLoginCheck, false);
			return Mode;
		}

		// What the login screen's buttons do for the state the mode waits in (one press per state).
		void ActAsScreen()
		{
			const int32 Announced = Mode->GetStatesRun().Num();
			if (Announced == LastActed)
			{
				return;
			}
			LastActed = Announced;
			if (Mode->GetLoginModeSate() == ELoginModeState::PlatformLoginCheck && !Login->IsSign())
			{
				Mode->SetLoginModeState(ELoginModeState::PlatformLogin, false);
				Login->OnLoginComplete.BindLambda([this](bool bSuccess)
					{ Mode->SetLoginModeState(bSuccess ? ELoginModeState::ServerLogin : ELoginModeState::PlatformLoginCheck, false); });
				Login->Login(ELoginType::Guest, FString());
			}
			else if (Mode->GetLoginModeSate() == ELoginModeState::CreateNickName)
			{
				FString NickName = TEXT("Guest");
				GConfig->GetString(ALoginGameMode::ConfigSection, TEXT("HeadlessNickName"), NickName, GGameIni);
				if (NickName != NickNameSent)
				{
					NickNameSent = NickName;
					ServerMgr->send_CreateAccount(NickName);
				}
			}
		}

		void EndMode()
		{
			if (Mode)
			{
				Mode->EndPlay(EEndPlayReason::Destroyed);
				Mode->MarkAsGarbage();
				Mode = nullptr;
			}
		}

		bool WaitForState(ELoginModeState State)
		{
			return PumpUntil([&] { ActAsScreen(); return Mode->GetLoginModeSate() == State && Proxy()->NetMsgQueue_.Num() == 0; });
		}

		std::vector<int> Actions() const
		{
			std::vector<int> Out;
			for (const auto& Received : Server->GetReceived())
			{
				Out.push_back(Received.Action);
			}
			return Out;
		}

		UClientDataManager* Client = nullptr;
		ALoginGameMode* Mode = nullptr;
		int32 LastActed = -1;
		FString NickNameSent;
	};

	using EState = ELoginModeState;
}

TEST_F(LoginGameModeTest, GuestSignsInLogsInAndSetsUpThePlayerData)
{
	Server->PushAnswer(Answer(0, LoginSample::FullAnswer()));
	StartMode();
	ASSERT_TRUE(WaitForState(EState::LoginComplete));
	EXPECT_EQ(Mode->GetStatesRun(), (TArray<EState>{EState::LoginWait, EState::PlatformLoginCheck, EState::PlatformLogin, EState::ServerLogin,
		EState::UserDataSetting, EState::LoginComplete}));
	EXPECT_EQ(Mode->GetLastLoginResult(), 0);
	// The ranking request before the mail request.
	const std::vector<int> Sent = Actions();
	ASSERT_GE(Sent.size(), 3u);
	EXPECT_EQ(std::vector<int>(Sent.begin(), Sent.begin() + 3),
		(std::vector<int>{EServerAction::Login, EServerAction::MyRankingList, EServerAction::GetMailList}));
	EXPECT_EQ(Server->GetReceived()[0].Parsed["UserKey"], Login->GetToken().GetStd());
	EXPECT_EQ(Login->GetCalls(), (TArray<FString>{TEXT("Login(Guest)")}));
	// The record of the answer is the client's now, and the event of the answer is kept.
	EXPECT_EQ(UClientDataManager::GetGameData()->PlayerInfo_.NickName, TEXT("Hero"));
	EXPECT_EQ(Proxy()->SessionID_, TEXT("session-7f3a"));
	EXPECT_TRUE(ServerMgr->LoginEventInfos_.Contains(7));
	EXPECT_TRUE(ServerMgr->bWantNoticePost);
}

TEST_F(LoginGameModeTest, NewPlayerCreatesTheAccountWithTheSetNicknameAndLogsInAgain)
{
	GConfig->SetString(ALoginGameMode::ConfigSection, TEXT("HeadlessNickName"), TEXT("Ashen"), GGameIni);
	Server->PushAnswer(Answer(7004));
	Server->PushAnswer(Answer(0));
	Server->PushAnswer(Answer(1010, LoginSample::FullAnswer()));
	StartMode();
	ASSERT_TRUE(WaitForState(EState::Option));
	const std::vector<int> Sent = Actions();
	ASSERT_GE(Sent.size(), 3u);
	EXPECT_EQ(std::vector<int>(Sent.begin(), Sent.begin() + 3),
		(std::vector<int>{EServerAction::Login, EServerAction::CreateAccount, EServerAction::Login}));
	EXPECT_EQ(Server->GetReceived()[1].Parsed["NickName"], "Ashen");
	EXPECT_EQ(Server->GetReceived()[1].Parsed["UserKey"], Server->GetReceived()[0].Parsed["UserKey"]);
	// The first login ends on the first-start path.
	EXPECT_EQ(Mode->GetStatesRun(), (TArray<EState>{EState::LoginWait, EState::PlatformLoginCheck, EState::PlatformLogin, EState::ServerLogin,
		EState::CreateNickName, EState::ServerLogin, EState::UserDataSetting, EState::LoginComplete, EState::Option}));
	EXPECT_TRUE(Mode->bFirstLogin_);
	// 1010 loaded the record as 0 does and led on alike.
	EXPECT_EQ(Mode->GetLastLoginResult(), 1010);
	EXPECT_EQ(UClientDataManager::GetGameData()->PlayerInfo_.NickName, TEXT("Hero"));
	EXPECT_EQ(UI->GetNetMessageBoxOpenCount(), 0);
}

namespace
{
	// Records the common message boxes the mode opens.
	class FRecordingLoginHooks : public IQVLoginModeHooks
	{
	public:
		bool OpenMessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel) override
		{
			Boxes.Add(TPair<EMessageBoxType, FString>(Type, Text.ToString()));
			return true;
		}
		TArray<TPair<EMessageBoxType, FString>> Boxes;
	};
}

TEST_F(LoginGameModeTest, OtherResultsShowTheirTextAndGoBackToTheLoginPanel)
{
	FRecordingLoginHooks Hooks;
	TScopedQVServices<IQVLoginModeHooks> HooksScope(Hooks);
	NetErrorTexts.Add(2001, TEXT("server busy"));
	Server->PushAnswer(Answer(2001));
	Server->PushAnswer(Answer(0, LoginSample::FullAnswer()));
	StartMode();
	ASSERT_TRUE(WaitForState(EState::LoginWait));
	EXPECT_EQ(Mode->GetLastLoginResult(), 2001);
	ASSERT_EQ(Hooks.Boxes.Num(), 1);
	EXPECT_EQ(Hooks.Boxes[0].Key, EMessageBoxType::ConfirmButton);
	EXPECT_EQ(Hooks.Boxes[0].Value, TEXT("server busy"));
	// The player presses start again: still signed in, the login is sent once more.
	Mode->SetLoginModeState(EState::PlatformLoginCheck, false);
	ASSERT_TRUE(WaitForState(EState::LoginComplete));
	ASSERT_GE(Actions().size(), 2u);
	EXPECT_EQ(Actions()[0], EServerAction::Login);
	EXPECT_EQ(Actions()[1], EServerAction::Login);
	EXPECT_EQ(RestartCount, 0);
}

TEST_F(LoginGameModeTest, ASecondStartSignsInAsTheSameGuest)
{
	Server->PushAnswer(Answer(0, LoginSample::FullAnswer()));
	StartMode();
	ASSERT_TRUE(WaitForState(EState::LoginComplete));
	const size_t FirstRun = Server->GetReceived().size();
	const std::string FirstKey = Server->GetReceived()[0].Parsed["UserKey"];
	ASSERT_FALSE(FirstKey.empty());
	EndMode();

	// The next run of the program: nothing in memory, the platform's state read again.
	FPlatformAuth::Get().ResetForTests();
	Server->PushAnswer(Answer(0, LoginSample::FullAnswer()));
	StartMode();
	ASSERT_TRUE(WaitForState(EState::LoginComplete));
	EXPECT_EQ(Mode->GetStatesRun(), (TArray<EState>{EState::LoginWait, EState::PlatformLoginCheck, EState::ServerLogin, EState::UserDataSetting,
		EState::LoginComplete}));
	ASSERT_GT(Server->GetReceived().size(), FirstRun);
	EXPECT_EQ(Server->GetReceived()[FirstRun].Action, EServerAction::Login);
	EXPECT_EQ(Server->GetReceived()[FirstRun].Parsed["UserKey"], FirstKey);
	EXPECT_FALSE(FPlatformAuth::Get().GetCalls().Contains(TEXT("SignInAnonymously")));
}

TEST_F(LoginGameModeTest, TheModeServesTheModelOnlyWhileItPlays)
{
	EXPECT_FALSE(GetBattleStageServices().IsLoginMode());
	Server->PushAnswer(Answer(0));
	StartMode();
	EXPECT_TRUE(GetBattleStageServices().IsLoginMode());
	ASSERT_TRUE(WaitForState(EState::LoginComplete));
	EndMode();
	EXPECT_FALSE(GetBattleStageServices().IsLoginMode());
}

TEST_F(LoginGameModeTest, ARefusedNicknameIsNotSentAgain)
{
	NetErrorTexts.Add(3002, TEXT("nickname taken"));
	GConfig->SetString(ALoginGameMode::ConfigSection, TEXT("HeadlessNickName"), TEXT("Taken"), GGameIni);
	Server->PushAnswer(Answer(7004));
	Server->PushAnswer(Answer(3002));
	StartMode();
	ASSERT_TRUE(WaitForState(EState::CreateNickName));
	PumpFor(0.1);
	EXPECT_EQ(Actions(), (std::vector<int>{EServerAction::Login, EServerAction::CreateAccount}));
	EXPECT_EQ(Mode->GetLoginModeSate(), EState::CreateNickName);
	ASSERT_GE(UI->GetToasts().Num(), 1);
	EXPECT_EQ(UI->GetToasts().Last().Text, TEXT("nickname taken"));
}
