// The client's managers as the game starts them (server, analytics, client data and so the client's
// player data), optionally on the sample tables, for the length of one benchmark, test or fuzz run.
#pragma once

#include "Support/SourceTree.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/Subsystem.h"

namespace AwTest
{
	// The managers after the tables, in the game's order: server, analytics, client data (and so
	// the client's player data, returned).
	template <class TAnalytics = UAnalyticsManager>
	UQVPlayerDataManager* StartClientManagers(FSubsystemCollection<UGameInstanceSubsystem>& Collection, UServerMgr*& Server,
		TAnalytics*& Analytics, UClientDataManager*& Client)
	{
		Server = NewObject<UServerMgr>();
		Server->Initialize(Collection);
		Analytics = NewObject<TAnalytics>();
		Analytics->Initialize(Collection);
		Client = NewObject<UClientDataManager>();
		Client->Initialize(Collection);
		return UQVPlayerDataManager::Get();
	}

	struct FClientManagers
	{
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		UTableManager* Tables = nullptr;
		UServerMgr* Server = nullptr;
		UAnalyticsManager* Analytics = nullptr;
		UClientDataManager* Client = nullptr;
		UQVPlayerDataManager* PlayerData = nullptr;

		// Nothing started yet: Start does it (after the services the managers call are installed).
		FClientManagers() = default;
		// Started at once.
		explicit FClientManagers(bool bSampleTables) { Start(bSampleTables); }

		// With bSampleTables the sample content's tables are loaded first (not without the content).
		void Start(bool bSampleTables)
		{
			if (bSampleTables && AwTest::HasGameContent())
			{
				FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
				StartTables();
			}
			StartManagers();
		}
		// The tables of the content folder set already (a test's own content root), then the rest.
		void StartOnContentDir()
		{
			StartTables();
			StartManagers();
		}
		~FClientManagers()
		{
			for (UManagerBase* Manager : {static_cast<UManagerBase*>(Client), static_cast<UManagerBase*>(Analytics),
					 static_cast<UManagerBase*>(Server), static_cast<UManagerBase*>(Tables)})
			{
				if (Manager)
				{
					Manager->Deinitialize();
					Manager->MarkAsGarbage();
				}
			}
			if (Tables)
			{
				UTableManager::_Instance = nullptr;
			}
			FObjectSystem::CollectGarbage();
		}
		FClientManagers(const FClientManagers&) = delete;
		FClientManagers& operator=(const FClientManagers&) = delete;

	private:
		void StartTables()
		{
			Tables = NewObject<UTableManager>();
			Tables->Initialize(Collection);
		}
		void StartManagers() { PlayerData = StartClientManagers(Collection, Server, Analytics, Client); }
	};
}
