// UWS_MainMenuC: the main menu bar at the bottom of the main screen, and the one place through which
// the HUD, the screens and the player data open the six main screens (growth, bag, aide, battle
// menu, picture book, store) and the side screens.
//
// Every screen is a toggle: asking for the screen that is on top of the popup history closes it
// (its disappearing tween) or, for a main screen asked at another tab, switches its tab. Opening one
// of the main screens first walks the screens stacked on top of the history in a fixed order. The
// aide and the picture book open only once their content is unlocked; until then their button
// shows a lock and a tap shows the unlock condition as a toast. Each main screen opened through
// the bar shows its button's tab cursor.
//
// The bar registers with the UI manager when it is constructed; everybody else reaches it through
// UUICommonDef::GetMainMenuC. Its layout: "WidgetBlueprint'/Game/UI/MainMenu/WS_MainMenuC.WS_MainMenuC_C'".
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UBaseUIWidget;
class UWS_IconIndicate;
class UWL_LimitedTimeProduct;

class UWS_MainMenuC : public UUserWidget
{
	AW_CLASS(UWS_MainMenuC, UUserWidget)

public:
	static constexpr int32 NumButtons = 6;
	// Button index of each main screen.
	static constexpr int32 ReinforceIndex = 0;
	static constexpr int32 InventoryIndex = 1;
	static constexpr int32 AideIndex = 2;
	static constexpr int32 BattleIndex = 3;
	static constexpr int32 PictureIndex = 4;
	static constexpr int32 StoreIndex = 5;

	struct FScreen
	{
		const TCHAR* WidgetName;
		const TCHAR* Path;
	};
	// The main screens by button index; the chain walks them in this order.
	static const FScreen MainScreens[NumButtons];
	static const FScreen Ranking, Mail, Option, MissionPass, Assignment, Roulette, Chatting, AchievementsPointPass,
		RankingPVPReward, RankingWorldBossReward, LimitedTimeProduct;

	// ---- Bound children (the lock images are optional) ------------------------------------------
	TObjectPtr<UButton> btn_Buttons[NumButtons];
	TObjectPtr<UImage> img_Cursors[NumButtons];
	TObjectPtr<UWS_IconIndicate> ws_IconIndicates[NumButtons];
	TObjectPtr<UWidget> Overlay_Icon_t2;
	TObjectPtr<UWidget> Overlay_Icon_t4;
	TObjectPtr<UWidget> WS_LockImage_t2;
	TObjectPtr<UWidget> WS_LockImage_t4;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeDestruct() override;

	// ---- The six main screens -------------------------------------------------------------------
	void Open_Reinforce();
	void Open_Inventory();
	void Open_Aide();
	void Open_Battle();
	void Open_Picture();
	void Open_Store();

	// ---- Side screens (single toggles) ----------------------------------------------------------
	void Open_Ranking();
	void Open_Mail();
	void Open_Option();
	void Open_MissionPass();
	void Open_Assignment();
	void Open_Roulette();
	void Open_Chatting();
	void Open_AchievementsPointPass();
	void Open_RankingPVPReward();
	void Open_RankingWorldBossReward();
	// The opened popup; null when the toggle closed it instead or the widget is of another class.
	UWL_LimitedTimeProduct* Open_LimitedTimeProduct();

	// Shows the power-saving screen, made once per UI manager; one already shown is left alone.
	void Open_PowerSavingMode();

	// The screen on top of the popup history: another one is exited (true: go on opening); the
	// named one is tweened out (negative cursor, or its own tab) or switched to the tab (false).
	bool CloseBeforeWidget(const FName& OpenWidgetName, int32 TabCursor);
	// Collapses every tab cursor.
	void ResetTabCursor();
	void Button_Sound_Released();
	// Unlocks the aide and picture-book buttons whose content has opened.
	void Update_OpenContentsInfo();

	const TArray<TObjectPtr<UImage>>& GetTabCursors() const { return TabCursors; }
	const TArray<EOpenContent>& GetLockOpenContents() const { return Lock_OpenContents; }

private:
	// The chain of a main screen: its own step, the others' steps (bChain), then the screen opens
	// and its cursor shows.
	void OpenMainScreen(int32 Index, int32 Cursor, bool bChain);
	UUserWidget* ToggleSideScreen(const FScreen& Screen);
	// False (with the unlock text as a toast) while the content is locked.
	bool CheckLock(EOpenContent Content);
	// Shows the cursor of Index and collapses the others (-1: all collapsed).
	void ShowTabCursor(int32 Index);
	void SetButtonLocked(int32 Index, bool bLocked);

	TArray<TObjectPtr<UImage>> TabCursors;
	TArray<EOpenContent> Lock_OpenContents;
};
