// The runes table: one row per rune with its grade, description key, making materials, the stats it
// grants per level and its awaken cap.
#pragma once

#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FRuneInfoRow : public FRowBase
{
	// Also the rune's item id.
	int32 ID = 0;
	// Key of the description in the menu string table.
	FString ExpStringID;
	int32 Grade = 1;
	TArray<FUpgradeNeedItem> MakingNeedItems;
	int32 PromotionItemCount = 0;
	int32 KeepItemCount = 0;
	int32 ReinforceNeedGold = 0;
	int32 AttrKind = 0;
	int32 AttrValue = 0;
	// Asset path of the icon.
	FString Sprite;
	int32 MaxAwakeLevel = 0;
	// Value per level of each stat, in column order (01 before 02).
	TMap<ERuneStat, int32> Stats;
	FString TableExplanation;
};

class URunesInfoTable : public UQVTableBase
{
	AW_CLASS(URunesInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("RunesInfo")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }

	void InitLoad() override { Tables_.Reset(); }
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

	const TMap<int32, FRuneInfoRow>& GetTables() const { return Tables_; }

	// The numbered stat pairs of a row: for N in [1, Count] the value column ValueBase%02d and, when
	// the value is not 0, the stat named in TypeBase%02d; an unknown or empty name (or None) adds
	// nothing. A later pair of the same stat replaces the earlier value.
	template <typename Stat, typename Value>
	static void ReadNumberedStats(const FJsonObject* Row, const TCHAR* ValueBase, const TCHAR* TypeBase, const TCHAR* EnumName,
		int32 Count, TMap<Stat, Value>& Out)
	{
		for (int32 N = 1; N <= Count; ++N)
		{
			const int32 Amount = GetInt(Row, NumberedKey(ValueBase, N));
			if (Amount == 0)
			{
				continue;
			}
			const Stat Kind = GetEnum<Stat>(Row, EnumName, NumberedKey(TypeBase, N));
			if (Kind == Stat::None)
			{
				// An unknown name is reported by GetEnum; an empty one is reported here.
				if (GetString(Row, NumberedKey(TypeBase, N)).TrimStartAndEnd().IsEmpty())
				{
					ReportCellWarning(NumberedKey(TypeBase, N), FString::Printf(TEXT("names no stat; the value %d is dropped"), Amount));
				}
				continue;
			}
			Out.Add(Kind, Value(Amount));
		}
	}

private:
	TMap<int32, FRuneInfoRow> Tables_;
};
