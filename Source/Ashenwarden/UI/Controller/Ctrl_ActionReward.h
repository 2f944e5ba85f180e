// UCtrl_ActionReward: the client's reward collection and the reward and content result popups it
// opens.
//
// Each opening makes its popup through the UI manager's MakeDefaultWidget; the popup reads the
// collected items while it is built.
//
// A grant handler starts a collection (Reset), adds items, and shows them: the reward list popup
// "WL_RewardAll2" (an open one is reused), the common reward popup "WL_CommonReward" (an open one
// closes first), or the content result popup "WL_ContentResult", which closes by itself one second
// after it opens and then runs the opener's first callback. One content result at a time: a second
// result closes the open one first (its callback runs), so the new one is built for its own items.
// Without a popup (no UI manager or no layout) the collector keeps the content result's second on
// its own timer (at once without a timer manager), so the follow-up never waits on a popup that
// cannot show. Every opening is recorded (Opened) so that a headless run and its tests see what the
// player would.
//
// While it lives it is the model's reward controller (TQVServices<IQVActionReward>).
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVActionRewardServices.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Runtime/TimerManager.h"

class UBaseUIWidget;
class UData_Reward;
class UWL_ContentResult;

class UCtrl_ActionReward : public UObject, public IQVActionReward
{
	AW_CLASS(UCtrl_ActionReward, UObject)

public:
	// One popup opened.
	struct FOpening
	{
		FString Widget;
		// 0 the normal popup layer, 3 above the other popups.
		int32 Layer = 0;
		bool bVictory = false;
		ERewardKind Kind = ERewardKind::None;
		ERewardPopup State = ERewardPopup::None;
		int32 DaysAway = -1;
		int32 Grade = 0;
		TArray<FItemCount> Items;
	};

	// Seconds the content result stays open.
	static constexpr float ContentResultSeconds = 1.0f;

	// Makes the controller and installs it as the model's reward controller.
	static UCtrl_ActionReward* Create(UObject* Outer);
	~UCtrl_ActionReward() override;

	// The set-up's initialisation: nothing to prepare.
	void Init() {}
	void Reset(ERewardActionType Type) override;
	void AddItem(int32 ItemID, const QVUnitCount& Count) override;
	void SetGrade(int32 Grade) override { Grade_ = Grade; }
	void Result_Popup(ERewardPopup State, int32 DaysAway) override;
	// Closes an open common reward popup and, when items were collected, opens "WL_CommonReward".
	void Result_CommonPopup(ERewardPopup State, int32 DaysAway);
	void Result_Content(bool bVictory, ERewardKind Kind, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second) override;
	void Result_ContentUp(bool bVictory, ERewardKind Kind, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second) override;
	// The exit question (over the topmost popup) with the two answers; the collected rewards are
	// dropped. The open one is reused, its answers replaced. Null without a UI manager or layout.
	UBaseUIWidget* Open_ExitWindow(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel);
	// Resets with the type, adds the one item and shows it at once.
	void Result_ResetAndAction(ERewardActionType Type, int32 ItemID, const QVUnitCount& Amount);

	// Closes the open content result now (its OK and back buttons): the timer is cleared and the
	// close delegate runs.
	void CloseContentResult();
	bool IsContentResultOpen() const;

	const TArray<FItemCount>& GetItems() const { return Items_; }
	const TArray<FItemCount>& GetRewardItems() const { return Items_; }
	int32 GetGrade() const { return Grade_; }
	// Entries of one item id merged into the first one's place, counts added.
	void Calc_RewardItems_Organize();
	// One reward record per collected item, made when none are held.
	const TArray<TObjectPtr<UData_Reward>>& GetRewards();
	// The reward list popup on show (None when none was opened since the last reset).
	ERewardPopup GetCurrentRewardPopup() const { return CurrentRewardPopup_; }

	// The arena rank before and after the run; nothing in the game writes them yet.
	int32 PvpOldRank_ = 0;
	int32 PvpRank_ = 0;
	// Every popup opened, in order.
	TArray<FOpening> Opened;

	// The timer manager of the auto-close; the game's when none is set.
	FTimerManager* TimerManager = nullptr;

private:
	void OpenContent(bool bVictory, ERewardKind Kind, int32 Layer, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second);
	FOpening MakeOpening(const TCHAR* Widget) const;

	ERewardActionType Type_ = ERewardActionType::Single;
	TArray<FItemCount> Items_;
	int32 Grade_ = 0;
	bool bContentOpen_ = false;
	FSimpleDelegate ContentOnClose_;
	FTimerHandle ContentTimer_;
	FTimerManager* ContentTimers_ = nullptr;
	// The content result's popup while it is open (none without a UI manager).
	TWeakObjectPtr<UWL_ContentResult> ContentPopup_;
	ERewardPopup CurrentRewardPopup_ = ERewardPopup::None;
	TArray<TObjectPtr<UData_Reward>> ArrayReward_;
};
