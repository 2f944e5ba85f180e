/*
 * Draws one coin image from one of two sources. An item id takes its sprite from the player data
 * and ends the call there; otherwise the money kind picks a table row, whose sprite goes into the
 * same image.
 */
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWS_IconCoin::DeclareBindings(FWidgetBindings& Bindings)
{
	Super::DeclareBindings(Bindings);
	Bindings.Bind(img_Gold, "img_Gold");
}

void UWS_IconCoin::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Runs the designer's kind through the setter, so it gets the same range check and drawing as
	// a kind set later by code.
	SetCoinKind(CoinKind, 0);
}

void UWS_IconCoin::SetCoinKind(EMoneyKind Kind, int32 InItemID)
{
	CoinKind = uint8(Kind) > uint8(EMoneyKind::EVENT_PAY_10) ? EMoneyKind::None : Kind;
	ItemID = InItemID;
	if (ItemID >= 1)
	{
		if (const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
		{
			UUICommonDef::SetBrushFromAtlasInterface(img_Gold.Get(), Player->Item_GetSprite(ItemID), true);
		}
		return;
	}
	if (CoinKind == EMoneyKind::None || CoinKind == EMoneyKind::Won)
	{
		SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	SetVisibility(ESlateVisibility::Visible);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FMoneyRow* Row = Tables ? Tables->MoneyTable_FindCategory(CoinKind) : nullptr;
	// Without the tables or a row for the kind, the widget is already visible and keeps the brush
	// it had.
	if (!Row)
	{
		return;
	}
	if (UUICommonDef::SetBrushFromAtlasInterface(img_Gold.Get(), TSoftObjectPtr<UPaperSprite>(Row->Sprite), true))
	{
		img_Gold->SetVisibility(ESlateVisibility::Visible);
	}
}

FString UWS_IconCoin::DescribeForDump() const
{
	return ItemID >= 1 ? FString::Printf("coin item %d", ItemID) : FString::Printf("coin %s", *EnumToString(CoinKind));
}
