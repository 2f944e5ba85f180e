// UData_Artifact: the view record of one artifact, bound to its artifacts-table row: its name with
// level, the description with its stat's value, the success chance of the next level and the unlock
// condition, all read from the player data on every call. The stat shown is the row's first stat,
// taken afresh whenever the record is bound to a row (a reused summon card shows its own artifact).
#pragma once

#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/UI/Controller/Data_EquipBase.h"

class UData_Artifact : public UData_EquipBase
{
	AW_CLASS(UData_Artifact, UData_EquipBase)

public:
	UData_Artifact* SetData(const FArtifactInfoRow* Row);
	void CopyDefault(const UData_Artifact* Source);
	const FArtifactInfoRow* GetRow() const { return Row_; }
	EArtifactStat GetStat() const { return Stat_; }

	FText GetFTextName() const override;
	int32 GetLevel() const override;
	int32 GetCount() const override;
	void SetCount(int32 Count) override;
	bool IsMaxLevel() const override;
	TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const override;
	UPaperSprite* GetObjectSprite() const override;
	int32 GetUpgradeNeedCount() const override { return 0; }

	int32 GetCount_NeedToNextLevelup() const { return 1; }
	FText GetFTextExp1() const;
	FText GetFTextExp2() const;
	FText GetFTextExp2_1() const;
	bool IsCondition() const;
	FText GetFTextCondition() const;
	// Bound, below its maximum level and unlocked.
	bool CanLevelup() const;

private:
	const FArtifactInfoRow* Row_ = nullptr;
	EArtifactStat Stat_ = EArtifactStat::None;
};
