/*
 * Runs a behaviour tree on a temporary pawn and controller and reports what its brain does.
 * RunTreeCommand turns the console's strings into values and finds the running world; RunTree
 * checks them, spawns the actors, starts the tree and hangs a watcher component on the controller.
 * From then on the watcher's tick does everything: it reports changes, destroys the target halfway
 * and finally removes the pawn, the controller and so itself.
 */
#include "Ashenwarden/Dev/Engine/AIDemo.h"

#include <cmath>

#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/World.h"

namespace
{
	// Rides on the controller: watches the brain each frame and tells what changed.
	class UAIDemoWatcher : public UActorComponent
	{
		AW_CLASS(UAIDemoWatcher, UActorComponent)

	public:
		UAIDemoWatcher() { PrimaryComponentTick.bCanEverTick = true; }

		void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override
		{
			UWorld* World = GetWorld();
			AController* Controller = Cast<AController>(GetOwner());
			if (!World || !Controller)
			{
				return;
			}
			const double Now = World->GetTimeSeconds() - StartTime;
			UBehaviorTreeComponent* Brain = AwAIBrain::GetBrain(*Controller);
			const FString Branch = Brain ? Brain->DescribeActiveBranch() : FString(TEXT("(no brain)"));
			FString Target = TEXT("none");
			if (UBlackboardComponent* Board = Brain ? Brain->GetBlackboardComponent() : nullptr)
			{
				if (UObject* Object = Board->GetValueAsObject(FName(TEXT("Target"))))
				{
					Target = Object->GetName();
				}
			}
			// A finished task leaves the tree without one until the next pass: such frames are not told.
			if ((Branch != LastBranch && !Branch.EndsWith(TEXT("(none)"))) || Target != LastTarget)
			{
				const APawn* Pawn = Controller->GetPawn();
				Report(FString::Printf(TEXT("%.3f s %s (pawn at X %.1f, Target %s)"), Now, *Branch, Pawn ? Pawn->GetActorLocation().X : 0.0,
					*Target));
				// Both texts are stored even when only the target changed. If that happens in a
				// frame whose branch ends in "(none)", that text is kept, so the next real branch
				// counts as a change and is told.
				LastBranch = Branch;
				LastTarget = Target;
			}
			// With 4 seconds the target goes at 2. Destroying it empties the weak pointer, so this
			// runs once. It comes after the comparison above, so the brain's reaction shows in a
			// later frame.
			if (AActor* Hero = TargetActor.Get(); Hero && Now >= Seconds * 0.5)
			{
				Report(FString::Printf(TEXT("%.3f s the target %s dies"), Now, *Hero->GetName()));
				Hero->Destroy();
			}
			if (Now >= Seconds)
			{
				Report(FString::Printf(TEXT("%.3f s done; the pawn and its controller go"), Now));
				if (APawn* Pawn = Controller->GetPawn())
				{
					Pawn->Destroy();
				}
				// Comes last because the controller owns this component; no member should be used
				// after it.
				Controller->Destroy();
			}
		}

		// RunTree fills these fields right after creating the component, before its first tick; an
		// empty Report could not be called, and zero Seconds would end the run at once.
		TFunction<void(const FString&)> Report;
		TWeakObjectPtr<AActor> TargetActor;
		double StartTime = 0.0;
		float Seconds = 0.0f;
		FString LastBranch;
		FString LastTarget;
	};

	// The root must exist before the location is set, since an actor's location is that of its
	// root component.
	AActor* SpawnAt(UWorld& World, UClass* Class, double X)
	{
		AActor* Actor = World.SpawnActor(Class);
		Actor->SetRootComponent(Actor->CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
		Actor->SetActorLocation(FVector(X, 0.0, 0.0));
		return Actor;
	}
}

bool AwAIDemo::RunTree(UWorld* World, const FString& TreePath, float Seconds, int32 Seed, TFunction<void(const FString&)> Report)
{
	if (!World)
	{
		Report(TEXT("no world"));
		return false;
	}
	UBehaviorTree* Tree = TreePath.IsEmpty() ? nullptr : LoadObject<UBehaviorTree>(nullptr, *TreePath);
	if (!Tree || !Tree->IsRunnable())
	{
		Report(FString::Printf(TEXT("\"%s\" gives no tree that can run"), *TreePath));
		return false;
	}
	// Atof turns text such as "abc" into 0, which ends up here and becomes 4 seconds, as do
	// negative and non-finite values.
	if (!std::isfinite(Seconds) || Seconds <= 0.0f)
	{
		Seconds = 4.0f;
	}
	APawn* Pawn = Cast<APawn>(SpawnAt(*World, APawn::StaticClass(), 0.0));
	AActor* Hero = SpawnAt(*World, AActor::StaticClass(), 600.0);
	Hero->Tags.Add(FName(TEXT("Player")));
	AController* Controller = World->SpawnActor<AController>();
	Controller->Possess(Pawn);
	if (!AwAIBrain::RunBehaviorTree(*Controller, Tree))
	{
		Report(FString::Printf(TEXT("%s does not run"), *Tree->GetName()));
		Pawn->Destroy();
		Hero->Destroy();
		Controller->Destroy();
		return false;
	}
	AwAIBrain::GetBrain(*Controller)->SetRandomSeed(Seed);
	UAIDemoWatcher* Watcher = Controller->CreateDefaultSubobject<UAIDemoWatcher>(TEXT("DemoWatcher"));
	Watcher->Report = Report;
	Watcher->TargetActor = Hero;
	Watcher->StartTime = World->GetTimeSeconds();
	Watcher->Seconds = Seconds;
	Report(FString::Printf(TEXT("runs %s on %s for %.2f s (seed %d), target %s at X 600"), *Tree->GetName(), *Controller->GetName(),
		double(Seconds), Seed, *Hero->GetName()));
	return true;
}

const TCHAR* const AwAIDemo::RunTreeHelp =
	TEXT("Runs the tree of the first value (the monster's without one) on a new pawn for the seconds of the second (4) with the seed of "
		 "the third (1), printing each change of its active branch");

void AwAIDemo::RunTreeCommand(const TArray<FString>& Args, TFunction<void(const FString&)> Report)
{
	const FString Path = Args.Num() >= 1 ? Args[0] : FString(TEXT("/Game/Tavik/AI/BT_Monster.BT_Monster"));
	const float Seconds = Args.Num() >= 2 ? FCString::Atof(*Args[1]) : 4.0f;
	const int32 Seed = Args.Num() >= 3 ? FCString::Atoi(*Args[2]) : 1;
	FEngineLoop* Loop = FEngineLoop::Get();
	RunTree(Loop ? Loop->GetWorld() : nullptr, Path, Seconds, Seed, Report);
}
