#include "Ashenwarden/UI/Battle/WS_BattleDefence.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Battle/WL_DungeonSweepPopup.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	int32 ClearGrade()
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		return Record ? Record->ContentInfo_.DefenceDungeonInfo.ClearGrade : 0;
	}

	bool IsDefenceOpen()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return !PlayerData || PlayerData->IsOpenContents(EOpenContent::Content_Defense, FString());
	}
}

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

void UWS_BattleDefence::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UWS_BtnTypeB* Buttons[] = {ws_BtnTypeB_0.Get(), ws_BtnTypeB_1.Get()};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		Buttons[Index]->SetButtonIndex(Index);
		Buttons[Index]->SetNeedCoin(QVUnitCount(1));
		Buttons[Index]->CheckByCoinCount(QVUnitCount(-1));
		Buttons[Index]->OnClickDelegate.BindUObject(this, &UWS_BattleDefence::ButtonClicked);
	}
	btn_Next->OnClicked.AddUObject(this, &UWS_BattleDefence::NextBtn_Click);
	btn_Prev->OnClicked.AddUObject(this, &UWS_BattleDefence::PrevBtn_Click);
	btn_Next->OnReleased.AddUObject(this, &UWS_BattleDefence::Button_Sound_Released);
	btn_Prev->OnReleased.AddUObject(this, &UWS_BattleDefence::Button_Sound_Released);
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2, ws_RewardBox_3};
	HorizontalBox_NeedPower->SetVisibility(ESlateVisibility::Collapsed);
	HorizontalBox_Rank->SetVisibility(ESlateVisibility::Collapsed);
	if (IsDefenceOpen())
	{
		SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Visible);
		txt_OpenLevel->SetText(UQVPlayerDataManager::Get()->OpenContents_GetText(EOpenContent::Content_Defense, FString()));
	}
}

void UWS_BattleDefence::NativeConstruct()
{
	Super::NativeConstruct();
	StageRowList_.Empty();
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (const TArray<FStageRow*>* List = Tables ? Tables->StageTable_GetList_ByStageType(EBattleKind::DefenceStage) : nullptr)
	{
		StageRowList_ = *List;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	int32 Remembered = UI ? UI->ContentSelectIndex_.DefenceIndex : -1;
	if (Remembered < 0)
	{
		Remembered = ClearGrade();
		Remember(Remembered);
	}
	CurSelectIndex_ = Remembered >= StageRowList_.Num() ? StageRowList_.Num() - 1 : Remembered;
	UpdateData();
}

void UWS_BattleDefence::Remember(int32 Index)
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->ContentSelectIndex_.DefenceIndex = Index;
	}
}

void UWS_BattleDefence::UpdateData()
{
	const int32 N = StageRowList_.Num();
	if (N == 0)
	{
		return;
	}
	if (CurSelectIndex_ < 0 || CurSelectIndex_ >= N)
	{
		CurSelectIndex_ = 0;
	}
	const FStageRow* Row = StageRowList_[CurSelectIndex_];
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
	for (const TObjectPtr<UWS_RewardBox>& Box : RewardList_)
	{
		Box->SetVisibility(ESlateVisibility::Collapsed);
	}
	int32 Next = 0;
	if (!(Row->Reward_GoldPerMonster == FBigInteger()))
	{
		ws_RewardBox_0->SetItem(GoldItemID);
		ws_RewardBox_0->SetCount(QVUnitCount(Row->Reward_GoldPerMonster));
		ws_RewardBox_0->SetVisibility(ESlateVisibility::Visible);
		Next = 1;
	}
	for (const FInventoryItemInfo& Item : Row->Clear_RewardItems)
	{
		if (Next >= RewardList_.Num())
		{
			break;
		}
		UWS_RewardBox* Box = RewardList_[Next++].Get();
		Box->SetItem(Item.ItemID);
		Box->SetCount(QVUnitCount(Item.ItemCount));
		Box->SetVisibility(ESlateVisibility::Visible);
	}
	txt_StageName->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("ParamArea")), FText::AsNumber(CurSelectIndex_ + 1)));
	if (!IsDefenceOpen())
	{
		return;
	}
	const int32 Grade = ClearGrade();
	int32 Required = 0;
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (const FStageRow* Found = Tables ? Tables->StageTable_FindOrAdd(Row->ID) : nullptr)
	{
		// A stage that asks for no story stage names none ("0-0" would mislead).
		Required = Found->RequiredStage;
		TextBlock_AfterLevel->SetText(Required < 100 ? FText()
													 : FText::FormatOrdered(UStringMgr::GetStringMenu(TEXT("AfterStage{0}")),
														   FText::FromString(FString::Printf("%d-%d", Required / 100, Required % 100))));
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const bool bStoryShort = PlayerData && Required > PlayerData->GetOccupationStageID();
	Overlay_Lock->SetVisibility(CurSelectIndex_ > Grade || bStoryShort ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	ws_BtnTypeB_0->SetVisibility(CurSelectIndex_ >= Grade || bStoryShort ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
}

void UWS_BattleDefence::NextBtn_Click()
{
	const int32 N = StageRowList_.Num();
	if (N == 0 || CurSelectIndex_ + 1 >= N)
	{
		return;
	}
	++CurSelectIndex_;
	Remember(CurSelectIndex_);
	UpdateData();
}

void UWS_BattleDefence::PrevBtn_Click()
{
	if (CurSelectIndex_ == 0 || StageRowList_.IsEmpty())
	{
		return;
	}
	--CurSelectIndex_;
	Remember(CurSelectIndex_);
	UpdateData();
}

void UWS_BattleDefence::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

void UWS_BattleDefence::ButtonClicked(int32 Index)
{
	if (!IsDefenceOpen() || CurSelectIndex_ > ClearGrade() || !StageRowList_.IsValidIndex(CurSelectIndex_))
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	// Both buttons act on the row shown, so a gap in the table's ids never sweeps another stage.
	const int32 StageID = StageRowList_[CurSelectIndex_]->ID;
	if (Index != SweepButton)
	{
		if (UWL_BossSkillSet* Setup = Cast<UWL_BossSkillSet>(UI->MakeDefaultWidget(UWL_BossSkillSet::GetResourcePath(), Opener, 0)))
		{
			Setup->SetStageID(StageID);
		}
		return;
	}
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables || !Tables->StageTable_FindOrAdd(StageID))
	{
		return;
	}
	if (UWL_DungeonSweepPopup* Sweep = Cast<UWL_DungeonSweepPopup>(UI->MakeDefaultWidget(UWL_DungeonSweepPopup::GetResourcePath(), Opener, 0)))
	{
		Sweep->OnSweepComplete.BindUObject(this, &UWS_BattleDefence::UpdateData);
		Sweep->SetData(EBattleKind::DefenceStage, StageID);
	}
}

FString UWS_BattleDefence::DescribeForDump() const
{
	if (!StageRowList_.IsValidIndex(CurSelectIndex_))
	{
		return FString(TEXT("no stage"));
	}
	return FString::Printf("stage %d (%d of %d) cleared %d", StageRowList_[CurSelectIndex_]->ID, CurSelectIndex_ + 1, StageRowList_.Num(), ClearGrade());
}
