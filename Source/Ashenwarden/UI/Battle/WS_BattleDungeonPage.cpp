/*
 * Supplies the shared steps of the dungeon pages, most of them static so that a page outside this
 * class family can call them on its own widgets and data. Buttons and popups bound by the member
 * helpers come back through the virtual ButtonClicked and UpdateData, so a derived page only
 * overrides those two. The ladder half keeps a row list and an index into it: ListStages fills
 * both, HoldIndex makes the index usable before drawing, and Step moves it and stores the new
 * position through a pointer that may be null.
 */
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
	// Missing player data counts as open here, whereas HoldsTicket treats it as holding nothing.
	return !PlayerData || PlayerData->IsOpenContents(Content, FString());
}

bool UWS_BattleDungeonPage::HoldsTicket(EMoneyKind Kind)
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	QVUnitCount Held;
	// The order of the tests matters: Held is compared only after Money_GetCount has reported
	// success in filling it.
	return PlayerData && PlayerData->Money_GetCount(Held, Kind) && Held >= QVUnitCount(1);
}

void UWS_BattleDungeonPage::ShowOpenLevel(USizeBox* Panel, UTextBlock* Text, EOpenContent Content)
{
	if (IsContentOpen(Content))
	{
		Panel->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	Panel->SetVisibility(ESlateVisibility::Visible);
	// Get() needs no test at this point: IsContentOpen returns false only when the player data
	// exists.
	Text->SetText(UQVPlayerDataManager::Get()->OpenContents_GetText(Content, FString()));
}

void UWS_BattleDungeonPage::PrepareCostButton(UWS_BtnTypeB* Button, int32 Index, EMoneyKind Kind)
{
	if (Kind != EMoneyKind::None)
	{
		Button->SetCoinKind(Kind, 0);
	}
	Button->SetButtonIndex(Index);
	// The price is fixed at one ticket for every button prepared here.
	Button->SetNeedCoin(QVUnitCount(1));
	Button->CheckByCoinCount(QVUnitCount(-1));
}

void UWS_BattleDungeonPage::SetUpCostButton(UWS_BtnTypeB* Button, int32 Index, EMoneyKind Kind)
{
	PrepareCostButton(Button, Index, Kind);
	// ButtonClicked is virtual, so binding the base member still reaches the override of the
	// derived page.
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
	// Zero gold takes no box, so the items then start in the first one. With four boxes, a stage
	// with gold shows at most three items, and one without shows four.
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
		// Items beyond the last box are dropped without notice, so the order of the list decides
		// which rewards are seen.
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
	// Without a UI manager, or when the widget made is not of this class, the result is null and
	// no stage is set.
	UWL_BossSkillSet* Setup = UI ? Cast<UWL_BossSkillSet>(UI->MakeDefaultWidget(UWL_BossSkillSet::GetResourcePath(), TopmostPopup(*UI), 0)) : nullptr;
	if (Setup)
	{
		Setup->SetStageID(StageID);
	}
	return Setup;
}

UWL_DungeonSweepPopup* UWS_BattleDungeonPage::MakeSweepPopup()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	return UI ? Cast<UWL_DungeonSweepPopup>(UI->MakeDefaultWidget(UWL_DungeonSweepPopup::GetResourcePath(), TopmostPopup(*UI), 0)) : nullptr;
}

UWL_DungeonSweepPopup* UWS_BattleDungeonPage::OpenSweep(EBattleKind Kind, int32 StageID)
{
	UWL_DungeonSweepPopup* Sweep = MakeSweepPopup();
	if (Sweep)
	{
		// Binding the virtual base method runs the refresh of the derived page once the sweep is
		// answered.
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
	// Both cursors are set before the store opens, so it can open at that place. The menu bar is
	// tested earlier, so a failed call leaves the cursors untouched.
	UUICommonDef::SetTapCursor(EMainMenuName::Store, Tab);
	UUICommonDef::SetTapSubCursor(EMainMenuName::Store, SubTab);
	MenuBar->Open_Store();
	return true;
}

void UWS_BattleDungeonPage::Button_Sound_Released() { PlayClickSound(); }

void UWS_BattleDungeonPage::PlayClickSound()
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

void UWS_BattleStageLadder::ListStages(EBattleKind Kind, TArray<FStageRow*>& Rows, int32& Index, int32* Remembered, int32 Cleared)
{
	Rows.Empty();
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (const TArray<FStageRow*>* List = Tables ? Tables->StageTable_GetList_ByStageType(Kind) : nullptr)
	{
		// Copies the list of pointers, not the rows: the page can keep its own list, but the rows
		// still belong to the table.
		Rows = *List;
	}
	int32 Picked = Remembered ? *Remembered : -1;
	// A negative position stands for nothing chosen yet.
	if (Picked < 0)
	{
		// The count of cleared stages is also the index of the first one not cleared: with 3
		// cleared, index 3 is the fourth stage.
		Picked = Cleared;
		if (Remembered)
		{
			*Remembered = Picked;
		}
	}
	// Only the index shown is held to the list, not the remembered value: with 10 rows all
	// cleared, 10 is remembered and 9 is shown. An empty list gives -1, which HoldIndex and
	// ShownRow both handle.
	Index = Picked >= Rows.Num() ? Rows.Num() - 1 : Picked;
}

bool UWS_BattleStageLadder::HoldIndex(const TArray<FStageRow*>& Rows, int32& Index)
{
	if (Rows.IsEmpty())
	{
		return false;
	}
	// Falls back to the first stage without touching the remembered position.
	if (!Rows.IsValidIndex(Index))
	{
		Index = 0;
	}
	return true;
}

const FStageRow* UWS_BattleStageLadder::ShownRow(const TArray<FStageRow*>& Rows, int32 Index)
{
	return Rows.IsValidIndex(Index) ? Rows[Index] : nullptr;
}

bool UWS_BattleStageLadder::Step(const TArray<FStageRow*>& Rows, int32& Index, int32* Remembered, int32 Delta)
{
	const int32 Next = Index + Delta;
	// Tested before anything is written, so a refused step leaves both the index and the
	// remembered position as they were: with 10 rows, a step of +1 from index 9 gives 10 and is
	// refused.
	if (Rows.IsEmpty() || Next < 0 || Next >= Rows.Num())
	{
		return false;
	}
	Index = Next;
	if (Remembered)
	{
		*Remembered = Index;
	}
	return true;
}

void UWS_BattleStageLadder::ShowStageName(UTextBlock* Title, int32 Index)
{
	// The index counts from 0 and the title from 1, so index 0 is shown as area 1.
	Title->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("ParamArea")), FText::AsNumber(Index + 1)));
}

bool UWS_BattleStageLadder::IsStoryShort(int32 RequiredStage)
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Ids are compared as plain numbers: a stage asking for 205 is short while 204 is occupied and
	// no longer once 205 is. Without player data nothing is held back.
	return PlayerData && RequiredStage >= 1 && RequiredStage > PlayerData->GetOccupationStageID();
}

FText UWS_BattleStageLadder::AfterStageText(int32 RequiredStage)
{
	// A stage that asks for no story stage names none ("0-0" would mislead).
	if (RequiredStage < 100)
	{
		return FText();
	}
	// The id holds the chapter in its hundreds and the stage in the last two digits: 305 gives
	// "3-5" and 1012 gives "10-12".
	return FText::FormatOrdered(UStringMgr::GetStringMenu(TEXT("AfterStage{0}")),
		FText::FromString(FString::Printf("%d-%d", RequiredStage / 100, RequiredStage % 100)));
}

void UWS_BattleStageLadder::NextBtn_Click()
{
	// RememberedIndex is virtual, so each derived ladder stores its position in its own place; at
	// the end of the list nothing is redrawn.
	if (Step(StageRowList_, CurSelectIndex_, RememberedIndex(), 1))
	{
		UpdateData();
	}
}

void UWS_BattleStageLadder::PrevBtn_Click()
{
	if (Step(StageRowList_, CurSelectIndex_, RememberedIndex(), -1))
	{
		UpdateData();
	}
}
