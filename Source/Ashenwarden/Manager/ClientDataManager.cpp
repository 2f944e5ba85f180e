#include "Ashenwarden/Manager/ClientDataManager.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

TWeakObjectPtr<UClientDataManager> UClientDataManager::_Instance;

void UClientDataManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
	GetGameServices().SetManagerCollection(&Collection);
	FIdleSyncBatches* Lasting = GetGameServices().FindLastingIdleSyncBatches();
	Batches_ = Lasting ? Lasting : &OwnBatches_;
	UQVPlayerDataManager* PlayerData = NewObject<UQVPlayerDataManager>(this, FName(TEXT("ClientPlayerData")));
	PlayerDataManager = PlayerData;
	UQVPlayerDataManager::SetClient(PlayerData);
	GameData_ = FGameData();
	GameData_.Init();
	PlayerData->Init(false);
	UCtrl_StringData* StringData = NewObject<UCtrl_StringData>(this, FName(TEXT("CtrlStringData")));
	StringData->SetNumberUnit();
	CtrlStringData = StringData;
	UCtrl_StringData::SetClientStringData(StringData);
}

FBattleSyncData* UClientDataManager::FindBattleSyncData()
{
	UClientDataManager* Manager = _Instance.Get();
	return Manager ? &Manager->GetBattleSyncData() : nullptr;
}

FGameData* UClientDataManager::GetGameData()
{
	UClientDataManager* Manager = _Instance.Get();
	return Manager ? &Manager->GameData_ : nullptr;
}

void UClientDataManager::Deinitialize()
{
	if (UQVPlayerDataManager::Get() == PlayerDataManager.Get())
	{
		UQVPlayerDataManager::SetClient(nullptr);
	}
	if (UCtrl_StringData::FindClientStringData() == CtrlStringData.Get())
	{
		UCtrl_StringData::SetClientStringData(nullptr);
	}
	_Instance = nullptr;
}

// ---- Main screen ----------------------------------------------------------------------------------

void UClientDataManager::SetMainUI(UUserWidget* Widget)
{
	const UClass* MainUIClass = UClass::FindClass(TEXT("UMainUI"));
	pMainIU = Widget && MainUIClass && Widget->GetClass()->IsChildOf(MainUIClass) ? Widget : nullptr;
}

void UClientDataManager::MainMenuUpdateData()
{
	if (UUserWidget* MainUI = pMainIU.Get())
	{
		GetUIServices().MainUI_UpdateData(MainUI);
	}
}

void UClientDataManager::SetEventInfo(FEventInfo Info)
{
	if (Info.EventID >= 1)
	{
		EventInfos_.Add(Info.EventID, MoveTemp(Info));
	}
}

TArray<int32> UClientDataManager::GetEventIDs_ActivityEvents() const
{
	const FDateTime Now = GetGameServices().GetServerTime();
	TArray<int32> Active;
	for (const auto& Entry : EventInfos_)
	{
		if (Entry.Value.EndDate >= Now)
		{
			Active.AddUnique(Entry.Value.EventID);
		}
	}
	return Active;
}
