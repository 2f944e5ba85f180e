// AQVServerCharacter: a plain actor (not pooled, no mesh) with one status component, used to
// compute the player's figures outside a battle, where no hero stands in the level. It never
// ticks; its status is set up as the player's team with the server-player category, which reads
// no character row, so only what needs no row is computed for it.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

class UCharacterStatusComponent;

class AQVServerCharacter : public AActor
{
	AW_CLASS(AQVServerCharacter, AActor)

public:
	AQVServerCharacter();
	void PostInitProperties() override;
	void BeginPlay() override;

	UCharacterStatusComponent* GetCharacterStatus() const { return CharacterStatus; }

	UCharacterStatusComponent* CharacterStatus = nullptr;
};
