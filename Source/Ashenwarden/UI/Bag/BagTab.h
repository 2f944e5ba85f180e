// The bag screen's tabs, in the order of its tab buttons and of its page switcher. The bag opens on the
// tab whose index the tab cursor of EMainMenuName::Inventory holds; the HUD's consumable keys and buff
// box, and the guide quest, open the bag on a tab by these numbers.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"

AW_ENUM(EBagTab, uint8,
	Equip = 0,
	Rune = 1,
	Craft = 2,
	Expendables = 3,
	Artifact = 4,
	Treasure = 5)
