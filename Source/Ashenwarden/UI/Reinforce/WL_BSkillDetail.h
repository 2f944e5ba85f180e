// UWL_BSkillDetail: one skill in full, active or passive, and where the player grows it: the header
// box and the held money its level-ups spend, the descriptions (an active skill's MP use and cool
// time), the level-up cost button (one level a tap, one a repeat while held; the hold's end shows
// the combat-power toast once and brings the skill sync forward), the awaken effects, the learn
// page (not learned yet) or the awaken levels still to take, the equip button that opens the
// hot-key popup, and previous/next through the controller's order.
//
// Opened by path on its own layer (20); an open one is reused for the next skill, which replaces
// whatever it showed (active or passive). Closing refreshes the row it was opened from and the
// topmost screen.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillAwakenRows.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"

class UWS_BSkillListBar;
class UWS_BtnTypeB;
class UWS_CoinCount;
class UWS_PassiveListBar;
class UWS_SkillBox_Detail;
class UWS_SkillLearn;

class UWL_BSkillDetail : public UBasePopupWidget
{
	AW_CLASS(UWL_BSkillDetail, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Reinforce/WL_BSkillDetail.WL_BSkillDetail_C'");
	}

	TObjectPtr<UWS_CoinCount> WS_CoinCount;
	TObjectPtr<UImage> btn_Close;
	TObjectPtr<UWS_BtnTypeA> btn_Equip;
	TObjectPtr<UWS_BtnTypeB> btn_LevelUp;
	TObjectPtr<UButton> btn_PrevSkill;
	TObjectPtr<UButton> btn_NextSkill;
	TObjectPtr<UWS_SkillBox_Detail> WS_SkillBox_Detail;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UTextBlock> txt_SkillDesc;
	TObjectPtr<UTextBlock> txt_SkillDesc2;
	TObjectPtr<UTextBlock> txt_MpInfo;
	TObjectPtr<UTextBlock> txt_CoolTimeInfo;
	TObjectPtr<UListView> ListView_AwakenEffect;
	TObjectPtr<UListView> ListView_AwakenRequire;
	TObjectPtr<UWS_SkillLearn> WS_SkillLearn;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UWidget> wg_AwakenComplete;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth_Equip;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth_LevelUp;
	TObjectPtr<UData_BSkill> Data_BSkill;
	TWeakObjectPtr<UWS_BSkillListBar> ws_BSkillListBar;
	TObjectPtr<UData_Passive> Data_Passive;
	TWeakObjectPtr<UWS_PassiveListBar> ws_PassiveListBar;
	TWeakObjectPtr<UListView> pOwnerListView;
	int32 AwakenLv_ = 0;
	int32 SkillLv_ = 0;
	int32 AwakenMaxLv_ = 0;
	float TextAni_Scale = 1.5f;
	float TextAni_Duration = 0.1f;
	AW_REFLECT_DERIVED(UBaseUIWidget, TextAni_Scale, TextAni_Duration)

	UWL_BSkillDetail() { layerZOrder = 20; }

	// Shows the skill (the passive) and remembers the row it was opened from (null: none).
	void SetBSkillInfo(UData_BSkill* Skill, UWS_BSkillListBar* Row);
	void SetPassiveInfo(UData_Passive* Passive, UWS_PassiveListBar* Row);

	void UpdateData() override;
	void OnClose() override;
	// The whole popup grows and shrinks; the end of the shrink only closes, and Exit closes at once.
	UWidget* GetTweenWindow() const override { return const_cast<UWL_BSkillDetail*>(this); }
	void Exit() override { UBaseUIWidget::Exit(); }
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }
	void OnRefreshData() override;

	FEventReply CloseBtn_Clicked(FGeometry Geometry, const FPointerEvent& Event);
	void EquipBtn_Clicked(int32 ButtonIndex);
	void LevelUpBtn_Pressed(int32 ButtonIndex);
	void LevelUpBtn_Clicked(int32 ButtonIndex);
	void LevelUpBtn_Release(int32 ButtonIndex);
	void PrevSkillBtn_Clicked();
	void NextSkillBtn_Clicked();
	void AwakenBtn_Clicked(int32 AwakenLevel);
	void RequireListView_EntryWidgetGenerated(UUserWidget& Entry);

	bool IsExistSkillDesc(int32 AwakenLevel) const;
	const FSkillRow* GetCurSkillRow() const { return CurSkillRow_; }
	int32 GetShownUseMp() const { return ShownUseMp_; }
	float GetShownCoolTime() const { return ShownCoolTime_; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeDestruct() override;

private:
	void Update_CommonData(const FSkillRow* Row, int32 Level);
	void ReadSkillState(bool bPassiveMaxIsOne);
	void RebuildRequireList();
	void ActivateEffect();
	void KeepBeforeValues();
	// The passive level step of the passives tab (1, 10 or 50).
	static int32 PassiveStep();

	const FSkillRow* CurSkillRow_ = nullptr;
	int32 ShownUseMp_ = 0;
	float ShownCoolTime_ = 0.f;
	int32 ShownAwakenLv_ = 0;
	int32 BeforeUseMp_ = 0;
	float BeforeCoolTime_ = 0.f;
	int32 BeforeAwakenLv_ = 0;
	// Whether this press of the level-up button has been reported (toast and sync). Without it a hold
	// that runs out of stones shows the same combat-power toast three times: from the refused tick,
	// from the button ending the hold, and from the finger leaving.
	bool bLevelUpReported_ = true;
};
