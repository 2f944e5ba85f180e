/*
 * Batches gains so that many small ones become one broadcast. AddItem and AddMoney add to a
 * running sum and ask StartReport for a timer; when it fires, Call_ItemLog takes the sum, zeroes
 * it and broadcasts it. A valid timer handle for a log id marks its batch as open.
 */
#include "Ashenwarden/UI/Controller/Ctrl_ItemDropLog.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void UCtrl_ItemDropLog::Init()
{
	ItemDatas_.Reset();
	MoneyData_.Reset();
}

void UCtrl_ItemDropLog::AddItem(int32 ItemID, int64 Count)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const bool bPowerSaving = PlayerData && PlayerData->PowerSavingMode_AddItem(ItemID, Count);
	if (Count == 0 || bPowerSaving)
	{
		return;
	}
	if (ItemID == ExpLogID)
	{
		// Experience and gold that arrive as items join the money sums, so both routes share one
		// batch and MoneyLogDelay_.
		AddMoney(EMoneyKind::EXPERIENCE_POINT, FBigInteger(Count));
		return;
	}
	if (ItemID == GoldLogID)
	{
		AddMoney(EMoneyKind::GOLD, FBigInteger(Count));
		return;
	}
	// Summed in 32 bits, as the log shows it.
	int32& Sum = ItemDatas_.FindOrAdd(ItemID, 0);
	// Adding as unsigned makes an overflow wrap instead of being undefined: 2147483647 plus 1
	// becomes -2147483648.
	Sum = int32(uint32(Sum) + uint32(uint64(Count)));
	StartReport(ItemID, ItemLogDelay_);
}

void UCtrl_ItemDropLog::AddMoney(EMoneyKind Kind, const FBigInteger& Amount)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (PlayerData && PlayerData->PowerSavingMode_AddMoney(Kind, Amount))
	{
		return;
	}
	if (Amount.compareTo(FBigInteger(0)) == 0)
	{
		return;
	}
	FBigInteger& Sum = MoneyData_.FindOrAdd(Kind, FBigInteger(0));
	FBigInteger Total;
	Total.add(Sum, Amount);
	Sum = Total;
	if (Kind == EMoneyKind::EXPERIENCE_POINT)
	{
		StartReport(ExpLogID, MoneyLogDelay_);
	}
	else if (Kind == EMoneyKind::GOLD)
	{
		StartReport(GoldLogID, MoneyLogDelay_);
	}
}

void UCtrl_ItemDropLog::StartReport(int32 LogID, float Delay)
{
	FTimerHandle& Handle = LogTimerHandlers_.FindOrAdd(LogID);
	// Later gains do not push the report back: with a delay of 1 second, gains at 0.0 and 0.9 are
	// both reported at 1.0.
	if (Handle.IsValid())
	{
		return;
	}
	FTimerManager* Timers = TimerManager ? TimerManager : GetGameServices().FindTimerManager();
	if (!Timers)
	{
		return;
	}
	FTimerHandle NewHandle;
	// Held weakly, so a timer that fires after the log is gone does nothing.
	TWeakObjectPtr<UCtrl_ItemDropLog> Weak(this);
	Timers->SetTimer(NewHandle, [Weak, LogID]() {
		if (UCtrl_ItemDropLog* Log = Weak.Get())
		{
			Log->Call_ItemLog(LogID);
		}
	}, Delay, false);
	LogTimerHandlers_.FindOrAdd(LogID) = NewHandle;
}

void UCtrl_ItemDropLog::Call_ItemLog(int32 ItemID)
{
	QVUnitInt Amount;
	if (ItemID == ExpLogID || ItemID == GoldLogID)
	{
		FBigInteger* Sum = MoneyData_.Find(ItemID == ExpLogID ? EMoneyKind::EXPERIENCE_POINT : EMoneyKind::GOLD);
		if (!Sum)
		{
			return;
		}
		Amount = QVUnitInt(*Sum);
		*Sum = FBigInteger(0);
	}
	else
	{
		int32* Sum = ItemDatas_.Find(ItemID);
		if (!Sum)
		{
			return;
		}
		Amount.Int64ToNum(*Sum);
		*Sum = 0;
	}
	// The sum and the handle are cleared before the broadcast, so a gain added by a listener opens
	// a new batch.
	if (FTimerHandle* Handle = LogTimerHandlers_.Find(ItemID))
	{
		Handle->Invalidate();
	}
	OnItemLog_.Broadcast(ItemID, Amount);
}
