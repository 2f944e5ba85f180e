// FSkillInfoRow: one skill of a ready-made opponent profile (the advancement and test opponents).
// A profile always carries NumOpponentSkills entries; an ID of 0 marks an empty one.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

struct FSkillInfoRow
{
	int32 ID = 0;
	int32 Level = 0;
	int32 AwakenLevel = 0;
	int32 Count = 0;

	bool operator==(const FSkillInfoRow& Other) const = default;
};

namespace AwOpponentSkills
{
	// Entries in a profile, and the slots the table files fill ("SkillID01" .. "SkillID07").
	constexpr int32 NumOpponentSkills = 9;
	constexpr int32 NumSkillColumns = 7;

	// The nine entries of a profile row. A slot whose "SkillIDnn" is 0 stays empty and its level
	// columns are not read; a filled slot gets Count.
	inline TArray<FSkillInfoRow> ReadSkills(const FJsonObject* Row, int32 Count)
	{
		TArray<FSkillInfoRow> Skills;
		Skills.SetNum(NumOpponentSkills);
		for (int32 Slot = 1; Slot <= NumSkillColumns; ++Slot)
		{
			const int32 SkillID = UQVTableBase::GetInt(Row, UQVTableBase::NumberedKey(TEXT("SkillID"), Slot));
			if (SkillID == 0)
			{
				continue;
			}
			FSkillInfoRow& Entry = Skills[Slot - 1];
			Entry.ID = SkillID;
			Entry.AwakenLevel = UQVTableBase::GetInt(Row, UQVTableBase::NumberedKey(TEXT("SkillAwakeLevel"), Slot));
			Entry.Level = UQVTableBase::GetInt(Row, UQVTableBase::NumberedKey(TEXT("SkillLevel"), Slot));
			Entry.Count = Count;
		}
		return Skills;
	}
}
