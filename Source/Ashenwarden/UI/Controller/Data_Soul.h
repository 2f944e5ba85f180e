// UData_Soul: the view record of one soul (id 2000 + kind x 100 + grade), bound to its souls-table
// row; its count, level and slot are read from the player data on every call. The kind is also the
// slot the soul mounts in.
#pragma once

#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/UI/Controller/Data_EquipBase.h"

class UData_Soul : public UData_EquipBase
{
	AW_CLASS(UData_Soul, UData_EquipBase)

public:
	UData_Soul* SetData(const FSoulInfoRow* Row);
	// Takes the source's row and id; a null source changes nothing.
	void CopyDefault(const UData_Soul* Source);
	const FSoulInfoRow* GetRow() const { return SoulRow_; }
	int32 GetKind() const { return SoulRow_ ? SoulRow_->Kind : 0; }
	// Empties the soul's slot when the soul is mounted there (recorded for the idle sync).
	void SetRelease();
	float GetValueSoulAttr(bool bEquip, ESoulStat Stat, bool bNextLevel) const;
	int32 GetMaxLevel() const;
	int32 GetEquipCost() const { return SoulRow_ ? SoulRow_->EquipCost : 0; }
	FText GetEquipCostText() const;

	EObjectGrade GetObjectGrade() const override { return SoulRow_ ? EObjectGrade(uint8(SoulRow_->Grade * 4)) : EObjectGrade::None; }
	int32 GetGrade() const override { return SoulRow_ ? SoulRow_->Grade : 0; }
	FText GetFTextName() const override;
	int32 GetLevel() const override;
	int32 GetCount() const override;
	bool IsMaxLevel() const override;
	bool IsEquipping() const override;
	// Mounts the soul in its slot; true when the player data took it.
	bool SetEquipping() const override;
	bool AddLevelUp() override;
	EEquipType GetEquipType() const override { return EEquipType::Soul; }
	TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const override;
	UPaperSprite* GetObjectSprite() const override;
	int32 GetUpgradeNeedCount() const override;

private:
	const FSoulInfoRow* SoulRow_ = nullptr;
};
