// The assignments' controller and records over the sample assignments: one record per enabled row
// in the tables' order, built once; the progress text and bar against the counters, the states from
// the player data, and the neutral answers of a record without a row.
#include "SampleControllersFixture.h"

#include "Ashenwarden/PlayerData/PlayerDataRowOverride.h"
#include "Ashenwarden/Table/AssignmentsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Assignment.h"

namespace
{
	// Fixture for the assignment tests: it keeps the controller taken from the sample client and
	// turns record lists and table rows into plain ID arrays, so that one comparison checks
	// membership, order and duplicates together.
	class AssignmentControllerTest : public FSampleControllersTest
	{
	protected:
		void SetUp() override
		{
			FSampleControllersTest::SetUp();
			// A fatal assertion or a skip in the base SetUp only leaves that function, so both are
			// checked here before Client is dereferenced.
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			Assignments = Client->CtrlAssignment.Get();
			ASSERT_NE(Assignments, nullptr);
		}
		static TArray<int32> Ids(const TArray<TObjectPtr<UData_Assignment>>& List)
		{
			TArray<int32> Out;
			for (const TObjectPtr<UData_Assignment>& Record : List)
			{
				Out.Add(Record->GetID());
			}
			return Out;
		}
		// Builds the expected list by walking the map in its own iteration order and dropping rows
		// with Enable off. The ID comes from the row's nID, not from the map key, because the
		// records are compared by GetID.
		static TArray<int32> EnabledIds(const TMap<EAssignmentKind, FAssignmentRow>& Rows)
		{
			TArray<int32> Out;
			for (const auto& Pair : Rows)
			{
				if (Pair.Value.Enable)
				{
					Out.Add(Pair.Value.nID);
				}
			}
			return Out;
		}
		// The null check is non-fatal because gtest's ASSERT macros need a void function. A
		// missing record therefore still comes back as null, and callers must assert on the result
		// before using it.
		UData_Assignment* Record(int32 ID) const
		{
			UData_Assignment* Found = Assignments->FindAssignment(ID);
			EXPECT_NE(Found, nullptr) << ID;
			return Found;
		}

		UCtrl_Assignment* Assignments = nullptr;
	};

	TEST_F(AssignmentControllerTest, EnabledRowsGetOneRecordEachInTheMapsOrderAndASecondInitAddsNone)
	{
		const TArray<int32> Loop = EnabledIds(Tables->GetLoopAssignments());
		const TArray<int32> Daily = EnabledIds(Tables->GetDailyAssignments());
		// Guards the test itself: with no disabled loop row, the comparison below would pass even
		// if the controller ignored Enable.
		ASSERT_LT(Loop.Num(), Tables->GetLoopAssignments().Num()) << "the sample has a disabled loop row";
		EXPECT_EQ(Ids(Assignments->GetLoopAssignments()), Loop);
		EXPECT_EQ(Ids(Assignments->GetDailyAssignments()), Daily);
		// A disabled row must be missing from the lookup by ID as well as from the list.
		EXPECT_EQ(Assignments->FindAssignment(9), nullptr) << "the disabled rune assignment";
		for (const TObjectPtr<UData_Assignment>& Made : Assignments->GetLoopAssignments())
		{
			EXPECT_EQ(Made->GetOuter(), Assignments);
		}

		// The lists are already filled at this point, so a repeated setup that appended would show
		// every ID twice and fail the comparisons below.
		Assignments->Init();
		Client->InitUIData();
		EXPECT_EQ(Ids(Assignments->GetLoopAssignments()), Loop);
		EXPECT_EQ(Ids(Assignments->GetDailyAssignments()), Daily) << "the daily list is not doubled either";
	}

	TEST_F(AssignmentControllerTest, ProgressTextBarAndStateFollowTheCounter)
	{
		struct FCase
		{
			int32 ID;
			int32 Goal;
			int64 Reward;
			int32 Counter;
			const TCHAR* Text;
			float Bar;
			EAssignmentState State;
		};
		// Assignment 1 counts level-ups (loop), 101 the day's hunts (daily).
		const FCase Cases[] = {
			{1, 10, 100, 15, TEXT("15/10"), 1.f, EAssignmentState::CanTake},
			{1, 10, 100, 5, TEXT("5/10"), 0.5f, EAssignmentState::Doing},
			{1, 10, 0, 5, TEXT("5/10"), 0.f, EAssignmentState::Doing},
			{1, 10, 100, 0, TEXT("0/10"), 0.f, EAssignmentState::Doing},
			{1, 0, 100, 5, TEXT("5/0"), 0.f, EAssignmentState::Doing},
			{1, -3, 100, 5, TEXT("5/-3"), 0.f, EAssignmentState::Doing},
			{101, 300, 30, 300, TEXT("300/300"), 1.f, EAssignmentState::CanTake},
			{101, 300, 30, 150, TEXT("150/300"), 0.5f, EAssignmentState::Doing},
		};
		// The text shows the raw counter while the bar stops at full: 15 of 10 reads "15/10" with
		// a bar of 1, not 1.5. The bar is 0 when the reward count is 0, even at 5 of 10, and also
		// when the goal is 0 or negative.
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << Case.ID << " goal " << Case.Goal << " reward " << Case.Reward << " counter " << Case.Counter);
			const UData_Assignment* Assignment = Record(Case.ID);
			ASSERT_NE(Assignment, nullptr);
			// The override lives for one pass of the loop, so each case sets its own goal and
			// reward count.
			TScopedRowOverride<FAssignmentRow> Row(Assignment->GetRow());
			Row->Goal = Case.Goal;
			Row->RewardItem.Count = Case.Reward;
			PlayerData->Assignment_SetCount(Assignment->GetKind(), Case.Counter, false);
			EXPECT_EQ(Assignment->GetFTextAssignmentPercent().ToString(), FString(Case.Text));
			EXPECT_FLOAT_EQ(Assignment->GetAssignmentPercent(), Case.Bar);
			// With a goal of 0 or below only the text and bar are checked; the State given in
			// those two cases is not compared.
			if (Case.Goal > 0)
			{
				EXPECT_EQ(Assignment->GetState(), Case.State);
			}
		}
	}

	TEST_F(AssignmentControllerTest, ADailyClaimShowsFinishedAndCountsOnTheDailyCompleteRecord)
	{
		const UData_Assignment* Hunt = Record(101);
		const UData_Assignment* Complete = Record(106);
		// Both records are needed below, so a null in either one ends the test here.
		ASSERT_TRUE(Hunt && Complete);
		EXPECT_EQ(Complete->GetKind(), EAssignmentKind::Daily_Complete);
		// Read before the claim to fix the starting point; the step to "1/5" below then comes from
		// the claim alone, as the test never sets this record's counter.
		EXPECT_EQ(Complete->GetFTextAssignmentPercent().ToString(), TEXT("0/5"));
		// Uses the row's own goal, with no override: 300 hunts must be enough for the claim on the
		// next line to return 1.
		PlayerData->Assignment_SetCount(Hunt->GetKind(), 300, false);
		ASSERT_EQ(PlayerData->Assignment_TakeItem(Hunt->GetKind()), 1);
		EXPECT_EQ(Hunt->GetState(), EAssignmentState::DailyFinish);
		EXPECT_EQ(Complete->GetFTextAssignmentPercent().ToString(), TEXT("1/5"));
	}

	TEST_F(AssignmentControllerTest, TextsAndRewardsComeFromTheRowAndARecordWithoutOneAnswersNeutrally)
	{
		const UData_Assignment* Hunt = Record(4);
		ASSERT_NE(Hunt, nullptr);
		EXPECT_EQ(Hunt->GetFTextExp().ToString(), TEXT("Defeat 1,000 monsters"));
		EXPECT_EQ(Hunt->GetRewardItemID(), 6003);
		EXPECT_EQ(Hunt->GetRewardCount(), 500);
		EXPECT_EQ(Hunt->GetAddRewardItemID(), 6001);
		EXPECT_EQ(Hunt->GetAddRewardCount(), 20);
		EXPECT_EQ(Hunt->GetFTextAddRewardExp().ToString(), TEXT("Bonus +20"));

		// SetData returns the record, so creation and filling chain into one expression; the null
		// row is the case under test.
		const UData_Assignment* Blank = NewObject<UData_Assignment>(Client)->SetData(nullptr);
		EXPECT_EQ(Blank->GetFTextExp().ToString(), TEXT("None"));
		// Without a row there is no goal to show, so the text is a lone "0" with no slash.
		EXPECT_EQ(Blank->GetFTextAssignmentPercent().ToString(), TEXT("0"));
		EXPECT_EQ(Blank->GetAssignmentPercent(), 0.f);
		EXPECT_EQ(Blank->GetState(), EAssignmentState::Doing);
		EXPECT_EQ(Blank->GetID(), 0);
		EXPECT_EQ(Blank->GetKind(), EAssignmentKind::None);
		EXPECT_EQ(Blank->GetRewardItemID(), 0);
		EXPECT_EQ(Blank->GetRewardCount(), 0);
		EXPECT_EQ(Blank->GetAddRewardCount(), 0);
		EXPECT_TRUE(Blank->GetFTextAddRewardExp().IsEmpty());
	}
}
