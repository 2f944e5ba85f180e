/*
 * Runs a fragment from hand-out to return: InitMesh requests the mesh, the completion callback
 * sets it and throws the piece, Tick runs the dissolve, and the pool life span ends the throw.
 * LoadSerial_ links a request to its hand-out, so that a late completion can be told apart and
 * dropped. Scale_ has to be set before the load completes, because the throw draws the final size
 * from it.
 */
#include "Ashenwarden/Control/Scene/CorpseFragment.h"

#include "Ashenwarden/Control/Feedback/FeedbackView.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Physics/StaticMeshComponent.h"
#include "Engine/Platform/EngineEventLog.h"

const FName ACorpseFragment::DissolveParameterName = FName(TEXT("DisolveAlpha"));
const FName ACorpseFragment::CollisionProfileName = FName(TEXT("CorpseFragment"));

namespace
{
	FString DescribeDissolve(const FEngineEventArgs& Args) { return FString::Printf(TEXT("DisolveAlpha=%.3f"), Args.Numbers[0]); }
}

ACorpseFragment::FCounts& ACorpseFragment::GetCounts()
{
	static FCounts Counts;
	return Counts;
}

ACorpseFragment::ACorpseFragment()
{
	// The dissolve advances in Tick, so the actor has to be able to tick.
	PrimaryActorTick.bCanEverTick = true;
}

void ACorpseFragment::PostInitProperties()
{
	Super::PostInitProperties();
	Mesh = CreateDefaultSubobject<UStaticMeshComponent>(FName(TEXT("Mesh")));
	if (Mesh)
	{
		if (USceneComponent* Root = GetRootComponent(); Root && Root != Mesh)
		{
			Mesh->SetupAttachment(Root);
		}
		SetRootComponent(Mesh);
		Mesh->AlwaysLoadOnClient = true;
		Mesh->AlwaysLoadOnServer = true;
		Mesh->bOwnerNoSee = false;
		Mesh->bCastDynamicShadow = true;
		Mesh->bAffectDynamicIndirectLighting = true;
		Mesh->bNotifyRigidBodyCollision = true;
		Mesh->SetSimulatePhysics(true);
		Mesh->SetEnableGravity(true);
		Mesh->SetMassOverrideInKg(NAME_None, MassInKg, true);
		Mesh->SetCollisionProfileName(CollisionProfileName, false);
		Mesh->SetGenerateOverlapEvents(false);
	}
	Fx = CreateDefaultSubobject<UParticleSystemComponent>(FName(TEXT("Fx")));
	if (Fx)
	{
		Fx->SetupAttachment(Mesh);
		Fx->PrimaryComponentTick.TickGroup = TG_PrePhysics;
	}
}

// A factor of 1.5 gives 1.0 to 1.5, a factor of 0.6 gives 0.6 to 1.0, and a factor of 1 stays 1.
float ACorpseFragment::DrawScale(float Factor)
{
	const float U = FMath::FRand();
	return FMath::Min(Factor, 1.0f) + FMath::Abs(Factor - 1.0f) * U;
}

void ACorpseFragment::SetScale(float Factor)
{
	// The undrawn factor is kept, because LoadAsyncComplete draws a new size from it; keeping the
	// drawn value would narrow the range the second time.
	Scale_ = Factor;
	if (!Mesh)
	{
		return;
	}
	const double S = double(DrawScale(Factor));
	Mesh->SetRelativeScale3D(FVector(S, S, S));
}

void ACorpseFragment::AddDirection(const FVector& InDirection)
{
	Direction_ = InDirection;
}

bool ACorpseFragment::InitMesh(const TSoftObjectPtr<UStaticMesh>& InMesh)
{
	SoftObjectMesh_ = InMesh;
	LoadAsyncLoad();
	return true;
}

void ACorpseFragment::LoadAsyncLoad()
{
	if (SoftObjectMesh_.IsNull())
	{
		// Nothing will ever arrive: the piece goes back at once rather than staying out of its pool.
		ReturnWithoutMesh();
		return;
	}
	// The serial is bound at request time, so the callback can compare the number of its own
	// request with the current one.
	UAssetManager::GetStreamableManager().RequestAsyncLoad(SoftObjectMesh_.ToSoftObjectPath(),
		FStreamableDelegate::CreateUObject(this, &ACorpseFragment::OnAsyncMeshLoaded, SoftObjectMesh_, LoadSerial_));
}

void ACorpseFragment::OnAsyncMeshLoaded(TSoftObjectPtr<UStaticMesh> LoadedMesh, int32 LoadSerial)
{
	// Mends a stray throw: a load that finished after its piece went back to the pool threw the
	// pooled piece (or one handed out anew for another body). Such a load throws nothing.
	if (LoadSerial != LoadSerial_ || !IsSpawnedInPool())
	{
		return;
	}
	if (Mesh)
	{
		// The lookup finds only objects already in memory, which is why it waits for the load. An
		// asset of another class casts to null, and the check below then sends the piece back.
		UStaticMesh* Loaded = Cast<UStaticMesh>(StaticFindObject(UObject::StaticClass(), LoadedMesh.ToString()));
		Mesh->SetStaticMesh(Loaded);
	}
	if (IsLoadAsyncLoad())
	{
		LoadAsyncComplete();
	}
	else
	{
		ReturnWithoutMesh();
	}
}

bool ACorpseFragment::IsLoadAsyncLoad() const
{
	return Mesh && Mesh->GetStaticMesh();
}

void ACorpseFragment::LoadAsyncComplete()
{
	if (Mesh)
	{
		const double S = double(DrawScale(Scale_));
		Mesh->SetRelativeScale3D(FVector(S, S, S));
	}
	// The life span starts at the throw, not at the hand-out, so a slow load does not shorten the
	// time the piece is seen.
	SetLifeSpanPool(ThrownLifeSpan);
	Shoot_ = true;
	bThrown = true;
	const float X = FMath::FRandRange(-300.0f, 300.0f);
	const float Y = FMath::FRandRange(-300.0f, 300.0f);
	const float Z = FMath::FRandRange(300.0f, 700.0f);
	const FVector V{double(X), double(Y), double(Z)};
	if (Mesh)
	{
		// The last argument makes the vector a change of velocity, so MassInKg does not weaken the
		// throw; the torque is likewise taken as an acceleration.
		Mesh->AddImpulse(V, NAME_None, true);
		Mesh->AddTorqueInRadians(V, NAME_None, true);
	}
	++GetCounts().Thrown;
	FEngineEventLog::Get().Add(ThrowCategory, GetName(),
		FString::Printf(TEXT("Impulse=%s Torque=%s Scale=%.3f"), *FeedbackView::FormatVector(V), *FeedbackView::FormatVector(V),
			Mesh ? Mesh->GetRelativeScale3D().X : 1.0));
	bDissolving = false;
	// Slot 0 alone decides whether the piece dissolves; with an opaque material there it keeps its
	// look until the life span ends.
	const UMaterialInterface* Slot0 = Mesh ? Mesh->GetMaterial(0) : nullptr;
	if (Slot0 && Slot0->GetBlendMode() == EBlendMode::BLEND_Translucent)
	{
		SetDissolveAlpha(1.0f);
		bDissolving = true;
		DissolveRemaining = DissolveSeconds;
		DissolveTime = DissolveSeconds;
		++GetCounts().Dissolves;
	}
}

void ACorpseFragment::SetDissolveAlpha(float Alpha)
{
	if (Mesh)
	{
		Mesh->SetScalarParameterValueOnMaterials(DissolveParameterName, Alpha);
	}
	// Written every frame of a dissolve: the raw alpha is kept and formatted when the log is read.
	FEngineEventArgs Args;
	Args.Numbers[0] = double(Alpha);
	FEngineEventLog::Get().AddDeferred(DissolveCategory, GetFName(), &DescribeDissolve, Args);
}

void ACorpseFragment::UnloadAsyncLoad()
{
	if (!Mesh)
	{
		return;
	}
	// The pool keeps this actor for reuse, so the scale and mesh of this throw must not stay on
	// it.
	Mesh->SetRelativeScale3D(FVector(1.0, 1.0, 1.0));
	Mesh->SetStaticMesh(nullptr);
	// The dissolve's dynamic materials belong to this throw; the next one makes its own.
	Mesh->EmptyOverrideMaterialsAndDestroyOwnDynamics();
}

void ACorpseFragment::BeginPlay()
{
	Super::BeginPlay();
	SumDT_ = 0.0f;
	Shoot_ = false;
}

void ACorpseFragment::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	Direction_ = FVector::ZeroVector;
	bDissolving = false;
	++LoadSerial_;
}

void ACorpseFragment::PoolEndPlay()
{
	Super::PoolEndPlay();
	UnloadAsyncLoad();
	// The serial moves on at hand-out and at return. A request made under serial 6 is stale once
	// the return makes it 7, and still is when the next hand-out makes it 8.
	++LoadSerial_;
	// A piece that never got its mesh was already counted by ReturnWithoutMesh, so it is not
	// counted again here.
	if (bThrown)
	{
		++GetCounts().Returned;
		FEngineEventLog::Get().Add(ReturnCategory, GetName(), TEXT("thrown"));
	}
	bThrown = false;
	bDissolving = false;
}

// With an empty reference this runs inside InitMesh, so the piece may be back in its pool before
// that call returns.
void ACorpseFragment::ReturnWithoutMesh()
{
	++GetCounts().NoMesh;
	FEngineEventLog::Get().Add(ReturnCategory, GetName(), TEXT("no mesh"));
	if (IsSpawnedInPool())
	{
		ReturnToPool();
	}
}

void ACorpseFragment::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (!bDissolving)
	{
		return;
	}
	DissolveRemaining -= DeltaSeconds;
	if (DissolveRemaining <= 0.0f)
	{
		// Clamping makes the last alpha exactly 0, and the write below still happens in this
		// frame. Halfway, with 0.35 of 0.7 s left, the alpha is 0.5.
		DissolveRemaining = 0.0f;
		bDissolving = false;
	}
	SetDissolveAlpha(DissolveTime > 0.0f ? DissolveRemaining / DissolveTime : 0.0f);
}
