// Pets: levels bought with growth stones (a rolled pet may fail a level and keeps the cost spent),
// awaken levels bought with shining stones, one pet equipped per side, and the pets' stats.
//
// Reads never add a pet: a pet is owned only once it was granted. Records are found again by id
// after every call that may run other code (spending money tells listeners), never kept.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVCompanionServices.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Table/BattleContentEnums.h"
#include "Ashenwarden/Table/PetsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Null both when no table manager exists and when the id has no row, so callers need one test
	// for the two cases.
	const FPetInfoRow* FindPetRow(int32 ID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->PetInfo_Find(ID) : nullptr;
	}

	bool IsPowerStat(EPetStat Stat)
	{
		return Stat == EPetStat::AttackPower_P || Stat == EPetStat::MagicPower_P;
	}

	// The stat of one value at a level: the drop and gain bonuses in tenths, the power percents whole.
	double PetStatValue(EPetStat Stat, int64 Value, int32 Level)
	{
		// Multiplied in 64 bits before the scaling below: a value of 5 at level 30 gives 150,
		// which reads 15.0 for Gold and 150.0 for AttackPower_P.
		const float X = float(Value * int64(Level));
		switch (Stat)
		{
		case EPetStat::Gold:
		case EPetStat::Exp:
		case EPetStat::Abrasive:
		case EPetStat::Dice:
		case EPetStat::WeaponDrop:
		case EPetStat::AccessoryDrop:
		case EPetStat::ArmorDrop:
		case EPetStat::SoulDrop:
			return double(X) * 0.1;
		case EPetStat::AttackPower_P:
		case EPetStat::MagicPower_P:
			return double(X);
		default:
			return 0.0;
		}
	}
}

// Not a pure read: a stored level above the cap is written back lowered, so 250 at awaken level 1
// becomes 200. A pet that is not owned reads 0.
int32 UQVPlayerDataManager::Pet_GetLevel(int32 ID)
{
	FPetInfo* Pet = GetGameData().Pet_Get(ID);
	if (!Pet)
	{
		return 0;
	}
	const int32 Max = Pet_MaxLevelOf(*Pet);
	if (Pet->Level > Max)
	{
		Pet->Level = Max;
	}
	return Pet->Level;
}

int32 UQVPlayerDataManager::Pet_GetMaxLevel(int32 ID)
{
	const FPetInfo* Pet = GetGameData().Pet_Get(ID);
	return Pet ? Pet_MaxLevelOf(*Pet) : 0;
}

int32 UQVPlayerDataManager::Pet_MaxLevelOf(const FPetInfo& Pet)
{
	// Each awaken level opens 100 more levels: 0 gives 100, 3 gives 400. A negative awaken level
	// counts as 0, and the sum is made in 64 bits so that it cannot wrap before the bound below.
	const int64 Max = 100 + 100 * int64(FMath::Max(Pet.AwakenLevel, 0));
	return int32(FMath::Min<int64>(Max, 2147483647));
}

int32 UQVPlayerDataManager::Pet_GetAwakenLevel(int32 ID)
{
	const FPetInfo* Pet = GetGameData().Pet_Get(ID);
	return Pet ? Pet->AwakenLevel : 0;
}

int32 UQVPlayerDataManager::Pet_GetMaxAwakenLevel(int32 ID) const
{
	const FPetInfoRow* Row = FindPetRow(ID);
	return Row ? Row->MaxAwakeLevel : 0;
}

int64 UQVPlayerDataManager::Pet_GetLevelUpCost(int32 ID, int32 Level) const
{
	const FPetInfoRow* Row = FindPetRow(ID);
	return Row ? Common_GetLevelUpCost(Row->Grade, Level) : 0;
}

int64 UQVPlayerDataManager::Pet_GetAwakenLevelUpCost(int32 ID, int32 AwakenLevel)
{
	// The last two digits of the id scale the price: an id ending in 03 at awaken level 2 costs 3
	// * 3 * 4000 = 36000 for the next one.
	return int64(ID % 100) * (int64(AwakenLevel) + 1) * 4000;
}

float UQVPlayerDataManager::Pet_GetProbabilityOfSuccess(int32 ID)
{
	const FPetInfoRow* Row = FindPetRow(ID);
	if (!Row)
	{
		return 0.0f;
	}
	// Tested before ownership, so a pet that never rolls reads 1 even when it is not owned; one
	// that rolls reads 0 until it is.
	if (Row->RandomLevelUp == 0)
	{
		return 1.0f;
	}
	const FPetInfo* Pet = GetGameData().Pet_Get(ID);
	return Pet ? Pet_ChanceAtLevel(Pet->Level) : 0.0f;
}

float UQVPlayerDataManager::Pet_ChanceAtLevel(int32 Level)
{
	// Certain up to level 100, then one percent less per level: 50% at 150, and 10% from level 190
	// on.
	const int64 Percent = FMath::Clamp<int64>(200 - int64(Level), 10, 100);
	return float(Percent) * 0.01f;
}

// Buys level by level, each with its own cost and roll, so running out of money keeps what was
// gained before. The result does not count levels: one failed roll leaves AddLevel_RollFailed even
// if later levels succeed, and AddLevel_NoMoney replaces it.
int32 UQVPlayerDataManager::Pet_AddLevel(int32 ID, int32 N, bool)
{
	const FPetInfoRow* Row = FindPetRow(ID);
	if (!Common_CanChange() || !Row || !GetGameData().Pet_Has(ID))
	{
		return AddLevel_Refused;
	}
	{
		const FPetInfo& Pet = *GetGameData().Pet_Get(ID);
		// N becomes the number of paid tries, not of levels gained: 5 tries with 2 failed rolls
		// pay five times and gain 3. A try adds at most one level, so the loop cannot pass the
		// cap.
		N = int32(FMath::Min<int64>(N, int64(Pet_MaxLevelOf(Pet)) - Pet.Level));
	}
	// A request of zero or less ends here as well, with the same answer as a pet at its cap.
	if (N < 1)
	{
		return AddLevel_AtMaxLevel;
	}
	int32 Result = AddLevel_Done;
	FBigInteger Spent;
	int32 Gained = 0;
	for (int32 i = 0; i < N; ++i)
	{
		// Read anew on each pass: a success raises the next cost and may lower the next chance, a
		// failure leaves both as they were.
		const int32 Level = Pet_GetLevel(ID);
		const int64 Cost = Common_GetLevelUpCost(Row->Grade, Level);
		if (!Money_Spend_IfPossible(EMoneyKind::GROWTH_STONE, QVUnitCount(Cost), TEXT("pet_add_level")))
		{
			Result = AddLevel_NoMoney;
			break;
		}
		// Added before the roll, so the stones of a failed level are part of the reported
		// spending.
		Spent += FBigInteger(Cost);
		// A row whose random level-up is 1 rolls for each level.
		if (Row->RandomLevelUp == 1 && !UQVMathUtil::BernoulliDistribution(Pet_ChanceAtLevel(Level)))
		{
			Result = AddLevel_RollFailed;
			continue;
		}
		// Found again: the money listeners run between the two lookups.
		if (FPetInfo* Pet = GetGameData().Pet_Get(ID))
		{
			Pet->Level += 1;
			++Gained;
		}
	}
	SetCharacterStats();
	// Failed rolls alone are still reported, with 0 levels gained; a first payment that is refused
	// reports nothing.
	if (Gained > 0 || !Spent.isZero())
	{
		TMap<int32, FBigInteger> Spend;
		Spend.Add(Growth_MoneyItemID(EMoneyKind::GROWTH_STONE), Spent);
		LevelUp_Pet(ID, Gained, 0, Spend);
	}
	return Result;
}

// All or nothing, unlike Pet_AddLevel: the levels are priced together and paid in one spend.
// Returns the levels added, 0 when refused.
int32 UQVPlayerDataManager::Pet_AddAwakenLevel(int32 ID, int32 N)
{
	const FPetInfoRow* Row = FindPetRow(ID);
	const FPetInfo* Pet = GetGameData().Pet_Get(ID);
	if (!Common_CanChange() || N < 1 || !Pet || !Row)
	{
		return 0;
	}
	// Copied out before the spend, after which the pet is looked up again instead of using this
	// pointer.
	const int32 A = Pet->AwakenLevel;
	const int32 M = Row->MaxAwakeLevel;
	if (A >= M)
	{
		return 0;
	}
	N = int32(FMath::Min<int64>(N, int64(M) - A));
	FBigInteger Cost;
	for (int32 i = 0; i < N; ++i)
	{
		// Each level is priced from the one before it: an id ending in 02 going from 1 to 3 costs
		// 16000 + 24000 = 40000.
		Cost += FBigInteger(Pet_GetAwakenLevelUpCost(ID, A + i));
	}
	if (!Money_Spend_IfPossible(EMoneyKind::SHINING_STONE, QVUnitCount(Cost), TEXT("pet_add_awaken_level")))
	{
		return 0;
	}
	FPetInfo* Paid = GetGameData().Pet_Get(ID);
	if (!Paid)
	{
		return 0;
	}
	Paid->AwakenLevel += N;
	TMap<int32, FBigInteger> Spend;
	Spend.Add(Growth_MoneyItemID(EMoneyKind::SHINING_STONE), Cost);
	LevelUp_Pet(ID, 0, N, Spend);
	Assignment_AddCount(EAssignmentKind::Pet_Awake, N);
	SetCharacterStats();
	return N;
}

int32 UQVPlayerDataManager::Pet_GetEquipID(int32 Side) const
{
	switch (Side)
	{
	case 1:
		return GetGameData().EquipInfo_.Equip_PetID;
	case 2:
		return OpponentPlayer_.PetID;
	default:
		return 0;
	}
}

bool UQVPlayerDataManager::Pet_SetEquipID(int32 Side, int32 ID)
{
	// Id 0 skips the ownership test because it means no pet, which empties the slot.
	if (ID != 0 && !GetGameData().Pet_Has(ID))
	{
		return false;
	}
	int32* Slot = Side == 1 ? &GetGameData().EquipInfo_.Equip_PetID : (Side == 2 ? &OpponentPlayer_.PetID : nullptr);
	if (!Slot)
	{
		return false;
	}
	// The pet character follows the change through the team manager once there is one.
	const bool bChanged = *Slot != ID;
	*Slot = ID;
	if (Side == 1)
	{
		SetCharacterStats();
	}
	// Told only of a real change, while the stats above are refreshed even when the same pet is
	// set again.
	if (bChanged && !IsServer())
	{
		GetCompanionServices().PetEquipChanged(Side, ID);
	}
	return true;
}

double UQVPlayerDataManager::Pet_GetEquipStat(int32 ID, EPetStat Stat, bool bNextLevel, bool bView) const
{
	const FPetInfoRow* Row = FindPetRow(ID);
	const FPetInfo* Pet = GetGameData().PetInfos_.Find(ID);
	// bView lets a screen show the stat of an owned pet that is not equipped; without it such a
	// pet gives 0.
	if (!Row || !Pet || (!bView && GetGameData().EquipInfo_.Equip_PetID != Row->PetID))
	{
		return 0.0;
	}
	// The next level is a plain plus one, not held to the cap.
	return PetStatValue(Stat, Row->Equip_Stats.FindRef(Stat), Pet->Level + (bNextLevel ? 1 : 0));
}

double UQVPlayerDataManager::Pet_GetPossessStat(int32 ID, EPetStat Stat, bool bNextLevel, bool bView) const
{
	const FPetInfoRow* Row = FindPetRow(ID);
	const FPetInfo* Pet = GetGameData().PetInfos_.Find(ID);
	if (!Row || !Pet || (!bView && Pet->Level <= 0))
	{
		return 0.0;
	}
	return PetStatValue(Stat, Row->Possess_Stats.FindRef(Stat), Pet->Level + (bNextLevel ? 1 : 0));
}

double UQVPlayerDataManager::Pet_GetStat(EPetStat Stat) const
{
	const bool bPower = IsPowerStat(Stat);
	double Result = bPower ? 1.0 : 0.0;
	for (const TPair<int32, FPetInfo>& Pair : GetGameData().PetInfos_)
	{
		// Within one pet the two parts add up; only between pets do the power stats multiply. Pets
		// worth 10 and 20 percent give 1.1 * 1.2 = 1.32, while other stats simply sum from 0.
		const double Value = Pet_GetEquipStat(Pair.Key, Stat, false, false) + Pet_GetPossessStat(Pair.Key, Stat, false, false);
		if (bPower)
		{
			Result *= 1.0 + Value * 0.01;
		}
		else
		{
			Result += Value;
		}
	}
	return Result;
}
