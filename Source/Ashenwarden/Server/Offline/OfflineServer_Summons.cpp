// The offline server's summons: one summon offer bought and rolled, and the bonus items taken.
//
// The offer row is checked and the family must have a roll before anything is spent: a row
// without items is refused and costs nothing. Gloves and belts roll like the other equipment, from
// their own chance rows on the server's stream. The family is the one the request names ("kind"),
// as the client sends it. The roulette spin has its own roll: one prize of the roulette table, at
// most one spin per cool-down of this server's record.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/Offline/QVServerData.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/SummonRouletteTable.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	constexpr int32 NoRollCode = 112;
	constexpr int64 CoolDownTicks = 600LL * 10000000LL;
	// A roulette spin waits five minutes for the next.
	constexpr int64 RouletteCoolDownTicks = 300LL * 10000000LL;
	// The roulette table's slots.
	constexpr int32 RouletteSlots = 8;

	void TrimList(FString& Text)
	{
		if (Text.Len() >= 2)
		{
			Text.RemoveAt(Text.Len() - 1);
		}
	}

	bool HasRoll(ESummonItemKind Kind)
	{
		return Kind == ESummonItemKind::Weapon || Kind == ESummonItemKind::Accessory || Kind == ESummonItemKind::Class ||
			Kind == ESummonItemKind::Soul || Kind == ESummonItemKind::Artifact || Kind == ESummonItemKind::Glove ||
			Kind == ESummonItemKind::Belt;
	}

	bool HasBonusLists(ESummonItemKind Kind)
	{
		return Kind == ESummonItemKind::Weapon || Kind == ESummonItemKind::Accessory || Kind == ESummonItemKind::Class ||
			Kind == ESummonItemKind::Glove || Kind == ESummonItemKind::Belt;
	}

	// The first item id of an equipment family's summon results.
	int32 FirstResultID(ESummonItemKind Kind)
	{
		switch (Kind)
		{
		case ESummonItemKind::Weapon: return 1001;
		case ESummonItemKind::Accessory: return 11001;
		case ESummonItemKind::Glove: return 12001;
		case ESummonItemKind::Belt: return 13001;
		default: return 7001;
		}
	}

	// The low 8 bits of a whole number read from decimal text (0 when it is none).
	uint8 ReadByteText(const FJsonObject& Request, const TCHAR* Key)
	{
		int32 Value = 0;
		return FOfflineServer::ReadInt32(Request, Key, Value) ? uint8(Value & 0xFF) : 0;
	}

	void WriteBonusLists(FGameData& Record, ESummonItemKind Kind, FOfflineAnswerWriter& Writer)
	{
		FString Items;
		FString Summons;
		for (int32 I = 0; I < 4; ++I)
		{
			Items += FString::Printf(TEXT("%d,"), Record.ContentInfo_.GetBonusItemCount(Kind, I));
			Summons += FString::Printf(TEXT("%d,"), Record.ContentInfo_.GetBonusSummonCount(Kind, I));
		}
		TrimList(Items);
		TrimList(Summons);
		if (!Items.IsEmpty())
		{
			Writer.WriteValue(TEXT("bonus_item_counts"), Items);
		}
		if (!Summons.IsEmpty())
		{
			Writer.WriteValue(TEXT("bonus_summon_counts"), Summons);
		}
	}
}

void FOfflineServer::Update_Summon(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	Code = EOfflineResult::Refused;
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!IsDatabaseUsable() || !Manager || !Tables || !ServerData)
	{
		return;
	}
	const ESummonItemKind Kind = ESummonItemKind(ReadByteText(Request, TEXT("kind")));
	const ESummonKind Offer = ESummonKind(ReadByteText(Request, TEXT("summon_kind")));
	if (Kind == ESummonItemKind::Roulette || Offer == ESummonKind::ROULETTE)
	{
		Update_RouletteSpin(Request, Writer, Code);
		return;
	}
	const FSummonInfoRow* Row = Tables->Summon_Find(Offer);
	// Mends a summon paid for nothing: a family without a roll took the price and rolled no item.
	if (!Row || Row->Price < 0 || !HasRoll(Kind))
	{
		return;
	}
	const int32 Count = Row->Count;
	if (Count < 1)
	{
		// Mends a summon paid for nothing: an offer of no items took the price before it answered 112.
		Code = NoRollCode;
		return;
	}
	// An ad summon: the family's cool-down is this server's to check, and the ad must be proven.
	const bool bAdOffer = Offer == ESummonKind::WEAPON_AD || Offer == ESummonKind::ACCESSORY_AD || Offer == ESummonKind::GLOVE_AD ||
		Offer == ESummonKind::BELT_AD || Row->MoneyKind == EMoneyKind::AD_VIDEO30;
	if (bAdOffer)
	{
		const FContentInfo& Info = State.Record.ContentInfo_;
		const FDateTime* EndCoolTime = Kind == ESummonItemKind::Weapon ? &Info.SummonWeaponEndCoolTime
			: Kind == ESummonItemKind::Accessory                      ? &Info.SummonAccessoryEndCoolTime
			: Kind == ESummonItemKind::Glove                          ? &Info.SummonGloveEndCoolTime
			: Kind == ESummonItemKind::Belt                           ? &Info.SummonBeltEndCoolTime
																	  : nullptr;
		if (EndCoolTime && *EndCoolTime > State.ServerTime)
		{
			Code = EOfflineResult::AdSummonCoolDown;
			return;
		}
		// An offer the player holds no ad ticket for is refused before any proof is used up.
		if (!Manager->Money_Spend_If(Row->MoneyKind, QVUnitCount(int64(Row->Price))) || !TakeAdProof(Request, Code))
		{
			return;
		}
	}
	if (!Manager->Money_Spend_IfPossible(Row->MoneyKind, QVUnitCount(int64(Row->Price)), TEXT("summon")))
	{
		Code = EOfflineResult::Refused;
		return;
	}

	FGameData& Record = State.Record;
	FContentInfo& C = Record.ContentInfo_;
	const int32 Level = UQVServerData::GetCurrentSummonLevel(Record, Kind);
	int64* Total = nullptr;
	EEquipType Equip = EEquipType::None;
	FDateTime* CoolDown = nullptr;
	switch (Kind)
	{
	case ESummonItemKind::Weapon:
		Manager->Assignment_AddCount(EAssignmentKind::Daily_Summon, Count);
		Manager->GuideQuest_AddComplete(EGuideQuestKind::Summon_Weapon, Count, 0);
		Total = &C.WeaponSummonCount;
		Equip = EEquipType::Weapon;
		CoolDown = Offer == ESummonKind::WEAPON_AD ? &C.SummonWeaponEndCoolTime : nullptr;
		break;
	case ESummonItemKind::Accessory:
		Manager->Assignment_AddCount(EAssignmentKind::Daily_Summon, Count);
		Manager->GuideQuest_AddComplete(EGuideQuestKind::Summon_Accessory, Count, 0);
		Total = &C.AccessorySummonCount;
		Equip = EEquipType::Accessory;
		CoolDown = Offer == ESummonKind::ACCESSORY_AD ? &C.SummonAccessoryEndCoolTime : nullptr;
		break;
	case ESummonItemKind::Class:
		Manager->Assignment_AddCount(EAssignmentKind::Daily_Summon, Count);
		Manager->GuideQuest_AddComplete(EGuideQuestKind::Summon_Class, Count, 0);
		Total = &C.ArmorSummonCount;
		Equip = EEquipType::Class;
		break;
	case ESummonItemKind::Glove:
		Manager->Assignment_AddCount(EAssignmentKind::Daily_Summon, Count);
		Manager->GuideQuest_AddComplete(EGuideQuestKind::Summon_Glove, Count, 0);
		Total = &C.GloveSummonCount;
		Equip = EEquipType::Glove;
		CoolDown = Offer == ESummonKind::GLOVE_AD ? &C.SummonGloveEndCoolTime : nullptr;
		break;
	case ESummonItemKind::Belt:
		Manager->Assignment_AddCount(EAssignmentKind::Daily_Summon, Count);
		Manager->GuideQuest_AddComplete(EGuideQuestKind::Summon_Belt, Count, 0);
		Total = &C.BeltSummonCount;
		Equip = EEquipType::Belt;
		CoolDown = Offer == ESummonKind::BELT_AD ? &C.SummonBeltEndCoolTime : nullptr;
		break;
	case ESummonItemKind::Soul:
		Manager->Assignment_AddCount(EAssignmentKind::Daily_Summon, Count);
		Manager->GuideQuest_AddComplete(EGuideQuestKind::Summon_Soul, Count, 0);
		Total = &C.SoulSummonCount;
		Equip = EEquipType::Soul;
		break;
	default:
		Manager->GuideQuest_AddComplete(EGuideQuestKind::Summon_Artifact, Count, 0);
		Total = &C.ArtifactSummonCount;
		break;
	}
	*Total += Count;
	const TMap<int32, int32> Batch = ServerData->MakeSummonItems(Kind, Count);
	for (const auto& Pair : Batch)
	{
		if (Kind == ESummonItemKind::Artifact)
		{
			Manager->Artifact_AddCount(Pair.Key, Pair.Value);
		}
		else
		{
			Manager->Common_AddCount(Equip, Pair.Key, Pair.Value);
		}
	}
	if (CoolDown)
	{
		*CoolDown = FDateTime(State.ServerTime.GetTicks() + CoolDownTicks);
	}

	// Bonus money.
	TArray<TPair<int32, int64>> Bonus;
	if (HasBonusLists(Kind))
	{
		const float Factor = Kind == ESummonItemKind::Class ? 600.0f : 100.0f;
		const float PerLevel = float(Level + 1) * 0.5f * float(Count);
		Bonus.Add({Tables->MoneyTable_GetItemID(EMoneyKind::ABRASIVE), FMath::TruncToInt64(double(Factor * PerLevel))});
		const int32 First = FirstResultID(Kind);
		int64 Stones = 0;
		for (const auto& Pair : Batch)
		{
			if (Pair.Value >= 1)
			{
				Stones += int64(Pair.Key - First) * Pair.Value;
			}
		}
		Bonus.Add({Tables->MoneyTable_GetItemID(EMoneyKind::AWAKENING_STONE), Stones});
	}
	else if (Kind == ESummonItemKind::Soul)
	{
		Bonus.Add({Tables->MoneyTable_GetItemID(EMoneyKind::GROWTH_STONE), int64(Count) * 500});
	}
	for (const auto& Entry : Bonus)
	{
		Manager->Item_AddCount(Entry.Key, QVUnitCount(Entry.Value), TEXT("summon_bonus"));
	}

	FString Results;
	for (const auto& Pair : Batch)
	{
		Results += FString::Printf(TEXT("%d:%d,"), Pair.Key, Pair.Value);
	}
	TrimList(Results);
	FString BonusMoney;
	for (const auto& Entry : Bonus)
	{
		BonusMoney += FString::Printf(TEXT("%d:%lld,"), Entry.Key, static_cast<long long>(Entry.Value));
	}
	TrimList(BonusMoney);

	Writer.WriteValue(TEXT("kind"), int32(Kind));
	Writer.WriteValue(TEXT("total_summon_count"), int32(uint32(uint64(*Total))));
	if (!BonusMoney.IsEmpty())
	{
		Writer.WriteValue(TEXT("bonus_money"), BonusMoney);
	}
	if (HasBonusLists(Kind))
	{
		WriteBonusLists(Record, Kind, Writer);
	}
	if (CoolDown)
	{
		Writer.WriteValue(TEXT("ad_summon_end_cool_time"), CoolDown->ToHttpDate());
	}
	const FMoneyInfo& Money = Record.PlayerInfo_.Money;
	// In the client's order: sapphires, then the ad tickets of weapons, accessories, the roulette,
	// gloves and belts.
	Writer.WriteValue(TEXT("left_money"), FString::Printf(TEXT("%s,%s,%s,%s,%s,%s"), *Money.GetMoney(EMoneyKind::SAPPHIRE).ToJsonString(),
		*Money.GetMoney(EMoneyKind::AD_SUMMON_WEAPON).ToJsonString(), *Money.GetMoney(EMoneyKind::AD_SUMMON_ACCESSORY).ToJsonString(),
		*Money.GetMoney(EMoneyKind::AD_SUMMON_ROULETTE).ToJsonString(), *Money.GetMoney(EMoneyKind::AD_SUMMON_GLOVE).ToJsonString(),
		*Money.GetMoney(EMoneyKind::AD_SUMMON_BELT).ToJsonString()));
	if (!Results.IsEmpty())
	{
		Writer.WriteValue(TEXT("results"), Results);
	}
	Code = EOfflineResult::Success;
}

void FOfflineServer::Update_RouletteSpin(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	Code = EOfflineResult::Refused;
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	int32 KindValue = 0;
	int32 OfferValue = 0;
	// Only the roulette family with the roulette offer, each named exactly.
	if (!IsDatabaseUsable() || !Manager || !Tables || !ReadInt32(Request, TEXT("kind"), KindValue) ||
		!ReadInt32(Request, TEXT("summon_kind"), OfferValue) || KindValue != int32(ESummonItemKind::Roulette) ||
		OfferValue != int32(ESummonKind::ROULETTE))
	{
		return;
	}
	const FSummonInfoRow* Offer = Tables->Summon_Find(ESummonKind::ROULETTE);
	if (!Offer || Offer->Price < 1 || Offer->MoneyKind == EMoneyKind::None)
	{
		return;
	}
	// The prizes a spin can land on: the slots whose row names an item of the item table.
	TArray<const FSummonRouletteRow*> Prizes;
	for (int32 Slot = 1; Slot <= RouletteSlots; ++Slot)
	{
		const FSummonRouletteRow* Row = Tables->SummonRoulette_Find(Slot);
		if (Row && Row->Result.Count >= 1 && Row->Result.Count <= MAX_int32 && Tables->ItemTable_Find(Row->Result.ItemID))
		{
			Prizes.Add(Row);
		}
	}
	if (Prizes.IsEmpty())
	{
		Code = NoRollCode;
		return;
	}
	FContentInfo& Content = State.Record.ContentInfo_;
	if (Content.SummonRouletteEndCoolTime > State.ServerTime)
	{
		Code = EOfflineResult::AdSummonCoolDown;
		return;
	}
	// No ticket: refused before the ad's proof is used up.
	const QVUnitCount Price(int64(Offer->Price));
	if (!Manager->Money_Spend_If(Offer->MoneyKind, Price) || !TakeAdProof(Request, Code))
	{
		return;
	}
	if (!Manager->Money_Spend_IfPossible(Offer->MoneyKind, Price, TEXT("summon_roulette")))
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// By the stream's fraction: the low bits of its words repeat after a few draws.
	const int32 Drawn = FMath::Clamp(Random.RandHelper(Prizes.Num()), 0, Prizes.Num() - 1);
	const FSummonRouletteRow& Prize = *Prizes[Drawn];
	Manager->Item_AddCount(Prize.Result.ItemID, QVUnitCount(Prize.Result.Count), TEXT("summon_roulette"));
	Content.SummonRouletteEndCoolTime = FDateTime(State.ServerTime.GetTicks() + RouletteCoolDownTicks);
	Content.RouletteSummonCount += 1;

	const FMoneyInfo& Money = State.Record.PlayerInfo_.Money;
	Writer.WriteValue(TEXT("kind"), int32(ESummonItemKind::Roulette));
	Writer.WriteValue(TEXT("total_summon_count"), int32(uint32(uint64(Content.RouletteSummonCount))));
	Writer.WriteValue(TEXT("ad_summon_end_cool_time"), Content.SummonRouletteEndCoolTime.ToHttpDate());
	Writer.WriteValue(TEXT("left_money"), FString::Printf(TEXT("%s,%s,%s,%s,%s,%s"), *Money.GetMoney(EMoneyKind::SAPPHIRE).ToJsonString(),
		*Money.GetMoney(EMoneyKind::AD_SUMMON_WEAPON).ToJsonString(), *Money.GetMoney(EMoneyKind::AD_SUMMON_ACCESSORY).ToJsonString(),
		*Money.GetMoney(EMoneyKind::AD_SUMMON_ROULETTE).ToJsonString(), *Money.GetMoney(EMoneyKind::AD_SUMMON_GLOVE).ToJsonString(),
		*Money.GetMoney(EMoneyKind::AD_SUMMON_BELT).ToJsonString()));
	Writer.WriteValue(TEXT("results"), FString::Printf(TEXT("%d:%lld"), Prize.Result.ItemID, static_cast<long long>(Prize.Result.Count)));
	Code = EOfflineResult::Success;
}

void FOfflineServer::Update_SummonGetBonusItem(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	int32 KindValue = 0;
	int32 Index = 0;
	if (!IsDatabaseUsable() || !Manager || !ReadInt32(Request, TEXT("kind"), KindValue) || !ReadInt32(Request, TEXT("index"), Index))
	{
		Code = EOfflineResult::Refused;
		return;
	}
	const ESummonItemKind Kind = ESummonItemKind(uint8(KindValue & 0xFF));
	const bool bInRange = Index >= 0 && Index < 4;
	// The step must be one of the family's bonus steps, with a bonus item waiting: a claim of
	// nothing is refused rather than answered as a grant.
	if (!bInRange || Manager->Summon_GetBonusItemID(Kind, Index) == 0 || Manager->Summon_GetBonusItemCount(Kind, Index) <= 0)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	const int32 ID = bInRange ? Manager->Summon_GetBonusItemID(Kind, Index) : 0;
	const int32 N = bInRange ? Manager->Summon_GetBonusItemCount(Kind, Index) : 0;
	if (bInRange)
	{
		Manager->Summon_BonusItemToInventory(Kind, Index);
	}
	Writer.WriteValue(TEXT("kind"), int32(Kind));
	Writer.WriteValue(TEXT("index"), Index);
	Writer.WriteValue(TEXT("reward_item"), FString::Printf(TEXT("%d,%d"), ID, N));
	if (HasBonusLists(Kind))
	{
		WriteBonusLists(State.Record, Kind, Writer);
	}
}
