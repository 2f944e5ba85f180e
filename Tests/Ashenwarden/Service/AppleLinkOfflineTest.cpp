// An Apple account linked and deleted end to end on the booted game with the offline server:
// the client secret from the offline server, the token exchange at the offline server's loopback
// stand-in of Apple's endpoints, the platform link, the server link with the refresh token, and
// at deletion the token given back, revoked at the stand-in, and the platform user deleted.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/Server/Offline/OfflineSessions.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Platform/AppleClientSecret.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/Platform/PlatformMisc.h"
#include "Engine/Platform/SignInProviders.h"

namespace
{
	constexpr int32 NoAnswer = INT_MIN;

	class AppleLinkOfflineTest : public ::testing::Test
	{
	protected:
		FQVGameTestHarness Harness;
		ULoginManager* Login = nullptr;
		UProxyOffline* Proxy = nullptr;
		FString User;

		void SetUp() override
		{
			ResetPlatform();
			ASSERT_TRUE(Harness.BootGame());
			Login = ULoginManager::_Instance.Get();
			ASSERT_NE(Login, nullptr);
			ASSERT_TRUE(Login->AppleTokenEndpoint.IsEmpty() && Login->AppleRevokeEndpoint.IsEmpty()) << "no endpoint settings";
			FPlatformAuth::Get().SignInAnonymously([](EFirebaseAuthError, const FPlatformUser*) {});
			Harness.RunFrames(2);
			User = Login->GetToken();
			ASSERT_FALSE(User.IsEmpty());
			Proxy = NewObject<UProxyOffline>(UServerMgr::_Instance.Get());
			UServerMgr::_Instance->SetServerProxy(Proxy);
			ASSERT_NE(Proxy->GetServer(), nullptr);
			ASSERT_NO_FATAL_FAILURE(SignUp());
		}
		// The account's login through the server's sessions, whose id the proxy's later requests carry.
		void SignUp()
		{
			FOfflineSessions& Sessions = *Proxy->GetSessions();
			Sessions.Handle(FString::Printf(TEXT("{\"action\": 1000, \"UserKey\": \"%s\", \"NickName\": \"Rowan\"}"), *User));
			ASSERT_EQ(Sessions.Handle(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"%s\"}"), *User)).Result.Code, 0);
			Proxy->SessionID_ = Core().GetSessionID();
			ASSERT_FALSE(Proxy->SessionID_.IsEmpty());
		}
		void TearDown() override { ResetPlatform(); }

		static void ResetPlatform()
		{
			UGoogleServicesLibrary::ResetForTests();
			UCredentialLibrary::ResetForTests();
			FPlatformAuth::Get().ResetForTests();
		}

		FOfflineServer& Core() const { return *Proxy->GetServer(); }

		template <typename PredType>
		void PumpUntil(PredType Done, int32 MaxFrames = 600)
		{
			for (int32 Frame = 0; Frame < MaxFrames && !Done(); ++Frame)
			{
				UCredentialLibrary::Flush();
				Harness.RunFrames(1);
				if (Frame > 8)
				{
					std::this_thread::sleep_for(std::chrono::milliseconds(2));
				}
			}
		}

		int32 LinkApple()
		{
			int32 Result = NoAnswer;
			Login->OnLinkComplete.BindLambda([&Result](int32 Code) { Result = Code; });
			EXPECT_EQ(Login->Link_Login(ELoginType::Apple), 0);
			PumpUntil([&Result]() { return Result != NoAnswer; });
			return Result;
		}
	};
}

TEST_F(AppleLinkOfflineTest, LinkAndDeletionRunThroughTheOfflineServerAndItsAppleStandIn)
{
	ASSERT_EQ(LinkApple(), 0);
	EXPECT_TRUE(Login->HasLoginType(ELoginType::Apple));
	const FString RefreshToken = Login->RefreshToken;
	ASSERT_FALSE(RefreshToken.IsEmpty());
	FAppleAuthEndpoints* Apple = Proxy->GetAppleEndpoints(false);
	ASSERT_NE(Apple, nullptr);
	EXPECT_TRUE(Apple->IsLive(std::string(RefreshToken.View())));
	EXPECT_EQ(Apple->NumRefused(), 0);
	EXPECT_TRUE(Core().HoldsAppleRefreshToken()) << "the link request handed the token to the server";

	// The options screen's deletion: the server's account first, then the platform user.
	int32 Result = NoAnswer;
	FString Secret, GivenBack;
	UServerMgr::_Instance->send_Leave_Account(FServerResponseDelegate::CreateLambda([&](int32 Code, const TSharedPtr<FJsonObject>& Answer)
		{
			Result = Code;
			if (Answer)
			{
				Answer->TryGetStringField(TEXT("JWT"), Secret);
				Answer->TryGetStringField(TEXT("IOSToken"), GivenBack);
			}
		}));
	PumpUntil([&Result]() { return Result != NoAnswer; });
	ASSERT_EQ(Result, 0);
	EXPECT_EQ(GivenBack, RefreshToken);
	const FOfflineAppleSignIn Settings = OfflineAppleSignIn::ProcessSettings();
	EXPECT_TRUE(AppleClientSecret::Verify(Secret.View(), Settings.ClientSecretKey, FPlatformMisc::GetBundleIdentifier().View(),
		AppleClientSecret::UnixSecondsFromTicks(FDateTime::UtcNow().GetTicks())));

	bool bDeleted = false;
	Login->OnDeleteComplete.BindLambda([&bDeleted]() { bDeleted = true; });
	Login->AccountDelete(Secret, GivenBack);
	PumpUntil([&bDeleted]() { return bDeleted; });
	ASSERT_TRUE(bDeleted);
	EXPECT_EQ(Apple->NumRevoked(), 1);
	EXPECT_FALSE(Apple->IsLive(std::string(RefreshToken.View())));
	EXPECT_FALSE(Login->IsSign());
	EXPECT_FALSE(Core().GetStore().Exists(OfflineDatabase::SlotForUserKey(User)));
}

TEST_F(AppleLinkOfflineTest, AForgedClientSecretGetsNoRefreshTokenAndNoLink)
{
	// The offline server signs under another key than the stand-in trusts: Apple refuses the
	// exchange, so the link never reaches the platform.
	FOfflineServerOptions Options;
	Options.Store = MakeShared<FOfflineMemoryStore>();
	Options.StartTime = FDateTime::UtcNow();
	Options.AppleSignIn = OfflineAppleSignIn::ProcessSettings();
	Options.AppleSignIn.ClientSecretKey = "a-key-apple-does-not-know";
	Proxy->ResetServer(Options);
	ASSERT_NO_FATAL_FAILURE(SignUp());

	EXPECT_EQ(LinkApple(), -1);
	EXPECT_FALSE(Login->HasLoginType(ELoginType::Apple));
	EXPECT_TRUE(Login->RefreshToken.IsEmpty());
	ASSERT_NE(Proxy->GetAppleEndpoints(false), nullptr);
	EXPECT_EQ(Proxy->GetAppleEndpoints(false)->NumTokensIssued(), 0);
	EXPECT_EQ(Proxy->GetAppleEndpoints(false)->NumRefused(), 1);
	EXPECT_FALSE(Core().HoldsAppleRefreshToken());
}
