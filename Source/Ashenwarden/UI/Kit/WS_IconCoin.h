// UWS_IconCoin, least form: the money kind (kinds above EVENT_PAY_10 read as None) and item id the
// price buttons and counters give it; None and Won collapse it. The icon pictures come with the
// kit's icons, which grow this class in place.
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
	int32 ItemID = 0;
	AW_REFLECT_DERIVED(UUserWidget, CoinKind)
	void DeclareBindings(FWidgetBindings& B) override
	{
		Super::DeclareBindings(B);
		B.Bind(img_Gold, "img_Gold");
	}
	void NativeOnInitialized() override
	{
		Super::NativeOnInitialized();
		SetCoinKind(CoinKind, 0);
	}
	void SetCoinKind(EMoneyKind Kind, int32 InItemID)
	{
		CoinKind = uint8(Kind) > uint8(EMoneyKind::EVENT_PAY_10) ? EMoneyKind::None : Kind;
		ItemID = InItemID;
		if (ItemID < 1 && (CoinKind == EMoneyKind::None || CoinKind == EMoneyKind::Won))
		{
			SetVisibility(ESlateVisibility::Collapsed);
		}
		else if (ItemID < 1)
		{
			SetVisibility(ESlateVisibility::Visible);
		}
	}
	EMoneyKind GetCoinKind() const { return CoinKind; }
};
