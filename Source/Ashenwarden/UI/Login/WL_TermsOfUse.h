// UWL_TermsOfUse: the terms popup of the login. OK needs both boxes ticked (else the toast
// "Please_TermsCheck" or "Please_PravacyCheck"); it then stores both consents, writes the account
// save, closes itself and sets the login game mode's state to LoginWait.
//
// Layout: /Game/UI/MainMenu/Popup/WL_TermsOfUse (Content/UI/MainMenu/Popup/WL_TermsOfUse.json).
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"

class UWL_TermsOfUse : public UBaseUIWidget
{
	AW_CLASS(UWL_TermsOfUse, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_TermsOfUse.WL_TermsOfUse_C'"); }

	TObjectPtr<UCheckBox> Check_Terms;
	TObjectPtr<UCheckBox> Check_Privacy;
	TObjectPtr<UButton> Btn_Ok;

	void Btn_Ok_OnClicked();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};
