/*
 * Checks the common and the network message box: which delegate a press runs, when a box closes or
 * stays for a message that replaces it, and what the automatic reconnect does when nobody answers.
 * The tests open a box through UI(), press its buttons or advance the harness clock, then compare
 * the names collected in Calls. The reconnect count is set on the proxy and read back through the
 * server manager. Calls, the restart delegate, the login flag and the boxes outlive a single case,
 * so the loops reset what they compare before the next message.
 */
#include "UITestFixture.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"

namespace
{
	class FMessageBoxTest : public FUITest
	{
	protected:
		UMessageBoxWidget* Box() const { return UMessageBoxWidget::s_Instance.Get(); }
		UNet_MessageBoxWidget* NetBox() const { return UNet_MessageBoxWidget::s_Instance.Get(); }

		// Writes the count on the proxy, while the tests read it through UServerMgr, so both must
		// refer to the same value. The ASSERT leaves only this helper: without a proxy the calling
		// test carries on, already marked as failed.
		void SetReConnectCount(int32 Count)
		{
			ASSERT_NE(Harness.GetProxy(), nullptr);
			Harness.GetProxy()->ReConnectCount = Count;
		}

		TArray<FString> Calls;
		// Builds a delegate that appends Name to Calls, so the array shows which delegates ran,
		// how often and in what order. The lambda keeps the bare pointer, so Name has to be a
		// string literal or otherwise outlive the delegate.
		FSimpleDelegate Record(const char* Name)
		{
			return FSimpleDelegate::CreateLambda([this, Name]() { Calls.Add(Name); });
		}
	};
}

TEST_F(FMessageBoxTest, CommonBoxAcceptsRefusesAndKeepsItselfForAReplacingMessage)
{
	UI()->OpenMessageBox(EMessageBoxType::OkCancelButton, FText::FromString("Log out?"), Record("ok"), Record("cancel"));
	ASSERT_NE(Box(), nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Box()), UILayer::MessageBox);
	EXPECT_EQ(Box()->txt_Description->GetText().ToString(), FString("Log out?"));
	EXPECT_FALSE(Box()->ConfirmButtonGroup->IsVisible());
	ASSERT_TRUE(Box()->Button_Ok->Click());
	EXPECT_EQ(Calls, TArray<FString>({"ok"}));
	EXPECT_FALSE(UMessageBoxWidget::IsOpen());
	EXPECT_EQ(CountSounds("UI_Close"), 1);
	EXPECT_EQ(CountSounds("UI_BtnClick"), 1) << "the release sound";

	// The OK delegate opens a confirm message: the box stays with it and its new delegates.
	Calls.Empty();
	UI()->OpenMessageBox(EMessageBoxType::OkCancelButton, FText::FromString("First"),
		FSimpleDelegate::CreateLambda([this]() {
			Calls.Add("first ok");
			UI()->OpenMessageBox(EMessageBoxType::ConfirmButton, FText::FromString("Second"), Record("second ok"), FSimpleDelegate());
		}),
		Record("first cancel"));
	ASSERT_TRUE(Box()->Button_Ok->Click());
	// A close made after the first delegate without regard to the new message would take "Second"
	// down with it.
	EXPECT_TRUE(UMessageBoxWidget::IsOpen());
	EXPECT_EQ(Box()->txt_Description->GetText().ToString(), FString("Second"));
	EXPECT_TRUE(Box()->ConfirmButtonGroup->IsVisible());
	EXPECT_FALSE(Box()->OkCancelButtonGroup->IsVisible());
	ASSERT_TRUE(Box()->Button_Confirm->Click());
	EXPECT_FALSE(UMessageBoxWidget::IsOpen());
	EXPECT_EQ(Calls, TArray<FString>({"first ok", "second ok"}));

	// Caption overrides last for one message; NoButton leaves the groups as they were.
	UI()->OpenMessageBox(EMessageBoxType::OkCancelButton, FText::FromString("Update?"));
	// The first text goes to both the OK and the confirm caption and the second to cancel, so the
	// override works whichever button group is showing.
	UMessageBoxWidget::SetButtonTextOverwrite(FText::FromString("Update"), FText::FromString("Quit"));
	EXPECT_EQ(Box()->txt_Ok->GetText().ToString(), FString("Update"));
	EXPECT_EQ(Box()->txt_Confirm->GetText().ToString(), FString("Update"));
	EXPECT_EQ(Box()->txt_Cancel->GetText().ToString(), FString("Quit"));
	UI()->OpenMessageBox(EMessageBoxType::NoButton, FText::FromString("Wait"));
	EXPECT_EQ(Box()->txt_Ok->GetText().ToString(), FString("OK"));
	EXPECT_FALSE(Box()->Button_Group->IsVisible());
	// Only the outer Button_Group is hidden. The inner group keeps its own visibility from the
	// "Update?" message, so a later message with buttons must set the inner groups itself.
	EXPECT_TRUE(Box()->OkCancelButtonGroup->IsVisible());
	// A press on the background is handled there (it does not reach what lies below) and closes nothing.
	EXPECT_TRUE(Box()->Img_BackGround->MouseButtonDown().IsEventHandled());
	EXPECT_TRUE(UMessageBoxWidget::IsOpen());
	// The last argument decides whether the background handles a press. It is false here and true
	// for the next message, so there the collapsed image alone is what leaves the press unhandled.
	UMessageBoxWidget::OpenMessageBox(EMessageBoxType::ConfirmButton, FText::FromString("Pass"), false);
	EXPECT_FALSE(Box()->Img_BackGround->MouseButtonDown().IsEventHandled());
	UMessageBoxWidget::OpenMessageBox(EMessageBoxType::ConfirmButton, FText::FromString("Hidden"), true);
	Box()->Img_BackGround->SetVisibility(ESlateVisibility::Collapsed);
	EXPECT_FALSE(Box()->Img_BackGround->MouseButtonDown().IsEventHandled()) << "a collapsed image takes no press";
	Box()->Img_BackGround->SetVisibility(ESlateVisibility::Visible);
}

TEST_F(FMessageBoxTest, CommonBoxAutoReconnectOnlyInPowerSaving)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	ASSERT_NE(PlayerData, nullptr);
	GI()->SetCurSceneType(ESceneType::Battle);
	const struct
	{
		bool bPowerSaving;
		int32 Count;
		const char* Expected;
		int32 CountAfter;
		bool bAutoLogin;
	} Cases[] = {
		{true, 2, "ok", 3, false},
		{true, 5, "cancel", 5, true},
		{false, 2, "", 2, false},
	};
	// In power saving a count of 2 runs the OK delegate and becomes 3, while a count of 5 runs the
	// cancel delegate, stays at 5 and turns automatic login on. Without power saving nothing fires
	// and the box waits for the player.
	for (const auto& Case : Cases)
	{
		Calls.Empty();
		GameHooks.bAutoLogin = false;
		PlayerData->bPowerSavingMode = Case.bPowerSaving;
		SetReConnectCount(Case.Count);
		UI()->OpenMessageBox(EMessageBoxType::NetReConnectRestartButton, FText::FromString("Lost"), Record("ok"), Record("cancel"));
		// One frame more than 10 s, so that a timer due at exactly 10 s has fired by the time of
		// the checks.
		Harness.AdvanceSeconds(10.0 + FEngineTestHarness::DefaultDelta);
		EXPECT_EQ(FString::Join(Calls, ","), FString(Case.Expected)) << Case.Count;
		EXPECT_EQ(UServerMgr::_Instance->GetReConnectCount(), Case.CountAfter);
		EXPECT_EQ(GameHooks.bAutoLogin, Case.bAutoLogin);
		EXPECT_EQ(UMessageBoxWidget::IsOpen(), Case.Expected[0] == 0);
		// The case without power saving leaves its box open; it is taken down so that the next
		// message does not replace an open one.
		Box()->RemoveFromParent();
	}

	// A new message within the 10 s takes the pending automatic reconnect away, on either box.
	PlayerData->bPowerSavingMode = true;
	for (const bool bNetBox : {false, true})
	{
		Calls.Empty();
		SetReConnectCount(2);
		const auto Open = [&](EMessageBoxType Type) {
			bNetBox ? UI()->OpenNet_MessageBox(Type, FText::FromString("Lost"), Record("ok"), Record("cancel"))
					: UI()->OpenMessageBox(Type, FText::FromString("Lost"), Record("ok"), Record("cancel"));
		};
		Open(EMessageBoxType::NetReConnectRestartButton);
		Harness.AdvanceSeconds(5.0);
		Open(EMessageBoxType::ConfirmButton);
		// 5 s and 6 s make 11 s since the first message, past its 10 s deadline, so a timer that
		// survived the replacement would have called a delegate or raised the count by now.
		Harness.AdvanceSeconds(6.0);
		EXPECT_TRUE(Calls.IsEmpty()) << bNetBox;
		EXPECT_EQ(UServerMgr::_Instance->GetReConnectCount(), 2) << bNetBox;
		EXPECT_TRUE(bNetBox ? UNet_MessageBoxWidget::IsOpen() : UMessageBoxWidget::IsOpen()) << bNetBox;
	}
	PlayerData->bPowerSavingMode = false;
}

TEST_F(FMessageBoxTest, NetworkBoxButtonsAndTheLock)
{
	GI()->SetCurSceneType(ESceneType::Battle);
	const struct
	{
		EMessageBoxType Type;
		int32 Button; // 0 confirm, 1 ok, 2 cancel, 3 reconnect, 4 restart
		const char* Expected;
		bool bRestart;
		int32 CountAdded;
	} Cases[] = {
		{EMessageBoxType::ConfirmButton, 0, "ok", false, 0},
		{EMessageBoxType::OkCancelButton, 1, "ok", false, 0},
		{EMessageBoxType::GameQuitButton, 2, "cancel", false, 0},
		{EMessageBoxType::NetReConnectRestartButton, 3, "ok", false, 1},
		{EMessageBoxType::NetReConnectRestartButton, 4, "", true, 0},
	};
	// Confirm and OK both run the first delegate and cancel runs the second. Reconnect runs the
	// first and adds 1 to the count, whereas restart runs neither and binds the game instance's
	// RestartDelegate instead.
	for (const auto& Case : Cases)
	{
		Calls.Empty();
		// Unbound before each press, so that IsBound afterwards tells about this case alone.
		GI()->RestartDelegate.Unbind();
		SetReConnectCount(0);
		UI()->OpenNet_MessageBox(Case.Type, FText::FromString("Failed"), Record("ok"), Record("cancel"));
		ASSERT_NE(NetBox(), nullptr);
		EXPECT_EQ(FWidgetViewport::Get().GetZOrder(NetBox()), UILayer::NetMessageBox);
		// The order must match the Button numbers in the table above, 0 for confirm up to 4 for
		// restart.
		UButton* Buttons[] = {NetBox()->Button_Confirm, NetBox()->Button_Ok, NetBox()->Button_Cancel, NetBox()->Button_ReConnect, NetBox()->Button_ReStart};
		ASSERT_TRUE(Buttons[Case.Button]->Click()) << *EnumToString(Case.Type);
		EXPECT_EQ(FString::Join(Calls, ","), FString(Case.Expected)) << *EnumToString(Case.Type);
		EXPECT_EQ(GI()->RestartDelegate.IsBound(), Case.bRestart);
		EXPECT_EQ(UServerMgr::_Instance->GetReConnectCount(), Case.CountAdded);
		EXPECT_FALSE(UNet_MessageBoxWidget::IsOpen());
		// A press has to release the lock as well, because a box that is still locked ignores
		// RemoveFromParent, as the end of this test shows.
		EXPECT_FALSE(NetBox()->Lock_RemoveFromParent);
		Harness.RunFrames(1);
	}
	GI()->RestartDelegate.Unbind();
	// Level travel takes an unlocked box down like any widget; a fresh box refuses until it closed.
	UI()->OpenNet_MessageBox(EMessageBoxType::NoButton, FText::FromString("Hold on"), FSimpleDelegate(), FSimpleDelegate());
	NetBox()->Lock_RemoveFromParent = true;
	// With the lock set this call changes nothing.
	NetBox()->RemoveFromParent();
	EXPECT_TRUE(UNet_MessageBoxWidget::IsOpen());
	EXPECT_FALSE(NetBox()->Button_Group->IsVisible());
	Harness.TravelTo(TEXT("Battle_Test"));
	EXPECT_TRUE(UNet_MessageBoxWidget::IsOpen()) << "locked through level travel";
}

TEST_F(FMessageBoxTest, NetworkBoxReplacedMessageCaptionAndReconnectTimer)
{
	GI()->SetCurSceneType(ESceneType::Battle);
	UI()->OpenNet_MessageBox(EMessageBoxType::ConfirmButton, FText::FromString("One"), Record("one"), FSimpleDelegate());
	UI()->Net_MessageBoxButtonTextOverwrite(FText::FromString("Quit"));
	EXPECT_EQ(NetBox()->txt_Confirm->GetText().ToString(), FString("Quit"));
	UI()->OpenNet_MessageBox(EMessageBoxType::ConfirmButton, FText::FromString("Two"), Record("two"), FSimpleDelegate());
	EXPECT_EQ(NetBox()->txt_Confirm->GetText().ToString(), FString("Confirm")) << "a new message shows the designed caption";
	NetBox()->Button_Confirm->Click();
	EXPECT_TRUE(UNet_MessageBoxWidget::IsOpen()) << "the press after a replacing message keeps the box";
	NetBox()->Button_Confirm->Click();
	EXPECT_FALSE(UNet_MessageBoxWidget::IsOpen());
	// Two presses gave a single "two": the replaced message's delegate never ran, and the new one
	// ran once although the box needed a second press to close.
	EXPECT_EQ(Calls, TArray<FString>({"two"}));

	// The automatic reconnect: retries up to a count of 4, restarts with automatic login past it,
	// does nothing in the login scene.
	const struct
	{
		ESceneType Scene;
		int32 Count;
		const char* Expected;
		int32 CountAfter;
		bool bRestart;
	} Cases[] = {
		{ESceneType::Login, 0, "", 0, false},
		{ESceneType::Battle, 4, "resend", 5, false},
		{ESceneType::Battle, 5, "", 5, true},
	};
	// The "restart" delegate is not called even at a count of 5: the timer restarts the game
	// itself there, unlike the common box, which runs its cancel delegate.
	for (const auto& Case : Cases)
	{
		Calls.Empty();
		GameHooks.bAutoLogin = false;
		GI()->RestartDelegate.Unbind();
		GI()->SetCurSceneType(Case.Scene);
		SetReConnectCount(Case.Count);
		UI()->OpenNet_MessageBox(EMessageBoxType::NetReConnectRestartButton, FText::FromString("Time-out"), Record("resend"), Record("restart"));
		// Held weakly and taken before the clock moves, because a restart destroys this manager.
		// Reading _Instance afterwards would give the new one and hide the change.
		const TWeakObjectPtr<UServerMgr> Server(UServerMgr::_Instance.Get());
		// 9.9 s and then 0.2 s bracket the 10 s deadline: nothing may happen before it, and
		// everything due has happened at 10.1 s.
		Harness.AdvanceSeconds(9.9);
		EXPECT_TRUE(Calls.IsEmpty());
		EXPECT_EQ(Server->GetReConnectCount(), Case.Count);
		Harness.AdvanceSeconds(0.2);
		EXPECT_EQ(FString::Join(Calls, ","), FString(Case.Expected)) << Case.Count;
		EXPECT_EQ(GameHooks.bAutoLogin, Case.bRestart);
		// A restart makes every manager anew once the title level is up.
		EXPECT_EQ(!Server.IsValid(), Case.bRestart);
		if (Server.IsValid())
		{
			EXPECT_EQ(Server->GetReConnectCount(), Case.CountAfter);
		}
		EXPECT_EQ(UNet_MessageBoxWidget::IsOpen(), Case.Scene == ESceneType::Login);
		// The lock has to go first, otherwise RemoveFromParent is refused and the box stays up
		// into the next case.
		NetBox()->Lock_RemoveFromParent = false;
		NetBox()->RemoveFromParent();
	}
	// The last case restarted the game and replaced the managers, so a recording proxy is
	// installed again before SetReConnectCount needs one.
	ASSERT_NE(Harness.InstallRecordingProxy(), nullptr);
	GI()->RestartDelegate.Unbind();

	// An answered box takes its reconnect timer with it: nothing fires 10 s after the message.
	Calls.Empty();
	GI()->SetCurSceneType(ESceneType::Battle);
	// 5 is past the retry limit, so a timer left running would restart the game, which the weak
	// pointer and the login flag below would reveal. The press itself raises the count to 6.
	SetReConnectCount(5);
	UI()->OpenNet_MessageBox(EMessageBoxType::NetReConnectRestartButton, FText::FromString("Time-out"), Record("resend"), Record("restart"));
	NetBox()->Button_ReConnect->Click();
	// Reset after the press, so that a close sound counted later can come only from a timer that
	// still fired.
	FAudioRecorder::Get().Reset();
	GameHooks.bAutoLogin = false;
	const TWeakObjectPtr<UServerMgr> Server(UServerMgr::_Instance.Get());
	Harness.AdvanceSeconds(11.0);
	ASSERT_TRUE(Server.IsValid()) << "no restart after the player answered";
	EXPECT_FALSE(GameHooks.bAutoLogin);
	EXPECT_EQ(Server->GetReConnectCount(), 6);
	EXPECT_EQ(CountSounds("UI_Close"), 0);
	EXPECT_EQ(Calls, TArray<FString>({"resend"}));
}

TEST_F(FMessageBoxTest, TheRecordedNetworkBoxPressesTheRealOne)
{
	UI()->OpenNet_MessageBox(EMessageBoxType::OkCancelButton, FText::FromString("Retry?"), Record("ok"), Record("cancel"));
	EXPECT_TRUE(UI()->GetNetMessageBox().bOpen);
	EXPECT_TRUE(NetBox()->Img_BackGround->MouseButtonDown().IsEventHandled());
	// The press goes in through the UI's record of the message but must reach the widget: the
	// cancel delegate runs once, and both the record and the real box then report closed.
	UI()->PressNetMessageBoxSecondButton();
	EXPECT_EQ(Calls, TArray<FString>({"cancel"}));
	EXPECT_FALSE(UI()->GetNetMessageBox().bOpen);
	EXPECT_FALSE(UNet_MessageBoxWidget::IsOpen());
}
