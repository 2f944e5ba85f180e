// Summons, artifacts, treasures and products: the requests by which the player gets or spends
// what the server decides (2300, 2310, 2100, 2110, 2140, 2120, 2600, 2602, 2320).
#include "Ashenwarden/Server/ServerMgr.h"

#include <charconv>
#include <limits>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVActionRewardServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Json/JsonObject.h"

namespace
{
	// Item id under which sapphires appear in reward lists. The balance itself moves through
	// EMoneyKind::SAPPHIRE, so an entry with this id is often for display only: the roulette
	// branch and the artifact sale both show it without adding it as an item.
	constexpr int32 SapphireItemID = 6001;
	// The two steps of a real-money order.
	namespace EOfflineCashAction
	{
		constexpr int32 Reserve = 2610;
		constexpr int32 Confirm = 2620;
	}

	// Value starts empty and the result of the read is ignored, so a missing field and an empty
	// one look the same to the caller. Code that must tell them apart, as with
	// "total_summon_count" or "ad_summon_end_cool_time", calls the TryGet methods itself.
	FString StringField(const FJsonObject& Object, const TCHAR* Name)
	{
		FString Value;
		Object.TryGetStringField(Name, Value);
		return Value;
	}

	// A whole decimal token within int32 (no sign but "-", no spaces, no tail).
	bool ReadWholeInt32(std::string_view Text, int32& Out)
	{
		if (Text.empty())
		{
			return false;
		}
		// from_chars stops at the first character it can't use and still reports success, so End
		// must be compared too: "12x" yields 12 with End at "x" and is refused. Out may already
		// hold that 12, so callers must not use it after false.
		const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
		return Error == std::errc() && End == Text.data() + Text.size();
	}

	// Entries "id:value" joined by ","; an entry of any other number of parts is skipped.
	template <typename TValue, typename FRead>
	TMap<int32, TValue> ReadPairs(const FString& Text, FRead&& Read)
	{
		TMap<int32, TValue> Out;
		for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(Text, TEXT(",")))
		{
			const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
			if (Parts.Num() == 2)
			{
				// Add replaces the value of an id already present, so a repeated id keeps its last
				// value and isn't summed: "5:1,5:2" gives 5 with 2.
				Out.Add(UQVSDataConvert::ReadInt32(Parts[0].GetStd()), Read(Parts[1].GetStd()));
			}
		}
		return Out;
	}

	// What a summon family grants, counts and reports (an analytics action of None: the soul or
	// artifact report).
	struct FSummonGrant
	{
		// Key that FindSummonGrant compares; it finds the first matching row, so a kind should
		// have one row.
		ESummonItemKind Kind;
		// Passed to Common_AddCount for each result. The artifact row has None because artifacts
		// go through Artifact_AddCount instead.
		EEquipType EquipType;
		EGuideQuestKind GuideQuest;
		// Whether the copies also count toward Daily_Summon; false in the artifact row only.
		bool bDailyAssignment;
		EGaEventAction Analytics;
		// Reason given to Item_AddCount for the "bonus_money" entries of this family.
		const TCHAR* BonusReason;
	};

	// Roulette has no row: resp_Summon handles it before the lookup. A new summon family needs a
	// row here, and also a case in StoreSummonCount and, if it has an ad cooldown, in
	// FindAdCoolTime; without the row its results are not granted.
	constexpr FSummonGrant SummonGrants[] = {
		{ESummonItemKind::Weapon, EEquipType::Weapon, EGuideQuestKind::Summon_Weapon, true, EGaEventAction::SummonWeapon, TEXT("summon_weapon_bonus")},
		{ESummonItemKind::Accessory, EEquipType::Accessory, EGuideQuestKind::Summon_Accessory, true, EGaEventAction::SummonAccessory,
			TEXT("summon_accessory_bonus")},
		{ESummonItemKind::Class, EEquipType::Class, EGuideQuestKind::Summon_Class, true, EGaEventAction::SummonClass, TEXT("summon_armor_bonus")},
		{ESummonItemKind::Soul, EEquipType::Soul, EGuideQuestKind::Summon_Soul, true, EGaEventAction::None, TEXT("summon_soul_bonus")},
		{ESummonItemKind::Artifact, EEquipType::None, EGuideQuestKind::Summon_Artifact, false, EGaEventAction::None, TEXT("")},
		{ESummonItemKind::Glove, EEquipType::Glove, EGuideQuestKind::Summon_Glove, true, EGaEventAction::SummonGlove, TEXT("summon_glove_bonus")},
		{ESummonItemKind::Belt, EEquipType::Belt, EGuideQuestKind::Summon_Belt, true, EGaEventAction::SummonBelt, TEXT("summon_belt_bonus")},
	};

	const FSummonGrant* FindSummonGrant(ESummonItemKind Kind)
	{
		for (const FSummonGrant& Grant : SummonGrants)
		{
			if (Grant.Kind == Kind)
			{
				return &Grant;
			}
		}
		return nullptr;
	}

	// Count is the server's running total and overwrites the held one. A kind without a case, None
	// included, changes nothing. Class is kept in ArmorSummonCount, which matches its
	// "summon_armor_bonus" reason.
	void StoreSummonCount(FContentInfo& Content, ESummonItemKind Kind, int64 Count)
	{
		switch (Kind)
		{
		case ESummonItemKind::Weapon: Content.WeaponSummonCount = Count; break;
		case ESummonItemKind::Accessory: Content.AccessorySummonCount = Count; break;
		case ESummonItemKind::Class: Content.ArmorSummonCount = Count; break;
		case ESummonItemKind::Soul: Content.SoulSummonCount = Count; break;
		case ESummonItemKind::Artifact: Content.ArtifactSummonCount = Count; break;
		case ESummonItemKind::Roulette: Content.RouletteSummonCount = Count; break;
		case ESummonItemKind::Glove: Content.GloveSummonCount = Count; break;
		case ESummonItemKind::Belt: Content.BeltSummonCount = Count; break;
		default: break;
		}
	}

	// The pointer leads into Content, so the caller writes the end time straight into the record.
	// Class, Soul and Artifact have no slot here and give null, which makes resp_Summon skip the
	// cooldown field.
	FDateTime* FindAdCoolTime(FContentInfo& Content, ESummonItemKind Kind)
	{
		switch (Kind)
		{
		case ESummonItemKind::Weapon: return &Content.SummonWeaponEndCoolTime;
		case ESummonItemKind::Accessory: return &Content.SummonAccessoryEndCoolTime;
		case ESummonItemKind::Roulette: return &Content.SummonRouletteEndCoolTime;
		case ESummonItemKind::Glove: return &Content.SummonGloveEndCoolTime;
		case ESummonItemKind::Belt: return &Content.SummonBeltEndCoolTime;
		default: return nullptr;
		}
	}

	// "id:copies:level" sets both, "id:level" the level with no copies. Each part must be a whole
	// number, the id an artifact of the table, copies and level not negative; anything else changes
	// nothing and answers false (the caller warns once, without the text).
	bool ApplyArtifactEntry(UQVPlayerDataManager& PlayerData, const FString& Entry)
	{
		const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
		// Three slots match the longest accepted entry; the check of Parts.Num() below has to stay
		// ahead of the loop that fills them by index.
		int32 Values[3] = {0, 0, 0};
		if (Parts.Num() != 2 && Parts.Num() != 3)
		{
			return false;
		}
		// All parts are read and checked before anything is written, so an entry that fails at its
		// last part leaves the artifact untouched.
		for (int32 Index = 0; Index < Parts.Num(); ++Index)
		{
			if (!ReadWholeInt32(Parts[Index].GetStd(), Values[Index]) || Values[Index] < 0)
			{
				return false;
			}
		}
		// A maximum level of 0 or less is how an id that isn't in the table shows itself here.
		if (UQVPlayerDataManager::Artifact_GetMaxLevel(Values[0]) <= 0)
		{
			return false;
		}
		if (Parts.Num() == 3)
		{
			// The middle part is the copies and the last one the level: "101:3:7" sets artifact
			// 101 to 3 copies at level 7, while the short form "101:7" sets level 7 with 0 copies.
			PlayerData.Artifact_SetLevel(Values[0], Values[1], Values[2]);
		}
		else
		{
			PlayerData.Artifact_SetLevel(Values[0], 0, Values[1]);
		}
		return true;
	}

	// Takes the number of refused entries, so an answer with many bad ones still logs a single
	// line, and one with none logs nothing.
	void WarnArtifactEntries(const TCHAR* What, int32 Skipped)
	{
		if (Skipped > 0)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("%s answer: %d malformed or unknown artifact entries skipped"), What, Skipped);
		}
	}

	// What an artifact sale or a treasure merge gave, shown as an acquisition in the reward list
	// popup (a merging collection of the items; nothing without a reward controller).
	void ShowAcquisition(const TArray<FItemCount>& Items)
	{
		// Display only. Both callers have already credited the items, so returning early here
		// costs the player the popup and not the reward.
		IQVActionReward* Reward = FindActionReward();
		if (!Reward || Items.IsEmpty())
		{
			return;
		}
		Reward->Reset(ERewardActionType::All);
		for (const FItemCount& Item : Items)
		{
			Reward->AddItem(Item.ItemID, Item.Count);
		}
		Reward->Result_Popup(ERewardPopup::RewardAcquisition, -1);
	}

	// Adds to the record without showing anything; the callers open the reward popup themselves
	// afterwards with the same list.
	void GrantAll(UQVPlayerDataManager& PlayerData, const TArray<FItemCount>& Items, const TCHAR* Reason)
	{
		for (const FItemCount& Item : Items)
		{
			PlayerData.Item_AddCount(Item.ItemID, Item.Count, Reason);
		}
	}
}

// ---------------------------------------------------------------------------------------------
// Summon (2300)

bool UServerMgr::send_Summon(ESummonItemKind Kind, ESummonKind SummonKind, const FServerResponseDelegate& Callback)
{
	// An ad summon, and a roulette spin, carry the proof of the ad just watched.
	const bool bAdOffer = SummonKind == ESummonKind::WEAPON_AD || SummonKind == ESummonKind::ACCESSORY_AD ||
		SummonKind == ESummonKind::GLOVE_AD || SummonKind == ESummonKind::BELT_AD || SummonKind == ESummonKind::ROULETTE;
	// Taken only for the offers listed above, so a paid summon doesn't touch the proof. It is read
	// once here and copied into the writer.
	const FString AdProof = bAdOffer ? TakeAdProof() : FString();
	return SendRequest(EServerAction::Summon,
		[Kind, SummonKind, AdProof](FServerJsonWriter& Writer)
		{
			// Both numbers travel as strings in this request, whereas send_SummonGetBonusItem
			// writes "kind" as a number.
			Writer.WriteValue(TEXT("kind"), FString::FromInt(int32(Kind)));
			Writer.WriteValue(TEXT("summon_kind"), FString::FromInt(int32(SummonKind)));
			// Without a proof the field is left out and the request still goes; the decision is
			// then the server's.
			if (!AdProof.IsEmpty())
			{
				Writer.WriteValue(TEXT("AdProof"), AdProof);
			}
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_Summon), Callback);
}

// Applies the answer in a fixed order: summon total, cooldown end, money left, then the grants,
// then the UI. Each path runs Callback once, after its changes to the record, so a caller that
// reads the record there sees the new state.
void UServerMgr::resp_Summon(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	if (Errors != EServerErrorCode::Success)
	{
		// The summon screen is told of a failure before the caller's callback runs, and nothing in
		// the record is changed.
		GetUIServices().SummonEquip_RespSummonFail();
		Callback.ExecuteIfBound(Errors, Payload);
		return;
	}
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Payload || !PlayerData)
	{
		Callback.ExecuteIfBound(Errors, Payload);
		return;
	}
	FGameData& Record = PlayerData->GetGameData();

	int32 KindNumber = 0;
	Payload->TryGetNumberField(TEXT("kind"), KindNumber);
	// The kind comes from the answer, not from the request. A missing or out-of-range number
	// becomes None: no total, cooldown or item is then stored, but "left_money" is still applied.
	const ESummonItemKind Kind = KindNumber > int32(ESummonItemKind::None) && KindNumber < int32(ESummonItemKind::MaxCount)
		? ESummonItemKind(KindNumber) : ESummonItemKind::None;
	int64 TotalCount = 0;
	// Stored only when the field is present; otherwise the initial 0 would wipe the held total.
	if (Payload->TryGetNumberField(TEXT("total_summon_count"), TotalCount))
	{
		StoreSummonCount(Record.ContentInfo_, Kind, TotalCount);
	}

	// The bonus lists are read up front but used only at the end of the method, so a roulette
	// answer or a kind without a grant row leaves them unused.
	const TMap<int32, int64> BonusMoney = ReadPairs<int64>(StringField(*Payload, TEXT("bonus_money")),
		[](std::string_view Text) { return UQVSDataConvert::ReadInt64(Text); });
	const TArray<int32> BonusItemCounts = UQVSDataConvert::GetIntArrayByString(StringField(*Payload, TEXT("bonus_item_counts")), TEXT(","));
	const TArray<int32> BonusSummonCounts = UQVSDataConvert::GetIntArrayByString(StringField(*Payload, TEXT("bonus_summon_counts")), TEXT(","));

	FString CoolTime;
	// The slot is tested first, so the field is looked up only for kinds that have an ad cooldown.
	// Without the field the held end time stays.
	if (FDateTime* CoolTimeEnd = FindAdCoolTime(Record.ContentInfo_, Kind); CoolTimeEnd && Payload->TryGetStringField(TEXT("ad_summon_end_cool_time"), CoolTime))
	{
		FDateTime Parsed(0);
		if (!FDateTime::ParseHttpDate(CoolTime, Parsed))
		{
			// An unreadable date replaces the held end with the zero date; the old end isn't kept
			// in that case.
			Parsed = FDateTime(0);
		}
		*CoolTimeEnd = Parsed;
	}

	const TArray<FString> LeftMoney = UQVSDataConvert::GetStringArrayByString(StringField(*Payload, TEXT("left_money")), TEXT(","));
	// The list is positional and needs at least its first three amounts; a shorter one is ignored
	// as a whole. With "500,2,1" sapphires become 500, weapon ads 2 and accessory ads 1, and the
	// other three kinds keep their values.
	if (LeftMoney.Num() >= 3)
	{
		// The order is that of the amounts in "left_money". Reordering or inserting a kind here
		// would write amounts to the wrong currency.
		static constexpr EMoneyKind LeftMoneyKinds[] = {EMoneyKind::SAPPHIRE, EMoneyKind::AD_SUMMON_WEAPON, EMoneyKind::AD_SUMMON_ACCESSORY,
			EMoneyKind::AD_SUMMON_ROULETTE, EMoneyKind::AD_SUMMON_GLOVE, EMoneyKind::AD_SUMMON_BELT};
		// Bounded by both lengths: amounts beyond the known kinds are ignored, and kinds beyond
		// the sent amounts are left alone.
		for (int32 i = 0; i < LeftMoney.Num() && i < int32(std::size(LeftMoneyKinds)); ++i)
		{
			const auto Amount = UQVSDataConvert::ReadAmount(LeftMoney[i].GetStd());
			if (Amount.IsNegative())
			{
				// No one holds less than nothing: a garbled amount leaves the held one as it is.
				UE_LOG(LogAshenwarden, Warning, TEXT("Summon answer: a negative \"left_money\" amount is ignored"));
				// Only this position is skipped; the index still advances, so the amounts after it
				// stay matched to their kinds.
				continue;
			}
			// The amount is the balance after the summon, so it is set and not added. The
			// broadcast follows the write so that listeners read the new balance.
			Record.PlayerInfo_.Money.SetMoney(LeftMoneyKinds[i], Amount);
			PlayerData->OnMoneyChanged.Broadcast(LeftMoneyKinds[i]);
		}
	}

	const TMap<int32, int32> Results = ReadPairs<int32>(StringField(*Payload, TEXT("results")),
		[](std::string_view Text) { return UQVSDataConvert::ReadInt32(Text); });

	// Has to run before the first grant, while Summon_OpenBattlePowerMessage runs after the last.
	// Further down it would work on a record that already holds the new items.
	PlayerData->Save_CombatPowerCach();

	// Must stay ahead of FindSummonGrant, which returns null for Roulette and would end the method
	// with nothing granted.
	if (Kind == ESummonItemKind::Roulette)
	{
		TArray<FItemCount> Collected;
		for (const auto& Result : Results)
		{
			// Id 0 and counts below 1 are neither granted nor shown.
			if (Result.Key == 0 || Result.Value < 1)
			{
				continue;
			}
			// The sapphires of a spin are already in "left_money".
			if (Result.Key != SapphireItemID)
			{
				PlayerData->Item_AddCount(Result.Key, QVUnitCount(Result.Value), TEXT("summon_roulette"));
			}
			// Sapphires are collected too, so the player sees them among the rewards although they
			// were not added above.
			Collected.Add(FItemCount(Result.Key, QVUnitCount(Result.Value)));
		}
		GetUIServices().Reward_CollectItems(Collected);
		Callback.ExecuteIfBound(EServerErrorCode::Success, Payload);
		return;
	}

	const FSummonGrant* Grant = FindSummonGrant(Kind);
	// Reached by None and by any kind without a row. The caller still gets its callback, and the
	// money set above stays applied.
	if (!Grant)
	{
		Callback.ExecuteIfBound(Errors, Payload);
		return;
	}
	if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
	{
		// Soul and Artifact carry the action None in the table, so they need their own reports and
		// must not fall into the default. The reports get Results as received, before the loop
		// below drops counts under 1.
		switch (Grant->Kind)
		{
		case ESummonItemKind::Soul: Analytics->SummonSouls(Results); break;
		case ESummonItemKind::Artifact: Analytics->SummonArtifacts(Results); break;
		default: Analytics->SummonItems(Grant->Analytics, Results); break;
		}
	}
	for (const auto& Result : Results)
	{
		if (Result.Value <= 0)
		{
			continue;
		}
		if (Grant->Kind == ESummonItemKind::Artifact)
		{
			// Id 0 adds no artifact, but its count still goes to the guide quest below.
			if (Result.Key != 0)
			{
				PlayerData->Artifact_AddCount(Result.Key, Result.Value);
			}
		}
		else
		{
			PlayerData->Common_AddCount(Grant->EquipType, Result.Key, Result.Value);
		}
		// Progress grows by copies and not by entries: results "11:3,12:2" add 3 and then 2, so
		// the quest moves by 5.
		PlayerData->GuideQuest_AddComplete(Grant->GuideQuest, Result.Value, 0);
		if (Grant->bDailyAssignment)
		{
			PlayerData->Assignment_AddCount(EAssignmentKind::Daily_Summon, Result.Value);
		}
	}
	// The keys are item ids, so the bonus goes through Item_AddCount whatever the summon family
	// is.
	for (const auto& Bonus : BonusMoney)
	{
		PlayerData->Item_AddCount(Bonus.Key, QVUnitCount(Bonus.Value), Grant->BonusReason);
	}
	GetUIServices().Summon_OpenBattlePowerMessage();
	// The bonus item and summon counts are only handed to the UI here; TakeSummonBonusLists is
	// what writes them to the record.
	GetUIServices().SummonEquip_RespSummon2(BonusMoney, BonusItemCounts, BonusSummonCounts, Results);
	Callback.ExecuteIfBound(Errors, Payload);
}

// Writes the two bonus lists of an answer into the record, with the position in the list as the
// step: "2,0,1" sets step 0 to 2, step 1 to 0 and step 2 to 1. Steps past the end of a list keep
// their values. Unlike resp_Summon, a bad kind stops it at once instead of being mapped to None.
void UServerMgr::TakeSummonBonusLists(const FJsonObject& Payload)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	int32 KindNumber = 0;
	Payload.TryGetNumberField(TEXT("kind"), KindNumber);
	if (!PlayerData || KindNumber <= 0 || KindNumber >= int32(ESummonItemKind::MaxCount))
	{
		return;
	}
	const ESummonItemKind Kind = ESummonItemKind(KindNumber);
	const TArray<int32> Items = UQVSDataConvert::GetIntArrayByString(StringField(Payload, TEXT("bonus_item_counts")), TEXT(","));
	for (int32 Step = 0; Step < Items.Num(); ++Step)
	{
		PlayerData->Summon_SetBonusItemCount(Kind, Step, Items[Step]);
	}
	// This list is walked by its own length, so the two may differ in size.
	const TArray<int32> Progress = UQVSDataConvert::GetIntArrayByString(StringField(Payload, TEXT("bonus_summon_counts")), TEXT(","));
	for (int32 Step = 0; Step < Progress.Num(); ++Step)
	{
		PlayerData->Summon_SetBonusCount(Kind, Step, Progress[Step]);
	}
}

// ---------------------------------------------------------------------------------------------
// Summon bonus item (2310)

void UServerMgr::send_SummonGetBonusItem(ESummonItemKind Kind, int32 Index, const FServerResponseDelegate& Callback)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// With no bonus item held for this step nothing is sent, and Callback isn't run either; a
	// caller must not wait for it.
	if (!PlayerData || PlayerData->Summon_GetBonusItemCount(Kind, Index) < 1)
	{
		return;
	}
	SendRequest(EServerAction::SummonGetBonusItem,
		[Kind, Index](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("kind"), int32(Kind));
			Writer.WriteValue(TEXT("index"), Index);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_SummonGetBonusItem), Callback);
}

// Grants the bonus item, clears the claimed step and then takes over the server's lists if they
// came along. Callback runs in every case, with the server's code.
void UServerMgr::resp_SummonGetBonusItem(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload && PlayerData)
	{
		int32 KindNumber = 0;
		int32 Index = 0;
		Payload->TryGetNumberField(TEXT("kind"), KindNumber);
		Payload->TryGetNumberField(TEXT("index"), Index);
		const ESummonItemKind Kind = KindNumber > 0 && KindNumber < int32(ESummonItemKind::MaxCount) ? ESummonItemKind(KindNumber) : ESummonItemKind::None;
		// Here "," separates id and amount of a single item: "7,50" is 50 of item 7, not two
		// entries.
		const TArray<FString> Reward = UQVSDataConvert::GetStringArrayByString(StringField(*Payload, TEXT("reward_item")), TEXT(","));
		if (Reward.Num() == 2)
		{
			const FItemCount Item(UQVSDataConvert::ReadInt32(Reward[0].GetStd()), UQVSDataConvert::ReadAmount(Reward[1].GetStd()));
			PlayerData->Item_AddCount(Item.ItemID, Item.Count, TEXT("summon_get_bonus_item"));
			// Clearing the step keeps the same bonus from being requested again, since the send
			// method demands a count of at least 1.
			PlayerData->Summon_SetBonusItemCount(Kind, Index, 0);
			GetUIServices().Reward_ShowItemAtOnce(Item);
		}
		else
		{
			// An answer without a usable reward still clears the step, but grants and shows
			// nothing.
			PlayerData->Summon_SetBonusItemCount(Kind, Index, 0);
		}
		FString ItemCountsText;
		// Comes after the clearing on purpose: the server's lists have the last word. If step 1
		// was just cleared and the list reads "0,1", step 1 holds 1 again.
		if (Payload->TryGetStringField(TEXT("bonus_item_counts"), ItemCountsText))
		{
			const TArray<int32> ItemCounts = UQVSDataConvert::GetIntArrayByString(ItemCountsText, TEXT(","));
			const TArray<int32> SummonCounts = UQVSDataConvert::GetIntArrayByString(StringField(*Payload, TEXT("bonus_summon_counts")), TEXT(","));
			// Steps are set in pairs, so the shorter list limits both.
			for (int32 i = 0; i < ItemCounts.Num() && i < SummonCounts.Num(); ++i)
			{
				PlayerData->Summon_SetBonusItemCount(Kind, i, ItemCounts[i]);
				PlayerData->Summon_SetBonusCount(Kind, i, SummonCounts[i]);
			}
		}
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Artifacts (2100, 2110, 2140)

void UServerMgr::send_LevelUpArtifact(int32 ID, const FServerResponseDelegate& Callback)
{
	// Sends the id alone and changes nothing locally; level and copies are set from the answer.
	SendRequest(EServerAction::LevelUpArtifact, [ID](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("id"), ID); },
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_LevelUpArtifact), Callback);
}

void UServerMgr::resp_LevelUpArtifact(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload && PlayerData)
	{
		// The whole field is taken as one entry, without splitting at ",". A missing field reads
		// as empty text, fails the check on the number of parts and gives one warning.
		WarnArtifactEntries(TEXT("Artifact level-up"), ApplyArtifactEntry(*PlayerData, StringField(*Payload, TEXT("artifacts"))) ? 0 : 1);
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

void UServerMgr::send_LevelUpAllArtifact(const FServerResponseDelegate& Callback)
{
	// No writer is passed because this request has no fields of its own.
	SendRequest(EServerAction::LevelUpAllArtifact, nullptr,
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_LevelUpAllArtifact), Callback);
}

void UServerMgr::resp_LevelUpAllArtifact(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload && PlayerData)
	{
		int32 Skipped = 0;
		for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(StringField(*Payload, TEXT("artifacts")), TEXT(",")))
		{
			// Entries are independent: a refused one is counted, and those before and after it
			// still apply.
			Skipped += ApplyArtifactEntry(*PlayerData, Entry) ? 0 : 1;
		}
		WarnArtifactEntries(TEXT("Artifact level-up-all"), Skipped);
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

void UServerMgr::send_SellArtifact(int32 ID, const FServerResponseDelegate& Callback)
{
	// The id is also bound to the handler, which takes only the sapphire count from the answer and
	// needs to know whose copies to clear.
	SendRequest(EServerAction::SellArtifact, [ID](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("id"), ID); },
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_SellArtifact, ID), Callback);
}

void UServerMgr::resp_SellArtifact(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, int32 ArtifactID)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload && PlayerData)
	{
		// "count" is the sapphires paid, a whole number not below 0. The server sold every copy, so
		// the client's record holds none either; a garbled answer pays nothing and keeps the copies.
		const std::string CountText(StringField(*Payload, TEXT("count")).GetStd());
		int64 Sapphires = 0;
		const auto [End, Error] = std::from_chars(CountText.data(), CountText.data() + CountText.size(), Sapphires);
		// Read as int64, so a payment above the int32 range is accepted. Empty text, a tail as in
		// "12.5", an overflow or a negative number all fail before the record is touched.
		if (CountText.empty() || Error != std::errc() || End != CountText.data() + CountText.size() || Sapphires < 0)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Artifact sale answer: the sapphire count is not a whole number of at least 0; nothing applied"));
		}
		else
		{
			// 0 is a valid payment: the copies are still cleared below, but no money is added and
			// no popup opens.
			if (Sapphires > 0)
			{
				PlayerData->Money_AddCount(EMoneyKind::SAPPHIRE, QVUnitCount(Sapphires), TEXT("sell_artifact"));
			}
			if (PlayerData->Artifact_GetCount(ArtifactID) > 0)
			{
				PlayerData->Artifact_SetCount(ArtifactID, 0);
			}
			if (Sapphires > 0)
			{
				// The money was added above through Money_AddCount; this entry only pictures it
				// under the sapphire item id.
				ShowAcquisition({FItemCount(SapphireItemID, QVUnitCount(Sapphires))});
			}
		}
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Treasure merge (2120)

FString UServerMgr::MergeTreasureText(const TArray<FMergeTreasureGroup>& Groups)
{
	// Builds one entry per group, the grade first and then its four treasures: grade 2 with 11,
	// 12, 13 and 14 becomes "2:11:12:13:14".
	TArray<FString> Entries;
	for (const FMergeTreasureGroup& Group : Groups)
	{
		// Groups without exactly four treasures are dropped silently, which also keeps the fixed
		// indexes below in range.
		if (Group.TreasureIDs.Num() != 4)
		{
			continue;
		}
		Entries.Add(FString::Printf(TEXT("%d:%d:%d:%d:%d"), Group.Grade, Group.TreasureIDs[0], Group.TreasureIDs[1],
			Group.TreasureIDs[2], Group.TreasureIDs[3]));
	}
	return FString::Join(Entries, TEXT(","));
}

bool UServerMgr::send_MergeTreasure(const TArray<FMergeTreasureGroup>& Groups, const FServerResponseDelegate& Callback)
{
	const FString Text = MergeTreasureText(Groups);
	// Empty text means that no group was complete. The false result is the caller's only sign, as
	// Callback isn't run.
	if (Text.IsEmpty())
	{
		return false;
	}
	return SendRequest(EServerAction::MergeTreasure, [&Text](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("treasures"), Text); },
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_MergeTreasure), Callback);
}

void UServerMgr::resp_MergeTreasure(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload && PlayerData)
	{
		// Entries "id:count" joined by ","; an entry that is not two whole numbers, names no treasure
		// or grants fewer than one is skipped (counted in one warning, the text not logged).
		const UTableManager* Tables = UTableManager::_Instance.Get();
		TArray<FItemCount> Merged;
		int32 Skipped = 0;
		for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(StringField(*Payload, TEXT("treasures")), TEXT(",")))
		{
			const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
			int32 ID = 0;
			int32 Count = 0;
			// The order of the tests matters: the number of parts is checked before Parts is
			// indexed, and Tables before it is used. Without the tables every entry is refused.
			if (Parts.Num() != 2 || !ReadWholeInt32(Parts[0].GetStd(), ID) || !ReadWholeInt32(Parts[1].GetStd(), Count) || Count < 1 || !Tables ||
				!Tables->TreasureInfo_Find(ID))
			{
				++Skipped;
				continue;
			}
			PlayerData->Treasure_AddCount(ID, Count);
			Merged.Add(FItemCount(ID, QVUnitCount(Count)));
		}
		if (Skipped > 0)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Treasure merge answer: %d malformed or refused entries skipped"), Skipped);
		}
		// Shows just the accepted entries; if none were, ShowAcquisition opens nothing.
		ShowAcquisition(Merged);
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Products (2600, 2602)

bool UServerMgr::send_PurchaseProduct(int32 ProductID, int32 Count, EDateKind DateKind, const FServerResponseDelegate& Callback)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// A purchase refused here is never sent. Passing only permits the request;
	// Payment_BuyConfirmed is called once the server has agreed.
	if (!PlayerData || !PlayerData->Payment_BuyIf(ProductID, Count))
	{
		return false;
	}
	// A product paid by watching an ad carries the proof of the ad just watched.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FProductInfoRow* Row = Tables ? Tables->ProductInfo_Find(ProductID) : nullptr;
	// A product without a row passes this test and is still sent, without an ad proof.
	if (Row && Row->IsRealMoney())
	{
		// Real money is paid in the platform store and confirmed with its receipt, never by this request.
		UE_LOG(LogAshenwarden, Warning, TEXT("Product %d is paid in real money: it is bought through the store, not with 2600"), ProductID);
		return false;
	}
	// Taken after all the refusals above, so a purchase that isn't sent leaves the proof alone.
	const FString AdProof = Row && Row->NeedCoinKind == EMoneyKind::AD_VIDEO30 ? TakeAdProof() : FString();
	return SendRequest(EServerAction::PurchaseProduct,
		[ProductID, Count, DateKind, AdProof](FServerJsonWriter& Writer)
		{
			// "order_id" carries the product id, unlike "OrderID" in send_ConfirmCashProduct,
			// which is an order's own text id.
			Writer.WriteValue(TEXT("order_id"), ProductID);
			Writer.WriteValue(TEXT("date_kind"), int32(DateKind));
			Writer.WriteValue(TEXT("count"), Count);
			if (!AdProof.IsEmpty())
			{
				Writer.WriteValue(TEXT("AdProof"), AdProof);
			}
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_PurchaseProduct, ProductID, Count), Callback);
}

void UServerMgr::resp_PurchaseProduct(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, int32 ProductID, int32 Count)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Payload && PlayerData)
	{
		// The values of the request are the defaults; the answer replaces them only where it has
		// the field.
		int32 OrderID = ProductID;
		int32 Bought = Count;
		Payload->TryGetNumberField(TEXT("order_id"), OrderID);
		Payload->TryGetNumberField(TEXT("count"), Bought);
		// The error code is tested first, so Payment_BuyConfirmed is never called for a purchase
		// the server refused.
		if (Errors == EServerErrorCode::Success && !PlayerData->Payment_BuyConfirmed(OrderID, Bought))
		{
			// The server made the purchase, but the record here no longer allows it (the money or the
			// period moved since it was sent): take the server's record instead of losing the grant.
			UE_LOG(LogAshenwarden, Warning, TEXT("Purchase of product %d x%d confirmed but not applicable here: refreshing the record"), OrderID, Bought);
			send_RefreshPlayerData(true);
		}
		int32 BuyCount = 0;
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FProductInfoRow* Row = Tables ? Tables->ProductInfo_Find(OrderID) : nullptr;
		// Outside the success test, so a refusal that brings "buy_count" also corrects the held
		// count. The row is required because its DateKind selects which counts are written.
		if (Row && Payload->TryGetNumberField(TEXT("buy_count"), BuyCount))
		{
			// A negative count is no count: the one held stays, so the store never shows fewer than none bought.
			if (BuyCount < 0)
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Purchase of product %d: the answer's buy count %d is negative; the held count stays"), OrderID, BuyCount);
			}
			else
			{
				PlayerData->GetGameData().Store_SetBuyCounts(Row->DateKind, OrderID, BuyCount);
			}
		}
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

void UServerMgr::send_TakeAll_ADProduct(const FServerResponseDelegate& Callback)
{
	SendRequest(EServerAction::TakeAll_ADProduct, nullptr,
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_TakeAll_ADProduct), Callback);
}

void UServerMgr::resp_TakeAll_ADProduct(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload && PlayerData)
	{
		// The rewards are separated by "#", while the buy counts of the same answer use ",".
		const TArray<FItemCount> Rewards = UQVSDataConvert::GetAttachmentArrayByString(StringField(*Payload, TEXT("Total_Reward")), TEXT("#"));
		if (Rewards.Num() > 0)
		{
			GrantAll(*PlayerData, Rewards, TEXT("adProduct_recv"));
			GetUIServices().Reward_ShowItems(ERewardPopup::Purchase, Rewards, true);
		}
		// The buy counts are the server's ("id:count" entries): products it names and counts that
		// are no count are skipped, the others replace the held ones.
		const UTableManager* Tables = UTableManager::_Instance.Get();
		for (const FItemCount& Bought : UQVSDataConvert::GetItemCountArrayByString(StringField(*Payload, TEXT("buy_count")), TEXT(",")))
		{
			const FProductInfoRow* Row = Tables ? Tables->ProductInfo_Find(Bought.ItemID) : nullptr;
			const int64 Count = Bought.Count.ToInt64Saturated();
			// The amount is saturated to int64 and then held against the int32 range, so the cast
			// below can't change it: 3000000000 is over 2147483647 and is skipped instead of
			// wrapping.
			if (!Row || Count < 0 || Count > std::numeric_limits<int32>::max())
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Take-all answer: buy count of product %d skipped"), Bought.ItemID);
				continue;
			}
			PlayerData->GetGameData().Store_SetBuyCounts(Row->DateKind, Bought.ItemID, int32(Count));
		}
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Random boxes (2320)

void UServerMgr::send_OpenRewardBox(int32 BoxID, int32 Count, const FServerResponseDelegate& Callback)
{
	// The box id and count are also bound to the handler, because the boxes are taken from the bag
	// only when the answer arrives.
	SendRequest(EServerAction::OpenRewardBox,
		[BoxID, Count](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("Box_ID"), BoxID);
			Writer.WriteValue(TEXT("Count"), Count);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_OpenRewardBox, BoxID, Count), Callback);
}

void UServerMgr::resp_OpenRewardBox(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, int32 BoxID, int32 Count)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload && PlayerData)
	{
		const TArray<FItemCount> Results = UQVSDataConvert::GetItemCountArrayByString(StringField(*Payload, TEXT("results")), TEXT(","));
		if (Results.Num() > 0)
		{
			GrantAll(*PlayerData, Results, TEXT("OpenRandomBox"));
			GetUIServices().Reward_ShowItems(ERewardPopup::RewardAcquisition, Results, true);
		}
		// Uses the count that was requested and runs even when "results" is empty: on success the
		// boxes are gone whatever they held. The bag is refreshed last, so it shows both the gains
		// and the used boxes.
		PlayerData->Item_SubCount(BoxID, QVUnitCount(Count), TEXT("Use_OpenRandomBox"));
		GetUIServices().Bag_UpdateData();
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Real-money orders (2610, 2620) and ad proofs

bool UServerMgr::send_ReserveCashProduct(int32 ProductID, const FServerResponseDelegate& Callback)
{
	// The handler only passes code and payload on; a reservation changes nothing in the record,
	// and what the answer contains is for the caller to use.
	return SendRequest(EOfflineCashAction::Reserve,
		[ProductID](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("ProductID"), ProductID); },
		FServerResponseHandler::CreateLambda([](int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
			{ Callback.ExecuteIfBound(Errors, Payload); }),
		Callback);
}

bool UServerMgr::send_ConfirmCashProduct(int32 ProductID, const FString& OrderID, const FString& Receipt, const FServerResponseDelegate& Callback)
{
	return SendRequest(EOfflineCashAction::Confirm,
		[ProductID, OrderID, Receipt](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("ProductID"), ProductID);
			Writer.WriteValue(TEXT("OrderID"), OrderID);
			Writer.WriteValue(TEXT("Receipt"), Receipt);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_ConfirmCashProduct), Callback);
}

void UServerMgr::resp_ConfirmCashProduct(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	int32 Delivered = 0;
	// A success code alone isn't enough: "Delivered" has to be present and equal to 1, otherwise
	// no refresh is requested. The caller gets the answer either way.
	if (Errors == EServerErrorCode::Success && Payload && Payload->TryGetNumberField(TEXT("Delivered"), Delivered) && Delivered == 1)
	{
		// What the server granted (items, mails, subscriptions) comes with the whole record.
		send_RefreshPlayerData(true);
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

// Without an SDK manager the result is empty text, which both send_Summon and send_PurchaseProduct
// treat as "leave the field out" and not as a reason to stop.
FString UServerMgr::TakeAdProof()
{
	USDKManager* SDK = USDKManager::_Instance.Get();
	return SDK ? SDK->TakeAdRewardProof() : FString();
}
