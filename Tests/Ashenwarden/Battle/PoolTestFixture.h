// A world with a spawner actor holding one pool of each kind, and pooled test classes that write
// every hook into one trace (with the Spawned flag each hook sees).
#pragma once

#include <gtest/gtest.h>

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/ObjectPool/SharedObjectPool.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace PoolTest
{
	// One list is shared by every test and translation unit in the process, because it is a static
	// inside an inline function. Entries stay until FPoolTestBase::TearDown resets it.
	inline TArray<FString>& Trace()
	{
		static TArray<FString> Lines;
		return Lines;
	}
	inline FString JoinTrace()
	{
		FString Out;
		for (const FString& Line : Trace())
		{
			// The space is added only once there is text before it, so two entries give
			// "PoolBegin:1 OnBegin:1" and an empty trace gives an empty string.
			Out += Out.IsEmpty() ? Line : TEXT(" ") + Line;
		}
		return Out;
	}

	// The hooks of one pooled base, written as "<Hook>:<Spawned 0/1>".
	template <typename TBase>
	class TTraced : public TBase
	{
	public:
		// The pooled bases expose this flag differently (a Spawned member, IsSpawnedInPool() or
		// IsSpawned()), so the concrete class has to answer for it.
		virtual bool SpawnedFlag() const = 0;
		// The four overrides only record. None calls the TBase version, so whatever the base does
		// in its own hook does not run for a traced class.
		void EVENT_OnPoolBeginPlay_Implementation() override { Trace().Add(FString::Printf(TEXT("Event.Begin:%d"), int32(SpawnedFlag()))); }
		void EVENT_OnPoolEndPlay_Implementation() override { Trace().Add(FString::Printf(TEXT("Event.End:%d"), int32(SpawnedFlag()))); }
		void PoolBeginPlay() override { Trace().Add(FString::Printf(TEXT("PoolBegin:%d"), int32(SpawnedFlag()))); }
		void PoolEndPlay() override { Trace().Add(FString::Printf(TEXT("PoolEnd:%d"), int32(SpawnedFlag()))); }
		// Every call adds another binding to both delegates, so a second call on one object would
		// double its OnBegin and OnEnd entries. The this-> is required because the delegates are
		// members of a dependent base.
		void BindTraceEvents()
		{
			this->OnPoolBeginPlay.AddLambda([this](AActor*) { Trace().Add(FString::Printf(TEXT("OnBegin:%d"), int32(SpawnedFlag()))); });
			this->OnPoolEndPlay.AddLambda([this](AActor*) { Trace().Add(FString::Printf(TEXT("OnEnd:%d"), int32(SpawnedFlag()))); });
		}
	};
}

class APoolTestActor : public PoolTest::TTraced<APooledActor>
{
	AW_CLASS(APoolTestActor, APooledActor)

public:
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		Body = CreateDefaultSubobject<USphereComponent>(FName(TEXT("Body")));
		SetRootComponent(Body);
		BindTraceEvents();
	}
	bool SpawnedFlag() const override { return Spawned; }
	void SetForceReCycle(bool bValue) { bForceReCycle = bValue; }
	USphereComponent* Body = nullptr;
};

// Inherits the body, flag and trace unchanged and differs from its parent only in class identity.
class APoolTestActorChild : public APoolTestActor
{
	AW_CLASS(APoolTestActorChild, APoolTestActor)
};

class APoolTestPawn : public PoolTest::TTraced<APooledPawn>
{
	AW_CLASS(APoolTestPawn, APooledPawn)

public:
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		SetRootComponent(CreateDefaultSubobject<USphereComponent>(FName(TEXT("Body"))));
		BindTraceEvents();
	}
	bool SpawnedFlag() const override { return IsSpawnedInPool(); }
};

class APoolTestCharacter : public PoolTest::TTraced<APooledCharacter>
{
	AW_CLASS(APoolTestCharacter, APooledCharacter)

public:
	// No root component is made here, unlike in the actor and the pawn.
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		BindTraceEvents();
	}
	bool SpawnedFlag() const override { return IsSpawned(); }
};

// The spawner: an actor whose root holds the pools' anchor; pools are added before it begins play.
class APoolTestSpawner : public AActor
{
	AW_CLASS(APoolTestSpawner, AActor)

public:
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		SetRootComponent(CreateDefaultSubobject<UDefaultSceneRootComponent>(FName(TEXT("Root"))));
		ActorPool = CreateDefaultSubobject<UObjectPool>(FName(TEXT("ActorPooler")));
		PawnPool = CreateDefaultSubobject<UPawnPool>(FName(TEXT("PawnPooler")));
		CharacterPool = CreateDefaultSubobject<UCharacterPool>(FName(TEXT("CharacterPooler")));
		SharedPool = CreateDefaultSubobject<USharedObjectPool>(FName(TEXT("SharedPooler")));
		SharedPawnPool = CreateDefaultSubobject<USharedPawnPool>(FName(TEXT("SharedPawnPooler")));
		ActorPool->TemplateClass = APoolTestActor::StaticClass();
		PawnPool->TemplateClass = APoolTestPawn::StaticClass();
		CharacterPool->TemplateClass = APoolTestCharacter::StaticClass();
		ActorPool->PoolSize = 2;
		PawnPool->PoolSize = 2;
		CharacterPool->PoolSize = 2;
		// The two shared pools get no template class and do not fill themselves at begin play, so
		// a test that uses them must set them up itself.
		SharedPool->AutoInitialize = false;
		SharedPawnPool->AutoInitialize = false;
	}

	UObjectPool* ActorPool = nullptr;
	UPawnPool* PawnPool = nullptr;
	UCharacterPool* CharacterPool = nullptr;
	USharedObjectPool* SharedPool = nullptr;
	USharedPawnPool* SharedPawnPool = nullptr;
};

class FPoolTestBase : public ::testing::Test
{
public:
	void SetUp() override
	{
		Harness.WriteFile("Config/DefaultEngine.ini", CollisionIni());
		Harness.AddMap(TEXT("Login"), MapJson());
		ASSERT_TRUE(Harness.Boot());
		World = Harness.GetWorld();
		// This is the class default object, shared by the whole process. The four flags are saved
		// here and put back in TearDown so that a test's changes do not leak into the next one.
		Settings = GetMutableDefault<UPoolSettings>();
		SavedSettings[0] = Settings->ReinitializeInstances;
		SavedSettings[1] = Settings->InstantiateOnDemand;
		SavedSettings[2] = Settings->NeverFailDeferredSpawn;
		SavedSettings[3] = Settings->KeepOrphanActorsAlive;
		GEngine->ClearOnScreenDebugMessages();
		FActorSpawnParameters Params;
		// Construction stays open so that a test can still change template classes and pool sizes.
		// Nothing is pooled until StartSpawner finishes the spawn.
		Params.bDeferConstruction = true;
		const FVector Anchor(0.0, 0.0, -5000.0);
		Spawner = World->SpawnActor<APoolTestSpawner>(nullptr, Anchor, FRotator::ZeroRotator, Params);
		ASSERT_NE(Spawner, nullptr);
	}

	void TearDown() override
	{
		Settings->ReinitializeInstances = SavedSettings[0];
		Settings->InstantiateOnDemand = SavedSettings[1];
		Settings->NeverFailDeferredSpawn = SavedSettings[2];
		Settings->KeepOrphanActorsAlive = SavedSettings[3];
		GEngine->ClearOnScreenDebugMessages();
		PoolTest::Trace().Reset();
	}

	// SetUp reads this before booting, so a derived fixture adds level geometry by overriding it.
	virtual FString MapJson() const { return TEXT(R"({"Actors": []})"); }
	static const char* CollisionIni()
	{
		return "[LocalNotification]\nDefaultPlatformService=HeadlessLocalNotificationService\n"
			   "[Collision]\n+Profiles=Pawn\n[CollisionProfile.Pawn]\nCollisionEnabled=QueryAndPhysics\nObjectType=Pawn\nDefault=Block\n";
	}

	// Begins the spawner's play (the pools fill themselves when AutoInitialize is set).
	void StartSpawner() { World->FinishSpawningActor(Spawner); }

	// Runs both halves of a deferred take and returns the pool's own object type. The finishing
	// half is skipped unless there is an object and bSuccess is set, so callers must check
	// bSuccess as well as the pointer.
	template <typename TPool>
	auto Take(TPool* Pool, UClass* Class, const FTransform& Transform, bool& bSuccess)
	{
		const FPoolSpawnOptions Options(EPoolCollisionType::QueryAndPhysics, true, false, true);
		auto* Object = TPool::BeginDeferredSpawnFromPool(Spawner, Pool, Class, Options, Transform,
			ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, false, bSuccess);
		if (Object && bSuccess)
		{
			TPool::FinishDeferredSpawnFromPool(Object, true, Transform);
		}
		return Object;
	}

	TArray<FString> Messages() const
	{
		TArray<FString> Out;
		for (const FOnScreenDebugMessage& Line : GEngine->GetOnScreenDebugMessages())
		{
			Out.Add(Line.Message);
		}
		return Out;
	}

	FEngineTestHarness Harness;
	UWorld* World = nullptr;
	APoolTestSpawner* Spawner = nullptr;
	UPoolSettings* Settings = nullptr;
	// The order is ReinitializeInstances, InstantiateOnDemand, NeverFailDeferredSpawn,
	// KeepOrphanActorsAlive; SetUp and TearDown must agree on it.
	bool SavedSettings[4] = {};
};
