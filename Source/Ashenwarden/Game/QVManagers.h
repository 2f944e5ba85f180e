// The game's managers and the one order in which the game instance's collection creates them.
#pragma once

#include "Engine/Core/CoreMinimal.h"

struct FQVManagers
{
	// The creation order, by class name. The client data manager comes before the table manager:
	// the table manager's Initialize fills the client player data's caches.
	static const TArray<FString>& GetCreationOrder();
	// Gives the order to the subsystem collection and makes sure every manager class of the game is
	// linked into the program.
	static void Register();
};
