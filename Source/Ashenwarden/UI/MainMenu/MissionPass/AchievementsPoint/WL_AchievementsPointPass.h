// UWL_AchievementsPointPass: the achievement-point pass screen: three passes (weapon, accessory,
// soul) that all climb on the player's achievement points, one page each in WidgetSwitcherPass.
// Once every reward of all three is taken, a reset button on each page starts the three over: the
// request rides an idle sync, and the server's confirmation sets the points to 0, forgets the three
// passes' states and uses up one of each pass held. The page shown refreshes after every idle-sync
// answer. The tab shown is remembered (memory only).
//   - UWS_TabAchievementsPointPass: the three pages' shared code (one pass each, integer rule).
// Layout: /Game/UI/MainMenu/MissionPass/AchievementsPoint/WL_AchievementsPointPass. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/MainMenu/MissionPass/WS_TabMissionPasses.h"

class UWS_BtnTypeA;

class UWS_TabAchievementsPointPass : public UWS_TabOnePass
{
	AW_ABSTRACT_CLASS(UWS_TabAchievementsPointPass, UWS_TabOnePass)

public:
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_Reset;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	int32 GetStep() const override;
	FText GetPassPrice(int32 PassNumber) const override;
	void UpdateData() override;
	// Every slot takes what it can; the taken missions are sent only when a slot took something.
	void GetAll() const override;

	void ButtonReset_Clicked(int32 ButtonIndex);
	void resp_Reset(int32 Result, const TSharedPtr<FJsonObject>& Answer);
};

class UWS_TabAchievementsPointWeaponPass : public UWS_TabAchievementsPointPass
{
	AW_CLASS(UWS_TabAchievementsPointWeaponPass, UWS_TabAchievementsPointPass)

public:
	const FPassPageKinds& GetKinds() const override;
};

class UWS_TabAchievementsPointAccessoryPass : public UWS_TabAchievementsPointPass
{
	AW_CLASS(UWS_TabAchievementsPointAccessoryPass, UWS_TabAchievementsPointPass)

public:
	const FPassPageKinds& GetKinds() const override;
};

class UWS_TabAchievementsPointSoulPass : public UWS_TabAchievementsPointPass
{
	AW_CLASS(UWS_TabAchievementsPointSoulPass, UWS_TabAchievementsPointPass)

public:
	const FPassPageKinds& GetKinds() const override;
};

class UWL_AchievementsPointPass : public UBasePopupWidget
{
	AW_CLASS(UWL_AchievementsPointPass, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/MissionPass/AchievementsPoint/WL_AchievementsPointPass.WL_AchievementsPointPass_C'");
	}
	static constexpr const TCHAR* PopupName = TEXT("WL_AchievementsPointPass");
	static constexpr int32 NumTabs = 3;

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Weapon;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Accessory;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Soul;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcherPass;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void OnClose() override;
	FString DescribeForDump() const override;

	void SetTab(int32 Tab) override;
	void UpdateData() override;
	UWidget* GetTweenWindow() const override { return const_cast<UWL_AchievementsPointPass*>(this); }
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	// The end of the shrink only closes.
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	void ButtonTabWeapon_Clicked() { ClickTab(0); }
	void ButtonTabAccessory_Clicked() { ClickTab(1); }
	void ButtonTabSoul_Clicked() { ClickTab(2); }
	void ButtonBack_Clicked() { Tween_Disappear(); }
	void Button_Sound_Released();
	void recv_IdleSync_Update();
	virtual void ListClickedCallback(UObject*) {}

private:
	void ClickTab(int32 Tab);
};
