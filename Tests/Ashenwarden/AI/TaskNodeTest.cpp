// The game's tasks on small trees with a real blackboard: made by class name from tree assets, the
// moves through the base controller's move request, the target point, and the blackboard tasks.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Ashenwarden/AI/Task/BTT_BlackBoardCompare.h"
#include "Ashenwarden/AI/Task/BTT_Character_SetState.h"
#include "Ashenwarden/AI/Task/BTT_SetTargetLocation.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "TaskNodeTestWorld.h"

using namespace AwNodeTest;

namespace
{
	class TaskNodeTest : public ::testing::Test
	{
	protected:
		// A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
		// world that failed to boot.
		void SetUp() override { ASSERT_TRUE(W.Boot()); }

		// Starts a tree around one node. Tests that need that node later look it up as Under;
		// where a test needs another name it calls NodeJson with a third argument instead.
		void Start(const std::string& Class, const std::string& Properties = "{}") { ASSERT_NE(W.Run(NodeJson(Class, Properties)), nullptr); }

		FNodeTestWorld W;
		const FName Point{TEXT("Point")};
	};
}

TEST_F(TaskNodeTest, EveryTaskLoadsByClassNameWithItsNodeName)
{
	const std::pair<const char*, const char*> Cases[] = {
		{"BTT_Character_MoveTo", "MoveTo Enemy"},
		{"BTT_Character_MoveToPlayer", "MoveTo Player"},
		{"BTT_Character_PatrolMoveTo", "Patrol MoveTo"},
		{"BTT_Character_MoveToDropItem", "MoveTo DropItem"},
		{"BTT_QV_MoveTo", "MoveTo Custom"},
		{"BTT_SetTargetLocation", "SetTargetLocation"},
		{"BTT_BlackboardInit", "BlackboardInit"},
		{"BTT_InitFirstSpawnWait", "Init FirstSpawnWait"},
		{"BTT_Character_SetState", "SetState"},
		{"BTT_BlackBoardCompare", "Compare Blackboard(Task)"},
		{"BTT_BlackBoardRandom", "BlackBoard Random(Task)"},
	};
	for (const auto& [Class, NodeName] : Cases)
	{
		SCOPED_TRACE(Class);
		W.Run(R"({"Class": ")" + std::string(Class) + R"("})");
		// The tested node sits two levels below the root, inside a composite, so the lookup goes
		// through ChildComposite first. No node name is given in the JSON, which is why the names
		// in the table are the classes' defaults.
		const UBTCompositeNode* Case = W.Brain->GetRootNode()->Children[0].ChildComposite;
		ASSERT_NE(Case, nullptr);
		ASSERT_EQ(Case->Children.Num(), 1);
		const UBTNode* Task = Case->Children[0].GetNode();
		EXPECT_EQ(Task->GetClass()->GetName(), FString(Class));
		EXPECT_EQ(Task->GetNodeName(), FString(NodeName));
	}
}

TEST_F(TaskNodeTest, DescriptionsNameTheStateAndTheKeys)
{
	// The three nodes are joined with commas and become siblings in one tree, where each is found
	// by its own name.
	W.Run(NodeJson("BTT_Character_SetState", R"({"State": "CS_Attack"})", "Strike") + ", "
		+ NodeJson("BTT_BlackBoardCompare", R"({"BlackboardKeyA": {"SelectedKeyName": "Range"}})", "Cmp") + ", "
		+ NodeJson("BTT_BlackBoardRandom", R"({"RandomResultBlackgoard": {"SelectedKeyName": "Count"}})", "Dice"));
	EXPECT_EQ(W.Find<UBTNode>(TEXT("Strike"))->GetStaticDescription(), FString(TEXT("Strike: CS_Attack")));
	// Only key A is set, so nothing follows "Range and " on that line; the trailing space belongs
	// to the text.
	EXPECT_EQ(W.Find<UBTNode>(TEXT("Cmp"))->GetStaticDescription(), FString(TEXT("Cmp:\nRange and \nCompare")));
	EXPECT_EQ(W.Find<UBTNode>(TEXT("Dice"))->GetStaticDescription(), FString(TEXT("Dice:\n Random Value BlackBoardSave : Count")));
	UBTT_Character_SetState* Odd = NewObject<UBTT_Character_SetState>();
	// A state value without a name leaves the part after the colon empty. This node is not in a
	// tree and was given no name of its own, so the text starts with the default SetState.
	Odd->State = ECharState(99);
	EXPECT_EQ(Odd->GetStaticDescription(), FString(TEXT("SetState: ")));
}

TEST_F(TaskNodeTest, MoveToEnemyAsksForTheEnemysSpotAtItsOwnHeightAndDebouncesRepeats)
{
	Start("BTT_Character_MoveTo");
	EXPECT_EQ(W.Execute(), EBTNodeResult::Failed) << "no enemy";
	ANodeTestCharacter* Enemy = W.Make(1, 600.0, 100.0);
	// The enemy is raised to 400 so that a target copied straight from its location would show up
	// in the height check below.
	Enemy->SetActorLocation(FVector(600.0, 100.0, 400.0));
	W.Me->SetEnemyPresent(Enemy);
	// The enemy is already set, so the lock, which lasts 5 s from now, is the only reason left to
	// fail.
	W.Me->MoveLockTime_ = W.Now() + 5.0f;
	EXPECT_EQ(W.Execute(), EBTNodeResult::Failed) << "a character that may not move";
	W.Me->MoveLockTime_ = 0.0f;

	EXPECT_EQ(W.Execute(), EBTNodeResult::Succeeded);
	EXPECT_EQ(W.Me->State_, ECharState::CS_Move);
	EXPECT_EQ(W.AI->GetLastMoveTargetLocation(), FVector(600.0, 100.0, W.Me->GetActorLocation().Z));
	const FAIRequestID First = W.AI->GetCurrentMoveRequestID();
	EXPECT_TRUE(First.IsValid());

	// Half a second later, toward an enemy that moved 8 units: the running move stays.
	W.Frames(30);
	Enemy->SetActorLocation(Enemy->GetActorLocation() + FVector(8.0, 0.0, 0.0));
	EXPECT_EQ(W.Execute(), EBTNodeResult::Succeeded);
	EXPECT_EQ(W.AI->GetCurrentMoveRequestID(), First);
	// Past the second: a new request.
	W.Frames(40);
	// By now 70 frames, about 1.17 s, have passed since the first request but only 40 since the
	// repeat. The new request therefore shows that a repeat which kept the running move did not
	// restart the one second wait.
	EXPECT_EQ(W.Execute(), EBTNodeResult::Succeeded);
	EXPECT_NE(W.AI->GetCurrentMoveRequestID(), First);
}

TEST_F(TaskNodeTest, MoveToEnemyRefusedPutsTheCharacterBackToStanding)
{
	Start("BTT_Character_MoveTo");
	// The pawn is no battle character: the request is refused.
	W.AI->UnPossess();
	APawn* Plain = W.World->SpawnActor<APawn>(FVector(0.0, 0.0, 60.0), FRotator::ZeroRotator);
	W.AI->Possess(Plain);
	EXPECT_EQ(W.Execute(), EBTNodeResult::Failed) << "not a battle character";
	W.AI->UnPossess();
	W.AI->Possess(W.Me);

	// Without a movement component every move is refused, its straight retry too: back to standing.
	ANodeTestCharacter* Enemy = W.Make(1, 500.0, 0.0);
	W.Me->SetEnemyPresent(Enemy);
	// Starting from the move state makes the return to standing visible. The task reports success
	// even though no move runs, so its result does not tell whether the character is on its way.
	W.Me->State_ = ECharState::CS_Move;
	W.Me->GetCharacterMovement()->DestroyComponent();
	EXPECT_EQ(W.Execute(), EBTNodeResult::Succeeded);
	EXPECT_FALSE(W.AI->GetCurrentMoveRequestID().IsValid());
	EXPECT_EQ(W.Me->State_, ECharState::CS_Stand);
}

TEST_F(TaskNodeTest, MoveToPlayerNeedsTheTeamsHero)
{
	Start("BTT_Character_MoveToPlayer", R"({"BackupMoveTo": {"SelectedKeyName": "Point"}})");
	// The hero is looked up by the character's own team, so the character has to join team 1
	// before the hero registered for team 1 can be found.
	W.Me->TeamID_ = 1;
	EXPECT_EQ(W.Execute(), EBTNodeResult::Failed);
	ANodeTestCharacter* Hero = W.Make(1, -500.0, 300.0);
	W.Teams->SetPlayerCharacter(1, Hero);
	EXPECT_EQ(W.Execute(), EBTNodeResult::Succeeded);
	EXPECT_EQ(W.Me->State_, ECharState::CS_Move);
	EXPECT_EQ(W.AI->GetLastMoveTargetLocation(), FVector(-500.0, 300.0, W.Me->GetActorLocation().Z));
}

TEST_F(TaskNodeTest, PatrolMoveStaysInProgressUntilTheTreeLeavesTheBranch)
{
	ASSERT_NE(W.Run(NodeJson("BTT_Character_PatrolMoveTo", R"({"BlackboardKey": {"SelectedKeyName": "Point"}})", "Patrol")), nullptr);
	// No point yet: no move, the character keeps its state.
	W.Board()->SetValueAsBool(FName(TEXT("Gate")), true);
	// Opening the gate lets the tree run the task in its own frames; ResultsOf lists the results
	// the node gave, in order.
	W.Frames(1);
	EXPECT_EQ(W.Me->State_, ECharState::CS_Stand);
	ASSERT_EQ(W.ResultsOf("Patrol"), std::vector<std::string>({"Succeeded"}));

	W.Board()->SetValueAsVector(Point, FVector(700.0, -200.0, 999.0));
	W.Frames(1);
	EXPECT_EQ(W.Me->State_, ECharState::CS_PatrolMove);
	EXPECT_EQ(W.AI->GetLastMoveTargetLocation(), FVector(700.0, -200.0, W.Me->GetActorLocation().Z));
	// The next run finds the character patrolling: in progress, and it stays so.
	W.Frames(30);
	// Thirty frames add a single entry, because a task in progress is not executed again while it
	// runs.
	EXPECT_EQ(W.ResultsOf("Patrol"), std::vector<std::string>({"Succeeded", "Succeeded", "InProgress"}));
	W.Board()->SetValueAsBool(FName(TEXT("Gate")), false);
	W.Frames(1);
	EXPECT_EQ(W.ResultsOf("Patrol").back(), "Aborted");
}

TEST_F(TaskNodeTest, MoveToDropItemPicksUpBelowFortyUnitsAndWalksOtherwise)
{
	const FName Target(TEXT("Target"));
	Start("BTT_Character_MoveToDropItem", R"({"MoveTarget": {"SelectedKeyName": "Target"}})");
	EXPECT_EQ(W.Execute(), EBTNodeResult::Succeeded) << "no item: nothing to do";
	// The character is a valid object but no drop item, so the task has nothing to do and leaves
	// the state alone.
	W.Board()->SetValueAsObject(Target, W.Me);
	EXPECT_EQ(W.Execute(), EBTNodeResult::Succeeded) << "not an item";
	EXPECT_EQ(W.Me->State_, ECharState::CS_Stand);

	ADropItem* Item = W.World->SpawnActor<ADropItem>(FVector(40.0, 0.0, 5.0), FRotator::ZeroRotator);
	ASSERT_NE(Item, nullptr);
	// An actor without a root component has no place to store a location, so one is created if
	// needed and the location is set again afterwards.
	if (!Item->GetRootComponent())
	{
		Item->SetRootComponent(Item->CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	}
	Item->SetActorLocation(FVector(40.0, 0.0, 5.0));
	W.Board()->SetValueAsObject(Target, Item);
	EXPECT_EQ(W.Execute(), EBTNodeResult::Succeeded);
	EXPECT_EQ(W.Me->State_, ECharState::CS_Move) << "at 40 units it walks";
	// The item's own height is used here, unlike the enemy and hero moves, which keep the pawn's.
	EXPECT_EQ(W.AI->GetLastMoveTargetLocation(), FVector(40.0, 0.0, 5.0));
	EXPECT_EQ(W.Board()->GetValueAsObject(Target), Item);

	// The limit is strict and flat: 40 units still walked, 39 picks up, even with the item 500
	// units up. The state is reset so that the earlier walk does not carry over.
	Item->SetActorLocation(FVector(39.0, 0.0, 500.0));
	W.Me->State_ = ECharState::CS_Stand;
	EXPECT_EQ(W.Execute(), EBTNodeResult::Succeeded);
	ASSERT_FALSE(W.Me->Asked.IsEmpty());
	EXPECT_EQ(W.Me->Asked.Last().Key, ECharState::CS_Pickup) << "at 39 units (flat) it picks up";
	// A pick-up clears the key, while the walk above left the item in it.
	EXPECT_EQ(W.Board()->GetValueAsObject(Target), nullptr);
}

TEST_F(TaskNodeTest, CustomMoveToRunsTheEnginesLatentMoveForLivingCharacters)
{
	ASSERT_NE(W.Run(NodeJson("BTT_QV_MoveTo", R"({"BlackboardKey": {"SelectedKeyName": "Point"}, "AcceptableRadius": 20})", "Walk")), nullptr);
	W.Board()->SetValueAsVector(Point, FVector(300.0, 0.0, 60.0));
	// The key holds a valid point, so death alone causes the failure.
	W.Me->State_ = ECharState::CS_Death;
	EXPECT_EQ(W.Execute(TEXT("Walk")), EBTNodeResult::Failed);
	W.Me->State_ = ECharState::CS_Stand;

	W.Board()->SetValueAsBool(FName(TEXT("Gate")), true);
	W.Frames(1);
	EXPECT_EQ(W.Me->State_, ECharState::CS_Move);
	ASSERT_EQ(W.ResultsOf("Walk"), std::vector<std::string>({"InProgress"}));
	// Walks for at most 10 s, so a move that never ends fails the check below instead of hanging
	// the test.
	for (int32 Frame = 0; Frame < 60 * 10 && W.ResultsOf("Walk").size() < 2; ++Frame)
	{
		W.Frames(1);
	}
	EXPECT_EQ(W.ResultsOf("Walk"), std::vector<std::string>({"InProgress", "Succeeded"}));
	// Arrived: within the acceptance radius plus the capsule's radius.
	EXPECT_LT(FVector::Dist2D(W.Me->GetActorLocation(), FVector(300.0, 0.0, 60.0)), 51.0);

	// An empty key: the engine's move fails, the state stays.
	W.Board()->ClearValue(Point);
	W.Me->State_ = ECharState::CS_Stand;
	EXPECT_EQ(W.Execute(TEXT("Walk")), EBTNodeResult::Failed);
	EXPECT_EQ(W.Me->State_, ECharState::CS_Stand);
}

TEST_F(TaskNodeTest, SetTargetLocationTurnsTheFacingAndRevisesTowardATarget)
{
	Start("BTT_SetTargetLocation", R"({"BlackboardKey": {"SelectedKeyName": "Point"}, "TargetLength_": {"SelectedKeyName": "Length"},
		"TargetAngle_": {"SelectedKeyName": "Angle"}, "DirectionRevisionTarget_": {"SelectedKeyName": "Target"}})");
	W.Me->SetActorLocation(FVector(100.0, 50.0, 60.0));
	W.Board()->SetValueAsFloat(FName(TEXT("Length")), 300.0f);
	W.Board()->SetValueAsFloat(FName(TEXT("Angle")), 90.0f);
	// The lambda returns a value, so it cannot use an ASSERT macro, which needs a void function.
	auto Written = [&]() {
		EXPECT_EQ(W.Execute(), EBTNodeResult::Succeeded);
		return W.Board()->GetValueAsVector(Point);
	};
	// Facing +X, turned by +90 degrees about Z: 300 units to the right, at the pawn's height.
	const FVector Right = Written();
	// 300 * (cos 90, sin 90) adds (0, 300) to (100, 50) and gives (100, 350).
	EXPECT_NEAR(Right.X, 100.0, 1e-3);
	EXPECT_NEAR(Right.Y, 350.0, 1e-3);
	EXPECT_NEAR(Right.Z, 60.0, 1e-3);

	// A target 800 units away, beyond the limit of 500: the offset is taken from the target.
	ANodeTestCharacter* Far = W.Make(1, 900.0, 50.0);
	W.Board()->SetValueAsObject(FName(TEXT("Target")), Far);
	// Only the base changes: (900, 50) plus the same (0, 300) gives (900, 350).
	const FVector Rebased = Written();
	EXPECT_NEAR(Rebased.X, 900.0, 1e-3);
	EXPECT_NEAR(Rebased.Y, 350.0, 1e-3);

	// A target 300 units away: somewhere between the pawn and the full offset.
	Far->SetActorLocation(FVector(400.0, 50.0, 60.0));
	std::set<int32> Seen;
	for (int32 Draw = 0; Draw < 40; ++Draw)
	{
		const FVector Pulled = Written();
		EXPECT_NEAR(Pulled.X, 100.0, 1e-3);
		EXPECT_GE(Pulled.Y, 50.0 - 1e-3);
		EXPECT_LE(Pulled.Y, 350.0 + 1e-3);
		// Results are sorted into steps of 50 units, so more than two different steps mean a real
		// spread of draws rather than rounding noise.
		Seen.insert(int32(Pulled.Y / 50.0));
	}
	EXPECT_GT(Seen.size(), 2u) << "the pull varies";

	// Without the revision switch the target is ignored.
	W.Find<UBTT_SetTargetLocation>(TEXT("Under"))->UseDirectionRevision = false;
	EXPECT_EQ(Written(), Right);
	// A zero offset is left alone.
	W.Find<UBTT_SetTargetLocation>(TEXT("Under"))->UseDirectionRevision = true;
	// With length 0 the point is the pawn's own location, even with revision on and a target
	// within the limit.
	W.Board()->SetValueAsFloat(FName(TEXT("Length")), 0.0f);
	EXPECT_EQ(Written(), FVector(100.0, 50.0, 60.0));
}

TEST_F(TaskNodeTest, BlackboardTasksClearTheKeyAndTheFirstSpawnWait)
{
	W.Run(NodeJson("BTT_BlackboardInit", R"({"BlackboardKey": {"SelectedKeyName": "Point"}})", "Clear") + ", " + NodeJson("BTT_InitFirstSpawnWait", "{}", "Wait0"));
	W.Board()->SetValueAsVector(Point, FVector(1.0, 2.0, 3.0));
	W.Board()->SetValueAsFloat(AQVAIController::FirstSpawnWait, 1.0f);
	EXPECT_EQ(W.Execute(TEXT("Clear")), EBTNodeResult::Succeeded);
	EXPECT_FALSE(W.Board()->IsVectorValueSet(Point));
	EXPECT_EQ(W.Execute(TEXT("Wait0")), EBTNodeResult::Succeeded);
	EXPECT_EQ(W.Board()->GetValueAsFloat(AQVAIController::FirstSpawnWait), 0.0f);
}

TEST_F(TaskNodeTest, SetStateSwitchesTheCharactersStateMachine)
{
	Start("BTT_Character_SetState", R"({"State": "CS_Hit"})");
	EXPECT_EQ(W.Execute(), EBTNodeResult::Succeeded);
	// Asked holds the state requests as pairs of a state and a second value; one entry shows that
	// the task asked exactly once.
	ASSERT_EQ(W.Me->Asked.Num(), 1);
	EXPECT_EQ(W.Me->Asked[0].Key, ECharState::CS_Hit);
	EXPECT_EQ(W.Me->Asked[0].Value, 0);
	W.AI->UnPossess();
	EXPECT_EQ(W.Execute(), EBTNodeResult::Failed) << "no character";
}

TEST_F(TaskNodeTest, BlackBoardCompareSucceedsWhenTheComparisonMatchesItsOperator)
{
	EXPECT_EQ(UBTT_BlackBoardCompare::ConvertType(EBlackboardCompare::Less), EBBCompare::Less);
	EXPECT_EQ(UBTT_BlackBoardCompare::ConvertType(EBlackboardCompare::Equal), EBBCompare::Equal);
	EXPECT_EQ(UBTT_BlackBoardCompare::ConvertType(EBlackboardCompare::Greater), EBBCompare::Greater);
	// A value other than the three above, here 7, comes out as NotEqual.
	EXPECT_EQ(UBTT_BlackBoardCompare::ConvertType(7), EBBCompare::NotEqual);
	struct FCase
	{
		const char* KeyA;
		const char* KeyB;
		const char* Operator;
		EBTNodeResult::Type Expected;
	};
	// Keys of two types fail under both operators tried, even NotEqual. The two vectors have the
	// same length, 1, yet compare as greater: for vectors that answer just means different, so it
	// carries no order.
	const FCase Cases[] = {
		{"Count", "Count2", "Less", EBTNodeResult::Succeeded},     // 3 < 4
		{"Count", "Count2", "Greater", EBTNodeResult::Failed},
		{"Count", "Count2", "NotEqual", EBTNodeResult::Succeeded},
		{"Count2", "Count", "Greater", EBTNodeResult::Succeeded},
		{"Range", "Range", "Equal", EBTNodeResult::Succeeded},
		{"Range", "Range", "NotEqual", EBTNodeResult::Failed},
		{"Point", "Point2", "Greater", EBTNodeResult::Succeeded}, // vectors differ: greater
		{"Point", "Point2", "Less", EBTNodeResult::Failed},
		{"Count", "Range", "NotEqual", EBTNodeResult::Failed},   // two types
		{"Count", "Range", "Less", EBTNodeResult::Failed},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.KeyA << " " << Case.Operator << " " << Case.KeyB);
		Start("BTT_BlackBoardCompare", R"({"Operator": ")" + std::string(Case.Operator) + R"(", "BlackboardKeyA": )" + KeyJson(Case.KeyA)
			+ R"(, "BlackboardKeyB": )" + KeyJson(Case.KeyB) + "}");
		// The values are written after Start, as every case runs a new tree.
		W.Board()->SetValueAsInt(FName(TEXT("Count")), 3);
		W.Board()->SetValueAsInt(FName(TEXT("Count2")), 4);
		W.Board()->SetValueAsFloat(FName(TEXT("Range")), 2.5f);
		W.Board()->SetValueAsVector(Point, FVector(1.0, 0.0, 0.0));
		W.Board()->SetValueAsVector(FName(TEXT("Point2")), FVector(0.0, 1.0, 0.0));
		EXPECT_EQ(W.Execute(), Case.Expected);
	}
}

TEST_F(TaskNodeTest, BlackBoardRandomWritesByKeyType)
{
	// Extra is raw JSON placed behind the key and must begin with a comma when not empty. Read
	// runs after each draw, before the next one overwrites the key.
	auto Draws = [&](const char* Key, const char* Extra, int32 Count, auto&& Read) {
		Start("BTT_BlackBoardRandom", R"({"RandomResultBlackgoard": )" + KeyJson(Key) + Extra + "}");
		for (int32 Draw = 0; Draw < Count; ++Draw)
		{
			ASSERT_EQ(W.Execute(), EBTNodeResult::Succeeded);
			Read();
		}
	};
	FMath::RandInit(7);
	// A float key: whole numbers from 0 to 100, both ends reachable.
	std::set<int32> Floats;
	// 4000 draws over 101 values give about 40 each, so a value missing from the set points to the
	// range and not to chance.
	Draws("Range", "", 4000, [&]() {
		const float Value = W.Board()->GetValueAsFloat(FName(TEXT("Range")));
		EXPECT_EQ(Value, std::floor(Value));
		EXPECT_GE(Value, 0.0f);
		EXPECT_LE(Value, 100.0f);
		Floats.insert(int32(Value));
	});
	EXPECT_EQ(Floats.size(), 101u);
	// An integer key: 0 to 99 in practice.
	std::set<int32> Ints;
	Draws("Count", "", 4000, [&]() { Ints.insert(W.Board()->GetValueAsInt(FName(TEXT("Count")))); });
	// A std::set is ordered, so its first and last elements are the smallest and largest value
	// drawn.
	EXPECT_EQ(*Ints.begin(), 0);
	EXPECT_EQ(*Ints.rbegin(), 99);
	// Bounds the wrong way round: the minimum.
	Draws("Range", R"(, "MinValue": 5, "MaxValue": 2)", 20, [&]() { EXPECT_EQ(W.Board()->GetValueAsFloat(FName(TEXT("Range"))), 5.0f); });
	// A vector key: a direction times a whole number between the bounds.
	Draws("Point", R"(, "MinValue": 10, "MaxValue": 20)", 200, [&]() {
		const double Length = W.Board()->GetValueAsVector(Point).Size();
		EXPECT_GE(Length, 10.0 - 1e-3);
		EXPECT_LE(Length, 20.0 + 1e-3);
		EXPECT_NEAR(Length, std::round(Length), 1e-3);
	});
	// A bool key: both answers come.
	std::set<bool> Bools;
	Draws("Flag", "", 200, [&]() { Bools.insert(W.Board()->GetValueAsBool(FName(TEXT("Flag")))); });
	EXPECT_EQ(Bools.size(), 2u);
	// Another key type: nothing written, still a success.
	Draws("Target", "", 1, [&]() { EXPECT_EQ(W.Board()->GetValueAsObject(FName(TEXT("Target"))), nullptr); });
	// The widest integer range stays inside its bounds.
	Draws("Count", R"(, "MinValue": -2147483648, "MaxValue": 2147483647)", 200, [&]() { (void)W.Board()->GetValueAsInt(FName(TEXT("Count"))); });
}

TEST_F(TaskNodeTest, BlackBoardRandomRepeatsForTheSameSeed)
{
	Start("BTT_BlackBoardRandom", R"({"RandomResultBlackgoard": {"SelectedKeyName": "Point"}, "MaxValue": 1000})");
	auto Sequence = [&]() {
		// Seeding inside the lambda puts both runs at the same place in the shared stream, so the
		// order in which the comparison evaluates them does not matter.
		FMath::RandInit(42);
		std::vector<FVector> Out;
		for (int32 Draw = 0; Draw < 20; ++Draw)
		{
			W.Execute();
			Out.push_back(W.Board()->GetValueAsVector(Point));
		}
		return Out;
	};
	EXPECT_EQ(Sequence(), Sequence());
}
