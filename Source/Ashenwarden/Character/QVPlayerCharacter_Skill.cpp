#include "Ashenwarden/Character/QVPlayerCharacter.h"

#include "Ashenwarden/Skill/SkillBase.h"

void AQVPlayerCharacter::UpdateSKillData() {}

void AQVPlayerCharacter::Update_ToggleSkillState(int32 SkillID) {}

void AQVPlayerCharacter::SetActiveSkill(int32 SkillID)
{
	SkillID_ = SkillID;
	ActiveSKillObject = nullptr;
}

int32 AQVPlayerCharacter::CalcSkillUseMP(const FSkillRow& Row, int32 Level)
{
	return Row.MinUseMP;
}

int32 AQVPlayerCharacter::GetSelectSkill(AQVCharacter*& OutTarget)
{
	return Super::GetSelectSkill(OutTarget);
}

int32 AQVPlayerCharacter::OverrideSkillSelect(const TArray<int32>& SkillIDs) const
{
	return -1;
}

void AQVPlayerCharacter::OnPrev_InstanceAttack(FHitParam& HitParam, AQVCharacter* Victim)
{
	Super::OnPrev_InstanceAttack(HitParam, Victim);
}

void AQVPlayerCharacter::OnPostAttack(FHitParam& HitParam, QVUnitInt Total, int32 Count)
{
	Super::OnPostAttack(HitParam, Total, Count);
}

void AQVPlayerCharacter::OnPassiveSkillTick() {}

bool AQVPlayerCharacter::IsSkillable(int32 SkillID) const
{
	return Super::IsSkillable(SkillID);
}

bool AQVPlayerCharacter::IsSkillable_Detail(int32 SkillID) const
{
	return IsSkillable(SkillID);
}

int32 AQVPlayerCharacter::GetSkillLevel(int32 SkillID) const
{
	return 0;
}

const FSkillInfo* AQVPlayerCharacter::GetSkillInfo(int32 SkillID) const
{
	return nullptr;
}
