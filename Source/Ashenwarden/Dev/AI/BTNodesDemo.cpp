/*
 * Builds a small behavior tree in code, runs it on one monster in a separate demo world and
 * reports what its nodes return. The helpers at the top turn node classes and setup lambdas into
 * specs, from which MakeTree assembles four prioritised branches over the keys of MakeBlackboard.
 * The command prepares level, characters, controller and blackboard in that order, starts the
 * tree, then steps the world frame by frame while a trace callback fills one record per node. The
 * records point at the running tree's nodes, so they are printed before the demo world is
 * finished.
 */
#include "Ashenwarden/Dev/AI/BTNodesDemo.h"

#include "Ashenwarden/AI/Decorator/BTD_BlackBoardCompare.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_GameMode_NotPlay.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsAttackable.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsInRange_Enemy.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsMoveable.h"
#include "Ashenwarden/AI/Decorator/BTD_Chracter_HasEnemyPresent.h"
#include "Ashenwarden/AI/Decorator/BTD_Character_IsPatrolable.h"
#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/AI/Task/BTT_BlackBoardRandom.h"
#include "Ashenwarden/AI/Task/BTT_Character_MoveTo.h"
#include "Ashenwarden/AI/Task/BTT_Character_PatrolMoveTo.h"
#include "Ashenwarden/AI/Task/BTT_Character_SetState.h"
#include "Ashenwarden/AI/Task/BTT_InitFirstSpawnWait.h"
#include "Ashenwarden/AI/Task/BTT_SetTargetLocation.h"
#include "Ashenwarden/Dev/Battle/DemoBattleWorld.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"

namespace
{
	// Nothing here writes a value to the Zero key, so the comparison in the first branch relies on
	// the key's initial value.
	const FName Zero(TEXT("Zero"));
	const FName TargetLoc(TEXT("TargetLoc"));
	const FName Length(TEXT("Length"));
	const FName Angle(TEXT("Angle"));
	const FName Roll(TEXT("Roll"));

	FBlackboardKeySelector Key(FName Name)
	{
		FBlackboardKeySelector Selector;
		Selector.SelectedKeyName = Name;
		return Selector;
	}

	// Describes a node of class T. The typed Setup is wrapped into the untyped one that the spec
	// holds; the static_cast holds because Spec.Class is T's own class. Setup is captured by
	// value, since the spec outlives this call.
	template <typename T>
	FBTNodeSpec Node(const TCHAR* Name, TFunction<void(T&)> Setup = nullptr)
	{
		FBTNodeSpec Spec;
		Spec.Class = T::StaticClass();
		Spec.Name = Name;
		if (Setup)
		{
			Spec.Setup = [Setup](UBTNode& Made) { Setup(static_cast<T&>(Made)); };
		}
		return Spec;
	}

	// A branch is a sequence: its decorators decide whether it may be entered, and its children
	// run in order until one fails.
	FBTNodeSpec Branch(const TCHAR* Name, TArray<FBTNodeSpec> Decorators, TArray<FBTNodeSpec> Children)
	{
		FBTNodeSpec Spec = Node<UBTComposite_Sequence>(Name);
		Spec.Decorators = MoveTemp(Decorators);
		Spec.Children = MoveTemp(Children);
		return Spec;
	}

	FBTNodeSpec Wait(const TCHAR* Name, float Seconds)
	{
		return Node<UBTTask_Wait>(Name, [Seconds](UBTTask_Wait& Task) { Task.WaitTime = Seconds; });
	}

	// The keys must carry the types that the nodes and the command use: Roll, for example, is read
	// back as an int and TargetLoc as a vector.
	UBlackboardData* MakeBlackboard(UObject* Outer)
	{
		UBlackboardData* Blackboard = NewObject<UBlackboardData>(Outer);
		Blackboard->AddKey(AQVAIController::FirstSpawnWait, EBlackboardKeyType::Float);
		Blackboard->AddKey(AQVAIController::EnemyPresent, EBlackboardKeyType::Object);
		Blackboard->AddKey(AQVAIController::AttackRange, EBlackboardKeyType::Float);
		Blackboard->AddKey(AQVAIController::RunRange, EBlackboardKeyType::Float);
		Blackboard->AddKey(Zero, EBlackboardKeyType::Float);
		Blackboard->AddKey(TargetLoc, EBlackboardKeyType::Vector);
		Blackboard->AddKey(Length, EBlackboardKeyType::Float);
		Blackboard->AddKey(Angle, EBlackboardKeyType::Float);
		Blackboard->AddKey(Roll, EBlackboardKeyType::Int);
		return Blackboard;
	}

	// The order in which branches are added is their priority, because the root selector tries its
	// children from first to last: first spawn, attack, chase, patrol.
	UBehaviorTree* MakeTree(UObject* Outer, UBlackboardData* Blackboard)
	{
		UBehaviorTree* Tree = NewObject<UBehaviorTree>(Outer, UBehaviorTree::StaticClass(), FName(TEXT("BT_AiNodes")));
		Tree->SetBlackboardAsset(Blackboard);
		FBTNodeSpec& Root = Tree->Root;
		Root = Node<UBTComposite_Selector>(TEXT("Root"));
		// Taken while FirstSpawnWait is greater than Zero. Its last task ends the wait, so the
		// next search passes on to the branches below.
		Root.Children.Add(Branch(TEXT("FirstSpawn"),
			{Node<UBTD_BlackBoardCompare>(TEXT("SpawnWaiting"), [](UBTD_BlackBoardCompare& D) {
				D.Operator = EBBCompare::Greater;
				D.BlackboardKeyA = Key(AQVAIController::FirstSpawnWait);
				D.BlackboardKeyB = Key(Zero);
			})},
			{Node<UBTT_BlackBoardRandom>(TEXT("RollDice"), [](UBTT_BlackBoardRandom& T) { T.RandomResultBlackgoard = Key(Roll); }),
				Node<UBTT_InitFirstSpawnWait>(TEXT("SpawnWaitDone"))}));
		Root.Children.Add(Branch(TEXT("Attack"),
			{Node<UBTD_Chracter_HasEnemyPresent>(TEXT("HasEnemy")),
				Node<UBTD_Character_IsInRange_Enemy>(TEXT("EnemyInReach"), [](UBTD_Character_IsInRange_Enemy& D) {
					D.BlackboardKey = Key(AQVAIController::AttackRange);
					// Lets this condition interrupt the chase and patrol branches when it becomes
					// true, instead of waiting for their current task to end.
					D.FlowAbortMode = EBTFlowAbortMode::LowerPriority;
				}),
				Node<UBTD_Character_IsAttackable>(TEXT("CanAttack"))},
			{Node<UBTT_Character_SetState>(TEXT("Attack"), [](UBTT_Character_SetState& T) { T.State = ECharState::CS_Attack; }),
				Wait(TEXT("AttackWait"), 1.0f)}));
		// Has no range check of its own: it is reached when the attack branch above has refused,
		// for instance because the enemy is out of reach.
		Root.Children.Add(Branch(TEXT("Chase"),
			{Node<UBTD_Chracter_HasEnemyPresent>(TEXT("HasEnemy")), Node<UBTD_Character_IsMoveable>(TEXT("CanMove"))},
			{Node<UBTT_Character_MoveTo>(TEXT("MoveToEnemy")), Wait(TEXT("ChaseWait"), 0.25f)}));
		Root.Children.Add(Branch(TEXT("Patrol"),
			{Node<UBTD_Character_GameMode_NotPlay>(TEXT("NotPlaying")),
				Node<UBTD_Character_IsPatrolable>(TEXT("CanPatrol"))},
			{Node<UBTT_SetTargetLocation>(TEXT("PointBeside"), [](UBTT_SetTargetLocation& T) {
				// TargetLoc links the two tasks of this branch: PointBeside writes the point from
				// the Length and Angle keys, and PatrolMove walks to it, so their order matters.
				T.BlackboardKey = Key(TargetLoc);
				T.TargetLength_ = Key(Length);
				T.TargetAngle_ = Key(Angle);
			}),
				Node<UBTT_Character_PatrolMoveTo>(TEXT("PatrolMove"), [](UBTT_Character_PatrolMoveTo& T) { T.BlackboardKey = Key(TargetLoc); })}));
		return Tree;
	}

	// What the trace has seen of one node. Last starts empty, so the node's first result counts as
	// a change and is printed; Counts tallies repeated results as well.
	struct FNodeRecord
	{
		const UBTNode* Node = nullptr;
		FString Last;
		TMap<FString, int32> Counts;
	};

	// Walks the tree depth first and lists decorators before the task or subtree they guard, which
	// is the order of the final report. Composites are entered but not listed themselves.
	void CollectNodes(const UBTCompositeNode& Composite, TArray<const UBTNode*>& Out)
	{
		for (const FBTCompositeChild& Child : Composite.Children)
		{
			for (const UBTDecorator* Decorator : Child.Decorators)
			{
				Out.Add(Decorator);
			}
			if (Child.ChildComposite)
			{
				CollectNodes(*Child.ChildComposite, Out);
			}
			else if (Child.ChildTask)
			{
				Out.Add(Child.ChildTask);
			}
		}
	}

	FString Describe(const UBTNode& Node)
	{
		return Node.GetStaticDescription().Replace(TEXT("\n"), TEXT(" | "));
	}
}

namespace AwBTNodesDemo
{
	const TCHAR* const AiNodesHelp = TEXT("qv.Dev.AiNodes [seconds, 6] [hero distance, 600]: a monster runs a tiny tree of the game's decorators "
										  "and tasks against a standing hero; prints each node's results");

	// Runs the demo from start to end within one call. Text that is no number reads as 0 and is
	// then clamped: "abc" for the seconds gives 0.5, and "100" gives 60.
	void AiNodesCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		const float Seconds = Args.Num() >= 1 ? FMath::Clamp(FCString::Atof(*Args[0]), 0.5f, 60.0f) : 6.0f;
		const float Distance = Args.Num() >= 2 ? FMath::Clamp(FCString::Atof(*Args[1]), 0.0f, 2000.0f) : 600.0f;
		const FString LevelName = TEXT("stage_Forest");
		FString Text;
		FLevelDesc Level;
		FString Error;
		const FString File = FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName);
		// Error is filled by the parser alone, so for a missing or unreadable file the message
		// ends after the level name.
		if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
		{
			Report(FString::Printf(TEXT("no level %s %s"), *LevelName, *Error));
			return;
		}
		// A world and teams of its own, so that the running game is left alone.
		FDemoBattleWorld Demo(RunningWorld, Level, TEXT("AiNodesDemo"), 1.0f / 60.0f);
		UWorld* World = Demo.World;
		Demo.Begin();
		UTeamManager* Teams = Demo.Teams;

		const float Delta = Demo.Delta;
		auto Step = [&Demo]() { Demo.Step(); };
		// Each return after Demo.Begin has to go through this.
		auto Finish = [&]() {
			Demo.Finish();
		};
		Step();

		const FVector Origin(-1200.0, -300.0, 100.0);
		AQVCharacter* Hero = Teams->CreateCharacter(1, ECharacterCategory::Player, 1, 1.0f, FTransform(FRotator::ZeroRotator, Origin, FVector(1.0, 1.0, 1.0)),
			AQVCharacter::StaticClass());
		// The monster stands Distance along +X from the hero, at X=-600 by default. Its zero
		// rotation faces +X, so it starts with its back to the hero.
		AQVCharacter* Monster = Teams->CreateCharacter(99, ECharacterCategory::Monster, 103, 1.0f,
			FTransform(FRotator::ZeroRotator, Origin + FVector(double(Distance), 0.0, 0.0), FVector(1.0, 1.0, 1.0)), AQVCharacter::StaticClass());
		if (!Hero || !Monster)
		{
			Report(TEXT("the team manager made no characters"));
			Finish();
			return;
		}
		Teams->SetPlayerCharacter(1, Hero);
		// Loading may take several frames. The wait ends after 120 steps, two seconds at 60 per
		// second, and the demo goes on even if a character is still loading.
		for (int32 Frame = 0; Frame < 120 && !(Hero->IsLoad_Completed_ && Monster->IsLoad_Completed_); ++Frame)
		{
			Step();
		}
		// The controller that the monster came with has to let go of it before the demo's own
		// controller takes over.
		if (AAIController* Old = Cast<AAIController>(Monster->GetController()))
		{
			Old->PawnPendingDestroy(Monster);
		}
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		AQVAIController* AI = World->SpawnActor<AQVAIController>(AQVAIController::StaticClass(), Monster->GetActorLocation(), Monster->GetActorRotation(), Params);
		AI->Possess(Monster);
		// Comes after Possess, because the monster's controller has just changed.
		Monster->CacheAIController();
		Monster->SetEnemyPresent(Hero);

		UBlackboardData* BlackboardAsset = MakeBlackboard(Demo.Instance);
		UBehaviorTree* Tree = MakeTree(Demo.Instance, BlackboardAsset);
		UBlackboardComponent* Blackboard = nullptr;
		// Passes the blackboard component back through the last argument. The values below are
		// written before the tree starts, so that its first search already finds them.
		AwAIBrain::UseBlackboard(*AI, BlackboardAsset, Blackboard);
		AI->Update_BlackBoardValue();
		Blackboard->SetValueAsFloat(Length, 300.0f);
		Blackboard->SetValueAsFloat(Angle, 90.0f);
		if (!AwAIBrain::RunBehaviorTree(*AI, Tree))
		{
			Report(TEXT("the tree does not run"));
			Finish();
			return;
		}
		UBehaviorTreeComponent* Brain = AwAIBrain::GetBrain(*AI);
		TArray<const UBTNode*> Nodes;
		// Needs the running tree: the nodes are taken from the brain's root, not from the specs in
		// Tree.
		CollectNodes(*Brain->GetRootNode(), Nodes);
		TArray<FNodeRecord> Records;
		for (const UBTNode* Each : Nodes)
		{
			Records.Add(FNodeRecord{Each});
		}
		double Now = 0.0;
		// The callback captures Records, Now and Report by reference, so it has to be removed
		// before they go out of scope.
		Brain->SetNodeTrace([&](const UBTNode& Each, const FString& Result) {
			for (FNodeRecord& Record : Records)
			{
				// Nodes are matched by address because names repeat: the attack and chase branches
				// both have a decorator called HasEnemy.
				if (Record.Node != &Each)
				{
					continue;
				}
				Record.Counts.FindOrAdd(Result) += 1;
				if (Record.Last != Result)
				{
					Report(FString::Printf(TEXT("%6.3f s %-22s %s"), Now, *Each.GetNodeName(), *Result));
					Record.Last = Result;
				}
			}
		});
		Report(FString::Printf(TEXT("monster %s (team %d, attack range %.0f) and hero %s (team 1) %.0f apart; %s runs %s"), *Monster->GetName(),
			Monster->GetTeamID(), double(Blackboard->GetValueAsFloat(AQVAIController::AttackRange)), *Hero->GetName(),
			FVector::Dist2D(Monster->GetActorLocation(), Hero->GetActorLocation()), *AI->GetName(), *Tree->GetName()));
		ECharState LastState = Monster->State_;
		// The added half rounds to the nearest frame, as the float quotient can land just below a
		// whole number: 6 s at 1/60 s gives 360 frames.
		const int32 Frames = int32(Seconds / Delta + 0.5f);
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			// Set before the step, so that results traced during the step carry this frame's time.
			Now = double(Frame + 1) * double(Delta);
			Step();
			// With 360 frames this is frame index 180, so the hero dies after the 181st step, at
			// 3.017 s. The second half shows how the tree behaves without a living enemy.
			if (Frame == Frames / 2)
			{
				Report(FString::Printf(TEXT("%6.3f s the hero dies"), Now));
				Hero->SetState(ECharState::CS_Death, 0);
			}
			// The state is sampled once per frame, so a state entered and left within one step
			// does not show up.
			if (Monster->State_ != LastState)
			{
				LastState = Monster->State_;
				Report(FString::Printf(TEXT("%6.3f s monster state %s, %.0f from the hero"), Now,
					*AwBTNodes::StateName(LastState), FVector::Dist2D(Monster->GetActorLocation(), Hero->GetActorLocation())));
			}
		}
		Brain->SetNodeTrace(nullptr);
		for (const FNodeRecord& Record : Records)
		{
			FString Counts;
			for (const auto& Pair : Record.Counts)
			{
				Counts += FString::Printf(TEXT(" %s x%d"), *Pair.Key, Pair.Value);
			}
			Report(FString::Printf(TEXT("node %-22s [%s]%s"), *Record.Node->GetNodeName(), *Describe(*Record.Node),
				Counts.IsEmpty() ? TEXT(" never reached") : *Counts));
		}
		Report(FString::Printf(TEXT("after %.2f s: roll %d, first-spawn wait %.0f, point beside %s, monster %.0f from the hero"), double(Seconds),
			Blackboard->GetValueAsInt(Roll), double(Blackboard->GetValueAsFloat(AQVAIController::FirstSpawnWait)),
			Blackboard->IsVectorValueSet(TargetLoc) ? *Blackboard->GetValueAsVector(TargetLoc).ToString() : TEXT("unset"),
			FVector::Dist2D(Monster->GetActorLocation(), Hero->GetActorLocation())));
		Finish();
	}
}
