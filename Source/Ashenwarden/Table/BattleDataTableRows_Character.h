// Rows of the battle DataTables for characters, weapons, armours, AI controllers, skills, crowd
// control, buffs, costumes and the monster picture book. Asset references are object paths as
// written ("/Game/Tavik/Character/Hero/SK_Hero.SK_Hero"); the character's asset load resolves them.
// Maps keyed by a character enumeration (montages, state sounds) are written keyed by the
// enumerator's name ("Attack01", "CS_Death"; letter case does not matter).
#pragma once

#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Object/Reflection.h"

// Looks and physics of a character kind (DT_Characters, named by the character's KeyName or Name).
struct FCharacterDTRow
{
	FVector SkeletalMeshLocation = FVector(0.0, 0.0, 0.0);
	float CapsuleHalfHeight = 88.0f;
	float CapsuleRadius = 34.0f;
	float Weight = 0.0f;
	EPhyMaterialType PhyMaterialType = EPhyMaterialType::Skin;
	TSet<EMesmerizedState> Immunities;
	// The DT_CorpseFragment row; None means the row "Default".
	FName CorpseFragment;
	bool CanBodyExplosion = false;
	bool AlwaysBodyExplosion = false;
	FString SkeletalMesh;
	FString CharacterBPTemplate;
	TArray<FString> ChangeMaterals;
	FString AnimInstance;
	FString AttackMontage;
	float DamagAnimBlendRate = 0.0f;
	FString CharacterSprite;
	TMap<ECharacterMontage, FString> Montages;
	TMap<EPreviewCharacterMontage, FString> PreViewMontages;
	TMap<ECharState, FString> StateSounds;
	FString BloodFx;
	FString SatisfactionSound;

	AW_REFLECT(SkeletalMeshLocation, CapsuleHalfHeight, CapsuleRadius, Weight, PhyMaterialType, Immunities, CorpseFragment,
		CanBodyExplosion, AlwaysBodyExplosion, SkeletalMesh, CharacterBPTemplate, ChangeMaterals, AnimInstance, AttackMontage,
		DamagAnimBlendRate, CharacterSprite, Montages, PreViewMontages, StateSounds, BloodFx, SatisfactionSound)
};
AW_DATATABLE_ROW(FCharacterDTRow)

// A weapon's look (DT_Weapons, named by the weapon row's Name). A row names a static or a skeletal
// mesh, not both.
struct FWeaponDTRow
{
	bool bIsDetachType = false;
	FString WeaponMesh;
	FString SkeletalWeaponMesh;
	FString AnimAsset;
	FString WeaponEffectDataAsset;
	TArray<FString> WeaponEffectDataAsset_List;

	bool NamesBothMeshes() const { return !WeaponMesh.IsEmpty() && !SkeletalWeaponMesh.IsEmpty(); }

	AW_REFLECT(bIsDetachType, WeaponMesh, SkeletalWeaponMesh, AnimAsset, WeaponEffectDataAsset, WeaponEffectDataAsset_List)
};
AW_DATATABLE_ROW(FWeaponDTRow)

// The body of an armour (DT_Armors, named by the armour row's Name2).
struct FArmorDTRow
{
	FString SkeletalMesh;
	TArray<FString> Materials;
	TArray<FString> ArmorEffectDataAssets;

	AW_REFLECT(SkeletalMesh, Materials, ArmorEffectDataAssets)
};
AW_DATATABLE_ROW(FArmorDTRow)

// The AI controller class of a character (DT_AIController, named by the character's AIName).
struct FAIControllerDTRow
{
	FString AIController;

	AW_REFLECT(AIController)
};
AW_DATATABLE_ROW(FAIControllerDTRow)

// A skill's montage, object class and icon (DT_Skills, named by the skill row's DataName).
struct FSkillDTRow
{
	FString SkillMontage;
	FString SkillObject;
	FString Sprite;

	AW_REFLECT(SkillMontage, SkillObject, Sprite)
};
AW_DATATABLE_ROW(FSkillDTRow)

// The look of a crowd-control state (DT_Mesmerized, keyed by MesmerizedState).
struct FMesmerizedDTRow
{
	EMesmerizedState MesmerizedState = EMesmerizedState::None;
	FString Material;
	FString EffectAsset;
	FName Eff_Socket;
	bool IsFloorAttach = false;
	FVector Eff_LocationOffset = FVector(0.0, 0.0, 0.0);
	FVector Eff_Scale = FVector(1.0, 1.0, 1.0);
	FString TickDmg_Effect;
	FString DeathEffect;
	FString DeathSound;

	AW_REFLECT(MesmerizedState, Material, EffectAsset, Eff_Socket, IsFloorAttach, Eff_LocationOffset, Eff_Scale, TickDmg_Effect,
		DeathEffect, DeathSound)
};
AW_DATATABLE_ROW(FMesmerizedDTRow)

// The look of a buff (DT_CharacterBuff, keyed by BuffType).
struct FCharacterBuffDTRow
{
	ECharacterBuffType BuffType = ECharacterBuffType::None;
	FString Buff_Effect;
	FName Effect_Socket;
	bool IsFloorAttach = false;
	FVector Effect_LocationOffset = FVector(0.0, 0.0, 0.0);
	FVector Effect_Scale = FVector(1.0, 1.0, 1.0);

	AW_REFLECT(BuffType, Buff_Effect, Effect_Socket, IsFloorAttach, Effect_LocationOffset, Effect_Scale)
};
AW_DATATABLE_ROW(FCharacterBuffDTRow)

// A costume (DT_Costume, keyed by CostumeID).
struct FCostumeInfoDTRow
{
	int32 CostumeID = 0;
	int32 CostumeKind = 0;
	FString NameKor;
	int32 CoinKind = 0;
	int32 NeedCoin = 0;
	int32 CoinMin = 0;
	FString ImagePath;
	FString SkeletalMesh;
	TArray<int32> WeaponIDs;
	int32 Open = 0;
	int32 Equip = 0;

	AW_REFLECT(CostumeID, CostumeKind, NameKor, CoinKind, NeedCoin, CoinMin, ImagePath, SkeletalMesh, WeaponIDs, Open, Equip)
};
AW_DATATABLE_ROW(FCostumeInfoDTRow)

// An entry of the monster picture book (DT_MonsterInfo).
struct FMonsterInfoDTRow
{
	int32 nID = 0;
	FString szMonsterName;
	FString szNameKor;
	FString szImagePath;
	int32 nAttack = 0;
	FString nHP;
	FString sHP;
	int32 nExp = 0;
	FString nGold;
	FString sGold;
	FString szBooty;
	int32 nAbrasiveS = 0;
	int32 nAbrasiveE = 0;
	int32 nSoulStone = 0;
	int32 nEquipment1 = 0;
	FString szE1;
	int32 nEquipment2 = 0;
	FString szE2;

	AW_REFLECT(nID, szMonsterName, szNameKor, szImagePath, nAttack, nHP, sHP, nExp, nGold, sGold, szBooty, nAbrasiveS, nAbrasiveE,
		nSoulStone, nEquipment1, szE1, nEquipment2, szE2)
};
AW_DATATABLE_ROW(FMonsterInfoDTRow)

// Row structs with no DataTable of their own.
struct FAvatarDTRow
{
	FString SkeletalMesh;
	FString FX_PSEffect;
	FString FX_NSEffect;

	AW_REFLECT(SkeletalMesh, FX_PSEffect, FX_NSEffect)
};
AW_DATATABLE_ROW(FAvatarDTRow)

struct FSkillInfoDTRow
{
	int32 SkillID = 0;
	int32 HeroID = 0;
	FString Image;
	int32 iCanLv = 0;
	int32 iMaxLv = 0;
	FString sName;
	FString sNickName;
	FString sEx1;
	FString sEx2;
	FString sEx3;
	FString sEx4;

	AW_REFLECT(SkillID, HeroID, Image, iCanLv, iMaxLv, sName, sNickName, sEx1, sEx2, sEx3, sEx4)
};
AW_DATATABLE_ROW(FSkillInfoDTRow)

struct FSoulInfoDTRow
{
	FString Mesh;
	FString AnimInstance;

	AW_REFLECT(Mesh, AnimInstance)
};
AW_DATATABLE_ROW(FSoulInfoDTRow)
