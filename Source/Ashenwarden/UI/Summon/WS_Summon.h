// UWS_Summon: the summon pages' tab strip, a horizontal carousel of four tab boxes (weapon,
// accessory, soul, artifact) in the game's custom scroll box over a switcher of their four pages.
// A tap selects its tab and scrolls its box into the centre; a
// released drag snaps the box nearest to the centre into it and selects it: a slow release at
// once, a fast one (velocity at or above StopLimit_Velocity along the strip, signed, so a fast
// fling back counts as slow) on the next scroll event, to the nearest box ahead in the direction
// of the motion. The selected tab is drawn at full scale and opacity, the others at 0.7 and half
// opacity, and it is remembered under the summon menu's tab cursor, so the strip reopens on it
// (openers that want a tab write it there first). A screen's layout embeds it; the store's summon
// page shows its summon rows instead. Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UCW_CustomScrollBox;
struct FPointerEvent;

class UWS_Summon : public UUserWidget
{
	AW_CLASS(UWS_Summon, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/Summon/WS_Summon.WS_Summon_C'");
	static constexpr float SelectedScale = 1.0f;
	static constexpr float OtherScale = 0.7f;
	static constexpr float SelectedOpacity = 1.0f;
	static constexpr float OtherOpacity = 0.5f;

	TObjectPtr<USizeBox> SizeBox_Box0;
	TObjectPtr<USizeBox> SizeBox_Box1;
	TObjectPtr<USizeBox> SizeBox_Box2;
	TObjectPtr<USizeBox> SizeBox_Box3;
	TObjectPtr<USizeBox> SizeBox_Select;
	TObjectPtr<UImage> img_0;
	TObjectPtr<UImage> img_1;
	TObjectPtr<UImage> img_2;
	TObjectPtr<UImage> img_3;
	TObjectPtr<UButton> btn_0;
	TObjectPtr<UButton> btn_1;
	TObjectPtr<UButton> btn_2;
	TObjectPtr<UButton> btn_3;
	TObjectPtr<UCW_CustomScrollBox> cw_ScrollBox;
	TObjectPtr<UOverlay> Overlay_Light;
	TObjectPtr<UTextBlock> txt_btnBefo;
	TObjectPtr<UTextBlock> txt_btnNext;
	TObjectPtr<UButton> btn_Befo;
	TObjectPtr<UButton> btn_Next;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UTextBlock> txt_BlindExp;

	float StopLimit_Velocity = 100.0f;
	AW_REFLECT_DERIVED(UUserWidget, StopLimit_Velocity)
	// A fast release waits for the next scroll event to snap.
	bool bAutoSelectMode = false;
	TArray<USizeBox*> ArrayTabBox;
	TArray<UImage*> ArrayTabImage;
	int32 SelectIndex_ = 0;
	int32 TabCount_ = 0;

	void OnSummonTabClicked_0() { SelectTab(0); }
	void OnSummonTabClicked_1() { SelectTab(1); }
	void OnSummonTabClicked_2() { SelectTab(2); }
	void OnSummonTabClicked_3() { SelectTab(3); }
	void ButtonBefo_Clicked();
	void ButtonNext_Clicked();
	void OnUserScrolled(float CurrentOffset);
	void OnScrollTouchEnd(const FPointerEvent& Event);
	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	FString DescribeForDump() const override;

private:
	// Centring needs laid-out geometry: a strip opened before its first layout was never centred on
	// the remembered tab, so the centring waits for the first tick that has one.
	bool bCentreOnLayout_ = false;
	void CentreSelected();
	void SelectTab(int32 Index);
	// The box becomes the selection when it is one of the tab boxes.
	void SelectBox(const UWidget* Box);
	void SetCursor(int32 Index);
};
