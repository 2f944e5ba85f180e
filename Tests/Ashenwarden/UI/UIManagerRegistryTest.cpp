#include "UITestFixture.h"
#include "Ashenwarden/UI/ColorAssets.h"

#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/GameViewportClient.h"

namespace
{
	class FUIManagerRegistryTest : public FUITest
	{
	protected:
		template <typename T>
		T* Make()
		{
			return NewObject<T>(GI());
		}
	};
}

TEST_F(FUIManagerRegistryTest, QuestGuidePassRunsAfterHalfASecondAndShowsTheDeepestCandidates)
{
	UWS_QuestGuideDepth* Shallow = Make<UWS_QuestGuideDepth>();
	UWS_QuestGuideDepth* Deep = Make<UWS_QuestGuideDepth>();
	UWS_QuestGuideDepth* Other = Make<UWS_QuestGuideDepth>();
	Shallow->Depth = 1;
	Shallow->bGuideCandidate = true;
	Deep->Depth = 3;
	Deep->bGuideCandidate = true;
	Other->Depth = 0;
	for (UWS_QuestGuideDepth* Arrow : {Shallow, Deep, Other, Shallow})
	{
		UI()->AddWS_QuestGuideDepth(Arrow);
	}
	ASSERT_EQ(UI()->GetWS_QuestGuideDepths().Num(), 3) << "each arrow once";

	// Frames of 0.2 s: the pass runs on every third frame (0.6 s > 0.5 s) and counts from 0 again.
	const ESlateVisibility Untouched = ESlateVisibility::SelfHitTestInvisible;
	for (UWS_QuestGuideDepth* Arrow : {Shallow, Deep, Other})
	{
		Arrow->SetVisibility(Untouched);
	}
	for (int32 Frame = 1; Frame <= 6; ++Frame)
	{
		UI()->Process(0.2f);
		const bool bPassed = Frame % 3 == 0;
		EXPECT_EQ(Deep->GetVisibility() != Untouched, bPassed) << Frame;
		if (bPassed)
		{
			EXPECT_EQ(Deep->GetVisibility(), ESlateVisibility::HitTestInvisible) << Frame;
			EXPECT_EQ(Shallow->GetVisibility(), ESlateVisibility::Collapsed) << "shallower than the deepest candidate";
			EXPECT_EQ(Other->GetVisibility(), Untouched) << "not a candidate: left alone";
			Deep->SetVisibility(Untouched);
			Shallow->SetVisibility(Untouched);
		}
	}

	// Removal keeps the order of the rest; a registry without arrows passes without effect.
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
	UI()->SetAutoOccupation(true);
	EXPECT_TRUE(Switch->IsStorySelected());
	UI()->SetAutoOccupation(false);
	EXPECT_FALSE(Switch->IsStorySelected());
	UWS_InfoChapter* Chapter = Make<UWS_InfoChapter>();
	UI()->SetWS_InfoChapter(Chapter);
	EXPECT_EQ(UI()->GetWS_InfoChapter(), Chapter);
	EXPECT_EQ(UI()->ContentSelectIndex_.GoldIndex, -1);
	EXPECT_EQ(UI()->ContentSelectIndex_.AwakenStageIndex, -1);

	// Outside an occupation-war stage there is no boss warning.
	EXPECT_EQ(UI()->BossWarning_Start(), nullptr);
	EXPECT_EQ(ViewportNames().Num(), 0);
}

TEST_F(FUIManagerRegistryTest, ScreenSizeAndGoldPositionInUIUnits)
{
	UGameViewportClient* Client = GI()->GetGameViewportClient();
	ASSERT_NE(Client, nullptr);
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
		Client->ViewportSize = Case.Size;
		Client->DPIScale = Case.DPI;
		EXPECT_EQ(UI()->GetUIScreenSize(), Case.Expected);
		UI()->SetGoldPosition(Case.GoldAbsolute);
		EXPECT_EQ(UI()->InfoView_GoldPosition2D, Case.GoldLocal);
	}
}

TEST_F(FUIManagerRegistryTest, DesignDataWithoutItsAssets)
{
	const char* Letters[] = {"", "D", "C", "B", "A", "S", "SS", "SSS", ""};
	for (int32 Grade = 0; Grade <= 8; ++Grade)
	{
		EXPECT_EQ(UI()->GetGradeText(Grade).ToString(), FString(Letters[Grade])) << Grade;
	}
	EXPECT_EQ(UI()->GetGradeText(-1).ToString(), FString());
	EXPECT_EQ(UI()->RankingColorAsset.Get(), nullptr);
	const FLinearColor White(1.f, 1.f, 1.f, 1.f);
	EXPECT_EQ(UI()->GetRankingColor_Img(ERankingBase::E1st), White);
	EXPECT_EQ(UI()->GetRankingColor_Text(ERankingBase::E3rd), White);
	EXPECT_EQ(UI()->GetGradeColor_Text(4), White);
	EXPECT_TRUE(UI()->GetRankingColor_ImageAsset(ERankingBase::E2nd).IsNull());

	// With its assets the lookups answer their entries, and white where an entry is missing.
	URankingColorAsset* Ranking = NewObject<URankingColorAsset>(UI());
	const FLinearColor Gold(1.f, 0.78f, 0.2f, 1.f);
	Ranking->ImageColor_.Add(ERankingBase::E1st, Gold);
	UGradeColorAsset* Grades = NewObject<UGradeColorAsset>(UI());
	const FLinearColor Blue(0.2f, 0.5f, 1.f, 1.f);
	Grades->TextColor_.Add(4, Blue);
	UI()->RankingColorAsset = Ranking;
	UI()->GradeColorAsset = Grades;
	EXPECT_EQ(UI()->GetRankingColor_Img(ERankingBase::E1st), Gold);
	EXPECT_EQ(UI()->GetRankingColor_Img(ERankingBase::E2nd), White);
	EXPECT_EQ(UI()->GetGradeColor_Text(4), Blue);
	EXPECT_EQ(UI()->GetGradeColor_Text(5), White);
}

