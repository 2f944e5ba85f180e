/*
 * Runs a page of defence stages on its own row list and index, calling the static steps of
 * UWS_BattleStageLadder and UWS_BattleDungeonPage, since it derives from UUserWidget alone.
 * NativeConstruct has to list the rows and pick an index before UpdateData draws them; after that
 * the arrows move the index and redraw only when it changed. What may be entered or swept is
 * worked out from the clear count in the client record, both when drawing and again when a button
 * is pressed.
 */
#include "Ashenwarden/UI/Battle/WS_BattleDefence.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Battle/WL_DungeonSweepPopup.h"
#include "Ashenwarden/UI/UIManager.h"

void UWS_BattleDefence::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_RewardBox_0, "ws_RewardBox_0");
	B.Bind(ws_RewardBox_1, "ws_RewardBox_1");
	B.Bind(ws_RewardBox_2, "ws_RewardBox_2");
	B.Bind(ws_RewardBox_3, "ws_RewardBox_3");
	B.Bind(txt_StageName, "txt_StageName");
	B.Bind(btn_Prev, "btn_Prev");
	B.Bind(btn_Next, "btn_Next");
	B.Bind(Overlay_Lock, "Overlay_Lock");
	B.Bind(TextBlock_AfterLevel, "TextBlock_AfterLevel");
	B.Bind(ws_BtnTypeB_0, "ws_BtnTypeB_0");
	B.Bind(ws_BtnTypeB_1, "ws_BtnTypeB_1");
	B.Bind(HorizontalBox_NeedPower, "HorizontalBox_NeedPower");
	B.Bind(txt_NeedPower, "txt_NeedPower");
	B.Bind(SizeBox_OpenLevel, "SizeBox_OpenLevel");
	B.Bind(txt_OpenLevel, "txt_OpenLevel");
	B.Bind(HorizontalBox_Rank, "HorizontalBox_Rank");
}

int32 UWS_BattleDefence::ClearGrade()
{
	const FGameData* Record = UClientDataManager::GetGameData();
	// Without a record nothing counts as cleared, which leaves only the first stage (index 0)
	// within reach.
	return Record ? Record->ContentInfo_.DefenceDungeonInfo.ClearGrade : 0;
}

int32* UWS_BattleDefence::RememberedIndex()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	// ListStages and Step write through this pointer into the UI manager, so the choice outlasts
	// the widget; with null they still work but remember nothing.
	return UI ? &UI->ContentSelectIndex_.DefenceIndex : nullptr;
}

void UWS_BattleDefence::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	for (UWS_BtnTypeB* Button : {ws_BtnTypeB_0.Get(), ws_BtnTypeB_1.Get()})
	{
		// Index 0 equals SweepButton, the value ButtonClicked tests for. Kind None leaves the
		// money kind of the button as it is.
		UWS_BattleDungeonPage::PrepareCostButton(Button, Button == ws_BtnTypeB_0 ? 0 : 1, EMoneyKind::None);
		Button->OnClickDelegate.BindUObject(this, &UWS_BattleDefence::ButtonClicked);
	}
	btn_Next->OnClicked.AddUObject(this, &UWS_BattleDefence::NextBtn_Click);
	btn_Prev->OnClicked.AddUObject(this, &UWS_BattleDefence::PrevBtn_Click);
	// The sound hangs on the release and the move on the click, so an arrow still sounds at the
	// end of the ladder, where Step refuses to move.
	btn_Next->OnReleased.AddUObject(this, &UWS_BattleDefence::Button_Sound_Released);
	btn_Prev->OnReleased.AddUObject(this, &UWS_BattleDefence::Button_Sound_Released);
	// The order matters: FillRewards puts the gold in the first box and the items in those after
	// it.
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2, ws_RewardBox_3};
	HorizontalBox_NeedPower->SetVisibility(ESlateVisibility::Collapsed);
	HorizontalBox_Rank->SetVisibility(ESlateVisibility::Collapsed);
	UWS_BattleDungeonPage::ShowOpenLevel(SizeBox_OpenLevel.Get(), txt_OpenLevel.Get(), EOpenContent::Content_Defense);
}

void UWS_BattleDefence::NativeConstruct()
{
	Super::NativeConstruct();
	UWS_BattleStageLadder::ListStages(EBattleKind::DefenceStage, StageRowList_, CurSelectIndex_, RememberedIndex(), ClearGrade());
	UpdateData();
}

void UWS_BattleDefence::NextBtn_Click()
{
	if (UWS_BattleStageLadder::Step(StageRowList_, CurSelectIndex_, RememberedIndex(), 1))
	{
		UpdateData();
	}
}

void UWS_BattleDefence::PrevBtn_Click()
{
	if (UWS_BattleStageLadder::Step(StageRowList_, CurSelectIndex_, RememberedIndex(), -1))
	{
		UpdateData();
	}
}

void UWS_BattleDefence::UpdateData()
{
	// An index outside the list, such as the -1 that ListStages gives for an empty one, is brought
	// back to 0 here, so the row lookup below is in range.
	if (!UWS_BattleStageLadder::HoldIndex(StageRowList_, CurSelectIndex_))
	{
		return;
	}
	const FStageRow* Row = StageRowList_[CurSelectIndex_];
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
	UWS_BattleDungeonPage::FillRewards(RewardList_, Row->Reward_GoldPerMonster, Row->Clear_RewardItems, UWS_BattleDungeonPage::FRewardLook());
	UWS_BattleStageLadder::ShowStageName(txt_StageName.Get(), CurSelectIndex_);
	if (!UWS_BattleDungeonPage::IsContentOpen(EOpenContent::Content_Defense))
	{
		return;
	}
	const int32 Grade = ClearGrade();
	const int32 Required = Row->RequiredStage;
	TextBlock_AfterLevel->SetText(UWS_BattleStageLadder::AfterStageText(Required));
	const bool bStoryShort = UWS_BattleStageLadder::IsStoryShort(Required);
	// The index counts from 0 and Grade is a number of stages: with Grade 3, indexes 0 to 2 are
	// cleared, 3 is the next to play and stays uncovered, and 4 is covered.
	Overlay_Lock->SetVisibility(CurSelectIndex_ > Grade || bStoryShort ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	// Sweeping needs a cleared stage, hence >= where the cover uses >: with Grade 3, index 3 can
	// be entered but shows no sweep button.
	ws_BtnTypeB_0->SetVisibility(CurSelectIndex_ >= Grade || bStoryShort ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
}

void UWS_BattleDefence::ButtonClicked(int32 Index)
{
	const FStageRow* Row = ShownRow();
	if (!UWS_BattleDungeonPage::IsContentOpen(EOpenContent::Content_Defense) || CurSelectIndex_ > ClearGrade() || !Row)
	{
		return;
	}
	// Both buttons act on the row shown, so a gap in the table's ids never sweeps another stage.
	const int32 StageID = Row->ID;
	// Any index other than SweepButton enters the stage; on this page that is the 1 given to
	// ws_BtnTypeB_1.
	if (Index != SweepButton)
	{
		UWS_BattleDungeonPage::OpenSetUp(StageID);
		return;
	}
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables || !Tables->StageTable_FindOrAdd(StageID))
	{
		return;
	}
	if (UWL_DungeonSweepPopup* Sweep = UWS_BattleDungeonPage::MakeSweepPopup())
	{
		// Bound before the stage is handed over, so the answer has a receiver from the start;
		// UpdateData then redraws from the record.
		Sweep->OnSweepComplete.BindUObject(this, &UWS_BattleDefence::UpdateData);
		Sweep->SetData(EBattleKind::DefenceStage, StageID);
	}
}

FString UWS_BattleDefence::DescribeForDump() const
{
	const FStageRow* Row = ShownRow();
	if (!Row)
	{
		return FString(TEXT("no stage"));
	}
	return FString::Printf("stage %d (%d of %d) cleared %d", Row->ID, CurSelectIndex_ + 1, StageRowList_.Num(), ClearGrade());
}
