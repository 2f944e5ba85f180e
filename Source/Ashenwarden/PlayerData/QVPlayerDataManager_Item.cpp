// Items: the operations every reward, price and recipe goes through. The item's row in the Items
// table names its category, and the category names the place of the record where its count lives.
//
// Amounts are refused rather than cut when they do not fit the place that holds them (a 32-bit
// equipment count, a 64-bit inventory count), and a removal answers false whenever nothing was
// removed, so that a caller never takes a failed payment for a paid one.
//
// Equipment, souls and runes go through the common growth operations, booties and treasures
// through their features' operations.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <limits>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/ExpendableInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Table/PetsTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/RunesInfoTable.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TreasuresInfoTable.h"

namespace
{
	const FItemRow* FindItemRow(int32 ItemID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->ItemTable_Find(ItemID) : nullptr;
	}

	// The amount as a count of a 32-bit place; false when it does not fit.
	bool FitsInt32(const QVUnitCount& Amount, int32& Out)
	{
		const int64 V = Amount.ToInt64Saturated();
		if (V < std::numeric_limits<int32>::min() || V > std::numeric_limits<int32>::max())
		{
			return false;
		}
		Out = int32(V);
		return true;
	}

	// The amount as a count of a 64-bit place; false when it does not fit.
	bool FitsInt64(const QVUnitCount& Amount, int64& Out)
	{
		const int64 V = Amount.ToInt64Saturated();
		if (Amount.IsUnit() && QVUnitCount(V) != Amount)
		{
			return false;
		}
		Out = V;
		return true;
	}

	bool IsTimedBuff(EExpendableType Type)
	{
		switch (Type)
		{
		case EExpendableType::BUFF_WEAPON_DROP_ADD:
		case EExpendableType::BUFF_EXP_ADD:
		case EExpendableType::BUFF_GOLD_ADD:
		case EExpendableType::BUFF_ABRASIVE_ADD:
		case EExpendableType::BUFF_ACCESSORY_DROP_ADD:
			return true;
		default:
			return false;
		}
	}
}

bool UQVPlayerDataManager::EquipTypeOf(EItemCategory Category, EEquipType& Out)
{
	switch (Category)
	{
	case EItemCategory::WEAPON: Out = EEquipType::Weapon; return true;
	case EItemCategory::SOUL: Out = EEquipType::Soul; return true;
	case EItemCategory::ARMOR: Out = EEquipType::Class; return true;
	case EItemCategory::ACCESSORY: Out = EEquipType::Accessory; return true;
	case EItemCategory::GLOVE: Out = EEquipType::Glove; return true;
	case EItemCategory::BELT: Out = EEquipType::Belt; return true;
	default: return false;
	}
}

// ---- Counts ------------------------------------------------------------------------------------

int64 UQVPlayerDataManager::Item_GetExpendableCount(int32 ItemID) const
{
	return GetGameData().GetItemCount(ItemID);
}

bool UQVPlayerDataManager::Item_GetCount(QVUnitCount& Out, int32 ItemID) const
{
	const FItemRow* Row = FindItemRow(ItemID);
	if (!Row)
	{
		return false;
	}
	FGameData& Data = GetGameData();
	EEquipType Type = EEquipType::None;
	if (EquipTypeOf(Row->Category, Type))
	{
		// A soul not owned is no count; other equipment reads 0 without a record (none is added).
		if (Type == EEquipType::Soul && !Common_IsEnable(Type, ItemID))
		{
			return false;
		}
		Out = QVUnitCount(int64(Common_GetCount(Type, ItemID)));
		return true;
	}
	switch (Row->Category)
	{
	case EItemCategory::EXPENDABLE:
		Out = QVUnitCount(Data.GetItemCount(ItemID));
		return true;
	case EItemCategory::PET:
		Out = QVUnitCount(int64(Data.Pet_Has(ItemID) ? 1 : 0));
		return true;
	case EItemCategory::ARTIFACT:
		Out = QVUnitCount(int64(Artifact_GetCount(ItemID)));
		return true;
	case EItemCategory::MONEY:
		return Money_GetCount(Out, Row->MoneyKind);
	case EItemCategory::BOOTY:
	{
		// Read without adding an entry (a booty never held reads 0).
		const FBootyInfo* Booty = Data.BootyInfos_.Find(ItemID);
		Out = QVUnitCount(Booty ? Booty->Count : FBigInteger());
		return true;
	}
	case EItemCategory::RUNE:
		// A rune is held or not; one not held is no count.
		if (!Common_IsEnable(EEquipType::Rune, ItemID))
		{
			return false;
		}
		Out = QVUnitCount(int64(1));
		return true;
	case EItemCategory::TREASURE:
		Out = QVUnitCount(int64(Treasure_GetCount(ItemID)));
		return true;
	default:
		// STORE, WING, EVENT_STORE, None and All hold no count.
		return false;
	}
}

int32 UQVPlayerDataManager::Item_CompareCount(int32 ItemID, const QVUnitCount& Amount) const
{
	const FItemRow* Row = FindItemRow(ItemID);
	if (!Row)
	{
		return 0;
	}
	switch (Row->Category)
	{
	case EItemCategory::MONEY:
		return Money_Compare(Row->MoneyKind, Amount);
	case EItemCategory::PET:
	case EItemCategory::TREASURE:
	case EItemCategory::STORE:
	case EItemCategory::WING:
	case EItemCategory::EVENT_STORE:
	case EItemCategory::None:
	case EItemCategory::All:
		return 0;
	default:
		break;
	}
	// Every other kind compares what Item_GetCount reads (booty amounts, artifact copies and rune
	// ownership included), in full precision: a held count is never compared against a cut
	// amount. A kind whose count cannot be read yet compares as holding nothing.
	QVUnitCount Held(int64(0));
	Item_GetCount(Held, ItemID);
	return Held.Compare(Amount);
}

bool UQVPlayerDataManager::Item_CanUse(int32 ItemID, const QVUnitCount& Amount) const
{
	QVUnitCount Held(int64(0));
	Item_GetCount(Held, ItemID);
	return Held >= Amount;
}

// ---- Changes -----------------------------------------------------------------------------------

bool UQVPlayerDataManager::Item_AddCount(int32 ItemID, const QVUnitCount& Amount, const FString& Reason)
{
	const FItemRow* Row = FindItemRow(ItemID);
	if (!Row)
	{
		return false;
	}
	if (Row->Category == EItemCategory::MONEY)
	{
		if (!Amount.IsNegative())
		{
			return Money_AddCount(Row->MoneyKind, Amount, Reason);
		}
		QVUnitCount Magnitude(int64(0));
		Magnitude -= Amount;
		return Money_SubCount(Row->MoneyKind, Magnitude, Reason);
	}
	// A negative amount removes for the kinds that hold a count: it is a removal like
	// Item_SubCount's and is refused, changing nothing, when less is held.
	if (Amount.IsNegative())
	{
		QVUnitCount Magnitude(int64(0));
		Magnitude -= Amount;
		return Item_SubCount(ItemID, Magnitude, Reason);
	}
	FGameData& Data = GetGameData();
	EEquipType Type = EEquipType::None;
	if (EquipTypeOf(Row->Category, Type))
	{
		int32 N = 0;
		if (!FitsInt32(Amount, N) || int64(Common_GetCount(Type, ItemID)) + N > std::numeric_limits<int32>::max())
		{
			return false;
		}
		return Common_AddCount(Type, ItemID, N) != 0;
	}
	switch (Row->Category)
	{
	case EItemCategory::EXPENDABLE:
	{
		int64 N = 0;
		if (!FitsInt64(Amount, N))
		{
			return false;
		}
		Data.AddItemInfo(ItemID, N);
		OnItemChanged.Broadcast(ItemID);
		return true;
	}
	case EItemCategory::PET:
		// One pet whatever the amount; a grant of nothing grants nothing.
		if (Amount.IsZero())
		{
			return false;
		}
		if (!Data.Pet_Has(ItemID))
		{
			FPetInfo Pet;
			Pet.Level = 1;
			Pet.AwakenLevel = 0;
			Data.Pet_Add(ItemID, Pet);
			OnItemChanged.Broadcast(ItemID);
		}
		return true;
	case EItemCategory::ARTIFACT:
	{
		int32 N = 0;
		if (!FitsInt32(Amount, N) || int64(Artifact_GetCount(ItemID)) + N > std::numeric_limits<int32>::max())
		{
			return false;
		}
		return Artifact_AddCount(ItemID, N) != 0;
	}
	case EItemCategory::BOOTY:
	{
		int64 N = 0;
		if (!FitsInt64(Amount, N))
		{
			return false;
		}
		Booty_AddCount(ItemID, N);
		return true;
	}
	case EItemCategory::RUNE:
		// One rune whatever the amount; a rune already held is not granted again.
		if (Amount.IsZero() || Common_IsEnable(EEquipType::Rune, ItemID))
		{
			return false;
		}
		return Common_AddCount(EEquipType::Rune, ItemID, 1) != 0;
	case EItemCategory::TREASURE:
	{
		int32 N = 0;
		if (!FitsInt32(Amount, N) || int64(Treasure_GetCount(ItemID)) + N > std::numeric_limits<int32>::max())
		{
			return false;
		}
		return Treasure_AddCount(ItemID, N) != 0;
	}
	default:
		// STORE, WING, EVENT_STORE, None and All: nothing to hold.
		return true;
	}
}

bool UQVPlayerDataManager::Item_SubCount(int32 ItemID, const QVUnitCount& Amount, const FString& Reason)
{
	const FItemRow* Row = FindItemRow(ItemID);
	if (!Row)
	{
		return false;
	}
	if (Row->Category == EItemCategory::MONEY)
	{
		return Money_SubCount(Row->MoneyKind, Amount, Reason);
	}
	// Removing a negative amount would grant: refused.
	if (Amount.IsNegative())
	{
		return false;
	}
	if (Amount.IsZero())
	{
		return true;
	}
	FGameData& Data = GetGameData();
	EEquipType Type = EEquipType::None;
	if (EquipTypeOf(Row->Category, Type))
	{
		int32 N = 0;
		if (!FitsInt32(Amount, N) || Common_GetCount(Type, ItemID) < N)
		{
			return false;
		}
		Common_AddCount(Type, ItemID, -N);
		return true;
	}
	switch (Row->Category)
	{
	case EItemCategory::EXPENDABLE:
	{
		int64 N = 0;
		if (!FitsInt64(Amount, N) || Data.GetItemCount(ItemID) < N)
		{
			return false;
		}
		Data.AddItemInfo(ItemID, -N);
		OnItemChanged.Broadcast(ItemID);
		return true;
	}
	case EItemCategory::ARTIFACT:
	{
		int32 N = 0;
		if (!FitsInt32(Amount, N) || Artifact_GetCount(ItemID) < N)
		{
			return false;
		}
		Artifact_AddCount(ItemID, -N);
		return true;
	}
	case EItemCategory::BOOTY:
	{
		int64 N = 0;
		const FBootyInfo* Booty = Data.BootyInfos_.Find(ItemID);
		if (!FitsInt64(Amount, N) || !Booty || Booty->Count < FBigInteger(N))
		{
			return false;
		}
		Booty_AddCount(ItemID, -N);
		return true;
	}
	case EItemCategory::TREASURE:
	{
		int32 N = 0;
		if (!FitsInt32(Amount, N) || Treasure_GetCount(ItemID) < N)
		{
			return false;
		}
		Treasure_SubCount(ItemID, N);
		return true;
	}
	default:
		// Pets and runes are never removed, and STORE, WING, EVENT_STORE, None and All hold
		// nothing: nothing was removed.
		return false;
	}
}

bool UQVPlayerDataManager::Item_SetCount(int32 ItemID, const QVUnitCount& Amount, const FString& Reason)
{
	const FItemRow* Row = FindItemRow(ItemID);
	if (!Row)
	{
		return false;
	}
	if (Row->Category == EItemCategory::MONEY)
	{
		return Money_SetCount(Row->MoneyKind, Amount, Reason);
	}
	// No count is ever below zero.
	if (Amount.IsNegative())
	{
		return false;
	}
	FGameData& Data = GetGameData();
	EEquipType Type = EEquipType::None;
	if (EquipTypeOf(Row->Category, Type))
	{
		int32 N = 0;
		if (!FitsInt32(Amount, N))
		{
			return false;
		}
		Common_SetCount(Type, ItemID, N);
		return true;
	}
	switch (Row->Category)
	{
	case EItemCategory::EXPENDABLE:
	{
		int64 N = 0;
		if (!FitsInt64(Amount, N))
		{
			return false;
		}
		Data.AddItemInfo(ItemID, N - Data.GetItemCount(ItemID));
		OnItemChanged.Broadcast(ItemID);
		return true;
	}
	case EItemCategory::ARTIFACT:
	{
		int32 N = 0;
		if (!FitsInt32(Amount, N))
		{
			return false;
		}
		Artifact_SetCount(ItemID, N);
		OnItemChanged.Broadcast(ItemID);
		return true;
	}
	case EItemCategory::PET:
		// A pet is owned or not, and never removed: a count of 1 or more makes it owned, a count
		// of 0 is accepted only while it is not owned.
		if (Amount.IsZero())
		{
			return !Data.Pet_Has(ItemID);
		}
		return Item_AddCount(ItemID, QVUnitCount(int64(1)), Reason);
	case EItemCategory::BOOTY:
		// The whole amount is stored (a booty stock is a big number; no booty operation sets it).
		Data.GetBootyInfo(ItemID)->Count = Amount.ToBigInteger();
		OnItemChanged.Broadcast(ItemID);
		return true;
	case EItemCategory::RUNE:
		// A rune is held or not, and never removed: 1 or more grants it when not held, 0 is
		// accepted only while it is not held.
		if (Amount.IsZero())
		{
			return !Common_IsEnable(EEquipType::Rune, ItemID);
		}
		return Common_IsEnable(EEquipType::Rune, ItemID) || Item_AddCount(ItemID, QVUnitCount(int64(1)), Reason);
	case EItemCategory::TREASURE:
	{
		int32 N = 0;
		if (!FitsInt32(Amount, N))
		{
			return false;
		}
		Treasure_SetCount(ItemID, N);
		return true;
	}
	default:
		// STORE, WING, EVENT_STORE, None and All: nothing to hold.
		return true;
	}
}

// ---- Use ---------------------------------------------------------------------------------------

bool UQVPlayerDataManager::Item_Use(int32 ItemID, int64 Count, const FString& Reason)
{
	if (Count < 1)
	{
		return true;
	}
	QVUnitCount Held(int64(0));
	Item_GetCount(Held, ItemID);
	if (Held < QVUnitCount(Count))
	{
		return false;
	}
	// The items are taken before their effect is granted: a removal that fails grants nothing.
	if (!Item_AddCount(ItemID, QVUnitCount(-Count), Reason))
	{
		return false;
	}
	const FItemRow* Row = FindItemRow(ItemID);
	if (Row && Row->Category == EItemCategory::EXPENDABLE)
	{
		Item_UseExpendable(ItemID, Count);
	}
	GuideQuest_AddComplete(EGuideQuestKind::Item_Use, int32(FMath::Min<int64>(Count, std::numeric_limits<int32>::max())), ItemID);
	TMap<int32, int32>& UsedToday = GetGameData().ContentInfo_.Item_UsedToday;
	if (!UsedToday.Contains(ItemID))
	{
		UsedToday.Add(ItemID, int32(FMath::Min<int64>(Count, std::numeric_limits<int32>::max())));
	}
	return true;
}

void UQVPlayerDataManager::Item_UseExpendable(int32 ItemID, int64 Count)
{
	if (ItemID == 0 || Count < 1)
	{
		return;
	}
	const FItemRow* Row = FindItemRow(ItemID);
	if (!Row || Row->Category != EItemCategory::EXPENDABLE || !IsTimedBuff(Row->ExpendableType))
	{
		return;
	}
	// Hours per item times the items, in seconds; the integer product saturates rather than wraps.
	int64 Seconds = 0;
	if (__builtin_mul_overflow(int64(Row->nValue), Count, &Seconds) || __builtin_mul_overflow(Seconds, int64(3600), &Seconds))
	{
		Seconds = std::numeric_limits<int64>::max();
	}
	// One timer per buff type: items of one type extend it, whatever their size.
	double& Remaining = GetGameData().ExpendableBuffInfo_.ActiveBuffs.FindOrAdd(Row->ExpendableType);
	Remaining += double(Seconds);
}

FText UQVPlayerDataManager::Item_GetName(int32 ItemID) const
{
	return UStringMgr::Get_ItemTable_Name(ItemID);
}

// The bag's expendable tab lists the held expendables; the dice (3001) are shown elsewhere.
bool UQVPlayerDataManager::Item_Expendable_CheckIndicate() const
{
	// The client's own manager asks the consumable controller's list, once the client has one.
	bool bHeld = false;
	if (const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		Client && Client->GetPlayerDataManager() == this && GetClientDataUI().Expendable_HasHeld(*Client, bHeld))
	{
		return bHeld;
	}
	constexpr int32 DiceItemID = 3001;
	for (const auto& Pair : GetGameData().InventoryItemInfo_)
	{
		if (Pair.Value.ItemCount <= 0 || Pair.Key == DiceItemID)
		{
			continue;
		}
		const FItemRow* Row = FindItemRow(Pair.Key);
		if (Row && Row->Category == EItemCategory::EXPENDABLE)
		{
			return true;
		}
	}
	return false;
}

TSoftObjectPtr<UPaperSprite> UQVPlayerDataManager::Item_GetSprite(int32 ItemID) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FItemRow* Row = Tables ? Tables->ItemTable_Find(ItemID) : nullptr;
	if (!Row)
	{
		return TSoftObjectPtr<UPaperSprite>();
	}
	// The icon is the Sprite of the item's row in the table of its category.
	const auto SpriteOf = [](const auto* Detail) {
		return Detail ? TSoftObjectPtr<UPaperSprite>(Detail->Sprite) : TSoftObjectPtr<UPaperSprite>();
	};
	switch (Row->Category)
	{
	case EItemCategory::MONEY:
		return SpriteOf(Tables->MoneyTable_FindCategory(Row->MoneyKind));
	case EItemCategory::WEAPON:
		return SpriteOf(Tables->WeaponsInfo_Find(ItemID));
	case EItemCategory::SOUL:
		return SpriteOf(Tables->SoulsInfo_Find(ItemID));
	case EItemCategory::EXPENDABLE:
		return SpriteOf(Tables->Expendable_Find(ItemID));
	case EItemCategory::BOOTY:
		return SpriteOf(Tables->BootyInfo_Find(ItemID));
	case EItemCategory::ARMOR:
		return SpriteOf(Tables->ArmorsInfo_Find(ItemID));
	case EItemCategory::PET:
		return SpriteOf(Tables->PetInfo_Find(ItemID));
	case EItemCategory::ARTIFACT:
		return SpriteOf(Tables->ArtifactInfo_Find(ItemID));
	case EItemCategory::STORE:
		if (const FProductInfoRow* Product = Tables->ProductInfo_Find(ItemID))
		{
			return SpriteOf(Product);
		}
		[[fallthrough]];
	case EItemCategory::EVENT_STORE:
		// An event shop's product (an item of its own category) is pictured by its product row.
		return SpriteOf(Tables->EventProductInfo_Find(ItemID));
	case EItemCategory::ACCESSORY:
		return SpriteOf(Tables->AccessoriesInfo_Find(ItemID));
	case EItemCategory::RUNE:
		return SpriteOf(Tables->RuneInfo_Find(ItemID));
	case EItemCategory::GLOVE:
		return SpriteOf(Tables->GlovesInfo_Find(ItemID));
	case EItemCategory::BELT:
		return SpriteOf(Tables->BeltsInfo_Find(ItemID));
	case EItemCategory::TREASURE:
		return SpriteOf(Tables->TreasureInfo_Find(ItemID));
	default:
		return TSoftObjectPtr<UPaperSprite>();
	}
}
