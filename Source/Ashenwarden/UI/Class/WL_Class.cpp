/*
 * Runs the two-tab class screen. The remembered tab at construction and a click on the other tab
 * both end in SetTab, which stores the choice, sets the coin counter and the lock notice, and then
 * calls UpdateData to refill the tiles. The scroll comes last because it depends on the filled
 * list.
 */
#include "Ashenwarden/UI/Class/WL_Class.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Reinforce/WS_Class.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWL_Class::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_BtnTabB_0, "ws_BtnTabB_0");
	B.Bind(ws_BtnTabB_1, "ws_BtnTabB_1");
	B.Bind(TileView_Armor, "TileView_Armor");
	B.Bind(Overlay_Summon, "Overlay_Summon");
	B.Bind(WS_CoinCount, "WS_CoinCount");
	B.Bind(SizeBox_OpenLevel, "SizeBox_OpenLevel");
	B.Bind(txt_OpenLevel, "txt_OpenLevel");
}

void UWL_Class::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_Class::ButtonBack_Clicked);
	ws_BtnTabB_0->btn_Button->OnClicked.AddUObject(this, &UWL_Class::ButtonTab0_Clicked);
	ws_BtnTabB_1->btn_Button->OnClicked.AddUObject(this, &UWL_Class::ButtonTab1_Clicked);
}

void UWL_Class::NativeConstruct()
{
	Super::NativeConstruct();
	TileView_Armor->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	// Read at every construction, not once at initialisation, so a screen shown again follows the
	// tab stored since then.
	SetTab(UUICommonDef::GetTapCursor(EMainMenuName::Class));
	Tween_Appear();
}

int32 UWL_Class::ScrollTarget(int32 Count, int32 HighestHeld)
{
	// Tiles are addressed by id minus FirstClassID. With 10 records, 7004 gives min(9, 3) = 3 and
	// 7050 gives 9, the last tile. Holding none gives 0 - 7001, below zero, so -1; an empty list
	// gives Count - 1 = -1 and also ends as -1.
	const int32 Index = FMath::Min(Count - 1, HighestHeld - FirstClassID);
	return Index >= 0 && Index < Count ? Index : -1;
}

void UWL_Class::SetTab(int32 Tab)
{
	UUICommonDef::SetTapCursor(EMainMenuName::Class, Tab);
	// TabCursor must be set before UpdateData runs, which reads it for the summon area and the
	// guide quest group.
	TabCursor = Tab;
	TabSelect_ = Tab;
	ws_BtnTabB_0->SetSelect(Tab == 0);
	ws_BtnTabB_1->SetSelect(Tab == 1);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Tab == 1)
	{
		WS_CoinCount->SetViewType(ENumberViewType::Comma);
		WS_CoinCount->SetMoneyKind(EMoneyKind::SAPPHIRE, 0);
		if (PlayerData && PlayerData->IsOpenContents(EOpenContent::SummonClass, FString()))
		{
			SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Collapsed);
		}
		else
		{
			SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Visible);
			// Missing player data counts as locked: the notice shows, with an empty text.
			txt_OpenLevel->SetText(PlayerData ? PlayerData->OpenContents_GetText(EOpenContent::SummonClass, FString()) : FText());
		}
	}
	else if (Tab == 0)
	{
		WS_CoinCount->SetViewType(ENumberViewType::Unit);
		WS_CoinCount->SetMoneyKind(EMoneyKind::ABRASIVE, 0);
	}
	UpdateData();
	if (Tab == 0 && PlayerData)
	{
		// The item count is read from the view itself, so this must stay after UpdateData; before
		// it, the index would be clamped to the old list.
		const int32 Index = ScrollTarget(TileView_Armor->GetNumItems(), PlayerData->Common_GetMaxGrade(EEquipType::Class));
		if (Index >= 0)
		{
			TileView_Armor->ScrollIndexIntoView(Index);
		}
	}
}

void UWL_Class::UpdateData()
{
	UWS_Class::FillClassTiles(TileView_Armor.Get());
	Overlay_Summon->SetVisibility(TabCursor == 1 ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// Tabs count from 0 but are passed on from 1: tab 0 is sent as 1, tab 1 as 2.
		PlayerData->GuideQuest_SetGroup(1, TabCursor + 1);
	}
}

void UWL_Class::ButtonTab0_Clicked()
{
	if (TabCursor != 0)
	{
		SetTab(0);
	}
}

void UWL_Class::ButtonTab1_Clicked()
{
	if (TabCursor != 1)
	{
		SetTab(1);
	}
}

void UWL_Class::ButtonBack_Clicked()
{
	Tween_Disappear();
}

FString UWL_Class::DescribeForDump() const
{
	return FString::Printf(TEXT("tab %d, %d classes, summon %s, lock %s \"%s\""), TabCursor, TileView_Armor->GetNumItems(),
		Overlay_Summon->IsVisible() ? TEXT("shown") : TEXT("collapsed"), SizeBox_OpenLevel->IsVisible() ? TEXT("shown") : TEXT("collapsed"),
		*txt_OpenLevel->GetText().ToString());
}
