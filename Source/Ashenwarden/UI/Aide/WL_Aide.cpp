/*
 * Runs a two-tab menu screen, souls and pets. Each tab change passes through SetTab, which stores
 * the tab and calls UpdateData to fill the tiles, switch the panels and restore the pet page. On
 * the souls tab the select layer decides what a press means: while it is open a tile press mounts
 * the soul and a slot press cancels, while it is closed a tile press opens the detail popup and a
 * slot press takes the soul off. Changes to a soul are followed by a redraw of the widgets in
 * place, without refilling the list.
 */
#include "Ashenwarden/UI/Aide/WL_Aide.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/AllUpgrade/WL_EquipAllUpgrade.h"
#include "Ashenwarden/UI/Aide/WL_SoulDetail.h"
#include "Ashenwarden/UI/Aide/WS_SoulBox.h"
#include "Ashenwarden/UI/Aide/WS_SoulMounting.h"
#include "Ashenwarden/UI/Aide/WS_SoulSelectLayer.h"
#include "Ashenwarden/UI/Aide/WS_SoulSlot.h"
#include "Ashenwarden/UI/Controller/Ctrl_Soul.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/MenuSlideTween.h"
#include "Ashenwarden/UI/Popup/WL_Explanation.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayoutLibrary.h"

namespace
{
	// Null while the client data manager does not exist, so callers test the result before reading
	// from it.
	UCtrl_Soul* SoulController()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlSoul.Get() : nullptr;
	}

	UBaseUIWidget* TopPopup()
	{
		const UUIManager* UI = UUIManager::_Instance.Get();
		return UI && UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	}

	void PlayClick()
	{
		if (UTableManager* Tables = UTableManager::_Instance.Get())
		{
			Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
		}
	}
}

void UWL_Aide::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(VerticalBox_1, "VerticalBox_1");
	B.Bind(ws_CoinCount_0, "ws_CoinCount_0");
	B.Bind(ws_CoinCount_1, "ws_CoinCount_1");
	B.Bind(SizeBox_Tap, "SizeBox_Tap");
	B.Bind(WS_BtnExplanation, "WS_BtnExplanation");
	B.Bind(HorizontalBox_Coin, "HorizontalBox_Coin");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_BtnTypeA_All, "ws_BtnTypeA_All");
	B.Bind(WS_SoulSlot, "WS_SoulSlot");
	B.Bind(WS_SoulSelectLayer, "WS_SoulSelectLayer");
	B.Bind(ws_BtnTabA_0, "ws_BtnTabA_0");
	B.Bind(ws_BtnTabA_1, "ws_BtnTabA_1");
	B.Bind(TileView_Soul, "TileView_Soul");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(WS_QuestGuideDepth_Soul, "WS_QuestGuideDepth_Soul");
	B.Bind(HorizontalBox_PetPage, "HorizontalBox_PetPage");
	B.Bind(btn_PetPage_0, "btn_PetPage_0");
	B.Bind(btn_PetPage_1, "btn_PetPage_1");
	B.Bind(btn_PetPage_2, "btn_PetPage_2");
	B.Bind(WidgetSwitcher_Pet, "WidgetSwitcher_Pet");
}

void UWL_Aide::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	layerZOrder = UILayer::MenuScreen;
	btn_Back->OnClicked.AddUnique(this, &UWL_Aide::ButtonBack_Clicked);
	btn_Back->OnReleased.AddUnique(this, &UWL_Aide::Button_Sound_Released);
	TileView_Soul->OnItemClicked().AddUObject(this, &UWL_Aide::SoulListItem_Clicked);
	ws_BtnTabA_0->btn_Button->OnClicked.AddUnique(this, &UWL_Aide::ButtonTabL_Clicked);
	ws_BtnTabA_1->btn_Button->OnClicked.AddUnique(this, &UWL_Aide::ButtonTabR_Clicked);
	ws_BtnTypeA_All->SetVisibility(ESlateVisibility::Collapsed);
	btn_PetPage_0->OnClicked.AddUnique(this, &UWL_Aide::ButtonPetPage0_Clicked);
	btn_PetPage_1->OnClicked.AddUnique(this, &UWL_Aide::ButtonPetPage1_Clicked);
	btn_PetPage_2->OnClicked.AddUnique(this, &UWL_Aide::ButtonPetPage2_Clicked);
	for (UButton* Button : {btn_PetPage_0.Get(), btn_PetPage_1.Get(), btn_PetPage_2.Get()})
	{
		Button->OnReleased.AddUnique(this, &UWL_Aide::Button_Sound_Released);
	}
	// Slots count from 1 here and in the slot widget, while the select layer counts from 0. The
	// four equip buttons share one handler, and ButtonIndex is what tells it which slot was
	// pressed.
	for (int32 Slot = 1; Slot <= 4; ++Slot)
	{
		if (UWS_SoulMounting* Mounting = WS_SoulSlot->GetSoulMounting(Slot))
		{
			Mounting->OnMountingClicked.BindUObject(this, &UWL_Aide::SoulSlot_Click);
		}
		if (UWS_BtnTypeA* Equip = WS_SoulSlot->GetSoulEquipBtn(Slot))
		{
			Equip->OnClickedDelegate.BindUObject(this, &UWL_Aide::SoulSlot_EquipClick);
			Equip->ButtonIndex = Slot;
		}
	}
}

void UWL_Aide::NativeConstruct()
{
	Super::NativeConstruct();
	TileView_Soul->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	Tween_Appear();
	// Reopens the tab last stored for this menu. SetTab also calls UpdateData, so this line is
	// what first fills the screen.
	SetTab(UUICommonDef::GetTapCursor(EMainMenuName::Aide));
}

// TabSelect_ has to be set before UpdateData, which reads it to choose what to fill and show. Tab
// is used as given, without a range check.
void UWL_Aide::SetTab(int32 Tab)
{
	UUICommonDef::SetTapCursor(EMainMenuName::Aide, Tab);
	TabSelect_ = Tab;
	ws_BtnTabA_0->SetSelect(Tab == SoulTab);
	ws_BtnTabA_1->SetSelect(Tab == PetTab);
	UpdateData();
}

void UWL_Aide::UpdateData()
{
	if (TabSelect_ == SoulTab)
	{
		const UCtrl_Soul* Souls = SoulController();
		// An empty controller list leaves the tiles as they were.
		if (Souls && Souls->Souls_.Num() > 0)
		{
			TileView_Soul->ClearListItems();
			TileView_Soul->RegenerateAllEntries();
			TileView_Soul->SetListItems(Souls->Souls_);
		}
		WS_SoulSlot->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	}
	else
	{
		WS_SoulSlot->SetVisibility(ESlateVisibility::Collapsed);
		// Closes the layer when the souls tab is left. Otherwise it would still be open on return,
		// and the next tile press would mount a soul instead of opening its detail.
		WS_SoulSelectLayer->SetVisible(false);
	}
	// Comes after the tiles are filled, because on the souls tab it scrolls to an index in that
	// list.
	ViewTabData(TabSelect_);
	WidgetSwitcher_0->SetActiveWidgetIndex(TabSelect_);
	HorizontalBox_PetPage->SetVisibility(TabSelect_ == PetTab ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	// Applies the remembered page again, so that the switcher and the button colours agree with
	// PetPage_ even before a page button has been pressed.
	SetPetPage(PetPage_);
}

void UWL_Aide::SetPetPage(int32 Page)
{
	// Keeps PetPage_ within 0 to 2. DescribeForDump indexes its array of page names with it
	// unchecked.
	if (Page < 0 || Page >= PetPageNum)
	{
		return;
	}
	PetPage_ = Page;
	// Only the page shown changes: the pet pages draw themselves when built and on their own taps.
	WidgetSwitcher_Pet->SetActiveWidgetIndex(Page);
	const FLinearColor Selected(0.2f, 0.16f, 0.07f, 1.f);
	const FLinearColor Other(0.09f, 0.11f, 0.14f, 1.f);
	// Holds one button for each page: the loop below runs to PetPageNum, so a new page needs an
	// entry here as well as a larger constant.
	UButton* Buttons[] = {btn_PetPage_0.Get(), btn_PetPage_1.Get(), btn_PetPage_2.Get()};
	for (int32 I = 0; I < PetPageNum; ++I)
	{
		Buttons[I]->SetBackgroundColor(I == Page ? Selected : Other);
	}
}

void UWL_Aide::ViewTabData(int32 Tab)
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// Guide groups count from 1 and tabs from 0: souls give group 1, pets group 2.
		PlayerData->GuideQuest_SetGroup(Tab + 1, 0);
	}
	const bool bSouls = Tab == SoulTab;
	ws_CoinCount_0->SetMoneyKind(bSouls ? EMoneyKind::SOUL_EQUIPCOST : EMoneyKind::SHINING_STONE, 0);
	WS_BtnExplanation->SetExplanationKind(bSouls ? EExplanationKind::Aide_Soul : EExplanationKind::Aide_Pet);
	if (bSouls)
	{
		// Four tiles a row: the first tile of the row below the best grade's row (an index past the
		// end scrolls nothing).
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		const int32 Best = PlayerData ? PlayerData->Soul_GetBestGrade(1) : 0;
		// With best grade 3 the index is 12, the first tile of the fourth row. Without player data
		// the grade counts as 0 and the list goes to its top.
		TileView_Soul->ScrollIndexIntoView(4 * Best);
	}
}

// UWL_SoulDetail calls this on its opener when it closes. The list is not filled again and
// ViewTabData is not called, so the player's scroll position is left alone.
void UWL_Aide::OnRefreshData()
{
	if (TabSelect_ != SoulTab)
	{
		return;
	}
	WS_SoulSlot->UpdateData();
	RedrawDisplayedTiles();
}

// Touches only the tiles that have a widget at the moment. The list itself keeps its items, so
// this suits a changed soul but not a changed set of souls.
void UWL_Aide::RedrawDisplayedTiles()
{
	for (UUserWidget* Entry : TileView_Soul->GetDisplayedEntryWidgets())
	{
		if (UWS_SoulBox* Tile = Cast<UWS_SoulBox>(Entry))
		{
			Tile->UpdateData();
		}
	}
}

void UWL_Aide::OnClose()
{
	UUICommonDef::MainMenuC_ResetTabCursor();
}

void UWL_Aide::Button_Sound_Released()
{
	PlayClick();
}

void UWL_Aide::ButtonAll_Clicked(int32 Unused)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	if (UWL_EquipAllUpgrade* Popup = Cast<UWL_EquipAllUpgrade>(UI->MakeDefaultWidget(UWL_EquipAllUpgrade::GetResourcePath(), TopPopup(), 0)))
	{
		Popup->SetCtrlEquipData(SoulController());
	}
}

void UWL_Aide::ButtonTabL_Clicked()
{
	// Pressing the tab already shown does nothing, which spares a refill of the list and a jump of
	// its scroll position.
	if (TabSelect_ != SoulTab)
	{
		SetTab(SoulTab);
	}
}

void UWL_Aide::ButtonTabR_Clicked()
{
	if (TabSelect_ != PetTab)
	{
		SetTab(PetTab);
	}
}

void UWL_Aide::SoulListItem_Clicked(UObject* Item)
{
	UData_Soul* Soul = Cast<UData_Soul>(Item);
	if (!Soul)
	{
		return;
	}
	PlayClick();
	if (WS_SoulSelectLayer->IsVisible())
	{
		// Closed before the equipped check, so choosing a soul that is already mounted simply ends
		// the selection.
		WS_SoulSelectLayer->SetVisible(false);
		if (Soul->IsEquipping())
		{
			return;
		}
		// The soul goes into the slot of its own kind, whichever slot the layer marked; a refusal
		// (not owned, over the equip cost) redraws the slot unchanged.
		MountSoul(Soul);
		if (UWS_SoulMounting* Mounting = WS_SoulSlot->GetSoulMounting(Soul->GetKind()))
		{
			Mounting->UpdateData();
		}
		// Redraws more than the pressed tile: a slot holds a single soul ID, so mounting one soul
		// can also change the state of another.
		RedrawDisplayedTiles();
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UWL_SoulDetail* Detail = UI ? Cast<UWL_SoulDetail>(UI->MakeDefaultWidget(UWL_SoulDetail::GetResourcePath(), TopPopup(), 0)) : nullptr)
	{
		Detail->SetData(Soul);
	}
}

void UWL_Aide::SoulSlot_Click(int32 Slot)
{
	if (TabSelect_ != SoulTab)
	{
		return;
	}
	if (WS_SoulSelectLayer->IsVisible())
	{
		// With the layer open, a press on a slot only cancels the selection and the mounted soul
		// stays.
		WS_SoulSelectLayer->SetVisible(false);
		return;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const int32 ID = PlayerData ? PlayerData->Soul_GetEquipID(1, Slot) : 0;
	const UCtrl_Soul* Souls = SoulController();
	// An ID of 0 stands for an empty slot. That case, like an ID the controller does not know,
	// ends in the return below with nothing changed.
	UData_Soul* Soul = ID != 0 && Souls ? Souls->GetDataSoul(ID) : nullptr;
	if (!Soul)
	{
		return;
	}
	Soul->SetRelease();
	if (UWS_SoulMounting* Mounting = WS_SoulSlot->GetSoulMounting(Slot))
	{
		Mounting->UpdateData();
	}
	RedrawDisplayedTiles();
}

void UWL_Aide::SoulSlot_EquipClick(int32 Slot)
{
	if (TabSelect_ != SoulTab)
	{
		return;
	}
	// Pressing the button of the marked slot again closes the layer; another slot's button moves
	// the mark. SelectIndex is zero-based, so slot 3 matches SelectIndex 2.
	if (WS_SoulSelectLayer->IsVisible() && WS_SoulSelectLayer->SelectIndex + 1 == Slot)
	{
		WS_SoulSelectLayer->SetVisible(false);
		return;
	}
	WS_SoulSelectLayer->SetVisible(true);
	WS_SoulSelectLayer->SelectLayerIndex(Slot - 1);
}

void UWL_Aide::Tween_Appear()
{
	AwMenuSlide::Appear(this, VerticalBox_1.Get(), TweenAnimHeightRatio_, AwMenuSlide::EHeight::SlateUnits);
}

void UWL_Aide::Tween_Disappear()
{
	AwMenuSlide::Disappear(this, VerticalBox_1.Get(), TweenAnimHeightRatio_, {.Units = AwMenuSlide::EHeight::SlateUnits, .bFromPlace = true});
}

// Tries to mount first and looks for the cause only after a refusal. A null or unowned soul fails
// without a message; UWL_SoulDetail shares this path.
bool UWL_Aide::MountSoul(const UData_Soul* Soul)
{
	if (!Soul)
	{
		return false;
	}
	if (Soul->SetEquipping())
	{
		return true;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!PlayerData || !UI || !PlayerData->Soul_IsOwned(Soul->GetID()))
	{
		return false;
	}
	// A cost of 120 with 100 remaining gives 20, which the message shows. A cost of 80 gives -20,
	// so the refusal had another cause and no message appears.
	const int64 Short = int64(Soul->GetEquipCost()) - PlayerData->Soul_GetEquipCost_Remain(Soul->GetKind());
	if (Short > 0)
	{
		UI->OpenPopupMessage(FText::Format(UStringMgr::GetStringMessageBox(TEXT("RemainEquipCost")), FText::AsNumber(Short)), 0);
	}
	return false;
}

FString UWL_Aide::DescribeForDump() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	FString Out = FString::Printf(TEXT("aide tab %s"), TabSelect_ == SoulTab ? TEXT("souls") : TEXT("pets"));
	if (PlayerData)
	{
		// A negative remainder is printed as 0.
		Out += FString::Printf(TEXT(", equip cost left %lld"), (long long)FMath::Max<int64>(PlayerData->Soul_GetEquipCost_Remain(0), 0));
	}
	Out += FString::Printf(TEXT(", %d soul tiles"), TileView_Soul->GetListItems().Num());
	if (TabSelect_ == PetTab)
	{
		static const TCHAR* const PetPages[] = {TEXT("pets"), TEXT("care"), TEXT("list")};
		Out += FString::Printf(TEXT(", pet page %s"), PetPages[PetPage_]);
	}
	return Out;
}
