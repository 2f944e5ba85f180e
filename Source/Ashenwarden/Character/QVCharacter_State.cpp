#include "Ashenwarden/Character/QVCharacter.h"

void AQVCharacter::SetState(ECharState, int32) {}
void AQVCharacter::SetStateStand() {}
void AQVCharacter::SetStateAttack() {}
bool AQVCharacter::IsAttacking() const { return false; }
bool AQVCharacter::IsAttackable() const { return false; }
bool AQVCharacter::IsMovable() const { return false; }
bool AQVCharacter::IsAirborne() const { return false; }
void AQVCharacter::AddImpulse(FVector) {}
void AQVCharacter::RestoreMoveLock_BrakingFriction() {}
int32 AQVCharacter::GetSkillAvailable(AQVCharacter*&) const { return 0; }
int32 AQVCharacter::GetSkillAvailable() const { return 0; }
int32 AQVCharacter::GetSelectSkill(AQVCharacter*& OutTarget) { return GetSkillAvailable(OutTarget); }
void AQVCharacter::Default_MontageEnd(UAnimMontage*, bool, int32) {}
float AQVCharacter::PlayDefaultAttackMontage(FName, FOnMontageEnded&, float) { return 0.0f; }
float AQVCharacter::PlayAttackMontage(UAnimMontage*, FName, FOnMontageEnded&, float) { return 0.0f; }
void AQVCharacter::PlayAttackNoneMontage() { OnPlayAttackNoneMontage(); }
float AQVCharacter::PlayAnimMontage(UAnimMontage*, float, FName) { return 0.0f; }
void AQVCharacter::StopAnimMontage(UAnimMontage*) {}
void AQVCharacter::EndCharacter() {}
void AQVCharacter::DeathEndAddImpulseDelegate() {}
void AQVCharacter::Dissolve_Tick(float) {}
