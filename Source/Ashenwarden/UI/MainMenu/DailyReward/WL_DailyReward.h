// The attendance popups, opened by the player data's reward-popup queue with the day the server
// answered and that day's item.
//   - UWL_DailyReward: one tile per day of the daily reward table (ids up to 99), the days before
//     today marked rewarded, today marked as today. The item itself reached the player's record when
//     the server's answer arrived (the server granted it): filling the popup shows it and adds
//     nothing, however often it is filled.
//   - UWL_NewMemberRewards: the same for the new-member rows (ids 100 and up), numbered 1, 2, 3 ...
//     in table order.
// Closing with the back button: today's tile is stamped, the button lets go of its presses, and the
// popup closes one second after the press; without today's tile it shrinks away at once. The back
// key closes it at once, unless it is shrinking.
// Its close frees the queue's slot of its own kind only.
#pragma once

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Controller/Data_Reward.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class UWL_DailyReward : public UBasePopupWidget, public IQVRewardPopup
{
	AW_CLASS(UWL_DailyReward, UBasePopupWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/DailyReward/WL_DailyReward.WL_DailyReward_C'");
	static FString GetResourcePath() { return ResourcePath; }
	// From the press of back to the close, while today's tile is stamped.
	static constexpr float CloseDelay = 1.0f;

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UTextBlock> txt_vAttendanceCount;
	TObjectPtr<UTileView> TileView_Reward;
	TArray<TObjectPtr<UData_Reward>> RewardList_;
	float DeltaTime = 0.f;
	int32 MaxValue = 0;
	int32 testCurrValue = 0;
	int32 AttendanceDate_ = 0;
	FItemCount RewardItem_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void OnClose() override;
	// The base exit closes at once (nothing while the popup shrinks).
	void Exit() override { UBaseUIWidget::Exit(); }
	UWidget* GetTweenWindow() const override { return const_cast<UWL_DailyReward*>(this); }
	// The end of the shrink only closes.
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	void SetDailyAction(int32 Day);
	void SetDailyData(int32 Day, const FItemCount& Item) override;
	void ButtonBack_Clicked();

	FString DescribeForDump() const override;

protected:
	// The rows of the daily reward table this popup shows.
	virtual bool TakesRow(int32 RowID) const { return RowID <= 99; }
	// A day record's number: the row's id here, the running number in the new-member popup.
	virtual int32 DayNumberOf(int32 RowID, int32 RunningNumber) const { return RowID; }
	virtual ERewardPopup PopupKind() const { return ERewardPopup::Daily; }

private:
	void BuildDays();
	void CloseAfterStamp() { Close(true); }
	bool bClosing_ = false;
	FTimerHandle CloseTimer_;
};

class UWL_NewMemberRewards : public UWL_DailyReward
{
	AW_CLASS(UWL_NewMemberRewards, UWL_DailyReward)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/DailyReward/WL_NewMemberRewards.WL_NewMemberRewards_C'");
	static FString GetResourcePath() { return ResourcePath; }

protected:
	bool TakesRow(int32 RowID) const override { return RowID >= 100; }
	int32 DayNumberOf(int32 RowID, int32 RunningNumber) const override { return RunningNumber; }
	ERewardPopup PopupKind() const override { return ERewardPopup::NewMember; }
};
