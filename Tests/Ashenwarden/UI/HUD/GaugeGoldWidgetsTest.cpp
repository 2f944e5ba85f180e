// The gold gauge on its layout: its own test ladder and doubling test damage while visible, fills in
// half-second segments that carry the rest into the next level, level letters past the ladder, the
// popping number's fading copy, and an empty ladder.
#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/UI/HUD/GaugeGoldWidgets.h"

namespace
{
	class FGaugeGoldTest : public FHUDTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			CopyContent("UI/HUD/WS_GaugeGold.json");
			CopyContent("UI/Kit/WS_IconBoss.json");
			FHUDTest::SetUp();
		}

		static QVUnitInt U(int64 V) { return QVUnitInt::FromInt64(V); }
	};
}

// Visible, the gauge starts at level A of 100 and pops 10, 20, 40 at 5-second steps; collapsed it
// does nothing.
TEST_F(FGaugeGoldTest, RunsItsOwnTestWhileVisible)
{
	UWS_GaugeGold* Gauge = MakeHUDWidget<UWS_GaugeGold>("WS_GaugeGold");
	ASSERT_NE(Gauge, nullptr);
	EXPECT_EQ(TextOf(Gauge->txt_Level), "A");
	EXPECT_EQ(TextOf(Gauge->txt_proHP), "100");
	EXPECT_EQ(Gauge->GaugeNextLevel.Num(), 15);
	for (const char* Popped : {"10", "20", "40"})
	{
		TickFor(Gauge, 5.05f);
		EXPECT_EQ(TextOf(Gauge->txt_proDamage), Popped);
	}
	EXPECT_TRUE(Gauge->TestDamage == U(80));
	Gauge->SetVisibility(ESlateVisibility::Collapsed);
	const float Before = Gauge->TestTime_;
	TickFor(Gauge, 6.f);
	EXPECT_EQ(Gauge->TestTime_, Before) << "a collapsed gauge never advances";
}

// 250 at level A (100) fills A in half a second, then B (200) with the 150 left.
TEST_F(FGaugeGoldTest, FillCarriesTheRestIntoTheNextLevel)
{
	UWS_GaugeGold* Gauge = MakeHUDWidget<UWS_GaugeGold>("WS_GaugeGold");
	ASSERT_NE(Gauge, nullptr);
	Gauge->SetDamageHP(U(250));
	Gauge->RunDamageHP_Bar(0.f);
	EXPECT_FLOAT_EQ(Gauge->FillTargetRatio_, 1.f);
	EXPECT_TRUE(Gauge->PendingDamage_ == U(150));
	Gauge->RunDamageHP_Bar(0.3f);
	EXPECT_EQ(TextOf(Gauge->txt_Level), "A") << "drawn full first";
	Gauge->RunDamageHP_Bar(0.25f);
	EXPECT_EQ(TextOf(Gauge->txt_Level), "B");
	EXPECT_EQ(TextOf(Gauge->txt_proHP), "200");
	EXPECT_FLOAT_EQ(Gauge->FillTargetRatio_, 0.75f);
	EXPECT_FLOAT_EQ(Gauge->FillRatio_, 0.f);
	EXPECT_EQ(Gauge->img_proBackHP->ColorAndOpacity, UWS_GaugeGold::LevelColor(0));
	EXPECT_EQ(Gauge->img_proFrontHP->ColorAndOpacity, UWS_GaugeGold::LevelColor(1));
}

// Past the ladder the last letter takes a running number; level 0 has a grey background; an empty
// ladder has level HP 0 and fills nothing.
TEST_F(FGaugeGoldTest, LevelTextsPastTheLadderAndAnEmptyLadder)
{
	UWS_GaugeGold* Gauge = MakeHUDWidget<UWS_GaugeGold>("WS_GaugeGold");
	ASSERT_NE(Gauge, nullptr);
	Gauge->SetMaxHP({U(100), U(200)});
	EXPECT_EQ(Gauge->img_proBackHP->ColorAndOpacity, FLinearColor(0.5f, 0.5f, 0.5f, 1.f));
	std::string Seen = TextOf(Gauge->txt_Level);
	for (int32 I = 0; I < 3; ++I)
	{
		Gauge->GetNextHP();
		Seen += " " + TextOf(Gauge->txt_Level);
	}
	EXPECT_EQ(Seen, "A B B1 B2");
	EXPECT_EQ(TextOf(Gauge->txt_proHP), "200") << "the last level HP repeats";

	Gauge->SetMaxHP({});
	EXPECT_TRUE(Gauge->CurLevelHp_ == U(0));
	Gauge->SetDamageHP(U(10));
	TickFor(Gauge, 1.f);
	EXPECT_FLOAT_EQ(Gauge->FillRatio_, 0.f);
}

// The popping number's copy starts at 0.3 s and is not restarted by a newer number while it shows.
TEST_F(FGaugeGoldTest, AFadingCopyIsNotRestarted)
{
	UWS_GaugeGold* Gauge = MakeHUDWidget<UWS_GaugeGold>("WS_GaugeGold");
	ASSERT_NE(Gauge, nullptr);
	Gauge->SetDamageHP(U(7));
	TickFor(Gauge, 0.35f);
	EXPECT_EQ(Gauge->txt_proDamageB->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(TextOf(Gauge->txt_proDamageB), "7");
	Gauge->SetDamageHP(U(9));
	TickFor(Gauge, 0.35f);
	EXPECT_EQ(TextOf(Gauge->txt_proDamage), "9");
	EXPECT_EQ(TextOf(Gauge->txt_proDamageB), "7");
	TickFor(Gauge, 0.5f);
	EXPECT_EQ(TextOf(Gauge->txt_proDamageB), "7");
	EXPECT_FLOAT_EQ(Gauge->txt_proDamageB->GetRenderOpacity(), 0.f) << "faded out within half a second";
}
