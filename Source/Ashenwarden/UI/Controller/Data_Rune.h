// UData_Rune: the view record of one rune, bound to its runes-table row: its name (with its awaken
// level), level band, costs, success chance and stat text, read from the player data on every
// call, and whether the rune panel shows it. Rune_GetFTextStatName is also the treasures' stat names.
#pragma once

#include "Ashenwarden/Table/RunesInfoTable.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

class UData_Rune : public UObject
{
	AW_CLASS(UData_Rune, UObject)

public:
	UData_Rune* SetData(const FRuneInfoRow* Row);
	const FRuneInfoRow* GetRow() const { return Row_; }
	int32 GetID() const { return ID_; }
	int32 GetItemID() const { return Row_ ? Row_->ID : 0; }
	int32 GetLevelMax() const;
	int32 GetLevelStart() const;
	int32 GetLevel() const;
	int32 GetAwakenLevel() const;
	bool IsMaxLevel() const { return GetLevel() >= GetLevelMax(); }
	bool CanLevelUp() const { return GetLevel() < GetLevelMax(); }
	// The player data's result code (0 done).
	int32 AddLevel() const;
	// The awaken levels added.
	int32 AddAwakeLevel() const;
	bool CanGradeUp() const;
	int64 GetLevelupCost() const;
	int64 GetGradeUpCost();
	bool IsEquip() const { return bSelect_; }
	void SetEquip(bool bSelect) { bSelect_ = bSelect; }
	bool IsHave() const;
	FText GetFTextName() const;
	FText GetFTextExp1();
	FText GetFTextStatName();
	bool IsPercent() const;
	bool IsPercent2() const;
	FString GetFStringStat(bool bNext);
	FString GetFStringSuccessPercent() const;

	static FText Rune_GetFTextStatName(ERuneStat Stat);
	static bool IsPercentStat(ERuneStat Stat);
	static bool IsPercent2Stat(ERuneStat Stat);

private:
	ERuneStat FirstStat() const;
	ERuneStat LastStat() const;

	const FRuneInfoRow* Row_ = nullptr;
	int32 ID_ = 0;
	bool bSelect_ = false;
};
