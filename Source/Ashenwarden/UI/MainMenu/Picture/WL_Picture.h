// UWL_Picture: the picture book, opened from the main menu bar. Tab 0 is the booty collection (a
// tile per booty, the total attack and magic bonus of the registered booty, register-all and
// change-all); tab 1 is the equipment collection page, which fills itself. Register-all and
// change-all go out in the idle sync at once; the idle sync's answer plays the bonus effects here
// (Fx_BootyReg) and the page refreshes its tiles about once a second. Change-all turns every held
// booty into growth stones at once, without asking. The title bar opens the booty list and the
// monster book. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"

class FJsonObject;
class UCtrl_Collection;
class UNiagaraSystemWidget;
class UWS_BtnTab;
class UWS_BtnTypeA;
class UWS_BtnTypeB;
class UWS_Collection_Equip;

class UWL_Picture : public UBaseUIWidget
{
	AW_CLASS(UWL_Picture, UBaseUIWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Picture/WL_Picture.WL_Picture_C'");
	static constexpr const TCHAR* PopupName = TEXT("WL_Picture");

	TObjectPtr<UWidget> VerticalBox_0;
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UNiagaraSystemWidget> fx_Up_Attack;
	TObjectPtr<UNiagaraSystemWidget> fx_Up_Magic;
	TObjectPtr<UNiagaraSystemWidget> fx_Up_Change;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_1;
	TObjectPtr<UTextBlock> txt_AllAttack;
	TObjectPtr<UTextBlock> txt_AllMagic;
	TObjectPtr<UTextBlock> txt_AllAttackValue;
	TObjectPtr<UTextBlock> txt_AllMagicValue;
	TObjectPtr<UWS_Collection_Equip> ws_Collection_Equip;
	TObjectPtr<UTileView> TileView_Collections;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_Change;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_AllRegister;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	// The openers of the booty list and of the monster book, in the title bar.
	TObjectPtr<UButton> btn_BootyList;
	TObjectPtr<UButton> btn_MonsterBook;
	float TweenAnimHeightRatio_ = 1.0f;
	float DeltaTime = 0.f;
	TObjectPtr<UCtrl_Collection> CtrlCollection;
	double LastAttackPercent_ = 0.0;
	double LastMagicPercent_ = 0.0;

	UWL_Picture() { layerZOrder = UILayer::MenuScreen; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float DeltaSeconds) override;

	void SetTab(int32 Tab) override;
	void ButtonTab0_Clicked();
	void ButtonTab1_Clicked();
	void UpdateData() override;
	void UpdateData_Collection_Booty() const;
	void OnRefreshData() override;

	void ButtonAllRegister_Clicked();
	void OnRecv_AllRegister(int32 Result, const TSharedPtr<FJsonObject>& Json);
	// Changes every held booty into growth stones; the shown amount drops to 0 in every case.
	void ButtonChange_Clicked();
	void Fx_BootyReg();
	void ButtonBack_Clicked() { Close(true); }
	void ButtonBootyList_Clicked();
	void ButtonMonsterBook_Clicked();
	// The booty list and the monster book, above the picture book when it is open (null when the
	// screen could not be made).
	static UBaseUIWidget* OpenBootyList(UBaseUIWidget* Opener);
	static UBaseUIWidget* OpenMonsterBook(UBaseUIWidget* Opener);
	void Button_Sound_Released();
	void ListClickedCallback(UObject* Item) {}
	void OnClose() override;
	void Tween_Appear() override;
	void Tween_Disappear() override;
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	FString DescribeForDump() const override;
};
