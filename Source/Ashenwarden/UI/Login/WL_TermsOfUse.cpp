#include "Ashenwarden/UI/Login/WL_TermsOfUse.h"

#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Framework/World.h"

void UWL_TermsOfUse::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Check_Terms, "Check_Terms");
	B.Bind(Check_Privacy, "Check_Privacy");
	B.Bind(Btn_Ok, "Btn_Ok");
}

void UWL_TermsOfUse::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Btn_Ok->OnClicked.AddUniqueDynamic(this, &UWL_TermsOfUse::Btn_Ok_OnClicked);
}

void UWL_TermsOfUse::Btn_Ok_OnClicked()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!Check_Terms->IsChecked() || !Check_Privacy->IsChecked())
	{
		if (UI)
		{
			UI->OpenPopupMessage(FString(Check_Terms->IsChecked() ? TEXT("Please_PravacyCheck") : TEXT("Please_TermsCheck")), 0);
		}
		return;
	}
	GetGameServices().SetTermsAgreement(true, true);
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		Saves->Save_AccountData();
	}
	// The world before closing: a closed popup may leave its outer.
	const UWorld* World = GetWorld();
	ALoginGameMode* Mode = World ? Cast<ALoginGameMode>(World->GetAuthGameMode()) : nullptr;
	Close(true);
	if (Mode)
	{
		Mode->SetLoginModeState(ELoginModeState::LoginWait, false);
	}
}
