/*
 * Derives summon levels and their thresholds from chance rows, with the caller's Find choosing the
 * family's table.
 */
#include "Ashenwarden/UI/Controller/Ctrl_SummonEquip.h"

namespace AwSummonLevel
{
	int32 CurrentLevel(int64 Counter, FFindChance Find)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		// Scanning down makes the first row reached the highest: with thresholds 600, 1200 and
		// 2400 for levels 1 to 3, a counter of 1300 gives 2.
		for (int32 Level = MaxLevel; Tables && Level >= 1; --Level)
		{
			const FSummonChanceRow* Row = (Tables->*Find)(Level);
			if (Row && Counter >= Row->SummonCount)
			{
				return Level;
			}
		}
		return 0;
	}

	int32 MinCount(int32 Level, FFindChance Find)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FSummonChanceRow* Row = Tables ? (Tables->*Find)(Level) : nullptr;
		return Row ? Row->SummonCount : 0;
	}

	FContentInfo* ContentInfo()
	{
		FGameData* Record = UClientDataManager::GetGameData();
		return Record ? &Record->ContentInfo_ : nullptr;
	}
}
