#include "Ashenwarden/Character/QVPlayerSkillCharacter.h"

#include "Ashenwarden/Skill/SkillBase.h"

AQVPlayerSkillCharacter::AQVPlayerSkillCharacter() = default;

void AQVPlayerSkillCharacter::ApplySkillActive(int32 ActionID, bool bHitEvent, bool bPlayFx, float HitEventInterval,
	FVector LocationOffset, FVector MoveVector)
{
}

void AQVPlayerSkillCharacter::OnBestSkillTarget_AttackRange(AQVCharacter*& Best, const FSkillRow* Row,
	TArray<AQVCharacter*>& Candidates) const
{
}

void AQVPlayerSkillCharacter::OnPrevAttack(FHitParam& HitParam) {}

void AQVPlayerSkillCharacter::OnPrev_InstanceAttack(FHitParam& HitParam, AQVCharacter* Victim) {}

void AQVPlayerSkillCharacter::OnPostAttack(FHitParam& HitParam, QVUnitInt Total, int32 Count)
{
	Super::OnPostAttack(HitParam, Total, Count);
}

void AQVPlayerSkillCharacter::OnPost_InstanceAttack(FDamageParam& DamageParam, AQVCharacter* Victim) {}

void AQVPlayerSkillCharacter::OnStart_Skill_AdditionalEffect(FHitParam& HitParam) {}

void AQVPlayerSkillCharacter::OnEnd_Skill_AdditionalEffect(FHitParam& HitParam) {}

void AQVPlayerSkillCharacter::OnMontageEnd(UAnimMontage* Montage, int32 SkillID) {}

void AQVPlayerSkillCharacter::PoolEndPlay()
{
	Super::PoolEndPlay();
}

USkillBase* AQVPlayerSkillCharacter::LoadInstanceSkillData(int32 SkillID, int32 AwakenLevel, int32 SkillLevel)
{
	return nullptr;
}

void AQVPlayerSkillCharacter::UnLoadInstanceSkillData(int32 SkillID) {}

void AQVPlayerSkillCharacter::RegisterPassiveSkill(const FSkillRow& Row) {}

const TArray<FSkillRow>* AQVPlayerSkillCharacter::GetPassiveRows(EBSkillStat Kind) const
{
	const FSkillTableContainer* Container = PassiveSkills_.Find(Kind);
	return Container ? &Container->SkillTables : nullptr;
}

const FSkillEquipEffect* AQVPlayerSkillCharacter::FindFirstEquipEffect(const FSkillRow& Row, EBSkillStat Kind)
{
	return nullptr;
}

bool AQVPlayerSkillCharacter::RollChance(float Chance)
{
	return Chance <= 0.0f || FMath::SRand() * 100.0f <= Chance;
}

USkillBase* AQVPlayerSkillCharacter::FindSkillObject(int32 SkillID) const
{
	USkillBase* const* Found = SkillObjects_.Find(SkillID);
	return Found ? *Found : nullptr;
}
