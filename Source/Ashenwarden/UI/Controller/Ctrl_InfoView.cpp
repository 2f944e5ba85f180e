/*
 * Reads the hero's values from the player data manager at each call and keeps the money amounts in
 * a plain array indexed by money kind.
 */
#include "Ashenwarden/UI/Controller/Ctrl_InfoView.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void UCtrl_InfoView::Init()
{
	if (CoinValues.IsEmpty())
	{
		CoinValues.SetNum(CoinSlotNum);
	}
}

void UCtrl_InfoView::SetCoinData(EMoneyKind Kind, const QVUnitCount& Count)
{
	const int32 Slot = int32(Kind);
	// Before Init the array has no slots, so an amount stored that early is dropped.
	if (Slot < CoinValues.Num())
	{
		CoinValues[Slot] = Count;
	}
}

const FBigInteger& UCtrl_InfoView::GetHP() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// The method returns a reference, so the fallback is the shared Zero and not a temporary that
	// would be gone when the caller reads it.
	return PlayerData ? PlayerData->GetHP() : UQVPlayerDataManager::Zero;
}

const FBigInteger& UCtrl_InfoView::GetMaxHP() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData ? PlayerData->GetMaxHP() : UQVPlayerDataManager::Zero;
}

int64 UCtrl_InfoView::GetMP() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData ? PlayerData->GetMP() : 0;
}

int64 UCtrl_InfoView::GetMaxMP() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData ? PlayerData->GetMaxMP() : 0;
}
