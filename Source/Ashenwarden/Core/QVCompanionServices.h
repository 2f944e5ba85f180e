// What the model asks of the battle's companions (the world layer): the team manager installs
// itself while a battle level is up; before that, after it, and in tests without it, the neutral
// answers below stand (nothing happens).
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVServices.h"
#include "Engine/Core/CoreMinimal.h"

class IQVCompanionServices
{
public:
	virtual ~IQVCompanionServices() = default;

	// The side's equipped pet changed to PetID (0: none): the pet out in the battle follows.
	virtual void PetEquipChanged(int32 Side, int32 PetID) {}
};

inline IQVCompanionServices& GetCompanionServices() { return TQVServices<IQVCompanionServices>::Get(); }
