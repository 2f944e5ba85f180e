// UData_EquipBase: the view record of one equipment-like item kind (one identifier, not one owned
// copy). It holds the identifier, the count one summon result holds and two selection marks; every
// other answer (name, grade, level, count, equipped state, sprite, need counts, stat values and
// texts) comes from a family's override, which reads its table row and the player data at the
// moment of the call. The base answers the neutral values: "Noname", grade None, 0, false, empty.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

class UPaperSprite;

class UData_EquipBase : public UObject
{
	AW_CLASS(UData_EquipBase, UObject)

public:
	int32 nID = 0;
	// Declared for the screens; the grade is always asked through GetObjectGrade.
	EObjectGrade eGrade = EObjectGrade::None;
	int32 SummonCount_ = 0;
	bool bEquipSelect_ = false;
	// The all-upgrade mark: 0 none, 1 a material grade, 2 the target.
	int32 edit_Select = 0;

	void SetEquipSelect(bool bSelect) { bEquipSelect_ = bSelect; }
	bool IsEquipSelect() const { return bEquipSelect_; }

	virtual int32 GetID() const { return nID; }
	virtual EObjectGrade GetObjectGrade() const { return EObjectGrade::None; }
	virtual int32 GetGrade() const { return 0; }
	virtual FString GetFStringName() const { return TEXT("Noname"); }
	virtual FText GetFTextName() const { return FText::FromString(TEXT("Noname")); }
	virtual FText GetFTextAnyAttrSort() { return FText(); }
	virtual void SetItemID(int32 ItemID, int64 Count) {}
	virtual int32 GetLevel() const { return 0; }
	virtual int32 GetCount() const { return 0; }
	virtual void SetLevel(int32 Level) {}
	virtual void SetCount(int32 Count) {}
	virtual bool IsMaxLevel() const { return false; }
	// The player holds the item: a level or a count.
	virtual bool IsCanLevelUp() const { return GetLevel() != 0 || GetCount() != 0; }
	virtual bool IsEquipping() const { return false; }
	virtual bool SetEquipping() const { return false; }
	virtual bool SetUnequipping() const { return false; }
	virtual bool AddLevelUp() { return false; }
	virtual int32 GetSummonCount() { return SummonCount_; }
	virtual void SetSummonCount(int32 Count) { SummonCount_ = Count; }
	virtual void AddSummonCount() { ++SummonCount_; }
	virtual EEquipType GetEquipType() const { return EEquipType::None; }
	virtual void SetEditSelect(int32 Select) { edit_Select = Select; }
	virtual int32 IsSelect() const { return edit_Select; }
	virtual TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const { return TSoftObjectPtr<UPaperSprite>(); }
	// The sprite as item boxes draw it (an atlas region), loaded at once when needed; null when
	// there is none.
	virtual UPaperSprite* GetObjectSprite() const { return nullptr; }
	virtual int32 GetUpgradeNeedCount() const { return 0; }
	virtual int32 GetAwakeNeedCount() const { return 0; }
	virtual double GetValueWeaponAttr(int32 Index, bool bNext) const { return 0.0; }
	virtual double GetValueAccessoryAttr(bool bEquip, EAccessoryStat Stat, bool bNext) const { return 0.0; }
	virtual double GetValueClassAttr(bool bEquip, EClassStat Stat, bool bNext) const { return 0.0; }
	virtual double GetValueGloveAttr(bool bEquip, EGloveStat Stat, bool bNext) const { return 0.0; }
	virtual double GetValueBeltAttr(bool bEquip, EBeltStat Stat, bool bNext) const { return 0.0; }
	virtual double GetValueWingAttr(bool bEquip, EWingStat Stat, bool bNext) const { return 0.0; }
	virtual double GetValueTreasureAttr(bool bEquip, ERuneStat Stat) const { return 0.0; }
	virtual FText GetAttrWeaponExp_Text(int32 Index) { return FText(); }
	virtual FText GetAttrAccessoryExp_Text(EAccessoryStat Stat) { return FText(); }
	virtual FText GetAttrClassExp_Text(EClassStat Stat) { return FText(); }
	virtual FText GetAttrGloveExp_Text(EGloveStat Stat) { return FText(); }
	virtual FText GetAttrBeltExp_Text(EBeltStat Stat) { return FText(); }
	virtual FText GetAttrWingExp_Text(EWingStat Stat) { return FText(); }
	virtual FText GetAttrTreasureExp_Text(ERuneStat Stat) const { return FText(); }
};
