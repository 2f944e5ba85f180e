// UCtrl_InfoView: what the HUD's info views poll every 0.2 seconds: the hero's HP and MP through the
// client player data manager, and one slot per money kind (0 to 32) for the amounts the views show.
// Nothing reads the slots back. Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_InfoView : public UObject
{
	AW_CLASS(UCtrl_InfoView, UObject)

public:
	// The money kinds with a slot: None (0) to AD_VIDEO30 (32).
	static constexpr int32 CoinSlotNum = 33;

	// The last amount a view stored, by money kind; 33 zero amounts after Init.
	TArray<QVUnitCount> CoinValues;

	// Gives the 33 zero slots (once: a second call finds them there).
	void Init();
	// Copies the amount into the kind's slot, in its form; nothing for a kind without a slot.
	void SetCoinData(EMoneyKind Kind, const QVUnitCount& Count);

	// The player data manager's values; zero without one.
	const FBigInteger& GetHP() const;
	const FBigInteger& GetMaxHP() const;
	int64 GetMP() const;
	int64 GetMaxMP() const;
};
