/*
 * Exercises a shared actor pool from creation to destruction and turns hook calls into lines of
 * text. PoolCommand spawns its own spawn object, registers the demo class with the pool, takes
 * actors, returns up to two, takes one more and destroys the spawn object. The actor's hooks have
 * no output parameter, so they write through Say to a file-wide pointer that PoolCommand sets
 * first and clears on each way out.
 */
#include "Ashenwarden/Dev/Battle/PoolDemo.h"

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

const TCHAR* const AwPoolDemo::PoolHelp =
	TEXT("qv.Dev.Pool [instances] [takes]: takes and returns pooled actors of a shared pool and prints the hooks and pool sizes");

namespace
{
	// Points at PoolCommand's own parameter, so it is valid only while that call runs; each return
	// path sets it back to null.
	TFunction<void(const FString&)>* GReport = nullptr;

	void Say(const FString& Line)
	{
		// A hook that fires while no command is running finds null here and prints nothing.
		if (GReport)
		{
			(*GReport)(Line);
		}
	}
}

// A pooled actor that reports its hooks with the Spawned flag each one sees.
class APoolDemoActor : public APooledActor
{
	AW_CLASS(APoolDemoActor, APooledActor)

public:
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		SetRootComponent(CreateDefaultSubobject<USphereComponent>(FName(TEXT("Body"))));
		// Spawned is read when the delegate fires, not when the lambda is bound, so the line shows
		// the flag as it stands at that moment.
		OnPoolBeginPlay.AddLambda([this](AActor*) { Say(FString::Printf(TEXT("%s OnPoolBeginPlay Spawned=%d"), *GetName(), int32(Spawned))); });
		OnPoolEndPlay.AddLambda([this](AActor*) { Say(FString::Printf(TEXT("%s OnPoolEndPlay Spawned=%d"), *GetName(), int32(Spawned))); });
	}
	void EVENT_OnPoolBeginPlay_Implementation() override { Say(FString::Printf(TEXT("%s EVENT_OnPoolBeginPlay"), *GetName())); }
	void EVENT_OnPoolEndPlay_Implementation() override { Say(FString::Printf(TEXT("%s EVENT_OnPoolEndPlay"), *GetName())); }
	void PoolBeginPlay() override { Say(FString::Printf(TEXT("%s PoolBeginPlay"), *GetName())); }
	void PoolEndPlay() override { Say(FString::Printf(TEXT("%s PoolEndPlay"), *GetName())); }
};

void AwPoolDemo::PoolCommand(const TArray<FString>& Args, UWorld* World, TFunction<void(const FString& Line)> Report)
{
	GReport = &Report;
	// Missing or non-numeric input falls back to the default and numeric input is clamped: 5000
	// becomes 1000, and 0 takes become 1 while 0 instances stay 0.
	const int32 Instances = Args.Num() >= 1 && Args[0].IsNumeric() ? std::clamp(FCString::Atoi(*Args[0]), 0, 1000) : 3;
	const int32 Takes = Args.Num() >= 2 && Args[1].IsNumeric() ? std::clamp(FCString::Atoi(*Args[1]), 1, 1000) : 4;
	if (!World || !World->GetGameInstance())
	{
		Report(TEXT("no world"));
		GReport = nullptr;
		return;
	}
	FActorSpawnParameters Params;
	// Deferred construction leaves a gap in which AutoInitialize can be turned off before
	// FinishSpawningActor completes the actor.
	Params.bDeferConstruction = true;
	AQVSpawnObject* Spawner = World->SpawnActor<AQVSpawnObject>(FVector(0.0, 0.0, -10000.0), FRotator::ZeroRotator, Params);
	if (!Spawner)
	{
		Report(TEXT("no spawn object"));
		GReport = nullptr;
		return;
	}
	USharedObjectPool* Pool = Spawner->GetSharedObjectPool();
	Pool->AutoInitialize = false;
	World->FinishSpawningActor(Spawner);
	auto Sizes = [Pool](const TCHAR* When) {
		TArray<APooledActor*> Spawned, Inactive;
		Pool->GetObjectsFromPool(APoolDemoActor::StaticClass(), Spawned, Inactive);
		Say(FString::Printf(TEXT("pool %s: %d listed, %d spawned, %d inactive"), When, Pool->GetObjectArray().Num(), Spawned.Num(), Inactive.Num()));
	};
	Pool->AddNewClass(APoolDemoActor::StaticClass(), Instances);
	Sizes(TEXT("after AddNewClass"));

	TArray<APooledActor*> Taken;
	for (int32 Index = 0; Index < Takes; ++Index)
	{
		const FTransform Spot(FRotator::ZeroRotator, FVector(100.0 * Index, 0.0, 0.0), FVector::OneVector);
		APooledActor* Actor = Spawner->SpawnActor(APoolDemoActor::StaticClass(), Spot);
		Say(FString::Printf(TEXT("take %d: %s"), Index + 1, Actor ? *Actor->GetName() : TEXT("none")));
		// A failed take is reported as none and kept out of Taken, so the return loop can
		// dereference its entries without a check.
		if (Actor)
		{
			Taken.Add(Actor);
		}
	}
	Sizes(TEXT("after the takes"));
	for (int32 Index = 0; Index < Taken.Num() && Index < 2; ++Index)
	{
		Say(FString::Printf(TEXT("return %s"), *Taken[Index]->GetName()));
		Taken[Index]->ReturnToPool();
	}
	Sizes(TEXT("after two returns"));
	APooledActor* Again = Spawner->SpawnActor(APoolDemoActor::StaticClass(), FTransform::Identity);
	Say(FString::Printf(TEXT("retake: %s"), Again ? *Again->GetName() : TEXT("none")));
	if (Again)
	{
		Again->SetLifeSpanPool(0.5f);
		Say(FString::Printf(TEXT("life span 0.5 s set on the retaken actor: %.2f s left"), Again->GetLifeSpanPool()));
		Again->SetLifeSpanPool(0.0001f);
		Say(FString::Printf(TEXT("life span 0.0001 s (not above the threshold): %.2f s left"), Again->GetLifeSpanPool()));
	}
	Sizes(TEXT("at the end"));
	// GReport is still set here, so hooks that fire during the destruction are printed before the
	// closing line; the pointer is cleared last.
	Spawner->Destroy();
	Report(TEXT("spawn object destroyed with its pools"));
	GReport = nullptr;
}
