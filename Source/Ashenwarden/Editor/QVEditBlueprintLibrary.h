// UQVEditBlueprintLibrary: the developers' cheat and editor functions for blueprints. Most store a
// value in QVEditorSetting; SpawnObject makes an object, IsGamePlaying tells whether the game
// instance is alive, and UpdatePlayerEditSetting has the player's characters recompute their stats.
// The developer command qv.Dev.Cheat calls them from the console. Development builds only.
#pragma once

#include "Ashenwarden/Editor/QVEditorSetting.h"

#if AW_DEVELOPMENT_TOOLS

#include "Engine/Framework/GameplayStatics.h"


class UQVEditBlueprintLibrary : public UBlueprintFunctionLibrary
{
	AW_CLASS(UQVEditBlueprintLibrary, UBlueprintFunctionLibrary)

public:
	static void ActiveCheatMode();
	static void DeActiveCheatMode();
	static void SetCheatTable(UDataTable* pCheatDataTable);
	static void SetSelect_CheatTableRowName(FName rowName);
	static void SetPlayerPresetAsset(USaveDataAsset* pAsset);
	// A new object of the class inside the outer (null for a missing class or outer, an abstract
	// class, or an actor or component class, which only a world or an actor can make).
	static UObject* SpawnObject(UClass* ObjectClass, UObject* Outer);
	static void ActiveEditorMode(EEditorMode SelectMode, int32 SubStateFlag);
	static void DeActiveEditorMode(EEditorMode SelectMode);
	static void DeActiveEditorSubMode(EEditorMode SelectMode, int32 SubStateFlag);
	static void MonsterSpawnChange(const TArray<int32>& characterTableIDs);
	static void MonsterSpawnLock(bool bSpawnLock);
	static bool IsGamePlaying();
	// The number of player-team characters told to recompute (0 without a team manager).
	static int32 UpdatePlayerEditSetting();
	static void PlayerEquipAttackSpd(float fSpeed);
	static void PlayerEquipAttributeHitEffect(const TArray<UParticleSystem*>& HitFxList);

	// qv.Dev.Cheat <function> [arguments]: calls one function and prints the settings.
	static void Console_Cheat(const TArray<FString>& Args, UWorld* World);
};

#endif
