// The skills' own added-ability screen and its slim line row.
//   - UWS_BSkillAddAbilityBar: one skill line: its unlock level, the ability text coloured by where
//     the value lies in its kind's range, the lock mark and frame, and how a line not open yet opens.
//   - UWL_BSkillAddAbility: the added-ability screen reduced to the skill set: three group tabs,
//     the lines and their locks, the roll (held to repeat), the reset question for a free top-grade
//     line and the auto roll (as on the added-ability screen: a tick locks the lines that reached the
//     chosen kinds and grade, else rolls), no title, story-mode box or tweens.
//
// Each roll is paid before it is rolled. The dice held when a press or an auto run begins are kept,
// and its release or stop records for the idle sync the dice used since, then sends the skill lines'
// changes; a close in the middle of an auto run records none. Nothing in the game opens the screen yet
// (ui.open WL_BSkillAddAbility). Game thread only.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/UI/AddAbility/WL_AddAbility.h"

class UWS_BSkillAddAbilityBar : public UAddAbilityBar, public IUserObjectListEntry
{
	AW_CLASS(UWS_BSkillAddAbilityBar, UAddAbilityBar)

public:
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UImage> img_BarBackLine;
	TObjectPtr<UImage> img_BarBack;
	TObjectPtr<UImage> img_Lock;
	TObjectPtr<USizeBox> SizeBox_Lock;
	TObjectPtr<UTextBlock> txt_LockExp;
	TObjectPtr<UButton> btn_Button;

	// The grade row whose colour a line shows: its value's place in the kind's range, in sixths.
	static int32 ProgressColorRow(float Progress);

	void UpdateData() override;
	bool Clicked_Toggle() override;
	bool UseStateCheckView();
	void Button_Clicked() { Clicked_Toggle(); }

	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};

class UWL_BSkillAddAbility : public UBaseUIWidget
{
	AW_CLASS(UWL_BSkillAddAbility, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/AddAbility/WL_BSkillAddAbility.WL_BSkillAddAbility_C'");
	}

	TObjectPtr<UWS_BtnExplanation> WS_BtnExplanation;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_BtnTypeB> ws_BtnChange;
	TObjectPtr<UWS_BtnTypeA> WS_BtnAutoChangeStop;
	TObjectPtr<UListView> ListView_BSkill;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Tab_0;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Tab_1;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Tab_2;
	TObjectPtr<UHorizontalBox> HorizontalBox_Change;
	TObjectPtr<UWS_BtnTypeB> ws_BtnAutoChange;

	void SetTabCursor(int32 Sel) override;
	void UpdateData() override;
	void CheckSelected();
	void ListClickedCallback(UObject* Item);
	void Check_RunDice(int32 ButtonIndex);
	void Check_RunDice_Pressed(int32 ButtonIndex);
	void Check_RunDice_Released(int32 ButtonIndex);
	void RunDice();
	void StopDice() {}
	void OnAutoChange(int32 ButtonIndex);
	void StartAuto(const TArray<EAddAbilityKind>& Kinds, bool bSS);
	void RunAuto();
	void OnAutoChangeStop(int32 ButtonIndex);
	void ButtonBack_Clicked() { Close(true); }
	void OnClose() override;

	bool IsAutoRunning() const { return bAuto_; }
	int32 GetSelectTab() const { return SelectTab_; }
	// The dice held when the last press or auto run began.
	const QVUnitCount& GetBackupDiceCount() const { return BackupDiceCount; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

private:
	bool PaidRoll();
	// Records the dice held at the press or the auto run's start minus those held now.
	void RecordDiceUsed() const;
	void RedrawRows(bool bFreeOnly);
	TArray<UWS_BtnTypeA*> Tabs() const;

	TObjectPtr<UCtrl_BSkill> pCtrl_BSkill_;
	TArray<UData_AddAbility*> ArrayAbility_;
	int32 SelectTab_ = 0;
	QVUnitCount BackupDiceCount;
	FTimerHandle TimerHandleAuto_;
	TArray<EAddAbilityKind> AutoKinds_;
	bool bAutoSS_ = false;
	bool bAuto_ = false;
};
