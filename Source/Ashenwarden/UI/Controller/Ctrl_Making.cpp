/*
 * Answers questions about crafting recipes from three sources: the bound table row for fixed
 * facts, the string tables for texts and the player data for what changes during play. The record
 * methods cope with a missing row themselves, so a caller may use a record that has none.
 * UCtrl_Making searches its one array from front to back and tests each entry for null first.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Making.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/MakingsInfoTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_Rune.h"

namespace
{
	FText ResultName(const FMakingInfoRow& Row)
	{
		return UStringMgr::Get_ItemTable_Name(Row.ResultItem.ItemID);
	}

	// Shared bounds check of the two material getters: null for a missing row, a negative index or
	// one past the end, which they turn into 0. With 3 materials, indices 0 to 2 are valid.
	const FUpgradeNeedItem* Material(const FMakingInfoRow* Row, int32 Index)
	{
		return Row && Index >= 0 && Index < Row->MakingNeedItems.Num() ? &Row->MakingNeedItems[Index] : nullptr;
	}
}

// ---- UData_Making -----------------------------------------------------------------------------------

UData_Making* UData_Making::SetData(const FMakingInfoRow* Row)
{
	// Only the pointer is kept, so the row has to outlive the record.
	MakingRow_ = Row;
	return this;
}

int32 UData_Making::GetID() const
{
	return MakingRow_ ? MakingRow_->ID : 0;
}

int32 UData_Making::GetItemID() const
{
	return MakingRow_ ? MakingRow_->ResultItem.ItemID : 0;
}

ECraftKind UData_Making::GetMakingKind() const
{
	return MakingRow_ ? MakingRow_->CraftKind : ECraftKind::None;
}

int32 UData_Making::GetNeedItemID(int32 Index) const
{
	const FUpgradeNeedItem* Need = Material(MakingRow_, Index);
	return Need ? Need->ItemID : 0;
}

int64 UData_Making::GetNeedItem_NeedCount(int32 Index) const
{
	const FUpgradeNeedItem* Need = Material(MakingRow_, Index);
	return Need ? Need->Count : 0;
}

int32 UData_Making::GetNeedItemNum() const
{
	return MakingRow_ ? MakingRow_->MakingNeedItems.Num() : 0;
}

FText UData_Making::GetFTextName() const
{
	if (!MakingRow_)
	{
		return FText::FromString(TEXT("Noname"));
	}
	const int64 Count = int64(MakingRow_->ResultItem.Count);
	// A count of 1 shows the bare name; a count of 5 passes the name, 5 and the Piece text to the
	// format, in that order.
	if (Count < 2)
	{
		return ResultName(*MakingRow_);
	}
	return FText::Format(FText::FromStringTable(StringTable_Format, TEXT("Making_AttrLvFormat")),
		FFormatOrderedArguments{ResultName(*MakingRow_), FText::AsNumber(Count), FText::FromStringTable(StringTable_Short, TEXT("Piece"))});
}

FText UData_Making::GetFTextExp1() const
{
	if (!MakingRow_)
	{
		return FText();
	}
	if (MakingRow_->CraftKind != ECraftKind::Rune)
	{
		return ResultName(*MakingRow_);
	}
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	// A missing link anywhere from the manager to the rune record ends in an empty text.
	UData_Rune* Rune = Client && Client->CtrlRune ? Client->CtrlRune->GetDataRuneByItemID(MakingRow_->ResultItem.ItemID) : nullptr;
	return Rune ? Rune->GetFTextExp1() : FText();
}

bool UData_Making::IsCondition() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Without player data the recipe counts as unlocked, whereas CanCraft answers false in that
	// case.
	return !MakingRow_ || !PlayerData || PlayerData->IsOpenContents(EOpenContent::Making, MakingRow_->ID);
}

FText UData_Making::GetFTextCondition() const
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!MakingRow_ || !PlayerData || IsCondition())
	{
		return FText();
	}
	return PlayerData->OpenContents_GetText(EOpenContent::Making, MakingRow_->ID);
}

bool UData_Making::CanCraft() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return MakingRow_ && PlayerData && PlayerData->CanCraftItem(MakingRow_->ID);
}

// ---- UCtrl_Making -----------------------------------------------------------------------------------

void UCtrl_Making::AddData(UData_Making* Data)
{
	if (Data)
	{
		ArrayMaking.Add(Data);
	}
}

TArray<UData_Making*> UCtrl_Making::GetDataMakings(ECraftKind Kind) const
{
	TArray<UData_Making*> List;
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	for (const TObjectPtr<UData_Making>& Record : ArrayMaking)
	{
		if (!Record || Record->GetMakingKind() != Kind)
		{
			continue;
		}
		// Without player data the filter is skipped and all rune recipes are listed.
		if (Kind == ECraftKind::Rune && PlayerData)
		{
			QVUnitCount Held(int64(0));
			// Counts the result item, which is the rune itself; the recipe's own id would be the
			// wrong key here.
			PlayerData->Item_GetCount(Held, Record->GetItemID());
			if (Held > QVUnitCount(int64(0)))
			{
				continue;
			}
		}
		List.Add(Record.Get());
	}
	return List;
}

UData_Making* UCtrl_Making::FindDataMaking(int32 RecipeID) const
{
	for (const TObjectPtr<UData_Making>& Record : ArrayMaking)
	{
		// A record without a row has the id 0, so a search for 0 can return one.
		if (Record && Record->GetID() == RecipeID)
		{
			return Record.Get();
		}
	}
	return nullptr;
}
