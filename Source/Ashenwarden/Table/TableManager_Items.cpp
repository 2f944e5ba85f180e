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

const FItemRow* UTableManager::ItemTable_Find(int32 ID) const
{
	const UItemsTable* Table = TableContainer_.ItemsTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FExpendableInfoRow* UTableManager::Expendable_Find(int32 ID) const
{
	const UExpendableInfoTable* Table = TableContainer_.ExpendableInfoTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FMoneyRow* UTableManager::MoneyTable_Find(int32 ID) const
{
	const UMoniesTable* Table = TableContainer_.MoniesTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FMakingInfoRow* UTableManager::MakingInfo_Find(int32 ID) const
{
	UMakingsInfoTable* Table = TableContainer_.MakingsInfoTable.Get();
	return Table ? static_cast<const FMakingInfoRow*>(Table->Find(ID)) : nullptr;
}

const FWeaponInfoRow* UTableManager::WeaponsInfo_Find(int32 ID) const
{
	const UWeaponsInfoTable* Table = TableContainer_.WeaponsInfoTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FClassInfoRow* UTableManager::ArmorsInfo_Find(int32 ID) const
{
	const UArmorsInfoTable* Table = TableContainer_.ArmorsInfoTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FAccessoryInfoRow* UTableManager::AccessoriesInfo_Find(int32 ID) const
{
	const UAccessoriesInfoTable* Table = TableContainer_.AccessoriesInfoTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FGloveInfoRow* UTableManager::GlovesInfo_Find(int32 ID) const
{
	const UGlovesInfoTable* Table = TableContainer_.GlovesInfoTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FBeltInfoRow* UTableManager::BeltsInfo_Find(int32 ID) const
{
	const UBeltsInfoTable* Table = TableContainer_.BeltsInfoTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FWingInfoRow* UTableManager::WingInfo_Find(int32 ID) const
{
	UWingInfosTable* Table = TableContainer_.WingInfosTable.Get();
	return Table ? static_cast<const FWingInfoRow*>(Table->Find(ID)) : nullptr;
}

const FRuneInfoRow* UTableManager::RuneInfo_Find(int32 ID) const
{
	URunesInfoTable* Table = TableContainer_.RunesInfoTable.Get();
	return Table ? static_cast<const FRuneInfoRow*>(Table->Find(ID)) : nullptr;
}

const FTreasureInfoRow* UTableManager::TreasureInfo_Find(int32 ID) const
{
	UTreasuresInfoTable* Table = TableContainer_.TreasuresTable.Get();
	return Table ? static_cast<const FTreasureInfoRow*>(Table->Find(ID)) : nullptr;
}

const FArtifactInfoRow* UTableManager::ArtifactInfo_Find(int32 ID) const
{
	UArtifactsInfoTable* Table = TableContainer_.ArtifactsInfoTable.Get();
	return Table ? static_cast<const FArtifactInfoRow*>(Table->Find(ID)) : nullptr;
}

const FBootyInfoRow* UTableManager::BootyInfo_Find(int32 ID) const
{
	UBootiesTable* Table = TableContainer_.BootiesTable.Get();
	return Table ? static_cast<const FBootyInfoRow*>(Table->Find(ID)) : nullptr;
}

const FEventProductInfoRow* UTableManager::EventProductInfo_Find(int32 ID) const
{
	const UEvent_ProductInfoTable* Table = TableContainer_.EventProductInfoTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FEventShopInfoRow* UTableManager::EventShopInfo_Find(int32 ID)
{
	UEvent_ShopInfoTable* Table = TableContainer_.EventShopInfoTable.Get();
	return Table ? static_cast<const FEventShopInfoRow*>(Table->Find(ID)) : nullptr;
}

const FEventBingoInfoRow* UTableManager::EventBingoInfo_Find(int32 ID)
{
	UEvent_BinggoInfoTable* Table = TableContainer_.EventBinggoInfoTable.Get();
	return Table ? static_cast<const FEventBingoInfoRow*>(Table->Find(ID)) : nullptr;
}


const FLimitedTimeProductRow* UTableManager::LimitedTimeProduct_Find(int32 ID) const
{
	const ULimitedTimeProductTable* Table = TableContainer_.LimitedTimeProductTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FProductInfoRow* UTableManager::ProductInfo_Find(int32 ID) const
{
	UProductInfoTable* Table = TableContainer_.ProductInfoTable.Get();
	const FProductInfoRow* Row = Table ? static_cast<const FProductInfoRow*>(Table->Find(ID)) : nullptr;
	return Row ? Row : EventProductInfo_Find(ID);
}

// ---- Whole tables ----------------------------------------------------------------------------------

const TMap<int32, FWeaponInfoRow>& UTableManager::WeaponInfo_All() const
{
	const UWeaponsInfoTable* Table = TableContainer_.WeaponsInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FWeaponInfoRow>>();
}

const TMap<int32, FClassInfoRow>& UTableManager::ArmorsInfo_All() const
{
	const UArmorsInfoTable* Table = TableContainer_.ArmorsInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FClassInfoRow>>();
}

const TMap<int32, FAccessoryInfoRow>& UTableManager::AccessoriesInfo_All() const
{
	const UAccessoriesInfoTable* Table = TableContainer_.AccessoriesInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FAccessoryInfoRow>>();
}

const TMap<int32, FGloveInfoRow>& UTableManager::GloveInfo_All() const
{
	const UGlovesInfoTable* Table = TableContainer_.GlovesInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FGloveInfoRow>>();
}

const TMap<int32, FBeltInfoRow>& UTableManager::BeltInfo_All() const
{
	const UBeltsInfoTable* Table = TableContainer_.BeltsInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FBeltInfoRow>>();
}

const TMap<int32, FArtifactInfoRow>& UTableManager::ArtifactInfo_All() const
{
	const UArtifactsInfoTable* Table = TableContainer_.ArtifactsInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FArtifactInfoRow>>();
}

const TMap<int32, FRuneInfoRow>& UTableManager::RuneInfo_All() const
{
	const URunesInfoTable* Table = TableContainer_.RunesInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FRuneInfoRow>>();
}

const TMap<int32, FMakingInfoRow>& UTableManager::MakingInfo_All() const
{
	const UMakingsInfoTable* Table = TableContainer_.MakingsInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FMakingInfoRow>>();
}

const TMap<int32, FProductInfoRow>& UTableManager::ProductInfo_All() const
{
	const UProductInfoTable* Table = TableContainer_.ProductInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FProductInfoRow>>();
}

const TMap<int32, FBootyInfoRow>& UTableManager::BootyInfo_All() const
{
	const UBootiesTable* Table = TableContainer_.BootiesTable.Get();
	return Table ? Table->GetTableMap() : AwTableManager::EmptyOf<TMap<int32, FBootyInfoRow>>();
}

const TMap<int32, FTreasureInfoRow>& UTableManager::TreasureInfo_All() const
{
	const UTreasuresInfoTable* Table = TableContainer_.TreasuresTable.Get();
	return Table ? Table->GetTreasureInfos() : AwTableManager::EmptyOf<TMap<int32, FTreasureInfoRow>>();
}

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
	else if (ItemID <= 50100)
	{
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
