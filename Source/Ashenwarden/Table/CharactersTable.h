// The character table: one row per kind of battle character (the hero, monsters, bosses, souls,
// pets, the defence symbol ...), keyed by the character id. The row holds the stat values, ranges,
// radii, skills and weapons, the portraits and the names of the DataTable rows with the meshes,
// animations and AI controller. The stage tables turn monster names into ids through Name.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"

struct FCharacterRow : public FRowBase
{
	int32 ID = 0;
	// The key of the display name in the character name strings ("szName", lower-cased).
	FString TableInKey;
	// Made from TableInKey; the stage tables map names to ids by it.
	FName Name;
	// The DT_Characters row the character's assets come from; Name when the column is empty.
	FName KeyName;
	FText TextName;
	FText CharNickName;
	// The DT_AIController row; None loads none.
	FName AIName;
	float Scale = 1.0f;
	float BaseHP = 1.0f;
	float BaseHP2 = 1.0f;
	float BaseAttackDamage = 1.0f;
	float BaseMagicDamage = 1.0f;
	float BaseAttackSpeed = 1.0f;
	float AttackRange = 10.0f;
	float BaseArmor = 0.0f;
	float BaseMagicResist = 0.0f;
	float AttackSpeed = 1.0f;
	float CriticalChance = 0.0f;
	float CriticalPower = 0.0f;
	float BloodSucking = 0.0f;
	float Accuracy = 0.0f;
	// From "fEvasion".
	float Dodge = 0.0f;
	float PenetrationArmor = 0.0f;
	float PenetrationMagicResist = 0.0f;
	float MoveSpeed = 400.0f;
	float PatrolMoveSpeed = 100.0f;
	TArray<int32> SkillIDs;
	TArray<int32> WeaponItemIDs;
	int32 DefaultLevel = 1;
	float FindEnemyRange = 300.0f;
	float RewardGold = 1.0f;
	bool bUsePictureBook = false;
	float BodyRadius = 0.0f;
	float PushRadius = 50.0f;
	int32 DamageFontLocation = 0;
	int32 IgnoreMesmerized = 0;
	int32 IgnoreFreezeDamage = 0;
	int32 IgnoreAirborn = 0;
	// Portraits: the sprites by their object paths as written; loaded when a portrait is asked for.
	TSoftObjectPtr<UPaperSprite> Sprite;
	TSoftObjectPtr<UPaperSprite> BigImageAsset;
};

class UCharactersTable : public UQVTableBase
{
	AW_CLASS(UCharactersTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Characters")); }

	void* Find(int32 ID) override { return Tables_.Find(ID); }
	const void* Find(int32 ID) const override { return Tables_.Find(ID); }
	const FCharacterRow* FindRow(int32 ID) const { return Tables_.Find(ID); }
	const TArray<FCharacterRow*>& GetTableList() const { return TableList_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	int32 GetNumRows() const override { return Tables_.Num(); }

	TMap<int32, FCharacterRow> Tables_;

private:
	TArray<FCharacterRow*> TableList_;
};

namespace AwTablePaths
{
	// An asset path from table text that may be resolved: under "/Game/", no "." or ".." part, no
	// backslash. Other paths are refused (empty result).
	FString CheckedAssetPath(const FString& Path);
	// The sprite loaded into memory (a copy of the reference, which remembers the object), or an
	// empty reference when the path is empty or gives no sprite.
	TSoftObjectPtr<UPaperSprite> LoadedSprite(const TSoftObjectPtr<UPaperSprite>& Sprite);
}
