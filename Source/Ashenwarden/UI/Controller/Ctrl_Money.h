// UCtrl_Money and UData_Money: the currency popup's two tabs, the currencies and the dungeon
// tickets, each a fixed list of money kinds in display order with one record per kind the Monies
// table has. A record keeps its row; the popup reads names, descriptions and held amounts when it
// draws. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FMoneyRow;

class UData_Money : public UObject
{
	AW_CLASS(UData_Money, UObject)

public:
	// The money kind's Monies row (not owned); the popup rows read its ID.
	const FMoneyRow* MoneyRow_ = nullptr;
	EMoneyKind MoneyKind_ = EMoneyKind::None;

	// Keeps the row and takes its kind (a null row leaves the kind as it is).
	void SetData(const FMoneyRow* Row);
	// The texts of the row's item id in the item name and description strings; empty without a row.
	FText GetItemName() const;
	FText GetItemDesc() const;
};

class UCtrl_Money : public UObject
{
	AW_CLASS(UCtrl_Money, UObject)

public:
	// Every record made: the money tab's, then the ticket tab's.
	TArray<TObjectPtr<UData_Money>> ArrayMoneyDatas_;
	TArray<TObjectPtr<UData_Money>> Array_MoneyType_Datas_;
	TArray<TObjectPtr<UData_Money>> Array_TicketType_Datas_;
	TArray<EMoneyKind> Filter_MoneyTypeList;
	TArray<EMoneyKind> Filter_TicketTypeList;

	// Sets the two kind lists and makes one record per listed kind that has a Monies row, in list
	// order. A second call makes the tabs afresh and keeps ArrayMoneyDatas_ to the new records.
	void Init();
};
