// The headless ad-mediation plug-in: the initialised event after a start with a key, scripted
// loads and shows turned into the plug-in's events on its worker thread, and the signed reward
// proof each reward carries.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "Engine/Platform/AdsMediation.h"
#include "Engine/Platform/SignedRecord.h"
#include "Engine/Runtime/Async.h"

namespace
{
	const std::string Key = "reward-key-for-tests";
	const FString Unit = TEXT("0123456789abcdef");

	// Turns the plug-in's callbacks into short strings, so that a test can compare a whole
	// sequence of events with one list. The callbacks may come on the worker thread, so they only
	// record under Mutex; the tests check the result on their own thread after Drain.
	class AdsMediationTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FGameThreadTaskQueue::Get().Reset();
			// The reset comes before the key, the user and the handlers are set, so it cannot undo
			// them.
			UAppLovinMAX::ResetForTests();
			UAppLovinMAX::SetRewardKey(Key);
			UAppLovinMAX::SetUserId(TEXT("user_A"));
			Caller = std::this_thread::get_id();
			// Each handler keeps a copy of Note, and with it a pointer to this fixture, so no
			// handler may run after the fixture is gone.
			auto Note = [this](const char* Event, const FString& Extra = FString())
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				Events.Add(FString(Event) + Extra);
				// Stays true once one event has come on a thread other than the one that ran
				// SetUp.
				bOffThread = bOffThread || std::this_thread::get_id() != Caller;
			};
			UAppLovinMAX::OnSdkInitializedDelegate.AddLambda([Note](const FSdkConfiguration&) { Note("init"); });
			UAppLovinMAX::OnRewardedAdLoadedDelegate.AddLambda([Note](const FAdInfo& I) { Note("loaded ", I.AdUnitIdentifier); });
			UAppLovinMAX::OnRewardedAdLoadFailedDelegate.AddLambda(
				[Note](const FAdInfo&, const FAdError& E) { Note("loadfailed ", FString::Printf(TEXT("%d"), E.Code)); });
			UAppLovinMAX::OnRewardedAdDisplayFailedDelegate.AddLambda([Note](const FAdInfo&, const FAdError&) { Note("displayfailed"); });
			UAppLovinMAX::OnRewardedAdHiddenDelegate.AddLambda([Note](const FAdInfo&) { Note("hidden"); });
			UAppLovinMAX::OnRewardedAdClickedDelegate.AddLambda([Note](const FAdInfo&) { Note("clicked"); });
			UAppLovinMAX::OnRewardedAdReceivedRewardDelegate.AddLambda(
				[this, Note](const FAdInfo&, const FAdReward& R)
				{
					{
						// The inner block lets go of Mutex before Note takes it again; std::mutex
						// is not recursive, so holding it across that call would deadlock.
						std::lock_guard<std::mutex> Lock(Mutex);
						Proofs.Add(R.ServerProof);
					}
					Note("reward");
				});
		}
		void TearDown() override
		{
			UAppLovinMAX::ResetForTests();
			FGameThreadTaskQueue::Get().Reset();
		}

		// Returns the events since the last Drain and forgets them. Flush comes first, so that
		// what the worker hands to the game thread is queued before ProcessTasks runs. Mutex is
		// taken only after both, because the handlers they run need it themselves.
		TArray<FString> Drain()
		{
			UAppLovinMAX::Flush();
			FGameThreadTaskQueue::Get().ProcessTasks();
			std::lock_guard<std::mutex> Lock(Mutex);
			TArray<FString> Out = Events;
			Events.Empty();
			return Out;
		}

		std::mutex Mutex;
		TArray<FString> Events;
		TArray<FString> Proofs;
		bool bOffThread = false;
		std::thread::id Caller;
	};

	TEST_F(AdsMediationTest, StartsOnlyWithAKey)
	{
		UAppLovinMAX::Initialize(FString());
		EXPECT_TRUE(Drain().IsEmpty());
		EXPECT_FALSE(UAppLovinMAX::IsInitialized());
		UAppLovinMAX::Initialize(TEXT("sdk-key"));
		EXPECT_FALSE(UAppLovinMAX::IsInitialized()) << "initialised inside the call";
		EXPECT_EQ(Drain(), TArray<FString>({TEXT("init")}));
		EXPECT_TRUE(UAppLovinMAX::IsInitialized());
		EXPECT_TRUE(bOffThread);
		// The recorded calls can be read by tests and logs, so the key given to Initialize must
		// not appear in them.
		for (const FString& Call : UAppLovinMAX::GetCalls())
		{
			EXPECT_EQ(Call.Find(TEXT("sdk-key")), INDEX_NONE);
		}
	}

	TEST_F(AdsMediationTest, ScriptedShowsBecomeTheirEvents)
	{
		using EShow = UAppLovinMAX::EShow;
		// The order inside Expected counts: a click comes before the reward, and the reward before
		// the ad is hidden. A show that times out gives no event at all, not even a failure.
		const struct
		{
			const char* Name;
			EShow Show;
			bool bGameThread;
			TArray<FString> Expected;
		} Cases[] = {
			{"rewarded", EShow::Rewarded, false, {TEXT("reward"), TEXT("hidden")}},
			{"rewarded, game thread", EShow::Rewarded, true, {TEXT("reward"), TEXT("hidden")}},
			{"clicked", EShow::ClickedAndRewarded, false, {TEXT("clicked"), TEXT("reward"), TEXT("hidden")}},
			{"rewarded twice", EShow::RewardedTwice, false, {TEXT("reward"), TEXT("reward"), TEXT("hidden")}},
			{"closed early", EShow::ClosedEarly, false, {TEXT("hidden")}},
			{"display failed", EShow::DisplayFailed, false, {TEXT("displayfailed")}},
			{"timed out", EShow::TimedOut, false, {}},
		};
		for (const auto& Case : Cases)
		{
			// A show uses up its ad, so each case loads a new one; draining here also keeps the
			// loaded event out of the list compared after the show.
			UAppLovinMAX::LoadRewardedAd(Unit);
			EXPECT_EQ(Drain(), TArray<FString>({TEXT("loaded ") + Unit})) << Case.Name;
			ASSERT_TRUE(UAppLovinMAX::IsRewardedAdReady(Unit)) << Case.Name;
			UAppLovinMAX::FScript Script;
			Script.Show = Case.Show;
			Script.bOnGameThread = Case.bGameThread;
			UAppLovinMAX::PushNextShow(Script);
			UAppLovinMAX::ShowRewardedAd(Unit);
			// Checked before Drain: the ad stops being ready in the call itself, not when its
			// events arrive.
			EXPECT_FALSE(UAppLovinMAX::IsRewardedAdReady(Unit)) << Case.Name << ": a shown ad is used up";
			EXPECT_EQ(Drain(), Case.Expected) << Case.Name;
		}
		// A show with nothing loaded fails to display.
		UAppLovinMAX::ShowRewardedAd(Unit);
		EXPECT_EQ(Drain(), TArray<FString>({TEXT("displayfailed")}));
	}

	TEST_F(AdsMediationTest, FailedLoadsAndTheRewardProof)
	{
		UAppLovinMAX::FScript Fail;
		Fail.Load = UAppLovinMAX::ELoad::Failed;
		Fail.ErrorCode = 204;
		UAppLovinMAX::PushNextLoad(Fail);
		UAppLovinMAX::LoadRewardedAd(Unit);
		EXPECT_EQ(Drain(), TArray<FString>({TEXT("loadfailed 204")}));
		EXPECT_FALSE(UAppLovinMAX::IsRewardedAdReady(Unit));

		// The scripted failure held for one load only, so these unscripted rounds load, show and
		// reward, leaving one proof each.
		for (int32 I = 0; I < 2; ++I)
		{
			UAppLovinMAX::LoadRewardedAd(Unit);
			Drain();
			UAppLovinMAX::ShowRewardedAd(Unit);
			Drain();
		}
		ASSERT_EQ(Proofs.Num(), 2);
		FAdRewardProof First, Second;
		ASSERT_TRUE(FAdRewardProof::Verify(Proofs[0].View(), Key, First));
		ASSERT_TRUE(FAdRewardProof::Verify(Proofs[1].View(), Key, Second));
		EXPECT_EQ(First.UserID, TEXT("user_A"));
		EXPECT_EQ(First.AdUnitID, Unit);
		// The same user and ad unit earn both rewards, so the reward id is what tells the two
		// proofs apart.
		EXPECT_NE(First.RewardID, Second.RewardID);
		// The same proof checked with another key must be refused. First is passed again as the
		// output, so its fields are compared before this call.
		EXPECT_FALSE(FAdRewardProof::Verify(Proofs[0].View(), "other", First));
	}
}
