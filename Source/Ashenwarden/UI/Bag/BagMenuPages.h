// The main-menu page keys of the bag's sub-pages and of the equipment detail's kinds: the tab
// cursors (UUICommonDef::GetTapCursor / SetTapCursor) that remember the equipment page's family
// tab, the treasure page's sub-tab and the detail popup's tab per kind. They continue the keys of
// EMainMenuName (Option is 11) and stay below the cursor list's 50 entries.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"

namespace AwBagPage
{
	inline constexpr EMainMenuName Equip = EMainMenuName(12);
	inline constexpr EMainMenuName WeaponDetail = EMainMenuName(13);
	inline constexpr EMainMenuName AccessoryDetail = EMainMenuName(14);
	inline constexpr EMainMenuName GloveDetail = EMainMenuName(15);
	inline constexpr EMainMenuName BeltDetail = EMainMenuName(16);
	inline constexpr EMainMenuName Treasure = EMainMenuName(17);
	inline constexpr EMainMenuName TreasureRingDetail = EMainMenuName(18);
	inline constexpr EMainMenuName TreasureNecklaceDetail = EMainMenuName(19);
	inline constexpr EMainMenuName TreasureEarringDetail = EMainMenuName(20);
	inline constexpr EMainMenuName ArmorDetail = EMainMenuName(21);
}
