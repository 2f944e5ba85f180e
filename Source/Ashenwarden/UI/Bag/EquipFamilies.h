// What the equipment screens ask of an item's family by its equip type: the next and previous
// record of the family's chain (by identifier, from the client data manager's controllers; null at
// either end, for other kinds or without the controller). Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_EquipBase.h"

namespace AwEquipFamilies
{
	// Whether the type is one of the five graded equipment families (weapon, accessory, class,
	// belt, glove).
	bool IsGradedFamily(EEquipType Type);
	bool IsTreasure(EEquipType Type);
	UData_EquipBase* GetNext(const UData_EquipBase* Record);
	UData_EquipBase* GetBefore(const UData_EquipBase* Record);
}
