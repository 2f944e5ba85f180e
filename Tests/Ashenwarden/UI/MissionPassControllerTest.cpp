// The mission-pass controller over the sample passes: the tracks and their paired records, the
// goal and reward texts, the claim states through the player data, the passes held and the pages,
// and records that stay where they are when the tracks are rebuilt (a new day included).
#include "SampleControllersFixture.h"

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Table/MissionPassesTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_MissionPass.h"

namespace
{
	class MissionPassControllerTest : public FSampleControllersTest
	{
	protected:
		void SetUp() override
		{
			FSampleControllersTest::SetUp();
			// A skip or fatal failure in the base SetUp only returns from that function, so it has
			// to be asked for here before Client is used.
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			Passes = Client->CtrlMissionPass.Get();
			// A fatal failure in SetUp keeps the test body from running, so the tests use Passes
			// without a null check.
			ASSERT_NE(Passes, nullptr);
		}
		// Writes the count straight into the player data. Adding to a key that is already there
		// replaces its value, so holding 1 and then 2 gives 2 and not 3, and 0 takes the passes
		// away.
		void HoldPasses(EMoneyKind Kind, int64 Count) { PlayerData->GetGameData().PlayerInfo_.Money.MoneyKindCount_.Add(Kind, FBigInteger(Count)); }
		// Returns the controller's own record, not a copy, so a state set through it is the one
		// the controller sees. A missing record is reported as a failure but the test goes on, so
		// callers check for null before they use the result.
		FData_MissionPass* Find(EMissionKind Kind, int32 ID)
		{
			TArray<FData_MissionPass>* Track = Passes->GetMissionsByMissionKind(Kind);
			FData_MissionPass* Found = Track ? Track->FindByPredicate([ID](const FData_MissionPass& R) { return R.MissionID_ == ID; }) : nullptr;
			EXPECT_NE(Found, nullptr) << ID;
			return Found;
		}

		UCtrl_MissionPass* Passes = nullptr;
	};

	TEST_F(MissionPassControllerTest, EveryTrackPairsItsFreeAndPassRecordsRowByRow)
	{
		const FMissionPassesData& Data = Tables->GetMissionPasses();
		// The level table is grouped by step while the Level track is one flat list, so its
		// expected length is the sum over the steps. Steps 1 and 2 with 10 rows each would give 20
		// rows and a LastStep of 2.
		int32 Levels = 0;
		int32 LastStep = 0;
		for (const auto& Step : Data.Levels)
		{
			Levels += Step.Value.Passes.Num();
			LastStep = FMath::Max(LastStep, Step.Key);
		}
		const std::pair<EMissionKind, int32> Tracks[] = {{EMissionKind::Daily, Data.Daily.Num()}, {EMissionKind::Battle, Data.Battles.Num()},
			{EMissionKind::Level, Levels}, {EMissionKind::PointWeapon, Data.PointWeapons.Num()},
			{EMissionKind::PointAccessory, Data.PointAccessories.Num()}, {EMissionKind::PointSoul, Data.PointSouls.Num()}};
		for (const auto& [Free, Rows] : Tracks)
		{
			const TArray<FData_MissionPass> FreeList = *Passes->GetMissionsByMissionKind(Free);
			// Relies on the enum: the pass track of a kind has to be the value right after its
			// free track. A kind put in between would pair the wrong lists.
			const TArray<FData_MissionPass> PaidList = *Passes->GetMissionsByMissionKind(EMissionKind(int32(Free) + 1));
			ASSERT_EQ(FreeList.Num(), Rows) << *EnumToString(Free);
			ASSERT_EQ(PaidList.Num(), Rows) << *EnumToString(Free);
			for (int32 Index = 0; Index < Rows; ++Index)
			{
				EXPECT_EQ(FreeList[Index].MissionID_, PaidList[Index].MissionID_);
				EXPECT_EQ(FreeList[Index].Goal_, PaidList[Index].Goal_);
				EXPECT_EQ(FreeList[Index].NeedPass_, EMoneyKind::None);
				EXPECT_NE(PaidList[Index].NeedPass_, EMoneyKind::None);
			}
		}
		EXPECT_EQ(Passes->GetMaxPage(EMissionKind::Level_NeedPass), LastStep);
		EXPECT_EQ(Find(EMissionKind::Level_NeedPass, 3006)->NeedPassValue_, 2) << "the step is the passes it needs";
		// Subjugate has no track. The list is null, which callers have to expect, and the tab
		// count is 0, yet the page size still answers with 20.
		EXPECT_EQ(Passes->GetMissionsByMissionKind(EMissionKind::Subjugate), nullptr);
		EXPECT_EQ(Passes->GetTabCountPerMissionCount(EMissionKind::Subjugate), 0);
		EXPECT_EQ(Passes->GetCountPerPage(EMissionKind::Subjugate), 20);
		EXPECT_EQ(Passes->GetMaxPage(EMissionKind::Daily), 1);
	}

	TEST_F(MissionPassControllerTest, GoalAndRewardTextsFollowTheTrackAndTheItem)
	{
		struct FCase
		{
			EMissionKind Kind;
			int32 Goal;
			int32 ItemID;
			int64 Count;
			const TCHAR* GoalText;
			ENumberViewType View;
		};
		// An occupation goal is split at the hundreds: 1203 / 100 = 12 and 1203 % 100 = 3 give
		// "12-3", while its pass twin shows no goal. The number format follows the item and not
		// the track: 6001 is written with None and 6002 with Unit.
		const FCase Cases[] = {
			{EMissionKind::Occupation, 1203, 6001, 12345, TEXT("12-3"), ENumberViewType::None},
			{EMissionKind::Occupation_NeedPass, 1203, 6002, 120000, TEXT(""), ENumberViewType::Unit},
			{EMissionKind::Battle, 50, 6002, 5000, TEXT("<White20>50</>"), ENumberViewType::Unit},
			{EMissionKind::Daily, 2, 6001, 1000000, TEXT("<White20>2</>"), ENumberViewType::None},
			{EMissionKind::Subjugate, 7, 6002, 10, TEXT(""), ENumberViewType::Unit},
		};
		for (const FCase& Case : Cases)
		{
			// A record of its own filled by SetData, so kinds without a track in the controller
			// can be checked too.
			FData_MissionPass Record;
			Record.SetData(1, Case.Goal, EMoneyKind::None, 1, Case.ItemID, Case.Count, Case.Kind, false);
			EXPECT_EQ(Record.GetTextGoal().ToString(), FString(Case.GoalText)) << *EnumToString(Case.Kind);
			EXPECT_EQ(Record.GetName().ToString(), QVUnitCount(Case.Count).ToString(Case.View)) << *EnumToString(Case.Kind);
		}
	}

	TEST_F(MissionPassControllerTest, ClaimsMoveForwardAndAPassRewardNeedsThePassHeldNow)
	{
		FData_MissionPass* Free = Find(EMissionKind::Level, 3006);
		FData_MissionPass* Paid = Find(EMissionKind::Level_NeedPass, 3006);
		ASSERT_TRUE(Free && Paid);
		EXPECT_EQ(Free->GetMissionState(), EMissionState::ING);
		EXPECT_FALSE(Free->CheckAchieveGoal(Free->GetGoal() - 1));
		EXPECT_TRUE(Free->CheckAchieveGoal(Free->GetGoal()));
		EXPECT_EQ(Free->GetMissionState(), EMissionState::Complete);
		EXPECT_FALSE(Free->CheckAchieveGoal(Free->GetGoal())) << "a Complete mission is not set again";
		// SetFinish returns 0 when the reward is claimed and 1 when it is refused.
		EXPECT_EQ(Free->SetFinish(true), 0) << "a free reward needs no pass";
		EXPECT_EQ(Free->GetMissionState(), EMissionState::Finish);
		EXPECT_EQ(Free->SetFinish(true), 1) << "claimed once";

		EXPECT_EQ(Paid->SetFinish(true), 1) << "not Complete yet";
		ASSERT_TRUE(Paid->CheckAchieveGoal(Paid->GetGoal()));
		HoldPasses(EMoneyKind::LEVEL_PASS, 1);
		EXPECT_EQ(Paid->SetFinish(true), 1) << "step 2 needs two passes";
		Paid->SetPassFree(true);
		EXPECT_EQ(Paid->SetFinish(true), 1) << "the view flag of a listing is not the pass";
		EXPECT_EQ(Paid->GetMissionState(), EMissionState::Complete);
		// The earlier refusals left the record Complete, so the same claim goes through as soon as
		// two passes are held, without reaching the goal again.
		HoldPasses(EMoneyKind::LEVEL_PASS, 2);
		EXPECT_EQ(Paid->SetFinish(true), 0);
		EXPECT_EQ(Paid->GetMissionState(), EMissionState::Finish);
	}

	TEST_F(MissionPassControllerTest, PassesHeldUnlockTheirPages)
	{
		// -1 marks a track that needs no pass at all, which differs from 0, a pass track whose
		// pass is not held.
		EXPECT_EQ(Passes->GetNeedPassCount(EMissionKind::Level), -1);
		EXPECT_EQ(Passes->GetNeedPassCount(EMissionKind::Level_NeedPass), 0);
		HoldPasses(EMoneyKind::LEVEL_PASS, 2);
		EXPECT_EQ(Passes->GetNeedPassCount(EMissionKind::Level_NeedPass), 2);
		const int32 Records = Passes->GetMissionsByMissionKind(EMissionKind::Level_NeedPass)->Num();
		// Rounds up so that a last, partly filled tab counts: 45 records give 45 / 20 = 2 and one
		// more for the 5 left over, 40 give exactly 2.
		EXPECT_EQ(Passes->GetTabCountPerMissionCount(EMissionKind::Level_NeedPass), Records / 20 + (Records % 20 ? 1 : 0));

		struct FCase
		{
			EMissionKind Kind;
			int64 Held;
			int32 Page;
			bool bOpen;
		};
		const FCase Cases[] = {
			{EMissionKind::Level_NeedPass, 2, 0, true},
			{EMissionKind::Level_NeedPass, 1, 0, true},
			{EMissionKind::Level_NeedPass, 0, 0, false},
			{EMissionKind::Level, 0, 0, true},
		};
		for (const FCase& Case : Cases)
		{
			HoldPasses(EMoneyKind::LEVEL_PASS, Case.Held);
			// Listing a page also sets the pass flag of its records from the passes held at that
			// moment. The cases share the same records, so the one with 0 held must clear the flag
			// that the case with 1 held had set.
			const TArray<FData_MissionPass*> Page = Passes->GetMissionsByMissionKind(Case.Kind, Case.Page);
			ASSERT_EQ(Page.Num(), FMath::Min(Records, 20)) << *EnumToString(Case.Kind) << " " << Case.Held;
			for (const FData_MissionPass* Record : Page)
			{
				EXPECT_EQ(Record->GetPassFree(), Case.bOpen) << *EnumToString(Case.Kind) << " " << Case.Held;
			}
		}
		EXPECT_TRUE(Passes->GetMissionsByMissionKind(EMissionKind::Level_NeedPass, 5).IsEmpty()) << "past the last page";
		EXPECT_TRUE(Passes->GetMissionsByMissionKind(EMissionKind::Level_NeedPass, -1).IsEmpty());
	}

	TEST_F(MissionPassControllerTest, RebuildsKeepEveryRecordInPlaceAndANewDayRestartsTheDailyTrack)
	{
		// Kept through both rebuilds below. It points into the track's array, so it stays usable
		// only if a rebuild refills the records where they are.
		FData_MissionPass* Daily = Find(EMissionKind::Daily, 1001);
		ASSERT_NE(Daily, nullptr);
		const int32 Tracks = Passes->GetKinds().Num();
		const int32 Days = Passes->GetMissionsByMissionKind(EMissionKind::Daily)->Num();
		ASSERT_TRUE(Daily->CheckAchieveGoal(Daily->GetGoal()));

		Passes->Init();
		EXPECT_EQ(Passes->GetKinds().Num(), Tracks);
		EXPECT_EQ(Passes->GetMissionsByMissionKind(EMissionKind::Daily)->Num(), Days) << "not doubled";
		EXPECT_EQ(Find(EMissionKind::Daily, 1001), Daily) << "the record a screen holds is the rebuilt one";
		EXPECT_EQ(Daily->GetMissionState(), EMissionState::Complete) << "states live in the record";

		// Unlike Init, which keeps the states, a new day puts the mission back to ING. The call
		// goes through the player data and has to reach the controller's own record.
		PlayerData->MissionPasses_NewDay();
		EXPECT_EQ(Find(EMissionKind::Daily, 1001), Daily);
		EXPECT_EQ(Daily->MissionID_, 1001);
		EXPECT_EQ(Daily->GetMissionState(), EMissionState::ING);
	}
}
