// WL_RewardPopup: the least form of the reward collector's popups (the reward and common reward
// popups, the content result and the exit message), one class behind their four layouts. While it
// is built it reads what the collector is showing (its last opening: the title, victory or defeat,
// the grade and the items) and lists each item as "name xcount". Its button closes it; the content
// result is closed by the collector when its time is up.
#pragma once

#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"

class UWL_RewardPopup : public UBaseUIWidget, public IQVRewardPopup
{
	AW_CLASS(UWL_RewardPopup, UBaseUIWidget)

public:
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_Result;
	TObjectPtr<UVerticalBox> Rows_Items;
	TObjectPtr<UButton> btn_OK;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	void UpdateData() override;

	// The items listed now, as their rows read.
	TArray<FString> GetItemLines() const { return ItemLines_; }

private:
	void OnOk();
	TArray<FString> ItemLines_;
};
