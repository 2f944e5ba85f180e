// The pieces that show what a product holds: UData_PrizePackageItem is one content entry (an item
// id and how many), UWS_Prize_PackageItemBox the pooled list entry that shows one as a reward icon
// with its count, and UWS_PrizeBox the product's picture.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UData_Product;
class UWS_RewardItem;

class UData_PrizePackageItem : public UObject
{
	AW_CLASS(UData_PrizePackageItem, UObject)

public:
	int32 ItemID = 0;
	FBigInteger Count;

	static UData_PrizePackageItem* Make(UObject* Outer, int32 ItemID, const FBigInteger& Count);
};

class UWS_Prize_PackageItemBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_Prize_PackageItemBox, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_Prize_PackageItemBox.WS_Prize_PackageItemBox_C'");

	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<UData_PrizePackageItem> pData_Item;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	void UpdateData();
	FString DescribeForDump() const override;
};

class UWS_PrizeBox : public UUserWidget
{
	AW_CLASS(UWS_PrizeBox, UUserWidget)

public:
	TObjectPtr<UImage> img_Item;
	const UData_Product* pData_ = nullptr;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void SetPrizeData(const UData_Product* Product);
};
