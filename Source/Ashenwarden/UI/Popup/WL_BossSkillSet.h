// UWL_BossSkillSet: the set-up popup between choosing a content stage and entering it.
//
// For the kind of content of the stage (its stage-type index: all raids share one choice, all
// defence stages another, ...) the player picks the active-skill slot group (four tabs, the group's
// first eight skills in eight slots), the skill add-ability group and the advancement add-ability
// group (three buttons each); ten stat lines show what the two chosen add-ability groups add
// together. OK stores the choice for the kind in the game record, makes the three choices the
// player's current ones and sends the dungeon-enter request of the stage; Cancel and the two back
// controls drop the choice on show. When the popup has shrunk away it runs the opener's callback of
// the outcome (OK or not).
//
// Every opener makes it through UUIManager::MakeDefaultWidget (an open one is handed back) and then
// calls SetStageID, and may call SetEvent. Once OK or Cancel has started the closing, further presses
// are ignored, so the choice is stored and the request sent once.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVSharedRecords.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillHotKeySlot.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"

class UWL_BossSkillSet : public UBasePopupWidget
{
	AW_CLASS(UWL_BossSkillSet, UBasePopupWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_BossSkillSet.WL_BossSkillSet_C'");
	static FString GetResourcePath() { return ResourcePath; }
	static constexpr int32 SlotCount = 8;
	static constexpr int32 TabCount = 4;
	static constexpr int32 GroupCount = 3;
	// A stat line turns red from this total on.
	static constexpr float MarkedStat = 0.01f;

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> TextAttackPower;
	TObjectPtr<UTextBlock> TextCriticalDamage;
	TObjectPtr<UTextBlock> TextHP;
	TObjectPtr<UTextBlock> TextHP_Regen;
	TObjectPtr<UTextBlock> TextMP;
	TObjectPtr<UTextBlock> TextMP_Regen;
	TObjectPtr<UTextBlock> TextGold;
	TObjectPtr<UTextBlock> TextAbrasive;
	TObjectPtr<UTextBlock> TextExp;
	TObjectPtr<UTextBlock> TextMagicPower;
	// The eight skill slots; they only display (the slot widget is the growth screens' skill slot).
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_0;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_1;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_2;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_3;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_4;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_5;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_6;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_7;
	TObjectPtr<UImage> img_Tab0;
	TObjectPtr<UImage> img_Tab1;
	TObjectPtr<UImage> img_Tab2;
	TObjectPtr<UImage> img_Tab3;
	TObjectPtr<UWS_BtnTypeA> btn_SkillAddAbility_1;
	TObjectPtr<UWS_BtnTypeA> btn_SkillAddAbility_2;
	TObjectPtr<UWS_BtnTypeA> btn_SkillAddAbility_3;
	TObjectPtr<UWS_BtnTypeA> btn_AdvanceAddAbility_1;
	TObjectPtr<UWS_BtnTypeA> btn_AdvanceAddAbility_2;
	TObjectPtr<UWS_BtnTypeA> btn_AdvanceAddAbility_3;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Ok;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Cancel;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> Button_Back;

	TArray<TObjectPtr<UWS_SkillHotKeySlot>> SkillHotKeySlots;
	FContentSetting ContentSetting_;

	bool bOk_ = false;
	EBattleKind BattleKind_ = EBattleKind::None;
	int32 StageID_ = 0;
	int32 StageTypeIndex_ = 0;
	FSimpleDelegate OkEvent_;
	FSimpleDelegate CancelEvent_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	// Prepares the popup for the stage: its kind, the stored choice of the kind, then UpdateData.
	void SetStageID(int32 StageID);
	void SetEvent(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel);
	// Redraws everything from the choice on show (the stored choice is not read again).
	void UpdateData() override;
	void UpdateSkillTab();
	void UpdateAddAbilityValue();
	int32 GetTabCursor() const override { return ContentSetting_.SkillEquipIndex; }
	void OnClose() override;
	// The end of the shrink only closes (no refresh of the opener).
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	FEventReply OnImageClick0(FGeometry MyGeometry, const FPointerEvent& MouseEvent) { return OnTabPressed(0); }
	FEventReply OnImageClick1(FGeometry MyGeometry, const FPointerEvent& MouseEvent) { return OnTabPressed(1); }
	FEventReply OnImageClick2(FGeometry MyGeometry, const FPointerEvent& MouseEvent) { return OnTabPressed(2); }
	FEventReply OnImageClick3(FGeometry MyGeometry, const FPointerEvent& MouseEvent) { return OnTabPressed(3); }
	void OnSkillAddAbilityBtnClicked(int32 Index);
	void OnAdvancementAddAbilityBtnClicked(int32 Index);
	void ButtonOk_Clicked(int32 Flag);
	void ButtonCancel_Clicked(int32 Flag);
	void ButtonBack_Clicked();
	void Button_Sound_Released();

	// The skill id each slot shows (0: empty), in slot order.
	const TArray<int32>& GetShownSkills() const { return ShownSkills_; }
	// The format of a stat line: one decimal and a percent sign.
	static FString FormatStat(float Value);
	FString DescribeForDump() const override;

private:
	FEventReply OnTabPressed(int32 Tab);
	void ColourGroupButtons();
	TArray<int32> ShownSkills_;
};
