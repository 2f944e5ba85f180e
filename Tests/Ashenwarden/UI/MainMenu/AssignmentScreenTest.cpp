// The assignments screen on the sample assignments: a row's progress, label and cover by its state,
// the lists with their ready rows first, the tabs, takes and take-all riding the idle sync, and the
// rewarded daily row moving to the end of its list.
#include "Ashenwarden/UI/UITestFixture.h"

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Assignment.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/MainMenu/Assignment/WL_Assignment.h"

namespace
{
	// The ids and goals come from the assignments table, and the counts in the tests are chosen
	// against them: 3 makes DailyUpgrade ready, 10 makes DailySummon ready, and DailyHunt stays in
	// progress because no test sets its count. If the table changes, these have to change with it.
	constexpr int32 DailyHunt = 101;    // goal 300
	constexpr int32 DailySummon = 103;  // goal 10
	constexpr int32 DailyUpgrade = 105; // goal 3

	// Tests set progress straight into the player data, open the screen through the UI manager,
	// press its buttons, then read back the row order, the labels and the number of idle syncs
	// sent.
	class FAssignmentScreenTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			// The files are written before the base SetUp, so the tables and layouts are already
			// in place for anything it loads.
			for (const char* Path : {"Tavik/Table/jsons/Assignments.json", "Tavik/Table/jsons/Items.json", "Tavik/Table/jsons/Monies.json",
					 "UI/Kit/WS_BtnTab.json", "UI/Kit/WS_BtnTypeA.json", "UI/Kit/WS_IconItem.json", "UI/Kit/WS_CoinCount.json",
					 "UI/Kit/WS_IconCoin.json", "UI/MainMenu/Assignment/WL_Assignment.json", "UI/MainMenu/Assignment/WS_AssignmentListBar.json",
					 "StringTables/AssignmentsStrings.csv", "StringTables/ItemNameStrings.csv"})
			{
				CopyContent(Path);
			}
			FUITest::SetUp();
			// A skip or a fatal assertion inside the base SetUp returns only from that function.
			// Without this check the lines below would go on to use managers that may not have
			// been set up.
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			UClientDataManager::_Instance->LoadPlayerInfo();
			ASSERT_NE(UClientDataManager::_Instance->CtrlAssignment.Get(), nullptr);
			UClientDataManager::_Instance->CtrlAssignment->Init();
			// Logged in, so that the idle sync goes out.
			Harness.GetProxy()->SessionID_ = TEXT("session");
			Harness.GetProxy()->UserID_ = 1;
		}

		static UQVPlayerDataManager& PlayerData() { return *UQVPlayerDataManager::Get(); }
		// Rows and tables go by id while the player data goes by kind, so every count set or read
		// here passes through this lookup.
		static EAssignmentKind KindOf(int32 ID) { return UTableManager::_Instance->Assignment_FindKind(ID); }
		// Stands in for the server's bookkeeping: bFinish marks the reward as already taken today,
		// separately from the count.
		static void SetCount(int32 ID, int32 Count, bool bFinish = false) { PlayerData().Assignment_SetCount(KindOf(ID), Count, bFinish); }
		// The count is a running total, so tests compare it with a value taken beforehand.
		int32 IdleSyncsSent() const { return Harness.GetProxy()->CountSent(int32(EServerAction::IdleSync)); }

		UWL_Assignment* Open()
		{
			UWL_Assignment* Screen = Cast<UWL_Assignment>(UI()->MakeDefaultWidget(UWL_Assignment::GetResourcePath(), nullptr, 0));
			Harness.RunFrames(1);
			return Screen;
		}
		// Keeps the order of the rows in the box, so comparing two results also checks the
		// sorting.
		static TArray<int32> Ids(const UScrollBox* Box)
		{
			TArray<int32> Out;
			for (const UWS_AssignmentListBar* Row : UWL_Assignment::GetRows(Box))
			{
				Out.Add(Row->GetID());
			}
			return Out;
		}
		// Searches the daily list only; an id from the loop list gives null.
		static UWS_AssignmentListBar* Row(const UWL_Assignment& Screen, int32 ID)
		{
			for (UWS_AssignmentListBar* Bar : UWL_Assignment::GetRows(Screen.ScrollBox_Assignment.Get()))
			{
				if (Bar->GetID() == ID)
				{
					return Bar;
				}
			}
			return nullptr;
		}
		// Looks at the widget's own visibility alone: a collapsed parent is not noticed, and
		// anything other than Collapsed counts as shown. Null counts as not shown.
		static bool Shown(const UWidget* Widget) { return Widget && Widget->GetVisibility() != ESlateVisibility::Collapsed; }
	};
}

TEST_F(FAssignmentScreenTest, ARowShowsItsProgressAndState)
{
	struct FCase
	{
		int32 Count;
		bool bFinish;
		const TCHAR* Progress;
		float Fill;
		const TCHAR* Label;
		bool bLock;
	};
	// With a goal of 10, a count of 3 fills 3/10 = 0.3 of the bar. At 12 the text keeps the real
	// count but the fill stops at 1.0. The last case differs by its finish flag: the goal is met,
	// yet the label changes and the cover goes up.
	const FCase Cases[] = {
		{3, false, TEXT("3/10"), 0.3f, TEXT("Proceeding"), false},
		{12, false, TEXT("12/10"), 1.0f, TEXT("GetRewarded"), false},
		{10, true, TEXT("10/10"), 1.0f, TEXT("ReceiptCompleted"), true},
	};
	UWL_Assignment* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	UWS_AssignmentListBar* Bar = Row(*Screen, DailySummon);
	ASSERT_NE(Bar, nullptr);
	EXPECT_FALSE(Shown(Bar->txt_Assignment)) << "no additional reward";
	EXPECT_FALSE(Shown(Bar->img_add_reward));
	for (const FCase& Case : Cases)
	{
		SetCount(DailySummon, Case.Count, Case.bFinish);
		// The test never refreshes the row itself; game time passes so that the open row can take
		// up the new count.
		Harness.AdvanceSeconds(1.1);
		EXPECT_EQ(Bar->txt_progText->GetText().ToString(), FString(Case.Progress));
		EXPECT_FLOAT_EQ(float(Bar->img_progFront->RenderTransform.Scale.X), Case.Fill) << Case.Progress;
		EXPECT_EQ(Bar->ws_BtnTypeA_Button->txt_Name->GetText().ToString(), UStringMgr::GetStringMenu(Case.Label).ToString()) << Case.Progress;
		EXPECT_EQ(Shown(Bar->SizeBox_Lock), Case.bLock) << Case.Progress;
	}
	UWS_AssignmentListBar* Complete = Row(*Screen, 106);
	ASSERT_NE(Complete, nullptr);
	EXPECT_TRUE(Shown(Complete->txt_Assignment)) << "the day's last assignment carries a bonus";
}

TEST_F(FAssignmentScreenTest, ListsPutReadyRowsFirstAndTheDailyTabShowsAtEveryOpening)
{
	// Both counts are set before opening because the order is checked as the lists are first
	// built: 3 of 3 is ready, while 10 of 10 with the finish flag is already rewarded.
	SetCount(DailyUpgrade, 3);
	SetCount(DailySummon, 10, true);
	UWL_Assignment* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	const TArray<int32> Daily = Ids(Screen->ScrollBox_Assignment.Get());
	// Three rows are needed so that the first, second and last positions checked below are
	// different ones.
	ASSERT_GE(Daily.Num(), 3);
	EXPECT_EQ(Daily[0], DailyUpgrade) << "ready first";
	EXPECT_EQ(Daily.Last(), DailySummon) << "rewarded today last";
	EXPECT_EQ(Daily[1], DailyHunt) << "then those in progress, in table order";
	EXPECT_FALSE(Ids(Screen->ScrollBox_LoopAssignment.Get()).IsEmpty());

	EXPECT_TRUE(Shown(Screen->ScrollBox_Assignment));
	EXPECT_FALSE(Shown(Screen->ScrollBox_LoopAssignment));
	ASSERT_TRUE(Screen->Button_Loop->btn_Button->Click());
	EXPECT_FALSE(Shown(Screen->ScrollBox_Assignment));
	EXPECT_TRUE(Shown(Screen->ScrollBox_LoopAssignment));
	EXPECT_EQ(Ids(Screen->ScrollBox_Assignment.Get()), Daily) << "a tab does not rebuild the lists";

	ASSERT_TRUE(Screen->btn_Back->Click());
	// Gives the close time to finish; the popup must be gone before the next Open for that to be a
	// true reopening.
	Harness.AdvanceSeconds(0.3);
	ASSERT_EQ(UI()->GetPopupWidgetByName(FName(UWL_Assignment::PopupName)), nullptr);
	UWL_Assignment* Again = Open();
	ASSERT_NE(Again, nullptr);
	// The screen was closed on the loop tab, so the daily tab here shows that the choice is not
	// carried over.
	EXPECT_EQ(Again->AssignmentCategory, EAssignmentCategory::DAILY);
	EXPECT_TRUE(Shown(Again->ScrollBox_Assignment));
}

TEST_F(FAssignmentScreenTest, TakesRideTheIdleSyncAndARewardedDailyRowMovesToTheEnd)
{
	SetCount(DailyUpgrade, 3);
	SetCount(DailySummon, 10);
	UWL_Assignment* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	const int32 Before = IdleSyncsSent();

	// A row still in progress sends nothing.
	ASSERT_TRUE(Row(*Screen, DailyHunt)->ws_BtnTypeA_Button->btn_Button->Click());
	EXPECT_EQ(IdleSyncsSent(), Before);

	// Take-all asks for every ready assignment in one idle sync, whatever tab is shown.
	ASSERT_TRUE(Screen->Button_Loop->btn_Button->Click());
	// Pressed with the loop tab showing, although both ready assignments are in the daily list.
	ASSERT_TRUE(Screen->ws_BtnTypeA_GetAll->btn_Button->Click());
	ASSERT_EQ(IdleSyncsSent(), Before + 1);
	const FString Json = Harness.GetProxy()->SentJson.Last();
	EXPECT_NE(Json.Find(TEXT("\"assignments_req\"")), INDEX_NONE) << *Json;
	EXPECT_NE(Json.Find(TEXT("103")), INDEX_NONE) << *Json;
	EXPECT_NE(Json.Find(TEXT("105")), INDEX_NONE) << *Json;

	// The answer stored the counts and the day's finish, then hands its rewards to the open screen,
	// which moves their daily rows.
	PlayerData().Assignment_SetCount(KindOf(DailySummon), 10, true);
	// The summon is already finished in the player data, yet its row keeps its place until a
	// reward for its kind arrives.
	UServerMgr::_Instance->OnIdleSyncResponded.Broadcast();
	EXPECT_NE(Ids(Screen->ScrollBox_Assignment.Get()).Last(), DailySummon) << "an answer without rewards moves nothing";
	ASSERT_TRUE(UI()->Assignment_RespReward({{KindOf(DailySummon), 10, FItemCount(), FItemCount()}}));
	const TArray<int32> Daily = Ids(Screen->ScrollBox_Assignment.Get());
	EXPECT_EQ(Daily.Last(), DailySummon);
	// The row is looked up again after the move, so no pointer from before it is relied on.
	UWS_AssignmentListBar* Summon = Row(*Screen, DailySummon);
	EXPECT_EQ(Summon->ws_BtnTypeA_Button->txt_Name->GetText().ToString(), UStringMgr::GetStringMenu(TEXT("ReceiptCompleted")).ToString());
	EXPECT_TRUE(Shown(Summon->SizeBox_Lock));
	EXPECT_EQ(PlayerData().Assignment_GetState(KindOf(DailySummon)), EAssignmentState::DailyFinish) << "still rewarded today";

	// A rewarded row, a later answer and a reward of a kind without a daily row change nothing more.
	const int32 Sent = IdleSyncsSent();
	// The handler is called directly, so the check does not depend on whether the row's cover lets
	// a press through.
	Screen->BtnAssignment_Clicked(DailySummon);
	EXPECT_EQ(IdleSyncsSent(), Sent);
	UServerMgr::_Instance->OnIdleSyncResponded.Broadcast();
	Screen->resp_Reward({{EAssignmentKind::None, 1, FItemCount(), FItemCount()}});
	EXPECT_EQ(Ids(Screen->ScrollBox_Assignment.Get()), Daily);
}
