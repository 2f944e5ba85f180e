// UCtrl_Rune: one record per rune row in the table's order, the held runes, and which rune the rune
// panel shows. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Rune.h"

class UCtrl_Rune : public UObject
{
	AW_CLASS(UCtrl_Rune, UObject)

public:
	TArray<TObjectPtr<UData_Rune>> DataRunes;

	void AddRune(UData_Rune* Rune)
	{
		if (Rune)
		{
			DataRunes.Add(Rune);
		}
	}
	UData_Rune* GetDataRuneByItemID(int32 ItemID) const;
	UData_Rune* GetEquipRune() const;
	TArray<UData_Rune*> GetHaveRunes() const;
	// Selects the rune(s) of the id and clears every other; null (all cleared) when none has it.
	UData_Rune* SelectRune(int32 ID);
};
