// See-through fading: the timed fade both ways with its reversal, the materials put on and given
// back, and the camera component's trace that chooses what fades.
#include "SceneTestFixture.h"

#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Engine/Framework/CameraComponents.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/PlayerCameraManager.h"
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

TEST_F(SceneTest, TheFadeAndOpacityEntriesReadAsTheirTextsWithTheOwnersName)
{
	ASceneryActor* Wall = SpawnScenery(FVector(0.0, 0.0, 0.0), FVector(50.0, 50.0, 50.0));
	USeeThroughComponent* Fade = Wall->GetSeeThrough();
	FEngineEventLog::Get().Clear();
	Fade->FadeOut();
	Harness.RunFrames(2);
	const float Shown = Fade->GetLastOpacity();
	Fade->FadeIn();
	// An ownerless fade names no one.
	USeeThroughComponent* Loose = NewObject<USeeThroughComponent>(World);
	Loose->FadeOut();

	const TArray<FEngineEvent> Fades = FEngineEventLog::Get().GetEvents(USeeThroughComponent::FadeCategory);
	ASSERT_EQ(Fades.Num(), 3);
	EXPECT_EQ(Fades[0].Subject, Wall->GetName());
	EXPECT_EQ(Fades[0].Detail, TEXT("Out Elapsed=0.0000"));
	EXPECT_TRUE(Fades[1].Detail.StartsWith(TEXT("In Elapsed=0."), ESearchCase::CaseSensitive)) << *Fades[1].Detail;
	EXPECT_EQ(Fades[2].Subject, TEXT("None"));
	const TArray<FEngineEvent> Opacities = FEngineEventLog::Get().GetEvents(USeeThroughComponent::OpacityCategory);
	ASSERT_EQ(Opacities.Num(), 2);
	EXPECT_EQ(Opacities[1].Subject, Wall->GetName());
	EXPECT_EQ(Opacities[1].Detail, FString::Printf(TEXT("Opacity=%.4f"), double(Shown)));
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

TEST_F(SceneTest, TheHerosCameraRidesAtTheArmsEndAndFadesAWallBetweenItAndTheHero)
{
	// A battle level: the battle player controller steers the hero, whose camera hangs on its arm.
	if (APlayerController* Default = World->GetFirstPlayerController())
	{
		Default->Destroy();
	}
	ABattlePlayerController* PC = World->SpawnActor<ABattlePlayerController>(FVector::ZeroVector, FRotator::ZeroRotator);
	ASSERT_NE(PC, nullptr);
	World->AddPlayerController(PC);
	AQVPlayerCharacter* Hero = World->SpawnActor<AQVPlayerCharacter>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
	ASSERT_NE(Hero, nullptr);
	Hero->GetSpringArm()->TargetArmLength = 2000.0f;
	PC->Possess(Hero);
	PC->SetControlRotation(FRotator(-30.0, 0.0, 0.0));
	Harness.RunFrames(1);

	// The camera and everything on it sit where the arm ends, turned along the control rotation;
	// the camera manager looks the same way.
	const USpringArmComponent* Arm = Hero->GetSpringArm();
	const FVector End = Arm->GetComponentLocation() - FRotator(-30.0, 0.0, 0.0).Vector() * double(Arm->TargetArmLength);
	const UCameraComponent* Camera = Hero->FindComponentByClass<UCameraComponent>();
	const UCameraSeeThroughComponent* Trace = Hero->FindComponentByClass<UCameraSeeThroughComponent>();
	ASSERT_NE(Camera, nullptr);
	ASSERT_NE(Trace, nullptr);
	EXPECT_LT(FVector::Dist(Camera->GetComponentLocation(), End), 1e-3);
	EXPECT_LT(FVector::Dist(Trace->GetComponentLocation(), End), 1e-3);
	EXPECT_NEAR(Camera->GetComponentRotation().Pitch, -30.0, 1e-6);
	EXPECT_NEAR(PC->PlayerCameraManager->GetCameraRotation().Pitch, Camera->GetComponentRotation().Pitch, 1e-6);
	EXPECT_GT(FVector::Dist(Trace->GetComponentLocation(), Hero->GetActorLocation()), 1000.0);

	// A wall half-way along the line fades out; once the view turns away from it, it comes back.
	ASceneryActor* Wall = SpawnScenery((End + Hero->GetActorLocation()) * 0.5, FVector(20.0, 200.0, 200.0));
	Harness.RunFrames(2);
	EXPECT_EQ(Trace->GetFadedComponents().Num(), 1);
	EXPECT_FALSE(Wall->GetSeeThrough()->IsFadeIn());
	PC->SetControlRotation(FRotator(-30.0, 90.0, 0.0));
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(Trace->GetFadedComponents().Num(), 0);
	EXPECT_TRUE(Wall->GetSeeThrough()->IsFadeIn());
}
