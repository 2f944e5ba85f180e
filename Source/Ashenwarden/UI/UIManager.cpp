#include "Ashenwarden/UI/UIManager.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"

TWeakObjectPtr<UUIManager> UUIManager::_Instance;

void UUIManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
	TQVServices<IQVUIServices>::Install(this);
}

void UUIManager::OnPostInitialize()
{
	Ctrl_PopupHistory = NewObject<UCtrl_PopupHistory>(this);
}

void UUIManager::Deinitialize()
{
	TQVServices<IQVUIServices>::Uninstall(this);
	if (_Instance == this)
	{
		_Instance = nullptr;
	}
}

void UUIManager::OpenPopupMessage(const FText& Text, int32 ItemID)
{
	FToast Toast;
	Toast.Text = Text.ToString();
	Toast.ItemID = ItemID;
	UE_LOG(LogAshenwarden, Log, TEXT("Toast: %s"), *Toast.Text);
	Toasts.Add(MoveTemp(Toast));
}

void UUIManager::OpenNet_MessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& FirstAction, const FSimpleDelegate& SecondAction)
{
	NetMessageBox.bOpen = true;
	NetMessageBox.Type = Type;
	NetMessageBox.Text = Text.ToString();
	NetMessageBox.ConfirmCaption.Empty();
	NetMessageBox.FirstAction = FirstAction;
	NetMessageBox.SecondAction = SecondAction;
	NetMessageBoxOpenCount++;
	UE_LOG(LogAshenwarden, Log, TEXT("Network message box (%s): %s"), *EnumToString(Type), *NetMessageBox.Text);
}

void UUIManager::Net_MessageBoxButtonTextOverwrite(const FText& Caption)
{
	if (NetMessageBox.bOpen)
	{
		NetMessageBox.ConfirmCaption = Caption.ToString();
	}
}

IQVRewardPopup* UUIManager::CreatePopupByClass(const FString& ClassPath)
{
	RequestedPopups.Add(ClassPath);
	UE_LOG(LogAshenwarden, Log, TEXT("Popup %s: no widget to make"), *ClassPath);
	return nullptr;
}

void UUIManager::ClearRecords()
{
	Toasts.Empty();
	RequestedPopups.Empty();
	NetMessageBox = FNetMessageBox();
	NetMessageBoxOpenCount = 0;
}

void UUIManager::PressNetMessageBoxFirstButton()
{
	if (!NetMessageBox.bOpen)
	{
		return;
	}
	const FSimpleDelegate Action = NetMessageBox.FirstAction;
	NetMessageBox.bOpen = false;
	Action.ExecuteIfBound();
}

void UUIManager::PressNetMessageBoxSecondButton()
{
	if (!NetMessageBox.bOpen)
	{
		return;
	}
	const FSimpleDelegate Action = NetMessageBox.SecondAction;
	NetMessageBox.bOpen = false;
	Action.ExecuteIfBound();
}
