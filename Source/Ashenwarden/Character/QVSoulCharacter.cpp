/*
 * Carries a companion from its pool exit to its return. InitCharacter settles the table row, the
 * soul entry and the hero; UpdateSKillData turns row and entry into skill rows, clocks and skill
 * objects and reports the montages to the core. For a chosen attack GetSkillAvailable picks skill
 * and target, SetActiveSkill starts the skill's object and ApplySkillActive passes the hits to it.
 * OnPassiveSkillTick fires through the same objects but bypasses that choice. PoolEndPlay destroys
 * the objects and clears what belonged to this life.
 */
#include "Ashenwarden/Character/QVSoulCharacter.h"

#include "Ashenwarden/AI/SoulAIController.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Character/SoulAnimInstance.h"
#include "Ashenwarden/Character/SoulStatusComponent.h"
#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Character/CharacterMovementComponent.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogQVSoul, Log, All);

namespace
{
	// An automatic attack of this skill is sent with bPlayFx false, while other skills play their
	// effects on the first hit.
	constexpr int32 BasicAttackSkillID = 11;

	// Gives 0 without an actor or a world, so callers need no check of their own.
	float WorldNow(const AActor* Actor)
	{
		const UWorld* World = Actor ? Actor->GetWorld() : nullptr;
		return World ? float(World->GetTimeSeconds()) : 0.0f;
	}

	// The skill class a DataTable row names when it is a skill class; null otherwise.
	UClass* SkillClassOf(const FSkillDTRow& Looks)
	{
		if (Looks.SkillObject.IsEmpty())
		{
			return nullptr;
		}
		// Looks among the classes already in memory first and loads only when that finds nothing.
		UClass* Class = StaticFindClass(nullptr, Looks.SkillObject);
		Class = Class ? Class : StaticLoadClass(nullptr, nullptr, Looks.SkillObject);
		return Class && Class->IsChildOf(USkillBase::StaticClass()) ? Class : nullptr;
	}

	// The first row with an id wins. A skill with two equip effects of the same StatType is
	// offered twice to the same container; without this check OnPassiveSkillTick would go through
	// it twice in one pass.
	void AddUniqueRow(FSkillTableContainer& Container, const FSkillRow& Row)
	{
		for (const FSkillRow& Held : Container.SkillTables)
		{
			if (Held.ID == Row.ID)
			{
				return;
			}
		}
		Container.SkillTables.Add(Row);
	}
}

AQVSoulCharacter::AQVSoulCharacter()
{
	// The automatic additional attacks run from the tick; OnPassiveSkillTick does nothing for a soul
	// without them.
	PrimaryActorTick.bCanEverTick = true;
	// The native bases of the souls' controller and animation blueprints.
	AIControllerClass = ASoulAIController::StaticClass();
	SoulAnimClass_ = USoulAnimInstance::StaticClass();
}

void AQVSoulCharacter::PostInitProperties()
{
	Super::PostInitProperties();
	// The character core provides the controller from the asset load.
	AutoPossessAI = EAutoPossessAI::Disabled;
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		// A 60 degree walkable floor.
		Move->SetWalkableFloorZ(0.5f);
		Move->MaxStepHeight = 100.0f;
		Move->DefaultLandMovementMode = MOVE_Walking;
		Move->bSweepWhileNavWalking = false;
		// Has to follow DefaultLandMovementMode, which it reads to choose the mode.
		Move->SetDefaultMovementMode();
	}
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionProfileName(FName(TEXT("Pet")));
	}
	CharacterCategory_ = ECharacterCategory::Soul;
}

UClass* AQVSoulCharacter::GetCharacterStatusComponentClass() const
{
	return USoulStatusComponent::StaticClass();
}

// ---- The soul's entry ---------------------------------------------------------------------------

const FSoulInfo* AQVSoulCharacter::GetSoulInfo() const
{
	// The flag is tested first, so an opponent's soul is never looked up in the client's record.
	// The player's entry is searched anew on each call because map elements can move when the map
	// grows; do not hold the returned pointer across changes to the record.
	if (bOwnSoulInfo_)
	{
		return &OpponentSoulInfo_;
	}
	FGameData* Data = SoulID_ != 0 ? UClientDataManager::GetGameData() : nullptr;
	return Data ? Data->SoulInfos_.Find(SoulID_) : nullptr;
}

const FSkillInfo* AQVSoulCharacter::GetSkillInfo(int32 SkillID) const
{
	const FSoulInfo* Soul = GetSoulInfo();
	return Soul ? Soul->SkillInfos.Find(SkillID) : nullptr;
}

int32 AQVSoulCharacter::GetSkillLevel(int32 SkillID) const
{
	// Level 0 means that the soul's entry does not hold the skill, or that there is no entry.
	const FSkillInfo* Info = GetSkillInfo(SkillID);
	return Info ? Info->Level : 0;
}

// ---- Life -------------------------------------------------------------------------------------

void AQVSoulCharacter::InitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID, float Factor)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	SoulRow_ = Tables ? Tables->SoulsInfo_Find(CharacterID) : nullptr;
	// Pooled souls are used again, so the identity and the counter of the former life are cleared
	// before the team decides which source the entry comes from.
	SoulID_ = 0;
	bOwnSoulInfo_ = false;
	OpponentSoulInfo_ = FSoulInfo();
	AutoAttackCount_ = 0;
	if (TeamID == 1)
	{
		// The player's soul: its entry in the client's record (the default entry for a soul not owned).
		FGameData* Data = UClientDataManager::GetGameData();
		if (Data && Data->Soul_GetInfo(CharacterID))
		{
			// Kept only when the record yields an entry. While it is 0 GetSoulInfo returns null,
			// and UpdateSKillData then skips every skill of the row.
			SoulID_ = CharacterID;
		}
	}
	else if (SoulRow_)
	{
		// The opponent's soul: the opponent record names its souls but carries no soul entries, so the
		// soul fights with the table's skills at their starting levels.
		OpponentSoulInfo_.ID = CharacterID;
		OpponentSoulInfo_.Kind = UQVConvert_IDUtil::Soul_ID_To_Kind(CharacterID);
		OpponentSoulInfo_.Grade = UQVConvert_IDUtil::Soul_ID_To_Grade(CharacterID);
		for (const auto& Skill : SoulRow_->Skill_ID_AwakenLevel)
		{
			FSkillInfo Info;
			Info.ID = Skill.Key;
			Info.Level = 1;
			Info.AwakenLevel = Skill.Value;
			OpponentSoulInfo_.SkillInfos.Add(Skill.Key, Info);
		}
		// Set once the entry is filled; from here on GetSoulInfo returns it. An opponent's soul
		// without a row keeps the flag false and SoulID_ 0, and so has no entry.
		bOwnSoulInfo_ = true;
	}
	if (!SoulRow_)
	{
		UE_LOG(LogQVSoul, Warning, TEXT("%s: soul %d has no soul-table row; it fights without skills"), *GetName(), CharacterID);
	}
	// For example, id 2315 gives 315 / 100 = slot 3, and ids 2000 to 2099 give slot 0.
	Kind_ = KindOfSoulID(CharacterID);
	// The pool hands souls out with their tick off, the mesh's too; the soul keeps both (the work is
	// gated instead), so that its attack montages play on to their end and its attacks end.
	SetActorTickEnabled(true);
	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		MeshComp->SetComponentTickEnabled(true);
	}
	// Cleared first, so that without a team manager the hero of an earlier life is not kept.
	OwnerCharacter_.Reset();
	if (UTeamManager* Teams = UTeamManager::Get())
	{
		OwnerCharacter_ = Teams->GetPlayerCharacter(TeamID);
	}
	// The core's part runs last, so whatever it starts already finds the row, the entry and the
	// hero of this life.
	Super::InitCharacter(TeamID, Category, CharacterID, Factor);
}

void AQVSoulCharacter::OnAssetLoadComplete()
{
	Super::OnAssetLoadComplete();
	// The bit is added to the flags, so special states that are already set stay set.
	SpecialStateBitFlag_ = ECharSpecialStateBit(uint8(SpecialStateBitFlag_) | uint8(ECharSpecialStateBit::CSS_DamageImmune));
}

void AQVSoulCharacter::PoolEndPlay()
{
	OwnerCharacter_.Reset();
	SoulRow_ = nullptr;
	SoulID_ = 0;
	bOwnSoulInfo_ = false;
	OpponentSoulInfo_ = FSoulInfo();
	// The objects must be destroyed before the map is emptied, as the map is what this loop
	// reaches them through. ActiveSKillObject points at one of them and is cleared along with it.
	for (const auto& Entry : SkillObjects_)
	{
		if (IsValid(Entry.Value))
		{
			Entry.Value->ConditionalBeginDestroy();
		}
	}
	SkillObjects_.Empty();
	ActiveSKillObject = nullptr;
	PassiveSkills_.Empty();
	Super::PoolEndPlay();
}

// ---- Skills -------------------------------------------------------------------------------------

void AQVSoulCharacter::UpdateSKillData()
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	// The lists are rebuilt from nothing, so a second call leaves no skill or clock behind that
	// the entry no longer holds.
	SkillTables_.Empty();
	StartSkillTime_.Empty();
	NextSkillTime_.Empty();
	// The objects dropped here are not destroyed: PoolEndPlay destroys those still in the map.
	SkillObjects_.Empty();
	PassiveSkills_.Empty();
	SkillAnimMontages_.Empty();
	if (!SoulRow_)
	{
		// Stopping here left the core waiting for skill montages that never came, so a soul without
		// its row never finished loading: the core hears that there are none.
		OnAsyncSkillMontage({});
		return;
	}
	// Despite its name this lies ahead of the world time by the first-skill delay. For example, at
	// world time 20 with a delay of 3, a factor of 0.5 and a CoolTime of 8, the start time is 23
	// and the skill can first be chosen at 23 + 4 = 27.
	const float Now = WorldNow(this) + GetGameServices().GetStageStartFirstSkillDelay();
	const float Factor = GetGameServices().GetFistSkillDelayFactor();
	TMap<int32, TSoftObjectPtr<UAnimMontage>> Montages;
	TArray<FSoftObjectPath> Paths;
	for (const auto& Entry : SoulRow_->Skill_ID_AwakenLevel)
	{
		const FSkillInfo* Info = GetSkillInfo(Entry.Key);
		// The table row names the skills to consider, while the entry supplies the awaken level
		// used to find the skill's row. A skill missing from the entry, the skill table or the
		// data table is passed over without affecting the others.
		const FSkillRow* Row = Info ? Tables->SkillTable_Find_BySkillID(Info->ID, Info->AwakenLevel) : nullptr;
		const FSkillDTRow* Looks = Row ? Tables->SkillDataTable_Find(Row->DataName) : nullptr;
		if (!Looks)
		{
			continue;
		}
		if (Row->SkillType == ESkillType::Toggle_Active_Passive || Row->SkillType == ESkillType::Active_Passive)
		{
			for (const FSkillEquipEffect& Effect : Row->EquipEffectData)
			{
				// This compares enum positions: only effects from ChangeHitEff onward are
				// registered. Moving values around in EBSkillStat changes which effects get in.
				if (uint8(Effect.StatType) >= uint8(EBSkillStat::ChangeHitEff))
				{
					AddUniqueRow(PassiveSkills_.FindOrAdd(Effect.StatType), *Row);
				}
			}
		}
		else
		{
			// Only skills entered here can be chosen by GetSkillAvailable or started by
			// SetActiveSkill; the passive types never are.
			SkillTables_.Add(Info->ID, *Row);
			StartSkillTime_.Add(Info->ID, Now);
			NextSkillTime_.Add(Info->ID, Now + Factor * Row->CoolTime);
			// A skill without a montage still gets its entry, with an empty path, but adds nothing
			// to the load request.
			Montages.Add(Info->ID, TSoftObjectPtr<UAnimMontage>(Looks->SkillMontage));
			if (!Looks->SkillMontage.IsEmpty())
			{
				Paths.Add(FSoftObjectPath(Looks->SkillMontage));
			}
		}
		if (UClass* Class = SkillClassOf(*Looks))
		{
			// Passive skills get an object too, since OnPassiveSkillTick fires their attacks
			// through it.
			USkillBase* Skill = NewObject<USkillBase>(this, Class);
			Skill->SetSkillData(this, Row->ID);
			SkillObjects_.Add(Info->ID, Skill);
		}
		else if (!Looks->SkillObject.IsEmpty())
		{
			UE_LOG(LogQVSoul, Warning, TEXT("%s: skill %d's SkillObject \"%s\" is no skill class; the skill gets no skill object"),
				*GetName(), Info->ID, *Looks->SkillObject);
		}
	}
	if (Paths.IsEmpty())
	{
		// With nothing to load the core is told at once; otherwise the call comes from the load's
		// callback.
		OnAsyncSkillMontage(Montages);
		return;
	}
	// Remembered so that the callback can tell whether its load is still current: when the serial
	// has changed by then, the result is dropped instead of giving the soul montages of an earlier
	// load. The weak lambda covers a soul that was destroyed meanwhile, and the montage map is
	// captured by copy because the local one is gone by then.
	const int32 Serial = GetAssetLoadSerial();
	FStreamableDelegate Done = FStreamableDelegate::CreateWeakLambda(this, [this, Serial, Montages]() {
		if (GetAssetLoadSerial() == Serial)
		{
			OnAsyncSkillMontage(Montages);
		}
	});
	UAssetManager::GetStreamableManager().RequestAsyncLoad(Paths, MoveTemp(Done), FStreamableManager::DefaultAsyncLoadPriority, false,
		false, TEXT("ArrayDelegate"));
}

int32 AQVSoulCharacter::RollSkillWeight(int32 Sum)
{
	// RandRange includes both ends, so there are Sum + 1 possible results.
	return FMath::RandRange(0, Sum);
}

int32 AQVSoulCharacter::GetSkillAvailable(AQVCharacter*& OutTarget) const
{
	// Candidates, Targets and Cumulative grow together and share one index, so the target handed
	// out is the very one that qualified the skill.
	const float Now = WorldNow(this);
	TArray<int32> Candidates;
	TArray<AQVCharacter*> Targets;
	TArray<int32> Cumulative;
	int32 Sum = 0;
	for (const auto& Entry : SkillTables_)
	{
		const int32 SkillID = Entry.Key;
		const float* Next = NextSkillTime_.Find(SkillID);
		// A skill without a clock entry counts as ready since time 0.
		if ((Next ? *Next : 0.0f) > Now || !IsSkillable(SkillID))
		{
			continue;
		}
		// A ready skill without a target is left out before the weights are added up, so it takes
		// no share of the roll.
		AQVCharacter* Target = FindSkillTarget(SkillID, true, true);
		if (!Target)
		{
			continue;
		}
		Candidates.Add(SkillID);
		Targets.Add(Target);
		Sum += Entry.Value.Probability;
		Cumulative.Add(Sum);
	}
	if (Candidates.IsEmpty())
	{
		// OutTarget keeps the caller's value when no skill is available.
		return 0;
	}
	// Weights 30, 50 and 20 give the running sums 30, 80 and 100. A roll of 30 takes the first
	// skill, 31 to 80 the second and 81 to 100 the third; the first also owns the 0. When all
	// weights are 0 the roll is 0 and the first candidate wins.
	const float Roll = Sum < 0 ? 0.0f : float(RollSkillWeight(Sum));
	for (int32 Index = 0; Index < Candidates.Num(); ++Index)
	{
		if (Roll <= float(Cumulative[Index]))
		{
			OutTarget = Targets[Index];
			return Candidates[Index];
		}
	}
	return 0;
}

void AQVSoulCharacter::SetActiveSkill(int32 SkillID)
{
	SkillID_ = SkillID;
	// Cleared before the lookup, so a skill without a usable object does not send its hits to the
	// previous skill's object; ApplySkillActive then does nothing.
	ActiveSKillObject = nullptr;
	if (!SkillTables_.Contains(SkillID))
	{
		return;
	}
	const FSkillInfo* Info = GetSkillInfo(SkillID);
	USkillBase* const* Skill = SkillObjects_.Find(SkillID);
	if (Info && Skill && IsValid(*Skill))
	{
		(*Skill)->StartSkill(Info->Level, Info->AwakenLevel);
		ActiveSKillObject = *Skill;
	}
}

void AQVSoulCharacter::ApplySkillActive(int32 ActionID, bool bHitEvent, bool bPlayFx, float HitEventInterval, FVector LocationOffset,
	FVector MoveVector)
{
	if (IsValid(ActiveSKillObject))
	{
		ActiveSKillObject->ApplySkillEvent(this, ActionID, bHitEvent, bPlayFx, HitEventInterval, LocationOffset, MoveVector);
	}
}

void AQVSoulCharacter::OnPlayAttackNoneMontage()
{
	// No montage is there to time the hits, so action 1 goes off right away, with hit and effects
	// and without any offset.
	ApplySkillActive(1, true, true, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
}

void AQVSoulCharacter::OnBestSkillTarget_AttackRange(AQVCharacter*& Best, const FSkillRow* Row, TArray<AQVCharacter*>& Candidates) const
{
	// Best is replaced only for a skill that has an object; otherwise the caller's choice stands.
	if (!Row || !SkillObjects_.Contains(Row->SkillID))
	{
		return;
	}
	FHitCollision Shape;
	Shape.ShapeType = EHitCollisionShape::Sphere;
	Shape.Radius = BestTargetRadius;
	Shape.HalfHeight = 5.0f;
	Shape.BoxHalfExtent = FVector(1.0, 1.0, 1.0);
	Shape.Location = FVector::ZeroVector;
	Shape.Rotation = FQuat::Identity;
	Shape.Angle = 90.0f;
	Shape.SweepOffset = FVector::ZeroVector;
	Best = GetBestHitTargetFor(Shape, Row, Candidates, 8);
}

void AQVSoulCharacter::OnPassiveSkillTick()
{
	UTeamManager* Teams = UTeamManager::Get();
	const FSkillTableContainer* Auto = PassiveSkills_.Find(EBSkillStat::AutoAdditionalAttack);
	// Also the way out for souls without automatic attacks, which keeps their tick cheap.
	if (!Teams || !Auto || Auto->SkillTables.IsEmpty() || SkillObjects_.IsEmpty())
	{
		return;
	}
	// A copy: an attack's hits may rebuild the registry.
	const TArray<FSkillRow> Rows = Auto->SkillTables;
	for (const FSkillRow& Row : Rows)
	{
		USkillBase* const* Found = SkillObjects_.Find(Row.SkillID);
		USkillBase* Skill = Found ? *Found : nullptr;
		if (!IsValid(Skill))
		{
			continue;
		}
		const int32 Level = GetSkillLevel(Row.SkillID);
		int32 ActionID = DefaultAutoActionID;
		float CoolTime = DefaultAutoCoolTime;
		float SearchRange = 0.0f;
		float IntervalCount = 0.0f;
		float IntervalTime = 0.0f;
		bool bFire = true;
		if (const FSkillEquipEffect* Effect = AQVPlayerSkillCharacter::FindFirstEquipEffect(Row, EBSkillStat::AutoAdditionalAttack))
		{
			const float Chance = Effect->GetValue(Level, EBSkillStat_Value::None);
			// A chance of zero or less means no roll at all: the attack goes off whenever its
			// cool-down allows.
			if (Chance > 0.0f && !AQVPlayerSkillCharacter::RollChance(Chance))
			{
				// A failed roll keeps the defaults: action 1 goes on the default cool-down.
				bFire = false;
			}
			else
			{
				// After a passed or skipped roll the effect's values replace the defaults even
				// where they are zero. A CoolTime of 0 therefore switches off the cool-down test
				// below, and a SearchRange of 0 takes in the whole enemy team.
				ActionID = int32(Effect->GetValue(Level, EBSkillStat_Value::ActionID));
				CoolTime = Effect->GetValue(Level, EBSkillStat_Value::CoolTime);
				SearchRange = Effect->GetValue(Level, EBSkillStat_Value::SearchRange);
				IntervalCount = Effect->GetValue(Level, EBSkillStat_Value::IntervalCount);
				IntervalTime = Effect->GetValue(Level, EBSkillStat_Value::IntervalTime);
			}
		}
		// A failed roll passes through here as well, with action 1 and 10 seconds. If the effect's
		// own action is also 1, one failure thus holds the attack back for those 10 seconds.
		if (CoolTime > 0.0f)
		{
			if (Skill->IsStillOnCoolDown(ActionID))
			{
				continue;
			}
			// The cool-down starts before enemies are looked for, so a pass that finds none has
			// used it up too.
			Skill->SetCoolTime(ActionID, CoolTime);
		}
		if (!bFire)
		{
			continue;
		}
		const int32 EnemyTeam = Teams->GetEnemyTeamID(TeamID_);
		TArray<AQVCharacter*> Targets;
		if (SearchRange > 0.0f)
		{
			GetCharacterWorld().GetRangeInCharacters(GetWorld(), SearchRange, EnemyTeam, FTransform(GetActorRotation(), GetActorLocation()),
				Targets);
		}
		else
		{
			for (AQVCharacter* Enemy : Teams->GetCharacters(EnemyTeam))
			{
				if (Enemy)
				{
					Targets.Add(Enemy);
				}
			}
		}
		// The list only decides whether to fire; it is not handed to the skill object.
		if (Targets.IsEmpty())
		{
			continue;
		}
		Skill->bCreateHitUID = false;
		++AutoAttackCount_;
		UE_LOG(LogQVSoul, Verbose, TEXT("%s: automatic additional attack of skill %d, action %d, %d enemies in reach"), *GetName(),
			Row.SkillID, ActionID, Targets.Num());
		Skill->ApplySkillEvent(this, ActionID, true, Row.SkillID != BasicAttackSkillID, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
		// The count is truncated and comes on top of the first hit. A count of 3 with a time of
		// 0.2 sends the first event with 0 and three repeats with 0.2, 0.4 and 0.6, the repeats
		// without effects.
		const int32 Repeats = int32(IntervalCount);
		if (IntervalTime > 0.0f && Repeats >= 1)
		{
			// The object is checked again before each repeat because an event's consequences may
			// destroy it.
			for (int32 K = 1; K <= Repeats && IsValid(Skill); ++K)
			{
				Skill->ApplySkillEvent(this, ActionID, true, false, IntervalTime * float(K), FVector::ZeroVector, FVector::ZeroVector);
			}
		}
	}
}

void AQVSoulCharacter::SetCharacterBuffInfo(FCharacterBuffInfo& Info, FSimpleStatus Status, AQVCharacter* Caster)
{
	// The return below applies with or without a hero, so this buff never reaches the core's
	// handling for the soul itself.
	if (Info.BuffType == ECharacterBuffType::SOUL_MAX_HP)
	{
		// The soul-max-HP buff belongs to the soul's hero; without one it is lost.
		if (AQVCharacter* Owner = OwnerCharacter_.Get())
		{
			Owner->SetCharacterBuffInfo(Info, Status, Caster);
		}
		return;
	}
	Super::SetCharacterBuffInfo(Info, Status, Caster);
}
