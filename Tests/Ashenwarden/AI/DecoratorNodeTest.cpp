// The game's decorators on small trees with a real blackboard: made by class name from tree assets,
// their names and descriptions, and each condition on characters of a small navigable level.
#include <gtest/gtest.h>

#include "Ashenwarden/AI/BattlePlayerAIController.h"
#include "Ashenwarden/AI/Decorator/BTD_BlackBoardCompare.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsInRange.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsState.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Engine/Framework/Subsystem.h"
#include "TaskNodeTestWorld.h"

using namespace AwNodeTest;

namespace
{
	// Tests here start a tree with Guard or W.Run, set up characters and blackboard values, then
	// ask a decorator directly with W.Check. The fixture builds a new world for each test, so
	// nothing placed in one level reaches the next.
	class DecoratorNodeTest : public ::testing::Test
	{
	protected:
		void SetUp() override { ASSERT_TRUE(W.Boot()); }

		// Starts a tree whose case is guarded by the decorator under test.
		void Guard(const std::string& Class, const std::string& Properties = "{}")
		{
			// The wait of 1000 seconds keeps the guarded task from finishing during a test.
			// NodeJson gets no name for the decorator, which then goes by "Under", the name the
			// tests pass to W.Find.
			ASSERT_NE(W.Run(NodeJson("BTTask_Wait", R"({"WaitTime": 1000})", "Guarded"), NodeJson(Class, Properties)), nullptr);
		}

		FNodeTestWorld W;
	};
}

TEST_F(DecoratorNodeTest, EveryDecoratorLoadsByClassNameWithItsNodeNameAndDescriptions)
{
	struct FCase
	{
		const char* Class;
		const char* NodeName;
		const char* Plain;
		const char* Inverted;
	};
	// The texts are matched letter by letter, so the spelling and case of class names and
	// descriptions count. A node name does not identify a class: "isMoveable" and "IsState" each
	// belong to two of them. BTD_BlackBoardInit has the same text twice because inverting it does
	// not change its description.
	const FCase Cases[] = {
		{"BTD_Character_IsMoveable", "isMoveable", "Is Moveable", "Isn't Moveable"},
		{"BTD_Character_IsAttackable", "IsAttackable", "Is Attackable", "Isn't Attackable"},
		{"BTD_Character_IsSkillable", "IsSkillable", "Is Skillable", "Isn't Skillable"},
		{"BTD_Character_GetMoveStatus", "GetMoveStatus", "Moving == true", "Moving == false"},
		{"BTD_Character_IsPatrolable", "IsPatrolable", "Is Patrolable", "Isn't Patrolable"},
		{"BTD_Character_IsMoveStick", "isMoveable", "Is MoveStick", "Isn't MoveStick"},
		{"BTT_PlayerAutoPlay", "Player_IsAutoPlay", "Is AutoPlay", "Isn't AutoPlay"},
		{"BTD_Character_GameMode_NotPlay", "GameMode_NotPlay", "Is GameMode_NotPlay", "Isn't GameMode_NotPlay"},
		{"BTD_Chracter_HasEnemyPresent", "Has EnemyPresent", "EnemyPresent != null", "EnemyPresent == null"},
		{"BTD_CheckExistDropItem", "Exist DropItem", "Exist DropItem Check", "Not Exist DropItem Check"},
		{"BTD_Character_IsState", "IsState", "State == CS_Stand", "State != CS_Stand"},
		{"BTD_Player_IsState", "IsState", "State == CS_Stand", "State != CS_Stand"},
		{"BTD_Character_IsInRange_Enemy", "IsInRange Enemy", "In Range", "Out Range"},
		{"BTD_Character_IsInRange_Player", "IsInRange Player", "In Range", "Out Range"},
		{"BTD_Character_IsInRange", "IsInRange Character", "In Range", "Out Range"},
		{"BTD_BlackBoardInit", "BlackBoard Data Reset", "BlackBoard Reset : DestBlackBoard Value is DefaultValue(Clear)",
			"BlackBoard Reset : DestBlackBoard Value is DefaultValue(Clear)"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Class);
		// The asset names the class; the node keeps the engine name its class gives it.
		W.Run(R"({"Class": "BTTask_Wait", "Properties": {"WaitTime": 1000}})",
			R"({"Class": ")" + std::string(Case.Class) + R"("}, {"Class": ")" + Case.Class + R"(", "Properties": {"bInverseCondition": true}})");
		const UBTCompositeNode* Root = W.Brain->GetRootNode();
		ASSERT_NE(Root, nullptr);
		const TArray<UBTDecorator*>& Decorators = Root->Children[0].Decorators;
		// Two decorators are passed in but three are expected: Run puts one of its own in front.
		// The plain one is thus at index 1 and the inverted one at 2, and the count is asserted
		// before either is read.
		ASSERT_EQ(Decorators.Num(), 3);
		EXPECT_EQ(Decorators[1]->GetClass()->GetName(), FString(Case.Class));
		EXPECT_EQ(Decorators[1]->GetNodeName(), FString(Case.NodeName));
		EXPECT_EQ(Decorators[1]->GetStaticDescription(), FString(Case.Plain));
		EXPECT_EQ(Decorators[2]->GetStaticDescription(), FString(Case.Inverted));
	}
	// Kept out of the table because this description is built from the node's name and its two
	// keys, which the table's bare nodes do not have.
	W.Run(R"({"Class": "BTTask_Wait", "Properties": {"WaitTime": 1000}})", NodeJson("BTD_BlackBoardCompare",
		R"({"BlackboardKeyA": {"SelectedKeyName": "Range"}, "BlackboardKeyB": {"SelectedKeyName": "Other"}})"));
	EXPECT_EQ(W.Find<UBTDecorator>(TEXT("Under"))->GetStaticDescription(), FString(TEXT("Under:\nRange and Other\nCompare")));
}

TEST_F(DecoratorNodeTest, StateDescriptionsNameTheStateAndAValueOutsideTheEnumerationGivesEmptyText)
{
	// The description depends on the node's own fields alone, so no tree is needed.
	UBTD_Character_IsState* Node = NewObject<UBTD_Character_IsState>();
	Node->State = ECharState::CS_PatrolMove;
	EXPECT_EQ(Node->GetStaticDescription(), FString(TEXT("State == CS_PatrolMove")));
	Node->bInverseCondition = true;
	EXPECT_EQ(Node->GetStaticDescription(), FString(TEXT("State != CS_PatrolMove")));
	// No enumerator has the value 40. The name comes out empty while the operator and the space
	// after it stay.
	Node->State = ECharState(40);
	EXPECT_EQ(Node->GetStaticDescription(), FString(TEXT("State != ")));
}

TEST_F(DecoratorNodeTest, HasEnemyPresentDropsAnEnemyThatJustDied)
{
	Guard("BTD_Chracter_HasEnemyPresent");
	EXPECT_FALSE(W.Check());
	ANodeTestCharacter* Enemy = W.Make(1, 300.0, 0.0);
	W.Me->SetEnemyPresent(Enemy);
	EXPECT_TRUE(W.Check());
	// The state field is written directly, so nothing tells W.Me about the death. The decorator
	// has to notice it when asked.
	Enemy->State_ = ECharState::CS_Death;
	EXPECT_FALSE(W.Check());
	// Asking has a side effect: the check that finds the enemy dead also clears it from the
	// character.
	EXPECT_EQ(W.Me->GetEnemyPresent(), nullptr);
}

TEST_F(DecoratorNodeTest, HasEnemyPresentAskedAgainRightAfterAnswersTheSameAndChangesNothing)
{
	// The tree asks a run of these guards once (the condition settles on its first ask).
	enum class EEnemy { None, Alive, JustDied };
	for (const EEnemy Kind : {EEnemy::None, EEnemy::Alive, EEnemy::JustDied})
	{
		SCOPED_TRACE(int(Kind));
		Guard("BTD_Chracter_HasEnemyPresent");
		// A decorator may claim this only if a second ask changes neither the answer nor the
		// character, which the rest of the loop verifies for each kind of enemy.
		ASSERT_TRUE(W.Find<UBTDecorator>(TEXT("Under"))->SettlesOnFirstAsk());
		ANodeTestCharacter* Enemy = Kind == EEnemy::None ? nullptr : W.Make(1, 300.0, 0.0);
		W.Me->SetEnemyPresent(Enemy);
		if (Kind == EEnemy::JustDied)
		{
			Enemy->State_ = ECharState::CS_Death;
		}
		const bool bFirst = W.Check();
		// Read between the two asks. For JustDied the first ask has already cleared the enemy, so
		// the second one finds none and still answers false.
		AQVCharacter* After = W.Me->GetEnemyPresent();
		EXPECT_EQ(W.Check(), bFirst);
		EXPECT_EQ(W.Me->GetEnemyPresent(), After);
		EXPECT_EQ(bFirst, Kind == EEnemy::Alive);
	}
}

TEST_F(DecoratorNodeTest, GameModeNotPlayIsFalseOnlyWhileABattleModePlays)
{
	Guard("BTD_Character_GameMode_NotPlay");
	EXPECT_TRUE(W.Check()) << "a level without a battle game mode";
	ABattleGameMode* Mode = NewObject<ABattleGameMode>(W.World);
	W.World->SetGameMode(Mode);
	const UEnum* States = StaticEnum<EBattleGameState>();
	// Walks the enumeration by reflection, so a state added later is covered too and is expected
	// to count as not playing.
	for (int32 Index = 0; Index < States->NumEnums(); ++Index)
	{
		const EBattleGameState State = EBattleGameState(States->GetValueByIndex(Index));
		SCOPED_TRACE(*States->GetNameStringByIndex(Index));
		Mode->SetBattleGameState(State);
		EXPECT_EQ(W.Check(), State != EBattleGameState::Playing);
	}
	// Takes the mode off the world again before the fixture is torn down.
	W.World->SetGameMode(nullptr);
}

TEST_F(DecoratorNodeTest, IsInRangeCharacterComparesSquaredRangeWithTheFlatDistanceStrictly)
{
	struct FCase
	{
		bool bCapsule;
		double TargetX;
		double TargetZ;
		float Range;
		float TargetScale;
		bool bExpected;
	};
	// Capsules of radius 30; with the capsule range both radii (times the smaller horizontal scale) add.
	const FCase Cases[] = {
		{false, 200.0, 60.0, 200.0f, 1.0f, false}, // exactly at the range
		{false, 199.0, 60.0, 200.0f, 1.0f, true},
		{false, 199.0, 900.0, 200.0f, 1.0f, true}, // height does not count
		{true, 259.0, 60.0, 200.0f, 1.0f, true},
		{true, 260.0, 60.0, 200.0f, 1.0f, false},
		{true, 289.0, 60.0, 200.0f, 2.0f, true}, // the target's capsule at scale 2: 60 + 30
		{true, 290.0, 60.0, 200.0f, 2.0f, false},
	};
	Guard("BTD_Character_IsInRange", R"({"BlackboardKey": {"SelectedKeyName": "Target"}, "RangeKey": {"SelectedKeyName": "Range"}})");
	UBTD_Character_IsInRange* Node = W.Find<UBTD_Character_IsInRange>(TEXT("Under"));
	ASSERT_NE(Node, nullptr);
	// Has to be read before the loop, which overwrites the field for each case.
	EXPECT_TRUE(Node->UseCapsuleRange) << "the default";
	EXPECT_FALSE(W.Check()) << "no target";
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "capsule " << Case.bCapsule << " at " << Case.TargetX << " scale " << Case.TargetScale);
		ANodeTestCharacter* Target = W.Make(1, Case.TargetX, 0.0);
		Target->SetActorLocation(FVector(Case.TargetX, 0.0, Case.TargetZ));
		// The three scales differ so that a wrong choice shows. At scale 2 they are 2, 3 and 1.
		// Taking the larger horizontal one would give 90 + 30 and let 290 pass; counting the
		// vertical one would give 30 + 30 and make 289 fail.
		Target->SetActorScale3D(FVector(Case.TargetScale, Case.TargetScale * 1.5, 1.0));
		W.Board()->SetValueAsObject(FName(TEXT("Target")), Target);
		W.Board()->SetValueAsFloat(FName(TEXT("Range")), Case.Range);
		// Set on the node inside the running tree, so one Guard call serves both modes.
		Node->UseCapsuleRange = Case.bCapsule;
		EXPECT_EQ(W.Check(), Case.bExpected);
		// Each case makes its own target, and the key is pointed at the new one before the next
		// check.
		Target->Destroy();
	}
}

TEST_F(DecoratorNodeTest, IsInRangeEnemyTakesBothBodiesOffAndNeedsAFloatKey)
{
	Guard("BTD_Character_IsInRange_Enemy", R"({"BlackboardKey": {"SelectedKeyName": "AttackRange"}})");
	ANodeTestCharacter* Enemy = W.Make(1, 300.0, 0.0);
	W.Me->TestBodyRadius = 40.0f;
	Enemy->TestBodyRadius = 60.0f;
	EXPECT_FALSE(W.Check()) << "no enemy yet";
	W.Me->SetEnemyPresent(Enemy);
	// The surface gap is 300 - 40 - 60 = 200.
	W.Board()->SetValueAsFloat(AQVAIController::AttackRange, 200.0f);
	// A gap equal to the range is out of range, so the comparison is strict; half a unit more is
	// enough to pass.
	EXPECT_FALSE(W.Check());
	W.Board()->SetValueAsFloat(AQVAIController::AttackRange, 200.5f);
	EXPECT_TRUE(W.Check());

	// With an integer key the check fails even next to the enemy.
	Guard("BTD_Character_IsInRange_Enemy", R"({"BlackboardKey": {"SelectedKeyName": "Count"}})");
	// At 10 units the bodies overlap and the gap is 10 - 40 - 60 = -90. A range of 1000 would
	// easily cover that, so the false answer comes from the key's type and not from the distance.
	Enemy->SetActorLocation(FVector(10.0, 0.0, 60.0));
	W.Board()->SetValueAsInt(FName(TEXT("Count")), 1000);
	EXPECT_FALSE(W.Check());
}

TEST_F(DecoratorNodeTest, IsInRangePlayerUsesTheRangeInItsKeyAndNeedsTheTeamsHero)
{
	Guard("BTD_Character_IsInRange_Player", R"({"BlackboardKey": {"SelectedKeyName": "Range"}})");
	// The hero is looked up by the team of the asking character, so this has to match the team
	// number given to SetPlayerCharacter below.
	W.Me->TeamID_ = 1;
	W.Me->TestBodyRadius = 20.0f;
	ANodeTestCharacter* Hero = W.Make(1, 400.0, 0.0);
	Hero->TestBodyRadius = 30.0f;
	W.Board()->SetValueAsFloat(FName(TEXT("Range")), 400.0f);
	EXPECT_FALSE(W.Check()) << "no hero for the team";
	W.Teams->SetPlayerCharacter(1, Hero);
	// The gap is 400 - 20 - 30 = 350: inside a range of 400 (a fixed 150 would say otherwise).
	EXPECT_TRUE(W.Check());
	W.Board()->SetValueAsFloat(FName(TEXT("Range")), 350.0f);
	// The range now equals the gap of 350, and the comparison is strict here as well.
	EXPECT_FALSE(W.Check());
	W.Me->TeamID_ = 99;
	// 1000 is far more than the gap of 350, so distance cannot be the reason for the false answer.
	// The hero is still registered, but for team 1.
	W.Board()->SetValueAsFloat(FName(TEXT("Range")), 1000.0f);
	EXPECT_FALSE(W.Check()) << "the monsters' team has no hero";
}

TEST_F(DecoratorNodeTest, StateChecksReadTheCharacterOrItsTeamsHero)
{
	// Both decorators sit on the same case under their own names, which lets Check ask them one at
	// a time.
	W.Run(R"({"Class": "BTTask_Wait", "Properties": {"WaitTime": 1000}})",
		NodeJson("BTD_Character_IsState", R"({"State": "CS_Attack"})", "Mine") + ", " + NodeJson("BTD_Player_IsState", R"({"State": "CS_Attack"})", "Hero"));
	W.Me->TeamID_ = 1;
	W.Me->State_ = ECharState::CS_Attack;
	EXPECT_TRUE(W.Check(TEXT("Mine")));
	EXPECT_FALSE(W.Check(TEXT("Hero"))) << "no hero";
	ANodeTestCharacter* Hero = W.Make(1, 500.0, 0.0);
	W.Teams->SetPlayerCharacter(1, Hero);
	// W.Me is attacking at this point while the hero is not, so a true answer would mean the wrong
	// character was read.
	EXPECT_FALSE(W.Check(TEXT("Hero")));
	Hero->State_ = ECharState::CS_Attack;
	EXPECT_TRUE(W.Check(TEXT("Hero")));
	W.Me->State_ = ECharState::CS_Move;
	EXPECT_FALSE(W.Check(TEXT("Mine")));
}

TEST_F(DecoratorNodeTest, MoveAttackPatrolAndSkillChecksFollowTheCharacter)
{
	// Four decorators share one case, so a single change to the character can be checked against
	// several of them.
	W.Run(R"({"Class": "BTTask_Wait", "Properties": {"WaitTime": 1000}})",
		NodeJson("BTD_Character_IsMoveable", "{}", "Move") + ", " + NodeJson("BTD_Character_IsPatrolable", "{}", "Patrol") + ", "
			+ NodeJson("BTD_Character_IsSkillable", "{}", "Skill") + ", " + NodeJson("BTD_Character_GetMoveStatus", "{}", "Moving"));
	EXPECT_TRUE(W.Check(TEXT("Move")));
	EXPECT_TRUE(W.Check(TEXT("Patrol")));
	EXPECT_FALSE(W.Check(TEXT("Skill"))) << "a monster is no player-side skill character";
	EXPECT_FALSE(W.Check(TEXT("Moving")));

	// One second ahead of the world's clock, so patrolling is not allowed yet.
	W.Me->PatrolMoveStartTime_ = W.Now() + 1.0f;
	EXPECT_FALSE(W.Check(TEXT("Patrol")));
	W.Me->PatrolMoveStartTime_ = W.Now();
	EXPECT_TRUE(W.Check(TEXT("Patrol"))) << "from the start time on";
	// The patrol start time has already been reached here, so the lock alone makes both checks
	// false.
	W.Me->MoveLockTime_ = W.Now() + 1.0f;
	EXPECT_FALSE(W.Check(TEXT("Move")));
	EXPECT_FALSE(W.Check(TEXT("Patrol"))) << "a character that may not move does not patrol";
	// The lock has to go before the move request below, and before the death check at the end,
	// which must fail because of the state alone.
	W.Me->MoveLockTime_ = 0.0f;

	ASSERT_EQ(W.AI->MoveToTarget(FVector(800.0, 0.0, 60.0)), EPathFollowingRequestResult::RequestSuccessful);
	// One frame lets path following get under way before the status is asked. Stopping needs no
	// such frame: the check right after StopMovement is already false.
	W.Frames(1);
	EXPECT_TRUE(W.Check(TEXT("Moving")));
	W.AI->StopMovement();
	EXPECT_FALSE(W.Check(TEXT("Moving")));

	W.Me->State_ = ECharState::CS_Death;
	EXPECT_FALSE(W.Check(TEXT("Move")));
}

TEST_F(DecoratorNodeTest, AutoPlayNeedsTheSwitchOnAndTheJoystickFree)
{
	Guard("BTT_PlayerAutoPlay");
	EXPECT_FALSE(W.Check()) << "a monster's controller";

	// The old controller lets go before the new one possesses the same character. W.AI is then
	// repointed and Guard called again, so that the new tree runs for the hero's controller.
	W.AI->UnPossess();
	ABattlePlayerAIController* Player = W.World->SpawnActor<ABattlePlayerAIController>();
	Player->Possess(W.Me);
	W.AI = Player;
	Guard("BTT_PlayerAutoPlay");
	const struct
	{
		bool bAuto;
		bool bStick;
		bool bExpected;
	} Cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
	for (const auto& Case : Cases)
	{
		// The controller is shared by all cases, so each sets both switches and takes over nothing
		// from the one before.
		Player->SetIsAutoPlay(Case.bAuto);
		Player->SetIsMoveStick(Case.bStick);
		EXPECT_EQ(W.Check(), Case.bExpected) << Case.bAuto << Case.bStick;
	}
}

TEST_F(DecoratorNodeTest, ExistDropItemNeedsTheStageManagerAndALiveDrop)
{
	Guard("BTD_CheckExistDropItem");
	EXPECT_FALSE(W.Check()) << "no stage manager";
	// Setting up the manager by hand stands in for a game instance. It is not passed to the world
	// or the tree, so the decorator has to find it by itself.
	FSubsystemCollection<UGameInstanceSubsystem> Collection;
	UBattleStageManager* Stages = NewObject<UBattleStageManager>();
	Stages->Initialize(Collection);
	// A manager without drops also gives false, which separates this case from the missing manager
	// above.
	EXPECT_FALSE(W.Check());
	ADropItem* Item = W.World->SpawnActor<ADropItem>(FVector(100.0, 0.0, 0.0), FRotator::ZeroRotator);
	Item->PoolBeginPlay();
	EXPECT_TRUE(W.Check());
	// PoolEndPlay is enough to end the drop, with no Destroy call: what counts is the item's time
	// in play, not that it was spawned.
	Item->PoolEndPlay();
	EXPECT_FALSE(W.Check());
	// Shut down first and released afterwards, the reverse of the setup.
	Stages->Deinitialize();
	Stages->MarkAsGarbage();
}

TEST_F(DecoratorNodeTest, BlackBoardInitCopiesOneTypeAndResetsAcrossTypes)
{
	const FName Target(TEXT("Target")), Point(TEXT("Point")), Point2(TEXT("Point2"));
	ANodeTestCharacter* Other = W.Make(1, 100.0, 0.0);

	// An object destination and a vector source: the destination goes back to None, the check passes.
	Guard("BTD_BlackBoardInit", R"({"DestBlackBoard": {"SelectedKeyName": "Target"}, "SourceBlackBoard": {"SelectedKeyName": "Point"}})");
	// The destination gets a value first; otherwise the null read back below would not prove a
	// reset.
	W.Board()->SetValueAsObject(Target, Other);
	W.Board()->SetValueAsVector(Point, FVector(1.0, 2.0, 3.0));
	EXPECT_TRUE(W.Check());
	EXPECT_EQ(W.Board()->GetValueAsObject(Target), nullptr);
	EXPECT_EQ(W.Find<UBTDecorator>(TEXT("Under"))->GetStaticDescription(),
		FString(TEXT("BlackBoard Reset : DestBlackBoard Value is DefaultValue(Clear)")));

	// Two vector keys: a copy.
	Guard("BTD_BlackBoardInit", R"({"DestBlackBoard": {"SelectedKeyName": "Point2"}, "SourceBlackBoard": {"SelectedKeyName": "Point"}})");
	// Point still holds (1, 2, 3) from the first part: blackboard values outlive a new Guard call,
	// and the parts below count on that too.
	EXPECT_TRUE(W.Check());
	EXPECT_EQ(W.Board()->GetValueAsVector(Point2), FVector(1.0, 2.0, 3.0));
	EXPECT_EQ(W.Find<UBTDecorator>(TEXT("Under"))->GetStaticDescription(),
		FString(TEXT("BlackBoard Reset : DestBlackBoard Value is SourceBlackBoard Value")));

	// No source: the destination's initial value.
	Guard("BTD_BlackBoardInit", R"({"DestBlackBoard": {"SelectedKeyName": "Point2"}})");
	EXPECT_TRUE(W.Check());
	// Point2 held the copied vector until now, so an unset value shows that the decorator cleared
	// it.
	EXPECT_FALSE(W.Board()->IsVectorValueSet(Point2));

	// No destination, or one the blackboard does not have: nothing is written and the check fails.
	Guard("BTD_BlackBoardInit", R"({"SourceBlackBoard": {"SelectedKeyName": "Point"}})");
	EXPECT_FALSE(W.Check());
	Guard("BTD_BlackBoardInit", R"({"DestBlackBoard": {"SelectedKeyName": "NoSuchKey"}, "SourceBlackBoard": {"SelectedKeyName": "Point"}})");
	EXPECT_FALSE(W.Check());
	// The source keeps its value through the copy and through both failed checks.
	EXPECT_EQ(W.Board()->GetValueAsVector(Point), FVector(1.0, 2.0, 3.0));
}

TEST_F(DecoratorNodeTest, BlackBoardCompareMapsTheComparisonOntoItsOperator)
{
	struct FCase
	{
		const char* KeyA;
		const char* KeyB;
		const char* Operator;
		bool bExpected;
	};
	// Range 1 and Other 2 (floats); Count 5 and Count2 5 (integers); Target and Target2 two characters;
	// Point a vector.
	const FCase Cases[] = {
		{"Range", "Other", "Less", true},
		{"Range", "Other", "Greater", false},
		{"Range", "Other", "Equal", false},
		{"Range", "Other", "NotEqual", true},
		{"Other", "Range", "Greater", true},
		{"Count", "Count2", "Equal", true},
		{"Count", "Count2", "NotEqual", false},
		{"Count", "Count2", "Less", false},
		// Objects have no order: a difference answers as greater.
		{"Target", "Target2", "Greater", true},
		{"Target", "Target2", "Less", false},
		{"Target", "Target2", "NotEqual", true},
		// Keys of two types never compare.
		{"Target", "Point", "Equal", false},
		{"Target", "Point", "NotEqual", false},
		{"Target", "Point", "Less", false},
		{"Target", "Point", "Greater", false},
		{"Range", "NoSuchKey", "NotEqual", false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.KeyA << " " << Case.Operator << " " << Case.KeyB);
		Guard("BTD_BlackBoardCompare", R"({"Operator": ")" + std::string(Case.Operator) + R"(", "BlackboardKeyA": )" + KeyJson(Case.KeyA)
			+ R"(, "BlackboardKeyB": )" + KeyJson(Case.KeyB) + "}");
		// Filled in after Guard, once the case's tree is running, and before the condition is
		// asked. Every case gets the same values, so only the keys and the operator vary.
		W.Board()->SetValueAsFloat(FName(TEXT("Range")), 1.0f);
		W.Board()->SetValueAsFloat(FName(TEXT("Other")), 2.0f);
		W.Board()->SetValueAsInt(FName(TEXT("Count")), 5);
		W.Board()->SetValueAsInt(FName(TEXT("Count2")), 5);
		W.Board()->SetValueAsObject(FName(TEXT("Target")), W.Me);
		// An object key accepts the controller as readily as a character. What matters is that it
		// is a different object from the one in Target.
		W.Board()->SetValueAsObject(FName(TEXT("Target2")), W.AI);
		W.Board()->SetValueAsVector(FName(TEXT("Point")), FVector(1.0, 0.0, 0.0));
		EXPECT_EQ(W.Check(), Case.bExpected);
	}
}

TEST_F(DecoratorNodeTest, AnAbortingDecoratorEndsTheBranchItGuardsWhenItTurnsFalse)
{
	// The case waits while the character may move; a move lock aborts it at the next tick.
	W.Run(NodeJson("BTTask_Wait", R"({"WaitTime": 1000})", "Guarded"), NodeJson("BTD_Character_IsMoveable", R"({"FlowAbortMode": "Self"})"));
	W.Board()->SetValueAsBool(FName(TEXT("Gate")), true);
	W.Frames(2);
	// One entry after two frames: the task has started and is still waiting.
	EXPECT_EQ(W.ResultsOf("Guarded"), std::vector<std::string>({"InProgress"}));
	// Ten seconds ahead, so the lock is still in force during the next two frames.
	W.Me->MoveLockTime_ = W.Now() + 10.0f;
	W.Frames(2);
	// The wait of 1000 seconds cannot have run out, so the second entry comes from the decorator
	// turning false.
	EXPECT_EQ(W.ResultsOf("Guarded"), std::vector<std::string>({"InProgress", "Aborted"}));
	EXPECT_TRUE(W.Brain->DescribeActiveBranch().EndsWith(TEXT("Idle"))) << *W.Brain->DescribeActiveBranch();
}

TEST_F(DecoratorNodeTest, MoveStickIsTheHerosJoystickAndNeverTheOpponents)
{
	Guard("BTD_Character_IsMoveStick");
	EXPECT_FALSE(W.Check()) << "a monster has no joystick";

	AQVPlayerCharacter* Hero = W.World->SpawnActor<AQVPlayerCharacter>(AQVPlayerCharacter::StaticClass(), FVector(0.0, 300.0, 60.0), FRotator::ZeroRotator);
	ASSERT_NE(Hero, nullptr);
	// The monster's controller changes over to the hero and Guard runs again, so the new tree asks
	// about the hero.
	W.AI->UnPossess();
	W.AI->Possess(Hero);
	Guard("BTD_Character_IsMoveStick");
	EXPECT_FALSE(W.Check()) << "no battle player controller";
	ABattlePlayerController* Player = W.World->SpawnActor<ABattlePlayerController>();
	Hero->SetBattlePlayerController(Player);
	// Having a player controller is not enough; its joystick has not been moved yet.
	EXPECT_FALSE(W.Check());
	Player->SetJoystick(FVector(0.0, 1.0, 0.0), true);
	EXPECT_TRUE(W.Check());
	// The joystick is still held, so the opponent flag alone turns the answer to false.
	Hero->SetOpponentPlayer(true);
	EXPECT_FALSE(W.Check());
}
