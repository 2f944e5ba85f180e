// UData_LimitedTimeProduct: the view record of one open limited-time offer. It keeps the offer's
// id and the time it has left, and works out on each call which shop product the offer sells now
// (the row's product, or its replacement while the player holds the row's item, moved on by the
// player's purchase level for paid kinds), its price text, contents and menu text.
//
// The player data makes one record per open offer (LimitedTimeProduct_DataAdd) and drops it once
// the offer is bought or has run out; the offer button counts it down a second at a time.
// Game thread only.
#pragma once

#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FLimitedTimeProductRow;

class UData_LimitedTimeProduct : public UObject
{
	AW_CLASS(UData_LimitedTimeProduct, UObject)

public:
	// Takes the offer's id and its time left: the open entry's end time minus the server's time now
	// (no time left when the offer is not open).
	void SetData(int32 ID);
	int32 GetID() const { return ID_; }
	const FTimespan& GetLifespan() const { return Lifespan_; }
	// Counts the time left down; true once less than one tick remains (the offer has run out).
	bool SubLifespan(const FTimespan& Elapsed);

	// The shop product the offer sells now; 0 without a row or an open entry.
	int32 GetProductID() const;
	// The price text of that product's shop record; "0" without one.
	FText GetPriceText() const;
	// The menu-strings key of the offer's text; empty without a row.
	FString GetMenuStringID() const;
	// Out becomes the contents of the product sold now; unchanged without its row.
	void GetBuyItemIDs(TArray<FBuyItemID>& Out) const;
	ELimitedTimeProductKind GetKind() const;

protected:
	int32 ID_ = 0;
	FTimespan Lifespan_;

private:
	const FLimitedTimeProductRow* Row() const;
};
