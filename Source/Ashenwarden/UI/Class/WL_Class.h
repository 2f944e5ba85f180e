// UWL_Class: the class screen, a popup over the menus: every class record as a tile (the bag's
// equipment box), on two tabs. Tab 0 is the list with the abrasive counter in unit form; tab 1 adds
// the class summon area with the sapphire counter in comma form, and the lock notice with the
// content's unlock text while the class summon is locked (collapsed once it opens; tab 0 leaves the
// notice as it was). The tab is the class page's remembered tab (shared with the growth menu's class
// list): callers store it before opening. Tab 0 is scrolled to the highest class held, clamped to the
// last tile; a player holding none scrolls nothing. Clicking the tab already selected does nothing.
// The back button shrinks the screen away (locked), then it closes once. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"

class UWS_BtnTab;
class UWS_CoinCount;

class UWL_Class : public UBasePopupWidget
{
	AW_CLASS(UWL_Class, UBasePopupWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Class/WL_Class.WL_Class_C'");
	static constexpr int32 FirstClassID = 7001;

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_1;
	TObjectPtr<UTileView> TileView_Armor;
	TObjectPtr<UOverlay> Overlay_Summon;
	TObjectPtr<UWS_CoinCount> WS_CoinCount;
	int32 TabCursor = 0;
	TObjectPtr<USizeBox> SizeBox_OpenLevel;
	TObjectPtr<UTextBlock> txt_OpenLevel;

	// The tile tab 0 shows for Count records and the highest class held (0: none); -1 for no scroll.
	static int32 ScrollTarget(int32 Count, int32 HighestHeld);

	void ButtonBack_Clicked();
	void ButtonTab0_Clicked();
	void ButtonTab1_Clicked();

	void SetTab(int32 Tab) override;
	void UpdateData() override;
	// The whole screen grows in and shrinks away.
	UWidget* GetTweenWindow() const override { return const_cast<UWL_Class*>(this); }
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	// The end of the shrink only closes.
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;
};
