// The idle sync's body: the members written from the client's batch of local changes.
//
// Every list is one JSON string of entries joined by "," with the parts of an entry joined by
// ":"; no list ends with a separator and an empty list is the empty string. Maps are written in
// their own order, lists in list order. Amounts and big numbers are plain decimal digits.
#include "Ashenwarden/Server/QVSDataConvert.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Json/JsonWriter.h"

namespace
{
	// A list text under construction: each entry is closed with a separator, and the last one is
	// taken off when the text is handed out.
	class FListText
	{
	public:
		// Entries are appended to one std::string, and the 64 bytes reserved up front spare short
		// lists any regrowth; longer ones still grow as usual. The adders return the builder so
		// that an entry reads as one chain, and each entry must end with Next() because Take()
		// removes one trailing character.
		FListText() { Text.reserve(64); }

		FListText& Int(int64 Value)
		{
			// The longest int64, -9223372036854775808, takes 20 characters, so the conversion
			// always fits. std::to_chars writes no terminating zero, hence the append by pointer
			// range.
			char Buffer[24];
			const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
			Text.append(Buffer, Result.ptr);
			return *this;
		}
		FListText& Str(const FString& Value)
		{
			Text += Value.GetStd();
			return *this;
		}
		// printf's "%.*f".
		FListText& Fixed(double Value, int Places)
		{
			// The largest double has 309 digits before the point. With a sign, the point and the
			// six places that are the most asked for here, that makes 317 characters plus the
			// terminator. The point itself comes from the C locale in force, so the list format
			// relies on a locale that writes ".".
			char Buffer[352];
			const int Length = std::snprintf(Buffer, sizeof(Buffer), "%.*f", Places, Value);
			if (Length > 0)
			{
				// snprintf returns the length the full text would have had, not what it stored, so
				// the count is capped at the 351 characters the buffer can hold. A negative
				// result, meaning an encoding error, adds nothing.
				Text.append(Buffer, size_t(FMath::Min<int>(Length, int(sizeof(Buffer)) - 1)));
			}
			return *this;
		}
		FListText& Part()
		{
			Text.push_back(':');
			return *this;
		}
		FListText& Next()
		{
			Text.push_back(',');
			return *this;
		}
		// Looks at the raw text, separators included, so it must be asked before Take(), which
		// moves the text away.
		bool IsEmpty() const { return Text.empty(); }
		// The text without its last separator.
		FString Take()
		{
			// Drops the last character without checking that it is a separator, so a chain that
			// forgot Next() would lose its final digit. "101:3,205:1," becomes "101:3,205:1". A
			// text of one character can only be a lone separator and becomes empty, as an empty
			// text stays. The builder is spent afterwards, since its string is moved out.
			if (Text.size() >= 2)
			{
				Text.pop_back();
			}
			else
			{
				Text.clear();
			}
			return FString(std::move(Text));
		}

	private:
		std::string Text;
	};

	// "key:count," per entry.
	template <typename K>
	FString CountList(const TMap<K, int64>& Map)
	{
		FListText List;
		for (const auto& Pair : Map)
		{
			// The explicit cast lets the same template serve integer and enum keys. Keys 101 and
			// 205 with counts 3 and 1 give "101:3,205:1".
			List.Int(int64(Pair.Key)).Part().Int(Pair.Value).Next();
		}
		return List.Take();
	}

	// "item id:amount," per entry.
	FString SpendList(const TMap<int32, FBigInteger>& Map)
	{
		FListText List;
		for (const auto& Pair : Map)
		{
			// The amount goes in as text because a FBigInteger need not fit the int64 that Int()
			// takes.
			List.Int(Pair.Key).Part().Str(Pair.Value.ToString()).Next();
		}
		return List.Take();
	}

	// "id:awake:level:upgrade," (four parts) or "id:awake:level," (three parts) per entry.
	FString StepList(const TMap<int32, FLevelUpInfo>& Map, bool bFourParts)
	{
		// With id 12, awake level 1, level 30 and upgrade 2, the four-part form is "12:1:30:2" and
		// the three-part form "12:1:30". The upgrade is dropped silently in the latter, so the
		// flag has to match what the family's key stands for on the wire.
		FListText List;
		for (const auto& Pair : Map)
		{
			const FLevelUpInfo& Info = Pair.Value;
			List.Int(Pair.Key).Part().Int(Info.AwakeLevel).Part().Int(Info.Level);
			if (bFourParts)
			{
				List.Part().Int(Info.Upgrade);
			}
			List.Next();
		}
		return List.Take();
	}

	// Joins plain ids without parts. Order and duplicates are kept, so 7, 7, 9 gives "7,7,9".
	FString IdList(const TArray<int32>& Ids)
	{
		FListText List;
		for (const int32 ID : Ids)
		{
			List.Int(ID).Next();
		}
		return List.Take();
	}

	// An empty map leaves the key out altogether, whereas calling CountList directly, as
	// "monster_hunt" does, sends an empty string.
	void WriteGainedList(FJsonWriterBase& Writer, const TCHAR* Key, const TMap<int32, int64>& Map)
	{
		if (!Map.IsEmpty())
		{
			Writer.WriteValue(Key, CountList(Map));
		}
	}

	// The three keys of one growth family, written only when its steps map holds anything.
	void WriteFamily(FJsonWriterBase& Writer, const TCHAR* Steps, const TCHAR* Spend, const TCHAR* Info,
		const TMap<int32, FLevelUpInfo>& StepMap, const TMap<int32, FBigInteger>& SpendMap,
		const TMap<int32, FLevelUpInfo>& InfoMap, bool bFourParts)
	{
		// The steps map alone decides. Spend or info entries without a step are not sent, and once
		// there is a step all three keys appear, even if the spend or info list is the empty
		// string.
		if (StepMap.IsEmpty())
		{
			return;
		}
		Writer.WriteValue(Steps, StepList(StepMap, bFourParts));
		Writer.WriteValue(Spend, SpendList(SpendMap));
		Writer.WriteValue(Info, StepList(InfoMap, bFourParts));
	}

	void WriteAddAbility(FJsonWriterBase& Writer, const TCHAR* Key, const FGroupAddAbilityInfo& Group)
	{
		// The chosen group and the rolled abilities are independent: either one is enough to open
		// the object, and only the part that changed is put inside. Returning before
		// WriteObjectStart keeps an empty object out of the message.
		if (Group.SelectGroup == FGroupAddAbilityInfo::Unchanged && Group.AddAbilityInfos.IsEmpty())
		{
			return;
		}
		Writer.WriteObjectStart(Key);
		if (Group.SelectGroup != FGroupAddAbilityInfo::Unchanged)
		{
			Writer.WriteValue(TEXT("select_group"), Group.SelectGroup);
		}
		if (!Group.AddAbilityInfos.IsEmpty())
		{
			FListText List;
			for (const FAddAbilityInfo& Info : Group.AddAbilityInfos)
			{
				// Six parts per ability: group, index, kind number, value, grade index, lock.
				// Group 1, index 0, kind number 7, value 12.5, grade index 3 and locked gives
				// "1:0:7:12.50:3:1". This differs from the four-part text of
				// GetAddAbilityGroupToString, which also prints six decimals, so the two are not
				// interchangeable.
				List.Int(Info.Group).Part().Int(Info.Index).Part().Int(int64(static_cast<uint8>(Info.Kind))).Part();
				List.Fixed(double(Info.Value), 2).Part().Int(Info.GradeIndex).Part().Int(Info.Lock ? 1 : 0).Next();
			}
			Writer.WriteValue(TEXT("add_ability"), List.Take());
			// The dice count travels only with an ability list; a change of group alone sends
			// "select_group" and nothing more.
			Writer.WriteValue(TEXT("used_dice"), Group.UsedDice);
		}
		Writer.WriteObjectEnd();
	}

	void WriteBuffs(FJsonWriterBase& Writer, const UQVPlayerDataManager* PlayerData)
	{
		if (!PlayerData)
		{
			return;
		}
		// The text carries no names, so a buff is known only by its position in this array.
		// Reordering it changes the meaning of the message, and adding a kind also means changing
		// the two fixed counts of 5 below.
		static constexpr EExpendableType Kinds[] = {EExpendableType::BUFF_WEAPON_DROP_ADD,
			EExpendableType::BUFF_ACCESSORY_DROP_ADD, EExpendableType::BUFF_EXP_ADD, EExpendableType::BUFF_GOLD_ADD,
			EExpendableType::BUFF_ABRASIVE_ADD};
		const TMap<EExpendableType, double>& Active = PlayerData->GetGameData().ExpendableBuffInfo_.ActiveBuffs;
		float Seconds[5] = {};
		float Sum = 0.0f;
		for (int32 i = 0; i < 5; ++i)
		{
			const double* Remaining = Active.Find(Kinds[i]);
			// A buff that is not active still holds its place as 0, which keeps the other
			// positions right.
			Seconds[i] = Remaining ? FMath::NarrowToFloat(*Remaining) : 0.0f;
			Sum += Seconds[i];
		}
		// Written as a negated comparison so that a NaN sum also leaves the member out. When just
		// the third buff runs, with 90.5 left, the text is
		// "0.000000,0.000000,90.500000,0.000000,0.000000".
		if (!(Sum > 0.0f))
		{
			return;
		}
		FListText List;
		for (const float Value : Seconds)
		{
			List.Fixed(double(Value), 6).Next();
		}
		Writer.WriteValue(TEXT("buff"), List.Take());
	}

	void WriteStatus(FJsonWriterBase& Writer, const FPlayerStatus& Status, const UQVPlayerDataManager* PlayerData)
	{
		// The snapshot is all or nothing: without the change flag none of the stats members is
		// written, not even the bonus figures, which come from the manager and not from the batch.
		if (!Status.bChange)
		{
			return;
		}
		// Seven values known by position alone, so their order is part of the format. HP and the
		// two powers are added as text, the regeneration figures and the attack speed with two
		// decimals. For example "1200,300,1.50,0.25,880,910,1.20".
		FListText Stats;
		Stats.Str(Status.HP.ToString()).Next().Int(Status.MP).Next().Fixed(Status.HPRegen, 2).Next();
		Stats.Fixed(Status.MPRegen, 2).Next().Str(Status.AttackPower.ToString()).Next();
		Stats.Str(Status.MagicPower.ToString()).Next().Fixed(double(Status.AttackSpeed), 2).Next();
		Writer.WriteValue(TEXT("stats"), Stats.Take());

		// Six values: the critical pair and the fatal pair, chance before damage, with two
		// decimals, then accuracy and dodge as integers.
		FListText Stats2;
		Stats2.Fixed(double(Status.CriticalChance), 2).Next().Fixed(Status.CriticalDamage, 2).Next();
		Stats2.Fixed(Status.FatalChance, 2).Next().Fixed(Status.FatalDamage, 2).Next();
		Stats2.Int(Status.Accuracy).Next().Int(Status.Dodge).Next();
		Writer.WriteValue(TEXT("stats2"), Stats2.Take());

		FListText Stats3;
		Stats3.Int(Status.Armor).Next().Int(Status.MagicResist).Next();
		Stats3.Fixed(double(Status.MinDamage), 2).Next().Fixed(double(Status.MaxDamage), 2).Next();
		Writer.WriteValue(TEXT("stats3"), Stats3.Take());

		// Seven values again, but mixed in form: combat power as text, two integers, then four
		// figures with two decimals.
		FListText Stats4;
		Stats4.Str(Status.CombatPower.ToString()).Next().Int(Status.PenetrationArmor).Next();
		Stats4.Int(Status.PenetrationMagicResist).Next().Fixed(Status.PenetrationDamage, 2).Next();
		Stats4.Fixed(Status.MagicPenetrationDamage, 2).Next().Fixed(Status.SuperCriticalChance, 2).Next();
		Stats4.Fixed(Status.SuperCriticalDamage, 2).Next();
		Writer.WriteValue(TEXT("stats4"), Stats4.Take());

		// Without a manager only this member is missing; the four stats members above are written
		// all the same.
		if (PlayerData)
		{
			FListText Bonus;
			// The first three bonuses are narrowed to float before printing, so the digits are
			// those of the float: 16777217 would come out as "16777216.00".
			Bonus.Fixed(double(FMath::NarrowToFloat(PlayerData->GetAddExp_P(true, 2.0f))), 2).Next();
			Bonus.Fixed(double(FMath::NarrowToFloat(PlayerData->GetAddGold_P(true, 2.0f))), 2).Next();
			Bonus.Fixed(double(FMath::NarrowToFloat(PlayerData->GetAddAbrasive_P(true, 2.0f))), 2).Next();
			// The drop chances carry four decimals instead of two, so small steps survive: 0.0125
			// stays "0.0125" and would be cut to two digits otherwise.
			Bonus.Fixed(double(PlayerData->DropItemChance_Weapon()), 4).Next();
			Bonus.Fixed(double(PlayerData->DropItemChance_Accessory()), 4).Next();
			Bonus.Fixed(double(PlayerData->DropItemChance_Armor()), 4).Next();
			Bonus.Fixed(double(PlayerData->DropItemChance_Soul()), 4).Next();
			Bonus.Fixed(double(PlayerData->DropItemChance_Dice()), 4).Next();
			Writer.WriteValue(TEXT("mm"), Bonus.Take());
		}
	}

	// The header and the progress: the stage, the switches, the seconds played, the kills, the
	// experience and the money gathered.
	void WriteHeaderAndProgress(FJsonWriterBase& Writer, const FBattleSyncData& Batch)
	{
		// For the two stage ids 0 means nothing to report. The switches below are compared with
		// the Unchanged marker instead, so a switch value is not dropped merely for being small.
		if (Batch.StageID != 0)
		{
			Writer.WriteValue(TEXT("stage_id"), Batch.StageID);
		}
		if (Batch.OpenOfflineStageID != 0)
		{
			Writer.WriteValue(TEXT("open_offline_stage_id"), Batch.OpenOfflineStageID);
		}
		if (Batch.AutoSkillOn != FBattleSyncData::Unchanged)
		{
			Writer.WriteValue(TEXT("auto_skill_on"), Batch.AutoSkillOn);
		}
		if (Batch.OccupationOn != FBattleSyncData::Unchanged)
		{
			Writer.WriteValue(TEXT("auto_occupation_on"), Batch.OccupationOn);
		}
		// Sent whatever the batch holds, as are "monster_hunt", "add_exp" and "add_money" further
		// down. The other members of this function depend on a condition.
		Writer.WriteValue(TEXT("step_seconds"), Batch.StepSeconds);
	if (Batch.bDeveloper)
	{
		Writer.WriteValue(TEXT("developer"), 1);
		if (!Batch.DeveloperItems.IsEmpty())
		{
			Writer.WriteValue(TEXT("developer_items"), CountList(Batch.DeveloperItems));
		}
		if (!Batch.DeveloperGrants.IsEmpty())
		{
			FListText Grants;
			for (const EDeveloperGrant Grant : Batch.DeveloperGrants)
			{
				// Grants go out as their enum numbers, so renumbering EDeveloperGrant changes the
				// message.
				Grants.Int(int32(Grant)).Next();
			}
			Writer.WriteValue(TEXT("developer_grants"), Grants.Take());
		}
	}
		Writer.WriteValue(TEXT("monster_hunt"), CountList(Batch.KillMonsterInfo));
		// Kept in a variable because the same text is used twice, alone in "add_exp" and as the
		// second value of "add_level".
		const FString Exp = Batch.CharacterExp.ToString();
		Writer.WriteValue(TEXT("add_exp"), Exp);
		if (Batch.CharacterAddLevel >= 1)
		{
			FListText Level;
			// The two values are separated by a comma, not a colon: 2 levels with 5000 experience
			// give "2,5000".
			Level.Int(Batch.CharacterAddLevel).Next().Str(Exp).Next();
			Writer.WriteValue(TEXT("add_level"), Level.Take());
		}
		{
			FListText Money;
			// Each kind has a fixed place and is written without testing for zero, so the text has
			// five values every time. Amounts of 1500, 0, 20, 0 and 3 give "1500,0,20,0,3".
			for (const EMoneyKind Kind : {EMoneyKind::GOLD, EMoneyKind::ABRASIVE, EMoneyKind::SHINING_STONE,
					 EMoneyKind::GROWTH_STONE, EMoneyKind::AWAKENING_STONE})
			{
				Money.Str(Batch.MoneyInfo.GetMoney(Kind).ToString(ENumberViewType::None)).Next();
			}
			Writer.WriteValue(TEXT("add_money"), Money.Take());
		}
	}

	// The items gained. Event money travels with the expendables, and also when it was gathered alone.
	void WriteItemsGained(FJsonWriterBase& Writer, const FBattleSyncData& Batch)
	{
		{
			FListText Expendables;
			for (const auto& Pair : Batch.AddExpendableItems)
			{
				Expendables.Int(Pair.Key).Part().Int(Pair.Value).Next();
			}
			const UTableManager* Tables = UTableManager::_Instance.Get();
			// Walks the event kinds by number, which requires EVENT_PAY_1 to EVENT_PAY_10 to be
			// consecutive in EMoneyKind.
			for (int32 Kind = int32(EMoneyKind::EVENT_PAY_1); Kind <= int32(EMoneyKind::EVENT_PAY_10); ++Kind)
			{
				const EMoneyKind Money = static_cast<EMoneyKind>(Kind);
				if (Batch.IsMoneyZero(Money))
				{
					continue;
				}
				// Event money is sent under the item id that the money table gives for its kind.
				// With no table manager, or with an id of 0, there is nothing to name it by and
				// the kind is skipped.
				const int32 ItemID = Tables ? Tables->MoneyTable_GetItemID(Money) : 0;
				if (ItemID != 0)
				{
					Expendables.Int(ItemID).Part().Str(Batch.GetMoney(Money).ToString(ENumberViewType::None)).Next();
				}
			}
			// The test is on the text and not on AddExpendableItems, because event money alone can
			// have filled it.
			if (!Expendables.IsEmpty())
			{
				Writer.WriteValue(TEXT("add_expendable"), Expendables.Take());
			}
		}
		WriteGainedList(Writer, TEXT("add_booty"), Batch.AddBooties);
		WriteGainedList(Writer, TEXT("add_weapon"), Batch.AddWeapons);
		WriteGainedList(Writer, TEXT("add_accessory"), Batch.AddAccessories);
		WriteGainedList(Writer, TEXT("add_glove"), Batch.AddGloves);
		WriteGainedList(Writer, TEXT("add_belt"), Batch.AddBelts);
		// The armor keys are fed from members named after classes, here and in "levelup_armor" and
		// "equip_armor_grade". The order of the gains follows the calls, so moving one moves its
		// member.
		WriteGainedList(Writer, TEXT("add_armor"), Batch.AddClasses);
		WriteGainedList(Writer, TEXT("add_treasure"), Batch.AddTreasure);
		WriteGainedList(Writer, TEXT("add_soul"), Batch.AddSouls);
	}

	// The growth, family by family.
	void WriteGrowth(FJsonWriterBase& Writer, const FBattleSyncData& Batch)
	{
		// Same rule as WriteFamily, the steps map deciding for all three keys, but a stat is a
		// plain "key:count" pair and has no awake level or upgrade, so CountList is used.
		if (!Batch.LevelUpStats.IsEmpty())
		{
			Writer.WriteValue(TEXT("levelup_stat"), CountList(Batch.LevelUpStats));
			Writer.WriteValue(TEXT("levelup_stat_spend"), SpendList(Batch.LevelUpStats_Spend));
			Writer.WriteValue(TEXT("levelup_stat_info"), CountList(Batch.LevelUpStatsInfo));
		}
		WriteFamily(Writer, TEXT("levelup_weapon"), TEXT("levelup_weapon_spend"), TEXT("levelup_weapon_info"),
			Batch.LevelUpWeapons, Batch.LevelUpWeapons_Spend, Batch.LevelUpWeaponsInfo, true);
		WriteFamily(Writer, TEXT("levelup_accessory"), TEXT("levelup_accessory_spend"), TEXT("levelup_accessory_info"),
			Batch.LevelUpAccessories, Batch.LevelUpAccessories_Spend, Batch.LevelUpAccessoriesInfo, true);
		WriteFamily(Writer, TEXT("levelup_armor"), TEXT("levelup_armor_spend"), TEXT("levelup_armor_info"),
			Batch.LevelUpClasses, Batch.LevelUpArmors_Spend, Batch.LevelUpClassesInfo, true);
		WriteFamily(Writer, TEXT("levelup_soul"), TEXT("levelup_soul_spend"), TEXT("levelup_soul_info"),
			Batch.LevelUpSouls, Batch.LevelUpSouls_Spend, Batch.LevelUpSoulsInfo, true);
		// From here the last argument varies: skills, runes, pets and treasures use the three-part
		// entries, while weapons, accessories, armor, souls, belts and gloves use four.
		WriteFamily(Writer, TEXT("levelup_skill"), TEXT("levelup_skill_spend"), TEXT("levelup_skill_info"),
			Batch.LevelUpSkills, Batch.LevelUpSkills_Spend, Batch.LevelUpSkillsInfo, false);
		WriteFamily(Writer, TEXT("levelup_rune"), TEXT("levelup_rune_spend"), TEXT("levelup_rune_info"),
			Batch.LevelUpRunes, Batch.LevelUpRunes_Spend, Batch.LevelUpRunesInfo, false);
		// Either a gained level or a spend is enough, so the level count can be sent as 0 beside a
		// spend list, or the spend as an empty string beside a level. There is no info member for
		// this one.
		if (Batch.Awaken_AddLevelUp > 0 || !Batch.Awaken_LevelUp_Spend.IsEmpty())
		{
			Writer.WriteValue(TEXT("levelup_player_awaken"), Batch.Awaken_AddLevelUp);
			Writer.WriteValue(TEXT("levelup_player_awaken_spend"), SpendList(Batch.Awaken_LevelUp_Spend));
		}
		WriteFamily(Writer, TEXT("levels_pet"), TEXT("levels_pet_spend"), TEXT("levels_pet_info"),
			Batch.LevelUpPets, Batch.LevelUpPets_Spend, Batch.LevelUpPetsInfo, false);
		WriteFamily(Writer, TEXT("levelup_belt"), TEXT("levelup_belt_spend"), TEXT("levelup_belt_info"),
			Batch.LevelUpBelts, Batch.LevelUpBelts_Spend, Batch.LevelUpBeltsInfo, true);
		WriteFamily(Writer, TEXT("levelup_glove"), TEXT("levelup_glove_spend"), TEXT("levelup_glove_info"),
			Batch.LevelUpGloves, Batch.LevelUpGloves_Spend, Batch.LevelUpGlovesInfo, true);
		WriteFamily(Writer, TEXT("levelup_treasure"), TEXT("levelup_treasure_spend"), TEXT("levelup_treasure_info"),
			Batch.LevelUpTreasures, Batch.LevelUpTreasures_Spend, Batch.LevelUpTreasuresInfo, false);
	}

	// The equipment and the skills.
	void WriteEquipmentAndSkills(FJsonWriterBase& Writer, const FBattleSyncData& Batch)
	{
		// Item ids and grades are sent only when positive, so 0 and negative values both count as
		// no change. The pet is compared with the Unchanged marker instead, which leaves other
		// values free to be sent.
		if (Batch.EquipWeaponItemID > 0)
		{
			Writer.WriteValue(TEXT("equip_weapon_grade"), Batch.EquipWeaponItemID);
		}
		if (Batch.EquipAccessoryItemID > 0)
		{
			Writer.WriteValue(TEXT("equip_accessory_grade"), Batch.EquipAccessoryItemID);
		}
		if (Batch.EquipClassGrade > 0)
		{
			Writer.WriteValue(TEXT("equip_armor_grade"), Batch.EquipClassGrade);
		}
		if (Batch.EquipPetID != FBattleSyncData::Unchanged)
		{
			Writer.WriteValue(TEXT("equip_pet_id"), Batch.EquipPetID);
		}
		static const TCHAR* const SoulKeys[] = {TEXT("equip_soul_id1"), TEXT("equip_soul_id2"), TEXT("equip_soul_id3"),
			TEXT("equip_soul_id4")};
		// Slots count from 1 while the key array counts from 0. Only slots 1 to 4 are looked up,
		// in that order whatever the map's own order, and an entry that exists is written whatever
		// its soul id.
		for (int32 Slot = 1; Slot <= 4; ++Slot)
		{
			if (const int32* SoulID = Batch.EquipSoulIDs.Find(Slot))
			{
				Writer.WriteValue(SoulKeys[Slot - 1], *SoulID);
			}
		}
		if (Batch.EquipGloveItemID > 0)
		{
			Writer.WriteValue(TEXT("equip_glove_grade"), Batch.EquipGloveItemID);
		}
		if (Batch.EquipBeltItemID > 0)
		{
			Writer.WriteValue(TEXT("equip_belt_grade"), Batch.EquipBeltItemID);
		}
		if (!Batch.EquipTreasureItemIDs.IsEmpty())
		{
			// The list's own length is passed as the minimum count, so no zeros are padded on.
			Writer.WriteValue(TEXT("equip_treasure"), UQVSDataConvert::GetStringByIntArray(Batch.EquipTreasureItemIDs, Batch.EquipTreasureItemIDs.Num()));
		}
		if (Batch.SelectSkillSlot != FBattleSyncData::Unchanged || !Batch.EquipSkills.IsEmpty())
		{
			// Opened only when the slot or the skills have something to say, and closed in the
			// same block. Slot 1 with skill 3001 at index 2 reads "1:3001:2" in "skills".
			Writer.WriteObjectStart(TEXT("skill_equip"));
			if (Batch.SelectSkillSlot != FBattleSyncData::Unchanged)
			{
				Writer.WriteValue(TEXT("select_slot"), Batch.SelectSkillSlot);
			}
			if (!Batch.EquipSkills.IsEmpty())
			{
				FListText Skills;
				for (const FEquipSkillInfo& Skill : Batch.EquipSkills)
				{
					Skills.Int(Skill.Slot).Part().Int(Skill.SkillID).Part().Int(Skill.Index).Next();
				}
				Writer.WriteValue(TEXT("skills"), Skills.Take());
			}
			Writer.WriteObjectEnd();
		}
	}

	// The claims and the exchanges.
	void WriteClaimsAndExchanges(FJsonWriterBase& Writer, const FBattleSyncData& Batch)
	{
		if (Batch.GuideQuestID > 0)
		{
			Writer.WriteValue(TEXT("guide_quest_reward_id"), Batch.GuideQuestID);
		}
		if (!Batch.AssignmentsReq.IsEmpty())
		{
			Writer.WriteValue(TEXT("assignments_req"), IdList(Batch.AssignmentsReq));
		}
		if (!Batch.MissionPassInfos.IsEmpty())
		{
			FListText Passes;
			for (const FMissionPassInfo& Pass : Batch.MissionPassInfos)
			{
				Passes.Int(Pass.ID).Part().Int(Pass.bFree ? 1 : 0).Next();
			}
			Writer.WriteValue(TEXT("mission_pass_reward"), Passes.Take());
		}
		if (!Batch.CraftIDs.IsEmpty())
		{
			Writer.WriteValue(TEXT("craft_id"), IdList(Batch.CraftIDs));
		}
		if (!Batch.ItemUse.IsEmpty())
		{
			FListText Uses;
			for (const FItemCount& Use : Batch.ItemUse)
			{
				// Counts are narrowed to int32 here, unlike the money and spend amounts, which
				// stay text of any length.
				Uses.Int(Use.ItemID).Part().Int(Use.Count.ToInt32()).Next();
			}
			Writer.WriteValue(TEXT("item_use"), Uses.Take());
		}
		// Uses the device has already made (spent there): the server follows without answering them.
		if (!Batch.UsedItems.IsEmpty())
		{
			FListText Used;
			for (const FItemCount& Use : Batch.UsedItems)
			{
				Used.Int(Use.ItemID).Part().Int(Use.Count.ToInt32()).Next();
			}
			Writer.WriteValue(TEXT("used_item"), Used.Take());
		}
		if (!Batch.BootyChangeMoney.IsEmpty())
		{
			Writer.WriteValue(TEXT("booty_change_money"), IdList(Batch.BootyChangeMoney));
		}
		if (!Batch.BootyRegs.IsEmpty())
		{
			Writer.WriteValue(TEXT("booty_reg"), IdList(Batch.BootyRegs));
		}
		if (Batch.BootyChangeMoneyAll)
		{
			// A JSON boolean, whereas "booty_reg_all" just below is the number 1. The value types
			// belong to the message as much as the names do.
			Writer.WriteValue(TEXT("booty_change_money_all"), true);
		}
		if (Batch.BootyRegAll)
		{
			Writer.WriteValue(TEXT("booty_reg_all"), 1);
		}
		WriteAddAbility(Writer, TEXT("skill_add_ability"), Batch.SkillAddAbility);
		WriteAddAbility(Writer, TEXT("advancement_add_ability"), Batch.AdvancementAddAbility);
	}

	// The live values, the status snapshot and the offers.
	void WriteLiveValuesAndOffers(FJsonWriterBase& Writer, const FBattleSyncData& Batch, const UQVPlayerDataManager* PlayerData)
	{
		// Depends on the manager's live data and not on the batch, so buffs can be sent even if
		// the batch recorded no change.
		WriteBuffs(Writer, PlayerData);
		WriteStatus(Writer, Batch.PlayerStatus, PlayerData);
		// One flag covers the whole offer state. All four members are then written, empty lists
		// included, so a list that has been emptied arrives as an empty string.
		if (Batch.LimitedTimeProduct_Change)
		{
			Writer.WriteObjectStart(TEXT("limited_time_product"));
			FListText Open;
			for (const auto& Pair : Batch.LimitedTimeProductOpen)
			{
				// The end time is sent as its raw tick count, an integer, not as a formatted date.
				Open.Int(Pair.Key).Part().Int(Pair.Value.EndTime.GetTicks()).Next();
			}
			Writer.WriteValue(TEXT("open"), Open.Take());
			Writer.WriteValue(TEXT("index"), IdList(Batch.LimitedTimeProductIndex));
			Writer.WriteValue(TEXT("reserved"), IdList(Batch.LimitedTimeProductReserved));
			Writer.WriteValue(TEXT("last_purchase_level"), Batch.LimitedTimeLastPurchaseLevel);
			Writer.WriteObjectEnd();
		}
		if (Batch.Achievements_TakeAll)
		{
			Writer.WriteValue(TEXT("missionPasses_achievements_reset"), 1);
		}
		if (Batch.RatingComplete != 0)
		{
			// Any non-zero value of RatingComplete is sent as 1; the value itself does not travel.
			Writer.WriteValue(TEXT("ratings_complete"), 1);
		}
		if (Batch.PvpSkillSlot != FBattleSyncData::Unchanged)
		{
			Writer.WriteValue(TEXT("pvp_skill_slot"), Batch.PvpSkillSlot);
		}
		if (!Batch.BoughtBootyWithSapphire.IsEmpty())
		{
			Writer.WriteValue(TEXT("bought_booty_with_sapphire"), CountList(Batch.BoughtBootyWithSapphire));
		}
	}
}

// The caller must have an object open in the writer and closes it afterwards; the helpers close
// only the nested objects they open themselves. The order of the calls is the order of the members
// in the message.
void UQVSDataConvert::BattleSyncDataToJson(FJsonWriterBase& Writer, const FBattleSyncData& Batch)
{
	// Fetched once and handed to the last step alone. If it is null, the "buff" and "mm" members
	// are left out and the rest is written as usual.
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	WriteHeaderAndProgress(Writer, Batch);
	WriteItemsGained(Writer, Batch);
	WriteGrowth(Writer, Batch);
	WriteEquipmentAndSkills(Writer, Batch);
	WriteClaimsAndExchanges(Writer, Batch);
	WriteLiveValuesAndOffers(Writer, Batch, PlayerData);
}
