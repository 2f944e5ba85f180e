/*
 * Boots the game on a test harness and drives the game instance through its life: start and
 * shutdown, ticks, level changes, background and foreground, restart and quit. Many effects wait
 * for a frame, among them level opens, restarts and life-cycle events raised on another thread, so
 * several tests act, check what must not have changed yet, run frames and check again. Results are
 * often read from recorders, such as the test proxy, the event log and the notification service.
 * Tests that need settings in place before boot build their own harness instead of using the
 * fixture.
 */
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "Ashenwarden/Character/QVCharacterUID.h"
#include "Ashenwarden/Control/Input/PreInputProcessor.h"
#include "Ashenwarden/Core/QVCommonData.h"
#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/Service/Service_AnalyticsMgr.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/MessageBoxWidget.h"
#include "Ashenwarden/UI/Net_MessageBoxWidget.h"
#include "Ashenwarden/UI/NoticeMsessageBox.h"
#include "Ashenwarden/UI/SimpleMessageBoxWidget.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Ashenwarden/UI/WaitLockWidget.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/ShaderPipelineCache.h"
#include "Engine/Framework/SlateApplication.h"
#include "Engine/Platform/ApplicationLifecycle.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/LocalNotification.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/Platform/PlatformMisc.h"

namespace
{
	class GameInstanceTest : public ::testing::Test
	{
	protected:
		// A failed boot stops the test here, before its body reads a null game instance.
		void SetUp() override { ASSERT_TRUE(Harness.BootGame()); }

		UQVGameInstance* GI() const { return Harness.GetQVGameInstance(); }
		FHeadlessLocalNotificationService& Notifications() const { return FLocalNotificationModule::GetHeadlessService(); }
		// The scheduled offline-reward reminders (saving the options may schedule other kinds too).
		TArray<FLocalNotificationRecord> OfflineReminders() const
		{
			TArray<FLocalNotificationRecord> Result = Notifications().GetScheduled();
			Result.RemoveAll([](const FLocalNotificationRecord& Record) { return Record.ActivationEvent != TEXT("OfflineEvent"); });
			return Result;
		}

		// Raises a life-cycle event on a thread of its own, as a phone does, then runs the frame that
		// carries the posted work to the game thread.
		void RaiseOffThread(EApplicationLifecycleEvent Event)
		{
			std::thread Other([Event]() { FPlatformApplication::Raise(Event); });
			// The join makes sure the event has been raised before the frame runs; without it the
			// frame could pass too early and carry nothing.
			Other.join();
			Harness.RunFrames(1);
		}

		FQVGameTestHarness Harness;
	};
}

TEST_F(GameInstanceTest, InitBringsUpTheManagersTheClockAndTheSession)
{
	ASSERT_NE(GI(), nullptr);
	EXPECT_EQ(UQVGameInstance::_Instance.Get(), GI());
	EXPECT_EQ(GI()->GetWorld()->GetName(), TEXT("Login"));
	EXPECT_NE(UQVCommonData::_Instance.Get(), nullptr);
	EXPECT_NE(UOptionManager::_Instance.Get(), nullptr);
	EXPECT_NE(UQVPlayerDataManager::Get(), nullptr);
	// The game clock starts at the device's UTC time.
	EXPECT_EQ(GI()->ServerTime_.GetTicks(), FEngineTestHarness::DefaultStartTicks);
	EXPECT_TRUE(UService_AnalyticsMgr::IsSessionActive());
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Analytics.StartSession")), 1);
	// The device settings were applied once.
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Scalability.Apply")), 1);
	// No asset of the four classes exists in the test content: each field stays null.
	EXPECT_EQ(GI()->DefaultAIController, nullptr);
	EXPECT_EQ(GI()->HpBarWidgetTemplate, nullptr);
	EXPECT_EQ(GI()->CurSceneType_, ESceneType::Login);
	EXPECT_EQ(GI()->m_MovementTestID, 1);
	EXPECT_EQ(GI()->FistSkillDelayFactor_, 0.5f);
	EXPECT_EQ(GI()->LoginLevelName, FName(TEXT("Login")));

	// Shut down inside the test, as the static state left behind is part of the check: the session
	// has ended and the weak pointer no longer leads anywhere.
	Harness.Loop.Shutdown();
	EXPECT_FALSE(UService_AnalyticsMgr::IsSessionActive());
	EXPECT_FALSE(UQVGameInstance::_Instance.IsValid());
}

TEST_F(GameInstanceTest, TickAdvancesTheGameClockByRoundedTicks)
{
	const int64 Start = GI()->ServerTime_.GetTicks();
	// A tick is 100 nanoseconds, so 0.016 seconds make 0.016 * 10,000,000 = 160000.
	GI()->Tick(0.016f);
	EXPECT_EQ(GI()->ServerTime_.GetTicks() - Start, 160000);
	// Broken deltas leave the clock alone.
	GI()->Tick(0.0f);
	GI()->Tick(-0.5f);
	GI()->Tick(std::numeric_limits<float>::quiet_NaN());
	GI()->Tick(-std::numeric_limits<float>::infinity());
	EXPECT_EQ(GI()->ServerTime_.GetTicks() - Start, 160000);
	// A long frame (the app was suspended for two hours) counts in full.
	GI()->Tick(7200.0f);
	// 7200 seconds are 72,000,000,000 ticks, far beyond 32 bits, and come on top of the 160000
	// from before.
	EXPECT_EQ(GI()->ServerTime_.GetTicks() - Start, 160000 + 72000000000LL);

	// The engine loop ticks it once per frame.
	const int64 BeforeFrames = GI()->ServerTime_.GetTicks();
	// A frame is 1/64 second or 156250 ticks, a value a float holds exactly, so 64 frames add one
	// full second with no rounding left over.
	Harness.RunFrames(64);
	EXPECT_EQ(GI()->ServerTime_.GetTicks() - BeforeFrames, 64 * 156250);
}

TEST(GameInstanceCurrencyTest, EmptyDeviceCurrencyGivesKRW)
{
	struct FCase
	{
		const TCHAR* Device;
		const TCHAR* Expected;
	};
	const FCase Cases[] = {{TEXT(""), TEXT("KRW")}, {TEXT("USD"), TEXT("USD")}, {TEXT("JPY"), TEXT("JPY")}};
	for (const FCase& Case : Cases)
	{
		FQVGameTestHarness Harness;
		// The test resets the platform itself and then sets the currency, in that order and ahead
		// of BootGame; a reset during boot would come after the currency was set.
		Harness.Settings.bResetPlatform = false;
		FPlatformServices::ResetAll();
		FPlatformMisc::SetLocalCurrencyCode(Case.Device);
		ASSERT_TRUE(Harness.BootGame());
		EXPECT_EQ(UQVCommonData::CurrencyCode, Case.Expected) << Case.Device;
	}
}

TEST(GameInstanceStartTest, OnStartRegistersTheTouchPreProcessorAndLetsTheShaderCacheRun)
{
	struct FEarlier : IInputProcessor
	{
		// Does nothing; the object is there to hold the first place in the list of pre-processors.
		void Tick(const float DeltaTime, FSlateApplication& SlateApp) override {}
	};
	struct FCase
	{
		bool bPipelineCache;
	};
	for (const FCase& C : {FCase{true}, FCase{false}})
	{
		// State from the round before is cleared and the switch is set ahead of the boot, so the
		// game starts with the value under test.
		FShaderPipelineCache::ResetForTests();
		IConsoleManager::Get().Exec(C.bPipelineCache ? TEXT("r.ShaderPipelineCache.Enabled 1") : TEXT("r.ShaderPipelineCache.Enabled 0"));
		FSlateApplication& App = FSlateApplication::Get();
		const TSharedPtr<IInputProcessor> Earlier = MakeShared<FEarlier>();
		App.RegisterInputPreProcessor(Earlier);
		// Declared outside the block, so the shared pointer outlives the harness and can still be
		// searched for once the game is gone.
		TSharedPtr<FPreInputProcessor> Processor;
		{
			FQVGameTestHarness Harness;
			ASSERT_TRUE(Harness.BootGame());
			Processor = Harness.GetQVGameInstance()->InputProcessor;
			ASSERT_NE(Processor, nullptr);
			// Behind the one registered before.
			EXPECT_EQ(App.FindInputPreProcessor(Processor), 1);
			EXPECT_EQ(App.GetNumInputPreProcessors(), 2);
			// Pre-processing consumes nothing; a press is told to one asker only.
			const FPointerEvent Touch(0, FVector2D(5.0, 5.0), true);
			EXPECT_FALSE(Processor->isTouchDown());
			EXPECT_FALSE(App.ProcessMouseButtonDownEvent(Touch));
			// The first ask is told of the press and clears it, so the second gets false.
			EXPECT_TRUE(Processor->isTouchDown());
			EXPECT_FALSE(Processor->isTouchDown());
			App.ProcessMouseButtonDownEvent(Touch);
			// A press that is lifted before anyone asks is forgotten.
			EXPECT_FALSE(App.ProcessMouseButtonUpEvent(Touch));
			EXPECT_FALSE(Processor->isTouchDown());

			EXPECT_EQ(FShaderPipelineCache::IsBatchingPaused(), !C.bPipelineCache);
			EXPECT_EQ(FShaderPipelineCache::GetBatchMode(),
				C.bPipelineCache ? FShaderPipelineCache::BatchMode::Background : FShaderPipelineCache::BatchMode::Fast);
		}
		// The game instance's end takes it out again.
		EXPECT_EQ(App.FindInputPreProcessor(Processor), -1);
		// The application is shared by both rounds and still holds the earlier processor; left
		// there, it would shift the places and counts of the next round.
		App.ResetForTests();
	}
	// The switch is global too and is left on for the tests that follow.
	IConsoleManager::Get().Exec(TEXT("r.ShaderPipelineCache.Enabled 1"));
	FShaderPipelineCache::ResetForTests();
}

TEST_F(GameInstanceTest, ALoadedMapStartsWithNoCharacterIdsInUse)
{
	// Starts from an empty list with room for 64, whatever other tests left in it.
	FQVCharacterUID::Creative_UID_List.Reset(64);
	for (int32 N = 0; N < 3; ++N)
	{
		FQVCharacterUID::NewUID();
	}
	const int32 Room = FQVCharacterUID::Creative_UID_List.Max();
	ASSERT_EQ(FQVCharacterUID::Creative_UID_List.Num(), 3);
	Harness.TravelTo(TEXT("Battle_Test"));
	EXPECT_TRUE(FQVCharacterUID::Creative_UID_List.IsEmpty());
	// The room is unchanged: the list is emptied without giving back its memory.
	EXPECT_EQ(FQVCharacterUID::Creative_UID_List.Max(), Room);
	// The ids go on from the last one handed out.
	const int32 Last = FQVCharacterUID::Global_UID_;
	EXPECT_EQ(FQVCharacterUID::NewUID(), Last + 1);
	// The list is static, so the id just made is taken out before the next test.
	FQVCharacterUID::Creative_UID_List.Empty();
}

TEST_F(GameInstanceTest, BackgroundOnTheTitleLevelDoesNothing)
{
	UOptionManager* Options = UOptionManager::_Instance.Get();
	ASSERT_NE(Options, nullptr);
	RaiseOffThread(EApplicationLifecycleEvent::WillEnterBackground);
	RaiseOffThread(EApplicationLifecycleEvent::HasEnteredForeground);
	// The history is read, not the list of scheduled reminders: a reminder made in the background
	// and cancelled in the foreground would leave that list empty as well.
	EXPECT_TRUE(Notifications().GetScheduleHistory().IsEmpty());
	EXPECT_EQ(Options->GetSaveCount(), 0);
	EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::IdleSync), 0);
}

TEST_F(GameInstanceTest, BackgroundThenForegroundInBattle)
{
	Harness.TravelTo(TEXT("Battle_Test"));
	GI()->SetCurSceneType(ESceneType::Battle);
	// Local time 22:30: the reminder fires 12 hours later, at 10:30.
	FPlatformClock::Get().SetUtcNow(FDateTime(2025, 3, 1, 13, 30, 0));
	// 13:30 UTC plus nine hours is 22:30 local; twelve hours on is 10:30 the next day, outside the
	// night, so the time is not moved.
	FPlatformClock::Get().SetLocalOffset(FTimespan(9, 0, 0));
	UOptionManager* Options = UOptionManager::_Instance.Get();
	UQVTestRecordingProxy* Proxy = Harness.GetProxy();
	ASSERT_NE(Options, nullptr);
	ASSERT_NE(Proxy, nullptr);
	// A logged-in session: the idle sync goes out only after login.
	Proxy->UserID_ = 3;
	Proxy->SessionID_ = TEXT("sess-3");

	// Posted work waits for the next frame: nothing happens on the other thread itself.
	std::thread Other([]() { FPlatformApplication::Raise(EApplicationLifecycleEvent::WillEnterBackground); });
	Other.join();
	EXPECT_TRUE(Notifications().GetScheduleHistory().IsEmpty());
	Harness.RunFrames(1);

	const TArray<FLocalNotificationRecord> Scheduled = OfflineReminders();
	ASSERT_EQ(Scheduled.Num(), 1);
	EXPECT_TRUE(Scheduled[0].bLocalTime);
	EXPECT_EQ(Scheduled[0].FireDateTime, FDateTime(2025, 3, 2, 10, 30, 0));
	// The options keep the id, so the reminder can still be named when the game returns to the
	// foreground and cancels it.
	EXPECT_EQ(Options->LocalNotificationScheduleData_.OfflineReward_LocalNotification_ID, Scheduled[0].Id);
	EXPECT_EQ(Options->GetSaveCount(), 1);
	EXPECT_EQ(Proxy->CountSent(EServerAction::IdleSync), 1);

	RaiseOffThread(EApplicationLifecycleEvent::HasEnteredForeground);
	EXPECT_TRUE(OfflineReminders().IsEmpty());
	EXPECT_TRUE(Notifications().GetCancelledIds().Contains(Scheduled[0].Id));
	EXPECT_EQ(Options->LocalNotificationScheduleData_.OfflineReward_LocalNotification_ID, -1);
	EXPECT_EQ(Options->GetSaveCount(), 2);
	EXPECT_EQ(Proxy->CountSent(EServerAction::IdleSync), 2);

	// The terminate hook does nothing.
	RaiseOffThread(EApplicationLifecycleEvent::WillTerminate);
	EXPECT_EQ(Options->GetSaveCount(), 2);
}

TEST_F(GameInstanceTest, OfflineReminderTimeMovesOutOfTheNight)
{
	struct FCase
	{
		FDateTime LocalNow;
		FDateTime Fire;
	};
	// The time is twelve hours on, moved to 09:00 if it falls in the night. So 18:00 gives 06:00
	// and then 09:00 that morning; 09:30 gives 21:30 and moves to the next day; 21:00 gives
	// exactly 09:00 and 08:59 gives 20:59, and both stay. The last row crosses the year: noon
	// gives midnight, then 09:00 on 1 January.
	const FCase Cases[] = {
		{FDateTime(2025, 3, 1, 22, 30, 0), FDateTime(2025, 3, 2, 10, 30, 0)},
		{FDateTime(2025, 3, 1, 18, 0, 0), FDateTime(2025, 3, 2, 9, 0, 0)},
		{FDateTime(2025, 3, 1, 9, 30, 0), FDateTime(2025, 3, 2, 9, 0, 0)},
		{FDateTime(2025, 3, 1, 20, 59, 0), FDateTime(2025, 3, 2, 9, 0, 0)},
		{FDateTime(2025, 3, 1, 21, 0, 0), FDateTime(2025, 3, 2, 9, 0, 0)},
		{FDateTime(2025, 3, 1, 8, 59, 0), FDateTime(2025, 3, 1, 20, 59, 0)},
		{FDateTime(2025, 12, 31, 12, 0, 0), FDateTime(2026, 1, 1, 9, 0, 0)},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UOptionManager::GetOfflineRewardFireTime(Case.LocalNow), Case.Fire) << *Case.LocalNow.ToString();
	}
}

TEST_F(GameInstanceTest, StartingTheMailTimerTwiceKeepsOneTimer)
{
	FTimerManager& Timers = GI()->GetTimerManager();
	const int32 Before = Timers.GetNumTimers();
	GI()->Start_AutoRequest();
	const FTimerHandle First = GI()->OnMail_AutoRequestTimerHandle;
	GI()->Start_AutoRequest();
	EXPECT_EQ(Timers.GetNumTimers(), Before + 1);
	EXPECT_TRUE(Timers.IsTimerActive(GI()->OnMail_AutoRequestTimerHandle));
	// Holds whether the second start kept the timer or replaced it: the first handle may live on
	// only if it is still the one in use.
	EXPECT_FALSE(Timers.TimerExists(First) && First != GI()->OnMail_AutoRequestTimerHandle);
	EXPECT_FLOAT_EQ(Timers.GetTimerRate(GI()->OnMail_AutoRequestTimerHandle), 300.0f);

	UQVTestRecordingProxy* Proxy = Harness.GetProxy();
	// One second short of the 300, so no request yet; the next second brings the first. Steps of
	// 0.5 add up without rounding error.
	Harness.AdvanceSeconds(299.0, 0.5f);
	EXPECT_EQ(Proxy->CountSent(EServerAction::GetMailList), 0);
	Harness.AdvanceSeconds(1.0, 0.5f);
	EXPECT_EQ(Proxy->CountSent(EServerAction::GetMailList), 1);
	Harness.AdvanceSeconds(300.0, 0.5f);
	EXPECT_EQ(Proxy->CountSent(EServerAction::GetMailList), 2);

	GI()->Stop_AutoRequest();
	EXPECT_FALSE(GI()->OnMail_AutoRequestTimerHandle.IsValid());
	EXPECT_EQ(Timers.GetNumTimers(), Before);
	Harness.AdvanceSeconds(300.0, 0.5f);
	EXPECT_EQ(Proxy->CountSent(EServerAction::GetMailList), 2);
}

TEST_F(GameInstanceTest, PendingRestartRunsOnceOnTheFirstLoginWorld)
{
	UQVLogManager* Original = UQVLogManager::_Instance.Get();
	ASSERT_NE(Original, nullptr);
	// A weak pointer tells whether the object was destroyed. Comparing addresses would not do, as
	// a new manager could get the old one's address.
	const TWeakObjectPtr<UQVLogManager> OriginalWeak(Original);
	GI()->Start_AutoRequest();
	GI()->ReStartGame();
	// The restart is noted at once and the mail timer stopped, but the managers live on until a
	// title level opens.
	EXPECT_TRUE(GI()->RestartDelegate.IsBound());
	EXPECT_FALSE(GI()->OnMail_AutoRequestTimerHandle.IsValid());
	// A later request in the same frame wins: the game goes to a battle level, not the title.
	GI()->OpenLevel(TEXT("Battle_Test"), true, FString());
	Harness.RunFrames(1);
	EXPECT_EQ(GI()->GetWorld()->GetName(), TEXT("Battle_Test"));
	EXPECT_EQ(UQVLogManager::_Instance.Get(), Original);
	EXPECT_TRUE(GI()->RestartDelegate.IsBound());

	Harness.TravelTo(TEXT("Login"));
	UQVLogManager* Renewed = UQVLogManager::_Instance.Get();
	ASSERT_NE(Renewed, nullptr);
	EXPECT_FALSE(OriginalWeak.IsValid());
	// Unbound once run, so the next title level finds nothing left to restart.
	EXPECT_FALSE(GI()->RestartDelegate.IsBound());
	EXPECT_NE(UQVPlayerDataManager::Get(), nullptr);

	// Once run, a second title level restarts nothing.
	const TWeakObjectPtr<UQVLogManager> AfterRestart(Renewed);
	Harness.TravelTo(TEXT("Login"));
	EXPECT_TRUE(AfterRestart.IsValid());
	EXPECT_EQ(UQVLogManager::_Instance.Get(), AfterRestart.Get());
}

TEST_F(GameInstanceTest, RestartReplacesEveryManagerObject)
{
	const TWeakObjectPtr<UQVLogManager> OldLog(UQVLogManager::_Instance.Get());
	const TWeakObjectPtr<UOptionManager> OldOptions(UOptionManager::_Instance.Get());
	GI()->ReStartGame();
	Harness.RunFrames(1);
	EXPECT_FALSE(OldLog.IsValid());
	EXPECT_FALSE(OldOptions.IsValid());
	EXPECT_NE(UQVLogManager::_Instance.Get(), nullptr);
	EXPECT_NE(UOptionManager::_Instance.Get(), nullptr);
	EXPECT_EQ(GI()->GetWorld()->GetName(), TEXT("Login"));
}

TEST_F(GameInstanceTest, TheTitleLevelTakesTheNetworkBoxDownOnceItIsUnlocked)
{
	// A box that has not closed itself yet refuses removal, the title level's included.
	UNet_MessageBoxWidget* Box = NewObject<UNet_MessageBoxWidget>(GI());
	Box->AddToViewport(30);
	GI()->NetMessageBoxWidget = Box;
	ASSERT_TRUE(Box->Lock_RemoveFromParent);
	Harness.TravelTo(TEXT("Battle_Test"));
	EXPECT_TRUE(Box->IsInViewport());
	Harness.TravelTo(TEXT("Login"));
	EXPECT_TRUE(Box->IsInViewport());

	// Once unlocked, the title level takes it down.
	Box->Lock_RemoveFromParent = false;
	Harness.TravelTo(TEXT("Battle_Test"));
	// Put on screen again after the battle level, so the last check speaks of the title level
	// alone.
	Box->AddToViewport(30);
	Harness.TravelTo(TEXT("Login"));
	EXPECT_FALSE(Box->IsInViewport());
}

TEST_F(GameInstanceTest, TheGameInstanceKeepsTheMessageWidgetsAndTheAutoLoginFlag)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	ASSERT_NE(UI, nullptr);
	UI->OpenMessageBox(EMessageBoxType::ConfirmButton, FText::FromString(TEXT("Notice")));
	UI->OpenNet_MessageBox(EMessageBoxType::ConfirmButton, FText::FromString(TEXT("Failed")), FSimpleDelegate(), FSimpleDelegate());
	UI->OpenWaitLock(UI);
	UI->OpenPopupMessage(FText::FromString(TEXT("Toast")), 0);
	UI->OpenNoticeMessage(TEXT("Ticker"), 1);
	ASSERT_NE(GI()->MessageBoxWidget.Get(), nullptr);
	EXPECT_EQ(GI()->MessageBoxWidget.Get(), UMessageBoxWidget::s_Instance.Get());
	EXPECT_EQ(GI()->NetMessageBoxWidget.Get(), UNet_MessageBoxWidget::s_Instance.Get());
	EXPECT_EQ(GI()->WaitLockWidget.Get(), UWaitLockWidget::s_Instance.Get());
	EXPECT_EQ(GI()->SimpleMessageBoxWidget.Get(), USimpleMessageBoxWidget::s_Instance.Get());
	EXPECT_EQ(GI()->NoticeMessageBox.Get(), UNoticeMsessageBox::s_Instance.Get());
	// Two nulls would also compare equal, so the pointer itself is checked as well.
	EXPECT_NE(GI()->NoticeMessageBox.Get(), nullptr);

	// Cleared first, so the true seen below can only come from the hook.
	GI()->bAutoLogin_BattleConnect_ = false;
	TQVServices<IQVUIGameHooks>::Get().SetAutoLogin_BattleConnect(true);
	EXPECT_TRUE(GI()->bAutoLogin_BattleConnect_);
}

TEST_F(GameInstanceTest, OpenLevelEmptiesThePopupHistoryButTheLobbyAndRestartDoNot)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	ASSERT_NE(UI, nullptr);
	UCtrl_PopupHistory* History = UI->Ctrl_PopupHistory.Get();
	ASSERT_NE(History, nullptr);
	UBaseUIWidget* Popup = NewObject<UBaseUIWidget>(GI());
	History->PushUIWidget(Popup);

	GI()->OpenLevel_Lobby();
	Harness.RunFrames(1);
	GI()->OpenLevel_Scenario();
	Harness.RunFrames(1);
	EXPECT_EQ(GI()->GetWorld()->GetName(), TEXT("Scenario"));
	EXPECT_EQ(History->GetPopupCount(), 1);

	// Emptied at once, before the level opens; the popup itself is not closed.
	GI()->OpenLevel(TEXT("Battle_Test"), true, FString());
	EXPECT_EQ(History->GetPopupCount(), 0);
	EXPECT_TRUE(IsValid(Popup));
	Harness.RunFrames(1);
	EXPECT_EQ(GI()->GetWorld()->GetName(), TEXT("Battle_Test"));

	// A restart does not empty it either: it makes a new UI manager with a new history.
	History->PushUIWidget(Popup);
	const TWeakObjectPtr<UCtrl_PopupHistory> OldHistory(History);
	GI()->ReStartGame();
	// The restart has been asked for but not run, so the old history still holds its entry. After
	// the next frame that history is gone and the new manager has an empty one.
	EXPECT_EQ(History->GetPopupCount(), 1);
	Harness.RunFrames(1);
	EXPECT_FALSE(OldHistory.IsValid());
	ASSERT_NE(UUIManager::_Instance.Get(), nullptr);
	ASSERT_NE(UUIManager::_Instance->Ctrl_PopupHistory.Get(), nullptr);
	EXPECT_EQ(UUIManager::_Instance->Ctrl_PopupHistory->GetPopupCount(), 0);
}

TEST_F(GameInstanceTest, APopupDestroyedInTheHistoryReadsNull)
{
	UCtrl_PopupHistory* History = UUIManager::_Instance->Ctrl_PopupHistory.Get();
	ASSERT_NE(History, nullptr);
	UBaseUIWidget* Bottom = NewObject<UBaseUIWidget>(GI());
	UBaseUIWidget* Top = NewObject<UBaseUIWidget>(GI());
	History->PushUIWidget(Bottom);
	History->PushUIWidget(Top);
	// Bottom is pushed a second time, yet the count stays 2: a popup already in the history gets
	// no second entry.
	History->PushUIWidget(Bottom);
	EXPECT_EQ(History->GetPopupCount(), 2);
	// Marked while the history still refers to it; after the frame the entry has to read as null
	// instead of a dead widget.
	Top->MarkAsGarbage();
	Harness.RunFrames(1);
	EXPECT_EQ(History->GetWidget(-1), nullptr);
	EXPECT_EQ(History->GetWidget(0), Bottom);
	// 2 and -2 lie outside a history of two and give null.
	EXPECT_EQ(History->GetWidget(2), nullptr);
	EXPECT_EQ(History->GetWidget(-2), nullptr);
}

TEST_F(GameInstanceTest, TeamSetUpResetsThatSlotOfTheClientData)
{
	UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
	ASSERT_NE(ClientData, nullptr);
	ClientData->PlayerInfos_.Add(1, FPlayerCharacterInfo());
	ClientData->PlayerInfos_.Add(2, FPlayerCharacterInfo());
	GI()->Update_BattleTeamSet(1);
	// Slot 7 has no entry; the call must leave the others alone and add none, which the count of 1
	// below shows.
	GI()->Update_BattleTeamSet(7);
	EXPECT_FALSE(ClientData->PlayerInfos_.Contains(1));
	EXPECT_TRUE(ClientData->PlayerInfos_.Contains(2));
	EXPECT_EQ(ClientData->PlayerInfos_.Num(), 1);
}

TEST_F(GameInstanceTest, QuitGameAsksTheEngineToStop)
{
	GI()->QuitGame();
	EXPECT_TRUE(Harness.Loop.IsExitRequested());
	// Asked for ten frames, the loop runs none, because the exit request already stands.
	EXPECT_EQ(Harness.Loop.RunFrames(10, FEngineTestHarness::DefaultDelta), 0);
}
