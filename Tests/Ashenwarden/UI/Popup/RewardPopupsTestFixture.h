// The reward popups' fixture: the popups' fixture with the reward layouts, their rows and icons and
// the item table, and a reward controller to fill.
#pragma once

#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_RSlot.h"

class FRewardPopupsTest : public FPopupTest
{
protected:
	void SetUp() override
	{
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		for (const char* Path : {"UI/MainMenu/Common/ContentReward/WL_ContentResult.json", "UI/MainMenu/Common/ContentReward/WS_ContentRewards.json",
				 "UI/MainMenu/Common/ContentReward/WS_DefeatReward.json", "UI/MainMenu/Common/ContentReward/WS_PVPRanking.json",
				 "UI/MainMenu/Common/ContentReward/WS_RewardItemBox.json", "UI/MainMenu/Common/ContentReward/WS_RSlot4x1.json",
				 "UI/MainMenu/Common/Message/WL_RewardAll2.json", "UI/MainMenu/Common/Message/WL_CommonReward.json",
				 "UI/MainMenu/Common/Message/WL_OfflineReward.json", "UI/MainMenu/Common/Message/WL_DefRewardPopup.json",
				 "UI/MainMenu/Common/Message/WL_BossResult.json", "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json",
				 "UI/Kit/WS_IconStar.json", "UI/Kit/WS_IconItemBox.json", "Tavik/Table/jsons/Items.json"})
		{
			CopyContent(Path);
		}
		FPopupTest::SetUp();
		ASSERT_NE(Rewards(), nullptr);
	}

	// n collected items of ids 6001, 6002, ... with counts 1, 2, ...
	void Collect(int32 Count, ERewardActionType Type = ERewardActionType::Single)
	{
		Rewards()->Reset(Type);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Rewards()->AddItem(6001 + Index % 30, QVUnitCount(int64(Index + 1)));
		}
	}

	template <typename T>
	T* OpenPopup(const char* Name) const
	{
		return History() ? Cast<T>(History()->GetWidgetByName(FName(Name))) : nullptr;
	}

	// The icons in each reward row of the box, in order.
	static TArray<int32> RowFill(const UPanelWidget* Box)
	{
		TArray<int32> Fill;
		for (int32 Index = 0; Box && Index < Box->GetChildrenCount(); ++Index)
		{
			const UWS_RSlot* Row = Cast<UWS_RSlot>(Box->GetChildAt(Index));
			Fill.Add(Row ? Row->Count : -1);
		}
		return Fill;
	}
};
