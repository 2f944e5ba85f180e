// UWS_IconCoin: the icon of a money kind, or of an item, in one image. Price buttons, counters and
// store buttons set it. A kind above the event payments counts as None; None and Won (real money)
// collapse the icon; an item id of 1 or more shows the item's sprite and changes nothing else.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconCoin : public UUserWidget
{
	AW_CLASS(UWS_IconCoin, UUserWidget)

public:
	TObjectPtr<UImage> img_Gold;
	EMoneyKind CoinKind = EMoneyKind::GOLD;
	AW_REFLECT_DERIVED(UUserWidget, CoinKind)
	// When 1 or more, the item shown instead of the money kind.
	int32 ItemID = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// The designer's kind, without an item.
	void NativeOnInitialized() override;

	void SetCoinKind(EMoneyKind Kind, int32 InItemID);
	EMoneyKind GetCoinKind() const { return CoinKind; }
	FString DescribeForDump() const override;
};
