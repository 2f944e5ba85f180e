// USaveGame: the base of every object that is kept in a save slot. Its reflected fields
// (AW_REFLECT / AW_REFLECT_DERIVED in the subclass) are what a slot stores.
#pragma once

#include "Engine/Object/Object.h"

class USaveGame : public UObject
{
	AW_CLASS(USaveGame, UObject)
};
