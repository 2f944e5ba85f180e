// The title level as the game's content makes it: the login game mode's asset puts the login
// screen up, its logo step leads into the login, and the terms popup and the screen's buttons
// drive the mode, pressed through the widgets' own input.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Json/JsonSerializer.h"
#include "Ashenwarden/UI/Login/LoginHeadlessPlayer.h"
#include "Ashenwarden/UI/Login/LoginMainUI.h"
#include "Ashenwarden/UI/Login/WL_TermsOfUse.h"
#include "Ashenwarden/UI/MessageBoxWidget.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	using EState = ELoginModeState;

	class LoginScreenTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			FPlatformAuth::Get().ResetForTests();
			FWidgetLayouts::Reset();
			for (const char* Path : {"Maps/Login.json", "Tavik/Scene/Login/BP_LoginGameMode.json", "UI/Login/WL_Login.json",
					 "UI/MainMenu/Popup/WL_TermsOfUse.json", "UI/Common/WL_CommonMsgBox.json", "UI/Common/WL_SimpleMsgBox.json",
					 "UI/Kit/WS_BtnSocial.json", "UI/Kit/WS_BtnTypeA.json", "StringTables/MessageBoxStrings.csv", "StringTables/MenuStrings.csv"})
			{
				CopyContent(Path);
			}
			ASSERT_TRUE(Harness.BootGame());
		}

		void TearDown() override
		{
			FWidgetLayouts::Reset();
			FPlatformAuth::Get().ResetForTests();
		}

		void CopyContent(const std::string& Relative)
		{
			std::ifstream In(AwTest::GameContentDir() / Relative, std::ios::binary);
			ASSERT_TRUE(In.good()) << Relative;
			std::stringstream Text;
			Text << In.rdbuf();
			Harness.WriteFile("Content/" + Relative, Text.str());
		}

		ALoginGameMode* Mode() const { return Harness.GetWorld() ? Cast<ALoginGameMode>(Harness.GetWorld()->GetAuthGameMode()) : nullptr; }

		template <typename T>
		T* Shown() const
		{
			for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntries())
			{
				if (T* Widget = Cast<T>(Entry.Widget.Get()))
				{
					return Widget;
				}
			}
			return nullptr;
		}

		// The logo's second passes: the login begins and, without consents, asks for them.
		UWL_TermsOfUse* RunToTheTerms()
		{
			Harness.AdvanceSeconds(1.1);
			return Shown<UWL_TermsOfUse>();
		}

		// A platform user signed in as a guest, as the login manager would leave it.
		bool SignInAsGuest()
		{
			bool bDone = false;
			FPlatformAuth::Get().SignInAnonymously([&](EFirebaseAuthError, const FPlatformUser*) { bDone = true; });
			Harness.RunFrames(2);
			return bDone && FPlatformAuth::Get().CurrentUser();
		}

		FQVGameTestHarness Harness;
	};
}

TEST_F(LoginScreenTest, TheTitleLevelShowsTheLoginScreenOnItsLogoThenAsksForTheTerms)
{
	ULoginMainUI* Screen = Shown<ULoginMainUI>();
	ASSERT_NE(Screen, nullptr) << "the game-mode asset names the login screen";
	ASSERT_NE(Mode(), nullptr);
	EXPECT_EQ(Mode()->MainUI_.Get(), Screen);
	EXPECT_EQ(Screen->GetStep(), ELoginStep::Logo);
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::None);
	EXPECT_TRUE(Screen->Logo_Group->IsVisible());
	ASSERT_NE(RunToTheTerms(), nullptr);
	EXPECT_EQ(Screen->GetStep(), ELoginStep::Login);
	EXPECT_EQ(Mode()->GetStatesRun(), (TArray<EState>{EState::GateServerConnect, EState::VersionCheck, EState::CheckTermsOfUse}));
	EXPECT_FALSE(Screen->Logo_Group->IsVisible());
}

TEST_F(LoginScreenTest, TheTermsOkNeedsBothBoxes)
{
	UWL_TermsOfUse* Terms = RunToTheTerms();
	ASSERT_NE(Terms, nullptr);
	UQVGameInstance* Game = Harness.GetQVGameInstance();
	struct FCase
	{
		bool bTerms;
		bool bPrivacy;
	};
	for (const FCase& Case : {FCase{false, false}, FCase{true, false}, FCase{false, true}})
	{
		Terms->CheckBox_Terms->SetIsChecked(Case.bTerms);
		Terms->CheckBox_Privacy->SetIsChecked(Case.bPrivacy);
		ASSERT_TRUE(Terms->WS_BtnTypeA_OK->btn_Button->Click());
		EXPECT_EQ(Mode()->GetLoginModeSate(), EState::CheckTermsOfUse) << Case.bTerms << Case.bPrivacy;
		EXPECT_FALSE(Game->bTermsOfUse || Game->bPrivacyPolicy);
		EXPECT_EQ(Shown<UWL_TermsOfUse>(), Terms);
	}
	Terms->CheckBox_Terms->SetIsChecked(false);
	Terms->CheckBox_Privacy->SetIsChecked(false);
	ASSERT_TRUE(Terms->CheckBox_Terms->Toggle());
	ASSERT_TRUE(Terms->CheckBox_Privacy->Toggle());
	ASSERT_TRUE(Terms->WS_BtnTypeA_OK->btn_Button->Click());
	EXPECT_TRUE(Game->bTermsOfUse && Game->bPrivacyPolicy);
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::LoginWait);
	Harness.RunFrames(1);
	EXPECT_EQ(Shown<UWL_TermsOfUse>(), nullptr);
	// The login panel waits for the player.
	EXPECT_TRUE(Shown<ULoginMainUI>()->Btn_Start->IsVisible());
}

TEST_F(LoginScreenTest, TheScreenShowsWhatBelongsToEachState)
{
	ULoginMainUI* Screen = Shown<ULoginMainUI>();
	ASSERT_NE(Screen, nullptr);
	struct FCase
	{
		EState State;
		bool bSignedIn;
		const char* Shown;
		const char* Status;
	};
	const FCase Cases[] = {
		{EState::GateServerConnect, false, "Txt_Status", "Server Connect..."},
		{EState::LoginWait, false, "Btn_Start Btn_MenuPopup", nullptr},
		{EState::PlatformLoginCheck, false, "Social_Group", nullptr},
		{EState::PlatformLoginCheck, true, "", nullptr},
		{EState::ServerLogin, false, "Txt_Status", "Logining..."},
		{EState::CreateNickName, false, "NickName_Group", nullptr},
		{EState::UserDataSetting, false, "Txt_Status", "Enter..."},
		// Every other state hides every panel, the graphics panel included.
		{EState::None, false, "", nullptr},
		{EState::VersionCheck, false, "", nullptr},
		{EState::CheckTermsOfUse, false, "", nullptr},
		{EState::PlatformLogin, false, "", nullptr},
		{EState::LoginComplete, false, "", nullptr},
		{EState::Option, false, "", nullptr},
	};
	for (const FCase& Case : Cases)
	{
		FPlatformAuth::Get().ResetForTests();
		if (Case.bSignedIn)
		{
			ASSERT_TRUE(SignInAsGuest());
		}
		// Every panel up first: the state decides alone.
		for (UWidget* Each : Screen->GroupList)
		{
			Each->SetVisibility(ESlateVisibility::Visible);
		}
		Screen->UpdateState(Case.State);
		FString Visible;
		for (UWidget* Each : Screen->GroupList)
		{
			Visible += Each->GetVisibility() == ESlateVisibility::Visible ? (Visible.IsEmpty() ? "" : " ") + Each->GetName() : FString();
		}
		EXPECT_EQ(Visible, FString(Case.Shown)) << *EnumToString(Case.State) << Case.bSignedIn;
		if (Case.Status)
		{
			EXPECT_EQ(Screen->Txt_Status->GetText().ToString(), FString(Case.Status)) << *EnumToString(Case.State);
		}
	}
	// The guest button lies inside the sign-in panel in this layout; the guest-key panel and the
	// graphics panel have no state of their own.
	EXPECT_EQ(Screen->Btn_Guest->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Screen->Btn_PSO->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Screen->txt_BuildVersion->GetText().ToString(), FString("2.59.0"));
}

TEST_F(LoginScreenTest, TheButtonsDriveTheMode)
{
	ULoginMainUI* Screen = Shown<ULoginMainUI>();
	ASSERT_NE(Screen, nullptr);
	// Start: no platform user, the sign-in buttons come up.
	Mode()->SetLoginModeState(EState::LoginWait, false);
	ASSERT_TRUE(Screen->Btn_Start->Click());
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::PlatformLoginCheck);
	EXPECT_TRUE(Screen->Social_Group->IsVisible());
	// An empty guest key is refused with a box; the state stays. Cancel goes back to the wait.
	Screen->Guest_Group->SetVisibility(ESlateVisibility::Visible);
	ASSERT_TRUE(Screen->TextBox_Guest->Type(TEXT("")));
	ASSERT_TRUE(Screen->Btn_OkGuest->Click());
	EXPECT_TRUE(UMessageBoxWidget::IsOpen());
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::PlatformLoginCheck);
	ASSERT_TRUE(Screen->Btn_CancelGuest->Click());
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::LoginWait);
	// The guest button signs in and the server login follows.
	Mode()->SetLoginModeState(EState::PlatformLoginCheck, false);
	ASSERT_TRUE(Screen->Btn_Guest->Click());
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::PlatformLogin);
	Harness.RunFrames(5);
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::ServerLogin);
	EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::Login), 1);
}

TEST_F(LoginScreenTest, TheHeadlessPlayerPressesAsANewPlayerAndSendsARefusedNicknameOnce)
{
	FLoginHeadlessPlayer Player;
	Harness.AdvanceSeconds(1.5);
	// Terms, start and the guest sign-in; then the server login is under way.
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::ServerLogin);
	EXPECT_EQ(Player.DescribePresses(), TEXT("terms:Terms, terms:Privacy, terms:OK, login:Start, login:Guest"));
	EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::Login), 1);
	// No account for this sign-in: the nickname of the setting (the default here) is sent.
	Mode()->resp_ServerLoginComplete(7004);
	Harness.RunFrames(2);
	EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::CreateAccount), 1);
	EXPECT_EQ(Shown<ULoginMainUI>()->TextBox_NickName->GetText().ToString(), FString(FLoginHeadlessPlayer::DefaultNickName));
	// Refused: the panel is shown again, the same name is not sent twice.
	Mode()->SetLoginModeState(EState::CreateNickName, true);
	Harness.RunFrames(2);
	EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::CreateAccount), 1);
	// A login that keeps failing: the login panel is started a bounded number of times.
	for (int32 Failure = 0; Failure < FLoginHeadlessPlayer::MaxStartPresses + 2; ++Failure)
	{
		Mode()->SetLoginModeState(EState::ServerLogin, false);
		Mode()->resp_ServerLoginComplete(2001);
		Harness.RunFrames(2);
	}
	EXPECT_LE(Harness.GetProxy()->CountSent(EServerAction::Login), 1 + 2 * (FLoginHeadlessPlayer::MaxStartPresses + 2));
	int32 Starts = 0;
	for (const FString& Press : Player.GetPresses())
	{
		Starts += Press == TEXT("login:Start") ? 1 : 0;
	}
	EXPECT_EQ(Starts, FLoginHeadlessPlayer::MaxStartPresses);
}

TEST_F(LoginScreenTest, TheAccountSaveIsReadBeforeThePlatformCheckIsAnnounced)
{
	UQVGameInstance* Game = Harness.GetQVGameInstance();
	Game->bTermsOfUse = true;
	Game->bPrivacyPolicy = true;
	ASSERT_TRUE(USaveGameManager::_Instance->Save_AccountData());
	Game->bTermsOfUse = false;
	bool bReadAtAnnouncement = false;
	Mode()->OnLoginModeStateChanged.AddLambda([&](ELoginModeState State)
		{
			if (State == EState::PlatformLoginCheck)
			{
				bReadAtAnnouncement = Game->bTermsOfUse;
			}
		});
	Mode()->SetLoginModeState(EState::PlatformLoginCheck, false);
	EXPECT_TRUE(bReadAtAnnouncement);
}

TEST_F(LoginScreenTest, TheNicknamePanelSendsOnlyANameThatPassesAndStaysWhenNothingWasSent)
{
	ULoginMainUI* Screen = Shown<ULoginMainUI>();
	ASSERT_NE(Screen, nullptr);
	UUIManager* UI = UUIManager::_Instance.Get();
	struct FCase
	{
		const char* Name;
		const char* Toast;
	};
	const FCase Refused[] = {
		{"E", "NickWarning_Short"},
		{"Ember Lord", "NickWarning_SpecialCharacter"},
		{"Ember_Lord", "NickWarning_SpecialCharacter"},
	};
	for (const FCase& Case : Refused)
	{
		Mode()->SetLoginModeState(EState::CreateNickName, true);
		UI->ClearRecords();
		ASSERT_TRUE(Screen->TextBox_NickName->Type(FString(Case.Name)));
		ASSERT_TRUE(Screen->Btn_OkNickName->Click());
		EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::CreateAccount), 0) << Case.Name;
		EXPECT_TRUE(Screen->NickName_Group->IsVisible()) << Case.Name;
		ASSERT_EQ(UI->GetToasts().Num(), 1) << Case.Name;
		EXPECT_EQ(UI->GetToasts()[0].Text, UStringMgr::GetStringMessageBox(Case.Toast).ToString()) << Case.Name;
	}
	// A name that passes goes out as the account creation, with the sign-in and the shard.
	ASSERT_TRUE(Screen->TextBox_NickName->Type(TEXT("Ember")));
	ASSERT_TRUE(Screen->Btn_OkNickName->Click());
	EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::CreateAccount), 1);
	EXPECT_FALSE(Screen->NickName_Group->IsVisible());
	const UProxyServer* Proxy = UServerMgr::_Instance->GetServerProxy();
	FString Json;
	TSharedPtr<FJsonObject> Body;
	ASSERT_TRUE(ServerMessageCodec::DecodeRequest(Proxy->GetLastQueuedText(), Proxy->GetCipher(), Json));
	ASSERT_TRUE(FJsonSerializer::DeserializeObject(Json, Body) && Body);
	FString Field;
	EXPECT_TRUE(Body->TryGetStringField(TEXT("NickName"), Field) && Field == TEXT("Ember"));
	for (const TCHAR* Name : {TEXT("LoginType"), TEXT("UserKey"), TEXT("Loc")})
	{
		EXPECT_TRUE(Body->HasField(Name)) << Name;
	}
	// With no server manager to send it, the panel stays for another try.
	Mode()->SetLoginModeState(EState::CreateNickName, true);
	{
		TWeakObjectPtr<UServerMgr> Server = UServerMgr::_Instance;
		UServerMgr::_Instance.Reset();
		ASSERT_TRUE(Screen->Btn_OkNickName->Click());
		UServerMgr::_Instance = Server;
	}
	EXPECT_TRUE(Screen->NickName_Group->IsVisible());
	EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::CreateAccount), 1);
}
