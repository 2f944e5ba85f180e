// UData_ObjItem: a plain item shown as an equipment record, such as a bonus item of a summon: an
// item id and an amount. The amount is kept in 64 bits (bonus amounts can pass 2^31); GetCount
// gives it saturated to 32 bits, GetCount64 in full.
#pragma once

#include "Ashenwarden/UI/Controller/Data_EquipBase.h"

class UData_ObjItem : public UData_EquipBase
{
	AW_CLASS(UData_ObjItem, UData_EquipBase)

public:
	void SetData(int32 InItemID, int64 InCount)
	{
		ItemID_ = InItemID;
		Count_ = InCount;
	}
	int32 GetItemID() const { return ItemID_; }
	int64 GetCount64() const { return Count_; }

	FText GetFTextName() const override;
	int32 GetLevel() const override { return Level_; }
	int32 GetCount() const override;
	TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const override;
	UPaperSprite* GetObjectSprite() const override;
	int32 GetUpgradeNeedCount() const override { return 0; }

private:
	int32 ItemID_ = 0;
	int32 Level_ = 0;
	int64 Count_ = 0;
};
