#include "Ashenwarden/UI/Kit/WS_RewardItem.h"

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WL_ItemTooltip.h"

void UWS_RewardItem::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Icon, "img_Icon");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(btn_Item, "btn_Item", false);
}

void UWS_RewardItem::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (btn_Item)
	{
		btn_Item->OnClicked.AddUObject(this, &UWS_RewardItem::Button_OnClicked);
	}
}

void UWS_RewardItem::SetItemID(const FItemCount& Item, int64 Second)
{
	ItemID_ = Item.ItemID;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const bool bHasRow = Tables && Tables->ItemTable_Find(Item.ItemID) != nullptr;
	img_Icon->SetVisibility(bHasRow ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	if (Item.Count.IsZero())
	{
		txt_Count->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	FString Text = QVUnitInt(Item.Count).ToString(ENumberViewType::Unit);
	if (Second != 0)
	{
		Text += FString::Printf(TEXT("/%lld"), static_cast<long long>(Second));
	}
	txt_Count->SetText(FText::FromString(Text));
	txt_Count->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
}

void UWS_RewardItem::Button_OnClicked()
{
	if (!UseTooltip)
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	UI->PlaySound_BtnClick();
	if (UWL_ItemTooltip* Tooltip = Cast<UWL_ItemTooltip>(UI->MakeDefaultWidget(UWL_ItemTooltip::GetResourcePath(), nullptr, 0)))
	{
		Tooltip->SetTooltipData(ItemID_);
	}
}

void UWS_RewardItem::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	if (const UData_RewardItem* Data = Cast<UData_RewardItem>(ListItemObject))
	{
		FItemCount Item;
		Item.ItemID = Data->ItemID;
		Item.Count = QVUnitCount(Data->Count);
		SetItemID(Item, 0);
	}
}
