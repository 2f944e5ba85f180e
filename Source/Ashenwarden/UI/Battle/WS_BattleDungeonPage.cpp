#include "Ashenwarden/UI/Battle/WS_BattleDungeonPage.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Battle/WL_DungeonSweepPopup.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

namespace
{
	UBaseUIWidget* TopmostPopup(const UUIManager& UI) { return UI.Ctrl_PopupHistory ? UI.Ctrl_PopupHistory->GetWidget(-1) : nullptr; }
}

// ---- UWS_BattleDungeonPage ----------------------------------------------------------------------

void UWS_BattleDungeonPage::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Overlay_Lock, "Overlay_Lock");
	B.Bind(SizeBox_OpenLevel, "SizeBox_OpenLevel");
	B.Bind(txt_OpenLevel, "txt_OpenLevel");
}

bool UWS_BattleDungeonPage::IsContentOpen(EOpenContent Content)
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return !PlayerData || PlayerData->IsOpenContents(Content, FString());
}

bool UWS_BattleDungeonPage::HoldsTicket(EMoneyKind Kind)
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	QVUnitCount Held;
	return PlayerData && PlayerData->Money_GetCount(Held, Kind) && Held >= QVUnitCount(1);
}

void UWS_BattleDungeonPage::ShowOpenLevel(EOpenContent Content)
{
	if (IsContentOpen(Content))
	{
		SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Visible);
	txt_OpenLevel->SetText(UQVPlayerDataManager::Get()->OpenContents_GetText(Content, FString()));
}

void UWS_BattleDungeonPage::SetUpCostButton(UWS_BtnTypeB* Button, int32 Index, EMoneyKind Kind)
{
	if (Kind != EMoneyKind::None)
	{
		Button->SetCoinKind(Kind, 0);
	}
	Button->SetButtonIndex(Index);
	Button->SetNeedCoin(QVUnitCount(1));
	Button->CheckByCoinCount(QVUnitCount(-1));
	Button->OnClickDelegate.BindUObject(this, &UWS_BattleDungeonPage::ButtonClicked);
}

void UWS_BattleDungeonPage::SetUpButton(UWS_BtnTypeA* Button, int32 Index)
{
	Button->ButtonIndex = Index;
	Button->OnClickDelegate.BindUObject(this, &UWS_BattleDungeonPage::ButtonClicked);
}

void UWS_BattleDungeonPage::FillRewards(const TArray<TObjectPtr<UWS_RewardBox>>& Boxes, const FBigInteger& Gold,
	const TArray<FInventoryItemInfo>& Items, const FRewardLook& Look)
{
	// Every box is emptied first, so that no reward of an earlier refill stays on show.
	for (const TObjectPtr<UWS_RewardBox>& Box : Boxes)
	{
		Box->SetVisibility(ESlateVisibility::Collapsed);
	}
	int32 Next = 0;
	if (!(Gold == FBigInteger()) && !Boxes.IsEmpty())
	{
		Boxes[0]->SetItem(GoldItemID);
		if (Look.bCounts)
		{
			Boxes[0]->SetCount(QVUnitCount(Gold));
		}
		Boxes[0]->SetVisibility(Look.Gold);
		Next = 1;
	}
	for (const FInventoryItemInfo& Item : Items)
	{
		if (Next >= Boxes.Num())
		{
			break;
		}
		UWS_RewardBox* Box = Boxes[Next++].Get();
		Box->SetItem(Item.ItemID);
		if (Look.bCounts)
		{
			Box->SetCount(QVUnitCount(Item.ItemCount));
		}
		Box->SetVisibility(Look.Items);
	}
}

UWL_BossSkillSet* UWS_BattleDungeonPage::OpenSetUp(int32 StageID)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	UWL_BossSkillSet* Setup = UI ? Cast<UWL_BossSkillSet>(UI->MakeDefaultWidget(UWL_BossSkillSet::GetResourcePath(), TopmostPopup(*UI), 0)) : nullptr;
	if (Setup)
	{
		Setup->SetStageID(StageID);
	}
	return Setup;
}

UWL_DungeonSweepPopup* UWS_BattleDungeonPage::OpenSweep(EBattleKind Kind, int32 StageID)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	UWL_DungeonSweepPopup* Sweep =
		UI ? Cast<UWL_DungeonSweepPopup>(UI->MakeDefaultWidget(UWL_DungeonSweepPopup::GetResourcePath(), TopmostPopup(*UI), 0)) : nullptr;
	if (Sweep)
	{
		Sweep->OnSweepComplete.BindUObject(this, &UWS_BattleDungeonPage::UpdateData);
		Sweep->SetData(Kind, StageID);
	}
	return Sweep;
}

bool UWS_BattleDungeonPage::OpenStore(int32 Tab, int32 SubTab)
{
	UWS_MainMenuC* MenuBar = UUICommonDef::GetMainMenuC();
	if (!MenuBar)
	{
		return false;
	}
	UUICommonDef::SetTapCursor(EMainMenuName::Store, Tab);
	UUICommonDef::SetTapSubCursor(EMainMenuName::Store, SubTab);
	MenuBar->Open_Store();
	return true;
}

void UWS_BattleDungeonPage::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

// ---- UWS_BattleStageLadder ----------------------------------------------------------------------

void UWS_BattleStageLadder::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_StageName, "txt_StageName");
	B.Bind(btn_Prev, "btn_Prev");
	B.Bind(btn_Next, "btn_Next");
}

void UWS_BattleStageLadder::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Next->OnClicked.AddUObject(this, &UWS_BattleStageLadder::NextBtn_Click);
	btn_Prev->OnClicked.AddUObject(this, &UWS_BattleStageLadder::PrevBtn_Click);
	btn_Next->OnReleased.AddUObject(this, &UWS_BattleStageLadder::Button_Sound_Released);
	btn_Prev->OnReleased.AddUObject(this, &UWS_BattleStageLadder::Button_Sound_Released);
}

void UWS_BattleStageLadder::ListStages(EBattleKind Kind)
{
	StageRowList_.Empty();
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (const TArray<FStageRow*>* List = Tables ? Tables->StageTable_GetList_ByStageType(Kind) : nullptr)
	{
		StageRowList_ = *List;
	}
	int32* Remembered = RememberedIndex();
	int32 Index = Remembered ? *Remembered : -1;
	if (Index < 0)
	{
		Index = ClearGrade();
		if (Remembered)
		{
			*Remembered = Index;
		}
	}
	CurSelectIndex_ = Index >= StageRowList_.Num() ? StageRowList_.Num() - 1 : Index;
}

bool UWS_BattleStageLadder::HoldIndex()
{
	if (StageRowList_.IsEmpty())
	{
		return false;
	}
	if (!StageRowList_.IsValidIndex(CurSelectIndex_))
	{
		CurSelectIndex_ = 0;
	}
	return true;
}

const FStageRow* UWS_BattleStageLadder::ShownRow() const
{
	return StageRowList_.IsValidIndex(CurSelectIndex_) ? StageRowList_[CurSelectIndex_] : nullptr;
}

void UWS_BattleStageLadder::ShowStageName()
{
	txt_StageName->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("ParamArea")), FText::AsNumber(CurSelectIndex_ + 1)));
}

bool UWS_BattleStageLadder::IsStoryShort(int32 RequiredStage)
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData && RequiredStage >= 1 && RequiredStage > PlayerData->GetOccupationStageID();
}

FText UWS_BattleStageLadder::AfterStageText(int32 RequiredStage)
{
	// A stage that asks for no story stage names none ("0-0" would mislead).
	if (RequiredStage < 100)
	{
		return FText();
	}
	return FText::FormatOrdered(UStringMgr::GetStringMenu(TEXT("AfterStage{0}")),
		FText::FromString(FString::Printf("%d-%d", RequiredStage / 100, RequiredStage % 100)));
}

void UWS_BattleStageLadder::NextBtn_Click()
{
	const int32 N = StageRowList_.Num();
	if (N == 0 || CurSelectIndex_ + 1 >= N)
	{
		return;
	}
	++CurSelectIndex_;
	if (int32* Remembered = RememberedIndex())
	{
		*Remembered = CurSelectIndex_;
	}
	UpdateData();
}

void UWS_BattleStageLadder::PrevBtn_Click()
{
	if (CurSelectIndex_ <= 0 || StageRowList_.IsEmpty())
	{
		return;
	}
	--CurSelectIndex_;
	if (int32* Remembered = RememberedIndex())
	{
		*Remembered = CurSelectIndex_;
	}
	UpdateData();
}
