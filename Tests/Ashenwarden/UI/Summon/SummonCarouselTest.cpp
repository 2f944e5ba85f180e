// The summon tab carousel on its layout in the viewport: the remembered tab, taps, previous and
// next, each tab's page, the look of the selected tab, the snap after a drag (slow, fast, fast backward), and the
// strip in its place on the store's summon page.
#include "SummonTestFixture.h"
#include "Ashenwarden/UI/CustomWidget/CW_CustomScrollBox.h"
#include "Ashenwarden/UI/Store/WL_Store.h"
#include "Ashenwarden/UI/Summon/WS_Summon.h"
#include "Ashenwarden/UI/Summon/WS_TabSummon.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	class FSummonCarouselTest : public FSummonTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Name : {"Weapon", "Accessory", "Soul", "Artifact"})
			{
				CopyContent(std::string("UI/MainMenu/Store/Summon/WS_TabSummon") + Name + ".json");
			}
			CopyContent("UI/MainMenu/Store/Summon/WS_Summon.json");
			FSummonTest::SetUp();
		}
		void TearDown() override
		{
			UUICommonDef::SetTapCursor(EMainMenuName::Summon, 0);
			FSummonTest::TearDown();
		}

		UWS_Summon* Open()
		{
			UWS_Summon* Strip = Cast<UWS_Summon>(MakeKit(UWS_Summon::ResourcePath));
			if (Strip)
			{
				Strip->AddToViewport(5);
				Harness.RunFrames(2);
			}
			return Strip;
		}
		static int32 Cursor() { return UUICommonDef::GetTapCursor(EMainMenuName::Summon); }

		// A touch drag of the strip: press, one move of Delta pixels along it, release. A finger
		// moving towards the start scrolls forward (positive velocity).
		void Drag(UWS_Summon* Strip, double Delta)
		{
			SScrollBox* Slate = Strip->cw_ScrollBox->MyCustomScrollBox.get();
			ASSERT_NE(Slate, nullptr);
			const FGeometry G;
			Slate->OnMouseButtonDown(G, FPointerEvent(0, FVector2D(0.0, 0.0), true));
			Slate->Tick(1.f / 60.f);
			Slate->OnMouseMove(G, FPointerEvent(0, FVector2D(Delta, 0.0), FVector2D(Delta, 0.0), true));
			Slate->OnTouchEnded(G, FPointerEvent(0, FVector2D(Delta, 0.0), FVector2D(0.0, 0.0), true));
		}
	};
}

TEST_F(FSummonCarouselTest, TheStripReopensOnTheLastTabAndDrawsTheSelectedOneWhole)
{
	UUICommonDef::SetTapCursor(EMainMenuName::Summon, 2);
	UWS_Summon* Strip = Open();
	ASSERT_NE(Strip, nullptr);
	EXPECT_EQ(Strip->TabCount_, 4);
	EXPECT_EQ(Strip->SelectIndex_, 2);
	EXPECT_EQ(Strip->WidgetSwitcher_0->GetActiveWidgetIndex(), 2);
	EXPECT_EQ(Strip->btn_Befo->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Strip->btn_Next->GetVisibility(), ESlateVisibility::Collapsed);

	Strip->btn_3->OnClicked.Broadcast();
	EXPECT_EQ(Cursor(), 3);
	for (int32 I = 0; I < 4; ++I)
	{
		SCOPED_TRACE(I);
		const bool bSelected = I == 3;
		EXPECT_FLOAT_EQ(Strip->ArrayTabImage[I]->GetTweenColor().A, bSelected ? 1.0f : 0.5f);
		EXPECT_FLOAT_EQ(float(Strip->ArrayTabBox[I]->RenderTransform.Scale.X), bSelected ? 1.0f : 0.7f);
	}
	EXPECT_EQ(Strip->WidgetSwitcher_0->GetActiveWidgetIndex(), 3);
	EXPECT_EQ(Strip->txt_BlindExp->GetVisibility(), ESlateVisibility::Hidden);
	Strip->RemoveFromParent();

	// Made again in the same run, it opens on the tab chosen last, centred without animation.
	UWS_Summon* Again = Open();
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Again->SelectIndex_, 3);
	EXPECT_GT(Again->cw_ScrollBox->GetScrollOffset(), 0.f);

	// A cursor outside the four selects nothing and changes nothing.
	Again->RemoveFromParent();
	UUICommonDef::SetTapCursor(EMainMenuName::Summon, 4);
	UWS_Summon* Outside = Open();
	ASSERT_NE(Outside, nullptr);
	EXPECT_EQ(Outside->SelectIndex_, 4);
	EXPECT_EQ(Outside->Overlay_Light->GetVisibility(), ESlateVisibility::Collapsed);
}

// Every tab's box, pressed, shows its family's page.
TEST_F(FSummonCarouselTest, EachTabsPressShowsItsFamilysPage)
{
	UWS_Summon* Strip = Open();
	ASSERT_NE(Strip, nullptr);
	const struct
	{
		UButton* Button;
		UClass* Class;
	} Cases[] = {{Strip->btn_0, UWS_TabSummonWeapon::StaticClass()}, {Strip->btn_1, UWS_TabSummonAccessory::StaticClass()}, {Strip->btn_2, UWS_TabSummonSoul::StaticClass()},
		{Strip->btn_3, UWS_TabSummonArtifact::StaticClass()}};
	for (int32 I = 0; I < int32(std::size(Cases)); ++I)
	{
		SCOPED_TRACE(I);
		Cases[I].Button->OnClicked.Broadcast();
		Harness.RunFrames(2);
		EXPECT_EQ(Cursor(), I);
		UWidget* Page = Strip->WidgetSwitcher_0->GetActiveWidget();
		ASSERT_NE(Page, nullptr);
		EXPECT_TRUE(Page->IsA(Cases[I].Class)) << Page->GetClass()->GetName().GetStd();
	}
}

TEST_F(FSummonCarouselTest, PreviousAndNextStopAtTheEndsWithoutScrolling)
{
	const struct
	{
		int32 Start;
		bool bNext;
		int32 Expected;
	} Cases[] = {{0, false, 0}, {0, true, 1}, {3, true, 3}, {3, false, 2}, {1, false, 0}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Start * 10 + int32(C.bNext));
		UUICommonDef::SetTapCursor(EMainMenuName::Summon, C.Start);
		UWS_Summon* Strip = Open();
		ASSERT_NE(Strip, nullptr);
		const float Offset = Strip->cw_ScrollBox->GetScrollOffset();
		C.bNext ? Strip->ButtonNext_Clicked() : Strip->ButtonBefo_Clicked();
		Harness.RunFrames(2);
		EXPECT_EQ(Strip->SelectIndex_, C.Expected);
		EXPECT_EQ(Cursor(), C.Expected);
		EXPECT_EQ(Strip->WidgetSwitcher_0->GetActiveWidgetIndex(), C.Expected);
		EXPECT_EQ(Strip->cw_ScrollBox->GetScrollOffset(), Offset);
		Strip->RemoveFromParent();
	}
}

TEST_F(FSummonCarouselTest, ASlowReleaseSnapsAtOnceAndAFastOneOnTheNextScroll)
{
	const struct
	{
		double Delta;       // pixels moved in one 1/60 s step: 60 px/s per pixel
		bool bWaits;        // the snap waits for the next scroll event
		const char* Why;
	} Cases[] = {
		{-1.0, false, "60 forward: below the limit"},
		{-5.0, true, "300 forward: at or above the limit"},
		{5.0, false, "300 backward: the signed velocity is below the limit"},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Why);
		UUICommonDef::SetTapCursor(EMainMenuName::Summon, 1);
		UWS_Summon* Strip = Open();
		ASSERT_NE(Strip, nullptr);
		Drag(Strip, C.Delta);
		EXPECT_EQ(Strip->bAutoSelectMode, C.bWaits);
		if (C.bWaits)
		{
			EXPECT_GE(Strip->cw_ScrollBox->GetScrollVelocity(), Strip->StopLimit_Velocity);
			Harness.RunFrames(30);
			EXPECT_FALSE(Strip->bAutoSelectMode) << "snapped on the first scroll event";
		}
		else
		{
			EXPECT_EQ(Strip->cw_ScrollBox->GetScrollVelocity(), 0.f) << "the inertia is stopped";
		}
		Harness.RunFrames(30);
		// A box is selected and is the one the strip centred.
		ASSERT_TRUE(Strip->ArrayTabBox.IsValidIndex(Strip->SelectIndex_));
		EXPECT_EQ(Cursor(), Strip->SelectIndex_);
		EXPECT_EQ(Strip->WidgetSwitcher_0->GetActiveWidgetIndex(), Strip->SelectIndex_);
		EXPECT_EQ(Strip->cw_ScrollBox->FindNearIntoViewWidget(EDescendantScrollDestination::Center, true),
			Strip->ArrayTabBox[Strip->SelectIndex_]);
		Strip->RemoveFromParent();
	}
}

// The store's summon page shows each family once: its summon rows fill the page, with no strip
// and its own family pages stacked over them.
TEST_F(FSummonCarouselTest, TheStoresSummonPageShowsItsRowsOnce)
{
	UUICommonDef::SetTapCursor(EMainMenuName::Store, 0);
	UWL_Store* Store = Cast<UWL_Store>(UI()->MakeDefaultWidget(UWL_Store::ResourcePath, nullptr, 0));
	ASSERT_NE(Store, nullptr);
	Harness.RunFrames(2);
	EXPECT_EQ(Store->GetWidgetFromName(FName(TEXT("ws_Summon"))), nullptr);
	EXPECT_GT(Store->ListView_Summon->GetNumItems(), 0);
	EXPECT_TRUE(Store->ListView_Summon->IsVisible());
	Store->Close(true);
	Harness.RunFrames(30);
}
