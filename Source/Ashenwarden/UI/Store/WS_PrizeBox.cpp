/*
 * Turns a product's contents and picture into widgets. Make wraps an item id and count as a list
 * item, the list passes it to UWS_Prize_PackageItemBox, and UpdateData draws it; UWS_PrizeBox is
 * filled directly through SetPrizeData.
 */
#include "Ashenwarden/UI/Store/WS_PrizeBox.h"

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UICommonDef.h"

UData_PrizePackageItem* UData_PrizePackageItem::Make(UObject* Outer, int32 ItemID, const FBigInteger& Count)
{
	UData_PrizePackageItem* Item = NewObject<UData_PrizePackageItem>(Outer);
	Item->ItemID = ItemID;
	Item->Count = Count;
	return Item;
}

void UWS_Prize_PackageItemBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_RewardItem, "WS_RewardItem");
}

void UWS_Prize_PackageItemBox::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	// Null for a missing item or one of another class; UpdateData then collapses the entry.
	pData_Item = Cast<UData_PrizePackageItem>(ListItemObject);
	UpdateData();
}

void UWS_Prize_PackageItemBox::UpdateData()
{
	if (!pData_Item)
	{
		SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	// The big-integer count goes through QVUnitCount to fit FItemCount, while the dump line prints
	// the stored count itself.
	WS_RewardItem->SetItemID(FItemCount(pData_Item->ItemID, QVUnitCount(pData_Item->Count)), 0);
}

FString UWS_Prize_PackageItemBox::DescribeForDump() const
{
	return pData_Item ? FString::Printf(TEXT("item %d x%s"), pData_Item->ItemID, *pData_Item->Count.ToString()) : FString(TEXT("no item"));
}

void UWS_PrizeBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Item, "img_Item");
}

void UWS_PrizeBox::SetPrizeData(const UData_Product* Product)
{
	// A plain pointer, which does not keep the product alive. Set before the check, so null clears
	// the former product too.
	pData_ = Product;
	if (!Product)
	{
		SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	UUICommonDef::SetBrushFromAtlasInterface(img_Item.Get(), Product->GetSprite(), true);
}
