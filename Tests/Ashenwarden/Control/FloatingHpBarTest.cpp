// The floating health bar: hidden until a hit, the image's linear move and the progress bar's
// smoothstep towards the new ratio, the hide after the last hit, the pause, one subscription per
// bar, the stage-rank stars, and the game's layout.
#include <fstream>
#include <sstream>

#include "FeedbackTestFixture.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Control/FloatingHpBar.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Support/SourceTree.h"

namespace
{
	// A status component of a fixed maximum health.
	class UFeedbackTestStatus : public UCharacterStatusComponent
	{
		AW_CLASS(UFeedbackTestStatus, UCharacterStatusComponent)

	public:
		// The flag is ignored, so raw and modified maximums agree and a ratio is simply the
		// current health over 1000.
		const FBigInteger& GetMaxHP(bool bRaw) const override { return Max; }
		FBigInteger Max = FBigInteger(1000);
	};

	// Builds an unbound bar with its child widgets made by hand instead of from a layout. Each
	// test binds the status itself, which leaves room to change durations or star visibility
	// first.
	class FloatingHpBarTest : public FeedbackTest
	{
	protected:
		void SetUp() override
		{
			FeedbackTest::SetUp();
			Status = NewObject<UFeedbackTestStatus>(World);
			// Health starts full before a bar is bound, so the first hit animates from a ratio of
			// 1.0.
			Status->SetCurrentHP(FBigInteger(1000));
			Bar = NewObject<UFloatingHpBar>(World);
			Bar->Bar_HpProgress = NewObject<UProgressBar>(Bar);
			Bar->Bar_HPImage = NewObject<UImage>(Bar);
			Bar->Img_Star01 = NewObject<UImage>(Bar);
			Bar->Img_Star02 = NewObject<UImage>(Bar);
			Bar->Img_Star03 = NewObject<UImage>(Bar);
			Bar->Img_Star04 = NewObject<UImage>(Bar);
			Bar->Img_Star05 = NewObject<UImage>(Bar);
		}

		void Tick(float Seconds) { Bar->NativeTick(FGeometry(), Seconds); }
		// The image shows its ratio as a horizontal render scale, not as a percentage like the
		// progress bar.
		float Image() const { return float(Bar->Bar_HPImage->RenderTransform.Scale.X); }
		float Progress() const { return Bar->Bar_HpProgress->GetPercent(); }

		UFeedbackTestStatus* Status = nullptr;
		UFloatingHpBar* Bar = nullptr;
	};
}

TEST_F(FloatingHpBarTest, AHitMovesTheImageLinearlyAndTheProgressBarSmoothlyThenHides)
{
	Bar->BindCharacterStatus(Status);
	EXPECT_EQ(Bar->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_FLOAT_EQ(Bar->GetRenderOpacity(), 0.0f);

	// 1000 - 500 leaves a ratio of 0.5. No tick has run yet, so the checks below see the state set
	// by the hit alone: the target is already 0.5 while the start is still 1.0.
	Status->SubCurrentHP(FBigInteger(500));
	EXPECT_EQ(Bar->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	EXPECT_FLOAT_EQ(Bar->GetRenderOpacity(), 1.0f);
	EXPECT_FLOAT_EQ(Bar->GetShownRatio(), 0.5f);
	EXPECT_FLOAT_EQ(Bar->GetStartRatio(), 1.0f);

	// The expected values follow from 0.3 s for the image and 0.6 s for the progress bar. After
	// 0.15 s the image is at 1 - 0.5 * 0.5 = 0.75. For the progress bar u = 1 - 0.15 / 0.6 = 0.75
	// and a = u * u * (3 - 2u) = 0.84375, which gives 0.5 + 0.84375 * 0.5 = 0.921875.
	struct FStep
	{
		float Dt;
		float Image;
		float Progress;
	};
	// Elapsed 0.15: image half-way, progress u = 0.75 -> a = 0.84375. Elapsed 0.3: image done,
	// progress u = 0.5 -> a = 0.5. Elapsed 0.6 and on: both at the target.
	const FStep Steps[] = {{0.15f, 0.75f, 0.5f + 0.84375f * 0.5f}, {0.15f, 0.5f, 0.75f}, {0.35f, 0.5f, 0.5f}};
	for (const FStep& Step : Steps)
	{
		Tick(Step.Dt);
		EXPECT_NEAR(Image(), Step.Image, 1e-4f);
		EXPECT_NEAR(Progress(), Step.Progress, 1e-4f);
	}
	// 0.65 s have passed out of the 1 s the bar stays up, so both moves are finished but the bar
	// is still shown.
	EXPECT_NE(Bar->GetVisibility(), ESlateVisibility::Collapsed);
	// The total of 1.05 s runs past the end, and the remaining time must stop at 0 instead of
	// reaching -0.05.
	Tick(0.4f);
	EXPECT_FLOAT_EQ(Bar->GetRemainTime(), 0.0f);
	EXPECT_EQ(Bar->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_FLOAT_EQ(Bar->GetRenderOpacity(), 0.0f);
}

TEST_F(FloatingHpBarTest, NoDamageChangesNothingAndAPauseFreezesTheCountdown)
{
	Bar->BindCharacterStatus(Status);
	// The bar is bound here, so it is the empty amount alone that must keep it hidden and
	// uncounted.
	Bar->UpdateHpWidget(QVUnitInt());
	EXPECT_EQ(Bar->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Bar->GetShownHits(), 0);

	Status->SubCurrentHP(FBigInteger(250));
	World->SetPaused(true);
	// The same 0.5 s tick runs paused and then unpaused, so the pause flag is the only difference
	// between 1.0 and 0.5 s remaining.
	Tick(0.5f);
	EXPECT_FLOAT_EQ(Bar->GetRemainTime(), 1.0f);
	World->SetPaused(false);
	Tick(0.5f);
	EXPECT_FLOAT_EQ(Bar->GetRemainTime(), 0.5f);
}

TEST_F(FloatingHpBarTest, BindingAgainKeepsOneSubscriptionAndAnUnboundBarIgnoresHits)
{
	UFloatingHpBar* Unbound = NewObject<UFloatingHpBar>(World);
	// The amount is not zero, so the hit is ignored because no status is bound.
	Unbound->UpdateHpWidget(QVUnitInt::FromInt64(10));
	EXPECT_EQ(Unbound->GetShownHits(), 0);
	Unbound->BindCharacterStatus(nullptr);
	EXPECT_EQ(Unbound->GetBoundStatus(), nullptr);

	Bar->BindCharacterStatus(Status);
	Bar->BindCharacterStatus(Status);
	// A second subscription would show up here as two hits and two log entries for one loss of
	// health.
	Status->SubCurrentHP(FBigInteger(100));
	EXPECT_EQ(Bar->GetShownHits(), 1);
	EXPECT_EQ(FEngineEventLog::Get().Count(UFloatingHpBar::RecordCategory), 1);
	// The entry reads as its text: the status owner's name and the shown ratio, start and hits.
	const TArray<FEngineEvent> Shown = FEngineEventLog::Get().GetEvents(UFloatingHpBar::RecordCategory);
	ASSERT_EQ(Shown.Num(), 1);
	const UObject* Owner = Status->GetOwner();
	EXPECT_EQ(Shown[0].Subject, Owner ? Owner->GetName() : FString(TEXT("None")));
	// 900 of 1000 health is left, so the entry begins with "Ratio=0.9000 Start=". The start value
	// itself is left open.
	EXPECT_TRUE(Shown[0].Detail.StartsWith(FString::Printf(TEXT("Ratio=%.4f Start="), double(Status->GetHpRatio())))) << *Shown[0].Detail;
	EXPECT_TRUE(Shown[0].Detail.EndsWith(TEXT(" Hits=1"))) << *Shown[0].Detail;
}

TEST_F(FloatingHpBarTest, TheStarsShowTheStageRank)
{
	UBattleStageManager* Stages = NewObject<UBattleStageManager>(World);
	// The instance is static and outlives this test, so it is put back at the end. The checks in
	// between are EXPECTs, which do not return early and so cannot skip that.
	const TWeakObjectPtr<UBattleStageManager> Previous = UBattleStageManager::_Instance;
	UBattleStageManager::_Instance = Stages;
	struct FCase
	{
		int32 Rank;
		const char* Shown;  // stars 1..5, '1' visible, '0' collapsed, '-' untouched
		bool bRed;
	};
	// Ranks 6, 7 and 10 repeat the patterns of 1, 2 and 5 in red. Rank 12 directly after the red
	// 11 proves that the tint goes back to white even when no star's visibility is touched.
	const FCase Cases[] = {
		{1, "00100", false}, {2, "01010", false}, {3, "01110", false}, {4, "11110", false}, {5, "11111", false},
		{7, "01010", true}, {10, "11111", true}, {11, "-----", true}, {12, "-----", false}, {6, "00100", true},
	};
	UImage* Stars[] = {Bar->Img_Star01, Bar->Img_Star02, Bar->Img_Star03, Bar->Img_Star04, Bar->Img_Star05};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Rank);
		for (UImage* Star : Stars)
		{
			// Hidden is a value the bar is not expected to set, so a star still Hidden after the
			// bind was left alone. Without this reset a star would keep the previous case's
			// result.
			Star->SetVisibility(ESlateVisibility::Hidden);
		}
		Stages->StageRank = Case.Rank;
		// The rank has to be set before this call, as no hit or tick follows. Binding the same
		// status again must still refresh the stars.
		Bar->BindCharacterStatus(Status);
		for (int32 I = 0; I < 5; ++I)
		{
			const ESlateVisibility Expected = Case.Shown[I] == '1' ? ESlateVisibility::Visible
											  : Case.Shown[I] == '0' ? ESlateVisibility::Collapsed
																	 : ESlateVisibility::Hidden;
			EXPECT_EQ(Stars[I]->GetVisibility(), Expected) << "star " << (I + 1);
		}
		const FLinearColor Tint = Bar->Img_Star01->ColorAndOpacity;
		EXPECT_EQ(Tint, Case.bRed ? FLinearColor(1.0f, 0.0f, 0.0f, 1.0f) : FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
	}
	UBattleStageManager::_Instance = Previous;
}

TEST_F(FloatingHpBarTest, TheGamesLayoutBindsEveryChild)
{
	std::ifstream In(AwTest::GameContentDir() / "Tavik" / "UMG" / "WG_HpBar.json");
	std::stringstream Text;
	Text << In.rdbuf();
	// A file that cannot be opened also ends up as empty text, so this stops the test before
	// parsing in both cases.
	ASSERT_FALSE(Text.str().empty());
	FString Error;
	UClass* Class = FWidgetLayouts::ParseLayoutText(TEXT("/Game/Tavik/UMG/WG_HpBar.WG_HpBar_C"), FString(Text.str().c_str()), true, Error);
	ASSERT_NE(Class, nullptr) << *Error;
	UFloatingHpBar* Made = Cast<UFloatingHpBar>(AwUMG::CreateWidgetOfClass(World, Class, FName(TEXT("HpBar"))));
	// The cast also gives null when the layout's class is not a health bar.
	ASSERT_NE(Made, nullptr);
	EXPECT_NE(Made->Bar_HpProgress.Get(), nullptr);
	EXPECT_NE(Made->Bar_HPImage.Get(), nullptr);
	EXPECT_NE(Made->Img_Star01.Get(), nullptr);
	EXPECT_NE(Made->Img_Star05.Get(), nullptr);
	FWidgetLayouts::Reset();
}

TEST_F(FloatingHpBarTest, ZeroDurationsJumpToTheTargetWithoutDividingByNothing)
{
	// With both durations at zero, elapsed over duration would be 0.016 / 0. One tick must instead
	// land both parts on (1000 - 600) / 1000 = 0.4.
	Bar->AnimationDuration_ = 0.0f;
	Bar->SubAnimationDuration_ = 0.0f;
	Bar->BindCharacterStatus(Status);
	Status->SubCurrentHP(FBigInteger(600));
	Tick(0.016f);
	EXPECT_FLOAT_EQ(Image(), 0.4f);
	EXPECT_FLOAT_EQ(Progress(), 0.4f);
}
