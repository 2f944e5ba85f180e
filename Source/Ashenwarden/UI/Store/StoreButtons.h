// The store's pieces that the main screen and its menu bar reach before the store screens exist:
// the ad-remover product button and the limited-time product popup, and the money popup's path.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"

// The ad-remover product button of the main screen; shown and hidden by it.
class UWS_BtnProduct_ADRemover : public UUserWidget
{
	AW_CLASS(UWS_BtnProduct_ADRemover, UUserWidget)
};

// The limited-time product popup, opened through the main menu bar.
class UWL_LimitedTimeProduct : public UBaseUIWidget
{
	AW_CLASS(UWL_LimitedTimeProduct, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/UIComponent/LimitedTimeProduct/WL_LimitedTimeProduct.WL_LimitedTimeProduct_C'");
	}
};

// The money popup.
class UWL_MoneyPopup : public UBaseUIWidget
{
	AW_CLASS(UWL_MoneyPopup, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_MoneyPopup.WL_MoneyPopup_C'"); }
};
