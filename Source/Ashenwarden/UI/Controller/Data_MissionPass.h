// FData_MissionPass: the view record of one mission of one mission-pass track (free or pass): its
// goal and goal text, the pass money the reward needs, the reward, and through the player data the
// mission's claim state, which the player's game record keeps (so a record holds no state of its
// own but the listing's view flag bPassFree).
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

#include "Engine/Framework/PaperSprite.h"

struct FData_MissionPass
{
	FText TextItemCount;
	int32 MissionID_ = 0;
	int32 Goal_ = 0;
	FText TextGoal_;
	EMoneyKind NeedPass_ = EMoneyKind::None;
	int32 NeedPassValue_ = 0;
	bool bPassFree = false;
	int32 RewardItemID = 0;
	QVUnitCount RewardItemCount;
	EMissionKind MissionKind = EMissionKind::None;

	// Stores the values, then the reward amount text (plain digits for 6001, unit notation for
	// everything else) and the free tracks' goal text.
	void SetData(int32 MissionID, int32 Goal, EMoneyKind NeedPass, int32 NeedPassValue, int32 InRewardItemID, int64 RewardCount,
		EMissionKind Kind, bool bInPassFree);

	// The player data's state of (MissionKind, MissionID_); ING when none is stored.
	EMissionState GetMissionState() const;
	// ING with Progress at the goal or beyond becomes Complete (true); anything else changes nothing.
	bool CheckAchieveGoal(int32 Progress) const;
	bool CanTake(bool bUnused = false) const { return GetMissionState() == EMissionState::Complete; }
	// Claims a Complete mission: 0 when it became Finish, 1 when refused (not Complete, or with
	// bCheckPass a pass reward whose pass money the player holds fewer than NeedPassValue_ of). The
	// pass is checked against what the player holds now, never against the listing's view flag.
	int32 SetFinish(bool bCheckPass, bool bUnused = false) const;
	void SetPassFree(bool bIn) { bPassFree = bIn; }
	bool GetPassFree() const { return bPassFree; }

	const FText& GetTextGoal() const { return TextGoal_; }
	int32 GetGoal() const { return Goal_; }
	EMoneyKind GetNeedPass() const { return NeedPass_; }
	int32 GetRewardItemID() const { return RewardItemID; }
	const QVUnitCount& GetRewardCount() const { return RewardItemCount; }
	// The reward amount text.
	const FText& GetName() const { return TextItemCount; }
	TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const;
};

// One track's records.
struct FDataMissionPassKind
{
	TArray<FData_MissionPass> MissionPasses;
};
