#include "Ashenwarden/Character/QVPlayerCharacter.h"

int32 AQVPlayerCharacter::GetOverrideWingIDs()
{
	return 0;
}

void AQVPlayerCharacter::GetOverrideSkeletalMesh(TSoftObjectPtr<USkeletalMesh>& Mesh, TArray<TSoftObjectPtr<UMaterialInterface>>& Materials,
	TArray<TSoftObjectPtr<UEffectDataAsset>>& EffectDataAssets)
{
}

TArray<int32> AQVPlayerCharacter::GetOverrideWeaponIDs()
{
	return {FallbackWeaponID};
}

void AQVPlayerCharacter::OnLoadArmorEffect(TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets) {}

void AQVPlayerCharacter::ChangeEquipWeapon() {}

void AQVPlayerCharacter::ChangeEquipArmor() {}

void AQVPlayerCharacter::ChangeEquipWing() {}

void AQVPlayerCharacter::OnCostumeChange(ECostumeKind Kind) {}

void AQVPlayerCharacter::OnAsyncChangeEquipArmor(TSoftObjectPtr<USkeletalMesh> Mesh, TArray<TSoftObjectPtr<UMaterialInterface>> Materials,
	TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets)
{
}

void AQVPlayerCharacter::OnAsyncChangeEquipWing(TSoftObjectPtr<USkeletalMesh> Mesh, TArray<TSoftObjectPtr<UMaterialInterface>> Materials,
	TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets) const
{
}

void AQVPlayerCharacter::OnAsyncCostume(TSoftObjectPtr<USkeletalMesh> Mesh) {}

int32 AQVPlayerCharacter::WingIDForAwakenLv(int32 AwakenLv)
{
	return 0;
}
