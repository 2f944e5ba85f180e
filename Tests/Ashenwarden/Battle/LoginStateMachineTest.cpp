// The login game mode's state machine on a booted game without a login screen: the rule that a
// state runs its step only when it changed, the automatic login chain, the network probe, the
// version check, the consents with the push settings, and the server login's answers up to the
// level change. The screens' side is replaced by a recorder of what the mode asks of them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Battle/LoginModeHooks.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Http/HttpModule.h"
#include "Engine/Http/ScriptedHttpBackend.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/LocalNotification.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/Platform/RemoteConfig.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	using EState = ELoginModeState;

	// Stands in for the screens. The overrides just count or store what they are given and return,
	// so no popup, sound or level change happens and a test decides when a button is pressed. The
	// records pile up until a test empties them, so a loop must clear them or compare with an
	// earlier count.
	class FRecordingLoginHooks : public IQVLoginModeHooks
	{
	public:
		// Keeps both delegates, so a test can press a button later by executing it. An unbound
		// Cancel shows that the box came without a cancel action.
		struct FBox
		{
			EMessageBoxType Type = EMessageBoxType::NoButton;
			FString Text;
			FSimpleDelegate Ok;
			FSimpleDelegate Cancel;
		};

		void InitOption() override { ++InitOptions; }
		// Reports the popup as opened but gives no consent. A test that wants the player's OK sets
		// the consent flags on the game instance and moves the state on itself.
		bool OpenTermsOfUse() override { ++TermsPopups; return true; }
		bool OpenMessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel) override
		{
			Boxes.Add(FBox{Type, Text.ToString(), Ok, Cancel});
			return true;
		}
		void SetMessageBoxButtonText(const FText& OkCaption, const FText& CancelCaption) override
		{
			// One call makes one entry, so the number of entries is the number of times the
			// captions were replaced. "Yes" and "No" would be stored as "Yes|No".
			Captions.Add(OkCaption.ToString() + TEXT("|") + CancelCaption.ToString());
		}
		void BGM_Play(FName SoundName) override { Music.Add(SoundName.ToString()); }
		// Keeps the level's name and does not travel, so the world and its game mode live on after
		// a completed login and can still be checked.
		void OpenLevel(FName LevelName, bool bAbsolute, const FString& Options) override { Levels.Add(LevelName.ToString()); }
		void MarkGameStart() override { ++GameStarts; }
		void RestartAutoRequest() override { ++AutoRequests; }

		int32 InitOptions = 0;
		int32 TermsPopups = 0;
		int32 GameStarts = 0;
		int32 AutoRequests = 0;
		TArray<FBox> Boxes;
		TArray<FString> Captions;
		TArray<FString> Music;
		TArray<FString> Levels;
	};

	// Boots a fresh game on the Login map for each test, then puts the recorder and the state
	// listener in place. Both come after the boot, so Hooks and Heard start empty whatever the
	// mode did while booting.
	class LoginStateMachineTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				// A skip in SetUp leaves out the test body but TearDown still runs, so TearDown
				// has to cope with a HooksScope that was not filled yet. Resetting an empty
				// optional does nothing.
				GTEST_SKIP() << "no game content";
			}
			// The platform login is shared by the whole process. A user left signed in by an
			// earlier test would otherwise change which states the boot and the login go through.
			FPlatformAuth::Get().ResetForTests();
			// The game's own stage table: stage 101 is on "stage_Forest".
			std::ifstream Stages(AwTest::GameContentDir() / "Tavik/Table/jsons/Stages.json", std::ios::binary);
			ASSERT_TRUE(Stages.good());
			std::stringstream Text;
			Text << Stages.rdbuf();
			Harness.WriteFile("Content/Tavik/Table/jsons/Stages.json", Text.str());
			// The map names LoginGameMode as its mode, which is what lets the cast in Mode()
			// succeed. The file and the map are set up before BootGame, so they are there when the
			// game starts.
			Harness.AddMap(TEXT("Login"), TEXT(R"({"GameMode": "LoginGameMode", "Actors": [{"Class": "PlayerStart", "PlayerStartTag": "Pre"}]})"));
			ASSERT_TRUE(Harness.BootGame());
			HooksScope.emplace(Hooks);
			ASSERT_NE(Mode(), nullptr);
			// Heard lists the broadcast states in order. Tests that write CurModeState_ directly
			// go round SetLoginModeState, so such a write leaves no entry here.
			Mode()->OnLoginModeStateChanged.AddLambda([this](ELoginModeState State) { Heard.Add(State); });
		}

		void TearDown() override
		{
			// The scope ends before anything else is taken down, while the recorder it refers to
			// is still alive. Clearing the backend then drops a scripted one that a test may have
			// installed.
			HooksScope.reset();
			FHttpModule::Get().SetBackend(nullptr);
			FPlatformAuth::Get().ResetForTests();
		}

		// Looks the mode up again on every call, because travelling replaces the world and its
		// mode. Gives null without a world or when the mode is of another class.
		ALoginGameMode* Mode() const { return Harness.GetWorld() ? Cast<ALoginGameMode>(Harness.GetWorld()->GetAuthGameMode()) : nullptr; }
		UQVTestRecordingProxy* Proxy() const { return Harness.GetProxy(); }

		// Signs in as a guest and runs frames until the answer arrives, at most 20. A login that
		// never answers fails at the IsSign check. That ASSERT leaves this helper alone, so the
		// calling test still goes on.
		void SignInGuest()
		{
			bool bDone = false;
			ULoginManager::_Instance->OnLoginComplete.BindLambda([&bDone](bool) { bDone = true; });
			ULoginManager::_Instance->Login(ELoginType::Guest, FString());
			for (int32 Frame = 0; Frame < 20 && !bDone; ++Frame)
			{
				Harness.RunFrames(1);
			}
			ASSERT_TRUE(ULoginManager::_Instance->IsSign());
		}

		FScriptedHttpBackend* UseScriptedHttp()
		{
			auto Owned = MakeUnique<FScriptedHttpBackend>();
			// The plain pointer is taken before the move, which empties Owned. The HTTP module
			// owns the backend from then on, so the pointer is good until SetBackend is called
			// again, as TearDown does.
			FScriptedHttpBackend* Backend = Owned.get();
			FHttpModule::Get().SetBackend(MoveTemp(Owned));
			return Backend;
		}

		FQVGameTestHarness Harness;
		FRecordingLoginHooks Hooks;
		// Optional because the scope may start only after the boot and must be able to end early.
		// It is declared after Hooks, so it is also destroyed before it.
		std::optional<TScopedQVServices<IQVLoginModeHooks>> HooksScope;
		TArray<ELoginModeState> Heard;
	};
}

TEST_F(LoginStateMachineTest, AStateRunsItsStepOnlyWhenItChangesOrIsForced)
{
	struct FCase
	{
		// A row puts the mode in From, asks for To and counts the effects. Option to Option
		// without force broadcasts nothing yet still sets up the options once, while None to
		// Option does both.
		EState From;
		EState To;
		bool bForce;
		int32 Broadcasts;
		int32 Music;
		int32 InitOptions;
	};
	const FCase Cases[] = {
		{EState::PlatformLogin, EState::PlatformLogin, false, 0, 0, 0},
		{EState::PlatformLogin, EState::PlatformLogin, true, 1, 0, 0},
		{EState::None, EState::CreateNickName, false, 1, 0, 0},
		// The title music and the first-start options come with the state whether it changed or not.
		{EState::GateServerConnect, EState::GateServerConnect, false, 0, 1, 0},
		{EState::Option, EState::Option, false, 0, 0, 1},
		{EState::None, EState::Option, false, 1, 0, 1},
	};
	for (const FCase& Case : Cases)
	{
		Heard.Empty();
		Hooks.Music.Empty();
		Hooks.InitOptions = 0;
		// Written directly so that reaching From has no effects of its own. Going there through
		// SetLoginModeState would broadcast, and for GateServerConnect play the music, before the
		// counted call.
		Mode()->CurModeState_ = Case.From;
		Mode()->SetLoginModeState(Case.To, Case.bForce);
		const FString Row = EnumToString(Case.From) + TEXT(" -> ") + EnumToString(Case.To) + (Case.bForce ? TEXT(" forced") : TEXT(""));
		EXPECT_EQ(Heard.Num(), Case.Broadcasts) << *Row;
		EXPECT_EQ(Hooks.Music.Num(), Case.Music) << *Row;
		EXPECT_EQ(Hooks.InitOptions, Case.InitOptions) << *Row;
		EXPECT_EQ(Mode()->GetLoginModeSate(), Case.To) << *Row;
	}
}

TEST_F(LoginStateMachineTest, AutomaticLoginRunsToTheServerLoginOnlyWithASignedInUser)
{
	// The signed-in round comes first and leaves its user behind, which is why the second round
	// has to sign out explicitly.
	for (const bool bSignedIn : {true, false})
	{
		if (bSignedIn)
		{
			SignInGuest();
		}
		else
		{
			FPlatformAuth::Get().SignOut();
		}
		Heard.Empty();
		Proxy()->Sent.Empty();
		Mode()->CurModeState_ = EState::None;
		Mode()->bAutoLogin_ = true;
		// The whole chain runs inside this one call: no frame passes before the checks, and the
		// states in between are seen only through Heard.
		Mode()->SetLoginModeState(EState::LoginWait, false);
		if (bSignedIn)
		{
			EXPECT_EQ(Heard, (TArray<EState>{EState::LoginWait, EState::PlatformLoginCheck, EState::ServerLogin}));
			EXPECT_EQ(Proxy()->CountSent(EServerAction::Login), 1);
		}
		else
		{
			EXPECT_EQ(Heard, (TArray<EState>{EState::LoginWait, EState::PlatformLoginCheck}));
			EXPECT_EQ(Proxy()->CountSent(EServerAction::Login), 0);
			// The failed check uses the request up. If the flag stayed on, the next LoginWait
			// would run straight into the platform check again instead of leaving the choice to
			// the player.
			EXPECT_FALSE(Mode()->bAutoLogin_);
			// A later LoginWait waits for the player.
			Heard.Empty();
			Mode()->SetLoginModeState(EState::LoginWait, false);
			EXPECT_EQ(Heard, (TArray<EState>{EState::LoginWait}));
		}
	}
}

TEST_F(LoginStateMachineTest, OnlyAProbeAnswered200GoesOnAndEachOkProbesOnce)
{
	// The configuration is shared by all tests in the process, so the key is removed again at the
	// end. The scripted backend gives the answers, so no real connection is made.
	GConfig->SetString(ALoginGameMode::ConfigSection, TEXT("NetworkProbeURL"), TEXT("http://probe.invalid/"), GGameIni);
	FScriptedHttpBackend* Http = UseScriptedHttp();
	Mode()->SetLoginModeState(EState::GateServerConnect, false);
	// 204 is a success in HTTP terms but fails here, because the probe wants exactly 200. The
	// first probe comes from entering the state and the three presses of OK start one more each,
	// which makes the 4 started requests counted after the loop.
	for (const int32 Code : {204, 301, 503})
	{
		// The boxes are not emptied between rounds, so one new box shows as one more than this
		// count.
		const int32 Boxes = Hooks.Boxes.Num();
		ASSERT_EQ(Http->GetPendingRequests().Num(), 1) << Code;
		EXPECT_EQ(Http->GetPendingRequests()[0]->GetVerb(), TEXT("GET"));
		EXPECT_EQ(Http->GetPendingRequests()[0]->GetURL(), TEXT("http://probe.invalid/"));
		Http->Respond(Http->GetPendingRequests()[0], Code, TEXT(""));
		Harness.RunFrames(2);
		EXPECT_EQ(Mode()->GetLoginModeSate(), EState::GateServerConnect) << Code;
		ASSERT_EQ(Hooks.Boxes.Num(), Boxes + 1) << Code;
		EXPECT_EQ(Hooks.Boxes.Last().Type, EMessageBoxType::ConfirmButton);
		EXPECT_FALSE(Hooks.Boxes.Last().Cancel.IsBound());
		// No retry until the player presses OK.
		EXPECT_EQ(Http->GetPendingRequests().Num(), 0) << Code;
		// Pressing OK starts the next probe at once. The next round, or the 200 after the loop,
		// finds it as the one pending request.
		Hooks.Boxes.Last().Ok.ExecuteIfBound();
	}
	EXPECT_EQ(Http->GetStartedRequests().Num(), 4);
	Http->Respond(Http->GetPendingRequests()[0], 200, TEXT(""));
	// GateServerConnect is heard just once although four probes ran: a retry repeats the request
	// without entering the state again.
	Harness.RunFrames(2);
	// Without a platform user the probe's answer carries the login on to the terms check.
	EXPECT_EQ(Heard, (TArray<EState>{EState::GateServerConnect, EState::VersionCheck, EState::CheckTermsOfUse}));
	GConfig->RemoveKey(ALoginGameMode::ConfigSection, TEXT("NetworkProbeURL"), GGameIni);
}

TEST_F(LoginStateMachineTest, ASignedInUserIsReloadedBeforeTheVersionCheck)
{
	SignInGuest();
	// Queued after the guest sign-in, which would otherwise take this failing answer for itself.
	// The reload is then the next call to be answered.
	FPlatformAuth::Get().PushNextAnswer({EFirebaseAuthError::NetworkRequestFailed, 2});
	Mode()->SetLoginModeState(EState::GateServerConnect, false);
	// No frame has run yet, so the mode must still be waiting for the reload's answer.
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::GateServerConnect);
	Harness.RunFrames(5);
	// A failed reload goes on all the same.
	EXPECT_TRUE(FPlatformAuth::Get().GetCalls().Contains(TEXT("ReloadUser")));
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::CheckTermsOfUse);
}

TEST_F(LoginStateMachineTest, TheUpdateBoxComesOnlyWhenTheFirstTwoVersionPartsDiffer)
{
	struct FCase
	{
		const TCHAR* Build;
		bool bUpdate;
	};
	// The app is 2.59.0.
	const FCase Cases[] = {{TEXT("2.60.0"), true}, {TEXT("3.59.0"), true}, {TEXT("2.59.7"), false}, {TEXT(""), false}};
	for (const FCase& Case : Cases)
	{
		UFirebaseRemoteConfig::SetRemoteValue(TEXT("BuildVersion"), Case.Build);
		Hooks.Boxes.Empty();
		Hooks.Captions.Empty();
		// Back to None, so that VersionCheck is a change in every row. A row that asked for an
		// update leaves the mode in VersionCheck, where the step would not run again.
		Mode()->CurModeState_ = EState::None;
		Mode()->SetLoginModeState(EState::VersionCheck, false);
		if (Case.bUpdate)
		{
			EXPECT_EQ(Mode()->GetLoginModeSate(), EState::VersionCheck) << Case.Build;
			ASSERT_EQ(Hooks.Boxes.Num(), 1) << Case.Build;
			EXPECT_EQ(Hooks.Boxes[0].Type, EMessageBoxType::OkCancelButton);
			EXPECT_TRUE(Hooks.Boxes[0].Ok.IsBound() && Hooks.Boxes[0].Cancel.IsBound());
			EXPECT_EQ(Hooks.Captions.Num(), 1);
		}
		else
		{
			EXPECT_EQ(Mode()->GetLoginModeSate(), EState::CheckTermsOfUse) << Case.Build;
			EXPECT_EQ(Hooks.Boxes.Num(), 0) << Case.Build;
		}
	}
	// Remote values are static and would outlive this test, so the version check of a later one
	// would still see them.
	UFirebaseRemoteConfig::ClearRemoteValue(TEXT("BuildVersion"));
}

TEST_F(LoginStateMachineTest, MaintenanceShowsItsBoxAndStays)
{
	// The step opens its box within the call, so the checks need no frame in between.
	Mode()->SetLoginModeState(EState::ServerMaintainCheck, false);
	ASSERT_EQ(Hooks.Boxes.Num(), 1);
	EXPECT_EQ(Hooks.Boxes[0].Text, TEXT("Server Maintainers"));
	EXPECT_EQ(Hooks.Boxes[0].Type, EMessageBoxType::ConfirmButton);
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::ServerMaintainCheck);
}

TEST_F(LoginStateMachineTest, PushSettingsAreReappliedOnceTheConsentsAreIn)
{
	USaveGameManager* Saves = USaveGameManager::_Instance.Get();
	UQVGameInstance* Game = Harness.GetQVGameInstance();
	for (const bool bConsentsStored : {true, false})
	{
		// The flag is saved as well as set in memory. The load further down then shows that it was
		// cleared in the saved data too.
		Saves->Load_DeviceData();
		Saves->GetDeviceData()->bTempPushTokenCheck_ = true;
		Saves->Save_DeviceData();
		Game->bTermsOfUse = bConsentsStored;
		Game->bPrivacyPolicy = bConsentsStored;
		Hooks.TermsPopups = 0;
		// The event log keeps counting over both rounds, so new subscriptions are measured against
		// this earlier count.
		const int32 Subscribes = FEngineEventLog::Get().Count(TEXT("Push.Subscribe"));
		Mode()->CurModeState_ = EState::None;
		Mode()->SetLoginModeState(EState::CheckTermsOfUse, false);
		if (!bConsentsStored)
		{
			EXPECT_EQ(Hooks.TermsPopups, 1);
			EXPECT_EQ(Mode()->GetLoginModeSate(), EState::CheckTermsOfUse);
			// Nothing is lost: the flag waits for the consents.
			EXPECT_TRUE(Saves->GetDeviceData()->bTempPushTokenCheck_);
			EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Push.Subscribe")), Subscribes);
			// The popup's OK.
			Game->bTermsOfUse = true;
			Game->bPrivacyPolicy = true;
			// Stands for what follows the popup's OK. On this path the settings are applied on the
			// way into LoginWait; with stored consents the terms check gets there by itself.
			Mode()->SetLoginModeState(EState::LoginWait, false);
		}
		EXPECT_EQ(Mode()->GetLoginModeSate(), EState::LoginWait);
		// The switches that are on count as newly switched on: the topics are subscribed again.
		const int32 AfterReapply = FEngineEventLog::Get().Count(TEXT("Push.Subscribe"));
		// Checked as an increase and not as a number, since how many topics are subscribed depends
		// on the switches that are on.
		EXPECT_GT(AfterReapply, Subscribes) << bConsentsStored;
		Saves->Load_DeviceData();
		EXPECT_FALSE(Saves->GetDeviceData()->bTempPushTokenCheck_) << bConsentsStored;
		// Once only.
		Mode()->CurModeState_ = EState::None;
		// By now the consents are stored in both rounds, so the terms check passes without a
		// popup. With the flag cleared it must subscribe nothing more.
		Mode()->SetLoginModeState(EState::CheckTermsOfUse, false);
		EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Push.Subscribe")), AfterReapply) << bConsentsStored;
	}
}

TEST_F(LoginStateMachineTest, TheServerLoginsAnswerLeadsOn)
{
	struct FCase
	{
		int32 Result;
		EState Final;
		bool bLevel;
	};
	const FCase Cases[] = {
		{0, EState::LoginComplete, true},
		// 1010 comes with the whole record as 0 does.
		{1010, EState::LoginComplete, true},
		{2001, EState::LoginWait, false},
		{7004, EState::CreateNickName, false},
	};
	for (const FCase& Case : Cases)
	{
		// An earlier row that logged in has left 101 here. Without the reset, the next successful
		// row would not show that an empty record gets its starting stage.
		UClientDataManager::GetGameData()->ContentInfo_.LastPlayStageID = 0;
		Hooks.Levels.Empty();
		Hooks.Boxes.Empty();
		Proxy()->Sent.Empty();
		Mode()->bFirstLogin_ = false;
		Mode()->bAutoLogin_ = true;
		Mode()->CurModeState_ = EState::ServerLogin;
		// Starts as true, so the later check for false passes only if CreateNickName was really
		// broadcast and bFirstLogin_ was still off at that moment. The flag is set after the
		// broadcast, and listeners see the old value.
		bool bFirstLoginAtNickName = true;
		Mode()->OnLoginModeStateChanged.AddWeakLambda(Mode(), [&](ELoginModeState State)
			{
				if (State == EState::CreateNickName)
				{
					bFirstLoginAtNickName = Mode()->bFirstLogin_;
				}
			});
		Mode()->resp_ServerLoginComplete(Case.Result);
		// The listener refers to variables of this round and must be gone before the round ends.
		// It was added with the mode as its owner, so this leaves the fixture's own listener,
		// added without one, in place.
		Mode()->OnLoginModeStateChanged.RemoveAll(Mode());
		EXPECT_EQ(Mode()->GetLoginModeSate(), Case.Final) << Case.Result;
		EXPECT_EQ(Hooks.Levels.Num(), Case.bLevel ? 1 : 0) << Case.Result;
		if (Case.bLevel)
		{
			// A record without a stage starts on 101, written back, on its level.
			EXPECT_EQ(UClientDataManager::GetGameData()->ContentInfo_.LastPlayStageID, 101);
			EXPECT_EQ(UClientDataManager::_Instance->CurStageID_, 101);
			EXPECT_EQ(Hooks.Levels[0], TEXT("stage_Forest"));
			// The ranking request before the mail request.
			ASSERT_GE(Proxy()->Sent.Num(), 2) << Case.Result;
			EXPECT_EQ(Proxy()->Sent[0], EServerAction::MyRankingList);
			EXPECT_EQ(Proxy()->Sent[1], EServerAction::GetMailList);
		}
		if (Case.Result == 2001)
		{
			EXPECT_EQ(Hooks.Boxes.Num(), 1);
			// With the flag still on, LoginWait would start the automatic chain again right after
			// the error instead of stopping for the player.
			EXPECT_FALSE(Mode()->bAutoLogin_);
		}
		if (Case.Result == 7004)
		{
			EXPECT_FALSE(bFirstLoginAtNickName);
			EXPECT_TRUE(Mode()->bFirstLogin_);
			// The account is made and the login answers 0: the first-start path, no battle level.
			Mode()->SetLoginModeState(EState::ServerLogin, false);
			// The same answer 0 that led to a level in the first row now leads to Option, because
			// bFirstLogin_ is on.
			Mode()->resp_ServerLoginComplete(0);
			EXPECT_EQ(Mode()->GetLoginModeSate(), EState::Option);
			// InitOptions is not reset in this loop, so 1 also shows that none of the earlier rows
			// set up the options.
			EXPECT_EQ(Hooks.InitOptions, 1);
			EXPECT_EQ(Hooks.Levels.Num(), 0);
		}
	}
}

TEST_F(LoginStateMachineTest, TheBuildUnderReviewAsksNoUpdateAndUsesTheSettingsDevelopmentEndpoint)
{
	// The server settings are static, and this test makes the mode change them. The old values are
	// kept here and put back at the end, with the address worked out last from the restored
	// selection.
	const ESelectServer Server = ServerSettings::SelectServer;
	const uint8 Locale = ServerSettings::Locale_Server;
	// On its own 3.0.0 would open the update box, since 3.0 differs from 2.59. The second value
	// equals the app's own version, and that takes precedence.
	UFirebaseRemoteConfig::SetRemoteValue(TEXT("BuildVersion"), TEXT("3.0.0"));
	UFirebaseRemoteConfig::SetRemoteValue(TEXT("RefereeVersion"), TEXT("2.59.0"));
	Mode()->SetLoginModeState(EState::VersionCheck, false);
	EXPECT_EQ(Mode()->GetLoginModeSate(), EState::CheckTermsOfUse);
	EXPECT_EQ(Hooks.Boxes.Num(), 0);
	EXPECT_EQ(ServerSettings::SelectServer, ESelectServer::Dev);
	EXPECT_EQ(ServerSettings::Locale_Server, 3);
	// Remote configuration only chooses among the endpoints of the settings.
	EXPECT_EQ(ServerSettings::Select_ServerIP, ServerSettings::Server_Dev);
	UFirebaseRemoteConfig::ClearRemoteValue(TEXT("BuildVersion"));
	UFirebaseRemoteConfig::ClearRemoteValue(TEXT("RefereeVersion"));
	ServerSettings::SetSelectServer(Server);
	ServerSettings::Locale_Server = Locale;
	ServerSettings::Update_ServerIP();
}

TEST_F(LoginStateMachineTest, OnlyTheFirstActiveEventsDetailIsAskedForAfterRankingAndMail)
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	// The rows' times are built from the game's server time, not the machine's clock. The second
	// row's event ran from two hours ago until one hour ago; the third row's events start now and
	// already count as active.
	const FDateTime Now = Harness.GetQVGameInstance()->ServerTime_;
	struct FCase
	{
		TArray<FEventInfo> Events;
		int32 Details;
	};
	const FCase Cases[] = {
		{{}, 0},
		// An ended event does not count.
		{{FEventInfo{5, Now - FTimespan(2, 0, 0), Now - FTimespan(1, 0, 0)}}, 0},
		{{FEventInfo{7, Now, Now + FTimespan(24, 0, 0)}, FEventInfo{8, Now, Now + FTimespan(48, 0, 0)}}, 1},
	};
	for (const FCase& Case : Cases)
	{
		Client->EventInfos_.Empty();
		for (const FEventInfo& Event : Case.Events)
		{
			Client->EventInfos_.Add(Event.EventID, Event);
		}
		Proxy()->Sent.Empty();
		Hooks.AutoRequests = 0;
		Mode()->CurModeState_ = EState::None;
		// UserDataSetting sends its requests and goes on to LoginComplete within this call,
		// without waiting for the answers.
		Mode()->SetLoginModeState(EState::UserDataSetting, false);
		EXPECT_EQ(Proxy()->CountSent(EServerAction::GetEventInfoDetail), Case.Details) << Case.Events.Num();
		ASSERT_GE(Proxy()->Sent.Num(), 2 + Case.Details);
		EXPECT_EQ(Proxy()->Sent[0], EServerAction::MyRankingList);
		EXPECT_EQ(Proxy()->Sent[1], EServerAction::GetMailList);
		EXPECT_EQ(Hooks.AutoRequests, 1);
		EXPECT_EQ(Mode()->GetLoginModeSate(), EState::LoginComplete);
	}
}

TEST_F(LoginStateMachineTest, TheTitleLevelTakesTheAutomaticLoginRequestAndTheFirstInstall)
{
	UQVGameInstance* Game = Harness.GetQVGameInstance();
	// The title level the harness booted into cleared the device's first-install flag.
	USaveGameManager::_Instance->Load_DeviceData();
	EXPECT_FALSE(USaveGameManager::_Instance->GetDeviceData()->bFirstInstall_);
	// The recorder is taken out before travelling, so the new mode starts without it.
	HooksScope.reset();
	for (const bool bRequested : {true, false})
	{
		// The request sits on the game instance because that outlives the level change and the
		// mode does not. The new mode copies it and clears it, so a later visit to the title does
		// not log in by itself again.
		Game->bAutoLogin_BattleConnect_ = bRequested;
		Harness.TravelTo(TEXT("Login"));
		ASSERT_NE(Mode(), nullptr);
		EXPECT_EQ(Mode()->bAutoLogin_, bRequested);
		EXPECT_FALSE(Game->bAutoLogin_BattleConnect_);
		EXPECT_EQ(Game->GetCurSceneType(), ESceneType::Login);
	}
}

TEST_F(LoginStateMachineTest, EveryLoginCancelsTheOfflineRewardNoticeButOnlyTheRunsFirstTheBenefitReminders)
{
	UOptionManager* Options = UOptionManager::_Instance.Get();
	// The cast is unchecked and relies on the headless service being the one installed in a test
	// run. The check below catches just a missing service.
	auto* Service = static_cast<FHeadlessLocalNotificationService*>(UOptionManager::GetNotificationService());
	ASSERT_NE(Service, nullptr);
	// The first login of this run (an earlier test's may have been it).
	Mode()->CurModeState_ = EState::None;
	// Uses up whatever happens once per run, so the result does not depend on which tests ran
	// before. The service is reset afterwards and records the second login alone.
	Mode()->SetLoginModeState(EState::LoginComplete, false);
	Service->Reset();
	Options->LocalNotificationScheduleData_.OfflineReward_LocalNotification_ID = 900;
	Options->LocalNotificationScheduleData_.Benefit_LocalNotification_IDs = {901, 902};
	Hooks.Levels.Empty();
	Mode()->CurModeState_ = EState::None;
	Mode()->SetLoginModeState(EState::LoginComplete, false);
	EXPECT_EQ(Service->GetCancelledIds(), (TArray<int32>{900}));
	EXPECT_EQ(Options->LocalNotificationScheduleData_.Benefit_LocalNotification_IDs, (TArray<int32>{901, 902}));
	EXPECT_EQ(Hooks.Levels, (TArray<FString>{TEXT("stage_Forest")}));
}
