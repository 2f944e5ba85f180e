// Limited-time products: offers that open for a few hours when the player reaches a threshold of
// progress. One offer of a kind is open at a time; later ones wait in the reserve list. The open
// offers, the last enabled id of each kind, the reserve list and the purchase level are part of the
// game record; the list of offers shown lives here and is rebuilt from the open offers.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Manager/ClientDataSetup.h"

#include <cmath>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// The most purchases of offers the record counts.
	constexpr int32 MaxPurchaseLevel = 3;
	constexpr double TicksPerHour = 36000000000.0;

	const FLimitedTimeProductRow* FindOffer(int32 ID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->LimitedTimeProduct_Find(ID) : nullptr;
	}

	// The record's entry of the last enabled id of the offer's kind, or null when the record has
	// none for that kind.
	int32* LastEnabledOfKind(FContentInfo& Content, ELimitedTimeProductKind Kind)
	{
		const int32 Index = int32(uint8(Kind));
		return Index < Content.LimitedTimeProductIndex.Num() ? &Content.LimitedTimeProductIndex[Index] : nullptr;
	}

	ELimitedTimeProductKind KindOf(int32 ID)
	{
		const FLimitedTimeProductRow* Row = FindOffer(ID);
		return Row ? Row->Kind : ELimitedTimeProductKind::None;
	}
}

FDateTime UQVPlayerDataManager::LimitedTimeProduct_EndTime(const FDateTime& Now, int32 Hours)
{
	const double Ticks = std::floor(double(Hours) * TicksPerHour + 0.5);
	// Beyond the range of the clock the time saturates.
	constexpr double Limit = 9.0e18;
	const int64 Span = Ticks >= Limit ? int64(Limit) : Ticks <= -Limit ? -int64(Limit) : int64(Ticks);
	return Now + FTimespan(Span);
}

bool UQVPlayerDataManager::LimitedTimeProduct_CheckAfterEnable(ELimitedTimeProductKind Kind, int32 Value)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return false;
	}
	const TArray<FLimitedTimeProductRow>& Rows = Tables->LimitedTimeProduct_GetList(Kind);
	if (Rows.Num() == 0 || Value < Rows[0].Target)
	{
		return false;
	}
	for (int32 I = 1; I < Rows.Num(); ++I)
	{
		if (Rows[I].Target > Value)
		{
			LimitedTimeProduct_Enable(Rows[I - 1].ID);
			return true;
		}
	}
	// At or beyond the last threshold nothing opens: the last row only bounds the one before it.
	return true;
}

bool UQVPlayerDataManager::LimitedTimeProduct_Enable(int32 ProductID)
{
	const FLimitedTimeProductRow* Row = FindOffer(ProductID);
	if (!Row || LimitedTimeProduct_CheckOrAddReserved(ProductID))
	{
		return false;
	}
	FContentInfo& Content = GetGameData().ContentInfo_;
	int32* LastEnabled = LastEnabledOfKind(Content, Row->Kind);
	if (!LastEnabled)
	{
		return false;
	}
	TArray<const FLimitedTimeProductRow*> Skipped;
	UTableManager::_Instance->LimitedTimeProduct_FindMore(Skipped, *LastEnabled, ProductID);
	*LastEnabled = ProductID;

	// Every offer skipped since the last one of the kind opens now, with this offer's hours.
	const FDateTime EndTime = LimitedTimeProduct_EndTime(GetGameServices().GetServerTime(), Row->Hours);
	for (const FLimitedTimeProductRow* Offer : Skipped)
	{
		if (!Content.LimitedTimeProductOpen.Contains(Offer->ID))
		{
			FLimitedTimeProductInfo Info;
			Info.EndTime = EndTime;
			Content.LimitedTimeProductOpen.Add(Offer->ID, Info);
			resp_LimitedTimeProduct();
		}
	}
	if (Skipped.Num() == 0)
	{
		return false;
	}
	SendLimitedTimeProductOpen();
	if (UObject* List = WS_LimitedTimeProductList_.Get())
	{
		GetClientDataUI().UpdateLimitedTimeProductList(List);
	}
	return true;
}

bool UQVPlayerDataManager::LimitedTimeProduct_CheckOrAddReserved(int32 ProductID)
{
	const FLimitedTimeProductRow* Row = FindOffer(ProductID);
	if (!Row)
	{
		return false;
	}
	FContentInfo& Content = GetGameData().ContentInfo_;
	const int32* LastEnabled = LastEnabledOfKind(Content, Row->Kind);
	if (!LastEnabled || *LastEnabled >= ProductID)
	{
		return false;
	}
	for (const auto& Open : Content.LimitedTimeProductOpen)
	{
		const FLimitedTimeProductRow* OpenRow = FindOffer(Open.Key);
		if (OpenRow && OpenRow->Kind == Row->Kind)
		{
			// Mends lost data: a newly reserved offer takes the first empty entry (a record answer gives
			// the list as nine entries, zeros behind the ids, and cuts what lies past them) and is sent
			// as an opened one is, or the next login's record leaves it out and it never opens.
			TArray<int32>& Reserved = Content.LimitedTimeProductReserved;
			if (!Reserved.Contains(ProductID))
			{
				const int32 Empty = Reserved.IndexOfByKey(0);
				if (Empty != INDEX_NONE)
				{
					Reserved[Empty] = ProductID;
				}
				else if (Reserved.Num() < FContentInfo::LimitedTimeProductReservedNum)
				{
					Reserved.Add(ProductID);
				}
				else
				{
					// Mends offers lost at the next login: a tenth entry was kept and sent, which the next
					// login's nine entries cut, so the two records parted. The offer is not kept; it is
					// not counted as enabled either, so the next offer of its kind that opens opens it too.
					UE_LOG(LogAshenwarden, Log,
						TEXT("Limited-time offer %d is not kept waiting: the %d entries of the reserve list are taken; the next offer of its kind to open opens it too"),
						ProductID, FContentInfo::LimitedTimeProductReservedNum);
					return true;
				}
				SendLimitedTimeProductOpen();
			}
			return true;
		}
	}
	return false;
}

bool UQVPlayerDataManager::LimitedTimeProduct_RemoveAfterCheck(int32 BoughtID)
{
	FContentInfo& Content = GetGameData().ContentInfo_;
	const FDateTime Now = GetGameServices().GetServerTime();
	const TMap<int32, FLimitedTimeProductInfo> Open = Content.LimitedTimeProductOpen;
	bool bClosed = false;
	for (const auto& Offer : Open)
	{
		if (Offer.Key == BoughtID)
		{
			Content.LimitedTimeLastPurchaseLevel = FMath::Min(Content.LimitedTimeLastPurchaseLevel + 1, MaxPurchaseLevel);
		}
		else if (Now < Offer.Value.EndTime)
		{
			continue;
		}
		// Bought, or its end time has come.
		bClosed = true;
		Content.LimitedTimeProductOpen.Remove(Offer.Key);
		LimitedTimeProduct_DataRemove(Offer.Key);
		const ELimitedTimeProductKind Kind = KindOf(Offer.Key);
		TArray<int32> Waiting;
		for (const int32 Reserved : Content.LimitedTimeProductReserved)
		{
			if (FindOffer(Reserved) && KindOf(Reserved) == Kind)
			{
				Waiting.AddUnique(Reserved);
			}
		}
		// The list keeps its length, zeros behind the ids that still wait: a login gives it as nine
		// entries, and the list sent to the server keeps that shape, so both hold the same list.
		const int32 Entries = Content.LimitedTimeProductReserved.Num();
		for (const int32 Reserved : Waiting)
		{
			Content.LimitedTimeProductReserved.Remove(Reserved);
		}
		while (Content.LimitedTimeProductReserved.Num() < Entries)
		{
			Content.LimitedTimeProductReserved.Add(0);
		}
		// The first that can open opens; the others are reserved again behind it.
		for (const int32 Reserved : Waiting)
		{
			LimitedTimeProduct_Enable(Reserved);
		}
	}
	if (bClosed)
	{
		SendLimitedTimeProductOpen();
	}
	TArray<int32> NowOpen;
	Content.LimitedTimeProductOpen.GetKeys(NowOpen);
	for (const int32 ID : NowOpen)
	{
		LimitedTimeProduct_DataAdd(ID);
	}
	return true;
}

void UQVPlayerDataManager::LimitedTimeProduct_DataAdd(int32 ProductID)
{
	if (LimitedTimeProductShown_.Contains(ProductID))
	{
		return;
	}
	LimitedTimeProductShown_.Add(ProductID);
	Data_LimitedTimeProducts_.Add(bServer_ ? nullptr : GetClientDataUI().MakeLimitedTimeProduct(this, ProductID));
}

void UQVPlayerDataManager::LimitedTimeProduct_DataRemove(int32 ProductID)
{
	const int32 Index = LimitedTimeProductShown_.Find(ProductID);
	if (Index == INDEX_NONE)
	{
		return;
	}
	LimitedTimeProductShown_.RemoveAt(Index);
	if (Data_LimitedTimeProducts_.IsValidIndex(Index))
	{
		if (UObject* Record = Data_LimitedTimeProducts_[Index].GetObject())
		{
			Record->MarkAsGarbage();
		}
		Data_LimitedTimeProducts_.RemoveAt(Index);
	}
}
