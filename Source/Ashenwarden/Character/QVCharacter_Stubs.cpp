// Placeholder bodies of the asset-load and skill-choice operations of AQVCharacter, so that the
// class links before those parts are written. The asset-load and skill-choice code replaces this
// file with QVCharacter_Assets.cpp and QVCharacter_Skill.cpp.
//
// The placeholder load finishes at once: it finds the character's DataTable row and marks every
// load done, so that a character's life runs end to end.
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/TableManager.h"

void AQVCharacter::OnLoadAsyncLoad() {}
void AQVCharacter::OnUnloadAsyncLoad() {}

// Five flags decide the answer; IsLoad_Completed_ is not among them and has no say here.
bool AQVCharacter::IsLoadAsyncLoad() const
{
	return IsLoad_SkeletalMesh && IsLoad_AnimInstance && IsLoad_AIController && IsLoad_AnimMontage && IsLoad_SkillMontage;
}

// Sets the one flag that LoadAsyncLoad leaves out of its own assignment, so IsLoadAsyncLoad stays
// false until this has run.
void AQVCharacter::UpdateSKillData() { IsLoad_SkillMontage = true; }

void AQVCharacter::GetOverrideSkeletalMesh(TSoftObjectPtr<USkeletalMesh>&, TArray<TSoftObjectPtr<UMaterialInterface>>&,
	TArray<TSoftObjectPtr<UEffectDataAsset>>&)
{
}

// Finds the row through the status component, copies five values from it, then raises the load
// flags. Without a status, table manager or row the flags still go up and the copied members keep
// their earlier values.
void AQVCharacter::LoadAsyncLoad()
{
	const FCharacterRow* Row = CharacterStatus ? CharacterStatus->GetCharacterTable() : nullptr;
	if (Row)
	{
		if (const UTableManager* Tables = UTableManager::_Instance.Get())
		{
			// KeyName is the lookup key when it is set; a KeyName of None falls back to Name.
			CharacterDTRow_ = Tables->CharacterDataTable_Find(Row->KeyName.IsNone() ? Row->Name : Row->KeyName);
		}
	}
	// The member is tested, not this call's lookup: when the lookup is skipped, a row kept from an
	// earlier load is copied again.
	if (CharacterDTRow_)
	{
		Weight_ = CharacterDTRow_->Weight;
		PhyMaterialType_ = CharacterDTRow_->PhyMaterialType;
		Immunities_ = CharacterDTRow_->Immunities;
		CanBodyExplosion_ = CharacterDTRow_->CanBodyExplosion;
		AlwaysBodyExplosion_ = CharacterDTRow_->AlwaysBodyExplosion;
	}
	IsLoad_SkeletalMesh = IsLoad_AnimInstance = IsLoad_AIController = IsLoad_AnimMontage = true;
	UpdateSKillData();
	// Called last, so the hook already finds IsLoadAsyncLoad true.
	OnLoadAsyncLoad();
}

void AQVCharacter::UnloadAsyncLoad()
{
	// Called before the flags drop, so the hook still sees the state of the load being undone.
	OnUnloadAsyncLoad();
	// IsLoad_Completed_ is cleared as well, while CharacterDTRow_ and the members copied from it
	// stay.
	IsLoad_Completed_ = IsLoad_SkeletalMesh = IsLoad_AnimInstance = IsLoad_AIController = IsLoad_AnimMontage =
		IsLoad_SkillMontage = false;
}

void AQVCharacter::OnAsyncSkeletalMesh(TSoftObjectPtr<USkeletalMesh>, TArray<TSoftObjectPtr<UMaterialInterface>>,
	TArray<TSoftObjectPtr<UEffectDataAsset>>)
{
}
void AQVCharacter::OnAsyncAnimInstance(TSoftClassPtr<UAnimInstance>) {}
void AQVCharacter::OnAsyncAnimMontage(TMap<ECharacterMontage, TSoftObjectPtr<UAnimMontage>>, TSoftObjectPtr<UAnimMontage>) {}
void AQVCharacter::OnAsyncAIController(TSoftClassPtr<AQVAIController>) {}
void AQVCharacter::OnAsyncParticle(TSoftObjectPtr<UParticleSystem>, UParticleSystem** Out)
{
	// Null is written through so that a caller reads no stale effect; a null Out is accepted.
	if (Out)
	{
		*Out = nullptr;
	}
}
void AQVCharacter::OnAsyncStateSounds(TMap<ECharState, TSoftObjectPtr<USoundCue>>) {}
void AQVCharacter::OnAsyncSatisfactionSound(TSoftObjectPtr<USoundCue>) {}
void AQVCharacter::OnAsyncSkillMontage(TMap<int32, TSoftObjectPtr<UAnimMontage>>) {}
void AQVCharacter::AnimMontage_PreLoadData(UAnimMontage*) const {}

void AQVCharacter::AddForceSkillList(int32 SkillID) { ForceSkillQueue_.push_back(SkillID); }
bool AQVCharacter::ForceExecuteSkill(int32) { return false; }
AQVCharacter* AQVCharacter::FindSkillTarget(int32, bool, bool) const { return GetEnemyPresent(); }
AQVCharacter* AQVCharacter::GetBestSkillTarget(const FSkillRow*, TArray<AQVCharacter*>& Candidates) const
{
	// List order decides: the first candidate is taken, and an empty list gives null.
	return Candidates.Num() > 0 ? Candidates[0] : nullptr;
}
void AQVCharacter::OnBestSkillTarget_AttackRange(AQVCharacter*&, const FSkillRow*, TArray<AQVCharacter*>&) const {}
float AQVCharacter::SetNextSkillTime(int32) { return 0.0f; }
// Overwrites the time of skills already in the map; a skill without an entry gets none.
void AQVCharacter::InitNextSkillTime(float Time)
{
	for (auto& Pair : NextSkillTime_)
	{
		Pair.Value = Time;
	}
}
const FSkillRow* AQVCharacter::GetSkillTable(int32 SkillID) const { return SkillTables_.Find(SkillID); }
float AQVCharacter::GetSkillCoolTimeGauge(int32) const { return 1.0f; }
int32 AQVCharacter::GetSkillCoolTimeCount(int32) const { return 0; }
float AQVCharacter::GetMax_SkillRange() const { return 0.0f; }
bool AQVCharacter::IsSkillable(int32) const { return true; }
int32 AQVCharacter::Skill_UseMP(int32) const { return 0; }
