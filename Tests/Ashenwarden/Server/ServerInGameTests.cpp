// The server code inside the booted game: the network boxes, the daily reset and the game clock
// reach the game's own game instance and UI manager, not stand-ins.
#include <gtest/gtest.h>

#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/UI/Net_MessageBoxWidget.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Ashenwarden/Server/ServerServices.h"

namespace
{
	class ServerInGameTest : public ::testing::Test
	{
	protected:
		void SetUp() override { ASSERT_TRUE(Harness.BootGame()); }

		UQVGameInstance* GI() const { return Harness.GetQVGameInstance(); }

		FQVGameTestHarness Harness;
	};
}

TEST_F(ServerInGameTest, DailyResetRunsOnTheGameClockAndTimers)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	ASSERT_TRUE(Server);
	EXPECT_EQ(GetServerServices().GetServerTime(), GI()->ServerTime_);
	EXPECT_EQ(GetServerServices().GetTimerManager(), &GI()->GetTimerManager());

	// A logged-in session: the idle sync goes out only after login.
	Harness.GetProxy()->UserID_ = 3;
	Harness.GetProxy()->SessionID_ = TEXT("sess-3");
	Server->MakeDailyResetTimer();
	EXPECT_TRUE(GI()->GetTimerManager().TimerExists(Server->TimeHandler_DailyReset));
	GI()->ServerTime_ = FDateTime(Server->DailyResetTime.GetTicks() + 10000000LL);
	Harness.AdvanceSeconds(61.0, 0.5f);
	EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::IdleSync), 1);
}

TEST_F(ServerInGameTest, RestartButtonOfTheNetworkBoxRestartsTheGame)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	ASSERT_TRUE(UI);
	UProxyServer* Proxy = Harness.GetProxy();
	ASSERT_TRUE(Proxy);
	Proxy->RecvRespon(EServerAction::GetMailList, ENetErrorCode::DecodeFail, -1, nullptr, nullptr);
	// The real box, shown over everything at its layer, with the reconnect pair of buttons.
	UNet_MessageBoxWidget* Box = UNet_MessageBoxWidget::s_Instance.Get();
	ASSERT_TRUE(Box && UNet_MessageBoxWidget::IsOpen());
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Box), 41);
	EXPECT_EQ(Box->MessageBoxType, EMessageBoxType::NetReConnectRestartButton);
	EXPECT_TRUE(Box->ReConnectRestartButtonGroup->IsVisible());
	EXPECT_FALSE(GI()->RestartDelegate.IsBound());
	ASSERT_TRUE(Box->Button_ReStart->Click());
	EXPECT_FALSE(UNet_MessageBoxWidget::IsOpen());
	EXPECT_TRUE(GI()->RestartDelegate.IsBound());
}
