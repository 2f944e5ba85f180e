// UData_Collection_Booty: one booty of the picture book. It keeps its Booties row and reads the
// player's level and held count from the player data at every call, so a registration, exchange or
// new drop shows at once. Without a row every answer is neutral ("None" and "Noname" for the names).
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/UI/Controller/Data_CollectionBase.h"

struct FBootyInfoRow;

class UData_Collection_Booty : public UData_CollectionBase
{
	AW_CLASS(UData_Collection_Booty, UData_CollectionBase)

public:
	// The booty's row (not owned); the screens read its sprite.
	const FBootyInfoRow* BootyRow_ = nullptr;

	UData_Collection_Booty* SetData(const FBootyInfoRow* Row)
	{
		BootyRow_ = Row;
		return this;
	}

	int32 GetID() const override;
	// The item name of the booty; "None" without a row.
	FText GetFTextName() const override;
	// The same as a string; "Noname" without a row.
	FString GetFStringName() override;
	int32 GetMaxLevel() override;
	int32 GetLevel() override;
	// "Unregistered" at level 0, "NthRegistrationCompleted" with the level below the top, else
	// "RegistrationCompleted".
	FText GetFTextLevel() override;
	// "NumberOfHoldings" followed by the held count's digits.
	FText GetFTextCount() override;
	// The current effect, or with bPreview what the next registration gives (the top level's text
	// once reached); "NoEffect" for a row whose stat is neither attack nor magic.
	FText GetFTextEffect(bool bPreview) override;

	FBigInteger GetCurrCount() const;
	FBigInteger GetNeedCount() const;
	// The pieces still missing for the next level (what sapphire pays for); never below 0.
	FBigInteger GetNeedCost() const;
	bool CanLevelup(bool bFlag) const;
	// The held count; with bOnlyAtMaxLevel 0 unless the booty is at its top level.
	FBigInteger GetChangeMoney(bool bOnlyAtMaxLevel);
};
