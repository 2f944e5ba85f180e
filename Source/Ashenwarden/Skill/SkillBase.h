// USkillBase: the skill object. A character makes one per skill it can use (a DT_Skills row names
// the class as its SkillObject), with itself as outer, and binds it with SetSkillData. The object
// carries, per action id (1 to 10, the script columns of the skill row), the shape the action hits,
// its hit effect, its knock-back, its particle and its special effect; each per-action lookup falls
// back to a default. Montage notifies ask the owner to fire an action of its active skill and the
// owner forwards that to ApplySkillEvent: the action's particle, its hit event (which reads the
// action's script: repeats over time, or an override action on the targets found) and its special
// effect.
//
// Every delay is a timer of the world's timer manager bound weakly to the object, so a stopped or
// destroyed skill fires nothing; StopSkill clears every timer of the object. Cool-downs (keyed by
// the callers' choice) outlive a stop. Game thread only.
#pragma once

#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Guid.h"
#include "Engine/Framework/CameraShake.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"
#include "Engine/Runtime/Tickable.h"
#include "Engine/Runtime/TimerManager.h"

class AQVCharacter;
class USkeletalMeshComponent;
class USpecialEffectBase;
struct FSkillRow;

// A camera-shake class is stored by its name, or by its class asset's path ("/Game/...").
template <>
struct TReflectAsText<TSubclassOf<ULegacyCameraShake>> : std::true_type
{
	static FString ToText(const TSubclassOf<ULegacyCameraShake>& Shake);
	static bool FromText(TSubclassOf<ULegacyCameraShake>& Shake, const FString& Text);
};

// The particle an action plays, with the camera shake that goes with it.
struct FSkillParticle
{
	UParticleSystem* PSTemplate = nullptr;
	// Used when PSTemplate is null.
	UNiagaraSystem* NSTemplate = nullptr;
	// Relative to the socket.
	FVector LocationOffset = FVector::ZeroVector;
	FRotator RotationOffset = FRotator(0.0, 0.0, 0.0);
	FVector Scale = FVector(1.0, 1.0, 1.0);
	bool bAttached = false;
	// A socket of the owner's skeletal mesh.
	FName SocketName;
	TSubclassOf<ULegacyCameraShake> CameraShake_;

	AW_REFLECT(PSTemplate, NSTemplate, LocationOffset, RotationOffset, Scale, bAttached, SocketName, CameraShake_)
};

class USkillBase : public UObject, public FTickableGameObject
{
	AW_CLASS(USkillBase, UObject)

public:
	USkillBase();

	// ---- Properties ---------------------------------------------------------------------------
	// Whether the object ticks at all (class defaults).
	bool bTickable = false;
	AQVCharacter* SkillOwner_ = nullptr;
	int32 SkillTableID = 0;
	int32 SkillID = 0;
	int32 SkillLevel = 0;
	int32 SkillAwakenLevel = 0;
	// Whether each hit event draws a fresh hit id.
	bool bCreateHitUID = true;
	// Above 0: the skill stops itself this long after StartSkill (seconds).
	float LifeTime = 0.0f;
	// The owner stops the skill when the skill's montage ends.
	bool bLifeCycle_MotionLink = false;
	// True between StartSkill and StopSkill.
	bool bActiveState = false;
	FSkillParticle SkillEffect;
	UEffectDataAsset* AuraEffectAsset = nullptr;
	// A running aura effect; deactivated and destroyed with the skill object.
	UFXSystemComponent* AuraEffect_ = nullptr;
	FHitFx DefaultHitFx;
	FHitCollision DefaultHitRange;
	bool UseImpulse = false;
	FImpulseData ImpulseData_;
	TMap<int32, FHitFx> HitFx_Map;
	TMap<int32, FHitCollision> HitRange_Map;
	// An action found here always pushes.
	TMap<int32, FImpulseData> Impulse_Map;
	TMap<int32, FSkillParticle> SkillEffect_Map;
	TMap<int32, TSoftObjectPtr<USpecialEffectBase>> SpecialEffect_Map;
	// Per key, the world time until which the key cools down.
	TMap<int32, float> CoolTimeMap;
	FTimerHandle LifeTimerHandler;
	TMap<int32, FTimerHandle> ActionTImerHandler;
	TMap<FGuid, FTimerHandle> RepeatDamageTimerHandlerMap_;

	AW_REFLECT(bTickable, SkillTableID, SkillID, SkillLevel, SkillAwakenLevel, bCreateHitUID, LifeTime, bLifeCycle_MotionLink, SkillEffect,
		AuraEffectAsset, DefaultHitFx, DefaultHitRange, UseImpulse, ImpulseData_, HitFx_Map, HitRange_Map, Impulse_Map, SkillEffect_Map,
		SpecialEffect_Map)

	// ---- Own virtual operations, in slot order --------------------------------------------------
	virtual void PlaySkillParticle_Implementation(int32 actionID, float hitInterval, FVector locationOffset);
	virtual void ApplyHitEvent_Implementation(int32 actionID, float hitInterval, FVector loc, FVector sweepOffset);
	void Tick(float DeltaTime) override;
	bool IsTickable() const override;
	bool IsTickableWhenPaused() const override { return false; }
	TStatId GetStatId() const override { return TStatId(); }
	UWorld* GetTickableGameObjectWorld() const override { return GetWorld(); }
	// Binds the skill to its owner and its skill-table row.
	virtual void SetSkillData(AQVCharacter* Owner, int32 RowID);
	virtual void StartSkill(int32 currentSkillLv, int32 awakenLv);
	virtual void StopSkill();

	// ---- Operations ---------------------------------------------------------------------------
	// Keeps a shared copy of the parent skill's hit record (released by StopSkill).
	void SetParentSkillData(const FHitSkill& Parent);
	// The action's shape, else DefaultHitRange.
	FHitCollision GetHitCollision(int32 ActionID) const;
	// The owners' entry (their ApplySkillActive and passive procs): the action's particle when
	// bPlayFx, its hit event when bHitEvent, then its special effect. Nothing for a null character
	// or a skill without a row.
	void ApplySkillEvent(AQVCharacter* Character, int32 ActionID, bool bHitEvent, bool bPlayFx, float HitInterval, FVector LocationOffset,
		FVector SweepOffset);
	// The hit event with the skill's own level and owner, while the skill is active.
	void ApplyHitEvent(int32 actionID, float hitInterval, FVector loc, FVector sweepOffset)
	{
		ApplyHitEvent_Implementation(actionID, hitInterval, loc, sweepOffset);
	}
	void PlaySkillParticle(int32 actionID, float hitInterval, FVector locationOffset)
	{
		PlaySkillParticle_Implementation(actionID, hitInterval, locationOffset);
	}
	// The particle on the mesh (its camera shake too, delayed by interval when above 0); null when
	// nothing spawned.
	UFXSystemComponent* SpawnParticleSystem(USkeletalMeshComponent* MeshComp, const FSkillParticle& SkillParticle, float interval,
		FVector locationOffset);
	void PlayCameraShake(UClass* ShakeClass);
	void EffectDelayActivate(TWeakObjectPtr<UFXSystemComponent> Effect);
	void OnOverrideAction(int32 ActionID, int32 OverrideID, int32 Unused, int32 SkillLv, AQVCharacter* Owner, float HitInterval,
		FVector LocationOffset, FVector SweepOffset);
	void OnInterval_OverrideAction(float EndTime, int32 ActionID, int32 OverrideID, int32 AwakenLv, int32 SkillLv, TWeakObjectPtr<AQVCharacter> Owner,
		float HitInterval, FVector LocationOffset, FVector SweepOffset);
	void OnRepeatHitEvent(float EndTime, FGuid Id, FProveCharacter Owner, FHitParam Hit, FHitCollision Shape, FImpulseData Impulse, float HitInterval);
	// Seconds of 0 or less leave the entry as it is.
	void SetCoolTime(int32 Key, float Seconds);
	bool IsStillOnCoolDown(int32 Key) const;
	void DestroySkillObject();
	void DestroySkillObject_NextTick();
	// The skill's table row (null before SetSkillData found one).
	const FSkillRow* GetSkillRow() const { return SkillRow_; }
	// The parent copy held (null when none).
	const TSharedPtr<FHitSkill>& GetParentSkillData() const { return ParentSkillData_; }

	void BeginDestroy() override;

protected:
	// The hit event of one action (see the class comment).
	virtual void OnHitEvent(int32 actionID, int32 skillAwakenLv, int32 skillLv, AQVCharacter* skillOwner, float hitInterval, FVector locationOffset,
		FVector sweepOffset);
	// The skill record a special effect of an action is applied with.
	FHitSkill HitSkillOf(int32 actionID) const;
	void PlaySpecialEffect(int32 actionID);
	void EndSpecialEffect(int32 actionID);
	// Blueprint events: kinds override them; empty here.
	virtual void StopSkill_BP() {}
	virtual void TickEvent_BP(float DeltaTime) {}

	// The world's time in seconds; 0 without a world.
	float WorldTime() const;

private:
	const FSkillRow* SkillRow_ = nullptr;
	TSharedPtr<FHitSkill> ParentSkillData_;
};
