// Stat training: each of the trainable stats (EEnhanceLevel) has its own level and cap, and its
// level gives the hero a flat value or a percentage.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <cmath>

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/EnhanceLevelsInfoTable.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/TableManager.h"

// Highest level of each stat. A kind outside the list has a cap of 0, so Enhance_AddLevel finds
// nothing to sell for it.
int32 UQVPlayerDataManager::Enhance_GetMaxLevel(EEnhanceLevel Kind)
{
	switch (Kind)
	{
	case EEnhanceLevel::AttackPower:
	case EEnhanceLevel::MagicPower:
	case EEnhanceLevel::HP:
	case EEnhanceLevel::HPRegen:
	case EEnhanceLevel::FatalAttackPower_P:
	case EEnhanceLevel::FatalMagicPower_P:
		return 100000;
	case EEnhanceLevel::MP:
	case EEnhanceLevel::MPRegen:
		return 5000;
	case EEnhanceLevel::CriticalChance_P:
	case EEnhanceLevel::FatalChance_P:
	case EEnhanceLevel::SuperCriticalChance_P:
		return 300;
	case EEnhanceLevel::CriticalDamage_P:
	case EEnhanceLevel::FatalDamage_P:
	case EEnhanceLevel::SuperCriticalDamage_P:
		return 3000;
	case EEnhanceLevel::PenetrationArmor:
	case EEnhanceLevel::PenetrationMagicResist:
	case EEnhanceLevel::Armor:
	case EEnhanceLevel::MagicResist:
		return 10000;
	case EEnhanceLevel::PenetrationDamage:
	case EEnhanceLevel::MagicPenetrationDamage:
		return 2000;
	case EEnhanceLevel::SpecialHP_P:
	case EEnhanceLevel::SuperHP_P:
	case EEnhanceLevel::ArmorAdd_P:
	case EEnhanceLevel::MagicResistAdd_P:
		return 30000;
	default:
		return 0;
	}
}

int32 UQVPlayerDataManager::Enhance_GetLevel(EEnhanceLevel Kind) const
{
	// A reference to the stored array, although the method is const, because the read may correct
	// the record. A kind beyond the end of the array reads as level 0.
	TArray<int32>& Levels = GetGameData().StatLevelInfo_.EnhanceLevel_;
	const int32 Index = int32(Kind);
	if (Index >= Levels.Num())
	{
		return 0;
	}
	// A stored level above the cap (an old save, a changed cap) is lowered for good.
	const int32 Cap = Enhance_GetMaxLevel(Kind);
	if (Levels[Index] > Cap)
	{
		Levels[Index] = Cap;
	}
	return Levels[Index];
}

// Flat value at the trained level plus Extra, which lets a caller ask about levels not yet bought.
// Stats measured in percent give 0 here and are read through Enhance_GetPercent.
int64 UQVPlayerDataManager::Enhance_GetValue(EEnhanceLevel Kind, int32 Extra) const
{
	// The added 1 gives an untrained stat a value: level 0 yields 30 HP and 1 attack power.
	const int64 X = int64(Enhance_GetLevel(Kind)) + Extra + 1;
	switch (Kind)
	{
	case EEnhanceLevel::AttackPower:
	case EEnhanceLevel::MagicPower:
	{
		// Attack and magic power are multiplied by the whole part of the base 10 logarithm, at
		// least 1. Level 1499 makes X = 1500, whose logarithm is about 3.18, so the value is 1500
		// * 3 = 4500. The test for X above 0 keeps the logarithm away from 0 and negative numbers.
		const int64 Digits = X > 0 ? int64(std::log10(float(X))) : 0;
		return X * FMath::Max<int64>(Digits, 1);
	}
	case EEnhanceLevel::HP:
		return 30 * X;
	case EEnhanceLevel::MP:
	case EEnhanceLevel::PenetrationArmor:
	case EEnhanceLevel::PenetrationMagicResist:
	case EEnhanceLevel::Armor:
	case EEnhanceLevel::MagicResist:
		return X;
	default:
		return 0;
	}
}

// Gain per level, multiplied by the level in Enhance_GetPercent. Kinds with a flat value have a
// step of 0, except that regeneration stats are found here and not in Enhance_GetValue.
float UQVPlayerDataManager::Enhance_GetPercentStep(EEnhanceLevel Kind)
{
	switch (Kind)
	{
	case EEnhanceLevel::HPRegen:
		return 0.1f;
	case EEnhanceLevel::CriticalChance_P:
	case EEnhanceLevel::FatalChance_P:
	case EEnhanceLevel::SuperCriticalChance_P:
		return 0.001f;
	case EEnhanceLevel::MPRegen:
		return 0.005f;
	case EEnhanceLevel::CriticalDamage_P:
	case EEnhanceLevel::FatalDamage_P:
	case EEnhanceLevel::PenetrationDamage:
	case EEnhanceLevel::MagicPenetrationDamage:
	case EEnhanceLevel::SuperCriticalDamage_P:
	case EEnhanceLevel::SpecialHP_P:
	case EEnhanceLevel::SuperHP_P:
	case EEnhanceLevel::ArmorAdd_P:
	case EEnhanceLevel::MagicResistAdd_P:
	case EEnhanceLevel::FatalAttackPower_P:
	case EEnhanceLevel::FatalMagicPower_P:
		return 0.01f;
	default:
		return 0.0f;
	}
}

double UQVPlayerDataManager::Enhance_GetPercent(EEnhanceLevel Kind, int32 Extra) const
{
	// No 1 is added here, unlike in Enhance_GetValue, so an untrained stat gives 0. Critical
	// chance at its cap of 300 gives about 300 * 0.001 = 0.3. The product is computed in single
	// precision and only then widened.
	const int64 Level = int64(Enhance_GetLevel(Kind)) + Extra;
	return double(float(Level) * Enhance_GetPercentStep(Kind));
}

// ---- Training ----------------------------------------------------------------------------------

namespace
{
	// Text passed along with the gold payment. Kinds without a case are paid with an empty reason,
	// which does not stop their training.
	const TCHAR* EnhanceReason(EEnhanceLevel Kind)
	{
		switch (Kind)
		{
		case EEnhanceLevel::AttackPower: return TEXT("enhance_attack_power");
		case EEnhanceLevel::MagicPower: return TEXT("enhance_magic_power");
		case EEnhanceLevel::HP: return TEXT("enhance_hp");
		case EEnhanceLevel::HPRegen: return TEXT("enhance_hp_regen");
		case EEnhanceLevel::MP: return TEXT("enhance_mp");
		case EEnhanceLevel::CriticalChance_P: return TEXT("enhance_critical_chance");
		case EEnhanceLevel::CriticalDamage_P: return TEXT("enhance_critical_damage");
		case EEnhanceLevel::MPRegen: return TEXT("enhance_mp_regen");
		case EEnhanceLevel::FatalChance_P: return TEXT("enhance_fatal_chance");
		case EEnhanceLevel::FatalDamage_P: return TEXT("enhance_fatal_damage");
		case EEnhanceLevel::Armor: return TEXT("enhance_armor");
		case EEnhanceLevel::MagicResist: return TEXT("enhance_magic_resist");
		case EEnhanceLevel::SpecialHP_P: return TEXT("enhance_special_hp");
		case EEnhanceLevel::SuperHP_P: return TEXT("enhance_super_hp");
		case EEnhanceLevel::ArmorAdd_P: return TEXT("enhance_armor_add");
		case EEnhanceLevel::MagicResistAdd_P: return TEXT("enhance_magic_resist_add");
		case EEnhanceLevel::FatalAttackPower_P: return TEXT("enhance_fatal_attack_power");
		case EEnhanceLevel::FatalMagicPower_P: return TEXT("enhance_fatal_magic_power");
		default: return TEXT("");
		}
	}

	// The assignment counted by training a stat; None for stats no assignment counts.
	EAssignmentKind EnhanceAssignment(EEnhanceLevel Kind)
	{
		switch (Kind)
		{
		case EEnhanceLevel::AttackPower: return EAssignmentKind::EnhanceLevel_AttackPower;
		case EEnhanceLevel::MagicPower: return EAssignmentKind::EnhanceLevel_MagicPower;
		case EEnhanceLevel::HP: return EAssignmentKind::EnhanceLevel_HP;
		case EEnhanceLevel::HPRegen: return EAssignmentKind::EnhanceLevel_HPRegen;
		case EEnhanceLevel::MP: return EAssignmentKind::EnhanceLevel_MP;
		case EEnhanceLevel::CriticalChance_P: return EAssignmentKind::EnhanceLevel_CriticalChance_P;
		case EEnhanceLevel::CriticalDamage_P: return EAssignmentKind::EnhanceLevel_CriticalDamage_P;
		case EEnhanceLevel::MPRegen: return EAssignmentKind::EnhanceLevel_MPRegen;
		default: return EAssignmentKind::None;
		}
	}

	// Plain repeated multiplication, enough for the small exponents used here (8 at most). An
	// exponent of 0 gives 1.
	FBigInteger Power(const FBigInteger& Base, int32 Exponent)
	{
		FBigInteger Result(1);
		for (int32 Index = 0; Index < Exponent; ++Index)
		{
			Result = Result * Base;
		}
		return Result;
	}

	// The gold price of 10^57 per step of the two fatal-power stats.
	const FBigInteger& FatalPowerFactor()
	{
		// Built from its text once, on first use, and shared by later calls.
		static const FBigInteger Factor("1000000000000000000000000000000000000000000000000000000000");
		return Factor;
	}
}

// Price of the single level that starts at level B. The kind selects a position X on a shared cost
// curve, and the curve's value is raised to Exponent and multiplied by Factor. False means that
// the curve has no value for X; a price of zero is returned with true.
bool UQVPlayerDataManager::Enhance_GetLevelCost(FBigInteger& Out, EEnhanceLevel Kind, int64 B)
{
	Out = FBigInteger();
	// The curve's argument for the stat; every product stays inside 64 bits for levels up to the
	// caps (500 x 30000^3 is about 1.4e16).
	int64 X = 0;
	// The defaults leave the curve's value unchanged, so a case sets only what differs. For MP at
	// B = 3, X is 6 and the price ten times the curve at 6; for fatal chance at B = 3, it is the
	// curve at 3 to the seventh power.
	int32 Exponent = 1;
	int32 Factor = 1;
	bool bFatalPower = false;
	switch (Kind)
	{
	case EEnhanceLevel::AttackPower:
	case EEnhanceLevel::MagicPower: X = B; break;
	case EEnhanceLevel::HP:
	case EEnhanceLevel::HPRegen: X = B; Factor = 3; break;
	case EEnhanceLevel::MP:
	case EEnhanceLevel::MPRegen: X = 2 * B; Factor = 10; break;
	case EEnhanceLevel::CriticalChance_P: X = B; Exponent = 5; break;
	case EEnhanceLevel::FatalChance_P: X = B; Exponent = 7; break;
	case EEnhanceLevel::SuperCriticalChance_P: X = B; Exponent = 8; break;
	case EEnhanceLevel::CriticalDamage_P: X = 50 * B; break;
	case EEnhanceLevel::FatalDamage_P: X = 50 * B * B; break;
	case EEnhanceLevel::PenetrationArmor:
	case EEnhanceLevel::PenetrationMagicResist:
	case EEnhanceLevel::Armor:
	case EEnhanceLevel::MagicResist: X = 10 * B * B; break;
	case EEnhanceLevel::PenetrationDamage:
	case EEnhanceLevel::MagicPenetrationDamage:
	case EEnhanceLevel::ArmorAdd_P:
	case EEnhanceLevel::MagicResistAdd_P: X = 51 * B * B; break;
	case EEnhanceLevel::SuperCriticalDamage_P: X = 50 * B * B * B; break;
	case EEnhanceLevel::SpecialHP_P: X = 500 * B * B; break;
	case EEnhanceLevel::SuperHP_P: X = 500 * B * B * B; break;
	case EEnhanceLevel::FatalAttackPower_P:
	case EEnhanceLevel::FatalMagicPower_P: X = 2 * B; bFatalPower = true; break;
	// A kind without a formula has a price of zero and counts as priced; its cap of 0 is what
	// keeps it from being trained.
	default: return true;
	}
	// The curve starts at 1: the first level of a stat costs nothing.
	if (X < 1)
	{
		return true;
	}
	const FBigInteger* C = UpgradeCost_FindOrAdd(X);
	if (!C)
	{
		return false;
	}
	Out = Power(*C, Exponent) * FBigInteger(Factor);
	if (bFatalPower)
	{
		Out = Out * FatalPowerFactor();
	}
	return true;
}

bool UQVPlayerDataManager::Enhance_GetUpgradeCost(FBigInteger& Out, EEnhanceLevel Kind, int64 Levels)
{
	Out = FBigInteger();
	const TArray<int32>& Stored = GetGameData().StatLevelInfo_.EnhanceLevel_;
	// The stored level is read directly, without the lowering that Enhance_GetLevel does.
	// Enhance_AddLevel and Enhance_LevelUp_CheckOpen call that one first, so the level is already
	// within the cap when they ask for a price.
	const int64 From = int32(Kind) < Stored.Num() ? Stored[int32(Kind)] : 0;
	// Sums the price of every level passed through: three levels from 5 cost the prices at 5, 6
	// and 7. When Levels is 0 or less the sum is zero.
	for (int64 Index = 0; Index < Levels; ++Index)
	{
		FBigInteger Step;
		// A level the cost table cannot price is not sold for nothing.
		if (!Enhance_GetLevelCost(Step, Kind, From + Index))
		{
			// Drops the partial sum, so a caller that ignores the result does not see a price that
			// is too low.
			Out = FBigInteger();
			return false;
		}
		Out = Out + Step;
	}
	return true;
}

// Buys up to Levels levels of a stat with gold and returns how many were bought, 0 for any
// refusal. The number is capped first, then priced, then paid for, and the record changes only
// after the payment has succeeded.
int32 UQVPlayerDataManager::Enhance_AddLevel(EEnhanceLevel Kind, int32 Levels)
{
	if (!Common_CanChange())
	{
		return 0;
	}
	const int32 Level = Enhance_GetLevel(Kind);
	const int32 Cap = Enhance_GetMaxLevel(Kind);
	int32 N = Levels;
	// Added in 64 bits so that a very large request cannot wrap. At level 298 with a cap of 300,
	// asking for 5 leaves N = 2; at the cap it leaves 0, which the next test refuses together with
	// negative requests.
	if (int64(Level) + N >= Cap)
	{
		N = Cap - Level;
	}
	if (N <= 0)
	{
		return 0;
	}
	FBigInteger Cost;
	if (!Enhance_GetUpgradeCost(Cost, Kind, N))
	{
		return 0;
	}
	if (!Money_Spend_IfPossible(EMoneyKind::GOLD, QVUnitCount(Cost), FString(EnhanceReason(Kind))))
	{
		return 0;
	}
	GetGameData().StatLevelInfo_.EnhanceLevel_[int32(Kind)] = Level + N;
	// The stat's training assignment (Assignment_EnhanceLevel_AddCount) counts here.
	if (EnhanceAssignment(Kind) != EAssignmentKind::None)
	{
		Assignment_AddCount(EnhanceAssignment(Kind), N);
	}
	UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get();
	// Training is recorded for analytics only while a stage row is present, and with the level
	// reached rather than the levels gained.
	if (Analytics && GetBattleStageServices().GetStageRow())
	{
		Analytics->AddEnhanceLevelInMinute(Kind, TEXT("enhanceLevel"), Level + N);
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	TMap<int32, FBigInteger> Spent;
	Spent.Add(Tables ? Tables->MoneyTable_GetItemID(EMoneyKind::GOLD) : 6002, Cost);
	// Reports the levels bought together with the gold they cost, keyed by item id. It runs after
	// the new level is stored, and the stats are rebuilt last.
	LevelUp_Stat(Kind, N, Spent);
	SetCharacterStats();
	return N;
}

// ---- Red dots ------------------------------------------------------------------------------------

bool UQVPlayerDataManager::Enhance_LevelUp_CheckIndicate(EEnhanceLevel Kind)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// The row is found in two steps: the kind gives a table id, and the id gives the row, whose
	// text is the parameter for the open test.
	const FEnhanceLevelsInfoRow* Row = Tables ? Tables->EnhanceLevel_Find(Tables->EnhanceLevel_Find_EnhanceLevelByTableID(Kind)) : nullptr;
	if (!Row || !IsOpenContents(EOpenContent::EnhanceLevel, Row->szEnhance))
	{
		return false;
	}
	return Enhance_LevelUp_CheckOpen(Kind);
}

// True when one more level can be bought now: the stat is below its cap, the level has a price,
// and the gold held is at least that price. It is kept apart from the open test so that
// Enhance_CheckIndicate can use it with its kept rows.
bool UQVPlayerDataManager::Enhance_LevelUp_CheckOpen(EEnhanceLevel Kind)
{
	if (Enhance_GetLevel(Kind) >= Enhance_GetMaxLevel(Kind))
	{
		return false;
	}
	FBigInteger Cost;
	if (!Enhance_GetUpgradeCost(Cost, Kind, 1))
	{
		return false;
	}
	return Money_Compare(EMoneyKind::GOLD, QVUnitCount(Cost)) >= 0;
}

bool UQVPlayerDataManager::Enhance_CheckIndicate()
{
	// Enhance_LevelUp_CheckIndicate for the stat of every row in table order, with the table's
	// lookups and the parameter's name taken from the kept list.
	for (const FEnhanceDotRow& Entry : EnhanceDot_GetRows())
	{
		// Stops at the first stat that qualifies. The cheap tests of the row and the open state
		// come before the price, which is worked out with big numbers.
		if (Entry.Row && IsOpenContents_ByName(EOpenContent::EnhanceLevel, Entry.OpenParam) && Enhance_LevelUp_CheckOpen(Entry.Kind))
		{
			return true;
		}
	}
	return false;
}

// Returns the kept list, rebuilding it only when the tables have changed. The reference points
// into a member, so a later call may change the list under a caller that still holds it.
const TArray<UQVPlayerDataManager::FEnhanceDotRow>& UQVPlayerDataManager::EnhanceDot_GetRows()
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	FEnhanceDotRows& Kept = EnhanceDot_Rows_;
	if (!Tables)
	{
		// Without tables the kept list is cleared too, since its entries hold pointers to table
		// rows.
		Kept = FEnhanceDotRows();
		return Kept.Entries;
	}
	const TMap<int32, FEnhanceLevelsInfoRow>& Rows = Tables->EnhanceLevel_All();
	const uint64 Serial = UQVTableBase::GetRowsSerial();
	// The serial, the manager and the address of the row map must all match. If one differs, the
	// kept row pointers may be stale and the list is built again.
	if (Kept.RowsSerial == Serial && Kept.Tables == Tables && Kept.Rows == &Rows)
	{
		return Kept.Entries;
	}
	Kept.Tables = Tables;
	Kept.Rows = &Rows;
	Kept.RowsSerial = Serial;
	Kept.Entries.Reset();
	Kept.Entries.Reserve(Rows.Num());
	for (const auto& Pair : Rows)
	{
		FEnhanceDotRow& Entry = Kept.Entries.AddDefaulted_GetRef();
		Entry.Kind = Pair.Value.Enhance;
		// Looked up through the kind, as Enhance_LevelUp_CheckIndicate does, instead of pointing
		// at Pair.Value, so both ways of asking use the same row even if several rows share a
		// kind. A failed lookup leaves null, which the user of the list tests.
		Entry.Row = Tables->EnhanceLevel_Find(Tables->EnhanceLevel_Find_EnhanceLevelByTableID(Entry.Kind));
		// The name the text makes, as asking with the text does (no name for no text).
		Entry.OpenParam = Entry.Row && !Entry.Row->szEnhance.IsEmpty() ? FName(*Entry.Row->szEnhance) : FName();
	}
	return Kept.Entries;
}
