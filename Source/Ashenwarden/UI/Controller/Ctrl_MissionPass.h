// UCtrl_MissionPass: the mission-pass tracks (daily, battle, level, occupation and the three
// achievement-point tracks, each as a free kind and its pass kind) built from the mission-pass
// table, the passes the player holds, and the pages of the level and occupation tracks.
//
// The client data manager makes the one controller (CtrlMissionPass) and calls Init after login;
// the player data calls Init again at each new day. Init rebuilds the tracks in place: a record a
// screen holds stays where it is and shows the same mission afterwards. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_MissionPass.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_MissionPass : public UObject
{
	AW_CLASS(UCtrl_MissionPass, UObject)

public:
	// Rebuilds every track from the table.
	void Init();
	// Appends a copy to the track Kind (made when missing).
	void AddData(const FData_MissionPass& Data, EMissionKind Kind);
	// For a pass kind the held count of its pass money; -1 for a free kind or a pass without a
	// money row.
	int32 GetNeedPassCount(EMissionKind Kind) const;
	// The track, or null; every record's bPassFree becomes "a pass is held".
	TArray<FData_MissionPass>* GetMissionsByMissionKind(EMissionKind Kind);
	// One page of the track (empty without the track or for a negative page); its records'
	// bPassFree says whether the page's pass is held (always for a free track).
	TArray<FData_MissionPass*> GetMissionsByMissionKind(EMissionKind Kind, int32 Page);
	int32 GetCountPerPage(EMissionKind Kind) const;
	int32 GetMaxPage(EMissionKind Kind) const;
	// The number of pages of the track (0 without it).
	int32 GetTabCountPerMissionCount(EMissionKind Kind);
	// Completes and claims the missions each track's own progress reaches; true.
	bool CheckOpenCondition();

	const TMap<EMissionKind, FDataMissionPassKind>& GetKinds() const { return MissionPassKinds_; }

private:
	TMap<EMissionKind, FDataMissionPassKind> MissionPassKinds_;
	int32 LevelCountPerPage_ = 20;
	int32 OccupationCountPerPage_ = 20;
	int32 SubjugateCountPerPage_ = 20;
	int32 LevelMaxPage_ = 1;
	int32 OccupationMaxPage_ = 1;
};
