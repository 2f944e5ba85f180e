// The offline server's purchases, artifacts and the ad bonus of the offline reward.
//
// Purchases paid in game money or by an ad go through the player data manager's store rules (buy
// limit, price); an ad price is paid only with an unused ad proof of the player (or the player's
// ad-removal benefit on this server). Real-money products only through the confirmation, and only
// for the store's signed receipt of the product's offer and the player, once per store
// transaction: a transaction delivered before is answered 0 again and grants nothing. Reserving
// gives each order its own id. A mail-delivered product arrives as a mail with the next mail id; a
// subscription starts on the server's day. An event product is sold for game money only while a
// running shop event lists it in one of its shops.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/PlayerSkillsTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Platform/SignedRecord.h"
#include "Engine/Text/Text.h"

namespace
{
	constexpr int64 TicksPerDay = 864000000000LL;
	// No store sells more than this many of one product in one request.
	constexpr int32 MaxBuyCount = 1000000;

	void TrimList(FString& Text)
	{
		if (Text.Len() >= 2)
		{
			Text.RemoveAt(Text.Len() - 1);
		}
	}
}

void FOfflineServer::Update_PurchaseProduct(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	int32 ProductID = 0;
	int32 DateKind = 0;
	int32 Count = 0;
	if (!IsDatabaseUsable() || !Manager || !ReadInt32(Request, TEXT("order_id"), ProductID) || !ReadInt32(Request, TEXT("count"), Count) ||
		Count < 1 || Count > MaxBuyCount)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	if (!ReadInt32(Request, TEXT("date_kind"), DateKind) || DateKind < 0 || DateKind >= int32(EDateKind::MaxCount))
	{
		DateKind = 0;
	}
	// Bought or refused, the answer names the product, the count and the period's purchase count
	// (the record's own on a refusal, which the client takes over).
	const auto WriteCounts = [&]() {
		Writer.WriteValue(TEXT("order_id"), ProductID);
		Writer.WriteValue(TEXT("count"), Count);
		Writer.WriteValue(TEXT("buy_count"), State.Record.Store_GetBuyCounts(EDateKind(DateKind), ProductID));
	};
	const auto Refuse = [&]() {
		WriteCounts();
		bAnswerOnRefusal = true;
		Code = EOfflineResult::Refused;
	};
	// Real-money products are refused here: they are bought through the confirmation only.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FProductInfoRow* Row = Tables ? Tables->ProductInfo_Find(ProductID) : nullptr;
	// An event product is sold only by a shop of an event running now (the line rewards of the
	// bingo, event products too, are no shop's and never sold).
	if (Row && Row == Tables->EventProductInfo_Find(ProductID) && !IsEventProductOnSale(ProductID))
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: event product %d is not on sale in a running event's shop; purchase refused"), ProductID);
		Refuse();
		return;
	}
	// One watched ad pays for one unit.
	if (Row && Row->NeedCoinKind == EMoneyKind::AD_VIDEO30 && (Count != 1 || !TakeAdProof(Request, Code)))
	{
		const int32 ProofCode = Code;
		Refuse();
		Code = ProofCode == EOfflineResult::Success ? EOfflineResult::Refused : ProofCode;
		return;
	}
	if (!Manager->Payment_BuyIfPossible(ProductID, Count))
	{
		Refuse();
		return;
	}
	WriteCounts();
}

void FOfflineServer::Update_ReserveCashProduct(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	int32 ProductID = 0;
	const FProductInfoRow* Row = IsDatabaseUsable() && Tables && ReadInt32(Request, TEXT("ProductID"), ProductID) ? Tables->ProductInfo_Find(ProductID) : nullptr;
	if (!Row || Row->OfferID.IsEmpty())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// Every order its own id; the store's offer id beside it.
	const int64 Serial = State.NextOrderSerial++;
	Writer.WriteValue(TEXT("OrderID"), FString::Printf(TEXT("ord-%lld-%08x"), static_cast<long long>(Serial), Random.GetUnsignedInt()));
	Writer.WriteValue(TEXT("OfferID"), Row->OfferID);
}

void FOfflineServer::Update_ConfirmCashProduct(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	int32 ProductID = 0;
	const FProductInfoRow* Row = IsDatabaseUsable() && Manager && Tables && ReadInt32(Request, TEXT("ProductID"), ProductID)
		? Tables->ProductInfo_Find(ProductID)
		: nullptr;
	if (!Row || !Row->IsRealMoney() || Row->OfferID.IsEmpty())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// The store's receipt of this product's offer, charged to this player.
	FString ReceiptText;
	FStoreReceipt Receipt;
	if (!ReadText(Request, TEXT("Receipt"), ReceiptText) || !FStoreReceipt::Verify(ReceiptText.View(), VerifyKeys.StoreKey, Receipt) ||
		Receipt.OfferID != Row->OfferID || State.UserKey.IsEmpty() || Receipt.UserID != State.UserKey)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: the confirmation of product %d has no valid store receipt and is refused"), ProductID);
		Code = EOfflineResult::ProofRefused;
		return;
	}
	Writer.WriteValue(TEXT("TransactionID"), Receipt.TransactionID);
	if (State.DeliveredTransactions.Contains(Receipt.TransactionID))
	{
		// Delivered before (a resend after a lost answer): success, and nothing more.
		Writer.WriteValue(TEXT("Delivered"), 0);
		return;
	}
	// The purchase counts and grants first (buy limit checked).
	if (!Manager->Payment_BuyConfirmed(ProductID, 1))
	{
		Code = EOfflineResult::Refused;
		return;
	}
	State.DeliveredTransactions.Add(Receipt.TransactionID);
	Writer.WriteValue(TEXT("Delivered"), 1);
	if (Row->BuyItemPaymentType == 1 && !Row->BuyItemIDs.IsEmpty())
	{
		FMailInfo Mail;
		Mail.MailTitle_ = FText::FromStringTable(StringTable_ProductName, Row->NameKor_StringID).ToString();
		Mail.send_Date_ = State.ServerTime;
		for (const FBuyItemID& Item : Row->BuyItemIDs)
		{
			Mail.Item_List_.Add(FItemCount(Item.ItemID, QVUnitCount(Item.Count)));
		}
		AddMail(MoveTemp(Mail));
	}
	FContentInfo& C = State.Record.ContentInfo_;
	FDateTime* Start = nullptr;
	FDateTime* LastDay = nullptr;
	TArray<FItemCount>* Items = nullptr;
	switch (Row->MoneyKind)
	{
	case EMoneyKind::MONTHLY_SAPPHIRE:
		Start = &C.MonthlySapphire_Start;
		LastDay = &C.MonthlySapphire_LastDay;
		Items = &C.MonthlySapphire_Items;
		break;
	case EMoneyKind::MONTHLY_DUNGEON:
		Start = &C.MonthlyDungeon_Start;
		LastDay = &C.MonthlyDungeon_LastDay;
		Items = &C.MonthlyDungeon_Items;
		break;
	case EMoneyKind::REMOVE_AD:
		Start = &C.MonthlyRemoveAd_Start;
		LastDay = &C.MonthlyRemoveAd_LastDay;
		Items = &C.MonthlyRemoveAd_Items;
		break;
	default:
		break;
	}
	if (Start)
	{
		// The server's day, not the device's; the first daily delivery is due at once.
		*Start = State.ServerTime.GetDate();
		*Items = Row->ItemsGivenOutDaily;
		*LastDay = FDateTime(State.ServerTime.GetTicks() - TicksPerDay);
	}
}

// One artifact as "id:copies:level". The copies are named too: at the top level the copies not
// used stay held, and the level-only form would tell the client that none are left.
static FString ArtifactEntry(const UQVPlayerDataManager& Manager, int32 ID)
{
	return FString::Printf(TEXT("%d:%d:%d"), ID, FMath::Max(Manager.Artifact_GetCount(ID), 0), Manager.Artifact_GetLevel(ID));
}

void FOfflineServer::Update_LevelUpArtifact(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	int32 ID = 0;
	if (!IsDatabaseUsable() || !Manager || !Tables || !ReadInt32(Request, TEXT("id"), ID) || !Tables->ArtifactInfo_Find(ID))
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// Only copies held can be applied: a level-up that changes nothing is refused.
	const int32 LevelBefore = Manager->Artifact_GetLevel(ID);
	const int32 CountBefore = Manager->Artifact_GetCount(ID);
	Manager->Artifact_Enhance(ID);
	if (Manager->Artifact_GetLevel(ID) == LevelBefore && Manager->Artifact_GetCount(ID) == CountBefore)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: artifact %d level-up refused: no copy of it to apply"), ID);
		Code = EOfflineResult::Refused;
		return;
	}
	Writer.WriteValue(TEXT("artifacts"), ArtifactEntry(*Manager, ID));
}

void FOfflineServer::Update_LevelUpAllArtifact(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!IsDatabaseUsable() || !Manager || !Tables)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	Manager->Artifact_EnhanceAll();
	FString Levels;
	for (const auto& Pair : Tables->ArtifactInfo_All())
	{
		Levels += ArtifactEntry(*Manager, Pair.Value.ID) + TEXT(",");
	}
	TrimList(Levels);
	Writer.WriteValue(TEXT("artifacts"), Levels);
}

void FOfflineServer::Update_SellArtifact(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	int32 ID = 0;
	if (!IsDatabaseUsable() || !Manager || !Tables || !ReadInt32(Request, TEXT("id"), ID) || !Tables->ArtifactInfo_Find(ID))
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// Only the copies of an artifact at its top level are for sale; everything is checked before
	// anything changes, so a refusal leaves the record as it was.
	const int32 Copies = Manager->Artifact_GetCount(ID);
	if (!Manager->Artifact_IsMaxLevel(ID) || Copies < 1)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: artifact %d sale refused: %s"), ID,
			Copies < 1 ? TEXT("no copy held") : TEXT("not at its top level"));
		Code = EOfflineResult::Refused;
		return;
	}
	const int64 Sapphires = int64(Copies) * ArtifactCopyPrice;
	if (!Manager->Money_AddCount(EMoneyKind::SAPPHIRE, QVUnitCount(Sapphires), TEXT("sell_artifact")))
	{
		Code = EOfflineResult::Refused;
		return;
	}
	Manager->Artifact_SetCount(ID, 0);
	Writer.WriteValue(TEXT("count"), FString::Printf(TEXT("%lld"), static_cast<long long>(Sapphires)));
}

void FOfflineServer::Update_ResetStat(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!IsDatabaseUsable() || !Manager || !Tables)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	if (Manager->Common_GetSumLevel(EEquipType::Passive) <= 0)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: passive reset refused: no passive has a level"));
		Code = EOfflineResult::Refused;
		return;
	}
	if (Manager->Money_GetSaturated(EMoneyKind::SAPPHIRE) < ResetStatPrice)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: passive reset refused: too few sapphires"));
		Code = EOfflineResult::Refused;
		return;
	}
	// What the levels cost, at each passive's own price per level, before they are cleared.
	int64 Refund = 0;
	for (const FPlayerSkillRow* Row : Tables->PlayerSkillTable_GetPassiveSkillList())
	{
		const FSkillInfo* Info = Row ? Manager->GetGameData().SkillInfos_.Find(Row->SkillID) : nullptr;
		if (Info && Info->Level > 0)
		{
			Refund += int64(Info->Level) * Manager->Passive_GetLevelUpCost(Row->SkillID);
		}
	}
	if (!Manager->Money_Spend_IfPossible(EMoneyKind::SAPPHIRE, QVUnitCount(ResetStatPrice), TEXT("reset_stat")))
	{
		Code = EOfflineResult::Refused;
		return;
	}
	Manager->Common_ClearCount(EEquipType::Passive);
	const int32 PointItem = Tables->MoneyTable_GetItemID(EMoneyKind::SKILL_POINT);
	if (Refund > 0 && PointItem > 0)
	{
		Manager->Item_AddCount(PointItem, QVUnitCount(Refund), TEXT("reset_stat_refund"));
		Writer.WriteValue(TEXT("Refund"), FString::Printf(TEXT("%d:%lld"), PointItem, static_cast<long long>(Refund)));
	}
	else
	{
		Writer.WriteValue(TEXT("Refund"), FString());
	}
}

void FOfflineServer::Update_OfflineRewardAdView(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	if (!IsDatabaseUsable() || !Manager)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// The reward itself and its minutes went into the record when it was reported (the client
	// grants it on receipt); what is left to take is the ad bonus, the part above 1x.
	FOfflineRequestFields Fields(Request);
	int64 Bonus = 0;
	Fields.Int(TEXT("B"), Bonus);
	if (Fields.Malformed())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	if (Bonus == 1 && !TakeAdProof(Request, Code))
	{
		return;
	}
	if (Bonus == 1)
	{
		for (const FItemCount& Item : State.WaitOfflineRewardItems)
		{
			const QVUnitCount Extra = Item.Count * double(1.2f) - Item.Count;
			if (Extra > QVUnitCount(int64(0)))
			{
				Manager->Item_AddCount(Item.ItemID, Extra, TEXT("offline_reward"));
			}
		}
	}
	State.WaitOfflineMinute = 0;
	State.WaitOfflineRewardItems.Empty();
}
