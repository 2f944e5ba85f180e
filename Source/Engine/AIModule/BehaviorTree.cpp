/*
 * Loads behavior trees from JSON into node specs, checks them against their blackboard, and runs
 * them on a component. StartTree builds fresh node objects from the specs; TickTree then drives
 * everything: queued task results, services, abort checks, the active task's tick, and a search
 * for the next task. The path from the root to the running task lives in Stack and ActiveTask, and
 * LastResult carries each child's outcome to its composite. Service countdowns are updated lazily,
 * so code that changes the active branch or a timer must call NoteServicesChanging first.
 */
#include "Engine/AIModule/BehaviorTree.h"

#include <cmath>
#include <limits>

#include "Engine/Framework/Actor.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Json/JsonObjectConverter.h"

DEFINE_LOG_CATEGORY_STATIC(LogBehaviorTree, Log, All);

namespace
{
	constexpr int32 MaxTreeDepth = 32;
	constexpr int32 MaxTreeNodes = 4096;
	// Bounds the work of one Search call. A search that runs out keeps its stack and last result,
	// and goes on from there on the next tick.
	constexpr int32 MaxSearchSteps = 1024;
	// Distinct tick deltas noted before the service countdowns are brought up to date anyway.
	constexpr int32 MaxPendingServiceDeltas = 32;
}

// ---- Nodes --------------------------------------------------------------------------------------

UBlackboardData* UBTNode::GetBlackboardAsset() const
{
	UBehaviorTree* Tree = TreeAsset.Get();
	return Tree ? Tree->GetBlackboardAsset() : nullptr;
}

void UBTTaskNode::FinishLatentTask(UBehaviorTreeComponent& OwnerComp, EBTNodeResult::Type TaskResult)
{
	OwnerComp.OnTaskFinished(this, TaskResult);
}

bool UBTDecorator::EvaluateOnInstance(UBehaviorTreeComponent& OwnerComp) const
{
	// The inequality acts as an exclusive or: a raw false on an inversed decorator passes, a raw
	// true does not.
	return CalculateRawConditionValue(OwnerComp, nullptr) != IsInversed();
}

void UBTService::ScheduleNextTick(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	// Noted deltas must be charged to the old countdown before it is replaced; otherwise time that
	// passed earlier would be taken off the new interval.
	OwnerComp.NoteServicesChanging();
	RemainingTime = OwnerComp.DrawServiceInterval(*this);
}

void UBTService::SetNextTickTime(float Seconds)
{
	// Instantiate makes the component the outer of its nodes, which is how a service finds its
	// tree here. A service with another outer has no noted deltas to settle.
	if (UBehaviorTreeComponent* Tree = Cast<UBehaviorTreeComponent>(GetOuter()))
	{
		Tree->NoteServicesChanging();
	}
	RemainingTime = Seconds;
}

float UBTService::GetNextTickRemainingTime() const
{
	if (UBehaviorTreeComponent* Tree = Cast<UBehaviorTreeComponent>(GetOuter()))
	{
		// RemainingTime lags behind while deltas are only noted, so they are applied before it is
		// read.
		Tree->ApplyPendingServiceDeltas();
	}
	return RemainingTime;
}

UBTNode* FBTCompositeChild::GetNode() const
{
	return ChildComposite ? static_cast<UBTNode*>(ChildComposite) : static_cast<UBTNode*>(ChildTask);
}

int32 UBTCompositeNode::GetNextChild(int32 PrevChild, EBTNodeResult::Type LastResult, EBTNodeResult::Type& OutResult) const
{
	// The base composite offers no child and fails; derived composites supply the order.
	OutResult = EBTNodeResult::Failed;
	return -1;
}

int32 UBTComposite_Selector::GetNextChild(int32 PrevChild, EBTNodeResult::Type LastResult, EBTNodeResult::Type& OutResult) const
{
	// Only a success ends a selector early. A failure, or the Aborted that Search passes for "no
	// result", moves on: after child 0 fails, child 1 is next, and past the last child the
	// selector itself fails.
	if (PrevChild >= 0 && LastResult == EBTNodeResult::Succeeded)
	{
		OutResult = EBTNodeResult::Succeeded;
		return -1;
	}
	const int32 Next = PrevChild + 1;
	OutResult = EBTNodeResult::Failed;
	return Next < Children.Num() ? Next : -1;
}

int32 UBTComposite_Sequence::GetNextChild(int32 PrevChild, EBTNodeResult::Type LastResult, EBTNodeResult::Type& OutResult) const
{
	// The mirror image of the selector: a failure ends the sequence, and running past the last
	// child means success.
	if (PrevChild >= 0 && LastResult == EBTNodeResult::Failed)
	{
		OutResult = EBTNodeResult::Failed;
		return -1;
	}
	const int32 Next = PrevChild + 1;
	OutResult = EBTNodeResult::Succeeded;
	return Next < Children.Num() ? Next : -1;
}

// ---- The asset ----------------------------------------------------------------------------------

namespace
{
	bool ReadSpec(const FJsonObject& Json, UClass* Kind, int32 Depth, int32& Count, const FString& Where, FBTNodeSpec& Out, TArray<FString>& OutProblems)
	{
		// Depth is per branch, with the root at 0, while Count is shared by the whole tree.
		// Recursion thus ends even on very deep input.
		if (Depth > MaxTreeDepth || Count >= MaxTreeNodes)
		{
			OutProblems.Add(FString::Printf(TEXT("%s: the tree is deeper than %d or larger than %d nodes; the node is left out"), *Where,
				MaxTreeDepth, MaxTreeNodes));
			return false;
		}
		FString ClassName;
		Json.TryGetStringField(TEXT("Class"), ClassName);
		UClass* Class = ClassName.IsEmpty() ? nullptr : UClass::FindClass(ClassName);
		if (!Class || Class->IsAbstract() || !Class->IsChildOf(Kind))
		{
			OutProblems.Add(FString::Printf(TEXT("%s: \"%s\" is no %s; the node is left out"), *Where, *ClassName, *Kind->GetName()));
			return false;
		}
		// Counted before the lists are read, so nodes below see it. A composite dropped later for
		// want of children keeps its place in the count.
		++Count;
		Out.Class = Class;
		Json.TryGetStringField(TEXT("Name"), Out.Name);
		Json.TryGetObjectField(TEXT("Properties"), Out.Properties);
		auto ReadList = [&](const TCHAR* Field, UClass* ElementKind, TArray<FBTNodeSpec>& List) {
			const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
			if (!Json.TryGetArrayField(Field, Entries) || !Entries)
			{
				return;
			}
			for (int32 Index = 0; Index < Entries->Num(); ++Index)
			{
				// The path grows with the recursion, for example Root.Children[2].Services[0], and
				// pins a problem to its place in the JSON.
				const FString Path = FString::Printf(TEXT("%s.%s[%d]"), *Where, Field, Index);
				const TSharedPtr<FJsonObject>* Entry = nullptr;
				if (!(*Entries)[Index] || !(*Entries)[Index]->TryGetObject(Entry) || !Entry || !*Entry)
				{
					OutProblems.Add(FString::Printf(TEXT("%s is not an object; it is left out"), *Path));
					continue;
				}
				FBTNodeSpec Child;
				// A rejected entry drops only itself and what is under it; its siblings are still
				// read.
				if (ReadSpec(**Entry, ElementKind, Depth + 1, Count, Path, Child, OutProblems))
				{
					List.Add(MoveTemp(Child));
				}
			}
		};
		ReadList(TEXT("Decorators"), UBTDecorator::StaticClass(), Out.Decorators);
		if (Class->IsChildOf(UBTCompositeNode::StaticClass()) || Class->IsChildOf(UBTTaskNode::StaticClass()))
		{
			ReadList(TEXT("Services"), UBTService::StaticClass(), Out.Services);
		}
		if (Class->IsChildOf(UBTCompositeNode::StaticClass()))
		{
			ReadList(TEXT("Children"), UBTNode::StaticClass(), Out.Children);
			// Children are read with the broad kind UBTNode because composites and tasks share no
			// narrower one here. Decorators and services that slip through are removed now.
			Out.Children.RemoveAll([&](const FBTNodeSpec& Child) {
				const bool bRunnable = Child.Class->IsChildOf(UBTCompositeNode::StaticClass()) || Child.Class->IsChildOf(UBTTaskNode::StaticClass());
				if (!bRunnable)
				{
					OutProblems.Add(FString::Printf(TEXT("%s: a %s cannot be a child; it is left out"), *Where, *Child.Class->GetName()));
				}
				return !bRunnable;
			});
			// A composite that loses its last child is dropped as well, which can repeat upwards
			// until the root itself is rejected.
			if (Out.Children.IsEmpty())
			{
				OutProblems.Add(FString::Printf(TEXT("%s: the composite has no children; it is left out"), *Where));
				return false;
			}
		}
		return true;
	}
}

UBlackboardData* UBehaviorTree::GetBlackboardAsset() const
{
	// The cache is tested for a live object, so a blackboard that has gone away is loaded again. A
	// failed load leaves the cache empty, and the next call tries once more.
	if (UBlackboardData* Cached = CachedBlackboard.Get())
	{
		return Cached;
	}
	if (BlackboardAsset.IsEmpty())
	{
		return nullptr;
	}
	UBlackboardData* Loaded = Cast<UBlackboardData>(StaticLoadObject(UBlackboardData::StaticClass(), BlackboardAsset));
	CachedBlackboard = Loaded;
	return Loaded;
}

bool UBehaviorTree::IsRunnable() const
{
	return Root.Class && Root.Class->IsChildOf(UBTCompositeNode::StaticClass());
}

void UBehaviorTree::ReadAssetJson(const FJsonObject& Json, const FString& InAssetPath, TArray<FString>& OutProblems)
{
	// The caller's list may already hold other problems; only those added from here on belong to
	// this tree.
	const int32 FirstProblem = OutProblems.Num();
	ReadTreeJson(Json, InAssetPath, OutProblems);
	LoadErrors.Reset();
	for (int32 Index = FirstProblem; Index < OutProblems.Num(); ++Index)
	{
		LoadErrors.Add(OutProblems[Index]);
	}
	// A fresh read voids the earlier verdict, and the next IsValidForUse checks again.
	bUseChecked = false;
	UseError.Empty();
}

namespace
{
	// The key fields of one node spec and of everything under it, checked against the blackboard.
	bool CheckSpecKeys(const FBTNodeSpec& Spec, const FString& Where, const UBlackboardData* Board, const FString& BoardPath, FString& OutError)
	{
		const FString NodeLabel = FString::Printf(TEXT("node %s (%s)"), *Where, Spec.Name.IsEmpty() ? *Spec.Class->GetName() : *Spec.Name);
		if (Spec.Properties)
		{
			// The class default object answers which key types a field takes, so no node has to be
			// built for the check.
			const UBTNode* Defaults = Cast<UBTNode>(Spec.Class->GetDefaultObject(true));
			for (const auto& Field : Spec.Properties->Values)
			{
				const TSharedPtr<FJsonObject>* Selector = nullptr;
				FString KeyName;
				// A property counts as a key selector when it is an object with a non-empty
				// SelectedKeyName other than "None". Plain values and unset selectors are skipped.
				if (!Field.Value || !Field.Value->TryGetObject(Selector) || !Selector || !*Selector ||
					!(*Selector)->TryGetStringField(TEXT("SelectedKeyName"), KeyName) || KeyName.IsEmpty() ||
					KeyName.Equals(TEXT("None"), ESearchCase::IgnoreCase))
				{
					continue;
				}
				if (!Board)
				{
					OutError = FString::Printf(TEXT("%s: %s names the key \"%s\", but the tree has no blackboard"), *NodeLabel, *Field.Key, *KeyName);
					return false;
				}
				const FBlackboardEntry* Entry = Board->GetKey(Board->GetKeyID(FName(*KeyName)));
				if (!Entry)
				{
					OutError = FString::Printf(TEXT("%s: %s names the key \"%s\", which blackboard %s does not hold"), *NodeLabel, *Field.Key,
						*KeyName, *BoardPath);
					return false;
				}
				if (Defaults && !Defaults->AcceptsKeyType(Field.Key, Entry->KeyType))
				{
					OutError = FString::Printf(TEXT("%s: %s names the key \"%s\" of type %s, which the node does not take"), *NodeLabel,
						*Field.Key, *KeyName, *EnumToString(Entry->KeyType));
					return false;
				}
			}
		}
		auto CheckList = [&](const TCHAR* Field, const TArray<FBTNodeSpec>& List) {
			for (int32 Index = 0; Index < List.Num(); ++Index)
			{
				if (!CheckSpecKeys(List[Index], FString::Printf(TEXT("%s.%s[%d]"), *Where, Field, Index), Board, BoardPath, OutError))
				{
					return false;
				}
			}
			return true;
		};
		// The short-circuit stops at the first failing node, so OutError holds one message: the
		// first in the order decorators, services, children.
		return CheckList(TEXT("Decorators"), Spec.Decorators) && CheckList(TEXT("Services"), Spec.Services) &&
			CheckList(TEXT("Children"), Spec.Children);
	}
}

void UBehaviorTree::CheckForUse() const
{
	// The verdict is kept until the JSON is read again, so the error below is logged once per read
	// rather than on each query.
	bUseChecked = true;
	UseError.Empty();
	if (!IsRunnable())
	{
		UseError = TEXT("the tree has no usable root");
	}
	else if (!LoadErrors.IsEmpty())
	{
		UseError = LoadErrors[0];
	}
	else
	{
		const UBlackboardData* Board = nullptr;
		if (!BlackboardAsset.IsEmpty())
		{
			Board = GetBlackboardAsset();
			if (!Board)
			{
				UseError = FString::Printf(TEXT("the blackboard %s does not load"), *BlackboardAsset);
			}
			else if (!Board->LoadErrors.IsEmpty())
			{
				UseError = FString::Printf(TEXT("blackboard %s: %s"), *BlackboardAsset, *Board->LoadErrors[0]);
			}
		}
		// CheckSpecKeys reports through UseError, so its return value is not needed. It is skipped
		// when the blackboard itself already failed.
		if (UseError.IsEmpty())
		{
			CheckSpecKeys(Root, TEXT("Root"), Board, BlackboardAsset, UseError);
		}
	}
	if (!UseError.IsEmpty())
	{
		UE_LOG(LogBehaviorTree, Error, TEXT("%s: %s; the tree is not used"), AssetPath.IsEmpty() ? *GetName() : *AssetPath, *UseError);
	}
}

bool UBehaviorTree::IsValidForUse() const
{
	if (!bUseChecked)
	{
		CheckForUse();
	}
	return UseError.IsEmpty();
}

const FString& UBehaviorTree::GetUseError() const
{
	// Called for its side effect: it makes sure the check has run before the text is returned.
	IsValidForUse();
	return UseError;
}

void UBehaviorTree::ReadTreeJson(const FJsonObject& Json, const FString& InAssetPath, TArray<FString>& OutProblems)
{
	AssetPath = InAssetPath;
	// Cleared first, so a failed read leaves a tree that IsRunnable refuses rather than the
	// previous root.
	Root = FBTNodeSpec();
	TSharedPtr<FJsonObject> RootJson;
	if (!Json.TryGetObjectField(TEXT("Root"), RootJson) || !RootJson)
	{
		OutProblems.Add(TEXT("the tree has no root; it cannot run"));
		return;
	}
	int32 Count = 0;
	FBTNodeSpec Spec;
	if (!ReadSpec(*RootJson, UBTCompositeNode::StaticClass(), 0, Count, TEXT("Root"), Spec, OutProblems))
	{
		OutProblems.Add(TEXT("the root is no usable composite; the tree cannot run"));
		return;
	}
	// Decorators are evaluated by the parent when it picks a child, and the root has no parent.
	// The note added here still lands in LoadErrors, so IsValidForUse turns false.
	if (!Spec.Decorators.IsEmpty())
	{
		OutProblems.Add(TEXT("decorators on the root guard nothing; they are left out"));
		Spec.Decorators.Reset();
	}
	Root = MoveTemp(Spec);
}

// ---- Brain --------------------------------------------------------------------------------------

UBrainComponent::UBrainComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

AController* UBrainComponent::GetAIOwner() const
{
	// The cached controller holds only while the outer is the same object; a changed outer takes
	// the full lookup again.
	const UObject* Outer = GetOuter();
	if (Outer && Outer == OwnerOuter)
	{
		return OwnerController;
	}
	AActor* Owner = GetOwner();
	AController* Controller = Cast<AController>(Owner);
	// Kept only when the outer itself is the owner: an actor stays an actor, while an owner further
	// out could change with an outer's outer.
	if (Outer && Outer == Owner)
	{
		OwnerOuter = Outer;
		OwnerController = Controller;
	}
	return Controller;
}

APawn* UBrainComponent::GetPawn() const
{
	AController* Controller = GetAIOwner();
	return Controller ? Controller->GetPawn() : nullptr;
}

UBlackboardComponent* UBrainComponent::GetBlackboardComponent() const
{
	if (UBlackboardComponent* Cached = BlackboardComp.Get())
	{
		return Cached;
	}
	// Without a live cached component the owner is searched on each call; the find is not stored.
	AActor* Owner = GetOwner();
	return Owner ? Owner->FindComponentByClass<UBlackboardComponent>() : nullptr;
}

void UBrainComponent::PauseLogic(const FString& Reason)
{
	UE_LOG(LogBehaviorTree, Verbose, TEXT("%s: paused (%s)"), *GetName(), *Reason);
	// TickTree returns early while this is set. The branch and its active task stay as they are,
	// and a task result that arrives meanwhile waits in FinishedOutside.
	bPaused = true;
}

void UBrainComponent::ResumeLogic(const FString& Reason)
{
	UE_LOG(LogBehaviorTree, Verbose, TEXT("%s: resumed (%s)"), *GetName(), *Reason);
	bPaused = false;
}

// ---- Running a tree -----------------------------------------------------------------------------

FName FBTNodeSpec::GetInstanceName(int32 ExecutionIndex) const
{
	// The name is the class name plus the execution index, such as _3 at the end for index 3. It
	// is kept in the spec, so restarting a tree does not format it again.
	if (CachedNameClass != Class || CachedNameIndex != ExecutionIndex || CachedInstanceName.IsNone())
	{
		CachedInstanceName = Class ? FName(*FString::Printf(TEXT("%s_%d"), *Class->GetName(), ExecutionIndex)) : FName();
		CachedNameClass = Class;
		CachedNameIndex = ExecutionIndex;
	}
	return CachedInstanceName;
}

UBTNode* UBehaviorTreeComponent::Instantiate(const FBTNodeSpec& Spec, UBTCompositeNode* Parent, int32 Depth, int32& Counter)
{
	// Node objects are found through the tree, never by name: every brain names its nodes alike.
	UBTNode* Node = NewObject<UBTNode>(this, Spec.Class, Spec.GetInstanceName(Counter));
	// The order decides who wins: JSON properties first, then the spec's name, then Setup, which
	// may override both.
	if (Spec.Properties)
	{
		FJsonReadReport Report;
		FJsonObjectConverter::JsonObjectToObject(*Spec.Properties, Node, &Report);
		for (const FString& Problem : Report.Problems)
		{
			UE_LOG(LogBehaviorTree, Warning, TEXT("%s: node %s, field %s"), *CurrentTree->GetName(), *Node->GetNodeName(), *Problem);
		}
	}
	if (!Spec.Name.IsEmpty())
	{
		Node->NodeName = Spec.Name;
	}
	if (Spec.Setup)
	{
		Spec.Setup(*Node);
	}
	Node->ParentNode = Parent;
	Node->TreeAsset = CurrentTree.Get();
	// Numbers are given depth first in build order. A root with one service and a decorated first
	// child gets root 0, service 1, decorator 2, child 3.
	Node->ExecutionIndex = Counter++;
	Node->TreeDepth = uint8(Depth);
	AllNodes.Add(Node);
	auto MakeServices = [&](TArray<UBTService*>& Out) {
		for (const FBTNodeSpec& ServiceSpec : Spec.Services)
		{
			if (UBTService* Service = Cast<UBTService>(Instantiate(ServiceSpec, Parent, Depth, Counter)))
			{
				Out.Add(Service);
			}
		}
	};
	if (UBTCompositeNode* Composite = Cast<UBTCompositeNode>(Node))
	{
		MakeServices(Composite->Services);
		for (const FBTNodeSpec& ChildSpec : Spec.Children)
		{
			FBTCompositeChild Child;
			for (const FBTNodeSpec& DecoratorSpec : ChildSpec.Decorators)
			{
				if (UBTDecorator* Decorator = Cast<UBTDecorator>(Instantiate(DecoratorSpec, Composite, Depth + 1, Counter)))
				{
					Child.Decorators.Add(Decorator);
				}
			}
			UBTNode* ChildNode = Instantiate(ChildSpec, Composite, Depth + 1, Counter);
			// At most one of the two casts succeeds, which is what FBTCompositeChild::GetNode
			// relies on.
			Child.ChildComposite = Cast<UBTCompositeNode>(ChildNode);
			Child.ChildTask = Cast<UBTTaskNode>(ChildNode);
			if (Child.GetNode())
			{
				Composite->Children.Add(MoveTemp(Child));
			}
		}
	}
	else if (UBTTaskNode* Task = Cast<UBTTaskNode>(Node))
	{
		MakeServices(Task->Services);
	}
	return Node;
}

bool UBehaviorTreeComponent::StartTree(UBehaviorTree& Asset)
{
	// The old run is stopped first, while its nodes still exist to receive their closing calls.
	// This happens even if the new asset then proves not runnable.
	StopTree(EBTStopMode::Forced);
	NoteServicesChanging();
	if (!Asset.IsRunnable())
	{
		UE_LOG(LogBehaviorTree, Warning, TEXT("%s: the tree %s cannot run (no usable root)"), *GetName(),
			Asset.AssetPath.IsEmpty() ? *Asset.GetName() : *Asset.AssetPath);
		return false;
	}
	for (UBTNode* Node : AllNodes)
	{
		Node->MarkAsGarbage();
	}
	AllNodes.Reset();
	// Set before Instantiate, which reads the current tree for its warnings and for each node's
	// TreeAsset.
	CurrentTree = &Asset;
	int32 Counter = 0;
	RootNode = Cast<UBTCompositeNode>(Instantiate(Asset.Root, nullptr, 0, Counter));
	// A separate pass after the build, so each node is initialised with the whole tree and its
	// parent links in place.
	for (UBTNode* Node : AllNodes)
	{
		Node->InitializeFromAsset(Asset);
	}
	// Follows the initialisation, because it copies abort settings out of the decorators. Running
	// only means armed: the first search happens in the next TickTree.
	CacheAbortChecks();
	NoteBranchChanged();
	bRunning = RootNode != nullptr;
	bPassDone = false;
	bHasLastResult = false;
	SetComponentTickEnabled(bRunning);
	return bRunning;
}

void UBehaviorTreeComponent::StartLogic()
{
	// Has no effect on a running tree. A stopped one is rebuilt from its asset, so node state from
	// the last run is lost.
	if (!bRunning && CurrentTree.IsValid())
	{
		StartTree(*CurrentTree.Get());
	}
}

void UBehaviorTreeComponent::StopLogic(const FString& Reason)
{
	StopTree(EBTStopMode::Safe);
}

void UBehaviorTreeComponent::StopTree(EBTStopMode StopMode)
{
	NoteServicesChanging();
	// The task ends first, then the composites from the innermost outwards, so inner nodes are
	// closed while their parents are still on the stack.
	AbortActiveTask();
	while (!Stack.IsEmpty())
	{
		PopComposite();
	}
	// Queued results belong to the run that ends here and must not reach the next one. CurrentTree
	// is kept, so StartLogic and RestartTree can start it again.
	FinishedOutside.Reset();
	bRunning = false;
	bPassDone = false;
}

void UBehaviorTreeComponent::RestartTree()
{
	if (UBehaviorTree* Tree = CurrentTree.Get())
	{
		StartTree(*Tree);
	}
}

void UBehaviorTreeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	StopTree(EBTStopMode::Forced);
	Super::EndPlay(EndPlayReason);
}

float UBehaviorTreeComponent::DrawServiceInterval(const UBTService& Service)
{
	const float Interval = std::isfinite(Service.Interval) ? FMath::Max(0.0f, Service.Interval) : 0.5f;
	const float Deviation = std::isfinite(Service.RandomDeviation) ? FMath::Max(0.0f, Service.RandomDeviation) : 0.0f;
	if (Deviation <= 0.0f)
	{
		return Interval;
	}
	// An interval of 0.5 with a deviation of 0.1 draws from 0.4 to 0.6. When the deviation is
	// larger only the lower end is cut: 0.2 with 0.5 draws from 0 to 0.7.
	const float Low = FMath::Max(0.0f, Interval - Deviation);
	const float High = Interval + Deviation;
	return Low + (High - Low) * Stream.GetFraction();
}

void UBehaviorTreeComponent::ActivateServices(const TArray<UBTService*>& Services)
{
	NoteServicesChanging();
	for (UBTService* Service : Services)
	{
		// Without bRestartTimerOnEachActivation a service resumes the countdown it had when its
		// branch was left, instead of starting over.
		if (Service->bRestartTimerOnEachActivation || !Service->bTimerStarted)
		{
			Service->SinceLastTick = 0.0f;
			Service->RemainingTime = DrawServiceInterval(*Service);
			Service->bTimerStarted = true;
		}
		Service->OnBecomeRelevant(*this, nullptr);
		// OnBecomeRelevant may have destroyed the component, so validity is asked again before the
		// next callback.
		if (Service->bNotifyOnSearch && IsValid(this))
		{
			Service->OnSearchStart(*this);
		}
	}
}

void UBehaviorTreeComponent::DeactivateServices(const TArray<UBTService*>& Services)
{
	for (UBTService* Service : Services)
	{
		Service->OnCeaseRelevant(*this, nullptr);
	}
}

void UBehaviorTreeComponent::PushComposite(UBTCompositeNode* Node)
{
	NoteServicesChanging();
	NoteBranchChanged();
	// The index -1 makes GetNextChild begin at child 0. The node is on the stack before its
	// services are activated, so their callbacks see it as part of the branch.
	Stack.Add({Node, -1});
	ActivateServices(Node->Services);
}

void UBehaviorTreeComponent::PopComposite()
{
	if (Stack.IsEmpty())
	{
		return;
	}
	// Must come before the removal: noted deltas are applied by walking the stack, and the leaving
	// services would otherwise miss theirs.
	NoteServicesChanging();
	NoteBranchChanged();
	UBTCompositeNode* Node = Stack.Last().Node;
	Stack.RemoveAt(Stack.Num() - 1);
	DeactivateServices(Node->Services);
}

void UBehaviorTreeComponent::AbortActiveTask()
{
	UBTTaskNode* Task = ActiveTask;
	if (!Task)
	{
		return;
	}
	NoteServicesChanging();
	// Cleared before AbortTask, so a FinishLatentTask call made while aborting no longer matches
	// and is ignored. AbortTask's return value is not used; the task counts as ended straight
	// away.
	ActiveTask = nullptr;
	Task->AbortTask(*this, nullptr);
	TraceTask(*Task, EBTNodeResult::Aborted);
	Task->OnTaskFinished(*this, nullptr, EBTNodeResult::Aborted);
	DeactivateServices(Task->Services);
}

void UBehaviorTreeComponent::UnwindTo(int32 Depth)
{
	AbortActiveTask();
	// Keeps levels 0 to Depth. With four entries and Depth 1, two are popped and the composite at
	// level 1 is on top again.
	while (Stack.Num() > Depth + 1)
	{
		PopComposite();
	}
}

bool UBehaviorTreeComponent::DecoratorsPass(const FBTCompositeChild& Child)
{
	bool bPass = true;
	for (UBTDecorator* Decorator : Child.Decorators)
	{
		// Each decorator is evaluated even after one has failed, because CheckObservedChild needs
		// a fresh bLastResult to notice a later change from false to true.
		Decorator->bLastResult = Decorator->EvaluateOnInstance(*this);
		if (NodeTrace)
		{
			NodeTrace(*Decorator, Decorator->bLastResult ? FString(TEXT("true")) : FString(TEXT("false")));
		}
		bPass = bPass && Decorator->bLastResult;
	}
	return bPass;
}

void UBehaviorTreeComponent::CacheAbortChecks()
{
	// Sorts the decorators of each child once per start, so the per-tick checks touch only those
	// that matter. A flow abort mode changed later does not reach these lists until the next
	// start.
	for (UBTNode* Node : AllNodes)
	{
		UBTCompositeNode* Composite = Cast<UBTCompositeNode>(Node);
		if (!Composite)
		{
			continue;
		}
		for (FBTCompositeChild& Child : Composite->Children)
		{
			Child.bObservesLowerPriority = false;
			Child.WritingDecorators.Reset();
			Child.SelfAbortDecorators.Reset();
			for (UBTDecorator* Decorator : Child.Decorators)
			{
				const EBTFlowAbortMode Mode = Decorator->GetFlowAbortMode();
				Child.bObservesLowerPriority |= Mode == EBTFlowAbortMode::LowerPriority || Mode == EBTFlowAbortMode::Both;
				if (!Decorator->bConditionReadOnly)
				{
					Child.WritingDecorators.Add(Decorator);
				}
				if (Mode == EBTFlowAbortMode::Self || Mode == EBTFlowAbortMode::Both)
				{
					Child.SelfAbortDecorators.Add(Decorator);
				}
			}
		}
	}
}

void UBehaviorTreeComponent::BuildAbortPlan()
{
	AbortPlan.Reset();
	for (int32 Depth = 0; Depth < Stack.Num(); ++Depth)
	{
		const FStackEntry& Entry = Stack[Depth];
		if (!Entry.Node)
		{
			continue;
		}
		// Only children before the current one have higher priority. With CurrentChild 2, children
		// 0 and 1 are looked at here, and child 2 adds its own guards below.
		for (int32 ChildIndex = 0; ChildIndex < Entry.CurrentChild && ChildIndex < Entry.Node->Children.Num(); ++ChildIndex)
		{
			const FBTCompositeChild& Child = Entry.Node->Children[ChildIndex];
			if (Child.bObservesLowerPriority)
			{
				AbortPlan.Add({nullptr, Depth, ChildIndex, EAbortStep::Observed});
				// CheckObservedChild evaluates all decorators of this child, so its writing ones
				// must not be listed a second time.
				continue;
			}
			// No abort can come from an unobserved child, but evaluating these decorators may have
			// effects, so they are still asked.
			for (UBTDecorator* Decorator : Child.WritingDecorators)
			{
				const FAbortStep* Previous = AbortPlan.IsEmpty() ? nullptr : &AbortPlan.Last();
				// Three such decorators of one class in a row become Ask, Repeat, Repeat, also
				// across neighbouring children. The Kind test comes first because an Observed step
				// has no decorator to compare.
				const bool bRepeat = Previous && (Previous->Kind == EAbortStep::Ask || Previous->Kind == EAbortStep::Repeat)
					&& Decorator->bSettlesOnFirstAsk && Previous->Decorator->GetClass() == Decorator->GetClass();
				AbortPlan.Add({Decorator, Depth, ChildIndex, bRepeat ? EAbortStep::Repeat : EAbortStep::Ask});
			}
		}
		if (Entry.Node->Children.IsValidIndex(Entry.CurrentChild))
		{
			for (UBTDecorator* Decorator : Entry.Node->Children[Entry.CurrentChild].SelfAbortDecorators)
			{
				AbortPlan.Add({Decorator, Depth, Entry.CurrentChild, EAbortStep::Self});
			}
		}
	}
	bAbortPlanValid = true;
}

bool UBehaviorTreeComponent::CheckObservedChild(int32 Depth, int32 ChildIndex)
{
	const FBTCompositeChild& Child = Stack[Depth].Node->Children[ChildIndex];
	bool bFlipped = false;
	bool bAllPass = true;
	for (UBTDecorator* Decorator : Child.Decorators)
	{
		const bool bNow = Decorator->EvaluateOnInstance(*this);
		const EBTFlowAbortMode Mode = Decorator->FlowAbortMode;
		// An abort needs a change from false to true on a decorator that observes lower priority;
		// a guard that was already open does not interrupt.
		if (bNow && !Decorator->bLastResult && (Mode == EBTFlowAbortMode::LowerPriority || Mode == EBTFlowAbortMode::Both))
		{
			bFlipped = true;
		}
		// Stored whether or not an abort follows, so one change is seen once. The loop does not
		// stop early, which keeps the results of the other decorators current too.
		Decorator->bLastResult = bNow;
		bAllPass = bAllPass && bNow;
	}
	if (bFlipped && bAllPass)
	{
		UnwindTo(Depth);
		// One before the target, so GetNextChild picks it. If child 3 runs and the guard of child
		// 1 opens, the index becomes 0 and the search goes on with child 1. With no last result,
		// neither a selector nor a sequence ends early.
		Stack[Depth].CurrentChild = ChildIndex - 1;
		NoteBranchChanged();
		bHasLastResult = false;
		return true;
	}
	return false;
}

bool UBehaviorTreeComponent::CheckAborts()
{
	// Outer levels first; at each level the higher-priority branches whose guard opened, then the
	// active branch's own guard (see BuildAbortPlan for what each step asks).
	if (!bAbortPlanValid)
	{
		BuildAbortPlan();
	}
	const uint32 Serial = BranchSerial;
	for (int32 Index = 0; Index < AbortPlan.Num(); ++Index)
	{
		const FAbortStep Step = AbortPlan[Index];
		switch (Step.Kind)
		{
		case EAbortStep::Ask:
			Step.Decorator->bLastResult = Step.Decorator->EvaluateOnInstance(*this);
			break;
		case EAbortStep::Repeat:
			// The Ask before it already made whatever change this ask would; the answer of a branch
			// no decorator observes is kept for nothing (only observed branches read their last
			// results), so the decorator is not even touched.
			break;
		case EAbortStep::Observed:
			if (CheckObservedChild(Step.Depth, Step.ChildIndex))
			{
				return true;
			}
			break;
		case EAbortStep::Self:
			if (!Step.Decorator->EvaluateOnInstance(*this))
			{
				Step.Decorator->bLastResult = false;
				// The composite at this level stays and is told that its child failed: a selector
				// goes on with the next child, a sequence fails in turn.
				UnwindTo(Step.Depth);
				LastResult = EBTNodeResult::Failed;
				bHasLastResult = true;
				return true;
			}
			break;
		}
		if (BranchSerial != Serial)
		{
			// A condition changed the branch itself: what is left of the list no longer applies.
			return false;
		}
	}
	return false;
}

void UBehaviorTreeComponent::Search()
{
	for (int32 Steps = 0; Steps < MaxSearchSteps && bRunning && !ActiveTask && IsValid(this); ++Steps)
	{
		if (Stack.IsEmpty())
		{
			if (bPassDone)
			{
				return;
			}
			PushComposite(RootNode);
			bHasLastResult = false;
			continue;
		}
		// A reference into Stack, which pushing and popping change, so it is not used after
		// either.
		FStackEntry& Top = Stack.Last();
		EBTNodeResult::Type CompositeResult = EBTNodeResult::Failed;
		// Aborted here means "go on with the next child" (after an abort chose where to restart).
		const int32 Next = Top.Node->GetNextChild(Top.CurrentChild, bHasLastResult ? LastResult : EBTNodeResult::Aborted, CompositeResult);
		if (Next < 0)
		{
			PopComposite();
			LastResult = CompositeResult;
			bHasLastResult = true;
			// Ending here keeps a tree whose tasks all finish at once from looping within a single
			// tick.
			if (Stack.IsEmpty())
			{
				// One whole pass: the next tick starts again from the root.
				bPassDone = true;
				return;
			}
			continue;
		}
		Top.CurrentChild = Next;
		NoteBranchChanged();
		const FBTCompositeChild& Child = Top.Node->Children[Next];
		// A closed guard counts as a failed child: a selector tries the next one, a sequence ends.
		if (!DecoratorsPass(Child))
		{
			LastResult = EBTNodeResult::Failed;
			bHasLastResult = true;
			continue;
		}
		if (Child.ChildComposite)
		{
			PushComposite(Child.ChildComposite);
			bHasLastResult = false;
			continue;
		}
		UBTTaskNode* Task = Child.ChildTask;
		ActivateServices(Task->Services);
		// ActiveTask is still null during this call, so a FinishLatentTask made inside it is
		// ignored. A task that ends at once has to say so in its return value.
		const EBTNodeResult::Type Result = Task->ExecuteTask(*this, nullptr);
		if (!IsValid(this) || !bRunning)
		{
			return;
		}
		TraceTask(*Task, Result);
		if (Result == EBTNodeResult::InProgress)
		{
			// Settles the noted deltas before the task's services join the active set, so they are
			// not charged for time before their activation.
			NoteServicesChanging();
			ActiveTask = Task;
			return;
		}
		Task->OnTaskFinished(*this, nullptr, Result);
		DeactivateServices(Task->Services);
		// A result other than Succeeded becomes Failed; a stored Aborted would make the composite
		// simply go on with its next child.
		LastResult = Result == EBTNodeResult::Succeeded ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
		bHasLastResult = true;
	}
}

void UBehaviorTreeComponent::OnTaskFinished(UBTTaskNode* TaskNode, EBTNodeResult::Type TaskResult)
{
	// Late or repeated reports from a task that is no longer active end here.
	if (!TaskNode || TaskNode != ActiveTask)
	{
		return;
	}
	// Outside a tick the result is only queued, so that the branch does not change in the middle
	// of foreign code. TickTree hands it back to this method, where the check above drops
	// duplicates.
	if (!bInTick)
	{
		FinishedOutside.Add(TPair<UBTTaskNode*, EBTNodeResult::Type>(TaskNode, TaskResult));
		return;
	}
	NoteServicesChanging();
	ActiveTask = nullptr;
	TraceTask(*TaskNode, TaskResult);
	TaskNode->OnTaskFinished(*this, nullptr, TaskResult);
	DeactivateServices(TaskNode->Services);
	LastResult = TaskResult == EBTNodeResult::Succeeded ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
	bHasLastResult = true;
}

template <typename FunctionType>
void UBehaviorTreeComponent::ForEachActiveService(FunctionType&& Function) const
{
	for (const FStackEntry& Entry : Stack)
	{
		for (UBTService* Service : Entry.Node->Services)
		{
			Function(*Service);
		}
	}
	if (ActiveTask)
	{
		for (UBTService* Service : ActiveTask->Services)
		{
			Function(*Service);
		}
	}
}

void UBehaviorTreeComponent::ApplyPendingServiceDeltas()
{
	if (PendingServiceRun.Count == 0)
	{
		return;
	}
	// Deltas are subtracted one at a time, not as Count * Delta, so rounding matches a service
	// that was stepped on each tick and ServiceDueBound stays in line with the real countdowns.
	const auto Step = [](UBTService& Service, const FPendingServiceDelta& Pending) {
		for (int32 Index = 0; Index < Pending.Count; ++Index)
		{
			Service.SinceLastTick += Pending.Delta;
			Service.RemainingTime -= Pending.Delta;
		}
	};
	ForEachActiveService([this, &Step](UBTService& Service) {
		for (const FPendingServiceDelta& Pending : PendingServiceDeltas)
		{
			Step(Service, Pending);
		}
		Step(Service, PendingServiceRun);
	});
	PendingServiceDeltas.Reset();
	PendingServiceRun = FPendingServiceDelta();
}

void UBehaviorTreeComponent::NoteServicesChanging()
{
	// Call this before changing the active services or a countdown. It charges the noted time to
	// the old set and makes the next tick look at every timer until one is due.
	ApplyPendingServiceDeltas();
	bServiceDueBoundValid = false;
}

void UBehaviorTreeComponent::UpdateServiceDueBound()
{
	// A countdown that is not a number never comes due and is left out.
	float Bound = std::numeric_limits<float>::infinity();
	ForEachActiveService([&Bound](const UBTService& Service) {
		if (Service.RemainingTime < Bound)
		{
			Bound = Service.RemainingTime;
		}
	});
	// Without active services the bound is infinite and stays so after each subtraction, so ticks
	// keep to the short path until the branch changes.
	ServiceDueBound = Bound;
	bServiceDueBoundValid = true;
}

void UBehaviorTreeComponent::TickServices(float DeltaSeconds)
{
	// Every active service counts down by the same deltas in the same float steps, and a step keeps
	// the order of two countdowns, so the smallest one stepped alone tells whether any is due. While
	// none is, the delta is only noted (see ApplyPendingServiceDeltas).
	if (bServiceDueBoundValid)
	{
		// With a bound of 0.5 and deltas of 0.2, two ticks are only noted (0.3, then about 0.1).
		// The third falls below zero: the two are applied, and the third goes to TickServicesNow.
		const float Next = ServiceDueBound - DeltaSeconds;
		if (Next > 0.0f)
		{
			ServiceDueBound = Next;
			// Equal deltas in a row, as with a fixed time step, take one entry with a count
			// instead of one entry each.
			if (PendingServiceRun.Count > 0 && PendingServiceRun.Delta == DeltaSeconds)
			{
				++PendingServiceRun.Count;
				return;
			}
			if (PendingServiceRun.Count > 0)
			{
				if (PendingServiceDeltas.Num() + 1 >= MaxPendingServiceDeltas)
				{
					ApplyPendingServiceDeltas();
				}
				else
				{
					PendingServiceDeltas.Add(PendingServiceRun);
				}
			}
			PendingServiceRun = {DeltaSeconds, 1};
			return;
		}
		ApplyPendingServiceDeltas();
	}
	TickServicesNow(DeltaSeconds);
	if (IsValid(this) && bRunning)
	{
		UpdateServiceDueBound();
	}
}

void UBehaviorTreeComponent::TickServicesNow(float DeltaSeconds)
{
	// The timers count down in place until the first service is due; nothing has ticked before it,
	// so the branch is as it was, and from that service on a snapshot of the rest is taken (a
	// service may change the branch). The snapshot is kept between ticks so that it does not
	// allocate; TickTree never runs inside itself.
	TArray<UBTService*>& Active = ServiceScratch;
	Active.Reset();
	const int32 Levels = Stack.Num();
	// The extra round at Level == Levels stands for the active task's services, which come after
	// those of the stack.
	for (int32 Level = 0; Level <= Levels && Active.IsEmpty(); ++Level)
	{
		const TArray<UBTService*>* Services = Level < Levels ? &Stack[Level].Node->Services : (ActiveTask ? &ActiveTask->Services : nullptr);
		const int32 Count = Services ? Services->Num() : 0;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			UBTService* Service = (*Services)[Index];
			Service->SinceLastTick += DeltaSeconds;
			Service->RemainingTime -= DeltaSeconds;
			if (Service->RemainingTime <= 0.0f)
			{
				// From the due service on, pointers are collected without counting down; the
				// second loop does that, except for the first entry.
				for (; Index < Count; ++Index)
				{
					Active.Add((*Services)[Index]);
				}
				for (int32 Below = Level + 1; Below < Levels; ++Below)
				{
					Active.Append(Stack[Below].Node->Services);
				}
				if (Level < Levels && ActiveTask)
				{
					Active.Append(ActiveTask->Services);
				}
				break;
			}
		}
	}
	for (int32 Index = 0; Index < Active.Num(); ++Index)
	{
		UBTService* Service = Active[Index];
		if (Index > 0)
		{
			// The first one counted down above.
			Service->SinceLastTick += DeltaSeconds;
			Service->RemainingTime -= DeltaSeconds;
		}
		if (Service->RemainingTime <= 0.0f)
		{
			const float Elapsed = Service->SinceLastTick;
			// The timer is reset before TickNode, so a SetNextTickTime made inside the service is
			// not overwritten afterwards. The saved Elapsed tells it the time since its last tick,
			// not just this frame's.
			Service->SinceLastTick = 0.0f;
			Service->RemainingTime = DrawServiceInterval(*Service);
			Service->TickNode(*this, nullptr, Elapsed);
			if (!IsValid(this) || !bRunning)
			{
				return;
			}
		}
	}
}

void UBehaviorTreeComponent::TickTree(float DeltaSeconds)
{
	if (!bRunning || bPaused || !RootNode || bInTick)
	{
		return;
	}
	// Bad time steps become zero instead of cancelling the tick, so results, aborts and searches
	// still go ahead.
	if (!std::isfinite(DeltaSeconds) || DeltaSeconds < 0.0f)
	{
		DeltaSeconds = 0.0f;
	}
	// While this is set, OnTaskFinished acts at once instead of queueing, and a nested TickTree
	// returns immediately.
	bInTick = true;
	bPassDone = false;
	// Latent tasks finished by events since the last tick.
	if (!FinishedOutside.IsEmpty())
	{
		const TArray<TPair<UBTTaskNode*, EBTNodeResult::Type>> Finished = MoveTemp(FinishedOutside);
		FinishedOutside.Reset();
		for (const TPair<UBTTaskNode*, EBTNodeResult::Type>& Entry : Finished)
		{
			OnTaskFinished(Entry.Key, Entry.Value);
		}
	}
	// The order matters: services refresh the blackboard, abort checks read it, and only a task
	// that survives them is ticked. A task that ends on the way is replaced by the search below in
	// the same tick.
	TickServices(DeltaSeconds);
	if (IsValid(this) && bRunning)
	{
		CheckAborts();
	}
	if (IsValid(this) && bRunning && ActiveTask && ActiveTask->bNotifyTick)
	{
		ActiveTask->TickTask(*this, nullptr, DeltaSeconds);
	}
	if (IsValid(this) && bRunning && !ActiveTask)
	{
		Search();
	}
	bInTick = false;
}

void UBehaviorTreeComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	TickTree(DeltaTime);
}

FString UBehaviorTreeComponent::DescribeActiveBranch() const
{
	FString Out;
	for (const FStackEntry& Entry : Stack)
	{
		Out += Entry.Node->GetNodeName() + TEXT(" > ");
	}
	// Gives the names from the root down, such as "Selector > Sequence > Wait", or "(none)" at the
	// end while no task is active.
	Out += ActiveTask ? ActiveTask->GetNodeName() : FString(TEXT("(none)"));
	return Out;
}

void UBehaviorTreeComponent::TraceTask(const UBTTaskNode& Task, EBTNodeResult::Type Result) const
{
	if (!NodeTrace)
	{
		return;
	}
	// Indexed by the result's value, so the names must keep the order of the enum; larger values
	// print "?".
	static const TCHAR* const Names[] = {TEXT("Succeeded"), TEXT("Failed"), TEXT("Aborted"), TEXT("InProgress")};
	NodeTrace(Task, FString(Result <= EBTNodeResult::InProgress ? Names[Result] : TEXT("?")));
}
