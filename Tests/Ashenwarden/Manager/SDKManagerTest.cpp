// The SDK manager on the booted game: the remote configuration fetched and activated at start,
// the update decision by version texts, the build under review and the store pages.
#include <gtest/gtest.h>

#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Platform/PlatformMisc.h"
#include "Engine/Platform/RemoteConfig.h"

namespace
{
	// The remote configuration and the engine settings are static and outlive a fixture, so both
	// are cleared around each test; the game itself is booted anew for each one.
	class SDKManagerTest : public ::testing::Test
	{
	protected:
		FQVGameTestHarness Harness;
		USDKManager* SDK = nullptr;

		void SetUp() override
		{
			FEngineSettings::Reset();
			UFirebaseRemoteConfig::Reset();
			ASSERT_TRUE(Harness.BootGame());
			SDK = USDKManager::_Instance.Get();
			ASSERT_NE(SDK, nullptr);
		}
		void TearDown() override
		{
			UFirebaseRemoteConfig::Reset();
			FEngineSettings::Reset();
		}

		// The answer of one update check: -1 when the callback never ran.
		int32 Check(bool& bNeed)
		{
			// The lambda writes to locals by reference and the result is returned at once, so this
			// only works because the check answers before AppUpdateCheck returns. bNeed keeps its
			// old value if no answer comes.
			int32 Result = -1;
			SDK->AppUpdateCheck(TDelegate<void(int32, bool)>::CreateLambda([&](int32 R, bool bN) {
				Result = R;
				bNeed = bN;
			}));
			return Result;
		}
	};
}

TEST(SDKManagerRules, TheUpdateRuleComparesTheFirstTwoPartsAsText)
{
	struct FCase
	{
		const char* Build;
		bool bNeed;
	};
	// The rule asks whether the parts differ, not which is newer: "2.58.0" needs an update too,
	// and "02.59" differs from "2.59" as text. Empty parts are skipped, so ".2.59." still gives 2
	// and 59. Only parts that are present count: "2" matches, "3" does not, and an empty text has
	// nothing to differ.
	const FCase Cases[] = {{"2.59.7", false}, {"2.60.0", true}, {"3.0.0", true}, {"2.58.0", true}, {"2", false}, {"3", true},
		{"2..59", false}, {"", false}, {"02.59", true}, {"2.59", false}, {".2.59.", false}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(USDKManager::NeedsUpdate(FString(Case.Build), USDKManager::ClientVersion), Case.bNeed) << Case.Build;
	}
}

TEST_F(SDKManagerTest, TheStartFetchesAndActivatesOnALaterFrame)
{
	// A service value is only what the next fetch will find; SetRemoteValue, used further down,
	// makes a value active at once.
	UFirebaseRemoteConfig::SetServiceValue(TEXT("BuildVersion"), TEXT("3.0.0"));
	SDK->Update_FirebaseRemoteConfig();
	EXPECT_TRUE(UFirebaseRemoteConfig::GetString(TEXT("BuildVersion")).IsEmpty()) << "not before the fetch ends";
	bool bNeed = false;
	// With no active BuildVersion the check still answers 0 and asks for no update, like the empty
	// text in the rule's cases.
	EXPECT_EQ(Check(bNeed), 0);
	EXPECT_FALSE(bNeed);
	Harness.RunFrames(1);
	EXPECT_STREQ(*UFirebaseRemoteConfig::GetString(TEXT("BuildVersion")), "3.0.0");
	EXPECT_EQ(Check(bNeed), 0);
	EXPECT_TRUE(bNeed);
	// The callback is dropped once answered. One left bound would still refer to the locals of a
	// finished Check.
	EXPECT_FALSE(SDK->OnUpdateCheck.IsBound());

	// A failed fetch keeps the active values.
	UFirebaseRemoteConfig::SetServiceValue(TEXT("BuildVersion"), TEXT("2.59.1"));
	UFirebaseRemoteConfig::FailNextFetch();
	SDK->Update_FirebaseRemoteConfig();
	Harness.RunFrames(1);
	EXPECT_STREQ(*UFirebaseRemoteConfig::GetString(TEXT("BuildVersion")), "3.0.0");
}

TEST_F(SDKManagerTest, TheBuildUnderReviewUsesTheDevelopmentEndpointAndNeverUpdates)
{
	// The server settings are static and the fixture does not reset them, so the test puts the
	// locale back itself.
	const uint8 OldLocale = ServerSettings::Locale_Server;
	UFirebaseRemoteConfig::SetRemoteValue(TEXT("BuildVersion"), TEXT("9.0.0"));
	UFirebaseRemoteConfig::SetRemoteValue(TEXT("RefereeVersion"), TEXT("2.59.0 "));
	bool bNeed = false;
	// The blank keeps the review branch out, so the plain rule decides: 9 against 2 needs an
	// update.
	Check(bNeed);
	EXPECT_TRUE(bNeed) << "a blank after the version is no match";
	EXPECT_EQ(ServerSettings::Locale_Server, OldLocale);

	UFirebaseRemoteConfig::SetRemoteValue(TEXT("RefereeVersion"), TEXT("2.59.0"));
	// BuildVersion is still 9.0.0, so the review match must win over the update rule.
	EXPECT_EQ(Check(bNeed), 0);
	EXPECT_FALSE(bNeed);
	EXPECT_EQ(ServerSettings::SelectServer, ESelectServer::Dev);
	EXPECT_EQ(ServerSettings::Locale_Server, 3);
	EXPECT_EQ(ServerSettings::Select_ServerIP, ServerSettings::Server_Dev) << "an endpoint of the settings, never one from the configuration";

	// An unbound callback still takes the review branch.
	ServerSettings::Locale_Server = OldLocale;
	SDK->AppUpdateCheck(TDelegate<void(int32, bool)>());
	EXPECT_EQ(ServerSettings::Locale_Server, 3);
	ServerSettings::Locale_Server = OldLocale;
	ServerSettings::Update_ServerIP();
}

TEST_F(SDKManagerTest, StorePagesAndTheBridge)
{
	// No store page set (as shipped): the review opens nothing, not a bare "?action=write-review".
	GConfig->SetString(TEXT("/Script/Ashenwarden.SDKManager"), TEXT("AppStorePageURL"), TEXT(""), GGameIni);
	FPlatformProcess::Reset();
	EXPECT_FALSE(SDK->Call_OpenStoreReview());
	EXPECT_TRUE(FPlatformProcess::GetLaunchedURLs().IsEmpty());

	GConfig->SetString(TEXT("/Script/Ashenwarden.SDKManager"), TEXT("AppStorePageURL"), TEXT("store://app/id42"), GGameIni);
	GConfig->SetString(TEXT("/Script/Ashenwarden.SDKManager"), TEXT("AndroidStorePageURL"), TEXT("market://details?id="), GGameIni);
	FPlatformProcess::Reset();
	SDK->Call_OpenStore();
	EXPECT_TRUE(SDK->Call_OpenStoreReview());
	SDK->AppUpdate_Android();
	// The launches are listed in call order: the plain page, the page with the review query, then
	// the Android page with the bundle identifier appended.
	EXPECT_EQ(FPlatformProcess::GetLaunchedURLs(),
		(TArray<FString>{TEXT("store://app/id42"), TEXT("store://app/id42?action=write-review"), TEXT("market://details?id=") + FPlatformMisc::GetBundleIdentifier()}));

	ASSERT_NE(SDK->AndroidBridge, nullptr);
	const auto Bridge = SDK->AndroidBridge;
	// A second Init_Android must keep the bridge that exists rather than make another.
	SDK->Init_Android();
	EXPECT_EQ(SDK->AndroidBridge, Bridge);
}
