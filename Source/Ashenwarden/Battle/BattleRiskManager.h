// ABattleRiskManager: the battle level's risk actor, spawned by the battle game mode's InitGame. Here
// only the actor; the risk rules come with it.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

class ABattleRiskManager : public AActor
{
	AW_CLASS(ABattleRiskManager, AActor)
};
