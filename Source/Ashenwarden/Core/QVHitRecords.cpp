/*
 * Hands out hit ids, caches skill rows, fills attacker snapshots and resolves references to pooled
 * characters, with character and skill data coming from GetRecordServices. A reference stores the
 * pool id on assignment, and Get compares it with the current one.
 */
#include "Ashenwarden/Core/QVHitRecords.h"

#include "Ashenwarden/Core/QVRecordServices.h"

int32 FHitParam::Cach_HitUID = 0;

int32 FHitParam::CreateUID()
{
	// Wraps before the increment could overflow: after 2147483647 the next id is 1, skipping 0,
	// which means no hit.
	if (Cach_HitUID == 2147483647)
	{
		Cach_HitUID = 1;
	}
	else
	{
		++Cach_HitUID;
	}
	return Cach_HitUID;
}

const FSkillRow* FHitSkill::GetSkillTable() const
{
	if (CachedSkillRow)
	{
		return CachedSkillRow;
	}
	// Once found, the row is returned even if SkillID or AwakenLevel change later.
	CachedSkillRow = GetRecordServices().FindSkillRow(SkillID, AwakenLevel);
	return CachedSkillRow;
}

void FSimpleStatus::SetStatus(AQVCharacter* Character)
{
	if (!Character || bStatusUpdateLock)
	{
		return;
	}
	GetRecordServices().ReadCharacterStatus(Character, *this);
}

FProveCharacter::FProveCharacter(AQVCharacter* Character)
{
	*this = Character;
}

FProveCharacter& FProveCharacter::operator=(AQVCharacter* Character)
{
	CharacterObj = Character;
	UObject* Object = Character ? GetRecordServices().GetCharacterObject(Character) : nullptr;
	CharacterRef = Object;
	bWeakRef = Object != nullptr;
	Cach_CreateUID = Character ? GetRecordServices().GetCharacterCacheUID(Character) : 0;
	return *this;
}

AQVCharacter* FProveCharacter::Get() const
{
	// The weak reference is tested before the id is read below, because that read goes through the
	// raw pointer.
	if (!CharacterObj || Cach_CreateUID == 0 || (bWeakRef && !CharacterRef.IsValid()))
	{
		return nullptr;
	}
	return GetRecordServices().GetCharacterCacheUID(CharacterObj) == Cach_CreateUID ? CharacterObj : nullptr;
}

bool FProveCharacter::IsValid() const
{
	return CharacterObj != nullptr && Cach_CreateUID != 0;
}

float FHitCollision::GetMaxLength() const
{
	switch (ShapeType)
	{
	// A half extent of (10, 40, 20) gives 40.
	case EHitCollisionShape::Box: return float(BoxHalfExtent.GetMax());
	case EHitCollisionShape::Sphere:
	case EHitCollisionShape::Capsule:
	case EHitCollisionShape::Sector: return Radius;
	default: return 0.0f;
	}
}
