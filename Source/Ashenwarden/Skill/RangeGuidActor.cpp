/*
 * Builds a scene root with a draw component beneath it, then poses the actor at a hit shape's
 * frame and passes the shape on for drawing. GuideTransform does the placement maths without
 * touching an actor, so the pose can also be asked for alone. InitData applies that pose and can
 * run again for each new shape, because it overwrites location, rotation and scale. The two text
 * conversions store a guide class by name and check its type when reading it back.
 */
#include "Ashenwarden/Skill/RangeGuidActor.h"

#include "Ashenwarden/Skill/RangeGuidDrawComponent.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/StreamableManager.h"

ARangeGuidActor::ARangeGuidActor()
{
	PrimaryActorTick.bCanEverTick = false;
}

void ARangeGuidActor::PostInitProperties()
{
	Super::PostInitProperties();
	if (IsTemplate())
	{
		return;
	}
	SceneComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
	SetRootComponent(SceneComponent);
	GuidDrawComponent = CreateDefaultSubobject<URangeGuidDrawComponent>(TEXT("GuidDrawComponent"));
	if (GuidDrawComponent)
	{
		GuidDrawComponent->SetupAttachment(SceneComponent);
		GuidDrawComponent->PrimaryComponentTick.TickGroup = TG_PrePhysics;
		GuidDrawComponent->SetCollisionProfileName(FName(TEXT("NoCollision")), false);
		GuidDrawComponent->SetGenerateOverlapEvents(false);
		GuidDrawComponent->SetCanEverAffectNavigation(false);
	}
}

FTransform ARangeGuidActor::GuideTransform(const FHitCollision& Collision, const USkeletalMeshComponent* Mesh, FName SocketName)
{
	FTransform Base = FTransform::Identity;
	if (Mesh)
	{
		if (!SocketName.IsNone() && Mesh->DoesSocketExist(SocketName))
		{
			Base = Mesh->GetSocketTransform(SocketName);
		}
		else
		{
			// The mesh faces its +Y axis: the guide's X follows it.
			const FTransform Turn(FRotator(0.0, 90.0, 0.0), FVector::ZeroVector, FVector::OneVector);
			Base = Turn * Mesh->GetComponentTransform();
		}
	}
	const FTransform Local(Collision.Rotation, Collision.Location, FVector::OneVector);
	// The left transform applies first. With no socket and an unscaled, unrotated mesh at the
	// origin, Location (100, 0, 0) ends at (0, 100, 0).
	return Local * Base;
}

void ARangeGuidActor::InitData(FHitCollision& Collision, USkeletalMeshComponent* Mesh, FName SocketName)
{
	const FTransform Placed = GuideTransform(Collision, Mesh, SocketName);
	// Placed as it stands: no sweep, no teleport.
	SetActorLocationAndRotation(Placed.GetTranslation(), Placed.Rotator());
	SetActorScale3D(Placed.GetScale3D());
	if (GuidDrawComponent)
	{
		GuidDrawComponent->InitData(Collision);
	}
}

FString TReflectAsText<TSubclassOf<ARangeGuidActor>>::ToText(const TSubclassOf<ARangeGuidActor>& Class)
{
	return Class.Get() ? Class.Get()->GetName() : FString();
}

bool TReflectAsText<TSubclassOf<ARangeGuidActor>>::FromText(TSubclassOf<ARangeGuidActor>& Class, const FString& Text)
{
	if (Text.IsEmpty())
	{
		Class = nullptr;
		return true;
	}
	UClass* Found = Text.StartsWith(TEXT("/")) ? StaticLoadClass(ARangeGuidActor::StaticClass(), nullptr, Text) : UClass::FindClass(Text);
	// A class of another kind that carries the name is dropped here and the call fails; empty text
	// is the one input that gives no class and still succeeds.
	Class = Found && Found->IsChildOf(ARangeGuidActor::StaticClass()) ? Found : nullptr;
	return Class.Get() != nullptr;
}
