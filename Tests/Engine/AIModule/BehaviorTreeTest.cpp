// Behaviour trees ticked at 1/64 s: composites, decorators with inverse and observer aborts,
// latent tasks, services at interval +- deviation on a seeded stream, pause and resume; and trees
// and blackboards from JSON files run by the brain on a controller.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/World.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	std::vector<std::string> GTreeLog;
	std::map<std::string, bool> GConditions;

	// "Result" is Succeeded, Failed or Latent (finishes with Finish()).
	class UBTTestTask : public UBTTaskNode
	{
		AW_CLASS(UBTTestTask, UBTTaskNode)

	public:
		FString Result = TEXT("Succeeded");
		AW_REFLECT_DERIVED(UBTNode, Result)

		EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8*) override
		{
			GTreeLog.push_back(GetNodeName().GetStd());
			Owner = &OwnerComp;
			if (Result == TEXT("Latent"))
			{
				return EBTNodeResult::InProgress;
			}
			return Result == TEXT("Failed") ? EBTNodeResult::Failed : EBTNodeResult::Succeeded;
		}
		EBTNodeResult::Type AbortTask(UBehaviorTreeComponent&, uint8*) override
		{
			GTreeLog.push_back(GetNodeName().GetStd() + ":aborted");
			return EBTNodeResult::Aborted;
		}
		void Finish(EBTNodeResult::Type R) { FinishLatentTask(*Owner, R); }
		UBehaviorTreeComponent* Owner = nullptr;
	};

	class UBTTestDecorator : public UBTDecorator
	{
		AW_CLASS(UBTTestDecorator, UBTDecorator)

	public:
		FString Condition;
		AW_REFLECT_DERIVED(UBTDecorator, Condition)
		bool CalculateRawConditionValue(UBehaviorTreeComponent&, uint8*) const override { return GConditions[Condition.GetStd()]; }
	};

	// Counts how often its condition is asked (closed unless GConditions opens it).
	class UBTCountingDecorator : public UBTDecorator
	{
		AW_CLASS(UBTCountingDecorator, UBTDecorator)

	public:
		FString Condition;
		bool bReadOnly = false;
		AW_REFLECT_DERIVED(UBTDecorator, Condition, bReadOnly)
		void InitializeFromAsset(UBehaviorTree&) override { bConditionReadOnly = bReadOnly; }
		bool CalculateRawConditionValue(UBehaviorTreeComponent&, uint8*) const override
		{
			++Asked;
			const auto Found = GConditions.find(Condition.GetStd());
			return Found != GConditions.end() && Found->second;
		}
		mutable int32 Asked = 0;
	};

	// A writing condition that settles on its first ask: an enemy marked "dead" is forgotten when
	// asked (as a game's enemy check does), so only its first ask in a row can change anything.
	class UBTSettlingDecorator : public UBTCountingDecorator
	{
		AW_CLASS(UBTSettlingDecorator, UBTCountingDecorator)

	public:
		bool bSettles = true;
		AW_REFLECT_DERIVED(UBTCountingDecorator, bSettles)
		void InitializeFromAsset(UBehaviorTree& Asset) override
		{
			UBTCountingDecorator::InitializeFromAsset(Asset);
			bSettlesOnFirstAsk = bSettles;
		}
		bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* Memory) const override
		{
			UBTCountingDecorator::CalculateRawConditionValue(OwnerComp, Memory);
			if (GConditions["dead"])
			{
				GConditions["dead"] = false;
				GConditions["enemy"] = false;
				++Cleared;
			}
			return GConditions["enemy"];
		}
		static inline int32 Cleared = 0;
	};

	class UBTTestService : public UBTService
	{
		AW_CLASS(UBTTestService, UBTService)

	public:
		void TickNode(UBehaviorTreeComponent& OwnerComp, uint8*, float) override { Ticks.push_back(Clock); }
		void OnBecomeRelevant(UBehaviorTreeComponent&, uint8*) override { GTreeLog.push_back(GetNodeName().GetStd() + ":relevant"); }
		void OnCeaseRelevant(UBehaviorTreeComponent&, uint8*) override { GTreeLog.push_back(GetNodeName().GetStd() + ":ceased"); }
		std::vector<double> Ticks;
		static inline double Clock = 0.0;
	};

	// Ends the active latent task when it ticks.
	class UBTFinishingService : public UBTTestService
	{
		AW_CLASS(UBTFinishingService, UBTTestService)

	public:
		void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* Memory, float Delta) override
		{
			UBTTestService::TickNode(OwnerComp, Memory, Delta);
			if (UBTTaskNode* Task = OwnerComp.GetActiveTask())
			{
				Task->FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
			}
		}
	};

	// A node spec from a JSON text (the asset form).
	FBTNodeSpec Parse(const char* Json, TArray<FString>& Problems)
	{
		UBehaviorTree* Tree = NewObject<UBehaviorTree>();
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::DeserializeObject(FString(Json), Object);
		Tree->ReadAssetJson(*Object, TEXT("test"), Problems);
		return Tree->Root;
	}

	class FBehaviorTreeTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			GTreeLog.clear();
			GConditions.clear();
			UBTTestService::Clock = 0.0;
			Brain = NewObject<UBehaviorTreeComponent>();
			Brain->SetRandomSeed(7);
		}
		void TearDown() override { FObjectSystem::CollectGarbage(); }

		bool Start(const char* Json)
		{
			Tree = NewObject<UBehaviorTree>();
			TArray<FString> Problems;
			TSharedPtr<FJsonObject> Object;
			FJsonSerializer::DeserializeObject(FString(Json), Object);
			Tree->ReadAssetJson(*Object, TEXT("test"), Problems);
			EXPECT_TRUE(Problems.IsEmpty()) << (Problems.IsEmpty() ? "" : *Problems[0]);
			return Brain->StartTree(*Tree);
		}
		void Ticks(int32 Count)
		{
			for (int32 I = 0; I < Count; ++I)
			{
				UBTTestService::Clock += 1.0 / 64.0;
				Brain->TickTree(1.0f / 64.0f);
			}
		}
		template <typename T>
		T* Find(const char* Name)
		{
			TArray<UObject*> Inner;
			Brain->GetInnerObjects(Inner);
			for (UObject* O : Inner)
			{
				if (T* Node = Cast<T>(O); Node && Node->GetNodeName() == FString(Name))
				{
					return Node;
				}
			}
			return nullptr;
		}

		UBehaviorTreeComponent* Brain = nullptr;
		UBehaviorTree* Tree = nullptr;
	};
}

TEST_F(FBehaviorTreeTest, SelectorsStopAtASuccessSequencesAtAFailureAndDecoratorsGuard)
{
	ASSERT_TRUE(Start(R"({"Root": {"Class": "BTComposite_Selector", "Children": [
		{"Class": "BTComposite_Sequence", "Children": [
			{"Class": "BTTestTask", "Name": "A"},
			{"Class": "BTTestTask", "Name": "B", "Properties": {"Result": "Failed"}},
			{"Class": "BTTestTask", "Name": "NotReached"}]},
		{"Class": "BTTestTask", "Name": "Guarded", "Decorators": [{"Class": "BTTestDecorator", "Properties": {"Condition": "open"}}]},
		{"Class": "BTTestTask", "Name": "Inverted", "Decorators": [{"Class": "BTTestDecorator", "Properties": {"Condition": "open", "bInverseCondition": true}}]},
		{"Class": "BTTestTask", "Name": "Last"}]}})"));
	Ticks(1);
	EXPECT_EQ(GTreeLog, (std::vector<std::string>{"A", "B", "Inverted"})) << "one pass per tick";
	GTreeLog.clear();
	GConditions["open"] = true;
	Ticks(1);
	EXPECT_EQ(GTreeLog, (std::vector<std::string>{"A", "B", "Guarded"}));
}

TEST_F(FBehaviorTreeTest, ObserverAbortsFollowTheirModes)
{
	struct FCase
	{
		const char* Mode;
		bool bSelfAborts;
		bool bLowerAborts;
	};
	const FCase Cases[] = {{"None", false, false}, {"Self", true, false}, {"LowerPriority", false, true}, {"Both", true, true}};
	for (const FCase& Case : Cases)
	{
		SetUp();
		const std::string Json = std::string(R"({"Root": {"Class": "BTComposite_Selector", "Children": [
			{"Class": "BTTestTask", "Name": "High", "Properties": {"Result": "Latent"},
			 "Decorators": [{"Class": "BTTestDecorator", "Properties": {"Condition": "high", "FlowAbortMode": ")") + Case.Mode + R"("}}]},
			{"Class": "BTTestTask", "Name": "Low", "Properties": {"Result": "Latent"}}]}})";
		// Low priority runs; the high branch's guard opens.
		ASSERT_TRUE(Start(Json.c_str()));
		Ticks(2);
		GConditions["high"] = true;
		Ticks(1);
		if (Case.bLowerAborts)
		{
			EXPECT_EQ(GTreeLog, (std::vector<std::string>{"Low", "Low:aborted", "High"})) << Case.Mode;
		}
		else
		{
			EXPECT_EQ(GTreeLog, (std::vector<std::string>{"Low"})) << Case.Mode;
		}
		// The high branch runs; its guard closes.
		Brain->StopTree();
		GTreeLog.clear();
		Brain->RestartTree();
		Ticks(1);
		GConditions["high"] = false;
		Ticks(1);
		if (Case.bSelfAborts)
		{
			EXPECT_EQ(GTreeLog, (std::vector<std::string>{"High", "High:aborted", "Low"})) << Case.Mode;
		}
		else
		{
			EXPECT_EQ(GTreeLog, (std::vector<std::string>{"High"})) << Case.Mode;
		}
	}
}

TEST_F(FBehaviorTreeTest, AbortChecksOfAnUnobservedBranchSkipOnlyReadOnlyConditions)
{
	struct FCase
	{
		const char* OtherMode;  // the mode of a second decorator on the same branch ("" for none)
		bool bReadOnly;
		int32 AskedPerTick;
	};
	const FCase Cases[] = {{"", true, 0}, {"", false, 1}, {"None", true, 0}, {"Self", true, 0}, {"LowerPriority", true, 1}, {"Both", true, 1}};
	for (const FCase& Case : Cases)
	{
		SetUp();
		std::string Decorators = std::string(R"({"Class": "BTCountingDecorator", "Name": "Guard", "Properties": {"Condition": "high", "bReadOnly": )") +
			(Case.bReadOnly ? "true" : "false") + "}}";
		if (*Case.OtherMode)
		{
			Decorators += std::string(R"(, {"Class": "BTCountingDecorator", "Name": "Other", "Properties": {"Condition": "other", "bReadOnly": true, "FlowAbortMode": ")") +
				Case.OtherMode + R"("}})";
		}
		const std::string Json = std::string(R"({"Root": {"Class": "BTComposite_Selector", "Children": [
			{"Class": "BTTestTask", "Name": "High", "Properties": {"Result": "Latent"}, "Decorators": [)") + Decorators + R"(]},
			{"Class": "BTTestTask", "Name": "Low", "Properties": {"Result": "Latent"}}]}})";
		ASSERT_TRUE(Start(Json.c_str()));
		Ticks(1);
		UBTCountingDecorator* Guard = Find<UBTCountingDecorator>("Guard");
		ASSERT_NE(Guard, nullptr);
		EXPECT_EQ(Guard->Asked, 1) << "the search asks every condition";
		Ticks(5);
		const std::string Label = std::string(Case.OtherMode) + (Case.bReadOnly ? " read-only" : " writing");
		EXPECT_EQ(Guard->Asked, 1 + 5 * Case.AskedPerTick) << Label;
		EXPECT_EQ(GTreeLog, (std::vector<std::string>{"Low"})) << Label;
	}
}

TEST_F(FBehaviorTreeTest, AbortChecksAskARunOfSettlingConditionsOnceWithTheSameEffects)
{
	// Three higher-priority branches, each guarded by one writing condition, above a running one.
	struct FCase
	{
		const char* Label;
		const char* Guards[3];  // "S" settles, "W" a plain writing one, "N" the settling class set not to settle
		int32 AsksPerTick;      // of all three guards together
	};
	const FCase Cases[] = {
		{"three settling", {"S", "S", "S"}, 1},
		{"another class between", {"S", "W", "S"}, 3},
		{"not settling", {"N", "N", "N"}, 3},
		{"run after another class", {"W", "S", "S"}, 2},
	};
	for (const FCase& Case : Cases)
	{
		SetUp();
		UBTSettlingDecorator::Cleared = 0;
		std::string Children;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			const char Kind = Case.Guards[Index][0];
			const std::string Name = "G" + std::to_string(Index);
			const std::string Decorator = Kind == 'W'
				? R"({"Class": "BTCountingDecorator", "Name": ")" + Name + R"(", "Properties": {"Condition": "never"}})"
				: R"({"Class": "BTSettlingDecorator", "Name": ")" + Name + R"(", "Properties": {"bSettles": )" + (Kind == 'N' ? "false" : "true") +
					"}}";
			Children += R"({"Class": "BTTestTask", "Name": "B)" + std::to_string(Index) + R"(", "Properties": {"Result": "Latent"}, "Decorators": [)" +
				Decorator + "]},";
		}
		const std::string Json = R"({"Root": {"Class": "BTComposite_Selector", "Children": [)" + Children +
			R"({"Class": "BTTestTask", "Name": "Low", "Properties": {"Result": "Latent"}}]}})";
		GConditions["enemy"] = false;
		GConditions["dead"] = false;
		ASSERT_TRUE(Start(Json.c_str())) << Case.Label;
		Ticks(1);
		int32 Asked = 0;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			Asked += Find<UBTCountingDecorator>(("G" + std::to_string(Index)).c_str())->Asked;
		}
		GTreeLog.clear();
		// The enemy dies: the first ask of the next tick forgets it, once.
		GConditions["dead"] = true;
		Ticks(4);
		int32 AskedAfter = 0;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			AskedAfter += Find<UBTCountingDecorator>(("G" + std::to_string(Index)).c_str())->Asked;
		}
		EXPECT_EQ(AskedAfter - Asked, 4 * Case.AsksPerTick) << Case.Label;
		EXPECT_EQ(UBTSettlingDecorator::Cleared, 1) << Case.Label;
		EXPECT_FALSE(GConditions["enemy"]) << Case.Label;
		EXPECT_EQ(GTreeLog, std::vector<std::string>{}) << Case.Label << ": nothing aborts the running branch";
	}
}

TEST_F(FBehaviorTreeTest, LatentTasksFinishAndTheTreeGoesOnAtTheNextTick)
{
	ASSERT_TRUE(Start(R"({"Root": {"Class": "BTComposite_Sequence", "Children": [
		{"Class": "BTTestTask", "Name": "Move", "Properties": {"Result": "Latent"}},
		{"Class": "BTTask_Wait", "Name": "Wait", "Properties": {"WaitTime": 0.25}},
		{"Class": "BTTestTask", "Name": "Attack"}]}})"));
	Ticks(3);
	EXPECT_EQ(Brain->DescribeActiveBranch(), FString("BTComposite_Sequence > Move"));
	Find<UBTTestTask>("Move")->Finish(EBTNodeResult::Succeeded);
	EXPECT_EQ(Brain->GetActiveTask()->GetNodeName(), FString("Move")) << "a finish from outside waits for the tick";
	Ticks(1);
	EXPECT_EQ(Brain->GetActiveTask()->GetNodeName(), FString("Wait"));
	Ticks(15);
	EXPECT_EQ(GTreeLog, (std::vector<std::string>{"Move"}));
	Ticks(1);  // 16 ticks of 1/64 s: the wait is over, Attack runs, the pass ends
	EXPECT_EQ(GTreeLog, (std::vector<std::string>{"Move", "Attack"}));
}

TEST_F(FBehaviorTreeTest, StartingATreeAgainMakesFreshNodesNamedAsEveryBrainNamesThem)
{
	ASSERT_TRUE(Start(R"({"Root": {"Class": "BTComposite_Selector", "Children": [
		{"Class": "BTTestTask", "Name": "Guarded", "Decorators": [{"Class": "BTCountingDecorator", "Name": "Gate",
			"Properties": {"Condition": "open", "FlowAbortMode": "LowerPriority"}}]},
		{"Class": "BTTestTask", "Name": "Idle", "Properties": {"Result": "Latent"}}]}})"));
	Ticks(4);
	UBTCountingDecorator* FirstGate = Find<UBTCountingDecorator>("Gate");
	ASSERT_NE(FirstGate, nullptr);
	EXPECT_GT(FirstGate->Asked, 0);
	// The same asset again (a pooled monster's next life): new node objects in their first state.
	ASSERT_TRUE(Brain->StartTree(*Tree));
	UBTCountingDecorator* Gate = nullptr;
	TArray<UObject*> Inner;
	Brain->GetInnerObjects(Inner);
	for (UObject* Object : Inner)
	{
		if (UBTCountingDecorator* Node = Cast<UBTCountingDecorator>(Object); Node && IsValid(Node))
		{
			Gate = Node;
		}
	}
	ASSERT_NE(Gate, nullptr);
	EXPECT_NE(Gate, FirstGate);
	EXPECT_EQ(Gate->Asked, 0);
	EXPECT_EQ(Gate->GetName(), FirstGate->GetName());
	GTreeLog.clear();
	Ticks(1);
	EXPECT_EQ(GTreeLog, (std::vector<std::string>{"Idle"}));
	// Another brain running the tree names its nodes alike (class and execution index); a spec whose
	// class changed names its node after the new class.
	UBehaviorTreeComponent* Other = NewObject<UBehaviorTreeComponent>();
	ASSERT_TRUE(Other->StartTree(*Tree));
	TArray<FString> Names;
	for (UBTNode* Node : {static_cast<UBTNode*>(Gate), static_cast<UBTNode*>(Brain->GetRootNode())})
	{
		Names.Add(Node->GetName());
	}
	EXPECT_EQ(Names, (TArray<FString>{FString("BTCountingDecorator_1"), FString("BTComposite_Selector_0")}));
	EXPECT_EQ(Other->GetRootNode()->GetName(), Names[1]);
	Tree->Root.Class = UBTComposite_Sequence::StaticClass();
	ASSERT_TRUE(Other->StartTree(*Tree));
	EXPECT_EQ(Other->GetRootNode()->GetName(), FString("BTComposite_Sequence_0"));
	EXPECT_TRUE(Other->GetRootNode()->IsA<UBTComposite_Sequence>());
}

TEST_F(FBehaviorTreeTest, ServicesTickAtTheirIntervalWhileRelevantAndPausingStopsTime)
{
	ASSERT_TRUE(Start(R"({"Root": {"Class": "BTComposite_Selector", "Services": [
			{"Class": "BTTestService", "Name": "Exact", "Properties": {"Interval": 0.5, "RandomDeviation": 0}},
			{"Class": "BTTestService", "Name": "Jitter", "Properties": {"Interval": 0.5, "RandomDeviation": 0.1}}],
		"Children": [{"Class": "BTTestTask", "Name": "Idle", "Properties": {"Result": "Latent"},
			"Services": [{"Class": "BTTestService", "Name": "OnTask", "Properties": {"Interval": 0.25, "RandomDeviation": 0}}]}]}})"));
	Ticks(1);
	EXPECT_EQ(GTreeLog, (std::vector<std::string>{"Exact:relevant", "Jitter:relevant", "OnTask:relevant", "Idle"}));
	Ticks(191);  // 3 s in all
	UBTTestService* Exact = Find<UBTTestService>("Exact");
	UBTTestService* Jitter = Find<UBTTestService>("Jitter");
	// Relevant from the first tick (1/64 s): then every 0.5 s.
	EXPECT_EQ(Exact->Ticks, (std::vector<double>{0.515625, 1.015625, 1.515625, 2.015625, 2.515625}));
	ASSERT_GE(Jitter->Ticks.size(), 4u);
	double Previous = 1.0 / 64.0;
	for (double At : Jitter->Ticks)
	{
		EXPECT_GE(At - Previous, 0.4 - 1.0 / 64.0);
		EXPECT_LE(At - Previous, 0.6 + 1.0 / 64.0);
		Previous = At;
	}
	// Paused: nothing ticks, and time stands still for the services.
	const size_t Before = Exact->Ticks.size();
	Brain->PauseLogic(TEXT("Controller Call"));
	Ticks(128);
	EXPECT_EQ(Exact->Ticks.size(), Before);
	Brain->ResumeLogic(TEXT("Start Ai"));
	Ticks(32);
	EXPECT_EQ(Exact->Ticks.size(), Before + 1);
	// The same seed draws the same intervals.
	const std::vector<double> First = Jitter->Ticks;
	SetUp();
	ASSERT_TRUE(Brain->StartTree(*Tree));
	Ticks(192);
	EXPECT_EQ(Find<UBTTestService>("Jitter")->Ticks, std::vector<double>(First.begin(), First.begin() + Find<UBTTestService>("Jitter")->Ticks.size()));
	// Stopping ends the relevance of every active service.
	GTreeLog.clear();
	Brain->StopTree();
	EXPECT_EQ(GTreeLog, (std::vector<std::string>{"Idle:aborted", "OnTask:ceased", "Exact:ceased", "Jitter:ceased"}));
}

TEST_F(FBehaviorTreeTest, AServiceThatEndsTheTaskLetsTheTasksServicesTickInTheSameTick)
{
	ASSERT_TRUE(Start(R"({"Root": {"Class": "BTComposite_Selector", "Services": [
			{"Class": "BTTestService", "Name": "Early", "Properties": {"Interval": 1.0, "RandomDeviation": 0}},
			{"Class": "BTFinishingService", "Name": "Ender", "Properties": {"Interval": 0.25, "RandomDeviation": 0}}],
		"Children": [{"Class": "BTTestTask", "Name": "Idle", "Properties": {"Result": "Latent"},
			"Services": [{"Class": "BTTestService", "Name": "OnTask", "Properties": {"Interval": 0.25, "RandomDeviation": 0}}]}]}})"));
	Ticks(9);
	UBTTestService* Early = Find<UBTTestService>("Early");
	UBTTestService* Ender = Find<UBTTestService>("Ender");
	UBTTestService* OnTask = Find<UBTTestService>("OnTask");
	ASSERT_TRUE(Early && Ender && OnTask);
	EXPECT_FLOAT_EQ(Ender->GetNextTickRemainingTime(), 0.125f) << "counted down from the first tick on";
	EXPECT_FLOAT_EQ(Early->GetNextTickRemainingTime(), 0.875f);
	GTreeLog.clear();
	Ticks(8);  // 17/64 s: Ender is due and ends Idle; OnTask was taken with the branch and still ticks
	EXPECT_EQ(Ender->Ticks, (std::vector<double>{17.0 / 64.0}));
	EXPECT_EQ(OnTask->Ticks, (std::vector<double>{17.0 / 64.0}));
	EXPECT_TRUE(Early->Ticks.empty());
	EXPECT_EQ(GTreeLog, (std::vector<std::string>{"OnTask:ceased", "Early:ceased", "Ender:ceased"}));
	// The next pass starts the branch again with whole intervals.
	Ticks(1);
	EXPECT_FLOAT_EQ(Ender->GetNextTickRemainingTime(), 0.25f);
	Ender->SetNextTickTime(1.0f / 64.0f);
	Ticks(1);
	EXPECT_EQ(Ender->Ticks.size(), 2u) << "a wait set directly is the one counted down";
}

TEST_F(FBehaviorTreeTest, ServiceCountdownsStepLikeAFrameByFrameCountWhateverTheDeltas)
{
	// Ticks that bring no service due only note their delta; what comes out must be the float
	// countdown a tick-by-tick count gives: the same tick times and the same remaining waits when
	// read or set in between, through runs of one delta and of many different ones.
	ASSERT_TRUE(Start(R"({"Root": {"Class": "BTComposite_Selector", "Services": [
			{"Class": "BTTestService", "Name": "Short", "Properties": {"Interval": 0.3, "RandomDeviation": 0}},
			{"Class": "BTTestService", "Name": "Long", "Properties": {"Interval": 1.7, "RandomDeviation": 0}}],
		"Children": [{"Class": "BTTestTask", "Name": "Idle", "Properties": {"Result": "Latent"},
			"Services": [{"Class": "BTTestService", "Name": "OnTask", "Properties": {"Interval": 0.45, "RandomDeviation": 0}}]}]}})"));
	struct FReference
	{
		const char* Name;
		float Interval;
		float Remaining;
		std::vector<double> Ticks;
	};
	// The root's services are relevant from the first tick; the task's from its start in that tick.
	std::vector<FReference> Reference = {{"Short", 0.3f, 0.3f, {}}, {"Long", 1.7f, 1.7f, {}}, {"OnTask", 0.45f, 0.45f, {}}};
	double Clock = 0.0;
	auto Step = [&](float Delta, bool bFirst) {
		Clock += double(Delta);
		UBTTestService::Clock = Clock;
		Brain->TickTree(Delta);
		for (FReference& Ref : Reference)
		{
			if (bFirst)
			{
				continue;  // activated during this tick's search, after the countdown
			}
			Ref.Remaining -= Delta;
			if (Ref.Remaining <= 0.0f)
			{
				Ref.Remaining = Ref.Interval;
				Ref.Ticks.push_back(Clock);
			}
		}
	};
	Step(1.0f / 60.0f, true);
	for (int32 Frame = 0; Frame < 200; ++Frame)
	{
		// Long runs of 1/60 s, then stretches where every delta differs.
		const float Delta = (Frame / 50) % 2 == 0 ? 1.0f / 60.0f : 0.004f + 0.0007f * float(Frame % 47);
		Step(Delta, false);
		if (Frame % 37 == 5)
		{
			for (FReference& Ref : Reference)
			{
				EXPECT_EQ(Find<UBTTestService>(Ref.Name)->GetNextTickRemainingTime(), Ref.Remaining) << Ref.Name << " at frame " << Frame;
			}
		}
		if (Frame == 120)
		{
			Find<UBTTestService>("Long")->SetNextTickTime(0.05f);
			Reference[1].Remaining = 0.05f;
		}
	}
	for (const FReference& Ref : Reference)
	{
		EXPECT_FALSE(Ref.Ticks.empty());
		EXPECT_EQ(Find<UBTTestService>(Ref.Name)->Ticks, Ref.Ticks) << Ref.Name;
		EXPECT_EQ(Find<UBTTestService>(Ref.Name)->GetNextTickRemainingTime(), Ref.Remaining) << Ref.Name;
	}
}

TEST_F(FBehaviorTreeTest, NotedDeltasReachEveryServiceExactlyAcrossTaskEndsAndPassRestarts)
{
	// No service comes due here: every tick only notes its delta. A task that ends freezes its
	// service's countdown where a tick-by-tick count leaves it; the root's service keeps counting
	// through the pass that restarts (not at all in the tick that finds the stack empty).
	struct FCase
	{
		const char* Label;
		std::function<float(int32)> Delta;
	};
	const std::vector<FCase> Cases = {
		{"one delta", [](int32) { return 1.0f / 60.0f; }},
		{"two deltas in turn", [](int32 Frame) { return Frame % 2 ? 1.0f / 30.0f : 1.0f / 60.0f; }},
		{"every delta different", [](int32 Frame) { return 0.004f + 0.0001f * float(Frame); }},
		{"runs, then different ones, then runs", [](int32 Frame) {
			return Frame < 30 || Frame > 100 ? 1.0f / 60.0f : 0.003f + 0.00013f * float(Frame);
		}},
	};
	constexpr int32 Frames = 150;
	constexpr int32 FinishFrame = 90;
	for (const FCase& Case : Cases)
	{
		Brain = NewObject<UBehaviorTreeComponent>();
		ASSERT_TRUE(Start(R"({"Root": {"Class": "BTComposite_Selector", "Services": [
				{"Class": "BTTestService", "Name": "Long", "Properties": {"Interval": 5.0, "RandomDeviation": 0,
					"bRestartTimerOnEachActivation": false}}],
			"Children": [{"Class": "BTTestTask", "Name": "Idle", "Properties": {"Result": "Latent"},
				"Services": [{"Class": "BTTestService", "Name": "OnTask", "Properties": {"Interval": 4.0, "RandomDeviation": 0}}]}]}})"));
		UBTTestService* Long = Find<UBTTestService>("Long");
		UBTTestService* OnTask = Find<UBTTestService>("OnTask");
		Brain->TickTree(1.0f / 60.0f);
		float LongLeft = 5.0f;
		float TaskLeft = 4.0f;
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			if (Frame == FinishFrame)
			{
				Find<UBTTestTask>("Idle")->Finish(EBTNodeResult::Succeeded);
			}
			const float Delta = Case.Delta(Frame);
			Brain->TickTree(Delta);
			// The finished task's service stops before this tick counts; the pass it ends restarts
			// at the next tick, which counts nothing and starts the task's service anew.
			if (Frame != FinishFrame + 1)
			{
				LongLeft -= Delta;
			}
			if (Frame < FinishFrame || Frame > FinishFrame + 1)
			{
				TaskLeft -= Delta;
			}
			else if (Frame == FinishFrame + 1)
			{
				TaskLeft = 4.0f;
			}
			if (Frame % 41 == 7 || Frame == FinishFrame || Frame == Frames - 1)
			{
				EXPECT_EQ(Long->GetNextTickRemainingTime(), LongLeft) << Case.Label << " at frame " << Frame;
				EXPECT_EQ(OnTask->GetNextTickRemainingTime(), TaskLeft) << Case.Label << " at frame " << Frame;
			}
		}
		EXPECT_TRUE(Long->Ticks.empty() && OnTask->Ticks.empty()) << Case.Label;
	}
}

TEST_F(FBehaviorTreeTest, BrokenTreesLeaveOutWhatTheyCannotUse)
{
	struct FCase
	{
		const char* Json;
		bool bRunnable;
		int32 MinProblems;
	};
	const FCase Cases[] = {
		{R"({})", false, 1},
		{R"({"Root": {"Class": "BTTestTask"}})", false, 1},
		{R"({"Root": {"Class": "BTComposite_Selector", "Children": []}})", false, 1},
		{R"({"Root": {"Class": "BTComposite_Selector", "Children": [{"Class": "NoSuchTask"}, 5, {"Class": "BTTestDecorator"}, {"Class": "BTTestTask"}]}})", true, 3},
		{R"({"Root": {"Class": "BTComposite_Selector", "Children": [{"Class": "BTComposite_Sequence", "Children": [{"Class": "NoSuchTask"}]}]}})", false, 2},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FString> Problems;
		UBehaviorTree* Broken = NewObject<UBehaviorTree>();
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::DeserializeObject(FString(Case.Json), Object);
		Broken->ReadAssetJson(*Object, TEXT("test"), Problems);
		EXPECT_EQ(Broken->IsRunnable(), Case.bRunnable) << Case.Json;
		EXPECT_GE(Problems.Num(), Case.MinProblems) << Case.Json;
		EXPECT_EQ(Brain->StartTree(*Broken), Case.bRunnable) << Case.Json;
		Ticks(2);
	}
	// A tree deeper than 32 levels is cut.
	std::string Deep;
	for (int32 I = 0; I < 40; ++I)
	{
		Deep += R"({"Class": "BTComposite_Sequence", "Children": [)";
	}
	Deep += R"({"Class": "BTTestTask"})";
	for (int32 I = 0; I < 40; ++I)
	{
		Deep += "]}";
	}
	TArray<FString> Problems;
	Parse((R"({"Root": )" + Deep + "}").c_str(), Problems);
	EXPECT_FALSE(Problems.IsEmpty());
}

// The assets and the brain on a controller in a world: the tree finds the tagged enemy, walks to
// it and attacks; when the enemy dies the branch is aborted.
TEST(FBehaviorTreeAssetTest, ATreeFromItsAssetFindsMovesAndAttacksOnAController)
{
	GTreeLog.clear();
	FEngineTestHarness Harness;
	Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
	Harness.WriteFile("Content/AI/BB_Base.json", R"({"Class": "BlackboardData", "Keys": [{"EntryName": "Target", "KeyType": "Object"}]})");
	Harness.WriteFile("Content/AI/BB_Test.json", R"({"Class": "BlackboardData", "Parent": "/Game/AI/BB_Base.BB_Base",
		"Keys": [{"EntryName": "AttackRange", "KeyType": "Float"}, {"EntryName": "Target", "KeyType": "Int"}, {"EntryName": ""}]})");
	Harness.WriteFile("Content/AI/BT_Test.json", R"({"Class": "BehaviorTree", "BlackboardAsset": "/Game/AI/BB_Test.BB_Test",
		"Root": {"Class": "BTComposite_Selector", "Name": "Root",
		  "Services": [{"Class": "BTService_FindNearestActorWithTag", "Properties": {"ActorTag": "Player", "Radius": 1000,
		                "BlackboardKey": {"SelectedKeyName": "Target"}, "Interval": 0.25, "RandomDeviation": 0}}],
		  "Children": [
		    {"Class": "BTComposite_Sequence", "Name": "Fight",
		     "Decorators": [{"Class": "BTDecorator_Blackboard", "Properties": {"BlackboardKey": {"SelectedKeyName": "Target"}, "FlowAbortMode": "Both"}}],
		     "Children": [
		       {"Class": "BTTask_MoveDirectlyToward", "Name": "Move", "Properties": {"BlackboardKey": {"SelectedKeyName": "Target"}, "AcceptableRadius": 100, "Speed": 400}},
		       {"Class": "BTTestTask", "Name": "Attack"},
		       {"Class": "BTTask_Wait", "Name": "Cooldown", "Properties": {"WaitTime": 1.0}}]},
		    {"Class": "BTTask_Wait", "Name": "Idle", "Properties": {"WaitTime": 0.5, "RandomDeviation": 0.1}}]}})");
	ASSERT_TRUE(Harness.Boot());
	UBlackboardData* Board = LoadObject<UBlackboardData>(nullptr, TEXT("/Game/AI/BB_Test.BB_Test"));
	ASSERT_NE(Board, nullptr);
	EXPECT_EQ(Board->GetNumKeys(), 2) << "the parent's Target, then AttackRange; the repeated and empty names are left out";
	EXPECT_EQ(Board->GetKeyID(FName("Target")), 0);
	UBehaviorTree* Tree = LoadObject<UBehaviorTree>(nullptr, TEXT("/Game/AI/BT_Test.BT_Test"));
	ASSERT_NE(Tree, nullptr);

	UWorld* World = Harness.GetWorld();
	APawn* Monster = World->SpawnActor<APawn>();
	Monster->SetRootComponent(Monster->CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	AController* Controller = World->SpawnActor<AController>();
	Controller->Possess(Monster);
	ASSERT_TRUE(AwAIBrain::RunBehaviorTree(*Controller, Tree));
	AwAIBrain::GetBrain(*Controller)->SetRandomSeed(1);
	Harness.RunFrames(8);
	EXPECT_EQ(AwAIBrain::GetBrain(*Controller)->GetActiveTask()->GetNodeName(), FString("Idle"));

	AActor* Hero = World->SpawnActor<AActor>();
	Hero->SetRootComponent(Hero->CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	Hero->SetActorLocation(FVector(500, 0, 0));
	Hero->Tags.Add(FName("Player"));
	// Within a service interval the hero is found, the idle wait is aborted and the move starts.
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(AwAIBrain::GetBrain(*Controller)->DescribeActiveBranch(), FString("Root > Fight > Move"));
	// 400 units at 400 a second.
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(GTreeLog, (std::vector<std::string>{"Attack"}));
	EXPECT_NEAR(Monster->GetActorLocation().X, 400.0, 1e-6);
	// The hero dies: the fight branch is aborted within a service interval.
	Hero->Destroy();
	Harness.AdvanceSeconds(0.3);
	EXPECT_NE(AwAIBrain::GetBrain(*Controller)->DescribeActiveBranch().Find(TEXT("Idle")), INDEX_NONE);
	AwObjectAssets::UnloadAll();
}
