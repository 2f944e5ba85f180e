// Summon bonuses (the waiting bonus items of each family's four steps) and the ad-summon red dots.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"

namespace
{
	const FString SummonBonusReason(TEXT("summon_bonus"));

	// Summons per bonus step: step S needs StepSummons x (S + 1).
	constexpr int64 StepSummons = 3000;

	// Steps count from 0, so the highest one accepted is BonusCounterNum - 1.
	bool IsBonusStep(int32 Step)
	{
		return Step >= 0 && Step < FContentInfo::BonusCounterNum;
	}

	// The cool-downs are read from the client's record on both instances.
	const FContentInfo& ClientContentInfo(const UQVPlayerDataManager& PlayerData)
	{
		const FGameData* Client = UClientDataManager::GetGameData();
		// Without a client record the manager's own record supplies the cool-downs.
		return (Client ? *Client : PlayerData.GetGameData()).ContentInfo_;
	}

	// A ticket held, then a cool-down that ended strictly before the game clock.
	bool AdSummonReady(const UQVPlayerDataManager& PlayerData, EMoneyKind Ticket, FDateTime FContentInfo::* EndCoolTime)
	{
		// Comparing with 1 makes a single ticket enough. Nothing is spent here; the test only
		// reads.
		if (PlayerData.Money_Compare(Ticket, QVUnitCount(1)) < 0)
		{
			return false;
		}
		// EndCoolTime is a pointer to member, which lets one test serve every ad kind by naming
		// its field. An end time equal to the clock is not ready yet.
		return ClientContentInfo(PlayerData).*EndCoolTime < GetGameServices().GetServerTime();
	}
}

int32 UQVPlayerDataManager::Summon_GetBonusCount(ESummonItemKind Kind, int32 Step)
{
	return GetGameData().ContentInfo_.GetBonusSummonCount(Kind, Step);
}

void UQVPlayerDataManager::Summon_SetBonusCount(ESummonItemKind Kind, int32 Step, int32 Value)
{
	GetGameData().ContentInfo_.SetBonusSummonCount(Kind, Step, Value);
}

int32 UQVPlayerDataManager::Summon_GetBonusItemCount(ESummonItemKind Kind, int32 Step)
{
	return GetGameData().ContentInfo_.GetBonusItemCount(Kind, Step);
}

void UQVPlayerDataManager::Summon_SetBonusItemCount(ESummonItemKind Kind, int32 Step, int32 Value)
{
	GetGameData().ContentInfo_.SetBonusItemCount(Kind, Step, Value);
}

// Each family's ids run on from its base by step, so Weapon at step 2 gives 1023. A step out of
// range or a kind not listed gives 0, which callers must take as no item.
int32 UQVPlayerDataManager::Summon_GetBonusItemID(ESummonItemKind Kind, int32 Step) const
{
	if (!IsBonusStep(Step))
	{
		return 0;
	}
	switch (Kind)
	{
	case ESummonItemKind::Weapon: return 1021 + Step;
	case ESummonItemKind::Accessory: return 11021 + Step;
	case ESummonItemKind::Class: return 7021 + Step;
	case ESummonItemKind::Glove: return 12021 + Step;
	case ESummonItemKind::Belt: return 13021 + Step;
	default: return 0;
	}
}

int32 UQVPlayerDataManager::Summon_MaxBonusCount(ESummonItemKind, int32 Step)
{
	// The kind plays no part. Step 0 needs 3000 and step 3 needs 12000; a negative step is held at
	// 0 and a huge one at the 32-bit maximum. Step is widened before the 1 is added, since the
	// largest int32 would overflow otherwise.
	return int32(FMath::Clamp<int64>(StepSummons * (int64(Step) + 1), 0, MAX_int32));
}

// Hands over the whole waiting amount in one grant and then clears it, so a second call finds
// nothing and returns false.
bool UQVPlayerDataManager::Summon_BonusItemToInventory(ESummonItemKind Kind, int32 Step)
{
	// Read once up front, because the same counter is zeroed below after the grant has used it.
	const int32 Waiting = Summon_GetBonusItemCount(Kind, Step);
	if (Waiting <= 0)
	{
		return false;
	}
	Item_AddCount(Summon_GetBonusItemID(Kind, Step), QVUnitCount(Waiting), SummonBonusReason);
	Summon_SetBonusItemCount(Kind, Step, 0);
	return true;
}

bool UQVPlayerDataManager::Summon_WeaponAD_CheckIndicate() const
{
	return AdSummonReady(*this, EMoneyKind::AD_SUMMON_WEAPON, &FContentInfo::SummonWeaponEndCoolTime);
}

bool UQVPlayerDataManager::Summon_AccessoryAD_CheckIndicate() const
{
	return AdSummonReady(*this, EMoneyKind::AD_SUMMON_ACCESSORY, &FContentInfo::SummonAccessoryEndCoolTime);
}

bool UQVPlayerDataManager::Summon_GloveAD_CheckIndicate() const
{
	static const FName Glove(TEXT("Glove"));
	// The content gate comes first: while the glove is closed there is no red dot, even with a
	// ticket held and the cool-down over.
	return IsOpenContents_ByName(EOpenContent::EquipEnable, Glove)
		&& AdSummonReady(*this, EMoneyKind::AD_SUMMON_GLOVE, &FContentInfo::SummonGloveEndCoolTime);
}

bool UQVPlayerDataManager::Summon_BeltAD_CheckIndicate() const
{
	static const FName Belt(TEXT("Belt"));
	// Same gate as for the glove, under the belt's own name. The weapon, accessory and roulette
	// dots have no such gate.
	return IsOpenContents_ByName(EOpenContent::EquipEnable, Belt)
		&& AdSummonReady(*this, EMoneyKind::AD_SUMMON_BELT, &FContentInfo::SummonBeltEndCoolTime);
}

bool UQVPlayerDataManager::Roulette_CheckIndicate() const
{
	return AdSummonReady(*this, EMoneyKind::AD_SUMMON_ROULETTE, &FContentInfo::SummonRouletteEndCoolTime);
}
