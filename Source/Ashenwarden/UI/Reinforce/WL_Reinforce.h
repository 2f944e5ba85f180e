// UWL_Reinforce: the growth menu, the full-screen page behind the main menu's growth button. It owns
// the frame around six pages (stats, skills, passives, advancement, awaken, hero info): the tab row
// with its locks and red dots, the counter of the money the tab spends, the help button, the
// power-saving button, the skills tab's add-ability button, the back button and the slide in and out.
//
// The tab shown is remembered under EMainMenuName::Reinforce in UUICommonDef. Tabs 2, 3 and 4 open
// with the Passive, Advancement and Awaken contents; a remembered tab that is locked now opens tab 0.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"

class UWS_BtnExplanation;
class UWS_BtnTab;
class UWS_BtnTypeA;
class UWS_CoinCount;
class UWS_Awaken;
class UWS_PassiveList;
class UWS_Skill;
class UWS_StatsList;

class UWL_Reinforce : public UBaseUIWidget
{
	AW_CLASS(UWL_Reinforce, UBaseUIWidget)

public:
	static constexpr int32 TabCount = 6;
	static constexpr const TCHAR* ResourcePath = TEXT("/Game/UI/MainMenu/Reinforce/WL_Reinforce");
	static constexpr const TCHAR* AddAbilityPath = TEXT("/Game/UI/MainMenu/AddAbility/WL_AddAbility");

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWidget> VerticalBox_0;
	TObjectPtr<UWS_CoinCount> ws_CoinCount;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_PowerSavingMode;
	TObjectPtr<UOverlay> Overlay_SkillAdd;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_SkillAdd;
	TObjectPtr<UWS_BtnExplanation> WS_BtnExplanation;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_1;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_2;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_3;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_4;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_5;
	TObjectPtr<UWidget> WS_Lock_2;
	TObjectPtr<UWidget> WS_Lock_3;
	TObjectPtr<UWidget> WS_Lock_4;
	TObjectPtr<UWidget> ws_IconIndicate_2;
	TObjectPtr<UWidget> ws_IconIndicate_3;
	TObjectPtr<UWidget> ws_IconIndicate_4;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UWS_StatsList> WS_StatsList;
	TObjectPtr<UWS_Skill> WS_Skill;
	TObjectPtr<UWS_PassiveList> WS_PassiveList;
	TObjectPtr<UWS_Awaken> WS_Awaken;

	float TweenAnimHeightRatio_ = 0.5f;
	AW_REFLECT_DERIVED(UBaseUIWidget, TweenAnimHeightRatio_)

	UWL_Reinforce() { layerZOrder = UILayer::MenuScreen; }

	// Whether the tab's content is open (tabs 2 to 4 have one; the others always are).
	static bool IsTabOpen(int32 Tab);

	void SetTab(int32 Tab) override;
	void UpdateData() override;
	void UpdateData_Level(EUpdateData_Level Level) override;
	void ViewSkillPoint();
	void ButtonTab_Clicked(int32 Tab);
	void ButtonBack_Clicked() { Tween_Disappear(); }
	void Button_Sound_Released();
	void BtnBSkillAddAbility_Clicked(int32 ButtonIndex);
	void PowerSavingMode_Clicked(int32 ButtonIndex);
	void Tween_Appear() override;
	void Tween_Disappear() override;
	void OnClose() override;

	UWS_BtnTab* GetTabButton(int32 Tab) const;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

private:
	void ButtonTab0_Clicked() { ButtonTab_Clicked(0); }
	void ButtonTab1_Clicked() { ButtonTab_Clicked(1); }
	void ButtonTab2_Clicked() { ButtonTab_Clicked(2); }
	void ButtonTab3_Clicked() { ButtonTab_Clicked(3); }
	void ButtonTab4_Clicked() { ButtonTab_Clicked(4); }
	void ButtonTab5_Clicked() { ButtonTab_Clicked(5); }
};
