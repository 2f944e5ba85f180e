// The whole record of the login and refresh answers: read into a fresh record, then put in place of
// the matching parts of the client's record.
#include "Ashenwarden/Server/ServerMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Json/JsonObject.h"

namespace
{
	// Reads a login or refresh answer in two stages, so that the client's record is touched only
	// after the whole answer has been read. ReadWholeRecord runs the section readers over the JSON
	// and fills a fresh FWholeRecord; RespAllPlayerData then copies or moves its parts into the
	// proxy, the manager's own record and the client's record, and last replays the pending
	// rewards. Lists arrive as comma-separated text, often with ":" inside an entry, and mostly
	// need a minimum or exact length before they are used. Section order matters: ranks use the id
	// and name read first, and the repair of equipped ids needs the owned-item maps.
	const TCHAR* const Comma = TEXT(",");
	const TCHAR* const Colon = TEXT(":");

	// The "money" list, position by position.
	constexpr EMoneyKind MoneyPositions[] = {
		EMoneyKind::GOLD, EMoneyKind::ABRASIVE, EMoneyKind::SAPPHIRE, EMoneyKind::SKILL_POINT,
		EMoneyKind::GROWTH_STONE, EMoneyKind::SHINING_STONE, EMoneyKind::TOPAZ, EMoneyKind::DRAGON_SOUL_STONE,
		EMoneyKind::AWAKENING_STONE, EMoneyKind::ACHIEVEMENT_POINT, EMoneyKind::SOUL_EQUIPCOST, EMoneyKind::DRAGON_STONE,
		EMoneyKind::BATTLE_STONE, EMoneyKind::BATTLE_POINT, EMoneyKind::MONTHLY_SAPPHIRE, EMoneyKind::MONTHLY_DUNGEON,
		EMoneyKind::REMOVE_AD,
		// Taken together, from a list of 21 entries on.
		EMoneyKind::MONTHLY_BUFF, EMoneyKind::FREE7_SAPPHIRE, EMoneyKind::FREE7_DUNGEON, EMoneyKind::FREE7_BUFF,
		EMoneyKind::REMOVE_AD_DAY, EMoneyKind::AWAKEN_STONE, EMoneyKind::AWAKEN_POINT,
	};
	// Length of the shortest "money" list that is accepted; it covers MoneyPositions up to
	// REMOVE_AD. It must change together with the table, since entries are matched to kinds by
	// index alone.
	constexpr int32 MoneyBaseNum = 17;

	// The "ticket" list, position by position. A list of six entries is still accepted and then
	// leaves the last kind, TICKET_AWAKEN_DUNGEON, as it was.
	constexpr EMoneyKind TicketPositions[] = {
		EMoneyKind::TICKET_RAID_DUNGEON, EMoneyKind::TICKET_DRAGON_RAID, EMoneyKind::TICKET_GOLD_DUNGEON,
		EMoneyKind::TICKET_TOWER_DUNGEON, EMoneyKind::TICKET_PVP, EMoneyKind::TICKET_DEFENSE_DUNGEON,
		EMoneyKind::TICKET_AWAKEN_DUNGEON,
	};

	// The "event_money" list: EVENT_PAY_1 to EVENT_PAY_10.
	constexpr EMoneyKind EventMoneyPositions[] = {
		EMoneyKind::EVENT_PAY_1, EMoneyKind::EVENT_PAY_2, EMoneyKind::EVENT_PAY_3, EMoneyKind::EVENT_PAY_4, EMoneyKind::EVENT_PAY_5,
		EMoneyKind::EVENT_PAY_6, EMoneyKind::EVENT_PAY_7, EMoneyKind::EVENT_PAY_8, EMoneyKind::EVENT_PAY_9, EMoneyKind::EVENT_PAY_10,
	};

	// The "mission_pass" list, position by position. The list is taken only when it has exactly as
	// many entries as this table, so adding a kind here makes a list of the former length be
	// ignored.
	constexpr EMoneyKind MissionPassPositions[] = {
		EMoneyKind::BATTLE_PASS, EMoneyKind::LEVEL_PASS, EMoneyKind::DAILY_PASS, EMoneyKind::OCCUPATION_PASS,
		EMoneyKind::SUBJUGATE_PASS, EMoneyKind::GOLD_PASS, EMoneyKind::WORLD_BOSS_PASS, EMoneyKind::DEFENCE_PASS,
		EMoneyKind::PVP_PASS, EMoneyKind::ACHIEVEMENT_POINT_WEAPON_PASS, EMoneyKind::ACHIEVEMENT_POINT_ACCESSORY_PASS,
		EMoneyKind::ACHIEVEMENT_POINT_SOUL_PASS,
	};

	// The "ad_summon_count" list, position by position. Three entries are enough, and a shorter
	// list than the table fills the leading kinds only.
	constexpr EMoneyKind AdSummonPositions[] = {
		EMoneyKind::AD_SUMMON_WEAPON, EMoneyKind::AD_SUMMON_ACCESSORY, EMoneyKind::AD_SUMMON_SOUL,
		EMoneyKind::AD_SUMMON_ROULETTE, EMoneyKind::AD_SUMMON_GLOVE, EMoneyKind::AD_SUMMON_BELT, EMoneyKind::AD_SUMMON_WINGS,
	};

	// The "buff" list, position by position; its length must match this table exactly.
	constexpr EExpendableType BuffPositions[] = {
		EExpendableType::BUFF_WEAPON_DROP_ADD, EExpendableType::BUFF_ACCESSORY_DROP_ADD, EExpendableType::BUFF_EXP_ADD,
		EExpendableType::BUFF_GOLD_ADD, EExpendableType::BUFF_ABRASIVE_ADD,
	};

	// Accepts a null Object and gives empty text for it, so the readers can pass on the result of
	// Child without testing it first.
	FString Text(const FJsonObject* Object, const TCHAR* Key)
	{
		return Object ? Object->GetStringField(Key) : FString();
	}

	// Splits at commas unless told otherwise. The list readers call it once for the entries and
	// again with Colon for the parts of an entry.
	TArray<FString> Pieces(const FString& Value, const TCHAR* Delimiter = Comma)
	{
		return UQVSDataConvert::GetStringArrayByString(Value, Delimiter);
	}

	int32 Int(const FString& Piece) { return UQVSDataConvert::ReadInt32(Piece.View()); }
	// For values that can outgrow 32 bits, such as item counts, the player's level and the raw
	// time of an open offer.
	int64 Int64(const FString& Piece) { return UQVSDataConvert::ReadInt64(Piece.View()); }

	// Reads numbers of any size, such as experience and the best dungeon scores, which a 64-bit
	// integer might not hold.
	FBigInteger Big(const FString& Piece)
	{
		FBigInteger Value;
		if (!FBigInteger::TryParse(Piece.View(), Value))
		{
			// Text that does not parse gives a default value, so nothing that a failed TryParse
			// may have left in Value gets into the record.
			return FBigInteger();
		}
		return Value;
	}

	// A buff's remaining seconds: a text that is no finite number ("nan", "inf", 1e999) or a time
	// below zero is no time left, and a time beyond single precision is its largest value, so the
	// record never holds a value that it cannot save.
	float BuffSeconds(double Value)
	{
		// Written as !(Value > 0.0) so that zero goes the same way as a negative time: -5 and 0
		// both give 0.
		if (!std::isfinite(Value) || !(Value > 0.0))
		{
			return 0.f;
		}
		// The cap is applied while the value is still a double, because converting a double beyond
		// the range of float is undefined. 1e300, for example, becomes the largest float.
		return static_cast<float>(std::min(Value, double(std::numeric_limits<float>::max())));
	}

	// A number member read plainly: a missing one gives 0.
	int32 Number(const FJsonObject* Object, const TCHAR* Key)
	{
		return Object ? Object->GetIntegerField(Key) : 0;
	}

	// Gives a borrowed pointer to the nested object, or null when Object is null, the key is
	// missing or its value is an empty pointer. The parent keeps ownership, so the result must not
	// outlive it.
	const FJsonObject* Child(const FJsonObject* Object, const TCHAR* Key)
	{
		const TSharedPtr<FJsonObject>* Found = nullptr;
		if (Object && Object->TryGetObjectField(Key, Found) && Found && *Found)
		{
			return Found->get();
		}
		return nullptr;
	}

	// Every entry of the list split at ":" into exactly Fields integers (each numeric).
	template <typename FVisit>
	void ForEachIntEntry(const FString& Value, int32 Fields, FVisit&& Visit)
	{
		for (const FString& Entry : Pieces(Value))
		{
			const TArray<FString> Parts = Pieces(Entry, Colon);
			// An entry with another number of parts is dropped by itself and the rest of the list
			// is still read. With Fields at 2, "12:3" is visited while "12" and "12:3:4" are
			// skipped.
			if (Parts.Num() != Fields)
			{
				continue;
			}
			bool bNumeric = true;
			for (const FString& Part : Parts)
			{
				// One part that is not numeric drops the whole entry, so the visitor never gets
				// "7:x" and need not check its parts.
				bNumeric = bNumeric && UQVSDataConvert::IsNumericText(Part.View());
			}
			if (bNumeric)
			{
				Visit(Parts);
			}
		}
	}

	// Reads "id:count" entries; "12:3,40:1" gives 12 the count 3 and 40 the count 1.
	void ReadCountMap(const FString& Value, TMap<int32, int32>& Out)
	{
		ForEachIntEntry(Value, 2, [&Out](const TArray<FString>& Parts) { Out.Add(Int(Parts[0]), Int(Parts[1])); });
	}

	// Reads "mission id:state" entries, so "5:1" gives mission 5 the state numbered 1. States may
	// be null when the answer has no such object; Text then gives empty text.
	void ReadMissionStates(const FJsonObject* States, const TCHAR* Key, TMap<int32, EMissionState>& Out)
	{
		ForEachIntEntry(Text(States, Key), 2,
			[&Out](const TArray<FString>& Parts) { Out.Add(Int(Parts[0]), static_cast<EMissionState>(uint8(Int(Parts[1])))); });
	}

	// An integer list that replaces the field, when the answer has one.
	void ReplaceIntList(const FString& Value, TArray<int32>& Out)
	{
		TArray<int32> Values = UQVSDataConvert::GetIntArrayByString(Value, Comma);
		// An empty result leaves the old list in place, so a missing key cannot wipe the defaults
		// of the fresh record. It also means that an empty list in the answer does not clear the
		// field.
		if (Values.Num() > 0)
		{
			Out = MoveTemp(Values);
		}
	}

	// Fills the groups from "select_group" and three ability texts. A missing object leaves Out
	// untouched, while a present one replaces its groups.
	void ReadAddAbilityGroups(const FJsonObject* Object, FAddAbilityGroups& Out)
	{
		if (!Object)
		{
			return;
		}
		// The one number sets both indexes, so after a read the story mode and the selected group
		// start out equal.
		const int32 Select = Number(Object, TEXT("select_group"));
		Out.StoryModeIndex = Select;
		Out.SelectGroupIndex = Select;
		Out.AddAbilityGroups.Empty();
		// A group is added for each key, even when its text is missing. This keeps the positions
		// fixed: "add_ability2" is at index 1 whether or not "add_ability1" had content.
		for (const TCHAR* Key : {TEXT("add_ability1"), TEXT("add_ability2"), TEXT("add_ability3")})
		{
			FAddAbilityGroup Group;
			Group.AddAbilities = UQVSDataConvert::GetAddAbilityGroupToString(Text(Object, Key));
			Out.AddAbilityGroups.Add(MoveTemp(Group));
		}
	}

	// "index" and "reserved" of the limited-time products: exactly Num entries (nine each).
	void ReadNineEntries(const FJsonObject* Object, const TCHAR* Key, TArray<int32>& Out, int32 Num)
	{
		// A missing key keeps the field as it is; a present key, even with a short list, rewrites
		// every entry.
		if (!Object || !Object->HasField(Key))
		{
			return;
		}
		const TArray<int32> Values = UQVSDataConvert::GetIntArrayByString(Text(Object, Key), Comma);
		Out.SetNum(Num);
		for (int32 i = 0; i < Num; ++i)
		{
			// Short lists are filled up with 0 and surplus values are ignored, so later code can
			// index up to Num. With Num at 9, "4,7" gives 4, 7 and seven zeros.
			Out[i] = i < Values.Num() ? Values[i] : 0;
		}
	}

	// Sets the money kinds in Kinds from the amounts at the same positions, stopping at the end of
	// the shorter of the two. Kinds beyond a short list keep their amount, so callers check the
	// length first where a partial list is not wanted.
	void ReadMoneyList(const FString& Value, const EMoneyKind* Kinds, int32 Num, FMoneyInfo& Money)
	{
		const TArray<FString> Amounts = Pieces(Value);
		for (int32 i = 0; i < Num && i < Amounts.Num(); ++i)
		{
			Money.SetMoney(Kinds[i], UQVSDataConvert::ReadAmount(Amounts[i].View()));
		}
	}

	// Reads the summon counters, the bonus steps, the ad-summon counts and the cool times. Summon
	// may be null, in which case each Text call gives empty text. The ad counts go into Money
	// rather than Content.
	void ReadSummonInfo(const FJsonObject* Summon, FContentInfo& Content, FMoneyInfo& Money)
	{
		const TArray<int64> Counts = UQVSDataConvert::GetInt64ArrayByString(Text(Summon, TEXT("summon_count")), Comma);
		if (Counts.Num() >= 5)
		{
			// The order of these fields is the order of the list. At least five entries are
			// needed, and the rest are optional: a list of seven fills the fields up to
			// GloveSummonCount and leaves the belt and wings counts alone.
			int64* const Fields[] = {&Content.WeaponSummonCount, &Content.AccessorySummonCount, &Content.ArmorSummonCount,
				&Content.SoulSummonCount, &Content.ArtifactSummonCount, &Content.RouletteSummonCount,
				&Content.GloveSummonCount, &Content.BeltSummonCount, &Content.WingsSummonCount};
			for (int32 i = 0; i < int32(std::size(Fields)) && i < Counts.Num(); ++i)
			{
				*Fields[i] = Counts[i];
			}
		}
		// The bonus lists come in pairs, an item list and a summon list per kind. Each is replaced
		// on its own, so a pair of which only one list was sent keeps the old other half.
		ReplaceIntList(Text(Summon, TEXT("weapon_item")), Content.WeaponBonusItemCount);
		ReplaceIntList(Text(Summon, TEXT("weapon_bonus")), Content.WeaponBonusSummonCount);
		ReplaceIntList(Text(Summon, TEXT("accessory_item")), Content.AccessoryBonusItemCount);
		ReplaceIntList(Text(Summon, TEXT("accessory_bonus")), Content.AccessoryBonusSummonCount);
		ReplaceIntList(Text(Summon, TEXT("glove_item")), Content.GloveBonusItemCount);
		ReplaceIntList(Text(Summon, TEXT("glove_bonus")), Content.GloveBonusSummonCount);
		ReplaceIntList(Text(Summon, TEXT("belt_item")), Content.BeltBonusItemCount);
		ReplaceIntList(Text(Summon, TEXT("belt_bonus")), Content.BeltBonusSummonCount);
		ReplaceIntList(Text(Summon, TEXT("armor_item")), Content.ArmorBonusItemCount);
		ReplaceIntList(Text(Summon, TEXT("armor_bonus")), Content.ArmorBonusSummonCount);

		const TArray<FString> AdCounts = Pieces(Text(Summon, TEXT("ad_summon_count")));
		if (AdCounts.Num() >= 3)
		{
			ReadMoneyList(Text(Summon, TEXT("ad_summon_count")), AdSummonPositions, int32(std::size(AdSummonPositions)), Money);
		}

		// Pairs each key with a pointer to the member it fills, so one loop serves every kind. A
		// new cool time needs just a row here.
		const struct
		{
			const TCHAR* Key;
			FDateTime FContentInfo::*Field;
		} CoolTimes[] = {
			{TEXT("ad_summon_weapon_end_cool_time"), &FContentInfo::SummonWeaponEndCoolTime},
			{TEXT("ad_summon_accessory_end_cool_time"), &FContentInfo::SummonAccessoryEndCoolTime},
			{TEXT("ad_summon_soul_end_cool_time"), &FContentInfo::SummonSoulEndCoolTime},
			{TEXT("ad_summon_roulette_end_cool_time"), &FContentInfo::SummonRouletteEndCoolTime},
			{TEXT("ad_summon_belt_end_cool_time"), &FContentInfo::SummonBeltEndCoolTime},
			{TEXT("ad_summon_glove_end_cool_time"), &FContentInfo::SummonGloveEndCoolTime},
		};
		for (const auto& Cool : CoolTimes)
		{
			const FDateTime Time = UQVConvertUtil::Convert_String_To_DateTime(Text(Summon, Cool.Key));
			// A time of zero ticks counts as no time given, and the field keeps the value it had.
			if (Time.GetTicks() != 0)
			{
				Content.*Cool.Field = Time;
			}
		}
	}

	// Reads "id:count" entries and sends each to one of two places: an amount of money or an
	// inventory item. Entries without exactly two parts or with an id that is not numeric are
	// skipped.
	void ReadItems(const FString& Value, FGameData& Record)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		for (const FString& Entry : Pieces(Value))
		{
			const TArray<FString> Parts = Pieces(Entry, Colon);
			if (Parts.Num() != 2 || !UQVSDataConvert::IsNumericText(Parts[0].View()))
			{
				continue;
			}
			const int32 ID = Int(Parts[0]);
			const int64 Count = Int64(Parts[1]);
			// The table is looked up only for ids from 1000001 on. Without a table manager, or
			// without a row for the id, the entry is kept as a plain inventory item.
			if (ID >= 1000001 && Tables)
			{
				const FItemRow* Row = Tables->ItemTable_Find(ID);
				if (Row && Row->Category == EItemCategory::MONEY && Row->MoneyKind != EMoneyKind::None)
				{
					// SetMoney takes the count as the amount held, and the continue keeps the
					// entry from also appearing in the inventory. As "item" is read after "money",
					// its amount replaces one set from the "money" list.
					Record.PlayerInfo_.Money.SetMoney(Row->MoneyKind, QVUnitCount(Count));
					continue;
				}
			}
			Record.InventoryItemInfo_.Add(ID, FInventoryItemInfo{ID, Count});
		}
	}

	// ---- The sections of a whole record, in the order they are read ----

	// "session_id" to "today_play_minutes": the session, the player's id and name and the clocks.
	void ReadSessionAndClocks(const FJsonObject& Answer, UServerMgr::FWholeRecord& Out)
	{
		FPlayerInfo& Player = Out.Record.PlayerInfo_;
		Out.SessionID = Answer.GetStringField(TEXT("session_id"));
		// The TryGet calls leave the fresh record's default in place when a number is missing.
		Answer.TryGetNumberField(TEXT("player_id"), Out.PlayerID);
		// ReadRankings later stamps this id and the name below on the player's own ranks, so both
		// must be set before it runs.
		Player.UserID = Out.PlayerID;
		Player.NickName = Answer.GetStringField(TEXT("player_nick"));
		Out.ServerTime = UQVConvertUtil::Convert_String_To_DateTime(Answer.GetStringField(TEXT("server_time")));
		Answer.TryGetNumberField(TEXT("play_minutes"), Player.PlayMinute);
		Answer.TryGetNumberField(TEXT("sum_offline_reward_minutes"), Player.SumOfflineRewardMinutes);
		Answer.TryGetNumberField(TEXT("today_offline_reward_minutes"), Player.TodayOfflineRewardMinutes);
		Answer.TryGetNumberField(TEXT("today_play_minutes"), Player.TodayPlayMinutes);
	}

	// "level", "auto_occupation_on", "money", "ticket", "event_money" and "mission_pass".
	void ReadLevelAndMoney(const FJsonObject* Info, FGameData& Record)
	{
		FMoneyInfo& Money = Record.PlayerInfo_.Money;
		FContentInfo& Content = Record.ContentInfo_;
		const TArray<FString> Level = Pieces(Text(Info, TEXT("level")));
		// The first seven entries belong together, and a shorter list sets none of them. The
		// eighth, the awaken level, is optional.
		if (Level.Num() >= 7)
		{
			Money.Level = Int64(Level[0]);
			Money.Exp = Big(Level[1]);
			Content.AdvancementLevel = Int(Level[2]);
			Content.AutoSkillOn = Int(Level[3]);
			Content.LastPlayStageID = Int(Level[4]);
			Content.OpenOfflineStageID = Int(Level[5]);
			Content.OccupationStageID = Int(Level[6]);
			if (Level.Num() >= 8)
			{
				Content.AwakenLevel = Int(Level[7]);
			}
		}
		Content.AutoOccupationOn = Int(Text(Info, TEXT("auto_occupation_on")));

		const FString MoneyText = Text(Info, TEXT("money"));
		const int32 MoneyNum = Pieces(MoneyText).Num();
		if (MoneyNum >= MoneyBaseNum)
		{
			// The four monthly and seven-day kinds come together, from 21 entries on.
			const int32 Taken = MoneyNum >= 21 ? FMath::Min(MoneyNum, int32(std::size(MoneyPositions))) : MoneyBaseNum;
			ReadMoneyList(MoneyText, MoneyPositions, Taken, Money);
		}
		const FString TicketText = Text(Info, TEXT("ticket"));
		if (Pieces(TicketText).Num() >= 6)
		{
			ReadMoneyList(TicketText, TicketPositions, int32(std::size(TicketPositions)), Money);
		}
		// The event moneys held (a list of another length sets none).
		const FString EventMoneyText = Text(Info, TEXT("event_money"));
		if (Pieces(EventMoneyText).Num() == int32(std::size(EventMoneyPositions)))
		{
			ReadMoneyList(EventMoneyText, EventMoneyPositions, int32(std::size(EventMoneyPositions)), Money);
		}
		const FString PassText = Text(Info, TEXT("mission_pass"));
		if (Pieces(PassText).Num() == int32(std::size(MissionPassPositions)))
		{
			ReadMoneyList(PassText, MissionPassPositions, int32(std::size(MissionPassPositions)), Money);
		}
	}

	// "equip", "equip_treasure", "skill_equip" and "buff".
	void ReadEquipmentAndBuffs(const FJsonObject* Info, FGameData& Record)
	{
		FEquipInfo& Equip = Record.EquipInfo_;
		const TArray<int32> Equipped = UQVSDataConvert::GetIntArrayByString(Text(Info, TEXT("equip")), Comma);
		// The first nine entries are weapon, accessory, armor, costume, pet and then the souls
		// from position 5. The glove at 9 and the belt at 10 are optional.
		if (Equipped.Num() >= 9)
		{
			Equip.Equip_WeaponItemID = Equipped[0];
			Equip.Equip_AccessoryItemID = Equipped[1];
			Equip.Equip_ArmorItemID = Equipped[2];
			Equip.Equip_CostumeBody_ID = Equipped[3];
			Equip.Equip_PetID = Equipped[4];
			// Grows the soul list if needed but never shrinks it. Reading at 5 + i stays inside a
			// nine-entry list, and clear of the glove, only while SoulSlotNum is at most 4.
			Equip.Equip_SoulIDs.SetNum(FMath::Max(Equip.Equip_SoulIDs.Num(), FEquipInfo::SoulSlotNum));
			for (int32 i = 0; i < FEquipInfo::SoulSlotNum; ++i)
			{
				Equip.Equip_SoulIDs[i] = Equipped[5 + i];
			}
			if (Equipped.Num() >= 10)
			{
				Equip.Equip_GloveItemID = Equipped[9];
			}
			if (Equipped.Num() >= 11)
			{
				Equip.Equip_BeltItemID = Equipped[10];
			}
		}
		// The test is for the key and not for content: a present list with no ids means nothing is
		// worn, while a missing key keeps what the record has.
		if (Info->HasField(TEXT("equip_treasure")))
		{
			Equip.Equip_Treasures.Empty();
			for (int32 ID : UQVSDataConvert::GetIntArrayByString(Text(Info, TEXT("equip_treasure")), Comma))
			{
				// Zero marks an empty slot and is dropped, so positions are not kept: "0,5,0,7"
				// gives the two ids 5 and 7.
				if (ID != 0)
				{
					Equip.Equip_Treasures.Add(ID);
				}
			}
		}
		if (const FJsonObject* Skills = Child(Info, TEXT("skill_equip")))
		{
			Equip.Select_ActiveSkillSlot = Int(Text(Skills, TEXT("select_slot")));
			ReplaceIntList(Text(Skills, TEXT("slot1")), Equip.ActiveSkillSlot1_);
			ReplaceIntList(Text(Skills, TEXT("slot2")), Equip.ActiveSkillSlot2_);
			ReplaceIntList(Text(Skills, TEXT("slot3")), Equip.ActiveSkillSlot3_);
			ReplaceIntList(Text(Skills, TEXT("slot4")), Equip.ActiveSkillSlot4_);
		}
		// Runs whether or not "skill_equip" was sent, so slots left at their defaults are repaired
		// as well.
		Equip.RepairActiveSkillSlots();
		const TArray<double> Buffs = UQVSDataConvert::GetDoubleArrayByString(Text(Info, TEXT("buff")), Comma);
		// The values are matched by position alone, so a list of another length sets no buff
		// rather than risk putting a time on the wrong one.
		if (Buffs.Num() == int32(std::size(BuffPositions)))
		{
			for (int32 i = 0; i < Buffs.Num(); ++i)
			{
				Record.ExpendableBuffInfo_.SetRemainBuffTime(BuffPositions[i], BuffSeconds(Buffs[i]));
			}
		}
	}

	// "item" (money items from 1000001 set their money) and "stat_enhance_level".
	void ReadItemsAndStats(const FJsonObject* Info, FGameData& Record)
	{
		ReadItems(Text(Info, TEXT("item")), Record);
		const TArray<int32> StatLevels = UQVSDataConvert::GetIntArrayByString(Text(Info, TEXT("stat_enhance_level")), Comma);
		TArray<int32>& Levels = Record.StatLevelInfo_.EnhanceLevel_;
		if (StatLevels.Num() > Levels.Num())
		{
			// A list longer than the record's makes room for every value first. A shorter one
			// keeps the array's size and leaves the levels past its end unchanged, so five values
			// into eight levels touch only the first five.
			Levels.Init(0, StatLevels.Num());
		}
		for (int32 i = 0; i < StatLevels.Num() && i < Levels.Num(); ++i)
		{
			Levels[i] = StatLevels[i];
		}
	}

	// The owned-item lists, the two add-ability objects and "booty".
	void ReadOwnedItems(const FJsonObject* Info, FGameData& Record)
	{
		// These maps are assigned without a length check; a missing key hands empty text to its
		// converter. RepairEquippedItems later looks up the equipped ids in the weapon, accessory
		// and armor results.
		Record.WeaponInfos_ = UQVSDataConvert::WeaponInfoFromJson(Text(Info, TEXT("weapon")));
		Record.AccessoryInfos_ = UQVSDataConvert::AccessoryInfoFromJson(Text(Info, TEXT("accessory")));
		// The "armor" list is kept in ClassInfos_, which is therefore the map that
		// Equip_ArmorItemID is checked against.
		Record.ClassInfos_ = UQVSDataConvert::ArmorInfoFromJson(Text(Info, TEXT("armor")));
		Record.SoulInfos_ = UQVSDataConvert::SoulInfoFromJson(Text(Info, TEXT("soul")));
		Record.PetInfos_ = UQVSDataConvert::PetInfoFromJson(Text(Info, TEXT("pet")));
		Record.SkillInfos_ = UQVSDataConvert::SkillInfoFromJson(Text(Info, TEXT("skill")));
		Record.RuneInfos_ = UQVSDataConvert::RuneInfoFromJson(Text(Info, TEXT("rune")));
		Record.ArtifactInfos_ = UQVSDataConvert::ArtifactInfoFromJson(Text(Info, TEXT("artifact")));
		Record.BeltInfos_ = UQVSDataConvert::BeltInfoFromJson(Text(Info, TEXT("belt")));
		Record.GloveInfos_ = UQVSDataConvert::GloveInfoFromJson(Text(Info, TEXT("glove")));
		Record.ResetTreasureInfos(UQVSDataConvert::TreasureInfoFromJson(Text(Info, TEXT("treasure"))));
		ReadAddAbilityGroups(Child(Info, TEXT("skill_add_ability")), Record.SkillAddAbilityGroups_);
		ReadAddAbilityGroups(Child(Info, TEXT("advancement_add_ability")), Record.AdvancementFAddAbilityGroups_);
		Record.BootyInfos_ = UQVSDataConvert::BootyInfoFromJson(Text(Info, TEXT("booty")));
	}

	// "content", "summon_info" and the five count maps.
	void ReadContentProgress(const FJsonObject* Info, FGameData& Record)
	{
		FContentInfo& Content = Record.ContentInfo_;
		const TArray<FString> ContentParts = Pieces(Text(Info, TEXT("content")));
		// Nine entries are the minimum, and a shorter list changes nothing. The tenth and eleventh
		// were given their own checks, so a list without them still fills the first nine.
		if (ContentParts.Num() >= 9)
		{
			Content.LastVictoryRaidStageID = Int(ContentParts[0]);
			Content.DefenceDungeonInfo.ClearGrade = Int(ContentParts[1]);
			Content.GoldDungeonInfo.ClearGrade = Int(ContentParts[2]);
			Content.GoldDungeonInfo.BestScore = Big(ContentParts[3]);
			Content.PVPRank2 = Int(ContentParts[4]);
			Content.DragonRaidInfo.ClearGrade = Int(ContentParts[5]);
			Content.DragonRaidInfo.BestScore = Big(ContentParts[6]);
			Content.TodayMonsterKill = Int(ContentParts[7]);
			Content.AttendanceDate = Int(ContentParts[8]);
			if (ContentParts.Num() >= 10)
			{
				Content.AwakenStageInfo.ClearGrade = Int(ContentParts[9]);
			}
			// Mends lost data: the last treasure stage won, which each login reset to none.
			if (ContentParts.Num() >= 11)
			{
				Content.LastVictoryTreasureGrade = Int(ContentParts[10]);
			}
		}
		ReadSummonInfo(Child(Info, TEXT("summon_info")), Content, Record.PlayerInfo_.Money);
		ReadCountMap(Text(Info, TEXT("store_day_buy_count")), Content.Store_DayBuyCounts);
		ReadCountMap(Text(Info, TEXT("store_week_buy_count")), Content.Store_WeekBuyCounts);
		ReadCountMap(Text(Info, TEXT("store_month_buy_count")), Content.Store_MonthBuyCounts);
		ReadCountMap(Text(Info, TEXT("store_forever_buy_count")), Content.Store_ForeverBuyCounts);
		ReadCountMap(Text(Info, TEXT("item_used_today")), Content.Item_UsedToday);
	}

	// "guide_quest" and "guide_quest_loop_count".
	void ReadGuideQuest(const FJsonObject* Info, FGameData& Record)
	{
		const TArray<int32> Guide = UQVSDataConvert::GetIntArrayByString(Text(Info, TEXT("guide_quest")), Comma);
		// Anything but exactly two numbers starts the guide at quest 1 with nothing completed, so
		// the id is never left unset.
		Record.GuideQuest_.ID = Guide.Num() == 2 ? Guide[0] : 1;
		Record.GuideQuest_.CompleteCount = Guide.Num() == 2 ? Guide[1] : 0;
		Record.GuideQuest_.LoopCount = Number(Info, TEXT("guide_quest_loop_count"));
	}

	// "mission_pass_state": the free and paid states of the seven passes the record keeps.
	void ReadMissionPassStates(const FJsonObject* Info, FGameData& Record)
	{
		// May be null when the object is missing. ReadMissionStates copes with that, and the state
		// maps then stay as they were in the fresh record.
		const FJsonObject* States = Child(Info, TEXT("mission_pass_state"));
		FMissionPassesInfo& Passes = Record.MissionPasses_;
		ReadMissionStates(States, TEXT("battle_free_stats"), Passes.Battle_Free_MissionStates);
		ReadMissionStates(States, TEXT("battle_paid_stats"), Passes.Battle_Paid_MissionStates);
		ReadMissionStates(States, TEXT("level_free_stats"), Passes.Level_Free_MissionStates);
		ReadMissionStates(States, TEXT("level_paid_stats"), Passes.Level_Paid_MissionStates);
		ReadMissionStates(States, TEXT("daily_free_stats"), Passes.Daily_Free_MissionStates);
		ReadMissionStates(States, TEXT("daily_paid_stats"), Passes.Daily_Paid_MissionStates);
		ReadMissionStates(States, TEXT("occupation_free_stats"), Passes.Occupation_Free_MissionStates);
		ReadMissionStates(States, TEXT("occupation_paid_stats"), Passes.Occupation_Paid_MissionStates);
		ReadMissionStates(States, TEXT("point_weapon_free_stats"), Passes.PointWeapon_Free_MissionStates);
		ReadMissionStates(States, TEXT("point_weapon_paid_stats"), Passes.PointWeapon_Paid_MissionStates);
		ReadMissionStates(States, TEXT("point_accessory_free_stats"), Passes.PointAccessory_Free_MissionStates);
		ReadMissionStates(States, TEXT("point_accessory_paid_stats"), Passes.PointAccessory_Paid_MissionStates);
		ReadMissionStates(States, TEXT("point_soul_free_stats"), Passes.PointSoul_Free_MissionStates);
		ReadMissionStates(States, TEXT("point_soul_paid_stats"), Passes.PointSoul_Paid_MissionStates);
	}

	// "assignments", "content_settings" and "ratings_complete".
	void ReadAssignmentsAndSettings(const FJsonObject* Info, FGameData& Record)
	{
		FContentInfo& Content = Record.ContentInfo_;
		ForEachIntEntry(Text(Info, TEXT("assignments")), 3, [&Record](const TArray<FString>& Parts)
			{
				const EAssignmentKind Kind = static_cast<EAssignmentKind>(Int(Parts[0]));
				Record.Assignments_.Counts.Add(Kind, Int(Parts[1]));
				// Only a third part of 1 adds a finish mark; otherwise no entry is made. "3:2:1"
				// gives kind 3 a count of 2 and marks it finished for the day, while "3:2:0" gives
				// just the count.
				if (Int(Parts[2]) == 1)
				{
					Record.Assignments_.DailyFinish.Add(Kind, true);
				}
			});
		Content.ContentSettings.Empty();
		ForEachIntEntry(Text(Info, TEXT("content_settings")), 4, [&Content](const TArray<FString>& Parts)
			{
				// The first part is the key and the other three fill the setting in order, so
				// "5:1:0:2" stores the values 1, 0 and 2 under 5.
				Content.ContentSettings.Add(Int(Parts[0]), FContentSetting{Int(Parts[1]), Int(Parts[2]), Int(Parts[3])});
			});
		Content.RatingComplete = Number(Info, TEXT("ratings_complete"));
	}

	// "limited_time_product": the open offers, the index and reserved lists, the last purchase level.
	void ReadLimitedTimeProducts(const FJsonObject* Info, FContentInfo& Content)
	{
		const FJsonObject* Limited = Child(Info, TEXT("limited_time_product"));
		if (!Limited)
		{
			return;
		}
		Content.LimitedTimeProductOpen.Empty();
		for (const FString& Entry : Pieces(Text(Limited, TEXT("open"))))
		{
			const TArray<FString> Parts = Pieces(Entry, Colon);
			if (Parts.Num() == 2)
			{
				// The second part is a raw 64-bit number handed straight to FDateTime, unlike the
				// times sent as text, which go through Convert_String_To_DateTime.
				Content.LimitedTimeProductOpen.Add(Int(Parts[0]), FLimitedTimeProductInfo{FDateTime(Int64(Parts[1]))});
			}
		}
		ReadNineEntries(Limited, TEXT("index"), Content.LimitedTimeProductIndex, FContentInfo::LimitedTimeProductKindNum);
		ReadNineEntries(Limited, TEXT("reserved"), Content.LimitedTimeProductReserved, FContentInfo::LimitedTimeProductReservedNum);
		Content.LimitedTimeLastPurchaseLevel = Number(Limited, TEXT("last_purchase_level"));
	}

	// "myRank_info" (this period's own ranks) and "RankReward_info" (last period's, with their reward
	// state).
	void ReadRankings(const FJsonObject* Info, FGameData& Record)
	{
		const FPlayerInfo& Player = Record.PlayerInfo_;
		FContentInfo& Content = Record.ContentInfo_;
		for (const FString& Entry : Pieces(Text(Info, TEXT("myRank_info"))))
		{
			const TArray<FString> Parts = Pieces(Entry, Colon);
			if (Parts.Num() != 3)
			{
				continue;
			}
			// Entries are "type:rank:score". Two entries of one type share a record, so the later
			// one wins.
			FRankInfo& Rank = Content.Cur_RankInfos.FindOrAdd(UQVSDataConvert::Convert_Int32ToRankType(Int(Parts[0])));
			Rank.PlayerID = static_cast<int32>(Player.UserID);
			Rank.NickName = Player.NickName;
			Rank.Rank = Int(Parts[1]);
			Rank.Score = UQVSDataConvert::ReadAmount(Parts[2].View());
		}
		for (const FString& Entry : Pieces(Text(Info, TEXT("RankReward_info"))))
		{
			const TArray<FString> Parts = Pieces(Entry, Colon);
			if (Parts.Num() != 4)
			{
				continue;
			}
			// The same layout with a fourth part, the reward state, kept in a map of its own so
			// that last period's ranks do not mix with the current ones.
			FPrev_RankInfo& Rank = Content.Prev_RankInfos.FindOrAdd(UQVSDataConvert::Convert_Int32ToRankType(Int(Parts[0])));
			Rank.Rank = Int(Parts[1]);
			Rank.Score = UQVSDataConvert::ReadAmount(Parts[2].View());
			Rank.RewardState = Int(Parts[3]);
		}
	}

	// "chat_info", "layer_code" and "ban_flag", read from the top level (only with a record).
	void ReadChat(const FJsonObject& Answer, UServerMgr::FWholeRecord& Out)
	{
		FChatInfo& ChatInfo = Out.Record.ChatInfo_;
		if (const FJsonObject* Chat = Child(&Answer, TEXT("chat_info")))
		{
			ChatInfo.MainChatIP = Text(Chat, TEXT("Main_IP"));
			ChatInfo.MainPort = Number(Chat, TEXT("Main_PORT"));
			ChatInfo.ChatToken = Text(Chat, TEXT("Main_TOKEN"));
		}
		// Read after "chat_info" on purpose of order: when the key is present, its value replaces
		// the Main_IP set above, while the port and token stay.
		FString LayerCode;
		if (Answer.TryGetStringField(TEXT("layer_code"), LayerCode))
		{
			ChatInfo.MainChatIP = LayerCode;
		}
		Out.BanFlag = Answer.GetIntegerField(TEXT("ban_flag"));
	}

	// Equipped ids the record does not own become the kind's first item (id 1 is no item).
	void RepairEquippedItems(FGameData& Record)
	{
		// Works on the weapon, accessory and armor ids; the other equipped ids are left as read.
		// Both the equipment and the owned items must already be in the record, or valid ids would
		// be replaced by the first items.
		FEquipInfo& Equip = Record.EquipInfo_;
		if (!Record.WeaponInfos_.Contains(Equip.Equip_WeaponItemID))
		{
			Equip.Equip_WeaponItemID = UQVConvert_IDUtil::FirstWeaponItemID;
		}
		if (!Record.AccessoryInfos_.Contains(Equip.Equip_AccessoryItemID))
		{
			Equip.Equip_AccessoryItemID = UQVConvert_IDUtil::FirstAccessoryItemID;
		}
		if (!Record.ClassInfos_.Contains(Equip.Equip_ArmorItemID))
		{
			Equip.Equip_ArmorItemID = UQVConvert_IDUtil::FirstClassItemID;
		}
	}
}

// Fills Out from the answer without touching the manager or the client's record. Without
// "player_info" just the session, player id, name and clocks are set, and callers must test
// bHasPlayerInfo before using the rest.
void UServerMgr::ReadWholeRecord(const FJsonObject& Answer, FWholeRecord& Out)
{
	// Starts from defaults, because many readers leave a field alone when its list is missing or
	// too short. A reused Out would otherwise carry values over from an earlier answer.
	Out = FWholeRecord();
	ReadSessionAndClocks(Answer, Out);
	TSharedPtr<FJsonObject> InfoPtr;
	if (!Answer.TryGetObjectField(TEXT("player_info"), InfoPtr) || !InfoPtr)
	{
		return;
	}
	Out.bHasPlayerInfo = true;
	// Shares ownership of the JSON object, so the rewards inside it can still be read after this
	// method returns.
	Out.PlayerInfo = InfoPtr;
	const FJsonObject* Info = InfoPtr.get();
	FGameData& Record = Out.Record;

	ReadLevelAndMoney(Info, Record);
	// The server manager's own record takes the money as it stands here.
	Out.ServerMoney = Record.PlayerInfo_.Money;
	ReadEquipmentAndBuffs(Info, Record);
	// The item list and, further down, the ad-summon counts can still change the record's money.
	// Those changes are in Out.Record but not in the ServerMoney copy taken above.
	ReadItemsAndStats(Info, Record);
	ReadOwnedItems(Info, Record);
	ReadContentProgress(Info, Record);
	ReadGuideQuest(Info, Record);
	ReadMissionPassStates(Info, Record);
	ReadAssignmentsAndSettings(Info, Record);
	ReadLimitedTimeProducts(Info, Record.ContentInfo_);
	ReadRankings(Info, Record);
	ReadChat(Answer, Out);
	// Comes after the equipment and owned-item sections, since it compares the two.
	RepairEquippedItems(Record);
}

// Applies an answer in steps: session and clock first, which need no record, then the money and
// the client's record, and last the rewards. A null answer changes nothing, and one without
// "player_info" stops after the clock.
void UServerMgr::RespAllPlayerData(const TSharedPtr<FJsonObject>& Answer)
{
	if (!Answer)
	{
		return;
	}
	FWholeRecord Read;
	ReadWholeRecord(*Answer, Read);

	if (UProxyServer* Proxy = ServerProxy_.Get())
	{
		Proxy->SessionID_ = Read.SessionID;
		// Keeps the low 32 bits of the 64-bit id, read as a signed number: 4294967297 becomes 1
		// and 3000000000 becomes -1294967296.
		Proxy->UserID_ = static_cast<int32>(static_cast<uint32>(static_cast<uint64>(Read.PlayerID) & 0xFFFFFFFFull));
	}
	// An answer without a usable time keeps the present clock and timer. The clock is set before
	// the reset timer is made, so that the timer is made under the new time.
	if (Read.ServerTime.GetTicks() > 0)
	{
		GetServerServices().SetServerTime(Read.ServerTime);
		MakeDailyResetTimer();
	}
	if (!Read.bHasPlayerInfo)
	{
		return;
	}
	GameData_.PlayerInfo_.Money = Read.ServerMoney;
	ChatBanFlag_ = Read.BanFlag;

	FGameData* Client = UClientDataManager::GetGameData();
	if (Client)
	{
		FGameData& Fresh = Read.Record;
		// The parts are replaced one by one, so a field of the client's record that is not named
		// here keeps its value. A section newly added to the readers needs its own line here to
		// reach the client.
		Client->PlayerInfo_ = Fresh.PlayerInfo_;
		Client->ContentInfo_ = Fresh.ContentInfo_;
		Client->EquipInfo_ = Fresh.EquipInfo_;
		Client->ResetExpendableBuffInfo(Fresh.ExpendableBuffInfo_);
		// Moving empties the fresh record's maps, which is fine as Read.Record is not used again
		// below; the rewards are read from Read.PlayerInfo instead.
		Client->InventoryItemInfo_ = MoveTemp(Fresh.InventoryItemInfo_);
		Client->StatLevelInfo_ = Fresh.StatLevelInfo_;
		Client->WeaponInfos_ = MoveTemp(Fresh.WeaponInfos_);
		Client->ResetSoulInfos(Fresh.SoulInfos_);
		Client->ClassInfos_ = MoveTemp(Fresh.ClassInfos_);
		Client->AccessoryInfos_ = MoveTemp(Fresh.AccessoryInfos_);
		Client->BeltInfos_ = MoveTemp(Fresh.BeltInfos_);
		Client->GloveInfos_ = MoveTemp(Fresh.GloveInfos_);
		Client->TreasureRingInfos_ = MoveTemp(Fresh.TreasureRingInfos_);
		Client->TreasureNecklaceInfos_ = MoveTemp(Fresh.TreasureNecklaceInfos_);
		Client->TreasureEarringInfos_ = MoveTemp(Fresh.TreasureEarringInfos_);
		Client->PetInfos_ = MoveTemp(Fresh.PetInfos_);
		Client->SkillInfos_ = MoveTemp(Fresh.SkillInfos_);
		Client->RuneInfos_ = MoveTemp(Fresh.RuneInfos_);
		Client->GuideQuest_ = Fresh.GuideQuest_;
		Client->Assignments_ = MoveTemp(Fresh.Assignments_);
		Client->ArtifactInfos_ = MoveTemp(Fresh.ArtifactInfos_);
		Client->BootyInfos_ = MoveTemp(Fresh.BootyInfos_);
		Client->MissionPasses_ = MoveTemp(Fresh.MissionPasses_);
		Client->SkillAddAbilityGroups_ = MoveTemp(Fresh.SkillAddAbilityGroups_);
		Client->AdvancementFAddAbilityGroups_ = MoveTemp(Fresh.AdvancementFAddAbilityGroups_);
		Client->ChatInfo_ = MoveTemp(Fresh.ChatInfo_);
	}

	// The pending rewards land on the new record.
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const FJsonObject* Info = Read.PlayerInfo.get();
	if (!PlayerData || !Info)
	{
		return;
	}
	// Gives the named reward object, or null when the answer has none, so each block below runs
	// only for a reward that was sent. The captured Info stays valid because Read holds the JSON
	// until the end of the method. The rewards follow the assignments above, which would otherwise
	// overwrite what they add.
	auto Reward = [Info](const TCHAR* Key) -> TSharedPtr<FJsonObject>
	{
		TSharedPtr<FJsonObject> Object;
		return Info->TryGetObjectField(Key, Object) ? Object : TSharedPtr<FJsonObject>();
	};
	if (TSharedPtr<FJsonObject> Daily = Reward(TEXT("daily_reward")))
	{
		// The server writes the record before its day reset and reward, and runs them after: the
		// client replays them on the record it was sent, the ticket refill included, so that it
		// holds the tickets the server does.
		PlayerData->resp_DailyReward(0, Daily, true);
	}
	if (TSharedPtr<FJsonObject> NewMember = Reward(TEXT("new_member")))
	{
		PlayerData->resp_NewMember(0, NewMember);
	}
	if (TSharedPtr<FJsonObject> Offline = Reward(TEXT("offline_reward")))
	{
		PlayerData->resp_OfflineReward(0, Offline, false);
	}
	// One row per monthly or seven-day reward. Each present object goes to the same handler, told
	// apart by its popup kind, and several can be handled in one answer, in this order.
	const struct
	{
		const TCHAR* Key;
		ERewardPopup Kind;
	} Monthly[] = {
		{TEXT("monthly_dungeon"), ERewardPopup::Monthly_Dungeon},
		{TEXT("monthly_sapphire"), ERewardPopup::Monthly_Sapphire},
		{TEXT("monthly_remove_ad"), ERewardPopup::Monthly_RemoveAd},
		{TEXT("monthly_buff"), ERewardPopup::Monthly_Buff},
		{TEXT("free7_sapphire"), ERewardPopup::Free7_Sapphire},
		{TEXT("free7_dungeon"), ERewardPopup::Free7_Dungeon},
		{TEXT("free7_buff"), ERewardPopup::Free7_Buff},
	};
	for (const auto& Entry : Monthly)
	{
		if (TSharedPtr<FJsonObject> Object = Reward(Entry.Key))
		{
			PlayerData->resp_MonthlyReward(0, Object, Entry.Kind);
		}
	}
}
