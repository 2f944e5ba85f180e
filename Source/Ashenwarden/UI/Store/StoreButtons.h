// The store's pieces that the main screen and its menu bar reach before the store screens exist:
// the ad-remover product button, the limited-time product popup and the money popup.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Store/WL_MoneyPopup.h"
#include "Ashenwarden/UI/Store/WS_BtnProduct_ADRemover.h"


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
