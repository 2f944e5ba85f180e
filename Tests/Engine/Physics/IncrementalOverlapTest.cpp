#include <gtest/gtest.h>

#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Physics/KinematicPhysicsScene.h"
#include "Engine/Physics/PhysicsScene.h"
#include "Engine/Physics/PrimitiveComponent.h"

#include "PhysicsTestTypes.h"

namespace
{
	const char* const OverlapIni = R"(
[Collision]
+Profiles=Pawn
+Profiles=Trigger
+Profiles=OverlapAll
[CollisionProfile.OverlapAll]
CollisionEnabled=QueryOnly
ObjectType=WorldStatic
Default=Overlap
[CollisionProfile.Pawn]
CollisionEnabled=QueryAndPhysics
ObjectType=Pawn
Default=Block
Responses=Visibility:Ignore,WorldDynamic:Overlap
[CollisionProfile.Trigger]
CollisionEnabled=QueryOnly
ObjectType=WorldDynamic
Default=Overlap
)";

	// A world on the overlap settings with only the floor; its kinematic scene, or null when it
	// does not boot.
	FKinematicPhysicsScene* BootFloorScene(FEngineTestHarness& Harness)
	{
		Harness.WriteFile("Config/DefaultEngine.ini", OverlapIni);
		Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]}]})"));
		if (!Harness.Boot())
		{
			return nullptr;
		}
		return static_cast<FKinematicPhysicsScene*>(FPhysicsScenes::Get(Harness.GetWorld()));
	}

	// A crowd in a small square over many frames: each frame a few bodies move or turn about Z
	// and now and then one changes a setting, has its overlap list cleared (both sides, or its own
	// side only) from outside, leaves the scene, comes back or is destroyed; some handlers move,
	// unregister or destroy bodies. After every overlap update the log takes the events in order
	// and every live body's overlap list. The same seed must give the same log whether the update
	// compares only the changed pairs or every pair. With nested updates, some begin handlers also
	// move their body a little and update the whole scene's overlaps at once, while the outer
	// update still has events to send.
	FString RunCrowd(int32 Seed, bool bIncremental, bool bBroadphase = true, int32* OutChangedPairUpdates = nullptr, bool bNestedUpdates = false,
		double HalfSide = 300.0)
	{
		FEngineTestHarness Harness;
		FKinematicPhysicsScene* Scene = BootFloorScene(Harness);
		if (!Scene)
		{
			return TEXT("no boot");
		}
		UWorld* World = Harness.GetWorld();
		Scene->SetBroadphaseEnabled(bBroadphase);
		Scene->SetIncrementalOverlapsEnabled(bIncremental);
		FRandomStream Rand(Seed);
		FString Log;
		const FName Profiles[] = {FName(TEXT("Pawn")), FName(TEXT("Trigger")), FName(TEXT("OverlapAll")), FName(TEXT("BlockAll"))};
		TArray<TWeakObjectPtr<UPrimitiveComponent>> Shapes;
		TArray<TWeakObjectPtr<APhysicsTestActor>> Actors;
		auto Point = [&Rand, HalfSide]() { return FVector(Rand.FRandRange(-HalfSide, HalfSide), Rand.FRandRange(-HalfSide, HalfSide), Rand.FRandRange(60, 140)); };
		for (int32 Index = 0; Index < 30; ++Index)
		{
			APhysicsTestActor* Actor = World->SpawnActor<APhysicsTestActor>();
			UPrimitiveComponent* Shape = nullptr;
			if (Index % 3 == 0)
			{
				USphereComponent* Sphere = Actor->MakeRoot<USphereComponent>();
				Sphere->SetSphereRadius(Rand.FRandRange(20, 70), false);
				Shape = Sphere;
			}
			else
			{
				UCapsuleComponent* Capsule = Actor->MakeRoot<UCapsuleComponent>();
				Capsule->SetCapsuleSize(Rand.FRandRange(20, 50), Rand.FRandRange(60, 100), false);
				Shape = Capsule;
			}
			Shape->Rename(FName(*FString::Printf(TEXT("S%d"), Index)));
			Shape->SetCollisionProfileName(Profiles[Rand.RandRange(0, 3)]);
			Shape->SetGenerateOverlapEvents(Rand.FRand() < 0.85f);
			Actor->SetActorLocation(Point());
			Shape->BeginPlay();
			Shapes.Add(Shape);
			Actors.Add(Actor);
		}
		// Handlers once the crowd stands (a handler that destroys a body still being set up would
		// leave it half made).
		for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : Shapes)
		{
			UPrimitiveComponent* Shape = Weak.Get();
			Shape->OnComponentBeginOverlap.AddLambda([&Log, &Rand, Scene, bNestedUpdates](UPrimitiveComponent* A, AActor*, UPrimitiveComponent* B, int32, bool, const FHitResult&) {
				Log += FString::Printf(TEXT("begin %s %s\n"), *A->GetName(), *B->GetName());
				const float Roll = Rand.FRand();
				if (Roll < 0.04f)
				{
					// Steps away at once.
					A->GetOwner()->SetActorLocation(A->GetOwner()->GetActorLocation() + FVector(Rand.FRandRange(-150, 150), 0, 0));
				}
				else if (Roll < 0.05f)
				{
					B->EndPlay(EEndPlayReason::RemovedFromWorld);
				}
				else if (Roll < 0.06f && B->GetOwner() != A->GetOwner())
				{
					B->GetOwner()->Destroy();
				}
				else if (bNestedUpdates && Roll < 0.16f)
				{
					A->GetOwner()->SetActorLocation(A->GetOwner()->GetActorLocation() + FVector(Rand.FRandRange(-30, 30), Rand.FRandRange(-30, 30), 0));
					Scene->UpdateOverlaps(nullptr);
				}
			});
			Shape->OnComponentEndOverlap.AddLambda([&Log](UPrimitiveComponent* A, AActor*, UPrimitiveComponent* B, int32) {
				Log += FString::Printf(TEXT("end %s %s\n"), *A->GetName(), *B->GetName());
			});
		}
		for (int32 Frame = 0; Frame < 240; ++Frame)
		{
			const int32 Moves = Rand.RandRange(0, 4);
			for (int32 Move = 0; Move < Moves; ++Move)
			{
				const int32 Which = Rand.RandRange(0, Actors.Num() - 1);
				if (APhysicsTestActor* Actor = Actors[Which].Get())
				{
					if (Rand.FRand() < 0.3f)
					{
						// About Z only: the same geometry.
						Actor->SetActorRotation(FRotator(0.0, Rand.FRandRange(0, 360), 0.0));
					}
					else
					{
						Actor->SetActorLocation(Actor->GetActorLocation() + FVector(Rand.FRandRange(-40, 40), Rand.FRandRange(-40, 40), 0.0));
					}
				}
			}
			const int32 Which = Rand.RandRange(0, Shapes.Num() - 1);
			UPrimitiveComponent* Shape = Shapes[Which].Get();
			APhysicsTestActor* Owner = Actors[Which].Get();
			const int32 Change = Rand.RandRange(0, 19);
			if (IsValid(Shape) && IsValid(Owner))
			{
				switch (Change)
				{
				case 0: Shape->SetGenerateOverlapEvents(!Shape->GetGenerateOverlapEvents()); break;
				// Written past the setter: seen at the next update.
				case 1: Shape->bGenerateOverlapEvents = !Shape->bGenerateOverlapEvents; break;
				// Now and then without updating its overlaps at once: seen at the next update.
				case 2: Shape->SetCollisionProfileName(Profiles[Rand.RandRange(0, 3)], Rand.FRand() < 0.5f); break;
				case 3: Shape->SetCollisionResponseToChannel(ECC_Pawn, ECollisionResponse(Rand.RandRange(0, 2))); break;
				case 4: Shape->SetCollisionObjectType(Rand.FRand() < 0.5f ? ECC_Pawn : ECC_WorldDynamic); break;
				case 5:
					Shape->SetCollisionEnabled(Shape->GetCollisionEnabled() == ECollisionEnabled::NoCollision ? ECollisionEnabled::QueryOnly
																											 : ECollisionEnabled::NoCollision);
					break;
				case 6: Owner->SetActorEnableCollision(!Owner->GetActorEnableCollision()); break;
				case 7:
					// Cleared on both sides without events (as a pool return does).
					for (const FOverlapInfo& Info : Shape->GetOverlapInfos())
					{
						if (UPrimitiveComponent* Other = Info.OverlapInfo.GetComponent())
						{
							Other->GetMutableOverlapInfos().RemoveAll(
								[Shape](const FOverlapInfo& Theirs) { return Theirs.OverlapInfo.GetComponent() == Shape; });
						}
					}
					Shape->GetMutableOverlapInfos().Reset();
					break;
				// Its own side only.
				case 8: Shape->GetMutableOverlapInfos().Reset(); break;
				case 9:
					if (Shape->GetSceneIndex() != INDEX_NONE)
					{
						Shape->EndPlay(EEndPlayReason::RemovedFromWorld);
					}
					else
					{
						Shape->BeginPlay();
					}
					break;
				case 10:
					if (Rand.FRand() < 0.3f)
					{
						Owner->Destroy();
					}
					break;
				case 11:
					if (UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Shape))
					{
						Capsule->SetCapsuleSize(Rand.FRandRange(20, 60), 100.0f, false);
					}
					break;
				default: break;
				}
			}
			// Bodies that left come back now and then.
			for (int32 Index = 0; Index < Shapes.Num(); ++Index)
			{
				UPrimitiveComponent* Away = Shapes[Index].Get();
				if (Away && IsValid(Actors[Index].Get()) && Away->GetSceneIndex() == INDEX_NONE && Rand.FRand() < 0.1f)
				{
					Away->BeginPlay();
				}
			}
			Scene->UpdateOverlaps(nullptr);
			if (Frame % 17 == 0 && Shapes[Frame % Shapes.Num()].Get())
			{
				Scene->UpdateOverlaps(Shapes[Frame % Shapes.Num()].Get());
			}
			Log += FString::Printf(TEXT("frame %d:"), Frame);
			for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : Shapes)
			{
				if (const UPrimitiveComponent* Live = Weak.Get())
				{
					Log += TEXT(" ") + Live->GetName() + TEXT("[");
					for (const FOverlapInfo& Info : Live->GetOverlapInfos())
					{
						const UPrimitiveComponent* Other = Info.OverlapInfo.GetComponent();
						Log += Other ? Other->GetName() + TEXT(",") : FString(TEXT("-,"));
					}
					Log += TEXT("]");
				}
			}
			Log += TEXT("\n");
		}
		if (OutChangedPairUpdates)
		{
			*OutChangedPairUpdates = Scene->GetNumChangedPairUpdates();
		}
		return Log;
	}
}

TEST(IncrementalOverlapTest, ChangedPairsOnlyGiveTheEventsAndListsOfComparingEveryPair)
{
	for (const int32 Seed : {3, 11, 99, 2027})
	{
		const FString Full = RunCrowd(Seed, false);
		EXPECT_TRUE(Full.Contains(TEXT("begin "))) << Seed;
		EXPECT_TRUE(Full.Contains(TEXT("end "))) << Seed;
		int32 ChangedPairUpdates = 0;
		EXPECT_EQ(RunCrowd(Seed, true, true, &ChangedPairUpdates), Full) << "seed " << Seed;
		// Most frames change a few bodies: those updates compared only their pairs.
		EXPECT_GT(ChangedPairUpdates, 120) << Seed;
		// And the scene that keeps nothing.
		EXPECT_EQ(RunCrowd(Seed, true, false), Full) << "seed " << Seed;
	}
}

// A packed crowd: most bodies overlap several others at once, so the lists the changed pairs are
// found from run long.
TEST(IncrementalOverlapTest, APackedCrowdGivesTheEventsAndListsOfComparingEveryPair)
{
	for (const int32 Seed : {8, 64})
	{
		const FString Full = RunCrowd(Seed, false, true, nullptr, false, 110.0);
		EXPECT_TRUE(Full.Contains(TEXT("end "))) << Seed;
		EXPECT_EQ(RunCrowd(Seed, true, true, nullptr, false, 110.0), Full) << "seed " << Seed;
		EXPECT_EQ(RunCrowd(Seed, true, true, nullptr, true, 110.0), RunCrowd(Seed, false, true, nullptr, true, 110.0)) << "seed " << Seed;
	}
}

// Whole updates run from inside another's events: the bodies they saw meanwhile are not taken as the
// outer update left them.
TEST(IncrementalOverlapTest, UpdatesRunByHandlersGiveTheEventsAndListsOfComparingEveryPair)
{
	for (const int32 Seed : {5, 42, 777})
	{
		const FString Full = RunCrowd(Seed, false, true, nullptr, true);
		EXPECT_TRUE(Full.Contains(TEXT("end "))) << Seed;
		EXPECT_EQ(RunCrowd(Seed, true, true, nullptr, true), Full) << "seed " << Seed;
	}
}

namespace
{
	// Three bodies, the first two overlapping: whole updates, then Change, then whole updates.
	// The log takes the events and every body's overlap list after each update.
	FString RunChange(const TFunction<void(UPrimitiveComponent* A, UPrimitiveComponent* B)>& Change, bool bIncremental, int32* OutChangedPairUpdates = nullptr)
	{
		FEngineTestHarness Harness;
		FKinematicPhysicsScene* Scene = BootFloorScene(Harness);
		if (!Scene)
		{
			return TEXT("no boot");
		}
		UWorld* World = Harness.GetWorld();
		Scene->SetIncrementalOverlapsEnabled(bIncremental);
		FString Log;
		TArray<UPrimitiveComponent*> Shapes;
		const FVector Places[] = {FVector(0, 0, 100), FVector(60, 0, 100), FVector(400, 0, 100)};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			APhysicsTestActor* Actor = World->SpawnActor<APhysicsTestActor>();
			UCapsuleComponent* Capsule = Actor->MakeRoot<UCapsuleComponent>();
			Capsule->SetCapsuleSize(40, 80, false);
			Capsule->Rename(FName(*FString::Printf(TEXT("S%d"), Index)));
			Capsule->SetCollisionProfileName(FName(TEXT("Trigger")));
			Capsule->SetGenerateOverlapEvents(true);
			Actor->SetActorLocation(Places[Index]);
			Capsule->BeginPlay();
			Capsule->OnComponentBeginOverlap.AddLambda([&Log](UPrimitiveComponent* A, AActor*, UPrimitiveComponent* B, int32, bool, const FHitResult&) {
				Log += FString::Printf(TEXT("begin %s %s\n"), *A->GetName(), *B->GetName());
			});
			Capsule->OnComponentEndOverlap.AddLambda([&Log](UPrimitiveComponent* A, AActor*, UPrimitiveComponent* B, int32) {
				Log += FString::Printf(TEXT("end %s %s\n"), *A->GetName(), *B->GetName());
			});
			Shapes.Add(Capsule);
		}
		const auto Update = [&]() {
			Scene->UpdateOverlaps(nullptr);
			for (const UPrimitiveComponent* Shape : Shapes)
			{
				Log += IsValid(Shape) ? Shape->GetName() + TEXT("[") : FString(TEXT("gone["));
				for (const FOverlapInfo& Info : IsValid(Shape) ? Shape->GetOverlapInfos() : TArray<FOverlapInfo>())
				{
					const UPrimitiveComponent* Other = Info.OverlapInfo.GetComponent();
					Log += Other ? Other->GetName() + TEXT(",") : FString(TEXT("-,"));
				}
				Log += TEXT("] ");
			}
			Log += TEXT("\n");
		};
		// Once more, so that the change is all the next update has to find.
		Update();
		Update();
		Log += TEXT("change\n");
		Change(Shapes[0], Shapes[1]);
		Update();
		Update();
		if (OutChangedPairUpdates)
		{
			*OutChangedPairUpdates = Scene->GetNumChangedPairUpdates();
		}
		return Log;
	}
}

// Every hand that can change a body's overlap answer, most of them without updating its overlaps
// at once: the update that follows sees it as the full comparison does.
TEST(IncrementalOverlapTest, EveryWriterMakesTheBodyCountAsChanged)
{
	using FChange = TFunction<void(UPrimitiveComponent*, UPrimitiveComponent*)>;
	const struct
	{
		const char* Name;
		bool bShows;
		FChange Change;
	} Cases[] = {
		{"switch by setter", true, [](UPrimitiveComponent* A, UPrimitiveComponent*) { A->SetGenerateOverlapEvents(false); }},
		{"switch written past the setter", true, [](UPrimitiveComponent* A, UPrimitiveComponent*) { A->bGenerateOverlapEvents = false; }},
		{"switch written twice", false, [](UPrimitiveComponent* A, UPrimitiveComponent*) { A->bGenerateOverlapEvents = false; A->bGenerateOverlapEvents = true; }},
		{"response", true, [](UPrimitiveComponent* A, UPrimitiveComponent*) { A->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Ignore); }},
		{"object type", true, [](UPrimitiveComponent* A, UPrimitiveComponent* B) {
			B->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
			A->SetCollisionObjectType(ECC_Pawn);
		}},
		{"profile without update", true, [](UPrimitiveComponent* A, UPrimitiveComponent* B) {
			B->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
			A->SetCollisionProfileName(FName(TEXT("Pawn")), false);
		}},
		{"query collision", true, [](UPrimitiveComponent* A, UPrimitiveComponent*) { A->SetCollisionEnabled(ECollisionEnabled::NoCollision); }},
		{"owner's collision", true, [](UPrimitiveComponent* A, UPrimitiveComponent*) { A->GetOwner()->SetActorEnableCollision(false); }},
		{"move away", true, [](UPrimitiveComponent*, UPrimitiveComponent* B) { B->GetOwner()->SetActorLocation(FVector(-400, 0, 100)); }},
		{"move onto the third", true, [](UPrimitiveComponent*, UPrimitiveComponent* B) { B->GetOwner()->SetActorLocation(FVector(380, 0, 100)); }},
		{"shape", true, [](UPrimitiveComponent*, UPrimitiveComponent* B) { Cast<UCapsuleComponent>(B)->SetCapsuleSize(5, 80, false); }},
		{"own list cleared", true, [](UPrimitiveComponent* A, UPrimitiveComponent*) { A->GetMutableOverlapInfos().Reset(); }},
		{"other's list cleared", true, [](UPrimitiveComponent*, UPrimitiveComponent* B) { B->GetMutableOverlapInfos().Reset(); }},
		{"unregistered", true, [](UPrimitiveComponent*, UPrimitiveComponent* B) { B->EndPlay(EEndPlayReason::RemovedFromWorld); }},
		{"unregistered and back", false, [](UPrimitiveComponent*, UPrimitiveComponent* B) {
			B->EndPlay(EEndPlayReason::RemovedFromWorld);
			B->BeginPlay();
		}},
		{"destroyed", true, [](UPrimitiveComponent*, UPrimitiveComponent* B) { B->GetOwner()->Destroy(); }},
	};
	for (const auto& Case : Cases)
	{
		const FString Full = RunChange(Case.Change, false);
		int32 ChangedPairUpdates = 0;
		EXPECT_EQ(RunChange(Case.Change, true, &ChangedPairUpdates), Full) << Case.Name;
		// The change shows in the lists (unless it leaves them as they were), and the updates after
		// the first compared only the changed pairs.
		TArray<FString> Lines;
		Full.ParseIntoArray(Lines, TEXT("\n"), true);
		Lines.RemoveAll([](const FString& Line) { return !Line.Contains(TEXT("[")); });
		ASSERT_EQ(Lines.Num(), 4) << Case.Name;
		EXPECT_EQ(Lines[1] != Lines[3], Case.bShows) << Case.Name;
		EXPECT_GE(ChangedPairUpdates, 2) << Case.Name;
	}
}
