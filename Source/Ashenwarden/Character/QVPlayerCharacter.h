// AQVPlayerCharacter: the hero of a battle. The player's own hero (team 1) and, in duels and
// advancement battles, the other side's hero (team 2, Opponent_), which reads its skills, looks
// and companions from the player data's opponent record instead of the player's own.
//
// Over the skill character it adds the camera rig, the floor clamp and joystick movement of each
// tick, the reactions to damage, the links to the battle player controller and the auto-play AI
// controller, the stage-to-stage teleport, the pet and souls that follow it, and the bindings that
// make the own hero the current hero of the player data, the game instance and the battle mode.
//
// The bodies live in QVPlayerCharacter.cpp (life cycle, movement, damage, teleport),
// QVPlayerCharacter_Skill.cpp (skill set, choice, costs, the hero's passives) and
// QVPlayerCharacter_Equip.cpp (armour, weapons, wing and costume). Game thread only.
#pragma once

#include "Ashenwarden/Character/QVPlayerSkillCharacter.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVStatusSource.h"
#include "Engine/Framework/StreamableManager.h"

class ABattlePlayerAIController;
class ABattlePlayerController;
class UCameraComponent;
class UFXSystemComponent;
class UParticleSystem;
class USpringArmComponent;
class USceneComponent;
struct FSkillDTRow;

class AQVPlayerCharacter : public AQVPlayerSkillCharacter, public IQVPlayerHeroSource
{
	AW_CLASS(AQVPlayerCharacter, AQVPlayerSkillCharacter)

public:
	AQVPlayerCharacter();

	static const FName WingMeshComponentName;
	static const FName WingSocketName;
	static const FName DefaultWingBoneName;
	// The wing's idle animation.
	static const TCHAR* WingIdleAnimPath;
	// The weapon shown when nothing (or nothing known) is equipped.
	static constexpr int32 FallbackWeaponID = 1001;
	// The basic attack, and the assist skills whose objects always exist.
	static constexpr int32 BasicAttackSkillID = 11;
	static constexpr int32 NumSkillSlots = 9;

	// ---- Fields, in declaration order ---------------------------------------------------------
	USkeletalMeshComponent* WingMesh = nullptr;
	USpringArmComponent* SpringArm = nullptr;
	UCameraComponent* Camera = nullptr;
	USpringArmComponent* CharacterSpringArm = nullptr;
	bool UseMpInfinityMode = false;
	float BaseTurnRate = 0.0f;
	float BaseLookUpRate = 0.0f;
	FVector DirectToMove_ = FVector::ZeroVector;
	FVector MoveTargetPosition = FVector::ZeroVector;
	FVector LookTargetDIr_ = FVector::ZeroVector;
	float SmoothRotateSpeed_ = 2.0f;
	float SmoothRotateDelay_ = 2.0f;
	float LastGetMovePositionTime_ = 0.0f;
	FVector LastMoveLocation_ = FVector::ZeroVector;
	FVector LastEQItemLocation_ = FVector::ZeroVector;
	float MoveSpeedFactor_ = 0.0f;
	float GoCenterS_ = 1.0f;
	float MoveSFactor_ = 1.0f;
	float MoveRangeSQLimit = 490000.0f;
	float ReturnPositionActiveTime = 1.0f;
	// While set, each tick clears the enemy present.
	bool bActiveReturnPosition = false;
	FTimerHandle ReturnPositionTimerHandler;
	ABattlePlayerController* BattlePlayerController_ = nullptr;
	ABattlePlayerAIController* BattlePlayerAIController_ = nullptr;
	// The skill ids of the hot-key slots in slot order (0 for an empty slot).
	TArray<int32> SlotBase_SkillIDs_;
	// The skill the player tapped (0 for none).
	int32 Select_ActiveSkillID = 0;
	UParticleSystem* AttributeTrail_FxTemplate = nullptr;
	UParticleSystem* Attribute_FxTemplate = nullptr;
	// True for the other side's hero.
	bool Opponent_ = false;
	// Not reflected: the effects spawned for the current armour.
	TArray<TWeakObjectPtr<UFXSystemComponent>> ArmorEffects_;

	// ---- New virtual operations -----------------------------------------------------------------
	// Puts a pooled hero back into its starting pose (the game mode's stage restart).
	virtual void ResetCharacter();
	// The wing to show, 0 for none.
	virtual int32 GetOverrideWingIDs();

	// ---- Overrides of the character core, in its slot order --------------------------------------
	UClass* GetCharacterStatusComponentClass() const override;
	void UpdateStat() override {}
	void OnInitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID) override;
	void RunAI() override;
	void OnLoadAsyncLoad() override;
	void OnUnloadAsyncLoad() override;
	void OnAssetLoadComplete() override;
	void UpdateSKillData() override;
	void GetOverrideSkeletalMesh(TSoftObjectPtr<USkeletalMesh>& Mesh, TArray<TSoftObjectPtr<UMaterialInterface>>& Materials,
		TArray<TSoftObjectPtr<UEffectDataAsset>>& EffectDataAssets) override;
	TArray<int32> GetOverrideWeaponIDs() override;
	void OnLoadArmorEffect(TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets) override;
	void SetState(ECharState State, int32 Param) override;
	void SetStateStand() override;
	void SetStateAttack() override;
	bool IsAttackable() const override;
	bool IsMovable() const override;
	void OnStateChanged(ECharState OldState, ECharState NewState) override;
	void SetActiveSkill(int32 SkillID) override;
	QVUnitInt OnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra) override;
	int32 GetSelectSkill(AQVCharacter*& OutTarget) override;
	int32 OverrideSkillSelect(const TArray<int32>& SkillIDs) const override;
	void OnPrev_InstanceAttack(FHitParam& HitParam, AQVCharacter* Victim) override;
	void OnPostAttack(FHitParam& HitParam, QVUnitInt Total, int32 Count) override;
	void OnMontageEnd_Complete(UAnimMontage* Montage) override {}
	float PlayDefaultAttackMontage(FName Section, FOnMontageEnded& EndDelegate, float Rate) override;
	void OnPlayAttackNoneMontage() override;
	void OnPassiveSkillTick() override;
	void EndCharacter() override;
	bool IsSkillable(int32 SkillID) const override;
	bool IsSkillable_Detail(int32 SkillID) const override;
	int32 GetSkillLevel(int32 SkillID) const override;
	const FSkillInfo* GetSkillInfo(int32 SkillID) const override;
	int32 Skill_UseMP(int32 SkillID) const override;

	// ---- Engine, pool and character-base operations ---------------------------------------------
	void PostInitProperties() override;
	void BeginDestroy() override;
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void Tick(float DeltaSeconds) override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;
	void StopMovement() override;

	// ---- Further operations ---------------------------------------------------------------------
	void SetBattlePlayerController(ABattlePlayerController* Controller);
	void SetBattlePlayerAIController(ABattlePlayerAIController* Controller);
	// Moves the hero to the start tagged "Pre" (true) or "Next" (false) and fills HP and MP. In a
	// level without that start the hero stays where it is (HP and MP are still filled); returns
	// whether it moved.
	bool TeleportStage(bool bPre);
	void MoveTick(float DeltaSeconds);
	void PlayerDamageEndAddImpulseDelegate();
	USpringArmComponent* GetSpringArm() const { return SpringArm; }
	void Floating_LevelUp() override;
	float Hero_GetSkillCoolTimeGauge(int32 SkillID) const override { return GetSkillCoolTimeGauge(SkillID); }
	int32 Hero_GetSkillCoolTimeCount(int32 SkillID) const override { return GetSkillCoolTimeCount(SkillID); }
	void Hero_UpdateSkillData() override { UpdateSKillData(); }
	void Hero_ChangeEquipWeapon() override { ChangeEquipWeapon(); }
	void Hero_ChangeEquipArmor() override { ChangeEquipArmor(); }
	void Hero_ChangeEquipWing() override { ChangeEquipWing(); }
	bool IsMoveStick() const;
	// The other side's hero has no player's hand on it: it fights by itself, as with auto-play on.
	void SetOpponentPlayer(bool bOpponent);
	bool IsOpponent() const { return Opponent_; }
	// Switches a toggle skill on or off as the player's skill info says.
	void Update_ToggleSkillState(int32 SkillID);
	// The MP a use of the skill costs at the level (MinUseMP when the row has no MaxLevel).
	static int32 CalcSkillUseMP(const FSkillRow& Row, int32 Level);
	// Whether the hero picks its skills itself: the player data's auto-skill mode.
	bool IsAutoSkillMode() const;

	// ---- Equipment and costume (QVPlayerCharacter_Equip.cpp) ------------------------------------
	void ChangeEquipWeapon();
	void ChangeEquipArmor();
	void ChangeEquipWing();
	void OnCostumeChange(ECostumeKind Kind);
	void OnAsyncChangeEquipArmor(TSoftObjectPtr<USkeletalMesh> Mesh, TArray<TSoftObjectPtr<UMaterialInterface>> Materials,
		TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets);
	void OnAsyncChangeEquipWing(TSoftObjectPtr<USkeletalMesh> Mesh, TArray<TSoftObjectPtr<UMaterialInterface>> Materials,
		TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets) const;
	void OnAsyncCostume(TSoftObjectPtr<USkeletalMesh> Mesh);
	// The wing of an awakening level's AwakenLv (0 below 2).
	static int32 WingIDForAwakenLv(int32 AwakenLv);

private:
	// The worn armour's mesh, materials and effects; the outputs stay as given without an armour row.
	void GetArmorSkeletalMesh(TSoftObjectPtr<USkeletalMesh>& Mesh, TArray<TSoftObjectPtr<UMaterialInterface>>& Materials,
		TArray<TSoftObjectPtr<UEffectDataAsset>>& EffectDataAssets) const;
	// Moves the kept object of the skill (same class) into SkillObjects_, or makes a new one.
	void AddSkillObjectFor(int32 SkillID, const FSkillRow& Row, const FSkillDTRow& Looks, TMap<int32, USkillBase*>& Previous);
	// The weapons of the ids (or the character row's), from the level's spawner.
	void SpawnEquipWeapons();
};
