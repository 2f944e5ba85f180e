// The headless platform sign-in: answers on the game thread through the task queue, the one
// anonymous user that outlives the run, scripted failures, tokens, and the call record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "Support/TempDir.h"
#include "Engine/Config/Paths.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/Platform/SecureStore.h"
#include "Engine/Platform/SignInProviders.h"
#include "Engine/Runtime/Async.h"

namespace
{
	class PlatformAuthTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Root = AwTest::MakeTempDir("aw_platformauth");
			ASSERT_FALSE(Root.empty());
			FPaths::SetProjectDir(FString(Root.string()));
			FGameThreadTaskQueue::Get().Reset();
			Auth().ResetForTests();
		}
		void TearDown() override
		{
			Auth().ResetForTests();
			FGameThreadTaskQueue::Get().Reset();
			FPaths::ResetRoots();
			AwTest::RemoveTempDir(Root);
		}

		static FPlatformAuth& Auth() { return FPlatformAuth::Get(); }

		// Signs in anonymously and runs the task queue until the answer came (at most Frames frames).
		FString SignIn(EFirebaseAuthError* OutError = nullptr, int32 Frames = 5)
		{
			bool bAnswered = false;
			FString Uid;
			EFirebaseAuthError Error = EFirebaseAuthError::Unknown;
			Auth().SignInAnonymously([&](EFirebaseAuthError InError, const FPlatformUser* User)
				{
					bAnswered = true;
					Error = InError;
					Uid = User ? User->Uid : FString();
				});
			EXPECT_FALSE(bAnswered) << "answered inside the call";
			for (int32 i = 0; i < Frames && !bAnswered; ++i)
			{
				FGameThreadTaskQueue::Get().ProcessTasks();
			}
			EXPECT_TRUE(bAnswered);
			if (OutError)
			{
				*OutError = Error;
			}
			return Uid;
		}

		std::filesystem::path Root;
	};
}

TEST_F(PlatformAuthTest, TheAnonymousUserOutlivesTheRunAndASignOut)
{
	EXPECT_EQ(Auth().CurrentUser(), nullptr);
	const FString Uid = SignIn();
	ASSERT_FALSE(Uid.IsEmpty());
	ASSERT_TRUE(Auth().CurrentUser());
	EXPECT_EQ(Auth().CurrentUser()->ProviderData[0].ProviderId, FString(FPlatformAuth::AnonymousProviderId));

	// A second start: the same user is signed in without asking.
	Auth().ResetForTests();
	ASSERT_TRUE(Auth().CurrentUser());
	EXPECT_EQ(Auth().CurrentUser()->Uid, Uid);

	// Signed out, also across a restart; the next anonymous sign-in is the same user again.
	Auth().SignOut();
	EXPECT_EQ(Auth().CurrentUser(), nullptr);
	Auth().ResetForTests();
	EXPECT_EQ(Auth().CurrentUser(), nullptr);
	EXPECT_EQ(SignIn(), Uid);
	EXPECT_EQ(Auth().GetCalls(), (TArray<FString>{TEXT("SignInAnonymously")}));
}

TEST_F(PlatformAuthTest, EachDeviceGetsItsOwnAnonymousId)
{
	// The id is the guest's only key at the game server: 32 hex digits, new on every device.
	TSet<FString> Seen;
	for (int32 Device = 0; Device < 8; ++Device)
	{
		const std::filesystem::path DeviceRoot = Root / ("device" + std::to_string(Device));
		std::filesystem::create_directories(DeviceRoot);
		FPaths::SetProjectDir(FString(DeviceRoot.string()));
		Auth().ResetForTests();
		const FString Uid = SignIn();
		ASSERT_EQ(Uid.Len(), 32);
		EXPECT_TRUE(std::all_of(Uid.GetStd().begin(), Uid.GetStd().end(), [](char C) { return std::isxdigit(static_cast<unsigned char>(C)) != 0; }))
			<< *Uid;
		EXPECT_FALSE(Seen.Contains(Uid));
		Seen.Add(Uid);
	}
}

TEST_F(PlatformAuthTest, ScriptedOutcomesAndDelays)
{
	Auth().PushNextAnswer({EFirebaseAuthError::NetworkRequestFailed, 0});
	EFirebaseAuthError Error = EFirebaseAuthError::None;
	EXPECT_TRUE(SignIn(&Error).IsEmpty());
	EXPECT_EQ(Error, EFirebaseAuthError::NetworkRequestFailed);
	EXPECT_EQ(Auth().CurrentUser(), nullptr);

	// A delay of three frames: not answered in the first three task phases.
	Auth().SetScript({EFirebaseAuthError::None, 3});
	bool bAnswered = false;
	Auth().SignInAnonymously([&](EFirebaseAuthError, const FPlatformUser*) { bAnswered = true; });
	for (int32 i = 0; i < 3; ++i)
	{
		FGameThreadTaskQueue::Get().ProcessTasks();
		EXPECT_FALSE(bAnswered) << i;
	}
	FGameThreadTaskQueue::Get().ProcessTasks();
	EXPECT_TRUE(bAnswered);
}

TEST_F(PlatformAuthTest, TokensNeedAUser)
{
	FString Token = TEXT("unset");
	EFirebaseAuthError Error = EFirebaseAuthError::None;
	Auth().GetToken(false, [&](EFirebaseAuthError InError, const FString& InToken) { Error = InError; Token = InToken; });
	FGameThreadTaskQueue::Get().ProcessTasks();
	EXPECT_EQ(Error, EFirebaseAuthError::UserNotFound);
	EXPECT_TRUE(Token.IsEmpty());

	SignIn();
	Auth().GetToken(true, [&](EFirebaseAuthError InError, const FString& InToken) { Error = InError; Token = InToken; });
	FGameThreadTaskQueue::Get().ProcessTasks();
	EXPECT_EQ(Error, EFirebaseAuthError::None);
	EXPECT_FALSE(Token.IsEmpty());
	EXPECT_TRUE(Auth().GetCalls().Contains(TEXT("GetToken(force)")));
}

TEST_F(PlatformAuthTest, AReloadAnswersOnALaterFrameAndNeedsAUser)
{
	struct FCase
	{
		bool bSignedIn;
		EFirebaseAuthError Scripted;
		EFirebaseAuthError Expected;
	};
	const FCase Cases[] = {
		{false, EFirebaseAuthError::None, EFirebaseAuthError::UserNotFound},
		{true, EFirebaseAuthError::None, EFirebaseAuthError::None},
		{true, EFirebaseAuthError::NetworkRequestFailed, EFirebaseAuthError::NetworkRequestFailed},
	};
	for (const FCase& Case : Cases)
	{
		if (Case.bSignedIn && !Auth().CurrentUser())
		{
			SignIn();
		}
		Auth().PushNextAnswer({Case.Scripted, 0});
		bool bAnswered = false;
		EFirebaseAuthError Error = EFirebaseAuthError::Unknown;
		Auth().ReloadUser([&](EFirebaseAuthError InError) { bAnswered = true; Error = InError; });
		EXPECT_FALSE(bAnswered) << "never inside the call";
		FGameThreadTaskQueue::Get().ProcessTasks();
		EXPECT_TRUE(bAnswered);
		EXPECT_EQ(Error, Case.Expected) << Case.bSignedIn;
	}
	EXPECT_TRUE(Auth().GetCalls().Contains(TEXT("ReloadUser")));
}

TEST_F(PlatformAuthTest, AStoredUserThatCannotBeReadStopsSignInAndIsNeverReplaced)
{
	// Each stored file of the user in turn: a folder in the file's place reads as "there, but not
	// readable" (as a file of another owner does; the tests run as root, who reads any mode).
	for (const TCHAR* Secret : {FPlatformAuth::UserSecretName, FPlatformAuth::ProvidersSecretName})
	{
		Auth().ResetForTests();
		FPlatformSecureStore::Delete(FPlatformAuth::UserSecretName);
		FPlatformSecureStore::Delete(FPlatformAuth::ProvidersSecretName);
		const FString Uid = SignIn();
		ASSERT_FALSE(Uid.IsEmpty());
		ASSERT_TRUE(FPlatformSecureStore::Set(FPlatformAuth::ProvidersSecretName, TEXT("google.com=g-1")));
		const std::filesystem::path File = FPlatformSecureStore::GetSecretFilename(Secret).GetStd();
		const std::filesystem::path Kept = File.string() + ".kept";
		std::filesystem::rename(File, Kept);
		std::filesystem::create_directories(File / "inside");

		Auth().ResetForTests();
		EXPECT_EQ(Auth().CurrentUser(), nullptr) << *FString(Secret);
		EXPECT_NE(Auth().GetStoredUserError().View().find(File.filename().string()), std::string_view::npos) << *Auth().GetStoredUserError();
		EFirebaseAuthError Error = EFirebaseAuthError::None;
		EXPECT_TRUE(SignIn(&Error).IsEmpty()) << "no new user is made over the stored one";
		EXPECT_EQ(Error, EFirebaseAuthError::StoredUserUnreadable);
		FCredential Google;
		Google.ProviderId = SignInProviders::GoogleProviderId;
		Google.Token = TEXT("google-id-token");
		Google.Subject = TEXT("g-2");
		Error = EFirebaseAuthError::None;
		Auth().SignInWithCredential(Google, [&Error](EFirebaseAuthError InError, const FPlatformUser*) { Error = InError; });
		FGameThreadTaskQueue::Get().ProcessTasks();
		EXPECT_EQ(Error, EFirebaseAuthError::StoredUserUnreadable);
		EXPECT_EQ(Auth().CurrentUser(), nullptr);
		EXPECT_TRUE(std::filesystem::is_directory(File / "inside")) << "left as it was";

		// Readable again (the next start): the same user, with its providers.
		std::filesystem::remove_all(File);
		std::filesystem::rename(Kept, File);
		Auth().ResetForTests();
		ASSERT_TRUE(Auth().CurrentUser());
		EXPECT_EQ(Auth().CurrentUser()->Uid, Uid);
		EXPECT_EQ(Auth().CurrentUser()->ProviderData.Num(), 2);
		EXPECT_TRUE(Auth().GetStoredUserError().IsEmpty());
	}
}
