// The game's own tables for a test that drives the offline server through its transport: the
// server holds what it is told to the stages, items and monsters of the tables.
#pragma once

#include "Support/SourceTree.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/Subsystem.h"

class FScopedGameTables
{
public:
	FScopedGameTables()
	{
		if (!AwTest::HasGameContent())
		{
			return;
		}
		ContentBefore = FPaths::ProjectContentDir();
		FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
		Tables = NewObject<UTableManager>();
		Tables->Initialize(Collection);
	}
	~FScopedGameTables()
	{
		if (Tables)
		{
			Tables->Deinitialize();
			Tables->MarkAsGarbage();
			UTableManager::_Instance = nullptr;
			FPaths::SetProjectContentDir(ContentBefore);
		}
	}
	FScopedGameTables(const FScopedGameTables&) = delete;
	FScopedGameTables& operator=(const FScopedGameTables&) = delete;

	bool IsLoaded() const { return Tables != nullptr; }

private:
	FSubsystemCollection<UGameInstanceSubsystem> Collection;
	UTableManager* Tables = nullptr;
	FString ContentBefore;
};
