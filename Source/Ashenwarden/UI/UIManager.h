// UUIManager: the game's screens, popups and message boxes.
//
// The model reaches it through IQVUIServices, which it installs while it is up. For now it keeps
// the least the rest of the game calls on: the popup history, toasts and the
// single network message box. Nothing is drawn; every call is recorded so that tests (and the headless program) can read
// what the player would see and press the box's buttons.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Enum.h"
#include "Engine/Text/Text.h"

class UCtrl_PopupHistory;

class UUIManager : public UManagerBase, public IQVUIServices
{
	AW_CLASS(UUIManager, UManagerBase)

public:
	static TWeakObjectPtr<UUIManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	// Creates the popup history.
	void OnPostInitialize() override;

	// The stack of open popups, owned by the manager; null before OnPostInitialize.
	TObjectPtr<UCtrl_PopupHistory> Ctrl_PopupHistory;

	// A toast with the text; item id 0 is the plain message kind.
	void OpenPopupMessage(const FText& Text, int32 ItemID) override;

	// Opens the single network message box (reusing it when it is open) with a type, a text and
	// the actions of its first (confirm or reconnect) and second (cancel or restart) buttons.
	void OpenNet_MessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& FirstAction, const FSimpleDelegate& SecondAction) override;
	// Replaces the confirm caption of the open network message box.
	void Net_MessageBoxButtonTextOverwrite(const FText& Caption) override;
	// No popup widgets are made yet: the class path is recorded and the answer is null.
	IQVRewardPopup* CreatePopupByClass(const FString& ClassPath) override;

	// ---- What the player sees ----------------------------------------------------------------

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
	const FNetMessageBox& GetNetMessageBox() const { return NetMessageBox; }
	// How often the network message box was opened.
	int32 GetNetMessageBoxOpenCount() const { return NetMessageBoxOpenCount; }
	void ClearRecords();

	// Pressing a button closes the box and then runs its action.
	void PressNetMessageBoxFirstButton();
	void PressNetMessageBoxSecondButton();

private:
	TArray<FToast> Toasts;
	TArray<FString> RequestedPopups;
	FNetMessageBox NetMessageBox;
	int32 NetMessageBoxOpenCount = 0;
};
