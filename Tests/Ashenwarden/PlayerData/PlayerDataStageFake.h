// A stage of the test's own making served as the current and the offline-reward stage, and a
// fixture that serves a copy of the sample's story stage 101 with a fake status component bound.
#pragma once

#include <memory>

#include "PlayerDataStatusFakes.h"
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace AwPlayerDataTest
{
	class FFixedStage : public IQVBattleStageServices
	{
	public:
		FStageRow Row;
		bool bHasRow = true;
		int32 Deaths = 0;
		const FStageRow* GetStageRow() const override { return bHasRow ? &Row : nullptr; }
		const FStageRow* GetOfflineStageRow() const override { return bHasRow ? &Row : nullptr; }
		void Monster_Death(int32 N) override { Deaths += N; }
	};

	class PlayerDataStageTest : public PlayerDataTest
	{
	protected:
		FFixedStage Stage;
		std::unique_ptr<TScopedQVServices<IQVBattleStageServices>> StageScope;
		UFakeCharacterStatus* Status = nullptr;
		UTableManager* Tables = nullptr;

		void SetUp() override
		{
			PlayerDataTest::SetUp();
			Tables = UseSampleTables();
			ASSERT_NE(Tables, nullptr);
			const FStageRow* Sample = Tables->StageTable_FindOrAdd(101);
			ASSERT_NE(Sample, nullptr);
			Stage.Row = *Sample;
			ASSERT_EQ(Stage.Row.StageType, EBattleKind::StoryStage);
			StageScope = std::make_unique<TScopedQVServices<IQVBattleStageServices>>(Stage);
			Status = NewObject<UFakeCharacterStatus>();
			PlayerData->CharacterStatus_ = Status;
		}
		void TearDown() override
		{
			StageScope.reset();
			PlayerDataTest::TearDown();
		}
	};
}
