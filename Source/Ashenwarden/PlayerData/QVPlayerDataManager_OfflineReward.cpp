// The items of the time spent offline, reckoned as kills in the offline-reward stage.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/MonsterDropTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Kill and reward counts pass through here so that an absurdly long absence pins the count at
	// the int64 limit instead of wrapping to a wrong sign.
	int64 SaturatingMul(int64 A, int64 B)
	{
		int64 Result = 0;
		if (__builtin_mul_overflow(A, B, &Result))
		{
			// An overflow means neither factor is zero, so comparing the two signs is enough to
			// choose the limit.
			return (A < 0) != (B < 0) ? std::numeric_limits<int64>::min() : std::numeric_limits<int64>::max();
		}
		return Result;
	}

	// A product taken in single precision and truncated toward zero.
	int64 SingleProduct(float A, float B)
	{
		// The product is rounded to float before it is widened, and that rounding decides
		// borderline counts: 0.7f times 10 becomes exactly 7 here, while widening the factors
		// first would leave 6.9999999 and truncate to 6.
		return FMath::TruncToInt64(double(A * B));
	}

	int32 MoneyItem(EMoneyKind Kind)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->MoneyTable_GetItemID(Kind) : 0;
	}

	// Null means that no table manager or no such row exists; the callers then give the plain
	// count without a bonus.
	const FMonsterDropRow* DropRow(EMonsterDropKind Kind)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->MonsterDrop_Find(Kind) : nullptr;
	}

	// The stage's range average in single precision; false when the stage has no range.
	bool RangeAverage(const FStageRow& Stage, int64& Out)
	{
		// This one range feeds the awakening stones, the abrasive and the fallback for growth
		// stones, so a stage without it gives none of these by that route.
		if (Stage.Reward_AbrasivePerMonster.Num() < 2)
		{
			return false;
		}
		const int64 Lo = Stage.Reward_AbrasivePerMonster[0];
		const int64 Hi = Stage.Reward_AbrasivePerMonster[1];
		// The difference is taken in double, so distant bounds cannot overflow int64. The half is
		// cut off: a range of 3 to 6 averages 4.5 and gives 4.
		Out = FMath::TruncToInt64(double(float(Lo) + float(double(Hi) - double(Lo)) * 0.5f));
		return true;
	}

	// The offline stage and the kills that Minutes stand for; null without a stage. A negative
	// Minutes stands for no time away: the caller appends nothing.
	const FStageRow* OfflineStage(const UQVPlayerDataManager& Self, int64 Minutes, int64& OutKills)
	{
		// The kills are written even when the stage is null or Minutes is negative, so callers
		// must check both before they use the number.
		OutKills = SaturatingMul(Minutes, UQVPlayerDataManager::OfflineKillsPerMinute);
		return Self.GetOfflineStageRow();
	}

	// The count raised by a bonus above 1.
	QVUnitCount WithBonus(const QVUnitCount& Count, double Bonus)
	{
		// The bonus is a whole multiplier, not an added share: 1.5 turns 200 into 300, while 1.0
		// or less leaves the count as it was and can never shrink it.
		return Bonus > 1.0 ? Count * Bonus : Count;
	}
}

const FStageRow* UQVPlayerDataManager::GetOfflineStageRow() const
{
	if (!bServer_)
	{
		return GetBattleStageServices().GetOfflineStageRow();
	}
	// The server reckons from its own record: no battle runs on its side.
	const FContentInfo& Content = GetGameData().ContentInfo_;
	UTableManager* Tables = UTableManager::_Instance.Get();
	// The lower id wins: with 305 last played and 210 open for offline play, stage 210 is used.
	// Without a table manager the answer is null, which every reward method reports as false.
	return Tables ? Tables->StageTable_FindOrAdd(FMath::Min(Content.LastPlayStageID, Content.OpenOfflineStageID)) : nullptr;
}

// Items are appended to OutItems, which is not cleared first. The result tells whether a stage was
// found, not whether anything was added. The part methods work out stage and kills again from
// Minutes, so each can also be called alone; their results are ignored here because the stage is
// already known.
bool UQVPlayerDataManager::GetOfflineRewardItem(int64 Minutes, TArray<FItemCount>& OutItems) const
{
	int64 Kills = 0;
	const FStageRow* Stage = OfflineStage(*this, Minutes, Kills);
	if (!Stage)
	{
		return false;
	}
	if (Minutes < 0)
	{
		return true;
	}
	// The amount is the expected number of drops, with no roll per kill: a chance of 0.02 over 120
	// kills is 2.4 and gives 2, while over 40 kills it is 0.8 and adds no entry.
	auto AddChanced = [&](float Chance, int32 ItemID, int64 MinCount) {
		const int64 Count = SingleProduct(Chance, float(Kills));
		if (Count >= MinCount)
		{
			OutItems.Add(FItemCount(ItemID, QVUnitCount(Count)));
		}
	};
	OfflineRewardItem_GetExp(Minutes, OutItems);
	AddChanced(DropItemChance_Weapon(), Stage->Reward_WeaponItemID, 1);
	AddChanced(DropItemChance_Accessory(), Stage->Reward_AccessoryItemID, 1);
	AddChanced(DropItemChance_Armor(), Stage->Reward_ArmorItemID, 1);
	OfflineRewardItem_GetAwakeningStone(Minutes, OutItems);
	OfflineRewardItem_GetGrowthStone(Minutes, OutItems);
	// The count is settled first, so no soul kind is drawn when there is nothing to give.
	const int64 Souls = SingleProduct(DropItemChance_Soul(), float(Kills));
	if (Souls >= 1)
	{
		// Every soul of the reward is of one kind, drawn once.
		OutItems.Add(FItemCount(DrawSoulItemID(Stage->Reward_SoulGrade), QVUnitCount(Souls)));
	}
	OfflineRewardItem_GetBooty(Minutes, OutItems);
	// A single die is not given.
	AddChanced(DropItemChance_Dice(), OfflineDiceItemID, 2);
	OfflineRewardItem_GetGold(Minutes, OutItems);
	OfflineRewardItem_GetAbrasive(Minutes, OutItems);
	return true;
}

bool UQVPlayerDataManager::OfflineRewardItem_GetExp(int64 Minutes, TArray<FItemCount>& OutItems) const
{
	int64 Kills = 0;
	const FStageRow* Stage = OfflineStage(*this, Minutes, Kills);
	if (!Stage || Minutes < 0)
	{
		return Stage != nullptr;
	}
	// The saturation applies to the base amount, before any bonus is multiplied in.
	QVUnitCount Count(SaturatingMul(SaturatingMul(Minutes, Stage->Reward_ExpPerMonster), OfflineKillsPerMinute));
	if (const FMonsterDropRow* Row = DropRow(EMonsterDropKind::Exp))
	{
		Count = WithBonus(Count, GetAddExp_P(true, Row->UseBuffCountUP_Value));
	}
	if (Count > QVUnitCount(int64(0)))
	{
		OutItems.Add(FItemCount(MoneyItem(EMoneyKind::EXPERIENCE_POINT), Count));
	}
	return true;
}

bool UQVPlayerDataManager::OfflineRewardItem_GetAwakeningStone(int64 Minutes, TArray<FItemCount>& OutItems) const
{
	int64 Kills = 0;
	const FStageRow* Stage = OfflineStage(*this, Minutes, Kills);
	int64 Average = 0;
	// The order of the tests matters: the stage must be known before its range is read. A stage
	// without a range still returns true, with nothing added.
	if (!Stage || Minutes < 0 || !RangeAverage(*Stage, Average))
	{
		return Stage != nullptr;
	}
	// Half the truncated average counts for each kill: an average of 3 over 5 kills is 7.5, which
	// gives 7 stones.
	const int64 Count = SingleProduct(float(Average) * 0.5f, float(Kills));
	if (Count >= 1)
	{
		OutItems.Add(FItemCount(MoneyItem(EMoneyKind::AWAKENING_STONE), QVUnitCount(Count)));
	}
	return true;
}

bool UQVPlayerDataManager::OfflineRewardItem_GetGrowthStone(int64 Minutes, TArray<FItemCount>& OutItems) const
{
	int64 Kills = 0;
	const FStageRow* Stage = OfflineStage(*this, Minutes, Kills);
	if (!Stage || Minutes < 0)
	{
		return Stage != nullptr;
	}
	// A fixed amount per monster takes precedence; the range is consulted only when that amount is
	// zero.
	if (Stage->Reward_GrowthStonePerMonster != 0)
	{
		OutItems.Add(FItemCount(MoneyItem(EMoneyKind::GROWTH_STONE),
			QVUnitCount(SaturatingMul(Stage->Reward_GrowthStonePerMonster, Kills))));
		return true;
	}
	int64 Average = 0;
	if (!RangeAverage(*Stage, Average))
	{
		return true;
	}
	// The fallback is a tenth of kills times average: 30 kills at an average of 4 make 120 and
	// give 12 stones. Fewer than 10 in the product normally come to nothing.
	const int64 Count = SingleProduct(float(SaturatingMul(Kills, Average)), 0.1f);
	if (Count >= 1)
	{
		OutItems.Add(FItemCount(MoneyItem(EMoneyKind::GROWTH_STONE), QVUnitCount(Count)));
	}
	return true;
}

bool UQVPlayerDataManager::OfflineRewardItem_GetBooty(int64 Minutes, TArray<FItemCount>& OutItems) const
{
	int64 Kills = 0;
	const FStageRow* Stage = OfflineStage(*this, Minutes, Kills);
	if (!Stage || Minutes < 0)
	{
		return Stage != nullptr;
	}
	const int64 Count = SingleProduct(DropItemChance_Booty(), float(Kills));
	if (Count >= 1)
	{
		OutItems.Add(FItemCount(Stage->Reward_BootyItemID, QVUnitCount(Count)));
	}
	return true;
}

bool UQVPlayerDataManager::OfflineRewardItem_GetGold(int64 Minutes, TArray<FItemCount>& OutItems) const
{
	int64 Kills = 0;
	const FStageRow* Stage = OfflineStage(*this, Minutes, Kills);
	if (!Stage || Minutes < 0)
	{
		return Stage != nullptr;
	}
	// Whole kills: the exact product, as two-decimal multiplication gives it.
	const FBigInteger Gold = Stage->Reward_GoldPerMonster * FBigInteger(Kills);
	if (!(Gold > FBigInteger()))
	{
		return true;
	}
	QVUnitCount Count(Gold);
	if (const FMonsterDropRow* Row = DropRow(EMonsterDropKind::Gold))
	{
		Count = WithBonus(Count, GetAddGold_P(true, Row->UseBuffCountUP_Value));
	}
	OutItems.Add(FItemCount(MoneyItem(EMoneyKind::GOLD), Count));
	return true;
}

bool UQVPlayerDataManager::OfflineRewardItem_GetAbrasive(int64 Minutes, TArray<FItemCount>& OutItems) const
{
	int64 Kills = 0;
	const FStageRow* Stage = OfflineStage(*this, Minutes, Kills);
	int64 Average = 0;
	if (!Stage || Minutes < 0 || !RangeAverage(*Stage, Average))
	{
		return Stage != nullptr;
	}
	// The average was truncated before this multiplication, so the lost half is lost for every
	// kill: a range of 3 to 6 over 10 kills gives 40, not 45.
	const int64 Count = SaturatingMul(SaturatingMul(Minutes, Average), OfflineKillsPerMinute);
	if (Count < 1)
	{
		return true;
	}
	QVUnitCount Amount(Count);
	if (const FMonsterDropRow* Row = DropRow(EMonsterDropKind::Abrasive))
	{
		// The bonus is applied last, to the whole amount, so it is not subject to the truncation
		// per kill.
		Amount = WithBonus(Amount, GetAddAbrasive_P(true, Row->UseBuffCountUP_Value));
	}
	OutItems.Add(FItemCount(MoneyItem(EMoneyKind::ABRASIVE), Amount));
	return true;
}
