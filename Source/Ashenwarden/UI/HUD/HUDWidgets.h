// The HUD widgets the UI manager and the main screen reach, in the least form they need: the
// auto-mode switch, the chapter label, the quest-guide arrows, the limited-time product list, the
// hero's info view and the skill hot keys (the parts the main screen sets), and the panels the main
// screen only shows and hides. The HUD screens give them their looks and the rest of their behaviour.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/HUD/HUDMenuButtons.h"
#include "Ashenwarden/UI/HUD/HotKeyWidgets.h"
#include "Ashenwarden/UI/HUD/ChapterWidgets.h"
#include "Ashenwarden/UI/HUD/InfoViews.h"
#include "Ashenwarden/UI/HUD/QuestGuideWidgets.h"
#include "Ashenwarden/UI/HUD/TopBarWidgets.h"
#include "Ashenwarden/UI/HUD/UsingBuffWidgets.h"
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

	// The item a guide quest may point at through this arrow: an equipment kind and its id (-1:
	// none), and the weapon and accessory targets of the bag's buttons.
	EEquipType EquipType_ = EEquipType::None;
	int32 EquipID_ = -1;
	int32 WeaponID_ = -1;
	int32 AccessoryID_ = -1;
	// Shows the arrow (not clickable) or collapses it.
	void SetVisible(bool bVisible) { SetVisibility(bVisible ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed); }
	void SetEquipID(EEquipType Type, int32 ID)
	{
		EquipType_ = Type;
		EquipID_ = ID;
	}
	void SetWeaponID(int32 ID) { WeaponID_ = ID; }
	// The skill a guide quest may point at through this arrow (-1: none).
	int32 SkillID_ = -1;
	void SetSkillID(int32 ID) { SkillID_ = ID; }
	void SetAccessoryID(int32 ID) { AccessoryID_ = ID; }
};

// The HUD list of limited-time products.
class UWS_LimitedTimeProductList : public UUserWidget
{
	AW_CLASS(UWS_LimitedTimeProductList, UUserWidget)
};

// The skill hot keys. The main screen clears the empty-slot lock and selects the slot group on every
// layout; the hot-key screens ask for a redraw through the client data manager.
class UWS_SkillHotKey : public UUserWidget
{
	AW_CLASS(UWS_SkillHotKey, UUserWidget)

public:
	// Highest skill-slot group.
	static constexpr int32 MaxGroup = 3;

	bool bLockEmptySlotClick = false;
	// Shows the tab panel or collapses it, and selects the group: -1 and -2 the group the record
	// keeps, values outside 0..3 group 0.
	void SetTabCursor(int32 Group, bool bShowTabs);
	// Redraws the slots.
	void UpdateData() { ++UpdateDataCount; }

	// What it was told: the group asked for last, the group selected, whether the tabs show, redraws.
	int32 LastAskedGroup = 0;
	int32 SelectedGroup = 0;
	bool bTabsShown = false;
	int32 UpdateDataCount = 0;
};

// Panels of the main screen that it only shows and hides.
#define AW_HUD_PANEL(Name)                  \
	class Name : public UUserWidget         \
	{                                       \
		AW_CLASS(Name, UUserWidget)         \
	};
AW_HUD_PANEL(UWS_InfoViewBoss)
AW_HUD_PANEL(UWS_GaugeGold)
AW_HUD_PANEL(UWS_AutoKey)
#undef AW_HUD_PANEL
