// ATriggerBox: a box volume that only reports what enters and leaves it ("TriggerBox" in a level,
// with "Extent": [x, y, z] half extents). Its box overlaps everything and blocks nothing; each
// begin or end overlap of the box is passed on as the actor's OnActorBeginOverlap and
// OnActorEndOverlap (the box's actor, the other actor).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Physics/PrimitiveComponent.h"

using FActorBeginOverlapSignature = TMulticastDelegate<void(AActor* OverlappedActor, AActor* OtherActor)>;
using FActorEndOverlapSignature = TMulticastDelegate<void(AActor* OverlappedActor, AActor* OtherActor)>;

class ATriggerBox : public AActor
{
	AW_CLASS(ATriggerBox, AActor)

public:
	void PostInitProperties() override;
	void ApplyLevelProperties(const FLevelActorProperties& Properties) override;
	UBoxComponent* GetCollisionComponent() const { return Box.Get(); }

	FActorBeginOverlapSignature OnActorBeginOverlap;
	FActorEndOverlapSignature OnActorEndOverlap;

private:
	void BoxBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
		bool bFromSweep, const FHitResult& SweepResult);
	void BoxEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);

	TWeakObjectPtr<UBoxComponent> Box;
};
