// UProjectileManager: the battle level's keeper of live projectiles and gimmicks. Here only its
// life with the battle game mode (made and initialised in InitGame, outer: the mode); the
// projectile bookkeeping comes with the projectiles.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UProjectileManager : public UObject
{
	AW_CLASS(UProjectileManager, UObject)

public:
	void Init() { bInitialised = true; }
	bool IsInitialised() const { return bInitialised; }

private:
	bool bInitialised = false;
};
