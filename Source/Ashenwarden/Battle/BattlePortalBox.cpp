/*
 * Binds its overlap handlers once the properties are set, takes the portal's direction from the
 * level's placement data, and turns entries into a running count and, for heroes, a log line. In
 * this code the direction only chooses the words of that line.
 */
#include "Ashenwarden/Battle/BattlePortalBox.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"

ABattlePortalBox::ABattlePortalBox() { NextStage = true; }

void ABattlePortalBox::PostInitProperties()
{
	Super::PostInitProperties();
	OnActorBeginOverlap.AddUObject(this, &ABattlePortalBox::OnOverlapBegin);
	OnActorEndOverlap.AddUObject(this, &ABattlePortalBox::OnOverlapEnd);
}

void ABattlePortalBox::BeginPlay() { Super::BeginPlay(); }

void ABattlePortalBox::ApplyLevelProperties(const FLevelActorProperties& Properties)
{
	Super::ApplyLevelProperties(Properties);
	// Only a list of exactly one number is taken: [0] means the way back, [1] the way on.
	// Otherwise the current value stays.
	if (const TArray<double>* Values = Properties.FindNumbers(TEXT("NextStage")); Values && Values->Num() == 1)
	{
		NextStage = (*Values)[0] != 0.0;
	}
}

// Entering the portal takes no action of its own; the count (every actor) and the line (the heroes) are for traces.
void ABattlePortalBox::OnOverlapBegin(AActor* OverlappedActor, AActor* OtherActor)
{
	++OverlapBeginCount_;
	if (!Cast<AQVPlayerCharacter>(OtherActor))
	{
		return;
	}
	UE_LOG(LogAshenwarden, Display, TEXT("Portal %s: %s entered (%s), %d entries"), *GetName(), OtherActor ? *OtherActor->GetName() : TEXT("none"),
		NextStage ? TEXT("the way on") : TEXT("the way back"), OverlapBeginCount_);
}

void ABattlePortalBox::OnOverlapEnd(AActor* OverlappedActor, AActor* OtherActor) {}
