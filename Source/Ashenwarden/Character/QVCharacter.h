// AQVCharacter: the pooled battle character every kind of fighter derives from (player, skill
// character, souls, pets, monsters, bosses, the defence symbol, opponent players).
//
// Life: a character pool spawns it once and hands it out with PoolBeginPlay (a new creation id);
// the team manager calls InitCharacter (team, table id, size factor); the character requests its
// assets and a looping 0.1 s timer waits for them (AssetLoadComplete); then it fights (states,
// hits and damage), dies, ends (EndCharacter) and goes back to its pool (PoolEndPlay), which undoes
// every set-up so that the same actor can be handed out again.
//
// The status, buff and crowd-control components reach their character through IQVCharacterHost,
// which this class implements. Every reference to a character that outlives a frame (timers,
// delayed hits, completions) is weak, or an FProveCharacter that also notices a return to the
// pool. Game thread only; "now" is the world's time in seconds.
//
// The bodies live in QVCharacter.cpp (life cycle), QVCharacter_State.cpp (states, montages,
// death, knock-back), QVCharacter_Hit.cpp (hits and damage), QVCharacter_Assets.cpp (asset loading)
// and QVCharacter_Skill.cpp (skill choice and cool-downs).
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledCharacter.h"
#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Character/QVCharacterHost.h"
#include "Ashenwarden/Character/QVCharacterUID.h"
#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Engine/Character/Character.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Runtime/TimerManager.h"

#include <deque>

class AQVAIController;
class AWeaponBase;
class UAnimMontage;
class UCharacterBuffSystemComponent;
class UCharacterMesEffectComponent;
class UCharacterStatusComponent;
class UCurveFloat;
class UEffectDataAsset;
class UFloorDecalComponent;
class UMaterialInterface;
class UParticleSystem;
class USkeletalMesh;
class USoundBase;
class USoundCue;
class UWidgetComponent;
struct FCharacterDTRow;
struct FSkillInfo;

AW_ENUM(ECharSpecialStateBit, uint8,
	CSS_None = 0,
	CSS_DamageImmune = 1)

AW_ENUM(ERagdollAirState, uint8,
	None = 0,
	Jump = 1,
	Landing = 2)

// The class-shared settings of a character class (one record per class).
struct FCharacterStaticData
{
	// Added to the crowd-control roll.
	float MesmerizedChanceRegist_ = 0.0f;
	// Multiplies crowd-control durations; 0 makes the class immune.
	float MesmerizedDurationRate_ = 1.0f;
	TSoftObjectPtr<UEffectDataAsset> SpawnFxAssetTemplate_;
	// Seconds of the death dissolve.
	float DissolveDuration_ = 2.0f;
	// Seconds from death to the return to the pool.
	float EndCharacterDelay = 3.0f;
	float HitColorScale_ = 0.7f;
	float HitColorDuration_ = 0.3f;

	AW_REFLECT(MesmerizedChanceRegist_, MesmerizedDurationRate_, SpawnFxAssetTemplate_, DissolveDuration_, EndCharacterDelay,
		HitColorScale_, HitColorDuration_)
};

// The character's damage event: after every damage or heal, with the character and the amount.
using FQVCharacterDamageEvent = TMulticastDelegate<void(AQVCharacter*, QVUnitInt)>;
using FQVCharacterDeathEndDelegate = TDelegate<void()>;

// The thin layer over the pooled character.
class AQVCharacterBase : public APooledCharacter
{
	AW_CLASS(AQVCharacterBase, APooledCharacter)

public:
	AQVCharacterBase();

	// Move without navigation, towards NoNaviMoveTarget_ (read by the movement code of the kinds).
	bool NoNaviMoveOn_ = false;
	FVector NoNaviMoveTarget_ = FVector::ZeroVector;

	// The engine AI controller's StopMovement when one possesses the character.
	virtual void StopMovement();
};

class AQVCharacter : public AQVCharacterBase, public IQVCharacterHost
{
	AW_CLASS(AQVCharacter, AQVCharacterBase)

public:
	AQVCharacter();
	~AQVCharacter() override;

	// ---- Statics ------------------------------------------------------------------------------
	// The last creation id handed out, and the ids of all characters out of their pools (shared
	// with FQVCharacterUID, which the game instance empties when a map has loaded).
	static inline int32& Global_UID_ = FQVCharacterUID::Global_UID_;
	static inline TArray<int32>& Creative_UID_List = FQVCharacterUID::Creative_UID_List;
	static const FName CharacterStatusComponentName;

	// The class-shared settings: a kind registers one record for its class; a class without one
	// takes its nearest parent's, and the defaults when no class of its chain has one.
	static void SetClassStaticData(const UClass* Class, const FCharacterStaticData& Data);
	static void ClearClassStaticData(const UClass* Class);

	// ---- Fields -------------------------------------------------------------------------------
	float STAGE_FLOOR_Z = 0.0f;
	bool DebugBreak_ = false;
	int32 CacheUID_ = 0;
	int32 CharacterID_ = 0;
	int32 TeamID_ = 0;
	ECharacterCategory CharacterCategory_ = ECharacterCategory::None;
	FVector TeamCenter_PositionOffset_ = FVector::ZeroVector;
	bool EndCharacter_ = false;
	float EndCharacterStartTime_ = 0.0f;
	FVector SpawnZoneLocation_ = FVector::ZeroVector;
	UCharacterStatusComponent* CharacterStatus = nullptr;
	UCharacterMesEffectComponent* CharacterMesEffect = nullptr;
	UCharacterBuffSystemComponent* BuffComponent = nullptr;
	UFloorDecalComponent* FloorDecalComp = nullptr;
	UWidgetComponent* HpBarWidget = nullptr;
	UWidgetComponent* SpeechWidget = nullptr;
	TMap<ECharState, USoundCue*> StateSounds_;
	TMap<ECharState, float> StateSoundEndTimes_;
	USoundCue* SatisfactionSound_ = nullptr;
	bool bAIPause = false;
	TMap<int32, UAnimMontage*> SkillAnimMontages_;
	TMap<ECharacterMontage, UAnimMontage*> AnimMontages_;
	FTimerHandle AssetDataLoadComplete_TimeHandler;
	bool IsLoad_Completed_ = false;
	bool IsLoad_SkeletalMesh = false;
	bool IsLoad_AnimInstance = false;
	bool IsLoad_AIController = false;
	bool IsLoad_AnimMontage = false;
	bool IsLoad_SkillMontage = false;
	float DamageMotionBlend_ = 0.0f;
	float DefaultDamageMotionBlend_ = 0.2f;
	float DamageMotionBlendingTime_ = 0.1f;
	TWeakObjectPtr<AQVCharacter> EnemyPresent_;
	FVector TargetLocation_ = FVector::ZeroVector;
	TWeakObjectPtr<AQVCharacter> SkillTarget_;
	ECharState State_ = ECharState::CS_Stand;
	ECharSpecialStateBit SpecialStateBitFlag_ = ECharSpecialStateBit::CSS_None;
	float MoveLockTime_ = 0.0f;
	FTimerHandle MoveLockHandler_;
	float CurMoveSpeed = 0.0f;
	FRotator TargetLookAtRot_ = FRotator::ZeroRotator;
	bool Lock_LookTargetRotation_ = false;
	bool UseAIController_ = true;
	TWeakObjectPtr<AQVAIController> AIController_;
	FString AIControllerName;
	TArray<AWeaponBase*> EquipWeapon_;
	int32 SkillID_ = 0;
	TMap<int32, UClass*> _SkillObjContainer;
	float DefaultAttackLength_ = 1.0f;
	float DefaultAttackDPS_ = 1.0f;
	// Not reflected: skills to force at the next attacks, oldest first.
	std::deque<int32> ForceSkillQueue_;
	TMap<int32, float> StartSkillTime_;
	TMap<int32, float> NextSkillTime_;
	TMap<int32, FSkillRow> SkillTables_;
	float NextAttackTime_ = 0.0f;
	float AttackEndTime_ = 0.0f;
	float PlayAttackMontageStartTime_ = 0.0f;
	float CurrentMontageHitRate_ = 1.0f;
	float PatrolMoveStartTime_ = 0.0f;
	TArray<TWeakObjectPtr<AQVCharacter>> Cach_HitTargets;
	bool bPrevHitCheck_Flag = true;
	// Not reflected: the hit ids whose attack pre-hooks ran this frame.
	TArray<int32> AttackHitIDs_;
	TWeakObjectPtr<UAnimMontage> CurrentAttack_;
	TWeakObjectPtr<UAnimMontage> LastPlayAnimMontage_;
	UParticleSystem* BloodFx_ = nullptr;
	// Not reflected: fired once at death, then cleared.
	FQVCharacterDeathEvent OnDeathEvent_;
	// Not reflected: run when an air ragdoll has settled.
	FQVCharacterDeathEndDelegate DeathEndDelegate_;
	// Not reflected: fired after every damage or heal.
	FQVCharacterDamageEvent OnDamageEvent_;
	FTimerHandle HitColorTimerHandle_;
	float HitColorTime_ = 0.0f;
	UCurveFloat* HitColorCurve_ = nullptr;
	float LastDamageFontTime_ = 0.0f;
	float DissolveTime_ = 0.0f;
	FVector FloatText_OwnerSpawnOffset_ = FVector::ZeroVector;
	FText StatusText_CriticalHit_;
	FVector LastHitLocation_ = FVector::ZeroVector;
	bool bIsRagdoll_ = false;
	FTransform BackupMeshTransform_;
	// The class record last found for this character, with the class and the registrations'
	// generation it was found under; found again once either differs.
	mutable const FCharacterStaticData* StaticDataMemo_ = nullptr;
	mutable const UClass* StaticDataMemoClass_ = nullptr;
	mutable uint64 StaticDataMemoGeneration_ = 0;
	int32 PlayAttackMontage_ = 0;
	FName DeathActionKey_;
	FVector DeathImpulseVector_ = FVector::ZeroVector;
	float Weight_ = 100.0f;
	EPhyMaterialType PhyMaterialType_ = EPhyMaterialType::Skin;
	int32 IgnoreMesmerized_ = 0;
	int32 IgnoreFreezeDamage_ = 0;
	int32 IgnoreAirborn_ = 0;
	TSet<EMesmerizedState> Immunities_;
	bool CanBodyExplosion_ = true;
	bool AlwaysBodyExplosion_ = false;
	// Not reflected, not owned: the character's DataTable row, found by the asset load.
	const FCharacterDTRow* CharacterDTRow_ = nullptr;
	// Not reflected: the air-ragdoll update registered on the mesh.
	FDelegateHandle RagdollAirDelegateHandle_;
	float RagdollAir_Height_ = 1000.0f;
	float RagdollAir_Duration_ = 1.0f;
	FVector RagdollAir_StartLocation_ = FVector::ZeroVector;
	float RagdollAir_A_ = 0.0f;
	float RagdollAir_C_ = 0.0f;
	FVector RagdollAir_Velocity2D_ = FVector::ZeroVector;
	float RagdollAir_Length_ = 0.0f;
	ERagdollAirState RagdollAirState_ = ERagdollAirState::None;
	float RagdollAir_X_ = 0.0f;
	float RagdollAir_StartTime_ = 0.0f;
	float RagdollAir_LandingStartTime_ = 0.0f;
	float BodyRadius_ = 0.0f;
	float PushRadius_ = 50.0f;
	int32 DamageFontOverlapCount_ = 0;
	float Factor_ = 1.0f;

	// ---- Own virtual operations, in slot order ------------------------------------------------
	virtual void InitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID, float Factor);
	virtual void UpdateStat() {}
	virtual void OnCharacterTick(float DeltaSeconds) {}
	virtual void OnInitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID) {}
	virtual bool UseEnemyFollowLimit() const { return true; }
	virtual void RunAI();
	virtual void OnLoadAsyncLoad();
	virtual void OnUnloadAsyncLoad();
	virtual bool IsLoadAsyncLoad() const;
	virtual void OnAssetLoadComplete();
	virtual void UpdateSKillData();
	virtual void GetOverrideSkeletalMesh(TSoftObjectPtr<USkeletalMesh>& Mesh, TArray<TSoftObjectPtr<UMaterialInterface>>& ChangeMaterals,
		TArray<TSoftObjectPtr<UEffectDataAsset>>& EffectDataAssets);
	virtual TArray<int32> GetOverrideWeaponIDs() { return {}; }
	virtual void OnLoadArmorEffect(TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets) {}
	virtual AQVCharacter* GetEnemyPresent() const;
	virtual void SetEnemyPresent(AQVCharacter* Enemy);
	void SetState(ECharState State, int32 Param) override;
	void SetStateStand() override;
	virtual void SetStateAttack();
	virtual bool IsAttacking() const;
	virtual bool IsAttackable() const;
	virtual bool IsMovable() const;
	virtual bool IsAirborne() const;
	virtual void OnAttack() {}
	virtual void OnDeath() {}
	void Release_LookRotation() override {}
	virtual void AddImpulse(FVector Impulse);
	virtual void RestoreMoveLock_BrakingFriction();
	virtual void OnSetState(ECharState State, int32 Param) {}
	virtual void OnStateChanged(ECharState OldState, ECharState NewState) {}
	virtual void SetActiveSkill(int32 SkillID) {}
	virtual void ApplySkillActive(int32 SkillID, bool bActive, bool bForce, float Time, FVector Location, FVector Direction) {}
	virtual int32 GetSkillAvailable(AQVCharacter*& OutTarget) const;
	virtual void OnBestSkillTarget_AttackRange(AQVCharacter*& Best, const FSkillRow* Row, TArray<AQVCharacter*>& Candidates) const;
	virtual QVUnitInt OnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra);
	virtual QVUnitInt OnHeal(const FDamageParam& DamageParam);
	virtual int32 GetCustomDepthStencilValue() const { return 1; }
	virtual void AddChainDeathCharacter() {}
	virtual int32 GetSelectSkill(AQVCharacter*& OutTarget);
	virtual int32 OverrideSkillSelect(const TArray<int32>& SkillIDs) const { return -1; }
	virtual void OnPrevAttack(FHitParam& HitParam) {}
	virtual void OnPrev_InstanceAttack(FHitParam& HitParam, AQVCharacter* Victim) {}
	virtual void OnPostAttack(FHitParam& HitParam, QVUnitInt Total, int32 Count) {}
	virtual void OnPrevHit(FHitParam& HitParam, FDamageParam& DamageParam) {}
	virtual void OnPost_InstanceAttack(FDamageParam& DamageParam, AQVCharacter* Victim) {}
	virtual void OnStart_Skill_AdditionalEffect(FHitParam& HitParam) {}
	virtual void OnEnd_Skill_AdditionalEffect(FHitParam& HitParam) {}
	virtual void Default_MontageEnd(UAnimMontage* Montage, bool bInterrupted, int32 SkillID);
	virtual void OnMontageEnd(UAnimMontage* Montage, int32 SkillID) {}
	virtual void OnMontageEnd_Complete(UAnimMontage* Montage) {}
	virtual float PlayDefaultAttackMontage(FName Section, FOnMontageEnded& EndDelegate, float Rate);
	virtual void OnPlayAttackNoneMontage() {}
	virtual void HitColor(float Scale, const FLinearColor& Color);
	virtual void OnPassiveSkillTick() {}
	virtual float GetMesmerizedChance() const;
	virtual void SetMesmerizedStateWithInfo(const FMesmerizedInfo& Info, const FSimpleStatus& CauserStatus, bool bFlag);
	virtual void SetCharacterBuffInfo(FCharacterBuffInfo& Info, FSimpleStatus Status, AQVCharacter* Caster);
	virtual void SetRagdoll(bool bEnable);
	virtual void EndCharacter();
	virtual float GetBodyRadius() const { return BodyRadius_; }
	virtual bool IsSkillable(int32 SkillID) const;
	virtual bool IsSkillable_Detail(int32 SkillID) const { return IsSkillable(SkillID); }
	virtual int32 GetSkillLevel(int32 SkillID) const { return 0; }
	virtual const FSkillInfo* GetSkillInfo(int32 SkillID) const { return nullptr; }
	virtual int32 Skill_UseMP(int32 SkillID) const;
	virtual bool IsBoss() const { return false; }

	// ---- Engine and pool operations -----------------------------------------------------------
	void PostInitProperties() override;
	void BeginDestroy() override;
	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	virtual void TeleportSucceeded(bool bIsATest);
	virtual FVector GetTargetLocation(AActor* RequestedBy = nullptr) const { return TargetLocation_; }
	virtual float PlayAnimMontage(UAnimMontage* Montage, float Rate = 1.0f, FName Section = NAME_None);
	void StopAnimMontage() override { StopAnimMontage(nullptr); }
	virtual void StopAnimMontage(UAnimMontage* Montage);
	void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode = 0) override {}
	void PoolBeginPlay() override;
	void PoolEndPlay() override;

	// ---- Other operations ---------------------------------------------------------------------
	UCharacterStatusComponent* GetCharacterStatus() override { return CharacterStatus; }
	UCharacterStatusComponent* GetCharacterStatus() const { return CharacterStatus; }
	int32 GetTeamID() const override { return TeamID_; }
	void SetTeamID(int32 TeamID) { TeamID_ = TeamID; }
	int32 GetCharacterID() const { return CharacterID_; }
	ECharacterCategory GetCharacterCategory() const override { return CharacterCategory_; }
	bool IsDead() const override { return State_ == ECharState::CS_Death; }
	bool IsRagdoll() const { return bIsRagdoll_; }
	FVector GetLastHitLocation() const { return LastHitLocation_; }
	AQVCharacter* GetSkillTarget() const { return SkillTarget_.Get(); }
	void SetSkillTarget(AQVCharacter* Target) { SkillTarget_ = Target; }
	void SetTargetLocation(FVector Location) { TargetLocation_ = Location; }
	void SetLock_LookTargetRotation(bool bLock) { Lock_LookTargetRotation_ = bLock; }
	float GetCurrentMoveSpeed() const { return CurMoveSpeed; }
	float GetPushRadius() const { return PushRadius_; }
	int32 GetIgnoreMesmerized() const override { return IgnoreMesmerized_; }
	int32 GetIgnoreFreezeDamage() const override { return IgnoreFreezeDamage_; }
	int32 GetIgnoreAirborn() const override { return IgnoreAirborn_; }
	float GetStateFloorZ() const;
	float GetEnemyDist2D() const;
	void RefreshMoveSpeed() override;
	void RefreshAnimationSpeed() override;
	void SetAnimaPlayRate(float Rate) override;
	AActor* GetNewProjectile(UClass* Class, const FTransform& Transform);
	void PlayStateSound(ECharState State);
	void PlaySoundAtLocation(USoundBase* Sound, float Volume);
	void BodyExplosion();
	void BodyExplosionVFX();
	bool Ragdoll_AddImpulse(const FVector& Impulse);
	void UpdateRagdollAir();
	void RagdollAir_Tick();
	void AssetLoadComplete();
	void CreateDynamicMaterial();
	const FCharacterStaticData* GetCharacterStaticData() const;
	// Stores the controller's object name in AIControllerName and the controller in AIController_
	// when it is an AQVAIController (else null); without a controller, empty and null.
	void CacheAIController();
	// The larger of the body radius and the capsule's radius times its smaller horizontal scale.
	float GetEffectiveRadius() const;

	// ---- States, montages, death (QVCharacter_State.cpp) --------------------------------------
	int32 GetSkillAvailable() const;
	float PlayAttackMontage(UAnimMontage* Montage, FName Section, FOnMontageEnded& EndDelegate, float Rate);
	void PlayAttackNoneMontage();
	void DeathEndAddImpulseDelegate();
	void Dissolve_Tick(float DeltaSeconds);

private:
	// The entries of SetState, one a state: each changes the state when the request holds and
	// answers whether the request was taken (SetState then calls OnSetState and OnStateChanged).
	bool EnterStand();
	bool EnterAttack();
	bool EnterDeath();
	bool EnterMove();
	bool EnterPatrolMove();
	bool EnterMesmerized();
	// The attack's steps: the turn toward the faced character, then the montage of the chosen
	// skill (or of the default attack) with its next attack time.
	void FaceAttackTarget(const AQVCharacter* Faced, bool bHasSkillTarget);
	void PlayChosenAttack();
	// The death's steps: the death event (its bindings handed over first), the death action of
	// the table (true when the body explodes), the ragdoll fall.
	void BroadcastDeathEvent();
	bool PlayDeathAction(float Now);
	void StartRagdollDeath();

public:

	// ---- Hits and damage (QVCharacter_Hit.cpp) ------------------------------------------------
	void AN_HitTarget(FHitParam& HitParam, const FImpulseData& Impulse);
	void AN_HitRange(FHitParam& HitParam, const FHitCollision& Shape, FImpulseData& Impulse, FTransform* Origin);
	void AN_HitRange_Interval(FHitParam& HitParam, const FHitCollision& Shape, FImpulseData& Impulse, float Delay);
	void Apply_HitRange(FHitParam HitParam, FHitCollision Shape, FImpulseData Impulse, FTransform Origin);
	void PrevAttack(FHitParam& HitParam, int32 TargetTeam);
	void Prev_InstanceAttack(FHitParam& HitParam, AQVCharacter* Victim);
	void Post_InstanceAttack(FDamageParam& DamageParam, AQVCharacter* Victim);
	void PostAttack(FHitParam& HitParam, QVUnitInt Total, int32 Count, int32 TargetTeam);
	float Calc_NextAttackTime() const;
	QVUnitInt Hit(AQVCharacter* Attacker, AActor* Causer, FHitParam HitParam, const QVUnitInt& Base);
	void Interval_Hit(float Delay, AQVCharacter* Attacker, AActor* Causer, FHitParam HitParam, const QVUnitInt& Base);
	void Apply_Interval_Hit(FProveCharacter Attacker, TWeakObjectPtr<AActor> Causer, FHitParam HitParam, QVUnitInt Base);
	FDamageParam CreateDamageParam(const FHitParam& HitParam, AQVCharacter* Attacker, const QVUnitInt& Base) const;
	float GetMinMaxDamage(const FDamageParam& DamageParam) const;
	QVUnitInt Calc_Damage(const FDamageParam& DamageParam, QVUnitInt Base, EDamageType Type) const;
	QVUnitInt Damage(const FDamageParam& DamageParam, const QVUnitInt& Extra);
	void PrevHit(FHitParam& HitParam, FDamageParam& DamageParam);
	void PostHit(FDamageParam& DamageParam);
	void FloatText_OnDamageReceived(QVUnitInt Value, const FDamageParam& DamageParam, EDamageStatusBits Bits);
	FTransform FloatText_CalculateSpawnLocation(FVector Location) const;
	void PlayDefaultHitVFXAtLocation();
	void PlayDefaultHitSFXAtLocation();
	EPhyMaterialType GetCurrentPhyMaterialType() const;
	void HitColor_Tick(float DeltaSeconds);
	void HitColor_Revert();
	void ClearHitIDList();
	void ResetDamageMotionBlend();

	// ---- Asset loading (QVCharacter_Assets.cpp) -----------------------------------------------
	void LoadAsyncLoad();
	void UnloadAsyncLoad();
	void OnAsyncSkeletalMesh(TSoftObjectPtr<USkeletalMesh> Stream_SkeletalMesh, TArray<TSoftObjectPtr<UMaterialInterface>> ChangeMaterals,
		TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets);
	void OnAsyncAnimInstance(TSoftClassPtr<UAnimInstance> Stream_AnimInst);
	void OnAsyncAnimMontage(TMap<ECharacterMontage, TSoftObjectPtr<UAnimMontage>> Stream_AnimMontage,
		TSoftObjectPtr<UAnimMontage> Stream_AttackMontage);
	void OnAsyncAIController(TSoftClassPtr<AQVAIController> Stream_AIController);
	void OnAsyncParticle(TSoftObjectPtr<UParticleSystem> Particle, UParticleSystem** Out);
	void OnAsyncStateSounds(TMap<ECharState, TSoftObjectPtr<USoundCue>> StateSounds);
	void OnAsyncSatisfactionSound(TSoftObjectPtr<USoundCue> SatisfactionSound);
	void OnAsyncSkillMontage(TMap<int32, TSoftObjectPtr<UAnimMontage>> Stream_SkillMontage);
	void AnimMontage_PreLoadData(UAnimMontage* Montage) const;

	// ---- Skill choice and cool-downs (QVCharacter_Skill.cpp) ----------------------------------
	void AddForceSkillList(int32 SkillID);
	bool ForceExecuteSkill(int32 SkillID);
	AQVCharacter* FindSkillTarget(int32 SkillID, bool bBest, bool bUnused) const;
	AQVCharacter* GetBestSkillTarget(const FSkillRow* Row, TArray<AQVCharacter*>& Candidates) const;
	float SetNextSkillTime(int32 SkillID);
	void InitNextSkillTime(float Time);
	const FSkillRow* GetSkillTable(int32 SkillID) const;
	float GetSkillCoolTimeGauge(int32 SkillID) const;
	int32 GetSkillCoolTimeCount(int32 SkillID) const;
	float GetMax_SkillRange() const;

	// ---- IQVCharacterHost -----------------------------------------------------------------------
	AQVCharacter* GetQVCharacter() override { return this; }
	UCharacterBuffSystemComponent* GetBuffSystem() override { return BuffComponent; }
	FQVCharacterDeathEvent* GetDeathEvent() override { return &OnDeathEvent_; }
	bool IsCharacterDead(const AQVCharacter* Other) const override;
	float GetFactor() const override { return Factor_; }
	ECharState GetState() const override { return State_; }
	void StopMovement() override;
	void StopAllMontages() override;
	void StopActiveMovement() override;
	void SetActorUniformScale(float Scale) override;
	void TakeEntryDamage(const FHitParam& HitParam) override;
	void TakeFlatDamage(const QVUnitInt& Amount, EDamageType Type) override;
	void StrikeEnemiesAround(float Radius, const FHitParam& HitParam) override;
	void ApplyInstanceDamageAround(FName Key, const FSimpleStatus& Attacker, float Factor) override;
	void ApplyInstanceDamageTo(FName Key, AQVCharacter* Target, float Factor) override;
	void AN_HitRange(const FHitParam& HitParam, const FHitCollision& Range, const FImpulseData& Impulse) override;
	void Apply_HitTarget(AActor* Source, const FHitParam& HitParam, const FImpulseData& Impulse) override;
	void Apply_HitRange(AActor* Source, const FHitParam& HitParam, const FHitCollision& Range, const FImpulseData& Impulse) override;
	USceneComponent* SpawnAttachedEffect(const FString& AssetPath, bool bFloor, FName Socket, const FVector& Offset,
		const FVector& Scale) override;
	void ActivateEffect(USceneComponent* Effect, bool bReset) override;
	void ReleaseEffect(USceneComponent* Effect) override;
	void SpawnEffectAtLocation(const FString& AssetPath, const FVector& Location, const FVector& Scale) override;
	void SpawnEffectData(const FString& EffectDataAssetPath) override;
	void ShowMesmerizedMaterial(EMesmerizedState State, const FString& MaterialPath) override;

	// ---- Asset loading: declarations added with the asset load ---------------------------------
	// (kept by the asset-load code; add declarations only below this line)
	// Each use of the character (a load, then its unload) has its own serial: completions of an
	// earlier use carry an older one and are dropped.
	int32 AssetLoadSerial_ = 0;
	int32 GetAssetLoadSerial() const { return AssetLoadSerial_; }
	// The AI of the controller stops (the character goes back to its pool).
	void StopControllerAI();

	// ---- Skill choice: declarations added with the skill choice ---------------------------------
	// (kept by the skill-choice code; add declarations only below this line)
	// Whether a forced skill can ever be used: the character has it and, once its skill montages
	// have arrived, a montage for it.
	bool CanForceSkillEverRun(int32 SkillID) const;
	// The attack state's first step: the head of the forced-skill queue is used when it can be
	// (and removed); heads that can never run are dropped with an error. True when a forced skill
	// was used.
	bool TryForceSkillQueue();
	// Drops the id from the head of the queue (with an error) when it is there.
	void DropForcedSkillThatNeverRuns(int32 SkillID);

	// ---- AI, movement and animation: declarations added with them -------------------------------
	// (kept by the AI, movement and animation code; add declarations only below this line)

	// ---- Character kinds: declarations added with them --------------------------------------------
	// The class of the status component made under CharacterStatusComponentName (asked once, while
	// the components are made); a kind with a status class of its own returns it.
	virtual UClass* GetCharacterStatusComponentClass() const;
	// The target a shape placed at this character aims at among the candidates (turned around the
	// character in max(Directions, 4) steps with bRotate); the core's area-skill aim.
	AQVCharacter* GetBestHitTargetFor(const FHitCollision& Shape, const FSkillRow* Row, TArray<AQVCharacter*>& Candidates,
		int32 Directions, bool bRotate = true) const;
};
