/*
 * These tests drive the info views by hand: a value goes in through the player record or a setter,
 * time passes through ticks, and the result is read back as label text or as the X scale of a bar
 * image. The views poll the record rather than being told of a change, so a new amount shows only
 * after enough ticked time. Several tests first write a marker text into a label, which proves
 * whether the widget wrote there or left it alone.
 */
#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_InfoView.h"
#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Ashenwarden/UI/HUD/InfoViews.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"

namespace
{
	class FInfoViewsTest : public FHUDTest
	{
	protected:
		// Takes gold before sapphire, while the views list sapphire first: SetRecord(12, 500, 7,
		// 9) ends up as "7", "500", "9" in slots 0 to 2. Nothing is redrawn here; the widgets pick
		// the values up at a later refresh.
		void SetRecord(int64 Level, int64 Gold, int64 Sapphire, int64 Abrasive)
		{
			ASSERT_NE(Player(), nullptr);
			Player()->GetGameData().PlayerInfo_.Money.Level = Level;
			Player()->Money_SetCount(EMoneyKind::GOLD, QVUnitCount(Gold), TEXT("test"));
			Player()->Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(Sapphire), TEXT("test"));
			Player()->Money_SetCount(EMoneyKind::ABRASIVE, QVUnitCount(Abrasive), TEXT("test"));
		}
	};

	FBigInteger Big(int64 V) { return FBigInteger(V); }
}

// The HUD's poll: strictly above the period, once per frame however long, with the remainder kept
// or dropped.
TEST(HUDPoll, FiresStrictlyAboveThePeriodOncePerFrame)
{
	// With a period of 0.2, 0.15 + 0.05 only reaches it and does not fire, while 0.2 + 0.01 fires
	// and leaves 0.01. A frame of 0.5 fires once and takes off one period, leaving 0.3 and not
	// 0.1; with Reset the sum goes to 0 instead.
	const struct
	{
		float Sum;
		float Delta;
		AwHUD::ERemainder Remainder;
		bool bFires;
		float SumAfter;
	} Cases[] = {
		{0.15f, 0.05f, AwHUD::ERemainder::Keep, false, 0.2f},
		{0.2f, 0.01f, AwHUD::ERemainder::Keep, true, 0.01f},
		{0.f, 0.5f, AwHUD::ERemainder::Keep, true, 0.3f},
		{0.f, 0.5f, AwHUD::ERemainder::Reset, true, 0.f},
		{0.1f, 0.f, AwHUD::ERemainder::Keep, false, 0.1f},
	};
	for (const auto& Case : Cases)
	{
		// Poll changes the sum in place, so each case works on its own copy.
		float Sum = Case.Sum;
		EXPECT_EQ(AwHUD::Poll(Sum, Case.Delta, 0.2f, Case.Remainder), Case.bFires) << Case.Sum << " + " << Case.Delta;
		EXPECT_NEAR(Sum, Case.SumAfter, 1e-5f) << Case.Sum << " + " << Case.Delta;
	}
}

// Both player views show their placeholders until the second refresh, then the record's level and
// money (sapphire, gold, abrasive; the other slots collapsed), and give the amounts to the info
// controller. A 0.5 s frame refreshes once and keeps 0.3 s towards the next.
TEST_F(FInfoViewsTest, PlaceholdersUntilTheSecondRefreshThenTheRecord)
{
	UWS_InfoView* View = MakeHUDWidget<UWS_InfoView>("WS_InfoView");
	UWS_InfoViewA* ViewA = MakeHUDWidget<UWS_InfoViewA>("WS_InfoViewA");
	ASSERT_TRUE(View && ViewA);
	// Placeholders are multiples of 12345656789012345. WS_InfoView uses slot + 1 (slot 1 shows
	// twice the number) and groups the digits; WS_InfoViewA uses the slot itself (slot 0 shows 0,
	// slot 2 twice the number) in plain digits.
	EXPECT_EQ(TextOf(View->txt_Coin[0]), "12,345,656,789,012,345");
	EXPECT_EQ(TextOf(View->txt_Coin[1]), "24,691,313,578,024,690");
	EXPECT_EQ(TextOf(ViewA->ws_InfoCoin[0]->txt_Count), "0");
	EXPECT_EQ(TextOf(ViewA->ws_InfoCoin[1]->txt_Count), "12345656789012345");
	EXPECT_EQ(TextOf(ViewA->ws_InfoCoin[2]->txt_Count), "24691313578024690");
	for (int32 Slot = 0; Slot < 8; ++Slot)
	{
		EXPECT_EQ(View->txt_Coin[Slot]->GetVisibility() == ESlateVisibility::Collapsed, Slot >= 3) << Slot;
		EXPECT_EQ(ViewA->ws_InfoCoin[Slot]->GetVisibility() == ESlateVisibility::Collapsed, Slot >= 3) << Slot;
	}

	SetRecord(12, 500, 7, 9);
	// Ticked directly because TickFor would cut 0.5 s into frames of 0.05 s and so reach a second
	// refresh.
	View->NativeTick(FGeometry(), 0.5f);
	EXPECT_NEAR(View->CheckTime, 0.3f, 1e-5f) << "one refresh, the remainder kept";
	// Five frames of 0.05 s pass the 0.2 s period once, which leaves this view one refresh behind
	// its data, like the other.
	TickFor(ViewA, 0.25f);
	EXPECT_EQ(TextOf(View->txt_Coin[1]), "24,691,313,578,024,690") << "the first refresh only binds the controller";
	EXPECT_EQ(TextOf(ViewA->ws_InfoCoin[1]->txt_Count), "12345656789012345");

	// One short frame is enough here: the 0.3 s kept from before plus 0.05 s is already above the
	// period.
	View->NativeTick(FGeometry(), Frame);
	TickFor(ViewA, 0.2f);
	// Slot 3 still holds four times the placeholder number: a collapsed slot is not written even
	// when the record is shown.
	for (const auto& [Got, Expected] : std::initializer_list<std::pair<std::string, std::string>>{
			 {TextOf(View->txt_Level), "12"}, {TextOf(View->txt_Coin[0]), "7"}, {TextOf(View->txt_Coin[1]), "500"},
			 {TextOf(View->txt_Coin[2]), "9"}, {TextOf(View->txt_Coin[3]), "49,382,627,156,049,380"},
			 {TextOf(ViewA->txt_Level), "12"}, {TextOf(ViewA->ws_InfoCoin[0]->txt_Count), "7"},
			 {TextOf(ViewA->ws_InfoCoin[1]->txt_Count), "500"}, {TextOf(ViewA->ws_InfoCoin[2]->txt_Count), "9"}})
	{
		EXPECT_EQ(Got, Expected);
	}
	const UCtrl_InfoView* Ctrl = View->CtrlInfoView.Get();
	ASSERT_NE(Ctrl, nullptr);
	// The controller's amounts are indexed by money kind, not by the slot order on screen.
	EXPECT_EQ(Ctrl->CoinValues[int32(EMoneyKind::GOLD)], QVUnitCount(500));
	EXPECT_EQ(Ctrl->CoinValues[int32(EMoneyKind::ABRASIVE)], QVUnitCount(9));

	// An unchanged amount is not written again; a changed one is.
	ViewA->ws_InfoCoin[1]->txt_Count->SetText(FText::FromString("kept"));
	// Any 0.25 s span holds at least one refresh, so "kept" surviving it means the refresh ran and
	// skipped the write.
	TickFor(ViewA, 0.25f);
	EXPECT_EQ(TextOf(ViewA->ws_InfoCoin[1]->txt_Count), "kept");
	Player()->Money_SetCount(EMoneyKind::GOLD, QVUnitCount(501), TEXT("test"));
	TickFor(ViewA, 0.25f);
	EXPECT_EQ(TextOf(ViewA->ws_InfoCoin[1]->txt_Count), "501");
}

// The gold slot's centre reaches the UI manager on every refresh, changed or not.
TEST_F(FInfoViewsTest, GoldPositionIsPublishedOnEveryRefresh)
{
	UWS_InfoViewA* ViewA = MakeHUDWidget<UWS_InfoViewA>("WS_InfoViewA");
	ASSERT_NE(ViewA, nullptr);
	// The icon needs a real layout before its geometry means anything, so this view goes on screen
	// and the harness runs the frames instead of TickFor.
	ViewA->AddToViewport(0);
	Harness.RunFrames(12, Frame);
	const FGeometry Icon = ViewA->ws_InfoCoin[1]->GetIconGeometry();
	const FVector2D Centre = Icon.LocalToAbsolute(Icon.GetLocalSize() * 0.5);
	EXPECT_GT(Icon.GetLocalSize().X, 0.0) << "laid out";
	// The impossible position (-1, -1) marks "not published since". Five frames make 0.25 s,
	// longer than one period, so each round must overwrite it. The second round is the one that
	// counts: by then neither the amount nor the layout has moved.
	UI()->SetGoldPosition(FVector2D(-1.0, -1.0));
	Harness.RunFrames(5, Frame);
	UI()->SetGoldPosition(FVector2D(-1.0, -1.0));
	Harness.RunFrames(5, Frame);
	const FVector2D Published = UI()->InfoView_GoldPosition2D;
	EXPECT_NE(Published, FVector2D(-1.0, -1.0)) << "published again though nothing changed";
	// The expected centre goes through the same setter as the widget's own, so both sides of the
	// comparison have had the same treatment.
	UI()->SetGoldPosition(Centre);
	EXPECT_EQ(UI()->InfoView_GoldPosition2D, Published);
}

// The value setters of the four views: HP held between 0 and the maximum, MP at most the maximum
// and 0 below 1, bars at value / maximum; a maximum of 0 leaves the bar; only the maximum changing
// keeps the shown value.
TEST_F(FInfoViewsTest, ValueSettersOfEveryView)
{
	struct FStep
	{
		const char* Call;
		int64 Value;
	};
	// A null text skips that text check, and a bar of 1 is the untouched scale of the layout.
	// Order matters in the steps: HP 40 of 100 gives a bar of 0.4, then a maximum of 200 moves it
	// to 40 / 200 = 0.2 while the text stays "40". In the last row 50 / 100 = 0.5 survives a
	// maximum of 0, by which nothing can be divided.
	const struct
	{
		const char* What;
		std::vector<FStep> Steps;
		const char* HPText;
		float HPBar;
		const char* MPText;
		float MPBar;
	} Cases[] = {
		{"HP above the maximum", {{"MaxHP", 100}, {"HP", 150}}, "100", 1.f, nullptr, 1.f},
		{"negative HP", {{"MaxHP", 100}, {"HP", -5}}, "0", 0.f, nullptr, 1.f},
		{"only the maximum HP changes", {{"MaxHP", 100}, {"HP", 40}, {"MaxHP", 200}}, "40", 0.2f, nullptr, 1.f},
		{"MP 0 before its maximum", {{"MP", 0}, {"MaxMP", 100}}, nullptr, 1.f, "0", 0.f},
		{"MP above the maximum", {{"MaxMP", 100}, {"MP", 250}}, nullptr, 1.f, "100", 1.f},
		{"a maximum MP of 0 keeps the bar", {{"MaxMP", 100}, {"MP", 50}, {"MaxMP", 0}}, nullptr, 1.f, "50", 0.5f},
	};
	for (const auto& Case : Cases)
	{
		// New widgets for every case, since the setters remember earlier values and would carry
		// them into the next row.
		UWS_InfoView* View = MakeHUDWidget<UWS_InfoView>("WS_InfoView");
		UWS_InfoViewA* ViewA = MakeHUDWidget<UWS_InfoViewA>("WS_InfoViewA");
		UWS_InfoViewB* ViewB = MakeHUDWidget<UWS_InfoViewB>("WS_InfoViewB");
		UWS_InfoViewOpp* Opp = MakeHUDWidget<UWS_InfoViewOpp>("WS_InfoViewOpp");
		ASSERT_TRUE(View && ViewA && ViewB && Opp);
		for (const FStep& Step : Case.Steps)
		{
			const std::string Call = Step.Call;
			if (Call == "MaxHP")
			{
				View->SetMaxHP(Big(Step.Value)), ViewA->SetMaxHP(Big(Step.Value)), ViewB->SetMaxHP(Big(Step.Value)), Opp->SetMaxHP(Big(Step.Value));
			}
			else if (Call == "HP")
			{
				View->SetHP(Big(Step.Value)), ViewA->SetHP(Big(Step.Value)), ViewB->SetHP(Big(Step.Value)), Opp->SetHP(Big(Step.Value));
			}
			else if (Call == "MaxMP")
			{
				View->SetMaxMP(Step.Value), ViewA->SetMaxMP(Step.Value), ViewB->SetMaxMP(Step.Value), Opp->SetMaxMP(Step.Value);
			}
			else
			{
				// Takes every step name not matched above, so a new kind of step needs its own
				// branch before this one.
				View->SetMP(Step.Value), ViewA->SetMP(Step.Value), ViewB->SetMP(Step.Value), Opp->SetMP(Step.Value);
			}
		}
		// Brings the views' differing member names under one set of checks: pro0 is HP and pro1 is
		// MP in the first two.
		const struct
		{
			const char* View;
			const UTextBlock* HP;
			const UImage* HPBar;
			const UTextBlock* MP;
			const UImage* MPBar;
		} Views[] = {
			{"InfoView", View->txt_pro0, View->img_proFront0, View->txt_pro1, View->img_proFront1 },
			{"InfoViewA", ViewA->txt_pro0, ViewA->img_proFront0, ViewA->txt_pro1, ViewA->img_proFront1 },
			{"InfoViewB", ViewB->txt_proHP, ViewB->img_proFrontHP, ViewB->txt_proMP, ViewB->img_proFrontMP},
			{"InfoViewOpp", Opp->txt_proHP, Opp->img_proFrontHP, Opp->txt_proMP, Opp->img_proFrontMP},
		};
		for (const auto& V : Views)
		{
			if (Case.HPText)
			{
				EXPECT_EQ(TextOf(V.HP), Case.HPText) << Case.What << ", " << V.View;
			}
			// BarOf answers -1 for a missing image, so an unbound bar fails here instead of
			// crashing.
			EXPECT_NEAR(BarOf(V.HPBar), Case.HPBar, 1e-4f) << Case.What << ", " << V.View;
			if (Case.MPText)
			{
				EXPECT_EQ(TextOf(V.MP), Case.MPText) << Case.What << ", " << V.View;
			}
			EXPECT_NEAR(BarOf(V.MPBar), Case.MPBar, 1e-4f) << Case.What << ", " << V.View;
		}
	}
}

// The experience bar and its percentage: above the level's need full and 100.00%, a quarter
// 25.00%; only the need changing moves the bar and keeps the text; a need of 0 changes nothing.
TEST_F(FInfoViewsTest, ExperienceBarAndPercentage)
{
	// 500 of 400 is capped at full. With 100 of 400 the text is 25.00%; a new need of 200 moves
	// the bar to 0.5 but leaves that text. 183 / 400 = 0.4575 checks that both decimals are kept.
	// A need of 0 leaves the marker text and the layout's full bar.
	const struct
	{
		int64 Need;
		int64 Exp;
		int64 NewNeed;
		const char* Text;
		float Bar;
	} Cases[] = {
		{400, 500, 400, "100.00%", 1.f},
		{400, 100, 400, "25.00%", 0.25f},
		{400, 100, 200, "25.00%", 0.5f},
		{400, 183, 400, "45.75%", 0.4575f},
		{0, 100, 0, "blueprint", 1.f},
	};
	for (const auto& Case : Cases)
	{
		UWS_InfoViewB* View = MakeHUDWidget<UWS_InfoViewB>("WS_InfoViewB");
		ASSERT_NE(View, nullptr);
		View->txt_proLV->SetText(FText::FromString("blueprint"));
		View->SetMaxLV(Big(Case.Need));
		View->SetLV(Big(Case.Exp));
		// Where NewNeed equals Need this repeats the earlier call and must change nothing.
		View->SetMaxLV(Big(Case.NewNeed));
		EXPECT_EQ(TextOf(View->txt_proLV), Case.Text) << Case.Need << " " << Case.Exp << " " << Case.NewNeed;
		EXPECT_NEAR(BarOf(View->img_proFrontLV), Case.Bar, 1e-4f) << Case.Need << " " << Case.Exp << " " << Case.NewNeed;
	}
}

// A coin slot writes only a changed amount: -1 given to a fresh slot writes nothing.
TEST_F(FInfoViewsTest, CoinSlotWritesOnlyAChange)
{
	UWS_InfoCoin* Coin = MakeHUDWidget<UWS_InfoCoin>("WS_InfoCoin");
	ASSERT_NE(Coin, nullptr);
	Coin->txt_Count->SetText(FText::FromString("layout"));
	Coin->SetCoinCount(QVUnitCount(-1));
	EXPECT_EQ(TextOf(Coin->txt_Count), "layout");
	// No digit grouping here, unlike the coin labels of WS_InfoView.
	Coin->SetCoinCount(QVUnitCount(1234567));
	EXPECT_EQ(TextOf(Coin->txt_Count), "1234567") << "plain digits";
	Coin->SetCoinKind(EMoneyKind::GOLD);
	EXPECT_EQ(Coin->ws_IconCoin->GetCoinKind(), EMoneyKind::GOLD);
}

// The opponent view shows only in player-versus-player and advancement battles, and stays empty
// while the opponent record's level is 0.
TEST_F(FInfoViewsTest, OpponentViewByBattleKind)
{
	UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	ASSERT_NE(Stages, nullptr);
	const struct
	{
		EBattleKind Kind;
		ESlateVisibility Visibility;
	} Cases[] = {
		{EBattleKind::Pvp, ESlateVisibility::SelfHitTestInvisible},
		{EBattleKind::Advancement, ESlateVisibility::SelfHitTestInvisible},
		{EBattleKind::StoryStage, ESlateVisibility::Collapsed},
		{EBattleKind::WorldBoss, ESlateVisibility::Collapsed},
	};
	for (const auto& Case : Cases)
	{
		FStageRow Row;
		Row.ID = 300000;
		Row.StageType = Case.Kind;
		// The stage has to be set before the widget is made: the visibility below is read without
		// a single tick in between.
		Stages->SetStageRow(&Row);
		UWS_InfoViewOpp* Opp = MakeHUDWidget<UWS_InfoViewOpp>("WS_InfoViewOpp");
		ASSERT_NE(Opp, nullptr);
		EXPECT_EQ(Opp->GetVisibility(), Case.Visibility) << int32(Case.Kind);
		Opp->txt_vTotalPower->SetText(FText::FromString("empty"));
		// One second covers several refreshes, so the marker text would be gone if any of them
		// wrote a power.
		TickFor(Opp, 1.f);
		EXPECT_EQ(TextOf(Opp->txt_vTotalPower), "empty") << "no opponent record";
	}
	// The rows were locals of the loop, and the manager is shared beyond this test, so it is taken
	// off the last one.
	Stages->SetStageRow(nullptr);
}
