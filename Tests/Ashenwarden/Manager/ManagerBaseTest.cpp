#include <gtest/gtest.h>

#include "Ashenwarden/Core/QVCommonData.h"
#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/Game/QVManagers.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Runtime/TimerManager.h"

namespace
{
	// What the probe saw, across restarts.
	struct FProbeLog
	{
		int32 Initializes = 0;
		int32 PostInitializes = 0;
		int32 Deinitializes = 0;
		// In OnPostInitialize: did the timer the probe set in Initialize still exist, and were the
		// other managers already published?
		TArray<bool> OwnTimerAlive;
		TArray<bool> OthersPublished;
		int32 TimerFired = 0;
	};
	FProbeLog GProbe;
}

// A manager that starts a timer of its own in Initialize and checks its world in OnPostInitialize.
class UManagerBaseTestProbe : public UManagerBase
{
	AW_CLASS(UManagerBaseTestProbe, UManagerBase)

public:
	static inline TWeakObjectPtr<UManagerBaseTestProbe> _Instance;

	int32 Counter = 7;
	FString Label = TEXT("Default");
	int32 NotReflected = 3;
	AW_REFLECT(Counter, Label)

	void Initialize(FSubsystemCollectionBase& Collection) override
	{
		_Instance = this;
		++GProbe.Initializes;
		GetGameInstance()->GetTimerManager().SetTimer(OwnTimer, this, &UManagerBaseTestProbe::OnTimer, 1.0f, true);
	}
	void Deinitialize() override
	{
		++GProbe.Deinitializes;
		_Instance = nullptr;
	}
	void OnPostInitialize() override
	{
		++GProbe.PostInitializes;
		GProbe.OwnTimerAlive.Add(GetGameInstance()->GetTimerManager().TimerExists(OwnTimer));
		GProbe.OthersPublished.Add(UQVLogManager::_Instance.IsValid() && UNetManager::_Instance.IsValid() &&
			UOptionManager::_Instance.IsValid() && UTableManager::_Instance.IsValid() && UQVCommonData::_Instance.IsValid() &&
			UClientDataManager::_Instance.IsValid());
	}
	void OnTimer() { ++GProbe.TimerFired; }

	FTimerHandle OwnTimer;
};

namespace
{
	class ManagerBaseTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			GProbe = FProbeLog();
			ASSERT_TRUE(Harness.BootGame());
		}

		UQVGameInstance* GI() const { return Harness.GetQVGameInstance(); }

		FQVGameTestHarness Harness;
	};
}

TEST_F(ManagerBaseTest, EveryManagerIsPublishedBeforeAnyPostInitialize)
{
	EXPECT_EQ(GProbe.Initializes, 1);
	EXPECT_EQ(GProbe.PostInitializes, 1);
	EXPECT_EQ(GProbe.OthersPublished, TArray<bool>{true});
	// At start-up nothing clears the timers a manager set in its Initialize.
	EXPECT_EQ(GProbe.OwnTimerAlive, TArray<bool>{true});
	EXPECT_NE(UQVLogManager::_Instance.Get(), nullptr);
	EXPECT_NE(UNetManager::_Instance.Get(), nullptr);
	EXPECT_EQ(UQVLogManager::_Instance->GetOuter(), GI());
}

TEST_F(ManagerBaseTest, TheCollectionFollowsTheOneCreationOrder)
{
	const TArray<UManagerBase*> Managers = GI()->GetSubsystemArray<UManagerBase>();
	TArray<FString> Names;
	for (UManagerBase* Manager : Managers)
	{
		Names.Add(Manager->GetClass()->GetName());
	}
	// The base class itself is made too, first.
	ASSERT_FALSE(Names.IsEmpty());
	EXPECT_EQ(Names[0], TEXT("ManagerBase"));
	// The listed classes keep the list's order; the client data manager precedes the table manager.
	int32 Last = -1;
	for (const FString& Listed : FQVManagers::GetCreationOrder())
	{
		const int32 Index = Names.IndexOfByKey(Listed);
		if (Index != INDEX_NONE)
		{
			EXPECT_GT(Index, Last) << *Listed;
			Last = Index;
		}
	}
	EXPECT_LT(Names.IndexOfByKey(FString(TEXT("ClientDataManager"))), Names.IndexOfByKey(FString(TEXT("TableManager"))));
	// A manager the list does not know comes after the listed ones.
	EXPECT_GT(Names.IndexOfByKey(FString(TEXT("ManagerBaseTestProbe"))), Last);
}

TEST_F(ManagerBaseTest, RestartMakesEveryManagerAnewAndClearsItsTimers)
{
	const TWeakObjectPtr<UManagerBaseTestProbe> OldProbe(UManagerBaseTestProbe::_Instance.Get());
	const TWeakObjectPtr<UNetManager> OldNet(UNetManager::_Instance.Get());
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(GProbe.TimerFired, 1);
	ASSERT_EQ(GI()->ManagerCollection, &GI()->GetSubsystemCollection());

	GI()->ReStartGame();
	Harness.RunFrames(1);
	EXPECT_EQ(GProbe.Deinitializes, 1);
	EXPECT_EQ(GProbe.Initializes, 2);
	EXPECT_EQ(GProbe.PostInitializes, 2);
	// The timer the new probe set in its Initialize is gone before its OnPostInitialize.
	EXPECT_EQ(GProbe.OwnTimerAlive, (TArray<bool>{true, false}));
	EXPECT_EQ(GProbe.OthersPublished, (TArray<bool>{true, true}));
	EXPECT_FALSE(OldProbe.IsValid());
	EXPECT_FALSE(OldNet.IsValid());
	ASSERT_NE(UManagerBaseTestProbe::_Instance.Get(), nullptr);
	EXPECT_NE(UNetManager::_Instance.Get(), nullptr);

	// Neither the old timer nor the new one fires any more.
	Harness.AdvanceSeconds(3.0);
	EXPECT_EQ(GProbe.TimerFired, 1);
}

TEST_F(ManagerBaseTest, WithoutAHandedOverCollectionTheRestartKeepsTheManagers)
{
	GI()->ManagerCollection = nullptr;
	const TWeakObjectPtr<UManagerBaseTestProbe> Probe(UManagerBaseTestProbe::_Instance.Get());
	GI()->ReStartGame();
	Harness.RunFrames(1);
	EXPECT_TRUE(Probe.IsValid());
	EXPECT_EQ(GProbe.Initializes, 1);
	EXPECT_EQ(GProbe.PostInitializes, 2);
	// Its timers were still cleared.
	EXPECT_EQ(GProbe.OwnTimerAlive, (TArray<bool>{true, false}));
	Harness.AdvanceSeconds(2.0);
	EXPECT_EQ(GProbe.TimerFired, 0);
}

TEST_F(ManagerBaseTest, ResetDataRestoresTheReflectedFieldsOnly)
{
	UManagerBaseTestProbe* Probe = UManagerBaseTestProbe::_Instance.Get();
	ASSERT_NE(Probe, nullptr);
	Probe->Counter = 99;
	Probe->Label = TEXT("Changed");
	Probe->NotReflected = 42;
	Probe->ResetData();
	EXPECT_EQ(Probe->Counter, 7);
	EXPECT_EQ(Probe->Label, TEXT("Default"));
	EXPECT_EQ(Probe->NotReflected, 42);
}

TEST_F(ManagerBaseTest, ShutdownClearsTheInstancePointers)
{
	Harness.Loop.Shutdown();
	EXPECT_FALSE(UQVLogManager::_Instance.IsValid());
	EXPECT_FALSE(UNetManager::_Instance.IsValid());
	EXPECT_FALSE(UManagerBaseTestProbe::_Instance.IsValid());
	EXPECT_EQ(GProbe.Deinitializes, 1);
}
