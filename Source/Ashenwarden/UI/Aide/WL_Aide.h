// UWL_Aide: the main-menu screen of the player's aides. The souls tab shows the four soul slots and
// a tile of every soul of the game (grade by grade, four kinds a row); there the player mounts
// souls through the select layer, takes them off and opens a soul's detail. The pets tab switches
// to the pet pages, which run by themselves: the pets with their bonuses, the pet care page and the
// pet list page, chosen by the three page buttons of the top bar (shown on the pets tab only).
//
// Mounting and taking off change the player's record at once and go out with the next idle sync.
// The tab shown is remembered under EMainMenuName::Aide in UUICommonDef. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"

class UData_Soul;
class UWS_BtnExplanation;
class UWS_BtnTab;
class UWS_BtnTypeA;
class UWS_CoinCount;
class UWS_QuestGuideDepth;
class UWS_SoulSelectLayer;
class UWS_SoulSlot;

class UWL_Aide : public UBaseUIWidget
{
	AW_CLASS(UWL_Aide, UBaseUIWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Aide/WL_Aide.WL_Aide_C'");
	static constexpr int32 SoulTab = 0;
	static constexpr int32 PetTab = 1;
	static constexpr int32 PetPageNum = 3;

	TObjectPtr<UWidget> VerticalBox_1;
	TObjectPtr<UWS_CoinCount> ws_CoinCount_0;
	TObjectPtr<UWS_CoinCount> ws_CoinCount_1;
	TObjectPtr<USizeBox> SizeBox_Tap;
	TObjectPtr<UWS_BtnExplanation> WS_BtnExplanation;
	TObjectPtr<UHorizontalBox> HorizontalBox_Coin;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_All;
	TObjectPtr<UWS_SoulSlot> WS_SoulSlot;
	TObjectPtr<UWS_SoulSelectLayer> WS_SoulSelectLayer;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_1;
	TObjectPtr<UTileView> TileView_Soul;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth_Soul;
	// Mends pages a player could not reach: the pet tab holds three pet pages and its layout no other way between them.
	TObjectPtr<UHorizontalBox> HorizontalBox_PetPage;
	TObjectPtr<UButton> btn_PetPage_0;
	TObjectPtr<UButton> btn_PetPage_1;
	TObjectPtr<UButton> btn_PetPage_2;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_Pet;
	float TweenAnimHeightRatio_ = 0.7f;
	AW_REFLECT_DERIVED(UBaseUIWidget, TweenAnimHeightRatio_)

	UWL_Aide() { layerZOrder = UILayer::MenuScreen; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void SetTab(int32 Tab) override;
	void UpdateData() override;
	// Redraws the slots and the displayed soul tiles (souls tab only).
	void OnRefreshData() override;
	void OnClose() override;
	void Tween_Appear() override;
	void Tween_Disappear() override;

	void Button_Sound_Released();
	void ButtonAll_Clicked(int32 Unused);
	void ButtonBack_Clicked() { Tween_Disappear(); }
	void ButtonTabL_Clicked();
	void ButtonTabR_Clicked();
	void SoulListItem_Clicked(UObject* Item);
	void SoulSlot_Click(int32 Slot);
	void SoulSlot_EquipClick(int32 Slot);
	// Shows pet page Page (0 the pets, 1 care, 2 list); other values change nothing.
	void SetPetPage(int32 Page);
	void ButtonPetPage0_Clicked() { SetPetPage(0); }
	void ButtonPetPage1_Clicked() { SetPetPage(1); }
	void ButtonPetPage2_Clicked() { SetPetPage(2); }
	int32 GetPetPage() const { return PetPage_; }

	FString DescribeForDump() const override;

	// Mounts the soul into its kind's slot; a soul over the remaining equip cost is refused with the
	// toast of the shortfall. True when the player data took it.
	static bool MountSoul(const UData_Soul* Soul);

private:
	// The pet page shown, kept while the screen lives.
	int32 PetPage_ = 0;
	void ViewTabData(int32 Tab);
	void RedrawDisplayedTiles();
};
