/*
 * Reads and changes one treasure through the player data manager, mostly by the row's type and
 * nID. GetHeldCount is the raw number of copies, and GetCount narrows it in merge mode by asking
 * the treasure controller how many are already placed. Calls that need a row fall back to zero,
 * false, an empty result or the base class's name.
 */
#include "Ashenwarden/UI/Controller/Data_Treasure.h"

#include "Ashenwarden/Manager/ClientDataManager.h"

#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Ashenwarden/UI/Controller/Data_EquipRow.h"
#include "Ashenwarden/UI/Controller/Data_Rune.h"

UData_Treasure* UData_Treasure::SetData(const FTreasureInfoRow* Row)
{
	Row_ = Row;
	nID = Row ? Row->nID : 0;
	return this;
}

bool UData_Treasure::IsEnable(EEquipType Type) const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	// The type comes from the caller and no row is required; an unbound record asks about id 0.
	return Data && Data->Common_IsEnable(Type, nID);
}

EObjectGrade UData_Treasure::GetObjectGrade() const
{
	static constexpr EObjectGrade Grades[] = {EObjectGrade::Low1_3, EObjectGrade::Normal4_4, EObjectGrade::Magic4_8, EObjectGrade::Rare4_12,
		EObjectGrade::Epic4_16, EObjectGrade::Hero4_20, EObjectGrade::Myth4_24, EObjectGrade::Immortal4_28};
	const int32 Grade = Row_ ? Row_->Grade : 0;
	// Grades 1 to 8 map to entries 0 to 7, so grade 3 gives Magic4_8. No row counts as grade 0
	// here and gives None, although GetGrade answers 1 then.
	return Grade >= 1 && Grade <= 8 ? Grades[Grade - 1] : EObjectGrade::None;
}

FText UData_Treasure::GetFTextName() const
{
	return Row_ ? UStringMgr::Get_ItemTable_Name(Row_->nID) : UData_EquipBase::GetFTextName();
}

int32 UData_Treasure::GetLevel() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return Data && Row_ ? Data->Common_GetLevel(Row_->Type, nID) : 0;
}

int32 UData_Treasure::GetHeldCount() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return Data && Row_ ? Data->Common_GetCount(Row_->Type, nID) : 0;
}

int32 UData_Treasure::GetCount() const
{
	const int32 Held = GetHeldCount();
	if (BagTreasureMode_ != EBagTreasureMode::Merge)
	{
		return Held;
	}
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	const UCtrl_Treasure* Ctrl = Client ? Client->Ctrl_Treasure.Get() : nullptr;
	// The worn copy is not offered: counted as free, the merge could use up the treasure the player
	// wears.
	const int32 Free = Held - (IsEquipping() ? 1 : 0) - (Ctrl ? Ctrl->Merge_GetCount(nID) : 0);
	// With 3 held, one worn and one in the list, 1 is free. With 1 held that is both worn and
	// listed, the sum is -1 and is reported as 0.
	return Free > 0 ? Free : 0;
}

void UData_Treasure::SetCount(int32 Count)
{
	if (UQVPlayerDataManager* Data = AwEquipRecord::PlayerData(); Data && Row_)
	{
		// This sets the held total in either mode, so a count read in merge mode must not be
		// written back: it leaves out the worn and listed copies.
		Data->Common_SetCount(Row_->Type, nID, Count);
	}
}

bool UData_Treasure::IsMaxLevel() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return Data && Row_ && Data->Common_IsMaxLevel(Row_->Type, nID);
}

bool UData_Treasure::IsEquipping() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	TArray<int32> Equipped;
	// The order of these tests matters, because the call has to fill Equipped before Contains
	// looks at it.
	return Data && Row_ && Data->Treasure_GetEquipItemIDs(Equipped, Row_->Type) && Equipped.Contains(nID);
}

bool UData_Treasure::SetEquipping() const
{
	UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return Data && Row_ && Data->Treasure_SetEquipItemIDs(nID, Row_->Type);
}

bool UData_Treasure::SetUnequipping() const
{
	UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return Data && Row_ && Data->Treasure_SetUnequipItemIDs(nID);
}

bool UData_Treasure::AddLevelUp()
{
	UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return Data && Row_ && Data->Treasure_AddLevel(nID, 1);
}

TSoftObjectPtr<UPaperSprite> UData_Treasure::GetUPaperSprite() const
{
	return Row_ ? AwEquipRecord::LoadSprite(Row_->Sprite) : TSoftObjectPtr<UPaperSprite>();
}

UPaperSprite* UData_Treasure::GetObjectSprite() const
{
	return GetUPaperSprite().Get();
}

double UData_Treasure::GetValueTreasureAttr(bool bEquip, ERuneStat Stat) const
{
	if (!Row_)
	{
		return 0.0;
	}
	// A treasure at level 0 is valued as at level 1. A stat absent from the row goes in as a base
	// of 0.
	const int32 Level = FMath::Max(GetLevel(), 1);
	const int64* Value = (bEquip ? Row_->EquipStats : Row_->PossessStats).Find(Stat);
	return UQVPlayerDataManager::Rune_GetStatOne(Stat, Level, int32(Value ? *Value : 0));
}

FText UData_Treasure::GetAttrTreasureExp_Text(ERuneStat Stat) const
{
	return UData_Rune::Rune_GetFTextStatName(Stat);
}
