// QVEditorSetting: the editor and cheat settings of the whole process, as static members that the
// developer blueprints write through UQVEditBlueprintLibrary: a cheat switch, a cheat data table
// and its selected row, a player preset, the active editor modes with their sub-mode masks, and the
// monster spawn and player equipment data under test. Nothing of the game reads them; they live
// until the process ends and are never saved. Development builds only.
#pragma once

#include "Ashenwarden/Manager/SaveGameManager.h"

#if AW_DEVELOPMENT_TOOLS

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Object.h"

class UDataTable;
class UParticleSystem;
class USaveDataAsset;

AW_ENUM(EEditorMode, uint8, MonsterSpawn = 0, PlayerEquip = 1)

struct FMonsterEditData
{
	TArray<int32> CharacterTableIDs;
	bool bSpawnLock = false;
};

struct FPlayerEditData
{
	float AttackSpeed = 0.0f;
	TArray<TWeakObjectPtr<UParticleSystem>> HitFxList;
};

class QVEditorSetting
{
public:
	static bool UseCheatMode;
	static TWeakObjectPtr<UDataTable> DT_CheatDataTable;
	static FName EditorDataRow_Name;
	static TWeakObjectPtr<USaveDataAsset> PresetDataAsset;
	// Sub-state bit masks by mode; a mask of 0 is an inactive mode. Entries are never removed.
	static TMap<EEditorMode, int32> ActiveEditeMap;
	static FMonsterEditData MonsterData;
	static FPlayerEditData PlayerData;

	// The mode's mask becomes the value (the mode is added when missing).
	static void SetEditorMode(EEditorMode Mode, int32 Value);
	// ORs the flag in (the mode is added with 0 first when missing).
	static void SetEditorModeMask(EEditorMode Mode, int32 Flag);
	// Clears the flag's bits (the mode is added with 0 first when missing).
	static void SetEditorModeUnMask(EEditorMode Mode, int32 Flag);
	// The mode's mask; 0 for a mode never set.
	static int32 GetEditorMode(EEditorMode Mode);
	static void SetMonsterSpwanChange(const TArray<int32>& IDs);
	static FPlayerEditData& GetPlayerDataRef() { return PlayerData; }
	static FMonsterEditData& GetMonsterDataRef() { return MonsterData; }

	// One line of every setting (the developer command prints it).
	static FString Describe();
};

#endif
