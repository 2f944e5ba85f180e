/*
 * Fills one mission's view record and moves its claim state from ING through Complete to Finish.
 * SetData copies the values and builds the texts; the state lives in the player data under
 * (MissionKind, MissionID_), so SetData must run before the state methods. CheckAchieveGoal makes
 * the first step and SetFinish the second, and each refuses when the mission is not in the state
 * its step starts from.
 */
#include "Ashenwarden/UI/Controller/Data_MissionPass.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void FData_MissionPass::SetData(int32 MissionID, int32 Goal, EMoneyKind NeedPass, int32 NeedPassValue, int32 InRewardItemID, int64 RewardCount,
	EMissionKind Kind, bool bInPassFree)
{
	constexpr int32 SapphireItemID = 6001;
	MissionID_ = MissionID;
	Goal_ = Goal;
	NeedPass_ = NeedPass;
	NeedPassValue_ = NeedPassValue;
	RewardItemID = InRewardItemID;
	RewardItemCount = QVUnitCount(RewardCount);
	MissionKind = Kind;
	bPassFree = bInPassFree;
	TextItemCount = FText::FromString(RewardItemCount.ToString(RewardItemID == SapphireItemID ? ENumberViewType::None : ENumberViewType::Unit));
	// A kind without a case leaves TextGoal_ as it was, which is empty on a fresh record.
	switch (Kind)
	{
	case EMissionKind::Battle:
	case EMissionKind::Level:
	case EMissionKind::Daily:
	case EMissionKind::PointWeapon:
	case EMissionKind::PointAccessory:
	case EMissionKind::PointSoul:
		TextGoal_ = FText::FromString(FString::Printf(TEXT("<White20>%d</>"), Goal_));
		break;
	case EMissionKind::Occupation:
		// The goal packs two numbers, the first in the hundreds: 1205 reads "12-5".
		TextGoal_ = FText::FromString(FString::Printf(TEXT("%d-%d"), Goal_ / 100, Goal_ % 100));
		break;
	default:
		break;
	}
}

EMissionState FData_MissionPass::GetMissionState() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData ? PlayerData->MissionPasses_GetState(MissionKind, MissionID_) : EMissionState::ING;
}

bool FData_MissionPass::CheckAchieveGoal(int32 Progress) const
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData || GetMissionState() != EMissionState::ING || Progress < Goal_)
	{
		return false;
	}
	PlayerData->MissionPasses_SetState(MissionKind, MissionID_, EMissionState::Complete);
	return true;
}

int32 FData_MissionPass::SetFinish(bool bCheckPass, bool) const
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// This also refuses a second claim, as a mission in Finish is no longer Complete.
	if (!PlayerData || GetMissionState() != EMissionState::Complete)
	{
		return 1;
	}
	// The pass is checked whatever the listing flag says: a stale flag let a paid reward be claimed
	// without the pass.
	if (bCheckPass && NeedPass_ != EMoneyKind::None && NeedPass_ != EMoneyKind::AD_VIDEO30
		&& PlayerData->Money_Compare(NeedPass_, QVUnitCount(int64(NeedPassValue_))) < 0)
	{
		// Holding exactly NeedPassValue_ compares as 0 and passes; only a smaller amount ends
		// here.
		return 1;
	}
	PlayerData->MissionPasses_SetState(MissionKind, MissionID_, EMissionState::Finish);
	return 0;
}

TSoftObjectPtr<UPaperSprite> FData_MissionPass::GetUPaperSprite() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData ? PlayerData->Item_GetSprite(RewardItemID) : TSoftObjectPtr<UPaperSprite>();
}
