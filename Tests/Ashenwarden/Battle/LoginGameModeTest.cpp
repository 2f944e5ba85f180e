// The headless login from the guest sign-in to the player-data set-up, through the online proxy and
// the real codec to the scripted loopback server: a returning player, a new player through the
// nickname step, an error answer with its retry, and a second start as the same guest.
#include "Ashenwarden/Server/LoginAnswerSample.h"
#include "Ashenwarden/Server/LoginTestFixture.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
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

		// The title level begins: the mode starts its login.
		ALoginGameMode* StartMode()
		{
			Mode = NewObject<ALoginGameMode>(nullptr);
			Mode->StartPlay();
			return Mode;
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
			return PumpUntil([&] { return Mode->GetLoginModeSate() == State && Proxy()->NetMsgQueue_.Num() == 0; });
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
	};

	using EState = ELoginModeState;
}

TEST_F(LoginGameModeTest, GuestSignsInLogsInAndSetsUpThePlayerData)
{
	Server->PushAnswer(Answer(0, LoginSample::FullAnswer()));
	StartMode();
	ASSERT_TRUE(WaitForState(EState::UserDataSetting));
	EXPECT_EQ(Mode->GetStatesRun(), (TArray<EState>{EState::PlatformLoginCheck, EState::PlatformLogin, EState::ServerLogin, EState::UserDataSetting}));
	EXPECT_EQ(Mode->GetLastLoginResult(), 0);
	EXPECT_EQ(Actions(), (std::vector<int>{EServerAction::Login, EServerAction::GetMailList}));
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
	ASSERT_TRUE(WaitForState(EState::UserDataSetting));
	EXPECT_EQ(Actions(), (std::vector<int>{EServerAction::Login, EServerAction::CreateAccount, EServerAction::Login, EServerAction::GetMailList}));
	EXPECT_EQ(Server->GetReceived()[1].Parsed["NickName"], "Ashen");
	EXPECT_EQ(Server->GetReceived()[1].Parsed["UserKey"], Server->GetReceived()[0].Parsed["UserKey"]);
	EXPECT_EQ(Mode->GetStatesRun(), (TArray<EState>{EState::PlatformLoginCheck, EState::PlatformLogin, EState::ServerLogin,
		EState::CreateNickName, EState::ServerLogin, EState::UserDataSetting}));
	EXPECT_TRUE(Mode->bFirstLogin_);
	// 1010 loaded the record as 0 does and led on alike.
	EXPECT_EQ(Mode->GetLastLoginResult(), 1010);
	EXPECT_EQ(UClientDataManager::GetGameData()->PlayerInfo_.NickName, TEXT("Hero"));
	EXPECT_EQ(UI->GetNetMessageBoxOpenCount(), 0);
}

TEST_F(LoginGameModeTest, OtherResultsOfferTheLoginAgain)
{
	NetErrorTexts.Add(2001, TEXT("server busy"));
	Server->PushAnswer(Answer(2001));
	Server->PushAnswer(Answer(0, LoginSample::FullAnswer()));
	StartMode();
	ASSERT_TRUE(PumpUntil([&] { return UI->GetNetMessageBox().bOpen; }));
	EXPECT_EQ(Mode->GetLoginModeSate(), EState::ServerLogin);
	EXPECT_EQ(UI->GetNetMessageBox().Type, EMessageBoxType::NetReConnectRestartButton);
	EXPECT_EQ(UI->GetNetMessageBox().Text, TEXT("server busy"));
	UI->PressNetMessageBoxFirstButton();
	ASSERT_TRUE(WaitForState(EState::UserDataSetting));
	EXPECT_EQ(Actions(), (std::vector<int>{EServerAction::Login, EServerAction::Login, EServerAction::GetMailList}));
	EXPECT_EQ(RestartCount, 0);
}

TEST_F(LoginGameModeTest, ASecondStartSignsInAsTheSameGuest)
{
	Server->PushAnswer(Answer(0, LoginSample::FullAnswer()));
	StartMode();
	ASSERT_TRUE(WaitForState(EState::UserDataSetting));
	const std::string FirstKey = Server->GetReceived()[0].Parsed["UserKey"];
	ASSERT_FALSE(FirstKey.empty());
	EndMode();

	// The next run of the program: nothing in memory, the platform's state read again.
	FPlatformAuth::Get().ResetForTests();
	Server->PushAnswer(Answer(0, LoginSample::FullAnswer()));
	StartMode();
	ASSERT_TRUE(WaitForState(EState::UserDataSetting));
	EXPECT_EQ(Mode->GetStatesRun(), (TArray<EState>{EState::PlatformLoginCheck, EState::ServerLogin, EState::UserDataSetting}));
	EXPECT_EQ(Server->GetReceived()[2].Parsed["UserKey"], FirstKey);
	EXPECT_FALSE(FPlatformAuth::Get().GetCalls().Contains(TEXT("SignInAnonymously")));
}

TEST_F(LoginGameModeTest, TheModeServesTheModelOnlyWhileItPlays)
{
	EXPECT_FALSE(GetBattleStageServices().IsLoginMode());
	Server->PushAnswer(Answer(0));
	StartMode();
	EXPECT_TRUE(GetBattleStageServices().IsLoginMode());
	ASSERT_TRUE(WaitForState(EState::UserDataSetting));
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
