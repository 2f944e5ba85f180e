// UWL_SummonEquip: the full-screen popup in which a summon happens. An opener (a store summon row,
// a summon tab) hands it a family's summon record and a summon kind; the screen pre-checks the
// price, lays out a grid of result cells, sends the summon and, when the server's answer has been
// applied, reveals the results one cell at a time on a looping 0.01 s timer (one cell every fourth
// call, or every call when fast), then the bonus items. With auto on the same summon repeats after
// a pause while it can be paid. Three re-summon buttons offer the family's paid kinds; the close
// button stops a run (revealing the rest at once) or closes the screen.
//
// The pause counts whole timer calls (150 fast, 175 normal), so the repeat comes on the call the
// speed names. A summon the server layer does not send leaves the screen usable (its state an
// error, the close button working). Bonus items take the grid's last cells, never a
// result's cell. Cells and rows come from the UI manager's pools; the family controller is the
// client data manager's. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"

class FJsonObject;
class UCtrl_Def_Summon;
class UData_SummonPrize;
class UWS_BtnTypeA;
class UWS_BtnTypeB;
class UWS_CheckBar_TypeB;
class UWS_ObjectRBox;
class UWS_TabSummon_Base;
struct FSummonInfoRow;

AW_ENUM(ESummonState, uint8, None, Start, Auto, End)

DECLARE_MULTICAST_DELEGATE(FOnSummonDataUpdate);

class UWL_SummonEquip : public UBaseUIWidget
{
	AW_CLASS(UWL_SummonEquip, UBaseUIWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WL_SummonEquip.WL_SummonEquip_C'");
	static constexpr float RevealPeriod = 0.01f;
	// Timer calls per revealed cell at normal speed.
	static constexpr int32 NormalRevealCalls = 4;
	// The pause before an auto repeat, in timer calls (3.0 s and 3.5 s at 0.02 s a call).
	static constexpr int32 FastPauseCalls = 150;
	static constexpr int32 NormalPauseCalls = 175;
	// From more than this many pieces a summon shows 24 cells with counts.
	static constexpr int32 CollectionPieces = 299;
	static constexpr int32 CollectionCells = 24;
	static constexpr int32 BonusCells = 2;
	static constexpr int32 ButtonCount = 3;

	TObjectPtr<UVerticalBox> vbox_Middle;
	TObjectPtr<UWS_BtnTypeA> btn_Close;
	TObjectPtr<UWS_CheckBar_TypeB> ws_Check_AutoSummon;
	TObjectPtr<UWS_CheckBar_TypeB> ws_Check_FastSummon;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_1;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_2;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_3;

	FTimerHandle TimerHandle_;
	TArray<TObjectPtr<UWS_ObjectRBox>> ArrayRBox_;
	TArray<TObjectPtr<UWS_BtnTypeB>> SummonBtn_List;
	TObjectPtr<UData_SummonPrize> Data_SummPrize_;
	const FSummonInfoRow* SummonInfoRow_ = nullptr;
	ESummonKind SummonKind_ = ESummonKind::None;
	ESummonItemKind SummonItemKind_ = ESummonItemKind::None;
	ESummonState SummonState_ = ESummonState::None;
	int32 ResultCount_ = 0;
	int32 RevealIndex_ = 0;
	int32 SlotsPerRow_ = 5;
	int32 bShowBonus_ = 1;
	int32 BonusSlots_ = BonusCells;
	TObjectPtr<UCtrl_Def_Summon> CtrlSummon_;
	// Timer calls left in the pause before an auto repeat.
	int32 AutoWaitCalls_ = 0;
	bool SummonAuto_ = false;
	bool SummonFast_ = false;
	int32 RevealTick_ = 0;
	bool bGradeStarView_ = true;
	EServerState ServerState_ = EServerState::None;
	int32 LastMakeWidgetCount_ = 0;
	// Raised when the fast or auto switch is clicked; openers keep their own switches in step.
	FOnSummonDataUpdate OnDataUpdate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void UpdateData() override;
	void OnClose() override;

	void SetSummonData(UData_SummonPrize* Data);
	// Starts a run of the kind; a run that cannot start leaves the screen as it was.
	void Start_Summon(ESummonItemKind ItemKind, ESummonKind Kind);
	// Kept for the summon tabs that open the screen without a run of their own: does nothing.
	void SetSummonEquip(ESummonItemKind ItemKind, bool bFlag, ESummonKind Kind, UWS_TabSummon_Base* Tab) {}
	// Sends the summon; false (the state an error, the buttons usable again) when nothing was sent.
	bool SendSummon(ESummonItemKind ItemKind, ESummonKind Kind);
	void resp_Summon(int32 Result, const TSharedPtr<FJsonObject>& Payload);
	void resp_SummonFail();
	void resp_Summon2(const TMap<int32, int64>& BonusMoney, const TArray<int32>& BonusItemCounts, const TArray<int32>& BonusSummonCounts,
		const TMap<int32, int32>& Results);
	void ActionStart_Summon();
	void ActionRun_Summon();
	void MakeWidget(int32 SlotCount);
	// Reveals the next result cell (true), or fills the bonus cells once and reports the end (false).
	bool SetWidget();
	void Update_FixedData();

	void CloseButton_Clicked(int32 Index);
	void FastButton_Clicked(int32 State);
	void AutoButton_Clicked(int32 State);
	void SummonButton_Clicked(int32 ButtonIndex, ESummonKind Kind);

	// The pause left before an auto repeat, in seconds.
	float GetAutoWaitTime() const { return float(AutoWaitCalls_) * 0.02f; }
	FString DescribeForDump() const override;

private:
	void ApplyEnableRule();
	// Empties the result rows of the grid (their cells stay in the UI manager's pool) and frees them:
	// the UI manager makes new rows for every layout and keeps none.
	void ReleaseRows();
	static UCtrl_Def_Summon* FindFamilyController(ESummonItemKind Kind, bool& bOutStars, int32& OutBonusSlots);
};
