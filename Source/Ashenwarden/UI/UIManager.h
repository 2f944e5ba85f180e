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
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Enum.h"
#include "Engine/Runtime/Tickable.h"
#include "Engine/Text/Text.h"

class UBaseUIWidget;
class UCtrl_PopupHistory;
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
	bool isPopupOpen() const;
	// No widget name has an auto-run widget: nothing is made.
	UBaseUIWidget* MakeAutoRunWidget(EWidgetName Name, ERunWidgetMessage Message, UBaseUIWidget* BeforeWidget) const { return nullptr; }
	// A one-shot timer of the world that runs the callback; it cannot be cancelled.
	void SetTimeCallback(const FSimpleDelegate& Callback, float Seconds);
	void PlaySound_BtnClick();

	// ---- Design data -----------------------------------------------------------------------------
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
	// The same with the text of a message-box string key.
	void OpenPopupMessage(const FString& Key, int32 ItemID);
	void OpenMessageBox(EMessageBoxType Type, const FText& Text);
	void OpenMessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel);
	void OpenNet_MessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& FirstAction, const FSimpleDelegate& SecondAction) override;
	void Net_MessageBoxButtonTextOverwrite(const FText& Caption) override;
	// The scrolling notice, as plain text (never a format pattern); an empty one takes it down.
	void OpenNoticeMessage(const FString& Message, int32 Count);
	void OpenWaitLock(UObject* Requester);
	void CloseWaitLock(UObject* Requester);
	// Opens the level-up popup and hands it the levels; false when it could not be made.
	bool OpenPopup_LevelUp(const FString& ClassPath, int32 OldLevel, int32 NewLevel) override;
	// No popup widgets are made yet: the class path is recorded and the answer is null.
	IQVRewardPopup* CreatePopupByClass(const FString& ClassPath) override;

	// ---- Back key --------------------------------------------------------------------------------
	// In battle levels: the common message box, then power saving or the wait lock (ignored), then
	// the topmost popup, then the exit prompt outside story stages or the quit box in them.
	void Call_AndroidBackButton();
	// On the title level: the same, ending always in the quit box.
	void Call_AndroidBackButton_LoginMode();
	// The exit prompt; the exit popup comes with the action-reward controller (until then logged and
	// counted).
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
	void QuitFromBackKey();
	void OpenQuitBox();
	// Steps 1 to 3 of the back key; true when the key was used up.
	bool HandleBackKeyCommon();

	TArray<FToast> Toasts;
	TArray<FString> RequestedPopups;
	mutable FNetMessageBox NetMessageBox;
	int32 NetMessageBoxOpenCount = 0;
	int32 ExitWindowRequests = 0;
};
