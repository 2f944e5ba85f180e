// TData_EquipRow: what the graded equipment records (weapons, accessories, classes, gloves, belts
// and wings) share: a const pointer to the family's table row, the grade read from the identifier,
// the name, the need counts, the sprite, and the level, count and equipped mark asked of the
// player data at the moment of the call. Each family names its row type, equip type, identifier
// base, item category of its copies and the copies one merge needs when no row lists them.
//
// Without a row every answer is the neutral one of UData_EquipBase. Game thread only.
#pragma once

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Engine/Framework/PaperSprite.h"

namespace AwEquipRecord
{
	// The copies one merge (or awakening) takes: the count of the last need entry whose item is of
	// the family's own category, else the default.
	int32 NeedCount(const TArray<FUpgradeNeedItem>& Needs, EItemCategory Category, int32 Default);
	// The row's sprite, loaded at once when it is not in memory.
	TSoftObjectPtr<UPaperSprite> LoadSprite(const FString& Path);
	// The "{0}_Increase" label of a stat name; empty for a stat without a name.
	FText IncreaseLabel(const FText& StatName);
	// The player data, or null.
	inline UQVPlayerDataManager* PlayerData() { return UQVPlayerDataManager::Get(); }
}

template <typename TRow, EEquipType Type, int32 Base, EItemCategory CopyCategory, int32 UpgradeDefault>
class TData_EquipRow : public UData_EquipBase
{
public:
	using FRow = TRow;
	static constexpr EEquipType EquipType = Type;
	static constexpr int32 IDBase = Base;

	// Binds the row and takes its identifier.
	TData_EquipRow* BindRow(const TRow* InRow)
	{
		Row_ = InRow;
		nID = InRow ? InRow->nID : 0;
		return this;
	}
	const TRow* GetRow() const { return Row_; }

	EObjectGrade GetObjectGrade() const override { return Row_ ? EObjectGrade(uint8((Row_->nID - Base) & 0xFF)) : EObjectGrade::None; }
	FText GetFTextName() const override { return Row_ ? UStringMgr::Get_ItemTable_Name(Row_->nID) : UData_EquipBase::GetFTextName(); }
	FText GetFTextAnyAttrSort() override { return Row_ && Row_->AnyAttrSort >= 1 ? FText::FromString(Row_->AnyAttrSortDesc) : FText(); }
	int32 GetLevel() const override
	{
		const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
		return Data ? Data->Common_GetLevel(Type, nID) : 0;
	}
	int32 GetCount() const override
	{
		const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
		return Data ? Data->Common_GetCount(Type, nID) : 0;
	}
	void SetLevel(int32 Level) override {}
	void SetCount(int32 Count) override
	{
		if (UQVPlayerDataManager* Data = AwEquipRecord::PlayerData())
		{
			Data->Common_SetCount(Type, nID, Count);
		}
	}
	bool IsMaxLevel() const override
	{
		const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
		return Row_ && Data && Data->Common_IsMaxLevel(Type, Row_->nID);
	}
	bool IsEquipping() const override
	{
		UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
		return Data && nID != 0 && Data->EquipFamily_GetEquipItemID(Type) == nID;
	}
	bool SetEquipping() const override
	{
		UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
		return Data && Data->EquipFamily_SetEquipItemID(Type, nID);
	}
	bool AddLevelUp() override
	{
		UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
		return Row_ && Data && Data->Common_AddLevel(Type, Row_->nID, 1) == UQVPlayerDataManager::AddLevel_Done;
	}
	EEquipType GetEquipType() const override { return Type; }
	TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const override { return Row_ ? AwEquipRecord::LoadSprite(Row_->Sprite) : TSoftObjectPtr<UPaperSprite>(); }
	UPaperSprite* GetObjectSprite() const override { return Row_ ? AwEquipRecord::LoadSprite(Row_->Sprite).Get() : nullptr; }
	int32 GetUpgradeNeedCount() const override { return Row_ ? AwEquipRecord::NeedCount(Row_->UpgradeNeedItems, CopyCategory, UpgradeDefault) : 0; }
	int32 GetAwakeNeedCount() const override { return Row_ ? AwEquipRecord::NeedCount(Row_->AwakeNeedItems, CopyCategory, 4) : 0; }

protected:
	// One stat of the row's item through the player data (bView set: also when not equipped).
	double FamilyStat(uint8 Stat, bool bEquip, bool bNext) const
	{
		const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
		return Row_ && Data ? Data->EquipFamily_GetStat(Type, Row_->nID, Stat, bEquip, bNext, true) : 0.0;
	}

	const TRow* Row_ = nullptr;
};
