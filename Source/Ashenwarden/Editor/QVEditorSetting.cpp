#include "Ashenwarden/Editor/QVEditorSetting.h"

#if AW_DEVELOPMENT_TOOLS

#include "Engine/Framework/DataTable.h"

bool QVEditorSetting::UseCheatMode = false;
TWeakObjectPtr<UDataTable> QVEditorSetting::DT_CheatDataTable;
FName QVEditorSetting::EditorDataRow_Name;
TWeakObjectPtr<USaveDataAsset> QVEditorSetting::PresetDataAsset;
TMap<EEditorMode, int32> QVEditorSetting::ActiveEditeMap;
FMonsterEditData QVEditorSetting::MonsterData;
FPlayerEditData QVEditorSetting::PlayerData;

void QVEditorSetting::SetEditorMode(EEditorMode Mode, int32 Value)
{
	ActiveEditeMap.Add(Mode, Value);
}

void QVEditorSetting::SetEditorModeMask(EEditorMode Mode, int32 Flag)
{
	ActiveEditeMap.FindOrAdd(Mode) |= Flag;
}

void QVEditorSetting::SetEditorModeUnMask(EEditorMode Mode, int32 Flag)
{
	ActiveEditeMap.FindOrAdd(Mode) &= ~Flag;
}

int32 QVEditorSetting::GetEditorMode(EEditorMode Mode)
{
	const int32* Mask = ActiveEditeMap.Find(Mode);
	return Mask ? *Mask : 0;
}

void QVEditorSetting::SetMonsterSpwanChange(const TArray<int32>& IDs)
{
	if (&IDs != &MonsterData.CharacterTableIDs)
	{
		MonsterData.CharacterTableIDs = IDs;
	}
}

FString QVEditorSetting::Describe()
{
	FString Modes;
	for (const TPair<EEditorMode, int32>& Entry : ActiveEditeMap)
	{
		Modes += FString::Printf(TEXT("%s%s=%d"), Modes.IsEmpty() ? TEXT("") : TEXT(","), *EnumToString(Entry.Key), Entry.Value);
	}
	FString Ids;
	for (int32 Id : MonsterData.CharacterTableIDs)
	{
		Ids += FString::Printf(TEXT("%s%d"), Ids.IsEmpty() ? TEXT("") : TEXT(","), Id);
	}
	const UDataTable* Table = DT_CheatDataTable.Get();
	return FString::Printf(TEXT("cheat %s, table %s, row %s, modes [%s], monsters [%s] lock %s, attack speed %g, hit effects %d"),
		UseCheatMode ? TEXT("on") : TEXT("off"), Table ? *Table->GetName() : TEXT("None"), *EditorDataRow_Name.ToString(), *Modes, *Ids,
		MonsterData.bSpawnLock ? TEXT("on") : TEXT("off"), double(PlayerData.AttackSpeed), PlayerData.HitFxList.Num());
}

#endif
