// Rows of the battle DataTables that shape a stage (spawn and patrol ranges, light and fog) and the
// world's feedback (default hit effects, death actions, corpse fragments, instance damage, drop
// meshes). Sounds and grade colours are in BattleDataTableRows.h. Asset references are object paths.
#pragma once

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Transform.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Object/Reflection.h"

// DT_BattleStage, named by the stage id in decimal.
struct FBattleStageDTRow
{
	int32 MONSTER_SPAWN_RANGE = 0;
	int32 MONSTER_PATROL_RANGE = 0;

	AW_REFLECT(MONSTER_SPAWN_RANGE, MONSTER_PATROL_RANGE)
};
AW_DATATABLE_ROW(FBattleStageDTRow)

// DT_StageEnvironment, named "Story_<chapter>".
struct FStageEnvironmentDTRow
{
	bool UseLight = false;
	float Intensity = 0.0f;
	FLinearColor LightColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
	bool UseFog = false;
	FLinearColor FogColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);

	AW_REFLECT(UseLight, Intensity, LightColor, UseFog, FogColor)
};
AW_DATATABLE_ROW(FStageEnvironmentDTRow)

// DT_DefaultHitEffect, one row per material.
struct FDefaultHitEffectDTRow
{
	EPhyMaterialType type = EPhyMaterialType::Skin;
	FString HitFx;
	FString Sound;

	AW_REFLECT(type, HitFx, Sound)
};
AW_DATATABLE_ROW(FDefaultHitEffectDTRow)

// DT_DeathAction, named by the death action a dying character holds.
struct FDeathActionDTRow
{
	EDeathActionType DeathAction = EDeathActionType::None;
	float DeathActionDelay = 0.0f;
	FVector DeathImpulseVector = FVector(0.0, 0.0, 0.0);

	AW_REFLECT(DeathAction, DeathActionDelay, DeathImpulseVector)
};
AW_DATATABLE_ROW(FDeathActionDTRow)

// DT_CorpseFragment, named by the character's CorpseFragment or "Default".
struct FCorpseFragmentDTRow
{
	FString Fx;
	float FxScale = 1.0f;
	TArray<FString> Meshs;

	AW_REFLECT(Fx, FxScale, Meshs)
};
AW_DATATABLE_ROW(FCorpseFragmentDTRow)

// DT_InstanceDamage, named by the instance damage: the hit it applies, the shape that selects the
// targets of the auto-targeted form, the knock-back (when its UseImpulse is set) and the effect
// spawned at the source.
struct FInstanceDamageDTRow
{
	FHitParam HitParam;
	FHitCollision HitCollision;
	FImpulseData ImpulseData_;
	FString EffectAsset;
	FVector EffectScale = FVector(1.0, 1.0, 1.0);

	AW_REFLECT(HitParam, HitCollision, ImpulseData_, EffectAsset, EffectScale)
};
AW_DATATABLE_ROW(FInstanceDamageDTRow)

// DT_DropItems, named by the item row's DropItemRowName.
struct FDropItemDTRow
{
	FString StaticMesh_DropItem;

	AW_REFLECT(StaticMesh_DropItem)
};
AW_DATATABLE_ROW(FDropItemDTRow)

// Row structs with no DataTable of their own.
struct FCorpseFragmentDataTable
{
	FString Mesh;
	FString Fx;
	TArray<FString> Meshs;

	AW_REFLECT(Mesh, Fx, Meshs)
};
AW_DATATABLE_ROW(FCorpseFragmentDataTable)

// A group of test characters: each with its character id, experience, level and id.
struct FTestCharacterInfoGroupDTRow
{
	TArray<FPlayerCharacterInfo> CharacterInfos;

	AW_REFLECT(CharacterInfos)
};
AW_DATATABLE_ROW(FTestCharacterInfoGroupDTRow)

// The scene of the character preview: the sub-level it shows and where the character and the camera
// stand in it.
struct FPreviewSceneDTRow
{
	FName SubLevelName;
	FTransform CharacterOffset;
	FTransform CameraOffset;

	AW_REFLECT(SubLevelName, CharacterOffset, CameraOffset)
};
AW_DATATABLE_ROW(FPreviewSceneDTRow)
