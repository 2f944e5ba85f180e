#include "Ashenwarden/Server/Offline/QVServerData.h"

void UQVServerData::InitData(FGameData* Record)
{
	UQVPlayerDataManager* Manager = NewObject<UQVPlayerDataManager>(this, UQVPlayerDataManager::StaticClass(), FName(TEXT("PlayerDataManager")));
	Manager->InitWithRecord(Record);
	PlayerDataManager_ = Manager;
}

void UQVServerData::BeginDestroy()
{
	if (UQVPlayerDataManager* Manager = PlayerDataManager_.Get())
	{
		Manager->MarkAsGarbage();
	}
	PlayerDataManager_ = nullptr;
	UObject::BeginDestroy();
}
