// UWL_TermsOfUse: the terms popup of the login (layer 20). Every opening starts with both boxes
// empty. OK needs the terms box, then the privacy box ticked (else the toast "Please_TermsCheck" or
// "Please_PravacyCheck", and nothing is stored); it then switches the push messages on as newly
// switched on when the options have them on, stores both consents, writes the account save, closes
// itself and, under the login game mode, sets its state to LoginWait. The two page buttons open
// the maker's pages (a page without an address opens nothing and shows a toast).
//
// Layout: /Game/UI/MainMenu/Popup/WL_TermsOfUse (Content/UI/MainMenu/Popup/WL_TermsOfUse.json).
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Engine/UMG/Components.h"

class UWL_TermsOfUse : public UBaseUIWidget
{
	AW_CLASS(UWL_TermsOfUse, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_TermsOfUse.WL_TermsOfUse_C'"); }
	static constexpr int32 LayerZOrder = 20;

	UWL_TermsOfUse() { layerZOrder = LayerZOrder; }

	TObjectPtr<UCheckBox> CheckBox_Terms;
	TObjectPtr<UCheckBox> CheckBox_Privacy;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_Terms;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_Privacy;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_OK;

	void OnTermsBtn_Clicked(int32 Index);
	void OnPrivacyBtn_Clicked(int32 Index);
	void OnOKBtn_Clicked(int32 Index);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
