// AQVCharacter: skill choice and cool-downs. Which target a skill aims at (FindSkillTarget and its
// best-target rules), when a skill may be used again (StartSkillTime_ / NextSkillTime_), what it
// costs (Skill_UseMP), the forced-skill queue and the read-outs for the HUD and the AI.
//
// The queue: a forced skill whose target cannot be found stays at the head and is tried again at the
// next attack (the character chooses its skills as usual meanwhile). A forced skill that can never
// play (the character does not have it, or it has no montage once the loads are done) is dropped
// from the head with one error, without starting its cool-down, so that it neither blocks the ids
// behind it nor restarts its own cool-down at every try. A forced skill enters the attack state
// before its montage plays, as a chosen one does, so that it plays, hits and ends.
//
// The cool-down gauge of a cool-down of zero length reads 1 (ready). Game thread only.
#include "Ashenwarden/Character/QVCharacter.h"

#include <cmath>
#include <limits>

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterAssetServices.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Character/QVCombatUtil.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Framework/World.h"

DEFINE_LOG_CATEGORY_STATIC(LogQVCharacterSkill, Log, All);

namespace
{
	float WorldNow(const AActor* Actor)
	{
		const UWorld* World = Actor ? Actor->GetWorld() : nullptr;
		return World ? float(World->GetTimeSeconds()) : 0.0f;
	}

	// The horizontal unit direction from one point to another; zero when shorter than the engine's
	// small number.
	FVector FlatDirection(const FVector& From, const FVector& To)
	{
		FVector Direction = To - From;
		Direction.Z = 0.0;
		return Direction.SizeSquared() < 1e-8 ? FVector::ZeroVector : Direction.GetSafeNormal();
	}

	float FlatDistSquared(const AActor* A, const AActor* B)
	{
		const FVector D = A->GetActorLocation() - B->GetActorLocation();
		return float(D.X * D.X + D.Y * D.Y);
	}
}

void AQVCharacter::AddForceSkillList(int32 SkillID)
{
	ForceSkillQueue_.push_back(SkillID);
}

bool AQVCharacter::CanForceSkillEverRun(int32 SkillID) const
{
	if (!SkillTables_.Contains(SkillID))
	{
		return false;
	}
	// Until the skill montages have arrived a missing one may still come.
	return !IsLoad_SkillMontage || SkillAnimMontages_.Contains(SkillID);
}

void AQVCharacter::DropForcedSkillThatNeverRuns(int32 SkillID)
{
	if (ForceSkillQueue_.empty() || ForceSkillQueue_.front() != SkillID)
	{
		return;
	}
	UE_LOG(LogQVCharacterSkill, Error, TEXT("Character %d (%s): forced skill %d %s; it is dropped from the queue"), CharacterID_, *GetName(),
		SkillID, SkillTables_.Contains(SkillID) ? TEXT("has no montage") : TEXT("is not one of its skills"));
	ForceSkillQueue_.pop_front();
}

bool AQVCharacter::TryForceSkillQueue()
{
	while (!ForceSkillQueue_.empty())
	{
		const int32 Head = ForceSkillQueue_.front();
		if (!CanForceSkillEverRun(Head))
		{
			DropForcedSkillThatNeverRuns(Head);
			continue;
		}
		if (IsSkillable(Head) && ForceExecuteSkill(Head))
		{
			ForceSkillQueue_.pop_front();
			return true;
		}
		return false;
	}
	return false;
}

bool AQVCharacter::ForceExecuteSkill(int32 SkillID)
{
	// A skill the character does not have, or one without a montage, can never be used this way:
	// nothing is spent on it, and at the head of the queue it is dropped so that it blocks nobody
	// (a skill it does not have has no cool-down entry either, so this comes first).
	if (!CanForceSkillEverRun(SkillID))
	{
		DropForcedSkillThatNeverRuns(SkillID);
		return false;
	}
	const float Now = WorldNow(this);
	const float* Next = NextSkillTime_.Find(SkillID);
	if (IsDead() || !Next || *Next > Now)
	{
		return false;
	}
	UAnimMontage* const* Found = SkillAnimMontages_.Find(SkillID);
	UAnimMontage* Montage = Found ? *Found : nullptr;
	if (!Montage)
	{
		return false;
	}
	AQVCharacter* Target = FindSkillTarget(SkillID, true, false);
	if (!Target)
	{
		return false;
	}
	SkillID_ = SkillID;
	if (Target->GetTeamID() != GetTeamID())
	{
		SetEnemyPresent(Target);
	}
	SetSkillTarget(Target);
	if (Target != this)
	{
		const FRotator Facing = FlatDirection(GetActorLocation(), Target->GetActorLocation()).Rotation();
		SetActorRotation(Facing);
		TargetLookAtRot_ = Facing;
	}
	SetNextSkillTime(SkillID_);

	// The attack state first, as the chosen skills enter it: the montage plays only in it.
	const ECharState OldState = State_;
	State_ = ECharState::CS_Attack;
	FOnMontageEnded EndDelegate = FOnMontageEnded::CreateUObject(this, &AQVCharacter::Default_MontageEnd, SkillID_);
	SetActiveSkill(SkillID_);
	NextAttackTime_ = Now + Montage->GetPlayLength();
	PlayAttackMontage(Montage, UAnimMontage::DefaultSectionName, EndDelegate, 1.0f);
	if (OldState != State_)
	{
		OnStateChanged(OldState, State_);
	}
	return true;
}

AQVCharacter* AQVCharacter::FindSkillTarget(int32 SkillID, bool bBest, bool /*bUnused*/) const
{
	const FSkillRow* Row = SkillTables_.Find(SkillID);
	if (!Row)
	{
		return nullptr;
	}
	TArray<AQVCharacter*> Candidates;
	switch (Row->SkillTarget)
	{
	case ESkillTarget::None:
		if (AQVCharacter* Enemy = GetEnemyPresent())
		{
			Candidates.Add(Enemy);
		}
		break;
	case ESkillTarget::TARGET:
		if (const AQVCharacter* Enemy = GetEnemyPresent())
		{
			GetCharacterWorld().GetTeamCharacters(GetWorld(), Enemy->GetTeamID(), Candidates);
		}
		break;
	case ESkillTarget::TEAM:
		GetCharacterWorld().GetTeamCharacters(GetWorld(), GetTeamID(), Candidates);
		break;
	case ESkillTarget::SELF:
		return Cast<AQVCharacter>(GetController() ? GetController()->GetPawn() : nullptr);
	default:
		return nullptr;
	}

	const float Reach = GetEffectiveRadius() + Row->Range;
	TArray<AQVCharacter*> Kept;
	for (AQVCharacter* Candidate : Candidates)
	{
		if (!IsValid(Candidate) || Candidate->IsDead())
		{
			continue;
		}
		const float Allowed = Reach + Candidate->GetEffectiveRadius();
		if (FlatDistSquared(this, Candidate) <= Allowed * Allowed)
		{
			Kept.Add(Candidate);
		}
	}
	if (Kept.IsEmpty())
	{
		return nullptr;
	}
	return bBest ? GetBestSkillTarget(Row, Kept) : Kept[0];
}

AQVCharacter* AQVCharacter::GetBestSkillTarget(const FSkillRow* Row, TArray<AQVCharacter*>& Candidates) const
{
	if (!Row || Candidates.IsEmpty())
	{
		return nullptr;
	}
	AQVCharacter* Best = Candidates[0];
	if (AQVCharacter* Enemy = GetEnemyPresent(); Enemy && Candidates.Contains(Enemy))
	{
		Best = Enemy;
	}
	auto ArmorOf = [](const AQVCharacter* C) -> int64 {
		const UCharacterStatusComponent* Status = C->GetCharacterStatus();
		return Status ? Status->GetArmor() : 0;
	};
	switch (Row->SkillActionType)
	{
	case ESkillActionType::ATTACK_Target_Defense_H:
	{
		if (Candidates.Num() >= 2)
		{
			Candidates.Sort([&](const AQVCharacter& A, const AQVCharacter& B) {
				if (A.IsDead() != B.IsDead())
				{
					return !A.IsDead();
				}
				return ArmorOf(&A) > ArmorOf(&B);
			});
		}
		const float Highest = float(ArmorOf(Candidates[0]));
		float Nearest = MAX_flt;
		AQVCharacter* Found = nullptr;
		for (AQVCharacter* Candidate : Candidates)
		{
			if (Candidate->IsDead() || float(ArmorOf(Candidate)) < Highest)
			{
				continue;
			}
			const float Dist = FlatDistSquared(this, Candidate);
			if (Dist < Nearest)
			{
				Nearest = Dist;
				Found = Candidate;
			}
		}
		if (Found)
		{
			Best = Found;
		}
		break;
	}
	case ESkillActionType::HEAL_HP:
	{
		Best = nullptr;
		float Lowest = 1.0f;
		for (AQVCharacter* Candidate : Candidates)
		{
			const UCharacterStatusComponent* Status = Candidate->GetCharacterStatus();
			if (Candidate->IsDead() || !Status)
			{
				continue;
			}
			const float Ratio = Status->GetHpRatio();
			if (Ratio < Lowest)
			{
				Lowest = Ratio;
				Best = Candidate;
			}
		}
		break;
	}
	case ESkillActionType::Range_ATTACK:
		OnBestSkillTarget_AttackRange(Best, Row, Candidates);
		break;
	default:
		break;
	}
	return Best;
}

float AQVCharacter::SetNextSkillTime(int32 SkillID)
{
	const FSkillRow* Row = SkillTables_.Find(SkillID);
	if (!Row)
	{
		return 0.0f;
	}
	const float Now = WorldNow(this);
	const float Percent = CharacterStatus ? CharacterStatus->GetSkillCollTimePercent() : 1.0f;
	const float Next = Row->CoolTime * Percent + Now;
	StartSkillTime_.Add(SkillID, Now);
	NextSkillTime_.Add(SkillID, Next);
	return Next;
}

void AQVCharacter::InitNextSkillTime(float Time)
{
	for (const auto& Skill : SkillTables_)
	{
		NextSkillTime_.Add(Skill.Key, Time);
	}
}

const FSkillRow* AQVCharacter::GetSkillTable(int32 SkillID) const
{
	return SkillTables_.Find(SkillID);
}

float AQVCharacter::GetSkillCoolTimeGauge(int32 SkillID) const
{
	const float* Start = StartSkillTime_.Find(SkillID);
	const float* Next = NextSkillTime_.Find(SkillID);
	if (!Start || !Next)
	{
		return 0.0f;
	}
	const float Now = WorldNow(this);
	// A cool-down of no length is over as it starts.
	if (*Next < Now || *Next == *Start)
	{
		return 1.0f;
	}
	return (Now - *Start) / (*Next - *Start);
}

int32 AQVCharacter::GetSkillCoolTimeCount(int32 SkillID) const
{
	const float* Start = StartSkillTime_.Find(SkillID);
	const float* Next = NextSkillTime_.Find(SkillID);
	const float Now = WorldNow(this);
	if (!Start || !Next || *Next < Now)
	{
		return 0;
	}
	const int32 Tenths = int32(((*Next - *Start) - (Now - *Start)) * 10.0f);
	if (Tenths < 1)
	{
		return 0;
	}
	return Tenths / 10 + (Tenths % 10 != 0 ? 1 : 0);
}

float AQVCharacter::GetMax_SkillRange() const
{
	float Max = 0.0f;
	for (const auto& Skill : SkillTables_)
	{
		Max = FMath::Max(Max, Skill.Value.Range);
	}
	return Max;
}

bool AQVCharacter::IsSkillable(int32 SkillID) const
{
	return true;
}

int32 AQVCharacter::Skill_UseMP(int32 SkillID) const
{
	const FSkillInfo* Info = GetSkillInfo(SkillID);
	if (!Info)
	{
		return 0;
	}
	return UQVPlayerDataManager::Calcul_SkillUseMp(SkillTables_.Find(SkillID), Info->Level);
}

void AQVCharacter::OnBestSkillTarget_AttackRange(AQVCharacter*& Best, const FSkillRow* Row, TArray<AQVCharacter*>& Candidates) const
{
	if (!Row)
	{
		return;
	}
	UAnimMontage* const* Montage = SkillAnimMontages_.Find(Row->SkillID);
	if (!Montage || !*Montage)
	{
		return;
	}
	for (const FAnimNotifyEvent& Event : (*Montage)->Notifies)
	{
		if (const IQVHitRangeNotify* HitRange = dynamic_cast<const IQVHitRangeNotify*>(Event.Notify.Get()))
		{
			Best = UQVCombatUtil::GetBestHitTarget(HitRange->GetHitRangeShape(), true, this, Row, Candidates, 8);
			return;
		}
	}
}

AQVCharacter* AQVCharacter::GetBestHitTargetFor(const FHitCollision& Shape, const FSkillRow* Row, TArray<AQVCharacter*>& Candidates,
	int32 Directions, bool bRotate) const
{
	return UQVCombatUtil::GetBestHitTarget(Shape, bRotate, this, Row, Candidates, Directions);
}
