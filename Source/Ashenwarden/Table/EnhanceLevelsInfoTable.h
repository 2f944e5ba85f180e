// The enhance level table ("EnhanceLevelsInfo"): the hero's trainable stats, one row per stat kind,
// with whether the stats screen offers it, the content unlock that guards it and its icon. Levels,
// values and costs are the player data's; the costs come from the upgrade-cost table.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FEnhanceLevelsInfoRow : public FRowBase
{
	int32 nID = 0;
	// Not 0: the stats screen lists the stat.
	int32 Enable = 0;
	// The "Enhance" column as written: the parameter of the stat's content unlock.
	FString szEnhance;
	FString szStatsSort;
	// The "Enhance" column as the stat kind.
	EEnhanceLevel Enhance = EEnhanceLevel::None;
	// Not filled by the import.
	float fAttr = 0.f;
	int32 nNeedCoin = 0;
	// The icon: the sprite's object path.
	FString Sprite;
	// Not filled by the import.
	int32 nCurrLevel = 0;
	FString TableExplanation;
};

class UEnhanceLevelsInfoTable : public UQVTableBase
{
	AW_CLASS(UEnhanceLevelsInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("EnhanceLevelsInfo")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }
	const FEnhanceLevelsInfoRow* FindRow(int32 ID) const { return Tables_.Find(ID); }
	const TMap<int32, FEnhanceLevelsInfoRow>& GetTables() const { return Tables_; }
	// The row id of a stat kind (the last row naming it), 0 when no row does.
	int32 FindIDByEnhance(EEnhanceLevel Kind) const { return EnhanceByTableIDs_.FindRef(Kind); }
	const TMap<EEnhanceLevel, int32>& GetEnhanceByTableIDs() const { return EnhanceByTableIDs_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FEnhanceLevelsInfoRow> Tables_;
	TMap<EEnhanceLevel, int32> EnhanceByTableIDs_;
};
