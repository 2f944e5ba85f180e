// UWS_SoulMounting: one soul slot of the aide screen. It shows the soul of its kind that the player
// has mounted (sprite, grade, cost, level) and reports a click with its kind; the aide screen
// decides what the click does. Game thread only.
#pragma once

#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconGrade;

class UWS_SoulMounting : public UUserWidget
{
	AW_CLASS(UWS_SoulMounting, UUserWidget)

public:
	TObjectPtr<UImage> img_Symbol;
	TObjectPtr<UImage> img_Icon;
	TObjectPtr<UTextBlock> txt_Cost;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UWS_IconGrade> ws_IconGrade;
	// The soul kind this slot holds (slot n carries n, set in the layout).
	int32 SoulKind_ = 1;
	// Symbol textures by soul kind: layout data that no operation reads.
	TMap<int32, TSoftObjectPtr<UObject>> SymbolTextures;
	AW_REFLECT_DERIVED(UUserWidget, SoulKind_)
	// Fired with SoulKind_ when the slot is clicked.
	FOnKitButtonEvent OnMountingClicked;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	void OnButtonClick();
	void Button_Sound_Released();
	// Redraws the slot from the player's record: an empty slot (or a soul without a table row)
	// hides the icon and grade and empties both texts.
	void UpdateData();

	FString DescribeForDump() const override;
};
