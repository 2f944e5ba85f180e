// The equipment collection table: sets of equipment, classes or souls whose collection raises stats.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FCollection_EquipInfoRow : public FRowBase
{
	int32 ID = 0;
	// The collection page the set belongs to.
	ECollection_EquipMainCategory MainCategory = ECollection_EquipMainCategory::None;
	// The item identifiers of the set.
	TArray<int32> CollectionList;
	// Awaken level the set's items must reach.
	int32 AwakenLevel = 0;
	// The stats the set raises and the bonus of each, at the same index (at most 4, never None).
	TArray<ECollectionEquip_Stat> StatTypeList;
	TArray<int64> StatValueList;
};

class UCollection_EquipTable : public UQVTableBase
{
	AW_CLASS(UCollection_EquipTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Collection_Equip")); }

	// The rows of one category in table order; null when the category has none.
	const TArray<const FCollection_EquipInfoRow*>* GetListByMainCategory(ECollection_EquipMainCategory Category) const
	{
		return MainCategoryTables_.Find(Category);
	}
	const TArray<FCollection_EquipInfoRow>& GetTables() const { return Tables_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	// Every row in table order; rows with the same ID are all kept.
	TArray<FCollection_EquipInfoRow> Tables_;
	// Built by ReloadData; points into Tables_.
	TMap<ECollection_EquipMainCategory, TArray<const FCollection_EquipInfoRow*>> MainCategoryTables_;
};
