// Numbered (value, stat kind) column pairs, as the pets and souls tables write their stats:
// "<ValueBase>1" with "<TypeBase>1" up to the table's slot count.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

namespace AwStatSlots
{
	// A slot with value 0 or no stat kind adds nothing, and a stat named twice keeps the later value.
	template <typename EStat>
	void ReadStatSlots(const FJsonObject* Row, const TCHAR* EnumName, const TCHAR* ValueBase, const TCHAR* TypeBase, int32 NumSlots,
		TMap<EStat, int64>& Out)
	{
		for (int32 Slot = 1; Slot <= NumSlots; ++Slot)
		{
			const int32 Value = UQVTableBase::GetInt(Row, UQVTableBase::NumberedKey(ValueBase, Slot));
			if (Value == 0)
			{
				continue;
			}
			const EStat Stat = UQVTableBase::GetEnum<EStat>(Row, EnumName, UQVTableBase::NumberedKey(TypeBase, Slot));
			if (Stat == EStat::None)
			{
				continue;
			}
			Out.Add(Stat, int64(Value));
		}
	}
}
