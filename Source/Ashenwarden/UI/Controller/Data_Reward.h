// UData_Reward: the view record of one reward, in the least form the item box needs: its id, level
// and items. The reward collector and the reward screens grow it.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

class UData_Reward : public UObject
{
	AW_CLASS(UData_Reward, UObject)

public:
	int32 RewardID = 0;
	int32 RewardLevel = 0;
	TArray<FItemCount> RewardItems;

	// The reward's items, in reward order.
	const TArray<FItemCount>& GetItems() const { return RewardItems; }
};
