// IQVCharacterHost: what the status, buff and crowd-control components ask of the battle character
// that owns them. The character class implements it; each component finds it on its owning actor
// with Cast<IQVCharacterHost>(GetOwner()), so the components need nothing more of the character
// than this interface, and tests drive them with a small recording host.
//
// Every body is the neutral answer (nothing done, alive, no immunity), so that a host overrides
// only what it has. Game thread only.
#pragma once

#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

class AQVCharacter;
class UCharacterStatusComponent;
class UCharacterBuffSystemComponent;
class UCharacterMesEffectComponent;
class USceneComponent;
class UFXSystemAsset;
class USoundCue;

// The character's death event: broadcast once with the dying character.
using FQVCharacterDeathEvent = TMulticastDelegate<void(AQVCharacter*)>;

class IQVCharacterHost
{
public:
	virtual ~IQVCharacterHost() = default;

	// The character itself, as the hit records store it (null for a host that is no character).
	virtual AQVCharacter* GetQVCharacter() { return nullptr; }
	virtual UCharacterStatusComponent* GetCharacterStatus() { return nullptr; }
	virtual UCharacterBuffSystemComponent* GetBuffSystem() { return nullptr; }
	virtual FQVCharacterDeathEvent* GetDeathEvent() { return nullptr; }

	virtual bool IsDead() const { return false; }
	// Whether another character is gone from the battle or dead (true for null).
	virtual bool IsCharacterDead(const AQVCharacter* Other) const { return Other == nullptr; }
	virtual ECharacterCategory GetCharacterCategory() const { return ECharacterCategory::None; }
	virtual int32 GetTeamID() const { return 0; }
	// The size factor the team manager gave at InitCharacter.
	virtual float GetFactor() const { return 1.0f; }
	// Exactly 1 means the character ignores that effect.
	virtual int32 GetIgnoreMesmerized() const { return 0; }
	virtual int32 GetIgnoreAirborn() const { return 0; }
	virtual int32 GetIgnoreFreezeDamage() const { return 0; }

	// States and motion.
	virtual ECharState GetState() const { return ECharState::CS_Stand; }
	virtual void SetState(ECharState State, int32 Param) {}
	virtual void SetStateStand() {}
	virtual void StopMovement() {}
	// Stops the current montage (no blend).
	virtual void StopAnimMontage() {}
	// Stops every montage of the mesh's anim instance with blend-out 0.
	virtual void StopAllMontages() {}
	virtual void StopActiveMovement() {}
	virtual void Release_LookRotation() {}
	virtual void SetAnimaPlayRate(float Rate) {}
	virtual void RefreshAnimationSpeed() {}
	virtual void RefreshMoveSpeed() {}
	virtual void SetActorUniformScale(float Scale) {}

	// Damage. An entry's damage event: the character builds the damage of Hit with no attacker,
	// computes it as Magic damage and takes it.
	virtual void TakeEntryDamage(const FHitParam& Hit) {}
	// Takes an amount as it stands (Magic, no attacker, weight 1).
	virtual void TakeFlatDamage(const QVUnitInt& Amount, EDamageType Type) {}
	// Periodic area damage: the living enemies within Radius of the character each take the damage
	// the character builds from Hit with itself as attacker (computed once as Magic damage).
	virtual void StrikeEnemiesAround(float Radius, const FHitParam& Hit) {}
	// The instant damage of a named row applied around the character for its team, with the
	// attacker's snapshot and a factor.
	virtual void ApplyInstanceDamageAround(FName Key, const FSimpleStatus& Attacker, float Factor) {}
	// The instant damage of a named row from the character to a target.
	virtual void ApplyInstanceDamageTo(FName Key, AQVCharacter* Target, float Factor) {}

	// Prepared hits (the hit data assets): a range hit of the character (its AN_HitRange, no
	// transform), and a single-target or range hit from a source actor with the character as the
	// attacking character.
	virtual void AN_HitRange(const FHitParam& Hit, const FHitCollision& Range, const FImpulseData& Impulse) {}
	virtual void Apply_HitTarget(AActor* Source, const FHitParam& Hit, const FImpulseData& Impulse) {}
	virtual void Apply_HitRange(AActor* Source, const FHitParam& Hit, const FHitCollision& Range, const FImpulseData& Impulse) {}

	// Effects, by asset path, handed around as the scene component of the effect component (the
	// character loads them; a path that gives no effect system spawns
	// nothing). An effect spawned attached to the character's floor decal (bFloor) or its mesh at a
	// socket, pooled with manual release, given the identity world rotation and activated; null
	// when it cannot be spawned.
	virtual USceneComponent* SpawnAttachedEffect(const FString& AssetPath, bool bFloor, FName Socket, const FVector& Offset,
		const FVector& Scale)
	{
		return nullptr;
	}
	virtual void ActivateEffect(USceneComponent* Effect, bool bReset) {}
	// Detached keeping its world transform, unregistered and released to its pool.
	virtual void ReleaseEffect(USceneComponent* Effect) {}
	// An effect spawned at a location, zero rotation, pooled with automatic release.
	virtual void SpawnEffectAtLocation(const FString& AssetPath, const FVector& Location, const FVector& Scale) {}
	// The effect data asset of the path spawned on the character's mesh (its SpawnParticleSystem).
	virtual void SpawnEffectData(const FString& EffectDataAssetPath) {}
	// Shows the crowd-control material of a state on every slot of the mesh (one dynamic instance
	// per slot over the material, each keeping the slot's own "MainTex"); None brings back the
	// mesh's own materials.
	virtual void ShowMesmerizedMaterial(EMesmerizedState State, const FString& MaterialPath) {}
};
