/*
 * Helpers that the equipment record template calls for merge costs, sprites and stat labels.
 */
#include "Ashenwarden/UI/Controller/Data_EquipRow.h"

namespace AwEquipRecord
{
	int32 NeedCount(const TArray<FUpgradeNeedItem>& Needs, EItemCategory Category, int32 Default)
	{
		int32 Count = Default;
		const UTableManager* Tables = UTableManager::_Instance.Get();
		for (const FUpgradeNeedItem& Need : Needs)
		{
			const FItemRow* Item = Tables ? Tables->ItemTable_Find(Need.ItemID) : nullptr;
			if (Item && Item->Category == Category)
			{
				// There is no break, so a later match replaces an earlier one: matching entries of
				// 3 and then 5 give 5, not 8.
				Count = int32(Need.Count);
			}
		}
		return Count;
	}

	TSoftObjectPtr<UPaperSprite> LoadSprite(const FString& Path)
	{
		TSoftObjectPtr<UPaperSprite> Sprite(Path);
		// An empty path skips the load, and so does a sprite already in memory.
		if (!Sprite.IsNull() && !Sprite.IsValid())
		{
			Sprite.LoadSynchronous();
		}
		return Sprite;
	}

	FText IncreaseLabel(const FText& StatName)
	{
		if (StatName.IsEmpty())
		{
			return StatName;
		}
		return FText::Format(UStringMgr::GetStringShort(TEXT("{0}_Increase")), StatName);
	}
}
