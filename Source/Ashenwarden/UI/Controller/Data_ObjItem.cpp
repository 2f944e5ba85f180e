/*
 * Answers the equipment-record getters for a plain item from the player data, falling back to the
 * base name or an empty sprite when the id is below 1.
 */
#include "Ashenwarden/UI/Controller/Data_ObjItem.h"

#include <algorithm>
#include <limits>

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Framework/PaperSprite.h"

FText UData_ObjItem::GetFTextName() const
{
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	return ItemID_ >= 1 && Data ? Data->Item_GetName(ItemID_) : UData_EquipBase::GetFTextName();
}

int32 UData_ObjItem::GetCount() const
{
	// An amount of 3,000,000,000 comes out as 2,147,483,647 instead of wrapping below 0.
	return int32(std::clamp<int64>(Count_, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

TSoftObjectPtr<UPaperSprite> UData_ObjItem::GetUPaperSprite() const
{
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (ItemID_ < 1 || !Data)
	{
		return TSoftObjectPtr<UPaperSprite>();
	}
	TSoftObjectPtr<UPaperSprite> Sprite = Data->Item_GetSprite(ItemID_);
	// A reference that is set but not in memory is loaded here, blocking, so GetObjectSprite can
	// take the pointer at once.
	if (!Sprite.IsNull() && !Sprite.IsValid())
	{
		Sprite.LoadSynchronous();
	}
	return Sprite;
}

UPaperSprite* UData_ObjItem::GetObjectSprite() const
{
	return GetUPaperSprite().Get();
}
