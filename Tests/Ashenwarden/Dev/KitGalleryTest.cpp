// The kit gallery: opened by its path, its kit widgets report to it as a player drives them.
#include "Ashenwarden/UI/KitTestFixture.h"

#include "Ashenwarden/Dev/UI/WL_KitGallery.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnUpDown.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"

namespace
{
	class FKitGalleryTest : public FKitTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			// The gallery and the icon panel it holds, with the layouts and assets the panel places.
			for (const char* Path : {"UI/Dev/WL_KitGallery.json", "UI/Dev/WS_KitGalleryIcons.json", "UI/Dev/Fx/FB_KitSpark.json",
					 "UI/Dev/Fx/TX_KitSpark.json", "UI/Dev/Fx/S_KitSpark0.json", "UI/Dev/Fx/S_KitSpark1.json", "UI/Dev/Fx/S_KitSpark2.json",
					 "UI/Dev/Fx/S_KitSpark3.json", "UI/Font/F_Title.json", "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json",
					 "UI/Kit/WS_IconStar.json", "UI/Kit/WS_IconIndicate.json", "UI/Kit/WS_GaugeItem.json",
					 "UI/Kit/WS_GaugeItem_TypeB.json", "UI/Kit/M_Gauge.json", "UI/Kit/WS_BtnCoinCount.json", "UI/Kit/WS_IconHero.json",
					 "UI/MainMenu/Common/ContentReward/WS_RSlot4x1.json"})
			{
				CopyContent(Path);
			}
			FKitTest::SetUp();
		}

		UWL_KitGallery* Open()
		{
			UWL_KitGallery* Gallery = Cast<UWL_KitGallery>(UI()->MakeDefaultWidget(UWL_KitGallery::GetResourcePath(), nullptr, 0));
			Harness.RunFrames(1);
			return Gallery;
		}
	};
}

TEST_F(FKitGalleryTest, TheGallerysWidgetsReportToItAsTheyAreDriven)
{
	UWL_KitGallery* Gallery = Open();
	ASSERT_NE(Gallery, nullptr);
	ASSERT_EQ(Gallery->Slot_Icons->GetChildrenCount(), 1) << "the icon panel";

	// Held two seconds: at the press, at 0.5 s and every 0.05 s after (30 more, one frame either way).
	ASSERT_TRUE(Gallery->ws_BtnTypeA->btn_Button->Press());
	Harness.AdvanceSeconds(2.0);
	Gallery->ws_BtnTypeA->btn_Button->Release();
	Harness.AdvanceSeconds(0.5);
	EXPECT_GE(Gallery->ClickCount, 31);
	EXPECT_LE(Gallery->ClickCount, 32);
	EXPECT_EQ(Gallery->txt_ClickCount->GetText().ToString(), FString::Printf("%d", Gallery->ClickCount));

	// The owner's selection rule over the tab row and the run-time row.
	Gallery->ws_Tab2->btn_Button->Click();
	EXPECT_EQ(Gallery->ws_Tab2->Border_Back->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Gallery->ws_Tab0->Border_Back->GetVisibility(), ESlateVisibility::Collapsed);
	ASSERT_EQ(Gallery->TabsC.Num(), UWL_KitGallery::RunTimeTabCount);
	Gallery->TabsC[1]->btn_Button->Click();
	EXPECT_EQ(Gallery->TabsC[1]->Border_Back->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Gallery->TabsC[0]->Border_Back->GetVisibility(), ESlateVisibility::Collapsed);

	// The stepper's steps and the switches show in the gallery's texts.
	Gallery->ws_BtnUpDown->btn_Plus->Press();
	Harness.AdvanceSeconds(0.55);
	Gallery->ws_BtnUpDown->btn_Plus->Release();
	EXPECT_EQ(Gallery->txt_StepCount->GetText().ToString(), "x8");
	Gallery->ws_CheckBarB->btn_Button->Click();
	EXPECT_EQ(Gallery->txt_Checks->GetText().ToString(), "fast off, auto on");
}
