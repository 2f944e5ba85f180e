// The reflected field names of the records are the names that save games, tables and the protocol
// read and write: they are fixed here. A record filled through reflection copies field by field.
#include <gtest/gtest.h>

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "RecordFiller.h"

namespace
{
	// Builds the expected list in the order written. The tests compare it whole with what
	// FRecordFiller::FieldNames returns, so a field that is renamed, added, dropped or moved fails
	// the test.
	TArray<FString> Names(std::initializer_list<const char*> List)
	{
		TArray<FString> Out;
		for (const char* Name : List)
		{
			Out.Add(FString(Name));
		}
		return Out;
	}

	TEST(RecordReflection, OwnedRecordsShareTheCommonFields)
	{
		FSkillInfo Skill;
		// The toggle state of a skill is not stored.
		EXPECT_EQ(FRecordFiller::FieldNames(Skill), Names({"ID", "Level", "AwakenLevel", "Count"}));
		FWeaponInfo Weapon;
		EXPECT_EQ(FRecordFiller::FieldNames(Weapon), Names({"ID", "Level", "AwakenLevel", "Count"}));
		FSoulInfo Soul;
		EXPECT_EQ(FRecordFiller::FieldNames(Soul), Names({"ID", "Level", "AwakenLevel", "Count", "Kind", "Grade", "SkillInfos"}));
		FEquipInfo Equip;
		// The trailing underscores belong to the stored names, so tidying a member's name changes
		// what is read and written.
		EXPECT_EQ(FRecordFiller::FieldNames(Equip),
			Names({"Equip_WeaponItemID", "Equip_AccessoryItemID", "Equip_ArmorItemID", "Equip_GloveItemID",
				"Equip_BeltItemID", "Equip_CostumeBody_ID", "Equip_PetID", "Equip_SoulIDs", "Equip_Treasures",
				"ExpendableSlot_", "Select_ActiveSkillSlot", "ActiveSkillSlot1_", "ActiveSkillSlot2_",
				"ActiveSkillSlot3_", "ActiveSkillSlot4_"}));
	}

	TEST(RecordReflection, GameDataFields)
	{
		FGameData Data;
		EXPECT_EQ(FRecordFiller::FieldNames(Data),
			Names({"PlayerInfo_", "ContentInfo_", "EquipInfo_", "ExpendableBuffInfo_", "InventoryItemInfo_",
				"StatLevelInfo_", "WeaponInfos_", "SoulInfos_", "ClassInfos_", "AccessoryInfos_", "BeltInfos_",
				"GloveInfos_", "PetInfos_", "SkillInfos_", "CostumeInfos_", "RuneInfos_", "ArtifactInfos_",
				"BootyInfos_", "SkillAddAbilityGroups_", "AdvancementFAddAbilityGroups_", "DailyMission_",
				"WeeklyMission_", "QuestMission_", "GuideQuest_", "MissionPasses_", "Assignments_", "MailInfos_",
				"ChatInfo_", "TreasureRingInfos_", "TreasureNecklaceInfos_", "TreasureEarringInfos_"}));
		FCostumeInfo Costume;
		EXPECT_EQ(FRecordFiller::FieldNames(Costume), Names({"CostumeID", "LookVisible", "AttrList", "LockSlotList"}));
		// The slot locks are stored as plain booleans.
		EXPECT_EQ(TTypeInfo<FCostumeSlotLock>::Get().Kind, EReflectedKind::Bool);
	}

	TEST(RecordReflection, ContentInfoFields)
	{
		FContentInfo Content;
		const TArray<FString> Fields = FRecordFiller::FieldNames(Content);
		// ASSERT ends the test here if the count is off, because the lines below index up to 64,
		// the last of 65 fields.
		ASSERT_EQ(Fields.Num(), 65);
		EXPECT_EQ(Fields[0], TEXT("LastPlayStageID"));
		EXPECT_EQ(Fields[11], TEXT("PVPRank2"));
		EXPECT_EQ(Fields[24], TEXT("WeaponBonusItemCount"));
		EXPECT_EQ(Fields[34], TEXT("Store_DayBuyCounts"));
		EXPECT_EQ(Fields[50], TEXT("ContentSettings"));
		EXPECT_EQ(Fields[60], TEXT("LimitedTimeProductOpen"));
		EXPECT_EQ(Fields[64], TEXT("RatingComplete"));
	}

	TEST(RecordReflection, BattleSyncDataFields)
	{
		FBattleSyncData Batch;
		const TArray<FString> Fields = FRecordFiller::FieldNames(Batch);
		// As above, the count must hold before the table below indexes up to 87.
		ASSERT_EQ(Fields.Num(), 88);
		// Pairs of field index and expected name, spread over the record. If one field is dropped
		// and another added elsewhere, the count stays 88, but the fields between the two places
		// move by one and a spot between them no longer matches.
		const TPair<int32, const char*> Spots[] = {
			{0, "PacketID"}, {6, "AutoSkillOn"}, {8, "AddExpendableItems"}, {17, "LevelUpStats"},
			{26, "LevelUpClasses"}, {27, "LevelUpArmors_Spend"}, {49, "LevelUpPetsInfo"}, {50, "Awaken_LevelUp_Spend"},
			{56, "EquipClassGrade"}, {58, "EquipPetID"}, {62, "EquipSkills"}, {68, "ItemUse"}, {69, "UsedItems"},
			{74, "SkillAddAbility"}, {76, "PlayerStatus"}, {81, "LimitedTimeProduct_Change"}, {84, "PvpSkillSlot"},
			{87, "MoneyInfo"},
		};
		for (const auto& Spot : Spots)
		{
			// The index is streamed so that a failure tells which spot moved.
			EXPECT_EQ(Fields[Spot.Key], FString(Spot.Value)) << Spot.Key;
		}
		// The regeneration and chance values of the snapshot are not reflected.
		FPlayerStatus Status;
		EXPECT_EQ(FRecordFiller::FieldNames(Status),
			Names({"bChange", "HP", "MP", "AttackPower", "MagicPower", "AttackSpeed", "Accuracy", "Dodge", "Armor",
				"MagicResist", "MinDamage", "MaxDamage", "CombatPower", "PenetrationArmor", "PenetrationMagicResist",
				"PenetrationDamage", "MagicPenetrationDamage"}));
	}

	TEST(RecordReflection, HitRecordFields)
	{
		FHitParam Hit;
		EXPECT_EQ(FRecordFiller::FieldNames(Hit),
			Names({"HitData", "Fx", "SkillData", "Location", "ImpulsVector", "AdditionalDamageHitData", "AttackerStatus", "HitUID"}));
		FHitSkill Skill;
		EXPECT_EQ(FRecordFiller::FieldNames(Skill), Names({"bUpdateLock", "SkillID", "AwakenLevel", "SkillLevel", "SkillActionID"}));
		FSimpleStatus Status;
		// Just the number of fields is fixed for this record, not their names.
		EXPECT_EQ(FRecordFiller::FieldNames(Status).Num(), 22);
	}

	template <typename T>
	void ExpectFilledCopy()
	{
		// T needs a default constructor and an operator==. Two ways of copying are compared with
		// the filled record: the type's own Copy, and CopyFields, which walks the fields that
		// VisitStruct reports.
		T Filled;
		// The filler starts at seed 1 and the record itself uses up that number, so the first
		// field gets 2: an integer there becomes 100 + 2 = 102, a float 2.5.
		FRecordFiller().Fill(Filled);
		// Without this check a filler that did nothing would leave default records on both sides,
		// and the comparisons below would pass without proving a copy.
		EXPECT_FALSE(Filled == T()) << "the filler changed nothing";
		T Copy;
		TTypeInfo<T>::Get().Copy(&Copy, &Filled);
		EXPECT_TRUE(Copy == Filled);
		T FieldCopy;
		// The filler too reaches just the reflected fields, so members outside reflection keep
		// their defaults in both records and do not disturb the comparison.
		AwReflection::CopyFields(&FieldCopy, &Filled, TTypeInfo<T>::Get().VisitStruct);
		EXPECT_TRUE(FieldCopy == Filled);
	}

	TEST(RecordReflection, FilledRecordsCopyFieldByField)
	{
		ExpectFilledCopy<FBattleSyncData>();
		ExpectFilledCopy<FOtherPlayerInfo>();
		ExpectFilledCopy<FOpponentPlayer>();
		ExpectFilledCopy<FGameOptions>();
		ExpectFilledCopy<FContentsOptions>();
	}
}
