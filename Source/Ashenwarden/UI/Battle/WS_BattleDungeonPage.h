// The steps every content page of the dungeon tab shares (gold, defence, world boss, PvP, treasure,
// awaken), kept in one place:
// - UWS_BattleDungeonPage: the unlock panel decided once when the page is made, the cost buttons of
//   one ticket and the plain buttons that report their index to the page's ButtonClicked, the
//   reward boxes filled from a stage (every box emptied first, the gold first when the stage gives
//   gold), the boss set-up popup on a stage, the sweep popup whose answer refreshes the page, and the
//   store opened on a tab and sub-tab.
// - UWS_BattleStageLadder: a page of a ladder of stages (the rows of one stage kind, in table order)
//   shown one at a time with previous and next, the position chosen kept by the UI manager for the
//   run (the first opening shows the first stage not yet cleared), the story stage a stage waits for.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Battle/WS_RewardBox.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

struct FStageRow;
struct FInventoryItemInfo;
class UWL_BossSkillSet;
class UWL_DungeonSweepPopup;

class UWS_BattleDungeonPage : public UUserWidget
{
	AW_CLASS(UWS_BattleDungeonPage, UUserWidget)

public:
	static constexpr int32 GoldItemID = 6002;

	TObjectPtr<UWidget> Overlay_Lock;
	TArray<TObjectPtr<UWS_RewardBox>> RewardList_;
	TObjectPtr<USizeBox> SizeBox_OpenLevel;
	TObjectPtr<UTextBlock> txt_OpenLevel;
	TWeakObjectPtr<UBaseUIWidget> pParentWidget;

	virtual void UpdateData() {}
	virtual void ButtonClicked(int32 Index) {}
	void Button_Sound_Released();
	void GotoBossStage() {}

	// A content without its control row counts as open.
	static bool IsContentOpen(EOpenContent Content);
	// At least one of the money held.
	static bool HoldsTicket(EMoneyKind Kind);

	// The steps of the pages, also for a page built on the user widget alone (the defence page).
	// How a reward fill shows its boxes.
	struct FRewardLook
	{
		ESlateVisibility Gold = ESlateVisibility::Visible;
		ESlateVisibility Items = ESlateVisibility::Visible;
		bool bCounts = true;
	};
	// The unlock panel: collapsed while the content is open, else shown with the unlock condition.
	static void ShowOpenLevel(USizeBox* Panel, UTextBlock* Text, EOpenContent Content);
	// A cost button of one ticket with its index, unbound (Kind None keeps the layout's money kind).
	static void PrepareCostButton(UWS_BtnTypeB* Button, int32 Index, EMoneyKind Kind);
	// Every box collapsed, then the gold item (when Gold is not zero) and the items in order, while a
	// box is left.
	static void FillRewards(const TArray<TObjectPtr<UWS_RewardBox>>& Boxes, const FBigInteger& Gold, const TArray<FInventoryItemInfo>& Items,
		const FRewardLook& Look);
	// The boss set-up popup over the topmost popup, prepared for the stage (null when none is made).
	static UWL_BossSkillSet* OpenSetUp(int32 StageID);
	// The sweep popup over the topmost popup (null when none is made); the caller binds its answer.
	static UWL_DungeonSweepPopup* MakeSweepPopup();
	// The store on a tab and sub-tab, through the main menu bar (false without one).
	static bool OpenStore(int32 Tab, int32 SubTab);
	static void PlayClickSound();

	void DeclareBindings(FWidgetBindings& Bindings) override;

protected:
	void ShowOpenLevel(EOpenContent Content) { ShowOpenLevel(SizeBox_OpenLevel.Get(), txt_OpenLevel.Get(), Content); }
	// A cost button of one ticket reporting Index to ButtonClicked.
	void SetUpCostButton(UWS_BtnTypeB* Button, int32 Index, EMoneyKind Kind);
	void SetUpButton(UWS_BtnTypeA* Button, int32 Index);
	// The sweep popup for the kind and stage; its answer refreshes this page.
	UWL_DungeonSweepPopup* OpenSweep(EBattleKind Kind, int32 StageID);
};

class UWS_BattleStageLadder : public UWS_BattleDungeonPage
{
	AW_CLASS(UWS_BattleStageLadder, UWS_BattleDungeonPage)

public:
	TObjectPtr<UTextBlock> txt_StageName;
	TObjectPtr<UButton> btn_Prev;
	TObjectPtr<UButton> btn_Next;
	TArray<FStageRow*> StageRowList_;
	int32 CurSelectIndex_ = 0;

	void NextBtn_Click();
	void PrevBtn_Click();

	// The row shown (null with no stage listed or an index out of the list).
	const FStageRow* ShownRow() const { return ShownRow(StageRowList_, CurSelectIndex_); }
	// The number of stages of the ladder cleared, from the record.
	virtual int32 ClearGrade() const { return 0; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	// The ladder's steps on a page's own list and index (also for the defence page).
	// Lists the rows of the kind and picks the stage to show: the remembered one (Remembered, null
	// for none), else the first not cleared (written back as remembered), held to the last listed.
	static void ListStages(EBattleKind Kind, TArray<FStageRow*>& Rows, int32& Index, int32* Remembered, int32 Cleared);
	// The index to show, held to the list: 0 when outside it. False with no stage listed.
	static bool HoldIndex(const TArray<FStageRow*>& Rows, int32& Index);
	static const FStageRow* ShownRow(const TArray<FStageRow*>& Rows, int32 Index);
	// One step along the ladder (Delta +1 next, -1 previous), remembered; false at either end.
	static bool Step(const TArray<FStageRow*>& Rows, int32& Index, int32* Remembered, int32 Delta);
	// The stage title "Area N" of the shown index.
	static void ShowStageName(UTextBlock* Title, int32 Index);
	// A story stage that is asked for (1 or more) and not yet occupied.
	static bool IsStoryShort(int32 RequiredStage);
	// "Opens after stage C-S" of a story stage id.
	static FText AfterStageText(int32 RequiredStage);

protected:
	// The UI manager's remembered position of this ladder (null without a UI manager).
	virtual int32* RememberedIndex() const { return nullptr; }
	void ListStages(EBattleKind Kind) { ListStages(Kind, StageRowList_, CurSelectIndex_, RememberedIndex(), ClearGrade()); }
	bool HoldIndex() { return HoldIndex(StageRowList_, CurSelectIndex_); }
	void ShowStageName() { ShowStageName(txt_StageName.Get(), CurSelectIndex_); }
};
