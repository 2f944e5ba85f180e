// A stage of the test's own making served as the current and the offline-reward stage.
#pragma once

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/StagesTable.h"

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
}
