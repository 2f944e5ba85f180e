/*
 * Presents one limited-time offer: its remaining time, the product it currently sells, and that
 * product's price, menu text and contents. SetData must come first, because it stores the id that
 * the later lookups use and takes the starting lifespan, which SubLifespan then counts down.
 * GetProductID is the centre: price and contents both go through it, so they follow the same
 * choice of product.
 */
#include "Ashenwarden/UI/Controller/Data_LimitedTimeProduct.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"

namespace
{
	const FContentInfo* Content()
	{
		const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
		return Data ? &Data->GetGameData().ContentInfo_ : nullptr;
	}

	// Whether the player data knows a count of the item (true for kinds it reports even at 0), and
	// that count.
	bool HeldCount(int32 ItemID, QVUnitCount& Out)
	{
		const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
		return Data && Data->Item_GetCount(Out, ItemID);
	}
}

const FLimitedTimeProductRow* UData_LimitedTimeProduct::Row() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	return Tables ? Tables->LimitedTimeProduct_Find(ID_) : nullptr;
}

void UData_LimitedTimeProduct::SetData(int32 ID)
{
	ID_ = ID;
	// Reset first, so an offer that is not open keeps a zero lifespan instead of the previous
	// offer's.
	Lifespan_ = FTimespan();
	const FContentInfo* Info = Content();
	const FLimitedTimeProductInfo* Open = Info ? Info->LimitedTimeProductOpen.Find(ID) : nullptr;
	if (Open)
	{
		// Server time is read only here; afterwards the remainder changes only by what SubLifespan
		// is given.
		Lifespan_ = Open->EndTime - GetGameServices().GetServerTime();
	}
}

bool UData_LimitedTimeProduct::SubLifespan(const FTimespan& Elapsed)
{
	Lifespan_ -= Elapsed;
	// True once less than one tick remains, which includes a remainder below zero.
	return Lifespan_.GetTicks() < 1;
}

int32 UData_LimitedTimeProduct::GetProductID() const
{
	const FLimitedTimeProductRow* Offer = Row();
	const FContentInfo* Info = Content();
	// An offer that has a table row but is not in the player's open list still answers 0.
	if (!Offer || !Info || !Info->LimitedTimeProductOpen.Contains(ID_))
	{
		return 0;
	}
	int32 ProductID = Offer->ProductID;
	QVUnitCount Held;
	// The alternative product replaces the base one only when the count is above 0, since
	// HeldCount can succeed with a count of 0.
	if (Offer->IfExist_ItemID != 0 && HeldCount(Offer->IfExist_ItemID, Held) && Held > QVUnitCount(0))
	{
		ProductID = Offer->Then_ProductID;
	}
	if (Offer->Kind == ELimitedTimeProductKind::Free)
	{
		return ProductID;
	}
	// The last purchase level is an offset on the chosen id: base 500 with level 2 gives 502,
	// while a free offer stays at 500.
	return ProductID + Info->LimitedTimeLastPurchaseLevel;
}

FText UData_LimitedTimeProduct::GetPriceText() const
{
	const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
	const UCtrl_Product* Shop = Manager ? Manager->CtrlBuyGame.Get() : nullptr;
	const UData_Product* Product = Shop ? Shop->FindDataProduct(GetProductID()) : nullptr;
	// Text 0 stands in when the manager, the shop controller or the product is not there.
	return Product ? Product->GetPriceCost_Text() : FText::FromString(TEXT("0"));
}

FString UData_LimitedTimeProduct::GetMenuStringID() const
{
	const FLimitedTimeProductRow* Offer = Row();
	if (!Offer)
	{
		return FString();
	}
	QVUnitCount Held;
	if (Offer->IfExist_ItemID != 0 && HeldCount(Offer->IfExist_ItemID, Held))
	{
		return Offer->Then_MenuStringID;
	}
	return Offer->MenuStringID;
}

void UData_LimitedTimeProduct::GetBuyItemIDs(TArray<FBuyItemID>& Out) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FProductInfoRow* Product = Tables ? Tables->ProductInfo_Find(GetProductID()) : nullptr;
	// Out is left as the caller passed it when no product row is found, so old entries remain in
	// it.
	if (Product)
	{
		Out = Product->BuyItemIDs;
	}
}

ELimitedTimeProductKind UData_LimitedTimeProduct::GetKind() const
{
	const FLimitedTimeProductRow* Offer = Row();
	return Offer ? Offer->Kind : ELimitedTimeProductKind::None;
}
