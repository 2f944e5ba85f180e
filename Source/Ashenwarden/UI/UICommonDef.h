// UUICommonDef: the small services every screen shares: making a widget from a blueprint path, the
// plain message box, the menu palette, the remembered tab and sub-tab of each main-menu page, value
// texts, two shared steps, the booty-exchange money and two polling intervals. A manager; all
// operations are static and reach the instance through _Instance (or touch no state).
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Text/Text.h"

class UImage;
class UMainUI;
class UWS_MainMenuC;
class UPaperSprite;
class UUserWidget;
class UWidget;
class UWorld;

class UUICommonDef : public UManagerBase
{
	AW_CLASS(UUICommonDef, UManagerBase)

public:
	// Entries of the remembered tabs: every main-menu page key indexes inside.
	static constexpr int32 TabCursorCount = 50;
	static constexpr const TCHAR* MessageBoxPath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_MessageBox.WL_MessageBox_C'");
	static TWeakObjectPtr<UUICommonDef> _Instance;

	int32 AddStatsLevel = 1;
	int32 AddPassiveLevel = 1;
	TArray<int32> Tab_Cursor;
	TArray<int32> Tab_SubCursor;
	EMoneyKind Ge_BootyExchangedMoney = EMoneyKind::SAPPHIRE;
	float TickCheckTime_CoinCheck = 1.0f;
	float TickCheckTime_NetworkMax = 5.0f;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override {}

	// ---- Widgets ---------------------------------------------------------------------------------
	// A widget of the class at Path made for the world's first player controller, added to the
	// viewport at ZOrder when it is 0 or more; null when the class does not load or is not a user
	// widget, or the world has no player controller.
	static UUserWidget* MakeUserWidget(UWorld* World, const FString& Path, int32 ZOrder);
	// Opens the plain message box at z-order 5; the message is not applied (the box has its own).
	static UUserWidget* ViewMessageBox(UWorld* World, const FText& Message);
	// The widget's render translation plus (X, Y).
	static FVector2D FromTranslation(const UWidget* Widget, float X, float Y);
	static FLinearColor GetMenuColor(EMenuColor Color);

	// ---- Remembered tabs (page: the main-menu page key) --------------------------------------------
	// A page outside the entries reads 0 and is not written.
	static void SetTapCursor(EMainMenuName Page, int32 Index);
	static int32 GetTapCursor(EMainMenuName Page);
	static void SetTapSubCursor(EMainMenuName Page, int32 Index);
	static int32 GetTapSubCursor(EMainMenuName Page);

	// ---- Main screen and main menu bar (kept by the UI manager) -----------------------------------
	static void SetMainUI(UMainUI* MainUI);
	// The registered main screen lays itself out for the kind; nothing without one.
	static void SetMainUI_ViewKind(EBattleKind Kind);
	static void SetMainMenuC(UWS_MainMenuC* Menu);
	// Null while no bar has registered: callers then do nothing.
	static UWS_MainMenuC* GetMainMenuC();
	// The registered bar collapses its tab cursors; nothing without one.
	static void MainMenuC_ResetTabCursor();

	// ---- Value texts -----------------------------------------------------------------------------
	static FText GetFTextValue_INT64(int64 Value);
	// P x 100 in single precision: "%0.2f%%" and "%0.4f%%".
	static FText GetFTextValue_CHANCE(float P);
	static FText GetFTextValue_CHANCE2(float P);
	static FText GetFTextValue_UnitInt_Eng(const QVUnitInt& Value);

	// ---- Brushes (true when a brush was set; the image is left alone otherwise) ------------------
	// A sprite as an atlas brush, a texture as a texture brush, any other object as the resource.
	static bool SetBrush(UImage* Image, const TSoftObjectPtr<UObject>& Resource, bool bMatchSize);
	// The sprite as an atlas brush; bMatchSize sizes the image to the sprite's region of its atlas
	// texture ((0, 0) without one).
	static bool SetBrushFromAtlasInterface(UImage* Image, const TSoftObjectPtr<UPaperSprite>& Sprite, bool bMatchSize);
	// The same, sized to Size.
	static bool SetBrushFromAtlasInterface2(UImage* Image, const TSoftObjectPtr<UPaperSprite>& Sprite, FVector2D Size);
	// An object that is an atlas region (a sprite, for one).
	static bool SetBrushFromAtlasInterface(UImage* Image, UObject* AtlasRegion, bool bMatchSize);
	// The item's icon (the player data's sprite of the item) as above; false for an item without
	// one or whose sprite does not load.
	static bool SetItemBrushFromAtlasInterface(UImage* Image, int32 ItemID, bool bMatchSize);

	// ---- Settings and intervals ------------------------------------------------------------------
	static void SetAddStatsLevel(int32 Level);
	static int32 GetAddStatsLevel();
	static void SetAddPassiveLevel(int32 Level);
	static int32 GetAddPassiveLevel();
	static EMoneyKind GetMoneyKind_ExchangedForBooty();
	static float GetTickCheckTime_CoinCheck();
	static float GetTickCheckTime_NetworkMax();
};
