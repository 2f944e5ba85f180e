// A small battle level for the game's tree nodes: a floor with a square of navigation, a team
// manager, a blackboard asset with a key of every type the nodes use, and a character ("Me")
// possessed by a battle AI controller. Trees are written as assets and loaded by path, so every node
// is made from its class name; Run starts one without ticking, so a test may call a node instance
// directly, or tick frames of 1/60 s to let the tree run.
//
// Every tree is: Root (Selector) { Case (Sequence, guarded by the bool "Gate" with aborts both ways)
// { the nodes of the test }, Idle (a long wait) }, so the nodes under test run only while "Gate" is
// set.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Ashenwarden/AI/Decorator/BTGameDecorators.h"
#include "Ashenwarden/AI/Task/BTGameTasks.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace AwNodeTest
{
	// A character whose body radius the test sets and that keeps every state asked of it (the
	// base state machine leaves some states to the kinds of characters).
	class ANodeTestCharacter : public AQVCharacter
	{
		AW_CLASS(ANodeTestCharacter, AQVCharacter)

	public:
		float GetBodyRadius() const override { return TestBodyRadius; }
		void OnSetState(ECharState State, int32 Param) override { Asked.Add(TPair<ECharState, int32>(State, Param)); }
		float TestBodyRadius = 0.0f;
		TArray<TPair<ECharState, int32>> Asked;
	};

	class FNodeTestWorld
	{
	public:
		static constexpr float Delta = 1.0f / 60.0f;

		bool Boot()
		{
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [
				{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]},
				{"Class": "NavMeshPolygon", "Name": "Square", "Location": [0, 0, 0],
				 "Points": [[-2000, -2000, 0], [2000, -2000, 0], [2000, 2000, 0], [-2000, 2000, 0]]}]})"));
			Harness.WriteFile("Content/Test/BB_Nodes.json", R"({"Class": "BlackboardData", "Keys": [
				{"EntryName": "Gate", "KeyType": "Bool"},
				{"EntryName": "FirstSpawnWait", "KeyType": "Float"}, {"EntryName": "EnemyPresent", "KeyType": "Object"},
				{"EntryName": "AttackRange", "KeyType": "Float"}, {"EntryName": "RunRange", "KeyType": "Float"},
				{"EntryName": "Range", "KeyType": "Float"}, {"EntryName": "Other", "KeyType": "Float"},
				{"EntryName": "Count", "KeyType": "Int"}, {"EntryName": "Count2", "KeyType": "Int"},
				{"EntryName": "Flag", "KeyType": "Bool"}, {"EntryName": "Name", "KeyType": "Name"},
				{"EntryName": "Point", "KeyType": "Vector"}, {"EntryName": "Point2", "KeyType": "Vector"},
				{"EntryName": "Target", "KeyType": "Object"}, {"EntryName": "Target2", "KeyType": "Object"},
				{"EntryName": "Length", "KeyType": "Float"}, {"EntryName": "Angle", "KeyType": "Float"}]})");
			if (!Harness.Boot())
			{
				return false;
			}
			AwGameAINodes::RegisterDecoratorClasses();
			AwGameAINodes::RegisterTaskClasses();
			World = Harness.GetWorld();
			Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("NodeTestTeams")));
			Teams->Init();
			Me = Make(99, 0.0, 0.0);
			AI = World->SpawnActor<AQVAIController>();
			AI->Possess(Me);
			Frames(2);
			return true;
		}

		~FNodeTestWorld()
		{
			// The engine's shutdown may still end a running task: the trace goes first.
			if (IsValid(Brain))
			{
				Brain->SetNodeTrace(nullptr);
			}
			if (Teams)
			{
				Teams->MarkAsGarbage();
			}
		}

		// A character of the team standing at (X, Y): capsule radius 30, half-height 60.
		template <typename T = ANodeTestCharacter>
		T* Make(int32 TeamID, double X, double Y)
		{
			T* Character = World->SpawnActor<T>(FVector(X, Y, 60.0), FRotator::ZeroRotator);
			Character->GetCapsuleComponent()->SetCapsuleSize(30.0f, 60.0f, false);
			Character->TeamID_ = TeamID;
			return Character;
		}

		// Starts the tree whose "Case" sequence holds these children (JSON array items) and returns
		// its brain; nothing has run yet.
		UBehaviorTreeComponent* Run(const std::string& Children, const std::string& CaseDecorators = "")
		{
			const std::string Name = "BT_Case" + std::to_string(++TreeCount);
			const std::string Gate = R"({"Class": "BTDecorator_Blackboard", "Name": "Gate", "Properties":
				{"BlackboardKey": {"SelectedKeyName": "Gate"}, "FlowAbortMode": "Both"}})";
			Harness.WriteFile("Content/Test/" + Name + ".json", R"({"Class": "BehaviorTree", "BlackboardAsset": "/Game/Test/BB_Nodes.BB_Nodes",
				"Root": {"Class": "BTComposite_Selector", "Name": "Root", "Children": [
					{"Class": "BTComposite_Sequence", "Name": "Case", "Decorators": [)" + Gate + (CaseDecorators.empty() ? "" : ", " + CaseDecorators)
					+ R"(], "Children": [)" + Children + R"(]},
					{"Class": "BTTask_Wait", "Name": "Idle", "Properties": {"WaitTime": 1000}}]}})");
			const FString Path = FString((std::string("/Game/Test/") + Name + "." + Name).c_str());
			UBehaviorTree* Tree = LoadObject<UBehaviorTree>(nullptr, *Path);
			if (!Tree || !AwAIBrain::RunBehaviorTree(*AI, Tree))
			{
				ADD_FAILURE() << "the tree " << Name << " does not run";
				return nullptr;
			}
			Brain = AwAIBrain::GetBrain(*AI);
			Trace.clear();
			Brain->SetNodeTrace([this](const UBTNode& Node, const FString& Result) { Trace.emplace_back(Node.GetNodeName().GetStd(), Result.GetStd()); });
			return Brain;
		}

		// A node of the running tree by its name in the asset.
		template <typename T>
		T* Find(const FString& Name) const
		{
			return Brain && Brain->GetRootNode() ? Cast<T>(FindIn(*Brain->GetRootNode(), Name)) : nullptr;
		}

		// A decorator under test, evaluated now (the inverse flag applied).
		bool Check(const FString& Name = TEXT("Under")) const
		{
			const UBTDecorator* Decorator = Find<UBTDecorator>(Name);
			EXPECT_NE(Decorator, nullptr) << *Name;
			return Decorator && Decorator->EvaluateOnInstance(*Brain);
		}

		// A task under test, executed now outside the tree's own run.
		EBTNodeResult::Type Execute(const FString& Name = TEXT("Under")) const
		{
			UBTTaskNode* Task = Find<UBTTaskNode>(Name);
			EXPECT_NE(Task, nullptr) << *Name;
			return Task ? Task->ExecuteTask(*Brain, nullptr) : EBTNodeResult::Aborted;
		}

		UBlackboardComponent* Board() const { return AI->GetBlackboardComponent(); }
		void Frames(int32 Count) { Harness.RunFrames(Count, Delta); }
		float Now() const { return float(World->GetTimeSeconds()); }
		// The results the tree reported for a node, in order.
		std::vector<std::string> ResultsOf(const std::string& Node) const
		{
			std::vector<std::string> Out;
			for (const auto& [Name, Result] : Trace)
			{
				if (Name == Node)
				{
					Out.push_back(Result);
				}
			}
			return Out;
		}

		FEngineTestHarness Harness;
		UWorld* World = nullptr;
		UTeamManager* Teams = nullptr;
		ANodeTestCharacter* Me = nullptr;
		AQVAIController* AI = nullptr;
		UBehaviorTreeComponent* Brain = nullptr;
		std::vector<std::pair<std::string, std::string>> Trace;

	private:
		static UBTNode* FindIn(const UBTCompositeNode& Composite, const FString& Name)
		{
			for (const FBTCompositeChild& Child : Composite.Children)
			{
				for (UBTDecorator* Decorator : Child.Decorators)
				{
					if (Decorator->GetNodeName() == Name)
					{
						return Decorator;
					}
				}
				UBTNode* Node = Child.GetNode();
				if (Node && Node->GetNodeName() == Name)
				{
					return Node;
				}
				if (Child.ChildComposite)
				{
					if (UBTNode* Found = FindIn(*Child.ChildComposite, Name))
					{
						return Found;
					}
				}
			}
			return nullptr;
		}

		int32 TreeCount = 0;
	};

	// A node's JSON: its class, the name "Under" (or the one given) and its properties.
	inline std::string NodeJson(const std::string& Class, const std::string& Properties = "{}", const std::string& Name = "Under")
	{
		return R"({"Class": ")" + Class + R"(", "Name": ")" + Name + R"(", "Properties": )" + Properties + "}";
	}

	// A key selector's JSON.
	inline std::string KeyJson(const std::string& Key) { return R"({"SelectedKeyName": ")" + Key + R"("})"; }
}
