#include "Ashenwarden/UI/Battle/WS_BattleDefence.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UIManager.h"

void UWS_BattleDefence::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_RewardBox_0, "ws_RewardBox_0");
	B.Bind(ws_RewardBox_1, "ws_RewardBox_1");
	B.Bind(ws_RewardBox_2, "ws_RewardBox_2");
	B.Bind(ws_RewardBox_3, "ws_RewardBox_3");
	B.Bind(TextBlock_AfterLevel, "TextBlock_AfterLevel");
	B.Bind(ws_BtnTypeB_0, "ws_BtnTypeB_0");
	B.Bind(ws_BtnTypeB_1, "ws_BtnTypeB_1");
	B.Bind(HorizontalBox_NeedPower, "HorizontalBox_NeedPower");
	B.Bind(txt_NeedPower, "txt_NeedPower");
	B.Bind(HorizontalBox_Rank, "HorizontalBox_Rank");
}

int32 UWS_BattleDefence::ClearGrade() const
{
	const FGameData* Record = UClientDataManager::GetGameData();
	return Record ? Record->ContentInfo_.DefenceDungeonInfo.ClearGrade : 0;
}

int32* UWS_BattleDefence::RememberedIndex() const
{
	UUIManager* UI = UUIManager::_Instance.Get();
	return UI ? &UI->ContentSelectIndex_.DefenceIndex : nullptr;
}

void UWS_BattleDefence::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SetUpCostButton(ws_BtnTypeB_0.Get(), 0, EMoneyKind::None);
	SetUpCostButton(ws_BtnTypeB_1.Get(), 1, EMoneyKind::None);
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2, ws_RewardBox_3};
	HorizontalBox_NeedPower->SetVisibility(ESlateVisibility::Collapsed);
	HorizontalBox_Rank->SetVisibility(ESlateVisibility::Collapsed);
	ShowOpenLevel(EOpenContent::Content_Defense);
}

void UWS_BattleDefence::NativeConstruct()
{
	Super::NativeConstruct();
	ListStages(EBattleKind::DefenceStage);
	UpdateData();
}

void UWS_BattleDefence::UpdateData()
{
	if (!HoldIndex())
	{
		return;
	}
	const FStageRow* Row = StageRowList_[CurSelectIndex_];
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
	FillRewards(RewardList_, Row->Reward_GoldPerMonster, Row->Clear_RewardItems, FRewardLook());
	ShowStageName();
	if (!IsContentOpen(EOpenContent::Content_Defense))
	{
		return;
	}
	const int32 Grade = ClearGrade();
	const int32 Required = Row->RequiredStage;
	TextBlock_AfterLevel->SetText(AfterStageText(Required));
	const bool bStoryShort = IsStoryShort(Required);
	Overlay_Lock->SetVisibility(CurSelectIndex_ > Grade || bStoryShort ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	ws_BtnTypeB_0->SetVisibility(CurSelectIndex_ >= Grade || bStoryShort ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
}

void UWS_BattleDefence::ButtonClicked(int32 Index)
{
	const FStageRow* Row = ShownRow();
	if (!IsContentOpen(EOpenContent::Content_Defense) || CurSelectIndex_ > ClearGrade() || !Row)
	{
		return;
	}
	// Both buttons act on the row shown, so a gap in the table's ids never sweeps another stage.
	const int32 StageID = Row->ID;
	if (Index != SweepButton)
	{
		OpenSetUp(StageID);
		return;
	}
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (Tables && Tables->StageTable_FindOrAdd(StageID))
	{
		OpenSweep(EBattleKind::DefenceStage, StageID);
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
