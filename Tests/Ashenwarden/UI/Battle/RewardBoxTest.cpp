// The battle pages' reward box: the picture and amount it shows, and the item tooltip a tap opens
// (only for an item id of 1 or more, and only while the layout lets it).
#include "Ashenwarden/UI/Battle/BattleMenuTestFixture.h"

#include "Ashenwarden/UI/Battle/WS_RewardBox.h"
#include "Ashenwarden/UI/WL_ItemTooltip.h"

namespace
{
	class FRewardBoxTest : public FBattleMenuTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/Common/WL_ItemTooltip.json", "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json",
					 "UI/Kit/WS_IconStar.json", "StringTables/ItemDescStrings.csv", "UI/MainMenu/Battle/WS_RewardBox.json"})
			{
				CopyContent(Path);
			}
			FBattleMenuTest::SetUp();
		}

		UWS_RewardBox* MakeBox()
		{
			UClass* Class = FWidgetLayouts::LoadWidgetClass(TEXT("/Game/UI/MainMenu/Battle/WS_RewardBox.WS_RewardBox_C"));
			UWS_RewardBox* Box = CreateWidget<UWS_RewardBox>(GI(), Class);
			if (Box)
			{
				Box->AddToViewport(0);
			}
			return Box;
		}

		const UWL_ItemTooltip* Tooltip() const { return Cast<UWL_ItemTooltip>(UI()->GetPopupWidgetByName(FName(TEXT("WL_ItemTooltip")))); }
	};
}

TEST_F(FRewardBoxTest, ATapOpensTheTooltipOfTheItemSetLastWhenItIsAnItem)
{
	UWS_RewardBox* Box = MakeBox();
	ASSERT_NE(Box, nullptr);
	EXPECT_EQ(Box->img_Item->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Box->img_BackProg->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Box->txt_Count->GetVisibility(), ESlateVisibility::Collapsed);
	struct FCase
	{
		int32 ItemID;
		bool bUseTooltip;
		ESlateVisibility Picture;
		int32 Tooltip;
	};
	// In order on one box: a negative id keeps the picture shown before; 0 shows a picture but no
	// tooltip; a second item replaces the id the tooltip takes; the layout's switch turns it off.
	const FCase Cases[] = {
		{-1, true, ESlateVisibility::Collapsed, 0},
		{6002, true, ESlateVisibility::Visible, 6002},
		{-1, true, ESlateVisibility::Visible, 0},
		{0, true, ESlateVisibility::Visible, 0},
		{3001, true, ESlateVisibility::Visible, 3001},
		{6002, false, ESlateVisibility::Visible, 0},
	};
	for (const FCase& Case : Cases)
	{
		Box->UseTooltip = Case.bUseTooltip;
		Box->SetItem(Case.ItemID);
		EXPECT_EQ(Box->GetItemID(), Case.ItemID);
		EXPECT_EQ(Box->img_Item->GetVisibility(), Case.Picture) << Case.ItemID;
		ASSERT_TRUE(Box->btn_Button->Click());
		const UWL_ItemTooltip* Shown = Tooltip();
		EXPECT_EQ(Shown ? Shown->GetShownItemID() : 0, Case.Tooltip) << Case.ItemID;
		if (UWL_ItemTooltip* Open = const_cast<UWL_ItemTooltip*>(Shown))
		{
			Open->Close(true);
			Harness.RunFrames(1);
		}
	}
}

TEST_F(FRewardBoxTest, TheAmountIsTheShortKoreanUnitTextAndStaysShown)
{
	UWS_RewardBox* Box = MakeBox();
	ASSERT_NE(Box, nullptr);
	for (const QVUnitCount& Count : {QVUnitCount(0), QVUnitCount(7), QVUnitCount(123456789), QVUnitCount("98765432109876543210")})
	{
		Box->SetCount(Count);
		EXPECT_EQ(Box->txt_Count->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
		EXPECT_EQ(Box->txt_Count->GetText().ToString(), Count.ToString(ENumberViewType::Kor));
	}
	Box->SetItem(3001);
	EXPECT_EQ(Box->txt_Count->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << "a new item leaves the amount to the page";
}
