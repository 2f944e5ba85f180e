// The class advancement ladder of the growth menu's advancement tab:
//   - UWS_Advancement: the panel, two tab buttons over a page switcher; it always opens on page 0,
//     the list. The second tab shows nothing of its own, so its button is collapsed in the layout.
//   - UWS_AdvancementList: the header (the current step's symbol and name), the buttons to the
//     advancement's added abilities and to the class screen, and one row per step from the current
//     one upwards (WS_AdvancementListBar.h), scrolled to the row after the challengeable one.
// The list is filled when it is constructed, each time the growth menu opens. Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnTab;
class UWS_BtnTypeA;

class UWS_Advancement : public UUserWidget
{
	AW_CLASS(UWS_Advancement, UUserWidget)

public:
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_1;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	int32 CurrentTab = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void ButtonTab0_Clicked();
	void ButtonTab1_Clicked() {}
	void ListClickedCallback(UObject* Item) {}
};

class UWS_AdvancementList : public UUserWidget
{
	AW_CLASS(UWS_AdvancementList, UUserWidget)

public:
	static constexpr const TCHAR* AddAbilityPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/AddAbility/WL_AddAbility.WL_AddAbility_C'");
	static constexpr const TCHAR* ClassScreenPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Class/WL_Class.WL_Class_C'");
	static constexpr int32 AddAbilityZOrder = 5;

	TObjectPtr<UImage> img_currAdvancement;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_AddAbility;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Class;
	TObjectPtr<UListView> ListView_Advancement;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void UpdateData();
	void BtnAddAbility_Clicked(int32 ButtonIndex);
	void BtnClass_Clicked(int32 ButtonIndex);
	// The index the list scrolls into view: the one after the first challengeable step, else 1.
	static int32 ScrollTarget(const TArray<class UData_Advancement*>& Steps);
	FString DescribeForDump() const override;
};
