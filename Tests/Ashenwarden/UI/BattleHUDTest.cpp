// The battle HUD and its timer bar, on a battle level whose mode is a battle mode and whose player
// controller is the battle one: the binding, the auto-play switch, the per-frame redraw and the bar's
// markers, fill and background material.
#include "UITestFixture.h"
#include "UILogCapture.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/UI/BattleHUD.h"
#include "Engine/Framework/World.h"

// Runs the HUD and its bar in a live world and reads results back from the widgets. The fixture
// puts layouts, materials and a small map into the harness's content and opens that map, which
// names this mode; tests reach mode and controller through its world. Values go in through the
// HUD's setters or straight into Update_Bar and come out as marker offsets, fill and background.
// The HUD hands its values to the bar only in a redraw, and the bar needs a layout pass before its
// width is known.
class ABattleHUDTestMode : public ABattleGameMode
{
	AW_CLASS(ABattleHUDTestMode, ABattleGameMode)

public:
	ABattleHUDTestMode() { PlayerControllerClass = ABattlePlayerController::StaticClass(); }
};

namespace
{
	class FBattleHUDTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/Battle/WL_BattleHUD.json", "UI/Battle/WS_BattleTimerBar.json", "UI/Battle/WS_CoolTime.json",
					 "UI/Battle/MI_TimerBar_Play.json", "UI/Battle/MI_TimerBar_Time.json", "UI/Battle/MI_CoolTime.json"})
			{
				CopyContent(Path);
			}
			// The map names the mode without its class prefix, ABattleHUDTestMode as
			// BattleHUDTestMode. Files and map are in place before the base SetUp; the level is
			// opened only after it.
			Harness.AddMap(TEXT("HUD_Test"), TEXT(R"({"GameMode": "BattleHUDTestMode", "Actors": [{"Class": "PlayerStart", "PlayerStartTag": "Our"}]})"));
			FUITest::SetUp();
			GI()->OpenLevel(FName(TEXT("HUD_Test")), true, FString());
			Harness.RunFrames(2);
		}

		UBattleHUD* ShowHUD()
		{
			UBattleHUD* HUD = Cast<UBattleHUD>(UI()->MakeUserWidget(UBattleHUD::ResourcePath, nullptr, true, UILayer::BattleHUD));
			// One frame lays the HUD out, so callers can count on the bar's width. A refused
			// layout gives null, which callers assert on.
			Harness.RunFrames(1);
			return HUD;
		}
		ABattlePlayerController* Controller() const { return Harness.GetWorld()->GetFirstPlayerController<ABattlePlayerController>(); }
		ABattleGameMode* Mode() const { return Harness.GetWorld()->GetAuthGameMode<ABattleGameMode>(); }
		static UObject* Background(const UBattleTimerBar* Bar) { return Bar->TimerBar->GetWidgetStyle().BackgroundImage.GetResourceObject(); }
	};
}

TEST_F(FBattleHUDTest, TheBarPlacesItsMarkersFillsToTheLeaderAndTakesTheLeadersMaterial)
{
	UBattleHUD* HUD = ShowHUD();
	ASSERT_NE(HUD, nullptr);
	UBattleTimerBar* Bar = HUD->GetTimerBar();
	ASSERT_NE(Bar, nullptr);
	UMaterialInterface* Play = Bar->PlayMaterial.Get();
	UMaterialInterface* Time = Bar->TimeMaterial.Get();
	ASSERT_NE(Play, nullptr) << "loaded when the bar was made";
	ASSERT_NE(Time, nullptr);

	// The bar is 200 wide, so 0.3 puts a marker at 60 and 0.7 at 140. Markers are not clamped (1.5
	// gives 300, -0.5 gives -100), while the fill is the larger ratio clamped to 0..1. The play
	// material needs play strictly ahead: 0.5 against 0.5 takes the time material, and -0.5
	// against -1 takes the play material although the fill is 0.
	const struct
	{
		float PlayRatio;
		float TimeRatio;
		double PlayX;
		double TimeX;
		float Fill;
		bool bPlayMaterial;
	} Cases[] = {
		{0.3f, 0.7f, 60.0, 140.0, 0.7f, false},
		{0.7f, 0.3f, 140.0, 60.0, 0.7f, true},
		{0.5f, 0.5f, 100.0, 100.0, 0.5f, false},
		{0.f, 0.f, 0.0, 0.0, 0.f, false},
		{1.5f, 0.2f, 300.0, 40.0, 1.f, true},
		{-0.5f, -1.f, -100.0, -200.0, 0.f, true},
	};
	for (const auto& Case : Cases)
	{
		Bar->Update_Bar(Case.PlayRatio, Case.TimeRatio);
		EXPECT_DOUBLE_EQ(Bar->GetPanelSize().X, 200.0);
		// The ratios are floats and the positions doubles: 200 times 0.3f is slightly more than
		// 60, hence a tolerance instead of an exact match.
		EXPECT_NEAR(Bar->img_PlayPoint->RenderTransform.Translation.X, Case.PlayX, 1e-4) << Case.PlayRatio;
		EXPECT_NEAR(Bar->img_TimePoint->RenderTransform.Translation.X, Case.TimeX, 1e-4) << Case.TimeRatio;
		EXPECT_DOUBLE_EQ(Bar->img_PlayPoint->RenderTransform.Translation.Y, 0.0);
		EXPECT_FLOAT_EQ(Bar->TimerBar->GetPercent(), Case.Fill) << Case.PlayRatio << " " << Case.TimeRatio;
		EXPECT_EQ(Background(Bar), Case.bPlayMaterial ? Play : Time) << Case.PlayRatio << " " << Case.TimeRatio;
	}
}

TEST_F(FBattleHUDTest, TheBarIsMeasuredUntilItIsLaidOutAndThenKeepsItsSize)
{
	// Made without being added to the viewport, so the geometry set by hand below is what the bar
	// measures.
	UBattleTimerBar* Bar = Cast<UBattleTimerBar>(UI()->MakeUserWidget(UBattleTimerBar::ResourcePath, nullptr, false, -1));
	ASSERT_NE(Bar, nullptr);
	EXPECT_FLOAT_EQ(Bar->TimerBar->GetPercent(), 1.f) << "full until the first update";

	// One bar goes through all the steps, so their order counts. A width of 0 or 0.5 serves its
	// own update and is measured again at the next one; 200 is kept, and the later 400 no longer
	// changes it.
	const struct
	{
		double LaidOutWidth;
		double KeptWidth;
	} Steps[] = {{0.0, 0.0}, {0.5, 0.5}, {200.0, 200.0}, {400.0, 200.0}};
	for (const auto& Step : Steps)
	{
		FGeometry Geometry;
		Geometry.LocalSize = FVector2D(Step.LaidOutWidth, 16.0);
		Bar->TimerBar->SetCachedGeometry(Geometry);
		Bar->Update_Bar(1.f, 0.5f);
		EXPECT_DOUBLE_EQ(Bar->GetPanelSize().X, Step.KeptWidth) << Step.LaidOutWidth;
		EXPECT_DOUBLE_EQ(Bar->GetPlayPointPosition().X, Step.KeptWidth) << Step.LaidOutWidth;
		EXPECT_DOUBLE_EQ(Bar->GetTimePointPosition().X, Step.KeptWidth * 0.5) << Step.LaidOutWidth;
	}
}

TEST_F(FBattleHUDTest, AMissingMaterialLeavesTheBackgroundEmptyAndTheBarDrawn)
{
	FWidgetLayouts::Reset();
	// Two ways to have no material: the play path names nothing that was copied, the time path
	// names a layout that exists but is not a material.
	Harness.WriteFile("Content/UI/Battle/WS_BattleTimerBar.json", R"({"Class": "BattleTimerBar",
		"Properties": {"PlayMaterial": "/Game/UI/Battle/MI_None.MI_None", "TimeMaterial": "/Game/UI/Battle/WL_BattleHUD.WL_BattleHUD"},
		"Root": {"Type": "CanvasPanel", "Name": "Root", "Children": [
			{"Type": "ProgressBar", "Name": "TimerBar", "Slot": {"Size": {"X": 200, "Y": 16}}},
			{"Type": "Image", "Name": "img_PlayPoint"}, {"Type": "Image", "Name": "img_TimePoint"}]}})");
	UBattleTimerBar* Bar = Cast<UBattleTimerBar>(UI()->MakeUserWidget(UBattleTimerBar::ResourcePath, nullptr, true, 1));
	ASSERT_NE(Bar, nullptr);
	Harness.RunFrames(1);
	// 0.8 puts play ahead of 0.4 and 0.1 puts time ahead, so each of the two missing materials has
	// its turn as the background.
	for (const float PlayRatio : {0.8f, 0.1f})
	{
		Bar->Update_Bar(PlayRatio, 0.4f);
		EXPECT_EQ(Background(Bar), nullptr) << PlayRatio;
		EXPECT_FLOAT_EQ(Bar->TimerBar->GetPercent(), PlayRatio > 0.4f ? PlayRatio : 0.4f);
		EXPECT_DOUBLE_EQ(Bar->GetPlayPointPosition().X, 200.0 * double(PlayRatio));
	}
}

TEST_F(FBattleHUDTest, BindingShowsZeroTimeOnlyForABattleModeAndTheBarIsRedrawnOnEveryUnpausedFrame)
{
	UBattleHUD* HUD = ShowHUD();
	ASSERT_NE(HUD, nullptr);
	ASSERT_NE(Mode(), nullptr);
	HUD->SetTimeValues(5.f, 10.f);
	HUD->SetPlayValues(3, 10);

	AGameModeBase* Other = Cast<AGameModeBase>(Harness.GetWorld()->SpawnActor(AGameModeBase::StaticClass()));
	// The cast gives both list elements one type; a bare nullptr beside Other would not deduce.
	for (AGameModeBase* NotBattle : {static_cast<AGameModeBase*>(nullptr), Other})
	{
		HUD->BindGameMode(NotBattle);
		EXPECT_EQ(HUD->GetTimerText()->GetText().ToString(), "--:--") << "the designer's text stays";
		EXPECT_FLOAT_EQ(HUD->GetTimeRatio(), 0.5f);
	}
	// Binding a battle mode sets the time to zero over zero, so the ratio must cope with that
	// division; the play values, 3 of 10, are left alone.
	HUD->BindGameMode(Mode());
	EXPECT_EQ(HUD->GetTimerText()->GetText().ToString(), "00:00");
	EXPECT_FLOAT_EQ(HUD->GetTimeRatio(), 0.f) << "a zero denominator gives 0";
	EXPECT_FLOAT_EQ(HUD->GetPlayRatio(), 0.3f) << "the play values stay";

	UBattleTimerBar* Bar = HUD->GetTimerBar();
	Harness.RunFrames(1);
	EXPECT_NEAR(Bar->GetPlayPointPosition().X, 60.0, 1e-4);
	EXPECT_DOUBLE_EQ(Bar->GetTimePointPosition().X, 0.0);
	EXPECT_EQ(Background(Bar), Bar->PlayMaterial.Get());

	// Paused: the bar keeps its last state; the explicit redraw still draws.
	HUD->SetTimeValues(7.f, 10.f);
	// Paused before the next frame, so the new 0.7 has not reached the bar: its time marker must
	// still be at 0 after two frames and move to 140 only with the direct call.
	Harness.GetWorld()->SetPaused(true);
	Harness.RunFrames(2);
	EXPECT_DOUBLE_EQ(Bar->GetTimePointPosition().X, 0.0);
	HUD->OnUpdateTimerBar();
	EXPECT_NEAR(Bar->GetTimePointPosition().X, 140.0, 1e-4);
	EXPECT_EQ(Background(Bar), Bar->TimeMaterial.Get());
	Harness.GetWorld()->SetPaused(false);
	HUD->SetTimeValues(9.f, 10.f);
	Harness.RunFrames(1);
	EXPECT_NEAR(Bar->GetTimePointPosition().X, 180.0, 1e-4);
}

TEST_F(FBattleHUDTest, TheCheckBoxSwitchesAutoPlayOncePerConstructionAndTheHookStateDoesNot)
{
	UBattleHUD* HUD = ShowHUD();
	ASSERT_NE(HUD, nullptr);
	ABattlePlayerController* PC = Controller();
	ASSERT_NE(PC, nullptr);

	HUD->BindGameMode(Mode());
	// Sets the box from code, which must not reach the controller. Starting from Checked, the
	// toggle below unchecks the box and so reports false.
	HUD->SetPlayAutoState(ECheckBoxState::Checked);
	EXPECT_EQ(HUD->GetAutoCheckBox()->GetCheckedState(), ECheckBoxState::Checked);
	EXPECT_EQ(PC->AutoPlayCalls.Num(), 0) << "showing the state switches nothing";

	ASSERT_TRUE(HUD->GetAutoCheckBox()->Toggle());
	EXPECT_EQ(PC->AutoPlayCalls, TArray<bool>({false}));

	// Shown a second time: the handler is added again, the pause handler is not.
	HUD->RemoveFromParent();
	HUD->AddToViewport(UILayer::BattleHUD);
	Harness.RunFrames(1);
	// The recorded calls are not cleared in between, so the list still starts with the first
	// false; this toggle checks the box again and reports true.
	ASSERT_TRUE(HUD->GetAutoCheckBox()->Toggle());
	EXPECT_EQ(PC->AutoPlayCalls, TArray<bool>({false, true, true}));
	EXPECT_TRUE(PC->PreIsAutoSkill_) << "the switch is kept for the auto-play controller (none in this level)";

	const float Before = HUD->GetPlayRatio();
	EXPECT_TRUE(HUD->GetPauseButton()->Click());
	EXPECT_FALSE(Harness.GetWorld()->IsPaused()) << "the pause button changes nothing";
	EXPECT_FLOAT_EQ(HUD->GetPlayRatio(), Before);
	EXPECT_EQ(PC->AutoPlayCalls.Num(), 3);
}

TEST_F(FBattleHUDTest, TheCoolTimeWidgetTakesADynamicMaterialPerProgressImage)
{
	UCoolTimeWidget* Widget = Cast<UCoolTimeWidget>(UI()->MakeUserWidget(UCoolTimeWidget::ResourcePath, nullptr, false, -1));
	ASSERT_NE(Widget, nullptr);
	const struct
	{
		UMaterialInstanceDynamic* Material;
		UImage* Image;
	} Cases[] = {{Widget->GetMainSkillMaterial(), Widget->Img_MainSkillProgress.Get()},
		{Widget->GetSubSkillMaterial(), Widget->Img_SubSkillProgress.Get()}, {Widget->GetHpBarMaterial(), Widget->Img_HpBarProgress.Get()}};
	for (const auto& Case : Cases)
	{
		ASSERT_NE(Case.Material, nullptr) << *Case.Image->GetName();
		EXPECT_EQ(Case.Image->Brush.GetResourceObject(), Case.Material) << "the image draws its instance";
		EXPECT_EQ(Case.Image->GetDynamicMaterial(), Case.Material) << "asked again: the same instance";
		// Starts at 0 so that only a value read from the material can give the expected 1.
		float Progress = 0.f;
		EXPECT_TRUE(Case.Material->GetScalarParameterValue(FName(TEXT("Progress")), Progress));
		EXPECT_FLOAT_EQ(Progress, 1.f) << "over the layout's material";
	}
	EXPECT_NE(Widget->GetMainSkillMaterial(), Widget->GetSubSkillMaterial());
}

TEST_F(FBattleHUDTest, AHUDLayoutWithoutItsCheckBoxIsReportedWithItsPathAndNothingShows)
{
	FWidgetLayouts::Reset();
	Harness.WriteFile("Content/UI/Battle/WL_BattleHUD.json",
		R"({"Class": "BattleHUD", "Root": {"Type": "CanvasPanel", "Name": "Root", "Children": [{"Type": "Button", "Name": "btn_Pause"}]}})");
	FUILogCapture Log;
	EXPECT_EQ(UI()->MakeUserWidget(UBattleHUD::ResourcePath, nullptr, true, UILayer::BattleHUD), nullptr);
	EXPECT_TRUE(Log.All.Contains(TEXT("/Game/UI/Battle/WL_BattleHUD"))) << *Log.All;
	EXPECT_TRUE(Log.All.Contains(TEXT("cb_Auto"))) << *Log.All;
	// Frames after the refusal check that nothing half-built is left to draw or tick.
	Harness.RunFrames(2);

	// Without the optional time text and bar the HUD works on.
	FWidgetLayouts::Reset();
	Harness.WriteFile("Content/UI/Battle/WL_BattleHUD.json", R"({"Class": "BattleHUD", "Root": {"Type": "CanvasPanel", "Name": "Root",
		"Children": [{"Type": "Button", "Name": "btn_Pause"}, {"Type": "CheckBox", "Name": "cb_Auto"}]}})");
	UBattleHUD* HUD = ShowHUD();
	ASSERT_NE(HUD, nullptr);
	HUD->BindGameMode(Mode());
	HUD->OnUpdateTimerBar();
	Harness.RunFrames(2);
	EXPECT_EQ(HUD->GetTimerBar(), nullptr);
}
