// What the game's fuzz targets share: a check that stops the run, a quiet log on the repository's
// own content folder, and the client's managers started as the game starts them.
#pragma once

#include <filesystem>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/Subsystem.h"

namespace AwFuzz
{
	// A broken promise is a finding: the fuzzer reports the input.
	inline void Check(bool bCondition)
	{
		if (!bCondition)
		{
			__builtin_trap();
		}
	}

	// Only fatal lines reach the console, and the content is the repository's own.
	inline void QuietOnGameContent()
	{
		GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
		LogAshenwarden.SetVerbosity(ELogVerbosity::NoLogging);
		LogTable.SetVerbosity(ELogVerbosity::NoLogging);
		const std::filesystem::path Content = std::filesystem::path(__FILE__).parent_path().parent_path() / "Content";
		FPaths::SetProjectContentDir(FString(Content.string().c_str()));
	}

	// The tables, server, analytics and client data managers in the game's order, and so the client's
	// player data. Install the services the managers call before Start.
	struct FClientManagers
	{
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		UTableManager* Tables = nullptr;
		UServerMgr* Server = nullptr;
		UAnalyticsManager* Analytics = nullptr;
		UClientDataManager* Client = nullptr;
		UQVPlayerDataManager* PlayerData = nullptr;

		void Start()
		{
			Tables = NewObject<UTableManager>();
			Tables->Initialize(Collection);
			Server = NewObject<UServerMgr>();
			Server->Initialize(Collection);
			Analytics = NewObject<UAnalyticsManager>();
			Analytics->Initialize(Collection);
			Client = NewObject<UClientDataManager>();
			Client->Initialize(Collection);
			PlayerData = UQVPlayerDataManager::Get();
		}
	};
}
