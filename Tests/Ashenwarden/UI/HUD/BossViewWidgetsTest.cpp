// The boss view on its layout: HP lines and their colours, the damage trail's segments, phases,
// the occupation-war counter, the time bar, and the binding to the boss in a raid level (once per
// view, let go when another boss is bound).
#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/UI/HUD/BossViewWidgets.h"
#include "Engine/Framework/World.h"

// A raid level whose run the test drives: no stage start, a time limit the test sets.
class ABossViewTestRaidMode : public ARaidGameMode
{
	AW_CLASS(ABossViewTestRaidMode, ARaidGameMode)

public:
	void BeginPlay() override {}
	void Tick(float DeltaSeconds) override {}
	void SetPlayTimes(float Limit, float Played)
	{
		PlayTimeLimit_ = Limit;
		PlayTime_ = Played;
	}
};

namespace
{
	class FBossViewTest : public FHUDTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/HUD/WS_InfoViewBoss.json", "UI/Kit/WS_IconBoss.json", "StringTables/ShortStrings.csv",
					 "UI/UIComponent/Effect/WL_AcquireEffect.json", "UI/UIComponent/Effect/WS_AcquireEffect.json"})
			{
				CopyContent(Path);
			}
			FHUDTest::SetUp();
		}

		UWS_InfoViewBoss* MakeView() { return MakeHUDWidget<UWS_InfoViewBoss>("WS_InfoViewBoss"); }

		void OpenRaidLevel()
		{
			Harness.AddMap(TEXT("BossView_Test"), TEXT(R"({"GameMode": "BossViewTestRaidMode", "Actors": [{"Class": "PlayerStart", "PlayerStartTag": "Our"}]})"));
			GI()->OpenLevel(FName(TEXT("BossView_Test")), true, FString());
			Harness.RunFrames(2);
		}

		static FBigInteger Big(int64 V) { return FBigInteger(V); }
		static QVUnitInt Hit(int64 V) { return QVUnitInt::FromInt64(V); }
		static int32 LineShown(const UWS_InfoViewBoss* View) { return std::atoi(TextOf(View->txt_Grade).c_str() + 1); }
	};
}

// A boss of ten HP lines with the default colours: "x9" and colours 4 over 3 at full HP; each lost
// line counts down and walks the colours; on the last line the background is grey; a hit past the
// maximum empties the bar.
TEST_F(FBossViewTest, HPLinesCountDownAndWalkTheColours)
{
	UWS_InfoViewBoss* View = MakeView();
	ASSERT_NE(View, nullptr);
	ASSERT_EQ(View->ColorCount_, 5);
	View->SetMaxHP(Big(1000), 10);
	View->bMultiHpBarMode_ = true;
	const struct
	{
		int64 Damage; // in total
		int32 Line;
		int32 Front, Back; // -1: grey
		float FrontFill;
	} Cases[] = {{0, 9, 4, 3, 1.f}, {50, 9, 4, 3, 0.5f}, {150, 8, 3, 2, 0.5f}, {880, 1, 1, 0, 0.2f}, {950, 0, 0, -1, 0.5f}, {5000, 0, 0, -1, 0.f}};
	int64 Dealt = 0;
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Damage);
		View->SetDamageHP(Hit(C.Damage - Dealt));
		Dealt = C.Damage;
		View->ViewProgHP_Bar();
		EXPECT_EQ(TextOf(View->txt_Grade), "x" + std::to_string(C.Line));
		EXPECT_EQ(View->img_proFrontHP->ColorAndOpacity, View->LineColor(C.Front));
		EXPECT_EQ(View->img_proBackHP->ColorAndOpacity, View->LineColor(C.Back));
		EXPECT_NEAR(BarOf(View->img_proFrontHP), C.FrontFill, 1e-3f);
	}
	EXPECT_EQ(View->LineColor(-1), FLinearColor(0.5f, 0.5f, 0.5f, 1.f));
	EXPECT_FLOAT_EQ(View->BarRatio_, 1.f);
	EXPECT_EQ(View->BarDamage_, Big(1000)) << "held at the maximum";
	EXPECT_EQ(View->TotalDamage_, Big(5000)) << "the score counts every hit";
}

// Each trail segment takes 0.5 s: a hit starts one on the next tick; hits during it are covered by
// the next; a hit too small to move the ratio still moves the trail 0.01.
TEST_F(FBossViewTest, TheTrailFollowsInSegmentsOfHalfASecond)
{
	UWS_InfoViewBoss* View = MakeView();
	ASSERT_NE(View, nullptr);
	View->SetMaxHP(Big(1000), 1);
	View->SetDamageHP(Hit(200));
	View->RunDamageHP_Bar(0.f);
	EXPECT_FLOAT_EQ(View->TrailTargetRatio_, 0.2f);
	View->RunDamageHP_Bar(0.1f);
	View->SetDamageHP(Hit(300)); // lands while the first segment runs
	for (int32 I = 0; I < 3; ++I)
	{
		View->RunDamageHP_Bar(0.1f);
	}
	EXPECT_LT(View->TrailRatio_, 0.2f) << "0.4 s into the first segment";
	View->RunDamageHP_Bar(0.11f);
	EXPECT_FLOAT_EQ(View->TrailTargetRatio_, 0.5f) << "the next segment starts as the first ends";
	EXPECT_NEAR(View->TrailRatio_, 0.2f, 1e-4f);
	for (int32 I = 0; I < 4; ++I)
	{
		View->RunDamageHP_Bar(0.1f);
	}
	EXPECT_LT(View->TrailRatio_, 0.5f);
	View->RunDamageHP_Bar(0.11f);
	EXPECT_FLOAT_EQ(View->TrailRatio_, 0.5f);

	View->SetMaxHP(Big(10000000), 1);
	View->SetDamageHP(Hit(3));
	View->RunDamageHP_Bar(0.f);
	EXPECT_FLOAT_EQ(View->TrailTargetRatio_, View->TrailRatio_ + 0.01f);
}

// A phase change starts a full bar whose colours walk by the phase; the world boss's phase text
// goes to both phase texts; the score runs on.
TEST_F(FBossViewTest, PhasesStartFullAndShiftTheColours)
{
	UWS_InfoViewBoss* View = MakeView();
	ASSERT_NE(View, nullptr);
	View->SetMaxHP(Big(1000), 1);
	View->SetDamageHP(Hit(400));
	View->WorldBossPhaseChange(3);
	View->Reset_HpInfo2(Big(3000), Big(1000));
	View->ViewProgHP_Bar();
	EXPECT_FLOAT_EQ(View->BarRatio_, 0.f);
	EXPECT_NEAR(BarOf(View->img_proFrontHP), 1.f, 1e-4f) << "full";
	EXPECT_EQ(View->img_proFrontHP->ColorAndOpacity, View->ColorSetList_[2]);
	EXPECT_EQ(View->img_proBackHP->ColorAndOpacity, View->ColorSetList_[1]);
	EXPECT_EQ(TextOf(View->txt_Grade), "Phase 3");
	EXPECT_EQ(TextOf(View->txt_GradeLeft), "Phase 3");
	EXPECT_EQ(View->MaxHp_, Big(2000));
	EXPECT_EQ(View->TotalDamage_, Big(400));
	EXPECT_EQ(View->PhaseDamage_, Big(-600)) << "the phase start taken off";
}

// The occupation war's counter: kills past the goal still read goal/goal and leave the bar empty.
TEST_F(FBossViewTest, OccupationCounterStopsAtItsGoal)
{
	UWS_InfoViewBoss* View = MakeView();
	ASSERT_NE(View, nullptr);
	View->TargetCount_ = 10;
	View->SetMaxHP(Big(10), 1);
	const struct
	{
		int32 Kills;
		const char* Text;
		float Ratio;
	} Cases[] = {{1, "1/10", 0.1f}, {5, "5/10", 0.5f}, {12, "10/10", 1.f}};
	int32 Killed = 0;
	for (const auto& C : Cases)
	{
		while (Killed < C.Kills)
		{
			View->OccupationWar_EnemyDeath(++Killed);
		}
		EXPECT_EQ(TextOf(View->txt_Grade), C.Text);
		EXPECT_FLOAT_EQ(View->BarRatio_, C.Ratio);
	}
}

// In a raid level: a boss bound twice counts each hit once, another boss bound lets the first go;
// the time bar shows the share left and stays empty past the limit, never mirrored.
TEST_F(FBossViewTest, RaidBossBindsOnceAndTheTimeBarStaysInRange)
{
	OpenRaidLevel();
	ABossViewTestRaidMode* Mode = Harness.GetWorld()->GetAuthGameMode<ABossViewTestRaidMode>();
	ASSERT_NE(Mode, nullptr);
	UWS_InfoViewBoss* View = MakeView();
	ASSERT_NE(View, nullptr);
	AQVCharacter* First = Harness.GetWorld()->SpawnActor<AQVCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	AQVCharacter* Second = Harness.GetWorld()->SpawnActor<AQVCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	ASSERT_TRUE(First && Second);
	View->SetViewTargetCharacter(First);
	View->SetViewTargetCharacter(First);
	EXPECT_TRUE(View->bMultiHpBarMode_);
	EXPECT_EQ(View->wg_LeftTop->GetVisibility(), ESlateVisibility::Collapsed);
	First->OnDamageEvent_.Broadcast(First, Hit(7));
	EXPECT_EQ(View->TotalDamage_, Big(7)) << "one binding";
	View->SetViewTargetCharacter(Second);
	EXPECT_EQ(View->GetViewTarget(), Second);
	First->OnDamageEvent_.Broadcast(First, Hit(5));
	Second->OnDamageEvent_.Broadcast(Second, Hit(3));
	EXPECT_EQ(View->TotalDamage_, Big(3)) << "the first boss let go; set-up zeroes the sums";
	View->SetViewTargetCharacter(nullptr);
	EXPECT_EQ(View->GetViewTarget(), Second) << "null is ignored";

	const struct
	{
		float Limit, Played, Bar;
	} Times[] = {{60.f, 15.f, 0.75f}, {60.f, 90.f, 0.f}};
	for (const auto& T : Times)
	{
		Mode->SetPlayTimes(T.Limit, T.Played);
		View->CheckInfoView();
		EXPECT_FLOAT_EQ(BarOf(View->img_proFrontTime), T.Bar) << T.Played;
	}
	View->img_proFrontTime->SetRenderScale(FVector2D(0.3, 1.0));
	Mode->SetPlayTimes(0.f, 20.f);
	View->CheckInfoView();
	EXPECT_FLOAT_EQ(BarOf(View->img_proFrontTime), 0.3f) << "no limit: left as it was";
}

// A gold phase change asks the acquire overlay for as many icons as the phase, made on first need.
TEST_F(FBossViewTest, GoldPhaseSendsOneIconPerPhase)
{
	UWS_InfoViewBoss* View = MakeView();
	ASSERT_NE(View, nullptr);
	View->AddToViewport(0);
	View->SetMaxHP(Big(100), 1);
	View->GoldBossPhaseChange(4);
	EXPECT_EQ(TextOf(View->txt_Grade), "Phase 4");
	UWL_AcquireEffect* Overlay = Cast<UWL_AcquireEffect>(View->WL_AcquireEffect.Get());
	ASSERT_NE(Overlay, nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Overlay), 19);
	EXPECT_EQ(Overlay->EffectWantNum_Acc, 4);
	Harness.RunFrames(2);
	EXPECT_EQ(Overlay->Pool_ActiveList.Num(), 4);
	View->GoldBossPhaseChange(5);
	EXPECT_EQ(View->WL_AcquireEffect.Get(), Overlay) << "one overlay";
}
