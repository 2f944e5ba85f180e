// The run trace's dungeon leaves: a leave's answer is written to the stage that sent it, also when
// the answer's follow-up takes the mode out of its answered state in the same frame and moves on to
// a stage of the same level or of another level (a war won at a chapter's end opens the next
// chapter's level). The war of a new player is stage 102, the stage after its occupation stage.
#include <gtest/gtest.h>

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Game/QVRunTrace.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	class RunTraceTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			Harness.Settings.ContentDir = FString(AwTest::GameContentDir().string());
			Harness.Settings.DefaultMap = TEXT("Scenario");
			ASSERT_TRUE(Harness.BootGame());
			// The stages move only where a case moves them.
			UQVPlayerDataManager::Get()->SetAutoOccupation(false);
		}

		ABattleGameMode* Mode() const { return Harness.GetWorld()->GetAuthGameMode<ABattleGameMode>(); }

		// Enters the stage through the stage manager and runs frames until its mode runs it, and one
		// more, in which the trace sees it.
		ABattleGameMode* Enter(int32 StageID)
		{
			UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
			if (!Stages || !Stages->SetStage(StageID, true))
			{
				return nullptr;
			}
			for (int32 Frame = 0; Frame < 10; ++Frame)
			{
				Harness.RunFrames(1);
				if (Mode() && Mode()->GetRunStageID() == StageID)
				{
					Harness.RunFrames(1);
					return Mode();
				}
			}
			return nullptr;
		}

		static TSharedPtr<FJsonObject> Json(const TCHAR* Text)
		{
			TSharedPtr<FJsonObject> Object;
			FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Text)), Object);
			return Object;
		}

		FQVGameTestHarness Harness;
	};
}

TEST_F(RunTraceTest, ALeavesAnswerStaysWithItsStageWhateverComesInTheSameFrame)
{
	struct FCase
	{
		const TCHAR* What;
		// The stage the answer's follow-up moves to (0: none), and whether the state moves on.
		int32 NextStageID;
		bool bStateMovesOn;
		const TCHAR* Answer;
		const TCHAR* Written;
	};
	const FCase Cases[] = {
		{TEXT("the answer alone"), 0, false, TEXT(R"({"victory": 1})"), TEXT("Victory")},
		{TEXT("the state moves on"), 0, true, TEXT(R"({"victory": 1})"), TEXT("Victory")},
		{TEXT("a stage of the same level"), 103, true, TEXT(R"({"victory": 1})"), TEXT("Victory")},
		{TEXT("the next chapter's level"), 201, true, TEXT(R"({"victory": 1})"), TEXT("Victory")},
		{TEXT("a defeat, then the next chapter's level"), 201, true, TEXT(R"({"victory": 0})"), TEXT("Defeat")},
	};
	for (const FCase& Case : Cases)
	{
		// Each case comes to the war from the stage before it.
		ASSERT_NE(Enter(101), nullptr) << Case.What;
		FQVRunTrace Trace;
		ABattleGameMode* Battle = Enter(102);
		ASSERT_NE(Battle, nullptr) << Case.What;
		ASSERT_EQ(UBattleStageManager::_Instance->GetStageType(), EBattleKind::OccupationWar) << Case.What;
		Battle->SendDungeonLeave(102, 1, FBigInteger(7));
		Harness.RunFrames(1);
		ASSERT_FALSE(Trace.GetStages().IsEmpty()) << Case.What;
		ASSERT_EQ(Trace.GetStages().Last().Leaves.Num(), 1) << Case.What;

		// The answer, and what its follow-up does before the next frame's look.
		Battle->resp_DungeonLeave(0, Json(Case.Answer));
		if (Case.bStateMovesOn)
		{
			Battle->SetGameState(EBattleGameState::ResWait);
		}
		if (Case.NextStageID != 0)
		{
			ASSERT_TRUE(UBattleStageManager::_Instance->SetStage(Case.NextStageID, true)) << Case.What;
		}
		Harness.RunFrames(3);
		Trace.Finish();

		const TArray<FQVRunTrace::FStage>& Stages = Trace.GetStages();
		const FQVRunTrace::FStage* Sent = Stages.FindByPredicate([](const FQVRunTrace::FStage& Stage) { return Stage.StageID == 102; });
		ASSERT_NE(Sent, nullptr) << Case.What;
		ASSERT_EQ(Sent->Leaves.Num(), 1) << Case.What;
		EXPECT_EQ(Sent->Leaves[0].Answer, Case.Written) << Case.What << ": " << *FQVRunTrace::DescribeStage(*Sent);
		if (Case.NextStageID != 0)
		{
			EXPECT_EQ(Stages.Last().StageID, Case.NextStageID) << Case.What;
			EXPECT_TRUE(Stages.Last().Leaves.IsEmpty()) << Case.What << ": the answer is not the next stage's";
		}
	}
}

TEST_F(RunTraceTest, AnEarlierLeavesAnswerIsNotTheAnswerOfALaterOne)
{
	FQVRunTrace Trace;
	ABattleGameMode* Battle = Enter(102);
	ASSERT_NE(Battle, nullptr);
	// A first leave answered, then a second one whose answer is still out: the second waits.
	Battle->SendDungeonLeave(102, 1, FBigInteger(7));
	Harness.RunFrames(1);
	Battle->resp_DungeonLeave(0, Json(TEXT(R"({"victory": 1})")));
	Harness.RunFrames(1);
	Battle->SendDungeonLeave(102, 0, FBigInteger(3));
	Harness.RunFrames(2);
	Trace.Finish();
	ASSERT_FALSE(Trace.GetStages().IsEmpty());
	const FQVRunTrace::FStage& Stage = Trace.GetStages().Last();
	ASSERT_EQ(Stage.Leaves.Num(), 2);
	EXPECT_EQ(Stage.Leaves[0].Answer, TEXT("Victory"));
	EXPECT_TRUE(Stage.Leaves[1].Answer.IsEmpty()) << "the first answer is not the second leave's";
	EXPECT_NE(FQVRunTrace::DescribeStage(Stage).Find(TEXT("-> (no answer)")), INDEX_NONE);
}

// A day of play resolves millions of hits: the trace keeps only the latest of them, while its count
// and its tally by attacker and skill still cover every hit of the run.
TEST_F(RunTraceTest, TheKeptHitsStayBoundedWhileTheTallyCoversTheWholeRun)
{
	FQVRunTrace Trace;
	FDamageParam Param;
	Param.SkillData.SkillID = 7;
	const int32 Many = 3 * FQVRunTrace::MaxKeptHits + 5;
	for (int32 Index = 1; Index <= Many; ++Index)
	{
		Trace.OnDamageLogged(nullptr, Param, QVUnitInt(FBigInteger(Index)));
		ASSERT_LE(Trace.GetHits().Num(), FQVRunTrace::MaxKeptHits);
	}
	EXPECT_EQ(Trace.GetTotalHits(), Many);
	ASSERT_GE(Trace.GetHits().Num(), FQVRunTrace::MaxKeptHits / 2);
	// The kept ones are the latest, the last hit last.
	EXPECT_EQ(Trace.GetHits().Last().Damage, FString::Printf(TEXT("%d"), Many));
	EXPECT_EQ(Trace.DescribeHits(), FString::Printf(TEXT("character 0 (team 0) skill 7: %d hits of 1..%d"), Many, Many));
}
