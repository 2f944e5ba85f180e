/*
 * Wires the title menu's buttons at initialisation and runs what each one starts. The OK, server
 * and language handlers close the menu in the same call. Logging out leaves the closing to a
 * completion delegate on the login manager, so the menu stays up until LogOutComplete is called.
 * The managers are fetched at each click and checked for null, so a missing one only drops its own
 * step.
 */
#include "Ashenwarden/UI/Login/WL_Option_LoginGM_Popup.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/UIManager.h"

void UWL_Option_LoginGM_Popup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_ServerSelect, "btn_ServerSelect");
	B.Bind(btn_LanguageSelect, "btn_LanguageSelect");
	B.Bind(btn_LogOut, "btn_LogOut");
	B.Bind(WS_BtnTypeA_OK, "WS_BtnTypeA_OK");
}

void UWL_Option_LoginGM_Popup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WS_BtnTypeA_OK->OnClickDelegate.BindUObject(this, &UWL_Option_LoginGM_Popup::OkBtn_Clicked);
	btn_ServerSelect->OnClicked.AddUObject(this, &UWL_Option_LoginGM_Popup::ServerSelectBtn_Clicked);
	btn_LanguageSelect->OnClicked.AddUObject(this, &UWL_Option_LoginGM_Popup::LanguageSelectBtn_Clicked);
	btn_LogOut->OnClicked.AddUObject(this, &UWL_Option_LoginGM_Popup::LogOutBtn_Clicked);
	btn_ServerSelect->SetVisibility(ESlateVisibility::Collapsed);
}

void UWL_Option_LoginGM_Popup::OkBtn_Clicked(int32 Index)
{
	Close(true);
}

void UWL_Option_LoginGM_Popup::ServerSelectBtn_Clicked()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
		UI->MakeDefaultWidget(ServerSelectPath, nullptr, 0);
	}
	Close(true);
}

void UWL_Option_LoginGM_Popup::LanguageSelectBtn_Clicked()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
#if AW_DEVELOPMENT_TOOLS
	if (USDKManager* SDK = USDKManager::_Instance.Get())
	{
		SDK->AdTest_ShowAdsDebug();
	}
#else
	// The ad SDK's debugger is a developer's tool: not in shipping builds.
	UE_LOG(LogAshenwarden, Log, TEXT("Title menu: the ad debugger is in development builds only"));
#endif
	Close(true);
}

void UWL_Option_LoginGM_Popup::LogOutBtn_Clicked()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UI)
	{
		UI->PlaySound_BtnClick();
	}
	ULoginManager* Login = ULoginManager::_Instance.Get();
	if (!Login)
	{
		Close(true);
		return;
	}
	// Bound before either path below can call LogOut, because LogOutComplete is what closes the
	// menu.
	Login->OnLogOutComplete.BindUObject(this, &UWL_Option_LoginGM_Popup::LogOutComplete);
	const TArray<ELoginType> Types = Login->GetLoginTypeList();
	// A list of just Guest is asked first, while Guest plus Google, or an empty list, logs out at
	// once. Without a UI manager the question cannot be shown, so a guest is logged out directly.
	if (Types.Num() == 1 && Types[0] == ELoginType::Guest && UI)
	{
		FSimpleDelegate Ok;
		// The weak binding makes a late answer do nothing once the login manager is gone.
		Ok.BindWeakLambda(Login, [Login]() { Login->LogOut(ELoginType::None); });
		UI->OpenMessageBox(EMessageBoxType::OkCancelButton, UStringMgr::GetStringMessageBox(TEXT("Warning_LogOut_Guest")), Ok, FSimpleDelegate());
		return;
	}
	Login->LogOut(ELoginType::None);
}

void UWL_Option_LoginGM_Popup::LogOutComplete(bool bResult)
{
	UE_LOG(LogAshenwarden, Log, TEXT("Title menu: logged out"));
	Close(true);
}
