/*
 * Turns button taps and calls from elsewhere into opened or closed screens. Main screens go
 * through OpenMainScreen and side screens through ToggleSideScreen; both look at the top of the
 * popup history first and, if the request is not a toggle, end in the UI manager's
 * MakeDefaultWidget. A screen is recognised by comparing its widget name with the one in the
 * FScreen tables, so the two must agree. Locks are found in NativeConstruct, kept in
 * Lock_OpenContents and lifted when the player data reports a new occupation stage.
 */
#include "Ashenwarden/UI/WS_MainMenuC.h"

#include "Ashenwarden/UI/WL_PowerSaving.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Store/StoreButtons.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

// Takes string literals only, as it relies on neighbouring literals being joined: "MainMenu/Bag"
// and "WL_Bag" give WidgetBlueprint'/Game/UI/MainMenu/Bag/WL_Bag.WL_Bag_C'.
#define AW_MENU_PATH(Folder, Name) TEXT("WidgetBlueprint'/Game/UI/" Folder "/" Name "." Name "_C'")

// The order must match the index constants, the child names below and the Opens table in
// NativeOnInitialized; moving one entry alone makes a button open another button's screen.
const UWS_MainMenuC::FScreen UWS_MainMenuC::MainScreens[NumButtons] = {
	{TEXT("WL_Reinforce"), AW_MENU_PATH("MainMenu/Reinforce", "WL_Reinforce")},
	{TEXT("WL_Bag"), AW_MENU_PATH("MainMenu/Bag", "WL_Bag")},
	{TEXT("WL_Aide"), AW_MENU_PATH("MainMenu/Aide", "WL_Aide")},
	{TEXT("WL_Battle"), AW_MENU_PATH("MainMenu/Battle", "WL_Battle")},
	{TEXT("WL_Picture"), AW_MENU_PATH("MainMenu/Picture", "WL_Picture")},
	{TEXT("WL_Store"), AW_MENU_PATH("MainMenu/Store", "WL_Store")},
};
const UWS_MainMenuC::FScreen UWS_MainMenuC::Ranking = {TEXT("WL_Ranking"), AW_MENU_PATH("MainMenu/Ranking", "WL_Ranking")};
const UWS_MainMenuC::FScreen UWS_MainMenuC::Mail = {TEXT("WL_Mail"), AW_MENU_PATH("MainMenu/Mail", "WL_Mail")};
const UWS_MainMenuC::FScreen UWS_MainMenuC::Option = {TEXT("WL_Option"), AW_MENU_PATH("MainMenu/Option", "WL_Option")};
const UWS_MainMenuC::FScreen UWS_MainMenuC::MissionPass = {TEXT("WL_MissionPass"), AW_MENU_PATH("MainMenu/MissionPass", "WL_MissionPass")};
const UWS_MainMenuC::FScreen UWS_MainMenuC::Assignment = {TEXT("WL_Assignment"), AW_MENU_PATH("MainMenu/Assignment", "WL_Assignment")};
const UWS_MainMenuC::FScreen UWS_MainMenuC::Roulette = {TEXT("WL_Roulette"), AW_MENU_PATH("MainMenu/Roulette", "WL_Roulette")};
const UWS_MainMenuC::FScreen UWS_MainMenuC::Chatting = {TEXT("WL_Chatting"), AW_MENU_PATH("UIComponent/Chatting", "WL_Chatting")};
const UWS_MainMenuC::FScreen UWS_MainMenuC::AchievementsPointPass = {
	TEXT("WL_AchievementsPointPass"), AW_MENU_PATH("MainMenu/MissionPass/AchievementsPoint", "WL_AchievementsPointPass")};
const UWS_MainMenuC::FScreen UWS_MainMenuC::RankingPVPReward = {
	TEXT("WL_RankingPVPReward"), AW_MENU_PATH("MainMenu/Battle/PVP", "WL_RankingPVPReward")};
const UWS_MainMenuC::FScreen UWS_MainMenuC::RankingWorldBossReward = {
	TEXT("WL_RankingWorldBossReward"), AW_MENU_PATH("MainMenu/Battle/World", "WL_RankingWorldBossReward")};
const UWS_MainMenuC::FScreen UWS_MainMenuC::LimitedTimeProduct = {
	TEXT("WL_LimitedTimeProduct"), AW_MENU_PATH("UIComponent/LimitedTimeProduct", "WL_LimitedTimeProduct")};

#undef AW_MENU_PATH

namespace
{
	// Names of the layout's children, by button index; DeclareBindings looks the widgets up by
	// them.
	const char* const ButtonNames[] = {"btn_Button_t0", "btn_Button_t1", "btn_Button_t2", "btn_Button_t3", "btn_Button_t4", "btn_Button_t5"};
	const char* const CursorNames[] = {"img_Cursor_t0", "img_Cursor_t1", "img_Cursor_t2", "img_Cursor_t3", "img_Cursor_t4", "img_Cursor_t5"};
	const char* const IndicateNames[] = {
		"ws_IconIndicate_0", "ws_IconIndicate_1", "ws_IconIndicate_2", "ws_IconIndicate_3", "ws_IconIndicate_4", "ws_IconIndicate_5"};

	UCtrl_PopupHistory* History()
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		return UI ? UI->Ctrl_PopupHistory.Get() : nullptr;
	}

	UBaseUIWidget* TopScreen()
	{
		// Index -1 asks for the top entry. Null stands for an empty history as well as for a
		// missing UI manager, and callers treat both as nothing to close.
		const UCtrl_PopupHistory* Popups = History();
		return Popups ? Popups->GetWidget(-1) : nullptr;
	}

	bool IsContentOpen(EOpenContent Content)
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		// Without player data everything counts as open, the same answer CheckLock gives, so the
		// lock shown and the tap agree.
		return !PlayerData || PlayerData->IsOpenContents(Content, FString());
	}
}

void UWS_MainMenuC::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	for (int32 Index = 0; Index < NumButtons; ++Index)
	{
		B.Bind(btn_Buttons[Index], ButtonNames[Index]);
		B.Bind(img_Cursors[Index], CursorNames[Index]);
		B.Bind(ws_IconIndicates[Index], IndicateNames[Index]);
	}
	B.Bind(Overlay_Icon_t2, "Overlay_Icon_t2");
	B.Bind(Overlay_Icon_t4, "Overlay_Icon_t4");
	// The false makes the lock images optional, so every use of them checks for null; the overlays
	// above are used unchecked.
	B.Bind(WS_LockImage_t2, "WS_LockImage_t2", false);
	B.Bind(WS_LockImage_t4, "WS_LockImage_t4", false);
}

void UWS_MainMenuC::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Filled in button order, because ShowTabCursor takes a button index as the position in this
	// list.
	TabCursors.Empty();
	for (const TObjectPtr<UImage>& Cursor : img_Cursors)
	{
		TabCursors.Add(Cursor);
	}
	using FOpen = void (UWS_MainMenuC::*)();
	const FOpen Opens[NumButtons] = {&UWS_MainMenuC::Open_Reinforce, &UWS_MainMenuC::Open_Inventory, &UWS_MainMenuC::Open_Aide,
		&UWS_MainMenuC::Open_Battle, &UWS_MainMenuC::Open_Picture, &UWS_MainMenuC::Open_Store};
	for (int32 Index = 0; Index < NumButtons; ++Index)
	{
		btn_Buttons[Index]->OnClicked.AddUniqueDynamic(this, Opens[Index]);
		btn_Buttons[Index]->OnReleased.AddUniqueDynamic(this, &UWS_MainMenuC::Button_Sound_Released);
	}
	// The locks start hidden; NativeConstruct then shows the ones whose content is still closed.
	for (UWidget* Lock : {WS_LockImage_t2.Get(), WS_LockImage_t4.Get()})
	{
		if (Lock)
		{
			Lock->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
	ResetTabCursor();

	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	// A screen asked for before the bar existed is opened now. Lock_OpenContents is not filled yet
	// at this point, which does not matter to Open_Aide: CheckLock asks the player data directly.
	switch (UI->GetMainMenu_StartOpen())
	{
	case EMainMenuName::Inventory: Open_Inventory(); break;
	case EMainMenuName::Reinforce: Open_Reinforce(); break;
	case EMainMenuName::Store: Open_Store(); break;
	case EMainMenuName::Aide: Open_Aide(); break;
	default: break;
	}
	// The request is used up even when its name has no case above; kept, it would open the screen
	// again with the next bar.
	UI->SetMainMenu_StartOpen(EMainMenuName::None);
}

void UWS_MainMenuC::NativeConstruct()
{
	Super::NativeConstruct();
	// Construction can happen more than once for the same widget, and old entries would then be
	// listed twice.
	Lock_OpenContents.Empty();
	if (!IsContentOpen(EOpenContent::MainMenu_Aide))
	{
		Lock_OpenContents.Add(EOpenContent::MainMenu_Aide);
		SetButtonLocked(AideIndex, true);
	}
	if (!IsContentOpen(EOpenContent::MainMenu_Picture))
	{
		Lock_OpenContents.Add(EOpenContent::MainMenu_Picture);
		SetButtonLocked(PictureIndex, true);
	}
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// With nothing locked there is nothing to wait for, so the bar does not subscribe.
	if (PlayerData && Lock_OpenContents.Num() > 0)
	{
		PlayerData->OnOccupationStageChanged.AddUObject(this, &UWS_MainMenuC::Update_OpenContentsInfo);
	}
	UUICommonDef::SetMainMenuC(this);
}

void UWS_MainMenuC::NativeDestruct()
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// Done whether or not NativeConstruct subscribed; with no binding of this object RemoveAll
		// changes nothing.
		PlayerData->OnOccupationStageChanged.RemoveAll(this);
	}
	Super::NativeDestruct();
}

// Meant for AideIndex and PictureIndex only: any other index would pick the picture book's lock
// and overlay together with its own indicator. The button itself is not disabled here, and the
// lock image is hit-test invisible, so a tap can still reach the button and bring up the unlock
// text.
void UWS_MainMenuC::SetButtonLocked(int32 Index, bool bLocked)
{
	UWidget* Lock = Index == AideIndex ? WS_LockImage_t2.Get() : WS_LockImage_t4.Get();
	UWidget* Overlay = Index == AideIndex ? Overlay_Icon_t2.Get() : Overlay_Icon_t4.Get();
	if (Lock)
	{
		Lock->SetVisibility(bLocked ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	}
	ws_IconIndicates[Index]->SetVisibility(bLocked ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible);
	Overlay->SetIsEnabled(!bLocked);
}

void UWS_MainMenuC::Update_OpenContentsInfo()
{
	if (Lock_OpenContents.Num() == 0)
	{
		return;
	}
	// Only lifts locks, never sets them. Each content is tested by name rather than in a loop over
	// the list, so removing an entry here cannot disturb an iteration.
	if (Lock_OpenContents.Contains(EOpenContent::MainMenu_Aide) && IsContentOpen(EOpenContent::MainMenu_Aide))
	{
		Lock_OpenContents.Remove(EOpenContent::MainMenu_Aide);
		SetButtonLocked(AideIndex, false);
	}
	if (Lock_OpenContents.Num() == 0)
	{
		return;
	}
	if (Lock_OpenContents.Contains(EOpenContent::MainMenu_Picture) && IsContentOpen(EOpenContent::MainMenu_Picture))
	{
		Lock_OpenContents.Remove(EOpenContent::MainMenu_Picture);
		SetButtonLocked(PictureIndex, false);
	}
}

// ---- Opening ------------------------------------------------------------------------------------

bool UWS_MainMenuC::CloseBeforeWidget(const FName& OpenWidgetName, int32 TabCursor)
{
	UBaseUIWidget* Top = TopScreen();
	// An empty history leaves nothing in the way, so the caller may open.
	if (!Top)
	{
		return true;
	}
	if (Top->WidgetName != OpenWidgetName)
	{
		Top->Exit();
		return true;
	}
	// For example, with the named screen at tab 0, asking for tab 1 switches it and asking for tab
	// 1 again tweens it out. A negative tab closes it whatever tab it shows. Both cases return
	// false, since the screen already exists and must not be made a second time.
	if (TabCursor < 0 || Top->GetTabCursor() == TabCursor)
	{
		ResetTabCursor();
		Top->Tween_Disappear();
		return false;
	}
	Top->SetTabCursor(TabCursor);
	return false;
}

void UWS_MainMenuC::OpenMainScreen(int32 Index, int32 Cursor, bool bChain)
{
	// False means the request was met by closing the screen or switching its tab, so neither the
	// chain nor the opening may run.
	if (!CloseBeforeWidget(FName(MainScreens[Index].WidgetName), Cursor))
	{
		return;
	}
	// Each step looks at the top afresh and exits it unless it bears that step's name, in which
	// case it is tweened out or switched. Together with the call above, a stack of several screens
	// is worked off from the top. The results are ignored because the opening is already decided.
	if (bChain)
	{
		for (int32 Other = 0; Other < NumButtons; ++Other)
		{
			if (Other != Index)
			{
				CloseBeforeWidget(FName(MainScreens[Other].WidgetName), Cursor);
			}
		}
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UI)
	{
		UI->MakeDefaultWidget(MainScreens[Index].Path, nullptr, 0);
	}
	// Comes last because a chained step that tweens a screen out also collapses every cursor.
	ShowTabCursor(Index);
}

bool UWS_MainMenuC::CheckLock(EOpenContent Content)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData || PlayerData->IsOpenContents(Content, FString()))
	{
		return true;
	}
	// The player data words the condition. Without a UI manager no toast appears, but the content
	// still counts as locked.
	const FText Text = PlayerData->OpenContents_GetText(Content, FString());
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->OpenPopupMessage(Text, 0);
	}
	return false;
}

void UWS_MainMenuC::Open_Reinforce()
{
	// The wanted tab comes from UUICommonDef, so a tap while the screen shows another tab switches
	// it instead of closing it.
	OpenMainScreen(ReinforceIndex, UUICommonDef::GetTapCursor(EMainMenuName::Reinforce), true);
}

// INDEX_NONE is negative, so a second tap closes the bag whatever tab it is on.
void UWS_MainMenuC::Open_Inventory() { OpenMainScreen(InventoryIndex, INDEX_NONE, true); }

void UWS_MainMenuC::Open_Aide()
{
	// Checked before anything is closed, so a tap on the locked button leaves the current screen
	// alone.
	if (CheckLock(EOpenContent::MainMenu_Aide))
	{
		OpenMainScreen(AideIndex, INDEX_NONE, true);
	}
}

// Opened without the chain: only the top screen makes way, and those below it stay in the history.
void UWS_MainMenuC::Open_Battle() { OpenMainScreen(BattleIndex, INDEX_NONE, false); }

void UWS_MainMenuC::Open_Picture()
{
	if (CheckLock(EOpenContent::MainMenu_Picture))
	{
		OpenMainScreen(PictureIndex, INDEX_NONE, true);
	}
}

void UWS_MainMenuC::Open_Store() { OpenMainScreen(StoreIndex, INDEX_NONE, true); }

UUserWidget* UWS_MainMenuC::ToggleSideScreen(const FScreen& Screen)
{
	// Unlike CloseBeforeWidget this knows no tabs, and at most one screen, the top one, makes way.
	if (UBaseUIWidget* Top = TopScreen())
	{
		if (Top->WidgetName == FName(Screen.WidgetName))
		{
			ResetTabCursor();
			Top->Tween_Disappear();
			return nullptr;
		}
		Top->Exit();
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	// Null here means no manager or no widget, and the toggle-off above returns null too, so
	// callers cannot tell them apart.
	return UI ? UI->MakeDefaultWidget(Screen.Path, nullptr, 0) : nullptr;
}

void UWS_MainMenuC::Open_Ranking() { ToggleSideScreen(Ranking); }
void UWS_MainMenuC::Open_Mail() { ToggleSideScreen(Mail); }
void UWS_MainMenuC::Open_Option() { ToggleSideScreen(Option); }
void UWS_MainMenuC::Open_MissionPass() { ToggleSideScreen(MissionPass); }
void UWS_MainMenuC::Open_Assignment() { ToggleSideScreen(Assignment); }
void UWS_MainMenuC::Open_Roulette() { ToggleSideScreen(Roulette); }
void UWS_MainMenuC::Open_Chatting() { ToggleSideScreen(Chatting); }
void UWS_MainMenuC::Open_AchievementsPointPass() { ToggleSideScreen(AchievementsPointPass); }
void UWS_MainMenuC::Open_RankingPVPReward() { ToggleSideScreen(RankingPVPReward); }
void UWS_MainMenuC::Open_RankingWorldBossReward() { ToggleSideScreen(RankingWorldBossReward); }

UWL_LimitedTimeProduct* UWS_MainMenuC::Open_LimitedTimeProduct()
{
	return Cast<UWL_LimitedTimeProduct>(ToggleSideScreen(LimitedTimeProduct));
}

void UWS_MainMenuC::Open_PowerSavingMode()
{
	// Made once and kept by the UI manager; shown again at its layer.
	UWL_PowerSaving::OpenInViewport();
}

// ---- Cursors and sound --------------------------------------------------------------------------

void UWS_MainMenuC::ShowTabCursor(int32 Index)
{
	// The list is empty until NativeOnInitialized has run, and then nothing happens.
	for (int32 Other = 0; Other < TabCursors.Num(); ++Other)
	{
		TabCursors[Other]->SetVisibility(Other == Index ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
}

void UWS_MainMenuC::ResetTabCursor()
{
	ShowTabCursor(INDEX_NONE);
}

void UWS_MainMenuC::Button_Sound_Released()
{
	// Shared by all six buttons; without the table manager the release is silent.
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}
