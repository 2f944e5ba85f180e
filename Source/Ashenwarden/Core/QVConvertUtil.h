// UQVConvertUtil: translations between the game's own types and the engine's: hit shapes to
// collision shapes, enumeration names, effect pool methods, grades, item categories to equipment types, battle kinds to stage-type indexes, and date texts.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/CollisionShape.h"
#include "Engine/Framework/FXSystem.h"
#include "Engine/Object/Object.h"

struct FHitCollision;

class UQVConvertUtil : public UObject
{
	AW_CLASS(UQVConvertUtil, UObject)

public:
	// The engine shape of a hit shape: a box of the half extents, a sphere or capsule of the radius
	// (and half height), a sector as the sphere of radius R x sin(A / 2) (in float arithmetic); no
	// shape or an unknown one gives the line shape.
	static FCollisionShape HitCollisionToCollisionShape(const FHitCollision& Hit);
	// The Niagara pool method of the same position.
	static ENCPoolMethod Convert_PSCPoolToNCPool(EPSCPoolMethod Method);

	// The name of Value in the reflected enumeration called EnumName, without the enumeration's
	// prefix; the empty text for an unknown enumeration or value. The game's shared enumerations
	// are known from the start; others are added with RegisterEnum.
	static FString EnumToString(const FString& EnumName, int32 Value);
	static void RegisterEnum(const UEnum* Enum);
	template <typename E>
	static void RegisterEnum()
	{
		RegisterEnum(StaticEnum<E>());
	}

	// The grade's decimal text as a name ("7" for 7), built once per grade and then cached.
	static FName Grade_IntToName(int32 Grade);
	// WEAPON, ARMOR, ACCESSORY, GLOVE and BELT: the grade; SOUL: the grade times 4; others None.
	// The result is cut to its low 8 bits. Money is not used.
	static EObjectGrade Grade_IntToEObjectGrade(int32 Grade, EItemCategory Category, EMoneyKind Money);
	static EEquipType Convert_EItemCategoryToEEquipType(EItemCategory Category, EMoneyKind Money);
	// RaidStage 1, DefenceStage 2, GoldStage 3, WorldBoss 4, Pvp 5, Advancement 6, OccupationWar 7,
	// AwakenStage 8; every other kind 0.
	static int32 Convert_BattleKind_To_StageTypeIndex(EBattleKind Kind);
	// The stage-type index of a stage, by the battle kind the battle stage manager gives it.
	static int32 Convert_StageID_To_StageTypeIndex(int32 StageID);
	// The engine's date parser; the empty text and text that does not parse give tick 0.
	static FDateTime Convert_String_To_DateTime(const FString& Text);
	// The leading decimal integer of the text (an optional sign, then digits; 0 when there are
	// none), held to the int32 range. With bCheckNumeric a text that is not a number (an optional
	// sign, then digits with at most one full stop; the empty text is one) gives 0.
	static int32 StringToInt(const FString& Text, bool bCheckNumeric);

	// Number of grades cached by Grade_IntToName.
	static int32 GetGradeNameCacheNum();
};
