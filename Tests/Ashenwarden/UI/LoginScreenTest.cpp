// The title level as the game's content makes it: the login game mode's asset puts the login
// screen up, its logo step leads into the login, and the terms popup and the screen's buttons
// drive the mode, pressed through the widgets' own input.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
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
					 "StringTables/MessageBoxStrings.csv", "StringTables/MenuStrings.csv"})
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

		FQVGameTestHarness Harness;
	};
}

TEST_F(LoginScreenTest, TheTitleLevelShowsTheLoginScreenOnItsLogoThenAsksForTheTerms)
{
	ULoginMainUI* Screen = Shown<ULoginMainUI>();
	ASSERT_NE(Screen, nullptr) << "the game-mode asset names the login screen";
	ASSERT_NE(Mode(), nullptr);
	EXPECT_EQ(Mode()->MainUI_.Get(), Screen);
	EXPECT_EQ(Screen->GetStep(), ELoginUIStep::Logo);
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::None);
	EXPECT_TRUE(Screen->Panel_Logo->IsVisible());
	ASSERT_NE(RunToTheTerms(), nullptr);
	EXPECT_EQ(Screen->GetStep(), ELoginUIStep::Login);
	EXPECT_EQ(Mode()->GetStatesRun(), (TArray<EState>{EState::GateServerConnect, EState::VersionCheck, EState::CheckTermsOfUse}));
	EXPECT_FALSE(Screen->Panel_Logo->IsVisible());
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
		Terms->Check_Terms->SetIsChecked(Case.bTerms);
		Terms->Check_Privacy->SetIsChecked(Case.bPrivacy);
		ASSERT_TRUE(Terms->Btn_Ok->Click());
		EXPECT_EQ(Mode()->GetLoginModeSate(), EState::CheckTermsOfUse) << Case.bTerms << Case.bPrivacy;
		EXPECT_FALSE(Game->bTermsOfUse || Game->bPrivacyPolicy);
		EXPECT_EQ(Shown<UWL_TermsOfUse>(), Terms);
	}
	Terms->Check_Terms->SetIsChecked(false);
	Terms->Check_Privacy->SetIsChecked(false);
	ASSERT_TRUE(Terms->Check_Terms->Toggle());
	ASSERT_TRUE(Terms->Check_Privacy->Toggle());
	ASSERT_TRUE(Terms->Btn_Ok->Click());
	EXPECT_TRUE(Game->bTermsOfUse && Game->bPrivacyPolicy);
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::LoginWait);
	Harness.RunFrames(1);
	EXPECT_EQ(Shown<UWL_TermsOfUse>(), nullptr);
	// The login panel waits for the player.
	EXPECT_TRUE(Shown<ULoginMainUI>()->Panel_Login->IsVisible());
}

TEST_F(LoginScreenTest, TheScreenShowsWhatBelongsToEachState)
{
	ULoginMainUI* Screen = Shown<ULoginMainUI>();
	ASSERT_NE(Screen, nullptr);
	struct FCase
	{
		EState State;
		const char* Panel;
		const char* Line;
	};
	const FCase Cases[] = {
		// Still on the logo step: only the line changes.
		{EState::GateServerConnect, "Panel_Logo", "Server Connect..."},
		{EState::LoginWait, "Panel_Login", ""},
		{EState::PlatformLoginCheck, "Panel_Platform", ""},
		{EState::ServerLogin, "", "Logining..."},
		{EState::CreateNickName, "Panel_NickName", ""},
		{EState::UserDataSetting, "", "Enter..."},
	};
	for (const FCase& Case : Cases)
	{
		Screen->UpdateState(Case.State);
		FString Visible;
		for (UWidget* Panel : {Screen->Panel_Logo.Get(), Screen->Panel_Login.Get(), Screen->Panel_Platform.Get(), Screen->Panel_GuestKey.Get(),
				 Screen->Panel_NickName.Get()})
		{
			Visible += Panel->IsVisible() ? Panel->GetName() : FString();
		}
		EXPECT_EQ(Visible, FString(Case.Panel)) << *EnumToString(Case.State);
		EXPECT_EQ(Screen->txt_State->GetText().ToString(), FString(Case.Line)) << *EnumToString(Case.State);
	}
	// A state without a view of its own changes nothing.
	Screen->UpdateState(EState::CreateNickName);
	Screen->UpdateState(EState::VersionCheck);
	EXPECT_TRUE(Screen->Panel_NickName->IsVisible());
}

TEST_F(LoginScreenTest, TheButtonsDriveTheMode)
{
	ULoginMainUI* Screen = Shown<ULoginMainUI>();
	ASSERT_NE(Screen, nullptr);
	// Start: no platform user, the sign-in buttons come up.
	Mode()->SetLoginModeState(EState::LoginWait, false);
	ASSERT_TRUE(Screen->Btn_Start->Click());
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::PlatformLoginCheck);
	EXPECT_TRUE(Screen->Panel_Platform->IsVisible());
	// An empty guest key is refused with a box; the state stays.
	Screen->Panel_GuestKey->SetVisibility(ESlateVisibility::Visible);
	Screen->SetGuestKeyInput(TEXT("  "));
	ASSERT_TRUE(Screen->Btn_GuestOk->Click());
	EXPECT_TRUE(UMessageBoxWidget::IsOpen());
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::PlatformLoginCheck);
	ASSERT_TRUE(Screen->Btn_GuestCancel->Click());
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
	EXPECT_EQ(Shown<ULoginMainUI>()->txt_NickName->GetText().ToString(), FString(FLoginHeadlessPlayer::DefaultNickName));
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
