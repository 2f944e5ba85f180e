// Cost tables: the stat-training cost cache and the equipment cost factors with their curve.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <cmath>
#include <limits>

#include "Ashenwarden/Table/RunesInfoTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TreasuresInfoTable.h"
#include "Ashenwarden/Table/UpgradeCostTable.h"

namespace
{
	constexpr int64 Int64Max = std::numeric_limits<int64>::max();
	// 2^63 as a float: the first value a float-to-int64 conversion cannot hold.
	constexpr float Int64Limit = 9223372036854775808.0f;

	constexpr int64 EquipFixedFacts[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 20, 25, 30, 35, 50, 70, 80, 90,
		150, 300, 450, 600, 1000, 1200, 1500, 2000};
	constexpr int64 ClassFixedFacts[] = {20, 25, 30, 35, 50, 70, 80, 90, 150, 300, 450, 600, 1000, 1300, 1600,
		1900, 2500, 2900, 3400, 3800, 4500, 5000, 5500, 6000, 7000, 7600, 8200, 8800};
	static_assert(std::size(EquipFixedFacts) == 28 && std::size(ClassFixedFacts) == 28);

	// A float truncated toward zero into an int64, saturating at the limits.
	int64 TruncSaturated(float V)
	{
		if (V >= Int64Limit)
		{
			return Int64Max;
		}
		if (V <= -Int64Limit)
		{
			return std::numeric_limits<int64>::min();
		}
		return int64(V);
	}

	void FillFacts(TArray<int64>& Facts, const int64 (&Fixed)[28])
	{
		for (const int64 Fact : Fixed)
		{
			Facts.Add(Fact);
		}
		while (Facts.Num() < UQVPlayerDataManager::CostFactCount)
		{
			Facts.Add(TruncSaturated(float(Facts.Last()) * 1.5f));
		}
	}

	int64 SaturatingMul(int64 A, int64 B)
	{
		int64 Product;
		return __builtin_mul_overflow(A, B, &Product) ? Int64Max : Product;
	}

	// The curve on entry Index of Facts, x = factor x Level; 0 outside the table.
	int64 CurveAt(const TArray<int64>& Facts, int64 Index, int64 Level)
	{
		if (Index < 0 || Index >= Facts.Num() || Level < 0)
		{
			return 0;
		}
		return UQVPlayerDataManager::CostCurve(SaturatingMul(Facts[int32(Index)], Level));
	}

	int64 AwakenCost(int32 AwakenLevel, int32 Grade)
	{
		return AwakenLevel < 0 ? 0 : SaturatingMul(int64(AwakenLevel) * 100 + 100, Grade);
	}
}

void UQVPlayerDataManager::InitEnhanceLevel_UpgradeCost()
{
	if (const UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->UpgradeCost_Init_Until500(EnhanceLevel_UpgradeCost_);
	}
}

const FBigInteger* UQVPlayerDataManager::UpgradeCost_FindOrAdd(int64 Level)
{
	if (const FBigInteger* Cached = EnhanceLevel_UpgradeCost_.Find(Level))
	{
		return Cached;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// Block starts beyond the 32-bit row ids have no row.
	const int64 Start = Level / 500 * 500 + 1;
	if (!Tables || Level < 1 || Start > std::numeric_limits<int32>::max())
	{
		return nullptr;
	}
	// The table answers a level it lacks with its last row: only the block's own row prices it.
	const FUpgradeCostRow* Row = Tables->UpgradeCost_Find(int32(Start));
	if (!Row || Row->ID != Start)
	{
		return nullptr;
	}
	const FBigInteger Cost = Row->Cost + FBigInteger(Level - Start) * Row->Acc;
	return &EnhanceLevel_UpgradeCost_.Add(Level, Cost);
}

void UQVPlayerDataManager::InitCostFacts()
{
	if (EquipCostFacts_.Num() == 0)
	{
		FillFacts(EquipCostFacts_, EquipFixedFacts);
	}
	if (ClassCostFacts_.Num() == 0)
	{
		FillFacts(ClassCostFacts_, ClassFixedFacts);
	}
}

int64 UQVPlayerDataManager::CostCurve(int64 X)
{
	if (X < 1)
	{
		return 0;
	}
	// Narrowing a product of 2^31 or more to 32 bits before the root makes large level-ups cheap or
	// free (a negative narrowed value costs 0): the whole product is rooted.
	const float Root = X <= std::numeric_limits<int32>::max() ? USkillsTable::Sqrt2(int32(X)) : USkillsTable::Sqrt2Wide(X);
	return TruncSaturated(Root * float(X));
}

int64 UQVPlayerDataManager::Equip_GetLevelUpCost(EEquipType Type, int32 ID, int64 Level) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	switch (Type)
	{
	case EEquipType::Weapon: return CurveAt(EquipCostFacts_, int64(ID) - 1001, Level);
	case EEquipType::Accessory: return CurveAt(EquipCostFacts_, int64(ID) - 11001, Level);
	case EEquipType::Class: return CurveAt(ClassCostFacts_, int64(ID) - 7001, Level);
	case EEquipType::Soul: return CurveAt(EquipCostFacts_, 4 * (int64(ID) % 100) - 1, Level);
	case EEquipType::Belt: return CurveAt(EquipCostFacts_, int64(ID) - 12993, Level);
	case EEquipType::Glove: return CurveAt(EquipCostFacts_, int64(ID) - 11993, Level);
	case EEquipType::Rune:
	{
		const FRuneInfoRow* Row = Tables ? Tables->RuneInfo_Find(ID) : nullptr;
		return Row ? SaturatingMul(CurveAt(EquipCostFacts_, int64(Row->Grade) - 1, Level), 10) : 0;
	}
	case EEquipType::TreasureRing:
	case EEquipType::TreasureNecklace:
	case EEquipType::TreasureEarring:
	{
		const FTreasureInfoRow* Row = Tables ? Tables->TreasureInfo_Find(ID) : nullptr;
		return Row ? CurveAt(EquipCostFacts_, int64(Row->Grade) * Row->Grade + 4, Level) : 0;
	}
	default: return 0;
	}
}

int64 UQVPlayerDataManager::Common_GetLevelUpCost(int32 Grade, int64 Level) const
{
	return CurveAt(EquipCostFacts_, int64(Grade) - 1, Level);
}

int64 UQVPlayerDataManager::Rune_GetAwakenLevelUpCost(int32 ID, int32 AwakenLevel) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FRuneInfoRow* Row = Tables ? Tables->RuneInfo_Find(ID) : nullptr;
	return Row ? AwakenCost(AwakenLevel, Row->Grade) : 0;
}

int64 UQVPlayerDataManager::Treasure_GetAwakenLevelUpCost(int32 ID, int32 AwakenLevel) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FTreasureInfoRow* Row = Tables ? Tables->TreasureInfo_Find(ID) : nullptr;
	return Row ? AwakenCost(AwakenLevel, Row->Grade) : 0;
}
