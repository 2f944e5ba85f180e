// Rewarded ads on the booted game: ShowAds with the ad-removal benefit, the scripted ends of a
// show (reward, closed early, display failure, a repeated reward, no answer), the reload back-off
// on the game's timer, replaced requests, and the reward's proof; every plug-in event arrives on
// the plug-in's own thread and is handed to the game thread.
#include <gtest/gtest.h>

#include <climits>

#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/UI/UILogCapture.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Server/Offline/PurchaseVerification.h"
#include "Ashenwarden/Service/AdSDK.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Engine/Platform/AdsMediation.h"
#include "Engine/Platform/AnalyticsServices.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/Platform/SignedRecord.h"

namespace
{
	constexpr int32 NoAnswer = INT_MIN;
	const FString Unit = TEXT("0123456789abcdef");

	int32 CountEvents(const TCHAR* Name)
	{
		int32 Count = 0;
		for (const FString& Event : UFirebaseAnalyticsLibrary::GetEventNames())
		{
			Count += Event == Name ? 1 : 0;
		}
		return Count;
	}

	class AdSDKTest : public ::testing::Test
	{
	protected:
		FQVGameTestHarness Harness;
		USDKManager* SDK = nullptr;
		UAdSDK* Ad = nullptr;

		void SetUp() override { Boot(true); }

		void Boot(bool bWithKey)
		{
			UAppLovinMAX::ResetForTests();
			UFirebaseAnalyticsLibrary::ResetForTests();
			Harness.WriteFile("Config/DefaultGame.ini",
				std::string("[AdSDK]\nRewardedAdUnitID=") + Unit.GetStd() + "\nSdkKey=" + (bWithKey ? "headless-sdk-key" : "") + "\n");
			ASSERT_TRUE(Harness.BootGame());
			SDK = USDKManager::_Instance.Get();
			ASSERT_NE(SDK, nullptr);
			Ad = SDK->GetAdObject();
			ASSERT_NE(Ad, nullptr);
			// The initialised event, then the preload; the player signed in (the ads' user).
			FPlatformAuth::Get().SignInAnonymously([](EFirebaseAuthError, const FPlatformUser*) {});
			Pump();
			ASSERT_FALSE(ULoginManager::_Instance->GetToken().IsEmpty());
		}
		void TearDown() override { UAppLovinMAX::ResetForTests(); }

		// Frames until the plug-in's worker and the game thread are both quiet.
		void Pump(int32 Frames = 4)
		{
			for (int32 I = 0; I < Frames; ++I)
			{
				UAppLovinMAX::Flush();
				Harness.RunFrames(1);
			}
		}
		TDelegate<void(int32)> Into(int32& Result, int32* Calls = nullptr)
		{
			return TDelegate<void(int32)>::CreateLambda([&Result, Calls](int32 R) {
				Result = R;
				if (Calls)
				{
					++*Calls;
				}
			});
		}
		int32 Show(const UAppLovinMAX::FScript& Script)
		{
			UAppLovinMAX::PushNextShow(Script);
			int32 Result = NoAnswer;
			SDK->ShowAds(Into(Result));
			EXPECT_EQ(Result, NoAnswer) << "answered inside the call";
			Pump();
			return Result;
		}
	};
}

TEST_F(AdSDKTest, StartsTheSdkAndPreloadsOnce)
{
	EXPECT_TRUE(UAppLovinMAX::IsInitialized());
	EXPECT_EQ(UAppLovinMAX::CountCalls(TEXT("Initialize")), 1);
	EXPECT_EQ(UAppLovinMAX::CountCalls(TEXT("LoadRewardedAd ") + Unit), 1);
	EXPECT_TRUE(UAppLovinMAX::IsRewardedAdReady(Unit));
	EXPECT_EQ(Ad->RetryLimitCount_, UAdSDK::PreloadRetries);
	// Verbose SDK logging only in development builds.
	EXPECT_EQ(UAppLovinMAX::IsVerboseLoggingEnabled(), AW_DEVELOPMENT_TOOLS != 0);
}

TEST_F(AdSDKTest, EachEndOfAShowGivesItsOneResult)
{
	using EShow = UAppLovinMAX::EShow;
	const struct
	{
		const char* Name;
		EShow Show;
		int32 Result;
		int32 Rewards;
		bool bProof;
	} Cases[] = {
		{"watched", EShow::Rewarded, UAdSDK::ResultRewarded, 1, true},
		{"clicked and watched", EShow::ClickedAndRewarded, UAdSDK::ResultRewarded, 1, true},
		{"reward event twice", EShow::RewardedTwice, UAdSDK::ResultRewarded, 1, true},
		{"closed early", EShow::ClosedEarly, UAdSDK::ResultClosed, 0, false},
		{"display failed", EShow::DisplayFailed, UAdSDK::ResultFailed, 0, false},
		{"no answer", EShow::TimedOut, NoAnswer, 0, false},
	};
	for (const auto& Case : Cases)
	{
		UFirebaseAnalyticsLibrary::ResetForTests();
		SDK->TakeAdRewardProof();
		UAppLovinMAX::FScript Script;
		Script.Show = Case.Show;
		EXPECT_EQ(Show(Script), Case.Result) << Case.Name;
		EXPECT_EQ(CountEvents(TEXT("RVComplete")), Case.Rewards) << Case.Name;
		EXPECT_FALSE(Ad->WaitShowAd_) << Case.Name;
		const FString Proof = SDK->TakeAdRewardProof();
		EXPECT_EQ(!Proof.IsEmpty(), Case.bProof) << Case.Name;
		if (Case.bProof)
		{
			FAdRewardProof Parsed;
			ASSERT_TRUE(FAdRewardProof::Verify(Proof.View(), PurchaseVerification::ProcessKeys().AdKey, Parsed)) << Case.Name;
			EXPECT_EQ(Parsed.AdUnitID, Unit);
			EXPECT_EQ(Parsed.UserID, ULoginManager::_Instance->GetToken());
			EXPECT_TRUE(SDK->TakeAdRewardProof().IsEmpty()) << "taken once";
		}
		// The next show loads a new ad (none is preloaded after a show) and is shown when it comes.
		EXPECT_FALSE(UAppLovinMAX::IsRewardedAdReady(Unit));
	}
}

TEST_F(AdSDKTest, TheAdRemovalBenefitAnswersAtOnceWithoutAnAd)
{
	UQVPlayerDataManager::Get()->GetGameData().PlayerInfo_.Money.SetMoney(EMoneyKind::REMOVE_AD, QVUnitCount(int64(1)));
	const int32 Shows = UAppLovinMAX::CountCalls(TEXT("ShowRewardedAd"));
	int32 Result = NoAnswer;
	SDK->ShowAds(Into(Result));
	EXPECT_EQ(Result, UAdSDK::ResultRemoveAd);
	Pump();
	EXPECT_EQ(UAppLovinMAX::CountCalls(TEXT("ShowRewardedAd")), Shows);
	EXPECT_EQ(CountEvents(TEXT("RVComplete")), 0);
}

TEST_F(AdSDKTest, FailedLoadsBackOffOnTheGameTimerAndThenAnswerTheWaitingShow)
{
	// The preloaded ad is used up; then every load fails.
	ASSERT_EQ(Show(UAppLovinMAX::FScript()), UAdSDK::ResultRewarded);
	UAppLovinMAX::FScript Fail;
	Fail.Load = UAppLovinMAX::ELoad::Failed;
	UAppLovinMAX::SetScript(Fail);
	const int32 LoadsBefore = UAppLovinMAX::CountCalls(TEXT("LoadRewardedAd"));
	int32 Result = NoAnswer;
	SDK->ShowAds(Into(Result));
	Pump();
	EXPECT_EQ(UAppLovinMAX::CountCalls(TEXT("LoadRewardedAd")) - LoadsBefore, 1);
	EXPECT_TRUE(Ad->WaitShowAd_);

	// While a reload waits, another show is refused at once and the reload goes on.
	int32 Refused = NoAnswer;
	SDK->ShowAds(Into(Refused));
	Pump(2);
	EXPECT_EQ(Refused, UAdSDK::ResultFailed);
	// That request replaced the first: it gets nothing; so ask again after the reload.
	EXPECT_EQ(Result, NoAnswer);

	// The retries come 2, 4 and 8 seconds after each failure, on the game's timer.
	FTimerManager& Timers = *GetGameServices().FindTimerManager();
	for (const float Delay : {2.f, 4.f, 8.f})
	{
		const int32 Before = UAppLovinMAX::CountCalls(TEXT("LoadRewardedAd"));
		ASSERT_TRUE(Timers.IsTimerActive(Ad->ReloadTimerHandle_)) << Delay;
		const float Remaining = Timers.GetTimerRemaining(Ad->ReloadTimerHandle_);
		EXPECT_NEAR(Remaining, Delay, 0.2f);
		Harness.AdvanceSeconds(Remaining - 0.1f);
		Pump(1);
		EXPECT_EQ(UAppLovinMAX::CountCalls(TEXT("LoadRewardedAd")), Before) << Delay;
		Harness.AdvanceSeconds(0.1);
		Pump();
		EXPECT_EQ(UAppLovinMAX::CountCalls(TEXT("LoadRewardedAd")), Before + 1) << Delay;
	}
	EXPECT_EQ(UAppLovinMAX::CountCalls(TEXT("LoadRewardedAd")) - LoadsBefore, 4);
	Harness.AdvanceSeconds(70.0);
	Pump();
	EXPECT_EQ(UAppLovinMAX::CountCalls(TEXT("LoadRewardedAd")) - LoadsBefore, 4) << "no retry left";

	// A show that waits through every failure answers -1 after its fourth failed load.
	int32 Waited = NoAnswer;
	SDK->ShowAds(Into(Waited));
	Pump();
	for (int32 Retry = 0; Retry < 3; ++Retry)
	{
		EXPECT_EQ(Waited, NoAnswer);
		Harness.AdvanceSeconds(Timers.GetTimerRemaining(Ad->ReloadTimerHandle_) + 0.05);
		Pump();
	}
	EXPECT_EQ(Waited, UAdSDK::ResultFailed);
	EXPECT_FALSE(Ad->WaitShowAd_);

	// A later successful load shows nothing: nobody is waiting.
	UAppLovinMAX::SetScript(UAppLovinMAX::FScript());
	const int32 Shows = UAppLovinMAX::CountCalls(TEXT("ShowRewardedAd"));
	Ad->LoadAd(0);
	Pump();
	EXPECT_EQ(UAppLovinMAX::CountCalls(TEXT("ShowRewardedAd")), Shows);
}

TEST_F(AdSDKTest, ASecondRequestReplacesThePendingOne)
{
	UAppLovinMAX::FScript Slow;
	Slow.DelayMs = 20;
	UAppLovinMAX::PushNextShow(Slow);
	int32 First = NoAnswer, Second = NoAnswer;
	int32 SecondCalls = 0;
	SDK->ShowAds(Into(First));
	SDK->ShowAds(Into(Second, &SecondCalls));
	Pump(8);
	EXPECT_EQ(First, NoAnswer);
	EXPECT_EQ(Second, UAdSDK::ResultRewarded);
	EXPECT_EQ(SecondCalls, 1);
}

TEST_F(AdSDKTest, WithoutAnAdObjectTheCallerStillGetsAnAnswer)
{
	SDK->ADObject_ = nullptr;
	int32 Result = NoAnswer;
	SDK->ShowAds(Into(Result));
	Pump();
	EXPECT_EQ(Result, UAdSDK::ResultFailed);
}

TEST(AdSDKSettings, WithoutAKeyOrAnAdUnitEveryShowFailsAndTheFirstOneWarns)
{
	const struct
	{
		const char* Name;
		const char* Ini;
		int32 Initialised;
		const char* Missing;
	} Cases[] = {
		{"no key", "[AdSDK]\nRewardedAdUnitID=0123456789abcdef\nSdkKey=\n", 0, "no SDK key is set (SdkKey of [AdSDK])"},
		{"no ad unit", "[AdSDK]\nRewardedAdUnitID=\nSdkKey=headless-sdk-key\n", 1, "no ad unit is set (RewardedAdUnitID of [AdSDK])"},
	};
	for (const auto& Case : Cases)
	{
		FQVGameTestHarness Harness;
		UAppLovinMAX::ResetForTests();
		Harness.WriteFile("Config/DefaultGame.ini", Case.Ini);
		FUILogCapture Warnings;
		ASSERT_TRUE(Harness.BootGame()) << Case.Name;
		UAppLovinMAX::Flush();
		Harness.RunFrames(2);
		EXPECT_EQ(UAppLovinMAX::CountCalls(TEXT("Initialize")), Case.Initialised) << Case.Name;
		// A run that asks for no ad does not need the setting: nothing on the console yet.
		EXPECT_FALSE(Warnings.All.Contains(TEXT("Rewarded ads"))) << Case.Name << ": " << Warnings.All.GetStd();
		for (int32 Show = 0; Show < 2; ++Show)
		{
			int32 Result = NoAnswer;
			USDKManager::_Instance->ShowAds(TDelegate<void(int32)>::CreateLambda([&Result](int32 R) { Result = R; }));
			UAppLovinMAX::Flush();
			Harness.RunFrames(2);
			EXPECT_EQ(Result, UAdSDK::ResultFailed) << Case.Name << " show " << Show;
		}
		const FString Warning = FString(TEXT("Rewarded ads: an ad was asked for, but ")) + Case.Missing;
		TArray<FString> Lines;
		Warnings.All.ParseIntoArray(Lines, TEXT("\n"), true);
		EXPECT_EQ(Lines.FilterByPredicate([](const FString& Line) { return Line.Contains(TEXT("Rewarded ads")); }).Num(), 1)
			<< Case.Name << ": " << Warnings.All.GetStd();
		EXPECT_TRUE(Warnings.All.Contains(Warning)) << Case.Name << ": " << Warnings.All.GetStd();
		UAppLovinMAX::ResetForTests();
	}
}

TEST(AdSDKRules, TheReloadDelayDoublesUpToSixtyFourSeconds)
{
	const struct
	{
		int32 Attempt;
		float Seconds;
	} Cases[] = {{1, 2.f}, {2, 4.f}, {3, 8.f}, {4, 16.f}, {5, 32.f}, {6, 64.f}, {7, 64.f}, {40, 64.f}};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(UAdSDK::ReloadDelaySeconds(Case.Attempt), Case.Seconds) << Case.Attempt;
	}
}
