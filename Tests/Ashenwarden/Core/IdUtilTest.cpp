// The identifier rules that several subsystems compute with, tested once here.
#include <gtest/gtest.h>

#include <limits>

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Core/QVGameData.h"

namespace
{
	using Id = UQVConvert_IDUtil;

	constexpr int32 IntMin = std::numeric_limits<int32>::min();
	constexpr int32 IntMax = std::numeric_limits<int32>::max();

	struct FStoryCase
	{
		int32 StageID;
		int32 Chapter;
		int32 Step;
	};

	TEST(IdUtil, StoryStageSplitsIntoChapterAndStep)
	{
		// The chapter is the id divided by 100 and the step is the remainder: 5023 gives 50 and
		// 23. Ids below 101 are not rejected; 99 simply yields chapter 0.
		const FStoryCase Cases[] = {
			{101, 1, 1},
			{150, 1, 50},
			{199, 1, 99},
			{5023, 50, 23},
			{99, 0, 99},
			{0, 0, 0},
			// Truncating division: the remainder keeps the sign of the id.
			{-101, -1, -1},
			{IntMax, 21474836, 47},
			{IntMin, -21474836, -48},
		};
		for (const FStoryCase& C : Cases)
		{
			SCOPED_TRACE(C.StageID);
			EXPECT_EQ(Id::StoryStage_ID_To_Chapter(C.StageID), C.Chapter);
			EXPECT_EQ(Id::StoryStage_ID_To_ChapterStep(C.StageID), C.Step);
		}
		// The way back is chapter * 100 + step, so 50 and 23 give 5023.
		EXPECT_EQ(Id::StoryStage_Chapter_To_ID(1, 1), 101);
		EXPECT_EQ(Id::StoryStage_Chapter_To_ID(50, 23), 5023);
	}

	struct FRaidCase
	{
		int32 StageID;
		int32 Difficult;
		int32 Chapter;
		int32 Step;
	};

	TEST(IdUtil, RaidStageSplitsIntoDifficultyChapterAndStep)
	{
		// The difficulty is (id - 100000) / 10000, the chapter is the hundreds digit and the step
		// is the last two digits: 120305 gives 20305 / 10000 = 2, then 3, then 5. Chapter and step
		// come from the id without the base taken off, which is why 10101 still shows 1 and 1
		// beside a difficulty of -8.
		const FRaidCase Cases[] = {
			{100101, 0, 1, 1},
			{120305, 2, 3, 5},
			{110999, 1, 9, 99},
			// Ids below the raid base give a difficulty of 0 by truncation, -1 further down.
			{10101, -8, 1, 1},
			{0, -10, 0, 0},
			{IntMin, -214758, -6, -48},
		};
		for (const FRaidCase& C : Cases)
		{
			SCOPED_TRACE(C.StageID);
			EXPECT_EQ(Id::RaidStage_ID_To_Difficult(C.StageID), C.Difficult);
			EXPECT_EQ(Id::RaidStage_ID_To_Chapter(C.StageID), C.Chapter);
			EXPECT_EQ(Id::RaidStage_ID_To_ChapterStep(C.StageID), C.Step);
		}
	}

	TEST(IdUtil, RaidStageIdFromItsParts)
	{
		// The parts add up as 100000 + difficulty * 10000 + chapter * 100 + step.
		EXPECT_EQ(Id::RaidStage_Chapter_To_ID(1, 1, 0), 100101);
		EXPECT_EQ(Id::RaidStage_Chapter_To_ID(3, 5, 2), 120305);
		// A chapter of 100 or more counts as already multiplied.
		EXPECT_EQ(Id::RaidStage_Chapter_To_ID(300, 5, 2), 120305);
		EXPECT_EQ(Id::RaidStage_Chapter_To_ID(99, 1, 0), 109901);
		// The first chapter value taken as already multiplied: 100 is added as it is, so the id
		// equals that of chapter 1, while 99 just above still becomes 9900.
		EXPECT_EQ(Id::RaidStage_Chapter_To_ID(100, 1, 0), 100101);
		// Round trip of every part.
		for (int32 Difficult = 0; Difficult < 3; ++Difficult)
		{
			// Chapters stop at 9 because only one digit is read back. Chapter 10 would carry into
			// the difficulty digit and return as chapter 0 of the next difficulty.
			for (int32 Chapter = 1; Chapter < 10; ++Chapter)
			{
				const int32 StageID = Id::RaidStage_Chapter_To_ID(Chapter, 7, Difficult);
				EXPECT_EQ(Id::RaidStage_ID_To_Difficult(StageID), Difficult);
				EXPECT_EQ(Id::RaidStage_ID_To_Chapter(StageID), Chapter);
				EXPECT_EQ(Id::RaidStage_ID_To_ChapterStep(StageID), 7);
			}
		}
		// Absurd parts wrap like 32-bit arithmetic instead of overflowing.
		EXPECT_EQ(Id::RaidStage_Chapter_To_ID(IntMax, IntMax, IntMax), int32(uint32(100000u + 10000u * uint32(IntMax) + 2u * uint32(IntMax))));
	}

	struct FSoulCase
	{
		int32 Kind;
		int32 Grade;
		int32 SoulID;
	};

	TEST(IdUtil, SoulIdEncodesKindAndGrade)
	{
		// The id is 2000 + kind * 100 + grade, so kind 3 and grade 5 give 2305. Grades must stay
		// below 100 to be read back, or they spill into the kind.
		const FSoulCase Cases[] = {
			{3, 5, 2305},
			{1, 1, 2101},
			{4, 7, 2407},
			{0, 0, 2000},
		};
		for (const FSoulCase& C : Cases)
		{
			SCOPED_TRACE(C.SoulID);
			EXPECT_EQ(Id::Soul_GetID(C.Kind, C.Grade), C.SoulID);
			// Both classes offer this conversion and must agree, since ids made by one are read by
			// the other's rules.
			EXPECT_EQ(FGameData::Soul_GetID(C.Kind, C.Grade), C.SoulID);
			EXPECT_EQ(Id::Soul_ID_To_Kind(C.SoulID), C.Kind);
			EXPECT_EQ(Id::Soul_ID_To_Grade(C.SoulID), C.Grade);
		}
		// Ids far out of range stay defined.
		EXPECT_EQ(Id::Soul_ID_To_Kind(IntMin), int32((int64(IntMin) - 2000) / 100));
		// With kind and grade both at the maximum, kind * 100 + grade is 101 times that value. The
		// expected result is computed unsigned, where wrapping is defined.
		EXPECT_EQ(Id::Soul_GetID(IntMax, IntMax), int32(uint32(uint32(IntMax) * 101u + 2000u)));
	}

	struct FTreasureCase
	{
		int32 TreasureID;
		uint8 TypeNumber;
		EEquipType Type;
	};

	TEST(IdUtil, TreasureIdGivesItsType)
	{
		// The type number is (id - 50100) / 100: 50250 gives 150 / 100 = 1. For 50001 the division
		// is -99 / 100, which truncates to 0, and for 50000 it is -1, stored as 255. The enum
		// value is the number plus 11, hence 14 for 3 and 10 for -1.
		const FTreasureCase Cases[] = {
			{50100, 0, EEquipType::TreasureRing},
			{50199, 0, EEquipType::TreasureRing},
			{50200, 1, EEquipType::TreasureNecklace},
			{50250, 1, EEquipType::TreasureNecklace},
			{50300, 2, EEquipType::TreasureEarring},
			{50399, 2, EEquipType::TreasureEarring},
			// Truncation toward zero files 50001..50099 as rings too.
			{50001, 0, EEquipType::TreasureRing},
			{50099, 0, EEquipType::TreasureRing},
			{50400, 3, EEquipType(14)},
			// Further below the type number goes negative and is cut to 8 bits.
			{50000, 255, EEquipType(10)},
		};
		for (const FTreasureCase& C : Cases)
		{
			SCOPED_TRACE(C.TreasureID);
			EXPECT_EQ(Id::Treasure_ID_To_TypeNumber(C.TreasureID), C.TypeNumber);
			EXPECT_EQ(Id::Treasure_ID_To_EquipType(C.TreasureID), C.Type);
			EXPECT_EQ(FGameData::Treasure_GetID2Type(C.TreasureID), C.Type);
		}
		EXPECT_TRUE(Id::IsTreasureID(50100));
		EXPECT_TRUE(Id::IsTreasureID(50399));
		// The range check is stricter than the conversions, which accept any id: 50099 converts to
		// a ring yet is no treasure. Check the range before relying on the type.
		EXPECT_FALSE(Id::IsTreasureID(50099));
		EXPECT_FALSE(Id::IsTreasureID(50400));
		// No overflow at the ends of the int32 range.
		Id::Treasure_ID_To_EquipType(IntMin);
		// The results are not compared; what matters is that the calls run, as IntMin - 50100 does
		// not fit in an int32.
		Id::Treasure_ID_To_EquipType(IntMax);
	}

	struct FEquipCase
	{
		int32 ItemID;
		EEquipType Type;
	};

	TEST(IdUtil, EquipmentItemIdsByFamily)
	{
		// The grade is added to the family's base, such as 13000 + 15 for a belt. Soul has no
		// family here and gives 0.
		EXPECT_EQ(Id::Equip_GradeToItemID(EEquipType::Weapon, 1), 1001);
		EXPECT_EQ(Id::Equip_GradeToItemID(EEquipType::Accessory, 1), 11001);
		EXPECT_EQ(Id::Equip_GradeToItemID(EEquipType::Class, 3), 7003);
		EXPECT_EQ(Id::Equip_GradeToItemID(EEquipType::Glove, 1), 12001);
		EXPECT_EQ(Id::Equip_GradeToItemID(EEquipType::Belt, 15), 13015);
		EXPECT_EQ(Id::Equip_GradeToItemID(EEquipType::Soul, 1), 0);

		// Each base belongs to the family before it, because grades start at 1: 7000 is still a
		// weapon and 7001 the first Class item. Belts run from 13001 up to the first treasure id,
		// and ids outside all families give None.
		const FEquipCase Cases[] = {
			{1000, EEquipType::None},
			{1001, EEquipType::Weapon},
			{7000, EEquipType::Weapon},
			{7001, EEquipType::Class},
			{11000, EEquipType::Class},
			{11001, EEquipType::Accessory},
			{12000, EEquipType::Accessory},
			{12001, EEquipType::Glove},
			{13000, EEquipType::Glove},
			{13001, EEquipType::Belt},
			{50099, EEquipType::Belt},
			// The first ring is a treasure, not the last belt.
			{50100, EEquipType::TreasureRing},
			{50201, EEquipType::TreasureNecklace},
			{50399, EEquipType::TreasureEarring},
			{50400, EEquipType::None},
			{-5, EEquipType::None},
		};
		for (const FEquipCase& C : Cases)
		{
			SCOPED_TRACE(C.ItemID);
			EXPECT_EQ(Id::Equip_ItemIDToType(C.ItemID), C.Type);
		}
	}

	TEST(IdUtil, DefaultsUseTheFixedIds)
	{
		// Apart from the costume, the default items are the first id of their family, so grade 1
		// of each. The armour slot takes its 7001 from the Class family.
		const FEquipInfo Equip;
		EXPECT_EQ(Equip.Equip_WeaponItemID, 1001);
		EXPECT_EQ(Equip.Equip_AccessoryItemID, 11001);
		EXPECT_EQ(Equip.Equip_ArmorItemID, 7001);
		EXPECT_EQ(Equip.Equip_GloveItemID, 12001);
		EXPECT_EQ(Equip.Equip_BeltItemID, 13001);
		EXPECT_EQ(Equip.Equip_CostumeBody_ID, 30000);
		EXPECT_EQ(Id::DefaultCostumeID, 30000);
		EXPECT_EQ(Id::BasicAttackSkillID, 11);
	}
}
