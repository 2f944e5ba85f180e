#include "Ashenwarden/UI/Controller/ClientDataControllers.h"

#include "Ashenwarden/UI/MainUI.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_ConditionData.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/Controller/Ctrl_ItemDropLog.h"
#include "Ashenwarden/UI/Controller/Ctrl_Mail.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Controller/Ctrl_Ranking.h"
#include "Ashenwarden/UI/Controller/Data_LimitedTimeProduct.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/UI/Controller/Data_OtherPlayerInfo.h"
#include "Engine/UMG/UserWidget.h"

namespace
{
	using S = EClientDataStep;
	using M = UClientDataManager;

	const UTableManager* Tables()
	{
		return UTableManager::_Instance.Get();
	}
}

FClientDataControllers& FClientDataControllers::Get()
{
	static FClientDataControllers Controllers;
	return Controllers;
}

FString FClientDataControllers::RowKey(EClientDataStep Step, int32 Number, const TCHAR* Field)
{
	return FString::Printf(TEXT("%d:%d:%s"), int32(Step), Number, Field);
}

FClientDataControllers::FClientDataControllers()
{
	// The fields whose classes exist, by name.
#define AW_CLIENT_FIELD(Name) Fields_.Add(TEXT(#Name), [](const M& Manager) -> UObject* { return Manager.Name.Get(); })
	AW_CLIENT_FIELD(CtrlExpendable);
	AW_CLIENT_FIELD(CtrlConditionData);
	AW_CLIENT_FIELD(CtrlActionReward);
	AW_CLIENT_FIELD(Ctrl_ItemDropLog);
	AW_CLIENT_FIELD(CtrlBuyGame);
	AW_CLIENT_FIELD(CtrlMail);
	AW_CLIENT_FIELD(CtrlRanking);
#undef AW_CLIENT_FIELD

	// A row of CreateUIController makes its field's object; a row of InitUIData works on the object
	// an earlier row made (nothing when that is missing).
	auto Make = [this](S Step, int32 Number, const TCHAR* Field, FRun Run) { Rows_.Add(RowKey(Step, Number, Field), MoveTemp(Run)); };
	auto& Fill = Make;

	// ---- CreateUIController_Pre: the shop, before any login ----
	Make(S::CreateUIController_Pre, 1, TEXT("CtrlBuyGame"), [](M& Manager) {
		UCtrl_Product* Controller = NewObject<UCtrl_Product>(&Manager);
		Manager.CtrlBuyGame = Controller;
		const UTableManager* Products = Tables();
		if (!Products)
		{
			return;
		}
		auto Add = [&](const FProductInfoRow* Row) {
			UData_Product* Product = NewObject<UData_Product>(&Manager);
			Product->SetTableData(Row);
			Controller->AddProduct(Product);
		};
		for (const auto& Pair : Products->ProductInfo_All())
		{
			Add(&Pair.Value);
		}
		for (const FEventProductInfoRow* Row : Products->EventProductInfo_OfferProduct_GetList())
		{
			if (Row)
			{
				Add(Row);
			}
		}
	});

	// ---- CreateUIController, in the table's order ----
	Make(S::CreateUIController, 14, TEXT("CtrlExpendable"), [](M& Manager) {
		UCtrl_Expendable* Controller = NewObject<UCtrl_Expendable>(&Manager);
		Manager.CtrlExpendable = Controller;
		UCtrl_Expendable::Register(Controller);
	});
	Make(S::CreateUIController, 31, TEXT("CtrlMail"), [](M& Manager) { Manager.CtrlMail = NewObject<UCtrl_Mail>(&Manager); });
	Make(S::CreateUIController, 32, TEXT("CtrlRanking"), [](M& Manager) { Manager.CtrlRanking = NewObject<UCtrl_Ranking>(&Manager); });
	Make(S::CreateUIController, 33, TEXT("CtrlActionReward"), [](M& Manager) { Manager.CtrlActionReward = UCtrl_ActionReward::Create(&Manager); });
	Make(S::CreateUIController, 37, TEXT("Ctrl_ItemDropLog"), [](M& Manager) { Manager.Ctrl_ItemDropLog = NewObject<UCtrl_ItemDropLog>(&Manager); });

	// ---- InitUIData, in the table's order ----
	Fill(S::InitUIData, 16, TEXT("CtrlExpendable"), [](M& Manager) {
		UCtrl_Expendable* Controller = Manager.CtrlExpendable.Get();
		const UTableManager* Items = Tables();
		if (!Controller || !Items)
		{
			return;
		}
		for (const FItemRow* Row : Items->ItemTable_GetListByCategory(EItemCategory::EXPENDABLE))
		{
			if (Row)
			{
				Controller->AddExpendable(NewObject<UData_Expendable>(&Manager)->SetData(Row));
			}
		}
	});
	Fill(S::InitUIData, 26, TEXT("CtrlActionReward"), [](M& Manager) {
		if (UCtrl_ActionReward* Controller = Manager.CtrlActionReward.Get())
		{
			Controller->Init();
		}
	});
	Fill(S::InitUIData, 26, TEXT("CtrlMail"), [](M& Manager) {
		if (UCtrl_Mail* Controller = Manager.CtrlMail.Get())
		{
			Controller->Init();
		}
	});
	Fill(S::InitUIData, 26, TEXT("CtrlRanking"), [](M& Manager) {
		if (UCtrl_Ranking* Controller = Manager.CtrlRanking.Get())
		{
			Controller->Init();
		}
	});
	Fill(S::InitUIData, 28, TEXT("Ctrl_ItemDropLog"), [](M& Manager) {
		if (UCtrl_ItemDropLog* Controller = Manager.Ctrl_ItemDropLog.Get())
		{
			Controller->Init();
		}
	});

	// Every key must name a row of the table: a mistyped key would never run.
	for (const auto& Pair : Rows_)
	{
		bool bFound = false;
		for (const FClientDataSetupRow& Row : GetClientDataSetupTable())
		{
			bFound = bFound || RowKey(Row.Step, Row.Number, Row.Field) == Pair.Key;
		}
		checkf(bFound, "a client data set-up row that is not in the table");
	}
}

bool FClientDataControllers::IsSetupRowBuilt(const FClientDataSetupRow& Row) const
{
	return Rows_.Contains(RowKey(Row.Step, Row.Number, Row.Field));
}

bool FClientDataControllers::RunSetupRow(UClientDataManager& Manager, const FClientDataSetupRow& Row)
{
	const FRun* Run = Rows_.Find(RowKey(Row.Step, Row.Number, Row.Field));
	if (!Run)
	{
		return false;
	}
	(*Run)(Manager);
	return true;
}

UObject* FClientDataControllers::GetSetupField(const UClientDataManager& Manager, const TCHAR* Field) const
{
	const FGet* Get = Fields_.Find(FString(Field));
	return Get ? (*Get)(Manager) : nullptr;
}

void FClientDataControllers::CreateConditionData(UClientDataManager& Manager)
{
	Manager.CtrlConditionData = NewObject<UCtrl_ConditionData>(&Manager);
}

void FClientDataControllers::SetConditionInfoTable(UClientDataManager& Manager, UDataTable* Table)
{
	if (UCtrl_ConditionData* Conditions = Manager.CtrlConditionData.Get())
	{
		Conditions->SetConditionInfoTable(Table);
	}
}

void FClientDataControllers::SetOtherPlayerInfo_Data(UClientDataManager& Manager, const FOtherPlayerInfo& Info)
{
	if (!Manager.Cache_OtherPlayerInfo)
	{
		Manager.Cache_OtherPlayerInfo = NewObject<UData_OtherPlayerInfo>(&Manager);
	}
	Manager.Cache_OtherPlayerInfo->Init(Info);
}

const FOtherPlayerInfo* FClientDataControllers::GetOtherPlayerInfo_Data(const UClientDataManager& Manager) const
{
	const UData_OtherPlayerInfo* Record = Manager.Cache_OtherPlayerInfo.Get();
	return Record ? &Record->GetOtherPlayerInfo() : nullptr;
}

bool FClientDataControllers::IsMainUI(const UUserWidget* Widget) const
{
	return Cast<UMainUI>(Widget) != nullptr;
}

void FClientDataControllers::MainUI_UpdateData(UUserWidget* MainUI)
{
	if (UBaseUIWidget* Screen = Cast<UBaseUIWidget>(MainUI))
	{
		Screen->UpdateData();
	}
}

void FClientDataControllers::BalanceTest_SetEnable(UObject* Panel, bool bEnable)
{
	if (UUserWidget* Widget = Cast<UUserWidget>(Panel))
	{
		Widget->SetVisibility(bEnable ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
}

bool FClientDataControllers::GetProductPriceText(const UClientDataManager& Manager, int32 ProductID, FText& OutText) const
{
	const UCtrl_Product* Shop = Manager.CtrlBuyGame.Get();
	const UData_Product* Product = Shop ? Shop->FindDataProduct(ProductID) : nullptr;
	if (!Product)
	{
		return false;
	}
	OutText = Product->GetPriceCost_Text();
	return true;
}

UObject* FClientDataControllers::MakeLimitedTimeProduct(UObject* Outer, int32 OfferID)
{
	UData_LimitedTimeProduct* Record = NewObject<UData_LimitedTimeProduct>(Outer);
	Record->SetData(OfferID);
	return Record;
}
