// The reward collector's popups on the booted game: the common reward popup lists what was
// collected, a second one replaces the first, and the content result's popup closes with its timer.
#include "UITestFixture.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Popup/Reward/WL_RewardPopup.h"

namespace
{
	class FRewardPopupTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			for (const char* Path : {"UI/MainMenu/Common/Message/WL_CommonReward.json", "UI/MainMenu/Common/ContentReward/WL_ContentResult.json"})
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
		UWL_RewardPopup* Open(const char* Name) const
		{
			return History() ? Cast<UWL_RewardPopup>(History()->GetWidgetByName(FName(Name))) : nullptr;
		}
		UCtrl_ActionReward* Collector = nullptr;
	};

	TEST_F(FRewardPopupTest, TheCommonRewardListsTheCollectedItemsAndASecondReplacesIt)
	{
		Collector->Reset(ERewardActionType::All);
		Collector->AddItem(6002, QVUnitCount(int64(300)));
		Collector->AddItem(6002, QVUnitCount(int64(200)));
		Collector->Result_CommonPopup(ERewardPopup::RewardAcquisition, -1);
		UWL_RewardPopup* First = Open("WL_CommonReward");
		ASSERT_NE(First, nullptr);
		ASSERT_EQ(First->GetItemLines().Num(), 1);
		EXPECT_TRUE(First->GetItemLines()[0].EndsWith(TEXT(" x500"))) << *First->GetItemLines()[0];

		Collector->Reset(ERewardActionType::All);
		Collector->AddItem(6002, QVUnitCount(int64(7)));
		Collector->Result_CommonPopup(ERewardPopup::RewardAcquisition, -1);
		UWL_RewardPopup* Second = Open("WL_CommonReward");
		ASSERT_NE(Second, nullptr);
		EXPECT_NE(Second, First) << "the open one closed first";
		EXPECT_FALSE(First->IsInViewport());
		EXPECT_TRUE(Second->GetItemLines()[0].EndsWith(TEXT(" x7")));
	}

	TEST_F(FRewardPopupTest, TheContentResultClosesWithItsTimerAndRunsTheFollowUp)
	{
		int32 FollowUps = 0;
		Collector->Reset(ERewardActionType::All);
		Collector->Result_Content(false, ERewardKind::GoldStage, FSimpleDelegate::CreateLambda([&FollowUps] { ++FollowUps; }), FSimpleDelegate());
		UWL_RewardPopup* Result = Open("WL_ContentResult");
		ASSERT_NE(Result, nullptr);
		EXPECT_TRUE(Result->GetItemLines().IsEmpty()) << "a defeat gained nothing";
		Harness.RunFrames(90);
		EXPECT_EQ(FollowUps, 1);
		EXPECT_EQ(Open("WL_ContentResult"), nullptr);
		EXPECT_FALSE(Result->IsInViewport());
	}
}
