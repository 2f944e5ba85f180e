// The material parameter component, the following point light, and the scenery read from a level
// entry.
#include "SceneTestFixture.h"

#include "Ashenwarden/Control/Scene/MatParameterControlComponent.h"
#include "Ashenwarden/Control/Scene/PlayerFollowingActor.h"
#include "Engine/Framework/MaterialParameterCollection.h"
#include "Engine/Physics/StaticMeshComponent.h"

namespace
{
	// The unnamed namespace keeps this helper local to the test file. An entry needs no more than
	// its name and value, the same two fields the Tint vector entry is given by hand further down.
	FCollectionScalarParameter Scalar(const TCHAR* Name, float Value)
	{
		FCollectionScalarParameter P;
		P.ParameterName = FName(Name);
		P.DefaultValue = Value;
		return P;
	}
}

TEST_F(SceneTest, TheComponentWritesItsEntriesInOrderSoTheLaterOfOneNameStays)
{
	// The defaults differ from the values written later: Wind is 0.1 here against 0.5 and 0.75,
	// and Tint has green 1 against 0. A read that fell back to the asset would therefore show at
	// once.
	Harness.WriteFile("Content/Test/MPC_Test.json", R"({"Class": "MaterialParameterCollection",
		"ScalarParameters": [{"ParameterName": "Wind", "DefaultValue": 0.1}],
		"VectorParameters": [{"ParameterName": "Tint", "DefaultValue": {"R": 1, "G": 1, "B": 1, "A": 1}}]})");
	UMaterialParameterCollection* Collection =
		Cast<UMaterialParameterCollection>(StaticLoadObject(UMaterialParameterCollection::StaticClass(), TEXT("/Game/Test/MPC_Test.MPC_Test")));
	ASSERT_NE(Collection, nullptr);
	AActor* Level = World->SpawnActor<ASceneryActor>(FVector::ZeroVector, FRotator::ZeroRotator);
	UMatParameterControlComponent* Control = NewObject<UMatParameterControlComponent>(Level);
	Level->AddOwnedComponent(Control);
	Control->MaterialParameterCollion_ = Collection;
	// Wind comes twice with an unknown name between, so the entries after a refused one must still
	// be handled. The writes run 0.5, nothing, 0.75, which leaves 0.75 and two scalar entries in
	// the log.
	Control->ScalarParameters_ = {Scalar(TEXT("Wind"), 0.5f), Scalar(TEXT("Unknown"), 3.0f), Scalar(TEXT("Wind"), 0.75f)};
	FCollectionVectorParameter Tint;
	Tint.ParameterName = FName(TEXT("Tint"));
	Tint.DefaultValue = FLinearColor(1.0f, 0.0f, 0.0f, 1.0f);
	Control->VectorParameters_ = {Tint};
	// BeginPlay does the writing, so the collection and both entry lists have to be in place
	// before this call.
	Control->BeginPlay();

	EXPECT_FLOAT_EQ(UKismetMaterialLibrary::GetScalarParameterValue(Level, Collection, FName(TEXT("Wind"))), 0.75f);
	EXPECT_EQ(UKismetMaterialLibrary::GetVectorParameterValue(Level, Collection, FName(TEXT("Tint"))).G, 0.0f);
	// A name the collection lacks is not set; the asset keeps its defaults.
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("MaterialCollection.Scalar")), 2);
	// The value read through the library is 0.75 while the asset still says 0.1, so a component's
	// writes do not alter the loaded asset that others share.
	EXPECT_FLOAT_EQ(Collection->GetScalarParameterByName(FName(TEXT("Wind")))->DefaultValue, 0.1f);

	// Without a collection nothing is written.
	UMatParameterControlComponent* Empty = NewObject<UMatParameterControlComponent>(Level);
	Level->AddOwnedComponent(Empty);
	// The value 9 appears nowhere else, and the 0.75 left by the first component must still be
	// there afterwards.
	Empty->ScalarParameters_ = {Scalar(TEXT("Wind"), 9.0f)};
	Empty->BeginPlay();
	EXPECT_FLOAT_EQ(UKismetMaterialLibrary::GetScalarParameterValue(Level, Collection, FName(TEXT("Wind"))), 0.75f);
}

TEST_F(SceneTest, TheFollowingLightIsAMovablePointLightAndLoadedStaticItLosesItsLightFunction)
{
	APlayerFollowingPointLight* Light = World->SpawnActor<APlayerFollowingPointLight>(FVector::ZeroVector, FRotator::ZeroRotator);
	ASSERT_NE(Light->PointLightComponent, nullptr);
	EXPECT_EQ(Light->GetRootComponent(), Light->PointLightComponent);
	EXPECT_EQ(Light->PointLightComponent->GetFName(), FName(TEXT("LightComponent0")));
	EXPECT_EQ(Light->PointLightComponent->Mobility, EComponentMobility::Movable);
	Light->SetRadius(640.0f);
	Light->SetLightFalloffExponent(2.0f);
	EXPECT_EQ(Light->PointLightComponent->AttenuationRadius, 640.0f);
	EXPECT_EQ(Light->PointLightComponent->LightFalloffExponent, 2.0f);

	UMaterialInterface* Function = Cast<UMaterialInterface>(StaticLoadObject(UMaterialInterface::StaticClass(), TEXT("/Game/Test/M_Solid.M_Solid")));
	Light->PointLightComponent->SetLightFunctionMaterial(Function);
	// The two PostLoad calls differ in the light's mobility alone. While it is Movable the
	// function material stays; after the switch to Static the same call takes it off.
	Light->PostLoad();
	EXPECT_EQ(Light->PointLightComponent->LightFunctionMaterial.Get(), Function);
	Light->PointLightComponent->SetMobility(EComponentMobility::Static);
	Light->PostLoad();
	EXPECT_EQ(Light->PointLightComponent->LightFunctionMaterial.Get(), nullptr);

	APlayerFollowingActor* Follower = World->SpawnActor<APlayerFollowingActor>(FVector::ZeroVector, FRotator::ZeroRotator);
	EXPECT_EQ(Follower->GetAttachmentRules().ScaleRule, EAttachmentRule::SnapToTarget);
	EXPECT_EQ(Follower->RootComp->Mobility, EComponentMobility::Movable);
}

TEST_F(SceneTest, SceneryFromALevelEntryLeavesOutWhatDoesNotLoad)
{
	ASceneryActor* Actor = World->SpawnActor<ASceneryActor>(FVector::ZeroVector, FRotator::ZeroRotator);
	FLevelActorProperties Properties;
	// Three ways for an entry to be unusable: an object that was not written to the content, an
	// object of the wrong class (SM_Wall is a static mesh, not a material), and a string that is
	// no /Game path. The actor is left without mesh, see-through component and box, and applying
	// the fields still returns normally.
	Properties.Strings.Add(TEXT("Mesh"), TEXT("/Game/Test/SM_Nothing.SM_Nothing"));
	Properties.Strings.Add(TEXT("SeeThroughMaterial"), TEXT("/Game/Test/SM_Wall.SM_Wall"));
	Properties.Strings.Add(TEXT("Collection"), TEXT("../../etc/passwd"));
	Actor->ApplyLevelProperties(Properties);
	EXPECT_EQ(Actor->GetMesh()->GetStaticMesh(), nullptr);
	EXPECT_EQ(Actor->GetSeeThrough(), nullptr);
	EXPECT_EQ(Actor->GetBox(), nullptr);
}
