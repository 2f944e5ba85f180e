// The identifier arithmetic that several parts of the game compute with, kept in one place:
//
//   story stage   = chapter x 100 + step                       (stage 101: chapter 1, step 1)
//   raid stage    = 100000 + difficulty x 10000 + chapter x 100 + step   (100101: difficulty 0,
//                   chapter 1, step 1)
//   soul          = 2000 + kind x 100 + grade                  (2305: kind 3, grade 5)
//   treasure      = 50100 + 100 x type + number                (type 0 rings, 1 necklaces, 2 earrings)
//   equipment     = family base + grade, grades from 1: weapons 1000, classes 7000, accessories
//                   11000, gloves 12000, belts 13000 (the first weapon is item 1001)
//   costume 30000 is the default body costume; skill 11 is the basic attack every player owns.
//
// Every division truncates toward zero and every remainder has the sign of the dividend. The
// arithmetic is done in 64 bits (or wraps like two's complement where the result must be an int32),
// so no identifier, however odd, can overflow.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UQVConvert_IDUtil : public UObject
{
	AW_CLASS(UQVConvert_IDUtil, UObject)

public:
	// Equipment families: item id = base + grade.
	static constexpr int32 WeaponItemIDBase = 1000;
	static constexpr int32 ClassItemIDBase = 7000;
	static constexpr int32 AccessoryItemIDBase = 11000;
	static constexpr int32 GloveItemIDBase = 12000;
	static constexpr int32 BeltItemIDBase = 13000;
	static constexpr int32 FirstWeaponItemID = WeaponItemIDBase + 1;
	static constexpr int32 FirstClassItemID = ClassItemIDBase + 1;
	static constexpr int32 FirstAccessoryItemID = AccessoryItemIDBase + 1;
	static constexpr int32 FirstGloveItemID = GloveItemIDBase + 1;
	static constexpr int32 FirstBeltItemID = BeltItemIDBase + 1;

	static constexpr int32 SoulIDBase = 2000;
	static constexpr int32 TreasureIDBase = 50100;
	// One past the last earring.
	static constexpr int32 TreasureIDEnd = 50400;

	// The body costume every new record owns and wears.
	static constexpr int32 DefaultCostumeID = 30000;
	// The basic attack every player owns.
	static constexpr int32 BasicAttackSkillID = 11;
	// The second skill a new player is given (not learned yet).
	static constexpr int32 FirstLearnableSkillID = 1001;

	static constexpr int32 StoryStageFirstID = 101;
	static constexpr int32 RaidStageIDBase = 100000;

	// Story stages.
	static int32 StoryStage_ID_To_Chapter(int32 StageID);
	static int32 StoryStage_ID_To_ChapterStep(int32 StageID);
	static int32 StoryStage_Chapter_To_ID(int32 Chapter, int32 Step);

	// Raid stages.
	static int32 RaidStage_ID_To_Chapter(int32 StageID);
	static int32 RaidStage_ID_To_ChapterStep(int32 StageID);
	static int32 RaidStage_ID_To_Difficult(int32 StageID);
	// A chapter of 100 or more is taken as already multiplied by 100.
	static int32 RaidStage_Chapter_To_ID(int32 Chapter, int32 Step, int32 Difficult);

	// Souls.
	static int32 Soul_GetID(int32 Kind, int32 Grade);
	static int32 Soul_ID_To_Kind(int32 SoulID);
	static int32 Soul_ID_To_Grade(int32 SoulID);

	// Treasures. The type number is (id - 50100) / 100 cut to its low 8 bits: 0 rings, 1 necklaces,
	// 2 earrings; ids 50001 to 50099 also give 0 because the division truncates toward zero.
	static uint8 Treasure_ID_To_TypeNumber(int32 TreasureID);
	// The equipment type of a treasure id: the type number + 11, cut to 8 bits (so ring, necklace and
	// earring ids give TreasureRing, TreasureNecklace and TreasureEarring).
	static EEquipType Treasure_ID_To_EquipType(int32 TreasureID);
	// True for ids 50100 to 50399.
	static bool IsTreasureID(int32 ItemID);

	// Equipment item ids.
	static int32 Equip_GradeToItemID(EEquipType Type, int32 Grade);
	// The family of an equipment item id, by the id ranges of the equipment tables: weapons 1001 to
	// 7000, classes 7001 to 11000, accessories 11001 to 12000, gloves 12001 to 13000, belts 13001 up
	// to the first treasure, then the three treasure ranges. None for anything else.
	static EEquipType Equip_ItemIDToType(int32 ItemID);
};
