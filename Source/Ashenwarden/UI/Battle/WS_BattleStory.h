// The story tab of the battle content menu: one chapter of the story at a time as a list of stage
// entries (UWS_StoryStage), with the chapter's name and background, paging to the previous and
// next chapter and the title bar set to the story content.
//
// Each entry shows the step's name, up to four monster pictures (in the record's order, boss last)
// and every monster's name, the booty, min(rank, 6) stars, the occupation status, the cursor of the
// stage being played and the offline-reward mark. Tapping an entry that may be entered closes the
// menu and moves the game to that stage (no server request); any other shows the
// "OnlyCanEnterOccupyStage" line. The blueprint-callable PortalStageClicked applies the same rule
// as a tap: a stage beyond the occupation-war stage is never entered from here.
//
// UWS_StoryChapter is the chapter button the layouts may place; the page does not use it.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Battle/WS_BattleTitle.h"
#include "Ashenwarden/UI/Controller/Ctrl_Portal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_StoryStage : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_StoryStage, UUserWidget)

public:
	static constexpr int32 NumMonsterImages = 4;
	static constexpr int32 NumStars = 6;

	TObjectPtr<UImage> img_Cursor;
	TObjectPtr<UImage> img_BarBack;
	TObjectPtr<UImage> img_Black;
	TObjectPtr<UImage> img_Monster;
	TObjectPtr<UImage> img_Monster2;
	TObjectPtr<UImage> img_Monster3;
	TObjectPtr<UImage> img_MonsterBoss;
	TObjectPtr<UImage> img_Stars[NumStars];
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_MonsterName;
	TObjectPtr<UTextBlock> txt_BootyName;
	TObjectPtr<UTextBlock> txt_NeedPower;
	TObjectPtr<UTextBlock> txt_OfflineReward;
	TObjectPtr<UTextBlock> txt_OccupationWar;

	TObjectPtr<UData_Portal> pPortal;
	TArray<TObjectPtr<UImage>> Monsters_;
	bool isViewData = true;

	void SetPortalData(UData_Portal* Record);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	FString DescribeForDump() const override;
};

using FOnStoryChapterClicked = FSimpleDelegate;

class UWS_StoryChapter : public UUserWidget
{
	AW_CLASS(UWS_StoryChapter, UUserWidget)

public:
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UOverlay> Overlay_Select;
	TObjectPtr<UOverlay> Overlay_Playing;
	TObjectPtr<UTextBlock> txt_Name;

	TObjectPtr<UData_Portal> pPortal;
	FOnStoryChapterClicked ClickCallback;

	void Button_Clicked();
	void Button_Sound_Released();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};

class UWS_BattleStory : public UUserWidget
{
	AW_CLASS(UWS_BattleStory, UUserWidget)

public:
	TObjectPtr<UListView> ListView_Stage;
	TObjectPtr<UWS_BattleTitle> ws_BattleTitle;
	TObjectPtr<UButton> Button_Left;
	TObjectPtr<UButton> Button_Right;
	TObjectPtr<UTextBlock> Text_ChapterName;
	TObjectPtr<UImage> img_ChapterBg;

	TObjectPtr<UCtrl_Portal> Ctrl_Portal_;
	TWeakObjectPtr<UBaseUIWidget> ParentWidget_;
	int32 Chapter_ = 1;

	// Whether the player may enter the story stage: the occupation-war stage, or one not above the
	// occupation stage.
	static bool CanEnterStage(int32 StageID);

	virtual void ListClickedCallback(UObject* Item);
	void ButtonLeft_Clicked();
	void ButtonRight_Clicked();
	// Enters the stage when the player may (else the line message, as a tap on its entry).
	void PortalStageClicked(int32 StageID);
	void PortalChapterClicked(int32 Chapter);
	void Button_Sound_Released();
	void UpdateData();
	void UpdateData_StageList();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeDestruct() override;

private:
	void EnterStage(int32 StageID);
	void ShowBlockedLine();
};
