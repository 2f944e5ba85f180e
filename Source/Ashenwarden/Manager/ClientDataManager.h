// UClientDataManager: the manager that owns the client's player-data manager and game record.
//
// For now it holds the least the game instance relies on: it hands the subsystem collection it is
// initialised from to the game instance (so that a restart can make every manager anew) and
// creates the client player-data manager.
#pragma once

#include "Ashenwarden/Manager/ManagerBase.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Core/CoreMinimal.h"



class UClientDataManager : public UManagerBase
{
	AW_CLASS(UClientDataManager, UManagerBase)

public:
	static TWeakObjectPtr<UClientDataManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	UQVPlayerDataManager* GetPlayerDataManager() const { return PlayerDataManager.Get(); }

private:
	TObjectPtr<UQVPlayerDataManager> PlayerDataManager;
};
