/*
 * Sorts equip types into families and steps from one record to its neighbour. GetNext and
 * GetBefore both go through Neighbour, which picks the controller by the record's equip type and
 * asks it for the next or previous record. The client data manager is looked up on each call, so
 * nothing is cached here.
 */
#include "Ashenwarden/UI/Bag/EquipFamilies.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Accessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_Belt.h"
#include "Ashenwarden/UI/Controller/Ctrl_Class.h"
#include "Ashenwarden/UI/Controller/Ctrl_Glove.h"
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"

namespace AwEquipFamilies
{
	bool IsGradedFamily(EEquipType Type)
	{
		// Treasures are not graded here: IsTreasure covers them, and no type is in both groups.
		return Type == EEquipType::Weapon || Type == EEquipType::Accessory || Type == EEquipType::Class || Type == EEquipType::Belt ||
			Type == EEquipType::Glove;
	}

	bool IsTreasure(EEquipType Type)
	{
		return Type == EEquipType::TreasureRing || Type == EEquipType::TreasureNecklace || Type == EEquipType::TreasureEarring;
	}

	namespace
	{
		// The direction is a flag so that the choice of controller is written once for both ways.
		// A new family needs a case here, or both directions return null for it.
		UData_EquipBase* Neighbour(const UData_EquipBase* Record, bool bNext)
		{
			const UClientDataManager* Client = UClientDataManager::_Instance.Get();
			if (!Record || !Client)
			{
				return nullptr;
			}
			// Each case casts the record to the class its controller works with, so the equip type
			// of a record has to agree with its actual class.
			switch (Record->GetEquipType())
			{
			case EEquipType::Weapon:
				return Client->CtrlWeapon ? (bNext ? Client->CtrlWeapon->GetNext(Cast<UData_EquipWeapon>(Record)) : Client->CtrlWeapon->GetBefore(Cast<UData_EquipWeapon>(Record))) : nullptr;
			case EEquipType::Accessory:
				return Client->CtrlAccessory ? (bNext ? Client->CtrlAccessory->GetNext(Cast<UData_EquipAccessory>(Record)) : Client->CtrlAccessory->GetBefore(Cast<UData_EquipAccessory>(Record))) : nullptr;
			case EEquipType::Class:
				return Client->CtrlClass ? (bNext ? Client->CtrlClass->GetNext(Cast<UData_EquipClass>(Record)) : Client->CtrlClass->GetBefore(Cast<UData_EquipClass>(Record))) : nullptr;
			case EEquipType::Belt:
				return Client->CtrlBelt ? (bNext ? Client->CtrlBelt->GetNext(Cast<UData_Belt>(Record)) : Client->CtrlBelt->GetBefore(Cast<UData_Belt>(Record))) : nullptr;
			case EEquipType::Glove:
				return Client->CtrlGlove ? (bNext ? Client->CtrlGlove->GetNext(Cast<UData_Glove>(Record)) : Client->CtrlGlove->GetBefore(Cast<UData_Glove>(Record))) : nullptr;
			// The three treasure kinds share one controller, which is handed the record itself and
			// so can tell the kinds apart.
			case EEquipType::TreasureRing:
			case EEquipType::TreasureNecklace:
			case EEquipType::TreasureEarring:
				return Client->Ctrl_Treasure ? (bNext ? Client->Ctrl_Treasure->GetNextTreasure(Cast<UData_Treasure>(Record)) : Client->Ctrl_Treasure->GetBeforeTreasure(Cast<UData_Treasure>(Record))) : nullptr;
			default:
				return nullptr;
			}
		}
	}

	UData_EquipBase* GetNext(const UData_EquipBase* Record) { return Neighbour(Record, true); }
	UData_EquipBase* GetBefore(const UData_EquipBase* Record) { return Neighbour(Record, false); }
}
