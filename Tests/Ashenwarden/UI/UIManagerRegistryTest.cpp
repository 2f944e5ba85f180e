/*
 * Tests the UI manager as a registry: quest guide pointers and HUD widgets register with it, and
 * its timed pass or its setters then act on whatever is registered. It also covers the conversion
 * of screen positions to UI units and the grade and ranking lookups with and without their colour
 * assets. The fixture puts the guide quest tables in place before the base fixture boots the game,
 * and the tests then work on the one manager of that game.
 */
#include "UITestFixture.h"
#include "Ashenwarden/UI/ColorAssets.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/GameViewportClient.h"

namespace
{
	class FUIManagerRegistryTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			// The tables must be in the content root before the base set-up boots the game.
			// CopyContent fails the test on an absent file, so without game content nothing is
			// copied and the base set-up can skip the test.
			if (AwTest::HasGameContent())
			{
				CopyContent("Tavik/Table/jsons/GuideQuestInfo.json");
				CopyContent("Tavik/Table/jsons/GuideQuestLoop.json");
			}
			FUITest::SetUp();
		}

		template <typename T>
		T* Make()
		{
			return NewObject<T>(GI());
		}
	};
}

TEST_F(FUIManagerRegistryTest, QuestGuidePassRunsAfterHalfASecondAndShowsTheDeepestCandidates)
{
	// The current guide quest is quest 1 (a stat to train, with a pointer); two pointers answer to
	// it, one does not.
	CopyContent("UI/Common/WS_QuestGuideDepth.json");
	UClass* Class = FWidgetLayouts::LoadWidgetClass(TEXT("/Game/UI/Common/WS_QuestGuideDepth.WS_QuestGuideDepth_C"));
	ASSERT_NE(Class, nullptr);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	ASSERT_NE(PlayerData, nullptr);
	PlayerData->GuideQuest_Set(1, 0, 0);
	ASSERT_NE(PlayerData->GuideQuest_GetCurrent(), nullptr);
	// Makes a pointer at a given depth. One that answers takes its kind from the current quest, so
	// the test does not depend on which kind quest 1 has; the other gets no kind.
	auto Make = [&](int32 Depth, bool bAnswers) {
		UWS_QuestGuideDepth* Pointer = CreateWidget<UWS_QuestGuideDepth>(GI()->GetWorld(), Class);
		Pointer->Depth = Depth;
		if (bAnswers)
		{
			Pointer->AddKind(PlayerData->GuideQuest_GetCurrent()->GuideQuestKind);
		}
		return Pointer;
	};
	UWS_QuestGuideDepth* Shallow = Make(1, true);
	UWS_QuestGuideDepth* Deep = Make(3, true);
	UWS_QuestGuideDepth* Other = Make(0, false);
	ASSERT_TRUE(Shallow && Deep && Other);
	// Shallow comes twice and all three are already registered, so a count of 3 shows that adding
	// a known pointer changes nothing.
	for (UWS_QuestGuideDepth* Pointer : {Shallow, Deep, Other, Shallow})
	{
		UI()->AddWS_QuestGuideDepth(Pointer);
	}
	ASSERT_EQ(UI()->GetWS_QuestGuideDepths().Num(), 3) << "each pointer once (they registered themselves at their making)";

	// Frames of 0.2 s: the pass runs on every third frame (0.6 s > 0.5 s) and counts from 0 again.
	const ESlateVisibility Untouched = ESlateVisibility::SelfHitTestInvisible;
	for (UWS_QuestGuideDepth* Pointer : {Shallow, Deep, Other})
	{
		Pointer->Arrow->SetVisibility(Untouched);
	}
	// The time adds up to 0.2, 0.4 and 0.6, so frame 3 passes; counting from 0 again, frame 6 is
	// next. Without the return to 0, frame 4 would pass too.
	for (int32 Frame = 1; Frame <= 6; ++Frame)
	{
		UI()->Process(0.2f);
		const bool bPassed = Frame % 3 == 0;
		// Comparing the two flags also checks the quiet frames, where the arrow must still carry
		// the marker.
		EXPECT_EQ(Deep->Arrow->GetVisibility() != Untouched, bPassed) << Frame;
		if (bPassed)
		{
			EXPECT_EQ(Deep->Arrow->GetVisibility(), ESlateVisibility::HitTestInvisible) << Frame;
			EXPECT_EQ(Shallow->Arrow->GetVisibility(), ESlateVisibility::Collapsed) << "shallower than the deepest match";
			EXPECT_EQ(Other->Arrow->GetVisibility(), ESlateVisibility::Collapsed) << "not answering to the quest";
			for (UWS_QuestGuideDepth* Pointer : {Shallow, Deep, Other})
			{
				// Put the marker back, or the next frame would look as if the pass had run again.
				Pointer->Arrow->SetVisibility(Untouched);
			}
		}
	}

	// Removal keeps the order of the rest; a registry without pointers passes without effect.
	UI()->RemoveWS_QuestGuideDepth(Shallow);
	ASSERT_EQ(UI()->GetWS_QuestGuideDepths().Num(), 2);
	EXPECT_EQ(UI()->GetWS_QuestGuideDepths()[0].Get(), Deep);
	EXPECT_EQ(UI()->GetWS_QuestGuideDepths()[1].Get(), Other);
}

TEST_F(FUIManagerRegistryTest, HudSettersForwardOnlyToARegisteredWidget)
{
	UI()->SetAutoOccupation(true); // nothing registered: nothing happens
	EXPECT_EQ(UI()->GetWS_InfoChapter(), nullptr);
	EXPECT_EQ(UI()->GetWS_LimitedTimeProductList(), nullptr);
	UWS_AutoOccupation* Switch = Make<UWS_AutoOccupation>();
	UI()->SetWS_AutoOccupation(Switch);
	// Starts and ends with off, so both directions of the switch are seen.
	for (const bool bOn : {false, true, false})
	{
		UI()->SetAutoOccupation(bOn);
		EXPECT_EQ(Switch->bAuto, bOn);
	}
	UWS_InfoChapter* Chapter = Make<UWS_InfoChapter>();
	UI()->SetWS_InfoChapter(Chapter);
	EXPECT_EQ(UI()->GetWS_InfoChapter(), Chapter);
	// Nothing has been selected yet, so -1 is the starting value of these indices.
	EXPECT_EQ(UI()->ContentSelectIndex_.GoldIndex, -1);
	EXPECT_EQ(UI()->ContentSelectIndex_.AwakenStageIndex, -1);

	// Outside an occupation-war stage there is no boss warning.
	EXPECT_EQ(UI()->BossWarning_Start(), nullptr);
	// The refused warning must not leave a widget on the viewport either.
	EXPECT_EQ(ViewportNames().Num(), 0);
}

TEST_F(FUIManagerRegistryTest, ScreenSizeAndGoldPositionInUIUnits)
{
	UGameViewportClient* Client = GI()->GetGameViewportClient();
	ASSERT_NE(Client, nullptr);
	// UI units are pixels divided by the DPI scale: 2560 by 1440 at 2.0 gives 1280 by 720, and the
	// gold position 300, 120 becomes 150, 60. The row at 1.0 alone could not tell whether the
	// division happens.
	const struct
	{
		FIntPoint Size;
		float DPI;
		FVector2D Expected;
		FVector2D GoldAbsolute;
		FVector2D GoldLocal;
	} Cases[] = {
		{FIntPoint(1280, 720), 1.0f, FVector2D(1280.0, 720.0), FVector2D(100.0, 50.0), FVector2D(100.0, 50.0)},
		{FIntPoint(2560, 1440), 2.0f, FVector2D(1280.0, 720.0), FVector2D(300.0, 120.0), FVector2D(150.0, 60.0)},
	};
	for (const auto& Case : Cases)
	{
		// Size and scale are set before the calls, as both results are worked out from them.
		Client->ViewportSize = Case.Size;
		Client->DPIScale = Case.DPI;
		EXPECT_EQ(UI()->GetUIScreenSize(), Case.Expected);
		UI()->SetGoldPosition(Case.GoldAbsolute);
		EXPECT_EQ(UI()->InfoView_GoldPosition2D, Case.GoldLocal);
	}
}

TEST_F(FUIManagerRegistryTest, DesignDataWithoutItsAssets)
{
	// The index is the grade: 1 to 7 have letters, while 0 and 8, like -1 below, give an empty
	// text.
	const char* Letters[] = {"", "D", "C", "B", "A", "S", "SS", "SSS", ""};
	for (int32 Grade = 0; Grade <= 8; ++Grade)
	{
		EXPECT_EQ(UI()->GetGradeText(Grade).ToString(), FString(Letters[Grade])) << Grade;
	}
	EXPECT_EQ(UI()->GetGradeText(-1).ToString(), FString());
	// No colour asset is set at this point, which is what makes the lookups below fall back to
	// white.
	EXPECT_EQ(UI()->RankingColorAsset.Get(), nullptr);
	const FLinearColor White(1.f, 1.f, 1.f, 1.f);
	EXPECT_EQ(UI()->GetRankingColor_Img(ERankingBase::E1st), White);
	EXPECT_EQ(UI()->GetRankingColor_Text(ERankingBase::E3rd), White);
	EXPECT_EQ(UI()->GetGradeColor_Text(4), White);
	EXPECT_TRUE(UI()->GetRankingColor_ImageAsset(ERankingBase::E2nd).IsNull());

	// With its assets the lookups answer their entries, and white where an entry is missing.
	URankingColorAsset* Ranking = NewObject<URankingColorAsset>(UI());
	// Neither colour is white, so a found entry cannot be mistaken for the fallback.
	const FLinearColor Gold(1.f, 0.78f, 0.2f, 1.f);
	Ranking->ImageColor_.Add(ERankingBase::E1st, Gold);
	UGradeColorAsset* Grades = NewObject<UGradeColorAsset>(UI());
	const FLinearColor Blue(0.2f, 0.5f, 1.f, 1.f);
	Grades->TextColor_.Add(4, Blue);
	UI()->RankingColorAsset = Ranking;
	UI()->GradeColorAsset = Grades;
	EXPECT_EQ(UI()->GetRankingColor_Img(ERankingBase::E1st), Gold);
	// The asset is there but holds no entry for this rank; grade 5 below is the same case.
	EXPECT_EQ(UI()->GetRankingColor_Img(ERankingBase::E2nd), White);
	EXPECT_EQ(UI()->GetGradeColor_Text(4), Blue);
	EXPECT_EQ(UI()->GetGradeColor_Text(5), White);
}

