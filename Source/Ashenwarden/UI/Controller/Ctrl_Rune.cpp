/*
 * Finds runes by scanning the records in the order they were added, and moves the selection by
 * rewriting the equip flag on each record.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Rune.h"

UData_Rune* UCtrl_Rune::GetDataRuneByItemID(int32 ItemID) const
{
	for (const TObjectPtr<UData_Rune>& Rune : DataRunes)
	{
		if (Rune && Rune->GetItemID() == ItemID)
		{
			return Rune.Get();
		}
	}
	return nullptr;
}

UData_Rune* UCtrl_Rune::GetEquipRune() const
{
	for (const TObjectPtr<UData_Rune>& Rune : DataRunes)
	{
		if (Rune && Rune->IsEquip())
		{
			return Rune.Get();
		}
	}
	return nullptr;
}

TArray<UData_Rune*> UCtrl_Rune::GetHaveRunes() const
{
	TArray<UData_Rune*> Out;
	for (const TObjectPtr<UData_Rune>& Rune : DataRunes)
	{
		if (Rune && Rune->IsHave())
		{
			Out.Add(Rune.Get());
		}
	}
	return Out;
}

UData_Rune* UCtrl_Rune::SelectRune(int32 ID)
{
	UData_Rune* Selected = nullptr;
	for (const TObjectPtr<UData_Rune>& Rune : DataRunes)
	{
		if (Rune)
		{
			const bool bThis = Rune->GetID() == ID;
			Rune->SetEquip(bThis);
			// If several records share the id, all of them are flagged and the last is returned,
			// while GetEquipRune gives the first.
			Selected = bThis ? Rune.Get() : Selected;
		}
	}
	return Selected;
}
