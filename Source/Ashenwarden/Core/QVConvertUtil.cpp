/*
 * Translates values between the game's types and the engine's, mostly through switches that give a
 * neutral answer (None, 0, a default shape) for a value they do not list. Two function-local maps
 * are the only state: enumerations by name, which RegisterEnum extends and EnumToString reads, and
 * the grade names that Grade_IntToName fills on demand. Neither map has a lock or is ever emptied,
 * so calls that touch them must not overlap across threads.
 */
#include "Ashenwarden/Core/QVConvertUtil.h"

#include <cmath>

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/TableDefs.h"

namespace
{
	// Built on the first call rather than at static initialisation, so the StaticEnum calls run
	// only once something asks for a name. The reference is mutable because RegisterEnum adds to
	// the same map.
	TMap<FString, const UEnum*>& EnumRegistry()
	{
		static TMap<FString, const UEnum*> Registry = []()
		{
			TMap<FString, const UEnum*> Known;
			for (const UEnum* Enum : {StaticEnum<EMoneyKind>(), StaticEnum<EItemCategory>(), StaticEnum<EEquipType>(),
					 StaticEnum<EBattleKind>(), StaticEnum<EPSCPoolMethod>(), StaticEnum<EObjectGrade>(),
					 StaticEnum<EHitCollisionShape>(), StaticEnum<EEnhanceLevel>(), StaticEnum<EExpendableType>(),
					 StaticEnum<EAttrKind>(), StaticEnum<EMissionState>(), StaticEnum<EAssignmentKind>(),
					 StaticEnum<EDateKind>(), StaticEnum<ESummonItemKind>(), StaticEnum<ERankContent>(),
					 StaticEnum<EAddAbilityKind>(), StaticEnum<EDamageType>(), StaticEnum<EDamageElementalType>(),
					 StaticEnum<EDeathActionType>(), StaticEnum<ECharacterCategory>(), StaticEnum<EMesmerizedState>(),
					 StaticEnum<ECharacterBuffType>(), StaticEnum<EBuffDurationType>(), StaticEnum<EPhyMaterialType>(),
					 StaticEnum<ELoginType>()})
			{
				Known.Add(Enum->GetName(), Enum);
			}
			return Known;
		}();
		return Registry;
	}

	TMap<int32, FName>& GradeNames()
	{
		static TMap<int32, FName> Names;
		return Names;
	}
}

FCollisionShape UQVConvertUtil::HitCollisionToCollisionShape(const FHitCollision& Hit)
{
	switch (Hit.ShapeType)
	{
	case EHitCollisionShape::Box: return FCollisionShape::MakeBox(Hit.BoxHalfExtent);
	case EHitCollisionShape::Sphere: return FCollisionShape::MakeSphere(Hit.Radius);
	case EHitCollisionShape::Capsule: return FCollisionShape::MakeCapsule(Hit.Radius, Hit.HalfHeight);
	case EHitCollisionShape::Sector:
	{
		// A sector is approached by a sphere: its radius times the sine of half its opening angle.
		const float HalfAngle = Hit.Angle * 0.5f * 0.017453292f;
		// With radius 100 and angle 90 the half angle is 45 degrees and the sphere's radius about
		// 70.7; at 180 degrees it is the full radius.
		return FCollisionShape::MakeSphere(Hit.Radius * std::sin(HalfAngle));
	}
	default: return FCollisionShape();
	}
}

// Matched name by name instead of cast, so the result does not depend on both enumerations keeping
// the same numbering.
ENCPoolMethod UQVConvertUtil::Convert_PSCPoolToNCPool(EPSCPoolMethod Method)
{
	switch (Method)
	{
	case EPSCPoolMethod::AutoRelease: return ENCPoolMethod::AutoRelease;
	case EPSCPoolMethod::ManualRelease: return ENCPoolMethod::ManualRelease;
	case EPSCPoolMethod::ManualRelease_OnComplete: return ENCPoolMethod::ManualRelease_OnComplete;
	case EPSCPoolMethod::FreeInPool: return ENCPoolMethod::FreeInPool;
	default: return ENCPoolMethod::None;
	}
}

FString UQVConvertUtil::EnumToString(const FString& EnumName, int32 Value)
{
	const UEnum* const* Enum = EnumRegistry().Find(EnumName);
	if (!Enum)
	{
		return FString();
	}
	// EnumToString("EEquipType", 5) gives "Soul". Find returns a pointer to the map's value,
	// itself a pointer, hence the double indirection.
	return (*Enum)->GetNameStringByValue(int64(Value));
}

void UQVConvertUtil::RegisterEnum(const UEnum* Enum)
{
	if (Enum)
	{
		// A second enumeration of the same name replaces the first.
		EnumRegistry().Add(Enum->GetName(), Enum);
	}
}

FName UQVConvertUtil::Grade_IntToName(int32 Grade)
{
	TMap<int32, FName>& Names = GradeNames();
	if (const FName* Found = Names.Find(Grade))
	{
		return *Found;
	}
	// Reached once per distinct grade. Negative grades are cached too, as "-1" for -1.
	const FName Name(FString::FromInt(Grade));
	Names.Add(Grade, Name);
	return Name;
}

int32 UQVConvertUtil::GetGradeNameCacheNum()
{
	return GradeNames().Num();
}

EObjectGrade UQVConvertUtil::Grade_IntToEObjectGrade(int32 Grade, EItemCategory Category, EMoneyKind Money)
{
	uint32 Value = 0;
	switch (Category)
	{
	case EItemCategory::WEAPON:
	case EItemCategory::ARMOR:
	case EItemCategory::ACCESSORY:
	case EItemCategory::GLOVE:
	case EItemCategory::BELT:
		Value = uint32(Grade);
		break;
	case EItemCategory::SOUL:
		// Four steps make a tier, so a soul grade lands on the top step of its tier: 3 gives 12,
		// Magic1_11, and 8 gives 32, Immortal1_31. Unsigned arithmetic keeps the product defined
		// for every input.
		Value = uint32(Grade) * 4u;
		break;
	default:
		return EObjectGrade::None;
	}
	return EObjectGrade(uint8(Value));
}

EEquipType UQVConvertUtil::Convert_EItemCategoryToEEquipType(EItemCategory Category, EMoneyKind Money)
{
	switch (Category)
	{
	case EItemCategory::WEAPON: return EEquipType::Weapon;
	case EItemCategory::SOUL: return EEquipType::Soul;
	// ARMOR items are the Class equipment type; the two enumerations name the same family
	// differently.
	case EItemCategory::ARMOR: return EEquipType::Class;
	case EItemCategory::ACCESSORY: return EEquipType::Accessory;
	case EItemCategory::RUNE: return EEquipType::Rune;
	case EItemCategory::GLOVE: return EEquipType::Glove;
	case EItemCategory::BELT: return EEquipType::Belt;
	case EItemCategory::MONEY: return Money == EMoneyKind::SKILL_POINT ? EEquipType::Skill : EEquipType::None;
	default: return EEquipType::None;
	}
}

// The index is not the enumerator's value less a fixed offset: RaidStage is 4 and gives 1, but
// AwakenStage is 13 and gives 8, because Treasure and Wings lie between and give 0.
int32 UQVConvertUtil::Convert_BattleKind_To_StageTypeIndex(EBattleKind Kind)
{
	switch (Kind)
	{
	case EBattleKind::RaidStage: return 1;
	case EBattleKind::DefenceStage: return 2;
	case EBattleKind::GoldStage: return 3;
	case EBattleKind::WorldBoss: return 4;
	case EBattleKind::Pvp: return 5;
	case EBattleKind::Advancement: return 6;
	case EBattleKind::OccupationWar: return 7;
	case EBattleKind::AwakenStage: return 8;
	default: return 0;
	}
}

int32 UQVConvertUtil::Convert_StageID_To_StageTypeIndex(int32 StageID)
{
	return Convert_BattleKind_To_StageTypeIndex(GetBattleStageServices().GetBattleKind(StageID));
}

FDateTime UQVConvertUtil::Convert_String_To_DateTime(const FString& Text)
{
	if (Text.IsEmpty())
	{
		return FDateTime(0);
	}
	FDateTime Parsed;
	if (!FDateTime::Parse(Text, Parsed))
	{
		// Tick 0 stands for both no text and unreadable text, so a caller cannot tell them apart.
		return FDateTime(0);
	}
	return Parsed;
}

int32 UQVConvertUtil::StringToInt(const FString& Text, bool bCheckNumeric)
{
	const int32 Len = Text.Len();
	int32 Start = 0;
	const bool bNegative = Len > 0 && Text[0] == TCHAR('-');
	if (Len > 0 && (Text[0] == TCHAR('-') || Text[0] == TCHAR('+')))
	{
		Start = 1;
	}
	// The check covers the whole text before any digit is read: "12abc" gives 0 with it and 12
	// without. "12.7" passes and still gives 12, since the reading loop ends at the full stop.
	if (bCheckNumeric)
	{
		int32 Stops = 0;
		for (int32 Index = Start; Index < Len; ++Index)
		{
			const TCHAR C = Text[Index];
			if (C == TCHAR('.'))
			{
				if (++Stops > 1)
				{
					return 0;
				}
			}
			else if (C < TCHAR('0') || C > TCHAR('9'))
			{
				return 0;
			}
		}
	}
	// The bound is one above MAX_int32 so that "-2147483648" keeps its exact value once negated;
	// the final clamp brings the positive case back to MAX_int32.
	int64 Value = 0;
	for (int32 Index = Start; Index < Len && Text[Index] >= TCHAR('0') && Text[Index] <= TCHAR('9'); ++Index)
	{
		// Past the int32 range the value stays held at its bound.
		Value = FMath::Min<int64>(Value * 10 + (Text[Index] - TCHAR('0')), int64(MAX_int32) + 1);
	}
	Value = bNegative ? -Value : Value;
	return int32(FMath::Clamp<int64>(Value, MIN_int32, MAX_int32));
}
