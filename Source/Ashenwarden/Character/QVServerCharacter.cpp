/*
 * Creates the status component during property setup but initialises it only in BeginPlay, as team
 * 1, ServerPlayer, id 1, so its figures are not set up before play has begun.
 */
#include "Ashenwarden/Character/QVServerCharacter.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"

AQVServerCharacter::AQVServerCharacter()
{
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = false;
}

void AQVServerCharacter::PostInitProperties()
{
	Super::PostInitProperties();
	CharacterStatus = CreateDefaultSubobject<UCharacterStatusComponent>(FName(TEXT("CharacterStatus")));
}

void AQVServerCharacter::BeginPlay()
{
	Super::BeginPlay();
	if (CharacterStatus)
	{
		CharacterStatus->InitCharacterStatus(1, ECharacterCategory::ServerPlayer, 1);
	}
}
