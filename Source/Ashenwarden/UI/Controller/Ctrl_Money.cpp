/*
 * Builds the popup's records from two fixed lists of money kinds. Build looks up each kind's table
 * row and puts the one record it makes into both the tab's array and the overall one, so the
 * arrays share their objects.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Money.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Table/TableManager.h"

void UData_Money::SetData(const FMoneyRow* Row)
{
	MoneyRow_ = Row;
	if (Row)
	{
		MoneyKind_ = Row->Category;
	}
}

FText UData_Money::GetItemName() const
{
	return MoneyRow_ ? UStringMgr::Get_ItemTable_Name(MoneyRow_->ID) : FText();
}

FText UData_Money::GetItemDesc() const
{
	// The description is looked up by a text key, so the id is written in decimal: 12 becomes
	// "12".
	return MoneyRow_ ? UStringMgr::Get_ItemTable_Desc(FString::Printf(TEXT("%d"), MoneyRow_->ID)) : FText();
}

void UCtrl_Money::Init()
{
	using K = EMoneyKind;
	Filter_MoneyTypeList = {K::SAPPHIRE, K::GOLD, K::TOPAZ, K::ABRASIVE, K::GROWTH_STONE, K::SHINING_STONE, K::BATTLE_STONE, K::DRAGON_STONE,
		K::ACHIEVEMENT_POINT};
	Filter_TicketTypeList = {K::TICKET_PVP, K::TICKET_DRAGON_RAID, K::TICKET_RAID_DUNGEON, K::TICKET_GOLD_DUNGEON, K::TICKET_DEFENSE_DUNGEON};
	Array_MoneyType_Datas_.Reset();
	Array_TicketType_Datas_.Reset();
	// A second call would otherwise keep the first call's records beside the new ones.
	ArrayMoneyDatas_.Reset();

	const UTableManager* Tables = UTableManager::_Instance.Get();
	auto Build = [this, Tables](const TArray<EMoneyKind>& Kinds, TArray<TObjectPtr<UData_Money>>& Tab) {
		for (EMoneyKind Kind : Kinds)
		{
			const FMoneyRow* Row = Tables ? Tables->MoneyTable_FindCategory(Kind) : nullptr;
			if (!Row)
			{
				// A kind without a row leaves no gap in the tab; without tables both tabs stay
				// empty.
				continue;
			}
			UData_Money* Data = NewObject<UData_Money>(this);
			Data->SetData(Row);
			Tab.Add(Data);
			ArrayMoneyDatas_.Add(Data);
		}
	};
	// The order of these two calls is what puts the currencies before the tickets in
	// ArrayMoneyDatas_.
	Build(Filter_MoneyTypeList, Array_MoneyType_Datas_);
	Build(Filter_TicketTypeList, Array_TicketType_Datas_);
}
