/*
 * Decides whether an equipment set counts as complete by checking its members against the player
 * data, and keeps the answer in one flag that queries reuse once it is true.
 */
#include "Ashenwarden/UI/Controller/Data_Collection_Equip.h"

#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/Collection_EquipTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"

int32 UData_Collection_Equip::GetID() const
{
	return EquipRow_ ? EquipRow_->ID : 0;
}

void UData_Collection_Equip::UpdateState()
{
	if (!EquipRow_)
	{
		return;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// Starts true and is cleared by the first member that fails, so a row with an empty member
	// list counts as complete.
	bool bAll = true;
	for (const int32 ItemID : EquipRow_->CollectionList)
	{
		const FItemRow* Item = Tables ? Tables->ItemTable_Find(ItemID) : nullptr;
		const EEquipType Type = Item ? UQVConvertUtil::Convert_EItemCategoryToEEquipType(Item->Category, EMoneyKind::None) : EEquipType::None;
		// A member whose item row is not found fails the set, as does missing player data.
		if (!Item || !Data || !Data->Common_IsEnable(Type, ItemID) || Data->Common_GetAwakenLevel(Type, ItemID) < EquipRow_->AwakenLevel)
		{
			bAll = false;
			break;
		}
	}
	CollectionActivate = bAll;
}

bool UData_Collection_Equip::IsCollectionActivate()
{
	if (!CollectionActivate)
	{
		UpdateState();
	}
	return CollectionActivate;
}
