// The drop log while power-saving mode is on: the player data's tally takes the gains and nothing
// is reported; a gain after the mode ends starts a fresh batch without the earlier gains.
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/UI/Controller/Ctrl_ItemDropLog.h"
#include "Engine/Runtime/TimerManager.h"

namespace
{
	class ItemDropLogPowerSavingTest : public AwPlayerDataTest::PlayerDataTest
	{
	};

	TEST_F(ItemDropLogPowerSavingTest, NothingIsReportedWhileTheModeIsOn)
	{
		FTimerManager Timers;
		UCtrl_ItemDropLog* Log = NewObject<UCtrl_ItemDropLog>();
		Log->TimerManager = &Timers;
		Log->Init();
		TArray<TPair<int32, int64>> Reports;
		Log->OnItemLog_.AddLambda([&Reports](int32 ID, QVUnitInt Amount) { Reports.Add(TPair<int32, int64>(ID, Amount.GetInt64())); });
		auto Run = [&Timers](int32 Tenths) {
			for (int32 i = 0; i < Tenths; ++i)
			{
				Timers.Tick(0.1f);
			}
		};

		PlayerData->SetPowerSavingMode(true);
		Log->AddItem(5001, 3);
		Log->AddMoney(EMoneyKind::GOLD, FBigInteger(100));
		Log->AddItem(UCtrl_ItemDropLog::ExpLogID, 40);
		Run(40);
		EXPECT_TRUE(Reports.IsEmpty());

		PlayerData->SetPowerSavingMode(false);
		Log->AddItem(5001, 1);
		Run(11);
		ASSERT_EQ(Reports.Num(), 1);
		EXPECT_EQ(Reports[0], (TPair<int32, int64>(5001, 1)));
		Log->MarkAsGarbage();
	}
}
