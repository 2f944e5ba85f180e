#include "Ashenwarden/Editor/QVEditBlueprintLibrary.h"

#if AW_DEVELOPMENT_TOOLS

#include <cstdio>
#include <cstdlib>

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Manager/SaveDataAsset.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/World.h"

void UQVEditBlueprintLibrary::ActiveCheatMode() { QVEditorSetting::UseCheatMode = true; }
void UQVEditBlueprintLibrary::DeActiveCheatMode() { QVEditorSetting::UseCheatMode = false; }
void UQVEditBlueprintLibrary::SetCheatTable(UDataTable* pCheatDataTable) { QVEditorSetting::DT_CheatDataTable = pCheatDataTable; }
void UQVEditBlueprintLibrary::SetSelect_CheatTableRowName(FName rowName) { QVEditorSetting::EditorDataRow_Name = rowName; }
void UQVEditBlueprintLibrary::SetPlayerPresetAsset(USaveDataAsset* pAsset) { QVEditorSetting::PresetDataAsset = pAsset; }

UObject* UQVEditBlueprintLibrary::SpawnObject(UClass* ObjectClass, UObject* Outer)
{
	return UGameplayStatics::SpawnObject(ObjectClass, Outer);
}

void UQVEditBlueprintLibrary::ActiveEditorMode(EEditorMode SelectMode, int32 SubStateFlag)
{
	QVEditorSetting::SetEditorModeMask(SelectMode, SubStateFlag);
}

void UQVEditBlueprintLibrary::DeActiveEditorMode(EEditorMode SelectMode)
{
	QVEditorSetting::SetEditorMode(SelectMode, 0);
}

void UQVEditBlueprintLibrary::DeActiveEditorSubMode(EEditorMode SelectMode, int32 SubStateFlag)
{
	QVEditorSetting::SetEditorModeUnMask(SelectMode, SubStateFlag);
}

void UQVEditBlueprintLibrary::MonsterSpawnChange(const TArray<int32>& characterTableIDs)
{
	QVEditorSetting::SetMonsterSpwanChange(characterTableIDs);
}

void UQVEditBlueprintLibrary::MonsterSpawnLock(bool bSpawnLock) { QVEditorSetting::MonsterData.bSpawnLock = bSpawnLock; }

bool UQVEditBlueprintLibrary::IsGamePlaying()
{
	return UQVGameInstance::_Instance.IsValid();
}

int32 UQVEditBlueprintLibrary::UpdatePlayerEditSetting()
{
	UTeamManager* Teams = UTeamManager::Get();
	if (!Teams)
	{
		return 0;
	}
	int32 Updated = 0;
	for (AQVCharacter* Character : Teams->GetCharacters(1))
	{
		if (IsValid(Character))
		{
			Character->UpdateStat();
			++Updated;
		}
	}
	return Updated;
}

void UQVEditBlueprintLibrary::PlayerEquipAttackSpd(float fSpeed) { QVEditorSetting::PlayerData.AttackSpeed = fSpeed; }

void UQVEditBlueprintLibrary::PlayerEquipAttributeHitEffect(const TArray<UParticleSystem*>& HitFxList)
{
	QVEditorSetting::PlayerData.HitFxList.Reset();
	for (UParticleSystem* Fx : HitFxList)
	{
		QVEditorSetting::PlayerData.HitFxList.Add(Fx);
	}
}

namespace
{
	bool ParseMode(const FString& Text, EEditorMode& Out)
	{
		return StringToEnum(Text, Out);
	}

	int32 ParseInt(const TArray<FString>& Args, int32 Index)
	{
		return Args.IsValidIndex(Index) ? int32(std::strtol(*Args[Index], nullptr, 10)) : 0;
	}
}

void UQVEditBlueprintLibrary::Console_Cheat(const TArray<FString>& Args, UWorld* World)
{
	const FString Function = Args.Num() > 0 ? Args[0] : FString();
	EEditorMode Mode = EEditorMode::MonsterSpawn;
	const bool bMode = Args.Num() > 1 && ParseMode(Args[1], Mode);
	if (Function.Equals(TEXT("ActiveCheatMode"), ESearchCase::IgnoreCase))
	{
		ActiveCheatMode();
	}
	else if (Function.Equals(TEXT("DeActiveCheatMode"), ESearchCase::IgnoreCase))
	{
		DeActiveCheatMode();
	}
	else if (Function.Equals(TEXT("SetCheatTable"), ESearchCase::IgnoreCase) && Args.Num() > 1)
	{
		SetCheatTable(Cast<UDataTable>(StaticLoadObject(UDataTable::StaticClass(), Args[1])));
	}
	else if (Function.Equals(TEXT("SetSelect_CheatTableRowName"), ESearchCase::IgnoreCase) && Args.Num() > 1)
	{
		SetSelect_CheatTableRowName(FName(*Args[1]));
	}
	else if (Function.Equals(TEXT("ActiveEditorMode"), ESearchCase::IgnoreCase) && bMode)
	{
		ActiveEditorMode(Mode, ParseInt(Args, 2));
	}
	else if (Function.Equals(TEXT("DeActiveEditorMode"), ESearchCase::IgnoreCase) && bMode)
	{
		DeActiveEditorMode(Mode);
	}
	else if (Function.Equals(TEXT("DeActiveEditorSubMode"), ESearchCase::IgnoreCase) && bMode)
	{
		DeActiveEditorSubMode(Mode, ParseInt(Args, 2));
	}
	else if (Function.Equals(TEXT("MonsterSpawnChange"), ESearchCase::IgnoreCase))
	{
		TArray<int32> Ids;
		for (int32 Index = 1; Index < Args.Num(); ++Index)
		{
			Ids.Add(ParseInt(Args, Index));
		}
		MonsterSpawnChange(Ids);
	}
	else if (Function.Equals(TEXT("MonsterSpawnLock"), ESearchCase::IgnoreCase))
	{
		MonsterSpawnLock(ParseInt(Args, 1) != 0);
	}
	else if (Function.Equals(TEXT("PlayerEquipAttackSpd"), ESearchCase::IgnoreCase))
	{
		PlayerEquipAttackSpd(Args.Num() > 1 ? float(std::strtod(*Args[1], nullptr)) : 0.0f);
	}
	else if (Function.Equals(TEXT("IsGamePlaying"), ESearchCase::IgnoreCase))
	{
		std::printf("  cheat: IsGamePlaying %s\n", IsGamePlaying() ? "true" : "false");
	}
	else if (Function.Equals(TEXT("UpdatePlayerEditSetting"), ESearchCase::IgnoreCase))
	{
		std::printf("  cheat: UpdatePlayerEditSetting recomputed %d player-team character(s)\n", UpdatePlayerEditSetting());
	}
	else if (Function.Equals(TEXT("SpawnObject"), ESearchCase::IgnoreCase) && Args.Num() > 1)
	{
		UClass* Class = UClass::FindClass(Args[1]);
		UObject* Made = SpawnObject(Class, World);
		std::printf("  cheat: SpawnObject %s -> %s\n", *Args[1], Made ? *Made->GetName() : "None");
	}
	else if (!Function.IsEmpty())
	{
		std::printf("  cheat: unknown function or arguments: %s\n", *Function);
	}
	std::printf("  cheat: %s\n", *QVEditorSetting::Describe());
}

#endif
