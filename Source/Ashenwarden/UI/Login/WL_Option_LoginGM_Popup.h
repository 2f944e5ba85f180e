// UWL_Option_LoginGM_Popup: the title menu the login screen opens while the login waits at the title
// (layer 19). Log out (a guest-only account is asked first, "Warning_LogOut_Guest"), the server
// selection (its button starts collapsed), the ad SDK's mediation debugger (development builds
// only; elsewhere the button only closes the menu) and OK, which closes it. It closes itself after
// every action but a cancelled guest warning.
//
// Layout: /Game/UI/MainMenu/Popup/WL_Option_LoginGM_Popup. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Engine/UMG/Components.h"

class UWL_Option_LoginGM_Popup : public UBaseUIWidget
{
	AW_CLASS(UWL_Option_LoginGM_Popup, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_Option_LoginGM_Popup.WL_Option_LoginGM_Popup_C'"); }
	static constexpr const TCHAR* ServerSelectPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_ServerSelectPopup.WL_ServerSelectPopup_C'");
	static constexpr int32 LayerZOrder = 19;

	UWL_Option_LoginGM_Popup() { layerZOrder = LayerZOrder; }

	TObjectPtr<UButton> btn_ServerSelect;
	TObjectPtr<UButton> btn_LanguageSelect;
	TObjectPtr<UButton> btn_LogOut;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_OK;

	void OkBtn_Clicked(int32 Index);
	void ServerSelectBtn_Clicked();
	void LanguageSelectBtn_Clicked();
	void LogOutBtn_Clicked();
	void LogOutComplete(bool bResult);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};
