#include "Ashenwarden/Battle/BattlePortalBox.h"

ABattlePortalBox::ABattlePortalBox() { NextStage = true; }

void ABattlePortalBox::PostInitProperties()
{
	Super::PostInitProperties();
	OnActorBeginOverlap.AddUObject(this, &ABattlePortalBox::OnOverlapBegin);
	OnActorEndOverlap.AddUObject(this, &ABattlePortalBox::OnOverlapEnd);
}

void ABattlePortalBox::BeginPlay() { Super::BeginPlay(); }

// Entering the portal takes no action of its own; the count is for traces.
void ABattlePortalBox::OnOverlapBegin(AActor* OverlappedActor, AActor* OtherActor) { ++OverlapBeginCount_; }

void ABattlePortalBox::OnOverlapEnd(AActor* OverlappedActor, AActor* OtherActor) {}
