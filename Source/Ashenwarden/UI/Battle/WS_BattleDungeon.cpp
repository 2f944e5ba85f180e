/*
 * Lets the player pick a dungeon on a map and shows the matching page. The selection is held in
 * one place, the dungeon controller: a map button reports its press to the map, the map writes the
 * kind there, refreshes the marks of its buttons and fires OnDungeonSelected, and the tab answers
 * by reading the kind back and switching title and page. The kind therefore has to be written
 * before anything is refreshed.
 */
#include "Ashenwarden/UI/Battle/WS_BattleDungeon.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	void PlayClick()
	{
		if (UTableManager* Tables = UTableManager::_Instance.Get())
		{
			Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
		}
	}

	// Null until both the client data manager and its controller exist, so callers test the
	// result. The buttons and the map look it up at each use, while the tab keeps the pointer it
	// got at initialisation.
	UCtrl_Dungeon* DungeonController()
	{
		const UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
		return ClientData ? ClientData->CtrlDungeon.Get() : nullptr;
	}
}

// ---- UWS_DungeonBtn -----------------------------------------------------------------------------

void UWS_DungeonBtn::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Button, "btn_Button");
	B.Bind(Overlay_Select, "Overlay_Select");
	B.Bind(txt_Name, "txt_Name");
}

void UWS_DungeonBtn::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_DungeonBtn::Button_Clicked);
	if (const UCtrl_Dungeon* Dungeon = DungeonController())
	{
		// The name is set just once, so BattleType_ must already hold the kind of this button when
		// it is initialised.
		txt_Name->SetText(Dungeon->GetDungeonName(BattleType_));
	}
}

void UWS_DungeonBtn::Button_Clicked()
{
	PlayClick();
	OnDungeonBtnClicked.ExecuteIfBound();
}

void UWS_DungeonBtn::Button_Sound_Released() { PlayClick(); }

void UWS_DungeonBtn::UpdateData()
{
	const UCtrl_Dungeon* Dungeon = DungeonController();
	// Compares with the shared selection rather than keeping a flag, so a refresh of all buttons
	// leaves the mark only on those of the selected kind, and on none without a controller.
	Overlay_Select->SetVisibility(Dungeon && Dungeon->SelectBattleType_ == BattleType_ ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

FString UWS_DungeonBtn::DescribeForDump() const
{
	const UCtrl_Dungeon* Dungeon = DungeonController();
	return FString::Printf("%s%s", *EnumToString(BattleType_), Dungeon && Dungeon->SelectBattleType_ == BattleType_ ? " selected" : "");
}

// ---- UWS_WorldMapDungeon ------------------------------------------------------------------------

void UWS_WorldMapDungeon::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(wg_DungeonGroup, "wg_DungeonGroup");
	B.Bind(WS_DungeonBtn_Treasure, "WS_DungeonBtn_Treasure");
	B.Bind(WS_DungeonBtn_Awaken, "WS_DungeonBtn_Awaken");
	B.Bind(img_treasure, "img_treasure");
	B.Bind(img_wings, "img_wings");
	B.Bind(ws_IconIndicate_Treasure, "ws_IconIndicate_Treasure");
	B.Bind(ws_IconIndicate_Awaken, "ws_IconIndicate_Awaken");
}

void UWS_WorldMapDungeon::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (wg_DungeonGroup)
	{
		for (int32 Index = 0; Index < wg_DungeonGroup->GetChildrenCount(); ++Index)
		{
			// Only direct children of the group are looked at, and those of another class, such as
			// pictures, are skipped.
			if (UWS_DungeonBtn* Button = Cast<UWS_DungeonBtn>(wg_DungeonGroup->GetChildAt(Index)))
			{
				// The button travels with the delegate as a bound argument, so one handler serves
				// the whole map and knows which button was pressed.
				Button->OnDungeonBtnClicked.BindUObject(this, &UWS_WorldMapDungeon::DungeonBtn_Clicked, Button);
				DungeonBtnList_.Add(Button);
			}
		}
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Without player data the content counts as open, the same rule as
	// UWS_BattleDungeonPage::IsContentOpen.
	const bool bTreasure = !PlayerData || PlayerData->IsOpenContents(EOpenContent::Content_Treasure, FString());
	WS_DungeonBtn_Treasure->SetVisibility(bTreasure ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	// HitTestInvisible draws the mark but lets presses through to what lies beneath, so it cannot
	// take the press meant for the button.
	ws_IconIndicate_Treasure->SetVisibility(bTreasure ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	img_treasure->SetVisibility(bTreasure ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void UWS_WorldMapDungeon::UpdateData()
{
	for (const TObjectPtr<UWS_DungeonBtn>& Button : DungeonBtnList_)
	{
		Button->UpdateData();
	}
}

void UWS_WorldMapDungeon::DungeonBtn_Clicked(UWS_DungeonBtn* Button)
{
	UCtrl_Dungeon* Dungeon = DungeonController();
	if (!Button || !Dungeon)
	{
		return;
	}
	// Written first, because both the marks refreshed next and the listener of OnDungeonSelected
	// read the selection from the controller.
	Dungeon->SelectBattleType_ = Button->BattleType_;
	UpdateData();
	OnDungeonSelected.ExecuteIfBound();
}

void UWS_WorldMapDungeon::AutoMove_SelectCursor()
{
	const FGeometry& Top = wg_TopGroup->GetCachedGeometry();
	const FGeometry& Map = img_WorldMap->GetCachedGeometry();
	const double S = Top.Scale;
	const double SMap = Map.Scale;
	const FVector2D P = LocalPositionOf(wg_TopGroup.Get());
	const FVector2D A = Top.GetAbsoluteSize();
	const FVector2D PMap = LocalPositionOf(img_WorldMap.Get());
	const FVector2D Size = Map.GetLocalSize();
	// Passes the distance from the centre of the picture to the centre of the top group, per axis.
	// The absolute size of the group already includes its scale, while positions and the local
	// size of the map do not and are multiplied here. With scales of 1, positions of 0, a group
	// 1000 wide and a map 1600 wide, X is 500 - 800 = -300.
	MapMove(FVector2D((P.X * S + A.X) / 2 - (PMap.X + Size.X / 2) * SMap, (P.Y * S + A.Y) / 2 - (PMap.Y + Size.Y / 2) * SMap));
}

// ---- UWS_BattleDungeon --------------------------------------------------------------------------

int32 UWS_BattleDungeon::GetPageIndex(EBattleKind Kind)
{
	// These numbers must match the order of the pages in the switcher of the layout; moving a page
	// there means changing its number here.
	switch (Kind)
	{
	case EBattleKind::DefenceStage: return 1;
	case EBattleKind::WorldBoss: return 2;
	case EBattleKind::Pvp: return 3;
	case EBattleKind::Treasure: return 4;
	case EBattleKind::AwakenStage: return 5;
	default: return 0;
	}
}

void UWS_BattleDungeon::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	// Unlike the bindings of the map and its buttons, these pass false, and the members used
	// further down are tested for null first.
	B.Bind(ws_WorldMap, "ws_WorldMap", false);
	B.Bind(ws_BattleTitle, "ws_BattleTitle", false);
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0", false);
	B.Bind(ws_BattleGold, "ws_BattleGold", false);
	B.Bind(ws_BattleDefence, "ws_BattleDefence", false);
	B.Bind(ws_BattleWorld, "ws_BattleWorld", false);
	B.Bind(ws_BattlePvp, "ws_BattlePvp", false);
	B.Bind(ws_BattleTreasure, "ws_BattleTreasure", false);
	B.Bind(ws_BattleAwaken, "ws_BattleAwaken", false);
}

void UWS_BattleDungeon::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Fetched once; if the controller does not exist yet, the pointer stays null and UpdateData
	// does nothing.
	Ctrl_Dungeon_ = DungeonController();
	if (ws_WorldMap)
	{
		ws_WorldMap->OnDungeonSelected.BindUObject(this, &UWS_BattleDungeon::UpdateData);
		if (Ctrl_Dungeon_)
		{
			ws_WorldMap->BattleType_ = Ctrl_Dungeon_->SelectBattleType_;
		}
	}
}

void UWS_BattleDungeon::NativeConstruct()
{
	Super::NativeConstruct();
	// Reads the selection again each time the tab is constructed, which picks up a kind that
	// another screen wrote in the meantime.
	UpdateData();
}

void UWS_BattleDungeon::UpdateData()
{
	if (!Ctrl_Dungeon_)
	{
		return;
	}
	const EBattleKind Kind = Ctrl_Dungeon_->SelectBattleType_;
	if (ws_BattleTitle)
	{
		// The title works from its own BattleType_, so the kind is set before its refresh.
		ws_BattleTitle->BattleType_ = Kind;
		ws_BattleTitle->UpdateData();
	}
	if (WidgetSwitcher_0)
	{
		WidgetSwitcher_0->SetActiveWidgetIndex(GetPageIndex(Kind));
	}
}
