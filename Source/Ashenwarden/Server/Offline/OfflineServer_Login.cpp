// The offline server's account creation, login answer, record refresh and the daily and offline
// rewards.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Table/DailyRewardTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	constexpr int64 TicksPerDay = 864000000000LL;

	// Entries that each end in ","; the last "," goes when the text holds two characters or more.
	void TrimList(FString& Text)
	{
		if (Text.Len() >= 2)
		{
			Text.RemoveAt(Text.Len() - 1);
		}
	}

	FString Amount(const FMoneyInfo& Money, EMoneyKind Kind) { return Money.GetMoney(Kind).ToJsonString(); }

	template <typename TMapType>
	FString CommonList(const TMapType& Map)
	{
		FString Text;
		for (const auto& Pair : Map)
		{
			Text += FString::Printf(TEXT("%d:%d:%d:%d,"), Pair.Value.ID, Pair.Value.Count, Pair.Value.AwakenLevel, Pair.Value.Level);
		}
		TrimList(Text);
		return Text;
	}

	FString CountList(const TMap<int32, int32>& Map)
	{
		FString Text;
		for (const auto& Pair : Map)
		{
			Text += FString::Printf(TEXT("%d:%d,"), Pair.Key, Pair.Value);
		}
		TrimList(Text);
		return Text;
	}

	FString ItemList(const TArray<FItemCount>& Items)
	{
		FString Text;
		for (const FItemCount& Item : Items)
		{
			Text += FString::Printf(TEXT("%d:%s,"), Item.ItemID, *Item.Count.ToJsonString());
		}
		TrimList(Text);
		return Text;
	}

	void WriteAddAbilities(FOfflineAnswerWriter& Writer, const TCHAR* Key, const FAddAbilityGroups& Groups)
	{
		Writer.WriteObjectStart(Key);
		Writer.WriteValue(TEXT("select_group"), Groups.SelectGroupIndex);
		for (int32 I = 0; I < 3; ++I)
		{
			Writer.WriteValue(FString::Printf(TEXT("add_ability%d"), I + 1),
				Groups.AddAbilityGroups.IsValidIndex(I) ? UQVSDataConvert::GetAddAbilityGroupToString(Groups.AddAbilityGroups[I]) : FString());
		}
		Writer.WriteObjectEnd();
	}

	bool IsNoneName(const FString& Name) { return Name.Equals(TEXT("None"), ESearchCase::IgnoreCase); }

	// ---- The sections of the record answer, in the order they are written ----------------------

	// The top-level keys before "player_info".
	void WritePlayer(FOfflineAnswerWriter& Writer, const FPlayerInfo& P, const FString& SessionID, const FDateTime& ServerTime)
	{
		Writer.WriteValue(TEXT("user_id"), 33);
		Writer.WriteValue(TEXT("session_id"), SessionID);
		Writer.WriteValue(TEXT("player_id"), P.UserID);
		Writer.WriteValue(TEXT("player_nick"), P.NickName);
		Writer.WriteValue(TEXT("server_time"), ServerTime.ToString());
		Writer.WriteValue(TEXT("play_minutes"), P.PlayMinute);
		Writer.WriteValue(TEXT("sum_offline_reward_minutes"), P.SumOfflineRewardMinutes);
		Writer.WriteValue(TEXT("today_offline_reward_minutes"), P.TodayOfflineRewardMinutes);
		Writer.WriteValue(TEXT("today_play_minutes"), P.TodayPlayMinutes);
	}

	void WriteLevel(FOfflineAnswerWriter& Writer, const FMoneyInfo& M, const FContentInfo& C)
	{
		// The hero's awaken level rides last (the client reads it from the eighth part on).
		Writer.WriteValue(TEXT("level"), FString::Printf(TEXT("%lld,%s,%d,%d,%d,%d,%d,%d"), static_cast<long long>(M.Level), *M.Exp.ToString(),
			C.AdvancementLevel, C.AutoSkillOn, C.LastPlayStageID, C.OpenOfflineStageID, C.OccupationStageID, C.AwakenLevel));
	}

	void WriteMoney(FOfflineAnswerWriter& Writer, const FMoneyInfo& M)
	{
		const EMoneyKind Kinds[] = {EMoneyKind::GOLD, EMoneyKind::ABRASIVE, EMoneyKind::SAPPHIRE, EMoneyKind::SKILL_POINT,
			EMoneyKind::GROWTH_STONE, EMoneyKind::SHINING_STONE, EMoneyKind::TOPAZ, EMoneyKind::DRAGON_SOUL_STONE,
			EMoneyKind::AWAKENING_STONE, EMoneyKind::ACHIEVEMENT_POINT, EMoneyKind::SOUL_EQUIPCOST, EMoneyKind::DRAGON_STONE,
			EMoneyKind::BATTLE_STONE, EMoneyKind::BATTLE_POINT, EMoneyKind::MONTHLY_SAPPHIRE, EMoneyKind::MONTHLY_DUNGEON,
			EMoneyKind::REMOVE_AD};
		FString Text;
		for (const EMoneyKind Kind : Kinds)
		{
			Text += Amount(M, Kind) + TEXT(",");
		}
		Text.RemoveAt(Text.Len() - 1);
		Writer.WriteValue(TEXT("money"), Text);
		// The event moneys, EVENT_PAY_1 to EVENT_PAY_10: without them a new start would show none of
		// the coins the server holds, and the event screens would refuse to spend them.
		FString Events;
		for (int32 Kind = int32(EMoneyKind::EVENT_PAY_1); Kind <= int32(EMoneyKind::EVENT_PAY_10); ++Kind)
		{
			Events += Amount(M, EMoneyKind(Kind)) + TEXT(",");
		}
		Events.RemoveAt(Events.Len() - 1);
		Writer.WriteValue(TEXT("event_money"), Events);
	}

	void WriteTicket(FOfflineAnswerWriter& Writer, const FMoneyInfo& M)
	{
		// The awaken tickets go seventh, where the client reads them: without them every login and
		// refresh showed the client's own count beside the server's.
		Writer.WriteValue(TEXT("ticket"), FString::Printf(TEXT("%s,%s,%s,%s,%s,%s,%s"), *Amount(M, EMoneyKind::TICKET_RAID_DUNGEON),
			*Amount(M, EMoneyKind::TICKET_DRAGON_RAID), *Amount(M, EMoneyKind::TICKET_GOLD_DUNGEON), *Amount(M, EMoneyKind::TICKET_TOWER_DUNGEON),
			*Amount(M, EMoneyKind::TICKET_PVP), *Amount(M, EMoneyKind::TICKET_DEFENSE_DUNGEON), *Amount(M, EMoneyKind::TICKET_AWAKEN_DUNGEON)));
	}

	void WriteMissionPass(FOfflineAnswerWriter& Writer, const FMoneyInfo& M)
	{
		const EMoneyKind Kinds[] = {EMoneyKind::BATTLE_PASS, EMoneyKind::LEVEL_PASS, EMoneyKind::DAILY_PASS, EMoneyKind::OCCUPATION_PASS,
			EMoneyKind::SUBJUGATE_PASS, EMoneyKind::GOLD_PASS, EMoneyKind::WORLD_BOSS_PASS, EMoneyKind::DEFENCE_PASS, EMoneyKind::PVP_PASS,
			EMoneyKind::ACHIEVEMENT_POINT_WEAPON_PASS, EMoneyKind::ACHIEVEMENT_POINT_ACCESSORY_PASS, EMoneyKind::ACHIEVEMENT_POINT_SOUL_PASS};
		FString Text;
		for (const EMoneyKind Kind : Kinds)
		{
			Text += FString::Printf(TEXT("%d,"), int32(M.GetMoney(Kind).ToInt64()));
		}
		Text.RemoveAt(Text.Len() - 1);
		Writer.WriteValue(TEXT("mission_pass"), Text);
	}

	void WriteEquip(FOfflineAnswerWriter& Writer, const FEquipInfo& E)
	{
		auto Soul = [&E](int32 I) { return E.Equip_SoulIDs.IsValidIndex(I) ? E.Equip_SoulIDs[I] : 0; };
		Writer.WriteValue(TEXT("equip"), FString::Printf(TEXT("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d"), E.Equip_WeaponItemID, E.Equip_AccessoryItemID,
			E.Equip_ArmorItemID, E.Equip_CostumeBody_ID, E.Equip_PetID, Soul(0), Soul(1), Soul(2), Soul(3), E.Equip_GloveItemID, E.Equip_BeltItemID));
	}

	void WriteSkillEquip(FOfflineAnswerWriter& Writer, const FEquipInfo& E)
	{
		Writer.WriteObjectStart(TEXT("skill_equip"));
		Writer.WriteValue(TEXT("select_slot"), E.Select_ActiveSkillSlot);
		Writer.WriteValue(TEXT("slot1"), UQVSDataConvert::GetStringByIntArray(E.ActiveSkillSlot1_, 6));
		Writer.WriteValue(TEXT("slot2"), UQVSDataConvert::GetStringByIntArray(E.ActiveSkillSlot2_, 6));
		Writer.WriteValue(TEXT("slot3"), UQVSDataConvert::GetStringByIntArray(E.ActiveSkillSlot3_, 6));
		Writer.WriteValue(TEXT("slot4"), UQVSDataConvert::GetStringByIntArray(E.ActiveSkillSlot4_, 6));
		Writer.WriteObjectEnd();
	}

	void WriteBuff(FOfflineAnswerWriter& Writer, const FExpendableBuffInfo& Info)
	{
		const EExpendableType Buffs[] = {EExpendableType::BUFF_WEAPON_DROP_ADD, EExpendableType::BUFF_ACCESSORY_DROP_ADD,
			EExpendableType::BUFF_EXP_ADD, EExpendableType::BUFF_GOLD_ADD, EExpendableType::BUFF_ABRASIVE_ADD};
		FString Text;
		for (const EExpendableType Buff : Buffs)
		{
			const double* Seconds = Info.ActiveBuffs.Find(Buff);
			Text += FString::Printf(TEXT("%f,"), double(float(Seconds ? *Seconds : 0.0)));
		}
		Text.RemoveAt(Text.Len() - 1);
		Writer.WriteValue(TEXT("buff"), Text);
	}

	void WriteItem(FOfflineAnswerWriter& Writer, const TMap<int32, FInventoryItemInfo>& Items)
	{
		FString Text;
		for (const auto& Pair : Items)
		{
			Text += FString::Printf(TEXT("%d:%lld,"), Pair.Value.ItemID, static_cast<long long>(Pair.Value.ItemCount));
		}
		TrimList(Text);
		Writer.WriteValue(TEXT("item"), Text);
	}

	void WriteStatEnhanceLevel(FOfflineAnswerWriter& Writer, const FEnhanceLevelInfo& Levels)
	{
		Writer.WriteValue(TEXT("stat_enhance_level"), UQVSDataConvert::GetStringByIntArray(Levels.EnhanceLevel_, Levels.EnhanceLevel_.Num()));
	}

	// "weapon", "accessory" and "armor", one form.
	void WriteEquipment(FOfflineAnswerWriter& Writer, const FGameData& R)
	{
		Writer.WriteValue(TEXT("weapon"), CommonList(R.WeaponInfos_));
		Writer.WriteValue(TEXT("accessory"), CommonList(R.AccessoryInfos_));
		Writer.WriteValue(TEXT("armor"), CommonList(R.ClassInfos_));
	}

	// "soul" and "soul_skill", from one pass over the souls.
	void WriteSoul(FOfflineAnswerWriter& Writer, const TMap<int32, FSoulInfo>& SoulInfos)
	{
		FString Souls, Skills;
		for (const auto& Pair : SoulInfos)
		{
			const FSoulInfo& S = Pair.Value;
			Souls += FString::Printf(TEXT("%d:%d:%d:%d,"), 2000 + 100 * S.Kind + S.Grade, S.Count, S.AwakenLevel, S.Level);
			for (const auto& Skill : S.SkillInfos)
			{
				Skills += FString::Printf(TEXT("%d:%d:%d:%d:%d,"), Pair.Key, Skill.Value.ID, Skill.Value.AwakenLevel, Skill.Value.Level,
					Skill.Value.bToggleOn ? 1 : 0);
			}
		}
		TrimList(Souls);
		TrimList(Skills);
		Writer.WriteValue(TEXT("soul"), Souls);
		Writer.WriteValue(TEXT("soul_skill"), Skills);
	}

	void WritePet(FOfflineAnswerWriter& Writer, const TMap<int32, FPetInfo>& Pets)
	{
		FString Text;
		for (const auto& Pair : Pets)
		{
			Text += FString::Printf(TEXT("%d:%d:%d,"), Pair.Key, Pair.Value.AwakenLevel, Pair.Value.Level);
		}
		TrimList(Text);
		Writer.WriteValue(TEXT("pet"), Text);
	}

	void WriteSkill(FOfflineAnswerWriter& Writer, const TMap<int32, FSkillInfo>& SkillInfos)
	{
		FString Text;
		for (const auto& Pair : SkillInfos)
		{
			Text += FString::Printf(TEXT("%d:%d:%d:%d,"), Pair.Value.ID, Pair.Value.AwakenLevel, Pair.Value.Level, Pair.Value.bToggleOn ? 1 : 0);
		}
		TrimList(Text);
		Writer.WriteValue(TEXT("skill"), Text);
	}

	void WriteRune(FOfflineAnswerWriter& Writer, const TMap<int32, FRuneInfo>& Runes)
	{
		FString Text;
		for (const auto& Pair : Runes)
		{
			Text += FString::Printf(TEXT("%d:%d:%d,"), Pair.Value.ID, Pair.Value.AwakenLevel, Pair.Value.Level);
		}
		TrimList(Text);
		Writer.WriteValue(TEXT("rune"), Text);
	}

	void WriteArtifact(FOfflineAnswerWriter& Writer, const TMap<int32, FArtifactInfo>& Artifacts)
	{
		FString Text;
		for (const auto& Pair : Artifacts)
		{
			Text += FString::Printf(TEXT("%d:%d:%d,"), Pair.Value.ArtifactID, Pair.Value.Count, Pair.Value.Level);
		}
		TrimList(Text);
		Writer.WriteValue(TEXT("artifact"), Text);
	}

	void WriteBooty(FOfflineAnswerWriter& Writer, const TMap<int32, FBootyInfo>& Booties)
	{
		FString Text;
		for (const auto& Pair : Booties)
		{
			Text += FString::Printf(TEXT("%d:%d:%s,"), Pair.Key, Pair.Value.Level, *Pair.Value.Count.ToString());
		}
		TrimList(Text);
		Writer.WriteValue(TEXT("booty"), Text);
	}

	// Belts, gloves and treasures (the older server answer lost them) in the weapon form.
	void WriteBeltGloveTreasure(FOfflineAnswerWriter& Writer, const FGameData& R)
	{
		Writer.WriteValue(TEXT("belt"), CommonList(R.BeltInfos_));
		Writer.WriteValue(TEXT("glove"), CommonList(R.GloveInfos_));
		FString Text;
		for (const TMap<int32, FTreasureInfo>* Map : {&R.TreasureRingInfos_, &R.TreasureNecklaceInfos_, &R.TreasureEarringInfos_})
		{
			for (const auto& Pair : *Map)
			{
				Text += FString::Printf(TEXT("%d:%d:%d:%d,"), Pair.Value.ID, Pair.Value.Count, Pair.Value.AwakenLevel, Pair.Value.Level);
			}
		}
		TrimList(Text);
		Writer.WriteValue(TEXT("treasure"), Text);
	}

	void WriteEquipTreasure(FOfflineAnswerWriter& Writer, const FEquipInfo& E)
	{
		Writer.WriteValue(TEXT("equip_treasure"), UQVSDataConvert::GetStringByIntArray(E.Equip_Treasures, FEquipInfo::TreasureSlotNum));
	}

	void WriteContent(FOfflineAnswerWriter& Writer, const FContentInfo& C)
	{
		// The awaken stages' clear grade rides tenth, where the client reads it: without it every login
		// and refresh showed the client no clear against the server's and offered a cleared stage again.
		// The last treasure stage won rides eleventh: without it every login emptied the game's.
		Writer.WriteValue(TEXT("content"), FString::Printf(TEXT("%d,%d,%d,%s,%d,%d,%s,%d,%d,%d,%d"), C.LastVictoryRaidStageID,
			C.DefenceDungeonInfo.ClearGrade, C.GoldDungeonInfo.ClearGrade, *C.GoldDungeonInfo.BestScore.ToString(), C.PVPRank2,
			C.DragonRaidInfo.ClearGrade, *C.DragonRaidInfo.BestScore.ToString(), C.TodayMonsterKill, C.AttendanceDate, C.AwakenStageInfo.ClearGrade,
			C.LastVictoryTreasureGrade));
	}

	void WriteSummonInfo(FOfflineAnswerWriter& Writer, const FContentInfo& C, const FMoneyInfo& M)
	{
		Writer.WriteObjectStart(TEXT("summon_info"));
		// Every family's count in the order the client reads them: without the last four a second start
		// showed no glove or belt summons (and their summon levels from zero) while the server held them.
		Writer.WriteValue(TEXT("summon_count"), FString::Printf(TEXT("%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld"),
			static_cast<long long>(C.WeaponSummonCount), static_cast<long long>(C.AccessorySummonCount),
			static_cast<long long>(C.ArmorSummonCount), static_cast<long long>(C.SoulSummonCount),
			static_cast<long long>(C.ArtifactSummonCount), static_cast<long long>(C.RouletteSummonCount),
			static_cast<long long>(C.GloveSummonCount), static_cast<long long>(C.BeltSummonCount),
			static_cast<long long>(C.WingsSummonCount)));
		// Each family's bonus items and bonus goals.
		const struct
		{
			const TCHAR* Items;
			const TCHAR* Goals;
			const TArray<int32>& ItemCounts;
			const TArray<int32>& GoalCounts;
		} Bonuses[] = {
			{TEXT("weapon_item"), TEXT("weapon_bonus"), C.WeaponBonusItemCount, C.WeaponBonusSummonCount},
			{TEXT("accessory_item"), TEXT("accessory_bonus"), C.AccessoryBonusItemCount, C.AccessoryBonusSummonCount},
			{TEXT("glove_item"), TEXT("glove_bonus"), C.GloveBonusItemCount, C.GloveBonusSummonCount},
			{TEXT("belt_item"), TEXT("belt_bonus"), C.BeltBonusItemCount, C.BeltBonusSummonCount},
			{TEXT("armor_item"), TEXT("armor_bonus"), C.ArmorBonusItemCount, C.ArmorBonusSummonCount},
		};
		for (const auto& Bonus : Bonuses)
		{
			Writer.WriteValue(Bonus.Items, UQVSDataConvert::GetStringByIntArray(Bonus.ItemCounts, Bonus.ItemCounts.Num()));
			Writer.WriteValue(Bonus.Goals, UQVSDataConvert::GetStringByIntArray(Bonus.GoalCounts, Bonus.GoalCounts.Num()));
		}
		Writer.WriteValue(TEXT("ad_summon_count"), FString::Printf(TEXT("%d,%d,%d"), int32(M.GetMoney(EMoneyKind::AD_SUMMON_WEAPON).ToInt64()),
			int32(M.GetMoney(EMoneyKind::AD_SUMMON_ACCESSORY).ToInt64()), int32(M.GetMoney(EMoneyKind::AD_SUMMON_SOUL).ToInt64())));
		Writer.WriteValue(TEXT("ad_summon_weapon_end_cool_time"), C.SummonWeaponEndCoolTime.ToString());
		Writer.WriteValue(TEXT("ad_summon_accessory_end_cool_time"), C.SummonAccessoryEndCoolTime.ToString());
		Writer.WriteValue(TEXT("ad_summon_soul_end_cool_time"), C.SummonSoulEndCoolTime.ToString());
		Writer.WriteValue(TEXT("ad_summon_roulette_end_cool_time"), C.SummonRouletteEndCoolTime.ToString());
		Writer.WriteValue(TEXT("ad_summon_belt_end_cool_time"), C.SummonBeltEndCoolTime.ToString());
		Writer.WriteValue(TEXT("ad_summon_glove_end_cool_time"), C.SummonGloveEndCoolTime.ToString());
		Writer.WriteObjectEnd();
	}

	// The store's purchase counts of each period and the items used today.
	void WriteBuyCounts(FOfflineAnswerWriter& Writer, const FContentInfo& C)
	{
		Writer.WriteValue(TEXT("store_day_buy_count"), CountList(C.Store_DayBuyCounts));
		Writer.WriteValue(TEXT("store_week_buy_count"), CountList(C.Store_WeekBuyCounts));
		Writer.WriteValue(TEXT("store_month_buy_count"), CountList(C.Store_MonthBuyCounts));
		Writer.WriteValue(TEXT("store_forever_buy_count"), CountList(C.Store_ForeverBuyCounts));
		Writer.WriteValue(TEXT("item_used_today"), CountList(C.Item_UsedToday));
	}

	void WriteGuideQuest(FOfflineAnswerWriter& Writer, const FGuideQuestInfo& Quest)
	{
		Writer.WriteValue(TEXT("guide_quest"), FString::Printf(TEXT("%d,%d"), Quest.ID, Quest.CompleteCount));
	}

	void WriteMissionPassState(FOfflineAnswerWriter& Writer, const FMissionPassesInfo& MP)
	{
		Writer.WriteObjectStart(TEXT("mission_pass_state"));
		const TPair<const TCHAR*, const TMap<int32, EMissionState>*> States[] = {
			{TEXT("battle_free_stats"), &MP.Battle_Free_MissionStates}, {TEXT("battle_paid_stats"), &MP.Battle_Paid_MissionStates},
			{TEXT("level_free_stats"), &MP.Level_Free_MissionStates}, {TEXT("level_paid_stats"), &MP.Level_Paid_MissionStates},
			{TEXT("daily_free_stats"), &MP.Daily_Free_MissionStates}, {TEXT("daily_paid_stats"), &MP.Daily_Paid_MissionStates},
			{TEXT("occupation_free_stats"), &MP.Occupation_Free_MissionStates}, {TEXT("occupation_paid_stats"), &MP.Occupation_Paid_MissionStates},
			{TEXT("subjugate_free_stats"), &MP.Subjugate_Free_MissionStates}, {TEXT("subjugate_paid_stats"), &MP.Subjugate_Paid_MissionStates},
			{TEXT("gold_free_stats"), &MP.Gold_Free_MissionStates}, {TEXT("gold_paid_stats"), &MP.Gold_Paid_MissionStates},
			{TEXT("world_boss_free_stats"), &MP.WorldBoss_Free_MissionStates}, {TEXT("world_boss_paid_stats"), &MP.WorldBoss_Paid_MissionStates},
			{TEXT("defense_free_stats"), &MP.Defense_Free_MissionStates}, {TEXT("defense_paid_stats"), &MP.Defense_Paid_MissionStates},
			{TEXT("pvp_free_stats"), &MP.Pvp_Free_MissionStates}, {TEXT("pvp_paid_stats"), &MP.Pvp_Paid_MissionStates},
			{TEXT("point_weapon_free_stats"), &MP.PointWeapon_Free_MissionStates}, {TEXT("point_weapon_paid_stats"), &MP.PointWeapon_Paid_MissionStates},
			{TEXT("point_accessory_free_stats"), &MP.PointAccessory_Free_MissionStates},
			{TEXT("point_accessory_paid_stats"), &MP.PointAccessory_Paid_MissionStates},
			{TEXT("point_soul_free_stats"), &MP.PointSoul_Free_MissionStates}, {TEXT("point_soul_paid_stats"), &MP.PointSoul_Paid_MissionStates},
		};
		for (const auto& Entry : States)
		{
			FString Text;
			for (const auto& Pair : *Entry.Value)
			{
				Text += FString::Printf(TEXT("%d:%d,"), Pair.Key, int32(Pair.Value));
			}
			TrimList(Text);
			Writer.WriteValue(Entry.Key, Text);
		}
		Writer.WriteObjectEnd();
	}

	void WriteAssignments(FOfflineAnswerWriter& Writer, const FAssignmentInfo& Assignments)
	{
		FString Text;
		for (const auto& Pair : Assignments.Counts)
		{
			Text += FString::Printf(TEXT("%d:%d:%d,"), int32(Pair.Key), Pair.Value, Assignments.DailyFinish.Contains(Pair.Key) ? 1 : 0);
		}
		TrimList(Text);
		Writer.WriteValue(TEXT("assignments"), Text);
	}

	void WriteContentSettings(FOfflineAnswerWriter& Writer, const FContentInfo& C)
	{
		// Each entry carries its key, so a gap in the keys cannot shift the others.
		FString Text;
		for (const auto& Pair : C.ContentSettings)
		{
			Text += FString::Printf(TEXT("%d:%d:%d:%d,"), Pair.Key, Pair.Value.SkillEquipIndex, Pair.Value.SkillAddAbilityIndex,
				Pair.Value.AdvancementAddAbilityIndex);
		}
		TrimList(Text);
		Writer.WriteValue(TEXT("content_settings"), Text);
	}

	// The record keeps the reserve list as a login gives it to the game, nine entries: what a record
	// saved before held past them is let go, each offer named, since the game could never open it.
	void KeepReservedTheLoginCarries(FContentInfo& C)
	{
		TArray<int32>& Reserved = C.LimitedTimeProductReserved;
		for (int32 i = FContentInfo::LimitedTimeProductReservedNum; i < Reserved.Num(); ++i)
		{
			if (Reserved[i] != 0)
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: limited-time offer %d is no longer kept waiting: a login carries %d entries"),
					Reserved[i], FContentInfo::LimitedTimeProductReservedNum);
			}
		}
		if (Reserved.Num() > FContentInfo::LimitedTimeProductReservedNum)
		{
			Reserved.SetNum(FContentInfo::LimitedTimeProductReservedNum);
		}
	}

	void WriteLimitedTimeProduct(FOfflineAnswerWriter& Writer, const FContentInfo& C)
	{
		Writer.WriteObjectStart(TEXT("limited_time_product"));
		FString Open;
		for (const auto& Pair : C.LimitedTimeProductOpen)
		{
			Open += FString::Printf(TEXT("%d:%lld,"), Pair.Key, static_cast<long long>(Pair.Value.EndTime.GetTicks()));
		}
		TrimList(Open);
		Writer.WriteValue(TEXT("open"), Open);
		FString Index;
		for (const int32 Value : C.LimitedTimeProductIndex)
		{
			Index += FString::Printf(TEXT("%d,"), Value);
		}
		TrimList(Index);
		Writer.WriteValue(TEXT("index"), Index);
		// Mends lost data: the game takes its reserved offers and purchase level from here, and each
		// login emptied them while the server kept them.
		FString Reserved;
		for (const int32 Value : C.LimitedTimeProductReserved)
		{
			Reserved += FString::Printf(TEXT("%d,"), Value);
		}
		TrimList(Reserved);
		Writer.WriteValue(TEXT("reserved"), Reserved);
		Writer.WriteValue(TEXT("last_purchase_level"), C.LimitedTimeLastPurchaseLevel);
		Writer.WriteObjectEnd();
	}
}

void FOfflineServer::Update_CreateAccount(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	// Mends a name or key sent as true or a number being taken as its text.
	FOfflineRequestFields Fields(Request);
	FString Name, UserKey;
	Fields.Text(TEXT("NickName"), Name);
	Fields.Text(TEXT("UserKey"), UserKey);
	if (Fields.Malformed())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// Mends a corrupted account: an empty (or "None") name was written into the saves before the
	// refusal. Checked before anything is written: a refused creation changes nothing.
	if (Name.IsEmpty() || IsNoneName(Name) || !OfflineDatabase::IsSafeUserKey(UserKey))
	{
		Code = EOfflineResult::BadName;
		return;
	}
	if (!OpenDatabase(UserKey))
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// A key whose account has its nickname already is that player's: a creation would rename it.
	if (!IsNoneName(State.Record.PlayerInfo_.NickName))
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: account creation refused: the key has an account already"));
		Code = EOfflineResult::Refused;
		return;
	}
	Writer.WriteValue(TEXT("GuestKey"), UserKey);
	State.Record.PlayerInfo_.NickName = Name;
	State.Record.PlayerInfo_.UserID = 111;
}

void FOfflineServer::Update_Login(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	FOfflineRequestFields Fields(Request);
	FString UserKey;
	Fields.Text(TEXT("UserKey"), UserKey);
	if (Fields.Malformed())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	if (!OfflineDatabase::IsSafeUserKey(UserKey))
	{
		Code = EOfflineResult::BadName;
		return;
	}
	if (!OpenDatabase(UserKey))
	{
		Code = EOfflineResult::Refused;
		return;
	}
	if (IsNoneName(State.Record.PlayerInfo_.NickName))
	{
		// The client asks for a nickname and creates the account.
		Code = EOfflineResult::NoNickName;
		return;
	}
	if (UQVPlayerDataManager* Manager = GetPlayerDataManager())
	{
		Manager->GuideQuest_Init();
	}
	State.SessionID = NewSessionID();
	KeepAppleRefreshToken(Request);
	WriteRecord(Writer, true);
	State.bSendLoginData = true;
}

void FOfflineServer::Update_RefreshRecord(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	if (!IsDatabaseUsable() || State.SessionID.IsEmpty())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	WriteRecord(Writer, false);
}

FString FOfflineServer::RecordAnswerText()
{
	FString Answer;
	{
		TSharedRef<FOfflineAnswerWriter> Writer = TJsonWriterFactory<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>::Create(&Answer);
		Writer->WriteObjectStart();
		WriteRecord(*Writer, false);
		Writer->WriteObjectEnd();
		Writer->Close();
	}
	return Answer;
}

const TArray<FString>& FOfflineServer::OwnContentFields()
{
	static const TArray<FString> Fields = {TEXT("LastDay"), TEXT("OfflineTicks"), TEXT("MonthlyDungeon_LastDay"), TEXT("MonthlyDungeon_Start"),
		TEXT("MonthlyDungeon_Items"), TEXT("MonthlySapphire_LastDay"), TEXT("MonthlySapphire_Start"), TEXT("MonthlySapphire_Items"),
		TEXT("MonthlyRemoveAd_LastDay"), TEXT("MonthlyRemoveAd_Start"), TEXT("MonthlyRemoveAd_Items")};
	return Fields;
}

void FOfflineServer::WriteRecord(FOfflineAnswerWriter& Writer, bool bLogin)
{
	FGameData& R = State.Record;
	FContentInfo& C = R.ContentInfo_;
	const FMoneyInfo& M = R.PlayerInfo_.Money;

	WritePlayer(Writer, R.PlayerInfo_, State.SessionID, State.ServerTime);
	if (bLogin)
	{
		// The running event (its board comes with 2800).
		const FEventInfo Event = GetAnnouncedEvent();
		if (Event.EventID > 0)
		{
			Writer.WriteObjectStart(TEXT("event_info"));
			Writer.WriteValue(TEXT("event_id"), Event.EventID);
			Writer.WriteValue(TEXT("start_date"), Event.StartDate.ToString(TEXT("%Y.%m.%d-%H.%M.%S")));
			Writer.WriteValue(TEXT("end_date"), Event.EndDate.ToString(TEXT("%Y.%m.%d-%H.%M.%S")));
			Writer.WriteObjectEnd();
		}
	}
	Writer.WriteObjectStart(TEXT("player_info"));
	WriteLevel(Writer, M, C);
	Writer.WriteValue(TEXT("auto_occupation_on"), FString::FromInt(C.AutoOccupationOn));
	WriteMoney(Writer, M);
	WriteTicket(Writer, M);
	WriteMissionPass(Writer, M);
	WriteEquip(Writer, R.EquipInfo_);
	WriteSkillEquip(Writer, R.EquipInfo_);
	WriteBuff(Writer, R.ExpendableBuffInfo_);
	WriteItem(Writer, R.InventoryItemInfo_);
	WriteStatEnhanceLevel(Writer, R.StatLevelInfo_);
	WriteEquipment(Writer, R);
	WriteSoul(Writer, R.SoulInfos_);
	WritePet(Writer, R.PetInfos_);
	WriteSkill(Writer, R.SkillInfos_);
	WriteRune(Writer, R.RuneInfos_);
	WriteArtifact(Writer, R.ArtifactInfos_);
	WriteAddAbilities(Writer, TEXT("skill_add_ability"), R.SkillAddAbilityGroups_);
	WriteAddAbilities(Writer, TEXT("advancement_add_ability"), R.AdvancementFAddAbilityGroups_);
	WriteBooty(Writer, R.BootyInfos_);
	WriteBeltGloveTreasure(Writer, R);
	WriteEquipTreasure(Writer, R.EquipInfo_);
	WriteContent(Writer, C);
	WriteSummonInfo(Writer, C, M);

	if (bLogin)
	{
		// The purchase counts of a period that has passed since the last day are emptied.
		UQVPlayerDataManager* Manager = GetPlayerDataManager();
		if (IsNewDay())
		{
			C.Store_DayBuyCounts.Empty();
		}
		if (IsNewWeek())
		{
			if (Manager)
			{
				Manager->ResetWeek();
			}
			C.Store_WeekBuyCounts.Empty();
		}
		if (IsNewMonth())
		{
			if (Manager)
			{
				Manager->ResetMonth();
			}
			C.Store_MonthBuyCounts.Empty();
		}
	}
	WriteBuyCounts(Writer, C);
	WriteGuideQuest(Writer, R.GuideQuest_);
	WriteMissionPassState(Writer, R.MissionPasses_);
	WriteAssignments(Writer, R.Assignments_);
	WriteContentSettings(Writer, C);
	// Mends lost data: the game takes the answered rating prompt from here, and each login asked
	// the player again while the server kept the answer.
	Writer.WriteValue(TEXT("ratings_complete"), C.RatingComplete);
	if (bLogin)
	{
		KeepReservedTheLoginCarries(C);
	}
	WriteLimitedTimeProduct(Writer, C);
	if (bLogin)
	{
		// The login answer leaves the player's own ranks to the own-ranks request that follows it.
		Write_DailyReward(Writer);
		Write_OfflineReward(Writer);
	}
	else
	{
		// Mends lost data: a refresh replaces the game's content record whole and no own-ranks
		// request follows it, so it emptied the player's ranks and previous results until the next login.
		WriteOwnRanks(Writer);
	}
	Writer.WriteObjectEnd();
}

void FOfflineServer::Write_DailyReward(FOfflineAnswerWriter& Writer)
{
	FContentInfo& C = State.Record.ContentInfo_;
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	if (IsNewDay())
	{
		Writer.WriteObjectStart(TEXT("daily_reward"));
		if (Manager)
		{
			Manager->ResetDay(true);
		}
		C.AttendanceDate = C.AttendanceDate + 1 > 28 ? 1 : C.AttendanceDate + 1;
		C.LastDay = State.ServerTime;
		const UTableManager* Tables = UTableManager::_Instance.Get();
		if (const FDailyRewardRow* Row = Tables ? Tables->DailyReward_Find(C.AttendanceDate) : nullptr)
		{
			Writer.WriteValue(TEXT("attendance_date"), C.AttendanceDate);
			Writer.WriteValue(TEXT("item_id"), Row->ItemID);
			Writer.WriteValue(TEXT("item_count"), Row->ItemCount);
			if (Manager)
			{
				Manager->Item_AddCount(Row->ItemID, QVUnitCount(int64(Row->ItemCount)), TEXT("daily_reward"));
			}
		}
		State.Record.PlayerInfo_.TodayOfflineRewardMinutes = 0;
		Writer.WriteObjectEnd();
	}

	struct FMonthly
	{
		EMoneyKind Kind;
		const TCHAR* Key;
		FDateTime FContentInfo::*Day;
		TArray<FItemCount> FContentInfo::*Items;
		const TCHAR* Reason;
		int32 Product;
	};
	const FMonthly Monthlies[] = {
		{EMoneyKind::MONTHLY_DUNGEON, TEXT("monthly_dungeon"), &FContentInfo::MonthlyDungeon_LastDay, &FContentInfo::MonthlyDungeon_Items,
			TEXT("reset_monthly_dungeon"), 25011},
		{EMoneyKind::MONTHLY_SAPPHIRE, TEXT("monthly_sapphire"), &FContentInfo::MonthlySapphire_LastDay, &FContentInfo::MonthlySapphire_Items,
			TEXT("reset_monthly_sapphire"), 25010},
		{EMoneyKind::REMOVE_AD, TEXT("monthly_remove_ad"), &FContentInfo::MonthlyRemoveAd_LastDay, &FContentInfo::MonthlyRemoveAd_Items,
			TEXT("reset_monthly_remove_ad"), 25012},
	};
	FMoneyInfo& Money = State.Record.PlayerInfo_.Money;
	for (const FMonthly& Monthly : Monthlies)
	{
		const int64 Remaining = Money.GetMoney(Monthly.Kind).ToInt64();
		if (Remaining <= 0)
		{
			if (Monthly.Kind != EMoneyKind::MONTHLY_DUNGEON)
			{
				Money.SetMoney(Monthly.Kind, QVUnitCount(int64(0)));
			}
			continue;
		}
		FDateTime& Day = C.*Monthly.Day;
		const int64 Elapsed = (State.ServerTime.GetTicks() - Day.GetTicks()) / TicksPerDay;
		if (Elapsed < 1)
		{
			continue;
		}
		// Mends a product that never ran out and lost its items: the day field moved to the clock at
		// every new calendar day, so the begun day was lost, the paid days past the end went
		// unreported, and the items the game grants on receipt never reached this record. The day
		// field moves by whole days, and the days still paid for are delivered into the record too.
		Day = FDateTime(Day.GetTicks() + Elapsed * TicksPerDay);
		const int64 Delivered = FMath::Min(Elapsed, Remaining);
		const int64 Left = FMath::Max<int64>(Remaining - Elapsed, 0);
		Money.SetMoney(Monthly.Kind, QVUnitCount(Left));
		TArray<FItemCount> Items;
		for (const FItemCount& Item : C.*Monthly.Items)
		{
			Items.Add(FItemCount(Item.ItemID, QVUnitCount(Item.Count.ToInt64() * Delivered)));
			if (Manager)
			{
				Manager->Item_AddCount(Item.ItemID, Items.Last().Count, Monthly.Reason);
			}
		}
		Writer.WriteObjectStart(Monthly.Key);
		Writer.WriteValue(TEXT("remaining_days"), Left);
		Writer.WriteValue(TEXT("items"), ItemList(Items));
		Writer.WriteObjectEnd();
		if (Left <= 0 && Manager)
		{
			Manager->Money_SetCount(Monthly.Kind, QVUnitCount(int64(0)), Monthly.Reason);
			Manager->Payment_ResetBuyState(Monthly.Product);
		}
	}
}

void FOfflineServer::Write_OfflineReward(FOfflineAnswerWriter& Writer)
{
	FContentInfo& C = State.Record.ContentInfo_;
	if (C.OfflineTicks < 1)
	{
		return;
	}
	const int64 Elapsed = State.ServerTime.GetTicks() - C.OfflineTicks;
	C.OfflineTicks = State.ServerTime.GetTicks();
	if (Elapsed < 3000000001LL)
	{
		return;
	}
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	// The player's figures (the reward's bonuses) are refreshed first; the stage and its drops
	// come from this server's own record.
	if (Manager)
	{
		Manager->SetCharacterStats();
	}
	const int32 StageID = FMath::Min(C.LastPlayStageID, C.OpenOfflineStageID);
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FStageRow* Row = Tables ? Tables->StageTable_FindOrAdd(StageID) : nullptr;
	const int32 ReportedStage = Row ? Row->ID : 101;
	const int64 Minutes = Elapsed >= 432000000000LL ? 720 : Elapsed / 600000000LL;
	State.WaitOfflineMinute = Minutes;
	State.WaitOfflineRewardItems.Empty();
	if (Manager)
	{
		Manager->GetOfflineRewardItem(Minutes, State.WaitOfflineRewardItems);
	}
	if (State.WaitOfflineRewardItems.IsEmpty())
	{
		UE_LOG(LogAshenwarden, Log, TEXT("Offline reward: %lld minutes in stage %d pay nothing"), static_cast<long long>(Minutes), ReportedStage);
		return;
	}
	UE_LOG(LogAshenwarden, Log, TEXT("Offline reward: %lld minutes in stage %d, %d items"), static_cast<long long>(Minutes), ReportedStage,
		State.WaitOfflineRewardItems.Num());
	// Mends lost items: the game grants the reward as it reads it, and this record took it only on
	// the ad view, so a login without the ad lost it again. The record holds it from now on too.
	for (const FItemCount& Item : State.WaitOfflineRewardItems)
	{
		if (Manager)
		{
			Manager->Item_AddCount(Item.ItemID, Item.Count, TEXT("offline_reward"));
		}
	}
	State.Record.PlayerInfo_.SumOfflineRewardMinutes += Minutes;
	State.Record.PlayerInfo_.TodayOfflineRewardMinutes += Minutes;
	Writer.WriteObjectStart(TEXT("offline_reward"));
	Writer.WriteValue(TEXT("stage_id"), ReportedStage);
	Writer.WriteValue(TEXT("minutes"), Minutes);
	Writer.WriteValue(TEXT("offline_reward_items"), ItemList(State.WaitOfflineRewardItems));
	Writer.WriteObjectEnd();
}
