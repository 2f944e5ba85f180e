// UQVCombatUtil: the shared searches and hit applications of a battle.
//
// Range searches find the characters of a team inside a hit shape placed in the world; target
// searches pick whom a skill should aim at; the hit applications turn one hit into a copy per
// target with its landing point and knock-back and hand it to the target's Hit.
//
// Distances are flat (X and Y) between root locations, less the body or capsule radius. Team lists
// come from the character world (the team manager while a battle runs); overlap-based shapes ask
// the world's collision on channel 15. Random picks draw from the engine's shared FMath::FRand
// stream. Game thread only. Every operation counts its work in GetCombatCounters (core.dump).
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Core/CoreMinimal.h"

class AActor;
class AQVCharacter;
class UWorld;
struct FSkillRow;

// What the searches and hits have done since the start (or the last reset), for the dump command.
struct FQVCombatCounters
{
	int64 RangeSearches = 0;
	int64 RangeSearchHits = 0;
	int64 RangeHits = 0;
	int64 RangeHitTargets = 0;
	int64 TargetHits = 0;
	int64 SweptBoxOrCapsule = 0;
	int64 InstantDamages = 0;
	int64 InstantDamageTargets = 0;
	int64 InstantDamageMissingRows = 0;
	int64 InstantDamageNoEffect = 0;
	// The names of the last range hit's targets, in the order they were hit.
	TArray<FString> LastRangeHitTargets;
};

class UQVCombatUtil
{
public:
	// ---- Range searches ----

	// The characters of the team inside the shape placed at Transform (the shape's own Location and
	// Rotation applied first). None: the owner's live enemy within Radius, else the nearest team
	// member within Radius; Sector: team list, flat radius test, then the angle test; Box, Sphere,
	// Capsule: a channel-15 overlap (one entry per overlapping component, Owner ignored). Spheres and
	// sectors can be swept by SweepOffset (each character once, in order of first insertion).
	static void GetRangeInCharacters(UWorld* World, const FHitCollision& Shape, int32 TeamID, const FTransform& Transform,
		const AActor* Owner, TArray<AQVCharacter*>& Out);
	// The live team members whose flat distance from the transform's location, less the larger of
	// body and capsule radius, is at most Radius, in team order.
	static void GetRangeInCharacters(UWorld* World, float Radius, int32 TeamID, const FTransform& Transform, TArray<AQVCharacter*>& Out);
	// The candidates inside the sector's two edges (each widened by the candidate's capsule radius),
	// the apex at the placed location plus the shape's Location. No distance test.
	static TArray<AQVCharacter*> GetInAngleCharacters(const FTransform& Transform, const FHitCollision& Shape, const FVector& Direction,
		const TArray<AQVCharacter*>& Candidates);
	// The live team members strictly between the two squared flat distances from Centre, then (with
	// two or more sectors) the fullest of SectorCount sectors, sector k centred on yaw -k * 360 / N.
	static TArray<AQVCharacter*> FindTargetList_SectorSearch(UWorld* World, float MinDistSquared, float MaxDistSquared, const FVector& Centre,
		int32 SectorCount, int32 TeamID);
	// The fullest of SectorCount sectors around Centre (sector k centred on yaw +k * 360 / N).
	static TArray<AActor*> GetBestTarget_SectorSearch(const FVector& Centre, int32 SectorCount, const TArray<AActor*>& Actors);
	// The characters a skill of the caster may aim at, within the row's range (capsules included).
	static TArray<AQVCharacter*> GetSkillTargetList_InRange(const AQVCharacter* Caster, const FSkillRow* Row);
	// The best aim of an area skill. Without bSearchAround: the target with the most others within
	// the shape's reach (Targets is filled when empty). With it: the shape turned around the caster
	// in max(SectorCount, 4) steps, the fullest step's member nearest its centroid.
	static AQVCharacter* GetBestHitTarget(const FHitCollision& Shape, bool bSearchAround, const AQVCharacter* Caster, const FSkillRow* Row,
		TArray<AQVCharacter*>& Targets, int32 SectorCount);

	// ---- Hit application ----

	// One copy of the hit per character of the shape: landing point on the capsule facing the
	// shape's origin, knock-back when Impulse.UseImpulse, at most HitData.RangeHitTargetNum picked at
	// random. Hit keeps the last target's landing point and impulse.
	static void Apply_HitRange(AActor* Causer, AQVCharacter* Character, FHitParam& Hit, const FHitCollision& Shape, FImpulseData& Impulse);
	// The hit on the character's skill target (skill hits) or its current enemy within attack range.
	static void Apply_HitTarget(AActor* Causer, AQVCharacter* Character, FHitParam& Hit, FImpulseData& Impulse);
	// The knock-back of a hit from Origin on Target; zero for a missing or dead target.
	static FVector GetImpulseVector(const FImpulseData& Impulse, const FVector& Origin, const AQVCharacter* Target);
	// Where a hit from Origin lands on Target: the side of its capsule that faces Origin.
	static FVector GetLandingPoint(const FVector& Origin, const AQVCharacter* Target);

	// The legacy camera shake of the class on player 0's camera (scale 1); nothing without a world or
	// for a class of another kind.
	static void PlayCameraShake(UWorld* World, UClass* ShakeClass);
	// A copy of the crowd-control record.
	static FMesmerizedInfo CreateMesInfo(const FMesmerizedInfo& Info, UWorld* World) { return Info; }

	// ---- Instant damage (DT_InstanceDamage rows) ----

	// The row's hit on one target from the causer (its knock-back and effect when the causer is
	// given), at DamageWeight. A row the table lacks hits with a default (physical) hit. Nothing when
	// the target is missing or is the attacker.
	static void Apply_InstanceDamage(AActor* Causer, AQVCharacter* Attacker, AQVCharacter* Target, float DamageWeight, FName RowName,
		int64 BaseAmount);
	// The row's hit on every character of the team inside the row's shape placed at Transform, as
	// the given attacker snapshot. Nothing without the row, and nothing (no damage either) when the
	// row's effect asset is empty or does not load.
	static void Apply_InstanceDamage_AutoTarget(UWorld* World, FSimpleStatus Attacker, int32 TeamID, FTransform Transform, float DamageWeight,
		FName RowName, int64 BaseAmount);

	// ---- Measures ----

	// The root component's world location; zero without one.
	static FVector GetRootLocation(const AActor* Actor);
	// The capsule radius times the smaller of the capsule's world scale X and Y; 0 without capsule.
	static float GetCapsuleRadius(const AQVCharacter* Character);

	static FQVCombatCounters& GetCombatCounters();
};
