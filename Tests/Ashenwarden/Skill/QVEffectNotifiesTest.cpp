// The effect notifies: the camera shake's delay and boss gate; particle, Niagara, timed, trail and
// beam effects as the event log records them.
#include "SkillTestWorld.h"

#include "Ashenwarden/Character/Notifies/QVEffectNotifies.h"
#include "Ashenwarden/Character/Notifies/QVShootNotifies.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Platform/EngineEventLog.h"

using namespace AwSkillTest;

namespace
{
	// Notifies are fired by hand on a spawned character's mesh, and the tests read the outcome
	// from the global engine event log or from the effect components on the caster. The camera
	// shake test uses the plain skill world; the effect tests share a fixture that adds a foe and
	// a mesh with known sockets. The log gathers events across calls, so it is cleared before a
	// count that has to stand alone. Delays and ends show only after the world has been advanced
	// with RunFor or RunFrames.
	class UTestShake : public ULegacyCameraShake
	{
		AW_CLASS(UTestShake, ULegacyCameraShake)
	};

	class QVEffectNotifiesTest : public FSkillWorld
	{
	};
}

TEST_F(QVEffectNotifiesTest, ACameraShakeWaitsItsIntervalAndABossOnlyShakeIgnoresOthers)
{
	ASkillTestCharacter* Monster = Spawn(99, FVector(0.0, 0.0, 100.0));
	// A boss character of any kind counts, the world boss included.
	AQVCharacter* Boss = SpawnBoss(FVector(300.0, 0.0, 100.0));
	ASSERT_NE(Boss, nullptr);
	ASkillTestCharacter* Flagged = Spawn(99, FVector(-300.0, 0.0, 100.0));
	// The flag alone does not make a boss for the notify: the last case expects no shake from this
	// character, while the spawned boss passes.
	Flagged->bBoss = true;
	RunLoads();
	UAN_CameraShake* Notify = NewObject<UAN_CameraShake>();
	Notify->CameraSahke_ = UTestShake::StaticClass();
	struct FCase
	{
		const char* Name;
		AQVCharacter* Caster;
		float Interval;
		bool bBossOnly;
		int32 AtOnce;
		int32 Later;
	};
	// AtOnce is counted right after the notify and Later once the delay has run out. The log is
	// not cleared in between, so an immediate shake counts as 1 in both columns.
	const FCase Cases[] = {
		{"at once", Monster, 0.0f, false, 1, 1},
		{"after half a second", Monster, 0.5f, false, 0, 1},
		{"boss only, cast by a monster", Monster, 0.0f, true, 0, 0},
		{"boss only, cast by a boss", Boss, 0.0f, true, 1, 1},
		{"boss only, cast by a boss-flagged monster", Flagged, 0.0f, true, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		FEngineEventLog::Get().Clear();
		Notify->Interval_ = Case.Interval;
		Notify->IsBoss_ = Case.bBossOnly;
		Notify->Notify(Case.Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
		EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("CameraShake.Start")), Case.AtOnce) << Case.Name;
		// Longer than the longest interval of 0.5 s, so a delayed shake starts inside its own case
		// and not in the next one's count.
		RunFor(0.6f);
		EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("CameraShake.Start")), Case.Later) << Case.Name;
	}
}

namespace
{
	class FEffectWorld : public FSkillWorld
	{
	public:
		void SetUp() override
		{
			FSkillWorld::SetUp();
			Caster = Spawn(99, FVector(0.0, 0.0, 100.0));
			Foe = Spawn(1, FVector(400.0, 0.0, 100.0));
			RunLoads();
			Mesh = Caster->GetMesh();
			USkeletalMesh* Skeleton = NewObject<USkeletalMesh>(GetTransientPackage());
			// Turned 90 degrees about the vertical, so an offset along the socket's X runs along
			// the mesh's Y: 10 units ahead of the socket is (0, 40, 100) in mesh space. An offset
			// applied in the mesh's own axes would land elsewhere.
			Skeleton->Sockets.Add({FName(TEXT("hand")), NAME_None, FVector(0.0, 30.0, 100.0), FRotator(0.0, 90.0, 0.0)});
			Skeleton->Sockets.Add({FName(TEXT("Trail_Start")), NAME_None, FVector(0.0, 0.0, 100.0)});
			// 60 units straight above the start socket; the beam test reads this distance back.
			Skeleton->Sockets.Add({FName(TEXT("Trail_End")), NAME_None, FVector(0.0, 0.0, 160.0)});
			Mesh->SetSkeletalMesh(Skeleton);
			// Comes last, so that events logged while the world is set up do not enter a test's
			// counts.
			FEngineEventLog::Get().Clear();
		}

		template <typename T>
		T* Asset(const TCHAR* Name, float Duration)
		{
			T* Out = NewObject<T>(GetTransientPackage(), FName(Name));
			// A duration of 0 stands for an endless effect, which the one-shot particle notify
			// refuses and the timed ones accept.
			Out->Duration = Duration;
			return Out;
		}

		TArray<UFXSystemComponent*> Effects() const
		{
			TArray<UFXSystemComponent*> Out;
			// Looks at the components the caster owns, so effects belonging to another actor are
			// not found.
			Caster->GetComponents(Out);
			return Out;
		}

		static FString Details(const TCHAR* Category)
		{
			FString Out;
			for (const FEngineEvent& Event : FEngineEventLog::Get().GetEvents(Category))
			{
				// Every entry ends in "; ", the last one too, and entries keep the log's order.
				// Expected strings therefore need the trailing separator and fail when the order
				// changes.
				Out += Event.Subject + TEXT(" ") + Event.Detail + TEXT("; ");
			}
			return Out;
		}

		ASkillTestCharacter* Caster = nullptr;
		ASkillTestCharacter* Foe = nullptr;
		USkeletalMeshComponent* Mesh = nullptr;
	};
}

TEST_F(FEffectWorld, AParticleNotifySpawnsAtTheSocketFrameWithItsPoolAndSkipsAnEndlessTemplate)
{
	UAN_PlayParticleEffect* Notify = NewObject<UAN_PlayParticleEffect>(GetTransientPackage());
	EXPECT_FALSE(Notify->Attached);
	Notify->SocketName = FName(TEXT("hand"));
	Notify->LocationOffset = FVector(10.0, 0.0, 0.0);
	Notify->bAbsoluteRotation = true;
	Notify->PSTemplate = Asset<UParticleSystem>(TEXT("P_Endless"), 0.0f);
	// A one-shot notify has no end event that could stop the effect, so an endless template yields
	// no component.
	EXPECT_EQ(Notify->SpawnParticleSystem(Mesh, nullptr), nullptr);
	Notify->PSTemplate = Asset<UParticleSystem>(TEXT("P_Slash"), 0.5f);
	UFXSystemComponent* Effect = Notify->SpawnParticleSystem(Mesh, nullptr);
	ASSERT_NE(Effect, nullptr);
	// 10 cm along the socket's X axis (the socket is turned 90 degrees in the mesh).
	const FVector Expected = Mesh->GetSocketTransform(FName(TEXT("hand"))).TransformPosition(FVector(10.0, 0.0, 0.0));
	EXPECT_TRUE(Effect->GetComponentLocation().Equals(Expected, 1e-6));
	// Without attachment the socket gives just the starting place; the effect does not follow the
	// mesh afterwards.
	EXPECT_EQ(Effect->GetAttachParent(), nullptr);
	EXPECT_EQ(Effect->PoolingMethod, ENCPoolMethod::AutoRelease);
	EXPECT_TRUE(Effect->bAbsoluteRotation);
	EXPECT_TRUE(Effect->IsActive());
	// The attribute form plays the designer's template for a caster that is no hero.
	UAN_PlayAttributeEffect* Attribute = NewObject<UAN_PlayAttributeEffect>(GetTransientPackage());
	Attribute->PSTemplate = Notify->PSTemplate;
	ASSERT_NE(Attribute->SpawnParticleSystem(Mesh, nullptr), nullptr);
	// Two spawns, one from each notify: the refused endless template left no entry.
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Effect.Spawn")), 2);
}

TEST_F(FEffectWorld, ADelayedNiagaraEffectFiredTwiceWithinItsDelayActivatesOnlyTheSecond)
{
	UAN_PlayNiagaraEffect* Notify = NewObject<UAN_PlayNiagaraEffect>(GetTransientPackage());
	Notify->Template = Asset<UNiagaraSystem>(TEXT("NS_Burst"), 2.0f);
	Notify->SpawnDelay = 0.2f;
	// The component exists at once and is returned inactive; the delay holds back its activation,
	// not its creation.
	UFXSystemComponent* First = Notify->SpawnEffect(Mesh, nullptr);
	ASSERT_NE(First, nullptr);
	EXPECT_FALSE(First->IsActive());
	RunFor(0.1f);
	// Fired on the same notify object 0.1 s into the first delay, which replaces the pending start
	// instead of adding another.
	UFXSystemComponent* Second = Notify->SpawnEffect(Mesh, nullptr);
	ASSERT_NE(Second, nullptr);
	// Now at 0.25 s: the first would have started at 0.2 s had its start survived, and the second
	// is not due until 0.3 s.
	RunFor(0.15f);
	EXPECT_FALSE(First->IsActive());
	EXPECT_FALSE(Second->IsActive());
	// At 0.35 s the second has started, and the first stays inactive for good.
	RunFor(0.1f);
	EXPECT_FALSE(First->IsActive());
	EXPECT_TRUE(Second->IsActive());
	// Without a delay it starts at once.
	Notify->SpawnDelay = 0.0f;
	EXPECT_TRUE(Notify->SpawnEffect(Mesh, nullptr)->IsActive());
}

TEST_F(FEffectWorld, TimedEffectsLastTheirWindowAndATrailRunsBetweenTheDesignersSockets)
{
	UANS_TimedParticleEffect* Timed = NewObject<UANS_TimedParticleEffect>(GetTransientPackage());
	// Endless is allowed here, since NotifyEnd closes the window.
	Timed->PSTemplate = Asset<UParticleSystem>(TEXT("P_Aura"), 0.0f);
	Timed->SocketName = FName(TEXT("hand"));
	Timed->Scale_ = FVector(2.0, 2.0, 2.0);
	struct FCase
	{
		bool bDestroyAtEnd;
		bool bAliveAfter;
	};
	// The flag decides what the end of the window does: without it the component stays,
	// deactivated; with it the component is destroyed.
	for (const FCase& Case : {FCase{false, true}, FCase{true, false}})
	{
		Timed->bDestroyAtEnd = Case.bDestroyAtEnd;
		Timed->NotifyBegin(Mesh, nullptr, 1.0f, FAnimNotifyEventReference());
		TArray<UFXSystemComponent*> Spawned = Effects();
		ASSERT_EQ(Spawned.Num(), 1);
		// A weak pointer, because the component may be gone after the end and a raw pointer could
		// not tell.
		TWeakObjectPtr<UFXSystemComponent> Effect = Spawned[0];
		EXPECT_EQ(Effect->GetAttachSocketName(), FName(TEXT("hand")));
		EXPECT_TRUE(Effect->GetRelativeScale3D().Equals(FVector(2.0, 2.0, 2.0)));
		Timed->NotifyEnd(Mesh, nullptr, FAnimNotifyEventReference());
		// The destruction shows after a frame, so validity is checked only then.
		Harness.RunFrames(1);
		EXPECT_EQ(Effect.IsValid(), Case.bAliveAfter) << Case.bDestroyAtEnd;
		if (UFXSystemComponent* Alive = Effect.Get())
		{
			EXPECT_FALSE(Alive->IsActive());
			// The survivor of the first case has to go, as the second expects exactly one effect
			// on the caster.
			Alive->DestroyComponent();
			Harness.RunFrames(1);
		}
	}

	UANS_Trail* Trail = NewObject<UANS_Trail>(GetTransientPackage());
	Trail->PSTemplate = Asset<UParticleSystem>(TEXT("P_Swing"), 0.0f);
	// No socket names are set on the notify; the names logged below are the ones it brings itself.
	Trail->NotifyBegin(Mesh, nullptr, 0.5f, FAnimNotifyEventReference());
	Trail->NotifyTick(Mesh, nullptr, 0.1f, FAnimNotifyEventReference());
	Trail->NotifyEnd(Mesh, nullptr, FAnimNotifyEventReference());
	// A single entry, although the tick also ran: the trail starts once and the tick adds no
	// further start.
	EXPECT_EQ(Details(TEXT("Effect.Trail")), TEXT("P_Swing First=Trail_Start Second=Trail_End; "));
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Effect.TrailEnd")), 1);
	EXPECT_EQ(Trail->SecondSocketName, FName(TEXT("Trail_End")));
}

TEST_F(FEffectWorld, BeamsPointAtTheEnemyOrTheirEndSocket)
{
	// The beam notify takes its target from the caster's present enemy, so this has to be set
	// before it fires.
	Caster->SetEnemyPresent(Foe);
	UAN_BeamParticle* Beam = NewObject<UAN_BeamParticle>(GetTransientPackage());
	Beam->PSTemplate_ = Asset<UParticleSystem>(TEXT("P_Beam"), 1.0f);
	Beam->SocketName_ = FName(TEXT("hand"));
	Beam->TargetActorParametorName_ = FName(TEXT("Target"));
	Beam->Notify(Mesh, nullptr, FAnimNotifyEventReference());
	EXPECT_EQ(Details(TEXT("Effect.Parameter")), TEXT("P_Beam Target=") + Foe->GetName() + TEXT("; "));

	// Drops the target entry of the first beam, which would otherwise stand in front of the
	// expected text.
	FEngineEventLog::Get().Clear();
	UANS_TimedBeamParticleEffect* Timed = NewObject<UANS_TimedBeamParticleEffect>(GetTransientPackage());
	Timed->PSTemplate = Beam->PSTemplate_;
	Timed->SocketName = FName(TEXT("Trail_Start"));
	Timed->BeamEndSocketName_ = FName(TEXT("Trail_End"));
	Timed->BeamEndParametorName_ = FName(TEXT("End"));
	Timed->BeamWidthParametorName_ = FName(TEXT("Width"));
	Timed->BeamWidth_ = 1.5f;
	// Logs three values in a fixed order: the unit direction between the sockets, the offset from
	// start to end (160 - 100 = 60 in height) and the width.
	Timed->NotifyBegin(Mesh, nullptr, 1.0f, FAnimNotifyEventReference());
	// The end socket stands 60 cm above the start socket.
	EXPECT_EQ(Details(TEXT("Effect.Parameter")), TEXT("P_Beam Dir=(X=0,Y=0,Z=1); P_Beam End=(X=0,Y=0,Z=60); P_Beam Width=1.5; "));
	// Without the end socket only the width is set.
	FEngineEventLog::Get().Clear();
	// The mesh has no socket of this name, so direction and end point cannot be worked out and are
	// left unset instead of being sent as zero.
	Timed->BeamEndSocketName_ = FName(TEXT("missing"));
	Timed->NotifyBegin(Mesh, nullptr, 1.0f, FAnimNotifyEventReference());
	EXPECT_EQ(Details(TEXT("Effect.Parameter")), TEXT("P_Beam Width=1.5; "));
}
