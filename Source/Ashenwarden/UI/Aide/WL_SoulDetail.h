// UWL_SoulDetail: the popup of one soul: picture, name, grade letter, cost, level and top level,
// up to four effect lines and two skill lines, and the growth sections with their buttons: awaken
// (raises the top level), upgrade (the row's materials make one soul of the next grade; hold to
// repeat) and level up (growth stones; hold to repeat, one combat-power toast a hold), and the
// equip button. Every change goes to the player data at once and travels with the idle sync.
// The aide screen opens it; closing it refreshes the aide screen. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Controller/Data_Soul.h"
#include "Engine/UMG/Components.h"

class UNiagaraSystemWidget;
class UWS_AttrLineViewB;
class UWS_BtnTypeA;
class UWS_BtnTypeB;
class UWS_CoinCount;
class UWS_SoulBox;
class UWS_SoulSkill;

class UWL_SoulDetail : public UBasePopupWidget
{
	AW_CLASS(UWL_SoulDetail, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Aide/WL_SoulDetail.WL_SoulDetail_C'"); }

	TObjectPtr<UWS_CoinCount> WS_CoinCount;
	TObjectPtr<UTextBlock> txt_MaxLevelValue;
	TObjectPtr<UTextBlock> txt_CurLevelValue;
	TObjectPtr<UTextBlock> txt_GradeValue;
	TObjectPtr<UTextBlock> txt_CostValue;
	TObjectPtr<UTextBlock> txt_SoulType;
	TObjectPtr<UNiagaraSystemWidget> fx_Up;
	TObjectPtr<UImage> img_SoulImage;
	TObjectPtr<UWS_AttrLineViewB> WS_AttrLineViewB_1;
	TObjectPtr<UWS_AttrLineViewB> WS_AttrLineViewB_2;
	TObjectPtr<UWS_AttrLineViewB> WS_AttrLineViewB_3;
	TObjectPtr<UWS_AttrLineViewB> WS_AttrLineViewB_4;
	TObjectPtr<UWS_SoulSkill> WS_SoulSkill_1;
	TObjectPtr<UWS_SoulSkill> WS_SoulSkill_2;
	TObjectPtr<UImage> btn_Close;
	TObjectPtr<UWS_SoulBox> WS_SoulBox_Awaken;
	TObjectPtr<UWS_BtnTypeA> btn_Awaken;
	TObjectPtr<UImage> img_Awaken;
	TObjectPtr<UTextBlock> txt_AwakenValue;
	TObjectPtr<UWS_SoulBox> WS_SoulBox_UpGrade_Cur;
	TObjectPtr<UWS_SoulBox> WS_SoulBox_UpGrade_Next;
	TObjectPtr<UTextBlock> txt_Upgrade_MaxNoti;
	TObjectPtr<UWS_BtnTypeA> btn_Upgrade;
	TObjectPtr<UImage> img_Upgrade;
	TObjectPtr<UTextBlock> txt_UpgradeValue;
	TObjectPtr<UWS_BtnTypeB> btn_LevelUp;
	TObjectPtr<UWS_BtnTypeA> btn_Equip;

	TObjectPtr<UData_Soul> pSoulData_;
	TArray<TObjectPtr<UWS_AttrLineViewB>> AttrLineView_List;
	TArray<TObjectPtr<UWS_SoulSkill>> SoulSkill_List;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void SetData(UData_Soul* Soul);
	void UpdateData() override;
	void OnClose() override;
	// The whole popup grows in and shrinks away (the base tweens its window).
	UWidget* GetTweenWindow() const override { return const_cast<UWL_SoulDetail*>(this); }
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	// Closes the popup; the opener is refreshed by OnClose alone (its slots and tiles redrawn in
	// place, its list kept where the player scrolled it).
	void Tween_DisappearOnComplete(UWidget* Tweened) override;

	void UpdateData_Fixed();
	void UpdateData_Dynamic();
	void UpdateData_Awaken();
	void UpdateData_Upgrade();
	void UpdateData_LevelUp();

	FEventReply CloseBtn_Click(FGeometry MyGeometry, const FPointerEvent& MouseEvent);
	void AwakenBtn_Click(int32 Unused);
	void UpgradeBtn_Click(int32 Unused);
	void UpgradeBtn_Release(int32 Unused);
	void LevelUpBtn_Click(int32 Unused);
	void LevelUpBtn_Pressed(int32 Unused);
	void LevelUpBtn_Released(int32 Unused);
	void EquipBtn_Click(int32 Unused);

	FString DescribeForDump() const override;

private:
	// Whether the upgrade section has a soul one grade up to show (a row below the top grade
	// without its next grade shows as the top grade).
	bool HasNextGrade() const;
	void ShowMaterial(UImage* Icon, UTextBlock* Amount, const TArray<FUpgradeNeedItem>& Needs);
};
