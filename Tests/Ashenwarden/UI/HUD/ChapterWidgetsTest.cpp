#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/HUD/ChapterWidgets.h"

namespace
{
	class FChapterWidgetsTest : public FHUDTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			CopyContent("Tavik/Table/jsons/Stages.json");
			FHUDTest::SetUp();
		}

		// The stage's own row from the stage table, as the stage manager's SetStage takes it.
		void PlayTableStage(int32 ID)
		{
			UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
			UTableManager* Tables = UTableManager::_Instance.Get();
			ASSERT_NE(Stages, nullptr);
			ASSERT_NE(Tables, nullptr);
			const FStageRow* Row = Tables->StageTable_FindOrAdd(ID);
			ASSERT_NE(Row, nullptr);
			Stages->SetStageRow(Row);
			UClientDataManager::_Instance->CurStageID_ = ID;
		}

		void PlayStage(int32 ID, EBattleKind Kind = EBattleKind::StoryStage)
		{
			UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
			ASSERT_NE(Stages, nullptr);
			FStageRow Row;
			Row.ID = ID;
			Row.StageType = Kind;
			Stages->SetStageRow(&Row);
			// As the stage manager's SetStage writes it.
			UClientDataManager::_Instance->CurStageID_ = ID;
		}

		void TearDown() override
		{
			if (UBattleStageManager::_Instance.Get())
			{
				PlayStage(0);
			}
			FHUDTest::TearDown();
		}

		static int32 LitMarker(const UWS_InfoChapter& Label)
		{
			int32 Lit = -1;
			for (int32 I = 0; I < Label.Steps.Num(); ++I)
			{
				if (Label.Steps[I]->GetVisibility() == ESlateVisibility::HitTestInvisible)
				{
					EXPECT_EQ(Lit, -1) << "one marker at most";
					Lit = I;
				}
			}
			return Lit;
		}
	};
}

// The label by stage id: "chapter-step", the marker of the step in its group of five, the boss
// signal on the fifth; while no stage plays the record's last story stage; an id of 100 or less
// draws nothing.
TEST_F(FChapterWidgetsTest, LabelByStageID)
{
	const struct
	{
		int32 Playing;
		int32 LastPlayed;
		const char* Text;
		int32 Marker;
		int32 BossSignals;
	} Cases[] = {
		{101, 101, "1-1", 0, 0},
		{104, 101, "1-4", 3, 0},
		{105, 101, "1-5", -1, 1},
		{1210, 101, "12-10", -1, 1},
		{0, 203, "2-3", 2, 0},
		{0, 100, "layout", -1, 0},
	};
	for (const auto& Case : Cases)
	{
		PlayStage(Case.Playing);
		UClientDataManager::GetGameData()->ContentInfo_.LastPlayStageID = Case.LastPlayed;
		UWS_InfoChapter* Label = MakeHUDWidget<UWS_InfoChapter>("WS_InfoChapter");
		ASSERT_NE(Label, nullptr);
		EXPECT_EQ(UI()->GetWS_InfoChapter(), Label) << "registered";
		Label->txt_StageID->SetText(FText::FromString("layout"));
		Label->UpdateData();
		EXPECT_EQ(TextOf(Label->txt_StageID), Case.Text) << Case.Playing << "/" << Case.LastPlayed;
		EXPECT_EQ(LitMarker(*Label), Case.Marker) << Case.Playing << "/" << Case.LastPlayed;
		EXPECT_EQ(Label->BossSignals, Case.BossSignals) << Case.Playing << "/" << Case.LastPlayed;
		// The stage taken from the record becomes the current one.
		EXPECT_EQ(UClientDataManager::_Instance->CurStageID_, Case.Playing != 0 ? Case.Playing : Case.LastPlayed);
	}
}

// The boss step in an occupation war opens the boss warning; in a story stage it does not. A story
// stage is the occupation war when it follows the player's occupation stage, and the warning asks
// that when the boss step comes, not when the stage was set up.
TEST_F(FChapterWidgetsTest, BossStepOpensTheWarningOnlyInAnOccupationWar)
{
	const struct
	{
		const char* Name;
		int32 OccupationWhenSetUp;
		int32 OccupationAtTheBoss;
		bool bWarning;
	} Cases[] = {
		{"story stage", 0, 0, false},
		{"occupation war", 104, 104, true},
		{"the war was won before the boss", 104, 105, false},
		{"the war became due before the boss", 0, 104, true},
	};
	FContentInfo& Content = UClientDataManager::GetGameData()->ContentInfo_;
	const int32 Kept = Content.OccupationStageID;
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		if (UBaseUIWidget* Open = History()->GetWidgetByName(FName("WL_BossWarning")))
		{
			Open->Close(true);
		}
		ASSERT_EQ(History()->GetWidgetByName(FName("WL_BossWarning")), nullptr);
		Content.OccupationStageID = Case.OccupationWhenSetUp;
		PlayTableStage(105);
		Content.OccupationStageID = Case.OccupationAtTheBoss;
		UWS_InfoChapter* Label = MakeHUDWidget<UWS_InfoChapter>("WS_InfoChapter");
		ASSERT_NE(Label, nullptr);
		Label->UpdateData();
		EXPECT_EQ(Label->BossSignals, 1);
		EXPECT_EQ(History()->GetWidgetByName(FName("WL_BossWarning")) != nullptr, Case.bWarning);
	}
	Content.OccupationStageID = Kept;
}

// The label's own check: a changed stage id is drawn within a second without a redraw from the
// game mode; an unchanged one is not drawn again.
TEST_F(FChapterWidgetsTest, LabelFollowsTheStageWithinASecond)
{
	PlayStage(101);
	UWS_InfoChapter* Label = MakeHUDWidget<UWS_InfoChapter>("WS_InfoChapter");
	ASSERT_NE(Label, nullptr);
	TickFor(Label, Frame);
	EXPECT_EQ(TextOf(Label->txt_StageID), "1-1") << "the first tick checks";
	Label->txt_StageID->SetText(FText::FromString("kept"));
	TickFor(Label, 1.2f);
	EXPECT_EQ(TextOf(Label->txt_StageID), "kept") << "unchanged id, no redraw";
	// The check about a second in started the next second; about 0.2 s of it have passed.
	PlayStage(102);
	TickFor(Label, 0.5f);
	EXPECT_EQ(TextOf(Label->txt_StageID), "kept") << "not yet";
	TickFor(Label, 0.4f);
	EXPECT_EQ(TextOf(Label->txt_StageID), "1-2");
}

// The panel's parts by its two buttons, and the notice on the largest open part, shown 0.2 s after
// it starts ticking and pulsing from then on.
TEST_F(FChapterWidgetsTest, PanelPartsAndNotice)
{
	UWS_Chapter* Panel = MakeHUDWidget<UWS_Chapter>("WS_Chapter");
	ASSERT_NE(Panel, nullptr);
	auto Shown = [](const UWidget* W) { return W->GetVisibility() != ESlateVisibility::Collapsed; };
	EXPECT_FALSE(Shown(Panel->img_SmallNotice)) << "hidden until the panel ticks";
	TickFor(Panel, 0.25f);
	const struct
	{
		const char* Press;
		bool bMiddle, bLarge, bSmallNotice, bMiddleNotice, bLargeNotice;
	} Steps[] = {
		{"", false, false, true, false, false},
		{"middle", false, false, true, false, false},
		{"small", true, true, false, false, true},
		{"middle", true, false, false, true, false},
		{"small", false, false, true, false, false},
	};
	for (const auto& Step : Steps)
	{
		if (std::string(Step.Press) == "middle")
		{
			Panel->ButtonMiddle_Clicked();
		}
		else if (std::string(Step.Press) == "small")
		{
			Panel->ButtonSmall_Clicked();
		}
		EXPECT_EQ(Shown(Panel->SizeBox_Middle), Step.bMiddle) << Step.Press;
		EXPECT_EQ(Shown(Panel->SizeBox_Large), Step.bLarge) << Step.Press;
		EXPECT_EQ(Shown(Panel->img_SmallNotice), Step.bSmallNotice) << Step.Press;
		EXPECT_EQ(Shown(Panel->img_MiddleNotice), Step.bMiddleNotice) << Step.Press;
		EXPECT_EQ(Shown(Panel->img_LargeNotice), Step.bLargeNotice) << Step.Press;
	}
	const float Before = Panel->img_SmallNotice->ColorAndOpacity.A;
	TickFor(Panel, 0.2f);
	EXPECT_NE(Panel->img_SmallNotice->ColorAndOpacity.A, Before) << "pulsing";
	EXPECT_NEAR(Panel->img_SmallNotice->ColorAndOpacity.A, std::sin(Panel->NoticePhase_) + 0.3f, 1e-5f);
}
