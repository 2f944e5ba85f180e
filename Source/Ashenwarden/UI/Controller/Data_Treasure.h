// UData_Treasure: the view record of one treasure (ring, necklace or earring), bound to its
// treasures-table row; level, copies and equipping are read from the player data on every call.
// In the bag's merge mode its count is the copies still free for the merge list: held copies,
// less the one an equipped treasure wears, less those already in the list.
#pragma once

#include "Ashenwarden/Table/TreasuresInfoTable.h"
#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Engine/Object/Enum.h"

AW_ENUM(EBagTreasureMode, uint8, Inventory, Merge)

class UData_Treasure : public UData_EquipBase
{
	AW_CLASS(UData_Treasure, UData_EquipBase)

public:
	EBagTreasureMode BagTreasureMode_ = EBagTreasureMode::Inventory;

	UData_Treasure* SetData(const FTreasureInfoRow* Row);
	const FTreasureInfoRow* GetRow() const { return Row_; }
	bool IsEnable(EEquipType Type) const;
	bool Equip_Contains(ERuneStat Stat) const { return Row_ && Row_->EquipStats.Contains(Stat); }
	bool Possess_Contains(ERuneStat Stat) const { return Row_ && Row_->PossessStats.Contains(Stat); }
	void SetMode(EBagTreasureMode Mode) { BagTreasureMode_ = Mode; }
	// The copies held, whatever the mode.
	int32 GetHeldCount() const;

	EObjectGrade GetObjectGrade() const override;
	int32 GetGrade() const override { return Row_ ? Row_->Grade : 1; }
	FText GetFTextName() const override;
	int32 GetLevel() const override;
	int32 GetCount() const override;
	void SetCount(int32 Count) override;
	bool IsMaxLevel() const override;
	bool IsEquipping() const override;
	bool SetEquipping() const override;
	bool SetUnequipping() const override;
	bool AddLevelUp() override;
	EEquipType GetEquipType() const override { return Row_ ? Row_->Type : EEquipType::None; }
	TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const override;
	UPaperSprite* GetObjectSprite() const override;
	int32 GetAwakeNeedCount() const override { return 5; }
	double GetValueTreasureAttr(bool bEquip, ERuneStat Stat) const override;
	FText GetAttrTreasureExp_Text(ERuneStat Stat) const override;

private:
	const FTreasureInfoRow* Row_ = nullptr;
};

class UData_TreasureRing : public UData_Treasure
{
	AW_CLASS(UData_TreasureRing, UData_Treasure)
};

class UData_TreasureNecklace : public UData_Treasure
{
	AW_CLASS(UData_TreasureNecklace, UData_Treasure)
};

class UData_TreasureEarring : public UData_Treasure
{
	AW_CLASS(UData_TreasureEarring, UData_Treasure)
};
