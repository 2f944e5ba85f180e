// The tab-cursor keys of the main-menu pages that the menu-name enumeration does not name yet (the
// crafting sub-tab, the summon tab, the class screen, the growth menu's class page, the picture book
// and its equipment collection page). Their numbers
// are free places of that enumeration.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwMainMenuTab
{
	constexpr int32 Summon = 5;
	constexpr int32 Class = 8;
	constexpr int32 Making = 9;
	constexpr int32 Collection_Equip = 23;
	constexpr int32 Picture = 28;
}
