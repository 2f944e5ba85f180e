// WL_RewardPopup: the least form of the reward collector's popups (the reward and common reward
// popups, the content result and the exit message), one class behind their four layouts. While it
// is built it reads the collector: the reward popup lists the collected items, the common reward
// popup first folds them to one entry per item id, the content result reads the grade and the
// reward records. Each item shows as "name xcount". The collector's setters then title it (an open
// popup given a new state is retitled and keeps its rows). Its button closes it; the content result
// closes through the collector, which runs its follow-up.
#pragma once

#include "Ashenwarden/Core/QVActionRewardServices.h"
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
	// A reward popup of a queued delivery tells the player data it is closed, so the next one opens.
	void OnClose() override;

	// The reward popups: the state shown in the title, and the days line (0 or more).
	void SetState(ERewardPopup State);
	void SetDaysAway(int32 DaysAway);
	// The content result: victory or defeat of the content kind.
	void SetRewardKind(bool bVictory, ERewardKind Kind);

	// The items listed now, as their rows read.
	TArray<FString> GetItemLines() const { return ItemLines_; }
	ERewardPopup GetState() const { return State_; }
	// -1: no days line.
	int32 GetDaysAway() const { return DaysAway_; }
	// The grade the content result read.
	int32 GetGrade() const { return Grade_; }

private:
	bool IsContentResult() const;
	void ReadCollector();
	void ShowTexts();
	void OnOk();

	TArray<FString> ItemLines_;
	ERewardPopup State_ = ERewardPopup::None;
	// Every state it was given (a retitled popup still closes the delivery it first showed).
	TArray<ERewardPopup> States_;
	int32 DaysAway_ = -1;
	bool bVictory_ = false;
	ERewardKind Kind_ = ERewardKind::None;
	int32 Grade_ = 0;
};
