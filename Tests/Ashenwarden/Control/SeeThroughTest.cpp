// See-through fading: the timed fade both ways with its reversal, the materials put on and given
// back, and the camera component's trace that chooses what fades.
#include "SceneTestFixture.h"

#include "Engine/Framework/GameFramework.h"
#include "Engine/Physics/PrimitiveComponent.h"
#include "Engine/Physics/StaticMeshComponent.h"

namespace
{
	class ASeeThroughTestPawn : public APawn
	{
		AW_CLASS(ASeeThroughTestPawn, APawn)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			SetRootComponent(CreateDefaultSubobject<USceneComponent>(FName(TEXT("Root"))));
		}
	};
}

TEST_F(SceneTest, AFadeOutReachesZeroInAQuarterSecondAndAFadeInGivesTheSceneryItsOwnMaterialsBack)
{
	ASceneryActor* Wall = SpawnScenery(FVector(0.0, 0.0, 0.0), FVector(50.0, 50.0, 50.0));
	USeeThroughComponent* Fade = Wall->GetSeeThrough();
	ASSERT_NE(Fade, nullptr);
	UStaticMeshComponent* Mesh = Wall->GetMesh();
	UMaterialInterface* Own = Mesh->GetMaterial(0);
	ASSERT_EQ(Fade->ThroughMaterials.Num(), 1);
	// Preparing changes no slot.
	EXPECT_EQ(Mesh->GetMaterial(0), Own);

	Fade->FadeOut();
	UMaterialInterface* Through = Mesh->GetMaterial(0);
	EXPECT_NE(Through, Own);
	// The see-through instance carries the scenery's values.
	FLinearColor Tint;
	ASSERT_TRUE(Through->GetVectorParameterValue(FName(TEXT("Tint")), Tint));
	EXPECT_EQ(Tint.G, 1.0f);
	Harness.AdvanceSeconds(0.25);
	EXPECT_LE(Fade->GetLastOpacity(), 0.0f + 1e-6f);
	EXPECT_FALSE(Fade->IsComponentTickEnabled());
	EXPECT_EQ(Mesh->GetMaterial(0), Through);

	Fade->FadeIn();
	Harness.AdvanceSeconds(0.25);
	EXPECT_GE(Fade->GetLastOpacity(), 1.0f - 1e-6f);
	EXPECT_FALSE(Fade->IsComponentTickEnabled());
	// The restore instance is a dynamic instance of the slot's own material; the empty slot stays empty.
	const UMaterialInterface* Restored = Mesh->GetMaterial(0);
	EXPECT_NE(Restored, Through);
	EXPECT_EQ(Restored->GetParentMaterial(), Own);
	EXPECT_EQ(Mesh->GetMaterial(1), nullptr);
	EXPECT_EQ(FEngineEventLog::Get().Count(USeeThroughComponent::RestoreCategory), 1);
}

TEST_F(SceneTest, AFadeReversedHalfWayGoesOnFromTheOpacityShown)
{
	ASceneryActor* Wall = SpawnScenery(FVector(0.0, 0.0, 0.0), FVector(50.0, 50.0, 50.0));
	USeeThroughComponent* Fade = Wall->GetSeeThrough();
	Fade->FadeOut();
	Harness.RunFrames(5);
	const float Before = Fade->GetLastOpacity();
	Harness.RunFrames(1);
	const float Shown = Fade->GetLastOpacity();
	const float Step = Before - Shown;
	ASSERT_GT(Step, 0.0f);
	ASSERT_LT(Shown, 0.8f);
	Fade->FadeIn();
	Harness.RunFrames(1);
	// Reversed at elapsed e, the fade in starts at FadeTime - e: the opacity goes on from there.
	EXPECT_NEAR(Fade->GetLastOpacity(), Shown + Step, 1e-4f);
}

TEST_F(SceneTest, AZeroFadeTimeEndsEveryFadeOnItsFirstFrame)
{
	ASceneryActor* Wall = SpawnScenery(FVector(0.0, 0.0, 0.0), FVector(50.0, 50.0, 50.0));
	USeeThroughComponent* Fade = Wall->GetSeeThrough();
	Fade->FadeTime = 0.0f;
	Fade->FadeOut();
	Harness.RunFrames(1);
	EXPECT_FALSE(Fade->IsComponentTickEnabled());
	EXPECT_EQ(Fade->GetLastOpacity(), 1.0f);
	Fade->FadeIn();
	Harness.RunFrames(1);
	EXPECT_EQ(FEngineEventLog::Get().Count(USeeThroughComponent::RestoreCategory), 1);
}

TEST_F(SceneTest, TheCameraFadesWhatStandsBeforeTheViewTargetOnceAndNeverItsOwnOwner)
{
	APlayerController* Controller = World->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	ASeeThroughTestPawn* Hero = World->SpawnActor<ASeeThroughTestPawn>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
	Controller->Possess(Hero);
	// The camera's own actor is see-through scenery too, with the camera inside it.
	ASceneryActor* CameraActor = SpawnScenery(FVector(-1000.0, 0.0, 0.0), FVector(50.0, 50.0, 50.0));
	UCameraSeeThroughComponent* Camera = NewObject<UCameraSeeThroughComponent>(CameraActor);
	CameraActor->AddOwnedComponent(Camera);
	Camera->SetupAttachment(CameraActor->GetRootComponent());
	Camera->BeginPlay();
	Camera->SetComponentTickEnabled(true);
	// A wall on the line, another one beside it, and one wall that the line crosses twice.
	ASceneryActor* Wall = SpawnScenery(FVector(-500.0, 0.0, 0.0), FVector(20.0, 200.0, 200.0));
	ASceneryActor* Beside = SpawnScenery(FVector(-500.0, 1000.0, 0.0), FVector(20.0, 200.0, 200.0));
	UBoxComponent* Second = NewObject<UBoxComponent>(Wall);
	Wall->AddOwnedComponent(Second);
	Second->SetupAttachment(Wall->GetRootComponent());
	Second->SetBoxExtent(FVector(20.0, 200.0, 200.0), false);
	Second->SetRelativeLocation(FVector(200.0, 0.0, 0.0));
	Second->SetCollisionProfileName(ASceneryActor::SeeThroughProfileName, false);
	Second->BeginPlay();

	Harness.RunFrames(2);
	EXPECT_EQ(Camera->GetFadedComponents().Num(), 2);
	EXPECT_FALSE(Wall->GetSeeThrough()->IsFadeIn());
	EXPECT_EQ(FEngineEventLog::Get().Count(USeeThroughComponent::FadeCategory), 1);
	EXPECT_TRUE(Beside->GetSeeThrough()->IsFadeIn());
	EXPECT_TRUE(CameraActor->GetSeeThrough()->IsFadeIn());

	// The hero steps out from behind the wall: it fades back in, once.
	Hero->SetActorLocation(FVector(-1000.0, 1000.0, 0.0));
	Harness.AdvanceSeconds(0.3);
	EXPECT_TRUE(Wall->GetSeeThrough()->IsFadeIn());
	EXPECT_EQ(Camera->GetFadedComponents().Num(), 0);
	FString Fades;
	for (const FEngineEvent& Event : FEngineEventLog::Get().GetEvents(USeeThroughComponent::FadeCategory))
	{
		Fades += Event.Subject + TEXT(" ") + Event.Detail + TEXT("; ");
	}
	EXPECT_EQ(FEngineEventLog::Get().Count(USeeThroughComponent::FadeCategory), 2) << *Fades;
}

TEST_F(SceneTest, AnActorListedToFadeAlongFadesWithTheOwnerThoughNoTraceMeetsIt)
{
	ASceneryActor* Wall = SpawnScenery(FVector(0.0, 0.0, 0.0), FVector(50.0, 50.0, 50.0));
	ASceneryActor* Roof = SpawnScenery(FVector(0.0, 0.0, 400.0), FVector(50.0, 50.0, 50.0), TEXT("/Game/Test/SM_Solid.SM_Solid"));
	USeeThroughComponent* Fade = Wall->GetSeeThrough();
	Fade->AddSeeingThroughActors.Add(Roof);
	Fade->AddSeeingThroughActors.Add(nullptr);
	Fade->RefreshMeshData();
	EXPECT_EQ(Fade->SeeingThroughMeshs.Num(), 2);
	Fade->FadeOut();
	Harness.AdvanceSeconds(0.25);
	EXPECT_LE(ScalarOn(Roof->GetMesh(), 0, TEXT("Opacity")), 1e-6f);
}
