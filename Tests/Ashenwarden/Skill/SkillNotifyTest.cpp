// The hit and skill notifies as montages fire them: their own properties written at each firing,
// the skill action reached through the owner, the window's move vector, the queued section, and
// owners that are no character.
#include "SkillTestWorld.h"

#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Character/Notifies/QVHitNotifies.h"
#include "Ashenwarden/Character/Notifies/QVSkillNotifies.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Character/SkeletalMeshComponent.h"

using namespace AwSkillTest;

namespace
{
	// An actor with a skeletal mesh that is no character.
	class AMeshProp : public AActor
	{
		AW_CLASS(AMeshProp, AActor)

	public:
		void PostInitProperties() override
		{
			// The base is initialised first; the mesh is then created as a default subobject and
			// made the root, so that the prop has a place in the world.
			Super::PostInitProperties();
			Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("Mesh"));
			SetRootComponent(Mesh);
		}
		USkeletalMeshComponent* Mesh = nullptr;
	};

	class FSkillNotifyTest : public FSkillWorld
	{
	public:
		void WriteContent() override
		{
			// The basic attack: one skill action at 0.5 s of a 1 s montage.
			Write("Test/AM_Basic.json", R"({"Class": "AnimMontage", "SequenceLength": 1.0,
				"CompositeSections": [{"SectionName": "Default", "StartTime": 0}],
				"Notifies": [{"Time": 0.5, "Class": "AN_PlaySkill", "Properties": {"ActionID": 1}}]})");
			// Two sections that do not follow each other, and a notify queuing the second.
			Write("Test/AM_Sections.json", R"({"Class": "AnimMontage", "SequenceLength": 2.0,
				"CompositeSections": [{"SectionName": "Default", "StartTime": 0}, {"SectionName": "Finish", "StartTime": 1.0}],
				"Notifies": [{"Time": 0.1, "Class": "AN_JumpToSection", "Properties": {"Duration_": 0.25, "TargetSectionName_": "Finish"}}]})");
			// The same two sections without the notify. Default does not lead into Finish, so this
			// montage ends after 1 s unless something queues the second section.
			Write("Test/AM_Plain.json", R"({"Class": "AnimMontage", "SequenceLength": 2.0,
				"CompositeSections": [{"SectionName": "Default", "StartTime": 0}, {"SectionName": "Finish", "StartTime": 1.0}]})");
		}

		void SetUp() override
		{
			// The base sets up the world and must run before anything is spawned.
			FSkillWorld::SetUp();
			Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
			Foe = Spawn(99, FVector(150.0, 0.0, 100.0));
			RunLoads();
			ASSERT_TRUE(Hero->IsLoad_Completed_);
			Hero->SetEnemyPresent(Foe);
		}

		// Wraps the event a notify is fired with. Plain notifies are given null here, while the
		// skill window tells its overlapping runs apart by this pointer.
		static FAnimNotifyEventReference Event(const FAnimNotifyEvent* E) { return FAnimNotifyEventReference{E, nullptr, 1}; }

		ASkillTestCharacter* Hero = nullptr;
		ASkillTestCharacter* Foe = nullptr;
	};
}

TEST_F(FSkillNotifyTest, HitNotifiesWriteTheirOwnIdAndPushAtEachFiring)
{
	UAN_HitTarget* Notify = NewObject<UAN_HitTarget>(GetTransientPackage());
	// Set against the notify's own UseImpulse, which is still false, to show that a firing writes
	// the value anew and does not keep the old one.
	Notify->ImpulseData_.UseImpulse = true;
	Notify->Notify(Hero->GetMesh(), nullptr, Event(nullptr));
	EXPECT_FALSE(Notify->ImpulseData_.UseImpulse) << "the notify's own flag decides";
	const int32 First = Notify->HitParam.HitUID;
	Notify->UseImpulse = true;
	// At a yaw of 90 degrees the forward vector is (0, 1, 0), which is why Y is checked below. The
	// push direction is thus read from the owner at the firing.
	Hero->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	Notify->Notify(Hero->GetMesh(), nullptr, Event(nullptr));
	EXPECT_NE(Notify->HitParam.HitUID, First);
	EXPECT_TRUE(Notify->ImpulseData_.UseImpulse);
	EXPECT_NEAR(Notify->ImpulseData_.ActorFoward.Y, 1.0, 1e-6);
	EXPECT_EQ(Hero->Hits.Num(), 2);

	// This is the largest int32. One more step would overflow, so the next id has to start over.
	FHitParam::Cach_HitUID = 2147483647;
	Notify->Notify(Hero->GetMesh(), nullptr, Event(nullptr));
	EXPECT_EQ(Notify->HitParam.HitUID, 1) << "the id counter wraps to 1, never 0";
}

TEST_F(FSkillNotifyTest, RangeHitWithAMissingSocketIsPlacedAtTheActor)
{
	UAN_HitRange* Notify = NewObject<UAN_HitRange>(GetTransientPackage());
	// The foe stands 150 cm from the hero, inside the 200 cm measured from the actor's place.
	Notify->HitRange.Radius = 200.0f;
	Notify->SocketName = FName(TEXT("NoSuchSocket"));
	Notify->Notify(Hero->GetMesh(), nullptr, Event(nullptr));
	ASSERT_EQ(Hero->Hits.Num(), 1);
	EXPECT_EQ(Hero->Hits[0].Victim, Foe->GetName());
}

TEST_F(FSkillNotifyTest, BasicAttackMontageLandsOneHitThroughTheSkillObject)
{
	UAnimMontage* Montage = Cast<UAnimMontage>(StaticLoadObject(UAnimMontage::StaticClass(), TEXT("/Game/Test/AM_Basic.AM_Basic")));
	ASSERT_NE(Montage, nullptr);
	USkillBase* Skill = Hero->AddSkill(11);
	Skill->DefaultHitRange.Radius = 200.0f;
	Hero->SetActiveSkill(11);
	// Montage_Play returns the length it plays and 0 when it fails, so a montage that never
	// started is caught here and not as a missing hit.
	ASSERT_GT(Hero->GetMesh()->GetAnimInstance<UAnimInstance>()->Montage_Play(Montage), 0.0f);
	// The notify sits at 0.5 s. Checks at 0.45 s and 0.55 s enclose it, so a hit that comes too
	// early fails as well as one that never comes.
	RunFor(0.45f);
	EXPECT_TRUE(Hero->Hits.IsEmpty());
	RunFor(0.1f);
	ASSERT_EQ(Hero->Hits.Num(), 1);
	EXPECT_EQ(Hero->Hits[0].SkillID, 11);
	ASSERT_EQ(Hero->ActiveCalls.Num(), 1);
	EXPECT_EQ(Hero->ActiveCalls[0].ActionID, 1);
	EXPECT_TRUE(Hero->ActiveCalls[0].bHitEvent);
	// A single notify has no start and end to measure between, so it passes no move.
	EXPECT_EQ(Hero->ActiveCalls[0].Move, FVector::ZeroVector);
}

TEST_F(FSkillNotifyTest, SkillWindowPassesTheWayBackToItsStartPerMesh)
{
	ASkillTestCharacter* Other = Spawn(1, FVector(0.0, 500.0, 100.0));
	RunLoads();
	UANS_PlaySkill* Window = NewObject<UANS_PlaySkill>(GetTransientPackage());
	Window->ActionID = 3;
	Window->LocationOffset_ = FVector(1.0, 2.0, 3.0);
	// Only the addresses of A and B matter, as they identify the windows. Both must stay alive
	// until their last NotifyEnd.
	FAnimNotifyEvent A;
	FAnimNotifyEvent B;
	Window->NotifyBegin(Hero->GetMesh(), nullptr, 1.0f, Event(&A));
	// One notify object serves several meshes at once, so its start places have to be kept per
	// mesh and, within a mesh, per event.
	Window->NotifyBegin(Other->GetMesh(), nullptr, 1.0f, Event(&A));
	Window->NotifyBegin(Hero->GetMesh(), nullptr, 1.0f, Event(&B));
	// The hero moves by (500, 0, 40) inside the window. The way back is expected as (-500, 0, 0):
	// reversed, with the height dropped.
	Hero->SetActorLocation(Hero->GetActorLocation() + FVector(500.0, 0.0, 40.0));
	Window->NotifyEnd(Hero->GetMesh(), nullptr, Event(&A));
	Window->NotifyEnd(Other->GetMesh(), nullptr, Event(&A));
	ASSERT_EQ(Hero->ActiveCalls.Num(), 1);
	EXPECT_EQ(Hero->ActiveCalls[0].Move, FVector(-500.0, 0.0, 0.0));
	EXPECT_EQ(Hero->ActiveCalls[0].ActionID, 3);
	EXPECT_EQ(Hero->ActiveCalls[0].Offset, FVector(1.0, 2.0, 3.0));
	ASSERT_EQ(Other->ActiveCalls.Num(), 1);
	// The other mesh did not move. A start place shared between the meshes would show up here as a
	// move.
	EXPECT_EQ(Other->ActiveCalls[0].Move, FVector::ZeroVector);

	// The overlapping window of the same mesh keeps its own start; an end without a begin does nothing.
	Window->NotifyEnd(Hero->GetMesh(), nullptr, Event(&B));
	// The first end used up B's entry, so this second one finds nothing and the count below stays
	// at 2.
	Window->NotifyEnd(Hero->GetMesh(), nullptr, Event(&B));
	ASSERT_EQ(Hero->ActiveCalls.Num(), 2);
	EXPECT_EQ(Hero->ActiveCalls[1].Move, FVector(-500.0, 0.0, 0.0));

	// A window that never closed is dropped by the first begin after it went stale.
	FAnimNotifyEvent C;
	// This window is left open on purpose, so that its entry stays in SkillDataMap_ under the
	// other mesh.
	Window->NotifyBegin(Other->GetMesh(), nullptr, 1.0f, Event(&C));
	RunFor(1.0f);
	FAnimNotifyEvent D;
	Window->NotifyBegin(Hero->GetMesh(), nullptr, 1.0f, Event(&D));
	EXPECT_TRUE(Window->SkillDataMap_.Contains(TWeakObjectPtr<USkeletalMeshComponent>(Other->GetMesh())));
	// Moves the entry's removal time into the past instead of waiting for it. DataList[0] is the
	// window of C, because the earlier one of this mesh was taken out by its end.
	Window->SkillDataMap_.FindOrAdd(TWeakObjectPtr<USkeletalMeshComponent>(Other->GetMesh())).DataList[0].RmoveTime_ = Now() - 1.0f;
	// The begin is on the hero's mesh, yet it clears the stale entry of the other one: the
	// clean-up covers the whole map.
	Window->NotifyBegin(Hero->GetMesh(), nullptr, 1.0f, Event(&D));
	EXPECT_FALSE(Window->SkillDataMap_.Contains(TWeakObjectPtr<USkeletalMeshComponent>(Other->GetMesh())));
}

TEST_F(FSkillNotifyTest, JumpToSectionQueuesTheSectionOnlyForTheSamePlay)
{
	UAnimMontage* Montage = Cast<UAnimMontage>(StaticLoadObject(UAnimMontage::StaticClass(), TEXT("/Game/Test/AM_Sections.AM_Sections")));
	ASSERT_NE(Montage, nullptr);
	UAnimInstance* Anim = Hero->GetMesh()->GetAnimInstance<UAnimInstance>();
	ASSERT_NE(Anim, nullptr);

	// The same play: after Default ends the montage goes on in Finish.
	Anim->Montage_Play(Montage);
	// The notify fires at 0.1 s and waits 0.25 s, so Finish is queued at about 0.35 s, before
	// Default ends at 1 s. At 1.25 s the montage must be inside Finish.
	RunFor(1.25f);
	EXPECT_TRUE(Anim->Montage_IsPlaying(Montage));
	EXPECT_EQ(Anim->Montage_GetCurrentSection(Montage), FName(TEXT("Finish")));
	// Stopped without a blend, so nothing of this play is left when the same montage starts again.
	Anim->StopAllMontages(0.0f);

	// Replaced by another montage before the delay: its Default ends it.
	UAnimMontage* Plain = Cast<UAnimMontage>(StaticLoadObject(UAnimMontage::StaticClass(), TEXT("/Game/Test/AM_Plain.AM_Plain")));
	ASSERT_NE(Plain, nullptr);
	Anim->Montage_Play(Montage);
	// Between the notify at 0.1 s and the end of its delay at 0.35 s: the jump is pending when the
	// other montage takes over.
	RunFor(0.15f);
	Anim->Montage_Play(Plain);
	// Runs past the 1 s of Default. The other montage also has a section Finish, so a jump applied
	// to it by mistake would keep it playing here.
	RunFor(1.1f);
	EXPECT_FALSE(Anim->Montage_IsPlaying(Plain));
}

TEST_F(FSkillNotifyTest, StopIfCantFindEnemyStopsOnlyPlayerCharacters)
{
	UAnimMontage* Montage = Cast<UAnimMontage>(StaticLoadObject(UAnimMontage::StaticClass(), TEXT("/Game/Test/AM_Basic.AM_Basic")));
	UAN_StopIfCantFindEnemy* Stop = NewObject<UAN_StopIfCantFindEnemy>(GetTransientPackage());
	UAnimInstance* Anim = Hero->GetMesh()->GetAnimInstance<UAnimInstance>();
	// Mid-attack, as the attack state plays it.
	Hero->State_ = ECharState::CS_Attack;
	ASSERT_GT(Hero->PlayAnimMontage(Montage), 0.0f);
	Stop->Notify(Hero->GetMesh(), nullptr, Event(nullptr));
	EXPECT_TRUE(Anim->Montage_IsPlaying(Montage)) << "a plain battle character is left alone";

	// The game's player character, mid-attack with an enemy present: stopped.
	AQVPlayerCharacter* Player =
		World->SpawnActor<AQVPlayerCharacter>(AQVPlayerCharacter::StaticClass(), FVector(0.0, 300.0, 100.0), FRotator::ZeroRotator);
	ASSERT_NE(Player, nullptr);
	Player->PoolBeginPlay();
	Player->InitCharacter(1, ECharacterCategory::Player, 1, 1.0f);
	RunLoads();
	// The loads may leave the player's mesh without an animation instance. One is added in that
	// case, since the montage needs it to play.
	if (!Player->GetMesh()->GetAnimInstance<UAnimInstance>())
	{
		Player->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
	}
	UAnimInstance* PlayerAnim = Player->GetMesh()->GetAnimInstance<UAnimInstance>();
	ASSERT_NE(PlayerAnim, nullptr);
	Player->SetEnemyPresent(Foe);
	Player->State_ = ECharState::CS_Attack;
	// The montage must really be playing first, or the check after the notify would pass without
	// the notify having stopped anything.
	ASSERT_GT(Player->PlayAnimMontage(Montage), 0.0f);
	Stop->Notify(Player->GetMesh(), nullptr, Event(nullptr));
	EXPECT_FALSE(PlayerAnim->Montage_IsPlaying(Montage)) << "stopped even with an enemy present";
	Player->Destroy();
}

TEST_F(FSkillNotifyTest, DataAssetNotifyHitsAndSkipsEmptyEffects)
{
	UHitDataAsset* Data = NewObject<UHitDataAsset>(GetTransientPackage());
	Data->bRange = true;
	Data->HitRange.Radius = 200.0f;
	UAN_ApplyHitData* Notify = NewObject<UAN_ApplyHitData>(GetTransientPackage());
	Notify->DataAsset_ = Data;
	// A null entry and an asset with nothing filled in. Neither may keep the hit from being dealt.
	Notify->EffectDataAssets_ = {nullptr, NewObject<UEffectDataAsset>(GetTransientPackage())};
	Notify->Notify(Hero->GetMesh(), nullptr, Event(nullptr));
	EXPECT_EQ(Hero->Hits.Num(), 1);
}

TEST_F(FSkillNotifyTest, NotifiesOnAMeshThatIsNoCharacterDoNothing)
{
	AMeshProp* Prop = World->SpawnActor<AMeshProp>(AMeshProp::StaticClass(), FVector(100.0, 0.0, 100.0), FRotator::ZeroRotator);
	ASSERT_NE(Prop, nullptr);
	// Created with their defaults, so they meet the owner that is no character before any of their
	// own settings could matter.
	TArray<UAnimNotify*> Notifies = {NewObject<UAN_HitTarget>(GetTransientPackage()), NewObject<UAN_HitRange>(GetTransientPackage()),
		NewObject<UAN_ApplyHitData>(GetTransientPackage()), NewObject<UAN_PlaySkill>(GetTransientPackage()),
		NewObject<UAN_StopIfCantFindEnemy>(GetTransientPackage()), NewObject<UAN_JumpToSection>(GetTransientPackage()),
		NewObject<UAN_ActiveBuff>(GetTransientPackage())};
	for (UAnimNotify* Notify : Notifies)
	{
		Notify->Notify(Prop->Mesh, nullptr, Event(nullptr));
		// A null mesh has no owner to ask at all and must be handled before the owner is looked
		// up.
		Notify->Notify(nullptr, nullptr, Event(nullptr));
	}
	UANS_PlaySkill* Window = NewObject<UANS_PlaySkill>(GetTransientPackage());
	Window->NotifyBegin(Prop->Mesh, nullptr, 1.0f, Event(nullptr));
	Window->NotifyEnd(Prop->Mesh, nullptr, Event(nullptr));
	Window->NotifyBegin(nullptr, nullptr, 1.0f, Event(nullptr));
	Window->NotifyEnd(nullptr, nullptr, Event(nullptr));
	// Gives anything a notify may have delayed the time to run before the hits are checked.
	RunFor(1.0f);
	EXPECT_TRUE(Hero->Hits.IsEmpty());
	EXPECT_TRUE(Foe->Hits.IsEmpty());
	// The skill notifies fire at their frame.
	EXPECT_TRUE(NewObject<UAN_PlaySkill>(GetTransientPackage())->bIsNativeBranchingPoint);
	EXPECT_TRUE(Window->bIsNativeBranchingPoint);
}
