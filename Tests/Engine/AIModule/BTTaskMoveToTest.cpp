// The latent move-to task on a character walking a square of navigation, run by a tree built in
// code: it ends when the move ends, fails without a goal, stops the walk when the tree aborts it,
// and the tree's trace tells each check and result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/AIModule/BTTask_MoveTo.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Character/AIController.h"
#include "Engine/Character/Character.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/World.h"

namespace
{
	// Boots a map with a floor and a square of navigation 2000 units a side, and puts a character
	// on it under an AI controller. Each test calls RunTree itself, because the key that the move
	// reads differs. The tree's results gather in Trace as "name result", in the order they
	// happen.
	class BTTaskMoveToTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [
				{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]},
				{"Class": "NavMeshPolygon", "Name": "Square", "Location": [0, 0, 0],
				 "Points": [[-1000, -1000, 0], [1000, -1000, 0], [1000, 1000, 0], [-1000, 1000, 0]]}]})"));
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
			Walker = World->SpawnActor<ACharacter>(FVector(0.0, 0.0, 90.15), FRotator::ZeroRotator);
			AI = World->SpawnActor<AAIController>();
			AI->Possess(Walker);

			Keys = NewObject<UBlackboardData>();
			Keys->AddKey(FName(TEXT("Go")), EBlackboardKeyType::Bool);
			Keys->AddKey(FName(TEXT("Goal")), EBlackboardKeyType::Vector);
			Keys->AddKey(FName(TEXT("Actor")), EBlackboardKeyType::Object);
			// An integer key cannot name a place or an actor; it serves the test of unfit goal
			// types.
			Keys->AddKey(FName(TEXT("Count")), EBlackboardKeyType::Int);
		}

		// Root { Walk (guarded by "Go", aborting itself), Idle }, the move reading GoalKey.
		void RunTree(const TCHAR* GoalKey)
		{
			Tree = NewObject<UBehaviorTree>();
			Tree->SetBlackboardAsset(Keys);
			FBTNodeSpec Move;
			Move.Class = UBTTask_MoveTo::StaticClass();
			Move.Name = TEXT("Walk");
			const FName Key(GoalKey);
			// The key is captured by copy, since the tree keeps this callback beyond the end of
			// RunTree.
			Move.Setup = [Key](UBTNode& Node) {
				UBTTask_MoveTo& Task = static_cast<UBTTask_MoveTo&>(Node);
				Task.BlackboardKey.SelectedKeyName = Key;
				Task.AcceptableRadius = 10.0f;
			};
			FBTNodeSpec Gate;
			Gate.Class = UBTDecorator_Blackboard::StaticClass();
			Gate.Name = TEXT("Go");
			Gate.Setup = [](UBTNode& Node) {
				UBTDecorator_Blackboard& Decorator = static_cast<UBTDecorator_Blackboard&>(Node);
				Decorator.BlackboardKey.SelectedKeyName = FName(TEXT("Go"));
				// With Self, the gate ends its own Walk when Go turns false. Go turning true does
				// not pull the tree out of Idle.
				Decorator.FlowAbortMode = EBTFlowAbortMode::Self;
			};
			// The gate has to be added before Move goes into the root's children, which take a
			// copy of the spec.
			Move.Decorators.Add(Gate);
			FBTNodeSpec Idle;
			Idle.Class = UBTTask_Wait::StaticClass();
			Idle.Name = TEXT("Idle");
			// Long enough to keep the tree parked in Idle, so Walk is not tried again unless a
			// test restarts the tree.
			Idle.Setup = [](UBTNode& Node) { static_cast<UBTTask_Wait&>(Node).WaitTime = 1000.0f; };
			Tree->Root.Class = UBTComposite_Selector::StaticClass();
			Tree->Root.Name = TEXT("Root");
			Tree->Root.Children = {Move, Idle};
			ASSERT_TRUE(AwAIBrain::RunBehaviorTree(*AI, Tree));
			Brain = AwAIBrain::GetBrain(*AI);
			// Set before the first frame runs, so that the first check of Go is already in Trace.
			Brain->SetNodeTrace([this](const UBTNode& Node, const FString& Result) { Trace.push_back(Node.GetNodeName().GetStd() + " " + Result.GetStd()); });
			Board = Brain->GetBlackboardComponent();
			ASSERT_NE(Board, nullptr);
		}

		void TearDown() override
		{
			// The trace callback holds a pointer to this fixture, so it is taken off before the
			// fixture goes. Brain is null when a test ended before the tree ran.
			if (IsValid(Brain))
			{
				Brain->SetNodeTrace(nullptr);
			}
		}

		std::vector<std::string> Trace;
		FEngineTestHarness Harness;
		UWorld* World = nullptr;
		ACharacter* Walker = nullptr;
		AAIController* AI = nullptr;
		UBlackboardData* Keys = nullptr;
		UBehaviorTree* Tree = nullptr;
		UBehaviorTreeComponent* Brain = nullptr;
		UBlackboardComponent* Board = nullptr;
	};
}

TEST_F(BTTaskMoveToTest, WalksToTheLocationAndSucceedsOnArrival)
{
	RunTree(TEXT("Goal"));
	// Written after RunTree, which provides the board, but before the first frame, in which the
	// tree makes its first choice.
	Board->SetValueAsVector(FName(TEXT("Goal")), FVector(500.0, 200.0, 0.0));
	Board->SetValueAsBool(FName(TEXT("Go")), true);
	Harness.RunFrames(1);
	// The whole list is compared: the gate is asked before the task starts, and Idle has not been
	// touched.
	EXPECT_EQ(Trace, std::vector<std::string>({"Go true", "Walk InProgress"}));
	EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Moving);
	// Stops at the third result; the limit of 640 frames keeps a walk that never arrives from
	// hanging the test.
	for (int32 Frame = 0; Frame < 64 * 10 && Trace.size() < 3; ++Frame)
	{
		Harness.RunFrames(1);
	}
	ASSERT_GE(Trace.size(), 3u);
	EXPECT_EQ(Trace[2], "Walk Succeeded");
	// Measured in the plane, so the goal's height plays no part; 10.0 is the AcceptableRadius from
	// RunTree.
	EXPECT_LE(FVector::Dist2D(Walker->GetNavAgentLocation(), FVector(500.0, 200.0, 0.0)), 10.0 + 34.5);
}

TEST_F(BTTaskMoveToTest, FollowsAnActorAndFailsWithoutAGoal)
{
	RunTree(TEXT("Actor"));
	// Go is set but Actor is left empty, so the gate lets Walk start and the failure is the task's
	// own.
	Board->SetValueAsBool(FName(TEXT("Go")), true);
	Harness.RunFrames(1);
	ASSERT_GE(Trace.size(), 2u);
	EXPECT_EQ(Trace[1], "Walk Failed") << "an empty key";

	AActor* Flag = World->SpawnActor<AActor>();
	// A bare actor has no root component and so no location to set; it needs one before it can be
	// placed.
	Flag->SetRootComponent(Flag->CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	Flag->SetActorLocation(FVector(-400.0, 0.0, 0.0));
	Board->SetValueAsObject(FName(TEXT("Actor")), Flag);
	// Emptied because the loop below looks at the newest entry.
	Trace.clear();
	// The failed walk left the tree idling: it starts again from the root.
	Brain->RestartTree();
	for (int32 Frame = 0; Frame < 64 * 10 && (Trace.empty() || Trace.back() != "Walk Succeeded"); ++Frame)
	{
		Harness.RunFrames(1);
	}
	ASSERT_FALSE(Trace.empty());
	EXPECT_EQ(Trace.back(), "Walk Succeeded");
	// The walk began at X 0 and the flag stands at -400, so this rules out a success reported on
	// the spot.
	EXPECT_LT(Walker->GetActorLocation().X, -300.0);
}

TEST_F(BTTaskMoveToTest, AnAbortStopsTheWalkAndALateMoveEndIsIgnored)
{
	RunTree(TEXT("Goal"));
	Board->SetValueAsVector(FName(TEXT("Goal")), FVector(900.0, 0.0, 0.0));
	Board->SetValueAsBool(FName(TEXT("Go")), true);
	// With the goal 900 units away, ten frames leave the walk under way, so the abort meets a
	// running move.
	Harness.RunFrames(10);
	ASSERT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Moving);
	Board->SetValueAsBool(FName(TEXT("Go")), false);
	Harness.RunFrames(1);
	// Searched for anywhere in the trace, as the gate's own entries may stand around it.
	EXPECT_NE(std::find(Trace.begin(), Trace.end(), "Walk Aborted"), Trace.end());
	EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Idle);
	EXPECT_TRUE(Brain->DescribeActiveBranch().EndsWith(TEXT("Idle"))) << *Brain->DescribeActiveBranch();
	// Walk is the first child given to the root in RunTree. Its request ID must be invalid after
	// the abort, so that no later move end can be taken for its own.
	const UBTTask_MoveTo* Walk = Cast<UBTTask_MoveTo>(Brain->GetRootNode()->Children[0].ChildTask);
	ASSERT_NE(Walk, nullptr);
	EXPECT_FALSE(Walk->GetMoveRequestID().IsValid());

	// A move of the controller's own, ending later, finishes nothing of the tree's.
	const size_t Before = Trace.size();
	ASSERT_EQ(AI->MoveTo(FAIMoveRequest(FVector(0.0, 300.0, 0.0)).SetAcceptanceRadius(5.0f)).Code, EPathFollowingRequestResult::RequestSuccessful);
	Harness.RunFrames(64 * 3);
	// An unchanged count means that no node reported anything while the controller's own move ran.
	EXPECT_EQ(Trace.size(), Before);
	EXPECT_TRUE(Brain->DescribeActiveBranch().EndsWith(TEXT("Idle")));
}

TEST_F(BTTaskMoveToTest, KeysOfOtherTypesGiveNoGoal)
{
	RunTree(TEXT("Count"));
	// The key does hold a value, so the failure comes from its type and not from an empty key.
	Board->SetValueAsInt(FName(TEXT("Count")), 3);
	Board->SetValueAsBool(FName(TEXT("Go")), true);
	Harness.RunFrames(1);
	ASSERT_GE(Trace.size(), 2u);
	EXPECT_EQ(Trace[1], "Walk Failed");
	// The task failed before it asked the controller for a move.
	EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Idle);
}
