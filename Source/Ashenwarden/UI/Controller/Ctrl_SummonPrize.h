// UCtrl_SummonPrize and UData_SummonPrize: the store's summon offers, one record per summon family
// (kinds 1 to 8): its summon buttons in display order, whether its row shows the bonus-item and the
// summon-level gauges, the ad cool-down, the player's summon level and counter, the local
// pre-check of a summon, and the fast and auto switches (saved with the options).
//
// Records keep nothing of the player: counters and cool-downs are read from the client game
// record, switches from the options, on every call. The check spends and sends nothing.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Object/Object.h"

class UData_SummonPrize : public UObject
{
	AW_CLASS(UData_SummonPrize, UObject)

public:
	// The ad cool-down after an ad-paid summon.
	static constexpr int64 AdCoolDownSeconds = 300;

	ESummonItemKind Select_SummonItemKind_ = ESummonItemKind::None;
	bool bUseBonusItem_ = false;
	bool bUseSummonLevel_ = false;
	TArray<ESummonKind> SummonKinds_;

	void SetInitData(ESummonItemKind Kind);
	// Starts (game clock + 300 s) or clears the family's ad cool-down; nothing for families without one.
	void Reset_ADSummonEndTime(bool bStart);
	// The family's cool-down end; a shared zero time for families without one.
	const FDateTime& GetADSummonEndTime() const;
	// The player's summon level of the family (0 for souls, artifacts and the roulette).
	int32 GetSummonLevel() const;
	// The summons the level needs, from the same family's rows as its level (0 for the others).
	int32 GetCount_Per_SummonLevel(int32 Level) const;
	// The low 32 bits of the family's summon counter.
	int32 GetCount_CurrentSummonCount() const;
	static bool IsAdSummonType(ESummonKind Kind);
	// The pre-check: None without a summon row; AdSummon_WaitTime while the cool-down runs (its end
	// not before now); then LackMoney (AdSummon_CountOver for an ad summon) when the held money is
	// below the price; else Success. A free price passes without a money entry.
	ECommonErrCode TrySummon(ESummonKind Kind) const;
	bool GetFlag_FastSummon() const;
	bool GetFlag_AutoSummon() const;
	// Store the switch and save the options at once, also when it does not change.
	void SetFlag_FastSummon(bool bValue);
	void SetFlag_AutoSummon(bool bValue);

private:
	FDateTime* FindADSummonEndTime() const;
};

class UCtrl_SummonPrize : public UObject
{
	AW_CLASS(UCtrl_SummonPrize, UObject)

public:
	TMap<ESummonItemKind, TObjectPtr<UData_SummonPrize>> Data_SummonPrizes;
	// Weapon, Accessory, Soul, Artifact, Glove, Belt.
	TArray<TObjectPtr<UData_SummonPrize>> StoreSummonList;

	// Builds one new record per kind 1 to 8 (records held elsewhere stay valid).
	void Init();
	TArray<UData_SummonPrize*> GetStore_SummonPrizeList() const;
	UData_SummonPrize* Find_Data_SummonPrize(ESummonItemKind Kind) const;
};
