// The HUD widgets the UI manager keeps a reference to, in the least form the manager needs: the
// auto-mode switch, the chapter label, the quest-guide arrows and the limited-time product list.
// The HUD screens give them their looks and the rest of their behaviour.
#pragma once

#include "Engine/UMG/UserWidget.h"

// The HUD switch between story and automatic occupation play.
class UWS_AutoOccupation : public UUserWidget
{
	AW_CLASS(UWS_AutoOccupation, UUserWidget)

public:
	// Sets the switch to the value and applies the auto state.
	virtual void OnSelectStory(bool bStory) { bStorySelected = bStory; }
	bool IsStorySelected() const { return bStorySelected; }

private:
	bool bStorySelected = false;
};

// The HUD chapter label; it starts the boss warning when its boss step shows.
class UWS_InfoChapter : public UUserWidget
{
	AW_CLASS(UWS_InfoChapter, UUserWidget)
};

// A quest-guide arrow at a depth of the menu tree.
class UWS_QuestGuideDepth : public UUserWidget
{
	AW_CLASS(UWS_QuestGuideDepth, UUserWidget)

public:
	// The depth of this arrow in the menu tree, and whether it points at the current guide quest.
	int32 Depth = 0;
	bool bGuideCandidate = false;

	// Its own depth when it is a candidate arrow for the current guide quest, -1 otherwise.
	virtual int32 Process(float DeltaTime, int32 VisibleDepth) { return bGuideCandidate ? Depth : -1; }
	// Shown (not clickable) when its depth is not less than the given one, else collapsed.
	virtual void SetVisibleDepth(int32 VisibleDepth)
	{
		SetVisibility(Depth >= VisibleDepth ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	}
};

// The HUD list of limited-time products.
class UWS_LimitedTimeProductList : public UUserWidget
{
	AW_CLASS(UWS_LimitedTimeProductList, UUserWidget)
};
