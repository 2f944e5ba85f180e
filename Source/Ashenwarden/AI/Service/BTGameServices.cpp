/*
 * Makes the game's node classes known by name and loads tree and blackboard assets so that only
 * those passing their checks reach a controller. Registration has to come before a tree is loaded,
 * because the asset refers to its nodes by class name. Failures come back as null, which callers
 * treat as "do not run".
 */
#include "Ashenwarden/AI/Service/BTGameServices.h"

#include "Ashenwarden/AI/Decorator/BTGameDecorators.h"
#include "Ashenwarden/AI/Service/BTS_BlackBoardRandom.h"
#include "Ashenwarden/AI/Service/BTS_Character_FindEnemy.h"
#include "Ashenwarden/AI/Service/BTS_FindEnemy.h"
#include "Ashenwarden/AI/Service/BTS_FindPatrolLocation.h"
#include "Ashenwarden/AI/Service/BTS_Pet_FindDropItem.h"
#include "Ashenwarden/AI/Service/BTS_StopMovement.h"
#include "Ashenwarden/AI/Task/BTGameTasks.h"

DEFINE_LOG_CATEGORY_STATIC(LogQVAITrees, Log, All);

void AwGameAINodes::RegisterServiceClasses()
{
	// The returned class is not needed; the call itself is what registers it. A new service class
	// needs its own line here, or trees cannot name it.
	UBTS_FindPatrolLocation::StaticClass();
	UBTS_Character_FindEnemy::StaticClass();
	UBTS_StopMovement::StaticClass();
	UBTS_BlackBoardRandom::StaticClass();
	UBTS_FindEnemy::StaticClass();
	UBTS_Pet_FindDropItem::StaticClass();
}

void AwGameAINodes::RegisterAllNodeClasses()
{
	RegisterDecoratorClasses();
	RegisterTaskClasses();
	RegisterServiceClasses();
}

UBehaviorTree* AwAITreeAssets::Checked(UBehaviorTree* Tree)
{
	return Tree && Tree->IsValidForUse() ? Tree : nullptr;
}

UBehaviorTree* AwAITreeAssets::LoadTree(const FString& Path)
{
	if (Path.IsEmpty())
	{
		return nullptr;
	}
	AwGameAINodes::RegisterAllNodeClasses();
	return Checked(Cast<UBehaviorTree>(StaticLoadObject(UBehaviorTree::StaticClass(), Path)));
}

UBlackboardData* AwAITreeAssets::LoadBlackboard(const FString& Path)
{
	if (Path.IsEmpty())
	{
		return nullptr;
	}
	UBlackboardData* Board = Cast<UBlackboardData>(StaticLoadObject(UBlackboardData::StaticClass(), Path));
	// A board that did not load is returned as null without a message from here; the log below is
	// only for one that loaded with errors.
	if (!Board || Board->LoadErrors.IsEmpty())
	{
		return Board;
	}
	// The set lives as long as the process and holds lower-case paths, so two spellings of one
	// path that differ in case log once. Only the first error is printed.
	static TSet<FString> Reported;
	if (!Reported.Contains(Path.ToLower()))
	{
		Reported.Add(Path.ToLower());
		UE_LOG(LogQVAITrees, Error, TEXT("%s: %s; the blackboard is not used"), *Path, *Board->LoadErrors[0]);
	}
	return nullptr;
}

void AwAITreeAssets::LoadInto(TSoftObjectPtr<UBehaviorTree>& Tree, TSoftObjectPtr<UBlackboardData>& Blackboard, const FString& TreePath,
	const FString& BlackboardPath)
{
	// Each asset is loaded just to test it, and the reference then keeps the path. The two are
	// judged separately, so a bad blackboard does not empty the tree reference.
	Tree = LoadTree(TreePath) ? TSoftObjectPtr<UBehaviorTree>(TreePath) : TSoftObjectPtr<UBehaviorTree>();
	Blackboard = LoadBlackboard(BlackboardPath) ? TSoftObjectPtr<UBlackboardData>(BlackboardPath) : TSoftObjectPtr<UBlackboardData>();
}
