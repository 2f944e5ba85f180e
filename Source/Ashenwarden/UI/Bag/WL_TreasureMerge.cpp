#include "Ashenwarden/UI/Bag/WL_TreasureMerge.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"

void UWL_TreasureMerge::SelectTreasure(UData_Treasure* Treasure)
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (Treasure && Client && Client->Ctrl_Treasure && Client->Ctrl_Treasure->Merge_AddSource(Treasure))
	{
		UpdateData();
	}
}
