// UData_Reward: the view record of one reward: its id in its list, a level, its items, a label the
// builder gives it and its state. The reward collector makes one per collected item (labelled
// "making"); the attendance and limited-time product screens build lists of their own.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

// A reward's state: the attendance screens set ING for today's row, Take for earlier rows and None
// for later ones.
AW_ENUM(ERewardState, uint8, None = 0, ING = 1, Take = 2, TimeOver = 3)

class UData_Reward : public UObject
{
	AW_CLASS(UData_Reward, UObject)

public:
	int32 RewardID = 0;
	// Every builder passes 0.
	int32 RewardLevel = 0;
	TArray<FItemCount> RewardItems;
	// Read by no operation of the collector; the screens may set them.
	FString RewardExp;
	float StartTime = 0.0f;
	float CurrTime = 0.0f;
	float TimeSize = 0.0f;
	bool checkTime = false;
	// "making" from the collector, "limited_time_product" from the limited-time product popup.
	FString EventLabel_;
	// A new record is in progress, not None.
	ERewardState RewardState = ERewardState::ING;
	int64 ProgMax = 0;
	int64 ProgCurrent = 0;
	bool checkMission = false;
	// The record's place in the list that holds it.
	int32 ListIndex = 0;

	void SetReward(int32 InListIndex, int32 InRewardID, int32 InRewardLevel, const FString& EventLabel)
	{
		ListIndex = InListIndex;
		RewardID = InRewardID;
		RewardLevel = InRewardLevel;
		EventLabel_ = EventLabel;
	}
	// Appends the item only when its amount is above zero; the label is stored in every case.
	void AddRewardItem(int32 ItemID, const QVUnitCount& Count, const FString& EventLabel)
	{
		if (Count > QVUnitCount(int64(0)))
		{
			RewardItems.Add(FItemCount(ItemID, Count));
		}
		EventLabel_ = EventLabel;
	}

	// The reward's items, in reward order.
	TArray<FItemCount>& GetItems() { return RewardItems; }
	const TArray<FItemCount>& GetItems() const { return RewardItems; }
	ERewardState GetRewardState() const { return RewardState; }
	void SetRewardState(ERewardState State) { RewardState = State; }
};
