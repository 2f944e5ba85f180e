// The offline server's random boxes (2320) and the ad products taken all at once (2602).
//
// 2320 "Box_ID", "Count": opens Count (1 to MaxBoxesPerRequest) held treasure chests of one kind.
// Each box draws one entry of its chance row on the server's own stream, weighed by the entries'
// chances; an entry's parameters give the amount (one number) or a range to draw it from (two
// numbers), and for an equipment entry the range of item ids of which one copy is given. The boxes
// are spent and the draws granted together; "results" lists the grants as "id:count" entries, in
// the order they were first drawn. Refused, changing nothing: fields missing or out of range, an
// id that is no treasure chest or has no chance row, fewer boxes held than asked (BoxShort), or a
// draw naming a thing the item tables do not know (a broken chance row opens nothing).
//
// 2602 (no fields): every ad-paid product still buyable is bought up to its period's limit, paid
// by the player's ad-removal benefit held on this server; "Total_Reward" lists what was granted as
// "id#count" pairs joined by "#", "buy_count" the products' new counts as "id:count" entries.
// Refused, changing nothing, without the benefit (ProofRefused) or when no ad product is left to
// buy.
#include <cmath>
#include <limits>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Table/ExpendableInfoTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TreasureChestChanceTable.h"

namespace
{
	void TrimList(FString& Text)
	{
		if (!Text.IsEmpty())
		{
			Text.RemoveAt(Text.Len() - 1);
		}
	}

	// The item an entry of a chest gives and how many, drawn from its parameters; false when the
	// entry names nothing the tables know.
	bool DrawEntry(const UTableManager& Tables, const FTreasureChestChanceItemRow& Entry, FRandomStream& Stream, int32& OutID, int64& OutCount)
	{
		const auto Ranged = [&Entry, &Stream](int64& Out) -> bool
		{
			if (Entry.Level.Num() < 1 || !std::isfinite(Entry.Level[0]) || (Entry.Level.Num() > 1 && !std::isfinite(Entry.Level[1])))
			{
				return false;
			}
			const double Low = Entry.Level[0];
			const double High = Entry.Level.Num() > 1 ? Entry.Level[1] : Low;
			if (Low < 0.0 || High < Low || High > double(std::numeric_limits<int32>::max()))
			{
				return false;
			}
			Out = Stream.RandRange(int32(Low), int32(High));
			return true;
		};
		switch (Entry.Kind)
		{
		case ETreasureChestKind::WEAPON:
		case ETreasureChestKind::ACCESSORY:
		case ETreasureChestKind::SOUL:
		case ETreasureChestKind::ARMOR:
		{
			int64 ID = 0;
			if (!Ranged(ID) || !Tables.ItemTable_Find(int32(ID)))
			{
				return false;
			}
			OutID = int32(ID);
			OutCount = 1;
			return true;
		}
		case ETreasureChestKind::DICE:
		{
			const UExpendableInfoTable* Expendables = Tables.GetTableContainer().ExpendableInfoTable.Get();
			const FExpendableInfoRow* Dice = Expendables ? Expendables->FindByName(EExpendableName::DICE) : nullptr;
			if (!Dice || !Ranged(OutCount))
			{
				return false;
			}
			OutID = Dice->ItemID;
			return true;
		}
		case ETreasureChestKind::None:
			return false;
		default:
		{
			// The money kinds carry their money's name.
			int64 Money = 0;
			if (!AwGetEnumInfo(EMoneyKind::None)->FindValueByName(AwGetEnumInfo(Entry.Kind)->GetNameStringByValue(int64(Entry.Kind)), Money) ||
				!Ranged(OutCount))
			{
				return false;
			}
			OutID = Tables.MoneyTable_GetItemID(EMoneyKind(Money));
			return OutID != 0;
		}
		}
	}
}

void FOfflineServer::Update_OpenRewardBox(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	Code = EOfflineResult::Refused;
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	int32 BoxID = 0;
	int32 Count = 0;
	if (!IsDatabaseUsable() || !Manager || !Tables || !ReadInt32(Request, TEXT("Box_ID"), BoxID) || !ReadInt32(Request, TEXT("Count"), Count) ||
		Count < 1 || Count > MaxBoxesPerRequest)
	{
		return;
	}
	const FExpendableInfoRow* Box = Tables->Expendable_Find(BoxID);
	const UTreasureChestChanceTable* Chances = Tables->GetTableContainer().TreasureChestChanceTable.Get();
	const FTreasureChestChanceRow* Chest = Chances ? Chances->GetTableMap().Find(BoxID) : nullptr;
	if (!Box || Box->ExpendableType != EExpendableType::TREASURE_CHEST || !Chest || Chest->GetTotalChance() <= 0)
	{
		return;
	}
	QVUnitCount Held;
	if (!Manager->Item_GetCount(Held, BoxID) || Held.ToInt64Saturated() < Count)
	{
		Code = EOfflineResult::BoxShort;
		return;
	}

	TMap<int32, int64> Drawn;
	const uint64 Total = uint64(Chest->GetTotalChance());
	for (int32 N = 0; N < Count; ++N)
	{
		const uint64 Wide = (uint64(Random.GetUnsignedInt()) << 32) | uint64(Random.GetUnsignedInt());
		const FTreasureChestChanceItemRow* Entry = Chest->PickEntry(int64(Wide % Total));
		int32 ID = 0;
		int64 Amount = 0;
		if (!Entry || !DrawEntry(*Tables, *Entry, Random, ID, Amount))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: chest %d draws an entry no table knows; nothing is opened"), BoxID);
			return;
		}
		if (Amount > 0)
		{
			Drawn.FindOrAdd(ID) += Amount;
		}
	}
	if (!Manager->Item_SubCount(BoxID, QVUnitCount(int64(Count)), TEXT("Use_OpenRandomBox")))
	{
		return;
	}
	FString Results;
	for (const TPair<int32, int64>& Pair : Drawn)
	{
		if (!Manager->Item_AddCount(Pair.Key, QVUnitCount(Pair.Value), TEXT("OpenRandomBox")))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: chest %d: item %d x%lld cannot be held; nothing is opened"), BoxID, Pair.Key,
				static_cast<long long>(Pair.Value));
			return;
		}
		Results += FString::Printf(TEXT("%d:%lld,"), Pair.Key, static_cast<long long>(Pair.Value));
	}
	TrimList(Results);
	Code = EOfflineResult::Success;
	Writer.WriteValue(TEXT("results"), Results);
}

void FOfflineServer::Update_TakeAllADProduct(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	(void)Request;
	Code = EOfflineResult::Refused;
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!IsDatabaseUsable() || !Manager || !Tables)
	{
		return;
	}
	if (!Manager->Money_IsRemoveAd())
	{
		Code = EOfflineResult::ProofRefused;
		return;
	}
	TMap<int32, int64> Granted;
	FString BuyCounts;
	for (const TPair<int32, FProductInfoRow>& Pair : Tables->ProductInfo_All())
	{
		const FProductInfoRow& Row = Pair.Value;
		// Only products with a limit: an unlimited ad product is never "all taken".
		if (Row.Enable == 0 || Row.NeedCoinKind != EMoneyKind::AD_VIDEO30 || Row.BuyMax < 1 || Manager->Payment_GetBuyState(Row.ItemID) != EBuyState::Can)
		{
			continue;
		}
		const int32 Left = Row.BuyMax - State.Record.Store_GetBuyCounts(Row.DateKind, Row.ItemID);
		int32 Bought = 0;
		for (; Bought < Left; ++Bought)
		{
			// The mail-delivered kind is not taken here: its items would not be in the answer.
			if (Row.BuyItemPaymentType != 0 || !Manager->Payment_BuyIfPossible(Row.ItemID, 1))
			{
				break;
			}
		}
		if (Bought == 0)
		{
			continue;
		}
		for (const FBuyItemID& Item : Row.BuyItemIDs)
		{
			Granted.FindOrAdd(Item.ItemID) += int64(Item.Count) * Bought;
		}
		BuyCounts += FString::Printf(TEXT("%d:%d,"), Row.ItemID, State.Record.Store_GetBuyCounts(Row.DateKind, Row.ItemID));
	}
	if (BuyCounts.IsEmpty())
	{
		return;
	}
	TrimList(BuyCounts);
	FString Rewards;
	for (const TPair<int32, int64>& Pair : Granted)
	{
		Rewards += FString::Printf(TEXT("%d#%lld#"), Pair.Key, static_cast<long long>(Pair.Value));
	}
	TrimList(Rewards);
	Code = EOfflineResult::Success;
	Writer.WriteValue(TEXT("Total_Reward"), Rewards);
	Writer.WriteValue(TEXT("buy_count"), BuyCounts);
}
