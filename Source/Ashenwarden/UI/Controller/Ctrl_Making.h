// The crafting recipes: UData_Making is the view record of one recipe row (its result, materials,
// name and description, whether it is unlocked and whether it can be crafted now) and UCtrl_Making
// holds every recipe record in the crafting table's order and hands out those of one craft kind.
//
// The client data manager makes the one controller (CtrlMaking) and one record per recipe row once
// after login; nothing is added or removed later. A record keeps only its row: unlock state,
// craftability and the rune filter are read from the player data at every call. Game thread only.
#pragma once

#include "Ashenwarden/Table/ItemEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FMakingInfoRow;

class UData_Making : public UObject
{
	AW_CLASS(UData_Making, UObject)

public:
	// Binds the row (null binds none). Returns the record.
	UData_Making* SetData(const FMakingInfoRow* Row);
	const FMakingInfoRow* GetRow() const { return MakingRow_; }

	int32 GetID() const;
	// The result item's id.
	int32 GetItemID() const;
	ECraftKind GetMakingKind() const;
	// Material Index's item id and count; 0 for an index out of range.
	int32 GetNeedItemID(int32 Index) const;
	int64 GetNeedItem_NeedCount(int32 Index) const;
	// The number of materials.
	int32 GetNeedItemNum() const;
	// The result's name; with a result count of 2 or more "Making_AttrLvFormat" of the name, the
	// count and "Piece". "Noname" without a row.
	FText GetFTextName() const;
	// An item recipe's result name; a rune recipe's rune description. Empty without a row.
	FText GetFTextExp1() const;
	// The recipe is unlocked (its content control of Making by id); true without a row.
	bool IsCondition() const;
	// What unlocks a locked recipe; empty once unlocked or without a row.
	FText GetFTextCondition() const;
	// The player data can craft it now; false without a row.
	bool CanCraft() const;

private:
	const FMakingInfoRow* MakingRow_ = nullptr;
};

class UCtrl_Making : public UObject
{
	AW_CLASS(UCtrl_Making, UObject)

public:
	// Appends the record (null ignored).
	void AddData(UData_Making* Data);
	// The records of a craft kind in the order they were added; for Rune only those whose rune the
	// player holds none of.
	TArray<UData_Making*> GetDataMakings(ECraftKind Kind) const;
	// The record of a recipe id, or null.
	UData_Making* FindDataMaking(int32 RecipeID) const;
	const TArray<TObjectPtr<UData_Making>>& GetAll() const { return ArrayMaking; }

protected:
	TArray<TObjectPtr<UData_Making>> ArrayMaking;
};
