// Payments: whether a store product may be bought, its price, its contents and its buy count.
//
// Real money (won or dollars) is never checked here: the platform store and the server verify the receipt. So
// the one way to grant a real-money product is Payment_BuyConfirmed, which the purchase answer and
// the offline server call; the store's own path, Payment_BuyIfPossible, refuses such products.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/ClientDataSetup.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/BuyMissionPassInfoTable.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	const FProductInfoRow* FindProduct(int32 ProductID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->ProductInfo_Find(ProductID) : nullptr;
	}

	bool IsLimitedPeriod(EDateKind Kind)
	{
		return Kind >= EDateKind::Day && Kind <= EDateKind::Forever;
	}

	// The price of N purchases (both factors are 32-bit, so the product always fits 64 bits).
	QVUnitCount PriceOf(const FProductInfoRow& Row, int32 N)
	{
		return QVUnitCount(int64(Row.NeedCoinCount) * int64(N));
	}

	// Count x N, held in full whatever its size.
	QVUnitCount TimesN(int64 Count, int32 N)
	{
		FBigInteger Product(Count);
		Product *= FBigInteger(N);
		return QVUnitCount(Product);
	}

	// A row with a negative price or a negative content count would pay the player or take items
	// away: such a product is never sold.
	bool HasNegativeAmount(const FProductInfoRow& Row)
	{
		if (Row.NeedCoinCount < 0)
		{
			return true;
		}
		for (const FBuyItemID& Item : Row.BuyItemIDs)
		{
			if (Item.Count < 0)
			{
				return true;
			}
		}
		for (const FItemCount& Item : Row.ItemsGivenOutDaily)
		{
			if (Item.Count.IsNegative())
			{
				return true;
			}
		}
		return false;
	}
}

EBuyState UQVPlayerDataManager::Payment_GetBuyState(int32 ProductID) const
{
	const FProductInfoRow* Row = FindProduct(ProductID);
	if (!Row)
	{
		return EBuyState::None;
	}
	if (IsLimitedPeriod(Row->DateKind) && GetGameData().Store_GetBuyCounts(Row->DateKind, ProductID) >= Row->BuyMax)
	{
		// Day, Week, Month give their over-the-limit state, Forever gives Have.
		return EBuyState(uint8(Row->DateKind) + 1);
	}
	if (Row->MoneyKind == EMoneyKind::None)
	{
		return EBuyState::Can;
	}
	// A subscription or an ad removal: owned while its money kind holds something.
	QVUnitCount Held;
	if (Money_GetCount(Held, Row->MoneyKind))
	{
		return Held.ToInt64Saturated() == int64(Row->BuyMax) - 1 ? EBuyState::Can : EBuyState::Have;
	}
	return Row->BuyMax == 1 ? EBuyState::Can : EBuyState::Have;
}

bool UQVPlayerDataManager::Payment_ResetBuyState(int32 ProductID) const
{
	const FProductInfoRow* Row = FindProduct(ProductID);
	if (!Row)
	{
		return false;
	}
	GetGameData().Store_SetBuyCounts(Row->DateKind, ProductID, 0);
	return true;
}

bool UQVPlayerDataManager::Payment_BuyIf(int32 ProductID, int32 N)
{
	const FProductInfoRow* Row = FindProduct(ProductID);
	if (!Row || N < 1 || Payment_GetBuyState(ProductID) != EBuyState::Can)
	{
		return false;
	}
	if (Row->NeedCoinCount == 0 || Row->IsRealMoney())
	{
		return true;
	}
	return Money_Spend_If(Row->NeedCoinKind, PriceOf(*Row, N));
}

FText UQVPlayerDataManager::Payment_GetPrice(EMissionKind Kind, int32 Level) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FBuyMissionPassInfoRow* Pass = Tables ? Tables->BuyMissionPass_Find(Kind, Level) : nullptr;
	const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
	FText Price;
	if (Pass && Manager && GetClientDataUI().GetProductPriceText(*Manager, Pass->ProductID, Price))
	{
		return Price;
	}
	return FText::FromString(TEXT("0"));
}

bool UQVPlayerDataManager::Payment_BuyIfPossible(int32 ProductID, int32 N)
{
	return Payment_Buy(ProductID, N, false);
}

bool UQVPlayerDataManager::Payment_BuyConfirmed(int32 ProductID, int32 N)
{
	return Payment_Buy(ProductID, N, true);
}

bool UQVPlayerDataManager::Payment_Buy(int32 ProductID, int32 N, bool bConfirmed)
{
	const FProductInfoRow* Row = FindProduct(ProductID);
	if (Row && Row->IsRealMoney() && !bConfirmed)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Product %d is paid in real money: only a confirmed purchase grants it"), ProductID);
		return false;
	}
	return Payment_BuyIf(ProductID, N) && Payment(Row, N);
}

bool UQVPlayerDataManager::Payment(const FProductInfoRow* Row, int32 N)
{
	if (!Row || N < 1)
	{
		return false;
	}
	if (HasNegativeAmount(*Row))
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Product %d has a negative price or count: not sold"), Row->ItemID);
		return false;
	}
	const QVUnitCount Price = PriceOf(*Row, N);
	if (Row->IsRealMoney())
	{
		// The record's running total of real money spent, in the product's currency.
		Money_AddCount(Row->NeedCoinKind, Price, TEXT("store"));
	}
	else if (!Money_Spend_IfPossible(Row->NeedCoinKind, Price, TEXT("store")))
	{
		return false;
	}

	if (Row->BuyItemPaymentType == 1)
	{
		// The contents come by mail; the offline server's instance has nothing to show.
		if (!bServer_)
		{
			if (UServerMgr* Server = UServerMgr::_Instance.Get())
			{
				Server->send_GetMailList();
			}
			GetUIServices().OpenPopupMessage(UStringMgr::GetStringMenu(TEXT("ProductsAreReceivedByMail")), 0);
		}
	}
	else
	{
		for (const FBuyItemID& Item : Row->BuyItemIDs)
		{
			Item_AddCount(Item.ItemID, TimesN(Item.Count, N), TEXT("store"));
		}
		if (Row->ItemsGivenOutDaily.Num() > 0)
		{
			// One delivery record whatever N: the first delivery now, the popup, the days held.
			FMonthlyRewardInfo Delivery;
			Delivery.RemainingDays = Row->ItemsGivenOutDaily_Lifespan;
			Delivery.Items = Row->ItemsGivenOutDaily;
			MonthlyReward_AddPopup(Payment_DeliveryPopup(Row->MoneyKind), Delivery);
		}
	}
	GetGameData().Store_AddBuyCounts(Row->DateKind, Row->ItemID, N);
	return true;
}
