// The equipment tables: weapons, armors (classes), accessories, gloves and belts. One row per item,
// keyed by the item id: the base stats it gives while equipped and while owned, the items one
// upgrade and one awakening take, a sort number with its text, its icon and free texts.
//
// The table manager picks the table of an equipment id by range: weapons 1001-7000, armors
// 7001-11000, accessories 11001-12000, gloves 12001-13000, belts 13001-50100.
#pragma once

#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

class USkillsTable;

// The fields every equipment row has; Stat is the family's stat enumeration.
template <typename Stat>
struct TEquipmentInfoRow : public FRowBase
{
	int32 nID = 0;
	// Only stats other than 0 have an entry; a stat without one counts 0.
	TMap<Stat, int64> EquipStats;
	TMap<Stat, int64> PossessStats;
	TArray<FUpgradeNeedItem> UpgradeNeedItems;
	TArray<FUpgradeNeedItem> AwakeNeedItems;
	// The extra attribute's text is shown only when this is above 0.
	int32 AnyAttrSort = 0;
	// Asset path of the icon.
	FString Sprite;
	FString ObjectGradeDesc;
	FString AnyAttrSortDesc;
	FString TableExplanation;
};

struct FWeaponInfoRow : public TEquipmentInfoRow<EWeaponStat>
{
};

struct FClassInfoRow : public TEquipmentInfoRow<EClassStat>
{
	// The row of DT_Armors with the class's mesh, materials and effects (lower case).
	FName Name2;
	int32 ItemID = 0;
};

struct FAccessoryInfoRow : public TEquipmentInfoRow<EAccessoryStat>
{
	FName Name2;
};

struct FGloveInfoRow : public TEquipmentInfoRow<EGloveStat>
{
};

struct FBeltInfoRow : public TEquipmentInfoRow<EBeltStat>
{
};

// The shared part of the five tables: a map of rows by id and the import of the common columns.
template <typename Row>
class TEquipmentInfoTable : public UQVTableBase
{
public:
	using FRow = Row;

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }
	const Row* FindRow(int32 ID) const { return Tables_.Find(ID); }
	const TMap<int32, Row>& GetTables() const { return Tables_; }

	void InitLoad() override { Tables_.Empty(); }
	int32 GetNumRows() const override { return Tables_.Num(); }
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }

protected:
	// Reads the columns after the stats into NewRow and stores it.
	void FinishRow(const FJsonObject* Json, Row& NewRow);

	TMap<int32, Row> Tables_;
};

class UWeaponsInfoTable : public TEquipmentInfoTable<FWeaponInfoRow>
{
	AW_CLASS(UWeaponsInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("WeaponsInfo")); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;

	USkillsTable* SkillsTable_ = nullptr;
};

class UArmorsInfoTable : public TEquipmentInfoTable<FClassInfoRow>
{
	AW_CLASS(UArmorsInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("ArmorsInfo")); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;

	USkillsTable* SkillsTable_ = nullptr;
};

class UAccessoriesInfoTable : public TEquipmentInfoTable<FAccessoryInfoRow>
{
	AW_CLASS(UAccessoriesInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("AccessoriesInfo")); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;

	USkillsTable* SkillsTable_ = nullptr;
};

class UGlovesInfoTable : public TEquipmentInfoTable<FGloveInfoRow>
{
	AW_CLASS(UGlovesInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("GlovesInfo")); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
};

class UBeltsInfoTable : public TEquipmentInfoTable<FBeltInfoRow>
{
	AW_CLASS(UBeltsInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("BeltsInfo")); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
};
