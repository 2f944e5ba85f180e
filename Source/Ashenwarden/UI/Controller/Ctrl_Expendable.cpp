/*
 * Gives each consumable record its texts, held count, sprite and use, and lets the controller
 * search and filter its list of records. Counts come from the player data manager at each call,
 * while the bound row decides which description format and which count source apply.
 * HasHeldExpendable answers the frequent held-or-not question through a cached split of the
 * records, which GetHeldLookup rebuilds when a binding, the table rows or the list itself changes.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"

#include <algorithm>

#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Engine/Framework/PaperSprite.h"

namespace
{
	// The description keys that take parameters, and what they need.
	enum class EDescKind : uint8
	{
		None,
		Buff,
		HuntReward,
		TreasureChest,
	};

	// Keys are compared whole and without regard to case. A key that matches nothing here makes
	// GetFTextExp return empty text, even when the string table has a description for it, so a new
	// parameterised key needs an entry here and a case there.
	EDescKind DescKindOf(const FString& Key)
	{
		for (const TCHAR* Buff : {TEXT("buff_weapon"), TEXT("buff_exp"), TEXT("buff_gold"), TEXT("buff_abrasive"), TEXT("buff_accessory")})
		{
			if (Key.Equals(Buff, ESearchCase::IgnoreCase))
			{
				return EDescKind::Buff;
			}
		}
		if (Key.Equals(TEXT("hunt_reward"), ESearchCase::IgnoreCase))
		{
			return EDescKind::HuntReward;
		}
		if (Key.Equals(TEXT("treasure_chest_purchase"), ESearchCase::IgnoreCase))
		{
			return EDescKind::TreasureChest;
		}
		return EDescKind::None;
	}
}

UData_Expendable* UData_Expendable::SetData(const FItemRow* InRow)
{
	// Raised on every call, even for the same row or null, because a new binding can change both
	// the item id and the count source that a cached FHeldLookup was built from.
	++BindSerial;
	Row_ = InRow;
	ItemID_ = InRow ? InRow->ID : 0;
	return this;
}

EExpendableType UData_Expendable::GetExpendableType() const
{
	return Row_ ? Row_->ExpendableType : EExpendableType::None;
}

FText UData_Expendable::GetFTextName() const
{
	return Row_ ? UStringMgr::Get_ItemTable_Name(ItemID_) : FText::FromString(TEXT("Noname"));
}

FText UData_Expendable::GetFTextExp() const
{
	if (!Row_ || Row_->Desc_StringID.IsEmpty())
	{
		return FText();
	}
	const FText Desc = UStringMgr::Get_ItemTable_Desc(Row_->Desc_StringID);
	const TArray<FString>& Params = Row_->Desc_Params;
	switch (DescKindOf(Row_->Desc_StringID))
	{
	case EDescKind::Buff:
		// With too few parameters the description is returned unformatted, its placeholders still
		// visible, instead of reading past the end of Params.
		if (Params.Num() < 1)
		{
			return Desc;
		}
		return FText::Format(Desc, FFormatOrderedArguments{UQVConvertUtil::StringToInt(Params[0], true)});
	case EDescKind::HuntReward:
		if (Params.Num() < 2)
		{
			return Desc;
		}
		// The second parameter is an item id that is shown as that item's name, and the third
		// argument is fixed. Params of "5" and "3001" give 5, the name of item 3001, and 100.
		return FText::Format(Desc, FFormatOrderedArguments{UQVConvertUtil::StringToInt(Params[0], true),
									   UStringMgr::Get_ItemTable_Name(UQVConvertUtil::StringToInt(Params[1], true)), 100});
	case EDescKind::TreasureChest:
		if (Params.Num() < 2)
		{
			return Desc;
		}
		// These two parameters are inserted as written, without conversion to numbers.
		return FText::Format(Desc, FFormatOrderedArguments{FText::FromString(Params[0]), FText::FromString(Params[1])});
	case EDescKind::None:
		break;
	}
	return FText();
}

int32 UData_Expendable::GetValue() const
{
	return Row_ ? Row_->nValue : 0;
}

bool UData_Expendable::BeUsed(bool bUse, const FString& Reason) const
{
	if (!Row_)
	{
		return false;
	}
	const int32 Held = GetCount();
	if (Held < 1 || !bUse)
	{
		// Serves both early exits: false when nothing is held, true when one is held and the
		// caller only asked.
		return Held > 0;
	}
	// Spent here at once; the idle sync tells the server of the use, which it follows without
	// answering it, so nothing is spent twice.
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// The use is recorded for the sync only after Item_Use succeeded. The result below reports
	// that one was held on entry, whether or not the spend went through.
	if (PlayerData && PlayerData->Item_Use(ItemID_, 1, Reason))
	{
		PlayerData->RecordUsedItem(ItemID_, 1);
	}
	return true;
}

int32 UData_Expendable::GetCount() const
{
	QVUnitCount Count;
	if (const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// A record bound to its consumable row reads the count without a second row lookup.
		if (ReadsInventoryCount())
		{
			return CountOfInventory(PlayerData->Item_GetExpendableCount(ItemID_));
		}
		PlayerData->Item_GetCount(Count, ItemID_);
	}
	return Count.ToInt32();
}

bool UData_Expendable::ReadsInventoryCount() const
{
	return Row_ && Row_->Category == EItemCategory::EXPENDABLE;
}

int32 UData_Expendable::CountOfInventory(int64 ItemCount)
{
	// Narrows through QVUnitCount as the other branch of GetCount does. HasHeldExpendable uses the
	// same function, so the red dot and GetCount judge an inventory amount alike.
	return QVUnitCount(ItemCount).ToInt32();
}

TSoftObjectPtr<UPaperSprite> UData_Expendable::GetUPaperSprite() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData ? PlayerData->Item_GetSprite(ItemID_) : TSoftObjectPtr<UPaperSprite>();
}

UPaperSprite* UData_Expendable::GetItemSprite() const
{
	const TSoftObjectPtr<UPaperSprite> Sprite = GetUPaperSprite();
	return Sprite.IsNull() ? nullptr : Sprite.LoadSynchronous();
}

void UCtrl_Expendable::AddExpendable(UData_Expendable* Data)
{
	if (Data)
	{
		ArrayExpendable.Add(Data);
	}
}

UData_Expendable* UCtrl_Expendable::GetDataExpendable_ByItemID(int32 ItemID) const
{
	for (const TObjectPtr<UData_Expendable>& Data : ArrayExpendable)
	{
		if (Data && Data->GetItemID() == ItemID)
		{
			return Data.Get();
		}
	}
	return nullptr;
}

TArray<UData_Expendable*> UCtrl_Expendable::GetHaveExpendables() const
{
	TArray<UData_Expendable*> Held;
	for (const TObjectPtr<UData_Expendable>& Data : ArrayExpendable)
	{
		if (Data && Data->GetItemID() != UData_Expendable::DiceItemID && Data->GetCount() >= 1)
		{
			Held.Add(Data.Get());
		}
	}
	return Held;
}

const UCtrl_Expendable::FHeldLookup& UCtrl_Expendable::GetHeldLookup() const
{
	FHeldLookup& Lookup = HeldLookup;
	const uint64 RowsSerial = UQVTableBase::GetRowsSerial();
	// The cheap comparisons come first; the list is walked only when the serials and the length
	// still match.
	bool bSame = Lookup.bValid && Lookup.BindSerial == UData_Expendable::GetBindSerial() && Lookup.RowsSerial == RowsSerial
		&& Lookup.Records.Num() == ArrayExpendable.Num();
	for (int32 Index = 0; bSame && Index < ArrayExpendable.Num(); ++Index)
	{
		// ArrayExpendable is public, so an entry can be swapped without any serial or length
		// changing. Comparing the resolved pointers catches that, as well as an entry that no
		// longer resolves.
		bSame = ArrayExpendable[Index].Get() == Lookup.Records[Index];
	}
	if (bSame)
	{
		return Lookup;
	}
	Lookup = FHeldLookup();
	for (const TObjectPtr<UData_Expendable>& Entry : ArrayExpendable)
	{
		const UData_Expendable* Data = Entry.Get();
		// Added before the skip below, nulls and the dice included, so that positions stay in step
		// with ArrayExpendable for the comparison above.
		Lookup.Records.Add(Data);
		if (!Data || Data->GetItemID() == UData_Expendable::DiceItemID)
		{
			continue;
		}
		if (Data->ReadsInventoryCount())
		{
			Lookup.InventoryIDs.Add(Data->GetItemID());
		}
		else
		{
			Lookup.Others.Add(Data);
		}
	}
	// HasHeldExpendable runs a binary search over these ids, which needs ascending order.
	Lookup.InventoryIDs.Sort();
	Lookup.BindSerial = UData_Expendable::GetBindSerial();
	Lookup.RowsSerial = RowsSerial;
	Lookup.bValid = true;
	return Lookup;
}

bool UCtrl_Expendable::HasHeldExpendable() const
{
	// The red dot asks every tick. A record bound to its row is held when the inventory holds its
	// item, and the inventory holds a few kinds where there are dozens of records: the side with
	// fewer ids is walked and looked up in the other.
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		return false;
	}
	const FHeldLookup& Lookup = GetHeldLookup();
	// These records do not read the inventory count, so the inventory shortcut below cannot answer
	// for them and each is asked directly.
	for (const UData_Expendable* Data : Lookup.Others)
	{
		if (Data->GetCount() >= 1)
		{
			return true;
		}
	}
	const auto& Inventory = PlayerData->GetGameData().InventoryItemInfo_;
	// With 5 inventory entries and 40 ids, this branch does at most 5 binary searches; with 200
	// entries, the loop further down does at most 40 count lookups instead.
	if (Inventory.Num() <= Lookup.InventoryIDs.Num())
	{
		for (const auto& Pair : Inventory)
		{
			// An entry may be present with a count of zero, so being in the map is not enough. The
			// ids searched leave out the dice, so holding only dice gives false.
			if (UData_Expendable::CountOfInventory(Pair.Value.ItemCount) >= 1
				&& std::binary_search(Lookup.InventoryIDs.GetData(), Lookup.InventoryIDs.GetData() + Lookup.InventoryIDs.Num(), Pair.Key))
			{
				return true;
			}
		}
		return false;
	}
	for (const int32 ItemID : Lookup.InventoryIDs)
	{
		if (UData_Expendable::CountOfInventory(PlayerData->Item_GetExpendableCount(ItemID)) >= 1)
		{
			return true;
		}
	}
	return false;
}
