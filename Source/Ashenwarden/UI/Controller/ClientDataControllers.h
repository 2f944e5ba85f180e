// The UI layer's side of the client data manager's set-up (IQVClientDataUI): the rows of the
// set-up table whose controller classes exist, the condition controller, the other player's record,
// the main screen and the balance-test panel. The game installs it with its managers; tests install
// it for a scope (TScopedQVServices<IQVClientDataUI>).
//
// A row is keyed by its step, number and field; the table's order is the manager's, so a new
// controller adds its row here and moves no other. Game thread only.
#pragma once

#include "Ashenwarden/Manager/ClientDataSetup.h"
#include "Engine/Core/CoreMinimal.h"

class FClientDataControllers : public IQVClientDataUI
{
public:
	static FClientDataControllers& Get();
	FClientDataControllers();

	bool RunSetupRow(UClientDataManager& Manager, const FClientDataSetupRow& Row) override;
	bool IsSetupRowBuilt(const FClientDataSetupRow& Row) const override;
	UObject* GetSetupField(const UClientDataManager& Manager, const TCHAR* Field) const override;
	void CreateConditionData(UClientDataManager& Manager) override;
	void SetConditionInfoTable(UClientDataManager& Manager, UDataTable* Table) override;
	void SetOtherPlayerInfo_Data(UClientDataManager& Manager, const FOtherPlayerInfo& Info) override;
	const FOtherPlayerInfo* GetOtherPlayerInfo_Data(const UClientDataManager& Manager) const override;
	float Collection_Equip_GetStat(UClientDataManager& Manager, ECollection_EquipMainCategory Category, ECollectionEquip_Stat Stat) override;
	bool IsMainUI(const UUserWidget* Widget) const override;
	void MainUI_UpdateData(UUserWidget* MainUI) override;
	void BalanceTest_SetEnable(UObject* Panel, bool bEnable) override;
	bool Advancement_HasChallenge(const UClientDataManager& Manager) const override;
	bool Expendable_HasHeld(const UClientDataManager& Manager, bool& bOutHeld) const override;
	bool GetProductPriceText(const UClientDataManager& Manager, int32 ProductID, FText& OutText) const override;
	UObject* MakeLimitedTimeProduct(UObject* Outer, int32 OfferID) override;
	void UpdateLimitedTimeProductList(UObject* List) override;
	void MissionPass_NewDay(UClientDataManager& Manager) override;


private:
	using FRun = TFunction<void(UClientDataManager&)>;
	using FGet = TFunction<UObject*(const UClientDataManager&)>;
	static FString RowKey(EClientDataStep Step, int32 Number, const TCHAR* Field);

	// A row of CreateUIController makes its field's object; a row of InitUIData works on the object
	// an earlier row made (nothing when that is missing).
	void Make(EClientDataStep Step, int32 Number, const TCHAR* Field, FRun Run);
	void Fill(EClientDataStep Step, int32 Number, const TCHAR* Field, FRun Run);
	// The rows, a group at a time, in the order they are added.
	void AddFields();
	void AddShopRows();
	void AddCreateRows();
	void AddPictureBookRows();
	void AddGrowthRows();
	void AddAideAndBagRows();
	void AddInitRows();
	void CheckRowsInTable() const;

	TMap<FString, FRun> Rows_;
	TMap<FString, FGet> Fields_;
};
