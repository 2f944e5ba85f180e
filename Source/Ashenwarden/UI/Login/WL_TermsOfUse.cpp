/*
 * Gates the login behind two consent boxes. The two page buttons ask the option manager to open
 * the texts and show a toast if that fails. OK goes on only with both boxes checked: it triggers
 * the push setup if enabled, records and saves the consents, closes the popup and moves the login
 * game mode to its waiting state.
 */
#include "Ashenwarden/UI/Login/WL_TermsOfUse.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Framework/World.h"

namespace
{
	// A page that cannot be opened says so (the button did nothing the player could see).
	void ToastNoWebPage()
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenPopupMessage(FString(TEXT("Option_NoWebPage")), 0);
		}
	}
}

void UWL_TermsOfUse::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(CheckBox_Terms, "CheckBox_Terms");
	B.Bind(CheckBox_Privacy, "CheckBox_Privacy");
	B.Bind(WS_BtnTypeA_Terms, "WS_BtnTypeA_Terms");
	B.Bind(WS_BtnTypeA_Privacy, "WS_BtnTypeA_Privacy");
	B.Bind(WS_BtnTypeA_OK, "WS_BtnTypeA_OK");
}

void UWL_TermsOfUse::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WS_BtnTypeA_Terms->OnClickDelegate.BindUObject(this, &UWL_TermsOfUse::OnTermsBtn_Clicked);
	WS_BtnTypeA_Privacy->OnClickDelegate.BindUObject(this, &UWL_TermsOfUse::OnPrivacyBtn_Clicked);
	WS_BtnTypeA_OK->OnClickDelegate.BindUObject(this, &UWL_TermsOfUse::OnOKBtn_Clicked);
}

void UWL_TermsOfUse::NativeConstruct()
{
	Super::NativeConstruct();
	// Both boxes start empty at every construction, so an earlier tick never counts as consent.
	CheckBox_Terms->SetIsChecked(false);
	CheckBox_Privacy->SetIsChecked(false);
}

void UWL_TermsOfUse::OnTermsBtn_Clicked(int32 Index)
{
	UOptionManager* Options = UOptionManager::_Instance.Get();
	// A missing option manager and a page that fails to open end in the same toast.
	if (!Options || !Options->Open_WebPage_TermsOfUse())
	{
		ToastNoWebPage();
	}
}

void UWL_TermsOfUse::OnPrivacyBtn_Clicked(int32 Index)
{
	UOptionManager* Options = UOptionManager::_Instance.Get();
	if (!Options || !Options->Open_WebPage_Pravacy())
	{
		ToastNoWebPage();
	}
}

void UWL_TermsOfUse::OnOKBtn_Clicked(int32 Index)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	// Terms is checked before privacy and the first empty box returns. With both empty the player
	// sees only the terms message, and nothing below has run or been saved.
	for (const auto& [Box, Key] : {std::pair{CheckBox_Terms.Get(), TEXT("Please_TermsCheck")}, std::pair{CheckBox_Privacy.Get(), TEXT("Please_PravacyCheck")}})
	{
		if (!Box->IsChecked())
		{
			if (UI)
			{
				UI->OpenPopupMessage(FString(Key), 0);
			}
			return;
		}
	}
	if (UOptionManager* Options = UOptionManager::_Instance.Get(); Options && Options->GetGameOption().IsEnableRemoteNotification)
	{
		// The push messages as newly switched on: the token, the culture's topic, the reminders.
		FGameOptions Old = Options->GetGameOption();
		// Only the copy is changed. Compared with the current options it differs in this one flag,
		// false to true, so the other settings show no change.
		Old.IsEnableRemoteNotification = false;
		Options->Update_Change_GameOption(Old, Options->GetGameOption());
	}
	// Set before the save below, which takes no arguments and so relies on the consents being
	// already in place.
	GetGameServices().SetTermsAgreement(true, true);
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		Saves->Save_AccountData();
	}
	UE_LOG(LogAshenwarden, Log, TEXT("Terms of use: both consents given and saved"));
	// The world before closing: a closed popup may leave its outer.
	const UWorld* World = GetWorld();
	ALoginGameMode* Mode = World ? Cast<ALoginGameMode>(World->GetAuthGameMode()) : nullptr;
	Close(true);
	// Mode is null when the current game mode is not the login one; the popup then just closes.
	if (Mode)
	{
		Mode->SetLoginModeState(ELoginModeState::LoginWait, false);
	}
}
