/*
 * Turns damage, set-up and phase events into the special behaviour of the big enemies. A hit on a
 * boss first moves its target, in the character and on the AI blackboard, and then goes to the
 * core damage code; the raid boss scales the hit before that path starts. Per-use state, the
 * shield buff and the world boss's skill list, is put in place in OnInitCharacter, because the
 * actors are pooled and their constructors run once. The status component classes are chosen
 * earlier, while properties are initialised.
 */
#include "Ashenwarden/Character/QVBossCharacter.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/BossStatusComponents.h"
#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVMonsterBattleServices.h"
#include "Ashenwarden/Table/WorldBossStageInfosTable.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Character/CharacterMovementComponent.h"

// ---- Boss ---------------------------------------------------------------------------------------

AQVBossCharacter::AQVBossCharacter()
{
	// AQVCharacter's constructor switches Tick off and runs before this one. Without Tick,
	// OnCharacterTick would not run and the raid boss would keep its shield.
	PrimaryActorTick.bCanEverTick = true;
	PhyMaterialType_ = EPhyMaterialType::Monster;
}

void AQVBossCharacter::PostInitProperties()
{
	Super::PostInitProperties();
	Tags.AddUnique(FName(TEXT("Boss")));
}

QVUnitInt AQVBossCharacter::OnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra)
{
	// A null answer means no new target, so the blackboard keeps its enemy. The damage below is
	// applied either way.
	if (AQVCharacter* Hero = RetargetOnDamage(DamageParam))
	{
		AQVAIController* Controller = AIController_.Get();
		if (UBlackboardComponent* Blackboard = Controller ? Controller->GetBlackboardComponent() : nullptr)
		{
			Blackboard->SetValueAsObject(AQVAIController::EnemyPresent, Hero);
		}
	}
	// The core's reaction: no knock-back and no biggest-hit record for bosses.
	return CoreOnDamage(DamageParam, Extra);
}

// ---- Raid boss ----------------------------------------------------------------------------------

UClass* AQVRaidBossCharacter::GetCharacterStatusComponentClass() const
{
	// AQVCharacter::PostInitProperties asks for this class, after the constructors, so the
	// override is reached. It must derive from UCharacterStatusComponent, or the plain component
	// is created instead.
	return URaidBossStatusComponent::StaticClass();
}

void AQVRaidBossCharacter::OnInitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID)
{
	// InitCharacter calls InitData on the buff component before this hook, so the shield goes into
	// a component already prepared for this use.
	Super::OnInitCharacter(TeamID, Category, CharacterID);
	FCharacterBuffInfo Shield;
	Shield.BuffType = ECharacterBuffType::RaidBossDefenceUp;
	Shield.DurationType = EBuffDurationType::HasDuration;
	Shield.Value = ShieldValue;
	FSimpleStatus Status;
	Status.SetStatus(this);
	SetCharacterBuffInfo(Shield, Status, this);
}

QVUnitInt AQVRaidBossCharacter::OnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra)
{
	const FCharacterBuffInfo* Shield = BuffComponent ? BuffComponent->GetBuffInfo(ECharacterBuffType::RaidBossDefenceUp) : nullptr;
	// A value of 0 counts as no shield; used as a factor it would wipe out the whole hit.
	if (!Shield || Shield->Value <= 0.0f)
	{
		return Super::OnDamage(DamageParam, Extra);
	}
	// The core scales the hit by DamageWeight and adds the incoming amount: scaling both gives f of
	// the whole hit, once.
	const float Factor = Shield->Value * 0.01f;
	// With the value 80 the factor is 0.8: a weight of 1.5 and an extra of 200 go on as 1.2 and
	// 160. The caller's parameters stay unchanged because a copy is scaled.
	FDamageParam Shielded = DamageParam;
	Shielded.DamageWeight *= Factor;
	return Super::OnDamage(Shielded, Extra * double(Factor));
}

void AQVRaidBossCharacter::OnCharacterTick(float DeltaSeconds)
{
	Super::OnCharacterTick(DeltaSeconds);
	const UTeamManager* Teams = UTeamManager::Get();
	// The spawn check matters early in a stage, when the boss may be the one monster counted so
	// far and would lose its shield too soon.
	if (!Teams || Teams->GetMonsterNum() > 1 || !GetMonsterBattleServices().IsSpawnComplete())
	{
		return;
	}
	if (BuffComponent && BuffComponent->FindBuffState(ECharacterBuffType::RaidBossDefenceUp))
	{
		BuffComponent->RestoreBuff(ECharacterBuffType::RaidBossDefenceUp);
	}
}

// ---- Gold boss ----------------------------------------------------------------------------------

UClass* AQVGoldBossCharacter::GetCharacterStatusComponentClass() const
{
	return UGoldBossStatusComponent::StaticClass();
}

// ---- World boss ---------------------------------------------------------------------------------

UClass* AQVRaidWorldBossCharacter::GetCharacterStatusComponentClass() const
{
	return URaidWorldBossStatusComponent::StaticClass();
}

void AQVRaidWorldBossCharacter::OnInitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID)
{
	Super::OnInitCharacter(TeamID, Category, CharacterID);
	IQVMonsterBattleServices& Battle = GetMonsterBattleServices();
	if (!Battle.IsWorldBossMode())
	{
		return;
	}
	if (FQVWorldBossPhaseChangeEvent* Event = Battle.GetWorldBossPhaseChangeEvent())
	{
		// A pooled actor can be set up again with its earlier binding still in the event. Removing
		// first keeps one binding, so a phase change calls the handler once.
		Event->Remove(this, &AQVRaidWorldBossCharacter::WorldBossPhaseChange);
		Event->AddUObject(this, &AQVRaidWorldBossCharacter::WorldBossPhaseChange);
	}
	// The event tells of later changes, so the phase already running is read here.
	if (const FWorldBossStageInfoRow* Phase = Battle.GetWorldBossPhaseRow())
	{
		ActiveSkillID_List_ = Phase->ActiveSkillIDs;
	}
}

void AQVRaidWorldBossCharacter::WorldBossPhaseChange(int32 Phase)
{
	IQVMonsterBattleServices& Battle = GetMonsterBattleServices();
	const FWorldBossStageInfoRow* Row = Battle.IsWorldBossMode() ? Battle.GetWorldBossPhaseRow() : nullptr;
	// Without the mode or a row the previous phase's skills stay usable.
	if (Row)
	{
		ActiveSkillID_List_ = Row->ActiveSkillIDs;
	}
}

bool AQVRaidWorldBossCharacter::IsSkillable(int32 SkillID) const
{
	return ActiveSkillID_List_.Contains(SkillID);
}

void AQVRaidWorldBossCharacter::PoolEndPlay()
{
	Super::PoolEndPlay();
	// An empty list makes IsSkillable refuse every skill until the next set-up fills it.
	ActiveSkillID_List_.Empty();
}

// ---- Defence symbol -----------------------------------------------------------------------------

AQVDefenceSymbolCharacter::AQVDefenceSymbolCharacter()
{
	PrimaryActorTick.bCanEverTick = true;
	PhyMaterialType_ = EPhyMaterialType::Stone;
}

void AQVDefenceSymbolCharacter::PostInitProperties()
{
	Super::PostInitProperties();
	Tags.AddUnique(FName(TEXT("DefenceSymbol")));
	PhyMaterialType_ = EPhyMaterialType::Stone;
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionProfileName(FName(TEXT("PlayerPawn")), false);
	}
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		// PoolBeginPlay and TeleportSucceeded both ask for the default movement mode; with
		// MOVE_None as the land default they do not set the symbol walking.
		Move->DefaultLandMovementMode = MOVE_None;
	}
}

UClass* AQVDefenceSymbolCharacter::GetCharacterStatusComponentClass() const
{
	return UDefenceSymbolStatusComponent::StaticClass();
}

void AQVDefenceSymbolCharacter::OnAssetLoadComplete()
{
	// AssetLoadComplete has already started the AI and the crowd control effects when it calls
	// this hook.
	CoreOnAssetLoadComplete();
}
