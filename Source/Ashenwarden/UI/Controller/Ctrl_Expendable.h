// UCtrl_Expendable and UData_Expendable: the consumables (the Items table's EXPENDABLE rows) as the
// bag's consumables tab, the consumable detail, the item tooltip, the random-box popup and the
// consumables red dot read them. The client data manager makes the one controller (CtrlExpendable)
// and gives it one record per consumable row, in the table's list order. A record keeps its row and
// reads the held count, the sprite and its texts at each call; no count is cached. Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

#include "Ashenwarden/Core/QVEnums.h"

struct FItemRow;
class UPaperSprite;

class UData_Expendable : public UObject
{
	AW_CLASS(UData_Expendable, UObject)

public:
	// The dice the added-ability rolls spend: never listed among the held consumables.
	static constexpr int32 DiceItemID = 3001;

	// Binds the item row and caches its id (0 for none); returns the record.
	UData_Expendable* SetData(const FItemRow* InRow);
	const FItemRow* GetRow() const { return Row_; }

	EExpendableType GetExpendableType() const;
	int32 GetItemID() const { return ItemID_; }
	// The item's name; "Noname" without a row.
	FText GetFTextName() const;
	// The description with its parameters filled in by its key; empty for a key of no known kind.
	FText GetFTextExp() const;
	// The row's effect amount; 0 without a row.
	int32 GetValue() const;
	// Whether one is held; with bUse also spends one (Reason goes with the use) and records the use
	// for the next idle sync.
	bool BeUsed(bool bUse, const FString& Reason) const;
	// The held count, as a 32-bit number.
	int32 GetCount() const;
	// Whether GetCount reads the player's inventory count of the item (the record is bound to a
	// consumable row), and that count as GetCount gives it.
	bool ReadsInventoryCount() const;
	static int32 CountOfInventory(int64 ItemCount);
	// Moves on with every SetData of any record.
	static uint64 GetBindSerial() { return BindSerial; }
	TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const;
	// The sprite loaded (synchronously when not in memory); null when empty, unloadable or no sprite.
	UPaperSprite* GetItemSprite() const;

private:
	const FItemRow* Row_ = nullptr;
	int32 ItemID_ = 0;
	static inline uint64 BindSerial = 0;
};

class UCtrl_Expendable : public UObject
{
	AW_CLASS(UCtrl_Expendable, UObject)

public:
	// One record per consumable row, in the table's list order.
	TArray<TObjectPtr<UData_Expendable>> ArrayExpendable;
	// Stays empty.
	TArray<TObjectPtr<UData_Expendable>> ArrayBuff;

	// Appends the record (null ignored).
	void AddExpendable(UData_Expendable* Data);
	// The first record of the item id, or null.
	UData_Expendable* GetDataExpendable_ByItemID(int32 ItemID) const;
	// The held consumables in list order, the dice left out.
	TArray<UData_Expendable*> GetHaveExpendables() const;
	// Whether GetHaveExpendables would list any: stops at the first held one and builds no list
	// (the red-dot sweep asks this every tick).
	bool HasHeldExpendable() const;

private:
	// What the red dot needs of the records, kept while the same records stand bound as they were
	// (none added, replaced, destroyed or bound anew, no table read again).
	struct FHeldLookup
	{
		// The records as they resolved, to tell that they still do.
		TArray<const UData_Expendable*> Records;
		// The item ids of the records that read the inventory's count, sorted; the dice left out.
		TArray<int32> InventoryIDs;
		// The records that count otherwise; the dice left out.
		TArray<const UData_Expendable*> Others;
		uint64 BindSerial = 0;
		uint64 RowsSerial = 0;
		bool bValid = false;
	};
	const FHeldLookup& GetHeldLookup() const;
	mutable FHeldLookup HeldLookup;
};
