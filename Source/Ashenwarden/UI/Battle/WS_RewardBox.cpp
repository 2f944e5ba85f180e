/*
 * Draws one reward as an item picture with an optional count and opens the item's tooltip when
 * tapped. Picture and count stay hidden until SetItem and SetCount show them, and Button_OnClicked
 * uses the ID that SetItem stored.
 */
#include "Ashenwarden/UI/Battle/WS_RewardBox.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WL_ItemTooltip.h"

void UWS_RewardBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_BackProg, "img_BackProg");
	B.Bind(img_Item, "img_Item");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_RewardBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	img_Item->SetVisibility(ESlateVisibility::Collapsed);
	img_BackProg->SetVisibility(ESlateVisibility::Collapsed);
	txt_Count->SetVisibility(ESlateVisibility::Collapsed);
	btn_Button->OnClicked.AddUObject(this, &UWS_RewardBox::Button_OnClicked);
}

void UWS_RewardBox::SetItem(int32 ItemID)
{
	ItemID_ = ItemID;
	// A negative ID is stored, which turns the tooltip off, and leaves the picture as it was.
	if (ItemID < 0)
	{
		return;
	}
	img_Item->SetVisibility(ESlateVisibility::Visible);
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (PlayerData)
	{
		UUICommonDef::SetBrushFromAtlasInterface(img_Item.Get(), PlayerData->Item_GetSprite(ItemID), true);
	}
}

void UWS_RewardBox::SetCount(const QVUnitCount& Count)
{
	// The number shows only once a count is given, and the text itself takes no clicks.
	txt_Count->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	txt_Count->SetText(FText::FromString(Count.ToString(ENumberViewType::Kor)));
}

void UWS_RewardBox::Button_OnClicked()
{
	// ID 0 gets past the test in SetItem but opens no tooltip, which needs an ID of at least 1.
	if (!UseTooltip || ItemID_ < 1)
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UWL_ItemTooltip* Tooltip = Cast<UWL_ItemTooltip>(UI ? UI->MakeDefaultWidget(UWL_ItemTooltip::GetResourcePath(), nullptr, 0) : nullptr))
	{
		Tooltip->SetTooltipData(ItemID_);
	}
}
