// UQVCommonData: a manager that holds the device's currency code and three summon rules.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"

// Bonus items and level counts of one summon family; the values come from the asset.
struct FSummonRule
{
	TArray<int32> BonusItemGrade;
	TArray<int32> BonusItemCount;
	TArray<int64> Level_CalcCount;

	AW_REFLECT(BonusItemGrade, BonusItemCount, Level_CalcCount)
};

class UQVCommonData : public UManagerBase
{
	AW_CLASS(UQVCommonData, UManagerBase)

public:
	static TWeakObjectPtr<UQVCommonData> _Instance;
	// The device's currency code ("KRW" when the device gives none); filled by the game instance's
	// OnStart, read by the store's price texts.
	static FString CurrencyCode;

	FSummonRule SummonRule_Weapon_;
	FSummonRule SummonRule_Armor_;
	FSummonRule SummonRule_Soul_;

	AW_REFLECT(SummonRule_Weapon_, SummonRule_Armor_, SummonRule_Soul_)

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override {}
};
