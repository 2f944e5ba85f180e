#include "Ashenwarden/Character/QVCharacterWorld.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Framework/World.h"

AQVCharacter* IQVCharacterWorld::FindHighPriorityEnemy(AQVCharacter* Character)
{
	return nullptr;
}

void IQVCharacterWorld::GetTeamCharacters(UWorld* World, int32 TeamID, TArray<AQVCharacter*>& Out)
{
	Out.Reset();
}

void IQVCharacterWorld::GetRangeInCharacters(UWorld* World, const FHitCollision& Shape, int32 TeamID, const FTransform& Transform,
	const AActor* Ignore, TArray<AQVCharacter*>& Out)
{
	Out.Reset();
}

void IQVCharacterWorld::GetRangeInCharacters(UWorld* World, float Range, int32 TeamID, const FTransform& Transform, TArray<AQVCharacter*>& Out)
{
	Out.Reset();
}
