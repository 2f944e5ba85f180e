// The login manager on the booted game: sign-in by each provider with the sheets' scripted outcomes
// (answers on the plug-in's thread), linking with the platform's and the server's refusals, the
// Apple refresh-token chain and revocation against loopback Apple endpoints, sign-out and deletion.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Support/LoopbackAppleAuthServer.h"
#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/Platform/PlatformMisc.h"
#include "Engine/Platform/SecureStore.h"
#include "Engine/Platform/SignInProviders.h"

namespace
{
	// Answers the actions it is told with (code, fields); records every action like its base.
	class UAnsweringProxy : public UQVTestRecordingProxy
	{
		AW_CLASS(UAnsweringProxy, UQVTestRecordingProxy)

	public:
		// The answer code by action; every answer carries "JWT" when Jwt is set.
		TMap<int32, int32> Codes;
		FString Jwt;

		bool OnExecuteRequest(FNetMsgContainer& Container) override
		{
			// The base takes the container by a reference it may change, so the action and the
			// handler are copied first.
			const FNetMsgContainer Taken = Container;
			Super::OnExecuteRequest(Container);
			if (const int32* Code = Codes.Find(Taken.ProtocolID))
			{
				TSharedPtr<FJsonObject> Payload = MakeShared<FJsonObject>();
				// The field does not depend on the code: a refusal carries the secret too, so a
				// caller has to judge the code and not just look for "JWT".
				if (!Jwt.IsEmpty())
				{
					Payload->SetStringField(TEXT("JWT"), Jwt);
				}
				// The handler runs inside the request itself, so the caller must be ready for an
				// answer before its own send returns.
				Taken.ResponseHandler.ExecuteIfBound(*Code, Payload, Taken.Callback);
			}
			return true;
		}
	};

	// Lies outside the results the tests expect, which are 0 and 1 for a sign-in and -1, 0 and 10
	// for a link.
	constexpr int32 NoAnswer = -999;

	class LoginManagerTest : public ::testing::Test
	{
	protected:
		FQVGameTestHarness Harness;
		FLoopbackAppleAuthServer Apple;
		ULoginManager* Login = nullptr;
		UAnsweringProxy* Proxy = nullptr;

		void SetUp() override
		{
			ResetPlatform();
			ASSERT_TRUE(Apple.IsListening());
			// The loopback server has to be listening by now, because its addresses go into the
			// settings, and the settings have to be written before the boot that brings up the
			// login manager.
			Harness.WriteFile("Config/DefaultGame.ini", "[/Script/Ashenwarden.LoginManager]\nGooglerServerClientID=test-client.apps\nAppleTokenEndpoint=" +
				Apple.GetTokenUrl() + "\nAppleRevokeEndpoint=" + Apple.GetRevokeUrl() + "\n");
			ASSERT_TRUE(Harness.BootGame());
			Login = ULoginManager::_Instance.Get();
			ASSERT_NE(Login, nullptr);
			Proxy = InstallTestProxy<UAnsweringProxy>();
			ASSERT_NE(Proxy, nullptr);
			// By default both server steps of a link succeed; a test that wants a refusal
			// overwrites the code.
			Proxy->Codes.Add(EServerAction::Link_Account, 0);
			Proxy->Codes.Add(EServerAction::GetIOSJWT, 0);
			Proxy->Jwt = TEXT("server.issued.jwt");
		}
		void TearDown() override { ResetPlatform(); }

		static void ResetPlatform()
		{
			UGoogleServicesLibrary::ResetForTests();
			UCredentialLibrary::ResetForTests();
			FPlatformAuth::Get().ResetForTests();
		}

		// Frames until Done (or a bound), with the plug-in's worker and the HTTP answers flushed.
		template <typename PredType>
		void PumpUntil(PredType Done, int32 MaxFrames = 400)
		{
			for (int32 Frame = 0; Frame < MaxFrames && !Done(); ++Frame)
			{
				// Flushed before the frame, so that answers handed over by the workers can be
				// handled on the game thread in that same frame.
				UGoogleServicesLibrary::Flush();
				UCredentialLibrary::Flush();
				Harness.RunFrames(1);
				// The first nine frames run at full speed, enough for scripted answers. After that
				// each frame waits, because the loopback HTTP exchange needs real time. A
				// condition that is never met costs 400 frames, 391 of them with a wait, so at
				// least 782 ms.
				if (Frame > 8)
				{
					std::this_thread::sleep_for(std::chrono::milliseconds(2));
				}
			}
		}
		void Pump(int32 Frames = 8)
		{
			int32 Count = 0;
			// The condition counts its own checks, one before each frame. With 8 the first eight
			// checks fail and let a frame run, and the ninth stops the loop, so exactly eight
			// frames run.
			PumpUntil([&Count, Frames]() { return ++Count > Frames; });
		}

		// Signs in and returns the result (NoAnswer when none came).
		int32 SignIn(ELoginType Type, const FString& Key = FString())
		{
			int32 Result = NoAnswer;
			int32 Calls = 0;
			Login->OnLoginComplete.BindLambda([&Result, &Calls](bool bOk) { Result = bOk ? 1 : 0; ++Calls; });
			Login->Login(Type, Key);
			PumpUntil([&Result]() { return Result != NoAnswer; });
			// The wait above stops at the first answer. These extra frames give a repeated one
			// time to arrive before Calls is checked. The check allows zero calls, since a sheet
			// that times out gives no answer.
			Pump();
			EXPECT_LE(Calls, 1);
			return Result;
		}

		// Gives back the code that came through the delegate; Returned receives what Link_Login
		// itself returned. The two can differ: a link that starts returns 0 and may still end with
		// 10 or -1. Calls is added to and not cleared, so the caller sets it to 0 first.
		int32 Link(ELoginType Type, int32* Returned = nullptr, int32* Calls = nullptr)
		{
			int32 Result = NoAnswer;
			Login->OnLinkComplete.BindLambda([&Result, Calls](int32 Code) { Result = Code; if (Calls) ++*Calls; });
			const int32 Started = Login->Link_Login(Type);
			if (Returned)
			{
				*Returned = Started;
			}
			// Ends at once when the delegate was already called inside Link_Login, as it is for a
			// provider that is linked already.
			PumpUntil([&Result]() { return Result != NoAnswer; });
			Pump();
			return Result;
		}

		// Counts from the last ResetForTests, which clears the list of calls.
		int32 CountAuthCalls(const TCHAR* Name) const
		{
			int32 Count = 0;
			for (const FString& Call : FPlatformAuth::Get().GetCalls())
			{
				Count += Call == Name ? 1 : 0;
			}
			return Count;
		}
	};
}

TEST_F(LoginManagerTest, ProviderIdsConvertExactlyAndTypesFollowTheLinkedProviders)
{
	const struct
	{
		const TCHAR* ProviderId;
		ELoginType Type;
	} Cases[] = {{TEXT("firebase"), ELoginType::Guest}, {TEXT("google.com"), ELoginType::Google}, {TEXT("apple.com"), ELoginType::Apple},
		{TEXT("Firebase"), ELoginType::None}, {TEXT("phone"), ELoginType::None}, {TEXT(""), ELoginType::None}};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(ULoginManager::ConvertProviderIDByLoginType(Case.ProviderId), Case.Type) << Case.ProviderId;
	}
	// The way back has no name for None, so it gives an empty string, which the table above
	// converts to None again.
	EXPECT_EQ(ULoginManager::ConvertLoginTypeByProviderID(ELoginType::None), FString());

	EXPECT_FALSE(Login->IsSign());
	EXPECT_EQ(Login->GetLoginType(), ELoginType::None);
	EXPECT_TRUE(Login->GetLoginTypeList().IsEmpty());
	ASSERT_EQ(SignIn(ELoginType::Guest, TEXT("typed-key")), 1);
	EXPECT_EQ(Login->LoginKey, Login->GetToken()) << "the key is replaced by the user's id";
	EXPECT_EQ(UClientDataManager::_Instance->GetAccountInfo().GuestKey, FString()) << "not in the login mode: nothing saved";
	ASSERT_EQ(Link(ELoginType::Google), 0);
	EXPECT_EQ(Login->GetLoginType(), ELoginType::Guest) << "a Google-linked user is still reported as a guest";
	// The list names each linked provider, the guest first, while GetLoginType reports a single
	// type. Code that needs to know about Google has to ask the list or HasLoginType.
	EXPECT_EQ(Login->GetLoginTypeList(), (TArray<ELoginType>{ELoginType::Guest, ELoginType::Google}));
	EXPECT_FALSE(Login->HasLoginType(ELoginType::Apple));
}

TEST_F(LoginManagerTest, GoogleSheetOutcomesEndEachSignInOnceOnTheGameThread)
{
	const struct
	{
		ESignInSheetOutcome Outcome;
		int32 Expected;
	} Cases[] = {{ESignInSheetOutcome::Success, 1}, {ESignInSheetOutcome::Cancelled, 0}, {ESignInSheetOutcome::Failed, 0},
		{ESignInSheetOutcome::Duplicate, 1}, {ESignInSheetOutcome::TimedOut, NoAnswer}};
	for (const auto& Case : Cases)
	{
		ResetPlatform();
		// The reset alone would leave the stored user to be found again, so the sign-out is needed
		// for each case to start without one.
		FPlatformAuth::Get().SignOut();
		UGoogleServicesLibrary::PushNextAnswer({Case.Outcome, 7, 5, false});
		EXPECT_EQ(SignIn(ELoginType::Google), Case.Expected) << int32(Case.Outcome);
		EXPECT_EQ(Login->IsSign(), Case.Expected == 1) << int32(Case.Outcome);
		// Duplicate delivers its answer twice, yet the platform may be asked just once: the second
		// answer must find the sign-in already finished.
		EXPECT_EQ(CountAuthCalls(TEXT("SignInWithCredential")), Case.Expected == 1 ? 1 : 0) << "a repeated answer signs in once";
		// The timed-out case is not checked here: its expected value is NoAnswer, as no failure
		// was reported that could start the clean-up.
		if (Case.Expected == 0)
		{
			// A failed sign-in signs everything out and resets the account record.
			EXPECT_FALSE(UGoogleServicesLibrary::IsSignedIn());
			EXPECT_EQ(UClientDataManager::_Instance->GetAccountInfo().LoginType, ELoginType::None);
		}
	}
	// The id comes from the settings written in SetUp, which shows that the manager hands its
	// configured value to the sheet.
	EXPECT_EQ(UGoogleServicesLibrary::GetLastServerClientID(), TEXT("test-client.apps"));
}

TEST_F(LoginManagerTest, KeyOnlySignInNeedsAKeyAndTheDevelopmentTools)
{
	// Without a key the sign-in fails in both kinds of build, so this check stands outside the
	// condition.
	EXPECT_EQ(SignIn(ELoginType::None, FString()), 0);
#if AW_DEVELOPMENT_TOOLS
	// The developers' key box signs in without a platform user.
	EXPECT_EQ(SignIn(ELoginType::None, TEXT("developer-key")), 1);
	EXPECT_EQ(Login->LoginKey, TEXT("developer-key")) << "no platform user: the key stays";
#else
	// A typed key would sign in as whichever player owns it: a build without the tools refuses it.
	EXPECT_EQ(SignIn(ELoginType::None, TEXT("developer-key")), 0);
	EXPECT_FALSE(Login->IsSign());
#endif
}

TEST_F(LoginManagerTest, LinkingAnswersEachOutcomeWithItsCode)
{
	int32 Returned = NoAnswer;
	int32 Calls = 0;
	// Bound by hand and not through Link, which would wait out its whole frame limit for an answer
	// that these refused starts do not give.
	Login->OnLinkComplete.BindLambda([&Calls](int32) { ++Calls; });
	EXPECT_EQ(Login->Link_Login(ELoginType::Google), -1) << "no user";
	EXPECT_EQ(Login->Link_Login(ELoginType::Guest), -1);
	EXPECT_EQ(Calls, 0);
	EXPECT_TRUE(Login->OnLinkComplete.IsBound()) << "-1 leaves the delegate bound";

	ASSERT_EQ(SignIn(ELoginType::Guest), 1);
	// The platform refuses: its code reaches the screen.
	FPlatformAuth::Get().PushNextAnswer({EFirebaseAuthError::CredentialAlreadyInUse, 0});
	// The 10 is the platform's own code for a credential already in use, passed on unchanged.
	// Link_Login had returned 0, since the refusal came after the sheet had been opened.
	EXPECT_EQ(Link(ELoginType::Google, &Returned), 10);
	EXPECT_EQ(Returned, 0);
	EXPECT_FALSE(Login->HasLoginType(ELoginType::Google));

	// The server refuses: the provider is unlinked again and the answer is -1, not the server's code.
	Proxy->Codes.Add(EServerAction::Link_Account, 105);
	// The server is asked after the platform has linked, so its refusal has to undo that link. The
	// code 105 differs from -1 to show that it is not passed on.
	EXPECT_EQ(Link(ELoginType::Google), -1);
	EXPECT_FALSE(Login->HasLoginType(ELoginType::Google));

	Proxy->Codes.Add(EServerAction::Link_Account, 0);
	EXPECT_EQ(Link(ELoginType::Google), 0);
	EXPECT_TRUE(Login->HasLoginType(ELoginType::Google));
	// Already linked: 10 through the delegate before the return.
	Calls = 0;
	EXPECT_EQ(Link(ELoginType::Google, &Returned, &Calls), 10);
	EXPECT_EQ(Returned, 10);
	EXPECT_EQ(Calls, 1);

	// A cancelled sheet.
	UCredentialLibrary::PushNextAppleAnswer({ESignInSheetOutcome::Cancelled});
	EXPECT_EQ(Link(ELoginType::Apple), -1);
}

TEST_F(LoginManagerTest, AppleLinkMakesTheRefreshTokenFirstWithTheFormInOrder)
{
	ASSERT_EQ(SignIn(ELoginType::Guest), 1);
	EXPECT_EQ(Link(ELoginType::Apple), 0);
	EXPECT_TRUE(Login->HasLoginType(ELoginType::Apple));
	EXPECT_EQ(Login->RefreshToken, FString(FLoopbackAppleAuthServer::IssuedRefreshToken));
	// The nonce: a fresh GUID in 32 uppercase hexadecimal digits, given to the sheet.
	const FString Nonce = UCredentialLibrary::GetLastNonce();
	// The manager keeps the value it gave the sheet, so both must be equal; a nonce made twice
	// would differ.
	EXPECT_EQ(Nonce, Login->AppleNonce);
	EXPECT_EQ(Nonce.Len(), 32);
	for (const char C : Nonce.View())
	{
		EXPECT_TRUE((C >= '0' && C <= '9') || (C >= 'A' && C <= 'F')) << Nonce.GetStd();
	}
	const std::vector<FLoopbackAppleAuthServer::FReceived> Received = Apple.GetReceived();
	// One request in all: the link makes a single token exchange and revokes nothing.
	ASSERT_EQ(Received.size(), 1u);
	EXPECT_EQ(Received[0].Path, "/auth/token");
	EXPECT_EQ(Received[0].ContentType, "application/x-www-form-urlencoded; charset=UTF-8");
	ASSERT_EQ(Received[0].Fields.size(), 4u);
	EXPECT_EQ(Received[0].Fields[0], std::make_pair(std::string("client_id"), FPlatformMisc::GetBundleIdentifier().GetStd()));
	// The secret is the proxy's Jwt, so the server's answer reached the token request unchanged.
	// The position matters too, as the fields are kept in the order they were sent.
	EXPECT_EQ(Received[0].Fields[2], std::make_pair(std::string("client_secret"), std::string("server.issued.jwt")));
	EXPECT_EQ(Proxy->CountSent(EServerAction::GetIOSJWT), 1);
	EXPECT_EQ(Proxy->CountSent(EServerAction::Link_Account), 1);
}

TEST_F(LoginManagerTest, AFailedRefreshTokenChainNeverLinks)
{
	// Each case breaks one step. In the first the server answers with code 7 and the proxy still
	// sends its "JWT", so the code alone must stop the chain. In the second the secret is good and
	// the token answer lacks the refresh token.
	const struct
	{
		const char* Name;
		FLoopbackAppleAuthServer::ETokenAnswer Answer;
		bool bSecret;
	} Cases[] = {{"no client secret", FLoopbackAppleAuthServer::ETokenAnswer::RefreshToken, false},
		{"no refresh token", FLoopbackAppleAuthServer::ETokenAnswer::NoRefreshToken, true}};
	ASSERT_EQ(SignIn(ELoginType::Guest), 1);
	for (const auto& Case : Cases)
	{
		Apple.SetTokenAnswer(Case.Answer);
		Proxy->Codes.Add(EServerAction::GetIOSJWT, Case.bSecret ? 0 : 7);
		EXPECT_EQ(Link(ELoginType::Apple), -1) << Case.Name;
		EXPECT_EQ(Login->RefreshToken, FString()) << Case.Name;
		// The list is not reset between the cases, so zero here covers the earlier cases as well.
		// The platform must not be asked before there is a refresh token.
		EXPECT_EQ(CountAuthCalls(TEXT("LinkWithCredential")), 0) << Case.Name;
		EXPECT_FALSE(Login->HasLoginType(ELoginType::Apple)) << Case.Name;
	}
	// An Apple sign-in whose chain fails ends signed out.
	EXPECT_EQ(SignIn(ELoginType::Apple), 0);
	EXPECT_FALSE(Login->IsSign());
}

TEST_F(LoginManagerTest, ATokenAnswerCarryingARefreshTokenCountsWhateverItsResponseCode)
{
	ASSERT_EQ(SignIn(ELoginType::Guest), 1);
	Apple.SetTokenAnswer(FLoopbackAppleAuthServer::ETokenAnswer::ErrorWithToken);
	EXPECT_EQ(Link(ELoginType::Apple), 0);
	EXPECT_FALSE(Login->RefreshToken.IsEmpty());
	EXPECT_TRUE(Login->HasLoginType(ELoginType::Apple));
}

TEST_F(LoginManagerTest, DeletionRevokesAppleFirstAndAlwaysEnds)
{
	ASSERT_EQ(SignIn(ELoginType::Guest), 1);
	ASSERT_EQ(Link(ELoginType::Apple), 0);
	Apple.SetRevokeStatus(400);
	int32 Ends = 0;
	Login->OnDeleteComplete.BindLambda([&Ends]() { ++Ends; });
	// Both values differ from what the link obtained, so the fields checked below show that the
	// revocation uses the arguments and not the manager's own RefreshToken.
	Login->AccountDelete(TEXT("leave.jwt"), TEXT("stored-refresh"));
	PumpUntil([&Ends]() { return Ends > 0; });
	EXPECT_EQ(Ends, 1) << "a refused revocation still deletes";
	EXPECT_FALSE(Login->IsSign());
	const std::vector<FLoopbackAppleAuthServer::FReceived> Received = Apple.GetReceived();
	// The link's token exchange came earlier, so the revocation is the last request received.
	ASSERT_EQ(Received.back().Path, "/auth/revoke");
	ASSERT_EQ(Received.back().Fields.size(), 4u);
	EXPECT_EQ(Received.back().Fields[1], std::make_pair(std::string("client_secret"), std::string("leave.jwt")));
	EXPECT_EQ(Received.back().Fields[2], std::make_pair(std::string("token"), std::string("stored-refresh")));
	EXPECT_EQ(Received.back().Fields[3], std::make_pair(std::string("token_type_hint"), std::string("refresh_token")));

	// No user left: the end (the restart) still comes.
	Ends = 0;
	Login->OnDeleteComplete.BindLambda([&Ends]() { ++Ends; });
	Login->AccountDelete(FString(), FString());
	// A fixed number of frames instead of a wait for the first call, so that a second end would
	// show up in the count.
	Pump();
	EXPECT_EQ(Ends, 1);
}

TEST_F(LoginManagerTest, APlatformDeletionErrorIsReportedAndSignsOut)
{
	ASSERT_EQ(SignIn(ELoginType::Guest), 1);
	ASSERT_EQ(Link(ELoginType::Google), 0);
	ASSERT_TRUE(UGoogleServicesLibrary::IsSignedIn());
	// Queued after the link, because the next platform request takes it, and that has to be the
	// deletion.
	FPlatformAuth::Get().PushNextAnswer({EFirebaseAuthError::RequiresRecentLogin, 0});
	int32 Ends = 0;
	Login->OnDeleteComplete.BindLambda([&Ends]() { ++Ends; });
	Login->AccountDelete(FString(), FString());
	PumpUntil([&Ends]() { return Ends > 0; });
	EXPECT_EQ(Ends, 1);
	EXPECT_EQ(Login->LastDeleteError, EFirebaseAuthError::RequiresRecentLogin);
	EXPECT_FALSE(Login->IsSign()) << "the kept user is signed out";
	EXPECT_FALSE(UGoogleServicesLibrary::IsSignedIn());
	EXPECT_TRUE(Apple.GetReceived().empty()) << "no Apple linked: no revocation";
}

TEST_F(LoginManagerTest, SignOutResetsTheRecordWhateverTheType)
{
	ASSERT_EQ(SignIn(ELoginType::Guest), 1);
	// Filled in by hand, since a sign-in outside the login mode saves nothing and the reset would
	// have nothing to clear.
	FAccountInfo Info;
	Info.LoginType = ELoginType::Guest;
	Info.GuestKey = TEXT("kept");
	UClientDataManager::_Instance->ResetAccountInfo(Info);
	int32 Result = NoAnswer;
	Login->OnLogOutComplete.BindLambda([&Result](bool bOk) { Result = bOk; });
	Login->LogOut(ELoginType::Google);
	// Checked without running a frame: the sign-out answers inside the call.
	EXPECT_EQ(Result, 1);
	EXPECT_TRUE(Login->IsSign()) << "only None signs out";
	EXPECT_EQ(UClientDataManager::_Instance->GetAccountInfo().LoginType, ELoginType::None);
	EXPECT_EQ(UClientDataManager::_Instance->GetAccountInfo().GuestKey, FString());
	Login->LogOut(ELoginType::None);
	EXPECT_FALSE(Login->IsSign());
}

TEST_F(LoginManagerTest, AStoredUserThatCannotBeReadRefusesSignInAndKeepsTheAccount)
{
	ASSERT_EQ(SignIn(ELoginType::Guest), 1);
	const FString Uid = Login->GetToken();
	FAccountInfo Info;
	Info.LoginType = ELoginType::Guest;
	Info.GuestKey = Uid;
	UClientDataManager::_Instance->ResetAccountInfo(Info);
	// A folder in the stored user's place: there, and not readable (the tests run as root).
	const std::filesystem::path File = FPlatformSecureStore::GetSecretFilename(FPlatformAuth::UserSecretName).GetStd();
	const std::filesystem::path Kept = File.string() + ".kept";
	std::filesystem::rename(File, Kept);
	// The folder has content so that the loop can tell whether a sign-in removed or replaced what
	// it could not read.
	std::filesystem::create_directories(File / "inside");
	// Drops the user held in memory, so the next sign-in has to go to the stored one.
	FPlatformAuth::Get().ResetForTests();

	// Guest comes twice because a refusal must not clear the way for a new user on the second try.
	// Google covers the path through a sheet.
	for (const ELoginType Type : {ELoginType::Guest, ELoginType::Guest, ELoginType::Google})
	{
		EXPECT_EQ(SignIn(Type), 0);
		EXPECT_FALSE(Login->IsSign());
		EXPECT_EQ(UClientDataManager::_Instance->GetAccountInfo().GuestKey, Uid) << "the account record is not reset";
		// An ordinary failed sign-in signs out and resets the record. Here that would lose an
		// account that may be readable later, so neither may happen.
		EXPECT_EQ(CountAuthCalls(TEXT("SignOut")), 0);
		EXPECT_TRUE(std::filesystem::is_directory(File / "inside"));
	}

	// The folder has to go first, as a file cannot be renamed onto a directory.
	std::filesystem::remove_all(File);
	std::filesystem::rename(Kept, File);
	FPlatformAuth::Get().ResetForTests();
	ASSERT_EQ(SignIn(ELoginType::Guest), 1);
	EXPECT_EQ(Login->GetToken(), Uid) << "the same user once it can be read";
}
