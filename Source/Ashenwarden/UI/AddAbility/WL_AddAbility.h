// The added-ability dice screen and its line rows.
//   - UAddAbilityBar: the base of the line rows (the line shown, its redraw and its lock toggle).
//   - UWS_AddAbilityBar: one line of the skill or the advancement set: unlock level or the
//     advancement's picture, the ability text in its grade's colour, the grade badge and effect, the
//     lock mark and red frame of a locked line, and for a line not open yet how it opens.
//   - UWL_AddAbility: one group of one set (three group tabs), the lines' locks, the roll of every
//     free line for dice (item 3001, held to repeat), the story-mode group check box and the auto
//     roll (the settings popup chooses the kinds and grade to keep; a tick locks the lines that
//     reached them, else rolls; it stops when nothing is left to roll or the dice run short).
//
// Every roll is paid before it is rolled: the dice of the roll are taken first, a short payment
// rolls nothing, and every paid roll is recorded for the idle sync. The lines themselves live in the
// player's record; the rolls draw from the player data's own streams. Opened with
// UUICommonDef::MakeUserWidget at layer 5, then SetAddAbilityType. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Controller/Data_AddAbility.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UCtrl_Advancement;
class UCtrl_BSkill;
class UWS_BtnExplanation;
class UWS_BtnTypeA;
class UWS_BtnTypeB;
class UWS_IconGrade;

namespace AwAddAbility
{
	constexpr int32 DiceItemID = 3001;
	// Tints of a line's frame.
	const FLinearColor& LockedFrame();
	const FLinearColor& OpenFrame();
	// The colour of a grade row of the standard grade table; white without the row.
	FLinearColor GradeColor(int32 GradeIndex);
	// The dice held now.
	int64 DiceHeld();
	// The roll cost of a set's shown group; 0 for no set.
	int32 RollCost(EAddAbilityType Type);
	// Pays Dice dice under Reason, then rolls every free line of the set's shown group; nothing is
	// paid or rolled when no line is free, the cost is below 1 or the dice do not cover it. With
	// bRecordDice the dice are recorded as used for the idle sync once paid (the screens that count
	// a hold's or an auto run's dice at its end, and the embedded panels, record none here). True
	// when lines were rolled.
	bool PaidRoll(EAddAbilityType Type, int32 Dice, const TCHAR* Reason, bool bRecordDice);
	// The lines of a set's group (which becomes the controller's shown group) into OutAll, and the
	// ones to show: skill sets total skill level / 300 + 1 (the controller builds its skill lines
	// again when the group holds fewer), advancement sets advancement level / 10 + 1.
	TArray<UObject*> FetchLines(EAddAbilityType Type, int32 Group, TArray<UData_AddAbility*>& OutAll);
	// Redraws the rows the list view shows for Lines (only the free lines' when bFreeOnly).
	void RedrawRows(const UListView& List, const TArray<UData_AddAbility*>& Lines, bool bFreeOnly);
	// Sends the set's pending added-ability changes at once.
	void SendChanges(EAddAbilityType Type);
	// The unlock rule of a skill line not open yet: "ActivateSkill12" with the total skill level
	// and the line's unlock level.
	FText SkillLockText(const UData_AddAbility& Line);
}

class UAddAbilityBar : public UUserWidget
{
	AW_CLASS(UAddAbilityBar, UUserWidget)

public:
	TObjectPtr<UData_AddAbility> pData_AddAbility;

	virtual void UpdateData() {}
	virtual bool Clicked_Toggle() { return false; }
};

class UWS_AddAbilityBar : public UAddAbilityBar, public IUserObjectListEntry
{
	AW_CLASS(UWS_AddAbilityBar, UAddAbilityBar)

public:
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UImage> img_BarBackLine;
	TObjectPtr<UImage> img_BarBack;
	TObjectPtr<USizeBox> SizeBox_Symbol;
	TObjectPtr<UImage> img_Symbol;
	TObjectPtr<UWS_IconGrade> WS_IconGrade;
	TObjectPtr<UWidget> Fx_Grade;
	TObjectPtr<USizeBox> SizeBox_Level;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UImage> img_Lock;
	TObjectPtr<USizeBox> SizeBox_Lock;
	TObjectPtr<UTextBlock> txt_LockExp;
	TObjectPtr<UButton> btn_Button;

	void UpdateData() override;
	bool Clicked_Toggle() override;
	// The open/locked look; true when the line is open.
	bool UseStateCheckView();
	void Button_Clicked();
	void Button_Sound_Released();

	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

private:
	void UpdateData_Advancement();
	void UpdateData_Skill();
};

class UWL_AddAbility : public UBasePopupWidget
{
	AW_CLASS(UWL_AddAbility, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/AddAbility/WL_AddAbility.WL_AddAbility_C'"); }
	static const TCHAR* GetAutoPopupPath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/AddAbility/WL_SetAutoAddAbility.WL_SetAutoAddAbility_C'");
	}
	static constexpr float AutoFirstDelay = 0.5f;
	static constexpr float AutoRate = 0.05f;

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UWS_BtnExplanation> WS_BtnExplanation;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> Button_Back;
	TObjectPtr<UWS_BtnTypeB> ws_BtnChange;
	TObjectPtr<UWS_BtnTypeA> WS_BtnAutoChangeStop;
	TObjectPtr<UListView> ListView_Ability;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Tab_0;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Tab_1;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Tab_2;
	TObjectPtr<UHorizontalBox> HorizontalBox_Change;
	TObjectPtr<UWS_BtnTypeB> ws_BtnAutoChange;
	TObjectPtr<UCheckBox> CheckBox_SelectStory;

	void SetAddAbilityType(EAddAbilityType Type);
	EAddAbilityType GetAddAbilityType() const { return AddAbilityType_; }
	void SetTabCursor(int32 Sel) override;
	int32 GetTabCursor() const override;
	void UpdateData() override;
	void CheckSelected();
	void ListClickedCallback(UObject* Item);
	void Check_RunDice(int32 ButtonIndex);
	void Check_RunDice_Released(int32 ButtonIndex);
	void RunDice();
	void StopDice() {}
	bool ResetRandom();
	void Popup_DoYouWantToReset();
	void OnAutoChange(int32 ButtonIndex);
	void StartAuto(const TArray<EAddAbilityKind>& Kinds, bool bSS);
	void RunAuto();
	void OnAutoChangeStop(int32 ButtonIndex);
	void OnSelectStory(bool bIsChecked);
	void ButtonBack_Clicked();
	void Button_Sound_Released();
	void OnClose() override;
	// The whole screen grows and shrinks; the end of the shrink only closes, and Exit closes at once.
	UWidget* GetTweenWindow() const override { return const_cast<UWL_AddAbility*>(this); }
	void Exit() override { UBaseUIWidget::Exit(); }
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	bool IsAutoRunning() const { return bAuto_; }
	bool IsAutoTimerActive() const;
	const TArray<EAddAbilityKind>& GetAutoKinds() const { return AutoKinds_; }
	bool GetAutoSS() const { return bAutoSS_; }
	int64 GetDiceUseCount() const { return DiceUseCount_; }
	int32 GetSelectTab() const { return SelectTab_; }
	const TArray<UData_AddAbility*>& GetArrayAbility() const { return ArrayAbility_; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

private:
	TArray<UWS_BtnTypeA*> Tabs() const;

	TObjectPtr<UCtrl_Advancement> pCtrl_Advancement_;
	TObjectPtr<UCtrl_BSkill> pCtrl_BSkill_;
	TArray<UData_AddAbility*> ArrayAbility_;
	int32 SelectTab_ = 0;
	FTimerHandle TimerHandleAuto_;
	TArray<EAddAbilityKind> AutoKinds_;
	bool bAutoSS_ = false;
	bool bAuto_ = false;
	int64 DiceUseCount_ = 0;
	EAddAbilityType AddAbilityType_ = EAddAbilityType::None;
};
