// The pooled bases and the per-class and shared pools: hook order and the Spawned flag over take,
// hand-back and retake, the pools' messages on misconfiguration, life spans, and the shared pool's
// class rules.
#include "PoolTestFixture.h"

#include "Ashenwarden/Core/QVUtil.h"
#include "Engine/Platform/EngineEventLog.h"

using PoolTest::JoinTrace;
using PoolTest::Trace;

namespace
{
	// Adds nothing to the shared fixture. It exists because TEST_F takes the suite's name from the
	// fixture class.
	class ObjectPoolTest : public FPoolTestBase
	{
	};

	// Chosen to differ from an idle object, which rests at another place with scale 1, so a take
	// that fails to move or scale the object shows up.
	const FTransform SpotA(FRotator::ZeroRotator, FVector(100.0, 200.0, 0.0), FVector(2.0, 2.0, 2.0));
}

// A take fires the begin hooks once, a hand-back the end hooks, and a retake reuses the object:
// for each of the three bases, with the Spawned flag each hook sees.
TEST_F(ObjectPoolTest, HooksRunInOrderOverTakeReturnAndRetakeForEachBase)
{
	// The three bases have no common pooled type, and the character even names its flag query
	// differently. The functions hide this behind AActor, so one loop can test them all.
	struct FCase
	{
		const char* Name;
		TFunction<AActor*(ObjectPoolTest&, bool&)> TakeOne;
		TFunction<void(AActor*)> Return;
		TFunction<bool(AActor*)> IsSpawned;
		const char* TakeTrace;
		const char* ReturnTrace;
	};
	// An entry of a trace is the hook's name and the Spawned flag it saw. The actor's end hooks
	// still see 1, while the pawn and the character clear the flag first, so theirs see 0. Code in
	// an end hook cannot rely on the flag alike for all three.
	const FCase Cases[] = {
		{"actor", [](ObjectPoolTest& T, bool& bOk) -> AActor* { return T.Take(T.Spawner->ActorPool, APoolTestActor::StaticClass(), SpotA, bOk); },
			[](AActor* A) { Cast<APooledActor>(A)->ReturnToPool(); }, [](AActor* A) { return Cast<APooledActor>(A)->IsSpawnedInPool(); },
			"Event.Begin:1 PoolBegin:1 OnBegin:1", "OnEnd:1 Event.End:1 PoolEnd:1"},
		{"pawn", [](ObjectPoolTest& T, bool& bOk) -> AActor* { return T.Take(T.Spawner->PawnPool, APoolTestPawn::StaticClass(), SpotA, bOk); },
			[](AActor* A) { Cast<APooledPawn>(A)->ReturnToPool(); }, [](AActor* A) { return Cast<APooledPawn>(A)->IsSpawnedInPool(); },
			"Event.Begin:1 PoolBegin:1 OnBegin:1", "OnEnd:0 Event.End:0 PoolEnd:0"},
		{"character",
			[](ObjectPoolTest& T, bool& bOk) -> AActor* { return T.Take(T.Spawner->CharacterPool, APoolTestCharacter::StaticClass(), SpotA, bOk); },
			[](AActor* A) { Cast<APooledCharacter>(A)->ReturnToPool(); }, [](AActor* A) { return Cast<APooledCharacter>(A)->IsSpawned(); },
			"Event.Begin:1 PoolBegin:1 OnBegin:1", "OnEnd:0 Event.End:0 PoolEnd:0"},
	};
	StartSpawner();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Cleared before each action, so the joined string holds the hooks of that action and
		// nothing from the fill or an earlier case.
		Trace().Reset();
		bool bOk = false;
		AActor* First = Case.TakeOne(*this, bOk);
		ASSERT_NE(First, nullptr);
		EXPECT_TRUE(bOk);
		EXPECT_EQ(JoinTrace(), FString(Case.TakeTrace));
		EXPECT_TRUE(Case.IsSpawned(First));
		EXPECT_FALSE(First->IsHidden());
		EXPECT_TRUE(First->GetActorEnableCollision());
		EXPECT_EQ(First->GetActorLocation(), FVector(100.0, 200.0, 0.0));
		EXPECT_EQ(First->GetActorScale3D(), FVector(2.0, 2.0, 2.0));

		Trace().Reset();
		Case.Return(First);
		EXPECT_EQ(JoinTrace(), FString(Case.ReturnTrace));
		EXPECT_FALSE(Case.IsSpawned(First));
		EXPECT_TRUE(First->IsHidden());
		EXPECT_FALSE(First->GetActorEnableCollision());
		EXPECT_EQ(First->GetActorLocation(), FVector(100.0, 200.0, 0.0)) << "a listed object is not moved again";

		Trace().Reset();
		AActor* Again = Case.TakeOne(*this, bOk);
		EXPECT_EQ(Again, First) << "the most recently listed inactive object is reused";
		EXPECT_EQ(JoinTrace(), FString(Case.TakeTrace));
		Case.Return(Again);
	}
}

TEST_F(ObjectPoolTest, ObjectOutsideAPoolCountsAsSpawnedAndDestroysItselfOnReturn)
{
	StartSpawner();
	// Spawned straight into the world, so no pool ever owned it. Such an object counts as in use
	// from the start.
	APoolTestActor* Loose = World->SpawnActor<APoolTestActor>();
	ASSERT_NE(Loose, nullptr);
	EXPECT_TRUE(Loose->IsSpawnedInPool());
	bool bCalledSpawn = false;
	Loose->SpawnFromPool(false, FPoolSpawnOptions(), SpotA);
	// The call is detected by its effect: had it worked, the object would now stand on SpotA. The
	// trace below, which holds end hooks alone, shows as well that no begin hook fired.
	bCalledSpawn = Loose->GetActorLocation() == SpotA.GetLocation();
	EXPECT_FALSE(bCalledSpawn) << "SpawnFromPool does nothing without a pool";
	Loose->ReturnToPool();
	EXPECT_EQ(JoinTrace(), FString(TEXT("OnEnd:1 Event.End:1 PoolEnd:1")));
	EXPECT_TRUE(Loose->IsActorBeingDestroyed());
}

// Every misconfiguration ends in its on-screen message (key -1, 5 s, red) and a null result.
TEST_F(ObjectPoolTest, MisconfiguredPoolsShowTheirMessageAndGiveNull)
{
	struct FCase
	{
		const char* Name;
		// Returns UObject so that actors, pawns and pools fit one table. Null is the expected
		// outcome of every row.
		TFunction<UObject*(ObjectPoolTest&)> Act;
		const TCHAR* Message;
	};
	// The rows share one spawner and run in this order. The shared pool must still be without
	// classes in the fourth row, since the fifth registers one.
	const FCase Cases[] = {
		{"no template class",
			[](ObjectPoolTest& T) -> UObject* {
				T.Spawner->ActorPool->TemplateClass = nullptr;
				bool bOk = true;
				return T.Take(T.Spawner->ActorPool, APoolTestActor::StaticClass(), SpotA, bOk);
			},
			TEXT("{Pool}:: ActorPooler : Requested Class(PoolTestActor) not implemented by this Pool. Check the value of 'Template Class' on the Pool Component.")},
		{"fill with a class that is not pooled",
			[](ObjectPoolTest& T) -> UObject* {
				// The row has no object to return, so it turns its own check into one: null when
				// the two pawns are still listed, and the pool itself as a non-null failure mark
				// otherwise.
				T.Spawner->PawnPool->InitializeObjectPoolWithNewTemplateClass(AActor::StaticClass(), 3);
				// The fill stops before it destroys anything: the two pawns of the first fill stay.
				return T.Spawner->PawnPool->GetObjectArray().Num() == 2 ? nullptr : T.Spawner->PawnPool;
			},
			TEXT("{Pool}:: PawnPooler : Invalid Template Class!")},
		{"a subclass of the template is refused",
			[](ObjectPoolTest& T) -> UObject* {
				bool bOk = true;
				return T.Take(T.Spawner->ActorPool, APoolTestActorChild::StaticClass(), SpotA, bOk);
			},
			TEXT("{Pool}:: ActorPooler : Requested Class(PoolTestActorChild) not implemented by this Pool. Check the value of 'Template Class' on the Pool Component.")},
		{"a shared pool without classes",
			[](ObjectPoolTest& T) -> UObject* {
				// The fill gives the message. The request after it returns null without adding a
				// second one, as the check for a single line shows.
				T.Spawner->SharedPool->InitializeObjectPool();
				return T.Spawner->SharedPool->GetInactiveObject(APoolTestActor::StaticClass());
			},
			TEXT("{Pool}:: SharedPooler : Invalid Template Classes!")},
		{"a shared pool asked for a class it does not serve (silent)",
			[](ObjectPoolTest& T) -> UObject* {
				T.Spawner->SharedPool->AddNewClass(APoolTestActorChild::StaticClass(), 1);
				bool bOk = true;
				return T.Take(T.Spawner->SharedPool, APoolTestPawn::StaticClass(), SpotA, bOk);
			},
			nullptr},
	};
	StartSpawner();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Cleared before the row acts, so the one line found afterwards belongs to this row.
		GEngine->ClearOnScreenDebugMessages();
		EXPECT_EQ(Case.Act(*this), nullptr);
		const TArray<FOnScreenDebugMessage>& Lines = GEngine->GetOnScreenDebugMessages();
		if (!Case.Message)
		{
			EXPECT_EQ(Lines.Num(), 0);
			continue;
		}
		ASSERT_EQ(Lines.Num(), 1);
		// The text is compared as it stands, including the "{Pool}" at its start.
		EXPECT_EQ(Lines[0].Message, FString(Case.Message));
		EXPECT_EQ(Lines[0].Key, -1);
		EXPECT_FLOAT_EQ(Lines[0].TimeToDisplay, 5.0f);
		EXPECT_EQ(Lines[0].DisplayColor, FColor(255, 0, 0, 255));
	}
	// The four rows with a message account for 4 entries. The log may hold older ones from the
	// setup, so this is a lower bound.
	EXPECT_GE(FEngineEventLog::Get().Count(TEXT("OnScreenDebug")), 4);
}

TEST_F(ObjectPoolTest, LifeSpanReturnsTheObjectOnlyAboveTheThreshold)
{
	struct FCase
	{
		const char* Name;
		// The limit itself does not count: 0.0001 starts no timer, so the span must be greater
		// than that. The value is stored in LifeSpanPool either way.
		float LifeSpan;
		bool bTimer;
	};
	const FCase Cases[] = {
		{"half a second", 0.5f, true},
		{"exactly the threshold", 0.0001f, false},
		{"none", 0.0f, false},
	};
	StartSpawner();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		bool bOk = false;
		APooledActor* Object = Take(Spawner->ActorPool, APoolTestActor::StaticClass(), SpotA, bOk);
		ASSERT_NE(Object, nullptr);
		Object->SetLifeSpanPool(Case.LifeSpan);
		// GetLifeSpanPool tells the time left on the running timer, and LifeSpanPool is the stored
		// setting. The two differ when the setting is too small to start a timer.
		EXPECT_EQ(Object->GetLifeSpanPool() > 0.0f, Case.bTimer);
		EXPECT_FLOAT_EQ(Object->LifeSpanPool, Case.LifeSpan);
		// Longer than the half second of the first row, so its timer has fired by now. The other
		// two objects must still be in use.
		Harness.AdvanceSeconds(0.75);
		EXPECT_EQ(Object->IsSpawnedInPool(), !Case.bTimer);
		EXPECT_EQ(Object->GetLifeSpanPool(), 0.0f) << "no timer runs now, whatever LifeSpanPool holds";
		if (Object->IsSpawnedInPool())
		{
			Object->ReturnToPool();
		}
		// A take starts a timer from the stored setting, and the next row may get this same
		// object. A leftover 0.5 would start a timer that the row did not ask for.
		Object->LifeSpanPool = 0.0f;
	}
}

TEST_F(ObjectPoolTest, LifeSpanSetBeforeTheTakeStartsAtTheFinishAndEndsAtTheReturn)
{
	// Set before StartSpawner because the pool is filled at BeginPlay. With a single object in the
	// pool, the take below has to hand out the one prepared here.
	Spawner->ActorPool->PoolSize = 1;
	StartSpawner();
	// This only looks the object up. It stays inactive, and the next take returns it.
	APooledActor* Template = Spawner->ActorPool->GetInactiveObject();
	ASSERT_NE(Template, nullptr);
	// Writing the field starts nothing while the object lies idle. The take reads it and starts
	// the timer, which is why almost the full second is left right afterwards.
	Template->LifeSpanPool = 1.0f;
	bool bOk = false;
	APooledActor* Object = Take(Spawner->ActorPool, APoolTestActor::StaticClass(), SpotA, bOk);
	ASSERT_EQ(Object, Template);
	EXPECT_NEAR(Object->GetLifeSpanPool(), 1.0f, 1e-4);
	Object->ReturnToPool();
	EXPECT_EQ(Object->GetLifeSpanPool(), 0.0f) << "a hand-back cancels the timer";
	Object->Destroy();
	// The object is already being destroyed, so this call is ignored and the setting stays at 1.0
	// instead of 2.0.
	Object->SetLifeSpanPool(2.0f);
	EXPECT_FLOAT_EQ(Object->LifeSpanPool, 1.0f) << "an object being destroyed changes nothing";
}

// The life-span timer's callback is bound once and shared by every take: after hand-backs that
// cancel it, each retake's timer still runs its full span and hands the object back.
TEST_F(ObjectPoolTest, EveryRetakeRunsItsOwnLifeSpan)
{
	Spawner->ActorPool->PoolSize = 1;
	StartSpawner();
	APooledActor* Template = Spawner->ActorPool->GetInactiveObject();
	ASSERT_NE(Template, nullptr);
	Template->LifeSpanPool = 0.5f;
	for (int32 Round = 0; Round < 3; ++Round)
	{
		SCOPED_TRACE(Round);
		bool bOk = false;
		APooledActor* Object = Take(Spawner->ActorPool, APoolTestActor::StaticClass(), SpotA, bOk);
		ASSERT_EQ(Object, Template);
		// Taken and handed back with no time in between, so the first timer is cancelled before it
		// could fire. The second take then has to start a new one.
		Object->ReturnToPool();
		Object = Take(Spawner->ActorPool, APoolTestActor::StaticClass(), SpotA, bOk);
		ASSERT_EQ(Object, Template);
		Harness.AdvanceSeconds(0.25);
		EXPECT_TRUE(Object->IsSpawnedInPool()) << "the cancelled timer of the first take fires nothing";
		// Half of the 0.5 second span has passed. The tolerance leaves room for time moving on in
		// whole frames.
		EXPECT_NEAR(Object->GetLifeSpanPool(), 0.25f, 0.05f);
		// This makes 0.75 seconds since the retake, past the span of 0.5, so the object must have
		// gone back by itself.
		Harness.AdvanceSeconds(0.5);
		EXPECT_FALSE(Object->IsSpawnedInPool());
		EXPECT_EQ(Object->GetLifeSpanPool(), 0.0f);
	}
}

TEST_F(ObjectPoolTest, PerClassPoolEdges)
{
	// Nothing is created at the start, so the array holds exactly what the takes below add.
	Spawner->ActorPool->PoolSize = 0;
	StartSpawner();
	UObjectPool* Pool = Spawner->ActorPool;
	EXPECT_EQ(Pool->GetObjectArray().Num(), 0);
	EXPECT_FALSE(Pool->AutoInitialize) << "the fill ran once at BeginPlay";

	// PoolSize 0: every take spawns on demand, and the pool grows by one each time.
	bool bOk = false;
	APooledActor* A = Take(Pool, APoolTestActor::StaticClass(), SpotA, bOk);
	APooledActor* B = Take(Pool, APoolTestActor::StaticClass(), SpotA, bOk);
	ASSERT_NE(A, nullptr);
	ASSERT_NE(B, nullptr);
	EXPECT_NE(A, B);
	EXPECT_TRUE(bOk);
	EXPECT_EQ(Pool->GetObjectArray().Num(), 2);

	// Nothing on demand and no recycling: no object, SpawnSuccessful false, an object in use back.
	Settings->InstantiateOnDemand = false;
	// Preset to true, so the false below shows that the pool wrote the result and did not merely
	// leave it alone.
	bOk = true;
	EXPECT_EQ(Take(Pool, APoolTestActor::StaticClass(), SpotA, bOk), B);
	EXPECT_FALSE(bOk);
	// Recycling takes the active object with the highest index.
	Settings->NeverFailDeferredSpawn = true;
	Trace().Reset();
	EXPECT_EQ(Take(Pool, APoolTestActor::StaticClass(), SpotA, bOk), B);
	EXPECT_TRUE(bOk);
	// Recycling is a complete hand-back followed by a complete take. The end hooks run before the
	// begin hooks, so the object can clean up its old use before the new one starts.
	EXPECT_EQ(JoinTrace(), FString(TEXT("OnEnd:1 Event.End:1 PoolEnd:1 Event.Begin:1 PoolBegin:1 OnBegin:1")));

	// ReturnActor of a listed object changes nothing, not even its place; a subclass is listed.
	A->SetActorLocation(FVector(1.0, 2.0, 3.0));
	Pool->ReturnActor(A);
	EXPECT_EQ(A->GetActorLocation(), FVector(1.0, 2.0, 3.0));
	APoolTestActorChild* Child = World->SpawnActor<APoolTestActorChild>();
	// An object that no pool spawned is added to the list, which grows from 2 to 3. Handing in a
	// subclass works although asking this pool for one is refused.
	Pool->ReturnActor(Child);
	EXPECT_EQ(Pool->GetObjectArray().Num(), 3);

	TArray<APooledActor*> Spawned, Inactive;
	Pool->GetObjectsFromPool(Spawned, Inactive);
	// The second call is deliberate: with three listed objects, 3 + 3 gives the 6 entries checked
	// below. A caller that reuses its arrays has to empty them first.
	Pool->GetObjectsFromPool(Spawned, Inactive);
	EXPECT_EQ(Spawned.Num() + Inactive.Num(), 6) << "outputs are appended to, not cleared";

	// A destroyed object stays listed until the flush.
	Child->Destroy();
	EXPECT_EQ(Pool->GetObjectArray().Num(), 3);
	// Removes the entry of the destroyed child and keeps the two live ones, so 3 becomes 2.
	Pool->FlushObjectPool();
	EXPECT_EQ(Pool->GetObjectArray().Num(), 2);

	// A refill destroys every listed object, active ones included.
	Pool->InitializeObjectPoolWithNewTemplateClass(APoolTestActor::StaticClass(), 1);
	EXPECT_TRUE(A->IsActorBeingDestroyed());
	EXPECT_TRUE(B->IsActorBeingDestroyed());
	EXPECT_EQ(Pool->GetObjectArray().Num(), 1);
}

TEST_F(ObjectPoolTest, EndPlayKeepsOrphansOnlyWhenAskedAndAnOrphanDestroysItselfOnReturn)
{
	for (const bool bKeep : {false, true})
	{
		SCOPED_TRACE(bKeep ? "keep orphans" : "destroy all");
		Settings->KeepOrphanActorsAlive = bKeep;
		FActorSpawnParameters Params;
		Params.bDeferConstruction = true;
		APoolTestSpawner* Local = World->SpawnActor<APoolTestSpawner>(Params);
		World->FinishSpawningActor(Local);
		bool bOk = false;
		APooledActor* InUse = Take(Local->ActorPool, APoolTestActor::StaticClass(), SpotA, bOk);
		// Fetched after the take, so it is a second object that is still idle.
		APooledActor* Idle = Local->ActorPool->GetInactiveObject();
		ASSERT_NE(InUse, nullptr);
		ASSERT_NE(Idle, nullptr);
		// Destroying the owner ends its pools. The idle object goes in both rounds, and the one in
		// use survives only when orphans are to be kept.
		Local->Destroy();
		EXPECT_TRUE(Idle->IsActorBeingDestroyed());
		EXPECT_EQ(InUse->IsActorBeingDestroyed(), !bKeep);
		if (bKeep)
		{
			InUse->ReturnToPool();
			EXPECT_TRUE(InUse->IsActorBeingDestroyed()) << "its pool is gone";
		}
	}
	Harness.RunFrames(1);
}

TEST_F(ObjectPoolTest, WithoutReinitialisationTheTakeNeitherMovesNorScales)
{
	Settings->ReinitializeInstances = false;
	StartSpawner();
	bool bOk = false;
	APooledPawn* Pawn = Take(Spawner->PawnPool, APoolTestPawn::StaticClass(), SpotA, bOk);
	ASSERT_NE(Pawn, nullptr);
	EXPECT_TRUE(bOk);
	// This is the place where idle pawns wait. The take succeeds and unhides the pawn but leaves
	// it there, so whoever takes it has to place it.
	EXPECT_EQ(Pawn->GetActorLocation(), FVector(0.0, 0.0, -5000.0));
	EXPECT_EQ(Pawn->GetActorScale3D(), FVector(1.0, 1.0, 1.0));
	EXPECT_FALSE(Pawn->GetActorEnableCollision()) << "collision stays as Initialize left it";
	EXPECT_FALSE(Pawn->IsHidden());
	// A running life span survives the hand-back and returns the pawn again when it fires.
	Pawn->SetLifeSpanPool(0.25f);
	Trace().Reset();
	Pawn->ReturnToPool();
	// Without reinitialisation a hand-back does not cancel the timer, unlike in the life-span
	// tests above.
	EXPECT_GT(Pawn->GetLifeSpanPool(), 0.0f);
	Harness.AdvanceSeconds(0.5);
	// Six entries for two hand-backs: the first by the call, the second when the timer fired on a
	// pawn that was already back. The hooks ran again in full, so an end hook has to bear being
	// called twice.
	EXPECT_EQ(JoinTrace(), FString(TEXT("OnEnd:0 Event.End:0 PoolEnd:0 OnEnd:0 Event.End:0 PoolEnd:0")));
}

// ---- Shared pools ----

namespace
{
	// Blueprint-style classes over the traced actor, made once for the whole run.
	const TArray<UClass*>& ManyClasses()
	{
		// The static is filled on the first call, so the 100 names, BP_PoolTest000_C to
		// BP_PoolTest099_C, are created once. The classes and their default objects are shared by
		// all tests here, so a test that changes a default must put it back.
		static TArray<UClass*> Classes = [] {
			TArray<UClass*> Out;
			for (int32 Index = 0; Index < 100; ++Index)
			{
				const FString Name = FString::Printf(TEXT("BP_PoolTest%03d_C"), Index);
				const FString Path = FString::Printf(TEXT("/Game/Tests/BP_PoolTest%03d.BP_PoolTest%03d_C"), Index, Index);
				Out.Add(UClass::CreateBlueprintClass(FName(Name), APoolTestActor::StaticClass(), Path, nullptr));
			}
			return Out;
		}();
		return Classes;
	}
}

TEST_F(ObjectPoolTest, SharedPoolServesManyClassesEachWithItsCount)
{
	StartSpawner();
	USharedObjectPool* Pool = Spawner->SharedPool;
	const TArray<UClass*>& Classes = ManyClasses();
	for (int32 Index = 0; Index < Classes.Num(); ++Index)
	{
		// The counts run 1, 2, 3, 1, 2, 3 and so on. Over 100 classes that is 33 rounds of 6, or
		// 198, plus 1 for the last class, so 199 objects in all.
		Pool->AddNewClass(Classes[Index], 1 + Index % 3);
	}
	int32 Expected = 0;
	for (int32 Index = 0; Index < Classes.Num(); ++Index)
	{
		Expected += 1 + Index % 3;
	}
	EXPECT_EQ(Pool->GetObjectArray().Num(), Expected);
	// A second registration neither spawns nor changes the count.
	Pool->AddNewClass(Classes[0], 10);
	EXPECT_EQ(Pool->TemplateClasses.FindRef(Classes[0]), 1);
	EXPECT_EQ(Pool->GetObjectArray().Num(), Expected);

	TArray<APooledActor*> Taken;
	for (UClass* Class : Classes)
	{
		bool bOk = false;
		APooledActor* Object = Take(Pool, Class, SpotA, bOk);
		ASSERT_NE(Object, nullptr);
		EXPECT_TRUE(bOk);
		EXPECT_EQ(Object->GetClass(), Class);
		EXPECT_EQ(Object->GetSharedPool(), Pool);
		EXPECT_EQ(Object->GetOwningPool(), nullptr);
		Taken.Add(Object);
	}
	// A request for the base class is served by the registered subclasses.
	bool bOk = false;
	// The takes above used 100 of the 199 objects, so free ones are left in the classes registered
	// with 2 or 3. The unchanged count below shows that nothing new was spawned for this request.
	APooledActor* ByBase = Take(Pool, APoolTestActor::StaticClass(), SpotA, bOk);
	ASSERT_NE(ByBase, nullptr);
	EXPECT_TRUE(ByBase->IsA(APoolTestActor::StaticClass()));
	for (APooledActor* Object : Taken)
	{
		Object->ReturnToPool();
	}
	EXPECT_EQ(Pool->GetObjectArray().Num(), Expected) << "hand-backs list nothing twice";
	// The actor pool's fill rebuilds every count from nothing.
	APooledActor* Old = Taken[0];
	// Destroys the objects in use as well and fills again from the registered counts. The total is
	// 199 once more because the refused count of 10 for the first class was not kept.
	Pool->InitializeObjectPool();
	EXPECT_TRUE(Old->IsActorBeingDestroyed());
	EXPECT_EQ(Pool->GetObjectArray().Num(), Expected);
}

// Over a pool of runs of several classes, each take hands out the free object of the asked class (or
// a subclass) with the highest index, as a plain walk over the pool finds it; hand-backs in between.
TEST_F(ObjectPoolTest, SharedPoolTakesTheLastFreeObjectOfTheAskedClass)
{
	StartSpawner();
	USharedObjectPool* Pool = Spawner->SharedPool;
	UClass* C0 = ManyClasses()[10];
	UClass* C1 = ManyClasses()[11];
	UClass* C2 = ManyClasses()[12];
	Pool->AddNewClass(C0, 2);
	Pool->AddNewClass(C1, 3);
	Pool->AddNewClass(C2, 1);
	// The reference for the pool's own search: a walk from the end of the array to the first
	// valid, free object of the class. It must run before the take, which changes what is free.
	auto Expected = [&](UClass* Class) -> APooledActor*
	{
		const TArray<APooledActor*> Objects = Pool->GetObjectArray();
		for (int32 Index = Objects.Num() - 1; Index >= 0; --Index)
		{
			if (IsValid(Objects[Index]) && !Objects[Index]->IsSpawnedInPool() && Objects[Index]->IsA(Class))
			{
				return Objects[Index];
			}
		}
		return nullptr;
	};
	UClass* Base = APoolTestActor::StaticClass();
	// ReturnFirst is an index into Taken, naming the object handed back before this step's take.
	// -1 hands nothing back.
	struct FStep { UClass* Class; int32 ReturnFirst; };
	// The pool starts as two C0 at 0 and 1, three C1 at 2 to 4 and one C2 at 5. The first steps
	// take 4, 1 and 5. The fourth hands 4 back and takes it again. The fifth finds no free C2, the
	// sixth gets 3 through the base class, and the last gets 4, freed one step earlier.
	const FStep Steps[] = {{C1, -1}, {C0, -1}, {Base, -1}, {C1, 0}, {C2, -1}, {Base, 1}, {C1, -1}, {C0, 3}, {Base, -1}};
	TArray<APooledActor*> Taken;
	int32 StepIndex = 0;
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(testing::Message() << "step " << StepIndex++);
		if (Step.ReturnFirst >= 0)
		{
			Taken[Step.ReturnFirst]->ReturnToPool();
		}
		APooledActor* Want = Expected(Step.Class);
		bool bOk = false;
		APooledActor* Got = Take(Pool, Step.Class, SpotA, bOk);
		ASSERT_NE(Got, nullptr);
		EXPECT_TRUE(Got->IsA(Step.Class));
		// Null means that no free object fitted. The pool then spawns one on demand, for which the
		// walk has no prediction, so just the class is checked.
		if (Want)
		{
			EXPECT_EQ(Got, Want);
		}
		Taken.Add(Got);
	}
}

TEST_F(ObjectPoolTest, SharedPoolRecyclesTheOldestWhenTheClassForcesIt)
{
	StartSpawner();
	USharedObjectPool* Pool = Spawner->SharedPool;
	UClass* Forced = ManyClasses()[0];
	// Set on the class's default object before the class is registered, so the objects spawned for
	// it start with the flag on.
	Cast<APoolTestActor>(Forced->GetDefaultObject())->SetForceReCycle(true);
	Pool->AddNewClass(Forced, 2);
	bool bOk = false;
	APooledActor* First = Take(Pool, Forced, SpotA, bOk);
	APooledActor* Second = Take(Pool, Forced, SpotA, bOk);
	// The take chose the inactive object with the highest index first; on equal spawn times the
	// lower index wins, which is the second one taken.
	EXPECT_EQ(Pool->GetSpawnedObject(Forced), Second) << "equal spawn times: the lower index wins";
	// Lets time pass, so the retake of First gets a later spawn time than Second. Until here both
	// were equal and the index decided.
	Harness.RunFrames(2);
	First->ReturnToPool();
	First = Take(Pool, Forced, SpotA, bOk);
	EXPECT_EQ(Pool->GetSpawnedObject(Forced), Second) << "Second was taken longest ago";
	// Both objects are in use now. The flag makes the pool take back the oldest, Second, and the
	// array stays at 2 instead of growing.
	APooledActor* Third = Take(Pool, Forced, SpotA, bOk);
	EXPECT_EQ(Third, Second) << "recycled although spawning on demand is on";
	EXPECT_EQ(Pool->GetObjectArray().Num(), 2);
	// The class is shared through ManyClasses, so the flag would otherwise stay on for later
	// tests.
	Cast<APoolTestActor>(Forced->GetDefaultObject())->SetForceReCycle(false);
}

TEST_F(ObjectPoolTest, SharedPawnPoolTopsUpAndEmptyKeepsEntriesUntilTheFlush)
{
	StartSpawner();
	USharedPawnPool* Pool = Spawner->SharedPawnPool;
	Pool->TemplateClasses.Add(APoolTestPawn::StaticClass(), 3);
	Pool->InitializeObjectPool();
	// Tops up to the registered count: 3 are listed and 3 are wanted, so nothing is added. The
	// shared actor pool above rebuilds everything instead.
	Pool->InitializeObjectPool();
	EXPECT_EQ(Pool->GetObjectArray().Num(), 3) << "the second fill spawns nothing";
	bool bOk = false;
	APooledPawn* Pawn = Take(Pool, APoolTestPawn::StaticClass(), SpotA, bOk);
	ASSERT_NE(Pawn, nullptr);
	EXPECT_EQ(Pawn->GetSharedPool(), Pool);
	// Destroys the pawns but leaves their entries, including the one in use. The count therefore
	// stays 3 while no usable pawn is found, until the flush drops all three.
	Pool->EmptyObjectPool(APoolTestPawn::StaticClass());
	EXPECT_EQ(Pool->GetObjectArray().Num(), 3);
	EXPECT_EQ(Pool->GetInactiveObject(APoolTestPawn::StaticClass()), nullptr);
	Pool->FlushObjectPool();
	EXPECT_EQ(Pool->GetObjectArray().Num(), 0);
}

// ---- Free spots ----

namespace
{
	class ObjectPoolSpotTest : public FPoolTestBase
	{
	protected:
		FString MapJson() const override
		{
			// The extent is measured from the centre to each side, so along X the rock reaches
			// from 600 to 1400. The test positions depend on these numbers.
			return TEXT(R"({"Actors": [{"Class": "BlockingVolume", "Name": "Rock", "Location": [1000, 0, 0], "Extent": [400, 400, 400]}]})");
		}
	};
}

TEST_F(ObjectPoolSpotTest, ACharacterWithoutAFreeSpotStaysHiddenAndFiresNoBeginHook)
{
	struct FCase
	{
		const char* Name;
		ESpawnActorCollisionHandlingMethod Method;
		FVector At;
		bool bSpawned;
	};
	const FCase Cases[] = {
		{"inside the rock, must not collide", ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding, FVector(1000, 0, 0), false},
		{"inside the rock, do not spawn if colliding", ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding, FVector(1000, 0, 0), false},
		{"inside the rock, always spawn", ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn, FVector(1000, 0, 0), true},
		{"in the open", ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding, FVector(0, 0, 0), true},
	};
	// With one character in the pool every row gets the same one, so what one row leaves behind
	// would show in the next.
	Spawner->CharacterPool->PoolSize = 1;
	StartSpawner();
	APooledCharacter* Character = Spawner->CharacterPool->GetInactiveObject();
	ASSERT_NE(Character, nullptr);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The rule for blocked spots is read from the character itself and has to be set before
		// the take.
		Character->SpawnCollisionHandlingMethod = Case.Method;
		Trace().Reset();
		bool bOk = false;
		const FTransform Spot(FRotator::ZeroRotator, Case.At, FVector::OneVector);
		APooledCharacter* Taken = Take(Spawner->CharacterPool, APoolTestCharacter::StaticClass(), Spot, bOk);
		// The character comes back even when it found no room. A caller has to look at the success
		// flag, not at the pointer, to know whether it is in play.
		ASSERT_EQ(Taken, Character);
		EXPECT_EQ(bOk, Case.bSpawned);
		EXPECT_EQ(Character->IsSpawned(), Case.bSpawned);
		EXPECT_EQ(Character->IsHidden(), !Case.bSpawned);
		EXPECT_EQ(JoinTrace().IsEmpty(), !Case.bSpawned) << *JoinTrace();
		// Holds the place that was asked for, whether or not the character could be put there.
		EXPECT_EQ(Character->m_CachSpawnTrans.GetLocation(), Case.At);
		// After a failed take the character is still inactive, so there is nothing to hand back.
		if (Character->IsSpawned())
		{
			Character->ReturnToPool();
		}
	}
}

TEST_F(ObjectPoolSpotTest, CustomFreeSpotSearchMovesOutOfAnEdgeAndGivesUpDeepInside)
{
	StartSpawner();
	APoolTestActor* Probe = World->SpawnActor<APoolTestActor>();
	ASSERT_NE(Probe, nullptr);
	// Gives the body a profile that the rock blocks, so that the search has something to avoid.
	Probe->Body->SetCollisionProfileName(FName(TEXT("Pawn")), false);
	struct FCase
	{
		const char* Name;
		FVector At;
		bool bFound;
		bool bMoved;
	};
	// The rock ends at X 1400. At 1420 the probe's centre is outside but its body still overlaps,
	// and a small shift frees it. At 1000 it sits in the centre, 400 from a side along each axis,
	// and the search gives up.
	const FCase Cases[] = {
		{"open ground", FVector(0, 0, 0), true, false},
		{"touching the rock's edge", FVector(1420, 0, 0), true, true},
		{"deep inside the rock", FVector(1000, 0, 0), false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A copy, because the search takes the position as input and writes the result into it.
		// When it gives up, the position stays as it was, which the last row checks.
		FVector Spot = Case.At;
		EXPECT_EQ(UQVUtil::FindTeleportSpot_Custom(Probe, Spot, FRotator::ZeroRotator), Case.bFound);
		EXPECT_EQ(Spot != Case.At, Case.bMoved) << *Spot.ToString();
		if (Case.bMoved)
		{
			EXPECT_FALSE(World->EncroachingBlockingGeometry(Probe, Spot, FRotator::ZeroRotator)) << "the spot found is free";
		}
	}
	FVector Unused(1000, 0, 0);
	// Without an actor there is nothing that could collide, so the answer is true and the point
	// stays unchanged, even in the middle of the rock.
	EXPECT_TRUE(UQVUtil::FindTeleportSpot_Custom(nullptr, Unused, FRotator::ZeroRotator));
	EXPECT_EQ(Unused, FVector(1000, 0, 0));
}
