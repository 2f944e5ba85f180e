// UWL_OtherPlayerInfo: another player's profile, opened when the server answers a profile request
// from a ranking line. It reads the client data manager's cached profile once, when it is made: a
// header (UWS_SimplePlayerInfo: level, name, last occupation stage, advancement, awaken) and six
// read-only lists (worn equipment, skills with skill 11 first, souls, booty, runes, artifacts). An
// answer that comes while it is open only replaces the cache. Without a cached profile it closes
// itself. It sits above the screens (layer 20).
//
// UWS_OtherPlayerItemSlot is the item lists' entry (an item's icon with its level); the skill list's
// entry is the class screen's read-only skill row, UWS_SkillBox_R_ListBar (icon, level, awaken
// level), set in the layout. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class UData_Item;
class UData_OtherPlayerInfo;
class UWS_RewardItem;

class UWS_OtherPlayerItemSlot : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_OtherPlayerItemSlot, UUserWidget)

public:
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<UTextBlock> txt_Level;
	UData_Item* pData_Item = nullptr;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void NativeOnEntryReleased() override { pData_Item = nullptr; }
	FString DescribeForDump() const override;
};

class UWS_SimplePlayerInfo : public UUserWidget
{
	AW_CLASS(UWS_SimplePlayerInfo, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_NickName;
	TObjectPtr<UTextBlock> txt_Occupation;
	TObjectPtr<UTextBlock> txt_Advancement;
	TObjectPtr<UTextBlock> txt_Awaken;
	// The profile shown (the client data manager owns it).
	UData_OtherPlayerInfo* pOtherPlayerInfo = nullptr;

	void SetData(UData_OtherPlayerInfo* Info);
	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	FString DescribeForDump() const override;
};

class UWL_OtherPlayerInfo : public UBaseUIWidget
{
	AW_CLASS(UWL_OtherPlayerInfo, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_OtherPlayerInfo.WL_OtherPlayerInfo_C'");
	}
	// The skill every player has, always listed first.
	static constexpr int32 FirstSkillID = 11;

	TObjectPtr<UWS_SimplePlayerInfo> WS_SimplePlayerInfo;
	TObjectPtr<UListView> ListView_Equip;
	TObjectPtr<UListView> ListView_Skill;
	TObjectPtr<UListView> ListView_Soul;
	TObjectPtr<UListView> ListView_Booty;
	TObjectPtr<UListView> ListView_Rune;
	TObjectPtr<UListView> ListView_Artifact;
	// Each says so over its list while the profile holds none (an empty list frame would say nothing).
	TObjectPtr<UTextBlock> txt_NoSoul;
	TObjectPtr<UTextBlock> txt_NoBooty;
	TObjectPtr<UTextBlock> txt_NoRune;
	TObjectPtr<UTextBlock> txt_NoArtifact;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> Button_Back;

	void UpdateData() override;
	void Button_Close_Clicked();
	void Button_Sound_Released();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;
};
