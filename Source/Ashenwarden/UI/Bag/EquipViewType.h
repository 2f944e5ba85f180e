// What count an equipment box shows: None and Default the held count, Awakening the held count
// against the awakening need, Upgrade the held count against the upgrade need.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"

AW_ENUM(EEquipViewType, uint8,
	None = 0,
	Default = 1,
	Awakening = 2,
	Upgrade = 3)
