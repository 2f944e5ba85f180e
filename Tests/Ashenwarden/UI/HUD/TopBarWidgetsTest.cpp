/*
 * Checks how the top bar and the match count-down look under different battle kinds. Each test
 * puts a stage row of the wanted kind into the shared stage manager, then makes the widget and
 * reads its visibility and texts. The kind has to be set first, because the checks expect the
 * right look straight after the widget is made. Teardown sets the kind back to None.
 */
#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/UI/HUD/TopBarWidgets.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"

namespace
{
	class FTopBarWidgetsTest : public FHUDTest
	{
	protected:
		void SetKind(EBattleKind Kind)
		{
			UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
			ASSERT_NE(Stages, nullptr);
			FStageRow Row;
			Row.ID = 101;
			Row.StageType = Kind;
			Stages->SetStageRow(&Row);
		}

		// The manager is tested first because SetKind asserts on it, so a missing one would add a
		// failure during teardown.
		void TearDown() override
		{
			if (UBattleStageManager::_Instance.Get())
			{
				SetKind(EBattleKind::None);
			}
			FHUDTest::TearDown();
		}

		// Only Collapsed counts as not shown; a Hidden widget, which still takes up room, would
		// pass as shown.
		static bool Shown(const UWidget* W) { return W->GetVisibility() != ESlateVisibility::Collapsed; }
	};
}

// The bar by battle kind: names only in player-versus-player and advancement battles (the
// opponent's name filled in the first), counters and buttons elsewhere; the player's name always.
// Without a main menu bar a tap opens nothing but still sounds on release.
TEST_F(FTopBarWidgetsTest, BarByBattleKind)
{
	Player()->GetGameData().PlayerInfo_.NickName = TEXT("Ash");
	FOpponentPlayer Opponent;
	Opponent.PlayerName = TEXT("Rival");
	Opponent.Level = 9;
	Player()->OpponentPlayer_ = Opponent;
	const struct
	{
		EBattleKind Kind;
		bool bCounters;
		bool bOpponent;
		// For Advancement the name field is visible yet empty, although the player's opponent is
		// Rival in every case.
		const char* OpponentName;
	} Cases[] = {
		{EBattleKind::Pvp, false, true, "Rival"},
		{EBattleKind::Advancement, false, true, ""},
		{EBattleKind::StoryStage, true, false, ""},
		{EBattleKind::WorldBoss, true, false, ""},
	};
	for (const auto& Case : Cases)
	{
		SetKind(Case.Kind);
		UWS_InfoUp* Bar = MakeHUDWidget<UWS_InfoUp>("WS_InfoUp");
		ASSERT_NE(Bar, nullptr);
		Bar->AddToViewport(0);
		for (const UWidget* Part : {static_cast<const UWidget*>(Bar->ws_CoinCount_1.Get()), static_cast<const UWidget*>(Bar->SizeBox_Mail.Get())})
		{
			EXPECT_EQ(Shown(Part), Case.bCounters) << int32(Case.Kind);
		}
		EXPECT_EQ(Shown(Bar->txt_OPPUserName), Case.bOpponent) << int32(Case.Kind);
		EXPECT_EQ(TextOf(Bar->txt_OPPUserName), Case.OpponentName) << int32(Case.Kind);
		EXPECT_EQ(TextOf(Bar->txt_UserName), "Ash") << int32(Case.Kind);
		if (Case.bCounters)
		{
			// Cleared so that the single click sound counted below comes from this tap.
			FAudioRecorder::Get().Reset();
			EXPECT_EQ(Tap(Bar->btn_Mail), "released and clicked");
			EXPECT_EQ(CountSounds("UI_BtnClick"), 1);
			EXPECT_EQ(History()->GetPopupCount(), 0) << "no bar, no screen";
		}
		Bar->RemoveFromParent();
	}
}

// The count-down shows whole seconds in two digits, shown only in the matches.
TEST_F(FTopBarWidgetsTest, CountDownShowsWholeSeconds)
{
	SetKind(EBattleKind::Pvp);
	UWS_ViewCountDown* Count = MakeHUDWidget<UWS_ViewCountDown>("WS_ViewCountDown");
	ASSERT_NE(Count, nullptr);
	EXPECT_EQ(Count->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	// The fraction is dropped, not rounded: 9.9 gives "09" and 0.5 gives "00". 61 stays "61", with
	// no split into minutes.
	for (const auto& [Seconds, Text] : std::initializer_list<std::pair<float, const char*>>{{9.9f, "09"}, {61.f, "61"}, {0.f, "00"}, {0.5f, "00"}})
	{
		Count->SetCount(Seconds);
		EXPECT_EQ(TextOf(Count->txt_tCount), Text) << Seconds;
	}
	SetKind(EBattleKind::StoryStage);
	UWS_ViewCountDown* Elsewhere = MakeHUDWidget<UWS_ViewCountDown>("WS_ViewCountDown");
	ASSERT_NE(Elsewhere, nullptr);
	EXPECT_EQ(Elsewhere->GetVisibility(), ESlateVisibility::Collapsed);
}
