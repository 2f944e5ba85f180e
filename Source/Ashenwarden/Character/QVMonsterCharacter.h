// AQVMonsterCharacter: the enemy of every battle stage, a pooled battle character of the monster
// team (99) run by a behaviour tree through AMonsterAIController. Bosses and the defence symbol
// derive from it.
//
// Beyond the character core it adds: walking defaults (60 degree floors, steps of 100); the floating
// health bar and the spawn effect once the assets have loaded; the rescue of a monster that fell
// below Z -10000 (put back on the navigation within 1000 of the hero); the rule that a damaged
// monster turns on the player's hero (or the forced target); knock-back scaled by 100 / Weight_;
// the recovery from a knock-back ragdoll; the AI controller's focus on the enemy during attacks;
// and its death: it leaves the team manager and its row's gold and id go to the player data's kill
// bookkeeping (which rolls and shows the drops).
//
// Game thread only. It keeps no state of its own beyond the core's fields.
#pragma once

#include "Ashenwarden/Character/QVCharacter.h"

class AQVMonsterCharacter : public AQVCharacter
{
	AW_CLASS(AQVMonsterCharacter, AQVCharacter)

public:
	// The fall below which a monster is put back near the hero, and how far from the hero.
	static constexpr double FallRescueZ = -10000.0;
	static constexpr float FallRescueRadius = 1000.0f;

	AQVMonsterCharacter();
	void PostInitProperties() override;
	UClass* GetCharacterMovementClass() const override;

	// ---- Engine operations
	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.0f) override;

	// ---- The core's operations, in its slot order
	void OnAssetLoadComplete() override;
	AQVCharacter* GetEnemyPresent() const override;
	void SetEnemyPresent(AQVCharacter* Enemy) override;
	void OnAttack() override;
	void OnDeath() override;
	void Release_LookRotation() override;
	QVUnitInt OnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra) override;
	int32 GetCustomDepthStencilValue() const override { return 2; }
	void OnMontageEnd_Complete(UAnimMontage* Montage) override;

	// ---- Callable from the monster's assets
	// Bound to the character movement's update: the fall rescue.
	void MovementUpdateSignature(float DeltaSeconds, FVector OldLocation, FVector OldVelocity);
	// The end of a knock-back ragdoll: the mesh is put back under the capsule at the DT row's place.
	void MonsterDamageEndAddImpulseDelegate();
	// While a knock-back ragdoll flies: the capsule follows the body; on landing the ragdoll ends.
	void UpdateLocation_ByMeshLocation();

protected:
	// The base damage reaction of the character core (what bosses use instead of the monster's).
	QVUnitInt CoreOnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra) { return AQVCharacter::OnDamage(DamageParam, Extra); }
	// The core's asset completion, without the monster's health bar and spawn effect.
	void CoreOnAssetLoadComplete() { AQVCharacter::OnAssetLoadComplete(); }
	// The damage's attacker is of another team and the game has a hero: the hero (or the forced
	// target) becomes the enemy. Returns the hero, or null when nothing changed.
	AQVCharacter* RetargetOnDamage(const FDamageParam& DamageParam);

private:
	void ClearGameplayFocus();
	// Steps 2 to 5 of the ragdoll recovery, with the mesh put at MeshLocation.
	void RecoverFromRagdoll(const FVector& MeshLocation);
};
