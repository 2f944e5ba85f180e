#include "Ashenwarden/UI/Controller/ClientDataControllers.h"

#include "Ashenwarden/UI/MainUI.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"
#include "Ashenwarden/UI/Controller/Ctrl_ConditionData.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/Controller/Ctrl_ItemDropLog.h"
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
	AW_CLIENT_FIELD(CtrlAdvancement);
	AW_CLIENT_FIELD(CtrlConditionData);
	AW_CLIENT_FIELD(CtrlActionReward);
	AW_CLIENT_FIELD(Ctrl_ItemDropLog);
#undef AW_CLIENT_FIELD

	// A row of CreateUIController makes its field's object; a row of InitUIData works on the object
	// an earlier row made (nothing when that is missing).
	auto Make = [this](S Step, int32 Number, const TCHAR* Field, FRun Run) { Rows_.Add(RowKey(Step, Number, Field), MoveTemp(Run)); };
	auto& Fill = Make;

	// ---- CreateUIController, in the table's order ----
	Make(S::CreateUIController, 14, TEXT("CtrlExpendable"), [](M& Manager) {
		UCtrl_Expendable* Controller = NewObject<UCtrl_Expendable>(&Manager);
		Manager.CtrlExpendable = Controller;
		UCtrl_Expendable::Register(Controller);
	});
	Make(S::CreateUIController, 16, TEXT("CtrlAdvancement"), [](M& Manager) { Manager.CtrlAdvancement = NewObject<UCtrl_Advancement>(&Manager); });
	Make(S::CreateUIController, 33, TEXT("CtrlActionReward"), [](M& Manager) { Manager.CtrlActionReward = UCtrl_ActionReward::Create(&Manager); });
	Make(S::CreateUIController, 37, TEXT("Ctrl_ItemDropLog"), [](M& Manager) { Manager.Ctrl_ItemDropLog = NewObject<UCtrl_ItemDropLog>(&Manager); });

	// ---- InitUIData, in the table's order ----
	Fill(S::InitUIData, 15, TEXT("CtrlAdvancement"), [](M& Manager) {
		UCtrl_Advancement* Controller = Manager.CtrlAdvancement.Get();
		const UTableManager* Steps = Tables();
		if (!Controller || !Steps)
		{
			return;
		}
		for (const auto& Pair : Steps->AdvancementsInfo_All())
		{
			UData_Advancement* Data = NewObject<UData_Advancement>(&Manager);
			Data->SetData(&Pair.Value);
			Controller->AddDataAdvancement(Data);
		}
		Controller->GetArrayAdvancement();
	});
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

bool FClientDataControllers::Advancement_HasChallenge(const UClientDataManager& Manager) const
{
	UCtrl_Advancement* Controller = Manager.CtrlAdvancement.Get();
	return Controller && Controller->FindFirstChallenge();
}

void FClientDataControllers::BalanceTest_SetEnable(UObject* Panel, bool bEnable)
{
	if (UUserWidget* Widget = Cast<UUserWidget>(Panel))
	{
		Widget->SetVisibility(bEnable ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
}
