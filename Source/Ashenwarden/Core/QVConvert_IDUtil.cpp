/*
 * Packs chapters, steps, difficulties, kinds and grades into decimal fields of one id and takes
 * them apart again. The functions are stateless and check no field, so a round trip holds only
 * while each field stays in its digits: steps and soul grades 0 to 99, raid chapters 0 to 9.
 */
#include "Ashenwarden/Core/QVConvert_IDUtil.h"

namespace
{
	// The low 32 bits of a 64-bit result, as two's complement arithmetic on int32 would give them.
	int32 WrapToInt32(int64 V)
	{
		return int32(uint32(uint64(V)));
	}
}

int32 UQVConvert_IDUtil::StoryStage_ID_To_Chapter(int32 StageID)
{
	return StageID / 100;
}

int32 UQVConvert_IDUtil::StoryStage_ID_To_ChapterStep(int32 StageID)
{
	return StageID % 100;
}

int32 UQVConvert_IDUtil::StoryStage_Chapter_To_ID(int32 Chapter, int32 Step)
{
	return WrapToInt32(int64(Chapter) * 100 + Step);
}

int32 UQVConvert_IDUtil::RaidStage_ID_To_Chapter(int32 StageID)
{
	// The base and the difficulty are multiples of 1000, so the remainder drops both: 120304
	// leaves 304, chapter 3.
	return (StageID % 1000) / 100;
}

int32 UQVConvert_IDUtil::RaidStage_ID_To_ChapterStep(int32 StageID)
{
	return StageID % 100;
}

int32 UQVConvert_IDUtil::RaidStage_ID_To_Difficult(int32 StageID)
{
	return int32((int64(StageID) - RaidStageIDBase) / 10000);
}

int32 UQVConvert_IDUtil::RaidStage_Chapter_To_ID(int32 Chapter, int32 Step, int32 Difficult)
{
	// Chapters 3 and 300 give the same id: with step 4 and difficulty 2, 120304.
	const int64 ChapterPart = Chapter < 100 ? int64(Chapter) * 100 : int64(Chapter);
	return WrapToInt32(int64(RaidStageIDBase) + int64(Difficult) * 10000 + ChapterPart + Step);
}

int32 UQVConvert_IDUtil::Soul_GetID(int32 Kind, int32 Grade)
{
	return WrapToInt32(int64(Grade) + int64(Kind) * 100 + SoulIDBase);
}

int32 UQVConvert_IDUtil::Soul_ID_To_Kind(int32 SoulID)
{
	// The base must come off first, or it would count as 20 kinds. Soul_ID_To_Grade can skip this
	// because 2000 is a multiple of 100.
	return int32((int64(SoulID) - SoulIDBase) / 100);
}

int32 UQVConvert_IDUtil::Soul_ID_To_Grade(int32 SoulID)
{
	return SoulID % 100;
}

uint8 UQVConvert_IDUtil::Treasure_ID_To_TypeNumber(int32 TreasureID)
{
	// Ids outside the treasure range wrap to arbitrary-looking numbers (id 0 gives -501, cut to
	// 11), so test with IsTreasureID first.
	return uint8(uint64((int64(TreasureID) - TreasureIDBase) / 100));
}

EEquipType UQVConvert_IDUtil::Treasure_ID_To_EquipType(int32 TreasureID)
{
	// Relies on the three treasure enumerators being consecutive: 50230 gives 1 + 11 = 12,
	// TreasureNecklace.
	const int64 Type = (int64(TreasureID) - TreasureIDBase) / 100 + int64(EEquipType::TreasureRing);
	return EEquipType(uint8(uint64(Type)));
}

bool UQVConvert_IDUtil::IsTreasureID(int32 ItemID)
{
	return ItemID >= TreasureIDBase && ItemID < TreasureIDEnd;
}

int32 UQVConvert_IDUtil::Equip_GradeToItemID(EEquipType Type, int32 Grade)
{
	int64 Base = 0;
	switch (Type)
	{
	case EEquipType::Weapon: Base = WeaponItemIDBase; break;
	case EEquipType::Class: Base = ClassItemIDBase; break;
	case EEquipType::Accessory: Base = AccessoryItemIDBase; break;
	case EEquipType::Glove: Base = GloveItemIDBase; break;
	case EEquipType::Belt: Base = BeltItemIDBase; break;
	default: return 0;
	}
	return WrapToInt32(Base + Grade);
}

// Meant for equipment ids only, since the ranges also span other ids: soul 2305 would come out as
// Weapon and costume 30000 as Belt.
EEquipType UQVConvert_IDUtil::Equip_ItemIDToType(int32 ItemID)
{
	if (IsTreasureID(ItemID))
	{
		return Treasure_ID_To_EquipType(ItemID);
	}
	if (ItemID >= FirstWeaponItemID && ItemID <= ClassItemIDBase)
	{
		return EEquipType::Weapon;
	}
	if (ItemID >= FirstClassItemID && ItemID <= AccessoryItemIDBase)
	{
		return EEquipType::Class;
	}
	if (ItemID >= FirstAccessoryItemID && ItemID <= GloveItemIDBase)
	{
		return EEquipType::Accessory;
	}
	if (ItemID >= FirstGloveItemID && ItemID <= BeltItemIDBase)
	{
		return EEquipType::Glove;
	}
	if (ItemID >= FirstBeltItemID && ItemID < TreasureIDBase)
	{
		return EEquipType::Belt;
	}
	return EEquipType::None;
}
