// UCtrl_Product and UData_Product: the shop's products. A record wraps one row of the product
// table (or of the event product table, which shares its layout) and answers what the store's
// buttons, the purchase popup and the pass tabs show of it: three description lines, the name, the
// contents, the price and its two texts, the buy counts and the buy state, read from the player data
// at each call. The controller keeps every record under its product id, in the order the ids were
// first added, and hands out the records of one store tab.
//
// The client data manager makes the controller at start (CtrlBuyGame, before any login) with a
// record for every product and event product row. Nothing here spends or grants: a screen that
// sells for game money or an ad asks BuyIfPossible first and then sends the purchase to the server.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

class UPaperSprite;

class UData_Product : public UObject
{
	AW_CLASS(UData_Product, UObject)

public:
	// Binds the row (null: a record without a row), resets the lock flags and the price, and builds
	// the three lines. A real-money product without a price above 0 stays disabled.
	void SetTableData(const FProductInfoRow* Row);
	const FProductInfoRow* GetRow() const { return ProductRow_; }

	// The description line (the Exp1 entry, its "ItemCount" filled with the first content's count),
	// the event bonus line and the buy-limit line ("(<period> <bought>/<max>)"). The product buttons
	// rebuild the last at each refresh.
	void UpdateFTextExp1();
	void UpdateFTextExp2();
	void UpdateFTextExp3();

	// ---- Texts ----
	virtual FText GetFTextName() const;
	virtual FText GetFTextExp1() const;
	virtual FText GetFTextExp2() const;
	FText GetFTextExp3() const;
	FText GetFTextExp4() const;
	// "Free", the ad caption, the real-money price, or the price in unit notation.
	virtual FText GetPriceCost_Text() const;
	// As GetPriceCost_Text, but a game-money price in the culture's digits.
	virtual FText GetFTextNeedCoinCount() const;
	bool HasExp1() const { return bExp1_; }
	bool HasExp2() const { return bExp2_; }
	bool HasExp3() const { return bExp3_; }

	// ---- The row's values (neutral without a row) ----
	int32 GetItemID() const;
	virtual EStoreKind GetStoreKind() const;
	TArray<FBuyItemID> GetBuyItems() const;
	int64 GetBuyItem_DefaultCount() const;
	TArray<FBuyItemID> GetDisplay_BuyItems() const;
	int32 GetDisplay_BuyItem(int32 Index) const;
	TArray<FItemCount> GetItemsGivenOutDaily() const;
	int32 GetBuyItemDisplay() const;
	EDateKind GetDateKind() const;
	virtual EMoneyKind GetNeedCoinKind() const;
	virtual int32 GetNeedCoinCount() const;
	// The real-money amount for a Won product, the game-money price otherwise.
	virtual int64 GetPriceCost() const;
	virtual int32 GetEventKind() const;
	virtual EMoneyKind GetMoneyKind() const;
	virtual int32 GetBuyMaxCount() const;
	// A buy limit above 0 (true without a row).
	virtual bool IsOnePickOneBuy() const;
	virtual int32 GetFxLevel() const;
	virtual TSoftObjectPtr<UPaperSprite> GetSprite() const;
	// The picture of the product as an item.
	TSoftObjectPtr<UPaperSprite> GetSpriteImage() const;

	// ---- The player's state ----
	// Purchases in the current period of the product's date kind (0 for none).
	virtual int32 GetBuyCount() const;
	// Forever products: the purchases; others: the held count of the product as an item.
	virtual int32 GetHaveCount() const;
	EBuyState GetBuyState() const;
	// Whether Count purchases may be made now (state Can and the price held); spends nothing.
	bool BuyIfPossible(int32 Count) const;

	// ---- The lock toggle of a product button ----
	virtual bool IsHave() const { return bCheckHave; }
	bool IsLockButton() const { return bLockBtn; }
	bool UsesLockButton() const { return bUseLockBtn; }
	bool IsEnabled() const { return bEnable; }
	void LockButtonToggle();

	// The real-money price as the platform store reports it; an empty text shows Price as currency.
	FText PriceText;
	int64 Price = 0;
	double Price_Double = 0.0;
	FString CurrencyCode;

protected:
	bool bCheckHave = false;
	bool bUseLockBtn = false;
	bool bLockBtn = false;
	bool bEnable = true;
	bool bStoreInfoUpdate = false;

private:
	const FProductInfoRow* ProductRow_ = nullptr;
	bool bExp1_ = false;
	bool bExp2_ = false;
	bool bExp3_ = false;
	FText TextExp1_;
	FText TextExp2_;
	FText TextExp3_;
};

class UCtrl_Product : public UObject
{
	AW_CLASS(UCtrl_Product, UObject)

public:
	// Stores the record under its product id; a second record of an id takes the first one's place
	// (the id keeps its position). A null record does nothing.
	void AddProduct(UData_Product* Product);
	UData_Product* FindDataProduct(int32 ProductID) const;
	// The records of a store tab in the order first added (only those whose row is enabled, when
	// asked); the screens sort them.
	TArray<UData_Product*> GetDataProducts(EStoreKind Kind, bool bEnableOnly) const;
	// A record exists and its buy state is Can; buys nothing.
	bool BuyIfPossible(int32 ProductID) const;
	int32 Num() const { return Products.Num(); }
	// Every record in the map's order.
	TArray<UData_Product*> GetAll() const;

	// Every product record under its id (insertion order; keeps the records alive).
	TMap<int32, TObjectPtr<UData_Product>> Products;
};
