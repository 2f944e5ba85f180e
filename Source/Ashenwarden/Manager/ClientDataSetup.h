// The feature controller set-up of the client data manager, as one ordered table.
//
// CreateUIController_Pre (at start-up), CreateUIController and InitUIData (once, after login) walk
// the rows of their step in table order. A row names the manager's field it makes or fills, the
// class it makes (empty when it fills what an earlier row made), what is called next and which rows
// it is given. The controller classes live in the UI layer: it installs IQVClientDataUI, which runs
// the rows whose classes exist; a row it does not know is skipped (nothing is made) and counted as
// waiting. The order lives here alone, so a new controller fills its row without moving any other.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"

class UClientDataManager;
class FText;
class UDataTable;
class UObject;
class UUserWidget;
struct FOtherPlayerInfo;

AW_ENUM(EClientDataStep, uint8, CreateUIController_Pre, CreateUIController, InitUIData)

struct FClientDataSetupRow
{
	EClientDataStep Step = EClientDataStep::CreateUIController;
	// The row's number within its step, from 1.
	int32 Number = 0;
	// The manager's field made or filled; empty for none.
	const TCHAR* Field = TEXT("");
	// The class made; empty when the row fills what an earlier row made.
	const TCHAR* Class = TEXT("");
	// What is called next, on the new object or on the field; empty for nothing.
	const TCHAR* Then = TEXT("");
	// The table rows handed over; empty for none.
	const TCHAR* Rows = TEXT("");
};

// Every row of the three steps, in the order they run.
const TArray<FClientDataSetupRow>& GetClientDataSetupTable();

// What the client data manager asks of the UI layer, where its controller and record classes live.
// The neutral answers make nothing: every set-up row waits, the condition controller, the other
// player's record and the main screen are not held.
class IQVClientDataUI
{
public:
	virtual ~IQVClientDataUI() = default;

	// Runs one set-up row on the manager; false when the row is not built (nothing is made).
	virtual bool RunSetupRow(UClientDataManager& Manager, const FClientDataSetupRow& Row) { return false; }
	// Whether the row has its code (its classes exist).
	virtual bool IsSetupRowBuilt(const FClientDataSetupRow& Row) const { return false; }
	// The object the manager's field of that name holds now, or null.
	virtual UObject* GetSetupField(const UClientDataManager& Manager, const TCHAR* Field) const { return nullptr; }

	// Initialize: makes CtrlConditionData; then hands it the condition table (null when missing).
	virtual void CreateConditionData(UClientDataManager& Manager) {}
	virtual void SetConditionInfoTable(UClientDataManager& Manager, UDataTable* Table) {}

	// The other player's record: made on first use (outer the manager), then Init with the profile.
	virtual void SetOtherPlayerInfo_Data(UClientDataManager& Manager, const FOtherPlayerInfo& Info) {}
	// The profile the record holds, or null without a record.
	virtual const FOtherPlayerInfo* GetOtherPlayerInfo_Data(const UClientDataManager& Manager) const { return nullptr; }
	// The summed stat of the activated sets of one equipment collection category, as the collection
	// controller (CtrlCollection) holds them; 0 without the controller. Asking may activate a set.
	virtual float Collection_Equip_GetStat(UClientDataManager& Manager, ECollection_EquipMainCategory Category, ECollectionEquip_Stat Stat) { return 0.0f; }

	// Whether the widget is the in-game main screen, and its refresh.
	virtual bool IsMainUI(const UUserWidget* Widget) const { return false; }
	virtual void MainUI_UpdateData(UUserWidget* MainUI) {}

	// The price text of a shop product as its record in CtrlBuyGame shows it; false (OutText left
	// as it is) without the controller or the product's record.
	virtual bool GetProductPriceText(const UClientDataManager& Manager, int32 ProductID, FText& OutText) const { return false; }
	// Makes the view record of an open limited-time offer (a UData_LimitedTimeProduct, outer Outer);
	// null where the UI has none.
	virtual UObject* MakeLimitedTimeProduct(UObject* Outer, int32 OfferID) { return nullptr; }
	// The limited-time product list bound to the player data (a UWS_LimitedTimeProductList) lists
	// the open offers again (nothing without one).
	virtual void UpdateLimitedTimeProductList(UObject* List) {}
	// A new day: the mission-pass controller builds its tracks again (nothing without one).
	virtual void MissionPass_NewDay(UClientDataManager& Manager) {}

	// The developer balance-test panel shown (true) or collapsed.
	virtual void BalanceTest_SetEnable(UObject* Panel, bool bEnable) {}
	// Whether a step of the advancement list can be challenged now (false without the controller).
	virtual bool Advancement_HasChallenge(const UClientDataManager& Manager) const { return false; }
	// Whether the consumable controller lists a held consumable (the dice left out), in bOutHeld;
	// false (bOutHeld untouched) without the controller.
	virtual bool Expendable_HasHeld(const UClientDataManager& Manager, bool& bOutHeld) const { return false; }
};

inline IQVClientDataUI& GetClientDataUI() { return TQVServices<IQVClientDataUI>::Get(); }
