// UData_Reward: the view record of one reward: its place in its list, its id, level and label, and
// its items. The reward popups and the reward screens list such records.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

class UData_Reward : public UObject
{
	AW_CLASS(UData_Reward, UObject)

public:
	int32 ListIndex = 0;
	int32 RewardID = 0;
	int32 RewardLevel = 0;
	TArray<FItemCount> RewardItems;
	FString EventLabel_;

	// The reward's items, in reward order.
	const TArray<FItemCount>& GetItems() const { return RewardItems; }
	void SetReward(int32 InListIndex, int32 InRewardID, int32 InRewardLevel, const FString& EventLabel)
	{
		ListIndex = InListIndex;
		RewardID = InRewardID;
		RewardLevel = InRewardLevel;
		EventLabel_ = EventLabel;
	}
	// Appends the item when its count is above 0; the label is kept either way.
	void AddRewardItem(int32 ItemID, const QVUnitCount& Count, const FString& Label)
	{
		if (Count > QVUnitCount(int64(0)))
		{
			RewardItems.Add(FItemCount(ItemID, Count));
		}
		EventLabel_ = Label;
	}
};
