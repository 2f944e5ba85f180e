// The feature controllers built by the client data manager's set-up over the sample tables and
// the game's own string tables, on the player data test's managers. The string tables are read
// afresh from the game's content for each test and dropped after it, so tests of other fixtures
// in the same process (which read their own content roots) find none of these.
#pragma once

#include <optional>

#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Engine/Config/Paths.h"
#include "Engine/Text/StringTable.h"

class FSampleControllersTest : public AwPlayerDataTest::PlayerDataTest
{
protected:
	void SetUp() override
	{
		PlayerDataTest::SetUp();
		Tables = UseSampleTables();
		ASSERT_NE(Tables, nullptr);
		FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
		FStringTableRegistry::Get().Reset();
		BeforeInitUIData();
		Scope.emplace(FClientDataControllers::Get());
		Client->InitUIData();
	}
	void TearDown() override
	{
		Scope.reset();
		FStringTableRegistry::Get().Reset();
		PlayerDataTest::TearDown();
	}
	// The record as the set-up should find it.
	virtual void BeforeInitUIData() {}

	UTableManager* Tables = nullptr;
	std::optional<TScopedQVServices<IQVClientDataUI>> Scope;
};
