// A booted engine for the scene effects: the see-through channel and the fragment and scenery
// collision profiles, a spawn object whose shared pool serves the corpse fragments, and small
// mesh and material assets (a translucent fragment, an opaque one, scenery with an empty slot).
#pragma once

#include <gtest/gtest.h>

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Control/Feedback/FloatingFeedback.h"
#include "Ashenwarden/Control/Scene/CorpseFragment.h"
#include "Ashenwarden/Control/Scene/CorpseFragmentBurst.h"
#include "Ashenwarden/Control/Scene/SceneryActor.h"
#include "Ashenwarden/Control/Scene/SeeThroughComponent.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

// The fixture writes its config and assets, boots, then keeps borrowed pointers into the running
// world. Google Test builds a new fixture object for each test, so no world, asset or log count
// carries over between them.
class SceneTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// SeeThroughScenery ignores what it does not name and overlaps the SeeThrough channel.
		// Overlapping rather than blocking lets one trace go on through a wall and report further
		// walls behind it.
		Harness.WriteFile("Config/DefaultEngine.ini", R"([LocalNotification]
DefaultPlatformService=HeadlessLocalNotificationService
[Collision]
+Channels=GameTraceChannel14,SeeThrough,Ignore
+Profiles=CorpseFragment
+Profiles=SeeThroughScenery
[CollisionProfile.CorpseFragment]
CollisionEnabled=QueryAndPhysics
ObjectType=PhysicsBody
Default=Ignore
Responses=WorldStatic:Block
[CollisionProfile.SeeThroughScenery]
CollisionEnabled=QueryOnly
ObjectType=WorldStatic
Default=Ignore
Responses=SeeThrough:Overlap
)");
		Harness.WriteFile("Content/Test/M_Fade.json", R"({"Class": "Material", "BlendMode": "BLEND_Translucent"})");
		Harness.WriteFile("Content/Test/M_Solid.json", R"({"Class": "Material", "ScalarParameters": {"Roughness": 0.5}})");
		Harness.WriteFile("Content/Test/MI_Leaf.json", R"({"Class": "MaterialInstanceConstant", "Parent": "/Game/Test/M_Solid.M_Solid",
			"VectorParameters": {"Tint": {"R": 0, "G": 1, "B": 0, "A": 1}}})");
		Harness.WriteFile("Content/Test/M_SeeThrough.json", R"({"Class": "Material", "BlendMode": "BLEND_Translucent", "ScalarParameters": {"Opacity": 1}})");
		Harness.WriteFile("Content/Test/SM_Fade.json", R"({"Class": "StaticMesh", "MaterialSlotNames": ["A"], "Materials": ["/Game/Test/M_Fade.M_Fade"]})");
		Harness.WriteFile("Content/Test/SM_Solid.json", R"({"Class": "StaticMesh", "MaterialSlotNames": ["A"], "Materials": ["/Game/Test/M_Solid.M_Solid"]})");
		// Three slots with the middle one unfilled let a test tell slot numbers from the number of
		// materials: the materials sit in slots 0 and 2, and slot 1 has to stay null through a
		// fade.
		Harness.WriteFile("Content/Test/SM_Wall.json",
			R"({"Class": "StaticMesh", "MaterialSlotNames": ["Leaves", "Gap", "Trunk"], "Materials": ["/Game/Test/MI_Leaf.MI_Leaf", "", "/Game/Test/M_Solid.M_Solid"]})");
		Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
		// A fatal failure here ends SetUp and Google Test then skips the test body, so no test
		// runs with World or Spawner still null.
		ASSERT_TRUE(Harness.Boot());
		World = Harness.GetWorld();
		Spawner = World->SpawnActor<AQVSpawnObject>(FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
		CorpseFragmentBurst::AddToSpawnObject(Spawner);
		// A fixed seed makes the random draws repeat from run to run. Clearing the log comes last,
		// so that the counts the tests check leave out whatever booting and spawning recorded.
		FMath::RandInit(20270101);
		FEngineEventLog::Get().Clear();
	}

	// Takes the fragment through the spawn object's pool, which needs the AddToSpawnObject call
	// made in SetUp. An actor of another class would come back as null from the cast.
	ACorpseFragment* TakeFragment()
	{
		const FPoolSpawnOptions Options(EPoolCollisionType::QueryAndPhysics, true, true, true);
		return Cast<ACorpseFragment>(Spawner->SpawnActor(ACorpseFragment::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0, 0, 100)), Options));
	}

	// A piece of scenery from level fields, set up before it begins play as a level's actor is.
	ASceneryActor* SpawnScenery(const FVector& At, const FVector& Extent, const TCHAR* Mesh = TEXT("/Game/Test/SM_Wall.SM_Wall"))
	{
		FActorSpawnParameters Params;
		// Construction is held back so that the level fields are applied first. FinishSpawning
		// then starts an actor that already has its mesh, material and box.
		Params.bDeferConstruction = true;
		ASceneryActor* Actor = World->SpawnActor<ASceneryActor>(At, FRotator::ZeroRotator, Params);
		FLevelActorProperties Properties;
		Properties.Strings.Add(TEXT("Mesh"), Mesh);
		Properties.Strings.Add(TEXT("SeeThroughMaterial"), TEXT("/Game/Test/M_SeeThrough.M_SeeThrough"));
		Properties.Numbers.Add(TEXT("Extent"), {Extent.X, Extent.Y, Extent.Z});
		Actor->ApplyLevelProperties(Properties);
		Actor->FinishSpawning(FTransform(FRotator::ZeroRotator, At));
		return Actor;
	}

	static float ScalarOn(const UPrimitiveComponent* Mesh, int32 Slot, const TCHAR* Name)
	{
		float Value = -1.0f;
		const UMaterialInterface* Material = Mesh->GetMaterial(Slot);
		if (Material)
		{
			Material->GetScalarParameterValue(FName(Name), Value);
		}
		return Value;
	}

	FEngineTestHarness Harness;
	// Both pointers belong to the world the harness runs; the fixture neither owns nor frees them.
	UWorld* World = nullptr;
	AQVSpawnObject* Spawner = nullptr;
};
