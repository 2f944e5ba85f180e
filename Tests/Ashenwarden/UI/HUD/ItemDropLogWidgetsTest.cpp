#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/UI/Controller/Ctrl_ItemDropLog.h"
#include "Ashenwarden/UI/HUD/ItemDropLogWidgets.h"

namespace
{
	class FItemDropLogWidgetsTest : public FHUDTest
	{
	protected:
		UWS_ItemDropLog* MakeLog(float Lifetime, float Pacing)
		{
			UWS_ItemDropLog* Log = MakeHUDWidget<UWS_ItemDropLog>("WS_ItemDropLog");
			if (Log)
			{
				Log->LogDuration_ = Lifetime;
				Log->LogStackDuration_ = Pacing;
				Log->AddToViewport(0);
			}
			return Log;
		}

		static void Announce(int32 ID, int64 Count)
		{
			UCtrl_ItemDropLog* Ctrl = UClientDataManager::_Instance->Ctrl_ItemDropLog.Get();
			ASSERT_NE(Ctrl, nullptr);
			Ctrl->OnItemLog_.Broadcast(ID, QVUnitInt::FromInt64(Count));
		}

		// The rows newest first, as "id:count".
		static std::vector<std::string> Rows(const UWS_ItemDropLog& Log)
		{
			std::vector<std::string> Out;
			for (const UData_ItemDropLog* Row : Log.LogObjects_)
			{
				Out.push_back(std::to_string(Row->ItemID_) + ":" + std::string(*Row->ItemCount_.ToString(ENumberViewType::None)));
			}
			return Out;
		}

		void Run(float Seconds) { Harness.AdvanceSeconds(Seconds, Frame); }
	};

	using FRows = std::vector<std::string>;
}

// Paced rows: announcements of one id merge while they wait, an id already shown gets a second row,
// different ids come one per period in arrival order with the newest on top, and each row leaves
// its lifetime after it came while the others keep their order.
TEST_F(FItemDropLogWidgetsTest, PacedRowsMergeWhileWaitingAndLeaveInTurn)
{
	UWS_ItemDropLog* Log = MakeLog(5.f, 0.5f);
	ASSERT_NE(Log, nullptr);
	Announce(6002, 100);
	Announce(6002, 25);
	Announce(5, 1);
	Announce(7, 2);
	EXPECT_EQ(Rows(*Log), FRows{}) << "nothing before the first period";
	Run(0.55f);
	EXPECT_EQ(Rows(*Log), (FRows{"6002:125"}));
	Announce(6002, 10);
	Run(0.5f);
	EXPECT_EQ(Rows(*Log), (FRows{"5:1", "6002:125"}));
	Run(1.0f);
	EXPECT_EQ(Rows(*Log), (FRows{"6002:10", "7:2", "5:1", "6002:125"})) << "a second row of a shown id";
	// The first row came at 0.5 s: it leaves at 5.5 s, the rest in their turn, and its record goes
	// with it.
	const TWeakObjectPtr<UData_ItemDropLog> First = Log->LogObjects_.Last().Get();
	Run(3.5f);
	EXPECT_EQ(Rows(*Log), (FRows{"6002:10", "7:2", "5:1"}));
	EXPECT_EQ(Log->ListView_Log->GetNumItems(), 3);
	EXPECT_FALSE(First.IsValid());
	Run(2.0f);
	EXPECT_EQ(Rows(*Log), FRows{});
	TArray<UObject*> Records;
	FObjectSystem::GetObjectsOfClass(UData_ItemDropLog::StaticClass(), Records);
	EXPECT_EQ(Records.Num(), 0) << "every record left with its row";
}

// Without pacing every announcement is a row at once (one id twice: two rows); without a lifetime
// the rows stay and the eleventh pushes the oldest out.
TEST_F(FItemDropLogWidgetsTest, WithoutPacingOrLifetime)
{
	UWS_ItemDropLog* Log = MakeLog(0.f, 0.f);
	ASSERT_NE(Log, nullptr);
	Announce(5, 1);
	Announce(5, 1);
	EXPECT_EQ(Rows(*Log), (FRows{"5:1", "5:1"}));
	const TWeakObjectPtr<UData_ItemDropLog> Oldest = Log->LogObjects_.Last().Get();
	for (int32 I = 0; I < 10; ++I)
	{
		Announce(100 + I, I);
	}
	Run(10.f);
	ASSERT_EQ(Rows(*Log).size(), 10u);
	EXPECT_EQ(Rows(*Log).front(), "109:9");
	EXPECT_EQ(Rows(*Log).back(), "100:0");
	EXPECT_EQ(Log->ListView_Log->GetNumItems(), 10);
	EXPECT_FALSE(Oldest.IsValid()) << "a row pushed out goes with its record";
	TArray<UObject*> Records;
	FObjectSystem::GetObjectsOfClass(UData_ItemDropLog::StaticClass(), Records);
	EXPECT_EQ(Records.Num(), 10);
}

// The rows' text and scale by age: the newest 1.0, then 0.9, 0.85, 0.8, 0.75 and 0.7 from the sixth.
TEST_F(FItemDropLogWidgetsTest, RowsShowTheCountAndShrinkWithAge)
{
	const float Scales[] = {1.f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f};
	for (int32 I = 0; I < 6; ++I)
	{
		EXPECT_FLOAT_EQ(UWS_ItemDropLogListBar::ScaleOfIndex(I), Scales[I]) << I;
	}
	EXPECT_FLOAT_EQ(UWS_ItemDropLogListBar::ScaleOfIndex(INDEX_NONE), 0.7f) << "not listed";
	UWS_ItemDropLog* Log = MakeLog(0.f, 0.f);
	ASSERT_NE(Log, nullptr);
	for (int32 I = 0; I < 4; ++I)
	{
		Announce(6002, 1500 + I);
	}
	Run(0.1f);
	const TArray<UUserWidget*> Entries = Log->ListView_Log->GetDisplayedEntryWidgets();
	ASSERT_EQ(Entries.Num(), 4);
	for (int32 I = 0; I < Entries.Num(); ++I)
	{
		const UWS_ItemDropLogListBar* Row = Cast<UWS_ItemDropLogListBar>(Entries[I]);
		ASSERT_NE(Row, nullptr);
		EXPECT_FLOAT_EQ(float(Row->Overlay_Frame->RenderTransform.Scale.X), Scales[I]) << I;
		EXPECT_EQ(TextOf(Row->txt_Desc), "x" + std::string(*QVUnitInt::FromInt64(1503 - I).ToString(ENumberViewType::Unit))) << I;
	}
}

// Shown again, the log still counts each announcement once and paces at its own period.
TEST_F(FItemDropLogWidgetsTest, ShownAgainCountsOnce)
{
	UWS_ItemDropLog* Log = MakeLog(5.f, 0.5f);
	ASSERT_NE(Log, nullptr);
	Log->RemoveFromParent();
	Log->AddToViewport(0);
	Announce(6030, 40);
	ASSERT_EQ(Log->LogStackDatas_.Num(), 1);
	EXPECT_EQ(Log->LogStackDatas_[0].ItemCount, QVUnitInt::FromInt64(40));
	Announce(5, 1);
	Run(0.55f);
	EXPECT_EQ(Rows(*Log), (FRows{"6030:40"})) << "one row per period";
}
