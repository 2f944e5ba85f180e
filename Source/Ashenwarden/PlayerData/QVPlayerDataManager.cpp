#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVStatusSource.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"

namespace
{
	TWeakObjectPtr<UQVPlayerDataManager> GClientPlayerData;
	TWeakObjectPtr<UQVPlayerDataManager> GServerPlayerData;

	// The record of instances that are not bound: default-constructed on first use, destroyed at
	// exit. Only tests and the moments before Init should ever reach it.
	FGameData& UnboundGameData()
	{
		static FGameData Record;
		return Record;
	}
}

UQVPlayerDataManager* UQVPlayerDataManager::Get()
{
	return GClientPlayerData.Get();
}

UQVPlayerDataManager* UQVPlayerDataManager::GetServer()
{
	return GServerPlayerData.Get();
}

void UQVPlayerDataManager::SetClient(UQVPlayerDataManager* Manager)
{
	GClientPlayerData = Manager;
}

void UQVPlayerDataManager::SetServer(UQVPlayerDataManager* Manager)
{
	GServerPlayerData = Manager;
}

void UQVPlayerDataManager::Init(bool bServer)
{
	OnMoneyChanged.Clear();
	GameData_ = bServer ? UServerMgr::GetGameData() : UClientDataManager::GetGameData();
	if (!GameData_)
	{
		UE_LOG(LogTemp, Warning, TEXT("Player data (%s): no record to bind; the instance stays unbound"),
			bServer ? TEXT("server") : TEXT("client"));
	}
	PlayerCharacter_ = nullptr;
	bServer_ = bServer;
	// The added abilities' start (AddAbility_Init) is called here once that feature provides it.
	InitCostFacts();
	MinuteDt_ = 60.0f;
	NextIdleSyncTime_ = IdleSyncInterval;
	if (!bServer)
	{
		InstallOpenContentsQuery();
	}
	else
	{
		// The server prices the first 500 stat levels from their own rows as the client does: the
		// block rule alone prices level 500 from the next block, and a batch of level-ups the
		// client paid would cost the server more.
		InitEnhanceLevel_UpgradeCost();
	}
	AddAbility_Init();
}

void UQVPlayerDataManager::InitWithRecord(FGameData* Record)
{
	OnMoneyChanged.Clear();
	GameData_ = Record;
	PlayerCharacter_ = nullptr;
	bServer_ = true;
	InitCostFacts();
	// Priced as the client prices them (see Init).
	InitEnhanceLevel_UpgradeCost();
	MinuteDt_ = 60.0f;
	NextIdleSyncTime_ = IdleSyncInterval;
	AddAbility_Init();
}

void UQVPlayerDataManager::SetCharacterStats()
{
	if (!CharacterStatus_.GetObject() && !ServerCharacterStatus_.GetObject())
	{
		ServerCharacterStatus_ = GetGameServices().FindServerCharacterStatus();
	}
	if (IQVStatusSource* Status = GetStatusSource())
	{
		Status->SetCharacterStats();
	}
	GetBattleStageServices().RefreshOfflineStage();
}

float UQVPlayerDataManager::GetSkillCoolTimeGauge(int32 Slot) const
{
	const IQVPlayerHeroSource* Hero = Cast<IQVPlayerHeroSource>(PlayerCharacter_.GetObject());
	return Hero ? Hero->Hero_GetSkillCoolTimeGauge(Slot) : 0.0f;
}

int32 UQVPlayerDataManager::GetSkillCoolTimeCount(int32 Slot) const
{
	const IQVPlayerHeroSource* Hero = Cast<IQVPlayerHeroSource>(PlayerCharacter_.GetObject());
	return Hero ? Hero->Hero_GetSkillCoolTimeCount(Slot) : 0;
}

FGameData& UQVPlayerDataManager::GetGameData() const
{
	return GameData_ ? *GameData_ : UnboundGameData();
}
