/*
 * Builds a query-only box as the actor's root and forwards its overlaps as actor-level events.
 * PostInitProperties has to run first, since ApplyLevelProperties resizes the box created there.
 */
#include "Engine/Physics/TriggerBox.h"

#include "Engine/Physics/PrimitiveComponent.h"

void ATriggerBox::PostInitProperties()
{
	Super::PostInitProperties();
	Box = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("CollisionComponent")));
	SetRootComponent(Box.Get());
	Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Box->SetCollisionResponseToAllChannels(ECR_Overlap);
	Box->SetGenerateOverlapEvents(true);
	Box->OnComponentBeginOverlap.AddUObject(this, &ATriggerBox::BoxBeginOverlap);
	Box->OnComponentEndOverlap.AddUObject(this, &ATriggerBox::BoxEndOverlap);
}

void ATriggerBox::ApplyLevelProperties(const FLevelActorProperties& Properties)
{
	FVector Extent;
	// Without an "Extent" property the box keeps the size it already has.
	if (Properties.GetVector(TEXT("Extent"), Extent))
	{
		Box->SetBoxExtent(Extent, false);
	}
}

void ATriggerBox::BoxBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
	int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	// A null actor and the trigger itself are not reported.
	if (OtherActor && OtherActor != this)
	{
		OnActorBeginOverlap.Broadcast(this, OtherActor);
	}
}

void ATriggerBox::BoxEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	// The same filter as for begin, so an ignored actor gets neither event.
	if (OtherActor && OtherActor != this)
	{
		OnActorEndOverlap.Broadcast(this, OtherActor);
	}
}
