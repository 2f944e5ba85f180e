// The movement notifies: which root-motion source a dash picks and where it ends, the stop when no
// target is found (a sector search that finds enemies counts), exact moves to a point and jumps,
// window ends, pushes in the caster's frame, the look-at lock and socket swaps.
#include "SkillTestWorld.h"

#include "Ashenwarden/Character/Notifies/QVMoveNotifies.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Physics/PrimitiveComponent.h"

using namespace AwSkillTest;

namespace
{
	// Calls the movement notifies directly on a spawned hero and reads the result from the
	// movement component, the montage and the attachments. The fixture loads a hero and a foe, and
	// PlaceFoe both moves the foe and makes it the hero's present enemy, which is what a dash with
	// no search aims at. NotifyBegin adds a named root-motion source, RunFor lets that source move
	// the hero, and NotifyEnd removes it. The hero is not put back between the cases of a test, so
	// distances are taken from where it stands now.
	class FMoveNotifyTest : public FSkillWorld
	{
	public:
		void WriteContent() override
		{
			// A two-second montage with a single section. The stop test loads it by the path
			// /Game/Test/AM_Dash.AM_Dash, so the file name and that path must change together.
			Write("Test/AM_Dash.json", R"({"Class": "AnimMontage", "SequenceLength": 2.0,
				"CompositeSections": [{"SectionName": "Default", "StartTime": 0}]})");
		}

		// The loads have to run before the completion flag is tested. A fatal assertion here makes
		// gtest skip the test body, so the tests can use Hero and Move without checking them
		// again.
		void SetUp() override
		{
			FSkillWorld::SetUp();
			Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
			Foe = Spawn(99, FVector(5000.0, 0.0, 100.0));
			RunLoads();
			ASSERT_TRUE(Hero->IsLoad_Completed_);
			Move = Hero->GetCharacterMovement();
			ASSERT_NE(Move, nullptr);
		}

		// The foe stands this far ahead of the hero on the X axis (or far away when not wanted).
		void PlaceFoe(double Distance)
		{
			// Only X is relative to the hero; Y is set to 0. The argument is therefore the true
			// distance only while the hero stands at Y 0. For a hero at Y 300, PlaceFoe(400) puts
			// the foe 500 cm away.
			Foe->SetActorLocation(FVector(Hero->GetActorLocation().X + Distance, 0.0, Hero->GetActorLocation().Z));
			Hero->SetEnemyPresent(Foe);
		}

		FAnimNotifyEventReference Event() const { return FAnimNotifyEventReference{nullptr, nullptr, 1}; }

		ASkillTestCharacter* Hero = nullptr;
		ASkillTestCharacter* Foe = nullptr;
		UCharacterMovementComponent* Move = nullptr;
	};
}

TEST_F(FMoveNotifyTest, ADashPicksItsSourceByDistanceAndEndsStoppedWhereTheWindowEnds)
{
	UANS_MoveToEnemy* Notify = NewObject<UANS_MoveToEnemy>(GetTransientPackage());
	Notify->MoveType_ = ERMT_MoveType::ConstantMoveMix;
	Notify->SearchType_ = ETargetSearchType::None;
	struct FCase
	{
		double Distance;
		ERootMotionSourceType Expected;
	};
	// One distance on each side of the switch: at 250 cm the mixed type picks the move-to force,
	// at 350 cm the constant one. The exact threshold between them is not pinned.
	for (const FCase& Case : {FCase{250.0, ERootMotionSourceType::MoveToForce}, FCase{350.0, ERootMotionSourceType::ConstantForce}})
	{
		PlaceFoe(Case.Distance);
		Notify->NotifyBegin(Hero->GetMesh(), nullptr, 1.0f, Event());
		const TSharedPtr<FRootMotionSource> Source = Move->GetRootMotionSource(FName(TEXT("MoveToEnemyNotify")));
		ASSERT_NE(Source, nullptr) << Case.Distance;
		EXPECT_EQ(Source->GetType(), Case.Expected) << Case.Distance;
		EXPECT_EQ(Source->Priority, 1000);
		// The window passed in is 1 s, yet the source lasts 5 s: a dash does not take its length
		// from the window. The last block sets the length through Duration_.
		EXPECT_FLOAT_EQ(Source->Duration, 5.0f);
		EXPECT_TRUE(Source->Settings.HasFlag(ERootMotionSourceSettingsFlags::IgnoreZAccumulate));
		if (Case.Expected == ERootMotionSourceType::ConstantForce)
		{
			// The foe lies on the X axis at the hero's height, so the whole force has to be along
			// X.
			const FVector Force = static_cast<const FRootMotionSource_ConstantForce&>(*Source).Force;
			EXPECT_NEAR(Force.X, 300.0, 1e-6);
			EXPECT_NEAR(Force.Y, 0.0, 1e-6);
			EXPECT_NEAR(Force.Z, 0.0, 1e-6);
		}
		// The window's end takes the source away and leaves the hero standing.
		RunFor(0.25f);
		// Only 0.25 s of the 5 s have passed, so the source can't have expired by itself; its
		// removal is the work of NotifyEnd.
		Notify->NotifyEnd(Hero->GetMesh(), nullptr, Event());
		EXPECT_FALSE(Move->HasRootMotionSources());
		EXPECT_TRUE(Move->Velocity.IsNearlyZero(1e-6));
	}
	// The move-to force heads for the enemy's root and stops against its capsule; the source is
	// over when its duration runs out.
	PlaceFoe(250.0);
	Notify->Duration_ = 0.5f;
	Notify->NotifyBegin(Hero->GetMesh(), nullptr, 1.0f, Event());
	RunFor(0.25f);
	EXPECT_TRUE(Move->HasRootMotionSources());
	// The two runs add up to the 0.5 s of Duration_. NotifyEnd is not called here, so the source
	// must go by expiring.
	RunFor(0.25f);
	// Touching capsules have their centres one radius sum apart. Both are taken to have the hero's
	// radius, hence twice that value back from the foe.
	const double Touching = Foe->GetActorLocation().X - 2.0 * double(Hero->GetCapsuleComponent()->GetScaledCapsuleRadius());
	EXPECT_NEAR(Hero->GetActorLocation().X, Touching, 0.5);
	EXPECT_FALSE(Move->HasRootMotionSources());
}

TEST_F(FMoveNotifyTest, NoTargetStopsTheMontageButEnemiesFoundByTheSectorSearchDoNot)
{
	UAnimMontage* Montage = Cast<UAnimMontage>(StaticLoadObject(UAnimMontage::StaticClass(), TEXT("/Game/Test/AM_Dash.AM_Dash")));
	ASSERT_NE(Montage, nullptr);
	UAnimInstance* Anim = Hero->GetMesh()->GetAnimInstance<UAnimInstance>();
	ASSERT_NE(Anim, nullptr);
	UANS_MoveToEnemy* Notify = NewObject<UANS_MoveToEnemy>(GetTransientPackage());
	// With this flag set, a window that finds nobody stops the montage and adds no source. No
	// frames run in this test, so the hero stays in place through all four cases.
	Notify->StopIfCantFindEnemy = true;
	struct FCase
	{
		const char* Name;
		ETargetSearchType Search;
		double FoeDistance;
		bool bStops;
	};
	// The second case still has a present enemy, because PlaceFoe sets one, and must stop all the
	// same: a sector search does not fall back on the present enemy. The distance of -1 marks the
	// case without one.
	const FCase Cases[] = {
		{"sector, an enemy in the ring", ETargetSearchType::Sector, 400.0, false},
		{"sector, the enemy inside the inner radius", ETargetSearchType::Sector, 100.0, true},
		{"present enemy", ETargetSearchType::None, 400.0, false},
		{"no present enemy", ETargetSearchType::None, -1.0, true},
	};
	for (const FCase& Case : Cases)
	{
		if (Case.FoeDistance > 0.0)
		{
			PlaceFoe(Case.FoeDistance);
		}
		else
		{
			Hero->SetEnemyPresent(nullptr);
		}
		// ApplyReTarget is expected to return true in just one of the four cases, the present
		// enemy without a search. The montage and source checks further down show that the sector
		// hit counts as found even so.
		Notify->SearchType_ = Case.Search;
		// A sector search names no target character, even when it finds enemies.
		EXPECT_EQ(Notify->ApplyReTarget(Hero), Case.Search != ETargetSearchType::Sector && !Case.bStops) << Case.Name;
		// Played anew for each case, since an earlier one may have stopped it. Montage_Play
		// returns 0 on failure, and a montage that never started would look like a stopped one.
		ASSERT_GT(Anim->Montage_Play(Montage), 0.0f);
		Hero->CurrentAttack_ = Montage;
		Notify->NotifyBegin(Hero->GetMesh(), nullptr, 1.0f, Event());
		EXPECT_EQ(!Anim->Montage_IsPlaying(Montage), Case.bStops) << Case.Name;
		EXPECT_EQ(Move->HasRootMotionSources(), !Case.bStops) << Case.Name;
		if (!Case.bStops)
		{
			EXPECT_NEAR(Hero->GetTargetLocation().X, Foe->GetActorLocation().X, 1e-6) << Case.Name;
		}
		else
		{
			// Without a target the point lies 300 cm ahead.
			EXPECT_NEAR((Hero->GetTargetLocation() - Hero->GetActorLocation()).Size(), 300.0, 1e-3) << Case.Name;
		}
		// The cases that find an enemy leave their source behind, as NotifyEnd is not called.
		// Without this the next case's check for sources would see the old one.
		Move->RemoveAllRootMotionSources();
	}
}

TEST_F(FMoveNotifyTest, AMoveToLocationCoversItsDistanceTowardTheEnemyAndItsEndClearsEverySource)
{
	PlaceFoe(1000.0);
	// Turned a quarter away from the enemy on purpose; at yaw 0 the check that the notify turns
	// the hero would pass without any turn.
	Hero->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	const FVector Start = Hero->GetActorLocation();
	UANS_MoveToLocation* Notify = NewObject<UANS_MoveToLocation>(GetTransientPackage());
	Notify->NotifyBegin(Hero->GetMesh(), nullptr, 0.5f, Event());
	// It faces the enemy and takes exactly the window's length.
	EXPECT_NEAR(Hero->GetActorRotation().Yaw, 0.0, 1e-6);
	const TSharedPtr<FRootMotionSource> Source = Move->GetRootMotionSource(FName(TEXT("MoveToForceNotify")));
	ASSERT_NE(Source, nullptr);
	EXPECT_FLOAT_EQ(Source->Duration, 0.5f);
	RunFor(0.5f);
	// The enemy is 1000 cm away, but the move covers just its own 300 cm: the enemy gives the
	// direction, not the end point.
	EXPECT_NEAR(Hero->GetActorLocation().X - Start.X, 300.0, 1e-3);
	EXPECT_NEAR(Hero->GetActorLocation().Y - Start.Y, 0.0, 1e-3);

	// Without an enemy: the offset point in the facing frame, 300 cm toward it.
	Hero->SetEnemyPresent(nullptr);
	Hero->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	// The first move has already shifted the hero, so the second one is measured from a new start.
	// At yaw 90 forward is world +Y, which is why the 300 cm now show up in Y.
	const FVector Second = Hero->GetActorLocation();
	Notify->NotifyBegin(Hero->GetMesh(), nullptr, 0.5f, Event());
	RunFor(0.5f);
	EXPECT_NEAR(Hero->GetActorLocation().X - Second.X, 0.0, 1e-3);
	EXPECT_NEAR(Hero->GetActorLocation().Y - Second.Y, 300.0, 1e-3);

	// The end of the window removes a dash another notify started as well.
	PlaceFoe(400.0);
	UANS_MoveToEnemy* Dash = NewObject<UANS_MoveToEnemy>(GetTransientPackage());
	Dash->SearchType_ = ETargetSearchType::None;
	Dash->NotifyBegin(Hero->GetMesh(), nullptr, 1.0f, Event());
	Notify->NotifyBegin(Hero->GetMesh(), nullptr, 0.5f, Event());
	// The two notifies register under different names, MoveToEnemyNotify and MoveToForceNotify, so
	// the second source joins the first instead of replacing it.
	EXPECT_EQ(Move->CurrentRootMotion.RootMotionSources.Num(), 2);
	Notify->NotifyEnd(Hero->GetMesh(), nullptr, Event());
	EXPECT_FALSE(Move->HasRootMotionSources());
}

TEST_F(FMoveNotifyTest, AJumpTowardTheEnemyIsShortenedToReachItsCapsule)
{
	// Fixed radii make the expected lengths plain numbers: 150 - 40 - 40 = 70 cm for the near foe.
	// For the far one 1000 - 80 = 920 cm is more than the jump's own 200 cm, which then stays as
	// it is.
	Hero->GetCapsuleComponent()->SetCapsuleRadius(40.0f);
	Foe->GetCapsuleComponent()->SetCapsuleRadius(40.0f);
	UANS_MoveToJump* Notify = NewObject<UANS_MoveToJump>(GetTransientPackage());
	struct FCase
	{
		double FoeDistance;
		float Expected;
	};
	for (const FCase& Case : {FCase{150.0, 70.0f}, FCase{1000.0, 200.0f}})
	{
		PlaceFoe(Case.FoeDistance);
		Notify->NotifyBegin(Hero->GetMesh(), nullptr, 1.0f, Event());
		const TSharedPtr<FRootMotionSource> Source = Move->GetRootMotionSource(FName(TEXT("MoveToJumpAnimNotify")));
		ASSERT_NE(Source, nullptr);
		// This has to be a fatal check: the static_cast below is not verified at run time and
		// would be undefined on a source of another type.
		ASSERT_EQ(Source->GetType(), ERootMotionSourceType::JumpForce);
		const auto& Jump = static_cast<const FRootMotionSource_JumpForce&>(*Source);
		EXPECT_NEAR(Jump.Distance, Case.Expected, 1e-3) << Case.FoeDistance;
		EXPECT_FLOAT_EQ(Jump.Height, 150.0f);
		EXPECT_EQ(Jump.Priority, 500);
		Notify->NotifyEnd(Hero->GetMesh(), nullptr, Event());
		EXPECT_FALSE(Move->HasRootMotionSources());
	}
	// Played out, the jump lands 70 cm ahead.
	PlaceFoe(150.0);
	const double StartX = Hero->GetActorLocation().X;
	Notify->NotifyBegin(Hero->GetMesh(), nullptr, 1.0f, Event());
	// Half a second in, the hero must still be in the air; after 1.2 s in all, past the 1 s
	// window, it must be down again. No NotifyEnd is sent, so the jump finishes on its own.
	RunFor(0.5f);
	EXPECT_TRUE(Move->IsFalling());
	RunFor(0.7f);
	EXPECT_TRUE(Move->IsMovingOnGround());
	EXPECT_NEAR(Hero->GetActorLocation().X - StartX, 70.0, 3.0);
}

TEST_F(FMoveNotifyTest, APushTurnsWithTheCasterAndATinyOneDoesNothing)
{
	struct FCase
	{
		FVector Forward;
		FVector Impulse;
		FVector Expected;
	};
	// In the second case forward is +Y and right is -X, so (100, 20, 5) becomes 100 along +Y, 20
	// along -X and 5 up: (-20, 100, 5). A zero forward leaves the impulse unturned.
	const FCase Cases[] = {
		{FVector(1.0, 0.0, 0.0), FVector(100.0, 20.0, 5.0), FVector(100.0, 20.0, 5.0)},
		{FVector(0.0, 1.0, 0.0), FVector(100.0, 20.0, 5.0), FVector(-20.0, 100.0, 5.0)},
		{FVector(0.0, 0.0, 0.0), FVector(100.0, 20.0, 5.0), FVector(100.0, 20.0, 5.0)},
		// Straight up: world X is the up reference.
		{FVector(0.0, 0.0, 1.0), FVector(10.0, 0.0, 0.0), FVector(0.0, 0.0, 10.0)},
	};
	for (const FCase& Case : Cases)
	{
		const FVector World = UAN_SelfAddImpulse::ToWorld(Case.Forward, Case.Impulse);
		EXPECT_TRUE(World.Equals(Case.Expected, 1e-9)) << World.ToString().GetStd();
	}
	UAN_SelfAddImpulse* Notify = NewObject<UAN_SelfAddImpulse>(GetTransientPackage());
	// Small but not zero, and IsZero is an exact comparison, so the notify must drop the push
	// altogether and not merely add very little.
	Notify->Impulse = FVector(0.0, 0.0, 1e-5);
	Notify->Notify(Hero->GetMesh(), nullptr, Event());
	EXPECT_TRUE(Hero->Movement()->GetPendingImpulse().IsZero());
	Hero->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	Notify->Impulse = FVector(500.0, 0.0, 0.0);
	Notify->Notify(Hero->GetMesh(), nullptr, Event());
	EXPECT_GT(Hero->Movement()->GetPendingImpulse().Y, 0.0);
	EXPECT_NEAR(Hero->Movement()->GetPendingImpulse().X, 0.0, 1e-6);
}

TEST_F(FMoveNotifyTest, TheLookLockAndTheSocketSwapLastTheirWindow)
{
	UANS_Lock_LookTargetRotation* Lock = NewObject<UANS_Lock_LookTargetRotation>(GetTransientPackage());
	Lock->NotifyBegin(Hero->GetMesh(), nullptr, 1.0f, Event());
	EXPECT_TRUE(Hero->Lock_LookTargetRotation_);
	Lock->NotifyEnd(Hero->GetMesh(), nullptr, Event());
	EXPECT_FALSE(Hero->Lock_LookTargetRotation_);

	USkeletalMesh* Skeleton = NewObject<USkeletalMesh>(GetTransientPackage());
	Skeleton->Sockets.Add({FName(TEXT("hand_r")), NAME_None, FVector(0.0, 30.0, 100.0)});
	Skeleton->Sockets.Add({FName(TEXT("back")), NAME_None, FVector(0.0, -20.0, 120.0)});
	USkeletalMeshComponent* Mesh = Hero->GetMesh();
	Mesh->SetSkeletalMesh(Skeleton);
	USceneComponent* Sword = Cast<USceneComponent>(Hero->CreateComponent(USceneComponent::StaticClass(), FName(TEXT("Sword"))));
	USceneComponent* Shield = Cast<USceneComponent>(Hero->CreateComponent(USceneComponent::StaticClass(), FName(TEXT("Shield"))));
	Sword->AttachToComponent(Mesh, FAttachmentTransformRules::KeepRelativeTransform, FName(TEXT("hand_r")));
	// An offset and a turn other than zero, so that the checks after the swap can tell a kept
	// relative transform from a reset one.
	Sword->SetRelativeLocationAndRotation(FVector(5.0, 0.0, 0.0), FRotator(0.0, 45.0, 0.0));
	// The shield hangs at the target socket before the swap begins. The swap goes by socket name
	// and not by a list of what it moved, so at the end sword and shield both go to hand_r.
	Shield->AttachToComponent(Mesh, FAttachmentTransformRules::KeepRelativeTransform, FName(TEXT("back")));

	UANS_SwapSocket* Swap = NewObject<UANS_SwapSocket>(GetTransientPackage());
	Swap->From_Socket = FName(TEXT("hand_r"));
	Swap->To_Socket = FName(TEXT("back"));
	Swap->NotifyBegin(Mesh, nullptr, 1.0f, Event());
	EXPECT_EQ(Sword->GetAttachSocketName(), FName(TEXT("back")));
	EXPECT_EQ(Sword->GetAttachParent(), Mesh);
	EXPECT_TRUE(Sword->GetRelativeLocation().Equals(FVector(5.0, 0.0, 0.0)));
	EXPECT_NEAR(Sword->GetRelativeRotation().Yaw, 45.0, 1e-6);
	// The window's end puts back what hangs at the second socket (the shield too).
	Swap->NotifyEnd(Mesh, nullptr, Event());
	EXPECT_EQ(Sword->GetAttachSocketName(), FName(TEXT("hand_r")));
	EXPECT_EQ(Shield->GetAttachSocketName(), FName(TEXT("hand_r")));
	// A socket the mesh lacks swaps nothing.
	Swap->To_Socket = FName(TEXT("tail"));
	Swap->NotifyBegin(Mesh, nullptr, 1.0f, Event());
	EXPECT_EQ(Sword->GetAttachSocketName(), FName(TEXT("hand_r")));
}
