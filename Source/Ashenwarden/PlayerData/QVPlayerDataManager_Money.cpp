// Money: every kind is one entry of the record's money map; a kind without an entry holds nothing.
// Experience is not a money entry: it goes to AddExp.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"

namespace
{
	FMoneyInfo& RecordMoney(const UQVPlayerDataManager& PlayerData)
	{
		return PlayerData.GetGameData().PlayerInfo_.Money;
	}

	// The server manager's mirror of added and set money, or null without a server manager.
	FMoneyInfo* MirrorMoney()
	{
		UServerMgr* Server = UServerMgr::_Instance.Get();
		return Server ? &Server->TestServerMoney_ : nullptr;
	}
}

bool UQVPlayerDataManager::Money_GetCount(QVUnitCount& Out, EMoneyKind Kind) const
{
	return Money_IsValidKind(Kind) && RecordMoney(*this).GetMoney(Out, Kind);
}

int64 UQVPlayerDataManager::Money_GetSaturated(EMoneyKind Kind) const
{
	if (!Money_IsValidKind(Kind))
	{
		return 0;
	}
	const FBigInteger* Held = RecordMoney(*this).MoneyKindCount_.Find(Kind);
	return Held ? Held->ToInt64Saturated() : 0;
}

bool UQVPlayerDataManager::Money_AddCount(EMoneyKind Kind, const QVUnitCount& Amount, const FString& Reason)
{
	if (!Money_IsValidKind(Kind))
	{
		return false;
	}
	if (Kind == EMoneyKind::EXPERIENCE_POINT)
	{
		AddExp(Amount.ToBigInteger(), false);
		return true;
	}
	if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
	{
		Analytics->AddEarnMoneyInMinute(Kind, Reason, Amount);
	}
	if (FMoneyInfo* Mirror = MirrorMoney())
	{
		Mirror->AddMoney(Kind, Amount);
	}
	const bool bAdded = RecordMoney(*this).AddMoney(Kind, Amount);
	OnMoneyChanged.Broadcast(Kind);
	return bAdded;
}

bool UQVPlayerDataManager::Money_SubCount(EMoneyKind Kind, const QVUnitCount& Amount, const FString& Reason)
{
	// Subtracting a negative amount would add money: refused like an unknown kind.
	if (!Money_IsValidKind(Kind) || Amount.IsNegative())
	{
		return false;
	}
	if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
	{
		Analytics->AddSpendMoneyInMinute(Kind, Reason, Amount);
	}
	const bool bSubtracted = RecordMoney(*this).SubMoney(Kind, Amount);
	// Listeners are told even when the stock did not cover the amount.
	OnMoneyChanged.Broadcast(Kind);
	return bSubtracted;
}

bool UQVPlayerDataManager::Money_SetCount(EMoneyKind Kind, const QVUnitCount& Amount, const FString& Reason)
{
	// Setting a negative amount would store a stock below zero, which no spending test can handle.
	if (!Money_IsValidKind(Kind) || Amount.IsNegative())
	{
		return false;
	}
	if (FMoneyInfo* Mirror = MirrorMoney())
	{
		Mirror->SetMoney(Kind, Amount);
	}
	RecordMoney(*this).SetMoney(Kind, Amount);
	OnMoneyChanged.Broadcast(Kind);
	return true;
}

bool UQVPlayerDataManager::Money_Spend_If(EMoneyKind Kind, const QVUnitCount& Amount) const
{
	// A negative amount would pass the test and its spending would add money: it never covers.
	return Money_IsValidKind(Kind) && !Amount.IsNegative() && RecordMoney(*this).Spend_If(Kind, Amount);
}

bool UQVPlayerDataManager::Money_Spend_IfPossible(EMoneyKind Kind, const QVUnitCount& Amount, const FString& Reason)
{
	if (Amount.IsZero())
	{
		return true;
	}
	if (!Money_Spend_If(Kind, Amount))
	{
		return false;
	}
	if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
	{
		Analytics->AddSpendMoneyInMinute(Kind, Reason, Amount);
	}
	const bool bSpent = RecordMoney(*this).Spend_IfPossible(Kind, Amount);
	OnMoneyChanged.Broadcast(Kind);
	return bSpent;
}

int32 UQVPlayerDataManager::Money_Compare(EMoneyKind Kind, const QVUnitCount& Amount) const
{
	return Money_IsValidKind(Kind) ? RecordMoney(*this).Compare(Kind, Amount) : 0;
}

bool UQVPlayerDataManager::Money_IsZero(EMoneyKind Kind) const
{
	return Money_IsValidKind(Kind) && RecordMoney(*this).IsZero(Kind);
}

bool UQVPlayerDataManager::Money_IsRemoveAd() const
{
	return !Money_IsZero(EMoneyKind::REMOVE_AD) || !Money_IsZero(EMoneyKind::REMOVE_AD_DAY);
}
