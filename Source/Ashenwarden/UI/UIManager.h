// UUIManager: the manager through which every screen opens other screens and widgets, and the one
// door for short messages to the player and for the back key.
//
// It loads widget classes by blueprint path and makes widgets from them, keeps the popup history,
// merges the player data's money and item change events into one broadcast per kind and item per
// frame, forwards to the single-instance message widgets (common and network message boxes, toast,
// notice ticker, wait lock, result banner) and routes the back key. The model reaches it through
// IQVUIServices, which it installs while it is up.
//
// Beside what the player sees, it records the toasts and network boxes asked for (GetToasts,
// GetNetMessageBox), so that code without a game instance (no player controller: no widget can be
// made) can still be driven; the Press functions press the real box when there is one.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_RSlot.h"
#include "Ashenwarden/UI/Popup/MessageLineWidgets.h"
#include "Ashenwarden/UI/Popup/WL_BossWarning.h"
#include "Ashenwarden/UI/ResultMessageBoxWidget.h"
#include "Ashenwarden/UI/Store/WS_LimitedTimeProductList.h"
#include "Ashenwarden/UI/Summon/WL_SummonEquip.h"
#include "Ashenwarden/UI/Summon/WS_ObjectRBox.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Enum.h"
#include "Engine/Runtime/Tickable.h"
#include "Engine/Text/Text.h"

class UBaseUIWidget;
class UCtrl_PopupHistory;
class UGradeColorAsset;
class UMainUI;
class UMW_BaseSimpleMessage;
class URankingColorAsset;
class UWL_WaitLock;
class UWS_IconIndicate;
class UWS_MainMenuC;
class UWL_Battle;
class UUserWidget;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnMoneyCountChangeEvent, EMoneyKind);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnItemCountChangeEvent, int32);

class UUIManager : public UManagerBase, public FTickableGameObject, public IQVUIServices
{
	AW_CLASS(UUIManager, UManagerBase)

public:
	static TWeakObjectPtr<UUIManager> _Instance;
	static constexpr int32 ChangedItemIDsReserve = 30;
	static constexpr float LineMessageGuardTime = 0.5f;
	static constexpr const TCHAR* MessageLinePath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_MessageLine.WL_MessageLine_C'");
	static constexpr const TCHAR* MessageLineBPath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_MessageLineB.WL_MessageLineB_C'");
	static constexpr const TCHAR* BossWarningPath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_BossWarning.WL_BossWarning_C'");

	// Makes the widget classes of the message widgets known under their blueprint paths (a layout
	// file at the path, when there is one, still decides the tree).
	static void RegisterWidgetClasses();

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	// Creates the popup history and follows the player data's change events.
	void OnPostInitialize() override;

	// The per-frame merge of the change events.
	void Tick(float DeltaTime) override;
	bool IsTickable() const override { return !IsTemplate(); }
	TStatId GetStatId() const override;

	// ---- State -----------------------------------------------------------------------------------
	// The stack of open popups, owned by the manager; null before OnPostInitialize.
	TObjectPtr<UCtrl_PopupHistory> Ctrl_PopupHistory;
	// The power-saving screen, once the main menu made it; the back key does nothing while it shows.
	TObjectPtr<UBaseUIWidget> PowerSavingUI_;
	bool bLineMessageShow_ = false;
	FOnMoneyCountChangeEvent MoneyCountChangeEvent_;
	FOnItemCountChangeEvent ItemCountChangeEvent_;
	// Kinds in the order first seen; true: changed since the last Tick.
	TMap<EMoneyKind, bool> ChangedMoneyKinds_;
	TArray<int32> ChangedItemIDs_;

	void OnUpdate_MoneyCountChange(EMoneyKind Kind);
	void OnUpdate_ItemCountChange(int32 ItemID);

	// ---- Widgets by path -------------------------------------------------------------------------
	// A widget of the class at Path, in the owning widget's tree or else the manager's world; added
	// to the viewport at ZOrder when asked. Null when the class does not load or is no user widget,
	// or there is no world.
	UUserWidget* MakeUserWidget(const FString& Path, UUserWidget* OwningWidget, bool bAddToViewport, int32 ZOrder) const;
	// The open popup of the path's name, or a new one: named, shown at ZOrder (0: its own layer),
	// linked to BeforeWidget and pushed on the history. Null for a class that is no UBaseUIWidget.
	UUserWidget* MakeDefaultWidget(const FString& Path, UBaseUIWidget* BeforeWidget, int32 ZOrder);
	UBaseUIWidget* GetPopupWidgetByName(const FName& Name) const;
	void TopBaseUIWidget_UpdateData(EUpdateData_Level Level);
	bool isPopupOpen() const override;
	// The popup the last MakeDefaultWidget gave, and whether a popup is still open on the screen
	// (the reward queue lets a popup go that vanished without its close, as at a level change).
	UObject* GetLastOpenedPopup() const override;
	bool IsPopupShown(const UObject* Popup) const override;
	// No widget name has an auto-run widget: nothing is made.
	UBaseUIWidget* MakeAutoRunWidget(EWidgetName Name, ERunWidgetMessage Message, UBaseUIWidget* BeforeWidget) const { return nullptr; }
	// A one-shot timer of the world that runs the callback; it cannot be cancelled.
	void SetTimeCallback(const FSimpleDelegate& Callback, float Seconds);
	void PlaySound_BtnClick();

	// Declared data-table, widget and pool references; nothing in the game sets or reads them.
	TObjectPtr<UDataTable> DT_HeroInfo;
	TObjectPtr<UDataTable> DT_TestMyChars;
	TObjectPtr<UMW_BaseSimpleMessage> pSimpleMessageBox;
	TObjectPtr<UWL_WaitLock> pWaitLock;
	TArray<TObjectPtr<UWS_IconIndicate>> WS_IconIndicates;
	// One per summon result row kind; Summon_RSlot_FindOrAdd makes a new row on every call and
	// leaves them empty.
	TMap<int32, TObjectPtr<UWS_RSlot>> PoolRSlot5x1_;
	TMap<int32, TObjectPtr<UWS_RSlot>> PoolRSlot5x1L;
	TMap<int32, TObjectPtr<UWS_RSlot>> PoolRSlot9x1L;
	TArray<TObjectPtr<UResultMessageBoxWidget>> ResultMessageBoxPool_;

	// ---- HUD registry ----------------------------------------------------------------------------
	// Last list index chosen per content screen (-1 until one is stored).
	FContentSelectIndex ContentSelectIndex_;
	// Where flying gold ends, in the game viewport widget's local space.
	FVector2D InfoView_GoldPosition2D = FVector2D(0.0, 0.0);

	void SetWS_AutoOccupation(UWS_AutoOccupation* Widget) { WS_AutoOccupation_ = Widget; }
	UWS_AutoOccupation* GetWS_AutoOccupation() const { return WS_AutoOccupation_.Get(); }
	// The registered switch's OnSelectStory; nothing without one.
	void SetAutoOccupation(bool bStory) override;
	void SetWS_InfoChapter(UWS_InfoChapter* Widget) { WS_InfoChapter_ = Widget; }
	UWS_InfoChapter* GetWS_InfoChapter() const { return WS_InfoChapter_.Get(); }
	// Appends unless present; the removal drops every entry of it.
	void AddWS_QuestGuideDepth(UWS_QuestGuideDepth* Widget);
	void RemoveWS_QuestGuideDepth(UWS_QuestGuideDepth* Widget);
	const TArray<TObjectPtr<UWS_QuestGuideDepth>>& GetWS_QuestGuideDepths() const { return WS_QuestGuideDepths_; }
	// The quest-guide pass, given the frame time: once more than 0.5 s gathered (the excess dropped),
	// every candidate arrow is shown down to the deepest candidate's depth.
	void Process(float DeltaTime);
	void SetWS_LimitedTimeProductList(UWS_LimitedTimeProductList* Widget) { WS_LimitedTimeProductList_ = Widget; }
	UWS_LimitedTimeProductList* GetWS_LimitedTimeProductList() const { return WS_LimitedTimeProductList_.Get(); }

	// The screen size in UI units: the game viewport's size over its DPI scale.
	FVector2D GetUIScreenSize() const;
	// Stores an absolute screen position in the game viewport widget's local space.
	void SetGoldPosition(const FVector2D& AbsolutePosition);
	// The boss warning in an occupation-war stage (through MakeDefaultWidget); else nothing, null.
	UUserWidget* BossWarning_Start();

	// ---- Main screen and main menu bar ----------------------------------------------------------
	// Registered by themselves (the screen when it initialises, the bar when it is constructed);
	// kept until the next one registers.
	TWeakObjectPtr<UMainUI> pMainUI_;
	TWeakObjectPtr<UWS_MainMenuC> pMainMenuC_;
	// The battle content menu while one exists (it registers and clears itself).
	TWeakObjectPtr<UWL_Battle> pBattleUI;
	// The main screen the next main menu bar opens while it initialises (None: nothing).
	EMainMenuName MainMenu_StartOpen_ = EMainMenuName::None;
	void SetMainUI(UMainUI* MainUI);
	void SetMainMenu_StartOpen(EMainMenuName Menu) { MainMenu_StartOpen_ = Menu; }
	EMainMenuName GetMainMenu_StartOpen() const { return MainMenu_StartOpen_; }
	void SetMainUI_ViewKind(EBattleKind Kind) override;
	void SelectSkillSlotGroup(int32 Group, bool bForce) override;
	void SetWidgetBattleKind(EBattleKind Kind) override;
	void OpenLevel(FName LevelName, bool bAbsolute, const FString& Options) override;
	void MainMenu_OpenPowerSavingMode() override;

	// ---- Summons ---------------------------------------------------------------------------------
	static constexpr const TCHAR* RSlotPaths[3] = {
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_RSlot5x1.WS_RSlot5x1_C'"),
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_RSlot5x1L.WS_RSlot5x1L_C'"),
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_RSlot9x1L.WS_RSlot9x1L_C'"),
	};
	// Stores the pending summon (a second call before the run replaces it).
	void Summon_SetEquip(int32 BtnIndex, ESummonKind Kind, UData_SummonPrize* Data, const FSimpleDelegate& EndDelegate);
	// Opens the summon screen (or takes the open one) and starts the pending summon there; the
	// callback is on the screen's switch event once, however often a summon is run on it.
	void Summon_SetEquipRun();
	// The open summon screen told of a failed summon, or handed a summon's answer; false when no
	// summon screen is open.
	bool SummonEquip_RespSummonFail() override;
	bool SummonEquip_RespSummon2(const TMap<int32, int64>& BonusMoney, const TArray<int32>& BonusItemCounts,
		const TArray<int32>& BonusSummonCounts, const TMap<int32, int32>& Results) override;
	ESummonKind Summon_GetKind_RefreshButton() const { return RefreshButton_SummonKind_; }
	void Summon_ResetKind_RefreshButton() { RefreshButton_SummonKind_ = ESummonKind::None; }
	ESummonKind GetPendingSummonKind() const { return SummonKind_; }
	// A new, empty result row of the type (1 to 3), not in the viewport and not kept; null for
	// another type. The index is not used: every call makes a new row.
	UWS_RSlot* Summon_RSlot_FindOrAdd(int32 Type, int32 Index);
	// The kept box of the cell, re-initialised, or a new one kept under it; null (and not kept)
	// when none can be made.
	UWS_ObjectRBox* Summon_ObjectRBox_FindOrAdd(int32 Index);

	// ---- Design data -----------------------------------------------------------------------------
	static constexpr const TCHAR* RankingColorAssetPath = TEXT("RankingColorAsset'/Game/Tavik/UMG/DesignSet/DDA_RankingColor.DDA_RankingColor'");
	static constexpr const TCHAR* GradeColorAssetPath = TEXT("GradeColorAsset'/Game/Tavik/UMG/DesignSet/DDA_GradeColor.DDA_GradeColor'");
	// The two colour assets; null when their files are missing or hold another class, and then
	// every colour below answers opaque white.
	TObjectPtr<URankingColorAsset> RankingColorAsset;
	TObjectPtr<UGradeColorAsset> GradeColorAsset;
	void Init_LoadDesignSet();
	FLinearColor GetRankingColor_Img(ERankingBase Place) const;
	FLinearColor GetRankingColor_Text(ERankingBase Place) const;
	TSoftObjectPtr<UObject> GetRankingColor_ImageAsset(ERankingBase Place) const;
	FLinearColor GetGradeColor_Text(int32 Grade) const;
	// 1 "D" ... 7 "SSS"; any other grade the empty text.
	FText GetGradeText(int32 Grade) const;

	// ---- Messages --------------------------------------------------------------------------------
	// Item id 0: a toast (the guard untouched). Otherwise one line per 0.5 s; the line widgets are
	// made by path when their classes exist.
	void ViewLineMessage(const FText& Text, int32 ItemID);
	void ViewLineMessageByStringID(const FString& Key, int32 ItemID);
	void SetViewLineMessageClear() { bLineMessageShow_ = false; }
	// A new banner for Success, Level_Max, LackMaterial, LackMoney and Chance_Fail; nothing else.
	void ResultMessageBox(ECommonErrCode Code);
	// The error text of the code, when the error table holds it.
	void OpenPopupMessage(ECommonErrCode Code);
	void OpenPopupMessage(ESimpleMessageBoxType Type, const FText& Text, int32 ItemID, const QVUnitInt& Value);
	// A toast with the text; item id 0 is the plain message kind.
	void OpenPopupMessage(const FText& Text, int32 ItemID) override;
	// The combat-power change toast: empty text, no item, no value.
	void OpenBattlePowerMessage() override;
	// Every guide quest panel of the game redraws after the idle sync brought the next quest.
	void QuestGuide_ResSetState() override;
	// The same with the text of a message-box string key.
	void OpenPopupMessage(const FString& Key, int32 ItemID);
	void OpenMessageBox(EMessageBoxType Type, const FText& Text);
	void OpenMessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel);
	void OpenNet_MessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& FirstAction, const FSimpleDelegate& SecondAction) override;
	void Net_MessageBoxButtonTextOverwrite(const FText& Caption) override;
	// The scrolling notice, as plain text (never a format pattern); an empty one takes it down.
	void OpenNoticeMessage(const FText& Message, int32 Count) override;
	void OpenNoticeMessage(const FString& Message, int32 Count) { OpenNoticeMessage(FText::FromString(Message), Count); }
	void OpenWaitLock(UObject* Requester) override;
	void CloseWaitLock(UObject* Requester) override;
	// Opens the level-up popup and hands it the levels; false when it could not be made.
	bool OpenPopup_LevelUp(const FString& ClassPath, int32 OldLevel, int32 NewLevel) override;
	// The rating prompt, without opener, at its own layer (an open one is reused).
	bool OpenPopup_Ratings() override;
	// No popup widgets are made yet: the class path is recorded and the answer is null.
	IQVRewardPopup* CreatePopupByClass(const FString& ClassPath) override;
	// The model's grants shown through the client data manager's reward collector (nothing
	// without one): a new collection (merging when bMergeSame) shown in the common reward popup;
	// a merging collection kept for the screen that shows it; one item shown at once.
	void Reward_ShowItems(ERewardPopup State, const TArray<FItemCount>& Items, bool bMergeSame) override;
	void Reward_CollectItems(const TArray<FItemCount>& Items) override;
	void Reward_ShowItemAtOnce(const FItemCount& Item) override;

	// ---- Back key --------------------------------------------------------------------------------
	// In battle levels: the common message box, then power saving or the wait lock (ignored), then
	// the topmost popup, then the exit prompt outside story stages or the quit box in them.
	void Call_AndroidBackButton() override;
	// Hands an idle-sync answer's "item_use" object to the open item detail popup, which applies it
	// and redraws; applied here when the popup has closed. True when the popup was open.
	bool ExpendableDetail_RespUseItem(const TSharedPtr<FJsonObject>& ItemUse) override;
	// The open picture book plays its bonus effects after a booty registration's answer.
	bool Picture_FxBootyReg() override;
	bool Assignment_RespReward(const TArray<FAssignmentRewardInfo>& Rewards) override;
	// A craft answered: the open bag's rune page reads its runes and its selected rune again.
	void Rune_UpdateAndCheckSelected() override;
	// Redraws the open bag's crafting page (after a craft answer).
	void Making_UpdateData() override;
	// The open PvP ranking reward popup redraws its line (after the player's own ranks came).
	void RankingPVPReward_UpdateData() override;
	// Opens the other player's popup over the screens; false when it could not be made.
	bool OpenOtherPlayerInfo(const FString& ClassPath) override;
	// On the title level: the same, ending always in the quit box.
	void Call_AndroidBackButton_LoginMode();
	// The exit prompt; the exit popup comes with the action-reward controller (until then logged and
	// counted).
	// The exit question (UCtrl_ActionReward::Open_ExitWindow): OK ends the battle mode's run.
	void Open_ExitWindow();
	int32 GetExitWindowRequestCount() const { return ExitWindowRequests; }

	// ---- What was asked for ----------------------------------------------------------------------

	struct FToast
	{
		FString Text;
		int32 ItemID = 0;
	};

	struct FNetMessageBox
	{
		bool bOpen = false;
		EMessageBoxType Type = EMessageBoxType::NoButton;
		FString Text;
		FString ConfirmCaption;
		FSimpleDelegate FirstAction;
		FSimpleDelegate SecondAction;
	};

	const TArray<FToast>& GetToasts() const { return Toasts; }
	// The class paths of the popups asked for, in order.
	const TArray<FString>& GetRequestedPopups() const { return RequestedPopups; }
	// The last network box asked for; bOpen follows the real box when there is one.
	const FNetMessageBox& GetNetMessageBox() const;
	// How often the network message box was opened.
	int32 GetNetMessageBoxOpenCount() const { return NetMessageBoxOpenCount; }
	void ClearRecords();

	// The first (confirm, OK or reconnect) and second (cancel or restart) button of the network
	// box: the real box's button when it is shown, else the recorded action after closing.
	void PressNetMessageBoxFirstButton();
	void PressNetMessageBoxSecondButton();

private:
	TObjectPtr<UWS_AutoOccupation> WS_AutoOccupation_;
	TObjectPtr<UWS_InfoChapter> WS_InfoChapter_;
	TObjectPtr<UWS_LimitedTimeProductList> WS_LimitedTimeProductList_;
	TArray<TObjectPtr<UWS_QuestGuideDepth>> WS_QuestGuideDepths_;
	float GuideQuest_SetDepthTime_ = 0.f;

	ESummonKind RefreshButton_SummonKind_ = ESummonKind::None;
	int32 SummonBtnIndex_ = 0;
	ESummonKind SummonKind_ = ESummonKind::None;
	TObjectPtr<UData_SummonPrize> Data_SummonPrize_;
	FSimpleDelegate SummonEndDelegate_;
	TMap<int32, TObjectPtr<UWS_ObjectRBox>> PoolObjectRBox_;

	// MakeDefaultWidget's work.
	UBaseUIWidget* OpenDefaultWidget(const FString& Path, UBaseUIWidget* BeforeWidget, int32 ZOrder);
	TWeakObjectPtr<UBaseUIWidget> LastOpenedPopup_;

	void QuitFromBackKey();
	void OpenQuitBox();
	// Steps 1 to 3 of the back key; true when the key was used up.
	bool HandleBackKeyCommon();
	// Both buttons of the network box (PressNetMessageBoxFirstButton and ...SecondButton).
	void PressNetMessageBoxButton(bool bFirst);
	// The guard (LineMessageGuardTime) and the widget of a line message, logged; null while the
	// guard of the one before holds.
	UUserWidget* MakeLineMessageWidget(int32 ItemID, const FString& Logged, int32 ZOrder);

	TArray<FToast> Toasts;
	TArray<FString> RequestedPopups;
	mutable FNetMessageBox NetMessageBox;
	int32 NetMessageBoxOpenCount = 0;
	int32 ExitWindowRequests = 0;
	void ExitGameFromPrompt();
};
