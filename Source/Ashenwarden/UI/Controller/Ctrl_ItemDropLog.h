// UCtrl_ItemDropLog: the battle HUD's log of what the player has just gained. Gains are summed per
// item id and reported once, a fixed delay after the first gain of a batch, through OnItemLog_:
// items after ItemLogDelay_ seconds, gold (logged as item 6002) and experience (item 6030) after
// MoneyLogDelay_. While power-saving mode is on the player data's tally takes the gains instead
// and nothing is reported. The log only reports: the gains are granted elsewhere.
//
// The timers run on TimerManager when set, else on the game's timer manager; without one a batch is
// summed but never reported. Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Object.h"
#include "Engine/Runtime/TimerManager.h"

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnItemLog, int32, QVUnitInt);

class UCtrl_ItemDropLog : public UObject
{
	AW_CLASS(UCtrl_ItemDropLog, UObject)

public:
	static constexpr int32 GoldLogID = 6002;
	static constexpr int32 ExpLogID = 6030;

	float MoneyLogDelay_ = 3.0f;
	float ItemLogDelay_ = 1.0f;
	// Per item id, the count since its last report (reported ids stay with 0).
	TMap<int32, int32> ItemDatas_;
	// Per money kind, the amount since the last report.
	TMap<EMoneyKind, FBigInteger> MoneyData_;
	// Per log id, the pending report's timer (invalid: none pending).
	TMap<int32, FTimerHandle> LogTimerHandlers_;
	// The report: log id and amount.
	FOnItemLog OnItemLog_;

	// The timer manager of the reports; the game's when none is set.
	FTimerManager* TimerManager = nullptr;

	// Empties the sums (the timers and listeners stay).
	void Init();
	void AddItem(int32 ItemID, int64 Count);
	void AddMoney(EMoneyKind Kind, const FBigInteger& Amount);
	// Reports the sum held for the log id and resets it.
	void Call_ItemLog(int32 ItemID);

private:
	void StartReport(int32 LogID, float Delay);
};
