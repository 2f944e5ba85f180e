// The records of a hit, from the code that launches it (a skill's anim notify, a projectile, a
// beam, a gimmick, a hit data asset) through the range searches to the character that takes it:
// the damage part, the effect and sound, the skill behind it, the attacker's stats, the crowd
// control and buffs it may apply, and a character reference that notices when the pooled
// character behind it stands for someone else. Game thread only.
#pragma once

#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/FXSystem.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Object/Reflection.h"

class AActor;
class AQVCharacter;
class UFXSystemComponent;
struct FSkillRow;

// A snapshot of the attacker's stats, taken when the hit is launched.
struct FSimpleStatus
{
	// When set, SetStatus leaves the snapshot as it is.
	bool bStatusUpdateLock = false;
	int32 TeamID = 0;
	ECharacterCategory CharacterCategory = ECharacterCategory::Monster;
	QVUnitInt AttackDamage;
	QVUnitInt MagicDamage;
	double CriticalChance = 0.0;
	double CriticalPower = 1.0;
	double FatalChance = 0.0;
	double FatalPower = 1.0;
	int64 Accuracy = 0;
	double MinDamage_P = 0.8;
	double MaxDamage_P = 1.2;
	double SuperCriticalChance = 0.0;
	double SuperCriticalPower = 1.0;
	int64 PenetrationArmor = 0;
	int64 PenetrationMagicResist = 0;
	int64 Armor = 0;
	int64 MagicResist = 0;
	// The four multipliers start neutral (1.0), as the status getters never answer below 1.0: a
	// snapshot nobody filled must not cancel the damage of the hit or effect that carries it.
	double PenetrationDamage = 1.0;
	double MagicPenetrationDamage = 1.0;
	double ArmorAdd = 1.0;
	double MagicResistAdd = 1.0;

	AW_REFLECT(bStatusUpdateLock, TeamID, CharacterCategory, AttackDamage, MagicDamage, CriticalChance,
		CriticalPower, FatalChance, FatalPower, Accuracy, MinDamage_P, MaxDamage_P, SuperCriticalChance,
		SuperCriticalPower, PenetrationArmor, PenetrationMagicResist, Armor, MagicResist, PenetrationDamage,
		MagicPenetrationDamage, ArmorAdd, MagicResistAdd)

	// Copies the character's team, category and stats; nothing for a null character or a locked
	// snapshot.
	void SetStatus(AQVCharacter* Character);
};

// A character reference that remembers which use of a pooled character it was made for.
struct FProveCharacter
{
	// Not reflected: a stored reference to a character is meaningless outside the running game.
	AQVCharacter* CharacterObj = nullptr;
	// The character's pool id when the reference was stored.
	int32 Cach_CreateUID = 0;
	// Reading the id of a destroyed character through the raw pointer was a use after free: the
	// same character is also held weakly (not reflected), so such a reference resolves to null.
	TWeakObjectPtr<UObject> CharacterRef;
	bool bWeakRef = false;

	AW_REFLECT(Cach_CreateUID)

	FProveCharacter() = default;
	FProveCharacter(AQVCharacter* Character);
	FProveCharacter& operator=(AQVCharacter* Character);

	// The character while it still stands for the one stored; null once it went back to its pool
	// (or was taken out again for someone else).
	AQVCharacter* Get() const;
	// A character and a non-zero id are stored. A reused character still counts as valid; only
	// Get notices the reuse.
	bool IsValid() const;
};

// One crowd-control effect.
struct FMesmerizedInfo
{
	int32 SkillID = 0;
	EMesmerizedState MesState = EMesmerizedState::None;
	float Probability = 50.0f;
	float RemainTime = 0.0f;
	float StartTime = 0.0f;
	float EndTime = 1.0f;
	float Value = 0.0f;
	float Damage = 0.0f;
	EDamageType DamageType = EDamageType::Physical;
	float TimeInterval = 0.0f;
	float LastIntervalTime = 0.0f;
	FSimpleStatus CauserStatus;
	// Reads null once the causer is destroyed: an effect can outlive the one who caused it.
	TObjectPtr<AActor> MesCauser;

	AW_REFLECT(SkillID, MesState, Probability, RemainTime, StartTime, EndTime, Value, Damage, DamageType,
		TimeInterval, LastIntervalTime, CauserStatus, MesCauser)
};

// One buff.
struct FCharacterBuffInfo
{
	ECharacterBuffType BuffType = ECharacterBuffType::None;
	EBuffDurationType DurationType = EBuffDurationType::HasDuration;
	float RemainTime = 0.0f;
	int32 Count = 0;
	float Value = 0.0f;
	float Value2 = 0.0f;
	float Damage = 0.0f;
	float Interval_Duration = 0.0f;
	float Interval_Time = 0.0f;
	FSimpleStatus BuffCauserStatus;
	FProveCharacter BuffCauser;

	AW_REFLECT(BuffType, DurationType, RemainTime, Count, Value, Value2, Damage, Interval_Duration,
		Interval_Time, BuffCauserStatus, BuffCauser)
};

// A buff a hit may apply, with its chance in percent.
struct FCharacterBuffInfo_Probability
{
	float Probability = 100.0f;
	FCharacterBuffInfo BuffInfo;

	AW_REFLECT(Probability, BuffInfo)
};

struct FTakeMesmerizeParam
{
	int32 MesID = 0;
	EMesmerizedState MesState = EMesmerizedState::None;
	float fRate = 0.2f;

	AW_REFLECT(MesID, MesState, fRate)
};

// What a character killed by a hit does.
struct FDeathActionInfo
{
	EDeathActionType DeathAction = EDeathActionType::None;
	FVector DeathImpulsVector = FVector::ZeroVector;
	float RagdollImplusPower_Min = 400.0f;
	float RagdollImplusPower_Max = 500.0f;

	AW_REFLECT(DeathAction, DeathImpulsVector, RagdollImplusPower_Min, RagdollImplusPower_Max)
};

struct FBuffContainer
{
	ECharacterBuffType BuffType = ECharacterBuffType::None;
	TArray<FCharacterBuffInfo> BuffList;
	// Not reflected: the index in BuffList of the entry that counts for the type, or INDEX_NONE. An
	// index rather than a pointer, so that it survives the list growing.
	int32 ActiveBuffIndex = INDEX_NONE;

	AW_REFLECT(BuffType, BuffList)

	FCharacterBuffInfo* GetActiveBuffInfo() { return BuffList.IsValidIndex(ActiveBuffIndex) ? &BuffList[ActiveBuffIndex] : nullptr; }
	const FCharacterBuffInfo* GetActiveBuffInfo() const
	{
		return BuffList.IsValidIndex(ActiveBuffIndex) ? &BuffList[ActiveBuffIndex] : nullptr;
	}
};

struct FHitOwnerData
{
	// Not reflected, like every stored character reference.
	AQVCharacter* OwnerCharacter = nullptr;
	int32 CharacterUID = 0;

	AW_REFLECT(CharacterUID)
};

// The damage part of a hit.
struct FHitData
{
	EDamageType DamageType = EDamageType::Physical;
	EDamageElementalType ElementalType = EDamageElementalType::None;
	// The multiplier of the attacker's damage.
	float DamageWeight = 1.0f;
	// The most targets one range hit may take.
	int32 RangeHitTargetNum = 0;
	// The number of repeated hits.
	int32 MultiHitCount = 0;
	TArray<FMesmerizedInfo> MesList;
	TArray<FCharacterBuffInfo_Probability> BuffList;
	EDeathActionType DeathAction = EDeathActionType::None;

	AW_REFLECT(DamageType, ElementalType, DamageWeight, RangeHitTargetNum, MultiHitCount, MesList, BuffList,
		DeathAction)
};

// An additional damage line applied with a hit.
struct FSimpleHitData
{
	EDamageType DamageType = EDamageType::Physical;
	float DamageWeight = 1.0f;

	AW_REFLECT(DamageType, DamageWeight)
};

// The shape a range hit covers.
struct FHitCollision
{
	EHitCollisionShape ShapeType = EHitCollisionShape::Sphere;
	float Radius = 10.0f;
	float HalfHeight = 5.0f;
	FVector BoxHalfExtent = FVector(1.0, 1.0, 1.0);
	FVector Location = FVector::ZeroVector;
	FQuat Rotation = FQuat::Identity;
	// The opening angle of a sector, in degrees.
	float Angle = 90.0f;
	FVector SweepOffset = FVector::ZeroVector;

	AW_REFLECT(ShapeType, Radius, HalfHeight, BoxHalfExtent, Location, Rotation, Angle, SweepOffset)

	// The reach of the shape: the largest half extent of a box, the radius of a sphere, capsule or
	// sector (the half height plays no part), 0 for no shape.
	float GetMaxLength() const;

	bool operator==(const FHitCollision& Other) const = default;
};

// The knock-back of a hit: a push of ImpulseStrength along the chosen direction plus a fixed push
// expressed in the frame of ActorFoward. Only a hit whose UseImpulse is set pushes at all.
struct FImpulseData
{
	EImpulseDirection ImpulseDir = EImpulseDirection::Forward;
	float ImpulseStrength = 1000.0f;
	FVector AdditiveImpulseVector = FVector::ZeroVector;
	// The facing of the actor that launched the hit; launchers fill it when they turn UseImpulse on.
	FVector ActorFoward = FVector(1.0, 0.0, 0.0);
	bool UseImpulse = false;

	AW_REFLECT(ImpulseDir, ImpulseStrength, AdditiveImpulseVector, ActorFoward, UseImpulse)

	bool operator==(const FImpulseData& Other) const = default;
};

// The effect and sound of a hit.
struct FHitFx
{
	// The effect system asset (particle or Niagara).
	UFXSystemAsset* HitFxAsset = nullptr;
	FVector HitFxScale = FVector(1.0, 1.0, 1.0);
	// Passed as the first flag to the effect spawner.
	bool IsHitFxAttachType = false;
	// When set, a range hit works out a detailed hit position instead of the target's location.
	bool bUseDetailPostion = true;
	USoundCue* HitSoundCue = nullptr;

	AW_REFLECT(HitFxAsset, HitFxScale, IsHitFxAttachType, bUseDetailPostion, HitSoundCue)

	// The hit effect on the actor's root at Location, turned by the root's yaw; nothing without
	// an actor or an effect.
	UFXSystemComponent* PlayHitFx(const AActor* Actor, const FVector& Location) const;
	// The hit sound as a battle sound at Location (the same cue whatever the material).
	void PlayHitSound(const AActor* Actor, const FVector& Location, EPhyMaterialType Material) const;
};

// The skill behind a hit.
struct FHitSkill
{
	// When set, the skill script does not fill the hit from the skill row.
	bool bUpdateLock = false;
	int32 SkillID = 0;
	// Selects the skill row.
	int32 AwakenLevel = 1;
	int32 SkillLevel = 1;
	// The key of the action's entry in the skill row's script data.
	int32 SkillActionID = 1;

	// The hit record of the skill that launched this one (a projectile's parent skill, say); shared
	// by the copies of the record.
	TSharedPtr<FHitSkill> ParentSkillData;
	// The skill row, filled by GetSkillTable.
	mutable const FSkillRow* CachedSkillRow = nullptr;

	AW_REFLECT(bUpdateLock, SkillID, AwakenLevel, SkillLevel, SkillActionID)

	// The cached row, or the row of (SkillID, AwakenLevel) from the skills table, then cached. A
	// missing row is looked up again next time.
	const FSkillRow* GetSkillTable() const;
};

// One hit.
struct FHitParam
{
	FHitData HitData;
	FHitFx Fx;
	FHitSkill SkillData;
	FVector Location = FVector::ZeroVector;
	FVector ImpulsVector = FVector::ZeroVector;
	TArray<FSimpleHitData> AdditionalDamageHitData;
	FSimpleStatus AttackerStatus;
	// The hit's identity from CreateUID; 0 for none.
	int32 HitUID = 0;

	AW_REFLECT(HitData, Fx, SkillData, Location, ImpulsVector, AdditionalDamageHitData, AttackerStatus, HitUID)

	// A fresh hit id: 1 to 2147483647, then 1 again. Never 0 or negative.
	static int32 CreateUID();

	// The hit id counter, 0 at start.
	static int32 Cach_HitUID;
};

// The bits of a floating damage or status text.
AW_ENUM(EDamageStatusBits, uint8,
	EDB_Default = 0,
	EDB_Critical = 1,
	EDB_Doge = 2,
	EDB_Block = 4,
	EDB_Fatal = 8,
	EDB_SuperCritical = 16)

inline EDamageStatusBits operator|(EDamageStatusBits A, EDamageStatusBits B) { return EDamageStatusBits(uint8(A) | uint8(B)); }
inline EDamageStatusBits& operator|=(EDamageStatusBits& A, EDamageStatusBits B) { return A = A | B; }
inline bool HasAnyBits(EDamageStatusBits Value, EDamageStatusBits Bits) { return (uint8(Value) & uint8(Bits)) != 0; }

// One resolved hit: the rolls, the defence factors and the damage base, built by the victim from a
// hit and handed through the damage pipeline and its hooks within one call.
struct FDamageParam
{
	// Not reflected.
	QVUnitInt Damage;
	// Not reflected: the final damage is multiplied by 1 + this rate.
	float AddDamageRate = 0.0f;
	EDamageType DamageType = EDamageType::Physical;
	EDamageElementalType ElementalType = EDamageElementalType::None;
	float DamageWeight = 1.0f;
	bool bCritical = false;
	bool bFatal = false;
	bool bSuperCritical = false;
	bool bDoge = false;
	bool bBlocking = false;
	bool bHasAirborne = false;
	// Null when no one is credited. Lives for one call, so a plain pointer.
	AQVCharacter* Attacker = nullptr;
	FSimpleStatus AttackerStatus;
	FHitSkill SkillData;
	FVector ImpulseVector = FVector::ZeroVector;
	double Armor_GetDamageAbsorbOrEmit = 1.0;
	double MagicResist_GetDamageAbsorbOrEmit = 1.0;
	int32 HitUID = 0;
	FVector HitLocation = FVector::ZeroVector;

	AW_REFLECT(DamageType, ElementalType, DamageWeight, bCritical, bFatal, bSuperCritical, bDoge, bBlocking, bHasAirborne,
		AttackerStatus, SkillData, ImpulseVector, Armor_GetDamageAbsorbOrEmit, MagicResist_GetDamageAbsorbOrEmit, HitUID,
		HitLocation)
};
