// UCtrl_ActionReward: the client's reward collection and the reward and content result popups it
// opens.
//
// Each opening makes its popup through the UI manager's MakeDefaultWidget (over the topmost popup);
// the popup reads the collected items while it is built.
//
// A grant handler starts a collection (Reset), adds items, and shows them: the reward list popup
// "WL_RewardAll2" (an open one is reused and lists the new items), the common reward popup
// "WL_CommonReward" (an open one closes first), or the content result popup "WL_ContentResult",
// which closes by itself one second after it opens and then runs the opener's first callback. One
// content result at a time: a second result closes the open one first (its callback runs), so the
// new one is built for its own items. Without a popup (no UI manager or no layout) the collector
// keeps the content result's second on its own timer (at once without a timer manager), so the
// follow-up never waits on a popup that cannot show. Every opening is recorded (Opened) so that a
// headless run and its tests see what the player would.
//
// While it lives it is the model's reward controller (TQVServices<IQVActionReward>).
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVActionRewardServices.h"
#include "Ashenwarden/UI/Controller/Data_Reward.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Runtime/TimerManager.h"

class UBaseUIWidget;
class UWL_ContentResult;

class UCtrl_ActionReward : public UObject, public IQVActionReward
{
	AW_CLASS(UCtrl_ActionReward, UObject)

public:
	// One popup opened, as it showed.
	struct FOpening
	{
		FString Widget;
		// 0 the popup's own layer, 3 above the other popups.
		int32 Layer = 0;
		bool bVictory = false;
		ERewardKind Kind = ERewardKind::None;
		ERewardPopup State = ERewardPopup::None;
		int32 DaysAway = -1;
		int32 Grade = 0;
		// What the popup listed (the common reward popup: one entry per item id).
		TArray<FItemCount> Items;
	};

	// Seconds the content result stays open.
	static constexpr float ContentResultSeconds = 1.0f;
	// The label of the records the collector makes.
	static constexpr const TCHAR* MakingLabel = TEXT("making");

	// Makes the controller and installs it as the model's reward controller.
	static UCtrl_ActionReward* Create(UObject* Outer);
	~UCtrl_ActionReward() override;

	// The set-up's initialisation: nothing to prepare.
	void Init() {}

	// ---- Collecting ----

	// Starts a new collection of the type: the popup state goes to None and both lists are emptied.
	// The grade and the ranks are kept.
	void Reset(ERewardActionType Type) override;
	void SetGrade(int32 Grade) override { Grade_ = Grade; }
	int32 GetGrade() const { return Grade_; }
	// Adds the entries in order: in mode All an entry folds into the first collected entry of its
	// id (entries appended earlier in the same call included); in mode Single it is appended.
	void AddItem(const TArray<FItemCount>& Items);
	void AddItem(int32 ItemID, const QVUnitCount& Count) override;
	const TArray<FItemCount>& GetRewardItems() const { return RewardItems; }
	// Folds later entries of an id into its first, keeping the order in which ids first appear; a
	// list without repeated ids is left as it is.
	void Calc_RewardItems_Organize();
	// Rebuilds the records: one per collected entry, in order, labelled "making", the entry's index
	// as both its list index and its id; an entry whose amount is not above zero gives an empty one.
	void MakeRewardData();
	// The records (a copy of the list), built first when there are none. The same objects come back
	// until the next rebuild or clear.
	TArray<TObjectPtr<UData_Reward>> GetRewards();
	ERewardActionType GetReactionType() const { return ReactionType; }
	ERewardPopup GetCurRewardPopup() const { return Cur_RewardPopup; }

	// The ranks before and after a player-versus-player fight, for the content result's rank panel;
	// only their callers write them.
	int32 PvpOldRank_ = 0;
	int32 PvpRank_ = 0;

	// ---- Showing (over the topmost popup) ----

	// When items were collected, shows them in "WL_RewardAll2" with the state, and the days line
	// when DaysAway is 0 or more; an open one is retitled and lists these items. The collection
	// stays. True when a reward popup shows it.
	bool Result_Popup(ERewardPopup State, int32 DaysAway) override;
	// Closes an open common reward popup and records the state; when items were collected, opens
	// a new "WL_CommonReward" on them. The collection stays.
	void Result_CommonPopup(ERewardPopup State, int32 DaysAway);
	// Shows the collection as an acquisition in "WL_RewardAll2" and clears it; with nothing
	// collected nothing happens at all.
	void Result_Action();
	// Resets with the type, adds the one item and shows it at once (Result_Action).
	void Result_ResetAndAction(ERewardActionType Type, int32 ItemID, const QVUnitCount& Amount);
	// The content result over the other popups, then the collection is cleared (also when it is
	// empty: a defeat). Result_ContentUp opens it at layer 3. OnClose runs once when it closes; the
	// second is handed to the popup, which keeps it.
	void Result_Content(bool bVictory, ERewardKind Kind, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second) override;
	void Result_ContentUp(bool bVictory, ERewardKind Kind, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second) override;
	// The exit question with the two answers, then the collection is cleared. The open one is
	// reused, its answers replaced. Null without a UI manager or layout.
	UBaseUIWidget* Open_ExitWindow(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel);

	// Closes the open content result now: its timer is cleared and the close delegate runs once.
	void CloseContentResult();
	bool IsContentResultOpen() const;

	// The popups opened, in order: the last MaxOpenings (older ones are dropped, so that a long
	// session does not keep every reward it showed).
	static constexpr int32 MaxOpenings = 64;
	TArray<FOpening> Opened;

	// The timer manager of the auto-close; the game's when none is set.
	FTimerManager* TimerManager = nullptr;

private:
	// Empties the collection and leaves it in mode All (after a show that clears).
	void Clear();
	void OpenContent(bool bVictory, ERewardKind Kind, int32 Layer, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second);
	FOpening& AddOpening(const TCHAR* Widget);
	// Drops the records; they stay alive through the next build, for a popup that still lists them.
	void DropRecords();

	TArray<TObjectPtr<UData_Reward>> ArrayReward;
	TArray<FItemCount> RewardItems;
	ERewardActionType ReactionType = ERewardActionType::Single;
	int32 Grade_ = 0;
	ERewardPopup Cur_RewardPopup = ERewardPopup::None;
	// The records of the last builds that were dropped (freed one build later).
	TArray<TObjectPtr<UData_Reward>> Retired_;
	TArray<TObjectPtr<UData_Reward>> RetiredBefore_;

	bool bContentOpen_ = false;
	FSimpleDelegate ContentOnClose_;
	FTimerHandle ContentTimer_;
	FTimerManager* ContentTimers_ = nullptr;
	// The content result's popup while it is open (none without a UI manager).
	TWeakObjectPtr<UWL_ContentResult> ContentPopup_;
};
