// The table manager's binding and lookups of the item and shop tables.
#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/DropItemsTable.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/Event_BinggoInfoTable.h"
#include "Ashenwarden/Table/ExpendableInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Ashenwarden/Table/MakingsInfoTable.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/RunesInfoTable.h"
#include "Ashenwarden/Table/SummonRouletteTable.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TableManagerBinding.h"
#include "Ashenwarden/Table/TreasureChestChanceTable.h"
#include "Ashenwarden/Table/TreasuresInfoTable.h"
#include "Ashenwarden/Table/WingInfosTable.h"

namespace
{
	template <typename Row, typename Table>
	const Row* FindIn(Table* T, int32 ID)
	{
		return T ? static_cast<const Row*>(T->Find(ID)) : nullptr;
	}
}

void UTableManager::BindItemAndShopTables(const TMap<FName, UQVTableBase*>& Assets)
{
	FTableContainer& C = TableContainer_;
	FTableLoadSummary& S = LoadSummary;
	AwTableManager::BindSlot(C.DropItemsTable, Assets, S);
	AwTableManager::BindSlot(C.ItemsTable, Assets, S);
	AwTableManager::BindSlot(C.WeaponsInfoTable, Assets, S);
	AwTableManager::BindSlot(C.ArmorsInfoTable, Assets, S);
	AwTableManager::BindSlot(C.AccessoriesInfoTable, Assets, S);
	AwTableManager::BindSlot(C.GlovesInfoTable, Assets, S);
	AwTableManager::BindSlot(C.BeltsInfoTable, Assets, S);
	AwTableManager::BindSlot(C.WingInfosTable, Assets, S);
	AwTableManager::BindSlot(C.ArtifactsInfoTable, Assets, S);
	AwTableManager::BindSlot(C.MakingsInfoTable, Assets, S);
	AwTableManager::BindSlot(C.ProductInfoTable, Assets, S);
	AwTableManager::BindSlot(C.MoniesTable, Assets, S);
	AwTableManager::BindSlot(C.ExpendableInfoTable, Assets, S);
	AwTableManager::BindSlot(C.SummonInfoTable, Assets, S);
	AwTableManager::BindSlot(C.SummonChanceTable, Assets, S);
	AwTableManager::BindSlot(C.TreasureChestChanceTable, Assets, S);
	AwTableManager::BindSlot(C.TreasuresTable, Assets, S);
	AwTableManager::BindSlot(C.SummonRouletteTable, Assets, S);
	AwTableManager::BindSlot(C.RunesInfoTable, Assets, S);
	AwTableManager::BindSlot(C.BootiesTable, Assets, S);
	AwTableManager::BindSlot(C.LimitedTimeProductTable, Assets, S);
	AwTableManager::BindSlot(C.EventProductInfoTable, Assets, S);
	AwTableManager::BindSlot(C.EventShopInfoTable, Assets, S);
	AwTableManager::BindSlot(C.EventBinggoInfoTable, Assets, S);
}

// ---- Rows by identifier ----------------------------------------------------------------------------

const FItemRow* UTableManager::ItemTable_Find(int32 ID) const { return FindIn<FItemRow>(TableContainer_.ItemsTable.Get(), ID); }
const FExpendableInfoRow* UTableManager::Expendable_Find(int32 ID) const { return FindIn<FExpendableInfoRow>(TableContainer_.ExpendableInfoTable.Get(), ID); }
const FMoneyRow* UTableManager::MoneyTable_Find(int32 ID) const { return FindIn<FMoneyRow>(TableContainer_.MoniesTable.Get(), ID); }
const FMakingInfoRow* UTableManager::MakingInfo_Find(int32 ID) const { return FindIn<FMakingInfoRow>(TableContainer_.MakingsInfoTable.Get(), ID); }
const FWeaponInfoRow* UTableManager::WeaponsInfo_Find(int32 ID) const { return FindIn<FWeaponInfoRow>(TableContainer_.WeaponsInfoTable.Get(), ID); }
const FClassInfoRow* UTableManager::ArmorsInfo_Find(int32 ID) const { return FindIn<FClassInfoRow>(TableContainer_.ArmorsInfoTable.Get(), ID); }
const FAccessoryInfoRow* UTableManager::AccessoriesInfo_Find(int32 ID) const { return FindIn<FAccessoryInfoRow>(TableContainer_.AccessoriesInfoTable.Get(), ID); }
const FGloveInfoRow* UTableManager::GlovesInfo_Find(int32 ID) const { return FindIn<FGloveInfoRow>(TableContainer_.GlovesInfoTable.Get(), ID); }
const FBeltInfoRow* UTableManager::BeltsInfo_Find(int32 ID) const { return FindIn<FBeltInfoRow>(TableContainer_.BeltsInfoTable.Get(), ID); }
const FWingInfoRow* UTableManager::WingInfo_Find(int32 ID) const { return FindIn<FWingInfoRow>(TableContainer_.WingInfosTable.Get(), ID); }
const FRuneInfoRow* UTableManager::RuneInfo_Find(int32 ID) const { return FindIn<FRuneInfoRow>(TableContainer_.RunesInfoTable.Get(), ID); }
const FTreasureInfoRow* UTableManager::TreasureInfo_Find(int32 ID) const { return FindIn<FTreasureInfoRow>(TableContainer_.TreasuresTable.Get(), ID); }
const FArtifactInfoRow* UTableManager::ArtifactInfo_Find(int32 ID) const { return FindIn<FArtifactInfoRow>(TableContainer_.ArtifactsInfoTable.Get(), ID); }
const FBootyInfoRow* UTableManager::BootyInfo_Find(int32 ID) const { return FindIn<FBootyInfoRow>(TableContainer_.BootiesTable.Get(), ID); }
const FEventProductInfoRow* UTableManager::EventProductInfo_Find(int32 ID) const { return FindIn<FEventProductInfoRow>(TableContainer_.EventProductInfoTable.Get(), ID); }
const FEventShopInfoRow* UTableManager::EventShopInfo_Find(int32 ID) { return FindIn<FEventShopInfoRow>(TableContainer_.EventShopInfoTable.Get(), ID); }
const FEventBingoInfoRow* UTableManager::EventBingoInfo_Find(int32 ID) { return FindIn<FEventBingoInfoRow>(TableContainer_.EventBinggoInfoTable.Get(), ID); }

const FLimitedTimeProductRow* UTableManager::LimitedTimeProduct_Find(int32 ID) const
{
	const ULimitedTimeProductTable* Table = TableContainer_.LimitedTimeProductTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FProductInfoRow* UTableManager::ProductInfo_Find(int32 ID) const
{
	if (const FProductInfoRow* Row = FindIn<FProductInfoRow>(TableContainer_.ProductInfoTable.Get(), ID))
	{
		return Row;
	}
	return EventProductInfo_Find(ID);
}

// ---- Whole tables ----------------------------------------------------------------------------------

namespace
{
	using FWeaponInfoRowMap = TMap<int32, FWeaponInfoRow>;
	using FClassInfoRowMap = TMap<int32, FClassInfoRow>;
	using FAccessoryInfoRowMap = TMap<int32, FAccessoryInfoRow>;
	using FGloveInfoRowMap = TMap<int32, FGloveInfoRow>;
	using FBeltInfoRowMap = TMap<int32, FBeltInfoRow>;
	using FArtifactInfoRowMap = TMap<int32, FArtifactInfoRow>;
	using FRuneInfoRowMap = TMap<int32, FRuneInfoRow>;
	using FMakingInfoRowMap = TMap<int32, FMakingInfoRow>;
	using FProductInfoRowMap = TMap<int32, FProductInfoRow>;
	using FBootyInfoRowMap = TMap<int32, FBootyInfoRow>;
	using FTreasureInfoRowMap = TMap<int32, FTreasureInfoRow>;
}

#define AW_ITEM_TABLE_ALL(Lookup, Slot, Getter, Type) \
	const Type& UTableManager::Lookup() const \
	{ \
		const auto* Table = TableContainer_.Slot.Get(); \
		return Table ? Table->Getter() : AwTableManager::EmptyOf<Type>(); \
	}

AW_ITEM_TABLE_ALL(WeaponInfo_All, WeaponsInfoTable, GetTables, FWeaponInfoRowMap)
AW_ITEM_TABLE_ALL(ArmorsInfo_All, ArmorsInfoTable, GetTables, FClassInfoRowMap)
AW_ITEM_TABLE_ALL(AccessoriesInfo_All, AccessoriesInfoTable, GetTables, FAccessoryInfoRowMap)
AW_ITEM_TABLE_ALL(GloveInfo_All, GlovesInfoTable, GetTables, FGloveInfoRowMap)
AW_ITEM_TABLE_ALL(BeltInfo_All, BeltsInfoTable, GetTables, FBeltInfoRowMap)
AW_ITEM_TABLE_ALL(ArtifactInfo_All, ArtifactsInfoTable, GetTables, FArtifactInfoRowMap)
AW_ITEM_TABLE_ALL(RuneInfo_All, RunesInfoTable, GetTables, FRuneInfoRowMap)
AW_ITEM_TABLE_ALL(MakingInfo_All, MakingsInfoTable, GetTables, FMakingInfoRowMap)
AW_ITEM_TABLE_ALL(ProductInfo_All, ProductInfoTable, GetTables, FProductInfoRowMap)
AW_ITEM_TABLE_ALL(BootyInfo_All, BootiesTable, GetTableMap, FBootyInfoRowMap)
AW_ITEM_TABLE_ALL(TreasureInfo_All, TreasuresTable, GetTreasureInfos, FTreasureInfoRowMap)

#undef AW_ITEM_TABLE_ALL

TArray<const FProductInfoRow*> UTableManager::ProductInfo_GetList() const
{
	const UProductInfoTable* Table = TableContainer_.ProductInfoTable.Get();
	return Table ? Table->GetTableList() : TArray<const FProductInfoRow*>();
}

TArray<const FEventProductInfoRow*> UTableManager::EventProductInfo_OfferProduct_GetList() const
{
	const UEvent_ProductInfoTable* Table = TableContainer_.EventProductInfoTable.Get();
	return Table ? Table->GetOfferProductList() : TArray<const FEventProductInfoRow*>();
}

// ---- Keyed searches --------------------------------------------------------------------------------

const FSummonInfoRow* UTableManager::Summon_Find(ESummonKind Kind) const
{
	const USummonInfoTable* Table = TableContainer_.SummonInfoTable.Get();
	return Table ? Table->FindKind(Kind) : nullptr;
}

namespace
{
	const FSummonChanceRow* FindChance(const USummonChanceTable* Table, ESummonChanceExpState State, int32 Level)
	{
		const TMap<int32, FSummonChanceRow>* Rows = Table ? Table->GetSummonChances(State) : nullptr;
		return Rows ? Rows->Find(Level) : nullptr;
	}
}

const FSummonChanceRow* UTableManager::SummonChance_FindWeapon(int32 Level) const
{
	return FindChance(TableContainer_.SummonChanceTable.Get(), ESummonChanceExpState::Weapon, Level);
}

const FSummonChanceRow* UTableManager::SummonChance_FindAccessory(int32 Level) const
{
	return FindChance(TableContainer_.SummonChanceTable.Get(), ESummonChanceExpState::Accessory, Level);
}

const FSummonChanceRow* UTableManager::SummonChance_FindClass(int32 Level) const
{
	return FindChance(TableContainer_.SummonChanceTable.Get(), ESummonChanceExpState::Class, Level);
}

const FSummonChanceRow* UTableManager::SummonChance_FindGlove(int32 Level) const
{
	return FindChance(TableContainer_.SummonChanceTable.Get(), ESummonChanceExpState::Glove, Level);
}

const FSummonChanceRow* UTableManager::SummonChance_FindBelt(int32 Level) const
{
	return FindChance(TableContainer_.SummonChanceTable.Get(), ESummonChanceExpState::Belt, Level);
}

// ---- Forwarded to the tables -----------------------------------------------------------------------

TArray<const FItemRow*> UTableManager::ItemTable_GetListByCategory(EItemCategory Category) const
{
	const UItemsTable* Table = TableContainer_.ItemsTable.Get();
	return Table ? Table->GetTableList_ByCategory(Category) : TArray<const FItemRow*>();
}

const FMoneyRow* UTableManager::MoneyTable_FindCategory(EMoneyKind Kind) const
{
	const UMoniesTable* Table = TableContainer_.MoniesTable.Get();
	return Table ? Table->FindCategory(Kind) : nullptr;
}

int32 UTableManager::MoneyTable_GetItemID(EMoneyKind Kind) const
{
	const FMoneyRow* Row = MoneyTable_FindCategory(Kind);
	return Row ? Row->ID : 0;
}

const TMap<int32, FSummonChanceRow>* UTableManager::GetSummonChances(ESummonChanceExpState State) const
{
	const USummonChanceTable* Table = TableContainer_.SummonChanceTable.Get();
	return Table ? Table->GetSummonChances(State) : nullptr;
}

const FSummonRouletteRow* UTableManager::SummonRoulette_Find(int32 ID) const
{
	const USummonRouletteTable* Table = TableContainer_.SummonRouletteTable.Get();
	return Table ? Table->GetResult(ID) : nullptr;
}

int32 UTableManager::SummonRoulette_FindID(int32 ItemID, int32 Count) const
{
	const USummonRouletteTable* Table = TableContainer_.SummonRouletteTable.Get();
	return Table ? Table->FindID(ItemID, Count) : 0;
}

const TArray<FLimitedTimeProductRow>& UTableManager::LimitedTimeProduct_GetList(ELimitedTimeProductKind Kind) const
{
	const ULimitedTimeProductTable* Table = TableContainer_.LimitedTimeProductTable.Get();
	return Table ? Table->GetKindAll(Kind) : AwTableManager::EmptyOf<TArray<FLimitedTimeProductRow>>();
}

void UTableManager::LimitedTimeProduct_FindMore(TArray<const FLimitedTimeProductRow*>& Out, int32 A, int32 B) const
{
	if (const ULimitedTimeProductTable* Table = TableContainer_.LimitedTimeProductTable.Get())
	{
		Table->FindMore(Out, A, B);
	}
}

// ---- Special lookups -------------------------------------------------------------------------------

bool UTableManager::GetAwakeNeedItems(int32 ItemID, TArray<FUpgradeNeedItem>& Out) const
{
	const TArray<FUpgradeNeedItem>* Items = nullptr;
	if (ItemID < 1001)
	{
		return false;
	}
	if (ItemID <= 7000)
	{
		const FWeaponInfoRow* Row = WeaponsInfo_Find(ItemID);
		Items = Row ? &Row->AwakeNeedItems : nullptr;
	}
	else if (ItemID <= 11000)
	{
		const FClassInfoRow* Row = ArmorsInfo_Find(ItemID);
		Items = Row ? &Row->AwakeNeedItems : nullptr;
	}
	else if (ItemID <= 12000)
	{
		const FAccessoryInfoRow* Row = AccessoriesInfo_Find(ItemID);
		Items = Row ? &Row->AwakeNeedItems : nullptr;
	}
	else if (ItemID <= 13000)
	{
		const FGloveInfoRow* Row = GlovesInfo_Find(ItemID);
		Items = Row ? &Row->AwakeNeedItems : nullptr;
	}
	else if (ItemID < 50100)
	{
		// 50100 is the first ring, not a belt: treasures start there.
		const FBeltInfoRow* Row = BeltsInfo_Find(ItemID);
		Items = Row ? &Row->AwakeNeedItems : nullptr;
	}
	else
	{
		// Treasures awaken with five copies of themselves.
		Out.Add(FUpgradeNeedItem(ItemID, 5));
		return true;
	}
	if (!Items)
	{
		return false;
	}
	Out = *Items;
	return true;
}
