/*
 * Fills in and reads back the data around a collision query: ignore lists and object-type masks
 * going in, hit and overlap records coming out. Actors and components are held by weak pointers,
 * so a record does not keep its objects alive and the getters return null once they are gone.
 * Callers have to test each result before using it.
 */
#include "Engine/Physics/CollisionTypes.h"

#include "Engine/Framework/Actor.h"
#include "Engine/Physics/PrimitiveComponent.h"

const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;
const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
const FCollisionObjectQueryParams FCollisionObjectQueryParams::DefaultObjectQueryParam;

void FCollisionQueryParams::AddIgnoredActor(const AActor* Actor)
{
	// A null adds no entry, so the constructor can pass on its default null actor.
	if (Actor)
	{
		IgnoredActors.Add(TWeakObjectPtr<AActor>(const_cast<AActor*>(Actor)));
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& Actors)
{
	for (AActor* Actor : Actors)
	{
		AddIgnoredActor(Actor);
	}
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* Component)
{
	if (Component)
	{
		IgnoredComponents.Add(TWeakObjectPtr<UPrimitiveComponent>(const_cast<UPrimitiveComponent*>(Component)));
	}
}

bool FCollisionQueryParams::IsIgnored(const AActor* Actor, const UPrimitiveComponent* Component) const
{
	for (const TWeakObjectPtr<AActor>& Ignored : IgnoredActors)
	{
		// An entry whose actor is gone yields null; without the test of Actor, a component with no
		// owner would match it and be ignored.
		if (Actor && Ignored.Get() == Actor)
		{
			return true;
		}
	}
	for (const TWeakObjectPtr<UPrimitiveComponent>& Ignored : IgnoredComponents)
	{
		if (Component && Ignored.Get() == Component)
		{
			return true;
		}
	}
	return false;
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(InitType Init)
{
	switch (Init)
	{
	case AllObjects:
		ObjectTypesToQuery = 0xffffffffu;
		break;
	case AllStaticObjects:
		AddObjectTypesToQuery(ECC_WorldStatic);
		break;
	case AllDynamicObjects:
		// Bits 1, 2, 5, 6 and 7, a mask of 0xE6; the trace and game channels stay out.
		AddObjectTypesToQuery(ECC_WorldDynamic);
		AddObjectTypesToQuery(ECC_Pawn);
		AddObjectTypesToQuery(ECC_PhysicsBody);
		AddObjectTypesToQuery(ECC_Vehicle);
		AddObjectTypesToQuery(ECC_Destructible);
		break;
	}
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(const TArray<EObjectTypeQuery>& ObjectTypes)
{
	// An empty array leaves the mask at 0, for which IsValid is false.
	for (const EObjectTypeQuery Type : ObjectTypes)
	{
		AddObjectTypesToQuery(ConvertToCollisionChannel(Type));
	}
}

void FHitResult::Reset(float InTime, bool bPreserveTraceData)
{
	// Copied out first, because the assignment below overwrites every field, the actor and
	// component included.
	const FVector SavedStart = TraceStart;
	const FVector SavedEnd = TraceEnd;
	*this = FHitResult(InTime);
	if (bPreserveTraceData)
	{
		TraceStart = SavedStart;
		TraceEnd = SavedEnd;
	}
}

void FHitResult::SetActorAndComponent(AActor* InActor, UPrimitiveComponent* InComponent)
{
	HitActor = InActor;
	Component = InComponent;
}

FOverlapInfo::FOverlapInfo(UPrimitiveComponent* InComponent)
{
	// The owner is read once, here; comparing two infos looks at the component alone.
	OverlapInfo.SetActorAndComponent(InComponent ? InComponent->GetOwner() : nullptr, InComponent);
}

AActor* FHitResult::GetActor() const
{
	return HitActor.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
	return Component.Get();
}

AActor* FOverlapResult::GetActor() const
{
	return OverlapObjectHandle.Get();
}

UPrimitiveComponent* FOverlapResult::GetComponent() const
{
	return Component.Get();
}
