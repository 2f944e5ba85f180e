// The state machine of AQVCharacter: state requests, the attack (choice, facing, montage), the
// montage end, the death (ragdoll, air flight, body explosion, dissolve, return to the pool) and the
// knock-back with its movement lock.
#include "Ashenwarden/Character/QVCharacter.h"

#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	const FName AttackSectionName(TEXT("Default"));

	float WorldNow(const AActor* Actor)
	{
		const UWorld* World = Actor->GetWorld();
		return World ? float(World->GetTimeSeconds()) : 0.0f;
	}

	UAnimInstance* AnimOf(const ACharacter* Character)
	{
		const USkeletalMeshComponent* Mesh = Character->GetMesh();
		return Mesh ? Mesh->GetAnimInstance<UAnimInstance>() : nullptr;
	}

	// Only slots wearing a dynamic instance take the value; a slot with any other material is
	// passed over and looks as before.
	void SetMeshScalar(USkeletalMeshComponent* Mesh, FName Name, float Value)
	{
		if (!Mesh)
		{
			return;
		}
		for (int32 Index = 0; Index < Mesh->GetNumMaterials(); ++Index)
		{
			if (UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(Mesh->GetMaterial(Index)))
			{
				Material->SetScalarParameterValue(Name, Value);
			}
		}
	}

	// A character without the crowd-control component counts as having no state active.
	bool IsMesActive(const UCharacterMesEffectComponent* Mes, EMesmerizedState State)
	{
		return Mes && Mes->FindMesmerizedState(State);
	}
}

// ---- Checks -------------------------------------------------------------------------------------

bool AQVCharacter::IsAttacking() const
{
	// CurrentAttack_ alone proves nothing: the play methods set it before they know whether the
	// montage starts. The attack counts only while the anim instance really plays it.
	UAnimMontage* Montage = CurrentAttack_.Get();
	const UAnimInstance* Anim = AnimOf(this);
	return Montage && Anim && Anim->Montage_IsPlaying(Montage);
}

bool AQVCharacter::IsAttackable() const
{
	if (IsDead() || WorldNow(this) < NextAttackTime_)
	{
		return false;
	}
	if (AnimMontages_.Num() == 0 && SkillAnimMontages_.Num() == 0)
	{
		return false;
	}
	// Charm is not in this list: a charmed character may still attack, but GetSkillAvailable
	// offers it no skill, which leaves it the default attack.
	for (EMesmerizedState State : {EMesmerizedState::Stun, EMesmerizedState::Freeze, EMesmerizedState::Airborne})
	{
		if (IsMesActive(CharacterMesEffect, State))
		{
			return false;
		}
	}
	return !IsAttacking();
}

bool AQVCharacter::IsMovable() const
{
	if (IsDead() || WorldNow(this) < MoveLockTime_ || IsAttacking())
	{
		return false;
	}
	if (const UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		// Root motion moves the character itself, so a move request is refused until it has run
		// out.
		if (Move->HasAnimRootMotion() || Move->HasRootMotionSources())
		{
			return false;
		}
	}
	return !CharacterMesEffect || CharacterMesEffect->IsMovable();
}

bool AQVCharacter::IsAirborne() const
{
	// Both are needed: a character that merely walks off a ledge is falling but not airborne in
	// the crowd-control sense.
	const UCharacterMovementComponent* Move = GetCharacterMovement();
	return Move && Move->IsFalling() && IsMesActive(CharacterMesEffect, EMesmerizedState::Airborne);
}

// ---- State requests -----------------------------------------------------------------------------

void AQVCharacter::SetStateStand()
{
	// The montage of a dead character can still end and arrive here through Default_MontageEnd;
	// this check keeps it from standing up again.
	if (IsDead())
	{
		return;
	}
	// State_ is written directly, past SetState, so neither OnSetState nor OnStateChanged runs
	// from here.
	State_ = ECharState::CS_Stand;
	StopMovement();
}

void AQVCharacter::SetStateAttack()
{
	if (IsAttackable())
	{
		SetState(ECharState::CS_Attack, 0);
	}
}

// Each Enter method changes State_ itself and returns whether the request is taken; a refused
// request runs no hook. Taken does not mean changed: an attack request without a living enemy runs
// OnSetState but leaves State_ as it was.
void AQVCharacter::SetState(ECharState State, int32 Param)
{
	const ECharState Old = State_;
	bool bTaken = true;
	switch (State)
	{
	case ECharState::CS_Stand:
		bTaken = EnterStand();
		break;
	case ECharState::CS_Attack:
		bTaken = EnterAttack();
		break;
	case ECharState::CS_Death:
		bTaken = EnterDeath();
		break;
	case ECharState::CS_Move:
		bTaken = EnterMove();
		break;
	case ECharState::CS_PatrolMove:
		bTaken = EnterPatrolMove();
		break;
	case ECharState::CS_Mesmerized:
		bTaken = EnterMesmerized();
		break;
	default:
		// Hit, pick-up and the rest: only the hooks (the kinds give them behaviour).
		break;
	}
	if (!bTaken)
	{
		return;
	}
	OnSetState(State, Param);
	// Only the net change is announced. A skill without a montage goes from Stand to Attack and
	// back to Stand inside EnterAttack, so Old equals State_ here and OnStateChanged is not
	// called.
	if (State_ != Old)
	{
		OnStateChanged(Old, State_);
	}
}

bool AQVCharacter::EnterStand()
{
	// An attack or crowd control ends only through SetStateStand.
	if (IsDead() || State_ == ECharState::CS_Stand || State_ == ECharState::CS_Attack || State_ == ECharState::CS_Mesmerized)
	{
		return false;
	}
	State_ = ECharState::CS_Stand;
	PlayStateSound(ECharState::CS_Stand);
	StopMovement();
	return true;
}

bool AQVCharacter::EnterAttack()
{
	if (IsDead() || !IsAttackable())
	{
		return false;
	}
	// A forced skill at the head of the queue: ForceExecuteSkill enters the attack state itself
	// before it plays the skill's montage (the montage plays only in that state). Heads that can
	// never run are dropped on the way, so that they block no later one.
	if (TryForceSkillQueue())
	{
		// ForceExecuteSkill has already called OnStateChanged for the new state; returning true
		// would make SetState announce it a second time.
		return false;
	}

	// No living enemy: the request is only announced.
	AQVCharacter* Enemy = GetEnemyPresent();
	if (!Enemy || Enemy->IsDead())
	{
		return true;
	}

	AQVCharacter* Target = nullptr;
	SkillID_ = GetSelectSkill(Target);
	AQVCharacter* Faced = Enemy;
	// Id 0 means that no skill was available, and the default attack is used. Only that attack is
	// checked against the attack range here; a skill's reach was already checked when
	// FindSkillTarget found its target.
	if (SkillID_ != 0)
	{
		// Only a target of another team becomes the enemy. With a target on the own team, such as
		// for a heal, the enemy stays and is still the one faced.
		if (Target && Target->GetTeamID() != GetTeamID())
		{
			SetEnemyPresent(Target);
			Faced = Target;
		}
		SetSkillTarget(Target);
	}
	else if (GetEnemyDist2D() > (CharacterStatus ? CharacterStatus->GetAttackRange() : 0.0f))
	{
		return false;
	}

	// The state must be set before PlayChosenAttack, because PlayAttackMontage plays nothing
	// outside CS_Attack.
	State_ = ECharState::CS_Attack;
	FaceAttackTarget(Faced, Target != nullptr);
	PlayChosenAttack();
	PlayStateSound(ECharState::CS_Attack);
	OnAttack();
	return true;
}

void AQVCharacter::FaceAttackTarget(const AQVCharacter* Faced, bool bHasSkillTarget)
{
	// A skill without a target of its own (other than the default attack's) keeps the rotation.
	FRotator Facing = GetActorRotation();
	const bool bKeepRotation = SkillID_ != 0 && SkillID_ != 11 && !bHasSkillTarget;
	if (!bKeepRotation && Faced)
	{
		FVector Direction = Faced->GetActorLocation() - GetActorLocation();
		Direction.Z = 0.0;
		// The limit is on the squared length, so it stands for a distance of 1e-8. Two characters
		// on the same spot give no direction, and the facing becomes the zero rotation.
		if (Direction.SizeSquared() < 1e-8 * 1e-8)
		{
			Direction = FVector::ZeroVector;
		}
		Facing = Direction.IsNearlyZero(0.0) ? FRotator::ZeroRotator : Direction.Rotation();
	}
	SetActorRotation(Facing);
	TargetLookAtRot_ = Facing;
}

void AQVCharacter::PlayChosenAttack()
{
	// The delegate carries the id of the skill that starts now, so its end is reported under that
	// id even if SkillID_ has changed by then.
	FOnMontageEnded EndDelegate = FOnMontageEnded::CreateUObject(this, &AQVCharacter::Default_MontageEnd, SkillID_);
	SetActiveSkill(SkillID_);
	const float Now = WorldNow(this);
	if (SkillID_ == 0 || SkillID_ == 11)
	{
		NextAttackTime_ = Calc_NextAttackTime();
		const float Speed = CharacterStatus ? CharacterStatus->GetAttackSpeed(false) : 1.0f;
		float Rate = 1.0f;
		if (Speed > DefaultAttackDPS_)
		{
			// Example: Speed 2 and DefaultAttackLength_ 0.8 give a rate of 1.6, at which a montage
			// 0.8 long ends after 0.5, in time for two attacks per unit of time. A Speed not above
			// DefaultAttackDPS_ keeps the rate at 1.
			Rate = Speed * DefaultAttackLength_;
			// A product near zero, for instance from a zero length, would leave the montage almost
			// standing still and its end would not come.
			if (Rate <= 0.001f)
			{
				Rate = 1.0f;
			}
		}
		PlayDefaultAttackMontage(AttackSectionName, EndDelegate, Rate);
		return;
	}
	// The cool-down starts even when the skill turns out to have no montage, so a skill with a
	// cool-down is not chosen again at once.
	SetNextSkillTime(SkillID_);
	UAnimMontage* const* Montage = SkillAnimMontages_.Find(SkillID_);
	if (Montage && *Montage)
	{
		const float RateScale = (*Montage)->RateScale;
		// The next attack waits for the montage's real duration: a length of 3 at a RateScale of
		// 1.5 gives 2. A scale of zero or less adds no wait and avoids the division.
		NextAttackTime_ = Now + (RateScale > 0.0f ? (*Montage)->CalculateSequenceLength() / RateScale : 0.0f);
		PlayAttackMontage(*Montage, AttackSectionName, EndDelegate, 1.0f);
		return;
	}
	NextAttackTime_ = Now;
	PlayAttackNoneMontage();
	// No montage will report its end, so it is reported by hand; EnterStand refuses to leave
	// CS_Attack.
	Default_MontageEnd(nullptr, false, 0);
}

bool AQVCharacter::EnterDeath()
{
	if (IsDead())
	{
		return false;
	}
	const float Now = WorldNow(this);
	State_ = ECharState::CS_Death;
	StopAllMontages();
	StopMovement();
	SetAnimaPlayRate(1.0f);

	bool bRagdoll = true;
	if (TeamID_ == 1)
	{
		EndCharacter_ = true;
		EndCharacterStartTime_ = Now;
		PlayStateSound(ECharState::CS_Death);
		BroadcastDeathEvent();
	}
	else
	{
		if (BloodFx_)
		{
			const FVector Location = GetActorLocation();
			FEngineEventLog::Get().Add(TEXT("Effect"), GetName(), FString::Printf(TEXT("BloodFx at (%.0f, %.0f, 1)"), Location.X, Location.Y));
		}
		BroadcastDeathEvent();
		// A listener may have destroyed the character: then nothing more, not even the hooks.
		if (!IsValid(this))
		{
			// False also makes SetState return before it touches a member of the destroyed
			// character.
			return false;
		}
		bRagdoll = !PlayDeathAction(Now);
		if (bRagdoll)
		{
			EndCharacter_ = true;
			EndCharacterStartTime_ = Now;
		}
	}
	// The listeners may also have sent the character back to its pool, so its validity and spawned
	// state are checked again before the body goes limp.
	if (bRagdoll && IsValid(this) && IsSpawned())
	{
		StartRagdollDeath();
	}
	return IsValid(this);
}

void AQVCharacter::BroadcastDeathEvent()
{
	// Handed over first: a listener may bind again for the character's next life.
	FQVCharacterDeathEvent Event = MoveTemp(OnDeathEvent_);
	// Cleared before the broadcast, not after it, or a binding that a listener makes for the next
	// life would be lost.
	OnDeathEvent_.Clear();
	Event.Broadcast(this);
}

// Returns true when the explosion takes the place of the ragdoll; on false the caller starts the
// end delay and the ragdoll itself.
bool AQVCharacter::PlayDeathAction(float Now)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// A death that no hit caused (a mode's clean-up kill) has no key: no row to look for.
	const FDeathActionDTRow* Row = Tables && !DeathActionKey_.IsNone() ? Tables->DeathActionDataTable_Find(DeathActionKey_) : nullptr;
	if (!Row)
	{
		return false;
	}
	PlayStateSound(ECharState::CS_Death);
	const bool bFrozen = IsMesActive(CharacterMesEffect, EMesmerizedState::Freeze);
	// CanBodyExplosion_ is required in every case; after that one of the three reasons is enough.
	// A frozen character therefore explodes even when its row names another action.
	if (!CanBodyExplosion_ || !(AlwaysBodyExplosion_ || bFrozen || Row->DeathAction == EDeathActionType::Explosion))
	{
		return false;
	}
	// The body goes back to its pool only after it has exploded: the end delay is counted from the
	// explosion when the explosion waits longer than that delay.
	const float Delay = Row->DeathActionDelay;
	EndCharacter_ = true;
	EndCharacterStartTime_ = Now;
	if (Delay <= 0.0f)
	{
		BodyExplosion();
	}
	else if (UWorld* World = GetWorld())
	{
		const FCharacterStaticData* Data = GetCharacterStaticData();
		const float EndDelay = Data ? Data->EndCharacterDelay : 0.0f;
		// Example with an EndDelay of 1.5: a Delay of 2 moves the start to Now + 2, while a Delay
		// of 1 leaves it at Now, as the explosion then comes before the end anyway.
		if (Delay >= EndDelay)
		{
			EndCharacterStartTime_ = Now + Delay;
		}
		FTimerHandle Handle;
		World->GetTimerManager().SetTimer(Handle, this, &AQVCharacter::BodyExplosion, Delay, false);
	}
	if (IsValid(this) && IsSpawned())
	{
		// StartRagdollDeath, which otherwise calls this hook, is skipped for an exploding body.
		OnDeath();
	}
	return true;
}

void AQVCharacter::StartRagdollDeath()
{
	bIsRagdoll_ = true;
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		// The body no longer blocks the others with its capsule; EndCharacter turns the collision
		// on again before the character goes back to the pool.
		Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
	SetRagdoll(true);
	if (bIsRagdoll_)
	{
		// Bound before the impulse is given, so that the delegate is in place whenever the
		// ragdoll's end is reported.
		DeathEndDelegate_ = FQVCharacterDeathEndDelegate::CreateUObject(this, &AQVCharacter::DeathEndAddImpulseDelegate);
		Ragdoll_AddImpulse(DeathImpulseVector_);
	}
	OnDeath();
}

bool AQVCharacter::EnterMove()
{
	// A repeated move request is not refused: it plays the sound and runs OnSetState again, but
	// not OnStateChanged. EnterPatrolMove does refuse a repeat, which would push its time further
	// ahead.
	if (!IsMovable() || IsDead())
	{
		return false;
	}
	State_ = ECharState::CS_Move;
	PlayStateSound(ECharState::CS_Move);
	return true;
}

bool AQVCharacter::EnterPatrolMove()
{
	if (!IsMovable() || IsDead() || State_ == ECharState::CS_PatrolMove)
	{
		return false;
	}
	// The time lies 10 to 15 seconds ahead; a random value of 0.5 gives 12.5.
	PatrolMoveStartTime_ = WorldNow(this) + 10.0f + FMath::FRand() * 5.0f;
	State_ = ECharState::CS_PatrolMove;
	return true;
}

bool AQVCharacter::EnterMesmerized()
{
	if (State_ == ECharState::CS_Mesmerized)
	{
		return false;
	}
	State_ = ECharState::CS_Mesmerized;
	return true;
}

// ---- Skill choice -------------------------------------------------------------------------------

int32 AQVCharacter::GetSkillAvailable(AQVCharacter*& OutTarget) const
{
	// OutTarget is left untouched whenever 0 is returned, so the caller has to initialise it.
	if (IsMesActive(CharacterMesEffect, EMesmerizedState::Charm))
	{
		return 0;
	}
	struct FCandidate
	{
		int32 SkillID = 0;
		AQVCharacter* Target = nullptr;
		int32 RunningSum = 0;
	};
	TArray<FCandidate> Candidates;
	const float Now = WorldNow(this);
	const int64 CurrentMP = CharacterStatus ? CharacterStatus->GetCurrentMP() : 0;
	int32 Total = 0;
	for (const auto& Pair : SkillTables_)
	{
		const int32 ID = Pair.Key;
		if (!IsSkillable(ID))
		{
			continue;
		}
		// The row's UseMP only tells whether the skill costs anything; the amount compared comes
		// from Skill_UseMP, which takes the skill's level into account.
		if (Pair.Value.UseMP >= 1 && CurrentMP < Skill_UseMP(ID))
		{
			continue;
		}
		const float* Next = NextSkillTime_.Find(ID);
		// A skill without an entry is not ready but unavailable: InitNextSkillTime or
		// SetNextSkillTime must have given it a time first.
		if (!Next || Now < *Next)
		{
			continue;
		}
		AQVCharacter* Target = FindSkillTarget(ID, true, true);
		if (!Target)
		{
			continue;
		}
		Total += int32(Pair.Value.Probability);
		Candidates.Add({ID, Target, Total});
	}
	if (Candidates.Num() == 0)
	{
		return 0;
	}
	// A single candidate is taken whatever its probability, even zero.
	if (Candidates.Num() == 1)
	{
		OutTarget = Candidates[0].Target;
		return Candidates[0].SkillID;
	}
	TArray<int32> IDs;
	for (const FCandidate& C : Candidates)
	{
		IDs.Add(C.SkillID);
	}
	const int32 Override = OverrideSkillSelect(IDs);
	// The override is an index into the candidates, not a skill id; a value outside the list
	// leaves the choice to chance.
	if (Override >= 0 && Override < Candidates.Num())
	{
		OutTarget = Candidates[Override].Target;
		return Candidates[Override].SkillID;
	}
	// Example: probabilities 30 and 70 give running sums 30 and 100. A random 0.25 gives M = 25
	// and the first skill, 0.5 gives 50 and the second. M can reach Total itself, and Min holds it
	// there should the random value be 1.
	const int32 M = Total < 0 ? 0 : FMath::Min(int32(FMath::FRand() * float(Total + 1)), Total);
	for (const FCandidate& C : Candidates)
	{
		if (C.RunningSum >= M)
		{
			OutTarget = C.Target;
			return C.SkillID;
		}
	}
	return 0;
}

int32 AQVCharacter::GetSkillAvailable() const
{
	AQVCharacter* Unused = nullptr;
	return GetSkillAvailable(Unused);
}

int32 AQVCharacter::GetSelectSkill(AQVCharacter*& OutTarget)
{
	return GetSkillAvailable(OutTarget);
}

// ---- Montages -----------------------------------------------------------------------------------

float AQVCharacter::PlayAttackMontage(UAnimMontage* Montage, FName, FOnMontageEnded& EndDelegate, float Rate)
{
	++PlayAttackMontage_;
	PlayAttackMontageStartTime_ = WorldNow(this);
	// Set before Montage_Play: when the new montage interrupts the old one, Default_MontageEnd
	// sees that the ended montage is no longer the current attack and leaves the new attack
	// running.
	CurrentAttack_ = Montage;
	if (State_ != ECharState::CS_Attack)
	{
		return 0.0f;
	}
	LastPlayAnimMontage_ = Montage;
	UAnimInstance* Anim = AnimOf(this);
	if (!Montage || !Anim)
	{
		return 0.0f;
	}
	const float Length = Anim->Montage_Play(Montage, Rate, EMontagePlayReturnType::MontageLength, 0.0f, true);
	if (Length > 0.0f && Anim->Montage_IsPlaying(Montage))
	{
		// The end delegate belongs to the running instance of the montage, so it can be set only
		// once the montage plays.
		Anim->Montage_SetEndDelegate(EndDelegate, Montage);
	}
	return Length;
}

float AQVCharacter::PlayDefaultAttackMontage(FName Section, FOnMontageEnded& EndDelegate, float Rate)
{
	for (const auto& Pair : AnimMontages_)
	{
		// The return inside the loop makes the first entry of the map the default attack; an empty
		// map plays nothing.
		return PlayAttackMontage(Pair.Value, Section, EndDelegate, Rate);
	}
	return 0.0f;
}

void AQVCharacter::PlayAttackNoneMontage()
{
	OnPlayAttackNoneMontage();
}

float AQVCharacter::PlayAnimMontage(UAnimMontage* Montage, float, FName)
{
	if (!Montage)
	{
		return 0.0f;
	}
	const float Now = WorldNow(this);
	// Unlike PlayAttackMontage, this method sets the next attack time and binds the end delegate
	// itself; the montage plays at rate 1.
	NextAttackTime_ = Now + Montage->GetPlayLength();
	++PlayAttackMontage_;
	PlayAttackMontageStartTime_ = Now;
	CurrentAttack_ = Montage;
	if (State_ != ECharState::CS_Attack)
	{
		return 0.0f;
	}
	LastPlayAnimMontage_ = Montage;
	UAnimInstance* Anim = AnimOf(this);
	if (!Anim)
	{
		return 0.0f;
	}
	const float Length = Anim->Montage_Play(Montage, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
	if (Length > 0.0f && Anim->Montage_IsPlaying(Montage))
	{
		FOnMontageEnded EndDelegate = FOnMontageEnded::CreateUObject(this, &AQVCharacter::Default_MontageEnd, SkillID_);
		Anim->Montage_SetEndDelegate(EndDelegate, Montage);
	}
	return Length;
}

void AQVCharacter::StopAnimMontage(UAnimMontage* Montage)
{
	UAnimMontage* ToStop = Montage ? Montage : CurrentAttack_.Get();
	UAnimInstance* Anim = AnimOf(this);
	if (ToStop && Anim && Anim->Montage_IsPlaying(ToStop))
	{
		Anim->Montage_Stop(0.0f, ToStop);
		// The time planned for the full montage no longer holds, so the next attack may follow at
		// once.
		NextAttackTime_ = WorldNow(this);
	}
	SetStateStand();
}

void AQVCharacter::Default_MontageEnd(UAnimMontage* Montage, bool bInterrupted, int32 SkillID)
{
	OnMontageEnd(Montage, SkillID);
	// The OnMontageEnd hook hears of each end, but only the end of the current attack brings the
	// character back to Stand. If B has replaced A, the late end of A stops here.
	if (CurrentAttack_.IsValid() && CurrentAttack_.Get() != Montage)
	{
		return;
	}
	CurrentAttack_ = nullptr;
	if (IsMesActive(CharacterMesEffect, EMesmerizedState::Charm))
	{
		// The AI controller reads the new enemy into its blackboard when it next asks for it.
		EnemyPresent_ = GetCharacterWorld().FindHighPriorityEnemy(this);
	}
	AttackEndTime_ = WorldNow(this);
	OnMontageEnd_Complete(Montage);
	SetStateStand();
}

// ---- Death end ----------------------------------------------------------------------------------

void AQVCharacter::DeathEndAddImpulseDelegate()
{
	if (const FCharacterStaticData* Data = GetCharacterStaticData())
	{
		// A time above zero is what starts Dissolve_Tick; the body goes back to the pool after the
		// fixed wait below, however long the dissolve is.
		DissolveTime_ = Data->DissolveDuration_;
	}
	if (UWorld* World = GetWorld())
	{
		FTimerHandle Handle;
		World->GetTimerManager().SetTimer(Handle, this, &AQVCharacter::EndCharacter, 3.0f, false);
	}
}

void AQVCharacter::EndCharacter()
{
	EndCharacter_ = false;
	// The ragdoll and the capsule are put back before ReturnToPool, so that the next life does not
	// begin with a limp body without collision.
	SetRagdoll(false);
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
	}
	ReturnToPool();
}

void AQVCharacter::Dissolve_Tick(float DeltaSeconds)
{
	if (DissolveTime_ <= 0.0f)
	{
		return;
	}
	DissolveTime_ = FMath::Max(DissolveTime_ - DeltaSeconds, 0.0f);
	const FCharacterStaticData* Data = GetCharacterStaticData();
	const float Duration = Data ? Data->DissolveDuration_ : 1.0f;
	// Example: with a Duration of 2 and 0.5 left the ratio is 0.25 and the material gets 0.75. The
	// last step reaches exactly 0 and still writes 1; the tick after it returns early.
	const float Ratio = Duration > 0.0f ? FMath::Clamp(DissolveTime_ / Duration, 0.0f, 1.0f) : 0.0f;
	static const FName DissolveName(TEXT("Dissolve"));
	SetMeshScalar(GetMesh(), DissolveName, 1.0f - Ratio);
}

// ---- Knock-back ---------------------------------------------------------------------------------

void AQVCharacter::AddImpulse(FVector Impulse)
{
	UCharacterMovementComponent* Move = GetCharacterMovement();
	if (!Move || Impulse.Size() < 1e-8)
	{
		return;
	}
	const float Friction = FMath::Max(Move->BrakingFriction * Move->BrakingFrictionFactor, 0.0f);
	// Less friction means a longer slide and a longer lock: 8 times a factor of 0.5 gives 4 and a
	// lock of 0.25 seconds. Without friction it is one second.
	const float Lock = Friction == 0.0f ? 1.0f : 1.0f / Friction;
	if (UWorld* World = GetWorld())
	{
		// The timer of an earlier knock-back would otherwise switch the braking friction back in
		// the middle of this one.
		World->GetTimerManager().ClearTimer(MoveLockHandler_);
		World->GetTimerManager().SetTimer(MoveLockHandler_, this, &AQVCharacter::RestoreMoveLock_BrakingFriction, Lock, false);
	}
	Move->bUseSeparateBrakingFriction = true;
	// A short lock never cuts a longer one that is still running.
	MoveLockTime_ = FMath::Max(MoveLockTime_, WorldNow(this) + Lock);
	StopMovement();
	if (Impulse.Z > 0.0)
	{
		// An upward Z is a height to reach, turned into the starting speed by v = sqrt(2gh): 100
		// under a gravity of -980 gives about 443. Gravity is negative, hence the Abs.
		Impulse.Z = FMath::Sqrt(FMath::Abs(Impulse.Z * 2.0 * double(Move->GetGravityZ())));
	}
	// True applies the impulse as a change of velocity, so the character's mass plays no part.
	Move->AddImpulse(Impulse, true);
}

void AQVCharacter::RestoreMoveLock_BrakingFriction()
{
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		// Only the friction is put back here; the movement lock runs out by itself when IsMovable
		// compares the time with MoveLockTime_.
		Move->bUseSeparateBrakingFriction = false;
	}
}
