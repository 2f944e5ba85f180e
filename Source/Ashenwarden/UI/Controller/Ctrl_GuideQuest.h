// UCtrl_GuideQuest: the battle HUD's view of the guide quest. It keeps nothing of its own: the state,
// the current quest row and the record's quest id are read from the player data and the tables at
// every call, so the HUD always sees the latest quest.
//
// The client data manager makes the one controller (CtrlGuideQuest) and calls Init once after login.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

class UCtrl_GuideQuest : public UObject
{
	AW_CLASS(UCtrl_GuideQuest, UObject)

public:
	// Has the player data restore the current quest from the game record.
	void Init();
	// The player data's state of the current quest (None without player data).
	EGuideQuestState GetQuestState() const;
	// One step on: Progressing becomes Complete (false); Complete moves the record's quest id on by
	// one and becomes Finish (true); any other state changes nothing (false), so repeated taps
	// cannot skip a quest.
	bool SetNextQuestState();
	// The current quest's description: its second text when the row's Param is 0, else its first
	// text with "{0}" and "{1}" replaced by the two parameters. Empty without a current row.
	FText GetFTextQuestExp() const;
	// The text that stands for "{0}" (index 0) or "{1}" (index 1) of the description; empty for
	// the kinds without parameter texts, a zero parameter, or any other index.
	FString GetParam(int32 Index) const;
	// The first reward of the current row; 0 without a row or a reward.
	int32 GetRewardItemID() const;
	int64 GetRewardItemCount() const;
};
