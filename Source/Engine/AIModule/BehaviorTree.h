// Behaviour trees: nodes, the tree asset, and the brain component that runs a tree for one AI.
//
// A tree asset is a JSON file:
//     { "Class": "BehaviorTree", "BlackboardAsset": "/Game/Tavik/AI/BB_Monster.BB_Monster",
//       "Root": { "Class": "BTComposite_Selector", "Name": "Root",
//                 "Services": [ {"Class": "BTService_FindNearestActorWithTag", "Properties": {"Interval": 0.5}} ],
//                 "Children": [ { "Class": "BTComposite_Sequence",
//                                 "Decorators": [ {"Class": "BTDecorator_Blackboard", "Properties":
//                                     {"BlackboardKey": {"SelectedKeyName": "Target"}, "FlowAbortMode": "Both"}} ],
//                                 "Children": [ {"Class": "BTTask_Wait", "Properties": {"WaitTime": 1.0}} ] } ] } }
// "Class" names a node class (composite, task, decorator or service by its kind), "Properties" fill
// its reflected fields. Decorators sit on the child they guard; services on a composite or a task.
// An unknown or misplaced class, a composite without children, a tree deeper than 32 or larger than
// 4096 nodes: the node is left out with a warning naming the asset; a tree without a usable root
// does not run.
//
// Every brain component makes its own instances of the nodes, so node fields are per AI.
//
// How a tree runs (UBehaviorTreeComponent::TickComponent, once per frame, never while paused):
//   1. the services of the active branch (its composites from the root down, then the active task's)
//      tick when their time is up, then wait Interval +- RandomDeviation again, drawn uniformly
//      in [max(0, Interval - RandomDeviation), Interval + RandomDeviation] on the component's
//      seedable stream (no draw when the deviation is 0). A service becomes relevant when its node
//      becomes active (its first tick then waits one such interval, or with
//      bRestartTimerOnEachActivation cleared what was left of it), ceases when the node ends;
//   2. observer aborts, outer levels first: a Self (or Both) decorator guarding the active branch
//      whose condition fails aborts that branch, which fails; a LowerPriority (or Both) decorator
//      guarding a branch of higher priority (left of the active one) whose condition turns from
//      failing to passing aborts the active branch and runs that one (every decorator of such a
//      branch is asked each tick; of a branch that no decorator observes, only the conditions that
//      are not read-only, UBTDecorator::IsConditionReadOnly, since nothing can come of the others);
//   3. the active latent task ticks (when it asked for ticks);
//   4. without an active task the search goes on: a Selector runs its children in order until one
//      succeeds, a Sequence until one fails; a child whose decorators fail (each inverted when its
//      inverse flag is set) counts as failed; a task that answers InProgress becomes the active
//      task and ends with FinishLatentTask. A whole pass of the tree ends the tick; the next tick
//      starts again from the root. A search visits at most 1024 nodes per tick.
// An aborted task gets AbortTask and ends at once. A task finished from outside the tree tick
// (FinishLatentTask from an event) continues at the next tick.
#pragma once

#include "Engine/AIModule/Blackboard.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Object.h"

class AController;
class APawn;
class UBehaviorTree;
class UBehaviorTreeComponent;
class UBTCompositeNode;
class UBTDecorator;
class UBTService;
class FJsonObject;

namespace EBTNodeResult
{
	enum Type : uint8
	{
		Succeeded,
		Failed,
		Aborted,
		InProgress,
	};
}

AW_ENUM(EBTFlowAbortMode, uint8,
	None,
	LowerPriority,
	Self,
	Both)

enum class EBTStopMode : uint8
{
	Safe,
	Forced,
};

class UBTNode : public UObject
{
	AW_CLASS(UBTNode, UObject)

public:
	FString NodeName;
	AW_REFLECT(NodeName)

	FString GetNodeName() const { return NodeName.IsEmpty() ? GetClass()->GetName() : NodeName; }
	// Whether a key of the type may fill the key field of that name; asked of the class default
	// object when a tree is checked (UBehaviorTree::IsValidForUse). Any type by default.
	virtual bool AcceptsKeyType(const FString& FieldName, EBlackboardKeyType KeyType) const { return true; }
	UBTCompositeNode* GetParentNode() const { return ParentNode; }
	// Depth-first order in the tree: a smaller index has the higher priority.
	int32 GetExecutionIndex() const { return ExecutionIndex; }
	uint8 GetTreeDepth() const { return TreeDepth; }
	UBehaviorTree* GetTreeAsset() const { return TreeAsset.Get(); }
	UBlackboardData* GetBlackboardAsset() const;
	// Called once the node is placed in its tree (key selectors resolve here).
	virtual void InitializeFromAsset(UBehaviorTree& Asset) {}
	// A short text for tree listings and logs; the node's name unless a node says more.
	virtual FString GetStaticDescription() const { return GetNodeName(); }

private:
	friend class UBehaviorTreeComponent;
	UBTCompositeNode* ParentNode = nullptr;
	TWeakObjectPtr<UBehaviorTree> TreeAsset;
	int32 ExecutionIndex = 0;
	uint8 TreeDepth = 0;
};

class UBTTaskNode : public UBTNode
{
	AW_CLASS(UBTTaskNode, UBTNode)

public:
	virtual EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) { return EBTNodeResult::Succeeded; }
	virtual EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) { return EBTNodeResult::Aborted; }
	virtual void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) {}
	virtual void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult) {}
	// Ends the latent task this node is running on OwnerComp.
	void FinishLatentTask(UBehaviorTreeComponent& OwnerComp, EBTNodeResult::Type TaskResult);
	void FinishLatentAbort(UBehaviorTreeComponent& OwnerComp) {}

	TArray<UBTService*> Services;

protected:
	// TickTask runs only when this is set.
	bool bNotifyTick = false;
	friend class UBehaviorTreeComponent;
};

class UBTDecorator : public UBTNode
{
	AW_CLASS(UBTDecorator, UBTNode)

public:
	bool bInverseCondition = false;
	EBTFlowAbortMode FlowAbortMode = EBTFlowAbortMode::None;
	AW_REFLECT_DERIVED(UBTNode, bInverseCondition, FlowAbortMode)

	virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const { return true; }
	bool IsInversed() const { return bInverseCondition; }
	EBTFlowAbortMode GetFlowAbortMode() const { return FlowAbortMode; }
	// The condition with the inverse flag applied.
	bool EvaluateOnInstance(UBehaviorTreeComponent& OwnerComp) const;
	// True for a condition that only reads: it changes no state, draws no random number and logs at
	// most once. The abort check of a higher-priority branch that no decorator of it observes
	// (LowerPriority or Both) cannot use its answer and skips such a condition; a condition that
	// writes, clears or draws is still asked every tick.
	bool IsConditionReadOnly() const { return bConditionReadOnly; }
	// True for a condition that settles on its first ask: its raw answer reads only the owner
	// component's state (no field of the node but the inverse flag), and asked again right after
	// (by another decorator of the same class, nothing run in between) it answers the same and
	// changes nothing, whatever the first ask changed. The abort checks of branches no decorator
	// observes then ask a run of such decorators once.
	bool SettlesOnFirstAsk() const { return bSettlesOnFirstAsk; }

protected:
	// Set in the constructor of a read-only condition.
	bool bConditionReadOnly = false;
	// Set in the constructor of a condition that settles on its first ask (see above).
	bool bSettlesOnFirstAsk = false;

private:
	friend class UBehaviorTreeComponent;
	bool bLastResult = false;
};

class UBTService : public UBTNode
{
	AW_CLASS(UBTService, UBTNode)

public:
	float Interval = 0.5f;
	float RandomDeviation = 0.1f;
	bool bNotifyOnSearch = true;
	// Cleared: a service whose branch ends and is entered again (a root that starts its next pass,
	// say) keeps counting down to its next tick instead of waiting a whole interval anew.
	bool bRestartTimerOnEachActivation = true;
	AW_REFLECT_DERIVED(UBTNode, Interval, RandomDeviation, bNotifyOnSearch, bRestartTimerOnEachActivation)

	virtual void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) {}
	virtual void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) {}
	virtual void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) {}
	// A search passes the service's node (when bNotifyOnSearch).
	virtual void OnSearchStart(UBehaviorTreeComponent& OwnerComp) {}
	// Draws the next wait now (from the moment of the call).
	void ScheduleNextTick(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);
	// Sets the next wait directly.
	void SetNextTickTime(float Seconds);
	float GetNextTickRemainingTime() const;

private:
	friend class UBehaviorTreeComponent;
	float RemainingTime = 0.0f;
	float SinceLastTick = 0.0f;
	bool bTimerStarted = false;
};

struct FBTCompositeChild
{
	UBTCompositeNode* ChildComposite = nullptr;
	UBTTaskNode* ChildTask = nullptr;
	TArray<UBTDecorator*> Decorators;

	UBTNode* GetNode() const;

	// What the abort checks read of the decorators, taken once when the tree starts (abort modes
	// and read-only flags are settled by then): whether one observes lower priorities (LowerPriority
	// or Both), the conditions that are not read-only, and those that abort their own branch (Self
	// or Both), each in the decorators' order.
	bool bObservesLowerPriority = false;
	TArray<UBTDecorator*> WritingDecorators;
	TArray<UBTDecorator*> SelfAbortDecorators;
};

class UBTCompositeNode : public UBTNode
{
	AW_CLASS(UBTCompositeNode, UBTNode)

public:
	TArray<FBTCompositeChild> Children;
	TArray<UBTService*> Services;

	int32 GetChildrenNum() const { return Children.Num(); }
	UBTNode* GetChildNode(int32 Index) const { return Children.IsValidIndex(Index) ? Children[Index].GetNode() : nullptr; }
	// The child to run after PrevChild ended with LastResult (PrevChild -1: the first), or -1 when
	// the composite is done; OutResult is then its result.
	virtual int32 GetNextChild(int32 PrevChild, EBTNodeResult::Type LastResult, EBTNodeResult::Type& OutResult) const;
};

class UBTComposite_Selector : public UBTCompositeNode
{
	AW_CLASS(UBTComposite_Selector, UBTCompositeNode)

public:
	int32 GetNextChild(int32 PrevChild, EBTNodeResult::Type LastResult, EBTNodeResult::Type& OutResult) const override;
};

class UBTComposite_Sequence : public UBTCompositeNode
{
	AW_CLASS(UBTComposite_Sequence, UBTCompositeNode)

public:
	int32 GetNextChild(int32 PrevChild, EBTNodeResult::Type LastResult, EBTNodeResult::Type& OutResult) const override;
};

// How to make a node: its class, the fields to read into it, and what it holds. Built from the
// asset's JSON, or in code.
struct FBTNodeSpec
{
	UClass* Class = nullptr;
	FString Name;
	TSharedPtr<FJsonObject> Properties;
	// Runs after the properties (code-built trees set fields here).
	TFunction<void(UBTNode&)> Setup;
	TArray<FBTNodeSpec> Children;
	TArray<FBTNodeSpec> Decorators;
	TArray<FBTNodeSpec> Services;

	// The object name of the node made from this spec: the class name and the node's execution
	// index ("BTTask_Wait_3"), the same for every brain that runs the tree. Made once and kept,
	// keyed on the class and the index it was made for, so that starting a tree again (a pooled
	// monster's next life) interns no new names.
	FName GetInstanceName(int32 ExecutionIndex) const;

private:
	mutable FName CachedInstanceName;
	mutable UClass* CachedNameClass = nullptr;
	mutable int32 CachedNameIndex = INDEX_NONE;
};

class UBehaviorTree : public UObject, public IJsonAssetReader
{
	AW_CLASS(UBehaviorTree, UObject)

public:
	FString BlackboardAsset;
	AW_REFLECT(BlackboardAsset)

	// The root composite's spec; its Class is null for a tree that cannot run.
	FBTNodeSpec Root;
	FString AssetPath;

	UBlackboardData* GetBlackboardAsset() const;
	// A tree built in code takes its blackboard here (in place of the BlackboardAsset path).
	void SetBlackboardAsset(UBlackboardData* Asset) { CachedBlackboard = Asset; }
	bool IsRunnable() const;

	// What the asset's file got wrong while it loaded (each also logged then): nodes left out,
	// a missing root.
	TArray<FString> LoadErrors;
	// True when the tree runs as authored: a usable root, nothing left out while loading, and, when
	// it names a blackboard, one that loads without errors and holds every key a node's key field
	// names ({"SelectedKeyName": ...}), of a type the node takes. Checked once per asset; the first
	// failure is logged once as an error naming the asset and the node.
	bool IsValidForUse() const;
	// The failure IsValidForUse found (empty when it passed).
	const FString& GetUseError() const;

	void ReadAssetJson(const FJsonObject& Json, const FString& InAssetPath, TArray<FString>& OutProblems) override;

private:
	void ReadTreeJson(const FJsonObject& Json, const FString& InAssetPath, TArray<FString>& OutProblems);
	void CheckForUse() const;

	mutable TWeakObjectPtr<UBlackboardData> CachedBlackboard;
	mutable bool bUseChecked = false;
	mutable FString UseError;
};

class UBrainComponent : public UActorComponent
{
	AW_CLASS(UBrainComponent, UActorComponent)

public:
	UBrainComponent();
	virtual void StartLogic() {}
	virtual void RestartLogic() {}
	virtual void StopLogic(const FString& Reason) {}
	// Pausing keeps the state; the tree stands still until resumed. The reason is logged.
	virtual void PauseLogic(const FString& Reason);
	virtual void ResumeLogic(const FString& Reason);
	bool IsPaused() const { return bPaused; }
	virtual bool IsRunning() const { return false; }

	AController* GetAIOwner() const;
	APawn* GetPawn() const;
	UBlackboardComponent* GetBlackboardComponent() const;
	void CacheBlackboardComponent(UBlackboardComponent* Blackboard) { BlackboardComp = Blackboard; }

protected:
	bool bPaused = false;
	TWeakObjectPtr<UBlackboardComponent> BlackboardComp;

private:
	// The owner found for the outer the component had then (asked by every node, every tick).
	mutable const UObject* OwnerOuter = nullptr;
	mutable AController* OwnerController = nullptr;
};

class UBehaviorTreeComponent : public UBrainComponent
{
	AW_CLASS(UBehaviorTreeComponent, UBrainComponent)

public:
	// Builds the node instances and starts from the root at the next tick; false (with a warning)
	// for a tree that cannot run. A running tree is stopped first.
	bool StartTree(UBehaviorTree& Asset);
	void StopTree(EBTStopMode StopMode = EBTStopMode::Safe);
	void RestartTree();
	void StartLogic() override;
	void RestartLogic() override { RestartTree(); }
	void StopLogic(const FString& Reason) override;
	bool IsRunning() const override { return bRunning; }
	UBehaviorTree* GetCurrentTree() const { return CurrentTree.Get(); }
	UBTCompositeNode* GetRootNode() const { return RootNode; }
	UBTTaskNode* GetActiveTask() const { return ActiveTask; }
	// The names of the active branch's nodes from the root down (the task last), for logs and tests.
	FString DescribeActiveBranch() const;

	// Tells each decorator check of a search ("true" / "false", the inverse flag applied) and each
	// task result ("Succeeded", "Failed", "InProgress", "Aborted") as it happens; for developer traces.
	using FNodeTrace = TFunction<void(const UBTNode& Node, const FString& Result)>;
	void SetNodeTrace(FNodeTrace Trace) { NodeTrace = MoveTemp(Trace); }

	// The stream the service intervals are drawn on.
	void SetRandomSeed(int32 Seed) { Stream.Initialize(Seed); }
	FRandomStream& GetRandomStream() { return Stream; }

	// One tree tick (see above); TickComponent calls it.
	void TickTree(float DeltaSeconds);
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// A latent task ended (UBTTaskNode::FinishLatentTask).
	void OnTaskFinished(UBTTaskNode* TaskNode, EBTNodeResult::Type TaskResult);
	float DrawServiceInterval(const UBTService& Service);
	// Brings the countdowns of the active branch's services up to date. While none of them can come
	// due, a tick only notes its delta; whatever reads or sets a countdown, or changes the branch,
	// applies the noted deltas first, in the same steps a tick would have taken.
	void ApplyPendingServiceDeltas();

private:
	friend class UBTService;
	struct FStackEntry
	{
		UBTCompositeNode* Node = nullptr;
		int32 CurrentChild = -1;
	};

	UBTNode* Instantiate(const FBTNodeSpec& Spec, UBTCompositeNode* Parent, int32 Depth, int32& Counter);
	void Search();
	bool DecoratorsPass(const FBTCompositeChild& Child);
	void PushComposite(UBTCompositeNode* Node);
	void PopComposite();
	void ActivateServices(const TArray<UBTService*>& Services);
	void DeactivateServices(const TArray<UBTService*>& Services);
	void AbortActiveTask();
	// Pops the levels below Depth (ending the active task first).
	void UnwindTo(int32 Depth);
	bool CheckAborts();
	void CacheAbortChecks();
	// The abort checks of the active branch, in the order CheckAborts makes them, listed again
	// whenever the branch changes (a level pushed or popped, another child chosen) so that a tick
	// reads one list instead of every level's nodes.
	enum class EAbortStep : uint8
	{
		// A condition that is not read-only, of a branch no decorator observes: asked, nothing more.
		Ask,
		// Such a condition right after an Ask of the same class that settles on its first ask: not
		// asked again (nothing would come of it).
		Repeat,
		// A higher-priority branch with an observer: checked in full.
		Observed,
		// A Self (or Both) decorator of the active child at that level.
		Self,
	};
	struct FAbortStep
	{
		UBTDecorator* Decorator = nullptr;
		int32 Depth = 0;
		int32 ChildIndex = 0;
		EAbortStep Kind = EAbortStep::Ask;
	};
	void BuildAbortPlan();
	bool CheckObservedChild(int32 Depth, int32 ChildIndex);
	void NoteBranchChanged()
	{
		bAbortPlanValid = false;
		++BranchSerial;
	}
	void TickServices(float DeltaSeconds);
	// The full pass over the active services' countdowns.
	void TickServicesNow(float DeltaSeconds);
	// The active branch's services are about to change (or a countdown is set): the noted deltas
	// are applied and the bound below is found again at the next tick.
	void NoteServicesChanging();
	void UpdateServiceDueBound();
	template <typename FunctionType>
	void ForEachActiveService(FunctionType&& Function) const;

	TWeakObjectPtr<UBehaviorTree> CurrentTree;
	UBTCompositeNode* RootNode = nullptr;
	TArray<UBTNode*> AllNodes;
	TArray<FStackEntry> Stack;
	UBTTaskNode* ActiveTask = nullptr;
	EBTNodeResult::Type LastResult = EBTNodeResult::Succeeded;
	bool bHasLastResult = false;
	bool bRunning = false;
	bool bInTick = false;
	bool bPassDone = false;
	TArray<TPair<UBTTaskNode*, EBTNodeResult::Type>> FinishedOutside;
	TArray<UBTService*> ServiceScratch;
	TArray<FAbortStep> AbortPlan;
	bool bAbortPlanValid = false;
	uint32 BranchSerial = 0;
	// Tick deltas not yet counted down on the active services (equal deltas in a row share an entry).
	struct FPendingServiceDelta
	{
		float Delta = 0.0f;
		int32 Count = 0;
	};
	// The older runs of deltas, then the latest one (kept here, in the component: a tick that only
	// notes its delta reads no other memory). No run is pending while its Count is 0; the list is
	// empty then too.
	TArray<FPendingServiceDelta> PendingServiceDeltas;
	FPendingServiceDelta PendingServiceRun;
	// The smallest countdown among the active services, stepped each tick exactly as theirs are:
	// while it stays above zero no service is due. Valid until the branch changes.
	float ServiceDueBound = 0.0f;
	bool bServiceDueBoundValid = false;
	FRandomStream Stream;
	FNodeTrace NodeTrace;
	void TraceTask(const UBTTaskNode& Task, EBTNodeResult::Type Result) const;
};
