// UData_Stats: one trainable stat of the growth screen's stats tab, over its EnhanceLevelsInfo row.
// It keeps the row and the stat kind; levels, values, costs and the unlock rule are the player data
// manager's, read at each call. Without a row every getter gives its neutral answer ("Noname",
// "0", false, an empty text). Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FEnhanceLevelsInfoRow;

class UData_Stats : public UObject
{
	AW_CLASS(UData_Stats, UObject)

public:
	// Keeps the row; a row also gives its id and stat kind. Returns the record.
	UData_Stats* SetData(const FEnhanceLevelsInfoRow* InRow);
	const FEnhanceLevelsInfoRow* GetRow() const { return Row_; }
	int32 GetID() const { return ID_; }

	FText GetFTextName() const;
	// "Lv.<level>", or "[MAX]" at the kind's maximum.
	FText GetFTextLevel() const;
	// The value after Extra more levels: "12.50%" for a percent stat, "1234" for a flat one, "0.30"
	// for a regeneration; "0" when it is nothing yet.
	FText GetFTextAttrValue(int32 Extra) const;
	EEnhanceLevel GetEnhanceLevel() const { return Kind_; }
	// The gold of Levels more levels, into Out; false when it cannot be priced.
	bool GetNeedCoin(FBigInteger& Out, int32 Levels) const;
	// Trains Levels levels for gold; false (nothing spent) when locked, unpriced or refused.
	bool AddLevel(int32 Levels) const;
	bool IsCondition() const;
	bool IsMaxLevel() const;
	// Empty once unlocked (and without a row); else what unlocks it.
	FText GetFTextCondition() const;

private:
	const FEnhanceLevelsInfoRow* Row_ = nullptr;
	int32 ID_ = 0;
	EEnhanceLevel Kind_ = EEnhanceLevel::AttackPower;
};
