// Player awakening: one awaken level for the whole player; the awaken table's row of that level
// gives stat bonuses.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <limits>

#include "Ashenwarden/Core/QVBattleSyncData.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Core/QVStatusSource.h"
#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/Table/TableManager.h"

// Reads and raises the player's single awaken level, which is stored in the content info and used
// as the key into the awaken table. The stat query reads the row of the current level, while cost
// and chance come from the rows above it. A level-up checks the limits, pays the stones, rolls
// once, then records the outcome for the sync and refreshes the character stats if it succeeded.
int32 UQVPlayerDataManager::Awaken_GetLevel() const
{
	return GetGameData().ContentInfo_.AwakenLevel;
}

double UQVPlayerDataManager::Awaken_GetStat(EAwaken_Stat Kind) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FAwakenInfoRow* Row = Tables ? Tables->AwakenInfo_Find(Awaken_GetLevel()) : nullptr;
	if (!Row)
	{
		return 0.0;
	}
	double Sum = 0.0;
	// Types and values are paired by index, so the shorter list sets the limit. A type listed
	// twice adds up: 5 and 3 give 8.
	const int32 Num = FMath::Min(Row->StatTypeList.Num(), Row->StatValueList.Num());
	for (int32 Index = 0; Index < Num; ++Index)
	{
		if (Row->StatTypeList[Index] == Kind)
		{
			Sum += double(Row->StatValueList[Index]);
		}
	}
	return Sum;
}

// Level is the level held now; the chance is read from the row one above it. Without such a row
// the chance is 0.
double UQVPlayerDataManager::Awaken_GetProbabilityOfSuccess(int32 Level) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FAwakenInfoRow* Row = Tables && Level < std::numeric_limits<int32>::max() ? Tables->AwakenInfo_Find(Level + 1) : nullptr;
	if (!Row)
	{
		return 0.0;
	}
	// Each awaken step costs five points: step 3 gives 100 - 15 = 85, so about 0.85.
	return double(100 - 5 * int64(Row->AwakenStep)) * double(0.01f);
}

bool UQVPlayerDataManager::Awaken_CanLevelUp() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const int32 Level = Awaken_GetLevel();
	if (!Tables || Level >= Tables->AwakenInfo_GetMaxLevel())
	{
		return false;
	}
	const FAwakenInfoRow* Next = Tables->AwakenInfo_Find(Level + 1);
	// A next level without a row costs nothing, matching Awaken_AddLevel, which adds no need for a
	// missing row.
	return !Next || Money_Spend_If(EMoneyKind::AWAKEN_STONE, QVUnitCount(FMath::Max<int64>(Next->NeedCount, 0)));
}

ECommonErrCode UQVPlayerDataManager::Awaken_AddLevel(int32 N)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (N < 1 || !Common_CanChange() || !Tables)
	{
		return ECommonErrCode::None;
	}
	const int32 Max = Tables->AwakenInfo_GetMaxLevel();
	const int32 Level = Awaken_GetLevel();
	if (Level >= Max)
	{
		return ECommonErrCode::Level_Max;
	}
	// Cuts the request to what is left below the maximum: at level 8 of 10, asking for 5 gives 2.
	int32 Count = int32(FMath::Min<int64>(N, int64(Max) - Level));
	// A negative need in a row is read as nothing to pay, never as stones handed out.
	QVUnitCount Need(0);
	for (int32 Step = 1; Step <= Count; ++Step)
	{
		if (const FAwakenInfoRow* Row = Tables->AwakenInfo_Find(Level + Step))
		{
			Need += QVUnitCount(FMath::Max<int64>(Row->NeedCount, 0));
		}
	}
	// The stones for all steps are paid before the roll and are not returned when it fails.
	if (!Money_Spend_IfPossible(EMoneyKind::AWAKEN_STONE, Need, FString()))
	{
		return ECommonErrCode::LackMoney;
	}
	// Credited before the roll, so a failed attempt counts for the quest too.
	GuideQuest_AddComplete(EGuideQuestKind::Awaken_AddLevelUp, Count, 0);
	ECommonErrCode Result = ECommonErrCode::Success;
	// One roll, at the chance of the first step, decides all Count levels together.
	if (UQVMathUtil::BernoulliDistribution(float(Awaken_GetProbabilityOfSuccess(Level))))
	{
		GetGameData().ContentInfo_.AwakenLevel = Level + Count;
		if (IQVPlayerHeroSource* Hero = Cast<IQVPlayerHeroSource>(PlayerCharacter_.GetObject()))
		{
			Hero->Hero_ChangeEquipWing();
		}
	}
	else
	{
		Count = 0;
		Result = ECommonErrCode::Chance_Fail;
	}
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		TMap<int32, FBigInteger> Spent;
		Spent.Add(Tables->MoneyTable_GetItemID(EMoneyKind::AWAKEN_STONE), Need.ToBigInteger());
		// A failure is recorded as well: zero levels gained, but the full number of stones spent.
		Batch->LevelUp_Awaken(Count, Spent);
		HoldIdleSyncForBurst();
	}
	if (Count > 0)
	{
		SetCharacterStats();
	}
	return Result;
}
