#include "Ashenwarden/Character/QVCharacter.h"

void AQVCharacter::AN_HitTarget(FHitParam&, const FImpulseData&) {}
void AQVCharacter::AN_HitRange(FHitParam&, const FHitCollision&, FImpulseData&, FTransform*) {}
void AQVCharacter::AN_HitRange_Interval(FHitParam&, const FHitCollision&, FImpulseData&, float) {}
void AQVCharacter::Apply_HitRange(FHitParam, FHitCollision, FImpulseData, FTransform) {}
void AQVCharacter::PrevAttack(FHitParam&, int32) {}
void AQVCharacter::Prev_InstanceAttack(FHitParam&, AQVCharacter*) {}
void AQVCharacter::Post_InstanceAttack(FDamageParam&, AQVCharacter*) {}
void AQVCharacter::PostAttack(FHitParam&, QVUnitInt, int32, int32) {}
float AQVCharacter::Calc_NextAttackTime() const { return 0.0f; }
QVUnitInt AQVCharacter::Hit(AQVCharacter*, AActor*, FHitParam, const QVUnitInt&) { return QVUnitInt(); }
void AQVCharacter::Interval_Hit(float, AQVCharacter*, AActor*, FHitParam, const QVUnitInt&) {}
void AQVCharacter::Apply_Interval_Hit(FProveCharacter, TWeakObjectPtr<AActor>, FHitParam, QVUnitInt) {}
FDamageParam AQVCharacter::CreateDamageParam(const FHitParam&, AQVCharacter*, const QVUnitInt&) const { return FDamageParam(); }
float AQVCharacter::GetMinMaxDamage(const FDamageParam&) const { return 1.0f; }
QVUnitInt AQVCharacter::Calc_Damage(const FDamageParam&, QVUnitInt, EDamageType) const { return QVUnitInt(); }
QVUnitInt AQVCharacter::Damage(const FDamageParam&, const QVUnitInt&) { return QVUnitInt(); }
void AQVCharacter::PrevHit(FHitParam&, FDamageParam&) {}
void AQVCharacter::PostHit(FDamageParam&) {}
QVUnitInt AQVCharacter::OnDamage(const FDamageParam&, const QVUnitInt&) { return QVUnitInt(); }
QVUnitInt AQVCharacter::OnHeal(const FDamageParam&) { return QVUnitInt(); }
void AQVCharacter::FloatText_OnDamageReceived(QVUnitInt, const FDamageParam&, EDamageStatusBits) {}
FTransform AQVCharacter::FloatText_CalculateSpawnLocation(FVector Location) const { return FTransform(Location); }
void AQVCharacter::PlayDefaultHitVFXAtLocation() {}
void AQVCharacter::PlayDefaultHitSFXAtLocation() {}
EPhyMaterialType AQVCharacter::GetCurrentPhyMaterialType() const { return PhyMaterialType_; }
void AQVCharacter::HitColor(float, const FLinearColor&) {}
void AQVCharacter::HitColor_Tick(float) {}
void AQVCharacter::HitColor_Revert() {}
void AQVCharacter::ClearHitIDList() { AttackHitIDs_.Reset(); }
void AQVCharacter::ResetDamageMotionBlend() { DamageMotionBlend_ = 0.0f; }
float AQVCharacter::GetMesmerizedChance() const { return 0.0f; }
void AQVCharacter::SetMesmerizedStateWithInfo(const FMesmerizedInfo&, const FSimpleStatus&, bool) {}
void AQVCharacter::SetCharacterBuffInfo(FCharacterBuffInfo&, FSimpleStatus, AQVCharacter*) {}
void AQVCharacter::TakeEntryDamage(const FHitParam&) {}
void AQVCharacter::TakeFlatDamage(const QVUnitInt&, EDamageType) {}
void AQVCharacter::StrikeEnemiesAround(float, const FHitParam&) {}
void AQVCharacter::ApplyInstanceDamageAround(FName, const FSimpleStatus&, float) {}
void AQVCharacter::ApplyInstanceDamageTo(FName, AQVCharacter*, float) {}
void AQVCharacter::AN_HitRange(const FHitParam&, const FHitCollision&, const FImpulseData&) {}
void AQVCharacter::Apply_HitTarget(AActor*, const FHitParam&, const FImpulseData&) {}
void AQVCharacter::Apply_HitRange(AActor*, const FHitParam&, const FHitCollision&, const FImpulseData&) {}
