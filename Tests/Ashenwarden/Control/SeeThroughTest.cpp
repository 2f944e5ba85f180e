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
	// A pawn with a bare scene root. It can be possessed, moved and used as an attachment parent,
	// yet it has no body of its own that a trace could meet.
	class ASeeThroughTestPawn : public APawn
	{
		AW_CLASS(ASeeThroughTestPawn, APawn)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			// Without a root component the pawn would have no transform, and moving it or
			// attaching a camera to it would have nothing to work on.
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
	// Taken before the first fade, because the slot holds other materials from then on and the
	// restored one is checked against this parent.
	UMaterialInterface* Own = Mesh->GetMaterial(0);
	// There is one entry although the mesh has three slots, two of them filled.
	ASSERT_EQ(Fade->ThroughMaterials.Num(), 1);
	// Preparing changes no slot.
	EXPECT_EQ(Mesh->GetMaterial(0), Own);

	Fade->FadeOut();
	UMaterialInterface* Through = Mesh->GetMaterial(0);
	EXPECT_NE(Through, Own);
	// The see-through instance carries the scenery's values.
	FLinearColor Tint;
	// M_SeeThrough defines nothing but Opacity, so a green Tint on the new material can only have
	// come from MI_Leaf, the material it replaced.
	ASSERT_TRUE(Through->GetVectorParameterValue(FName(TEXT("Tint")), Tint));
	EXPECT_EQ(Tint.G, 1.0f);
	// A quarter second is the whole fade. The tick switches itself off at the end, but the
	// see-through material stays in the slot: the scenery remains faded until FadeIn is called.
	Harness.AdvanceSeconds(0.25);
	EXPECT_LE(Fade->GetLastOpacity(), 0.0f + 1e-6f);
	EXPECT_FALSE(Fade->IsComponentTickEnabled());
	EXPECT_EQ(Mesh->GetMaterial(0), Through);

	Fade->FadeIn();
	// The way back takes the same time, and the scenery's materials return at its end, when the
	// tick stops again.
	Harness.AdvanceSeconds(0.25);
	EXPECT_GE(Fade->GetLastOpacity(), 1.0f - 1e-6f);
	EXPECT_FALSE(Fade->IsComponentTickEnabled());
	// The restore instance is a dynamic instance of the slot's own material; the empty slot stays empty.
	const UMaterialInterface* Restored = Mesh->GetMaterial(0);
	EXPECT_NE(Restored, Through);
	EXPECT_EQ(Restored->GetParentMaterial(), Own);
	EXPECT_EQ(Mesh->GetMaterial(1), nullptr);
	// One restore entry covers the component as a whole, although two slots got a material back.
	EXPECT_EQ(FEngineEventLog::Get().Count(USeeThroughComponent::RestoreCategory), 1);
}

TEST_F(SceneTest, AFadeReversedHalfWayGoesOnFromTheOpacityShown)
{
	ASceneryActor* Wall = SpawnScenery(FVector(0.0, 0.0, 0.0), FVector(50.0, 50.0, 50.0));
	USeeThroughComponent* Fade = Wall->GetSeeThrough();
	Fade->FadeOut();
	// At 1/64 s a frame a quarter-second fade moves the opacity by 1/16: five frames give 0.6875
	// and the sixth 0.625. One frame after the reversal it must read 0.6875 again, not jump to a
	// value near 0 or 1.
	Harness.RunFrames(5);
	const float Before = Fade->GetLastOpacity();
	Harness.RunFrames(1);
	const float Shown = Fade->GetLastOpacity();
	const float Step = Before - Shown;
	// These two guards give the last check its meaning. An opacity that stood still would have a
	// step of 0 and would pass the comparison without any reversal having been shown.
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
	// The entries are checked by index below, so anything logged while the wall was spawned has to
	// go first.
	FEngineEventLog::Get().Clear();
	Fade->FadeOut();
	// Two frames give two opacity entries, since the frames log them and the calls to FadeOut and
	// FadeIn do not. At 1/16 a frame the second one reads 0.8750.
	Harness.RunFrames(2);
	const float Shown = Fade->GetLastOpacity();
	Fade->FadeIn();
	// An ownerless fade names no one.
	USeeThroughComponent* Loose = NewObject<USeeThroughComponent>(World);
	// No frame runs after this call, so the loose component adds a third fade entry but no opacity
	// entry.
	Loose->FadeOut();

	const TArray<FEngineEvent> Fades = FEngineEventLog::Get().GetEvents(USeeThroughComponent::FadeCategory);
	ASSERT_EQ(Fades.Num(), 3);
	EXPECT_EQ(Fades[0].Subject, Wall->GetName());
	EXPECT_EQ(Fades[0].Detail, TEXT("Out Elapsed=0.0000"));
	// The elapsed time of a reversed fade is what was left of the first one: 0.25 - 2/64 = 0.21875
	// s. The prefix is checked rather than the digits, which depend on the frame length.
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
	// Set before the fade starts. A duration of 0 leaves no share of the fade to work out, so the
	// component has to finish on the first frame instead of dividing by it.
	Fade->FadeTime = 0.0f;
	Fade->FadeOut();
	Harness.RunFrames(1);
	EXPECT_FALSE(Fade->IsComponentTickEnabled());
	// The last opacity is still 1 after a fade-out of no length, so this value does not tell
	// whether the scenery is faded out.
	EXPECT_EQ(Fade->GetLastOpacity(), 1.0f);
	Fade->FadeIn();
	Harness.RunFrames(1);
	// The fade-out adds no restore entry; the single one comes from the fade-in that follows.
	EXPECT_EQ(FEngineEventLog::Get().Count(USeeThroughComponent::RestoreCategory), 1);
}

TEST_F(SceneTest, TheCameraFadesWhatStandsBeforeTheViewTargetOnceAndNeverItsOwnOwner)
{
	APlayerController* Controller = World->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	ASeeThroughTestPawn* Hero = World->SpawnActor<ASeeThroughTestPawn>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
	// Possessing the pawn makes it the view target, which is the far end of the camera's trace.
	// The line runs from x = -1000 to x = 0.
	Controller->Possess(Hero);
	// The camera's own actor is see-through scenery too, with the camera inside it.
	ASceneryActor* CameraActor = SpawnScenery(FVector(-1000.0, 0.0, 0.0), FVector(50.0, 50.0, 50.0));
	UCameraSeeThroughComponent* Camera = NewObject<UCameraSeeThroughComponent>(CameraActor);
	CameraActor->AddOwnedComponent(Camera);
	Camera->SetupAttachment(CameraActor->GetRootComponent());
	// The component is added after its actor was finished, so its BeginPlay and its tick are
	// started by hand. It is attached first because the trace starts at its own location.
	Camera->BeginPlay();
	Camera->SetComponentTickEnabled(true);
	// A wall on the line, another one beside it, and one wall that the line crosses twice.
	ASceneryActor* Wall = SpawnScenery(FVector(-500.0, 0.0, 0.0), FVector(20.0, 200.0, 200.0));
	ASceneryActor* Beside = SpawnScenery(FVector(-500.0, 1000.0, 0.0), FVector(20.0, 200.0, 200.0));
	// The wall stands at x = -500 and this second body at -500 + 200 = -300, both across the line.
	// One trace therefore meets the same actor twice, which is the case the single fade entry
	// below depends on.
	UBoxComponent* Second = NewObject<UBoxComponent>(Wall);
	Wall->AddOwnedComponent(Second);
	Second->SetupAttachment(Wall->GetRootComponent());
	Second->SetBoxExtent(FVector(20.0, 200.0, 200.0), false);
	Second->SetRelativeLocation(FVector(200.0, 0.0, 0.0));
	Second->SetCollisionProfileName(ASceneryActor::SeeThroughProfileName, false);
	Second->BeginPlay();

	Harness.RunFrames(2);
	// The list keeps one entry per hit, so the wall's component is in it twice, while its fade was
	// started once.
	EXPECT_EQ(Camera->GetFadedComponents().Num(), 2);
	EXPECT_FALSE(Wall->GetSeeThrough()->IsFadeIn());
	EXPECT_EQ(FEngineEventLog::Get().Count(USeeThroughComponent::FadeCategory), 1);
	// This wall spans y from 800 to 1200 and the line runs along y = 0.
	EXPECT_TRUE(Beside->GetSeeThrough()->IsFadeIn());
	// The camera sits inside this actor's box, so the box would be met at the very start of the
	// line if the trace did not ignore its own owner.
	EXPECT_TRUE(CameraActor->GetSeeThrough()->IsFadeIn());

	// The hero steps out from behind the wall: it fades back in, once.
	Hero->SetActorLocation(FVector(-1000.0, 1000.0, 0.0));
	// Slightly more than the 0.25 s fade, so that the fade-in has finished and any repeated start
	// would be in the log.
	Harness.AdvanceSeconds(0.3);
	EXPECT_TRUE(Wall->GetSeeThrough()->IsFadeIn());
	EXPECT_EQ(Camera->GetFadedComponents().Num(), 0);
	// The entries are joined into one string so that a wrong count prints which fades were
	// started, and by whom.
	FString Fades;
	for (const FEngineEvent& Event : FEngineEventLog::Get().GetEvents(USeeThroughComponent::FadeCategory))
	{
		Fades += Event.Subject + TEXT(" ") + Event.Detail + TEXT("; ");
	}
	// One fade out and one fade in. A component that restarted its fade on every traced frame
	// would log far more.
	EXPECT_EQ(FEngineEventLog::Get().Count(USeeThroughComponent::FadeCategory), 2) << *Fades;
}

TEST_F(SceneTest, AnActorListedToFadeAlongFadesWithTheOwnerThoughNoTraceMeetsIt)
{
	ASceneryActor* Wall = SpawnScenery(FVector(0.0, 0.0, 0.0), FVector(50.0, 50.0, 50.0));
	ASceneryActor* Roof = SpawnScenery(FVector(0.0, 0.0, 400.0), FVector(50.0, 50.0, 50.0), TEXT("/Game/Test/SM_Solid.SM_Solid"));
	USeeThroughComponent* Fade = Wall->GetSeeThrough();
	Fade->AddSeeingThroughActors.Add(Roof);
	// The null entry stands for a listed actor that is gone. It must be skipped: the two meshes
	// expected below are the wall's and the roof's.
	Fade->AddSeeingThroughActors.Add(nullptr);
	// The component gathered its meshes while the wall was being spawned, before the list was
	// filled, so it has to gather them again for the roof to take part.
	Fade->RefreshMeshData();
	EXPECT_EQ(Fade->SeeingThroughMeshs.Num(), 2);
	Fade->FadeOut();
	Harness.AdvanceSeconds(0.25);
	// M_Solid has no Opacity of its own. The value read on the roof belongs to the see-through
	// material and is driven by the wall's fade, with no call made on the roof's component.
	EXPECT_LE(ScalarOn(Roof->GetMesh(), 0, TEXT("Opacity")), 1e-6f);
}

TEST_F(SceneTest, TheHerosCameraRidesAtTheArmsEndAndFadesAWallBetweenItAndTheHero)
{
	// A battle level: the battle player controller steers the hero, whose camera hangs on its arm.
	if (APlayerController* Default = World->GetFirstPlayerController())
	{
		// The default controller goes first so that the battle controller added below is not the
		// second one in the world, as the camera code asks for a player's view target.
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
	// Arm, camera and camera manager take up the new rotation and arm length during a frame, so
	// one must run before their places are read.
	Harness.RunFrames(1);

	// The camera and everything on it sit where the arm ends, turned along the control rotation;
	// the camera manager looks the same way.
	const USpringArmComponent* Arm = Hero->GetSpringArm();
	// The arm runs backwards along the view. A pitch of -30 looks along (0.866, 0, -0.5), so an
	// arm of 2000 ends about 1732 behind its origin and 1000 above it.
	const FVector End = Arm->GetComponentLocation() - FRotator(-30.0, 0.0, 0.0).Vector() * double(Arm->TargetArmLength);
	const UCameraComponent* Camera = Hero->FindComponentByClass<UCameraComponent>();
	const UCameraSeeThroughComponent* Trace = Hero->FindComponentByClass<UCameraSeeThroughComponent>();
	ASSERT_NE(Camera, nullptr);
	ASSERT_NE(Trace, nullptr);
	EXPECT_LT(FVector::Dist(Camera->GetComponentLocation(), End), 1e-3);
	// The trace component is the start of the see-through line. If it did not ride on the arm with
	// the camera, it would look for walls along a line the player does not see.
	EXPECT_LT(FVector::Dist(Trace->GetComponentLocation(), End), 1e-3);
	EXPECT_NEAR(Camera->GetComponentRotation().Pitch, -30.0, 1e-6);
	EXPECT_NEAR(PC->PlayerCameraManager->GetCameraRotation().Pitch, Camera->GetComponentRotation().Pitch, 1e-6);
	// A coarse check against the plain mistake of a trace component left at the hero, where the
	// line would have almost no length.
	EXPECT_GT(FVector::Dist(Trace->GetComponentLocation(), Hero->GetActorLocation()), 1000.0);

	// A wall half-way along the line fades out; once the view turns away from it, it comes back.
	ASceneryActor* Wall = SpawnScenery((End + Hero->GetActorLocation()) * 0.5, FVector(20.0, 200.0, 200.0));
	Harness.RunFrames(2);
	EXPECT_EQ(Trace->GetFadedComponents().Num(), 1);
	EXPECT_FALSE(Wall->GetSeeThrough()->IsFadeIn());
	// A yaw of 90 swings the camera round to the hero's side. The line leaves the wall without the
	// wall or the hero having moved.
	PC->SetControlRotation(FRotator(-30.0, 90.0, 0.0));
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(Trace->GetFadedComponents().Num(), 0);
	EXPECT_TRUE(Wall->GetSeeThrough()->IsFadeIn());
}

// The camera keeps its last trace's hits while nothing the trace reads changed: after each change
// the hits it works from, their order and fields, and the fades they drive are those of a fresh
// trace, and the scene is traced afresh exactly when something in the segment's box changed.
TEST_F(SceneTest, TheCamerasKeptHitsAreAFreshTracesAfterEveryChange)
{
	APlayerController* Controller = World->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	ASeeThroughTestPawn* Hero = World->SpawnActor<ASeeThroughTestPawn>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
	Controller->Possess(Hero);
	// The camera rides on a bare pawn here, so the one body its actor has is the box added on
	// purpose below.
	ASeeThroughTestPawn* CameraActor = World->SpawnActor<ASeeThroughTestPawn>(FVector(-1000.0, 0.0, 0.0), FRotator::ZeroRotator);
	UCameraSeeThroughComponent* Camera = NewObject<UCameraSeeThroughComponent>(CameraActor);
	CameraActor->AddOwnedComponent(Camera);
	Camera->SetupAttachment(CameraActor->GetRootComponent());
	Camera->BeginPlay();
	Camera->SetComponentTickEnabled(true);
	// Two walls on the line, one beside it, one far away; a body of the camera's own actor on the
	// line (ignored by the trace).
	ASceneryActor* Near = SpawnScenery(FVector(-700.0, 0.0, 0.0), FVector(20.0, 200.0, 200.0));
	ASceneryActor* Far = SpawnScenery(FVector(-300.0, 0.0, 0.0), FVector(20.0, 200.0, 200.0));
	ASceneryActor* Beside = SpawnScenery(FVector(-500.0, 600.0, 0.0), FVector(20.0, 200.0, 200.0));
	ASceneryActor* Away = SpawnScenery(FVector(-500.0, 5000.0, 0.0), FVector(20.0, 200.0, 200.0));
	// This body stands at x = -1000 + 200 = -800, on the line and with the see-through profile.
	// Leaving it out is therefore up to the trace's ignored actor, not to its collision settings.
	UBoxComponent* Own = NewObject<UBoxComponent>(CameraActor);
	CameraActor->AddOwnedComponent(Own);
	Own->SetupAttachment(CameraActor->GetRootComponent());
	Own->SetBoxExtent(FVector(20.0, 50.0, 50.0), false);
	Own->SetRelativeLocation(FVector(200.0, 0.0, 0.0));
	Own->SetCollisionProfileName(ASceneryActor::SeeThroughProfileName, false);
	Own->BeginPlay();
	// The first trace, which has to be a fresh one, happens here. The first case can then expect
	// that a frame without changes makes none.
	Harness.RunFrames(2);

	// The comparison trace must ignore the camera's actor just as the component does, or the box
	// on the line would show up as a difference.
	const FCollisionQueryParams Params(FName(TEXT("CameraSeeThrough")), false, CameraActor);
	// Writes every compared field of the hits into one string, in order. A single comparison then
	// covers number, order and values, and a failure prints both lists in readable form.
	const auto Describe = [](const TArray<FHitResult>& Hits) {
		FString Out;
		for (const FHitResult& Hit : Hits)
		{
			Out += FString::Printf(TEXT("%s/%s t=%.9f d=%.9f at %s imp %s n %s in %s blk %d pen %d %.9f|"),
				Hit.GetActor() ? *Hit.GetActor()->GetName() : TEXT("-"), Hit.GetComponent() ? *Hit.GetComponent()->GetName() : TEXT("-"),
				double(Hit.Time), double(Hit.Distance), *Hit.Location.ToString(), *Hit.ImpactPoint.ToString(), *Hit.Normal.ToString(),
				*Hit.ImpactNormal.ToString(), Hit.bBlockingHit ? 1 : 0, Hit.bStartPenetrating ? 1 : 0, double(Hit.PenetrationDepth));
			Out += FString::Printf(TEXT("%s>%s|"), *Hit.TraceStart.ToString(), *Hit.TraceEnd.ToString());
		}
		return Out;
	};
	// The cases build on one another and cannot be reordered freely: Beside has to have entered
	// the line before its response is changed, and Near has to have come back before it is
	// destroyed.
	const struct
	{
		const TCHAR* What;
		TFunction<void()> Change;
		// False also stands where something did change but the hits cannot differ: a body far
		// outside the segment's box, a body of the ignored actor, a response set to its present
		// value, or a component removed while its actor's body stays.
		bool bTracesAfresh;
	} Changes[] = {
		{TEXT("nothing"), [] {}, false},
		{TEXT("a body far from the line moved"), [&] { Away->SetActorLocation(FVector(-400.0, 5000.0, 0.0)); }, false},
		{TEXT("the camera's own body moved on the line"), [&] { Own->SetRelativeLocation(FVector(300.0, 0.0, 0.0)); }, false},
		{TEXT("the camera moved"), [&] { CameraActor->SetActorLocation(FVector(-1000.0, 20.0, 10.0)); }, true},
		{TEXT("the target moved"), [&] { Hero->SetActorLocation(FVector(0.0, 20.0, 0.0)); }, true},
		{TEXT("a body entered the line"), [&] { Beside->SetActorLocation(FVector(-500.0, 0.0, 0.0)); }, true},
		{TEXT("a body left the line"), [&] { Near->SetActorLocation(FVector(-700.0, 900.0, 0.0)); }, true},
		{TEXT("it came back"), [&] { Near->SetActorLocation(FVector(-700.0, 0.0, 0.0)); }, true},
		{TEXT("a body turned"), [&] { Far->SetActorRotation(FRotator(0.0, 50.0, 0.0)); }, true},
		{TEXT("a response turned blocking"), [&] { Beside->GetBox()->SetCollisionResponseToChannel(ECC_GameTraceChannel14, ECR_Block); }, true},
		{TEXT("that response turned ignoring"), [&] { Beside->GetBox()->SetCollisionResponseToChannel(ECC_GameTraceChannel14, ECR_Ignore); }, true},
		{TEXT("that response overlapping again"), [&] { Beside->GetBox()->SetCollisionResponseToChannel(ECC_GameTraceChannel14, ECR_Overlap); }, true},
		{TEXT("a response set to what it is"), [&] { Near->GetBox()->SetCollisionResponseToChannel(ECC_GameTraceChannel14, ECR_Overlap); }, false},
		{TEXT("a see-through component removed"), [&] { Far->GetSeeThrough()->DestroyComponent(); }, false},
		{TEXT("a body destroyed"), [&] { Near->Destroy(); }, true},
		{TEXT("a body spawned on the line"), [&] { SpawnScenery(FVector(-200.0, 0.0, 0.0), FVector(20.0, 200.0, 200.0)); }, true},
	};
	for (const auto& Case : Changes)
	{
		// The counter belongs to the class and keeps growing, so each case compares it with its
		// own starting value.
		const int64 FreshBefore = UCameraSeeThroughComponent::GetFreshTraceCount();
		Case.Change();
		Harness.RunFrames(1);
		EXPECT_EQ(UCameraSeeThroughComponent::GetFreshTraceCount() != FreshBefore, Case.bTracesAfresh) << Case.What;
		TArray<FHitResult> Fresh;
		// This trace goes straight to the world, after the counter was checked, and so gives the
		// true hits for the scene as it stands, whether or not the component reused its own.
		World->LineTraceMultiByChannel(Fresh, Camera->GetComponentLocation(), Hero->GetActorLocation(), ECC_GameTraceChannel14, Params);
		EXPECT_EQ(Describe(Camera->GetLastHits()), Describe(Fresh)) << Case.What;
		// The fades follow the fresh hits: the line's see-through components, in hit order, faded out.
		TArray<USeeThroughComponent*> Expected;
		for (const FHitResult& Hit : Fresh)
		{
			// The component is looked up anew for each hit. Once Far has lost its see-through
			// component its body is still hit, but it adds nothing here, so the fades can change
			// while the kept hits do not.
			if (USeeThroughComponent* Component = Hit.GetActor() ? Hit.GetActor()->FindComponentByClass<USeeThroughComponent>() : nullptr)
			{
				Expected.Add(Component);
			}
		}
		EXPECT_EQ(Camera->GetFadedComponents(), Expected) << Case.What;
		// Goes through the world's scenery instead of the named walls, because Near is destroyed
		// by one case and the last one spawns a wall that has no name here. Scenery off the line
		// must be faded in.
		for (TActorIterator<ASceneryActor> It(World); It; ++It)
		{
			if (const USeeThroughComponent* Component = It->FindComponentByClass<USeeThroughComponent>())
			{
				EXPECT_EQ(Component->IsFadeIn(), !Expected.Contains(Component)) << Case.What << " " << *It->GetName();
			}
		}
	}
}
