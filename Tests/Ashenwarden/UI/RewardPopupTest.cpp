// The reward collector's popups on the booted game: the common reward popup lists what was
// collected, a second one replaces the first, and the content result's popup closes with its timer.
#include "UITestFixture.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Popup/Reward/WL_ContentResult.h"
#include "Ashenwarden/UI/Popup/Reward/WL_RewardLists.h"

namespace
{
	class FRewardPopupTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			for (const char* Path : {"UI/MainMenu/Common/Message/WL_CommonReward.json", "UI/MainMenu/Common/ContentReward/WL_ContentResult.json",
					 "UI/MainMenu/Common/ContentReward/WS_ContentRewards.json", "UI/MainMenu/Common/ContentReward/WS_DefeatReward.json",
					 "UI/MainMenu/Common/ContentReward/WS_PVPRanking.json", "UI/MainMenu/Common/ContentReward/WS_RewardItemBox.json",
					 "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json"})
			{
				CopyContent(Path);
			}
			Harness.WriteFile("Content/Tavik/Table/jsons/Items.json", R"({"Class": "ItemsTable", "Rows": [
				{"nID": 6002, "szName": "Gold", "szCategory": "MONEY", "szMoneyKind": "GOLD", "szRowName": "GOLD", "szDropItemRowName": "gold", "szType": "", "nValue": 0, "Desc_StringID": "", "Desc_Params": ""}]})");
			FUITest::SetUp();
			UClientDataManager* Client = UClientDataManager::_Instance.Get();
			ASSERT_NE(Client, nullptr);
			Client->LoadPlayerInfo();
			Collector = Client->CtrlActionReward.Get();
			ASSERT_NE(Collector, nullptr);
		}
		template <typename T>
		T* Open(const char* Name) const
		{
			return History() ? Cast<T>(History()->GetWidgetByName(FName(Name))) : nullptr;
		}
		UCtrl_ActionReward* Collector = nullptr;
	};

	TEST_F(FRewardPopupTest, TheCommonRewardListsTheCollectedItemsAndASecondReplacesIt)
	{
		Collector->Reset(ERewardActionType::All);
		Collector->AddItem(6002, QVUnitCount(int64(300)));
		Collector->AddItem(6002, QVUnitCount(int64(200)));
		Collector->Result_CommonPopup(ERewardPopup::RewardAcquisition, -1);
		UWL_CommonReward* First = Open<UWL_CommonReward>("WL_CommonReward");
		ASSERT_NE(First, nullptr);
		ASSERT_EQ(First->Records_.Num(), 1);
		EXPECT_EQ(First->Records_[0]->Count.ToString(), FString("500"));

		Collector->Reset(ERewardActionType::All);
		Collector->AddItem(6002, QVUnitCount(int64(7)));
		Collector->Result_CommonPopup(ERewardPopup::RewardAcquisition, -1);
		UWL_CommonReward* Second = Open<UWL_CommonReward>("WL_CommonReward");
		ASSERT_NE(Second, nullptr);
		EXPECT_NE(Second, First) << "the open one closed first";
		EXPECT_FALSE(First->IsInViewport());
		ASSERT_EQ(Second->Records_.Num(), 1);
		EXPECT_EQ(Second->Records_[0]->Count.ToString(), FString("7"));
	}

	TEST_F(FRewardPopupTest, TheContentResultClosesWithItsTimerAndRunsTheFollowUp)
	{
		int32 FollowUps = 0;
		Collector->Reset(ERewardActionType::All);
		Collector->Result_Content(false, ERewardKind::GoldStage, FSimpleDelegate::CreateLambda([&FollowUps] { ++FollowUps; }), FSimpleDelegate());
		UWL_ContentResult* Result = Open<UWL_ContentResult>("WL_ContentResult");
		ASSERT_NE(Result, nullptr);
		const UWS_ContentRewards* Block = Cast<UWS_ContentRewards>(Result->WidgetSwitcher_Page->GetChildAt(UWL_ContentResult::RewardPage));
		ASSERT_NE(Block, nullptr);
		EXPECT_EQ(Block->VerticalBoxSlot->GetChildrenCount(), 0) << "a defeat gained nothing";
		Harness.RunFrames(90);
		EXPECT_EQ(FollowUps, 1);
		EXPECT_EQ(Open<UWL_ContentResult>("WL_ContentResult"), nullptr);
		EXPECT_FALSE(Result->IsInViewport());
	}
}
