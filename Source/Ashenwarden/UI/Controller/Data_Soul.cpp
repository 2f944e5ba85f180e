/*
 * Joins a soul's table row to the player's own entry for it, found by nID at each call. A missing
 * row, manager or player entry gives zero, false or an empty result. Mounting and releasing both
 * work on the slot numbered by the row's kind: the player data is changed first, then the matching
 * send call follows.
 */
#include "Ashenwarden/UI/Controller/Data_Soul.h"

#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/UI/Controller/Data_EquipRow.h"

UData_Soul* UData_Soul::SetData(const FSoulInfoRow* Row)
{
	SoulRow_ = Row;
	// The id is cleared along with the row, so a record bound to null holds id 0.
	nID = Row ? Row->nID : 0;
	return this;
}

void UData_Soul::CopyDefault(const UData_Soul* Source)
{
	if (Source)
	{
		SoulRow_ = Source->SoulRow_;
		nID = Source->GetID();
	}
}

FText UData_Soul::GetFTextName() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// The soul's id is also its key in the character table, whose row supplies the string key of
	// the name.
	const FCharacterRow* Character = Tables ? Tables->CharacterTable_Find(nID) : nullptr;
	const UStringMgr* Strings = UStringMgr::_Instance.Get();
	if (!SoulRow_ || !Character || !Strings)
	{
		return FText();
	}
	return Strings->GetStringTableByText(FName(TEXT("/Game/StringTables/CharacterNameStrings.CharacterNameStrings")), Character->TableInKey);
}

int32 UData_Soul::GetLevel() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	const FSoulInfo* Info = SoulRow_ && Data ? Data->Soul_FindInfo(nID) : nullptr;
	return Info ? Info->Level : 0;
}

int32 UData_Soul::GetCount() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	const FSoulInfo* Info = SoulRow_ && Data ? Data->Soul_FindInfo(nID) : nullptr;
	return Info ? Info->Count : 0;
}

bool UData_Soul::IsMaxLevel() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return SoulRow_ && Data && Data->Common_IsMaxLevel(EEquipType::Soul, nID);
}

bool UData_Soul::IsEquipping() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	// SetRelease writes 0 into an emptied slot, so an id of 0 must not count as a match.
	return SoulRow_ && Data && nID != 0 && Data->Soul_GetEquipID(1, SoulRow_->Kind) == nID;
}

bool UData_Soul::SetEquipping() const
{
	UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	// Nothing is sent when the player data refuses the soul.
	if (!SoulRow_ || !Data || !Data->Soul_SetEquipID(1, SoulRow_->Kind, nID))
	{
		return false;
	}
	Data->SendEquipSoul(SoulRow_->Kind);
	return true;
}

void UData_Soul::SetRelease()
{
	UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	// IsEquipping keeps this from emptying a slot that another soul now holds, and it also proves
	// that SoulRow_ is set before the lines below use it.
	if (Data && IsEquipping())
	{
		Data->Soul_SetEquipID(1, SoulRow_->Kind, 0);
		Data->SendUnequipSoul(SoulRow_->Kind);
	}
}

bool UData_Soul::AddLevelUp()
{
	UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return SoulRow_ && Data && Data->Common_AddLevel(EEquipType::Soul, nID, 1) == UQVPlayerDataManager::AddLevel_Done;
}

float UData_Soul::GetValueSoulAttr(bool bEquip, ESoulStat Stat, bool bNextLevel) const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	if (!SoulRow_ || !Data)
	{
		return 0.0f;
	}
	return float(bEquip ? Data->Soul_GetEquipStat(nID, Stat, bNextLevel, true) : Data->Soul_GetPossessStat(nID, Stat, bNextLevel, true));
}

int32 UData_Soul::GetMaxLevel() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return SoulRow_ && Data ? Data->Common_GetMaxLevel(EEquipType::Soul, nID) : 0;
}

FText UData_Soul::GetEquipCostText() const
{
	return FText::Format(UStringMgr::GetStringShort(TEXT("Cost:{0}")), FText::AsNumber(GetEquipCost()));
}

TSoftObjectPtr<UPaperSprite> UData_Soul::GetUPaperSprite() const
{
	if (!SoulRow_)
	{
		return TSoftObjectPtr<UPaperSprite>();
	}
	TSoftObjectPtr<UPaperSprite> Sprite = AwEquipRecord::LoadSprite(SoulRow_->Sprite);
	// Callers get either a valid pointer or an empty one; GetObjectSprite turns the empty one into
	// null.
	return Sprite.IsValid() ? Sprite : TSoftObjectPtr<UPaperSprite>();
}

UPaperSprite* UData_Soul::GetObjectSprite() const
{
	return GetUPaperSprite().Get();
}

int32 UData_Soul::GetUpgradeNeedCount() const
{
	return SoulRow_ ? AwEquipRecord::NeedCount(SoulRow_->UpgradeNeedItems, EItemCategory::SOUL, 4) : 0;
}
